// A level built by the data builder, played by the player program: the graph
// host on the door hooks the scene's start event on the runtime's master
// object, waits half a second, hides the door and plays its chime; the same
// graph on the gate waits five seconds.

#include "Classes/Tests/PlayerRun.h"
#include "External/audiokit/Tests/KitTestSupport.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <string>

namespace
{
// The seconds after "<what> graph: after " in the output, -1 when it is not there.
double SecondsAfter(const std::string& output, const std::string& what)
{
    const std::string line = "[Graphs] " + what + " graph: after ";
    const size_t at = output.find(line);
    return at == std::string::npos ? -1.0 : std::stod(output.substr(at + line.size()));
}

// The graph's lines of a run, in order.
std::string GraphLines(const std::string& output)
{
    std::string lines;
    for (size_t at = output.find("[Graphs] "); at != std::string::npos; at = output.find("[Graphs] ", at + 1))
        lines += output.substr(at, output.find('\n', at) - at) + "\n";
    return lines;
}

TEST(GraphPlayer, TheDoorGraphHidesTheDoorAndPlaysItsChimeHalfASecondAfterTheStart)
{
    const TempFolder folder;
    const std::string wav = folder / "mix.wav";
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 60 --write-audio " + wav + " " + GRAPH_LEVEL_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[Graphs] Door graph: the scene started at 0.00 s")) << run.output;
    const double after = SecondsAfter(run.output, "Door");
    EXPECT_GE(after, 0.5) << run.output;
    EXPECT_LT(after, 0.6) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("the door is hidden (True) and its chime plays (True)")) << run.output;

    // Silence until the chime, then the chime.
    const KitTest::WavData mix = KitTest::ReadWav(wav);
    ASSERT_GT(mix.Frames(), 0u) << run.output;
    const size_t first = KitTest::FirstSound(mix);
    EXPECT_GE(double(first) / mix.rate, 0.4) << run.output;
    EXPECT_GT(KitTest::Rms(mix, 0, first, first + size_t(mix.rate) / 10), 0.1);
}

TEST(GraphPlayer, AFiveSecondDelayEndsInTheSameFrameOnEveryHeadlessRun)
{
    // Headless, game time follows the frames: 400 frames at the level's 30
    // a second are over 13 seconds, however fast the machine ran them.
    std::string first;
    for (int run = 0; run < 2; ++run)
    {
        const TempFolder folder;
        const PlayerRunResult result = RunPlayer(folder, std::string("--headless --frames 400 ") + GRAPH_LEVEL_DATA);
        ASSERT_EQ(0, result.status) << result.output;
        const double after = SecondsAfter(result.output, "Gate");
        EXPECT_GE(after, 5.0) << result.output;
        EXPECT_LT(after, 5.1) << result.output;
        const std::string lines = GraphLines(result.output);
        if (run == 0)
            first = lines;
        else
            EXPECT_EQ(first, lines);
    }
    EXPECT_NE(std::string::npos, first.find("Gate graph: after ")) << first;
}
} // namespace
