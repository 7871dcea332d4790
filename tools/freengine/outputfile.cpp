// Temporary file beside the target, renamed into place.
#include "outputfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace frengine {

bool writeOutputFile(const std::string& target, const std::string& bytes, std::string& error)
{
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "Cannot write in the folder of " + target + ": " + std::strerror(errno);
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        data += written;
        left -= std::size_t(written);
    }
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(pattern.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok) {
        error = "Cannot write " + target + ": " + std::strerror(errno);
        ::unlink(pattern.c_str());
    }
    return ok;
}

} // namespace frengine
