// The capture half of the in-process screen recorder: screen region and sound through FFmpeg's input devices.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

#include <atomic>

#include "platform/ffmpegowners.h"

struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVInputFormat;

class IStreamThread;

// Idle in the program (Kinoscribe records); the in-process recorder's input. Tested by tst_icavinputstream.
// ICAVInputStream opens a screen region (x11grab on $DISPLAY) and, when an audio device name is
// set, the sound server's default input (FFmpeg's pulse device), decodes what they deliver and
// emits every decoded frame with a microsecond timestamp relative to the capture start (a
// monotonic clock; paused spans are left out). It also drives the encoder through a third ticker
// (sgAVEncode every 10 ms). A read error of the screen emits sgAVError() and ends video reading.
// Threads: the owner's thread calls every public operation. The video and audio readers are
// IStreamThread tickers whose emissions run ReadVideoPackets / ReadAudioPackets in the ticker's
// thread; frames are emitted there and are valid only during the emission, so receivers connect
// directly and copy what they keep. The stopped and paused flags and the capture start are
// atomics written by the owner and read by the readers. The encoder ticker is created once and
// kept across recordings. The decoders, inputs and filter graph are touched by the reader
// threads only while a capture runs, and by the owner's thread only while none runs.
class ICAVInputStream : public QObject
{
    Q_OBJECT

public:
    explicit ICAVInputStream(QObject* parent = nullptr);
    ~ICAVInputStream() override;

    void setVideoDeviceName(const QString& name);
    void setAudioDeviceName(const QString& name);
    QString audioDeviceName() const { return m_strAudioDevice; }
    QString videoDeviceName() const { return m_strVideoDevice; }
    // A capture runs (between StartCapture and CloseInputStream).
    bool isCapturing() const { return !m_bStopped; }

    bool initAudioInput();
    bool OpenInputStream(const QRect& region);
    bool getVideoInfo(int& width, int& height, int& frameRate, int& pixelFormat);
    bool getAudioInfo(int& sampleFormat, int& sampleRate, int& channels);
    bool StartCapture();
    void PauseInputStream(const bool& pause);
    void CloseInputStream();
    void destroyAudioInput();

    // The region captured after normalisation (valid after OpenInputStream).
    QRect captureRegion() const { return QRect(m_nRegionX, m_nRegionY, m_nRegionWidth, m_nRegionHeight); }

signals:
    void sgWriteVideoFrame(AVFrame* pframe, qlonglong lTimeStamp);
    void sgWriteAudioFrame(AVFrame* pframe, qlonglong lTimeStamp);
    void sgAVEncode();
    void sgAVError();

public slots:
    void slReadVideoPackets();
    void slReadAudioPackets();
    void slReadAudioData(const QByteArray& data, int size, int channels, int sampleFormat, int sampleRate);

protected:
    // Modes, off unless a subclass turns them on before opening.
    bool m_bCropFilter = false; // grab the whole screen and cut the region out with a filter graph
    bool m_bQtAudio = false;    // sound from IAudioInputFromQt instead of an FFmpeg device

private:
    bool OpenInputStreamForUnix();
    bool openAudioForUnix();
    void failAudio();
    int initFilters(const QString& description);
    int ReadVideoPackets();
    int ReadAudioPackets();
    int emitVideoFrame(AVFrame* frame);
    qint64 timestamp() const;
    static qint64 now();

    QString m_strVideoDevice;
    QString m_strAudioDevice;
    int m_nVideoIndex = -1;
    int m_nAudioIndex = -1;
    const int m_nFrameRate = 20;
    AvInputContextPtr m_pVideoInput;
    AvInputContextPtr m_pAudioInput;
    AvCodecContextPtr m_pVideoDecoder; // video reader thread while capturing
    AvCodecContextPtr m_pAudioDecoder; // audio reader thread while capturing
    const AVInputFormat* m_pInputFormat = nullptr;
    IStreamThread* m_pCapVideoThread = nullptr;
    IStreamThread* m_pCapAudioThread = nullptr;
    IStreamThread* m_pEncodeThread = nullptr;
    std::atomic<bool> m_bStopped{true};
    std::atomic<bool> m_bPaused{false};
    std::atomic<qint64> m_nPauseStart{0};
    std::atomic<qint64> m_nCaptureStart{0};
    AVFilterContext* m_pBufferSinkCtx = nullptr;
    AVFilterContext* m_pBufferSrcCtx = nullptr;
    AvFilterGraphPtr m_pFilterGraph;
    int m_nRegionX = 0;
    int m_nRegionY = 0;
    int m_nRegionWidth = -1;
    int m_nRegionHeight = -1;
};
