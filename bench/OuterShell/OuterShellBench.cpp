// The outer shell's steady frame: the player in-process, headless at
// 480x320, on the game's data with the level loaded (its seven graphs held
// by the master, the HUD, the wall of parts), every frame the whole player
// loop. Prints the level's frame as a ratio to the same player's frame on
// the title menu, the milliseconds a frame takes, and the managed bytes a
// frame allocates (goal 0).

#include "Runtime/GameCode/Player.h"

#include "bench/BenchPlayer.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
using BenchPlayer::Frame;
using BenchPlayer::Frames;

void Frames(benchmark::State& state)
{
    for (auto _ : state)
        Frame();
}

void BM_TitleMenuFrame(benchmark::State& state)
{
    Frames(state);
}

void BM_OuterShellFrame(benchmark::State& state)
{
    Frames(state);
}

double MillisecondsPerFrame()
{
    const auto start = std::chrono::steady_clock::now();
    Frames(200);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 200.0;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!BenchPlayer::Start("OuterShellBench", OUTER_SHELL_DATA))
        return 1;
    // The title menu settles behind its fader.
    Frames(300);
    benchmark::RegisterBenchmark("BM_TitleMenuFrame", BM_TitleMenuFrame)->Unit(benchmark::kMillisecond);
    BenchRatioReporter menuReporter;
    benchmark::RunSpecifiedBenchmarks(&menuReporter);
    // The outer shell: loaded, its graphs started, the opening run out.
    if (!PlayerLoadLevel("OuterShell", -1, false))
        return BenchPlayer::Fail("the level OuterShell could not be loaded");
    Frames(600);
    const double milliseconds = MillisecondsPerFrame();
    Frames(5);
    const double bytes = ManagedBytesPerFrame(Frame, 100);
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("BM_OuterShellFrame", BM_OuterShellFrame)->Unit(benchmark::kMillisecond);
    BenchRatioReporter shellReporter;
    benchmark::RunSpecifiedBenchmarks(&shellReporter);
    // The title menu draws far less than the outer shell: a floor.
    std::printf("yardstick outer shell's steady frame at 480x320 / the title menu's: %.2fx\n",
                shellReporter.Time("BM_OuterShellFrame") / menuReporter.Time("BM_TitleMenuFrame"));
    std::printf("The outer shell's steady frame: %.2f ms\n", milliseconds);
    std::printf("figure managed bytes a steady frame of the outer shell allocates: %.0f (goal 0)\n", bytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
