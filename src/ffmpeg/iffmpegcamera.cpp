// The FFmpeg capture thread: opening the input by mode, hardware decoding with its software
// fallback, and the hand-out of every decoded picture as raw planes.

#include "ffmpeg/iffmpegcamera.h"

#include <QDebug>
#include <QList>
#include <QMutexLocker>

#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/activecameraprovider.h"
#include "service/logwriter.h"

namespace {

// Runs a thread that opens an FFmpeg input chosen by mode, decodes its video stream and hands out
// the pictures as raw planes by signal. startCapture stores mode and address and starts run, which
// opens the input, tries a CUDA decoder and otherwise sets up a software decoder with a scaler.
// The packet loop feeds whichever was chosen: hardware decoding ends in nv12Data, software
// decoding in yuvData. What a run needs sits in one INPUT_DEVICE_INFO that releaseRun empties.
// From outside, the loop is ended by the stop flag, which FFmpeg's interrupt callback reads too.
constexpr unsigned long kPacketPauseMs = 15;

// The decoder's format callback: the hardware format when it is offered.
AVPixelFormat pick_hw_format(AVCodecContext* ctx, const AVPixelFormat* formats)
{
    // try_hw_decode puts the device info into opaque and fills hw_pix_fmt before the codec is
    // opened; this callback relies on both.
    const auto* info = static_cast<const INPUT_DEVICE_INFO*>(ctx->opaque);
    for (const AVPixelFormat* p = formats; *p != AV_PIX_FMT_NONE; ++p) {
        if (*p == info->hw_pix_fmt)
            return *p;
    }
    std::fprintf(stderr, "Failed to get HW surface format.\n");
    // No software format is picked instead, so the decoder fails and does not silently go on
    // without the hardware.
    return AV_PIX_FMT_NONE;
}

// The node of the video-input device of that name (or path, or node), or empty.
QString deviceNode(const QString& name)
{
    // Without a provider, a device list or a match the result is empty, which openInput turns into
    // a "no such device" error.
    const std::shared_ptr<ICameraProvider> provider = cameraProvider();
    QList<CameraDeviceInfo> devices;
    if (!provider || !provider->listDevices(devices))
        return QString();
    for (const CameraDeviceInfo& device : devices) {
        if (device.readable && (device.name == name || device.devicePath == name || device.node == name))
            return device.node;
    }
    return QString();
}

} // namespace

// Writes the picture without row padding: the full Y plane, then the interleaved UV rows. The
// converter is the caller's: it may be replaced here, so the caller has to take the pointer back
// even when the result is false.
bool packNv12Frame(const AVFrame* frame, std::vector<uint8_t>& out, SwsContext** converter)
{
    const int width = frame->width;
    const int height = frame->height;
    if (width <= 0 || height <= 0)
        return false;
    // Odd sizes round the chroma up: 5 x 3 has 2 rows of 6 chroma bytes, so the buffer takes 15 +
    // 12 = 27 bytes.
    const int chromaRow = 2 * ((width + 1) / 2);
    const int chromaRows = (height + 1) / 2;
    out.resize(size_t(width) * size_t(height) + size_t(chromaRow) * size_t(chromaRows));
    uint8_t* y = out.data();
    uint8_t* uv = y + size_t(width) * size_t(height);
    if (frame->format == AV_PIX_FMT_NV12) {
        // Copied row by row because linesize may be larger than the visible width; one block copy
        // would carry the padding along.
        for (int row = 0; row < height; ++row)
            std::memcpy(y + size_t(row) * size_t(width), frame->data[0] + ptrdiff_t(row) * frame->linesize[0], size_t(width));
        for (int row = 0; row < chromaRows; ++row)
            std::memcpy(uv + size_t(row) * size_t(chromaRow), frame->data[1] + ptrdiff_t(row) * frame->linesize[1],
                        size_t(chromaRow));
        return true;
    }
    *converter = sws_getCachedContext(*converter, width, height, AVPixelFormat(frame->format), width, height,
                                      AV_PIX_FMT_NV12, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // sws_getCachedContext reuses the context while size and format stay the same and otherwise
    // frees it and makes a new one. Null means that this format cannot be converted.
    if (!*converter)
        return false;
    uint8_t* planes[4] = {y, uv, nullptr, nullptr};
    int strides[4] = {width, chromaRow, 0, 0};
    return sws_scale(*converter, frame->data, frame->linesize, 0, height, planes, strides) > 0;
}

IFFmpegCamera::IFFmpegCamera(QObject* parent)
    : QThread(parent)
    , m_pDeviceInfo(new INPUT_DEVICE_INFO)
{
    // The device formats have to be registered before openInput can find video4linux2 or x11grab
    // by name.
    avformat_network_init();
    avdevice_register_all();
}

IFFmpegCamera::~IFFmpegCamera()
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_bStop)
            m_bStop = true;
    }
    // run starts no event loop, so it is the stop flag that ends it, not quit. The device info may
    // be deleted only after the wait, as run uses it to its end.
    quit();
    wait();
    delete m_pDeviceInfo;
}

