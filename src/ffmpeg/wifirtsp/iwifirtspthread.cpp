#include "ffmpeg/wifirtsp/iwifirtspthread.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "service/iconfigureservice.h"
#include "opencv/iopencvapi.h"
#include "ffmpeg/wifirtsp/itcpsocket.h"
#include "platform/rtsplossflags.h"

namespace {

constexpr int kFlushIntervalMs = 240000;
constexpr int kReadyReportMs = 500;
constexpr qint64 kReopenAfterMs = 5000;
// Shortest time between two failed reads: a closed connection fails at once, every time.
constexpr qint64 kFailedReadPaceMs = 200;
constexpr int kMaxPictureSide = 8192;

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

IWifiRtspThread::IWifiRtspThread(QObject* parent)
    : QThread(parent)
{
    m_supportResolutions = WifiProtocol::resolutionTable();
    CameraParameterItem* items[] = {&m_cameraParameter.contrast, &m_cameraParameter.saturation,
                                    &m_cameraParameter.brightness, &m_cameraParameter.exposure,
                                    &m_cameraParameter.focus};
    for (CameraParameterItem* item : items) {
        item->minimum = QVariant(0);
        item->maximum = QVariant(100);
    }
}

IWifiRtspThread::~IWifiRtspThread()
{
    ITcpSocket* socket = nullptr;
    {
        QMutexLocker locker(&m_settingsMutex);
        socket = m_pSocket;
        m_pSocket = nullptr;
    }
    if (socket) {
        socket->disconnect(this);
        delete socket; // waits for its thread
    }
    delete m_pFlushTimer;
    m_pFlushTimer = nullptr;
    delete m_pCaptureTimer;
    m_pCaptureTimer = nullptr;
    {
        QMutexLocker locker(&m_settingsMutex);
        m_bStop = true;
    }
    requestInterruption();
    wait();
    // The worker releases the stream when it ends; this covers a worker that never ran.
    releaseStream();
}

QString IWifiRtspThread::rtspUrl()
{
    QMutexLocker locker(&m_settingsMutex);
    return g_rtspUrl;
}

void IWifiRtspThread::setRtspUrl(const QString& url)
{
    QMutexLocker locker(&m_settingsMutex);
    g_rtspUrl = url;
}

void IWifiRtspThread::startRtsp()
{
    if (!m_pFlushTimer) {
        m_pFlushTimer = new QTimer;
        m_pFlushTimer->setInterval(kFlushIntervalMs);
        m_pFlushTimer->setSingleShot(false);
        connect(m_pFlushTimer, &QTimer::timeout, this, &IWifiRtspThread::slTimeOut);
        m_pFlushTimer->start();
    }
    createCaptureTimer();
    start(QThread::InheritPriority);
}

void IWifiRtspThread::stopRtsp()
{
    {
        QMutexLocker locker(&m_settingsMutex);
        if (m_bStop)
            return;
        m_bStop = true;
    }
    requestInterruption();
    wait();
}

QImage IWifiRtspThread::currentImage(ImageType type)
{
    cv::Mat frame;
    {
        QMutexLocker locker(&m_frameMutex);
        frame = m_frame;
    }
    if (frame.empty())
        return QImage();
    return filterImage(type, frame);
}

QVariant IWifiRtspThread::getContrast()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_cameraParameter.contrast.currentValue;
}

QVariant IWifiRtspThread::getSaturation()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_cameraParameter.saturation.currentValue;
}

QVariant IWifiRtspThread::getBrightness()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_cameraParameter.brightness.currentValue;
}

QVariant IWifiRtspThread::getResolution()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_resolution;
}

DocumentOutline IWifiRtspThread::getDocumentOutline()
{
    QMutexLocker locker(&m_frameMutex);
    return m_outline;
}

CameraParameterData IWifiRtspThread::getCameraParameter()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_cameraParameter;
}

QList<QSizeF> IWifiRtspThread::getSupportResolution()
{
    return m_supportResolutions;
}

void IWifiRtspThread::setVideoStreamFilter(ImageType type)
{
    QMutexLocker locker(&m_settingsMutex);
    m_nStreamFilter = type;
}

void IWifiRtspThread::setWifiOption(int option)
{
    QMutexLocker locker(&m_settingsMutex);
    m_nWifiOption = option;
}

void IWifiRtspThread::nextWifiOption()
{
    QMutexLocker locker(&m_settingsMutex);
    m_nWifiOption = (m_nWifiOption >= 0 && m_nWifiOption < 2) ? m_nWifiOption + 1 : 0;
}

void IWifiRtspThread::setPreview(const bool& on)
{
    QMutexLocker locker(&m_settingsMutex);
    m_bPreview = on;
}

void IWifiRtspThread::setAutoEdgeFlag(const bool& on)
{
    QMutexLocker locker(&m_settingsMutex);
    m_bAutoEdge = on;
}

void IWifiRtspThread::slTimeOut()
{
    QMutexLocker locker(&m_settingsMutex);
    m_bFlushRequest = true;
}

