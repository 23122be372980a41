// The level manager: the player's progress in the preferences, completing
// levels, where an advance leads, and levels loaded behind the fader on its
// timings, at fixed frames of a clock of quarter seconds.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include <sys/stat.h>

using namespace GameWorld;

namespace
{
class LevelManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frames(3);
        Call("LevelCases", "Erase");
        Call("LevelCases", "SetStartMode", {0});
        Call("LevelCases", "SetCurrentLevel", {0});
        ScriptLog();
    }
};

TEST_F(LevelManagerTest, AFreshInstallHasNoProgressAndLooksForTheFirstLevelsSave)
{
    Call("LevelCases", "ReloadProgress");
    EXPECT_EQ("1 -1 0", Text(Call("LevelCases", "Progress")));
    EXPECT_FALSE(Bool(Call("LevelCases", "HasSavedGame")));
    Call("LevelCases", "SaveNow");
    ASSERT_TRUE(FramesUntil([] { return Bool(Call("RoomCases", "SaveWriterIdle")); }));
    EXPECT_TRUE(Bool(Call("LevelCases", "HasSavedGame"))) << "the first level's state file is a game to continue";
}

// Whatever kind of thing stands at the first level's state-file path, the
// menu offers to continue it (loading it then reports it and sets it aside).
TEST_F(LevelManagerTest, AnyKindOfEntryAtTheFirstLevelsStatePathIsAGameToContinue)
{
    struct Case
    {
        const char* what;
        std::function<bool(const std::string&)> make;
    };
    const Case cases[] = {
        {"a file", [](const std::string& path) { return bool(std::ofstream(path) << "<SaveFileRoot"); }},
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }},
        {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    };
    const std::string path = Text(Call("SaveCases", "UserFolder")) + "/OneRoom.state.xml";
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.make(path)) << c.what;
        EXPECT_TRUE(Bool(Call("LevelCases", "HasSavedGame"))) << c.what;
        ASSERT_EQ(0, remove(path.c_str())) << c.what;
        EXPECT_FALSE(Bool(Call("LevelCases", "HasSavedGame"))) << c.what << " gone";
    }
}

TEST_F(LevelManagerTest, CompletingALevelIsRememberedAndTheLastOneClearsTheSaves)
{
    Call("LevelCases", "AddLevel", {"Second"});
    Call("LevelCases", "Complete");
    EXPECT_EQ("1 0 1", Text(Call("LevelCases", "Progress")));
    Call("LevelCases", "ReloadProgress");
    EXPECT_EQ("1 0 1", Text(Call("LevelCases", "Progress"))) << "kept in the preferences";
    EXPECT_TRUE(Bool(Call("LevelCases", "HasSavedGame")));
    // The last level: its saves go and the next level is the first again.
    Call("LevelCases", "SaveNow");
    Frames(1);
    Call("LevelCases", "SetCurrentLevel", {1});
    Call("LevelCases", "Complete");
    EXPECT_EQ("1 1 0", Text(Call("LevelCases", "Progress")));
    EXPECT_FALSE(Bool(Call("SaveCases", "SaveExists", {"OneRoom"})));
    Call("LevelCases", "DropLevel");
}

// Progress naming a level the game does not have is a fresh start at the
// first level, said once and written back; progress within the list stays.
TEST_F(LevelManagerTest, ProgressNamingNoLevelIsAFreshStartWrittenBack)
{
    struct Case
    {
        int highest, next;
        bool fresh;
    };
    // The one-room test data has one level.
    const Case cases[] = {
        {0, 5, true}, {-1, -3, true}, {7, 0, true}, {-2, 0, true}, {0, 2147483647, true}, {0, 0, false}, {-1, 0, false},
    };
    for (const Case& c : cases)
    {
        const std::string stored = std::to_string(c.highest) + " " + std::to_string(c.next);
        const std::string expected = c.fresh ? "1 -1 0" : "1 " + stored;
        Call("LevelCases", "StoreProgress", {1, c.highest, c.next});
        LogCapture log;
        Call("LevelCases", "ReloadProgress");
        EXPECT_EQ(expected, Text(Call("LevelCases", "Progress"))) << stored;
        Call("LevelCases", "ReloadProgress");
        EXPECT_EQ(expected, Text(Call("LevelCases", "Progress"))) << stored << ": written back";
        EXPECT_EQ(c.fresh ? 1 : 0, WarningLines(log, "names a level the game does not have")) << stored << ": said once";
    }
    // Continue goes to the first level, not back to the menu.
    Call("LevelCases", "StoreProgress", {1, 0, 9});
    Call("LevelCases", "ReloadProgress");
    LogCapture log;
    Call("LevelCases", "Continue");
    Frames(20, 0.25);
    EXPECT_EQ(0, Int(Call("LevelCases", "CurrentLevel")));
    EXPECT_EQ(0, ErrorLines(log)) << LogText(log);
    EXPECT_EQ("OneRoom", Text(Call("SaveCases", "LoadedLevel")));
}

