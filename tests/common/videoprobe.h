/*
 * Runs the ffprobe tool on a path and turns its key=value lines into one struct. The struct starts
 * out as a failure and is filled only once ffprobe has ended in time with exit code 0.
 */
#ifndef VIDEOPROBE_H
#define VIDEOPROBE_H

// What ffprobe reads from a video file's first video stream: codec, size, frame rate and the
// frames it decodes.
#include <QMap>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

struct VideoProbe
{
    bool ok = false;
    QString codec;
    QSize size;
    QString frameRate;  // as "30/1"
    int frames = -1;
};

inline VideoProbe probeVideo(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                              "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
                              "default=noprint_wrappers=1", path});
    VideoProbe probe;
    // A tool that cannot start or takes over 60 seconds also ends here, with ok false and frames
    // -1.
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
        return probe;
    QMap<QString, QString> v;
    for (const QString& line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            v.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    probe.ok = v.contains("codec_name");
    probe.codec = v.value("codec_name");
    probe.size = QSize(v.value("width").toInt(), v.value("height").toInt());
    probe.frameRate = v.value("r_frame_rate");
    // Only a missing key gives -1; a value that is not a number becomes 0.
    probe.frames = v.value("nb_read_frames", "-1").toInt();
    return probe;
}

#endif // VIDEOPROBE_H
