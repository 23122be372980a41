// 300 graph hosts at rest (their event nodes hooked, their time-based nodes
// idle) against 300 behaviours with an empty Update: the update pass of each
// set, timed in the same run, and the managed bytes a frame of the graphs
// allocates (the aim is none). Prints the time of a graph frame as a ratio to
// the empty Updates' and the bytes per frame.

#include "bench/BenchRatio.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/TagManager.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Utilities/File.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kGraphCount = 300;
std::vector<Ordel::GameObject*> g_Graphs;
std::vector<Ordel::GameObject*> g_Empties;

MonoScript* Script(MonoManager& manager, const char* nameSpace, const char* name)
{
    MonoClass* klass = manager.FindClass(nameSpace, name);
    return klass != nullptr ? CreateMonoScriptForClass(klass) : nullptr;
}

bool StartScripting()
{
    const std::string dataFolder = VISUAL_SCRIPTING_BENCH_DATA;
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    SetIsPlaying(true);
    // The managers the behaviours reach: time, delayed calls (starts), input and tags.
    MakeGlobalManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MakeGlobalManager<DelayedCallManager>(ManagerContext::kDelayedCallManager);
    MakeGlobalManager<InputManager>(ManagerContext::kInputManager);
    MakeGlobalManager<TagManager>(ManagerContext::kTagManager);
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "kSpliceRuntime.dll", "VisualScriptingBenchGame.dll"});
    manager->PostLoad(kPostLoadFromFile);
    MonoScript* registry = Script(*manager, "", "GraphObjectRegistry");
    MonoScript* host = Script(*manager, "OrdelBench", "IdleGraphHost");
    MonoScript* empty = Script(*manager, "OrdelBench", "EmptyUpdate");
    if (registry == nullptr || host == nullptr || empty == nullptr)
        return false;
    if (AddComponent(CreateGameObject("Master", true), ClassID(MonoBehaviour), registry) == nullptr)
        return false;
    for (int i = 0; i < kGraphCount; ++i)
    {
        g_Graphs.push_back(&CreateGameObject("Graph", true));
        g_Empties.push_back(&CreateGameObject("Empty", true));
        if (AddComponent(*g_Graphs.back(), ClassID(MonoBehaviour), host) == nullptr
            || AddComponent(*g_Empties.back(), ClassID(MonoBehaviour), empty) == nullptr)
            return false;
    }
    return true;
}

// Only one set is active at a time: the update pass runs just its behaviours.
void Activate(std::vector<Ordel::GameObject*>& on, std::vector<Ordel::GameObject*>& off)
{
    for (Ordel::GameObject* gameObject : off)
        gameObject->Deactivate();
    for (Ordel::GameObject* gameObject : on)
        gameObject->Activate();
}

void UpdatePasses(benchmark::State& state)
{
    BehaviourManager& behaviours = GetBehaviourManager();
    for (auto _ : state)
        behaviours.Update();
}

void BM_EmptyUpdates(benchmark::State& state)
{
    Activate(g_Empties, g_Graphs);
    UpdatePasses(state);
}

void BM_IdleGraphs(benchmark::State& state)
{
    Activate(g_Graphs, g_Empties);
    UpdatePasses(state);
}

// Managed bytes per update pass of the graphs at rest, after frames that let
// them start, hook their nodes and receive the start event.
double GraphBytesPerFrame()
{
    Activate(g_Graphs, g_Empties);
    for (int i = 0; i < 5; ++i)
        GetBehaviourManager().Update();
    const int kCountedFrames = 100;
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < kCountedFrames; ++i)
        GetBehaviourManager().Update();
    return double(GC_get_total_bytes() - before) / kCountedFrames;
}
} // namespace

BENCHMARK(BM_EmptyUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleGraphs)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!StartScripting())
    {
        std::fprintf(stderr, "The scripting runtime or the bench scripts could not be set up.\n");
        return 1;
    }
    const double bytesPerFrame = GraphBytesPerFrame();
    // The registry, the hosts, the empty behaviours, two event nodes per
    // graph and the master's start event.
    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjects(ClassID(MonoBehaviour), &behaviours);
    if (behaviours.size() != size_t(1 + 4 * kGraphCount + 1))
    {
        std::fprintf(stderr, "The graphs did not hook their event nodes (%d behaviours).\n", int(behaviours.size()));
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time in the cases' unit, microseconds.
    const double graphMicroseconds = reporter.Time("BM_IdleGraphs");
    if (graphMicroseconds > 0.0)
        std::printf("Update pass of %d idle graph hosts: %.3f ms\n", kGraphCount, graphMicroseconds / 1000.0);
    reporter.PrintYardstick("update pass of 300 idle graph hosts / 300 empty script Updates", "BM_IdleGraphs", "BM_EmptyUpdates");
    std::printf("figure managed bytes allocated per frame by 300 idle graph hosts: %.0f (goal 0)\n", bytesPerFrame);
    benchmark::Shutdown();
    return 0;
}
