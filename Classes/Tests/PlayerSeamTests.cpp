// The player's start-up connects every module to the others and to the host;
// a connection that only a test makes is a feature the player lacks. The seam
// level's script (Tests/SeamLevel/SeamCheck.cs) drives each connection in one
// player run and reports "SEAM PASS name" or "SEAM FAIL name: why"; what a
// script cannot see is checked here in the run's files.
//
// Each check fails when its connection is removed from the start-up list
// (PlatformDependent/iPhonePlayer/PlayerModules.cpp and iPhoneHost.cpp). For
// example, without `SetScriptMessageSender(&SendScriptMessage)` the run logs
// "SEAM FAIL native-message: received -1" (and "SendMessage: object SeamCheck
// does not have receiver for function OnNativeMessage!"), so
// kSeams["native-message"] is missing below; without
// `SetCurrentCameraMatrixHook(...)` the mesh drawn by Graphics.DrawMeshNow
// leaves the screen and MeshDrawnNowAppearsWhereTheCameraSeesIt counts no
// magenta pixel.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace
{
const char* const kSeams[] = {"device-orientation-start", "quality-textures", "surface-rebuild-anti-aliasing",
                              "surface-rebuild-vsync", "surface-kept-when-unchanged", "lod-start",
                              "lod-maximum-level", "lod-bias", "native-message", "device-orientation",
                              "screenshot", "log-handler", "device-recovery", "game-center",
                              "game-center-leaderboard", "game-center-screen-shown",
                              "game-center-screen-closed", "social-login-unasked"};

// The URL the script opens; the shell never sees it.
const char kOpenedURL[] = "https://example.org/seam?a=1;b=$(id)&c='x'|y";

// Script frame 12 (present 11) took the screenshot, frame 16 (present 15)
// the one at twice the size.
const char kScreenshotFrame[] = "frame-00011.png";
const char kDoubleScreenshotFrame[] = "frame-00015.png";

// Centres of the grab-pass cube and of the cube drawn by DrawMeshNow on the
// 320 x 480 screen.
const int kGrabCube[2] = {77, 344};
const int kDrawnCube[2] = {243, 344};

// The background (0.19, 0.30, 0.47) as the grab cube shows it: the grabbed
// screen times its constant (0.5, 1, 0.5). Without a grab its pass would
// tint the default grey texture instead.
const Pixel kTintedBackground = {24, 77, 60};
const Pixel kMagenta = {255, 0, 255};

class PlayerSeams : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = new TempFolder();
        // A desktop opener of our own records what it is handed.
        CreateDirectoryRecursive(*s_Folder / "bin");
        const std::string opener = WriteTextFile(*s_Folder, "bin/xdg-open",
                                                 "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"" +
                                                     (*s_Folder / "opened.txt") + "\"\n");
        chmod(opener.c_str(), 0755);
        s_Run = new PlayerRunResult(RunPlayer(*s_Folder,
                                              "--headless --frames 60 --write-frames " + (*s_Folder / "frames") +
                                                  " --timeline " + ORDEL_SEAM_TIMELINE + " " + ORDEL_SEAM_DATA,
                                              "DISPLAY=:seam-test PATH=" + (*s_Folder / "bin") + ":$PATH"));
    }

    static void TearDownTestSuite()
    {
        delete s_Run;
        delete s_Folder;
    }

    static Frame LoadOrFail(const std::string& path)
    {
        Frame frame;
        EXPECT_TRUE(LoadFrame(path, frame)) << path << "\n" << s_Run->output;
        return frame;
    }

    static TempFolder* s_Folder;
    static PlayerRunResult* s_Run;
};

TempFolder* PlayerSeams::s_Folder = nullptr;
PlayerRunResult* PlayerSeams::s_Run = nullptr;

TEST_F(PlayerSeams, EveryScriptCheckPassesInOneRun)
{
    const std::string& output = s_Run->output;
    EXPECT_EQ(0, s_Run->status) << output;
    EXPECT_EQ(1, CountOccurrences(output, "SEAM DONE")) << output;
    EXPECT_EQ(0, CountOccurrences(output, "SEAM FAIL")) << output;
    for (const char* seam : kSeams)
        EXPECT_EQ(1, CountOccurrences(output, std::string("SEAM PASS ") + seam + " ")) << seam << "\n" << output;
    // The lost drawable skipped exactly one frame.
    EXPECT_EQ(1, CountOccurrences(output, "Skipped rendering frame because GfxDevice is in invalid state (device lost)"))
        << output;
}

