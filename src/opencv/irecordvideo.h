#ifndef IRECORDVIDEO_H
#define IRECORDVIDEO_H

// Not used by the program; kept as the segment screen recorder. Exercised by tst_irecordvideo.
// Segment recorder: records a screen region with the system's ffmpeg program, one AVI segment
// per start into the cache folder "videocache" under the configuration location; a pause ends
// the running segment ("q" on ffmpeg's standard input), a later start records the next one, and
// stop joins the segments listed in the recording's concat list by stream copy into
// "<folder><ms>.avi", announced by sgRecordVideo once ffmpeg reported success.
//
// Sound is recorded only when "ffmpeg -sources pulse" (run by initRecorder) lists a source; the
// sound server's default input is then used. Every process gets its arguments as a list and the
// object's process environment (PATH decides which ffmpeg runs). A running segment is ended and
// the recording joined when the application quits. GUI thread only.

#include <QObject>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

class QFile;
class QProcess;

class IRecordVideo : public QObject
{
    Q_OBJECT
public:
    static IRecordVideo* instance();

    // Empties the cache folder (files only), or makes it.
    explicit IRecordVideo(QObject* parent = nullptr);
    // Ends a running segment and any process still running.
    ~IRecordVideo() override;

    // folder is where the joined file goes; region is in X screen pixels. Both are used at the
    // first start of a recording only.
    virtual void startRecordVideo(QString folder, QRect region);
    virtual void pauseRecordVideo();
    virtual void stopRecordVideo();
    virtual void initRecorder();
    virtual void releaseRecorder();
    virtual void clearVideoCache();
    virtual void mergeVideo();
    virtual QProcess* createRecordQProcess();
    virtual QStringList mergeArguments(const QString& listFile, const QString& output);
    virtual QStringList windowsRecordArguments(const QString& segment);
    virtual QStringList linuxRecordArguments(const QString& segment);
    virtual QStringList macRecordArguments(const QString& segment);

    // Reads the output of "ffmpeg -sources pulse": any listed source gives the recording sound.
    void takeSourceList(const QString& text);
    // The environment of every process started; the system's unless set.
    void setProcessEnvironment(const QProcessEnvironment& environment);

    bool isRecording() const { return m_recording; }
    // True once the source probe of initRecorder has ended (or could not start).
    bool probeFinished() const { return m_probeFinished; }
    QString cacheFolder() const { return m_cacheFolder; }
    QString audioInput() const { return m_audioInput; }
    // The region of the recording in progress, as moved onto the screen.
    QRect recordRegion() const { return QRect(m_x, m_y, m_width, m_height); }

signals:
    void sgRecordVideo(QString path);

private:
    // The ffmpeg program on the environment's PATH; empty when there is none.
    QString ffmpegProgram() const;
    // Starts the process with ffmpeg and the arguments; false (logged) when it did not start.
    bool startFfmpeg(QProcess* process, const QStringList& arguments);
    void onQuit();

    bool m_recording = false;
    QFile* m_segmentList = nullptr;
    QString m_deviceText;
    QProcess* m_segmentProcess = nullptr;
    QProcess* m_probeProcess = nullptr;
    QProcess* m_mergeProcess = nullptr;
    QString m_videoCodec;
    QString m_audioCodec;
    QString m_videoGrabber;
    QString m_audioInput;
    QString m_output;
    QString m_cacheFolder;
    int m_frameRate = 15;
    int m_x = 0;
    int m_y = 0;
    int m_width = -1;
    int m_height = -1;
    bool m_probeFinished = false;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

#endif // IRECORDVIDEO_H
