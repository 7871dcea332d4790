// Not used by the program; the graph camera back-end's sample callback. Exercised by tst_idshowthread.
// The callback face a capture graph hands its samples to (ISampleGrabberCB), with the few COM
// names it uses: interface ids, result codes, the byte type. Objects with this face are not
// reference counted here: their owner keeps them alive while a graph may call them.
#ifndef PLATFORM_SAMPLEGRABBERCB_H
#define PLATFORM_SAMPLEGRABBERCB_H

#include <QUuid>

#include "platform/oleauto.h"

using BYTE = unsigned char;
using GUID = QUuid;
using REFIID = const GUID&;

constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// {00000000-0000-0000-C000-000000000046}
inline const GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// {0579154A-2B53-4994-B0D0-E773148EFF85}
inline const GUID IID_ISampleGrabberCB{0x0579154A, 0x2B53, 0x4994, 0xB0, 0xD0, 0xE7, 0x73, 0x14, 0x8E, 0xFF, 0x85};

// A media sample object; graphs here hand over plain buffers (BufferCB) only.
class IMediaSample;

class ISampleGrabberCB
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual HRESULT SampleCB(double sampleTime, IMediaSample* sample) = 0;
    // One sample: the buffer belongs to the graph and is valid during the call only.
    virtual HRESULT BufferCB(double sampleTime, BYTE* buffer, long bufferSize) = 0;

protected:
    ~ISampleGrabberCB() = default;
};

#endif // PLATFORM_SAMPLEGRABBERCB_H
