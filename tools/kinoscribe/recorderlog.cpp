// The optional log file and FFmpeg's log callback.
#include "recorderlog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <sys/time.h>

extern "C" {
#include <libavutil/log.h>
}

namespace Kinoscribe {

namespace RecorderLog {

namespace {

// Guards g_file, because FFmpeg may call the callback from threads of its own.
std::mutex g_mutex;
FILE* g_file = nullptr;

// The caller holds g_mutex; it isn't recursive, so locking here would deadlock.
void writeLocked(const char* text)
{
    if (!g_file)
        return;
    timeval now {};
    gettimeofday(&now, nullptr);
    tm local {};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // Microseconds are cut to milliseconds: 45678 gives ".045".
    std::fprintf(g_file, "%s.%03d %s\n", stamp, int(now.tv_usec / 1000), text);
    std::fflush(g_file);
}

void ffmpegCallback(void* context, int level, const char* format, va_list arguments)
{
    // FFmpeg's levels rise as severity falls, so info and debug messages leave before the lock.
    if (level > AV_LOG_WARNING)
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_file)
        return;
    char text[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, arguments, text, sizeof text, &prefix);
    std::string message(text);
    // writeLocked ends the line itself, so FFmpeg's own line break would leave an empty one.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    writeLocked(("ffmpeg: " + message).c_str());
}

} // namespace

void open(const std::string& outputPath)
{
    // Set before the early return, so that without a log FFmpeg's messages are dropped instead of
    // reaching stderr.
    av_log_set_callback(ffmpegCallback);
    const char* wanted = std::getenv("KINOSCRIBE_LOG");
    if (!wanted || !*wanted || outputPath.empty())
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // A log already open stays in use; "a" appends to an earlier one.
    if (!g_file)
        g_file = std::fopen((outputPath + ".log").c_str(), "ae");
}

void line(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    writeLocked(text.c_str());
}

void close()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file)
        std::fclose(g_file);
    // Later lines then do nothing, and open can start a log again.
    g_file = nullptr;
}

} // namespace RecorderLog

} // namespace Kinoscribe
