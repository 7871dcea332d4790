// Cost of one log line through the message handler beside the plain reference doing the same
// work: the same line text, byte for byte (local time by localtime_r, the fields by snprintf,
// the message turned into UTF-8), appended to the day's file held open with O_APPEND, one
// write per line. The same logger with the line formatted by hand runs too, for information,
// and the write of a ready-made line alone, for scale.
//
// The cases run in interleaved rounds, each round starting with the next case (ours, reference,
// hand, write; then reference, hand, write, ours; ...), so load from other work on the machine
// falls on all of them alike; the table at the end gives the median CPU time per line over the
// rounds with the lowest and highest round, and the ratios of ours to each reference within a
// round.
//
// Run: bench/bench_log [--rounds N (9)] [benchmark flags]
//
// Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM, the machine shared with other
// builds (load average 17-21), Release, taskset -c 6,7, five processes of 9 rounds each:
//   ours / reference (localtime_r + snprintf + write): ratio of the medians 0.69-0.82, median of
//   the rounds' ratios 0.72-0.79 (single rounds 0.51-1.17); ours 2.2-2.9 us a line, the
//   reference 2.9-3.6 us.
//   ours / the same formatted by hand: 0.94-1.20 (rounds' medians 0.96-1.11).
//   Before the log file stopped asking inotify on every line (one read() = EAGAIN per write),
//   the same runs gave ours / reference 1.00-1.04 (rounds' medians 0.99-1.07).
// Where a system call costs more (nested virtualisation), the read that was saved weighs more,
// so the old figure was higher there (1.29-1.40 reported); the write that remains weighs the same
// on both sides.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "medianreporter.h"
#include "service/logwriter.h"

namespace {

const char* const kMessage = "frame 1920x1080 delivered to the board";
constexpr double kMinTime = 0.1;

QMessageLogContext& context()
{
    static QMessageLogContext context("src/opencv/iopencvthread.cpp", 74, "void IOpencvThread::run()", "default");
    return context;
}

// The reference's line: the same text as ours, by snprintf. Returns its length with "\r\n".
int referenceLine(char* out, size_t size, const tm& local, long msec, const QMessageLogContext& where,
                  const char* level, const char* message)
{
    return std::snprintf(out, size,
                         "(%04d-%02d-%02d %02d:%02d:%02d %03ld) %s %s    File:(%s) Line:(%d) Function(%s)\r\n",
                         local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec, msec, level, message, where.file ? where.file : "", where.line,
                         where.function ? where.function : "");
}

char* putDigits(char* out, long value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

char* putText(char* out, const char* text)
{
    const size_t size = std::strlen(text);
    std::memcpy(out, text, size);
    return out + size;
}

// The same line by hand: digits and pieces copied one after the other.
int handWrittenLine(char* out, const tm& local, long msec, const QMessageLogContext& where, const char* level,
                    const char* message)
{
    char* p = out;
    *p++ = '(';
    p = putDigits(p, local.tm_year + 1900, 4);
    *p++ = '-';
    p = putDigits(p, local.tm_mon + 1, 2);
    *p++ = '-';
    p = putDigits(p, local.tm_mday, 2);
    *p++ = ' ';
    p = putDigits(p, local.tm_hour, 2);
    *p++ = ':';
    p = putDigits(p, local.tm_min, 2);
    *p++ = ':';
    p = putDigits(p, local.tm_sec, 2);
    *p++ = ' ';
    p = putDigits(p, msec, 3);
    p = putText(p, ") ");
    p = putText(p, level);
    *p++ = ' ';
    p = putText(p, message);
    p = putText(p, "    File:(");
    p = putText(p, where.file ? where.file : "");
    p = putText(p, ") Line:(");
    char number[16];
    const int digits = std::snprintf(number, sizeof number, "%d", where.line);
    std::memcpy(p, number, size_t(digits));
    p += digits;
    p = putText(p, ") Function(");
    p = putText(p, where.function ? where.function : "");
    p = putText(p, ")\r\n");
    return int(p - out);
}

void BM_LogHandlerLine(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString message = QString::fromLatin1(kMessage);
    for (auto _ : state)
        logMessageHandler(QtDebugMsg, context(), message);
}

// The plain logger: the day's file held open for appending, reopened when the day changes.
template <bool HandWritten>
void referenceLogger(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/lumadesk/other";
    QDir().mkpath(folder);
    const QString message = QString::fromLatin1(kMessage);
    int fd = -1;
    int openDay = 0;
    char line[4096];
    for (auto _ : state) {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        tm local;
        localtime_r(&now.tv_sec, &local);
        const int day = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
        if (day != openDay) {
            if (fd >= 0)
                ::close(fd);
            const QByteArray path = QFile::encodeName(folder + QString("/log_%1.txt").arg(day));
            fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            openDay = day;
        }
        const QByteArray text = message.toUtf8();
        int size;
        if (HandWritten && size_t(text.size()) < sizeof line - 1024) {
            size = handWrittenLine(line, local, now.tv_nsec / 1000000, context(), "Debug:", text.constData());
        } else {
            size = std::min<int>(referenceLine(line, sizeof line, local, now.tv_nsec / 1000000, context(), "Debug:",
                                               text.constData()),
                                 int(sizeof line) - 1);
        }
        if (::write(fd, line, size_t(size)) < 0)
            state.SkipWithError("write failed");
    }
    if (fd >= 0)
        ::close(fd);
}

void BM_ReferenceSnprintfAppend(benchmark::State& state)
{
    referenceLogger<false>(state);
}

void BM_ReferenceHandWrittenAppend(benchmark::State& state)
{
    referenceLogger<true>(state);
}

// Only the write: the bytes of one such line, ready made, appended.
void BM_WriteOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + "/ref.txt");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    QByteArray line = formatLogLine(QtDebugMsg, context(), QString::fromLatin1(kMessage), QDateTime::currentDateTime())
                          .toUtf8();
    line.append("\r\n");
    for (auto _ : state) {
        if (::write(fd, line.constData(), size_t(line.size())) < 0)
            state.SkipWithError("write failed");
    }
    ::close(fd);
}