// ---------------------------------------------------------------------------------------------
// Stream worker

int IWifiRtspThread::interruptCallback(void* opaque)
{
    return static_cast<IWifiRtspThread*>(opaque)->isInterruptionRequested() ? 1 : 0;
}

int IWifiRtspThread::initrtsp()
{
    static std::once_flag networkInit;
    std::call_once(networkInit, [] { avformat_network_init(); });
    installRtspLossLogCallback();

    releaseStream();
    m_pFormatCtx = avformat_alloc_context();
    if (!m_pFormatCtx)
        return -1;
    // Every blocking network call checks this, so a stop never waits for a silent camera.
    m_pFormatCtx->interrupt_callback.callback = &IWifiRtspThread::interruptCallback;
    m_pFormatCtx->interrupt_callback.opaque = this;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "buffer_size", "1024000", 0);
    av_dict_set(&options, "rtsp_transport", "udp", 0);
    av_dict_set(&options, "timeout", "2000000", 0);
    av_dict_set(&options, "max_delay", "500000", 0);

    const QString url = rtspUrl();
    if (url.isEmpty()) {
        qDebug().noquote() << "wifi rtsp url is null.";
        av_dict_free(&options);
        releaseStream();
        return -1;
    }
    setRtspLogSecrets(url);

    const QByteArray address = url.toLatin1();
    const int opened = avformat_open_input(&m_pFormatCtx, address.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened != 0) {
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
        if (avformat_find_stream_info(m_pFormatCtx, nullptr) < 0) {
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
    m_pCodecCtx = avcodec_alloc_context3(codec);
    if (!m_pCodecCtx || avcodec_parameters_to_context(m_pCodecCtx, par) < 0) {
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
    if (avcodec_open2(m_pCodecCtx, codec, nullptr) < 0) {
        qDebug().noquote() << "Could not open codec.";
        releaseStream();
        return -1;
    }
    return 0;
}

void IWifiRtspThread::initDecoder(const int& width, const int& height)
{
    m_nWidth = width;
    m_nHeight = height;
    releaseBuffers();
    if (!m_pPacket)
        m_pPacket = av_packet_alloc();
    if (width <= 0 || height <= 0)
        return; // the size comes with the first picture

    if (m_pCodecCtx && m_pCodecCtx->pix_fmt != AV_PIX_FMT_NONE) {
        m_pSwsCtx = sws_getContext(width, height, m_pCodecCtx->pix_fmt, width, height, AV_PIX_FMT_BGRA,
                                   SWS_BICUBIC, nullptr, nullptr, nullptr);
        m_nSwsFormat = m_pCodecCtx->pix_fmt;
    }
    const int size = av_image_get_buffer_size(AV_PIX_FMT_BGRA, width, height, 1);
    if (size <= 0)
        return;
    m_pRgbBuffer = static_cast<uint8_t*>(av_malloc(size_t(size)));
    m_pRgbFrame = av_frame_alloc();
    if (!m_pRgbBuffer || !m_pRgbFrame) {
        releaseBuffers();
        return;
    }
    av_image_fill_arrays(m_pRgbFrame->data, m_pRgbFrame->linesize, m_pRgbBuffer, AV_PIX_FMT_BGRA, width, height,
                         1);
}

bool IWifiRtspThread::reopenrtsp()
{
    clearLossFlags();
    avcodec_free_context(&m_pCodecCtx);
    if (m_pFormatCtx)
        avformat_close_input(&m_pFormatCtx);
    if (initrtsp() != 0) {
        qDebug().noquote() << "reopen rtsp error,exit application";
        return false;
    }
    initDecoder(m_pCodecCtx->width, m_pCodecCtx->height);
    qDebug().noquote() << "reopen rtsp " + timeText();
    return true;
}

void IWifiRtspThread::run()
{
    if (stopRequested())
        return; // a stopped object is not started again
    if (initrtsp() != 0) {
        releaseStream();
        // A stop that broke the opening off is no failure of the camera.
        if (!stopRequested())
            emit sgError(CameraErrorOpen);
        return;
    }
    // The ready report fires in the object's own (GUI) thread, half a second after opening.
    QMetaObject::invokeMethod(
        this, [this] { QTimer::singleShot(kReadyReportMs, this, [this] { emit sgError(CameraErrorNone); }); },
        Qt::QueuedConnection);

    AVFrame* decoded = av_frame_alloc();
    initDecoder(m_pCodecCtx->width, m_pCodecCtx->height);
    clearLossFlags();
    initSocket();

    while (loopStep(decoded)) {
    }
    av_frame_free(&decoded);
}

bool IWifiRtspThread::stopRequested()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_bStop;
}

void IWifiRtspThread::readSettings(bool* preview, bool* autoEdge)
{
    QMutexLocker locker(&m_settingsMutex);
    *preview = m_bPreview;
    *autoEdge = m_bAutoEdge;
}

void IWifiRtspThread::requestStop()
{
    {
        QMutexLocker locker(&m_settingsMutex);
        m_bStop = true;
    }
    requestInterruption();
}

bool IWifiRtspThread::loopStep(AVFrame* decoded)
{
    if (stopRequested()) {
        av_frame_unref(decoded);
        releaseStream();
        qDebug().noquote() << "exit rtsp stream";
        return false;
    }

    QElapsedTimer readClock;
    readClock.start();
    const int result = m_pFormatCtx ? av_read_frame(m_pFormatCtx, m_pPacket) : AVERROR(EINVAL);

    bool preview = true;
    bool autoEdge = false;
    readSettings(&preview, &autoEdge);
    if (!preview) {
        av_packet_unref(m_pPacket);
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
        av_packet_unref(m_pPacket);
        if (isInterruptionRequested())
            return true; // a stop broke the read off
        if (!m_readErrorClock.isValid())
            m_readErrorClock.start();
        const qint64 elapsed = m_readErrorClock.elapsed();
        qDebug().noquote() << "av_read_frame: " << result << elapsed;
        if (elapsed > kReopenAfterMs) {
            if (!reopenrtsp()) {
                emit sgError(CameraErrorOpen);
                requestStop();
            }
            return true;
        }
        while (readClock.elapsed() < kFailedReadPaceMs && !isInterruptionRequested())
            QThread::msleep(10);
        return true;
    }

    m_readErrorClock.invalidate();
    if (m_pPacket->stream_index != m_nVideoStream) {
        qDebug().noquote() << "packet->stream_index not video stream";
        av_packet_unref(m_pPacket);
        return true;
    }

    // The decoder reports a new stream size: rebuild the buffers for it. The packet is still
    // decoded, since every later picture of the stream refers back to it.
    if (m_nWidth > 0 && (m_pCodecCtx->width != m_nWidth || m_pCodecCtx->height != m_nHeight)) {
        qDebug().noquote() << "rtsp resolution change before size: " << m_nWidth << m_nHeight;
        initDecoder(m_pCodecCtx->width, m_pCodecCtx->height);
        qDebug().noquote() << "rtsp resolution change after size: " << m_nWidth << m_nHeight;
    }

    const bool keyPacket = (m_pPacket->flags & AV_PKT_FLAG_KEY) != 0;
    decodePacket(decoded, keyPacket);
    av_packet_unref(m_pPacket);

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

void IWifiRtspThread::decodePacket(AVFrame* decoded, bool keyPacket)
{
    // A key packet ends a hold only when it decodes cleanly itself, so its own decode errors
    // are told apart from earlier ones.
    const bool held = av_get_rtsp_udp_decode_state() == 1 || av_get_rtsp_udp_packetloss_state() == 1;
    if (keyPacket)
        av_set_rtsp_udp_decode_state(0);

    int result = avcodec_send_packet(m_pCodecCtx, m_pPacket);
    QList<AVFrame*> pictures;
    if (result >= 0 || result == AVERROR(EAGAIN)) {
        for (;;) {
            AVFrame* picture = pictures.isEmpty() ? decoded : av_frame_alloc();
            const int received = avcodec_receive_frame(m_pCodecCtx, picture);
            if (received < 0) {
                if (picture != decoded)
                    av_frame_free(&picture);
                if (received != AVERROR(EAGAIN) && received != AVERROR_EOF) {
                    qDebug().noquote() << "decode error.\n";
                    av_set_rtsp_udp_decode_state(1);
                    result = received;
                }
                break;
            }
            if ((picture->flags & AV_FRAME_FLAG_CORRUPT) || picture->decode_error_flags)
                av_set_rtsp_udp_decode_state(1);
            pictures.append(picture);
        }
    } else {
        qDebug().noquote() << "decode error.\n";
        av_set_rtsp_udp_decode_state(1);
    }

    auto releasePictures = [&pictures, decoded] {
        for (AVFrame* picture : pictures) {
            if (picture == decoded)
                av_frame_unref(picture);
            else
                av_frame_free(&picture);
        }
        pictures.clear();
    };

    // Damaged data: nothing is shown until a key packet starts a clean picture again.
    const bool damaged = av_get_rtsp_udp_decode_state() == 1;
    if (damaged || av_get_rtsp_udp_packetloss_state() == 1 || (keyPacket && held)) {
        if (!keyPacket || damaged) {
            releasePictures();
            qDebug().noquote() << "ffmpeg源码 <====> 丢包或者编码失败 不显示图片";
            return;
        }
        clearLossFlags();
        qDebug().noquote() << "ffmpeg源码 <====> 丢包或者编码失败 到达下一个I帧 开始显示图片"
                           << av_get_rtsp_udp_decode_state() << av_get_rtsp_udp_packetloss_state();
        flushInput();
    }

    if (result < 0 && result != AVERROR(EAGAIN)) {
        releasePictures();
        return;
    }
    if (pictures.isEmpty()) {
        qDebug().noquote() << "got_picture < 0 " << 0;
        return;
    }
    for (AVFrame* picture : qAsConst(pictures))
        showPicture(picture);
    releasePictures();
}

bool IWifiRtspThread::showPicture(AVFrame* decoded)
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
        qDebug().noquote() << "rtsp picture size refused: " << decoded->width << decoded->height;
        return false;
    }
    if (decoded->width != m_nWidth || decoded->height != m_nHeight || !m_pRgbBuffer) {
        // The first picture brings the size when the stream was opened without probing it.
        const bool change = m_nWidth > 0 && m_nHeight > 0;
        if (change)
            qDebug().noquote() << "rtsp resolution change before size: " << m_nWidth << m_nHeight;
        initDecoder(decoded->width, decoded->height);
        if (change)
            qDebug().noquote() << "rtsp resolution change after size: " << m_nWidth << m_nHeight;
    }
    if (!m_pRgbBuffer)
        return false;
    if (!m_pSwsCtx || m_nSwsFormat != decoded->format) {
        m_pSwsCtx = sws_getCachedContext(m_pSwsCtx, m_nWidth, m_nHeight, AVPixelFormat(decoded->format), m_nWidth,
                                         m_nHeight, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        m_nSwsFormat = decoded->format;
        if (!m_pSwsCtx)
            return false;
    }
    sws_scale(m_pSwsCtx, decoded->data, decoded->linesize, 0, m_nHeight, m_pRgbFrame->data,
              m_pRgbFrame->linesize);

    // A frame of its own: the decoder's buffer is reused for the next picture, while this one
    // may be held by the GUI and by stills for as long as they like.
    cv::Mat frame(m_nHeight, m_nWidth, CV_8UC4);
    const int rowBytes = m_nWidth * 4;
    for (int y = 0; y < m_nHeight; ++y)
        std::memcpy(frame.ptr(y), m_pRgbFrame->data[0] + y * m_pRgbFrame->linesize[0], size_t(rowBytes));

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
    m_image = IOpencvApi::cvMat2Image(frame);
    emit sgCameraFrame(m_image);
    return true;
}

void IWifiRtspThread::flushInput()
{
    if (m_pFormatCtx)
        avformat_flush(m_pFormatCtx);
    qDebug().noquote() << "I frame avformat_flush cache." + timeText();
}

void IWifiRtspThread::releaseBuffers()
{
    sws_freeContext(m_pSwsCtx);
    m_pSwsCtx = nullptr;
    m_nSwsFormat = -1;
    av_frame_free(&m_pRgbFrame);
    av_freep(&m_pRgbBuffer);
}

void IWifiRtspThread::releaseStream()
{
    releaseBuffers();
    av_packet_free(&m_pPacket);
    avcodec_free_context(&m_pCodecCtx);
    if (m_pFormatCtx) {
        // A context that never opened is freed, an open one is closed (which frees it too).
        if (m_pFormatCtx->iformat)
            avformat_close_input(&m_pFormatCtx);
        else
            avformat_free_context(m_pFormatCtx);
        m_pFormatCtx = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Stills

QImage IWifiRtspThread::filterImage(ImageType type, cv::Mat frame)
{
    if (frame.empty())
        return QImage();
    // The effects make new matrices; the frame, which the worker may still hand on, stays as it is.
    cv::Mat result;
    switch (type) {
    case ImageNormal:
        return IOpencvApi::cvMat2Image(frame);
    case ImageGray:
        result = IOpencvApi::grayMat(frame);
        break;
    case ImageBlackWhite:
        result = IOpencvApi::blackWhiteMat(frame);
        break;
    case ImageSharpen:
        result = IOpencvApi::sharpenMat(frame);
        break;
    case ImageSketch:
        result = IOpencvApi::sketchMat(frame);
        break;
    case ImageEmboss:
        result = IOpencvApi::embossMat(frame);
        break;
    default:
        return QImage();
    }
    return IOpencvApi::cvMat2Image(result);
}

// ---------------------------------------------------------------------------------------------
// Control channel

namespace {

QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// One unsigned byte as an int (0 for a missing byte).
int byteValue(const QByteArray& field)
{
    return field.isEmpty() ? 0 : int(quint8(field.at(0)));
}

// A picture size as the clients keep it: a QSizeF (QVariant does not turn a QSize into one).
QVariant sizeVariant(const QVariant& size)
{
    if (size.userType() == QMetaType::QSize)
        return QVariant(QSizeF(size.toSize()));
    if (size.userType() == QMetaType::QSizeF)
        return size;
    return size.canConvert<QSizeF>() ? QVariant(size.toSizeF()) : size;
}

bool knownResIndex(const QByteArray& index)
{
    return index.size() == 1 && quint8(index.at(0)) < WifiProtocol::resolutionTable().size();
}

constexpr int kEncodeReplyLength = WifiProtocol::kReplyHeadLength + 8;
constexpr int kQualityReplyLength = WifiProtocol::kReplyHeadLength + 8;

} // namespace

void IWifiRtspThread::initSocket()
{
    // The socket is created and replaced only on the object's own (GUI) thread, which also
    // runs the setters that use it; the worker's call is passed there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!stopRequested())
                    initSocket();
            },
            Qt::QueuedConnection);
        return;
    }

    ITcpSocket* old = nullptr;
    {
        QMutexLocker locker(&m_settingsMutex);
        old = m_pSocket;
        m_pSocket = nullptr;
        m_clientId.clear();
        m_bWaitBind = true;
    }
    if (old) {
        old->disconnect(this);
        delete old; // waits for its thread
    }

    const QString host = QUrl(rtspUrl()).host();
    auto* socket = new ITcpSocket(host, WifiProtocol::controlPort());
    const int generation = ++m_nSocketGeneration;
    connect(socket, &ITcpSocket::sgError, this, &IWifiRtspThread::slTcpError);
    // A report that was already queued when the socket was dropped must not reconnect again.
    connect(socket, &ITcpSocket::sgDisconnect, this, [this, generation] {
        if (generation == m_nSocketGeneration)
            slTcpDisconnect();
    });
    connect(socket, &ITcpSocket::sgReceivePacket, this, &IWifiRtspThread::slTcpReceivePacket,
            Qt::DirectConnection);
    connect(this, &IWifiRtspThread::sgTcpDisconnect, this, &IWifiRtspThread::slTcpDisconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    {
        QMutexLocker locker(&m_settingsMutex);
        m_pSocket = socket;
    }
    socket->start(QThread::InheritPriority);
}

ITcpSocket* IWifiRtspThread::currentSocket()
{
    QMutexLocker locker(&m_settingsMutex);
    return m_pSocket;
}

void IWifiRtspThread::sendRequest(ITcpSocket* socket, int command, const QByteArray& payload)
{
    if (socket)
        socket->sendMessage(buildPacket(command, QVariant(payload)));
}

void IWifiRtspThread::slTcpError(QString text)
{
    qDebug().noquote() << "wifi tcp socket error: " + text;
}

void IWifiRtspThread::slTcpDisconnect()
{
    initSocket();
}

void IWifiRtspThread::slTcpReceivePacket(QByteArray bytes)
{
    Unpacket(bytes);
}

QByteArray IWifiRtspThread::Unpacket(QByteArray bytes)
{
    // Replies of a connection that has been dropped meanwhile are not this channel's any more.
    const auto* from = qobject_cast<const ITcpSocket*>(QThread::currentThread());
    if (from && from != currentSocket())
        return bytes;

    bool bind = false;
    QByteArray clientId;
    {
        QMutexLocker locker(&m_settingsMutex);
        bind = m_bWaitBind;
        m_bWaitBind = false;
        clientId = m_clientId;
    }
    if (bind) {
        handleBind(bytes);
        return bytes;
    }

    const WifiProtocol::Reply reply = WifiProtocol::parseReply(bytes, clientId);
    if (reply.kind == WifiProtocol::Reply::Broadcast) {
        handleBroadcast(bytes);
        return bytes;
    }
    if (reply.kind == WifiProtocol::Reply::Invalid) {
        qDebug().noquote() << "invalid tcp packet. clientid: " + hexText(reply.clientId) << hexText(bytes);
        return bytes;
    }

    const QString state = hexText(reply.state);
    switch (reply.knownIndex ? quint8(reply.index.at(0)) : 0) {
    case 0x01:
        qDebug().noquote() << "autofocus state: " + state;
        break;
    case 0x02:
        qDebug().noquote() << "top lamp state: " + state;
        break;
    case 0x03:
        qDebug().noquote() << "wall lamp state: " + state;
        break;
    case 0x04:
        qDebug().noquote() << "lamp state: " + state;
        qDebug().noquote() << "top lamp: " + hexText(bytes.mid(5, 1));
        break;
    case 0x05:
        qDebug().noquote() << "image encod state: " + state;
        break;
    case 0x06:
        handleEncodeReply(bytes);
        break;
    case 0x07:
        qDebug().noquote() << "image quality state: " + state;
        break;
    case 0x08:
        handleQualityReply(bytes);
        break;
    case 0x09:
        handlePictureReply(bytes);
        break;
    default:
        qDebug().noquote() << "invalid tcp packet. cmdindex: " + hexText(reply.index) << hexText(bytes);
        break;
    }
    return bytes;
}

void IWifiRtspThread::handleBind(const QByteArray& message)
{
    if (!WifiProtocol::isBindReply(message)) {
        qDebug().noquote() << "bind port error.";
        return;
    }
    bool pending = false;
    {
        QMutexLocker locker(&m_settingsMutex);
        m_clientId = message;
        pending = m_bCapturePending;
    }
    qDebug().noquote() << "bind port success: " + hexText(message);

    ITcpSocket* socket = currentSocket();
    if (pending) {
        qDebug().noquote() << "拍照超时：重连成功，发送拍照命令!";
        sendRequest(socket, CmdTakePicture);
    } else {
        sendRequest(socket, CmdGetEncode);
        sendRequest(socket, CmdGetDefaultQuality);
    }
}

void IWifiRtspThread::handleEncodeReply(const QByteArray& message)
{
    const EncodeParameter reported = EncodeParameter::fromBytes(message, WifiProtocol::kReplyHeadLength);
    qDebug().noquote() << "image encod state: " + hexText(message.mid(4, 1));
    qDebug().noquote() << "RateCtrl: " + hexText(reported.RateCtrl) << "IDR: " + hexText(reported.IDR)
                       << "FrameRate: " + hexText(reported.FrameRate) << "ResIndex: " + hexText(reported.ResIndex)
                       << "BitRate: " + hexText(reported.BitRate);

    bool sendEncode = false;
    QByteArray payload;
    QSize size;
    if (knownResIndex(reported.ResIndex))
        size = indexToResolution(reported.ResIndex).toSizeF().toSize();
    {
        QMutexLocker locker(&m_settingsMutex);
        // The template is filled once, from a complete reply: a short one would send short blocks.
        if (m_encode.BitRate.isEmpty() && message.size() >= kEncodeReplyLength) {
            m_encode.RateCtrl = reported.RateCtrl;
            m_encode.IDR = reported.IDR;
            m_encode.FrameRate = QByteArray::fromHex("1e");
            m_encode.ResIndex = resolutionToIndex(m_resolution);
            m_encode.BitRate = QByteArray::fromHex("ffffffff");
            if (m_bEncodePending) {
                // A size asked for while the template was empty goes out now, and is the size
                // the camera will have.
                m_bEncodePending = false;
                sendEncode = true;
                payload = m_encode.toByteArray();
                size = indexToResolution(m_encode.ResIndex).toSizeF().toSize();
            }
        }
    }
    if (size.isValid())
        queueResolutionSync(size, ResolutionSource::StartUp);
    else
        qDebug().noquote() << "unknown resolution index: " + hexText(reported.ResIndex);
    if (sendEncode)
        sendRequest(currentSocket(), CmdSetEncode, payload);
}

void IWifiRtspThread::handleQualityReply(const QByteArray& message)
{
    const QualityParameter q = QualityParameter::fromBytes(message, WifiProtocol::kReplyHeadLength);
    qDebug().noquote() << "image quality state: " + hexText(message.mid(4, 1));
    qDebug().noquote() << "brightness: " + hexText(q.brightness) << "saturation: " + hexText(q.saturation)
                       << "contrast: " + hexText(q.contrast) << "definition: " + hexText(q.definition)
                       << "antiflash: " + hexText(q.antiflash) << "exposure: " + hexText(q.exposure)
                       << "focus: " + hexText(q.focus) << "reserve: " + hexText(q.reserve);
    if (message.size() < kQualityReplyLength)
        return; // a block with bytes missing is neither the defaults nor the current values

    const int brightness = byteValue(q.brightness);
    const int saturation = byteValue(q.saturation);
    const int contrast = byteValue(q.contrast);
    const int exposure = byteValue(q.exposure);
    const int focus = byteValue(q.focus);

    enum { Nothing, Defaults, Current } taken = Nothing;
    bool sendPending = false;
    QByteArray payload;
    {
        QMutexLocker locker(&m_settingsMutex);
        if (m_quality.antiflash.isEmpty()) {
            // The first reply holds the camera's defaults.
            m_quality = q;
            QByteArray QualityParameter::*fields[] = {
                &QualityParameter::brightness, &QualityParameter::saturation, &QualityParameter::contrast,
                &QualityParameter::definition, &QualityParameter::antiflash,  &QualityParameter::exposure,
                &QualityParameter::focus,      &QualityParameter::reserve};
            for (QByteArray QualityParameter::*field : fields) {
                if (!(m_pendingQuality.*field).isEmpty()) {
                    m_quality.*field = m_pendingQuality.*field;
                    sendPending = true;
                }
            }
            m_pendingQuality = QualityParameter();
            payload = m_quality.toByteArray();
            m_cameraParameter.brightness.defaultValue = brightness;
            m_cameraParameter.saturation.defaultValue = saturation;
            m_cameraParameter.contrast.defaultValue = contrast;
            m_cameraParameter.exposure.defaultValue = exposure;
            m_cameraParameter.focus.defaultValue = focus;
            m_bAwaitCurrentQuality = true;
            m_nQualityTouched = 0;
            taken = Defaults;
        } else if (m_bAwaitCurrentQuality) {
            // The next one holds the current values; a value the user set meanwhile stays.
            m_bAwaitCurrentQuality = false;
            const struct {
                CameraParameterItem* item;
                int bit;
                int value;
            } items[] = {{&m_cameraParameter.brightness, QualityBrightness, brightness},
                         {&m_cameraParameter.saturation, QualitySaturation, saturation},
                         {&m_cameraParameter.contrast, QualityContrast, contrast},
                         {&m_cameraParameter.exposure, QualityExposure, exposure},
                         {&m_cameraParameter.focus, QualityFocus, focus}};
            for (const auto& entry : items) {
                if (!(m_nQualityTouched & entry.bit))
                    entry.item->currentValue = entry.value;
            }
            taken = Current;
        }
    }

    if (taken == Defaults) {
        qDebug().noquote() << "获取摄像头默认参数: " + hexText(message) << brightness << saturation << contrast
                           << exposure << focus;
        ITcpSocket* socket = currentSocket();
        // Values set while the block was still empty go out first, so that the current values
        // that come back already hold them.
        if (sendPending)
            sendRequest(socket, CmdSetQuality, payload);
        sendRequest(socket, CmdGetQuality);
    } else if (taken == Current) {
        qDebug().noquote() << "获取摄像头当前参数: " + hexText(message) << brightness << saturation << contrast
                           << exposure << focus;
    }
}

void IWifiRtspThread::handlePictureReply(const QByteArray& message)
{
    const quint32 announced = WifiProtocol::pictureSize(message);
    ITcpSocket* socket = currentSocket();
    QImage picture;
    // The socket refuses a size beyond any picture's and drops what follows it.
    if (socket)
        picture = socket->readImageData(int(qMin<quint32>(announced, quint32(INT_MAX))));

    if (!picture.isNull()) {
        ImageType type = ImageNone;
        {
            QMutexLocker locker(&m_settingsMutex);
            m_bCapturePending = false;
            type = m_captureType;
        }
        qDebug().noquote() << "picture state: " + hexText(message.mid(4, 1)) << "data size: " << announced;
        // The effects work on four channels, whatever the JPEG held (a grey JPEG decodes to one).
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        const QImage still = filterImage(type, IOpencvApi::image2CvMat(rgb));
        emit sgCaptureImage(still);
        return;
    }

    bool pending = false;
    {
        QMutexLocker locker(&m_settingsMutex);
        pending = m_bCapturePending;
    }
    if (pending) {
        sendRequest(socket, CmdTakePicture);
        qDebug().noquote() << "拍照超时：TCP接收数据包不全，重新发送拍照命令!";
    }
}

void IWifiRtspThread::handleBroadcast(const QByteArray& message)
{
    const EncodeParameter reported = EncodeParameter::fromBytes(message, WifiProtocol::kReplyHeadLength);
    // An index outside the table says nothing about the camera's size: 320 x 240 would be a guess.
    if (!knownResIndex(reported.ResIndex)) {
        qDebug().noquote() << "unknown resolution index: " + hexText(reported.ResIndex);
        return;
    }
    queueResolutionSync(indexToResolution(reported.ResIndex).toSizeF().toSize(), ResolutionSource::OtherClient);
}

void IWifiRtspThread::queueResolutionSync(const QSize& size, ResolutionSource source)
{
    QMetaObject::invokeMethod(
        this, [this, size, source] { syncResolution(size, source); }, Qt::QueuedConnection);
}

void IWifiRtspThread::syncResolution(const QSize& size, ResolutionSource source)
{
    if (size == g_cameraResolution)
        return;
    if (source == ResolutionSource::StartUp) {
        g_cameraResolution = size;
        emit sgChangeResolutionFromOtherApp(size);
        qDebug().noquote() << "start app sync resolution: " << size;
    } else {
        qDebug().noquote() << "other app chaneg resolution: " << g_cameraResolution << size;
        g_cameraResolution = size;
        emit sgChangeResolutionFromOtherApp(size);
    }
}

QByteArray IWifiRtspThread::buildPacket(int command, const QVariant& payload)
{
    QByteArray clientId;
    {
        QMutexLocker locker(&m_settingsMutex);
        clientId = m_clientId;
    }
    return WifiProtocol::buildPacket(clientId, command, payload.toByteArray());
}

QByteArray IWifiRtspThread::resolutionToIndex(const QVariant& size)
{
    return WifiProtocol::resolutionToIndex(size);
}

QVariant IWifiRtspThread::indexToResolution(const QByteArray& index)
{
    return QVariant(WifiProtocol::indexToResolution(index));
}

bool IWifiRtspThread::setQualityValue(QByteArray QualityParameter::*field,
                                      CameraParameterItem CameraParameterData::*item, QualityItem bit,
                                      const QVariant& value)
{
    ITcpSocket* socket = m_pSocket; // the GUI thread is its only writer
    // One byte on the wire: a value outside 0..255 would make the block longer than eight bytes.
    const int v = qBound(0, value.toInt(), 255);
    const QByteArray byte = WifiProtocol::valueToBytes(v);
    QByteArray payload;
    {
        QMutexLocker locker(&m_settingsMutex);
        if (!socket || m_bWaitBind)
            return false;
        (m_cameraParameter.*item).currentValue = v;
        m_nQualityTouched |= bit;
        if (m_quality.antiflash.isEmpty()) {
            // No block yet: the value goes out with the camera's block once it has come.
            m_pendingQuality.*field = byte;
            return true;
        }
        m_quality.*field = byte;
        payload = m_quality.toByteArray();
    }
    sendRequest(socket, CmdSetQuality, payload);
    return true;
}

void IWifiRtspThread::setContrast(const QVariant& value)
{
    setQualityValue(&QualityParameter::contrast, &CameraParameterData::contrast, QualityContrast, value);
}

void IWifiRtspThread::setSaturation(const QVariant& value)
{
    setQualityValue(&QualityParameter::saturation, &CameraParameterData::saturation, QualitySaturation, value);
}

void IWifiRtspThread::setBrightness(const QVariant& value)
{
    setQualityValue(&QualityParameter::brightness, &CameraParameterData::brightness, QualityBrightness, value);
}

void IWifiRtspThread::setAutoFocusFlag(const QVariant& value)
{
    if (value.toInt() == -999) {
        ITcpSocket* socket = m_pSocket;
        bool ready = false;
        {
            QMutexLocker locker(&m_settingsMutex);
            ready = socket && !m_bWaitBind;
        }
        if (ready)
            sendRequest(socket, CmdAutoFocus);
        return;
    }
    if (setQualityValue(&QualityParameter::focus, &CameraParameterData::focus, QualityFocus, value))
        qDebug().noquote() << "focus-->" << value.toInt();
}

void IWifiRtspThread::setAutoExposureFlag(const QVariant& value)
{
    if (value.toInt() == -999)
        return; // the network camera has no automatic exposure
    if (setQualityValue(&QualityParameter::exposure, &CameraParameterData::exposure, QualityExposure, value))
        qDebug().noquote() << "exposure-->" << value.toInt();
}

void IWifiRtspThread::setResolution(const QVariant& size)
{
    const QVariant asked = sizeVariant(size);
    ITcpSocket* socket = m_pSocket;
    bool send = false;
    QByteArray payload;
    {
        QMutexLocker locker(&m_settingsMutex);
        if (m_resolution.isNull())
            m_resolution = asked;
        if (socket && !m_bWaitBind) {
            m_resolution = asked;
            if (m_encode.BitRate.isEmpty()) {
                // No template yet: it takes this size when the camera's encoding comes, and
                // goes out then.
                m_bEncodePending = true;
            } else {
                m_encode.ResIndex = resolutionToIndex(asked);
                payload = m_encode.toByteArray();
                send = true;
            }
        }
    }
    if (send)
        sendRequest(socket, CmdSetEncode, payload);
}

int IWifiRtspThread::switchLamp()
{
    ITcpSocket* socket = m_pSocket;
    if (!socket)
        return -1;
    int from = 0;
    int to = 0;
    {
        QMutexLocker locker(&m_settingsMutex);
        from = m_nLampStep;
        to = (from >= 0 && from < 4) ? from + 1 : 0;
        m_nLampStep = to;
    }
    switch (from) {
    case 0:
        sendRequest(socket, CmdTopLamp, QByteArray::fromHex("01"));
        break;
    case 1:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("01"));
        break;
    case 2:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("02"));
        break;
    case 3:
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("03"));
        break;
    default:
        sendRequest(socket, CmdTopLamp, QByteArray::fromHex("00"));
        sendRequest(socket, CmdWallLamp, QByteArray::fromHex("00"));
        break;
    }
    return to;
}

