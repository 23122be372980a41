// One player-loop frame with 1,000 behaviours in the update, fixed-update and
// late-update lists (one fixed step per frame, no subsystem slots filled),
// against a plain loop making the same 3,000 virtual calls, measured in the
// same run: a yardstick (the frame also runs the time manager, input and the
// delayed-call passes, which the loop does not). And a delayed call
// registered and cancelled among 1,000 and among 10,000 pending ones (a
// behaviour's start is registered on load and cancelled when it runs early):
// the cost per call at 10,000 over that at 1,000, near 1x when a cancel
// looks only at its object's calls. And a level's start: a wake-up and a
// start call registered for each of the 1,000 behaviours and run in one
// pass, against the same calls kept in a plain vector, sorted into due order
// and run in a loop (a yardstick: the manager also keeps each object's calls
// for the cancels and checks every call's mode and frame).

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Clock.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

enum { CLASS_BenchBehaviour = 216 };

// A behaviour whose updates only count.
class BenchBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(BenchBehaviour, Behaviour)

    BenchBehaviour(MemLabelId label, ObjectCreationMode mode)
        : Behaviour(label, mode), updateNode(this), fixedNode(this), lateNode(this)
    {
    }

    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
    void AddToManager() override
    {
        GetBehaviourManager().AddBehaviour(updateNode, 0);
        GetFixedBehaviourManager().AddBehaviour(fixedNode, 0);
        GetLateBehaviourManager().AddBehaviour(lateNode, 0);
    }
    void RemoveFromManager() override
    {
        updateNode.RemoveFromList();
        fixedNode.RemoveFromList();
        lateNode.RemoveFromList();
    }

    int calls = 0;
    BaseBehaviourManager::Node updateNode;
    BaseBehaviourManager::Node fixedNode;
    BaseBehaviourManager::Node lateNode;
};
IMPLEMENT_CLASS(BenchBehaviour)

namespace
{
const int kBehaviourCount = 1000;
const double kFrameSeconds = 0.02; // the default fixed delta: one fixed step a frame

std::vector<Behaviour*> gBehaviours;
double gClock = 0.0;

template<class T>
void MakeManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::GetClassIDStatic()));
    manager->Reset();
    SetGlobalManager(slot, manager);
}

void SetUpPlayer()
{
    RegisterAllClasses();
    const std::pair<int, int (*)()> classes[] = {{ClassID(TimeManager), &TimeManager::ClassRegistrar},
                                                 {ClassID(InputManager), &InputManager::ClassRegistrar},
                                                 {ClassID(DelayedCallManager), &DelayedCallManager::ClassRegistrar}};
    for (const std::pair<int, int (*)()>& entry : classes)
        if (Object::ClassIDToRTTI(entry.first) == nullptr)
            entry.second();
    BenchBehaviour::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    SetIsPlaying(true);

    SetMonotonicSecondsOverride(gClock);
    MakeManager<TimeManager>(ManagerContext::kTimeManager);
    MakeManager<InputManager>(ManagerContext::kInputManager);
    MakeManager<DelayedCallManager>(ManagerContext::kDelayedCallManager);
    TimeManagerInstance().ResetTime();

    for (int i = 0; i < kBehaviourCount; ++i)
    {
        Ordel::GameObject& gameObject = CreateGameObject("bench", false);
        gBehaviours.push_back(static_cast<Behaviour*>(AddComponent(gameObject, ClassID(BenchBehaviour))));
        gameObject.Activate();
    }
    PlayerLoop(); // the first frame after a reset has no time step
}

void BM_PlayerLoopFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        gClock += kFrameSeconds;
        SetMonotonicSecondsOverride(gClock);
        PlayerLoop();
    }
    state.counters["behaviours"] = GetBehaviourManager().GetBehaviourCount();
}

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (Behaviour* behaviour : gBehaviours)
            behaviour->FixedUpdate();
        for (Behaviour* behaviour : gBehaviours)
            behaviour->Update();
        for (Behaviour* behaviour : gBehaviours)
            behaviour->LateUpdate();
        benchmark::ClobberMemory();
    }
}

void NoDelayedCall(Object*, void*)
{
}
// Later than the frames of the player-loop case ever reach.
const float kNeverDue = 1e9f;

