// Script behaviours' Update, against the same managed method called through
// a bare unmanaged thunk, in the same run:
//  - one Update dispatch (the behaviour list's call of one behaviour: start
//    check, active check, the method table's thunk, exception check) against
//    one bare thunk call of that behaviour's Update;
//  - an empty frame (the player loop with nothing but 1,000 script behaviours
//    with Update) against the same work done bare: the same frame with the
//    behaviours disabled (the loop's own passes) plus a plain loop over the
//    1,000 behaviours' thunks (their Updates).
// And a scene search for the 10 behaviours of one script class among 1,010
// (what a level's scripts ask in their Awake and Start) against making the
// array of those 10 twins alone: a yardstick, since the search also has to
// pass over the other 1,000.

#include "bench/BenchRatio.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"

#include <cstdio>
#include <vector>

namespace
{
const int kBehaviourCount = 1000;

typedef void (*UpdateThunk)(MonoObject*, MonoException**);

const int kRareCount = 10;

std::vector<MonoBehaviour*> g_Behaviours;
std::vector<MonoObject*> g_RareTwins;
MonoClass* g_RareClass = NULL;
UpdateThunk g_UpdateThunk = NULL;

bool StartScripting()
{
    const std::string dataFolder = SCRIPTING_BENCH_DATA;
    // The engine API's calls, as the player registers them.
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    RegisterAllClasses();
    RegisterScriptingClasses();
    if (Object::ClassIDToRTTI(ClassID(TimeManager)) == NULL)
        TimeManager::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    SetIsPlaying(true);
    MakeGlobalManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "ScriptingBenchGame.dll"});
    manager->PostLoad(kPostLoadFromFile);
    MonoClass* counter = manager->FindClass("OrdelBench", "Counter");
    if (counter == nullptr)
        return false;
    MonoScript* script = CreateMonoScriptForClass(counter);
    for (int i = 0; i < kBehaviourCount; ++i)
    {
        Ordel::GameObject& gameObject = CreateGameObject("Counter", true);
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), script));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            return false;
        g_Behaviours.push_back(behaviour);
    }
    g_RareClass = manager->FindClass("OrdelBench", "Rare");
    MonoScript* rare = g_RareClass != nullptr ? CreateMonoScriptForClass(g_RareClass) : nullptr;
    if (rare == nullptr)
        return false;
    // Made between the counters, as a level's objects of a class are.
    for (int i = 0; i < kRareCount; ++i)
    {
        Ordel::GameObject& gameObject = CreateGameObject("Rare", true);
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), rare));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            return false;
        g_RareTwins.push_back(behaviour->GetInstance());
    }
    g_UpdateThunk = reinterpret_cast<UpdateThunk>(mono_method_get_unmanaged_thunk(script->GetMethod(kScriptUpdate)));
    // The first frame runs Start; the benchmarks see steady frames.
    PlayerLoop();
    return g_UpdateThunk != NULL && GetBehaviourManager().GetBehaviourCount() == kBehaviourCount;
}

void BM_BareThunkUpdate(benchmark::State& state)
{
    MonoObject* instance = g_Behaviours[0]->GetInstance();
    for (auto _ : state)
    {
        MonoException* exception = NULL;
        g_UpdateThunk(instance, &exception);
        benchmark::DoNotOptimize(exception);
    }
}

void BM_UpdateDispatch(benchmark::State& state)
{
    Behaviour* behaviour = g_Behaviours[0];
    for (auto _ : state)
    {
        behaviour->Update();
        benchmark::ClobberMemory();
    }
}

void BM_PlainThunkLoop(benchmark::State& state)
{
    std::vector<MonoObject*> instances;
    for (MonoBehaviour* behaviour : g_Behaviours)
        instances.push_back(behaviour->GetInstance());
    for (auto _ : state)
    {
        for (MonoObject* instance : instances)
        {
            MonoException* exception = NULL;
            g_UpdateThunk(instance, &exception);
            benchmark::DoNotOptimize(exception);
        }
    }
}

void BM_FindObjectsOfOneClass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FindAllObjectsOfType(g_RareClass, 1));
    MonoArray* found = FindAllObjectsOfType(g_RareClass, 1);
    if (found == NULL || GetScriptingArrayLength(found) != kRareCount)
        state.SkipWithError("the search did not find the 10 behaviours");
}

void BM_ArrayOfTheFoundTwins(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateScriptingObjectArray(g_RareTwins.data(), kRareCount, g_RareClass));
}

void BM_EmptyFrame(benchmark::State& state)
{
    for (auto _ : state)
        PlayerLoop();
}

// The frame's passes without the behaviours' calls: every behaviour disabled
// (out of the update lists) for the run, enabled again after it.
void BM_FrameWithTheBehavioursDisabled(benchmark::State& state)
{
    for (MonoBehaviour* behaviour : g_Behaviours)
        behaviour->SetEnabled(false);
    for (auto _ : state)
        PlayerLoop();
    for (MonoBehaviour* behaviour : g_Behaviours)
        behaviour->SetEnabled(true);
    if (GetBehaviourManager().GetBehaviourCount() != kBehaviourCount)
        state.SkipWithError("the behaviours did not come back to the update list");
}
} // namespace

BENCHMARK(BM_BareThunkUpdate);
BENCHMARK(BM_UpdateDispatch);
BENCHMARK(BM_PlainThunkLoop);
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithTheBehavioursDisabled);
BENCHMARK(BM_FindObjectsOfOneClass);
BENCHMARK(BM_ArrayOfTheFoundTwins);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!StartScripting())
    {
        std::fprintf(stderr, "The scripting runtime or the bench scripts could not be set up.\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Update dispatch / bare thunk call of the same Update", "BM_UpdateDispatch", "BM_BareThunkUpdate", 1.3);
    // The bare work of the frame: its passes with nothing to call, and the
    // 1,000 Updates through their thunks.
    const double bare = reporter.Time("BM_FrameWithTheBehavioursDisabled") + reporter.Time("BM_PlainThunkLoop");
    if (reporter.Time("BM_EmptyFrame") > 0.0 && reporter.Time("BM_FrameWithTheBehavioursDisabled") > 0.0 &&
        reporter.Time("BM_PlainThunkLoop") > 0.0)
        std::printf("ratio empty frame with 1,000 script behaviours / (the same frame with them disabled + a plain loop "
                    "over their Update thunks): %.2fx (goal <= 1.50x)\n",
                    reporter.Time("BM_EmptyFrame") / bare);
    reporter.PrintYardstick("a scene search for 10 behaviours of one class among 1,010 / the array of the 10 found",
                            "BM_FindObjectsOfOneClass", "BM_ArrayOfTheFoundTwins");
    benchmark::Shutdown();
    return 0;
}
