// The plug-in glue over this host's plug-ins: checkpoints and tweets (the
// tweet's text never logged), the store rating (a preference like any
// other: a new game's clearing of the preferences takes it), and the social
// network's session (kept in its own file: a new game keeps it, and its
// token is never written out), friends and user information before any
// answer, and texts handed over as UTF-8.

#include "Managed/Game/Tests/HudRoomTest.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace GameWorld;

namespace
{
class PluginTest : public HudRoomTest
{
};

TEST_F(PluginTest, CheckpointsReachTheHostAndATweetsTextIsNeverLogged)
{
    LogCapture log;
    Call("PluginCases", "Checkpoint", {"level one"});
    Call("PluginCases", "BetaCheckpoint", {""});
    EXPECT_TRUE(Logged(log, "Checkpoint reached: level one"));
    EXPECT_TRUE(Logged(log, "Checkpoint reached: ")) << "an empty name is passed on as it is";
    Call("PluginCases", "Tweet", {"my private words"});
    EXPECT_TRUE(Logged(log, "Tweet sheet: this device cannot send tweets"));
    EXPECT_FALSE(Logged(log, "my private words"));
    EXPECT_FALSE(Bool(Call("PluginCases", "CanTweet")));
}

TEST_F(PluginTest, TheRatingIsAPreferenceThatANewGameClears)
{
    Call("PluginCases", "NewGamePreferences");
    EXPECT_FALSE(Bool(Call("PluginCases", "HasRated")));
    Call("PluginCases", "Rate");
    EXPECT_TRUE(Bool(Call("PluginCases", "HasRated")));
    Call("PluginCases", "NewGamePreferences");
    EXPECT_FALSE(Bool(Call("PluginCases", "HasRated")));
}

TEST_F(PluginTest, TheSocialSessionOutlivesANewGameAndItsTokenIsNeverWrittenOut)
{
    const char kToken[] = "SECRETtoken123";
    {
        std::ofstream session(UserFolder() + "/Library/SocialNetworkSession");
        session << kToken << "\n0\n";
    }
    LogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Bool(Call("PluginCases", "SessionValid")));
    Call("PluginCases", "NewGamePreferences");
    EXPECT_TRUE(Bool(Call("PluginCases", "SessionValid"))) << "the session is no preference";
    Call("PluginCases", "Login");
    EXPECT_TRUE(Bool(Call("PluginCases", "LoggingIn")));
    Call("PluginCases", "Logout");
    EXPECT_FALSE(Bool(Call("PluginCases", "SessionValid")));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, printed.find(kToken));
    EXPECT_FALSE(Logged(log, kToken));
}

TEST_F(PluginTest, BeforeAnyAnswerThereAreNoFriendsAndTheUserIsTheHostsFixedText)
{
    EXPECT_EQ("0", Text(Call("PluginCases", "Friends"))) << "an empty list, not null";
    EXPECT_EQ("ERROR: User Information not requested. USE - FacebookRequestUserInfo() first\n",
              Text(Call("PluginCases", "UserID")));
}

TEST_F(PluginTest, TextsReachTheNativeSideAsUTF8)
{
    testing::internal::CaptureStdout();
    Call("PluginCases", "PostRequest", {"Zo\xc3\xab", "Gr\xc3\xbc\xc3\x9f" "e"});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("Zo\xc3\xab with message: Gr\xc3\xbc\xc3\x9f" "e")) << printed;
}
} // namespace
