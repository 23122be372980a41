// The cost of one Update dispatch through the scripting runtime (behaviour
// list -> script behaviour -> method table -> managed Update) for 1,000
// script behaviours, against 1,000 direct C++ virtual calls doing the same
// work. Prints the ratio script dispatch / virtual call.

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Utilities/File.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
const int kBehaviourCount = 1000;
double g_VirtualSeconds = 0.0;
double g_ScriptSeconds = 0.0;

struct Updatable
{
    virtual ~Updatable() {}
    virtual void Update() = 0;
};

int g_NativeUpdates = 0;

struct NativeCounter : Updatable
{
    __attribute__((noinline)) void Update() override { ++g_NativeUpdates; }
};

bool StartScripting()
{
    const std::string dataFolder = SCRIPTING_BENCH_DATA;
    // The engine API's calls, as the player registers them.
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    RegisterAllClasses();
    RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    SetIsPlaying(true);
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
        if (AddComponent(gameObject, ClassID(MonoBehaviour), script) == nullptr)
            return false;
    }
    return GetBehaviourManager().GetBehaviourCount() == kBehaviourCount;
}

void BM_VirtualUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<Updatable>> objects;
    for (int i = 0; i < kBehaviourCount; ++i)
        objects.emplace_back(new NativeCounter());
    for (auto _ : state)
    {
        for (const std::unique_ptr<Updatable>& object : objects)
            object->Update();
        benchmark::DoNotOptimize(g_NativeUpdates);
    }
}

void BM_ScriptUpdate(benchmark::State& state)
{
    for (auto _ : state)
        GetBehaviourManager().Update();
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.benchmark_name().find("BM_VirtualUpdate") != std::string::npos)
                g_VirtualSeconds = run.GetAdjustedRealTime();
            else if (run.benchmark_name().find("BM_ScriptUpdate") != std::string::npos)
                g_ScriptSeconds = run.GetAdjustedRealTime();
        }
    }
};
} // namespace

BENCHMARK(BM_VirtualUpdate);
BENCHMARK(BM_ScriptUpdate);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!StartScripting())
    {
        std::fprintf(stderr, "The scripting runtime or the bench scripts could not be set up.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_VirtualSeconds > 0.0 && g_ScriptSeconds > 0.0)
        std::printf("Update of %d script behaviours against %d C++ virtual calls (script / virtual): %.1fx\n",
                    kBehaviourCount, kBehaviourCount, g_ScriptSeconds / g_VirtualSeconds);
    benchmark::Shutdown();
    return 0;
}
