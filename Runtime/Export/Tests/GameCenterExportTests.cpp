// Scripts' Game Center session against the host's local service through the
// social service: every answer reaches the script on the main thread, one
// per player-loop step; leaderboards, screens, players and their images.

#include "External/gamecenter/GameCenterService.h"
#include "Runtime/Export/ScriptGameCenter.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

namespace
{
std::string RunGameCenterCase(const char* name)
{
    MonoObject* result = RunTestCase(MonoManagerInstance()->FindClass("OrdelTests", "GameCenterCases"), name, nullptr);
    return result != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(result)) : std::string();
}

// A 3 x 2 PNG picture in the folder.
std::string WritePicture(const TemporaryFolder& folder, const char* name)
{
    uint8_t pixels[3 * 2 * 4] = {};
    std::string png;
    EXPECT_TRUE(EncodeImagePNGToString(ImageView(3, 2, 3 * 4, kTexFormatRGBA32, pixels), png));
    std::ofstream(folder / name, std::ios::binary) << png;
    return folder / name;
}
} // namespace

TEST(GameCenterExport, ASocialSessionAnswersOnTheMainThread)
{
    TemporaryFolder folder;
    const std::string picture = WritePicture(folder, "photo.png");
    const int32_t now = int32_t(std::time(nullptr));
    GameCenterSettings settings;
    settings.alias = "Ada";
    settings.achievementDescriptions = {{"first", "First", "Done", "", false, 10, picture},
                                        {"second", "Second", "", "", true, 0, folder / "missing.png"}};
    settings.players = {{"G:1", "Ada", false, picture}, {"G:2", "Bea", true, picture}, {"G:3", "Cy", false, ""}};
    settings.boards = {{"points", "Points", {{"points", 50, now, "", "G:2", 0}, {"points", 10, now, "", "G:3", 0}}}};
    ResetGameCenter(settings);
    ConnectGameCenter();
    PlayerLoopFunction* step = GetPlayerLoopHook(kHookGameCenterCallbacks);
    ASSERT_NE(nullptr, step);
    {
        LogCapture log;
        RunGameCenterCase("Start");
        EXPECT_EQ(2u, log.Count()) << "each early request says authentication comes first";
        EXPECT_TRUE(log.Contains("You need to authenticate the local player before using this call"));
    }
    // Requests that need authentication answer at once; the rest wait for a frame.
    EXPECT_EQ("early score False|early board False", RunGameCenterCase("Log"));
    FlushGameCenterRequests();
    step();
    EXPECT_EQ("early score False|early board False|authenticated True True Ada G:1 3x2", RunGameCenterCase("Log"));
    for (int frame = 0; frame < 100; ++frame)
    {
        FlushGameCenterRequests();
        if (GetQueuedGameCenterAnswerCount() == 0)
            break;
        step();
    }
    EXPECT_EQ("early score False|early board False|authenticated True True Ada G:1 3x2|score True|progress True|"
              "achievements 1 first 100 True|best 1:G:2=50|loading False True|"
              "board True Points 3 1:G:2=50 2:G:1=42 local 2 loading False|chosen True 1:G:3=10|"
              "refused False 0 loading False|screen True|friends True G:2 Bea True 3x2|"
              "descriptions 2 first First Done 10 False 3x2 second Second  0 True none|"
              "users 2 G:1 Ada False 3x2 G:3 Cy False 76x76|reset True",
              RunGameCenterCase("Log"));
    EXPECT_EQ(kGameCenterLeaderboardScreen, GameCenterShownScreen());
    GameCenterCloseScreen();
    EXPECT_EQ(kGameCenterNoScreen, GameCenterShownScreen());
    EXPECT_EQ(42, GameCenterBestScore("points"));

    // Only 1 counts as a friend; date 0 is the epoch; a board never loaded is not loading.
    EXPECT_EQ("False 3 1970-01-01 00:00:00 True False 1,10 0 2 0", RunGameCenterCase("Records"));
    // An image for a player outside the list is reported twice and kept nowhere.
    {
        LogCapture log;
        int index = -1;
        void* arguments[] = {nullptr, &index};
        CallStaticMethodByName(MonoManagerInstance()->GetCommonClasses().gameCenterPlatform, "SetUserImage", arguments);
        EXPECT_EQ(2u, log.Count());
    }
    SetPlayerLoopHook(kHookGameCenterCallbacks, nullptr);
    SetGameCenterAnswerSink(nullptr);
    ResetGameCenter();
}