const char* IFFmpegCamera::urlProtocols()
{
    return "file,rtsp,rtp,tcp,udp";
}

// A wish that openInput passes on for a camera only, and only if both values are nonzero. run
// overwrites the fields with the decoded size, so set them again before a start that needs another
// size, and not during a run.
void IFFmpegCamera::setVideoSize(const int& width, const int& height)
{
    m_pDeviceInfo->width = width;
    m_pDeviceInfo->height = height;
}

void IFFmpegCamera::startCapture(const QString& name, int mode)
{
    // A capture that is running and not asked to stop goes on, and the new name and mode are
    // ignored. One that is stopping is waited for; clearing the flag before it ended would let the
    // old run carry on.
    if (isRunning()) {
        if (!stopRequested())
            return;
        wait();
    }
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = false;
    }
    m_nMode = mode;
    // The prefix is the DirectShow way to name a camera; openInput takes it off again before it
    // looks up the device node.
    if (mode == InputDshowCamera)
        m_pDeviceInfo->device_name = "video=" + name.toStdString();
    else
        m_pDeviceInfo->device_name = name.toUtf8().toStdString();
    start(InheritPriority);
}

// Only asks for the end and returns at once; pictures may still arrive until the thread has
// finished.
void IFFmpegCamera::stopCapture()
{
    QMutexLocker locker(&m_mutex);
    m_bStop = true;
}

bool IFFmpegCamera::isHwDecode()
{
    return m_pDeviceInfo->hw_decode;
}

bool IFFmpegCamera::stopRequested() const
{
    return m_bStop.load();
}

// FFmpeg polls this during blocking calls and gives up on a nonzero result, so a stop also ends a
// read from a stream that no longer delivers.
int IFFmpegCamera::interruptCallback(void* opaque)
{
    return static_cast<const IFFmpegCamera*>(opaque)->stopRequested() ? 1 : 0;
}

int IFFmpegCamera::openInput(INPUT_DEVICE_INFO* info)
{
    // The context is allocated here and not by the opening call, so that the interrupt callback
    // already works while the opening blocks.
    info->fmt_ctx.reset(avformat_alloc_context());
    if (!info->fmt_ctx)
        return AVERROR(ENOMEM);
    info->fmt_ctx->interrupt_callback.callback = &IFFmpegCamera::interruptCallback;
    info->fmt_ctx->interrupt_callback.opaque = this;

    AVDictionary* options = nullptr;
    const AVInputFormat* format = nullptr;
    std::string address = info->device_name;
    int result = 0;
    switch (m_nMode) {
    case InputUrl:
        av_dict_set(&options, "protocol_whitelist", urlProtocols(), 0);
        break;
    case InputDshowCamera: {
        av_dict_set(&options, "input_format", "mjpeg", 0);
        if (info->width != 0 && info->height != 0)
            av_dict_set(&options, "video_size", QByteArray::number(info->width).append('x')
                                                    .append(QByteArray::number(info->height)).constData(), 0);
        format = av_find_input_format("video4linux2");
        const std::string prefix = "video=";
        // rfind at position 0 tests for a leading prefix: "video=Cam" becomes "Cam", while a name
        // without the prefix stays whole.
        const QString name = QString::fromStdString(address.substr(address.rfind(prefix, 0) == 0 ? prefix.size() : 0));
        address = deviceNode(name).toStdString();
        if (!format || address.empty())
            result = AVERROR(ENODEV);
        break;
    }
    case InputRtsp:
        // RTSP runs over TCP. The timeout and the largest delay are in microseconds: 2 seconds and
        // half a second.
        av_dict_set(&options, "buffer_size", "1024000", 0);
        av_dict_set(&options, "rtsp_transport", "tcp", 0);
        av_dict_set(&options, "timeout", "2000000", 0);
        av_dict_set(&options, "max_delay", "500000", 0);
        break;
    case InputDesktop:
        format = av_find_input_format("x11grab");
        address = qgetenv("DISPLAY").toStdString();
        if (!format)
            result = AVERROR(ENODEV);
        break;
    default:
        result = -1;
        break;
    }
    // A failed open has freed the context.
    if (result == 0)
        result = openInputContext(info->fmt_ctx, address.c_str(), format, &options);
    else
        info->fmt_ctx.reset();
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed here after
    // success and failure alike.
    av_dict_free(&options);
    return result;
}

