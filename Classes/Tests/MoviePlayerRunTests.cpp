// A full-screen movie played by a script in a player run on either device:
// the game pauses, the movie's frames fill the presented frames, placed by
// the scaling mode over the background colour, and the game resumes at the
// movie's end with the scene drawn as before it.

#include "Classes/Tests/PlayerRun.h"
#include "External/videokit/Tests/TheoraTestMovie.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The 320 x 480 screen's places: the 2:1 movie fitted across the width
// lies in rows 160..320.
const Pixel kRedShown = {255, 0, 0};
const Pixel kBlueShown = {0, 0, 255};
const Pixel kGreen = {0, 255, 0};
const Pixel kGameBackground = {48, 77, 120};
} // namespace

TEST(MoviePlayerRun, ScriptsMovieFillsTheFramesWhileTheGamePausesAndTheGameResumesAtItsEnd)
{
    // Both devices show the pictures: ES 2.0 through its program, ES 1.1 a
    // texture converted on the CPU.
    for (const char* device : {"", "--gles1 "})
    {
        SCOPED_TRACE(*device != '\0' ? "ES 1.1" : "ES 2.0");
        TempFolder folder;
        const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_MOVIE_DATA);
        ASSERT_NE("", bundle);
        CreateDirectoryRecursive(bundle + "/Data/Raw");
        // 4 frames at 10 per second: the top half red, the bottom half blue.
        ASSERT_TRUE(WriteTheoraTestPicture(bundle + "/Data/Raw/clip.ogv", 64, 32, 10, 4,
                                           [](int, int, int y) { return y < 16 ? kStudioRed : kStudioBlue; }));
        const std::string frames = folder / "frames";
        const PlayerRunResult run = RunPlayer(
            folder, "--headless " + std::string(device) + "--frames 70 --write-frames " + frames + " " + bundle + "/Data");
        ASSERT_EQ(0, run.status) << run.output;
        ASSERT_NE(std::string::npos, run.output.find(*device != '\0' ? "Creating OpenGLES1.x graphics device"
                                                                       : "Creating OpenGLES2.0 graphics device"))
            << run.output;
        EXPECT_EQ("", MissingInOrder(run.output, {"MOVIE START", "MOVIE PAUSE True", "MOVIE PAUSE False"}))
            << run.output;

        // The level's cube at the centre: drawn the same before and after the
        // movie, whose quad sets vertex arrays of its own in between.
        Frame first;
        ASSERT_TRUE(LoadFrame(AppendPathName(frames, "frame-00001.png"), first));
        const Pixel cube = first.At(160, 240);
        EXPECT_FALSE(Near(cube, kGameBackground, 16)) << "no cube drawn";
        int movieFrames = 0, gameAfterMovie = 0, cubeAfterMovie = 0;
        for (int i = 0; i < 70; ++i)
        {
            char name[32];
            snprintf(name, sizeof(name), "frame-%05d.png", i);
            Frame frame;
            if (!LoadFrame(AppendPathName(frames, name), frame))
                continue;
            ASSERT_EQ(320, frame.width);
            const bool movie = CountNear(frame, 160, 40, 4, kGreen, 16) == 64 &&
                               CountNear(frame, 160, 200, 4, kRedShown, 40) == 64 &&
                               CountNear(frame, 160, 280, 4, kBlueShown, 40) == 64;
            if (movie)
                ++movieFrames;
            else if (movieFrames > 0 && CountNear(frame, 20, 20, 2, kGameBackground, 16) == 16)
            {
                ++gameAfterMovie;
                cubeAfterMovie += Near(frame.At(160, 240), cube, 4) ? 1 : 0;
            }
        }
        EXPECT_GT(movieFrames, 0) << run.output;
        EXPECT_GT(gameAfterMovie, 0) << run.output;
        EXPECT_EQ(gameAfterMovie, cubeAfterMovie) << run.output;
    }
}
