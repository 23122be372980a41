// Nanoseconds per internal call of value-type property getters and setters
// (Time.deltaTime, Time.timeScale, Input.mousePosition,
// Input.compositionCursorPos), per Transform.position get and set round trip
// and per Object == of two live objects, made from a script loop, against
// calling the same native bindings directly from a C++ loop. Prints managed /
// direct for each.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

float OrdelEngine_Time_get_deltaTime();
void OrdelEngine_Time_set_timeScale(float value);
void OrdelEngine_Input_get_mousePosition(Vector3f* value);
void OrdelEngine_Input_INTERNAL_set_compositionCursorPos(const Vector2f* value);
void OrdelEngine_Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value);
void OrdelEngine_Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value);
MonoBoolean OrdelEngine_Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs);

namespace
{
const int kCallsPerLoop = 1000;
MonoClass* g_Loops = NULL;
// Adjusted real time per loop of kCallsPerLoop calls, in nanoseconds.
std::map<std::string, double> g_Nanoseconds;

// Called through pointers the compiler cannot see through, like the runtime's
// calls into the bindings.
float (*volatile g_GetDeltaTime)() = &OrdelEngine_Time_get_deltaTime;
void (*volatile g_SetTimeScale)(float) = &OrdelEngine_Time_set_timeScale;
void (*volatile g_GetMousePosition)(Vector3f*) = &OrdelEngine_Input_get_mousePosition;
void (*volatile g_SetCompositionCursor)(const Vector2f*) = &OrdelEngine_Input_INTERNAL_set_compositionCursorPos;
void (*volatile g_GetPosition)(MonoObject*, Vector3f*) = &OrdelEngine_Transform_INTERNAL_get_position;
void (*volatile g_SetPosition)(MonoObject*, const Vector3f*) = &OrdelEngine_Transform_INTERNAL_set_position;
MonoBoolean (*volatile g_Compare)(MonoObject*, MonoObject*) = &OrdelEngine_Object_CompareBaseObjects;
// The twins the script loops use, for the direct loops.
MonoObject* g_Transform = NULL;
MonoObject* g_Other = NULL;

template<class T>
T* MakeManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::GetClassIDStatic()));
    manager->Reset();
    SetGlobalManager(slot, manager);
    return manager;
}

bool Start()
{
    const std::string dataFolder = EXPORT_BENCH_DATA;
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    RegisterAllClasses();
    if (Object::ClassIDToRTTI(ClassID(TimeManager)) == NULL)
        TimeManager::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(InputManager)) == NULL)
        InputManager::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(MonoManager)) == NULL)
        MonoManager::ClassRegistrar();
    RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    MakeManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MakeManager<InputManager>(ManagerContext::kInputManager);

    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "ExportBenchScripts.dll"});
    manager->PostLoad(kPostLoadFromFile);
    g_Loops = manager->FindClass("OrdelBench", "Loops");
    if (g_Loops == NULL)
        return false;
    g_Transform = CallStaticMethodLogged(mono_class_get_method_from_name(g_Loops, "Setup", 0), NULL);
    Transform* other = FindTransformWithPath("Other");
    g_Other = other != NULL ? ObjectToScriptingObject(other->GetGameObjectPtr()) : NULL;
    return g_Transform != NULL && g_Other != NULL;
}

void RunManaged(benchmark::State& state, const char* loop)
{
    MonoMethod* method = mono_class_get_method_from_name(g_Loops, loop, 1);
    int count = kCallsPerLoop;
    for (auto _ : state)
    {
        void* arguments[] = {&count};
        MonoObject* result = CallStaticMethodLogged(method, arguments);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Managed_DeltaTimeGet(benchmark::State& state) { RunManaged(state, "DeltaTime"); }
void BM_Managed_TimeScaleSet(benchmark::State& state) { RunManaged(state, "SetTimeScale"); }
void BM_Managed_MousePositionGet(benchmark::State& state) { RunManaged(state, "MousePosition"); }
void BM_Managed_CompositionCursorSet(benchmark::State& state) { RunManaged(state, "SetCompositionCursor"); }
void BM_Managed_PositionRoundTrip(benchmark::State& state) { RunManaged(state, "PositionRoundTrip"); }
void BM_Managed_ObjectEquality(benchmark::State& state) { RunManaged(state, "ObjectEquality"); }

void BM_Direct_PositionRoundTrip(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerLoop; ++i)
        {
            Vector3f position;
            g_GetPosition(g_Transform, &position);
            g_SetPosition(g_Transform, &position);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Direct_ObjectEquality(benchmark::State& state)
{
    for (auto _ : state)
    {
        int equal = 0;
        for (int i = 0; i < kCallsPerLoop; ++i)
            equal += g_Compare(g_Transform, g_Other);
        benchmark::DoNotOptimize(equal);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Direct_DeltaTimeGet(benchmark::State& state)
{
    for (auto _ : state)
    {
        float sum = 0.0F;
        for (int i = 0; i < kCallsPerLoop; ++i)
            sum += g_GetDeltaTime();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Direct_TimeScaleSet(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerLoop; ++i)
            g_SetTimeScale(1.0F);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Direct_MousePositionGet(benchmark::State& state)
{
    for (auto _ : state)
    {
        float sum = 0.0F;
        for (int i = 0; i < kCallsPerLoop; ++i)
        {
            Vector3f position;
            g_GetMousePosition(&position);
            sum += position.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_Direct_CompositionCursorSet(benchmark::State& state)
{
    Vector2f position(1.0F, 2.0F);
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerLoop; ++i)
            g_SetCompositionCursor(&position);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            g_Nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};
} // namespace

BENCHMARK(BM_Direct_DeltaTimeGet);
BENCHMARK(BM_Managed_DeltaTimeGet);
BENCHMARK(BM_Direct_TimeScaleSet);
BENCHMARK(BM_Managed_TimeScaleSet);
BENCHMARK(BM_Direct_MousePositionGet);
BENCHMARK(BM_Managed_MousePositionGet);
BENCHMARK(BM_Direct_CompositionCursorSet);
BENCHMARK(BM_Managed_CompositionCursorSet);
BENCHMARK(BM_Direct_PositionRoundTrip);
BENCHMARK(BM_Managed_PositionRoundTrip);
BENCHMARK(BM_Direct_ObjectEquality);
BENCHMARK(BM_Managed_ObjectEquality);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Start())
    {
        std::fprintf(stderr, "The managed runtime or the bench assemblies could not be loaded.\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const names[] = {"DeltaTimeGet", "TimeScaleSet", "MousePositionGet", "CompositionCursorSet",
                                 "PositionRoundTrip", "ObjectEquality"};
    for (const char* name : names)
    {
        double direct = g_Nanoseconds[std::string("BM_Direct_") + name];
        double managed = g_Nanoseconds[std::string("BM_Managed_") + name];
        if (direct > 0.0 && managed > 0.0)
            std::printf("%s: %.2f ns per operation from a script, %.2f ns through the same native functions called directly, ratio %.1fx\n", name,
                        managed / kCallsPerLoop, direct / kCallsPerLoop, managed / direct);
    }
    benchmark::Shutdown();
    CleanupScriptingRuntime();
    return 0;
}
