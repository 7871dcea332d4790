#ifndef PROGRAMTESTSUPPORT_H
#define PROGRAMTESTSUPPORT_H

// The whole-program tests' side of the program they run: its data folder (inside the test's
// private XDG_DATA_HOME), today's log and the files it announces there, its settings file, and
// starting it.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>

#include "processend.h"

// How long a whole-program test waits for the program to start or to end: under the sanitizers,
// on a loaded machine, either can take a minute.
constexpr int kProgramWaitMs = 120000;

// One synthetic 1920 x 1080 camera with a flat picture that has no pure red.
const char* const kPlainCamera1080 = R"(
[camera]
name = Desk Visualizer
sizes = 1920x1080
size = 1920x1080
fps = 15
scene = plain
colour = #406080
)";

// One synthetic 1280 x 720 camera with the swaying page.
const char* const kCamera720 = R"(
[camera]
name = Desk Visualizer
sizes = 1280x720
size = 1280x720
fps = 15
)";

inline QString dataFolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("lumadesk"));
}

inline QString logText()
{
    QFile file(dataFolder() + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline QString iniPath()
{
    return dataFolder() + "/ini/application.ini";
}

// The settings of a run on the synthetic USB camera alone: the camera's size, no network camera
// probed, then the test's own settings.
inline QMap<QString, QVariant> usbCameraSettings(const QSize& size, const QMap<QString, QVariant>& more = {})
{
    QMap<QString, QVariant> settings{{"cameraresolution/width", size.width()},
                                     {"cameraresolution/height", size.height()},
                                     {"wificamera/rtspurl", QString("")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        settings.insert(it.key(), it.value());
    return settings;
}

// The files the program announced as written, in the order of its log lines
// ("capture saved: <path>"). A file is read only once announced, never found by polling its folder.
inline QStringList savedCaptures()
{
    static const QRegularExpression line(QStringLiteral("capture saved: (.+?)    File:\\("));
    QStringList paths;
    QRegularExpressionMatchIterator it = line.globalMatch(logText());
    while (it.hasNext())
        paths << it.next().captured(1);
    return paths;
}

// The program, started with the given cameras file and settings in a fresh data folder (then
// `prepare` runs, when given); killed if still running when this goes.
class ProgramRun
{
public:
    ProgramRun(const QString& camerasFile, const QMap<QString, QVariant>& settings,
               const QProcessEnvironment& extraEnv = QProcessEnvironment(),
               QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels,
               const std::function<void()>& prepare = nullptr)
    {
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder() + "/ini");
        {
            QSettings ini(iniPath(), QSettings::IniFormat);
            for (auto it = settings.begin(); it != settings.end(); ++it)
                ini.setValue(it.key(), it.value());
        }
        if (prepare)
            prepare();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMADESK_TEST_CAMERAS", camerasFile);
        env.insert(extraEnv);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(channels);
        process.start(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk", QStringList());
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // SIGTERM; true when the program then ends in order (exit code 0) within the limit.
    bool endsInOrder()
    {
        process.terminate();
        return processEnds(process, kProgramWaitMs) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    QProcess process;
};

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return file.fileName();
}

#endif // PROGRAMTESTSUPPORT_H
