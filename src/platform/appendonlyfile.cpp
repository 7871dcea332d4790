// A file held open for appending, written straight to the system (no user-space buffer).
#include "platform/appendonlyfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

AppendOnlyFile::~AppendOnlyFile()
{
    close();
}

bool AppendOnlyFile::open(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_path = path;
    // A watch on the open file itself (through its descriptor, not its name, which may already
    // belong to another file): the system reports every change of its link count. Without one
    // (no inotify, or no instance left), the link count is read on every call.
    m_notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_notify >= 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (inotify_add_watch(m_notify, self.constData(), IN_ATTRIB) < 0)
            dropWatch();
    }
    m_linked = readLinked(); // after the watch is set, so no change goes unseen
    return true;
}

void AppendOnlyFile::close()
{
    dropWatch();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_linked = false;
}

void AppendOnlyFile::dropWatch()
{
    if (m_notify >= 0)
        ::close(m_notify);
    m_notify = -1;
}

bool AppendOnlyFile::readLinked() const
{
    struct stat info;
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && info.st_nlink > 0;
}

bool AppendOnlyFile::watchReported()
{
    alignas(inotify_event) char events[1024];
    bool reported = false;
    for (;;) {
        const ssize_t size = ::read(m_notify, events, sizeof events);
        if (size < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                dropWatch();
            return reported || m_notify < 0;
        }
        reported = true;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= size;) {
            inotify_event event;
            std::memcpy(&event, events + at, sizeof event);
            // The watch ended (file system unmounted, or the file gone): nothing more comes.
            if (event.mask & (IN_IGNORED | IN_UNMOUNT)) {
                dropWatch();
                return true;
            }
            at += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
}

bool AppendOnlyFile::isLinked()
{
    if (m_fd < 0)
        return false;
    if (m_notify >= 0 && !watchReported())
        return m_linked;
    m_linked = readLinked();
    return m_linked;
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
