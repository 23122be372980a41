#include "PlatformDependent/iPhonePlayer/GameCenterService.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
struct Delivered
{
    std::string method;
    int argument;
    std::vector<GameCenterAchievement> achievements;
    std::thread::id thread;
};
std::vector<Delivered> gDelivered;

void Record(const GameCenterAnswer& answer)
{
    gDelivered.push_back({answer.method, answer.argument, answer.achievements, std::this_thread::get_id()});
}

class GameCenterServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGameCenter();
        gDelivered.clear();
        SetGameCenterAnswerSink(&Record);
    }
    void TearDown() override
    {
        SetGameCenterAnswerSink(nullptr);
        ResetGameCenter();
    }
    // Runs the requests, then one frame per queued answer.
    void DeliverAll()
    {
        FlushGameCenterRequests();
        while (GetQueuedGameCenterAnswerCount() > 0)
            DrainGameCenterCallbacks();
    }
    std::string Methods() const
    {
        std::string text;
        for (const Delivered& answer : gDelivered)
            text += (text.empty() ? "" : "|") + answer.method + " " + std::to_string(answer.argument);
        return text;
    }
};
} // namespace

TEST_F(GameCenterServiceTest, AnswersArriveOnTheMainThreadOnePerFrameInOrder)
{
    GameCenterAuthenticate();
    for (int i = 0; i < 10; ++i)
        GameCenterReportScore(100 + i, "points");
    FlushGameCenterRequests();
    EXPECT_TRUE(gDelivered.empty()); // nothing before the frame's step
    EXPECT_EQ(11, GetQueuedGameCenterAnswerCount());
    DrainGameCenterCallbacks();
    ASSERT_EQ(1u, gDelivered.size());
    EXPECT_EQ("AuthenticateCallbackWrapper 1", Methods());
    DeliverAll();
    ASSERT_EQ(11u, gDelivered.size());
    for (const Delivered& answer : gDelivered)
        EXPECT_EQ(std::this_thread::get_id(), answer.thread);
    EXPECT_EQ("ScoreCallbackWrapper 1", gDelivered.back().method + " " + std::to_string(gDelivered.back().argument));
    EXPECT_EQ(109, GameCenterBestScore("points"));
    EXPECT_EQ("Player", GameCenterUserName());
    EXPECT_EQ("G:1", GameCenterUserID());
}

TEST_F(GameCenterServiceTest, RequestsBeforeAuthenticationFail)
{
    GameCenterReportScore(5, "points");
    GameCenterReportProgress("first", 50.0);
    GameCenterLoadAchievements();
    DeliverAll();
    EXPECT_EQ("ScoreCallbackWrapper 0|ProgressCallbackWrapper 0|AchievementCallbackWrapper -1000", Methods());
    EXPECT_TRUE(gDelivered.back().achievements.empty());
    EXPECT_EQ("", GameCenterUserName());
    EXPECT_EQ(0, GameCenterBestScore("points"));
}

TEST_F(GameCenterServiceTest, UnsupportedDeviceRefusesAuthentication)
{
    GameCenterSettings settings;
    settings.supported = false;
    ResetGameCenter(settings);
    GameCenterAuthenticate();
    DeliverAll();
    EXPECT_EQ("AuthenticateCallbackWrapper 0", Methods());
    EXPECT_FALSE(GameCenterIsAuthenticated());
}

TEST_F(GameCenterServiceTest, ProgressIsReportedOnlyWhenItGrows)
{
    GameCenterAuthenticate();
    GameCenterReportProgress("first", 50.0);
    GameCenterReportProgress("first", 50.0);  // already reported
    GameCenterReportProgress("first", 100.0); // grows: reported
    GameCenterReportProgress("first", 100.0); // completed
    GameCenterReportProgress("second", 10.0);
    GameCenterLoadAchievements();
    DeliverAll();
    EXPECT_EQ("AuthenticateCallbackWrapper 1|ProgressCallbackWrapper 1|ProgressCallbackWrapper 0|"
              "ProgressCallbackWrapper 1|ProgressCallbackWrapper 0|ProgressCallbackWrapper 1|"
              "AchievementCallbackWrapper -1000",
              Methods());
    const std::vector<GameCenterAchievement>& loaded = gDelivered.back().achievements;
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ("first", loaded[0].identifier);
    EXPECT_TRUE(loaded[0].completed);
    EXPECT_DOUBLE_EQ(100.0, loaded[0].percentComplete);
    EXPECT_EQ("second", loaded[1].identifier);
    EXPECT_FALSE(loaded[1].completed);
    EXPECT_GT(loaded[1].lastReportedDate, 0);
}
