// The cost of animating transforms: one frame of the animation manager over
// 100 objects, each playing a looping clip of three curves (rotation,
// position, scale), against evaluating the same 300 curves in a plain loop
// and writing them into the same transforms, in the same run. Prints the cost per animated transform per frame and the
// ratio of the two.

#include "Runtime/Animation/Tests/AnimatedCrowd.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
const int kObjects = 100;

AnimatedCrowd& Crowd()
{
    static std::unique_ptr<AnimatedCrowd> crowd;
    if (!crowd)
    {
        RegisterAllClasses();
        for (int (*registrar)() : {&AnimationClip::ClassRegistrar, &Animation::ClassRegistrar,
                                   &AnimationManager::ClassRegistrar})
            registrar();
        CallClassRegistrationCallbacks();
        InitializeAllClasses();
        SetIsPlaying(true);
        crowd.reset(new AnimatedCrowd(kObjects));
        crowd->Frame(0.0);
    }
    return *crowd;
}

double gTime = 0.0;

void BM_AnimationManagerFrame(benchmark::State& state)
{
    AnimatedCrowd& crowd = Crowd();
    for (auto _ : state)
    {
        gTime += 1.0 / 60.0;
        crowd.Frame(gTime);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_PlainCurveLoop(benchmark::State& state)
{
    AnimatedCrowd& crowd = Crowd();
    for (auto _ : state)
    {
        gTime += 1.0 / 60.0;
        crowd.PlainFrame(gTime);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_AnimationManagerFrame);
BENCHMARK(BM_PlainCurveLoop);
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.Time("BM_AnimationManagerFrame");
    if (frame > 0.0)
        std::printf("per animated transform per frame: %.1f ns (3 curves)\n", frame / kObjects);
    reporter.PrintRatio("animation manager frame / the same curves in a plain loop", "BM_AnimationManagerFrame",
                        "BM_PlainCurveLoop", 3.5);
    benchmark::Shutdown();
    return 0;
}