// `pending` calls on as many objects (cancels do not need the objects to
// exist), then each iteration registers one more call on one of them and
// cancels it: the pending count stays the same.
void BM_CancelCallDelayed(benchmark::State& state)
{
    const int pending = int(state.range(0));
    DelayedCallManager& manager = DelayedCallManagerInstance();
    manager.ClearAll();
    const int firstID = 1000001;
    for (int i = 0; i < pending; ++i)
        manager.CallDelayed(&NoDelayedCall, firstID + 2 * i, kNeverDue, nullptr, 0.0f, nullptr,
                            DelayedCallManager::kRunDynamicFrameRate);
    int next = 0;
    for (auto _ : state)
    {
        const int instanceID = firstID + 2 * next;
        next = next + 1 == pending ? 0 : next + 1;
        manager.CallDelayed(&NoDelayedCall, instanceID, kNeverDue, nullptr, 0.0f, nullptr,
                            DelayedCallManager::kRunDynamicFrameRate);
        benchmark::DoNotOptimize(manager.CancelCallDelayed(instanceID, &NoDelayedCall));
        // The object's first call went with it: put back, so every round
        // starts with the same calls.
        manager.CallDelayed(&NoDelayedCall, instanceID, kNeverDue, nullptr, 0.0f, nullptr,
                            DelayedCallManager::kRunDynamicFrameRate);
    }
    if (manager.GetPendingCount() != pending)
        state.SkipWithError("the pending count changed");
    manager.ClearAll();
}

// As a level's behaviours register them: wake-up at -1000, start at -10.
void BM_LevelStartCalls(benchmark::State& state)
{
    DelayedCallManager& manager = DelayedCallManagerInstance();
    manager.ClearAll();
    for (auto _ : state)
    {
        for (Behaviour* behaviour : gBehaviours)
        {
            manager.CallDelayed(&NoDelayedCall, behaviour->GetInstanceID(), -1000.0f, nullptr, 0.0f, nullptr,
                                DelayedCallManager::kRunStartupFrame);
            manager.CallDelayed(&NoDelayedCall, behaviour->GetInstanceID(), -10.0f, nullptr, 0.0f, nullptr,
                                DelayedCallManager::kRunStartupFrame);
        }
        manager.RunDue(DelayedCallManager::kRunStartupFrame);
    }
    if (manager.GetPendingCount() != 0)
        state.SkipWithError("calls were left pending");
}

struct PlainCall
{
    double time;
    int serial;
    int instanceID;
    DelayedCallManager::DelayedCall* call;
};

void BM_LevelStartCallsPlain(benchmark::State& state)
{
    std::vector<PlainCall> calls;
    calls.reserve(2 * gBehaviours.size());
    for (auto _ : state)
    {
        calls.clear();
        const double now = TimeManagerInstance().GetCurTime();
        int serial = 0;
        for (Behaviour* behaviour : gBehaviours)
        {
            calls.push_back({now - 1000.0, serial++, behaviour->GetInstanceID(), &NoDelayedCall});
            calls.push_back({now - 10.0, serial++, behaviour->GetInstanceID(), &NoDelayedCall});
        }
        std::sort(calls.begin(), calls.end(), [](const PlainCall& a, const PlainCall& b) {
            return a.time != b.time ? a.time < b.time : a.serial < b.serial;
        });
        for (const PlainCall& call : calls)
            if (Object* object = Object::FindLoadedObject(call.instanceID))
                call.call(object, nullptr);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerLoopFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CancelCallDelayed)->ArgName("pending")->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LevelStartCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStartCallsPlain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    SetUpPlayer();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.Time("BM_PlayerLoopFrame");
    if (frame > 0.0)
        std::printf("BM_PlayerLoopFrame: %.2f us per frame\n", frame);
    reporter.PrintYardstick("player loop frame with 1,000 behaviours / their 3,000 calls in a plain loop",
                            "BM_PlayerLoopFrame", "BM_PlainLoop");
    // Per call: each iteration is one register, one cancel and one register.
    reporter.PrintRatio("a delayed call registered and cancelled among 10,000 pending / among 1,000",
                        "BM_CancelCallDelayed/pending:10000", "BM_CancelCallDelayed/pending:1000", 1.5);
    reporter.PrintYardstick("a level's start: 2,000 wake-up and start calls registered and run / sorted and run from a vector",
                            "BM_LevelStartCalls", "BM_LevelStartCallsPlain");
    benchmark::Shutdown();
    return 0;
}
