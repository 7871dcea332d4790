// Paths that hold no regular file (a FIFO, a socket, a folder) where the program expects one, and
// a wait for a call that such a path might block for ever.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

// Makes a node of the kind ("fifo", "socket" or "folder") at the path; false when it could not.
// A socket's descriptor stays open until the test ends (a bound socket file outlives it anyway).
inline bool make(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    return false;
}

// The kind of node at the path ("fifo", "socket", "folder", "file"), or an empty text.
inline QString kindAt(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("socket");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    return S_ISREG(info.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// Runs the call on a thread of its own and says whether it returned within the limit. A call
// still waiting on a FIFO at the path then is let go, so that a test of a call that blocks fails
// instead of hanging: a reader that waits gets a writer that goes at once (the end of the data),
// a writer that waits gets a reader that stays, taking what comes, until the call returns.
inline bool returnsWithin(int ms, const std::function<void()>& call, const QString& fifo)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        call();
        done = true;
    });
    const bool inTime = QTest::qWaitFor([&] { return done.load(); }, ms);
    const QByteArray name = QFile::encodeName(fifo);
    int reader = -1;
    while (!done) {
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        if (reader < 0)
            reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        char buffer[4096];
        while (reader >= 0 && ::read(reader, buffer, sizeof buffer) > 0) {
        }
        QTest::qWait(10);
    }
    worker.join();
    if (reader >= 0)
        ::close(reader);
    return inTime;
}

} // namespace SpecialFiles
