// The capture half of the in-process screen recorder (Linux devices: x11grab and pulse).
#include "ffmpeg/icavinputstream.h"

#include "ffmpeg/iaudioinputfromqt.h"
#include "ffmpeg/istreamthread.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
}

// Grabs the screen through x11grab and sound through pulse or the Qt microphone, decodes both and
// hands out raw frames by signal, stamped in microseconds since the start without the pauses.
// OpenInputStream must succeed before StartCapture, and CloseInputStream returns the object to its
// unopened state. The read loops run on their own threads through direct connections and share the
// stop flag, the pause flag and the capture start with the controlling thread. A stream index of
// -1 means that stream is not open. A third thread only repeats sgAVEncode, which drives whatever
// encodes the frames.
Q_DECLARE_METATYPE(AVPixelFormat)

namespace {

QString avErrorText(int code)
{
    char text[64] = {0};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

// The primary screen in X root pixels (Qt's high-DPI scaling is not applied to recording regions).
QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a 1920x1080 area at the origin is assumed, so the callers' clamping still
    // has a usable size.
    if (!screen)
        return QRect(0, 0, 1920, 1080);
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    // Position and size are scaled by the same ratio: a 1280x720 screen at ratio 1.5 becomes
    // 1920x1080.
    return QRect(qRound(g.x() * ratio), qRound(g.y() * ratio), qRound(g.width() * ratio), qRound(g.height() * ratio));
}

QByteArray displayName()
{
    // An unset and an empty DISPLAY are treated alike. The result carries no offset;
    // OpenInputStreamForUnix appends it.
    const QByteArray display = qgetenv("DISPLAY");
    return display.isEmpty() ? QByteArrayLiteral(":0.0") : display;
}

// Opens a decoder for one input stream from its codec parameters; empty on failure.
AvCodecContextPtr openDecoder(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AvCodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return nullptr;
    // The stream's parameters must be in the context before the decoder is opened. On failure the
    // owning pointer frees the context.
    if (avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0 || avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return nullptr;
    return ctx;
}

// Returns the index of the first stream of the type, or -1, the same value the index members use
// for "not open".
int firstStream(const AVFormatContext* input, AVMediaType type)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == type)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

ICAVInputStream::ICAVInputStream(QObject* parent)
    : QObject(parent)
{
    avformat_network_init();
    avdevice_register_all();
    qRegisterMetaType<AVFrame>("AVFrame");
    qRegisterMetaType<AVStream>("AVStream");
    qRegisterMetaType<AVPixelFormat>("AVPixelFormat");
}

ICAVInputStream::~ICAVInputStream()
{
    // Nothing to close on an input that never opened (a facade ending with the program).
    if (!m_bStopped || m_pVideoInput || m_pAudioInput)
        CloseInputStream();
    // CloseInputStream only asks the encoding thread to stop and keeps the object for the next
    // recording, so it is deleted here.
    delete m_pEncodeThread;
    m_pEncodeThread = nullptr;
    avformat_network_deinit();
}

// The name only switches screen capture on or off: the display that is opened comes from DISPLAY.
void ICAVInputStream::setVideoDeviceName(const QString& name)
{
    m_strVideoDevice = name;
}

// An empty name means no sound. The pulse path opens the server's "default" source whatever the
// name says.
void ICAVInputStream::setAudioDeviceName(const QString& name)
{
    m_strAudioDevice = name;
}

bool ICAVInputStream::initAudioInput()
{
    if (m_bQtAudio) {
        IAudioInputFromQt* microphone = IAudioInputFromQt::instance();
        // The signal is connected only by the call that initialises the microphone, so calling
        // again while it stays initialised does not deliver each block twice. A microphone that
        // cannot be initialised does not change the result.
        if (!microphone->isInitialised() && microphone->initializeAudioCapture(QString())) {
            connect(microphone, &IAudioInputFromQt::sgReadAudioData, this, &ICAVInputStream::slReadAudioData,
                    Qt::DirectConnection);
        }
    }
    return true;
}

bool ICAVInputStream::OpenInputStream(const QRect& region)
{
    if (m_strVideoDevice.isEmpty() && m_strAudioDevice.isEmpty()) {
        qDebug() << "you have not set any capture device \n";
        return false;
    }

    // The rectangle's right and bottom are inclusive; the encoder needs even sizes.
    int x = region.left();
    int y = region.top();
    int width = region.right() - region.left() + 1;
    int height = region.bottom() - region.top() + 1;
    // A region from 0 to 100 is 101 pixels wide and grows to 102. An empty rectangle gives 0,
    // which the lower limit below raises to 2.
    if (width % 2)
        ++width;
    if (height % 2)
        ++height;
    width = qMax(2, width);
    height = qMax(2, height);

    // Keep the region on the screen: x11grab refuses any part outside it.
    const QRect screen = screenGeometry();
    const int screenWidth = screen.right() - screen.left() + 1;
    const int screenHeight = screen.bottom() - screen.top() + 1;
    // Clearing the lowest bit keeps the limit even: on a screen 1367 pixels wide, a full-width
    // region was rounded up to 1368 and comes down to 1366.
    width = qMin(width, screenWidth & ~1);
    height = qMin(height, screenHeight & ~1);
    // A region that runs over the edge is moved, not cut: on a 1920-pixel screen at 0, x 1900 with
    // width 100 becomes x 1820.
    if (x + width > screen.left() + screenWidth)
        x = screen.left() + screenWidth - width;
    if (y + height > screen.top() + screenHeight)
        y = screen.top() + screenHeight - height;
    // This handles regions that start left of or above the screen. Since the size already fits the
    // screen, moving the start to the edge cannot push the far side out.
    x = qMax(x, screen.left());
    y = qMax(y, screen.top());
    // The adjusted region must be stored before the device is opened, because
    // OpenInputStreamForUnix and later getVideoInfo read it from these members.
    m_nRegionX = x;
    m_nRegionY = y;
    m_nRegionWidth = width;
    m_nRegionHeight = height;

    if (!OpenInputStreamForUnix())
        return false;
    // Without the crop filter the device already grabs just the region, so no filter graph is
    // needed.
    if (m_strVideoDevice.isEmpty() || !m_bCropFilter)
        return true;

    // The filter takes width, height, x and y in that order: 800x600 at 100,50 gives
    // "crop=800:600:100:50".
    const QString description = QStringLiteral("crop=%1:%2:%3:%4").arg(width).arg(height).arg(x).arg(y);
    qDebug() << description;
    if (initFilters(description) < 0) {
        qDebug() << "init filter error";
        return false;
    }
    return true;
}

// A video failure fails the whole open, while a sound failure only drops the sound. What was
// opened before a failure stays in the members until CloseInputStream or the destructor releases
// it.
bool ICAVInputStream::OpenInputStreamForUnix()
{
    if (!m_strVideoDevice.isEmpty()) {
        m_pInputFormat = av_find_input_format("x11grab");
        AVDictionary* options = nullptr;
        // With flags 0 the dictionary copies key and value, so the temporary byte arrays may die
        // at the end of the statement.
        av_dict_set(&options, "framerate", QByteArray::number(m_nFrameRate).constData(), 0);
        QByteArray name = displayName();
        if (m_bCropFilter) {
            const QRect screen = screenGeometry();
            av_dict_set(&options, "video_size",
                        QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toUtf8().constData(), 0);
            // With the crop filter the whole screen is grabbed from the origin and the region is
            // cut out afterwards.
            name += QByteArrayLiteral("+0,0");
        } else {
            av_dict_set(&options, "video_size",
                        QStringLiteral("%1x%2").arg(m_nRegionWidth).arg(m_nRegionHeight).toUtf8().constData(), 0);
            // x11grab reads the grab offset from the end of the display name, for example
            // ":0.0+100,50".
            name += QStringLiteral("+%1,%2").arg(m_nRegionX).arg(m_nRegionY).toUtf8();
        }
        // When FFmpeg has no x11grab, no open is attempted and the error is reported like a failed
        // open.
        const int opened = m_pInputFormat
            ? openInputContext(m_pVideoInput, name.constData(), m_pInputFormat, &options)
            : AVERROR_DEMUXER_NOT_FOUND;
        av_dict_free(&options);
        if (opened < 0) {
            qDebug() << "Couldn't open input video stream.（无法打开输入流）\n" << name << avErrorText(opened);
            return false;
        }
        if (avformat_find_stream_info(m_pVideoInput.get(), nullptr) < 0) {
            qDebug() << "Couldn't find video stream information.（无法获取流信息）\n";
            return false;
        }
        const int index = firstStream(m_pVideoInput.get(), AVMEDIA_TYPE_VIDEO);
        if (index < 0) {
            qDebug() << "Couldn't find a video stream.（没有找到视频流）\n";
            return false;
        }
        // The pictures read while probing are older than the recording: drop them.
        avformat_flush(m_pVideoInput.get());
        m_pVideoDecoder = openDecoder(m_pVideoInput->streams[index]);
        if (!m_pVideoDecoder) {
            qDebug() << "Could not open video codec.（无法打开解码器）\n";
            return false;
        }
        // The index is set last, so a value of 0 or more implies that input and decoder are both
        // open.
        m_nVideoIndex = index;
    }

    // The Qt microphone delivers its blocks through slReadAudioData, so pulse is not opened as
    // well.
    if (m_bQtAudio)
        return true;
    if (!m_strAudioDevice.isEmpty())
        openAudioForUnix();
    return true;
}

// The sound server's default input; any failure leaves the recording without sound.
bool ICAVInputStream::openAudioForUnix()
{
    m_pInputFormat = av_find_input_format("pulse");
    if (!m_pInputFormat) {
        qDebug() << "Couldn't open input audio stream.（无法打开输入流）\n";
        failAudio();
        return false;
    }
    const char* name = "default";
    AVDictionary* options = nullptr;
    av_dict_set(&options, "channels", "1", 0);
    av_dict_set(&options, "sample_rate", "16000", 0);
    // Mono at 16 kHz is tried first, then stereo at the same rate. Freeing the dictionary also
    // sets the pointer to null, so the second attempt has to fill in both options again.
    int opened = openInputContext(m_pAudioInput, name, m_pInputFormat, &options);
    av_dict_free(&options);
    if (opened < 0) {
        qDebug() << "Couldn't open input audio stream. channel=1（无法打开输入流）\n";
        av_dict_set(&options, "channels", "2", 0);
        av_dict_set(&options, "sample_rate", "16000", 0);
        opened = openInputContext(m_pAudioInput, name, m_pInputFormat, &options);
        av_dict_free(&options);
        if (opened < 0) {
            qDebug() << "Couldn't open input audio stream. channel=2（无法打开输入流）\n";
            failAudio();
            return false;
        }
    }
    if (avformat_find_stream_info(m_pAudioInput.get(), nullptr) < 0) {
        qDebug() << "Couldn't find audio stream information.（无法获取流信息）\n";
        failAudio();
        return false;
    }
    const int index = firstStream(m_pAudioInput.get(), AVMEDIA_TYPE_AUDIO);
    if (index < 0) {
        qDebug() << "Couldn't find a audio stream.（没有找到音频流）\n";
        failAudio();
        return false;
    }
    avformat_flush(m_pAudioInput.get());
    m_pAudioDecoder = openDecoder(m_pAudioInput->streams[index]);
    if (!m_pAudioDecoder) {
        qDebug() << "Could not open audio codec.（无法打开解码器）\n";
        failAudio();
        return false;
    }
    m_nAudioIndex = index;
    return true;
}

// Clearing the device name is what makes StartCapture skip the sound thread. The name therefore
// has to be set again before a later open can record sound.
void ICAVInputStream::failAudio()
{
    qDebug() << "Not recording audio";
    m_strAudioDevice.clear();
    m_nAudioIndex = -1;
    m_pAudioDecoder.reset();
    m_pAudioInput.reset();
}

// Builds a graph of a source named "in", the described filters and a sink named "out". Returns a
// negative FFmpeg error on failure. It needs the open video decoder, whose size and format the
// source must match.
int ICAVInputStream::initFilters(const QString& description)
{
    const AVFilter* bufferSrc = avfilter_get_by_name("buffer");
    const AVFilter* bufferSink = avfilter_get_by_name("buffersink");
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    m_pFilterGraph.reset(avfilter_graph_alloc());
    int ret = 0;
    if (!outputs || !inputs || !m_pFilterGraph || !bufferSrc || !bufferSink) {
        ret = AVERROR(ENOMEM);
    } else {
        const AVStream* stream = m_pVideoInput->streams[m_nVideoIndex];
        char args[512];
        snprintf(args, sizeof(args), "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                 m_pVideoDecoder->width, m_pVideoDecoder->height, m_pVideoDecoder->pix_fmt, stream->time_base.num,
                 stream->time_base.den, m_pVideoDecoder->sample_aspect_ratio.num,
                 qMax(1, m_pVideoDecoder->sample_aspect_ratio.den));
        ret = avfilter_graph_create_filter(&m_pBufferSrcCtx, bufferSrc, "in", args, nullptr, m_pFilterGraph.get());
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Cannot create buffer source\n");
        } else {
            ret = avfilter_graph_create_filter(&m_pBufferSinkCtx, bufferSink, "out", nullptr, nullptr,
                                               m_pFilterGraph.get());
            if (ret < 0) {
                av_log(nullptr, AV_LOG_ERROR, "Cannot create buffer sink\n");
            } else {
                // Restricting the sink makes the graph deliver YUV 4:2:0 whatever the screen's
                // pixel format, which getVideoInfo relies on when cropping. AV_PIX_FMT_NONE ends
                // the list.
                const AVPixelFormat formats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
                ret = av_opt_set_int_list(m_pBufferSinkCtx, "pix_fmts", formats, AV_PIX_FMT_NONE,
                                          AV_OPT_SEARCH_CHILDREN);
                if (ret < 0)
                    av_log(nullptr, AV_LOG_ERROR, "Cannot set output pixel format\n");
            }
        }
        if (ret >= 0) {
            // The names are seen from the description's side: its input is fed by the source's
            // open output, so "outputs" holds the source and "inputs" the sink. They are
            // duplicated because avfilter_inout_free frees them.
            outputs->name = av_strdup("in");
            outputs->filter_ctx = m_pBufferSrcCtx;
            outputs->pad_idx = 0;
            outputs->next = nullptr;
            inputs->name = av_strdup("out");
            inputs->filter_ctx = m_pBufferSinkCtx;
            inputs->pad_idx = 0;
            inputs->next = nullptr;
            ret = avfilter_graph_parse_ptr(m_pFilterGraph.get(), description.toUtf8().constData(), &inputs, &outputs,
                                           nullptr);
            // Configuring comes after parsing, since it checks the links and settles the formats
            // of the complete graph.
            if (ret >= 0)
                ret = avfilter_graph_config(m_pFilterGraph.get(), nullptr);
        }
    }
    // Parsing updates both pointers to what is still unlinked, so freeing them here suits every
    // path, including a failed allocation.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    return ret;
}

