#ifndef IFFMPEGAPI_H
#define IFFMPEGAPI_H

// Recording facade: the one object through which the program records the screen (through the
// external recorder, steered by the control server, or, with the external-recorder flag off,
// through its own capture input and output encoder) and writes time-lapse videos (through the
// writer thread). It owns the control server, the current writer, the capture input and the
// output encoder; everything here runs in the GUI thread, apart from the three forwarding slots
// that the capture threads call directly. The writer is reached only through addImage and stop.
// It shows nothing itself: a failure that the user must see goes out as sgRecordError, a
// recording kept in part as sgRecordVideoKept, and the videos that initRecorder recovered from
// the unfinished files of writers that ended (a crash, a kill) wait in recoveredFiles.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

#include "ffmpeg/icavinputstream.h"
#include "ffmpeg/icavoutputstream.h"
#include "ffmpeg/timelapseframesink.h"

class ITcpServer;
class IPictureVynthesisVideo;

class IFFmpegApi : public QObject
{
    Q_OBJECT
public:
    static IFFmpegApi* instance();

    explicit IFFmpegApi(QObject* parent = nullptr);
    // While the application object exists, ends the recorder and the writer; after it (the
    // program's exit) leaves them alone.
    ~IFFmpegApi() override;

    virtual bool initRecorder();
    virtual void closeRecorder();
    virtual void setVideoDeviceName(const QString& name);
    virtual void setAudioDeviceName(const QString& name);
    virtual bool startRecord(const QString& folder, const QRect& region);
    virtual bool stopRecord();
    virtual bool pauseRecord(const bool& paused);
    virtual bool ffmpegcmdGetDeviceInfo();
    virtual bool isExternalRecorder();
    virtual bool startTimelapseVideo(const QString& folder, const QSize& size, const int& fps);
    virtual QString stopTimelapseVideo(int& seconds);
    // Not used by the program (the capture jobs hand their pictures to timelapseSink); hands the
    // picture to the running series' writer. Exercised by tst_iffmpegapi.
    virtual void addTimelapseImage(const QImage& image);

    // The name of a new recording or series: folder, "yyyyMMddhhmmss." and the extension, with
    // "_1", "_2", ... after the date when that name exists or was already given out.
    QString newFileName(const QString& folder, const QString& extension, const QDateTime& when);
    // The videos that initRecorder recovered in the video folder from the hidden temporary files
    // (".<name>.<pid>.part") of recorders and writers that are no longer running; those with
    // nothing playable were removed. Handed out once: the list is empty afterwards.
    QStringList takeRecoveredFiles();

    QString fileName() const { return m_fileName; }
    ITcpServer* controlServer() const { return m_server; }
    IPictureVynthesisVideo* timelapseWriter() const { return m_writer; }
    // Where the capture jobs of the running series put their pictures; it refuses them once the
    // series stops. Null before the first series.
    std::shared_ptr<ICaptureFrameSink> timelapseSink() const { return m_sink; }
    // closeRecorder has begun: recorder results are logged, not shown.
    bool isClosing() const { return m_closing; }
    // Not used by the program; in-process branch: a file is still open or being finished by the
    // encoder. Read by tst_iffmpegapiinprocess.
    bool isWritingRecording() const { return m_output.isOpen(); }
    bool isCapturing() const { return m_input.isCapturing(); }

    // The recorder of the current start did not report it within waitedMs (and has been given
    // up): the failure goes out as sgRecordError, like the recorder's own.
    void reportStartTimeout(int waitedMs);

    // The text that tells the user that the recording of file was not saved, and why.
    static QString notSavedText(const QString& file, const QString& reason);
    // The text that tells the user that a recording is saved, but only its first keptMs, and
    // why the rest is missing; the result box shows the file below it.
    static QString keptText(qint64 keptMs, const QString& reason);
    // A length as hours, minutes and seconds ("0:01:05").
    static QString lengthText(qint64 ms);

signals:
    void sgRecordVideo(QString file);
    // A recording was kept in part: the file, its length and why the rest is missing, in the
    // user's words.
    void sgRecordVideoKept(QString file, qint64 keptMs, QString reason);
    // The running time-lapse video cannot be written: the file and why, in the user's words.
    // Sent from the writer thread.
    void sgTimelapseFailed(QString file, QString reason);
    void recordMessage(int code);
    // A recording failed: the text for the user (translated), shown by the main window.
    void sgRecordError(QString text);

public slots:
    void relayRecorderMessage(int code, QString info);
    void relayRecorderKept(QString file, qint64 keptMs, QString reason);
    // In-process pipeline, called in the capture and encoder threads.
    void slWriteVideoFrame(AVFrame* pframe, qlonglong lTimeStamp);
    void slWriteAudioFrame(AVFrame* pframe, qlonglong lTimeStamp);
    void slAVEncode();

protected:
    bool m_externalRecorder = true;
    ICAVInputStream m_input;
    ICAVOutputStream m_output;

private:
    bool initInProcess();
    void closeInProcess();
    bool startInProcess(const QString& folder, const QRect& region);
    bool stopInProcess();
    void finishRecording(bool announce);
    void onCaptureError();
    void onOutputClosed(const QString& path);
    // Logs that the current recording was not saved, why (and the recorder's own words when they
    // differ), and sends the text for the user.
    void reportNotSaved(const QString& reason, const QString& recorderWords);

    QString m_fileName;
    // One entry per file handed to the encoder to finish, in order: whether its path is announced.
    QList<bool> m_announceClosed;
    ITcpServer* m_server = nullptr;
    IPictureVynthesisVideo* m_writer = nullptr;
    std::shared_ptr<TimelapseFrameSink> m_sink;
    QSet<QString> m_givenNames;
    QStringList m_recoveredFiles;
    bool m_closing = false;
};

#endif // IFFMPEGAPI_H
