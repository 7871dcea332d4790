// The time-lapse writer thread: H.264 encoding into MP4 through FFmpeg.
#include "ffmpeg/ipicturevynthesisvideo.h"

#include "platform/fileerror.h"
#include "platform/rtsplossflags.h"
#include "platform/wholefile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

// How long stop waits for the thread to try the file; opening takes milliseconds.
constexpr int kOpenOutcomeWaitMs = 15000;
// An idle writer looks at its queue at least this often.
constexpr unsigned long kIdleWakeMs = 500;

QString avErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

// An FFmpeg error in the user's words: a system error (a full disk, no permission) as the file
// errors are told everywhere, any other in FFmpeg's words.
QString reasonOf(int code)
{
    if (code < 0 && code > -4096)
        return fileErrorText(AVUNERROR(code));
    return avErrorText(code);
}

} // namespace

IPictureVynthesisVideo::IPictureVynthesisVideo(QObject* parent)
    : QThread(parent)
{
}

IPictureVynthesisVideo::~IPictureVynthesisVideo()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stop = true;
        m_images.clear();
        m_wake.wakeAll();
    }
    wait();
}

void IPictureVynthesisVideo::setParameters(const QString& file, const int& width, const int& height, const int& fps)
{
    m_fileName = file;
    m_width = width;
    m_height = height;
    m_fps = fps;
}

bool IPictureVynthesisVideo::addImage(const QImage& image)
{
    QMutexLocker locker(&m_mutex);
    if (m_stop || !m_failure.isEmpty())
        return false;
    if (m_firstFrame) {
        m_frameCount = 1;
        m_firstFrame = false;
    } else {
        ++m_frameCount;
    }
    m_images.append(image);
    m_wake.wakeAll();
    return true;
}

int IPictureVynthesisVideo::acceptedFrames() const
{
    QMutexLocker locker(&m_mutex);
    return m_frameCount;
}

QString IPictureVynthesisVideo::failureReason() const
{
    QMutexLocker locker(&m_mutex);
    return m_failure;
}

void IPictureVynthesisVideo::fail(const QString& reason)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_failure.isEmpty())
            return;
        m_failure = reason.isEmpty() ? tr("The video could not be written.") : reason;
        m_images.clear();
    }
    qCritical().noquote() << QStringLiteral("time-lapse video cannot be written: %1: %2").arg(m_fileName, failureReason());
    emit sgFailed(m_fileName, failureReason());
}

void IPictureVynthesisVideo::waitForOpenOutcome()
{
    QDeadlineTimer deadline(kOpenOutcomeWaitMs);
    while (m_openState == OpenPending && isRunning() && !deadline.hasExpired())
        m_wake.wait(&m_mutex, 100);
}

QString IPictureVynthesisVideo::stop(int& seconds)
{
    QMutexLocker locker(&m_mutex);
    m_stop = true;
    m_wake.wakeAll();
    waitForOpenOutcome();
    if (m_openState != Opened || m_frameCount == 0 || !m_failure.isEmpty()) {
        seconds = 0;
        return QString();
    }
    seconds = m_fps > 0 ? m_frameCount / m_fps : 0;
    return m_fileName;
}

QString IPictureVynthesisVideo::writtenFile() const
{
    return isFinished() ? m_writtenFile : QString();
}

int IPictureVynthesisVideo::writtenFrames() const
{
    return isFinished() ? m_packets : 0;
}

