/*
 * Each check starts a command-line tool through runTool, blocks until it ends and parses its
 * standard output. probeVideo makes two ffprobe runs, one for the stream's facts and one for
 * packet times, while decodeFrame takes raw pixels from ffmpeg, which nearColour can then compare
 * loosely.
 */
#ifndef MEDIAPROBE_H
#define MEDIAPROBE_H

// Reads a written video back through the ffprobe and ffmpeg command-line tools: stream facts,
// packet times and the colours of a decoded frame.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStringList>

struct ProbedVideo
{
    // True only when both ffprobe runs succeeded; the other fields may be partly filled when it is
    // false.
    bool ok = false;
    QString codec;
    int width = 0;
    int height = 0;
    QString frameRate;   // r_frame_rate
    int frames = -1;     // frames decoded
    // Seconds, in the file's packet order, which is not ascending when frames are reordered, so
    // sort before comparing.
    QList<double> packetTimes;
};

inline QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // After a failure this may be empty or partial, so callers check ok first.
    return process.readAllStandardOutput();
}

inline ProbedVideo probeVideo(const QString& file)
{
    ProbedVideo video;
    bool ok = false;
    const QByteArray stream = runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_frames",
                                                  "-show_entries", "stream=codec_name,width,height,r_frame_rate,nb_read_frames",
                                                  "-of", "default=noprint_wrappers=1", file}, &ok);
    if (!ok)
        return video;
    for (const QByteArray& line : stream.split('\n')) {
        const int eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "codec_name")
            video.codec = value;
        else if (key == "width")
            video.width = value.toInt();
        else if (key == "height")
            video.height = value.toInt();
        else if (key == "r_frame_rate")
            video.frameRate = value;
        else if (key == "nb_read_frames")
            video.frames = value.toInt();
    }
    const QByteArray packets = runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                   "packet=pts_time", "-of", "csv=p=0", file}, &ok);
    for (const QByteArray& line : packets.split('\n')) {
        if (!line.trimmed().isEmpty())
            video.packetTimes << line.trimmed().toDouble();
    }
    video.ok = ok;
    return video;
}

// Frame `index` of the file, decoded to RGB at the video's size.
inline QImage decodeFrame(const QString& file, int index, const QSize& size)
{
    bool ok = false;
    // The backslash keeps the filter parser from taking the comma as a filter separator; index
    // counts from 0.
    const QByteArray raw = runTool("ffmpeg", {"-v", "error", "-i", file, "-vf", QString("select=eq(n\\,%1)").arg(index),
                                              "-vframes", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}, &ok);
    // A 320x240 frame must give 230400 bytes; an index past the end gives none, hence a null
    // image.
    if (!ok || raw.size() != size.width() * size.height() * 3)
        return QImage();
    // Rows arrive unpadded, so the stride is explicit: 161 pixels take 483 bytes, not an aligned
    // 484. The copy outlives raw, whose buffer the first image only borrows.
    return QImage(reinterpret_cast<const uchar*>(raw.constData()), size.width(), size.height(), size.width() * 3,
                  QImage::Format_RGB888).copy();
}

inline bool nearColour(const QColor& a, const QColor& b, int tolerance = 40)
{
    // Each channel may differ by up to the tolerance inclusive: at 40, red 215 matches 255 but 214
    // does not.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

#endif // MEDIAPROBE_H