bool ICAVInputStream::getVideoInfo(int& width, int& height, int& frameRate, int& pixelFormat)
{
    if (m_nVideoIndex < 0 || !m_pVideoDecoder)
        return false;
    // With cropping, the decoder's size is that of the whole screen, so the region and the sink's
    // format are reported instead. The frame rate is the one asked for, not a measured one.
    if (m_bCropFilter) {
        width = m_nRegionWidth;
        height = m_nRegionHeight;
        pixelFormat = AV_PIX_FMT_YUV420P;
    } else {
        width = m_pVideoDecoder->width;
        height = m_pVideoDecoder->height;
        pixelFormat = m_pVideoDecoder->pix_fmt;
    }
    frameRate = m_nFrameRate;
    return true;
}

bool ICAVInputStream::getAudioInfo(int& sampleFormat, int& sampleRate, int& channels)
{
    if (m_bQtAudio) {
        IAudioInputFromQt::instance()->getAudioFormat(sampleFormat, sampleRate, channels);
        return true;
    }
    if (m_nAudioIndex < 0 || !m_pAudioDecoder)
        return false;
    sampleFormat = m_pAudioDecoder->sample_fmt;
    sampleRate = m_pAudioDecoder->sample_rate;
    channels = m_pAudioDecoder->ch_layout.nb_channels;
    return true;
}

qint64 ICAVInputStream::now()
{
    // The clock counts microseconds from an unspecified point, so only differences between two
    // readings mean anything.
    return av_gettime_relative();
}

qint64 ICAVInputStream::timestamp() const
{
    return now() - m_nCaptureStart.load();
}

bool ICAVInputStream::StartCapture()
{
    if (m_nVideoIndex < 0 && m_nAudioIndex < 0) {
        qDebug() << "错误：你没有打开设备 \n";
        return false;
    }
    // Clock and flags are set before any thread starts: a read loop that still saw the stop flag
    // would end at once.
    m_nCaptureStart = now();
    m_bStopped = false;
    m_bPaused = false;

    if (!m_strVideoDevice.isEmpty() && m_nVideoIndex >= 0) {
        m_pCapVideoThread = new IStreamThread;
        // The direct connection runs the slot on the emitting thread. A queued one would put the
        // blocking read loop on the thread this object lives in.
        connect(m_pCapVideoThread, &IStreamThread::sgReadStream, this, &ICAVInputStream::slReadVideoPackets,
                Qt::DirectConnection);
        m_pCapVideoThread->start();
    }
    if (!m_strAudioDevice.isEmpty()) {
        if (m_bQtAudio) {
            IAudioInputFromQt::instance()->startCapture();
        } else if (m_nAudioIndex >= 0) {
            m_pCapAudioThread = new IStreamThread;
            m_pCapAudioThread->setInterval(10);
            connect(m_pCapAudioThread, &IStreamThread::sgReadStream, this, &ICAVInputStream::slReadAudioPackets,
                    Qt::DirectConnection);
            m_pCapAudioThread->start();
        }
    }
    if (!m_strVideoDevice.isEmpty() || !m_strAudioDevice.isEmpty()) {
        if (!m_pEncodeThread) {
            m_pEncodeThread = new IStreamThread;
            m_pEncodeThread->setInterval(10);
            // Signal is connected to signal, once, when the thread object is created. Later
            // recordings reuse both, so sgAVEncode is not emitted twice per tick.
            connect(m_pEncodeThread, &IStreamThread::sgReadStream, this, &ICAVInputStream::sgAVEncode,
                    Qt::DirectConnection);
        }
        // The last recording's run may still be in its final emission or pause: let it end, so
        // that starting again really starts the loop.
        if (m_pEncodeThread->isRunning())
            m_pEncodeThread->wait();
        m_pEncodeThread->start();
    }
    return true;
}

