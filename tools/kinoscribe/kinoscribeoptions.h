#ifndef KINOSCRIBEOPTIONS_H
#define KINOSCRIBEOPTIONS_H

// The recorder's command line and environment: output path and container, the screen region,
// the first-start flag, the X display and the control port; and the fitting of the region to the
// screen (even size, inside the screen). Plain C++, no Qt and no FFmpeg.

#include <cstdint>
#include <string>
#include <vector>

namespace Kinoscribe {

struct Region
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Region& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

struct Options
{
    // The output path exactly as given; it is announced back in the same bytes.
    std::string outputPath;
    // FFmpeg muxer name chosen by the path's extension ("mp4", "mov", "flv" or "avi").
    std::string container;
    Region region;
    std::string firstStart;
    // DISPLAY as found; empty when unset.
    std::string display;
    // Control port; 0 when KINOSCRIBE_PORT holds no usable port.
    int port = 0;
    // Why the options cannot be recorded with; empty when they can. The link is still made
    // with a usable port, so the failure is reported over it.
    std::string error;
};

constexpr int kDefaultPort = 308;
constexpr int kFrameRate = 20;

// Reads the six arguments after the program name and the two environment values (null when
// unset).
Options parseOptions(const std::vector<std::string>& arguments, const char* display, const char* port);

// Muxer name for the path's extension (case-insensitive); empty for any other.
std::string containerForPath(const std::string& path);

// The region with an even width and height (rounded down, at least 2 when it was positive) and
// moved back inside a screen of the given size (shrunk to the screen when it is larger). A region
// with no area stays empty (width or height 0).
Region fitRegion(const Region& region, int screenWidth, int screenHeight);

} // namespace Kinoscribe

#endif // KINOSCRIBEOPTIONS_H