bool IWifiRtspThread::setCaptureFalg(ImageType type)
{
    ITcpSocket* socket = m_pSocket;
    {
        QMutexLocker locker(&m_settingsMutex);
        if (m_bCapturePending) {
            locker.unlock();
            qDebug().noquote() << "上次拍照还未结束，不处理。。。";
            return false;
        }
        m_captureType = type;
        if (!socket || m_bWaitBind)
            return false;
        m_bCapturePending = true;
    }
    qDebug().noquote() << "tcp socket take image request.";
    sendRequest(socket, CmdTakePicture);

    createCaptureTimer();
    m_pCaptureTimer->stop();
    m_pCaptureTimer->start(m_nCaptureTimeLimitMs);
    return true;
}

void IWifiRtspThread::createCaptureTimer()
{
    if (m_pCaptureTimer)
        return;
    m_pCaptureTimer = new QTimer;
    m_pCaptureTimer->setSingleShot(true);
    m_pCaptureTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may end 5 % early
    m_pCaptureTimer->setInterval(m_nCaptureTimeLimitMs);
    connect(m_pCaptureTimer, &QTimer::timeout, this, &IWifiRtspThread::slCaptureTimeOut);
}

void IWifiRtspThread::slCaptureTimeOut()
{
    bool pending = false;
    {
        QMutexLocker locker(&m_settingsMutex);
        pending = m_bCapturePending;
        m_bCapturePending = false;
    }
    qDebug().noquote() << "10秒定时器---------------->" << (pending ? "true" : "false");
    if (!pending)
        return;
    qDebug().noquote() << "一次拍照失败，提示!" << "false";
    emit sgCaptureImage(QImage());
}