bool IPictureVynthesisVideo::openOutputStream(QString file)
{
    // The GUI thread may read the name meanwhile: it is only written when it changes.
    if (file != m_fileName)
        m_fileName = file;
    m_codecId = AV_CODEC_ID_H264;
    const QFileInfo info(file);
    // A folder that cannot be made fails the file's opening below, with the system's reason.
    makeFolders(info.absolutePath());
    // Written under a hidden name beside the file; it takes its name once complete.
    m_tempFile = info.absolutePath() + "/." + info.fileName() + QString(".%1.part").arg(QCoreApplication::applicationPid());
    const QByteArray name = file.toUtf8();
    const QByteArray tempName = QFile::encodeName(m_tempFile);

    const AVOutputFormat* format = av_guess_format(nullptr, name.constData(), nullptr);
    AVFormatContext* output = nullptr;
    if (!format || avformat_alloc_output_context2(&output, format, nullptr, tempName.constData()) < 0 || !output) {
        fail(tr("The video format is not available."));
        return false;
    }
    m_formatContext.reset(output);

    m_codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!m_codec) {
        qDebug().noquote() << "Can not find output video encoder! (没有找到合适的编码器！)\n";
        fail(tr("No H.264 encoder is installed."));
        return false;
    }
    m_codecContext.reset(avcodec_alloc_context3(m_codec));
    if (!m_codecContext) {
        fail(fileErrorText(ENOMEM));
        return false;
    }
    AVCodecContext* c = m_codecContext.get();
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->width = m_width;
    c->height = m_height;
    c->time_base = AVRational{1, m_fps};
    c->framerate = AVRational{m_fps, 1};
    c->bit_rate = 4000000;
    c->gop_size = 100;
    if (m_formatContext->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    c->qmin = 10;
    c->qmax = 51;
    c->max_b_frames = 0;
    c->keyint_min = 25;
    c->b_quant_factor = 1.0f;
    c->refs = 3;
    c->me_subpel_quality = 7;
    c->trellis = 1;
    if (m_encoderThreads > 0)
        c->thread_count = m_encoderThreads;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "superfast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "profile", "high", 0);
    const int opened = avcodec_open2(c, m_codec, &options);
    av_dict_free(&options);
    if (opened < 0) {
        qDebug().noquote() << "Failed to open output video encoder! (编码器打开失败！)\n";
        fail(tr("The H.264 encoder cannot encode pictures of %1 x %2: %3")
                 .arg(m_width)
                 .arg(m_height)
                 .arg(reasonOf(opened)));
        return false;
    }

    m_stream = avformat_new_stream(m_formatContext.get(), nullptr);
    if (!m_stream) {
        fail(fileErrorText(ENOMEM));
        return false;
    }
    m_stream->time_base = c->time_base;
    m_stream->avg_frame_rate = c->framerate;
    const int parameters = avcodec_parameters_from_context(m_stream->codecpar, c);
    if (parameters < 0) {
        fail(reasonOf(parameters));
        return false;
    }
    m_streamIndex = m_stream->index;

    if (!(m_formatContext->oformat->flags & AVFMT_NOFILE)) {
        const int fileOpened = avio_open(&m_formatContext->pb, tempName.constData(), AVIO_FLAG_READ_WRITE);
        if (fileOpened < 0) {
            qDebug().noquote() << "Failed to open output file! (输出文件打开失败！)\n";
            fail(reasonOf(fileOpened));
            return false;
        }
    }
    av_dump_format(m_formatContext.get(), 0, tempName.constData(), 1);

    // A fragmented MP4: the stream's description first, then each picture as a fragment of its
    // own (written by writePackets), and the fragments' index at the end. Every picture on the
    // disk is whole and playable, whatever stops the writing after it.
    AVDictionary* muxerOptions = nullptr;
    av_dict_set(&muxerOptions, "movflags", "+frag_custom+empty_moov+default_base_moof", 0);
    int header = avformat_write_header(m_formatContext.get(), &muxerOptions);
    av_dict_free(&muxerOptions);
    if (header >= 0 && m_formatContext->pb) {
        avio_flush(m_formatContext->pb);
        header = m_formatContext->pb->error;
    }
    if (header < 0) {
        qDebug().noquote() << "avformat_write_header error" << avErrorText(header);
        fail(reasonOf(header));
        return false;
    }
    m_headerWritten = true;
    m_keptBytes = m_formatContext->pb ? avio_tell(m_formatContext->pb) : 0;
    return true;
}

bool IPictureVynthesisVideo::closeOutputStream()
{
    bool ok = true;
    int error = 0;
    // After a failed write nothing more goes to the file: it is cut back to its last picture.
    if (m_formatContext && m_headerWritten && !m_writeFailed) {
        error = av_write_trailer(m_formatContext.get());
        ok = error >= 0;
    }
    m_headerWritten = false;
    m_converter.reset();
    if (m_formatContext && !(m_formatContext->oformat->flags & AVFMT_NOFILE) && m_formatContext->pb) {
        // The last buffered bytes reach the disk here: their failure fails the file too.
        const int closed = avio_closep(&m_formatContext->pb);
        if (closed < 0 && ok) {
            error = closed;
            ok = false;
        }
    }
    if (!ok && !m_writeFailed)
        qDebug().noquote() << "time-lapse index not written:" << reasonOf(error);
    m_codecContext.reset();
    m_formatContext.reset();
    m_stream = nullptr;
    qDebug().noquote() << "closeOutputStream";
    return ok;
}

void IPictureVynthesisVideo::writePackets()
{
    const AvPacketPtr owner(av_packet_alloc());
    AVPacket* packet = owner.get();
    if (!packet)
        return;
    for (;;) {
        const int received = avcodec_receive_packet(m_codecContext.get(), packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0) {
            qDebug().noquote() << "h264 avcodec_receive_packet error " << received;
            break;
        }
        av_packet_rescale_ts(packet, m_codecContext->time_base, m_stream->time_base);
        packet->stream_index = m_streamIndex;
        const qint64 pts = packet->pts;
        int written = av_interleaved_write_frame(m_formatContext.get(), packet);
        // Each picture goes to the disk at once, as a fragment of its own: a full disk ends the
        // series at the picture it refuses, not a buffer's worth of pictures (minutes of a
        // time-lapse) later, and every picture before it stays in the file.
        if (written >= 0)
            written = av_write_frame(m_formatContext.get(), nullptr);
        if (written >= 0 && m_formatContext->pb) {
            avio_flush(m_formatContext->pb);
            written = m_formatContext->pb->error;
        }
        if (written < 0) {
            if (!m_writeFailed)
                fail(reasonOf(written));
            m_writeFailed = true;
            av_packet_unref(packet);
            break;
        }
        qDebug().noquote() << "encode video pts:" << pts;
        ++m_packets;
        m_keptBytes = m_formatContext->pb ? avio_tell(m_formatContext->pb) : m_keptBytes;
    }
}

