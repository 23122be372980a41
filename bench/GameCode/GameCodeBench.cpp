// One player-loop frame with 1,000 behaviours in the update, fixed-update and
// late-update lists (one fixed step per frame, no subsystem slots filled),
// against a plain loop making the same 3,000 virtual calls, measured in the
// same run. The program ends by printing the frame's cost as a ratio of the
// plain loop's.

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

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerLoopFrame)->Unit(benchmark::kMicrosecond);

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
    reporter.PrintRatio("player loop frame with 1,000 behaviours / the same 3,000 calls in a plain loop",
                        "BM_PlayerLoopFrame", "BM_PlainLoop", 0.0);
    benchmark::Shutdown();
    return 0;
}
