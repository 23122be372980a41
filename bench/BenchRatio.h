#pragma once

// Ratios between benchmarks of one run: a program measures a piece of work
// and a baseline doing the same work on the same data, and prints
//   ratio <what>: <measured / baseline>x (goal <= <goal>x)
// one line per comparison, after Google Benchmark's own table. Where the
// baseline does less work (a plain copy, a byte scan, a read of the same
// bytes) the comparison is a yardstick, printed as
//   yardstick <what>: <measured / yardstick>x
// which says how far the work is from a floor, not what it costs over doing
// the same thing another way. Tools/bench.sh gathers both kinds of line of
// every program into one table at its end, each kind in its own column.
//
// Each benchmark is repeated, the repetitions of all benchmarks interleaved
// in random order, and the medians compared: on a shared machine the load
// then falls on both sides of a ratio alike. PrintRatio, PrintSpeedUp and
// PrintYardstick compare the CPU time of the thread that ran the benchmark,
// in which time the process spends descheduled counts on neither side; their
// RealTime forms compare wall-clock times (work spread over threads, or
// waiting on a device or the disk) and their rows say "wall clock".
//
// A comparison whose benchmark did not run prints nothing; Tools/bench.sh
// fails the run for it, as every row is listed in bench/Rows.txt.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// benchmark::Initialize with the repetition defaults above, unless the
// command line names its own, and a minimum time per repetition of 0.1 s
// unless the command line gives one (Tools/bench.sh gives
// ORDEL_BENCH_MIN_TIME's). The defaults go first: a flag given twice takes
// its last value.
inline void InitializeBenchRatio(int* argc, char** argv)
{
    static std::vector<char*> arguments;
    static char repetitions[] = "--benchmark_repetitions=15";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char minTime[] = "--benchmark_min_time=0.1";
    bool ownRepetitions = false;
    bool ownMinTime = false;
    for (int i = 1; i < *argc; ++i)
    {
        ownRepetitions = ownRepetitions || std::strstr(argv[i], "--benchmark_repetitions") == argv[i];
        ownMinTime = ownMinTime || std::strstr(argv[i], "--benchmark_min_time") == argv[i];
    }
    arguments.push_back(argv[0]);
    if (!ownRepetitions)
        for (char* argument : {repetitions, interleaving, aggregates})
            arguments.push_back(argument);
    if (!ownMinTime)
        arguments.push_back(minTime);
    for (int i = 1; i < *argc; ++i)
        arguments.push_back(argv[i]);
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
            // Found by "BM_Name" and, for a case with arguments, by
            // "BM_Name/arg:1/other:2" too.
            const std::string& name = run.run_name.function_name;
            const std::string withArguments = run.run_name.args.empty() ? name : name + "/" + run.run_name.args;
            for (const std::string* key : {&name, &withArguments})
            {
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                {
                    m_Medians[*key] = run.GetAdjustedCPUTime();
                    m_RealMedians[*key] = run.GetAdjustedRealTime();
                }
                else if (run.run_type == Run::RT_Iteration)
                {
                    m_Single[*key] = run.GetAdjustedCPUTime();
                    m_RealSingle[*key] = run.GetAdjustedRealTime();
                }
            }
        }
    }

    // Nothing when either benchmark did not run (filtered out). A goal of 0
    // prints the ratio alone.
    void PrintRatio(const char* what, const char* measured, const char* baseline, double goal) const
    {
        PrintRatioLine(what, Time(measured), Time(baseline), goal);
    }

    // The same from wall-clock times: for work spread over several threads,
    // whose cost the calling thread's CPU time does not show.
    void PrintRealTimeRatio(const char* what, const char* measured, const char* baseline, double goal) const
    {
        PrintRatioLine(WallClock(what).c_str(), RealTime(measured), RealTime(baseline), goal);
    }

    // A speed-up: baseline time over measured time, with a goal it should
    // reach or pass (0: none), from CPU times and from wall-clock times.
    void PrintSpeedUp(const char* what, const char* measured, const char* baseline, double goal) const
    {
        PrintSpeedUpLine(what, Time(measured), Time(baseline), goal);
    }
    void PrintRealTimeSpeedUp(const char* what, const char* measured, const char* baseline, double goal) const
    {
        PrintSpeedUpLine(WallClock(what).c_str(), RealTime(measured), RealTime(baseline), goal);
    }

    // A comparison with a yardstick doing less work (see the top), from CPU
    // times and from wall-clock times.
    void PrintYardstick(const char* what, const char* measured, const char* yardstick) const
    {
        PrintYardstickLine(what, Time(measured), Time(yardstick));
    }
    void PrintRealTimeYardstick(const char* what, const char* measured, const char* yardstick) const
    {
        PrintYardstickLine(WallClock(what).c_str(), RealTime(measured), RealTime(yardstick));
    }

    // The median CPU time of the benchmark (its one run when not repeated);
    // 0 when it did not run.
    double Time(const char* name) const { return Find(m_Medians, m_Single, name); }
    // The same for wall-clock time.
    double RealTime(const char* name) const { return Find(m_RealMedians, m_RealSingle, name); }

private:
    static void PrintRatioLine(const char* what, double a, double b, double goal)
    {
        if (a <= 0.0 || b <= 0.0)
            return;
        if (goal > 0.0)
            std::printf("ratio %s: %.2fx (goal <= %.2fx)\n", what, a / b, goal);
        else
            std::printf("ratio %s: %.2fx\n", what, a / b);
    }

    static void PrintSpeedUpLine(const char* what, double a, double b, double goal)
    {
        if (a <= 0.0 || b <= 0.0)
            return;
        if (goal > 0.0)
            std::printf("ratio %s: %.2fx (goal >= %.2fx)\n", what, b / a, goal);
        else
            std::printf("ratio %s: %.2fx\n", what, b / a);
    }

    // A wall-clock row says so, where its own words do not already.
    static std::string WallClock(const char* what)
    {
        return std::strstr(what, "wall clock") != nullptr || std::strstr(what, "wall-clock") != nullptr
                   ? std::string(what)
                   : std::string(what) + " (wall clock)";
    }

    static void PrintYardstickLine(const char* what, double a, double b)
    {
        if (a > 0.0 && b > 0.0)
            std::printf("yardstick %s: %.2fx\n", what, a / b);
    }

    static double Find(const std::map<std::string, double>& medians, const std::map<std::string, double>& single,
                       const char* name)
    {
        std::map<std::string, double>::const_iterator found = medians.find(name);
        if (found != medians.end())
            return found->second;
        found = single.find(name);
        return found != single.end() ? found->second : 0.0;
    }

    std::map<std::string, double> m_Medians;
    std::map<std::string, double> m_Single;
    std::map<std::string, double> m_RealMedians;
    std::map<std::string, double> m_RealSingle;
};
