#include "Classes/WindowScreen.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsLandscapeCode(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// The orientation a screen of that shape shows: the one it has when that
// fits, else the first of that shape the interface may turn to, else the one
// it has.
int OrientationFor(bool landscape, const WindowScreenRules& rules)
{
    if (IsLandscapeCode(rules.orientation) == landscape)
        return rules.orientation;
    const int choices[2][2] = {{1, 2}, {3, 4}};
    for (int code : choices[landscape ? 1 : 0])
        if ((rules.turnable & (1 << code)) != 0)
            return code;
    return rules.orientation;
}
} // namespace

WindowScreen ScreenForWindow(int windowWidth, int windowHeight, const WindowScreenRules& rules)
{
    const float scale = rules.pixelsPerPoint > 0.0f ? rules.pixelsPerPoint : 1.0f;
    const int least = std::clamp(rules.leastPoints, 1, kMaxScreenPoints);
    // Whole points that fit in the window.
    const auto points = [&](int pixels) {
        return std::clamp(int(std::floor(float(std::max(pixels, 0)) / scale + 1e-3f)), least, kMaxScreenPoints);
    };
    int width = points(windowWidth), height = points(windowHeight);
    WindowScreen screen;
    screen.orientation = width == height ? rules.orientation : OrientationFor(width > height, rules);
    if (IsLandscapeCode(screen.orientation))
        height = std::min(height, width);
    else
        width = std::min(width, height);
    screen.width = width;
    screen.height = height;
    return screen;
}