TEST_F(PlayerSeams, GameCenterKeepsTheScoreInTheLibraryFolder)
{
    std::string stored;
    ASSERT_TRUE(ReadStringFromFile(&stored, *s_Folder / "user/Library/GameCenter.json")) << s_Run->output;
    EXPECT_NE(std::string::npos, stored.find("\"seam\":{\"date\":")) << stored;
    EXPECT_NE(std::string::npos, stored.find("\"value\":7")) << stored;
}

TEST_F(PlayerSeams, AnUnaskedSocialLoginAnswerReachesThePluginAndIsRefused)
{
    EXPECT_EQ(1, CountOccurrences(s_Run->output, "FACEBOOK ERROR: a login answer that this game did not ask for is ignored"))
        << s_Run->output;
    EXPECT_FALSE(IsFileCreated(*s_Folder / "user/Library/SocialNetworkSession"));
    EXPECT_EQ(0, CountOccurrences(s_Run->output, "seam-token-42"));
}

TEST_F(PlayerSeams, OpenURLReachesTheDesktopOpenerAsOneArgument)
{
    std::string opened;
    ASSERT_TRUE(ReadStringFromFile(&opened, *s_Folder / "opened.txt")) << s_Run->output;
    // One call, one argument, the text unchanged: no shell took it apart,
    // and the file URL never reached the opener.
    EXPECT_EQ(std::string("1\n") + kOpenedURL + "\n", opened);
    EXPECT_EQ(1, CountOccurrences(s_Run->output, std::string("OpenURL: ") + kOpenedURL)) << s_Run->output;
    EXPECT_EQ(1, CountOccurrences(s_Run->output, "OpenURL: 'file:///etc/passwd' is not opened")) << s_Run->output;
}

TEST_F(PlayerSeams, ScreenshotHoldsThePresentedFrame)
{
    const Frame shot = LoadOrFail(*s_Folder / "user/Documents/seam-shot.png");
    const Frame frame = LoadOrFail(AppendPathName(*s_Folder / "frames", kScreenshotFrame));
    ASSERT_EQ(320, shot.width);
    ASSERT_EQ(480, shot.height);
    ASSERT_EQ(frame.width, shot.width);
    ASSERT_EQ(frame.height, shot.height);
    EXPECT_TRUE(shot.rgba == frame.rgba);
}

// A size factor of 2 gives a picture of twice the width and height, each
// pixel of the frame a 2 x 2 block.
TEST_F(PlayerSeams, ScreenshotSizeFactorEnlargesThePicture)
{
    const Frame shot = LoadOrFail(*s_Folder / "user/Documents/seam-shot-2x.png");
    const Frame frame = LoadOrFail(AppendPathName(*s_Folder / "frames", kDoubleScreenshotFrame));
    ASSERT_EQ(640, shot.width);
    ASSERT_EQ(960, shot.height);
    ASSERT_EQ(320, frame.width);
    int differing = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const Pixel s = shot.At(x, y), f = frame.At(x / 2, y / 2);
            differing += s.r != f.r || s.g != f.g || s.b != f.b;
        }
    EXPECT_EQ(0, differing);
}

TEST_F(PlayerSeams, GrabPassSeesTheScreenBehindItsObject)
{
    const Frame frame = LoadOrFail(AppendPathName(*s_Folder / "frames", kScreenshotFrame));
    // 24 x 24 pixels inside the cube show the background behind it, tinted.
    EXPECT_EQ(576, CountNear(frame, kGrabCube[0], kGrabCube[1], 12, kTintedBackground, 6));
}

TEST_F(PlayerSeams, MeshDrawnNowAppearsWhereTheCameraSeesIt)
{
    const Frame frame = LoadOrFail(AppendPathName(*s_Folder / "frames", kScreenshotFrame));
    EXPECT_EQ(576, CountNear(frame, kDrawnCube[0], kDrawnCube[1], 12, kMagenta, 8));
}
} // namespace
