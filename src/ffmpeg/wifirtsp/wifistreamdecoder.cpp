// The network camera's RTSP stream on the worker thread: opening, reading, decoding with the
// loss check, conversion and hand-off of the frames.

#include "ffmpeg/wifirtsp/wifistreamdecoder.h"

#include <QDebug>
#include <QList>
#include <QMutexLocker>
#include <QThread>
#include <QTime>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "ffmpeg/wifirtsp/h264parametersets.h"
#include "service/iconfigureservice.h"
#include "opencv/iopencvapi.h"
#include "platform/rtsplossflags.h"
#include "service/lograte.h"

namespace {

constexpr qint64 kReopenAfterMs = 5000;
// Shortest time between two failed reads: a closed connection fails at once, every time.
constexpr qint64 kFailedReadPaceMs = 200;
constexpr int kMaxPictureSide = 8192;
constexpr int kScalerFlags = SWS_BICUBIC;
// Pictures alive at once while streaming: the one on screen, the one on its way there and the
// one being converted.
constexpr size_t kKeptFrames = 3;

// A four-channel picture whose rows are whole 64-byte blocks (16 pixels), seen through a view of
// its width: libswscale's fast path converts whole blocks of pixels, past a row's last pixel
// where the row has room, and leaves the row's tail unwritten where it has not. Empty when the
// memory is not there.
cv::Mat paddedFrame(int rows, int cols)
{
    const int paddedCols = (cols + 15) / 16 * 16;
    cv::Mat storage;
    try {
        storage.create(rows, paddedCols, CV_8UC4);
    } catch (const cv::Exception&) {
        return cv::Mat();
    }
    return paddedCols == cols ? storage : storage.colRange(0, cols);
}

// The libswscale matrix for a YUV picture's colour tag, as FFmpeg's own tools choose it: the
// tag's matrix where it names one libswscale has (BT.709, FCC, SMPTE 240M, BT.2020), else
// BT.601: for BT.470BG and SMPTE 170M, and for RGB, unspecified, reserved, YCgCo and unknown
// tags, none of which is a YUV matrix libswscale converts. sws_getCoefficients alone would take
// RGB (0) for BT.709.
int swsMatrixOfTag(int colorspace)
{
    switch (colorspace) {
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_FCC:
        return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_ITU601;
    }
}

QString timeText()
{
    return QTime::currentTime().toString("hh:mm:ss");
}

void clearLossFlags()
{
    av_set_rtsp_udp_decode_state(0);
    av_set_rtsp_udp_packetloss_state(0);
}

} // namespace

WifiStreamDecoder::WifiStreamDecoder(QThread* worker)
    : m_pWorker(worker)
{
}

WifiStreamDecoder::~WifiStreamDecoder()
{
    // The worker releases the stream when it ends; this covers a worker that never ran.
    releaseStream();
}

QString WifiStreamDecoder::url()
{
    QMutexLocker locker(&m_settingsMutex);
    return g_rtspUrl;
}

void WifiStreamDecoder::setUrl(const QString& url)
{
    QMutexLocker locker(&m_settingsMutex);
    g_rtspUrl = url;
}

void WifiStreamDecoder::setPreview(bool on)
{
    QMutexLocker locker(&m_settingsMutex);
    m_bPreview = on;
}

void WifiStreamDecoder::setAutoEdge(bool on)
{
    QMutexLocker locker(&m_settingsMutex);
    m_bAutoEdge = on;
}

void WifiStreamDecoder::requestFlush()
{
    QMutexLocker locker(&m_settingsMutex);
    m_bFlushRequest = true;
}

bool WifiStreamDecoder::markStopped()
{
    QMutexLocker locker(&m_settingsMutex);
    if (m_bStop)
        return false;
    m_bStop = true;
    return true;
}

bool WifiStreamDecoder::stopRequested()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_bStop;
}

cv::Mat WifiStreamDecoder::currentFrame()
{
    QMutexLocker locker(&m_frameMutex);
    return m_frame;
}

DocumentOutline WifiStreamDecoder::documentOutline()
{
    QMutexLocker locker(&m_frameMutex);
    return m_outline;
}