TEST_F(LevelManagerTest, ALevelPlayedWithoutItsSavedGameChangesNoProgress)
{
    for (int mode : {1, 2})
    {
        Call("LevelCases", "SetStartMode", {mode});
        Call("LevelCases", "Complete");
        EXPECT_EQ("1 -1 0", Text(Call("LevelCases", "Progress"))) << mode;
    }
}

// A level continues from its saved state behind the fader: a second to
// black (the loading image over it), the load, two seconds back.
TEST_F(LevelManagerTest, ALevelLoadsBehindTheFaderOnItsTimings)
{
    Call("LevelCases", "Continue");
    Frames(2, 0.25);
    EXPECT_EQ("0 0.5 image", Text(Call("LevelCases", "Fader")));
    EXPECT_FALSE(Bool(Call("LevelCases", "Loading")));
    Frames(2, 0.25);
    EXPECT_EQ("0 1 image", Text(Call("LevelCases", "Fader")));
    EXPECT_FALSE(Bool(Call("LevelCases", "Loading"))) << "the time left is 0, not below it";
    LogCapture log;
    Frames(1, 0.25);
    // Covered: the level is loading.
    int frames = 0;
    while (frames < 200 && Text(Call("LevelCases", "Fader")).compare(0, 1, "2") != 0)
    {
        Frames(1, 0.25);
        ++frames;
    }
    ASSERT_LT(frames, 200);
    const bool fadedAlready = Text(Call("LevelCases", "Fader")) != "2 1 image";
    Frames(fadedAlready ? 3 : 4, 0.25);
    EXPECT_EQ("2 0.5 image", Text(Call("LevelCases", "Fader")));
    EXPECT_EQ(1, Int(Call("LevelCases", "Phase")));
    Frames(4, 0.25);
    EXPECT_EQ(1, Int(Call("LevelCases", "Phase"))) << "the time left is 0, not below it";
    Frames(1, 0.25);
    EXPECT_EQ("3 0 plain", Text(Call("LevelCases", "Fader")));
    EXPECT_EQ(3, Int(Call("LevelCases", "Phase")));
    EXPECT_FALSE(Bool(Call("LevelCases", "HasLoadingImage")));
    EXPECT_TRUE(Logged(log, "Room: ")) << "the level was entered again";
    EXPECT_EQ(0, ErrorLines(log));
}

// The graphs' restart at the end of a story: the level counts as completed,
// and every level's saved state goes, but nothing else of the folder.
TEST_F(LevelManagerTest, TheStoriesRestartCompletesTheLevelAndDeletesOnlyTheGamesSavedStates)
{
    Call("LevelCases", "AddLevel", {"Second"});
    Call("LevelCases", "SaveNow");
    ASSERT_TRUE(FramesUntil([] { return Bool(Call("RoomCases", "SaveWriterIdle")); }));
    for (const char* name : {"Second.state.xml", "Second.alternate.xml", "notes.txt", "Other.state.xml"})
        Call("LevelCases", "WriteFile", {name});
    EXPECT_EQ("OneRoom.state.xml Other.state.xml Second.alternate.xml Second.state.xml notes.txt",
              Text(Call("LevelCases", "Files")));
    Call("LevelCases", "RestartStory");
    EXPECT_EQ("1 0 1", Text(Call("LevelCases", "Progress")));
    EXPECT_EQ("Other.state.xml notes.txt", Text(Call("LevelCases", "Files"))) << "a level off the list is not the game's";
    Call("LevelCases", "DropLevel");
}

// Without a menu scene in the build the screen comes back on the level.
TEST_F(LevelManagerTest, AnAdvanceFromTheLastLevelGoesToTheMenusLastPage)
{
    LogCapture log;
    Call("LevelCases", "Advance");
    EXPECT_EQ(1, Int(Call("LevelCases", "MenuPage")));
    Frames(5, 0.25);
    EXPECT_EQ(1, ErrorLines(log, "the game has no scene MainMenu"));
    Frames(9, 0.25);
    EXPECT_EQ("3 0 plain", Text(Call("LevelCases", "Fader")));
    Call("LevelCases", "SetStartMode", {1});
    Call("LevelCases", "Advance");
    EXPECT_EQ(0, Int(Call("LevelCases", "MenuPage")));
    Frames(14, 0.25);
}

TEST_F(LevelManagerTest, ARestartReloadsTheLevelWithoutItsSavedState)
{
    Call("RoomCases", "ResetRoom");
    Frames(1);
    if (!Bool(Call("RoomCases", "GlowOn")))
    {
        Down(0, PointOf("Lamp"));
        Frames(1);
        Up(0, PointOf("Lamp"));
        Frames(1);
    }
    ASSERT_TRUE(FramesUntil([] { return Bool(Call("RoomCases", "SaveWriterIdle")); }));
    LogCapture log;
    Call("LevelCases", "Restart");
    for (int i = 0; i < 200 && !Logged(log, "Room: "); ++i)
        Frames(1, 0.25);
    EXPECT_TRUE(Logged(log, "Room: glow off, lamp latched False, drawer state 2 at z -1.00, shelf locked"));
    Frames(12, 0.25);
}
} // namespace
