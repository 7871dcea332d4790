// Console reporter for the benchmarks that print ratios: keeps each benchmark's median, in seconds,
// under the name it was registered with, and its median CPU time under that name with its
// arguments ("BM_Foo/2160").
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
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

// The command line with the repetitions interleaved at random (so that both sides of a
// comparison see the same load), unless it says otherwise; for benchmark::Initialize.
class InterleavedArguments
{
public:
    InterleavedArguments(int argc, char** argv)
        : m_args(argv, argv + argc)
    {
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        if (!given)
            m_args.push_back(&m_flag[0]);
        m_count = int(m_args.size());
    }
    InterleavedArguments(const InterleavedArguments&) = delete;
    InterleavedArguments& operator=(const InterleavedArguments&) = delete;

    int* count() { return &m_count; }
    char** values() { return m_args.data(); }

private:
    std::string m_flag = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> m_args;
    int m_count = 0;
};

// Runs the benchmarks with the median reporter, their repetitions interleaved unless the command
// line says otherwise.
inline void runInterleaved(int argc, char** argv)
{
    InterleavedArguments args(argc, argv);
    benchmark::Initialize(args.count(), args.values());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