void IPictureVynthesisVideo::run()
{
    installRtspLossLogCallback();
    const bool opened = openOutputStream(m_fileName);
    {
        QMutexLocker locker(&m_mutex);
        m_openState = opened ? Opened : OpenFailed;
        m_wake.wakeAll();
    }
    if (!opened) {
        qDebug().noquote() << "init ffmpeg error.";
        closeOutputStream();
        QFile::remove(m_tempFile);
        return;
    }

    AvFramePtr target(av_frame_alloc());
    if (target) {
        target->format = AV_PIX_FMT_YUV420P;
        target->width = m_width;
        target->height = m_height;
        if (av_frame_get_buffer(target.get(), 0) < 0)
            target.reset();
    }
    if (!target)
        fail(fileErrorText(ENOMEM));
    const qint64 frameStep = 1000000 / m_fps;  // microseconds
    qint64 n = 0;
    for (;;) {
        QImage image;
        {
            QMutexLocker locker(&m_mutex);
            while (m_images.isEmpty() && !m_stop)
                m_wake.wait(&m_mutex, kIdleWakeMs);
            if (m_images.isEmpty())
                break;
            image = m_images.takeFirst();
        }
        if (!target || image.isNull())
            continue;
        // Blue, green, red, alpha in memory, or red, green, blue (the capture road's stills, read
        // as they are: the same 4:2:0 result without a 32-bit copy); any other layout is
        // converted first.
        AVPixelFormat layout = AV_PIX_FMT_BGRA;
        switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        case QImage::Format_RGB888:
            layout = AV_PIX_FMT_RGB24;
            break;
        default:
            image = image.convertToFormat(QImage::Format_RGB32);
            break;
        }
        if (!m_converter || image.size() != m_converterSource || int(layout) != m_converterLayout) {
            m_converter.reset();
            m_converterSource = image.size();
            m_converterLayout = layout;
            // Every picture is scaled to the size the encoder was opened with. The colours are
            // read at every pixel and filtered down to 4:2:0: the vectorised road, and a better
            // picture than the default, which averages pixel pairs in plain C.
            m_converter.reset(sws_getContext(image.width(), image.height(), layout, m_width, m_height,
                                             AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                                             nullptr));
            qDebug().noquote() << "init video_convert_ctx";
        }
        if (!m_converter || av_frame_make_writable(target.get()) < 0)
            continue;
        const uint8_t* const planes[1] = {image.constBits()};
        const int strides[1] = {int(image.bytesPerLine())};
        sws_scale(m_converter.get(), planes, strides, 0, image.height(), target->data, target->linesize);

        // The n-th picture lies at n frame steps (microseconds), in the encoder's ticks.
        target->pts = av_rescale_q_rnd(n * frameStep, AVRational{1, 1000000}, m_codecContext->time_base,
                                       AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        ++n;
        const int sent = avcodec_send_frame(m_codecContext.get(), target.get());
        if (sent < 0) {
            qDebug().noquote() << "h264 avcodec_send_frame error " << sent;
            continue;
        }
        writePackets();
        if (m_writeFailed)
            break;
    }
    // Drain what the encoder still holds.
    if (!m_writeFailed && avcodec_send_frame(m_codecContext.get(), nullptr) >= 0)
        writePackets();
    qDebug().noquote() << "exit IPictureVynthesisVideo." << "true";
    target.reset();
    const bool closed = closeOutputStream();
    publish(!closed || m_writeFailed);
}

void IPictureVynthesisVideo::publish(bool cutBack)
{
    if (m_packets == 0) {
        qDebug().noquote() << "time-lapse not written: no picture";
        QFile::remove(m_tempFile);
        return;
    }
    // What follows the last whole picture (a part of a picture, a part of the index) goes.
    if (cutBack) {
        if (::truncate(QFile::encodeName(m_tempFile).constData(), off_t(m_keptBytes)) != 0) {
            const int error = errno;
            qDebug().noquote() << "time-lapse not cut back:" << std::strerror(error);
            fail(fileErrorText(error));
            QFile::remove(m_tempFile);
            return;
        }
        qDebug().noquote() << QString("time-lapse cut back to %1 pictures, %2 bytes").arg(m_packets).arg(m_keptBytes);
    }
    const QFileInfo info(m_fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
    const WholeFileResult result = publishWholeFile(m_tempFile, info.absolutePath(), stem, suffix);
    if (result.ok()) {
        m_writtenFile = result.path;
        if (QFileInfo(result.path) != info)
            qDebug().noquote() << "time-lapse name taken, written as" << result.path;
    } else {
        qDebug().noquote() << "time-lapse not written:" << result.error;
        fail(result.reason());
    }
}
