#ifndef PROGRAMBENCH_H
#define PROGRAMBENCH_H

// Benchmarks that run the program's own window: their folder, and their main().
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "iapplication.h"

// Settings, captures, videos and logs go to a folder of the benchmark's own, never to the user's.
inline QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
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
