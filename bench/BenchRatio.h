#pragma once

// Ratios between benchmarks of one run: a program measures a piece of work
// and a baseline doing the same work on the same data, and prints
//   ratio <what>: <measured / baseline>x (goal <= <goal>x)
// one line per comparison, after Google Benchmark's own table.
//
// Each benchmark is repeated, the repetitions of all benchmarks interleaved
// in random order, and the medians of the CPU times compared: on a shared
// machine the load then falls on both sides of a ratio alike, and time the
// process spends descheduled counts on neither.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// benchmark::Initialize with the repetition defaults above, unless the
// command line names its own.
inline void InitializeBenchRatio(int* argc, char** argv)
{
    static std::vector<char*> arguments;
    static char repetitions[] = "--benchmark_repetitions=15";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char minTime[] = "--benchmark_min_time=0.1";
    bool own = false;
    for (int i = 0; i < *argc; ++i)
    {
        own = own || std::strstr(argv[i], "--benchmark_repetitions") == argv[i];
        arguments.push_back(argv[i]);
    }
    if (!own)
    {
        for (char* argument : {repetitions, interleaving, aggregates, minTime})
            arguments.push_back(argument);
    }
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    *argc = 1;
}

class BenchRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_Medians[name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration)
                m_Single[name] = run.GetAdjustedCPUTime();
        }
    }

    // Nothing when either benchmark did not run (filtered out). A goal of 0
    // prints the ratio alone.
    void PrintRatio(const char* what, const char* measured, const char* baseline, double goal) const
    {
        const double a = Time(measured);
        const double b = Time(baseline);
        if (a <= 0.0 || b <= 0.0)
            return;
        if (goal > 0.0)
            std::printf("ratio %s: %.2fx (goal <= %.2fx)\n", what, a / b, goal);
        else
            std::printf("ratio %s: %.2fx\n", what, a / b);
    }

    // The median CPU time of the benchmark (its one run when not repeated);
    // 0 when it did not run.
    double Time(const char* name) const
    {
        std::map<std::string, double>::const_iterator found = m_Medians.find(name);
        if (found != m_Medians.end())
            return found->second;
        found = m_Single.find(name);
        return found != m_Single.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> m_Medians;
    std::map<std::string, double> m_Single;
};