void ICAVInputStream::PauseInputStream(const bool& pause)
{
    if (m_bQtAudio && !m_strAudioDevice.isEmpty()) {
        if (pause)
            IAudioInputFromQt::instance()->suspendCapture();
        else
            IAudioInputFromQt::instance()->resumeCapture();
    }
    // Only a real change of state touches the clock, so a repeated pause does not lose the time
    // the first one began.
    if (pause && !m_bPaused) {
        m_nPauseStart = now();
    } else if (!pause && m_bPaused) {
        // The start moves forward by the length of the pause: started at 10 s, paused at 14 s and
        // resumed at 20 s, it becomes 16 s, and a frame at 21 s is stamped 5 s. This happens
        // before the pause flag is cleared, so a reader that sees the flag cleared stamps with the
        // moved start.
        m_nCaptureStart += now() - m_nPauseStart.load();
    }
    m_bPaused = pause;
    qDebug() << "pause: " << (pause ? "true" : "false");
}

void ICAVInputStream::CloseInputStream()
{
    qDebug().noquote() << QStringLiteral("采集用时：%1 秒").arg((now() - m_nCaptureStart.load()) / 1000000);
    // The flag comes first because the read loops test it between packets; the threads are then
    // removed before the inputs and decoders they use are released.
    m_bStopped = true;

    delete m_pCapVideoThread;
    m_pCapVideoThread = nullptr;
    delete m_pCapAudioThread;
    m_pCapAudioThread = nullptr;
    qDebug() << "delete m_pCapAudioThread-->1";

    if (m_bQtAudio && !m_strAudioDevice.isEmpty())
        IAudioInputFromQt::instance()->stopCapture();
    // The encoding thread is only asked to stop here, and StartCapture waits for its last run
    // before starting it again.
    if (m_pEncodeThread)
        m_pEncodeThread->stopThread();

    m_pFilterGraph.reset();
    // Both filter contexts belonged to the graph and went with it, so the pointers are only
    // cleared.
    m_pBufferSrcCtx = nullptr;
    m_pBufferSinkCtx = nullptr;
    m_pVideoDecoder.reset();
    m_pAudioDecoder.reset();
    m_pVideoInput.reset();
    m_pAudioInput.reset();
    m_pInputFormat = nullptr;
    m_nVideoIndex = -1;
    m_nAudioIndex = -1;
}