// Each early end emits one error code: -1 opening, -2 stream information, -3 no video stream, -4
// no decoder or context, -5 opening the codec, -6 software decoding. What was opened is released
// before the signal goes out. The end of the input and a requested stop emit none.
void IFFmpegCamera::run()
{
    INPUT_DEVICE_INFO* info = m_pDeviceInfo;
    info->hw_decode = false;
    info->video_stream = -1;
    info->stream = nullptr;
    info->codec = nullptr;

    const int opened = openInput(info);
    if (opened < 0) {
        qDebug().noquote() << QStringLiteral("vformat_open_input cannot open input error code: %1 %2")
                                  .arg(opened)
                                  .arg(maskCredentials(QString::fromStdString(info->device_name)));
        // No releaseRun is needed here, because a failed openInput leaves no context behind.
        emit error(-1);
        return;
    }
    if (avformat_find_stream_info(info->fmt_ctx.get(), nullptr) < 0) {
        qDebug() << "Cannot find input stream information.";
        releaseRun(info);
        emit error(-2);
        return;
    }

    info->hw_device_type = AV_HWDEVICE_TYPE_CUDA;
    info->hw_decode = try_hw_decode(info);

    if (!info->hw_decode) {
        // try_hw_decode may have set the stream and decoder before it failed, so both are chosen
        // anew; here the first video stream is taken, not the one FFmpeg rates best.
        info->video_stream = -1;
        for (unsigned i = 0; i < info->fmt_ctx->nb_streams; ++i) {
            if (info->fmt_ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
                info->video_stream = int(i);
                break;
            }
        }
        if (info->video_stream == -1) {
            qDebug() << "Couldn't find a video stream.\n";
            releaseRun(info);
            emit error(-3);
            return;
        }
        info->stream = info->fmt_ctx->streams[info->video_stream];
        info->codec = avcodec_find_decoder(info->stream->codecpar->codec_id);
        if (!info->codec) {
            qDebug() << "Codec not found.\n";
            releaseRun(info);
            emit error(-4);
            return;
        }
        info->codec_ctx.reset(avcodec_alloc_context3(info->codec));
        if (!info->codec_ctx || avcodec_parameters_to_context(info->codec_ctx.get(), info->stream->codecpar) < 0) {
            qDebug() << "Codec not found.\n";
            releaseRun(info);
            emit error(-4);
            return;
        }
    }

    if (avcodec_open2(info->codec_ctx.get(), info->codec, nullptr) < 0) {
        qDebug() << "Failed to open codec for stream " << info->video_stream;
        releaseRun(info);
        emit error(-5);
        return;
    }

    // From here on the size is the decoder's, not the requested one; software pictures are scaled
    // to it.
    info->width = info->codec_ctx->width;
    info->height = info->codec_ctx->height;

    if (info->hw_decode) {
        info->sw_frame.reset(av_frame_alloc());
    } else {
        info->out_pix_fmt = AV_PIX_FMT_YUV420P;
        info->out_frame.reset(av_frame_alloc());
        // Alignment 1 puts the three planes directly behind one another: 640 x 480 takes 307200 +
        // 76800 + 76800 = 460800 bytes.
        const int size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, info->width, info->height, 1);
        info->out_buffer.reset(static_cast<uint8_t*>(av_malloc(size_t(qMax(size, 1)))));
        av_image_fill_arrays(info->out_frame->data, info->out_frame->linesize, info->out_buffer.get(),
                             AV_PIX_FMT_YUV420P, info->width, info->height, 1);
        info->sws_ctx.reset(sws_getContext(info->width, info->height, info->codec_ctx->pix_fmt, info->width,
                                           info->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                                           nullptr));
    }

    // Both are owned by this call, so every return below frees them.
    const AvFramePtr frameOwner(av_frame_alloc());
    const AvPacketPtr packetOwner(av_packet_alloc());
    AVFrame* frame = frameOwner.get();
    AVPacket* packet = packetOwner.get();
    int last = 0;
    bool failed = false;
    while (!stopRequested()) {
        if (av_read_frame(info->fmt_ctx.get(), packet) < 0)
            break;
        if (packet->stream_index == info->video_stream) {
            if (info->hw_decode) {
                // A negative result ends the loop only further down, after the packet has been
                // released.
                last = hw_decode_avpacket(info, packet, frame);
            } else if (sw_decode_avpacket(info, packet, frame) < 0) {
                qDebug() << "software Decode Error.\n";
                failed = true;
            }
        }
        av_packet_unref(packet);
        if (failed)
            break;
        // Paused after every packet, those of other streams included, which limits the loop to
        // about 66 packets per second.
        msleep(kPacketPauseMs);
        if (last < 0)
            break;
    }

    if (failed) {
        releaseRun(info);
        emit error(-6);
        return;
    }
    // The pictures the decoder still holds.
    if (!stopRequested()) {
        // A null packet tells the decoder that no more input follows, so it gives out the pictures
        // it kept back. After a stop request they are dropped.
        if (info->hw_decode)
            hw_decode_avpacket(info, nullptr, frame);
        else
            sw_decode_avpacket(info, nullptr, frame);
    }
    releaseRun(info);
}

