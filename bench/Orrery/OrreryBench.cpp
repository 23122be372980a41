// The orrery's steady frame: the player in-process, headless, at 480x320
// (landscape), in the orrery level at rest after its start, its five graph
// hosts running (the scene graph holding the light beam and its timer, the
// four traced planets). Each case runs whole frames through the shell's
// display-link tick: the level as it is; the same while the level's first
// movie plays full screen (started again whenever it ends); and the same
// level with its graph hosts switched off. Prints what the graphs add as a
// yardstick (the frame without them does less), the frame's main-thread
// time with its graphs and with the movie against the frame budget, and the
// managed bytes a frame allocates with and without the movie (goal 0).

#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"

#include "bench/BenchPlayer.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace
{
using BenchPlayer::Frame;
using BenchPlayer::Hosts;
const char* const kMovie = "Movies/OrreryDawn.ogv";

void MovieFrame()
{
    if (!IsFullScreenMoviePlaying())
        StartFullScreenMovie(kMovie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    Frame();
}

void BM_OrreryFrame(benchmark::State& state)
{
    Hosts(true);
    for (auto _ : state)
        Frame();
}

void BM_OrreryFrameWithTheMovie(benchmark::State& state)
{
    Hosts(true);
    for (auto _ : state)
        MovieFrame();
    StopFullScreenMovie();
}

void BM_OrreryFrameWithoutItsGraphs(benchmark::State& state)
{
    Hosts(false);
    for (auto _ : state)
        Frame();
    Hosts(true);
}
} // namespace

BENCHMARK(BM_OrreryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrreryFrameWithTheMovie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrreryFrameWithoutItsGraphs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!BenchPlayer::Start("OrreryBench", ORRERY_BENCH_DATA))
        return 1;
    // The level loads, fades in and its graphs start and hook the scene.
    BenchPlayer::Frames(240);
    if (!BenchPlayer::FindHosts({"Orrery Graph", "Mercury Graph", "Venus Graph", "Earth Graph", "Mars Graph"}))
        return 1;
    const double restingBytes = ManagedBytesPerFrame(Frame, 120);
    StartFullScreenMovie(kMovie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    if (!IsFullScreenMoviePlaying())
        return BenchPlayer::Fail(std::string("the movie ") + kMovie + " does not play");
    // The movie's first frames decoded before the count.
    for (int i = 0; i < 5; ++i)
        MovieFrame();
    const double movieBytes = ManagedBytesPerFrame(MovieFrame, 120);
    StopFullScreenMovie();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The frame without its graph hosts runs none of their work: what they
    // add is a yardstick, and the frame itself answers to the frame budget.
    reporter.PrintYardstick("orrery frame at 480x320 headless with its 5 graph hosts / the same frame without them",
                            "BM_OrreryFrame", "BM_OrreryFrameWithoutItsGraphs");
    if (reporter.Time("BM_OrreryFrame") > 0.0)
        std::printf("figure orrery frame at 480x320 headless with its 5 graph hosts, main thread: %.2f ms (goal <= 16.7 ms)\n",
                    reporter.Time("BM_OrreryFrame"));
    // A full-screen movie is all the screen shows: the level's scene is not
    // drawn under it, so the frame is no same-work match for the orrery's.
    if (reporter.Time("BM_OrreryFrameWithTheMovie") > 0.0)
        std::printf("figure orrery frame at 480x320 headless while its movie plays, main thread: %.2f ms (goal <= 16.7 ms)\n",
                    reporter.Time("BM_OrreryFrameWithTheMovie"));
    std::printf("figure managed bytes a frame of the orrery allocates at rest: %.0f (goal 0)\n", restingBytes);
    std::printf("figure managed bytes a frame of the orrery allocates while its movie plays: %.0f (goal 0)\n", movieBytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
