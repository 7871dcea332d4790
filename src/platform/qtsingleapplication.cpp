/*
 * Lets the first process of a user claim a lock file, and carries text messages from later
 * processes to it over a local socket. isRunning settles the claim once, and the process that gets
 * the lock starts the server straight away. sendMessage goes through isRunning first, so a caller
 * that finds nobody ahead of it becomes the instance itself and sends nothing. Lock and socket are
 * named from the same folder and id, so two processes meet only when both agree.
 */
#include "platform/qtsingleapplication.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes one path component of the id: "my-app/2" becomes "my_app_2", so a slash cannot lead out of
// the folder. Ids that differ only in the replaced characters share one lock and one socket.
QString safeName(const QString& id)
{
    QString name;
    for (const QChar c : id)
        name += (c.isLetterOrNumber() ? c : QChar('_'));
    return name;
}

// The peer of a local connection runs as the same user.
bool peerIsSameUser(QLocalSocket* socket)
{
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    // The kernel supplies these credentials, not the peer; when the query fails, the peer counts
    // as a stranger.
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == geteuid();
}

} // namespace

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_id(id)
{
}

QtSingleApplication::~QtSingleApplication()
{
    delete m_server;
    if (m_lock)
        m_lock->unlock();
    delete m_lock;
}

QString QtSingleApplication::id() const
{
    return m_id;
}

QString QtSingleApplication::endpointDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QFileInfo info(dir);
    // Only a folder that this user owns and nobody else can enter is safe for the endpoint.
    if (dir.isEmpty() || !info.isDir() || info.ownerId() != geteuid()
        || (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                  | QFile::WriteOther | QFile::ExeOther))) {
        dir = QDir::tempPath() + QString("/lumadesk-%1").arg(geteuid());
        QDir().mkpath(dir);
        // mkpath also succeeds on a folder that is already there, perhaps with wider permissions
        // or another owner. chmod narrows our own; someone else's is caught by the owner check
        // below and gives an empty result.
        chmod(QFile::encodeName(dir).constData(), 0700);
        QFileInfo fallback(dir);
        if (fallback.ownerId() != geteuid())
            return QString();
    }
    return dir;
}

QString QtSingleApplication::lockFilePath() const
{
    return endpointDirectory() + "/" + safeName(m_id) + ".lock";
}

QString QtSingleApplication::serverName() const
{
    return endpointDirectory() + "/" + safeName(m_id) + ".socket";
}

bool QtSingleApplication::isRunning()
{
    // The first answer is kept for the life of the object, even after releaseInstance or the end
    // of the other process.
    if (m_checked)
        return !m_primary;
    m_checked = true;
    if (endpointDirectory().isEmpty()) {
        // No private folder: run on without the single-instance guard rather than trust a shared one.
        m_primary = true;
        return false;
    }
    m_lock = new QLockFile(lockFilePath());
    // Zero turns off expiry by age, which would otherwise let a second process take the lock of a
    // long-running instance. QLockFile still recognises a lock whose process is gone.
    m_lock->setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_primary = m_lock->tryLock(0);
        // A round can take 500 ms for the probe and 100 ms of sleep, so the wait may overrun
        // restartWait() by about one round. If time runs out, m_primary stays false although
        // nobody answered.
        if (m_primary || serverAnswers() || waited.elapsed() >= restartWait())
            break;
        // The holder no longer listens: it is ending; its lock goes with it.
        QThread::msleep(100);
    }
    if (m_primary)
        startServer();
    return !m_primary;
}

bool QtSingleApplication::serverAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(serverName());
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    return answered;
}

void QtSingleApplication::releaseInstance()
{
    // The endpoint goes first: closing a server removes its socket file, which must not happen
    // once a new instance listens under the same name.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        delete m_lock;
        m_lock = nullptr;
    }
}

void QtSingleApplication::startServer()
{
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A crashed instance leaves its socket file behind, and listen would fail on it. Only the
    // holder of the lock gets here, so the file is not that of a listening instance.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        return;
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleApplication::readConnection);
}

void QtSingleApplication::readConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            // A message may arrive in pieces. An incomplete read is rolled back, and the next
            // readyRead starts again from the first byte.
            in.startTransaction();
            QString message;
            in >> message;
            if (!in.commitTransaction())
                return;
            // The reply leaves before the signal, so slow slots do not use up the sender's
            // timeout.
            socket->write("ok");
            socket->flush();
            emit messageReceived(message);
        });
    }
}

bool QtSingleApplication::sendMessage(const QString& message, int timeout)
{
    if (!isRunning())
        return false;
    // One budget covers connecting, writing and the reply: with 5000 ms and 1200 spent connecting,
    // 3800 remain. Any wait inside isRunning comes on top. The remainders are held at 0 because a
    // negative timeout would mean waiting without end.
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeout))
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << message;
    socket.write(bytes);
    const int left = qMax(0, timeout - int(timer.elapsed()));
    if (!socket.waitForBytesWritten(left))
        return false;
    const int rest = qMax(0, timeout - int(timer.elapsed()));
    return socket.waitForReadyRead(rest) && socket.readAll() == "ok";
}

void QtSingleApplication::setActivationWindow(QWidget* window)
{
    m_activationWindow = window;
}

QWidget* QtSingleApplication::activationWindow() const
{
    return m_activationWindow;
}

void QtSingleApplication::activateWindow()
{
    if (!m_activationWindow)
        return;
    m_activationWindow->setWindowState(m_activationWindow->windowState() & ~Qt::WindowMinimized);
    m_activationWindow->raise();
    m_activationWindow->activateWindow();
}