void IFFmpegCamera::releaseRun(INPUT_DEVICE_INFO* info)
{
    // Any value but -1 marks a run whose software output was set up; the reset to -1 keeps a later
    // hardware run from taking this branch.
    if (info->out_pix_fmt != -1) {
        info->sws_ctx.reset();
        info->out_buffer.reset();
        info->out_frame.reset();
        info->out_pix_fmt = -1;
    }
    info->fmt_ctx.reset();
    info->codec_ctx.reset();
    info->sw_frame.reset();
    info->hw_device_ctx.reset();
    info->nv12_sws_ctx.reset();
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<uint8_t>().swap(info->nv12_buffer);
    // The stream belonged to the format context freed above, so the pointer must not outlive it.
    info->stream = nullptr;
}

// False sends run to the software path and leaves no codec context behind.
bool IFFmpegCamera::try_hw_decode(INPUT_DEVICE_INFO* info)
{
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(info->fmt_ctx.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return false;
    info->video_stream = index;
    info->codec = decoder;

    const auto type = AVHWDeviceType(info->hw_device_type);
    for (int i = 0;; ++i) {
        const AVCodecHWConfig* config = avcodec_get_hw_config(decoder, i);
        if (!config) {
            qDebug() << "Decoder" << decoder->name << "does not support device type"
                     << av_hwdevice_get_type_name(type);
            return false;
        }
        // The decoder has to accept a device context of exactly this type; the loop goes through
        // its configurations until one fits or the list ends in null.
        if ((config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) && config->device_type == type) {
            info->hw_pix_fmt = config->pix_fmt;
            break;
        }
    }

    info->codec_ctx.reset(avcodec_alloc_context3(decoder));
    if (!info->codec_ctx)
        return false;
    info->stream = info->fmt_ctx->streams[index];
    if (avcodec_parameters_to_context(info->codec_ctx.get(), info->stream->codecpar) < 0) {
        info->codec_ctx.reset();
        return false;
    }
    info->codec_ctx->opaque = info;
    info->codec_ctx->get_format = &pick_hw_format;
    if (hw_decoder_init(info) < 0) {
        // The software path sets up a context of its own.
        info->codec_ctx.reset();
        return false;
    }
    return true;
}

int IFFmpegCamera::hw_decoder_init(INPUT_DEVICE_INFO* info)
{
    AVBufferRef* device = nullptr;
    const int result = av_hwdevice_ctx_create(&device, AVHWDeviceType(info->hw_device_type), nullptr, nullptr, 0);
    info->hw_device_ctx.reset(device);
    if (result < 0) {
        qDebug() << "Failed to create specified HW device.";
        return result;
    }
    // The codec context gets a reference of its own, which it drops when it is freed; the one in
    // info lives until releaseRun.
    info->codec_ctx->hw_device_ctx = av_buffer_ref(info->hw_device_ctx.get());
    return result;
}

void IFFmpegCamera::emitNv12(INPUT_DEVICE_INFO* info, const AVFrame* frame)
{
    // packNv12Frame may free and replace the converter, so ownership is given up for the call and
    // taken back whatever the result.
    SwsContext* converter = info->nv12_sws_ctx.release();
    const bool packed = packNv12Frame(frame, info->nv12_buffer, &converter);
    info->nv12_sws_ctx.reset(converter);
    if (!packed)
        return;
    uint8_t* y = info->nv12_buffer.data();
    // The UV plane starts right behind the width x height bytes of Y. Both pointers lead into a
    // buffer that the next picture overwrites, so a receiver that keeps the picture must copy it
    // during the signal.
    emit nv12Data(y, y + size_t(frame->width) * size_t(frame->height), frame->width, frame->height);
}

int IFFmpegCamera::hw_decode_avpacket(INPUT_DEVICE_INFO* info, AVPacket* packet, AVFrame* frame)
{
    // The loop below takes out every finished picture, so the decoder has room again for the next
    // packet. Running out of pictures counts as success and returns 0.
    int result = avcodec_send_packet(info->codec_ctx.get(), packet);
    if (result < 0) {
        qDebug() << "Error during decoding";
        return result;
    }
    for (;;) {
        result = avcodec_receive_frame(info->codec_ctx.get(), frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0) {
            qDebug() << "Error while decoding";
            return result;
        }
        if (frame->format != info->hw_pix_fmt) {
            emitNv12(info, frame);
        } else {
            // The surface lies in GPU memory and cannot be read directly. sw_frame is empty at
            // each transfer, so FFmpeg allocates its planes; the unref after the signal empties it
            // again for the next picture.
            result = av_hwframe_transfer_data(info->sw_frame.get(), frame, 0);
            if (result < 0) {
                qDebug() << "Error transferring the data to system memory";
                av_frame_unref(frame);
                return result;
            }
            emitNv12(info, info->sw_frame.get());
            av_frame_unref(info->sw_frame.get());
        }
        av_frame_unref(frame);
    }
}

int IFFmpegCamera::sw_decode_avpacket(INPUT_DEVICE_INFO* info, AVPacket* packet, AVFrame* frame)
{
    int result = avcodec_send_packet(info->codec_ctx.get(), packet);
    if (result < 0)
        return result;
    for (;;) {
        result = avcodec_receive_frame(info->codec_ctx.get(), frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0)
            return result;
        // A picture whose size or format changed since the set-up is scaled to the opened size.
        cacheScaler(info->sws_ctx, frame->width, frame->height, frame->format, info->width, info->height,
                    info->out_pix_fmt, SWS_BICUBIC);
        // Without a scaler the picture is skipped and decoding goes on. The planes sent out lie in
        // out_buffer, which the next picture overwrites.
        if (info->sws_ctx) {
            sws_scale(info->sws_ctx.get(), frame->data, frame->linesize, 0, frame->height, info->out_frame->data,
                      info->out_frame->linesize);
            if (info->out_pix_fmt == AV_PIX_FMT_BGRA)
                emit rgbData(info->out_frame->data[0], info->width, info->height);
            else
                emit yuvData(info->out_frame->data[0], info->out_frame->data[1], info->out_frame->data[2],
                             info->width, info->height);
        }
        av_frame_unref(frame);
    }
}
