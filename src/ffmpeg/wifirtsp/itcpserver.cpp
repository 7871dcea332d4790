// The recorder control server: listening, starting and ending the recorder, the framed link.
#include "ffmpeg/wifirtsp/itcpserver.h"

#include "ffmpeg/partfilerecovery.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"
#include "platform/fileerror.h"
#include "platform/lowpriorityprocess.h"
#include "service/lograte.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>

#include <cerrno>

namespace {

// Time a terminated recorder gets before it is killed.
constexpr int kTerminateWaitMs = 1000;
// A reason longer than this is cut: it is shown in a box.
constexpr int kReasonChars = 512;
// The recorder's nice value above the program's.
constexpr int kRecorderNiceSteps = 2;

QString sameFile(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// The announced file is the one asked for, or that one with "_N" before its extension: the
// recorder found the name taken when it gave the finished file its name.
bool isAskedFile(const QString& announced, const QString& asked)
{
    const QString file = sameFile(announced);
    const QString wanted = sameFile(asked);
    if (file == wanted)
        return true;
    const QFileInfo fileInfo(file);
    const QFileInfo wantedInfo(wanted);
    if (fileInfo.path() != wantedInfo.path())
        return false;
    // Asked for "a.mp4", the stem is "a" and the suffix ".mp4": "a_2.mp4" is accepted, while
    // "a_0.mp4", "a_02.mp4" and "a_x.mp4" are not, because the number must be positive and written
    // without leading zeros.
    const QString suffix = wantedInfo.suffix().isEmpty() ? QString() : "." + wantedInfo.suffix();
    const QString stem = wantedInfo.fileName().left(wantedInfo.fileName().size() - suffix.size());
    const QString name = fileInfo.fileName();
    if (!name.startsWith(stem + "_") || !name.endsWith(suffix))
        return false;
    const QString number = name.mid(stem.size() + 1, name.size() - stem.size() - 1 - suffix.size());
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n > 0 && QString::number(n) == number;
}

// The system error that QProcess names after the call that failed ("execve: Exec format error"),
// in the words of the locale the program runs in; 0 when it names none.
int startErrorNumber(const QString& errorString)
{
    const int colon = errorString.indexOf(QLatin1String(": "));
    if (colon < 0)
        return 0;
    const QString words = errorString.mid(colon + 2);
    for (int errnum = 1; errnum < 256; ++errnum) {
        if (words == qt_error_string(errnum))
            return errnum;
    }
    return 0;
}

} // namespace

// Listening begins at once, because startRecordVideo passes the port to the recorder and needs it
// to be known by then.
ITcpServer::ITcpServer(QObject* parent)
    : QTcpServer(parent)
    , m_programPath(defaultProgramPath())
{
    listenServer();
}

// Both the link and the process are disconnected before they are ended, so that no slot runs on a
// server being destroyed. A playable unfinished file stays under its part name, as there is nobody
// left to tell.
ITcpServer::~ITcpServer()
{
    if (m_client)
        m_client->disconnect(this);
    delete m_client;
    if (m_process) {
        m_process->disconnect(this);
        endRecordProcess(0);
        settleRecorderTempFile(false);
        delete m_process;
    }
}

QString ITcpServer::defaultProgramPath()
{
    return QCoreApplication::applicationDirPath() + "/Kinoscribe/Kinoscribe";
}

// A port from the environment replaces the fixed one only when the variable is set and holds a
// number. If that port cannot be had, the system chooses one, and serverPort() tells which.
void ITcpServer::listenServer()
{
    const QHostAddress address(m_address);
    bool ok = false;
    const quint16 wanted = qEnvironmentVariableIntValue(kPortVariable, &ok);
    const bool fromEnvironment = qEnvironmentVariableIsSet(kPortVariable) && ok;
    if (listen(address, fromEnvironment ? wanted : quint16(m_port)))
        return;
    qDebug().noquote() << "server listen error!" << errorString();
    emit error("server listen error!");
    // The fixed port needs privileges; any free loopback port does, the recorder learns it.
    if (!listen(address, 0))
        qDebug().noquote() << "server listen error!" << errorString();
    else
        qDebug().noquote() << "server fallback port:" << serverPort();
}

// Starts a new recorder after ending the one before. The return value is true even when the
// program does not start; that failure goes out as recordMessage(RecordingFailed) before the call
// returns.
bool ITcpServer::startRecordVideo(const QString& file, const QRect& region)
{
    QStringList arguments;
    // QRect's right and bottom are its last pixels: a region at left 10 with width 640 has right
    // 649, and 649 - 10 + 1 gives 640 again.
    arguments << file << QString::number(region.left()) << QString::number(region.top())
              << QString::number(region.right() - region.left() + 1)
              << QString::number(region.bottom() - region.top() + 1) << (m_firstStart ? "1" : "0");
    m_firstStart = false;
    // Must come before m_expectedFile and m_recorderPid are set anew: settling the previous
    // recorder's unfinished file builds its name from the old values.
    releaseRecordProcess();
    // The link of the recorder before goes with it, silently: its loss is no news of this start.
    if (m_client) {
        QTcpSocket* old = m_client;
        // Cleared before the abort, so that anything the abort sets off finds no current link.
        m_client = nullptr;
        m_connected = false;
        m_reader.clear();
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }

    // Below the program's precedence, so its encoder waits for a free core rather than the
    // camera's reads for it; its own capture thread still runs above its encoder.
    m_process = new LowPriorityProcess(kRecorderNiceSteps);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The recorder is told the port actually in use, which may be the fallback one.
    environment.insert(kPortVariable, QString::number(serverPort()));
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // The handlers keep the pointer they were made for, so that output or an ending can be matched
    // with the current process.
    QProcess* process = m_process;
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { readRecorderOutput(process); });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process] { onRecorderEnded(process); });
    // From here the flags describe the new recorder: what it was asked for, whether it may
    // connect, whether the start was answered, and whether the outcome has been told. They are
    // what keeps an outcome from being reported twice.
    m_expectedFile = file;
    m_acceptOpen = true;
    m_startAnswered = false;
    m_started = false;
    m_outcomeKnown = false;
    m_lastLine.clear();
    m_recorderPid = 0;
    m_process->start(m_programPath, arguments, QIODevice::ReadWrite);
    // Blocks the calling thread until the process runs or has failed, for 30 seconds at most.
    const bool started = m_process->waitForStarted(30000);
    qDebug().noquote() << (started ? "true" : "false") << arguments;
    if (started) {
        // Kept apart from the process object, which gives no pid once the process has ended; the
        // unfinished file's name is built from it.
        m_recorderPid = m_process->processId();
    } else {
        // QProcess emits no finished signal for a program that never started, so onRecorderEnded
        // will not report this and it is done here.
        m_acceptOpen = false;
        const QString reason = notStartedReason();
        qDebug().noquote() << "Kinoscribe did not start:" << reason;
        m_startAnswered = true;
        emit recordMessage(RecordingFailed, reason);
    }
    return true;
}

