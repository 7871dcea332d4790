/*
 * Learns of lost packets and damaged data by listening to FFmpeg's log, and passes a masked part
 * of that log on. The callback classifies a message and raises its flag before it decides whether
 * to write the text, so the flags work whatever log level is set. FFmpeg may log from several
 * threads, hence the atomic flags and the mutex around the secrets. An address has to be
 * registered before its stream is opened, or the first messages are scrubbed without its secrets.
 */
#include "platform/rtsplossflags.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

#include "service/logwriter.h"
#include "service/lograte.h"

namespace {

std::atomic<int> g_packetLoss{0};
std::atomic<int> g_decodeError{0};

QMutex& secretsMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& secrets()
{
    static QStringList list;
    return list;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

void ffmpegLogCallback(void* avcl, int level, const char* format, va_list args)
{
    if (!format)
        return;
    bool fromDecoder = false;
    if (avcl) {
        // FFmpeg's logging contexts begin with a pointer to their AVClass, and that pointer may be
        // null. get_category, where present, takes precedence over the fixed category.
        const AVClass* avc = *static_cast<const AVClass* const*>(avcl);
        if (avc) {
            const AVClassCategory category = avc->get_category ? avc->get_category(avcl) : avc->category;
            fromDecoder = category == AV_CLASS_CATEGORY_DECODER;
        }
    }
    const RtspLogEvent event = classifyRtspLogMessage(format, level, fromDecoder);
    if (event == RtspLogEvent::PacketLoss)
        g_packetLoss.store(1);
    else if (event == RtspLogEvent::DecodeError)
        g_decodeError.store(1);

    // Only errors and the loss messages reach our log; FFmpeg's chatter stays out of it.
    if (level > AV_LOG_ERROR && event != RtspLogEvent::PacketLoss)
        return;
    // Larger levels are more verbose, so this drops what FFmpeg's own level setting would hide.
    if (level > av_log_get_level())
        return;
    char line[1024];
    // FFmpeg keeps here whether the next piece starts a new line, so the value must outlive the
    // call; one per thread keeps their lines apart.
    thread_local int printPrefix = 1;
    av_log_format_line2(avcl, level, format, args, line, sizeof(line), &printPrefix);
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty())
        return;
    LOG_RATE(event == RtspLogEvent::PacketLoss ? "ffmpeg packet loss" : "ffmpeg error",
             "ffmpeg: " + scrubRtspLogText(text));
}

} // namespace

extern "C" {

int av_get_rtsp_udp_packetloss_state(void)
{
    return g_packetLoss.load();
}

void av_set_rtsp_udp_packetloss_state(int state)
{
    g_packetLoss.store(state ? 1 : 0);
}

int av_get_rtsp_udp_decode_state(void)
{
    return g_decodeError.load();
}

void av_set_rtsp_udp_decode_state(int state)
{
    g_decodeError.store(state ? 1 : 0);
}

} // extern "C"

RtspLogEvent classifyRtspLogMessage(const char* format, int level, bool fromDecoder)
{
    if (!format)
        return RtspLogEvent::None;
    // The RTP demuxer's reports of packets that never came or came too late to be used.
    if (startsWith(format, "RTP: missed ") || startsWith(format, "RTP: dropping old packet")
        || (startsWith(format, "RTP: PT=") && std::strstr(format, "bad cseq")))
        return RtspLogEvent::PacketLoss;
    if (fromDecoder && level <= AV_LOG_ERROR)
        return RtspLogEvent::DecodeError;
    return RtspLogEvent::None;
}

void installRtspLossLogCallback()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ffmpegLogCallback); });
}

void setRtspLogSecrets(const QString& url)
{
    const QUrl parsed(url);
    QStringList found;
    const QString user = parsed.userName(QUrl::FullyDecoded);
    const QString password = parsed.password(QUrl::FullyDecoded);
    if (!password.isEmpty()) {
        // For user "ann" and password "p@ss" this registers "p@ss", "p%40ss", "ann:p@ss" and
        // "YW5uOnBAc3M=". An address without a password registers nothing.
        found << password << parsed.password(QUrl::FullyEncoded);
        const QByteArray pair = (user + ":" + password).toUtf8();
        found << QString::fromUtf8(pair) << QString::fromLatin1(pair.toBase64());
    }
    const QString userInfo = parsed.userInfo(QUrl::FullyEncoded);
    if (!userInfo.isEmpty() && !password.isEmpty())
        found << userInfo;
    found.removeDuplicates();
    // Replacing an empty string would put the mask between all the characters of a text.
    found.removeAll(QString());
    // Longest first, so a secret that contains another is masked whole.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });

    QMutexLocker locker(&secretsMutex());
    for (const QString& secret : qAsConst(found)) {
        if (!secrets().contains(secret))
            secrets().append(secret);
    }
    // Entries of earlier addresses stay registered, so the merged list needs sorting again. With
    // "ann:p@ss" ahead of "p@ss", the pair turns into "***" and not "ann:***".
    std::sort(secrets().begin(), secrets().end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString scrubRtspLogText(const QString& text)
{
    QString result = maskCredentials(text);
    QMutexLocker locker(&secretsMutex());
    for (const QString& secret : qAsConst(secrets()))
        result.replace(secret, QStringLiteral("***"));
    return result;
}
