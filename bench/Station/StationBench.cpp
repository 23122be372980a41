// The station's steady frame: the player in-process, headless at 480 x 320
// points, on the game's data with the station first, in the station at rest
// (its two graphs hooked, nothing moving), a whole frame each (scripts,
// animation, the HUD, drawing). Against the same level with the two graph
// hosts switched off, it prints what the graphs add to the frame as a
// yardstick (the frame without them does less), the frame's main-thread time
// against the frame budget, and the managed bytes a frame allocates with
// them (goal 0).

#include "Runtime/GameCode/Player.h"

#include "bench/BenchPlayer.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace
{
using BenchPlayer::Frame;
using BenchPlayer::Frames;
using BenchPlayer::Hosts;

void BM_StationFrame(benchmark::State& state)
{
    Hosts(true);
    for (auto _ : state)
        Frame();
}

void BM_StationFrameWithoutItsGraphs(benchmark::State& state)
{
    Hosts(false);
    for (auto _ : state)
        Frame();
    Hosts(true);
}
} // namespace

BENCHMARK(BM_StationFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationFrameWithoutItsGraphs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!BenchPlayer::Start("StationBench", STATION_DATA))
        return 1;
    // The title menu, then the station opened directly; its fade and its
    // graphs' start over before anything is timed.
    Frames(30);
    if (!PlayerLoadLevel("Station", -1, false))
        return BenchPlayer::Fail("the station could not be loaded");
    Frames(240);
    if (!BenchPlayer::FindHosts({"Barrier Graph", "Mechanism Graph"}))
        return 1;
    const double bytes = ManagedBytesPerFrame(Frame);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The frame with its graph hosts off runs none of their work: what they
    // add is a yardstick, and the frame itself answers to the frame budget.
    reporter.PrintYardstick("the station's frame at 480 x 320 / the same frame with its two graph hosts off",
                            "BM_StationFrame", "BM_StationFrameWithoutItsGraphs");
    if (reporter.Time("BM_StationFrame") > 0.0)
        std::printf("figure the station's frame at 480 x 320 with its two graph hosts, main thread: %.2f ms (goal <= 16.7 ms)\n",
                    reporter.Time("BM_StationFrame"));
    std::printf("figure managed bytes allocated per frame of the station at rest: %.0f (goal 0)\n", bytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