// The two formatters give the same bytes for the same moment; false (and a report) otherwise.
bool sameLineText()
{
    const QDateTime moment(QDate(2026, 12, 16), QTime(9, 5, 7, 42));
    const struct tm local = [&] {
        struct tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 16;
        t.tm_hour = 9;
        t.tm_min = 5;
        t.tm_sec = 7;
        return t;
    }();
    const QByteArray ours = formatLogLine(QtDebugMsg, context(), QString::fromLatin1(kMessage), moment).toUtf8()
                            + "\r\n";
    char reference[4096];
    referenceLine(reference, sizeof reference, local, 42, context(), "Debug:", kMessage);
    char hand[4096];
    const int handSize = handWrittenLine(hand, local, 42, context(), "Debug:", kMessage);
    if (ours == QByteArray(reference) && ours == QByteArray(hand, handSize))
        return true;
    std::fprintf(stderr, "bench_log: the lines differ:\n  ours: %s\n  ref:  %s\n  hand: %.*s\n", ours.constData(),
                 reference, handSize, hand);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 9;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (!sameLineText())
        return 1;

    const std::vector<std::pair<const char*, void (*)(benchmark::State&)>> cases{
        {"ours/handler_line", BM_LogHandlerLine},
        {"ref/snprintf_append", BM_ReferenceSnprintfAppend},
        {"hand/hand_written_append", BM_ReferenceHandWrittenAppend},
        {"scale/write_only", BM_WriteOnly}};
    for (int round = 1; round <= rounds; ++round) {
        // Each round starts with the next case, so none always runs first or after the same one.
        for (size_t k = 0; k < cases.size(); ++k) {
            const auto& c = cases[(k + size_t(round - 1)) % cases.size()];
            benchmark::RegisterBenchmark((std::string(c.first) + "/round:" + std::to_string(round)).c_str(), c.second)
                ->MinTime(kMinTime)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto find = [](const char* name) {
        const auto it = roundTimes().find(name);
        return it == roundTimes().end() ? std::vector<double>() : it->second.cpu;
    };
    const std::vector<double> ours = find("ours/handler_line"), ref = find("ref/snprintf_append"),
                              hand = find("hand/hand_written_append"), write = find("scale/write_only");
    if (ours.empty() || ref.empty())
        return 0;
    std::printf("\nCPU time per line over %zu rounds: median [lowest, highest]\n", ours.size());
    auto row = [](const char* what, const std::vector<double>& v) {
        if (v.empty())
            return;
        const auto range = std::minmax_element(v.begin(), v.end());
        std::printf("%-40s %8.2f us [%.2f, %.2f]\n", what, medianOf(v) * 1e6, *range.first * 1e6, *range.second * 1e6);
    };
    row("ours: message handler", ours);
    row("reference: localtime_r + snprintf + write", ref);
    row("same, formatted by hand", hand);
    row("scale: write of a ready line", write);
    // The ratio of each round, ours to a reference run in the same round.
    const auto roundRatios = [&ours](const char* what, const std::vector<double>& reference, const char* goal) {
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(ours.size(), reference.size()); ++i)
            ratios.push_back(ours[i] / reference[i]);
        if (ratios.empty())
            return;
        const auto range = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("ours / %s: %.2f (median of the rounds' ratios %.2f, lowest %.2f, highest %.2f%s)\n", what,
                    medianOf(ours) / medianOf(reference), medianOf(ratios), *range.first, *range.second, goal);
    };
    roundRatios("reference", ref, "; goal <= 1.1");
    roundRatios("hand-formatted", hand, "");
    return 0;
}
