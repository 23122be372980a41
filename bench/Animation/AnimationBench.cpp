// The cost of animating transforms: one frame of the animation manager over
// 100 objects, each playing a looping clip of three curves (rotation,
// position, scale), against evaluating the same 300 curves into a plain array
// in the same run. Prints the cost per animated transform per frame and the
// ratio of the two.

#include "Runtime/Animation/Tests/AnimatedCrowd.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
        benchmark::DoNotOptimize(crowd.poses.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_AnimationManagerFrame);
BENCHMARK(BM_PlainCurveLoop);
BENCHMARK(BM_AnimationManagerFrame);
BENCHMARK(BM_PlainCurveLoop);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
            {
                // Repeated cases keep their fastest run.
                double& best = m_Times[run.benchmark_name()];
                const double time = run.GetAdjustedCPUTime();
                if (best == 0.0 || time < best)
                    best = time;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    double Time(const char* name) const
    {
        auto it = m_Times.find(name);
        return it != m_Times.end() ? it->second : 0.0;
    }

private:
    std::map<std::string, double> m_Times;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.Time("BM_AnimationManagerFrame");
    const double plain = reporter.Time("BM_PlainCurveLoop");
    if (frame > 0.0 && plain > 0.0)
    {
        std::printf("per animated transform per frame: %.1f ns (3 curves)\n", frame / kObjects);
        std::printf("ratio BM_AnimationManagerFrame / BM_PlainCurveLoop: %.2f\n", frame / plain);
    }
    benchmark::Shutdown();
    return 0;
}