// Gathers everything the recorder left behind before judging how it ended: a waiting connection,
// unread messages, its last output and its unfinished file. Only what those have not already
// answered is reported.
void ITcpServer::onRecorderEnded(QProcess* process)
{
    if (process != m_process)
        return;
    // A recorder that is gone can no longer connect; one that connected before it left is
    // already waiting in the listen queue, and all it sent is in the socket: read first.
    if (m_acceptOpen) {
        // The wait calls incomingConnection for a queued connection, which accepts it only while
        // m_acceptOpen is still true; hence the flag is cleared afterwards.
        waitForNewConnection(0);
        m_acceptOpen = false;
    }
    // Bytes that have arrived make the socket emit readyRead, so handlePayload can set the outcome
    // flags before they are tested below.
    if (m_client)
        m_client->waitForReadyRead(0);
    // Comes before endReason, which quotes the last line of output.
    readRecorderOutput(process);
    // Killed or crashed: what it had written whole is the recording.
    QString kept;
    qint64 keptMs = 0;
    // The file is settled even when the outcome is already known; that flag only decides whether
    // it is announced.
    if (settleRecorderTempFile(true, &kept, &keptMs) && !m_outcomeKnown) {
        m_startAnswered = true;
        m_outcomeKnown = true;
        const QString reason = endReason(process);
        qDebug().noquote() << "Kinoscribe ended, its unfinished file recovered:" << kept << reason;
        emit recordKept(kept, keptMs, reason);
        return;
    }
    // An end before any answer means the start failed; an end after the start without an outcome
    // means the recording is lost. In the remaining cases the receivers have been told already.
    if (!m_startAnswered) {
        m_startAnswered = true;
        qDebug().noquote() << "Kinoscribe ended before the start, exit code" << process->exitCode();
        emit recordMessage(RecordingFailed, endReason(process));
    } else if (m_started && !m_outcomeKnown) {
        m_outcomeKnown = true;
        const QString reason = endReason(process);
        qDebug().noquote() << "Kinoscribe ended without the file:" << reason;
        emit recordMessage(RecordingLost, reason);
    }
}

