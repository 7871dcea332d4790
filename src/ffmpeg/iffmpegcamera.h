#ifndef IFFMPEGCAMERA_H
#define IFFMPEGCAMERA_H

// A capture thread on FFmpeg's input layer: a video-input device, the X11 desktop, an RTSP
// stream or a media address, decoded and handed out as raw planes.

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <string>
#include <vector>

#include "platform/ffmpegowners.h"

extern "C" {
struct AVBufferRef;
struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;
}

// The decoding state of one run. Owned by IFFmpegCamera; only its capture thread touches it
// while the thread runs.
struct INPUT_DEVICE_INFO
{
    AvInputContextPtr fmt_ctx;
    AvCodecContextPtr codec_ctx; // allocated by whichever path set up the decoder
    const AVCodec* codec = nullptr;
    AVStream* stream = nullptr;
    int video_stream = -1;
    std::string device_name;
    int width = 0;  // wanted before the open, the decoder's after it
    int height = 0;
    AvMemPtr<uint8_t> out_buffer;   // software path: the packed YUV 4:2:0 picture
    AvFramePtr out_frame;           // software path: laid over out_buffer
    int out_pix_fmt = -1;           // -1 while no conversion is set up
    SwsContextPtr sws_ctx;
    AvFramePtr sw_frame;            // hardware path: the picture copied to system memory
    bool hw_decode = false;
    int hw_device_type = 0;
    int hw_pix_fmt = -1;
    AvBufferRefPtr hw_device_ctx;
    // Hardware path: the packed NV12 picture handed out, and the converter for pictures that
    // arrive in another format.
    std::vector<uint8_t> nv12_buffer;
    SwsContextPtr nv12_sws_ctx;
};

// Packs a decoded picture as NV12 without padding: luma rows of `width` bytes, then
// (height + 1) / 2 rows of 2 * ((width + 1) / 2) interleaved chroma bytes. An NV12 picture is
// copied row by row; any other format goes through the converter (created or reused in
// *converter). False when the picture cannot be converted.
bool packNv12Frame(const AVFrame* frame, std::vector<uint8_t>& out, SwsContext** converter);

// Not used by the program; the raw-frame pipeline's capture thread. Exercised by tst_iffmpegcamera.
// Capture thread. startCapture opens the input on the thread; every decoded picture goes out
// as yuvData (software decoding: packed planar YUV 4:2:0, chroma rows (width + 1) / 2 wide) or
// nv12Data (hardware decoding: packed NV12, see packNv12Frame). The plane pointers are valid
// only while the emission lasts: receivers connect directly and copy. error(int) is emitted
// once when a run gives up.
//
// Threads: the owner's thread calls every public operation; run and the signals belong to the
// capture thread. m_bStop is written under m_mutex by both and read by the capture loop and by
// FFmpeg's interrupt callback, so a blocking read ends as soon as a stop is asked for.
class IFFmpegCamera : public QThread
{
    Q_OBJECT
public:
    enum InputMode { InputUrl = 0, InputDshowCamera = 1, InputRtsp = 2, InputDesktop = 3 };

    explicit IFFmpegCamera(QObject* parent = nullptr);
    ~IFFmpegCamera() override;

    virtual void setVideoSize(const int& width, const int& height);
    // Ignored while a run is going on that was not asked to stop.
    virtual void startCapture(const QString& name, int mode);
    virtual void stopCapture();
    virtual bool isHwDecode();

    // Protocols that InputUrl may reach, also through lists and playlists it opens.
    static const char* urlProtocols();

signals:
    void nv12Data(uchar* y, uchar* uv, int width, int height);
    void yuvData(uchar* y, uchar* u, uchar* v, int width, int height);
    void rgbData(uchar* bgra, int width, int height);
    void error(int code);

protected:
    void run() override;

private:
    bool try_hw_decode(INPUT_DEVICE_INFO* info);
    int hw_decode_avpacket(INPUT_DEVICE_INFO* info, AVPacket* packet, AVFrame* frame);
    int hw_decoder_init(INPUT_DEVICE_INFO* info);
    int sw_decode_avpacket(INPUT_DEVICE_INFO* info, AVPacket* packet, AVFrame* frame);
    int openInput(INPUT_DEVICE_INFO* info);
    void emitNv12(INPUT_DEVICE_INFO* info, const AVFrame* frame);
    void releaseRun(INPUT_DEVICE_INFO* info);
    bool stopRequested() const;
    static int interruptCallback(void* opaque);

    std::atomic<bool> m_bStop{false};
    int m_nMode = InputUrl;
    QMutex m_mutex;
    INPUT_DEVICE_INFO* m_pDeviceInfo; // capture thread while running
};

#endif // IFFMPEGCAMERA_H
