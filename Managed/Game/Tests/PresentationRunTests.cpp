// The stage played by the player on both devices: the movie overlay's
// walkthrough, whose pictures show the movie texture's colours through the
// YUV shader (a program on ES 2.0, combiner passes on ES 1.1) over the
// whole screen, and the scene again once a touch has closed it.

#include "Classes/Tests/PlayerRun.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace
{
// The movie's quadrants: red and green above, blue and white below.
const struct
{
    int x, y;
    Pixel colour;
} kQuadrants[] = {{80, 120, {255, 0, 0}}, {240, 120, {0, 255, 0}}, {80, 360, {0, 0, 255}}, {240, 360, {255, 255, 255}}};
} // namespace

TEST(PresentationRun, TheMovieOverlayShowsTheMoviesColoursOnBothDevicesUntilATouch)
{
    for (const char* device : {"", "--gles1 "})
    {
        SCOPED_TRACE(*device != '\0' ? "ES 1.1" : "ES 2.0");
        TempFolder folder;
        const std::string captures = folder / "captures";
        const PlayerRunResult run =
            RunPlayer(folder, "--headless " + std::string(device) + "--walkthrough " PRESENTATION_WALKS "/Overlay.walk --captures " +
                                  captures + " " PRESENTATION_TEST_DATA);
        ASSERT_EQ(0, run.status) << run.output;
        ASSERT_NE(std::string::npos, run.output.find(*device != '\0' ? "Creating OpenGLES1.x graphics device"
                                                                       : "Creating OpenGLES2.0 graphics device"));
        Frame shown, closed;
        ASSERT_TRUE(LoadFrame(AppendPathName(captures, "overlay.png"), shown));
        ASSERT_TRUE(LoadFrame(AppendPathName(captures, "closed.png"), closed));
        for (const auto& q : kQuadrants)
        {
            EXPECT_EQ(16 * 16, CountNear(shown, q.x, q.y, 8, q.colour, 8)) << q.x << " " << q.y;
            EXPECT_EQ(0, CountNear(closed, q.x, q.y, 8, q.colour, 40)) << q.x << " " << q.y;
        }
    }
}
