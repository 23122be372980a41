// The screen-effects sample in a player run: the camera's colour curves turn
// the red cube green, its vignette darkens the corners of the frames the
// player presents and its edge outline (from the depth-and-normals texture
// the camera draws) traces the cube's edges in black.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace
{
TEST(PlayerEffects, TheCameraEffectsShowInThePresentedFrames)
{
    TempFolder folder;
    const PlayerRunResult run =
        RunPlayer(folder, std::string("--headless --frames 8 --write-frames ") + (folder / "frames") + " " + ORDEL_EFFECTS_SAMPLE_DATA);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "is turned off")) << run.output;
    Frame frame;
    ASSERT_TRUE(LoadFrame(AppendPathName(folder / "frames", "frame-00005.png"), frame)) << run.output;
    ASSERT_EQ(320, frame.width);
    ASSERT_EQ(480, frame.height);
    // The cube in the middle: red replaced by green.
    EXPECT_TRUE(Near(frame.At(160, 240), {0, 255, 0}, 40)) << frame.At(160, 240).r << " " << frame.At(160, 240).g;
    // The background (48, 77, 120) barely darkened above the cube, darkened
    // to a quarter in the corners.
    const Pixel middle = frame.At(160, 120);
    EXPECT_TRUE(Near(middle, {48, 77, 120}, 20)) << middle.r << " " << middle.g << " " << middle.b;
    for (const Pixel& corner : {frame.At(1, 1), frame.At(318, 478)})
        EXPECT_TRUE(Near(corner, {12, 19, 30}, 10)) << corner.r << " " << corner.g << " " << corner.b;
    // From the cube's middle outwards, black before the background.
    int outline = -1;
    for (int x = 160; x > 0 && outline < 0; --x)
        if (Near(frame.At(x, 240), {0, 0, 0}, 30))
            outline = x;
    EXPECT_GT(outline, 60) << "no outline between the cube and the background";
    EXPECT_TRUE(Near(frame.At(outline - 12, 240), {48, 77, 120}, 30)) << "the background just beyond the outline";
}
} // namespace