// ---------------------------------------------------------------------------------------------
// Worker

bool WifiStreamDecoder::interrupted() const
{
    return m_pWorker->isInterruptionRequested();
}

namespace {
std::atomic<int> g_networkTimeoutMs{2000};
}

void WifiStreamDecoder::setNetworkTimeoutMs(int ms)
{
    g_networkTimeoutMs = ms;
}

int WifiStreamDecoder::networkTimeoutMs()
{
    return g_networkTimeoutMs;
}

int WifiStreamDecoder::interruptCallback(void* opaque)
{
    return static_cast<const WifiStreamDecoder*>(opaque)->interrupted() ? 1 : 0;
}

int WifiStreamDecoder::open()
{
    static std::once_flag networkInit;
    std::call_once(networkInit, [] { avformat_network_init(); });
    installRtspLossLogCallback();

    releaseStream();
    m_pFormatCtx.reset(avformat_alloc_context());
    if (!m_pFormatCtx)
        return -1;
    // Every blocking network call checks this, so a stop never waits for a silent camera.
    m_pFormatCtx->interrupt_callback.callback = &WifiStreamDecoder::interruptCallback;
    m_pFormatCtx->interrupt_callback.opaque = this;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "buffer_size", "1024000", 0);
    av_dict_set(&options, "rtsp_transport", "udp", 0);
    av_dict_set(&options, "timeout", QByteArray::number(qint64(networkTimeoutMs()) * 1000).constData(), 0);
    av_dict_set(&options, "max_delay", "500000", 0);

    const QString streamUrl = url();
    if (streamUrl.isEmpty()) {
        qDebug().noquote() << "wifi rtsp url is null.";
        av_dict_free(&options);
        releaseStream();
        return -1;
    }
    setRtspLogSecrets(streamUrl);

    // UTF-8, as RTSP clients send a user name or password with letters outside ASCII; FFmpeg
    // decodes a percent-encoded one to the same bytes.
    const QByteArray address = streamUrl.toUtf8();
    const int opened = openInputContext(m_pFormatCtx, address.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened != 0) {
        // Each attempt the camera refuses says so, within the rate limit; never with the address,
        // which holds the password.
        if (opened == AVERROR_HTTP_UNAUTHORIZED)
            LOG_RATE("rtsp login refused",
                     QStringLiteral("the camera refused the user name or password of the stream address (401)."));
        else if (opened == AVERROR_HTTP_FORBIDDEN)
            LOG_RATE("rtsp login refused",
                     QStringLiteral("the camera refused access to the stream address (403)."));
        qDebug().noquote() << "can't open the rtsp url.";
        releaseStream();
        return -1;
    }

    auto findVideoStream = [this] {
        m_nVideoStream = -1;
        for (unsigned i = 0; i < m_pFormatCtx->nb_streams; ++i) {
            if (m_pFormatCtx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                m_nVideoStream = int(i);
        }
    };
    // When the session description already carries the decoder's parameter sets, probing the
    // stream only costs time (a second or more before the first picture).
    findVideoStream();
    bool described = false;
    if (m_nVideoStream >= 0) {
        const AVCodecParameters* par = m_pFormatCtx->streams[m_nVideoStream]->codecpar;
        described = par->codec_id != AV_CODEC_ID_NONE && (par->extradata_size > 0 || par->width > 0);
    }
    if (!described) {
        if (avformat_find_stream_info(m_pFormatCtx.get(), nullptr) < 0) {
            qDebug().noquote() << "Could't find stream infomation.";
            releaseStream();
            return -1;
        }
        findVideoStream();
    }
    if (m_nVideoStream < 0) {
        qDebug().noquote() << "can not find a video stream.";
        releaseStream();
        return -1;
    }

    const AVCodecParameters* par = m_pFormatCtx->streams[m_nVideoStream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        qDebug().noquote() << "Codec not found.";
        releaseStream();
        return -1;
    }
    m_pCodecCtx.reset(avcodec_alloc_context3(codec));
    if (!m_pCodecCtx || avcodec_parameters_to_context(m_pCodecCtx.get(), par) < 0) {
        qDebug().noquote() << "Could not open codec.";
        releaseStream();
        return -1;
    }
    m_pCodecCtx->bit_rate = 0;
    m_pCodecCtx->time_base = AVRational{1, 10};
    m_pCodecCtx->frame_number = 1;
    // Pictures leave the decoder as soon as they are complete: slice threads only, since
    // frame threads hold back one picture per thread.
    m_pCodecCtx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    m_pCodecCtx->thread_type = FF_THREAD_SLICE;
    if (avcodec_open2(m_pCodecCtx.get(), codec, nullptr) < 0) {
        qDebug().noquote() << "Could not open codec.";
        releaseStream();
        return -1;
    }
    return 0;
}