// CloseInputStream merely stops the Qt microphone, which lets it serve several recordings; this
// call ends it for good.
void ICAVInputStream::destroyAudioInput()
{
    if (m_bQtAudio && !m_strAudioDevice.isEmpty())
        IAudioInputFromQt::instance()->destroyAudioCapture();
}

void ICAVInputStream::slReadVideoPackets()
{
    ReadVideoPackets();
}

void ICAVInputStream::slReadAudioPackets()
{
    ReadAudioPackets();
}

// Passes one decoded picture on, directly or through the crop graph, and returns 0 or a negative
// error. While paused, pictures are still read and filtered but not emitted, so the device and the
// graph keep draining.
int ICAVInputStream::emitVideoFrame(AVFrame* frame)
{
    if (!m_bCropFilter) {
        if (!m_bPaused)
            emit sgWriteVideoFrame(frame, timestamp());
        return 0;
    }
    // The filter graph reads pts, so the decoder's best estimate is copied there first. The
    // emitted timestamp is taken from the capture clock instead.
    frame->pts = frame->best_effort_timestamp;
    // KEEP_REF leaves the caller's frame intact; ReadVideoPackets releases it itself.
    int ret = av_buffersrc_add_frame_flags(m_pBufferSrcCtx, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (ret < 0) {
        av_log(nullptr, AV_LOG_ERROR, "Error while feeding the filtergraph\n");
        qDebug() << "Error while feeding the filtergraph";
        return ret;
    }
    const AvFramePtr owner(av_frame_alloc());
    AVFrame* filtered = owner.get();
    if (!filtered)
        return AVERROR(ENOMEM);
    for (;;) {
        ret = av_buffersink_get_frame(m_pBufferSinkCtx, filtered);
        // Both codes only mean that the graph has nothing more for now, so they count as success;
        // passing them on would end the read loop.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) {
            ret = 0;
            break;
        }
        if (ret < 0)
            break;
        if (!m_bPaused)
            emit sgWriteVideoFrame(filtered, timestamp());
        // The picture is released right after the signal, so a receiver that needs it longer must
        // take its own reference or copy.
        av_frame_unref(filtered);
    }
    return ret;
}

