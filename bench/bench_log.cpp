// Cost of one log line through the message handler beside the bare reference doing the same
// work: the same line (formatted by the same function, with the time of the call) appended to
// a file held open and flushed per line. A third case shows the write alone, for scale.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "service/logwriter.h"

namespace {

const char* const kMessage = "frame 1920x1080 delivered to the board";

QMessageLogContext& context()
{
    static QMessageLogContext context("src/opencv/iopencvthread.cpp", 74, "void IOpencvThread::run()", "default");
    return context;
}

void BM_LogHandlerLine(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString message = QString::fromLatin1(kMessage);
    for (auto _ : state)
        logMessageHandler(QtDebugMsg, context(), message);
}
BENCHMARK(BM_LogHandlerLine);

// The same line, formatted the same way, appended to a file held open and flushed per line.
void BM_ReferenceFormatAppendOpenFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.path() + "/ref.txt");
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    const QString message = QString::fromLatin1(kMessage);
    for (auto _ : state) {
        QByteArray line = formatLogLine(QtDebugMsg, context(), message, QDateTime::currentDateTime()).toUtf8();
        line.append("\r\n");
        file.write(line);
        file.flush();
    }
}
BENCHMARK(BM_ReferenceFormatAppendOpenFile);

// Only the write: the bytes of one such line, ready made, appended and flushed.
void BM_WriteOnlyOpenFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.path() + "/ref.txt");
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    QByteArray line = formatLogLine(QtDebugMsg, context(), QString::fromLatin1(kMessage), QDateTime::currentDateTime())
                          .toUtf8();
    line.append("\r\n");
    for (auto _ : state) {
        file.write(line);
        file.flush();
    }
}
BENCHMARK(BM_WriteOnlyOpenFile);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
