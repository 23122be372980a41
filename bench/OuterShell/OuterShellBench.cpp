// The outer shell's steady frame: the player in-process, headless at
// 480x320, on the game's data with the level loaded (its seven graphs held
// by the master, the HUD, the wall of parts), every frame the whole player
// loop. Prints the level's frame as a ratio to the same player's frame on
// the title menu, the milliseconds a frame takes, and the managed bytes a
// frame allocates (goal 0).

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Utilities/Clock.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
std::unique_ptr<AppController> gApp;
double gClock = 0.0;

void Frame()
{
    gClock += 1.0 / 60.0;
    SetMonotonicSecondsOverride(gClock);
    gApp->RepaintDisplayLink();
}

void Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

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

// Managed bytes a frame allocates, over a hundred frames.
double BytesPerFrame()
{
    Frames(5);
    const size_t before = GC_get_total_bytes();
    Frames(100);
    return double(GC_get_total_bytes() - before) / 100.0;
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
    SetMonotonicSecondsOverride(gClock);
    ShellOptions options;
    options.dataFolder = OUTER_SHELL_DATA;
    options.screenWidth = 480;
    options.screenHeight = 320;
    gApp = StartInProcessPlayer(options);
    if (gApp == nullptr)
    {
        std::fprintf(stderr, "OuterShellBench: the player could not start on %s\n", OUTER_SHELL_DATA);
        return 1;
    }
    // The title menu settles behind its fader.
    Frames(300);
    benchmark::RegisterBenchmark("BM_TitleMenuFrame", BM_TitleMenuFrame)->Unit(benchmark::kMillisecond);
    BenchRatioReporter menuReporter;
    benchmark::RunSpecifiedBenchmarks(&menuReporter);
    // The outer shell: loaded, its graphs started, the opening run out.
    if (!PlayerLoadLevel("OuterShell", -1, false))
    {
        std::fprintf(stderr, "OuterShellBench: the level OuterShell could not be loaded\n");
        return 1;
    }
    Frames(600);
    const double milliseconds = MillisecondsPerFrame();
    const double bytes = BytesPerFrame();
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("BM_OuterShellFrame", BM_OuterShellFrame)->Unit(benchmark::kMillisecond);
    BenchRatioReporter shellReporter;
    benchmark::RunSpecifiedBenchmarks(&shellReporter);
    std::printf("ratio outer shell's steady frame at 480x320 / the title menu's: %.2fx\n",
                shellReporter.Time("BM_OuterShellFrame") / menuReporter.Time("BM_TitleMenuFrame"));
    std::printf("The outer shell's steady frame: %.2f ms, %.0f managed bytes a frame (goal 0)\n", milliseconds, bytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
