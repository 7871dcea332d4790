// Recovering what unfinished video files hold: cut back, read with FFmpeg, named or removed.
#include "ffmpeg/partfilerecovery.h"

#include "platform/keptvideo.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"
#include "platform/ffmpegowners.h"
#include "platform/fileerror.h"
#include "platform/processalive.h"
#include "platform/wholefile.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace PartFileRecovery {

namespace {

// Packets read for a first picture before the file counts as holding none.
constexpr int kPacketsForPicture = 600;

// The end of the stream's last packet in milliseconds, reading the rest of the file.
qint64 lastPacketEndMs(AVFormatContext* input, const AVStream* stream, AVPacket* packet, qint64 endSoFar)
{
    // Times are in the stream's own time base until the return. The packets holdsPicture has
    // already read are not seen again here, so their furthest end comes in as endSoFar.
    int64_t end = endSoFar;
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream->index) {
            const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (at != AV_NOPTS_VALUE)
                end = std::max<int64_t>(end, at + std::max<int64_t>(packet->duration, 0));
        }
        av_packet_unref(packet);
    }
    // A stream need not begin at zero: with a 1/90000 time base, a start of 90000 and an end of
    // 270000 give 2000 ms, not 3000.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return av_rescale_q(std::max<int64_t>(end - start, 0), stream->time_base, AVRational {1, 1000});
}

} // namespace

// The pid's digits decide how much is cut from the end: ".clip.mp4.123.part" has 18 characters,
// its tail ".123.part" has 9, so 8 characters from index 1 remain, "clip.mp4".
QString finalPathOf(const QString& partFile)
{
    const QFileInfo info(partFile);
    const QString name = info.fileName();
    const qint64 pid = KinoscribeTempFile::pidOfTempName(name);
    if (pid <= 0)
        return QString();
    const int tail = QStringLiteral(".%1.part").arg(pid).size();
    return info.path() + QLatin1Char('/') + name.mid(1, name.size() - 1 - tail);
}

// Opens the file, finds its video stream and decodes until one picture comes out. lengthMs is
// written only on success; a file that fails at any step leaves it as it was.
bool holdsPicture(const QString& path, qint64* lengthMs)
{
    const QByteArray name = QFile::encodeName(path);
    AvInputContextPtr input;
    if (openInputContext(input, name.constData(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return false;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return false;
    const AVStream* stream = input->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    AvCodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return false;
    // One thread, because frame threading holds pictures back until more packets have gone in, and
    // a short file may not have them.
    decoder->thread_count = 1;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return false;
    const AvPacketPtr packet(av_packet_alloc());
    const AvFramePtr frame(av_frame_alloc());
    if (!packet || !frame)
        return false;

    bool decoded = false;
    int64_t end = 0;
    // Only video packets count towards the limit, so a long run of audio before the first picture
    // does not use it up.
    for (int read = 0; !decoded && read < kPacketsForPicture;) {
        if (av_read_frame(input.get(), packet.get()) < 0)
            break;
        if (packet->stream_index == index) {
            ++read;
            // Packets come in decoding order, so with reordered pictures a later packet can be
            // shown earlier. The furthest end is kept, not the last one.
            const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (at != AV_NOPTS_VALUE)
                end = std::max<int64_t>(end, at + std::max<int64_t>(packet->duration, 0));
            // A packet the decoder refuses does not end the search: a file may begin between key
            // pictures, and a later packet can still give one.
            if (avcodec_send_packet(decoder.get(), packet.get()) >= 0)
                decoded = avcodec_receive_frame(decoder.get(), frame.get()) >= 0;
        }
        av_packet_unref(packet.get());
    }
    // A picture the decoder still holds.
    if (!decoded && avcodec_send_packet(decoder.get(), nullptr) >= 0)
        decoded = avcodec_receive_frame(decoder.get(), frame.get()) >= 0;
    if (!decoded)
        return false;
    // The length the container tells (an MP4's fragments, the closed AVI's and FLV's headers),
    // else read from the end of the last packet, which reads the whole file.
    if (lengthMs && input->duration != AV_NOPTS_VALUE && input->duration > 0)
        *lengthMs = av_rescale(input->duration, 1000, AV_TIME_BASE);
    else if (lengthMs)
        *lengthMs = lastPacketEndMs(input.get(), stream, packet.get(), end);
    return true;
}

// The outcome starts as Failed and changes only once a step has succeeded, so the early return
// after a failed removal reports Failed together with its error.
RecoveredVideo recover(const QString& partFile, bool publish)
{
    RecoveredVideo result;
    result.partFile = partFile;
    const QString finalPath = finalPathOf(partFile);
    // The container is told from the final name, since the part file's own extension is "part".
    const KeptVideo::Container container = KeptVideo::containerOfName(finalPath);
    const QByteArray bytes = QFile::encodeName(partFile);
    // An unknown container counts as having no whole part: the end is 0, FFmpeg is not asked, and
    // the file goes the way of one without a picture.
    const qint64 end = container == KeptVideo::Container::Unknown ? 0 : KeptVideo::wholeEnd(bytes, container);
    bool playable = false;
    if (end > 0) {
        int errnum = 0;
        QString why;
        // A failed cut is only logged. Whether the file is kept depends on the decoding that
        // follows, which may still find a picture in the uncut file.
        if (!KeptVideo::cutBack(bytes, container, end, &errnum, &why))
            qDebug().noquote() << "unfinished video not cut back:" << partFile << why;
        playable = holdsPicture(partFile, &result.lengthMs);
    }
    if (!playable) {
        if (const int err = removeFile(partFile)) {
            result.error = fileErrorText(err);
            qDebug().noquote() << "unfinished video with no picture not removed:" << partFile << qt_error_string(err);
            return result;
        }
        qDebug().noquote() << "unfinished video with no picture removed:" << partFile;
        result.outcome = RecoveredVideo::Removed;
        return result;
    }
    // Set before the naming is tried, so a playable file that cannot be named is returned as Kept,
    // with the error filled in and the file still under its part name.
    result.outcome = RecoveredVideo::Kept;
    if (!publish)
        return result;
    const QFileInfo info(finalPath);
    // Stem and extension go separately so that a number can stand between them: "a.b.mp4" becomes
    // "a.b" and ".mp4", and a taken name leads to "a.b_1.mp4".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
    const WholeFileResult named = publishWholeFile(partFile, info.path(), stem, suffix, true);
    if (!named.ok()) {
        result.error = named.reason();
        qDebug().noquote() << "unfinished video not named:" << partFile << named.error;
        return result;
    }
    result.outcome = RecoveredVideo::Recovered;
    result.path = named.path;
    qDebug().noquote() << QString("unfinished video recovered: %1, %2 ms, from %3")
                              .arg(result.path)
                              .arg(result.lengthMs)
                              .arg(partFile);
    return result;
}

QList<RecoveredVideo> recoverDeadPartFiles(const QString& folder)
{
    QList<RecoveredVideo> results;
    const QDir dir(folder);
    // Part names begin with a dot, which makes them hidden on Unix; without QDir::Hidden the list
    // would leave them out.
    const QStringList names = dir.entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const qint64 pid = KinoscribeTempFile::pidOfTempName(name);
        // A file whose writer still runs may be growing, and cutting or moving it would spoil that
        // recording.
        if (pid <= 0 || platform::processExists(pid))
            continue;
        QElapsedTimer clock;
        clock.start();
        results << recover(dir.filePath(name));
        qDebug().noquote() << QString("unfinished file of an ended writer looked at in %1 ms").arg(clock.elapsed());
    }
    return results;
}

} // namespace PartFileRecovery