void WifiStreamDecoder::initBuffers(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
    releaseBuffers();
    if (!m_pPacket)
        m_pPacket.reset(av_packet_alloc());
    if (width <= 0 || height <= 0)
        return; // the size comes with the first picture

    // Made ahead when the stream's format is known already; the first picture's own format and
    // colours decide.
    if (m_pCodecCtx && m_pCodecCtx->pix_fmt != AV_PIX_FMT_NONE)
        readyScaler(m_pCodecCtx->pix_fmt, m_pCodecCtx->colorspace, m_pCodecCtx->color_range);
}

bool WifiStreamDecoder::readyScaler(int format, int colorspace, int range)
{
    if (m_pSwsCtx && format == m_nSwsFormat && colorspace == m_nSwsColorspace && range == m_nSwsRange)
        return true;
    m_pSwsCtx.reset(sws_getContext(m_nWidth, m_nHeight, AVPixelFormat(format), m_nWidth, m_nHeight,
                                   AV_PIX_FMT_BGRA, kScalerFlags, nullptr, nullptr, nullptr));
    m_nSwsFormat = format;
    m_nSwsColorspace = colorspace;
    m_nSwsRange = range;
    if (!m_pSwsCtx)
        return false;
    // The stream's own matrix (BT.601 when it names none, or one libswscale does not convert)
    // and range (the format's when it names none), as FFmpeg's own tools convert it.
    int* inverse = nullptr;
    int* table = nullptr;
    int fullRange = 0, targetRange = 0, brightness = 0, contrast = 0, saturation = 0;
    sws_getColorspaceDetails(m_pSwsCtx.get(), &inverse, &fullRange, &table, &targetRange, &brightness, &contrast,
                             &saturation);
    if (range != AVCOL_RANGE_UNSPECIFIED)
        fullRange = range == AVCOL_RANGE_JPEG ? 1 : 0;
    if (sws_setColorspaceDetails(m_pSwsCtx.get(), sws_getCoefficients(swsMatrixOfTag(colorspace)), fullRange, table,
                                 targetRange, brightness, contrast, saturation)
        < 0)
        LOG_RATE("rtsp colours not set", QStringLiteral("rtsp colours not set: %1 %2").arg(colorspace).arg(range));
    return true;
}

bool WifiStreamDecoder::reopen()
{
    clearLossFlags();
    m_pCodecCtx.reset();
    m_pFormatCtx.reset();
    if (open() != 0) {
        qDebug().noquote() << "reopen rtsp error,exit application";
        return false;
    }
    initBuffers(m_pCodecCtx->width, m_pCodecCtx->height);
    prepareFirstFrame();
    qDebug().noquote() << "reopen rtsp " + timeText();
    return true;
}

void WifiStreamDecoder::prepare()
{
    initBuffers(m_pCodecCtx->width, m_pCodecCtx->height);
    clearLossFlags();
    prepareFirstFrame();
}

