// Cost of one log line through the message handler (format, lock, open-append-close)
// beside the bare reference: appending the same bytes to a file held open.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "service/logwriter.h"

static void BM_LogHandlerLine(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    QMessageLogContext context(__FILE__, __LINE__, "void f()", "default");
    const QString message = QStringLiteral("frame 1920x1080 delivered to the board");
    for (auto _ : state)
        logMessageHandler(QtDebugMsg, context, message);
}
BENCHMARK(BM_LogHandlerLine);

static void BM_ReferenceAppendOpenFile(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile file(dir.path() + "/ref.txt");
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    const QByteArray line = QByteArray(120, 'x') + "\r\n";
    for (auto _ : state) {
        file.write(line);
        file.flush();
    }
}
BENCHMARK(BM_ReferenceAppendOpenFile);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
