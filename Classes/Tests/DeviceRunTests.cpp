// The device as a level's scripts see it in a player run: the launch picture
// on the screen before the first frame and the activity indicator while the
// first level loads, the start-up orientation from the player settings and
// the device (--orientation), turns by the device and by the scripts, the
// on-screen keyboard typed into from the timeline, the location service with
// a fixed position (--location) and timeline readings, the compass, and a
// movie played from a web URL, turned by the device while it plays.

#include "Classes/Tests/PlayerRun.h"
#include "External/videokit/Tests/TheoraTestMovie.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const Pixel kRed = {255, 0, 0};
const Pixel kBlue = {0, 0, 255};
const Pixel kGreen = {0, 255, 0};

// A portrait launch picture of the 320 x 480 screen: the top half red, the bottom half blue.
Frame LaunchPicture()
{
    Frame picture;
    picture.width = 320;
    picture.height = 480;
    picture.rgba.resize(320 * 480 * 4);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
        {
            unsigned char* p = &picture.rgba[(size_t(y) * 320 + x) * 4];
            p[0] = y < 240 ? 255 : 0, p[1] = 0, p[2] = y < 240 ? 0 : 255, p[3] = 255;
        }
    return picture;
}

const char kTimeline[] = "0 message DeviceCheck Step string start\n"
                         "2 rotate 1\n"
                         "3 message DeviceCheck Step string portrait\n"
                         "5 message DeviceCheck Step string requested\n"
                         "6 rotate 3\n"
                         "7 message DeviceCheck Step string device-ignored\n"
                         "9 message DeviceCheck Step string keyboard-shown\n"
                         "10 text hello world\n"
                         "11 message DeviceCheck Step string keyboard-typed\n"
                         "12 done\n"
                         "13 message DeviceCheck Step string keyboard-done\n"
                         "15 text never kept\n"
                         "16 keyboard-cancel\n"
                         "17 message DeviceCheck Step string keyboard-cancel\n"
                         "18 message DeviceCheck Step string location\n"
                         "19 location 10 20 30 5 5\n"
                         "19 heading 10 20 1 2 3\n"
                         "20 message DeviceCheck Step string location-moved\n";
} // namespace

