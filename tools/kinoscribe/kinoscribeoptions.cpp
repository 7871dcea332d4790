// Parsing of the recorder's command line and environment, and the fitting of its region.
#include "kinoscribeoptions.h"

#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Kinoscribe {

namespace {

// A whole decimal number (optional sign), nothing else.
bool parseInt(const std::string& text, long long minimum, long long maximum, int* value)
{
    if (text.empty())
        return false;
    // strtoll reports overflow only through errno and does not clear it, so an old value would
    // look like a failure.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses "12a" and "12 "; strtoll itself skips leading blanks, so " 12" needs
    // the separate test.
    if (errno != 0 || end != text.c_str() + text.size() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    // Compared while still long long, since narrowing first could bring a huge number into range.
    // On failure *value keeps its old content.
    if (parsed < minimum || parsed > maximum)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

int evenSize(int size)
{
    if (size <= 0)
        return 0;
    // Clearing the lowest bit rounds 641 down to 640; a size of 1 would become 0 and is raised to
    // 2.
    return std::max(2, size & ~1);
}

// Places [start, start + size) inside [0, limit); size is already even.
void fitSpan(int* start, int* size, int limit)
{
    // An odd limit of 1081 allows a size of 1080, so the size stays even after shrinking.
    const int evenLimit = limit & ~1;
    *size = std::min(*size, evenLimit);
    // The size must be cut first, so that limit - *size is not negative. Start 1800 with size 400
    // in 1920 moves to 1520; a negative start moves to 0 below.
    if (*start > limit - *size)
        *start = limit - *size;
    if (*start < 0)
        *start = 0;
}

} // namespace

std::string containerForPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, as in "/a.b/out", which has no
    // extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {"mp4", "mov", "flv", "avi"}) {
        if (extension == known)
            return extension;
    }
    return std::string();
}

Options parseOptions(const std::vector<std::string>& arguments, const char* display, const char* port)
{
    Options options;
    options.display = display ? display : "";
    // Settled before the arguments are checked, so even a wrong argument count leaves a port over
    // which the error can be reported. Unset and empty both mean the default.
    if (!port || !*port)
        options.port = kDefaultPort;
    else if (!parseInt(port, 1, 65535, &options.port))
        options.port = 0;

    if (arguments.size() != 6) {
        options.error = "expected 6 arguments: output x y width height first-start";
        return options;
    }
    options.outputPath = arguments[0];
    options.firstStart = arguments[5];
    options.container = containerForPath(options.outputPath);
    // The first failing test sets the error and ends the chain, so later numbers keep their
    // defaults. Halving the int range keeps sums such as x + width from overflowing.
    if (options.outputPath.empty())
        options.error = "empty output path";
    else if (options.container.empty())
        options.error = "unsupported container of " + options.outputPath;
    else if (!parseInt(arguments[1], INT_MIN / 2, INT_MAX / 2, &options.region.x)
             || !parseInt(arguments[2], INT_MIN / 2, INT_MAX / 2, &options.region.y)
             || !parseInt(arguments[3], 0, INT_MAX / 2, &options.region.width)
             || !parseInt(arguments[4], 0, INT_MAX / 2, &options.region.height))
        options.error = "region is not four numbers";
    else if (options.region.width == 0 || options.region.height == 0)
        options.error = "region has no area";
    else if (options.display.empty())
        options.error = "DISPLAY is not set";
    return options;
}

Region fitRegion(const Region& region, int screenWidth, int screenHeight)
{
    Region fitted = region;
    fitted.width = evenSize(region.width);
    fitted.height = evenSize(region.height);
    // A screen side below 2 cannot hold an even, positive size. Both sizes are zeroed, while x and
    // y stay as given.
    if (fitted.width == 0 || fitted.height == 0 || screenWidth < 2 || screenHeight < 2) {
        fitted.width = fitted.height = 0;
        return fitted;
    }
    fitSpan(&fitted.x, &fitted.width, screenWidth);
    fitSpan(&fitted.y, &fitted.height, screenHeight);
    return fitted;
}

} // namespace Kinoscribe
