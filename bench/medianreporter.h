// Console reporter for the benchmarks that print ratios: keeps each benchmark's median, in seconds,
// under the name it was registered with, and its median CPU time under that name with its
// arguments ("BM_Foo/2160").
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline std::map<std::string, double>& benchMedians()
{
    static std::map<std::string, double> medians;
    return medians;
}

inline std::map<std::string, double>& benchCpuMedians()
{
    static std::map<std::string, double> medians;
    return medians;
}

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            benchMedians()[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string args = run.run_name.args.empty() ? std::string() : "/" + run.run_name.args;
            benchCpuMedians()[run.run_name.function_name + args] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The command line and each default flag whose name it does not give itself
// ("--benchmark_repetitions=5" unless it names "--benchmark_repetitions"); for benchmark::Initialize.
class DefaultArguments
{
public:
    DefaultArguments(int argc, char** argv, std::vector<std::string> defaults)
        : m_defaults(std::move(defaults))
        , m_args(argv, argv + argc)
    {
        for (std::string& flag : m_defaults) {
            const std::string name = flag.substr(0, flag.find('='));
            bool given = false;
            for (int i = 1; i < argc; ++i)
                given = given || std::string(argv[i]).rfind(name, 0) == 0;
            if (!given)
                m_args.push_back(&flag[0]);
        }
        m_count = int(m_args.size());
        m_args.push_back(nullptr);
    }
    DefaultArguments(const DefaultArguments&) = delete;
    DefaultArguments& operator=(const DefaultArguments&) = delete;

    int* count() { return &m_count; }
    char** values() { return m_args.data(); }

private:
    std::vector<std::string> m_defaults;  // m_args points into these
    std::vector<char*> m_args;
    int m_count = 0;
};

// The command line with the repetitions interleaved at random (so that both sides of a
// comparison see the same load), unless it says otherwise.
class InterleavedArguments : public DefaultArguments
{
public:
    InterleavedArguments(int argc, char** argv, std::vector<std::string> more = {})
        : DefaultArguments(argc, argv, withInterleaving(std::move(more)))
    {
    }

private:
    static std::vector<std::string> withInterleaving(std::vector<std::string> flags)
    {
        flags.insert(flags.begin(), "--benchmark_enable_random_interleaving=true");
        return flags;
    }
};

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// For benchmarks registered once a round as "<case>/round:<n>": the real and the CPU seconds per
// iteration of every round, by case ("ours/2160").
struct RoundTimes
{
    std::vector<double> real;
    std::vector<double> cpu;
};

inline std::map<std::string, RoundTimes>& roundTimes()
{
    static std::map<std::string, RoundTimes> times;
    return times;
}

class RoundReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            RoundTimes& times = roundTimes()[name.substr(0, name.find("/round"))];
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            times.real.push_back(run.GetAdjustedRealTime() / unit);
            times.cpu.push_back(run.GetAdjustedCPUTime() / unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks with the median reporter, their repetitions interleaved unless the command
// line says otherwise, and the further default flags it does not give.
inline void runInterleaved(int argc, char** argv, std::vector<std::string> more = {})
{
    InterleavedArguments args(argc, argv, std::move(more));
    benchmark::Initialize(args.count(), args.values());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
