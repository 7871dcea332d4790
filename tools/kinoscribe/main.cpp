// Kinoscribe, the screen recorder: records a region of the X screen into an H.264 file while a
// control server on 127.0.0.1 steers it. Arguments: output path, x, y, width, height, first-start
// flag. Environment: DISPLAY (required), KINOSCRIBE_PORT (default 308), KINOSCRIBE_LOG (optional
// log beside the output). Exit codes: 0 recording written, 1 recording failed (also when the
// capture failed after the start, or the file after some of it was written: what was recorded,
// or what of it is whole, is still written), 3 no control link. The file is written under a
// hidden temporary name beside the output and takes its name when it is complete, or cut back
// to its whole part. Every failure's reason goes to the program: after "3" (no start), "6" (a
// started recording kept in part: "6;<milliseconds kept>;<reason>;<path>") or "5" (a started
// recording left no file) over the link, and as the last line on stderr, which the program reads
// when the link is gone.
#include "controllink.h"
#include "endsignals.h"
#include "kinoscribeoptions.h"
#include "recorderlog.h"
#include "screenrecorder.h"

#include <QByteArray>
#include <QString>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Kinoscribe;

namespace {

constexpr int kConnectTimeoutMs = 5000;

enum ExitCode { ExitWritten = 0, ExitFailed = 1, ExitNoLink = 3 };

// Status payloads sent to the server.
const QByteArray kConnected("0");
const QByteArray kWritten("1");
const QByteArray kStarted("2");
const QByteArray kFailed("3");
const QByteArray kLost("5");
const QByteArray kKept("6");

// Command payloads from the server.
const QByteArray kStop("1");
const QByteArray kPause("2");
const QByteArray kResume("3");

// Text of the link, UTF-8: the command line's bytes are in the locale's encoding.
QByteArray linkText(const std::string& text)
{
    return QString::fromLocal8Bit(QByteArray::fromStdString(text)).toUtf8();
}

// One line on stderr, UTF-8 like the link: the last one the program sees of this run.
void tellStderr(const std::string& line)
{
    std::fprintf(stderr, "%s\n", linkText(line).constData());
    std::fflush(stderr);
}

// A reason as the link carries it: one field, so no ";" and no line breaks.
QByteArray reasonField(const std::string& why)
{
    QByteArray field = linkText(why);
    field.replace(';', ',');
    field.replace('\n', ' ');
    field.replace('\r', ' ');
    return field;
}

int failBeforeStart(ControlLink& link, ScreenRecorder& recorder, const std::string& why)
{
    RecorderLog::line("recording failed: " + why);
    tellStderr("recording failed: " + why);
    recorder.discard();
    link.send(kFailed + ';' + reasonField(why));
    link.close();
    RecorderLog::close();
    return ExitFailed;
}

// Ends a recording that has begun: a playable file (whole, or cut back to its whole part),
// announced when the link is still there.
// A recording ended by a failure exits with ExitFailed all the same.
// why is a copy: the recorder's error text changes while it finishes.
int finishRecording(ControlLink& link, ScreenRecorder& recorder, const Options& options, std::string why,
                    ExitCode written = ExitWritten)
{
    RecorderLog::line("stopping: " + why + ", " + std::to_string(recorder.framesWritten()) + " frames in "
                      + std::to_string(recorder.slots()) + " slots");
    const ScreenRecorder::Outcome outcome = recorder.finish();
    RecorderLog::line("finished: " + recorder.slotReport());
    // The failure that ended the recording is the cause; else the finish's own.
    const std::string reason = written == ExitFailed ? why : recorder.error();
    if (outcome == ScreenRecorder::Outcome::Lost) {
        RecorderLog::line("file not finished: " + recorder.error());
        tellStderr("recording not written: " + reason);
        link.send(kLost + ';' + reasonField(reason));
        link.close();
        RecorderLog::close();
        return ExitFailed;
    }
    if (outcome == ScreenRecorder::Outcome::Kept) {
        const std::string kept = std::to_string(recorder.keptMs());
        RecorderLog::line("kept " + kept + " ms in " + recorder.path() + ": " + reason);
        tellStderr("recording kept in part, " + kept + " ms: " + reason);
        link.send(kKept + ';' + QByteArray::fromStdString(kept) + ';' + reasonField(reason) + ';'
                  + linkText(recorder.path()));
        link.close();
        RecorderLog::close();
        return ExitFailed;
    }
    RecorderLog::line("written " + recorder.path());
    if (written == ExitFailed)
        tellStderr("recording ended early: " + why);
    link.send(kWritten + ';' + linkText(recorder.path()));
    link.close();
    RecorderLog::close();
    return written;
}

// The payload up to its first NUL byte.
QByteArray command(const QByteArray& payload)
{
    const int nul = payload.indexOf('\0');
    return nul < 0 ? payload : payload.left(nul);
}

} // namespace

