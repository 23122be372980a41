// A level built by the data builder, played by the player program: the graph
// host on the door hooks the scene's start event on the runtime's master
// object, waits half a second, hides the door and plays its chime.

#include "Classes/Tests/PlayerRun.h"
#include "External/audiokit/Tests/KitTestSupport.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <string>

namespace
{
TEST(GraphPlayer, TheDoorGraphHidesTheDoorAndPlaysItsChimeHalfASecondAfterTheStart)
{
    const TempFolder folder;
    const std::string wav = folder / "mix.wav";
    const PlayerRunResult run = RunPlayer(folder, "--headless --realtime --frames 60 --write-audio " + wav + " " + GRAPH_LEVEL_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[Graphs] Door graph: the scene started at 0.00 s")) << run.output;
    const size_t hidden = run.output.find("[Graphs] Door graph: after ");
    ASSERT_NE(std::string::npos, hidden) << run.output;
    const double after = std::stod(run.output.substr(hidden + 27));
    EXPECT_GE(after, 0.5);
    EXPECT_LT(after, 0.75);
    EXPECT_NE(std::string::npos, run.output.find("the door is hidden (True) and its chime plays (True)", hidden))
        << run.output;

    // Silence until the chime, then the chime.
    const KitTest::WavData mix = KitTest::ReadWav(wav);
    ASSERT_GT(mix.Frames(), 0u) << run.output;
    const size_t first = KitTest::FirstSound(mix);
    EXPECT_GE(double(first) / mix.rate, 0.4) << run.output;
    EXPECT_GT(KitTest::Rms(mix, 0, first, first + size_t(mix.rate) / 10), 0.1);
}
} // namespace