// Output and error text arrive together, as the channels are merged. The last line that is not
// empty is kept as a possible reason for the end.
void ITcpServer::readRecorderOutput(QProcess* process)
{
    const QList<QByteArray> lines = process->readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line.trimmed());
        if (text.isEmpty())
            continue;
        qDebug().noquote() << "Kinoscribe:" << text;
        // A late line from an earlier recorder is logged but must not become the reason of the
        // present one.
        if (process == m_process)
            m_lastLine = text.left(kReasonChars);
    }
}

QString ITcpServer::notStartedReason() const
{
    const QFileInfo program(m_programPath);
    const QString shown = QDir::toNativeSeparators(m_programPath);
    if (!program.exists())
        return tr("The recorder program %1 is missing.").arg(shown);
    // A folder or a file without execute permission is reported as access denied without looking
    // at QProcess's text; otherwise the number is sought from that text.
    const int err = program.isDir() || !program.isExecutable() ? EACCES : startErrorNumber(m_process->errorString());
    QString reason;
    if (err == ENOENT)
        // The file is there: what it names to run it is not.
        reason = tr("A program it needs (its interpreter or loader) is missing.");
    else if (err != 0)
        reason = fileErrorText(err);
    else
        reason = m_process->errorString();
    return tr("The recorder program %1 cannot be started: %2").arg(shown, reason);
}

// After a crash the last line is quoted as a hint beside the statement that the end was
// unexpected. After an ordinary exit that line is itself the reason, and the exit code is named
// only when there was no output.
QString ITcpServer::endReason(const QProcess* process) const
{
    if (process->exitStatus() == QProcess::CrashExit) {
        return m_lastLine.isEmpty() ? tr("The recorder ended unexpectedly.")
                                    : tr("The recorder ended unexpectedly (%1).").arg(m_lastLine);
    }
    if (!m_lastLine.isEmpty())
        return m_lastLine;
    return tr("The recorder ended with exit code %1 and gave no reason.").arg(process->exitCode());
}

// Returns true only when a playable file got its final name; path and lengthMs are left alone
// otherwise. With tell false the file is not renamed, so a recording that nobody hears of does not
// appear under its final name.
bool ITcpServer::settleRecorderTempFile(bool tell, QString* path, qint64* lengthMs)
{
    // A running recorder still writes to the file, so callers end the process first.
    if (m_recorderPid <= 0 || isRecorderRunning())
        return false;
    const QString temp = KinoscribeTempFile::tempPath(m_expectedFile, m_recorderPid);
    if (!QFile::exists(temp))
        return false;
    qDebug().noquote() << "Kinoscribe left an unfinished file:" << temp;
    const RecoveredVideo video = PartFileRecovery::recover(temp, tell);
    if (video.outcome == RecoveredVideo::Kept && !tell)
        qDebug().noquote() << "unfinished recording left for the next start:" << temp;
    if (video.outcome != RecoveredVideo::Recovered)
        return false;
    if (path)
        *path = video.path;
    if (lengthMs)
        *lengthMs = video.lengthMs;
    return true;
}

// Only asks the recorder to stop and returns at once: the result comes later through recordMessage
// or recordKept. Without a recorder that has announced itself nothing is sent, and the return
// value is true all the same.
bool ITcpServer::stopRecordVideo()
{
    if (m_connected)
        SendMessageToClient(QByteArray::number(KinoscribeStop));
    return true;
}

bool ITcpServer::pauseRecordVideo(const bool& paused)
{
    if (m_connected)
        SendMessageToClient(QByteArray::number(paused ? KinoscribePause : KinoscribeResume));
    return true;
}

bool ITcpServer::isConnected()
{
    return m_connected;
}