TEST(DeviceRun, LaunchOrientationKeyboardLocationAndAMovieFromAURLAsScriptsSeeThem)
{
    TempFolder folder;
    const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEVICE_DATA);
    ASSERT_NE("", bundle);
    ASSERT_TRUE(SaveFrame(bundle + "/Default.png", LaunchPicture()));

    const std::string movie = folder / "clip.ogv";
    // 8 frames at 10 per second (24 player frames at 30 per second): the top
    // half red, the bottom half blue.
    ASSERT_TRUE(WriteTheoraTestPicture(movie, 64, 32, 10, 8,
                                       [](int, int, int y) { return y < 16 ? kStudioRed : kStudioBlue; }));
    std::string movieBytes;
    ASSERT_TRUE(ReadStringFromFile(&movieBytes, movie));
    LoopbackHTTPServer server([&movieBytes](const LoopbackRequest& request) {
        LoopbackResponse response;
        if (request.target == "/clip.ogv")
            response.body = movieBytes;
        else
            response.status = 404, response.reason = "Not Found";
        return response;
    });
    const std::string timeline = WriteTextFile(
        folder, "timeline.txt",
        std::string(kTimeline) + "22 message DeviceCheck PlayMovie string " + server.URL("/clip.ogv") + "\n" +
            "32 rotate 1\n70 message DeviceCheck Step string after-movie\n");

    const std::string frames = folder / "frames";
    const PlayerRunResult run =
        RunPlayer(folder, "--headless --frames 80 --orientation 3 --location 51.5,-0.125 --timeline " + timeline +
                              " --write-frames " + frames + " " + bundle + "/Data");
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "DEVICE FAIL")) << run.output;
    EXPECT_EQ("", MissingInOrder(run.output, {"-> activity indicator shown (style 1)", "-> activity indicator hidden",
                                              "DEVICE PASS start-landscape", "DEVICE PASS device-turned-portrait",
                                              "DEVICE PASS script-turned-landscape-right",
                                              "DEVICE PASS device-turn-ignored-without-auto-rotation",
                                              "DEVICE PASS keyboard-opened", "DEVICE PASS keyboard-shown",
                                              "DEVICE PASS keyboard-typed", "DEVICE PASS keyboard-done",
                                              "DEVICE PASS keyboard-canceled", "DEVICE PASS location-stopped",
                                              "DEVICE PASS location-fixed", "DEVICE PASS location-moved",
                                              "DEVICE PASS compass", "DEVICE PASS location-stop", "MOVIE START",
                                              "MOVIE PAUSE True", "MOVIE PAUSE False",
                                              "DEVICE PASS turned-during-the-movie"}))
        << run.output;
    EXPECT_EQ(1u, server.GetRequests().size());

    // The first presented frame is the launch picture, turned upright on the
    // device held in landscape: its top (red) lies along the view's left side.
    Frame launch;
    ASSERT_TRUE(LoadFrame(frames + "/frame-00000.png", launch));
    ASSERT_EQ(480, launch.width);
    ASSERT_EQ(320, launch.height);
    EXPECT_EQ(64, CountNear(launch, 120, 160, 4, kRed, 8));
    EXPECT_EQ(64, CountNear(launch, 360, 160, 4, kBlue, 8));

    // The downloaded movie fills frames of the landscape screen: the 2:1
    // picture fitted across the width lies in rows 40..280 over green.
    // After the device turned to portrait the movie goes on across the
    // portrait screen's width, in rows 160..320.
    int landscapeMovieFrames = 0, portraitMovieFrames = 0;
    for (int i = 1; i < 100; ++i)
    {
        char name[32];
        snprintf(name, sizeof(name), "/frame-%05d.png", i);
        Frame frame;
        if (!LoadFrame(frames + name, frame))
            continue;
        if (frame.width == 480 && CountNear(frame, 240, 20, 4, kGreen, 16) == 64 &&
            CountNear(frame, 240, 100, 4, kRed, 40) == 64 && CountNear(frame, 240, 220, 4, kBlue, 40) == 64)
            ++landscapeMovieFrames;
        if (frame.width == 320 && CountNear(frame, 160, 40, 4, kGreen, 16) == 64 &&
            CountNear(frame, 160, 200, 4, kRed, 40) == 64 && CountNear(frame, 160, 280, 4, kBlue, 40) == 64)
            ++portraitMovieFrames;
    }
    EXPECT_GT(landscapeMovieFrames, 0) << run.output;
    EXPECT_GT(portraitMovieFrames, 0) << run.output;
}

// Held upright, the launch picture is shown as it is, on either GL device.
TEST(DeviceRun, LaunchPictureOfAPortraitStartOnBothDevices)
{
    for (const char* device : {"", "--gles1 "})
    {
        TempFolder folder;
        const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEVICE_DATA);
        ASSERT_NE("", bundle);
        ASSERT_TRUE(SaveFrame(bundle + "/Default.png", LaunchPicture()));
        const std::string frames = folder / "frames";
        const PlayerRunResult run = RunPlayer(folder, std::string("--headless --frames 1 ") + device +
                                                          "--write-frames " + frames + " " + bundle + "/Data");
        ASSERT_EQ(0, run.status) << run.output;
        Frame launch;
        ASSERT_TRUE(LoadFrame(frames + "/frame-00000.png", launch)) << device;
        ASSERT_EQ(320, launch.width) << device;
        EXPECT_EQ(64, CountNear(launch, 160, 120, 4, kRed, 8)) << device;
        EXPECT_EQ(64, CountNear(launch, 160, 360, 4, kBlue, 8)) << device;
    }
}