int ICAVInputStream::ReadVideoPackets()
{
    const AvPacketPtr packetOwner(av_packet_alloc());
    const AvFramePtr frameOwner(av_frame_alloc());
    AVPacket* packet = packetOwner.get();
    AVFrame* frame = frameOwner.get();
    int ret = 0;
    if (!packet || !frame)
        ret = AVERROR(ENOMEM);
    // One call normally lasts the whole recording: it ends on the stop flag, at the end of the
    // stream or on an error. An error inside the decoding loop leaves ret negative, which ends
    // this loop too.
    while (ret >= 0 && !m_bStopped) {
        ret = av_read_frame(m_pVideoInput.get(), packet);
        if (ret == AVERROR_EOF) {
            ret = 0;
            break;
        }
        if (ret < 0) {
            qDebug() << "Could not read video frame" << ret << avErrorText(ret);
            // The screen is gone (display closed, region refused): no more passes for this
            // recording; the owner closes the input.
            if (auto* ticker = qobject_cast<IStreamThread*>(QThread::currentThread()))
                ticker->stopThread();
            emit sgAVError();
            break;
        }
        if (packet->stream_index != m_nVideoIndex) {
            av_packet_unref(packet);
            continue;
        }
        ret = avcodec_send_packet(m_pVideoDecoder.get(), packet);
        // The decoder holds its own reference to the data by now, so the packet can be released
        // whether or not sending worked.
        av_packet_unref(packet);
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Decoding failed\n");
            break;
        }
        // One packet can yield no picture or several, so the decoder is emptied before the next
        // packet is sent. EAGAIN is negative and is turned into 0, or the outer loop would stop
        // after the first packet.
        for (;;) {
            ret = avcodec_receive_frame(m_pVideoDecoder.get(), frame);
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) {
                ret = 0;
                break;
            }
            if (ret < 0) {
                av_log(nullptr, AV_LOG_ERROR, "Decoding failed\n");
                break;
            }
            ret = emitVideoFrame(frame);
            av_frame_unref(frame);
            if (ret < 0)
                break;
        }
    }
    return ret;
}

