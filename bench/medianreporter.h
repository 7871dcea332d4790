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

// Runs the benchmarks with the median reporter, their repetitions interleaved (so that both
// sides of a comparison see the same load) unless the command line says otherwise.
inline void runInterleaved(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given)
        args.push_back(&interleave[0]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