void WifiStreamDecoder::prepareFirstFrame()
{
    m_firstFrame = std::future<cv::Mat>();
    QSize size(m_pCodecCtx->width, m_pCodecCtx->height);
    if (size.isEmpty() && m_pCodecCtx->codec_id == AV_CODEC_ID_H264)
        size = H264ParameterSets::pictureSize(m_pCodecCtx->extradata, m_pCodecCtx->extradata_size);
    if (size.isEmpty() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return;
    // The first touch of fresh memory costs more than converting into it (a page fault per
    // 4 KB). It is done beside the worker while the camera starts sending, so the worker keeps
    // reading the camera's first packets meanwhile.
    try {
        m_firstFrame = std::async(std::launch::async, [size] {
            cv::Mat frame = paddedFrame(size.height(), size.width());
            if (frame.empty())
                throw std::bad_alloc();
            std::memset(frame.data, 0, frame.step * size_t(frame.rows));
            return frame;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first picture gets fresh storage like every other.
    }
}

cv::Mat WifiStreamDecoder::takeStorage()
{
    cv::Mat frame;
    if (m_firstFrame.valid() && m_firstFrame.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            frame = m_firstFrame.get();
        } catch (const std::exception&) {
            // it found no memory: the allocation below reports that
        }
        if (frame.rows != m_nHeight || frame.cols != m_nWidth)
            frame.release();
    }
    if (frame.empty()) {
        // Storage whose only holder is this list: the pictures made in it are gone everywhere
        // else (screen, hand-over, stills), and nothing else can reach it again.
        for (const cv::Mat& kept : m_keptFrames) {
            if (kept.rows == m_nHeight && kept.cols == m_nWidth && CV_XADD(&kept.u->refcount, 0) == 1)
                return kept;
        }
        frame = paddedFrame(m_nHeight, m_nWidth);
    }
    if (!frame.empty() && m_keptFrames.size() < kKeptFrames)
        m_keptFrames.push_back(frame);
    return frame;
}

void WifiStreamDecoder::decodeUntilStopped()
{
    const AvFramePtr decoded(av_frame_alloc());
    while (loopStep(decoded.get())) {
    }
}

void WifiStreamDecoder::readSettings(bool* preview, bool* autoEdge)
{
    QMutexLocker locker(&m_settingsMutex);
    *preview = m_bPreview;
    *autoEdge = m_bAutoEdge;
}

void WifiStreamDecoder::requestStop()
{
    {
        QMutexLocker locker(&m_settingsMutex);
        m_bStop = true;
    }
    m_pWorker->requestInterruption();
}

bool WifiStreamDecoder::loopStep(AVFrame* decoded)
{
    if (stopRequested()) {
        av_frame_unref(decoded);
        releaseStream();
        qDebug().noquote() << "exit rtsp stream";
        return false;
    }

    QElapsedTimer readClock;
    readClock.start();
    const int result = m_pFormatCtx ? av_read_frame(m_pFormatCtx.get(), m_pPacket.get()) : AVERROR(EINVAL);

    bool preview = true;
    bool autoEdge = false;
    readSettings(&preview, &autoEdge);
    if (!preview) {
        av_packet_unref(m_pPacket.get());
        m_bPacketsSkipped = true;
        return true;
    }
    if (m_bPacketsSkipped) {
        // The decoder missed every packet while preview was off: what it makes of the next
        // ones refers to pictures it never saw, so treat the gap as lost packets.
        m_bPacketsSkipped = false;
        av_set_rtsp_udp_packetloss_state(1);
    }

    if (result < 0) {
        av_packet_unref(m_pPacket.get());
        if (interrupted())
            return true; // a stop broke the read off
        if (!m_readErrorClock.isValid())
            m_readErrorClock.start();
        const qint64 elapsed = m_readErrorClock.elapsed();
        LOG_RATE("av_read_frame", QStringLiteral("av_read_frame:  %1 %2").arg(result).arg(elapsed));
        if (elapsed > kReopenAfterMs) {
            if (!reopen()) {
                emit sgError(CameraErrorOpen);
                requestStop();
            }
            return true;
        }
        while (readClock.elapsed() < kFailedReadPaceMs && !interrupted())
            QThread::msleep(10);
        return true;
    }

    m_readErrorClock.invalidate();
    if (m_pPacket->stream_index != m_nVideoStream) {
        LOG_RATE("not video stream", QStringLiteral("packet->stream_index not video stream"));
        av_packet_unref(m_pPacket.get());
        return true;
    }

    // The decoder reports a new stream size: rebuild the buffers for it. The packet is still
    // decoded, since every later picture of the stream refers back to it.
    if (m_nWidth > 0 && (m_pCodecCtx->width != m_nWidth || m_pCodecCtx->height != m_nHeight)) {
        qDebug().noquote() << "rtsp resolution change before size: " << m_nWidth << m_nHeight;
        initBuffers(m_pCodecCtx->width, m_pCodecCtx->height);
        qDebug().noquote() << "rtsp resolution change after size: " << m_nWidth << m_nHeight;
    }

    const bool keyPacket = (m_pPacket->flags & AV_PKT_FLAG_KEY) != 0;
    decodePacket(decoded, keyPacket);
    av_packet_unref(m_pPacket.get());

    bool flushNow = false;
    if (keyPacket) {
        QMutexLocker locker(&m_settingsMutex);
        flushNow = m_bFlushRequest;
        m_bFlushRequest = false;
    }
    if (flushNow)
        flushInput();
    return true;
}

void WifiStreamDecoder::decodePacket(AVFrame* decoded, bool keyPacket)
{
    // A key packet ends a hold only when it decodes cleanly itself, so its own decode errors
    // are told apart from earlier ones.
    const bool held = av_get_rtsp_udp_decode_state() == 1 || av_get_rtsp_udp_packetloss_state() == 1;
    if (keyPacket)
        av_set_rtsp_udp_decode_state(0);

    int result = avcodec_send_packet(m_pCodecCtx.get(), m_pPacket.get());
    // The first picture goes into decoded, every further one into a frame of its own.
    QList<AVFrame*> pictures;
    std::vector<AvFramePtr> ownFrames;
    if (result >= 0 || result == AVERROR(EAGAIN)) {
        for (;;) {
            AvFramePtr own(pictures.isEmpty() ? nullptr : av_frame_alloc());
            AVFrame* picture = pictures.isEmpty() ? decoded : own.get();
            const int received = avcodec_receive_frame(m_pCodecCtx.get(), picture);
            if (received < 0) {
                if (received != AVERROR(EAGAIN) && received != AVERROR_EOF) {
                    LOG_RATE("decode error", QStringLiteral("decode error.\n"));
                    av_set_rtsp_udp_decode_state(1);
                    result = received;
                }
                break;
            }
            if ((picture->flags & AV_FRAME_FLAG_CORRUPT) || picture->decode_error_flags)
                av_set_rtsp_udp_decode_state(1);
            pictures.append(picture);
            if (own)
                ownFrames.push_back(std::move(own));
        }
    } else {
        LOG_RATE("decode error", QStringLiteral("decode error.\n"));
        av_set_rtsp_udp_decode_state(1);
    }

    auto releasePictures = [&pictures, &ownFrames, decoded] {
        if (!pictures.isEmpty())
            av_frame_unref(decoded);
        ownFrames.clear();
        pictures.clear();
    };

    // Damaged data: nothing is shown until a key packet starts a clean picture again.
    const bool damaged = av_get_rtsp_udp_decode_state() == 1;
    if (damaged || av_get_rtsp_udp_packetloss_state() == 1 || (keyPacket && held)) {
        if (!keyPacket || damaged) {
            releasePictures();
            // One line per packet while lost packets hold the picture: a peer decides how many.
            LOG_RATE("lost packets, picture held", QStringLiteral("ffmpeg源码 <====> 丢包或者编码失败 不显示图片"));
            return;
        }
        clearLossFlags();
        LOG_RATE("lost packets, picture shown again",
                 QStringLiteral("ffmpeg源码 <====> 丢包或者编码失败 到达下一个I帧 开始显示图片 %1 %2")
                     .arg(av_get_rtsp_udp_decode_state())
                     .arg(av_get_rtsp_udp_packetloss_state()));
        flushInput();
    }

    if (result < 0 && result != AVERROR(EAGAIN)) {
        releasePictures();
        return;
    }
    if (pictures.isEmpty()) {
        LOG_RATE("no picture from packet", QStringLiteral("got_picture < 0  0"));
        return;
    }
    for (AVFrame* picture : qAsConst(pictures))
        showPicture(picture);
    releasePictures();
}

bool WifiStreamDecoder::showPicture(AVFrame* decoded)
{
    if (decoded->width != m_pCodecCtx->width || decoded->height != m_pCodecCtx->height) {
        qDebug().noquote() << "切换分辨率之后 frame大小还是原来分辨率大小,跳过该帧.";
        qDebug().noquote() << decoded->width << decoded->height << m_pCodecCtx->width << m_pCodecCtx->height;
        return false;
    }
    // The size comes from the camera, a peer on the network: far beyond any camera's sizes
    // (3264 x 2448 is the largest) the picture would only cost gigabytes of copies.
    if (decoded->width <= 0 || decoded->height <= 0 || decoded->width > kMaxPictureSide
        || decoded->height > kMaxPictureSide) {
        LOG_RATE("rtsp picture size refused",
                 QStringLiteral("rtsp picture size refused:  %1 %2").arg(decoded->width).arg(decoded->height));
        return false;
    }
    if (decoded->width != m_nWidth || decoded->height != m_nHeight) {
        // The first picture brings the size when the stream was opened without probing it.
        const bool change = m_nWidth > 0 && m_nHeight > 0;
        if (change)
            qDebug().noquote() << "rtsp resolution change before size: " << m_nWidth << m_nHeight;
        initBuffers(decoded->width, decoded->height);
        if (change)
            qDebug().noquote() << "rtsp resolution change after size: " << m_nWidth << m_nHeight;
    }
    if (!readyScaler(decoded->format, decoded->colorspace, decoded->color_range))
        return false;
    // A frame of its own, converted straight into its storage: the decoder's buffer is reused
    // for the next picture, while this one may be held by the GUI and by stills for as long as
    // they like. Its rows are padded for libswscale.
    cv::Mat frame = takeStorage();
    if (frame.empty()) {
        LOG_RATE("rtsp picture without memory",
                 QStringLiteral("rtsp picture without memory:  %1 %2").arg(m_nWidth).arg(m_nHeight));
        return false;
    }
    uint8_t* const planes[1] = {frame.data};
    const int strides[1] = {int(frame.step)};
    sws_scale(m_pSwsCtx.get(), decoded->data, decoded->linesize, 0, m_nHeight, planes, strides);

    bool autoEdge = false;
    {
        QMutexLocker locker(&m_settingsMutex);
        autoEdge = m_bAutoEdge;
    }
    // The finder draws the outline into the frame itself, so the live picture and a later
    // still both show it.
    DocumentOutline outline;
    if (autoEdge)
        outline = IOpencvApi::findDocumentOutline(frame);
    {
        QMutexLocker locker(&m_frameMutex);
        m_frame = frame;
        if (autoEdge)
            m_outline = outline;
    }
    // The picture handed on shares the frame's pixels, which nothing writes once published;
    // QImage sees them as read-only, so a writer of the picture gets a copy of its own.
    m_image = QImage(static_cast<const uchar*>(frame.data), frame.cols, frame.rows, int(frame.step),
                     QImage::Format_RGB32, [](void* held) { delete static_cast<cv::Mat*>(held); },
                     new cv::Mat(frame));
    emit sgCameraFrame(m_image);
    return true;
}

void WifiStreamDecoder::flushInput()
{
    if (m_pFormatCtx)
        avformat_flush(m_pFormatCtx.get());
    qDebug().noquote() << "I frame avformat_flush cache." + timeText();
}

void WifiStreamDecoder::releaseBuffers()
{
    m_keptFrames.clear();
    m_pSwsCtx.reset();
    m_nSwsFormat = -1;
    m_nSwsColorspace = -1;
    m_nSwsRange = -1;
}

void WifiStreamDecoder::releaseStream()
{
    releaseBuffers();
    m_firstFrame = std::future<cv::Mat>();
    m_pPacket.reset();
    m_pCodecCtx.reset();
    // A context that never opened is freed, an open one is closed.
    m_pFormatCtx.reset();
}
