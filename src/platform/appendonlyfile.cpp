// A file held open for appending, written straight to the system (no user-space buffer).
#include "platform/appendonlyfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Milliseconds of the coarse monotonic clock: a few milliseconds' resolution, read in user
// space (vDSO), so calling it per line costs no system call.
qint64 coarseMilliseconds()
{
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
        return 0;
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

AppendOnlyFile::~AppendOnlyFile()
{
    close();
}

bool AppendOnlyFile::open(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // Without waiting: a FIFO at the path would hold the open until a reader comes.
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // Only a regular file: a FIFO, socket or device would take the lines away or hold the writes.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_path = path;
    m_encodedPath = name;
    m_atPath = readAtPath();
    m_nextLookMs = coarseMilliseconds() + kPathCheckMs;
    return true;
}

void AppendOnlyFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_encodedPath.clear();
    m_atPath = false;
}

bool AppendOnlyFile::readAtPath() const
{
    struct stat open;
    struct stat named;
    return m_fd >= 0 && ::fstat(m_fd, &open) == 0 && open.st_nlink > 0
        && ::stat(m_encodedPath.constData(), &named) == 0 && named.st_dev == open.st_dev
        && named.st_ino == open.st_ino;
}

bool AppendOnlyFile::isAtPath()
{
    if (m_fd < 0)
        return false;
    const qint64 now = coarseMilliseconds();
    if (now >= m_nextLookMs) {
        m_atPath = readAtPath();
        m_nextLookMs = now + kPathCheckMs;
    }
    return m_atPath;
}

bool AppendOnlyFile::append(const char* bytes, size_t size)
{
    if (m_fd < 0)
        return false;
    const char* data = bytes;
    size_t left = size;
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}
