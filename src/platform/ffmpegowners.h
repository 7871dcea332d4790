// Owners of FFmpeg objects: std::unique_ptr with the library's own free functions, so that no
// way out of a scope leaks what it holds.
#ifndef PLATFORM_FFMPEGOWNERS_H
#define PLATFORM_FFMPEGOWNERS_H

// Where the order of closing matters (the trailer before the file, the file before its
// context), the user still closes in that order; the owner frees only what is left. An owner is
// no more thread-safe than the pointer it replaces. The header names the FFmpeg types only, so
// that a class header can hold owners without the library's headers.

#include <memory>

struct AVAudioFifo;
struct AVBufferRef;
struct AVCodecContext;
struct AVDictionary;
struct AVFifo;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVInputFormat;
struct AVPacket;
struct SwrContext;
struct SwsContext;

struct AvFrameFree
{
    void operator()(AVFrame* frame) const;
};
struct AvPacketFree
{
    void operator()(AVPacket* packet) const;
};
struct AvCodecContextFree
{
    void operator()(AVCodecContext* context) const;
};
// An opened input is closed; a context only allocated (never opened) is freed.
struct AvInputContextFree
{
    void operator()(AVFormatContext* context) const;
};
// Closes the output file when the muxer has one open (no trailer is written), then frees the
// context.
struct AvOutputContextFree
{
    void operator()(AVFormatContext* context) const;
};
struct SwsContextFree
{
    void operator()(SwsContext* context) const;
};
struct SwrContextFree
{
    void operator()(SwrContext* context) const;
};
struct AvBufferRefFree
{
    void operator()(AVBufferRef* buffer) const;
};
struct AvAudioFifoFree
{
    void operator()(AVAudioFifo* fifo) const;
};
struct AvFifoFree
{
    void operator()(AVFifo* fifo) const;
};
struct AvFilterGraphFree
{
    void operator()(AVFilterGraph* graph) const;
};
// Memory from av_malloc and its kin.
struct AvMemFree
{
    void operator()(void* memory) const;
};

using AvFramePtr = std::unique_ptr<AVFrame, AvFrameFree>;
using AvPacketPtr = std::unique_ptr<AVPacket, AvPacketFree>;
using AvCodecContextPtr = std::unique_ptr<AVCodecContext, AvCodecContextFree>;
using AvInputContextPtr = std::unique_ptr<AVFormatContext, AvInputContextFree>;
using AvOutputContextPtr = std::unique_ptr<AVFormatContext, AvOutputContextFree>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextFree>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextFree>;
using AvBufferRefPtr = std::unique_ptr<AVBufferRef, AvBufferRefFree>;
using AvAudioFifoPtr = std::unique_ptr<AVAudioFifo, AvAudioFifoFree>;
using AvFifoPtr = std::unique_ptr<AVFifo, AvFifoFree>;
using AvFilterGraphPtr = std::unique_ptr<AVFilterGraph, AvFilterGraphFree>;
template <typename T>
using AvMemPtr = std::unique_ptr<T, AvMemFree>;

// avformat_open_input on an owned context: one made beforehand (with an interrupt callback, say)
// or none. On failure the library has freed the context and the owner is empty.
int openInputContext(AvInputContextPtr& context, const char* url, const AVInputFormat* format,
                     AVDictionary** options);

// sws_getCachedContext on an owned scaler (formats are AVPixelFormat values): the one held when it
// fits, else a new one with the old one freed; empty when the new one cannot be made.
void cacheScaler(SwsContextPtr& scaler, int srcWidth, int srcHeight, int srcFormat, int dstWidth, int dstHeight,
                 int dstFormat, int flags);

#endif // PLATFORM_FFMPEGOWNERS_H
