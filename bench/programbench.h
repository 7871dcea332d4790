#ifndef PROGRAMBENCH_H
#define PROGRAMBENCH_H

// Benchmarks that run the program's own window: their folder, and their main().
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include "iapplication.h"
#include "platform/activecameraprovider.h"
#include "service/settingsvalues.h"

// Settings, captures, videos and logs go to a folder of the benchmark's own, never to the user's.
inline QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A synthetic camera of one size and frame rate, and the stored resolution set to that size so
// that the window opens it as it is; the file is named by name.
inline void useSyntheticCamera(const QString& name, const QSize& size, int fps)
{
    const QString path = workDir().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QStringLiteral("[camera]\nname = Bench Camera\nsizes = %1x%2\nfps = %3\n")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(fps)
                    .toUtf8());
    }
    f.close();
    qputenv(kTestCamerasVariable, QFile::encodeName(path));
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.setValue("cameraresolution/width", size.width());
    ini.setValue("cameraresolution/height", size.height());
    ini.sync();
}

inline int runProgramBenchmarks(const QString& name, int argc, char** argv)
{
    const QString home = workDir().path();
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(var, QFile::encodeName(home + QLatin1Char('/') + QLatin1String(var)));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IApplication app(name, argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif
