#ifndef ITCPSERVER_H
#define ITCPSERVER_H

// Control server of the screen recorder Kinoscribe. It listens on the loopback address, starts
// the recorder once per recording (output file, region and first-start flag on its command
// line, the port in KINOSCRIBE_PORT), accepts that recorder's one connection, reads its framed
// status messages and its stderr (both UTF-8) and sends it framed commands. A recorder that
// fails to start or ends before it reports the start is reported as failed (code 3) at once; one
// that started and ends without its file is reported as lost (code 5). Either carries the
// reason: the recorder's own, else its last line on stderr or how it ended (a program that cannot
// be started is named). A recording kept in part (its file failed, or the recorder ended without
// finishing it) goes out as recordKept. The temporary file a recorder left when it ended is
// recovered when it plays (PartFileRecovery; one left by a recorder that the server ended itself
// stays for the program's next start, which names it), else removed. It owns the recorder
// process of the last start and the current client socket. Everything lives in the GUI thread.

#include "ffmpeg/wifirtsp/kinoscribeframing.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QTcpServer>

class QProcess;
class QTcpSocket;

// Codes of recordMessage. 3 and 5 carry the reason as their info.
enum RecordMessageCode {
    RecorderConnected = 0,
    RecordingWritten = 1,
    RecordingStarted = 2,
    RecordingFailed = 3,
    RecorderDisconnected = 4,
    // A started recording ended without its file.
    RecordingLost = 5,
    // A started recording's file was kept in part: "6;<milliseconds>;<reason>;<path>".
    RecordingKept = 6
};

// Payloads sent to the recorder.
enum KinoscribeCommand { KinoscribeStop = 1, KinoscribePause = 2, KinoscribeResume = 3 };

class ITcpServer : public QTcpServer
{
    Q_OBJECT
public:
    // Environment variable that carries the listening port to the recorder and, set before the
    // server is made, chooses the port to listen on ("0": any free loopback port).
    static constexpr const char* kPortVariable = "KINOSCRIBE_PORT";

    explicit ITcpServer(QObject* parent = nullptr);
    ~ITcpServer() override;

    void listenServer();
    // The recorder program beside the running program.
    static QString defaultProgramPath();
    // The program startRecordVideo starts; the default program unless set.
    void setProgramPath(const QString& path) { m_programPath = path; }
    QString programPath() const { return m_programPath; }

    virtual bool startRecordVideo(const QString& file, const QRect& region);
    virtual bool stopRecordVideo();
    virtual bool pauseRecordVideo(const bool& paused);
    virtual bool isConnected();
    virtual bool releaseRecordProcess();

    // Ends the recorder process of the last start, only that one: waits up to graceMs for it
    // to exit by itself while events are handled (so its last message still arrives), then
    // asks it to terminate and finally kills it. Returns at once when none is running.
    void endRecordProcess(int graceMs);
    // The recorder process of the last start is running.
    bool isRecorderRunning() const;

    bool SendMessageToClient(const QByteArray& payload);
    static QByteArray packMessage(const QByteArray& payload);
    // Payloads of data after the bytes held back from earlier reads.
    QList<QByteArray> unpackMessages(QByteArray& data);

    void setServerAddress(const QString& address) { m_address = address; }
    void setServerPort(const int& port) { m_port = port; }
    void closeServer();

signals:
    void error(QString message);
    void recordMessage(int code, QString info = QString());
    // The recording was kept in part: the file (as asked for), the length kept and why the rest
    // is missing (the recorder's words).
    void recordKept(QString file, qint64 keptMs, QString reason);

public slots:
    void onReadMessageSlot();
    void onDisconnectedSlot();

protected:
    void incomingConnection(qintptr handle) override;

private:
    void handlePayload(const QByteArray& payload);
    void dropClient(QTcpSocket* socket);
    void onRecorderEnded(QProcess* process);
    void readRecorderOutput(QProcess* process);
    // Why the recorder program could not be started: missing, not runnable, or the system's reason.
    QString notStartedReason() const;
    // Why the recorder of the last start ended, from its stderr or its exit.
    QString endReason(const QProcess* process) const;
    // What the recorder of the last start left under its temporary name, once it has ended:
    // recovered (with tell) or left for the next start when it plays, else removed. True when a
    // file was recovered; its path and length go to the arguments.
    bool settleRecorderTempFile(bool tell, QString* path = nullptr, qint64* lengthMs = nullptr);

    QString m_address = QStringLiteral("127.0.0.1");
    int m_port = 65844;
    KinoscribeFraming::FrameReader m_reader;
    QTcpSocket* m_client = nullptr;
    bool m_connected = false;
    bool m_firstStart = true;
    QProcess* m_process = nullptr;

    QString m_programPath;
    // A recorder we started may still connect; one connection per start.
    bool m_acceptOpen = false;
    // The file the current recorder was asked to write; the only one it may announce.
    QString m_expectedFile;
    // The current recorder's process id, and whether it has answered the start (code 2 or 3, or
    // its own file written).
    qint64 m_recorderPid = 0;
    bool m_startAnswered = false;
    // The current recorder reported the start, and then the outcome (its file or its loss).
    bool m_started = false;
    bool m_outcomeKnown = false;
    // The current recorder's last line of output.
    QString m_lastLine;
};

#endif // ITCPSERVER_H
