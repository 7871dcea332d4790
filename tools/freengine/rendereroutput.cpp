// A renderer's file as a link to a drained pipe.
#include "rendereroutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frengine {

namespace {

// Collects what a renderer writes to a named file by pointing that name at a pipe and reading the
// other end on a thread. The calls have a fixed order: open(), construct the renderer on base(),
// rendererOpened(), destroy the renderer, finish(). The write end held here keeps the pipe alive
// until finish() closes it. The destructor runs the same cleanup, so a sequence broken off early
// also ends the thread, the descriptors and the folder.
std::string temporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

RendererOutput::~RendererOutput()
{
    removeLink();
    finish();
}

bool RendererOutput::open(const std::string& extension, std::string& error)
{
    const std::string tmp = temporaryFolder();
    std::string pattern = tmp + "/frengine.XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error = "Cannot make a temporary folder in " + tmp + ": " + std::strerror(errno);
        return false;
    }
    m_folder = pattern;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("Cannot make a pipe: ") + std::strerror(errno);
        removeLink();
        return false;
    }
    m_read = ends[0];
    m_write = ends[1];
    m_base = m_folder + "/out";
    m_link = m_base + "." + extension;
    // Opening the link opens the pipe behind m_write anew, so m_write must stay open until the
    // renderer has done so. If this fails, the two pipe ends are left for the destructor to close.
    if (::symlink(("/proc/self/fd/" + std::to_string(m_write)).c_str(), m_link.c_str()) != 0) {
        error = "Cannot make a link in " + m_folder + ": " + std::strerror(errno);
        removeLink();
        return false;
    }
    const int readEnd = m_read;
    // Reading starts before the renderer exists, because a pipe holds little and a full one would
    // block the renderer's writes.
    m_drain = std::thread([this, readEnd] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
            if (n > 0)
                m_bytes.append(buffer, std::size_t(n));
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
    });
    return true;
}

void RendererOutput::rendererOpened()
{
    removeLink();
    if (m_write < 0)
        return;
    struct stat pipe {};
    if (::fstat(m_write, &pipe) != 0)
        return;
    // Every descriptor of this pipe gets close-on-exec: the renderer's fopen does not ask for it.
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        // The listing's own descriptor is skipped, and names that are not whole numbers, such as
        // "." and "..", are passed over.
        const int own = ::dirfd(fds);
        while (const dirent* entry = ::readdir(fds)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end == entry->d_name || *end != '\0' || fd == own)
                continue;
            struct stat info {};
            // Device and inode identify the pipe whatever number the renderer's descriptor has.
            if (::fstat(int(fd), &info) == 0 && info.st_dev == pipe.st_dev && info.st_ino == pipe.st_ino) {
                const int flags = ::fcntl(int(fd), F_GETFD);
                if (flags >= 0 && !(flags & FD_CLOEXEC))
                    ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
            }
        }
        ::closedir(fds);
    }
}

std::string RendererOutput::finish()
{
    // Closing our write end comes first, or the drain would never see the end. The read end closes
    // only after the join, while no thread can still be reading it.
    if (m_write >= 0) {
        ::close(m_write);
        m_write = -1;
    }
    if (m_drain.joinable())
        m_drain.join();
    if (m_read >= 0) {
        ::close(m_read);
        m_read = -1;
    }
    return std::move(m_bytes);
}

// The link goes first because rmdir removes only an empty folder. Clearing the names makes a
// second call do nothing.
void RendererOutput::removeLink()
{
    if (!m_link.empty()) {
        ::unlink(m_link.c_str());
        m_link.clear();
    }
    if (!m_folder.empty()) {
        ::rmdir(m_folder.c_str());
        m_folder.clear();
    }
}

} // namespace frengine