// Disconnected first, so that the finished signal raised while waiting does not reach
// onRecorderEnded and report a failure for a recorder that was ended on purpose.
bool ITcpServer::releaseRecordProcess()
{
    if (m_process) {
        m_process->disconnect(this);
        endRecordProcess(0);
        settleRecorderTempFile(false);
        delete m_process;
        m_process = nullptr;
    }
    return true;
}

bool ITcpServer::isRecorderRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

// Goes from patience to force: up to graceMs for a voluntary end, then terminate with a second to
// react, then kill with another second. With graceMs 0 the deadline has expired at once, and no
// events are handled before the terminate.
void ITcpServer::endRecordProcess(int graceMs)
{
    if (!m_process)
        return;
    // Let the recorder finish its file, report it and leave; its socket closes after it.
    QDeadlineTimer grace(graceMs);
    // Events must run here, since the recorder's last messages and its disconnection arrive
    // through slots. The loop also waits for m_client to go, so a result sent just before the exit
    // is still read.
    while (!grace.hasExpired() && (isRecorderRunning() || m_client))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // Asked anew because the slots run in the loop may have changed the process; isRecorderRunning
    // also covers a null pointer.
    if (!isRecorderRunning())
        return;
    qDebug().noquote() << "Kinoscribe terminate, pid" << m_process->processId();
    m_process->terminate();
    if (m_process->waitForFinished(kTerminateWaitMs))
        return;
    qDebug().noquote() << "Kinoscribe kill, pid" << m_process->processId();
    m_process->kill();
    m_process->waitForFinished(kTerminateWaitMs);
}

// True means that there was a link to write to, not that the recorder got the message: the count
// from write is only logged.
bool ITcpServer::SendMessageToClient(const QByteArray& payload)
{
    if (!m_client)
        return false;
    const qint64 written = m_client->write(packMessage(payload));
    qDebug().noquote() << payload << QString("socket send data len:%1").arg(written);
    return true;
}

QByteArray ITcpServer::packMessage(const QByteArray& payload)
{
    return KinoscribeFraming::packMessage(payload);
}

QList<QByteArray> ITcpServer::unpackMessages(QByteArray& data)
{
    return m_reader.feed(data);
}

// Takes down the link and the listening socket but leaves the recorder process alone. The last
// call removes the connections from this object's signals, so receivers hear nothing more unless
// they connect again.
void ITcpServer::closeServer()
{
    if (m_client) {
        QTcpSocket* client = m_client;
        m_client = nullptr;
        m_connected = false;
        client->disconnect(this);
        client->close();
        delete client;
    }
    close();
    disconnect();
}

