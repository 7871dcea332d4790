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