int main(int argc, char** argv)
{
    EndSignals::install();
    // File names on the command line are in the locale's encoding.
    std::setlocale(LC_CTYPE, "");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options = parseOptions(arguments, std::getenv("DISPLAY"), std::getenv("KINOSCRIBE_PORT"));
    RecorderLog::open(options.outputPath);
    RecorderLog::line("Kinoscribe start, first start " + options.firstStart + ", port "
                      + std::to_string(options.port));

    ControlLink link;
    if (!link.connectTo(options.port, kConnectTimeoutMs, EndSignals::requested())) {
        RecorderLog::line("no control link on port " + std::to_string(options.port));
        tellStderr("no control link on port " + std::to_string(options.port));
        RecorderLog::close();
        return ExitNoLink;
    }
    link.send(kConnected);

    ScreenRecorder recorder;
    if (!options.error.empty())
        return failBeforeStart(link, recorder, options.error);
    {
        const ScreenProbe screen(options.display);
        if (!screen.isValid())
            return failBeforeStart(link, recorder, "cannot open display " + options.display);
        const Region region = fitRegion(options.region, screen.width(), screen.height());
        RecorderLog::line("region " + std::to_string(region.x) + "," + std::to_string(region.y) + " "
                          + std::to_string(region.width) + "x" + std::to_string(region.height) + " of screen "
                          + std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        if (region.width <= 0 || region.height <= 0)
            return failBeforeStart(link, recorder, "region has no area");
        if (!recorder.open(options.display, region, options.outputPath, options.container))
            return failBeforeStart(link, recorder, recorder.error());
    }

    for (;;) {
        if (EndSignals::requested()) {
            const std::string why = "signal " + std::to_string(EndSignals::which());
            if (!recorder.hasFrames())
                return failBeforeStart(link, recorder, why);
            return finishRecording(link, recorder, options, why);
        }
        const QList<QByteArray> payloads = link.poll();
        for (const QByteArray& payload : payloads) {
            const QByteArray text = command(payload);
            if (text == kStop) {
                if (!recorder.hasFrames())
                    return failBeforeStart(link, recorder, "stopped before the first frame");
                return finishRecording(link, recorder, options, "stop command");
            }
            if (text == kPause) {
                RecorderLog::line("pause");
                recorder.pause();
            } else if (text == kResume) {
                RecorderLog::line("resume");
                recorder.resume();
            }
        }
        if (!link.isOpen()) {
            if (!recorder.hasFrames())
                return failBeforeStart(link, recorder, "control link lost");
            return finishRecording(link, recorder, options, "control link lost");
        }
        const bool hadFrames = recorder.hasFrames();
        const ScreenRecorder::Step step = recorder.step();
        if (step == ScreenRecorder::Step::Failed) {
            if (!hadFrames)
                return failBeforeStart(link, recorder, recorder.error());
            return finishRecording(link, recorder, options, recorder.error(), ExitFailed);
        }
        if (!hadFrames && recorder.hasFrames()) {
            RecorderLog::line("recording started");
            link.send(kStarted);
        }
    }
}
