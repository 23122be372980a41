// The whole game on the OpenGL ES 1.1 device, played by the player from the
// title menu to its end as the walkthrough tests play it on ES 2.0
// (Data/Game/Levels.walk): every step holds with no error the walkthrough
// does not expect, and no picture shows the error shader's magenta (a
// shader the device cannot run with nothing in its place). The pictures
// stay in the build folder, to be looked at beside ES 2.0's.

#include "Classes/Tests/PlayerRun.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The error shader's colour, unlit and unfogged, or fogged a little.
bool IsErrorMagenta(const Pixel& p)
{
    return p.r > 200 && p.b > 200 && p.g < 60;
}

int CountErrorMagenta(const Frame& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            count += IsErrorMagenta(frame.At(x, y));
    return count;
}
} // namespace

TEST(Gles1Game, TheWholeGamePlaysToItsEndAndNoPictureShowsTheErrorShader)
{
    const std::string captures = GLES1_CAPTURES;
    std::filesystem::remove_all(captures);
    const TempFolder folder;
    const PlayerRunResult run =
        RunWatchedPlayer(folder, ORDEL_RUN_WATCHED,
                         std::string(ORDEL_GAME_DATA) + " --headless --gles1 --walkthrough " + LEVELS_WALKTHROUGH +
                             " --captures " + captures);
    ASSERT_NE(std::string::npos, run.output.find("Creating OpenGLES1.x graphics device")) << run.output;
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Levels.walk: ")) << run.output;

    // Each level's last picture, and the room seen through the goggles.
    for (const char* name : {"room", "goggles", "room-e-done", "room-f-done", "outer-shell-done", "station-done",
                             "orrery-done", "observatory-done", "game-over"})
        EXPECT_TRUE(std::filesystem::exists(AppendPathName(captures, std::string(name) + ".png"))) << name;

    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(captures))
    {
        if (entry.path().extension() != ".png")
            continue;
        Frame frame;
        ASSERT_TRUE(LoadFrame(entry.path().string(), frame)) << entry.path();
        ++pictures;
        EXPECT_EQ(0, CountErrorMagenta(frame)) << entry.path();
    }
    EXPECT_GE(pictures, 9);
}
