// What a scene's graphs cost a frame: the player in-process, headless, on a
// room of fifty pairs of the first graph room's graphs (UnnamedGraphE with
// its seventeen polled nodes and seven delays, UnnamedGraphG), ten traced
// graphs of a planet's size (120 nodes) and a hundred behaviours with an
// empty Update. The behaviours' update pass is timed with only one set
// active: the graphs at rest, the graphs while a flow runs in each (a delay
// counting, a scene animation playing, a sound looping), the traced planets
// at rest (publishing their variables each frame), and the empty Updates. Prints each graph set's pass as a ratio to the empty
// Updates' pass (a host a behaviour), and the managed bytes a frame of each
// graph set allocates (goal 0).

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Classes/WalkthroughScene.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/Clock.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
std::unique_ptr<AppController> gApp;
double gClock = 0.0;
Ordel::GameObject* gGraphs = nullptr;
Ordel::GameObject* gEmpties = nullptr;
Ordel::GameObject* gPlanets = nullptr;

void Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        gClock += 1.0 / 60.0;
        SetMonotonicSecondsOverride(gClock);
        gApp->RepaintDisplayLink();
    }
}

// The driver's static method of the bench scripts; its int result, -1 for none.
int CallDriver(const char* method)
{
    MonoClass* klass = MonoManagerInstance()->FindClass("OrdelBench", "GraphBenchDriver");
    MonoMethod* found = klass != nullptr ? mono_class_get_method_from_name(klass, method, 0) : nullptr;
    if (found == nullptr)
        return -1;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(found, nullptr, nullptr, &exception);
    return exception == nullptr && result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

void Only(Ordel::GameObject* on)
{
    for (Ordel::GameObject* set : {gGraphs, gEmpties, gPlanets})
        if (set != on)
            set->Deactivate();
    on->Activate();
}

void UpdatePasses(benchmark::State& state)
{
    BehaviourManager& behaviours = GetBehaviourManager();
    for (auto _ : state)
        behaviours.Update();
}

bool gFlowsRunning = false;

void BM_EmptyUpdates(benchmark::State& state)
{
    Only(gEmpties);
    UpdatePasses(state);
}

void BM_GraphsAtRest(benchmark::State& state)
{
    Only(gGraphs);
    UpdatePasses(state);
}

// Ten traced graphs of a planet's size: their update publishes 31 rows
// under two keys each and polls 20 animations, no flow running.
void BM_TracedPlanetsAtRest(benchmark::State& state)
{
    Only(gPlanets);
    UpdatePasses(state);
}

void BM_GraphsWhileAFlowRuns(benchmark::State& state)
{
    Only(gGraphs);
    if (!gFlowsRunning)
        gFlowsRunning = CallDriver("StartFlows") > 0;
    UpdatePasses(state);
}

// Managed bytes a pass of a set allocates, over a hundred passes.
double BytesPerPass(Ordel::GameObject* set)
{
    Only(set);
    BehaviourManager& behaviours = GetBehaviourManager();
    for (int i = 0; i < 5; ++i)
        behaviours.Update();
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < 100; ++i)
        behaviours.Update();
    return double(GC_get_total_bytes() - before) / 100.0;
}
} // namespace

BENCHMARK(BM_EmptyUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphsAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphsWhileAFlowRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TracedPlanetsAtRest)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    SetMonotonicSecondsOverride(gClock);
    ShellOptions options;
    options.dataFolder = GRAPH_BENCH_DATA;
    gApp = StartInProcessPlayer(options);
    if (gApp == nullptr)
    {
        std::fprintf(stderr, "GraphBench: the player could not start on %s\n", GRAPH_BENCH_DATA);
        return 1;
    }
    // The graphs start, hook the scene and receive the start signal.
    Frames(10);
    std::string problem;
    gGraphs = FindWalkthroughObject("Graphs", problem);
    gEmpties = FindWalkthroughObject("Empties", problem);
    gPlanets = FindWalkthroughObject("Planets", problem);
    if (gGraphs == nullptr || gEmpties == nullptr || gPlanets == nullptr)
    {
        std::fprintf(stderr, "GraphBench: %s\n", problem.c_str());
        return 1;
    }
    const double restingBytes = BytesPerPass(gGraphs);
    const double planetBytes = BytesPerPass(gPlanets);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!gFlowsRunning)
    {
        std::fprintf(stderr, "GraphBench: no flow started in the graphs\n");
        return 1;
    }
    const double runningBytes = BytesPerPass(gGraphs);
    reporter.PrintYardstick("update pass of 100 graph hosts at rest (50 UnnamedGraphE, 50 UnnamedGraphG) / 100 empty script Updates",
                            "BM_GraphsAtRest", "BM_EmptyUpdates");
    reporter.PrintYardstick("update pass of 100 graph hosts while a flow runs in each UnnamedGraphE / 100 empty script Updates",
                            "BM_GraphsWhileAFlowRuns", "BM_EmptyUpdates");
    reporter.PrintYardstick("update pass of 10 traced planet-sized graphs (120 nodes, 31 published rows each) / 100 empty script Updates",
                            "BM_TracedPlanetsAtRest", "BM_EmptyUpdates");
    std::printf("Managed bytes a frame of the graphs allocate: %.0f at rest, %.0f while a flow runs, %.0f of the traced planets "
                "publishing (goal 0)\n",
                restingBytes, runningBytes, planetBytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
