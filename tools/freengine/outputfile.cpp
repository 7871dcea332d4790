// Temporary file beside the target, renamed into place.
#include "outputfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace frengine {

namespace {

// Opens a new file "<head>XXXXXX" with the mode a plainly written file gets (0666 less the
// umask; mkstemp would give 0600). Fills `path`; -1 with errno set when none could be made.
int openNew(const std::string& head, std::string& path)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, int(sizeof(kChars)) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = head;
        for (int i = 0; i < 6; ++i)
            path += kChars[pick(random)];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool writeOutputFile(const std::string& target, const std::string& bytes, std::string& error)
{
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern;
    const int fd = openNew(folder + "/." + name + ".", pattern);
    if (fd < 0) {
        error = "Cannot write in the folder of " + target + ": " + std::strerror(errno);
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    int err = 0;  // the system's reason for the first failure
    while (err == 0 && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            err = written < 0 ? errno : ENOSPC;
            break;
        }
        data += written;
        left -= std::size_t(written);
    }
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && std::rename(pattern.c_str(), target.c_str()) != 0)
        err = errno;
    const bool ok = err == 0;
    if (!ok) {
        error = "Cannot write " + target + ": " + std::strerror(err);
        ::unlink(pattern.c_str());
    }
    return ok;
}

} // namespace frengine
