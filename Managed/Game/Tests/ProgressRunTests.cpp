// The player's progress through the levels, as a player who is cut off
// keeps it: the level's end records the next level at once, on disk, so a
// player killed while the end panel is up (as a crash or the system would
// end it) is offered Continue into the next level by the next run.

#include "Classes/Tests/PlayerRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(GameProgressRunTest, APlayerKilledAtALevelsEndPanelContinuesIntoTheNextLevel)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // The room to its end panel, then a mark, and the panel left up until the player is killed.
    const std::string walk = WriteTextFile(folder, "ToTheEndPanel.walk",
                                           std::string("play ") + ROOM_TO_END_WALKTHROUGH + "\n"
                                           "log Progress run: the end panel is up\n"
                                           "wait 3600\n");
    {
        ChildProcess player({ORDEL_PLAYER, GAME_DATA, "--walkthrough", walk}, {"ORDEL_USER_FOLDER=" + (folder / "user")});
        ASSERT_TRUE(player.IsRunning());
        ASSERT_TRUE(player.WaitForOutput("Progress run: the end panel is up", 180)) << player.Output();
        player.Kill();
    }
    // The title menu offers Continue, which enters the first graph room, the next level.
    const PlayerRunResult next = RunPlayer(folder, std::string(GAME_DATA) + " --walkthrough " + NEXT_LEVEL_WALKTHROUGH);
    EXPECT_EQ(0, next.status) << next.output;
}
} // namespace
