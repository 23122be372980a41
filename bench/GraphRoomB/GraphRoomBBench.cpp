// What a steady frame of the observatory costs: the player in-process,
// headless, at 480x320 on the game's data, the level run until its graph
// has lit its candles and started its sky (six particle systems burning,
// their clips ended). A frame is one display tick: the scripts, the graph,
// the particle systems and the drawing. Prints the observatory's frame as a
// ratio to a frame of the one-room level of the same data, the milliseconds
// a frame of each, and the managed bytes a steady frame of the observatory
// allocates (goal 0).

#include "Runtime/GameCode/Player.h"

#include "bench/BenchPlayer.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using BenchPlayer::Frame;
using BenchPlayer::Frames;
std::string gLevel;

// The level loaded as its own start would, and run to its steady frames:
// past its opening's custom event and the clips it starts, the particles
// at their full count.
bool Enter(const std::string& level)
{
    if (gLevel == level)
        return true;
    if (!PlayerLoadLevel(level, -1, false))
        return false;
    gLevel = level;
    Frames(180);
    return true;
}

void LevelFrames(benchmark::State& state, const char* level)
{
    // Before the timed loop: a level is loaded once, by its first repetition.
    if (!Enter(level))
    {
        state.SkipWithError("the level cannot be loaded");
        return;
    }
    for (auto _ : state)
        Frame();
}

void BM_OneRoomFrame(benchmark::State& state)
{
    LevelFrames(state, "OneRoom");
}

void BM_ObservatoryFrame(benchmark::State& state)
{
    LevelFrames(state, "GraphRoomB");
}
} // namespace

BENCHMARK(BM_OneRoomFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObservatoryFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Each level is entered once: its repetitions run together.
    std::vector<char*> arguments(argv, argv + argc);
    static char together[] = "--benchmark_enable_random_interleaving=false";
    arguments.push_back(together);
    int count = int(arguments.size());
    InitializeBenchRatio(&count, arguments.data());
    if (!BenchPlayer::Start("GraphRoomBBench", ORDEL_GAME_DATA))
        return 1;
    Frames(10);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!Enter("GraphRoomB"))
        return BenchPlayer::Fail("the observatory cannot be loaded");
    const double bytes = ManagedBytesPerFrame(Frame, 120);
    // The one room draws and runs less than the observatory: a floor.
    reporter.PrintRealTimeYardstick("a steady frame of the observatory at 480x320 (its graph, six particle systems) / a frame of the one-room level",
                        "BM_ObservatoryFrame", "BM_OneRoomFrame");
    std::printf("figure managed bytes a steady frame of the observatory allocates: %.0f (goal 0)\n", bytes);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
