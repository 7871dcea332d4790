// The writing half of the in-process screen recorder: H.264 and AAC encoders and the muxer of one file.
#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <deque>

#include "platform/ffmpegowners.h"

struct AVAudioFifo;
struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

// Allocates one picture of the frame's size in pixelFormat, attaches it to picture and converts
// the frame into it (bicubic). Returns the buffer (av_free), or nullptr on failure.
uint8_t* convertFrame(const AVFrame* frame, AVFrame* picture, int pixelFormat);

// Idle in the program (Kinoscribe records); the in-process recorder's output. Tested by tst_icavoutputstream.
// ICAVOutputStream opens an output file through the muxer its name suggests, an H.264 encoder
// (the NVIDIA hardware encoder when it opens, else the software one) and, when configured, an
// AAC encoder fed through a resampler and a sample FIFO. Video frames are queued with their
// microsecond timestamps (about two seconds at most, oldest dropped); startEncode interleaves
// the two streams by time until stopEncode, then encodes what is left, flushes both encoders,
// writes the trailer and gives the file its name (written under a hidden temporary name beside
// it). sgOutputClosed tells when that is done.
// Threads: the owner's thread calls the setters, openOutputStream and stopEncode; the capture
// threads call write_video_frame / write_audio_frame (the resampler and the converted-sample
// scratch are theirs); the encoder ticker's thread runs startEncode and closes the file at its
// end. When no loop ever ran, stopEncode finishes the file in the caller's thread. The video
// mutex guards the queue, the audio mutex the FIFO, the session mutex the session state; no
// mutex is held while encoding. The owner stops the capture before it asks for the stop.
class ICAVOutputStream : public QObject
{
    Q_OBJECT

public:
    explicit ICAVOutputStream(QObject* parent = nullptr);
    // Finishes a file that is still open (waits for a running loop to end).
    ~ICAVOutputStream() override;

    void setVideoCodecParameters(int codecId, int frameRate, int bitRate, int gopSize, int width, int height,
                                 int pixelFormat);
    void setAudioCodecParameters(int codecId, int sampleRate, int channels, int bitRate);
    // Waits until the previous file (if any) is finished, then opens the next one. On failure
    // everything opened here is released and nothing is left on disk.
    bool openOutputStream(const QString& fileName);
    int write_video_frame(AVFrame* frame, qint64 timestamp);
    int write_audio_frame(AVFrame* frame, qint64 timestamp);
    int startEncode();
    bool stopEncode();
    bool closeOutputStream();
    bool try_hw_encode();

    // Frames the queue holds at most (two seconds).
    int maxQueuedFrames() const { return 2 * qMax(1, m_nFrameRate); }
    // How long the loop waits for sound before the video goes on without it.
    static constexpr int kAudioWaitMs = 1000;

    int queuedVideoFrames() const;
    int bufferedAudioSamples() const;
    bool isOpen() const;
    // Blocks until no file is open or being finished.
    void waitClosed();
    QString videoEncoderName() const { return m_strVideoEncoder; }

signals:
    // The file is finished and released, emitted in the thread that finished it; path is the
    // written file, empty when nothing could be written.
    void sgOutputClosed(const QString& path);

private:
    struct QueuedFrame
    {
        AvFramePtr frame;
        qint64 timestamp = 0; // microseconds
    };
    enum StepResult { StepDone, StepIdle, StepError };
    enum class Session { Idle, Open, Encoding };

    int encodeLoop();
    StepResult step();
    StepResult videoStep();
    StepResult audioStep(int samples);
    void drain();
    bool sendVideo(AVFrame* picture);
    bool sendAudio(AVFrame* frame);
    void writeVideoPackets();
    void writeAudioPackets();
    void release();

    int m_nPixelFormat = 0;
    int m_nFrameRate = 20;
    int m_nVideoBitRate = 0;
    int m_nGopSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nSampleRate = 0;
    int m_nChannels = 0;
    int m_nAudioBitRate = 0;
    int m_nVideoIndex = -1;
    int m_nAudioIndex = -1;
    int m_nVideoCodecId = 0;
    int m_nAudioCodecId = 0;
    AvAudioFifoPtr m_pAudioFifo;
    AvFramePtr m_pPicture;
    AvMemPtr<uint8_t> m_pPictureBuffer;
    SwsContextPtr m_pVideoConvertCtx;            // encoder thread
    int m_nConvertSource[3] = {0, 0, -1};        // width, height, format the conversion was made for
    SwrContextPtr m_pResampler;                  // audio capture thread
    AvMemPtr<uint8_t*[]> m_pConvertedSamples;    // audio capture thread
    QString m_strFileName;
    QString m_strTempFile;
    AvOutputContextPtr m_pOutput;
    AvCodecContextPtr m_pVideoEncoder;
    AvCodecContextPtr m_pAudioEncoder;
    const AVCodec* m_pVideoCodec = nullptr;
    const AVCodec* m_pAudioCodec = nullptr;
    AVStream* m_pVideoStream = nullptr;
    AVStream* m_pAudioStream = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bWaitFirstVideo{true};
    mutable QMutex m_videoMutex;
    mutable QMutex m_audioMutex;
    int m_nPictureSize = 0;
    int m_nAudioFrameSize = 0;
    std::atomic<bool> m_bAudioEnabled{false};
    std::deque<QueuedFrame> m_videoQueue; // video mutex

    // Encoder thread while a file is open.
    QVector<qint64> m_sentStamps; // microsecond stamps of the pictures inside the video encoder
    qint64 m_nPicturePts = -1;
    qint64 m_nLastVideoPos = 0;
    qint64 m_nLastAudioPos = 0;
    qint64 m_nAudioFrames = 0;
    qint64 m_nAudioPackets = 0;
    qint64 m_nVideoPackets = 0;
    bool m_bVideoWritten = false;
    QElapsedTimer m_audioWait;
    QString m_strVideoEncoder;

    mutable QMutex m_sessionMutex;
    QWaitCondition m_sessionDone;
    Session m_session = Session::Idle; // session mutex
};
