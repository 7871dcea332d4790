#ifndef IAVENCODE_H
#define IAVENCODE_H

// Not used by the program; kept as the stand-alone H.264 encoder with sound. Exercised by tst_iavencode.
// Stand-alone H.264 encoder with an optional microphone track. The controlling thread opens a
// file (OpenOutputFile), producers push pictures (Add_video_frame) and pull microphone packets
// (Add_audio_frame), a thread of the caller's runs StartAvEncode until StopAvEncode, which
// drains every queued picture and sound, flushes the encoders and closes the file.
//
// Pictures are converted on arrival to planar YUV 4:2:0 at the encoder's size and queued as
// records (Y, U, V planes, then the caller's 64-bit timestamp) in a FIFO of 200 records; sound
// is resampled on arrival to the audio encoder's format and queued in an audio FIFO. The loop
// stamps pictures and sound by counting them and sleeps on a wait condition while both FIFOs
// are short. The file is written under a hidden name in its folder and takes its name (the
// first free one) when closed with a complete trailer.
//
// Threads: m_videoMutex guards the video FIFO and the scaler, m_audioMutex the audio FIFO,
// m_microphoneMutex the microphone input, its decoder and the resampler, m_closeMutex the
// release; m_wakeMutex with m_wake carries "something queued or stop asked" to the loop. The
// encoders, the output and the picture frame belong to the loop while it runs.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#include "platform/ffmpegowners.h"

struct AVAudioFifo;
struct AVCodecContext;
struct AVFifo;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

class IAVEncode : public QObject
{
    Q_OBJECT
public:
    static IAVEncode* instance();

    explicit IAVEncode(QObject* parent = nullptr);
    // Stops a running loop, waits for it and closes the file.
    ~IAVEncode() override;

    // presetTuneProfile packs three table indices: bits 16-23 the preset, 8-15 the tune, 0-7 the
    // profile; an index outside its table refuses the open. bitRate is in kbit/s. With audio, the
    // microphone is opened with the asked sample rate and channel count; the sound is encoded in
    // the audio encoder's own sample format, so bitsPerSample is not used. Returns 0 or 1.
    virtual int OpenOutputFile(char* fileName, int frameRate, int width, int height, int presetTuneProfile,
                               int bitRate, bool withAudio, int sampleRate, int channels, int bitsPerSample,
                               int unused);
    // Writes the trailer when the file is open and releases everything; safe to call twice and
    // while the loop runs (the loop is then stopped, drained and waited for). Returns 0.
    virtual int CloseOutputFile();
    // Queues one picture of any size and pixel format; 0 when queued, 1 otherwise.
    virtual int Add_video_frame(AVFrame* frame, qint64 timestamp);
    // Both arguments are ignored: reads one microphone packet into the audio FIFO.
    virtual int Add_audio_frame(AVFrame* frame, qint64 timestamp);
    // Runs the encoding loop until stopped and drained, then closes the file. Returns 0.
    virtual int StartAvEncode(const bool& unused);
    // Asks the loop to finish. Returns 1.
    virtual int StopAvEncode();

    // The microphone: an FFmpeg input format and device; "pulse" and "default" unless set.
    void setMicrophone(const QString& inputFormat, const QString& device);
    // The file written by the last close with a complete trailer; empty when none was.
    QString writtenFile() const;

private:
    bool openMicrophone(int sampleRate, int channels);
    bool openAudioEncoder(int sampleRate, int channels);
    // Encodes one queued picture (or flushes with null) and writes what comes out.
    void encodeVideo(AVFrame* picture);
    void encodeAudio(AVFrame* samples);
    void writePackets(AVCodecContext* encoder, AVStream* stream, bool video);
    bool takeVideoRecord();
    // Audio samples in the FIFO; 0 without audio.
    int queuedSamples();
    int queuedRecords();
    void wakeLoop();
    void releaseAll(bool writeTrailer);

    QMutex m_videoMutex;
    QMutex m_audioMutex;
    QMutex m_microphoneMutex;
    mutable QMutex m_closeMutex;
    QMutex m_wakeMutex;
    QWaitCondition m_wake;        // with m_wakeMutex: a record, samples or the stop
    QWaitCondition m_loopDone;    // with m_wakeMutex: the loop has returned

    int m_pictureSize = -1;       // bytes of one YUV 4:2:0 picture of the encoder's size
    int m_recordSize = -1;        // picture + timestamp
    int m_width = 0;
    int m_height = 0;
    int m_frameRate = 25;
    AvFramePtr m_picture;                     // loop
    AvMemPtr<uint8_t> m_recordBuffer;         // loop: one record read out of the FIFO
    AvMemPtr<uint8_t> m_convertBuffer;        // m_videoMutex: one record being written
    SwsContextPtr m_scaler;                   // m_videoMutex
    AvInputContextPtr m_microphone;           // m_microphoneMutex
    AvCodecContextPtr m_microphoneDecoder;    // m_microphoneMutex
    int m_microphoneStream = -1;
    SwrContextPtr m_resampler;                // m_microphoneMutex
    AvFramePtr m_decoded;                     // m_microphoneMutex
    AvFramePtr m_resampled;                   // m_microphoneMutex
    AvOutputContextPtr m_output;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    AvCodecContextPtr m_videoEncoder;
    AvCodecContextPtr m_audioEncoder;
    AvPacketPtr m_packet;                     // loop
    const int m_fifoCapacity = 200;
    AvFifoPtr m_videoFifo;                    // m_videoMutex
    AvAudioFifoPtr m_audioFifo;               // m_audioMutex
    int m_videoStreamIndex = -1;
    int m_audioStreamIndex = -1;
    int64_t m_videoFrameCount = 0;            // loop
    int64_t m_audioFrameCount = 0;            // loop
    int64_t m_audioSamplesSent = 0;           // loop
    int64_t m_packetsWritten = 0;             // loop, then m_closeMutex
    std::atomic<bool> m_fileOpen{false};
    std::atomic<bool> m_firstVideoFrame{false};
    const int m_timestampSize = 8;
    std::atomic<bool> m_withAudio{false};
    std::atomic<bool> m_stop{false};
    bool m_loopRunning = false;               // m_wakeMutex
    QString m_fileName;
    QString m_tempFile;
    QString m_writtenFile;                    // m_closeMutex
    QString m_microphoneFormat = QStringLiteral("pulse");
    QString m_microphoneDevice = QStringLiteral("default");
};

#endif // IAVENCODE_H