// Works like ReadVideoPackets on the sound stream, except that a failed read only ends this call:
// it neither stops the thread nor emits sgAVError, so the picture goes on.
int ICAVInputStream::ReadAudioPackets()
{
    const AvPacketPtr packetOwner(av_packet_alloc());
    const AvFramePtr frameOwner(av_frame_alloc());
    AVPacket* packet = packetOwner.get();
    AVFrame* frame = frameOwner.get();
    int ret = 0;
    if (!packet || !frame)
        ret = AVERROR(ENOMEM);
    while (ret >= 0 && !m_bStopped) {
        ret = av_read_frame(m_pAudioInput.get(), packet);
        if (ret == AVERROR_EOF) {
            ret = 0;
            break;
        }
        if (ret < 0) {
            qDebug() << "Could not read audio frame\n";
            break;
        }
        if (packet->stream_index != m_nAudioIndex) {
            av_packet_unref(packet);
            continue;
        }
        ret = avcodec_send_packet(m_pAudioDecoder.get(), packet);
        av_packet_unref(packet);
        if (ret < 0) {
            qDebug() << "Could not decode audio frame\n";
            break;
        }
        for (;;) {
            ret = avcodec_receive_frame(m_pAudioDecoder.get(), frame);
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) {
                ret = 0;
                break;
            }
            if (ret < 0) {
                qDebug() << "Could not decode audio frame\n";
                break;
            }
            if (!m_bPaused)
                emit sgWriteAudioFrame(frame, timestamp());
            av_frame_unref(frame);
        }
    }
    return ret;
}

// Wraps one block from the Qt microphone in a frame. The pause flag is not tested here because
// PauseInputStream suspends the microphone itself.
void ICAVInputStream::slReadAudioData(const QByteArray& data, int size, int channels, int sampleFormat,
                                      int sampleRate)
{
    const AvFramePtr owner(av_frame_alloc());
    AVFrame* frame = owner.get();
    if (!frame)
        return;
    const auto format = static_cast<AVSampleFormat>(sampleFormat);
    // FFmpeg reports 0 bytes for an unknown format; the lower limit of 1 avoids a division by zero
    // below.
    const int bytesPerSample = qMax(1, av_get_bytes_per_sample(format));
    frame->sample_rate = sampleRate;
    av_channel_layout_default(&frame->ch_layout, channels);
    frame->format = sampleFormat;
    // Samples are counted per channel: 4096 bytes of 16-bit stereo are 4096 / 2 / 2 = 1024
    // samples.
    frame->nb_samples = size / qMax(1, channels) / bytesPerSample;
    // The frame's planes point into the byte array without a copy, so the frame is valid only
    // while the signal is being handled. Alignment 1 means the block has no padding; a larger
    // alignment could demand more bytes than it holds.
    const int ret = avcodec_fill_audio_frame(frame, channels, format,
                                             reinterpret_cast<const uint8_t*>(data.constData()), size, 1);
    if (ret < 0)
        qDebug() << "Create Audio AVFrame error code: " << ret;
    else if (!m_bStopped)
        emit sgWriteAudioFrame(frame, timestamp());
}
