// Scripts' Game Center session against the host's local service: every
// answer reaches the script on the main thread, one per player-loop step.

#include "External/gamecenter/GameCenterService.h"
#include "Runtime/Export/ScriptGameCenter.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::string RunGameCenterCase(const char* name)
{
    MonoObject* result = RunTestCase(MonoManagerInstance()->FindClass("OrdelTests", "GameCenterCases"), name, nullptr);
    return result != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(result)) : std::string();
}
} // namespace

TEST(GameCenterExport, AuthenticateReportAndLoadAnswerOnTheMainThread)
{
    GameCenterSettings settings;
    settings.alias = "Ada";
    GameCenterAchievementDescription first;
    first.identifier = "first";
    first.title = "First";
    first.achievedDescription = "Done";
    first.maximumPoints = 10;
    settings.achievementDescriptions = {first};
    ResetGameCenter(settings);
    ConnectGameCenter();
    PlayerLoopFunction* step = GetPlayerLoopHook(kHookGameCenterCallbacks);
    ASSERT_NE(nullptr, step);
    RunGameCenterCase("Start");
    EXPECT_EQ("", RunGameCenterCase("Log")); // nothing before the frame's step
    // Each step delivers one answer; the next request starts from its callback.
    const char* expected[] = {
        "authenticated True Ada",
        "authenticated True Ada|score True",
        "authenticated True Ada|score True|progress True",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True",
        // "ClearFriends" is a step of its own.
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0",
        // The descriptions: cleared to their count, set one a step, then the callback.
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0|descriptions 1 first First Done 10 False",
        // The users: cleared to their count, set one a step, then the callback.
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0|descriptions 1 first First Done 10 False",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0|descriptions 1 first First Done 10 False",
        "authenticated True Ada|score True|progress True|achievements 1 first 100 True|scores 1 points 42 42 1 G:1|"
        "reset True|friends True 0|descriptions 1 first First Done 10 False|users 1 G:1 Ada False",
    };
    for (const char* log : expected)
    {
        FlushGameCenterRequests();
        step();
        EXPECT_EQ(log, RunGameCenterCase("Log"));
    }
    EXPECT_EQ(42, GameCenterBestScore("points"));
    SetPlayerLoopHook(kHookGameCenterCallbacks, nullptr);
    SetGameCenterAnswerSink(nullptr);
    ResetGameCenter();
}
