// The cost of one round trip native -> managed -> internal call -> back,
// through the runtime's invoke, against the same two calls made directly in
// C++. Prints the ratio round trip / direct.

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
double g_DirectSeconds = 0.0;
double g_RoundTripSeconds = 0.0;
MonoMethod* g_Call = NULL;

__attribute__((noinline)) int NativeIncrement(int value)
{
    benchmark::ClobberMemory();
    return value + 1;
}

__attribute__((noinline)) int DirectCall(int value)
{
    benchmark::ClobberMemory();
    return NativeIncrement(value);
}

const ScriptingInternalCall kCalls[] = {
    {"OrdelBench.RoundTrip::NativeIncrement", (const void*)&NativeIncrement},
};

bool StartRuntime()
{
    const std::string dataFolder = MONO_BENCH_DATA;
    RegisterInternalCallTable(kCalls, 1);
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    MonoScriptAssemblies assemblies;
    assemblies.SetAssemblyNames({"MonoBenchGame.dll"});
    if (!assemblies.LoadAssemblies({true}, dataFolder))
        return false;
    MonoClass* klass = mono_class_from_name(assemblies.GetImage(0), "OrdelBench", "RoundTrip");
    g_Call = klass != NULL ? mono_class_get_method_from_name(klass, "Call", 1) : NULL;
    return g_Call != NULL;
}

void BM_DirectCall(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
    {
        value = DirectCall(value);
        benchmark::DoNotOptimize(value);
    }
}

void BM_ManagedRoundTrip(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
    {
        void* arguments[] = {&value};
        MonoObject* result = CallStaticMethodLogged(g_Call, arguments);
        value = *static_cast<int*>(mono_object_unbox(result));
        benchmark::DoNotOptimize(value);
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.benchmark_name().find("BM_DirectCall") != std::string::npos)
                g_DirectSeconds = run.GetAdjustedRealTime();
            else if (run.benchmark_name().find("BM_ManagedRoundTrip") != std::string::npos)
                g_RoundTripSeconds = run.GetAdjustedRealTime();
        }
    }
};
}

BENCHMARK(BM_DirectCall);
BENCHMARK(BM_ManagedRoundTrip);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!StartRuntime())
    {
        std::fprintf(stderr, "The managed runtime or the bench assembly could not be loaded.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_DirectSeconds > 0.0 && g_RoundTripSeconds > 0.0)
        std::printf("Round trip native -> managed -> internal call, cost against direct C++ calls (round trip / direct): %.1fx\n",
                    g_RoundTripSeconds / g_DirectSeconds);
    benchmark::Shutdown();
    CleanupScriptingRuntime();
    return 0;
}
