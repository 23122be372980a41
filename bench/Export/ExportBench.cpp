// Engine bindings called from C#, against bare internal calls of the same
// signatures called from the same C# loops in the same run: the cost the
// generated glue (receiver check, argument conversion) and the engine work
// add to the runtime's own internal-call transition. Transform.position get
// against a bare (Transform, out Vector3) call carries the goal; position
// set, Time.deltaTime and Object == are printed beside it.

#include "bench/BenchRatio.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/File.h"

#include <cstdio>

namespace
{
// Times C# loops that call engine bindings against C# loops that call the four plain functions
// below through the same internal-call route. main runs Start once; it registers both sets of
// calls, brings up the managed runtime and the engine's classes, and leaves the class holding the
// loops in g_Loops. Each benchmark then hands a method name to RunLoop, which looks it up in that
// class and invokes it. Once all have run, main prints each engine time as a ratio of its bare
// partner's.
const int kCallsPerLoop = 1000;
// Set by Start and read by RunLoop; main exits when Start fails, so no benchmark runs while this
// is NULL.
MonoClass* g_Loops = NULL;

// Stores constants and ignores the receiver, so little beyond the transition itself is timed.
void BareGetPosition(MonoObject*, Vector3f* value)
{
    *value = Vector3f(1.0F, 2.0F, 3.0F);
}

void BareSetPosition(MonoObject*, const Vector3f* value)
{
    // Keeps the compiler from treating the value as unused, since nothing else here reads it.
    benchmark::DoNotOptimize(*value);
}

float BareGetFloat()
{
    return 0.5F;
}

// Compares the two references only and reads neither object, so null arguments are fine.
MonoBoolean BareCompare(MonoObject* lhs, MonoObject* rhs)
{
    return lhs == rhs;
}

// Each function must match the parameters of its C# method: out and ref Vector3 arrive as
// pointers.
const ScriptingInternalCall kBareCalls[] = {
    {"OrdelBench.Bare::GetPosition", (const void*)&BareGetPosition},
    {"OrdelBench.Bare::SetPosition", (const void*)&BareSetPosition},
    {"OrdelBench.Bare::GetFloat", (const void*)&BareGetFloat},
    {"OrdelBench.Bare::Compare", (const void*)&BareCompare},
};

bool Start()
{
    const std::string dataFolder = EXPORT_BENCH_DATA;
    RegisterExportInternalCalls();
    RegisterInternalCallTable(kBareCalls, sizeof(kBareCalls) / sizeof(kBareCalls[0]));
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    RegisterAllClasses();
    // The check avoids registering a class a second time if it already has its RTTI.
    if (Object::ClassIDToRTTI(ClassID(TimeManager)) == NULL)
        TimeManager::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(InputManager)) == NULL)
        InputManager::ClassRegistrar();
    RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    MakeGlobalManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MakeGlobalManager<InputManager>(ManagerContext::kInputManager);

    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "ExportBenchScripts.dll"});
    manager->PostLoad(kPostLoadFromFile);
    g_Loops = manager->FindClass("OrdelBench", "Loops");
    if (g_Loops == NULL)
        return false;
    MonoObject* exception = NULL;
    // Setup takes no arguments and no receiver. An exception it throws comes back through the
    // pointer and makes Start fail before anything is timed.
    InvokeScriptingMethod(mono_class_get_method_from_name(g_Loops, "Setup", 0), NULL, NULL, &exception);
    return exception == NULL;
}

// One invoke of a C# loop of kCallsPerLoop calls per iteration.
void RunLoop(benchmark::State& state, const char* loop)
{
    // Looked up once, outside the timed loop; the name must belong to a method with one parameter.
    MonoMethod* method = mono_class_get_method_from_name(g_Loops, loop, 1);
    int count = kCallsPerLoop;
    for (auto _ : state)
    {
        // An int argument is passed as a pointer to its value, so count has to outlive the call.
        void* arguments[] = {&count};
        MonoObject* exception = NULL;
        benchmark::DoNotOptimize(InvokeScriptingMethod(method, NULL, arguments, &exception));
    }
    // Counts calls, not invokes: 50 iterations report 50,000 items. The cost of the single invoke
    // is spread over 1000 calls.
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_PositionGet(benchmark::State& state) { RunLoop(state, "PositionGet"); }
void BM_BarePositionGet(benchmark::State& state) { RunLoop(state, "BarePositionGet"); }
void BM_PositionSet(benchmark::State& state) { RunLoop(state, "PositionSet"); }
void BM_BarePositionSet(benchmark::State& state) { RunLoop(state, "BarePositionSet"); }
void BM_DeltaTime(benchmark::State& state) { RunLoop(state, "DeltaTime"); }
void BM_BareFloat(benchmark::State& state) { RunLoop(state, "BareFloat"); }
void BM_ObjectEquality(benchmark::State& state) { RunLoop(state, "ObjectEquality"); }
void BM_BareEquality(benchmark::State& state) { RunLoop(state, "BareEquality"); }
} // namespace

// The function's name becomes the benchmark's name, which main repeats as a string to find its
// time.
BENCHMARK(BM_PositionGet);
BENCHMARK(BM_BarePositionGet);
BENCHMARK(BM_PositionSet);
BENCHMARK(BM_BarePositionSet);
BENCHMARK(BM_DeltaTime);
BENCHMARK(BM_BareFloat);
BENCHMARK(BM_ObjectEquality);
BENCHMARK(BM_BareEquality);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!Start())
    {
        std::fprintf(stderr, "The managed runtime or the bench assemblies could not be loaded.\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The last argument is the goal for the ratio: if the bare loop takes 10 us, 13 us for the
    // engine's loop just meets 1.3.
    reporter.PrintRatio("Transform.position get from C# / bare (Transform, out Vector3) internal call from C#",
                        "BM_PositionGet", "BM_BarePositionGet", 1.3);
    reporter.PrintRatio("Transform.position set from C# / bare (Transform, ref Vector3) internal call from C#",
                        "BM_PositionSet", "BM_BarePositionSet", 1.8);
    reporter.PrintRatio("Time.deltaTime from C# / bare float internal call from C#", "BM_DeltaTime", "BM_BareFloat", 1.5);
    reporter.PrintRatio("Object == of two live objects from C# / bare (Object, Object) bool internal call from C#",
                        "BM_ObjectEquality", "BM_BareEquality", 1.0);
    benchmark::Shutdown();
    CleanupScriptingRuntime();
    return 0;
}