// Takes the place of QTcpServer's own handling: the socket is kept in m_client and not added to
// the pending connections, so nextPendingConnection has nothing to give.
void ITcpServer::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket();
    if (!socket->setSocketDescriptor(handle, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        const QString text = socket->errorString();
        delete socket;
        emit error(text);
        return;
    }
    // Only the recorder we have just started, once, from this machine.
    if (!m_acceptOpen || !socket->peerAddress().isLoopback()) {
        LOG_RATE("tcpsocket connection refused",
                 "tcpsocket connection refused: " + socket->peerAddress().toString());
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_acceptOpen = false;
    if (m_client) {
        QTcpSocket* old = m_client;
        m_client = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    m_client = socket;
    // An open socket is not enough to count as connected: stop and pause are sent only after the
    // recorder's own RecorderConnected message.
    m_connected = false;
    // Whatever was left of an earlier link must not be joined to the first bytes of this one.
    m_reader.clear();
    connect(socket, SIGNAL(readyRead()), this, SLOT(onReadMessageSlot()));
    connect(socket, SIGNAL(disconnected()), this, SLOT(onDisconnectedSlot()));
    qDebug().noquote() << "tcpsocket incomingConnection...";
}

void ITcpServer::onReadMessageSlot()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    // A socket that has been replaced may still have a signal under way; its data is not for the
    // present recording.
    if (!socket || socket != m_client)
        return;
    QByteArray data = socket->readAll();
    const QList<QByteArray> payloads = unpackMessages(data);
    for (const QByteArray& payload : payloads) {
        handlePayload(payload);
        // A receiver of the signals emitted by handlePayload may close the server or start another
        // recording. The payloads left over then belong to a link that is gone.
        if (socket != m_client)
            return;
    }
}

// A payload is a number and its fields, parted by semicolons, and ends at the first zero byte if
// there is one. The flags set here tell onRecorderEnded what no longer needs reporting, and each
// is set before its signal goes out, so receivers that call back see the new state.
void ITcpServer::handlePayload(const QByteArray& payload)
{
    const int nul = payload.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? payload : payload.left(nul));
    const QStringList parts = text.split(';', Qt::KeepEmptyParts);
    const int code = parts.value(0).toInt();
    const QString info = parts.value(1);
    switch (code) {
    case RecorderConnected:
        m_connected = true;
        qDebug().noquote() << "连接成功：";
        emit recordMessage(RecorderConnected, QString());
        break;
    case RecordingWritten: {
        // The path is the rest of the payload (it may hold the separator); a field after it is
        // left out.
        const QString rest = text.section(';', 1);
        // Asked for "/v/a;b.mp4", the whole rest matches and is used. If "/v/a.mp4;x" comes for
        // "/v/a.mp4", the rest does not match and the first field, "/v/a.mp4", is tried instead.
        const QString file = isAskedFile(rest, m_expectedFile) ? rest : info;
        if (!isAskedFile(file, m_expectedFile)) {
            LOG_RATE("Kinoscribe announced a file",
                     "Kinoscribe announced a file it was not asked for: " + file.left(LogRate::kShownBytes));
            // A foreign name changes no flag, so the recording still counts as without an outcome
            // when the recorder ends.
            break;
        }
        m_startAnswered = true;
        m_outcomeKnown = true;
        qDebug().noquote() << "录屏成功：" + file;
        emit recordMessage(RecordingWritten, file);
        break;
    }
    case RecordingStarted:
        m_startAnswered = true;
        m_started = true;
        qDebug().noquote() << "开始录屏";
        emit recordMessage(RecordingStarted, QString());
        break;
    case RecordingFailed:
        m_startAnswered = true;
        m_outcomeKnown = true;
        qDebug().noquote() << "开始录屏失败";
        emit recordMessage(RecordingFailed, info.left(kReasonChars));
        break;
    case RecordingKept: {
        // The path last: it may hold the separator.
        const QString file = text.section(';', 3);
        if (!isAskedFile(file, m_expectedFile)) {
            LOG_RATE("Kinoscribe announced a file",
                     "Kinoscribe announced a file it was not asked for: " + file.left(LogRate::kShownBytes));
            break;
        }
        // The first outcome stands: a kept file announced after a written one or a failure is not
        // reported again.
        if (m_outcomeKnown)
            break;
        m_startAnswered = true;
        m_outcomeKnown = true;
        // Text that is not a number gives 0, and a negative length is raised to 0.
        const qint64 keptMs = qMax<qint64>(0, parts.value(1).toLongLong());
        qDebug().noquote() << "Kinoscribe kept the recording in part:" << file << keptMs << "ms,"
                           << parts.value(2).left(kReasonChars);
        emit recordKept(file, keptMs, parts.value(2).left(kReasonChars));
        break;
    }
    case RecordingLost:
        // Without a start there is no recording to lose, and after a known outcome the loss would
        // contradict what was told.
        if (!m_started || m_outcomeKnown)
            break;
        m_outcomeKnown = true;
        qDebug().noquote() << "Kinoscribe lost the recording:" << info.left(kReasonChars);
        emit recordMessage(RecordingLost, info.left(kReasonChars));
        break;
    default:
        break;
    }
}

// Deleted later because this runs inside a signal of the very socket; deleting it at once would
// destroy the object while it is still emitting.
void ITcpServer::dropClient(QTcpSocket* socket)
{
    socket->disconnect(this);
    socket->deleteLater();
}

void ITcpServer::onDisconnectedSlot()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (socket && socket == m_client) {
        // The link's state is cleared before the signal, so a receiver that starts the next
        // recording from its slot finds no old client.
        m_connected = false;
        m_client = nullptr;
        m_reader.clear();
        dropClient(socket);
        emit recordMessage(RecorderDisconnected, QString());
    } else if (socket) {
        // A socket that is no longer the current one goes without a message, as its loss says
        // nothing about the present recorder.
        dropClient(socket);
    }
    qDebug().noquote() << "Kinoscribe disconnect.";
}
