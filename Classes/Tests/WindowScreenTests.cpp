#include "Classes/WindowScreen.h"

#include <gtest/gtest.h>

namespace
{
const int kAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4);

TEST(WindowScreen, TheScreenTakesTheWindowsSizeAndTurnsWithItsShape)
{
    const struct
    {
        int width, height;    // the window's, in pixels
        int orientation;      // the interface's before
        int turnable;
        float pixelsPerPoint;
        int leastPoints;
        int screenWidth, screenHeight, screenOrientation;
    } cases[] = {
        // Under auto-rotation a wide window turns a portrait screen to landscape and back.
        {480, 320, 1, kAll, 1, 320, 480, 320, 3},
        {1920, 1080, 1, kAll, 1, 320, 1920, 1080, 3},
        {768, 1024, 3, kAll, 1, 320, 768, 1024, 1},
        // Upside down turns to the first landscape the scripts enabled.
        {1024, 768, 2, (1 << 2) | (1 << 4), 1, 320, 1024, 768, 4},
        {1024, 768, 4, kAll, 1, 320, 1024, 768, 4},
        // A shape the interface may not turn to: it stays, at most square.
        {1024, 768, 1, 1 << 1, 1, 320, 768, 768, 1},
        {600, 900, 3, 0, 1, 320, 600, 600, 3},
        // A square window keeps the orientation.
        {700, 700, 3, kAll, 1, 320, 700, 700, 3},
        // Smaller than the least size: the screen keeps it (and the window gets it back).
        {200, 150, 1, kAll, 1, 320, 320, 320, 1},
        {1000, 200, 1, kAll, 1, 320, 1000, 320, 3},
        {0, 0, 1, kAll, 1, 320, 320, 320, 1},
        // A window that started smaller may be made as small again.
        {200, 100, 1, kAll, 1, 100, 200, 100, 3},
        // Two pixels a point: whole points that fit in the window.
        {2048, 1536, 1, kAll, 2, 320, 1024, 768, 3},
        {1001, 2001, 1, kAll, 2, 320, 500, 1000, 1},
        {500, 500, 1, kAll, 2, 320, 320, 320, 1},
        // No larger than the longest side a screen may have.
        {20000, 4000, 1, kAll, 1, 320, kMaxScreenPoints, 4000, 3},
    };
    for (const auto& c : cases)
    {
        WindowScreenRules rules;
        rules.orientation = c.orientation;
        rules.turnable = c.turnable;
        rules.pixelsPerPoint = c.pixelsPerPoint;
        rules.leastPoints = c.leastPoints;
        const WindowScreen screen = ScreenForWindow(c.width, c.height, rules);
        EXPECT_EQ(c.screenWidth, screen.width) << c.width << "x" << c.height << " from " << c.orientation;
        EXPECT_EQ(c.screenHeight, screen.height) << c.width << "x" << c.height << " from " << c.orientation;
        EXPECT_EQ(c.screenOrientation, screen.orientation) << c.width << "x" << c.height << " from " << c.orientation;
    }
}
} // namespace
