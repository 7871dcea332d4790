// Whether a video file plays from its start to its end, and seeks, as the ffmpeg tool reads it:
// every picture decoded with not one error message, and a picture after a seek to any time.
#ifndef VIDEOPLAY_H
#define VIDEOPLAY_H

#include <QProcess>

#include <cmath>
#include <QString>
#include <QStringList>

struct VideoPlay
{
    bool ok = false;      // decoded to the end, exit 0, no message
    int frames = 0;       // pictures decoded
    double seconds = 0;   // where the last picture ends
    double lastStart = 0; // where the last picture starts
    QString messages;     // what ffmpeg said
};

namespace videoplay {

// ffmpeg's framemd5 lines of the first video stream: the pictures, and the end of the last one
// in seconds (from the time base it names).
inline VideoPlay readFrames(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    VideoPlay play;
    if (!ffmpeg.waitForFinished(300000)) {
        ffmpeg.kill();
        ffmpeg.waitForFinished(10000);
        play.messages = "ffmpeg did not finish";
        return play;
    }
    play.messages = QString::fromUtf8(ffmpeg.readAllStandardError()).trimmed();
    long long num = 1;
    long long den = 1;
    long long end = 0;
    long long last = 0;
    for (const QByteArray& raw : ffmpeg.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith("#tb 0:")) {
            const QStringList base = line.mid(6).trimmed().split('/');
            num = base.value(0).toLongLong();
            den = qMax(1LL, base.value(1).toLongLong());
        } else if (!line.isEmpty() && !line.startsWith('#')) {
            const QStringList fields = line.split(',');
            ++play.frames;
            const long long pts = fields.value(2).trimmed().toLongLong();
            last = qMax(last, pts);
            end = qMax(end, pts + fields.value(3).trimmed().toLongLong());
        }
    }
    play.seconds = double(end) * num / den;
    play.lastStart = double(last) * num / den;
    play.ok = ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0 && play.messages.isEmpty()
              && play.frames > 0;
    return play;
}

} // namespace videoplay

// Every picture of the file's video, from its start to its end.
inline VideoPlay playVideo(const QString& path)
{
    return videoplay::readFrames({"-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-f", "framemd5", "-"});
}

// A picture decodes after a seek to `seconds`, with not one message.
inline bool seeksTo(const QString& path, double seconds, QString* messages = nullptr)
{
    // Whole milliseconds, rounded down: not past a picture that starts there.
    const QString at = QString::number(std::floor(seconds * 1000) / 1000, 'f', 3);
    const VideoPlay play = videoplay::readFrames({"-nostdin", "-v", "error", "-ss", at,
                                                  "-i", path, "-map", "0:v:0", "-frames:v", "1", "-f", "framemd5", "-"});
    if (messages)
        *messages = play.messages;
    return play.ok && play.frames == 1;
}

// The file plays to its end and seeks to the start, the middle and the last of its pictures, and
// between (a tenth, nine tenths); why not, else empty.
inline QString playsAndSeeks(const QString& path, VideoPlay* whole = nullptr)
{
    const VideoPlay play = playVideo(path);
    if (whole)
        *whole = play;
    if (!play.ok)
        return QString("%1 does not play to its end (%2 pictures): %3").arg(path).arg(play.frames).arg(play.messages);
    for (const double part : {0.1, 0.5, 0.9, 1.0}) {
        QString messages;
        // A millisecond before: ffmpeg gives no picture after a seek to exactly where the last
        // one starts, in a finished file as much.
        const double at = qMax(0.0, play.lastStart * part - 0.001);
        if (!seeksTo(path, at, &messages))
            return QString("%1 does not seek to %2 s of %3 s: %4").arg(path).arg(at).arg(play.seconds).arg(messages);
    }
    return QString();
}

#endif // VIDEOPLAY_H
