// lumadesk-camerasim: a simulated network document camera for tests and the demo run.
// The control side answers the camera's TCP control protocol; the stream side serves the picture.

#include "camerasimcontrol.h"
#include "camerasimoptions.h"
#include "rtspstream.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to end 1 and the notifier watches end 0. Global, because a signal handler is
// given no context pointer.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // A handler may only make async-signal-safe calls. write() is one, Qt's functions are not, so
    // the real work waits for the event loop.
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the event loop, so both sides shut down cleanly.
void installStopSignals(QCoreApplication* app)
{
    // The sockets must exist before the handlers are installed. If they cannot be made, the
    // signals keep their default action and still end the process.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        // Switched off first, so a second signal cannot run the shutdown again.
        notifier->setEnabled(false);
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        QTextStream(stdout) << "lumadesk-camerasim: stopping" << Qt::endl;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are resumed where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    // No window and no text: pictures are drawn with QPainter on QImage, which needs no GUI.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumadesk-camerasim"));

    CameraSimOptions options;
    QString error;
    bool helpShown = false;
    // Exit code 2 stands for bad options, 1 for a side that cannot start, and 0 for help or a
    // normal end.
    if (!parseCameraSimOptions(QCoreApplication::arguments(), &options, &error, &helpShown)) {
        QTextStream(stderr) << "lumadesk-camerasim: " << error << Qt::endl;
        return 2;
    }
    if (helpShown)
        return 0;

    // Done before either side starts: a signal that comes during start-up leaves its byte in the
    // socket, and the loop finds it as soon as exec() runs.
    installStopSignals(&app);

    CameraSimControl control;
    control.setMisbehaviour(options.misbehaviour);
    control.setFirstClientId(options.firstClientId);
    control.setPictureSize(options.pictureSize);
    control.setEcho(!options.quiet);
    // A negative number leaves the control's own value; the same holds for the quality reserve
    // below.
    if (options.resIndex >= 0)
        control.setResIndex(quint8(options.resIndex));
    if (options.qualityReserve >= 0)
        control.setQualityReserve(quint8(options.qualityReserve));
    if (!control.listen(QHostAddress(options.address), options.controlPort)) {
        QTextStream(stderr) << "lumadesk-camerasim: cannot listen on " << options.address << ":"
                            << options.controlPort << ": " << control.errorString() << Qt::endl;
        return 1;
    }

    RtspStreamSettings streamSettings;
    streamSettings.address = options.address;
    streamSettings.port = options.rtspPort;
    streamSettings.user = options.user;
    streamSettings.password = options.password;
    streamSettings.digest = options.digest;
    // Without a stream size of its own the stream takes the control's resolution, which is why
    // this is read after setResIndex().
    streamSettings.frameSize = options.streamSize.isEmpty() ? control.resolution() : options.streamSize;
    streamSettings.fps = options.streamFps;
    streamSettings.keyInterval = options.streamKeyInterval;
    streamSettings.lossPercent = options.streamLossPercent;
    streamSettings.sourceFile = options.streamFile;
    RtspStream stream(streamSettings);
    if (!stream.start(&error)) {
        QTextStream(stderr) << "lumadesk-camerasim: rtsp: " << error << Qt::endl;
        return 1;
    }
    // A later change of resolution also replaces a stream size given as an option.
    QObject::connect(&control, &CameraSimControl::resolutionChanged, &app,
                     [&stream](const QSize& size) { stream.setFrameSize(size); });
    // Printed only after start() has succeeded, since the URL contains the port that was really
    // bound.
    QTextStream(stdout) << "lumadesk-camerasim: rtsp listening on " << stream.url() << Qt::endl;

    QTextStream(stdout) << "lumadesk-camerasim: control listening on " << options.address << ":"
                        << control.serverPort() << Qt::endl;

    if (options.lifetimeSeconds > 0) {
        // The option is in seconds and the timer in milliseconds: 5 becomes 5000.
        QTimer::singleShot(options.lifetimeSeconds * 1000, &app, [] {
            QTextStream(stdout) << "lumadesk-camerasim: lifetime over" << Qt::endl;
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
