// The messages of a level load in a player run, in order: the first level at
// start-up, then the second loaded at once and loaded again in the
// background. A behaviour with OnEnable wakes while its level is set up
// (entering the managers calls Awake before OnEnable); one without wakes at
// the next delayed-call pass, after OnLevelWasLoaded; OnLevelWasLoaded
// reaches every behaviour once per load, the kept one included, before any
// Start of the level. The level loaded at start-up is drawn in its first
// frame; a level changed to is not drawn in the frame that brings it in (it
// wakes and starts there), but in the next.

#include "Classes/Tests/PlayerRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> LevelLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 6, "LEVEL ") == 0)
            lines.push_back(line.substr(6, line.find(" (Filename:") - 6));
    return lines;
}

TEST(LevelOrder, OnLevelWasLoadedComesOncePerLoadInTheOrderOfTheWakeUps)
{
    const TempFolder folder;
    const PlayerRunResult run = RunPlayer(folder, std::string(ORDEL_LEVEL_ORDER_DATA) + " --headless --realtime --frames 120");
    ASSERT_EQ(0, run.status) << run.output;
    const std::vector<std::string> second = {
        "SecondLevel Awake", "SecondLevel OnEnable", "Keeper OnLevelWasLoaded 1", "SecondLevel OnLevelWasLoaded 1",
        "SecondPlain OnLevelWasLoaded 1", "SecondPlain Awake", "SecondLevel Start", "SecondPlain Start",
        "Keeper first drawn in its level's frame 2"};
    std::vector<std::string> expected = {
        "Keeper Awake", "Keeper OnEnable", "FirstLevel Awake", "FirstLevel OnEnable", "Keeper OnLevelWasLoaded 0",
        "FirstLevel OnLevelWasLoaded 0", "FirstPlain OnLevelWasLoaded 0", "FirstPlain Awake", "Keeper Start",
        "FirstLevel Start", "FirstPlain Start", "Keeper first drawn in its level's frame 1", "Keeper loads level 1"};
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back("Keeper loads level 1 in the background");
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(expected, LevelLines(run.output)) << run.output;
}
} // namespace
