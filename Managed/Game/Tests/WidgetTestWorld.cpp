/*
 * Runs one player in-process on a clock that moves only when a test calls Wait or Frames. Start
 * must succeed first, since frames, input and pixel reads go through the gApp it fills; Wait and
 * Clock need only gClock.
 */
#include "Managed/Game/Tests/WidgetTestWorld.h"

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/Utilities/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace WidgetWorld
{
namespace
{
std::unique_ptr<AppController> gApp;
double gClock = 0.0;
} // namespace

bool Start(const std::string& dataFolder)
{
    // Set before the player starts, so that start-up already runs on the test's time.
    SetMonotonicSecondsOverride(gClock);
    ShellOptions options;
    options.dataFolder = dataFolder;
    options.readBackEveryFrame = true;
    gApp = StartInProcessPlayer(options);
    return gApp != nullptr;
}

void Frames(int count, double step)
{
    for (int i = 0; i < count; ++i)
    {
        Wait(step);
        gApp->RepaintDisplayLink();
    }
}

void Wait(double seconds)
{
    gClock += seconds;
    SetMonotonicSecondsOverride(gClock);
}

double Clock()
{
    return gClock;
}

void Input(const std::string& events)
{
    InputTimeline timeline;
    std::string text, error;
    for (size_t start = 0; start < events.size();)
    {
        size_t end = events.find('\n', start);
        if (end == std::string::npos)
            end = events.size();
        // The leading 0 makes each line due in the TakeDue below: "up 0 110 200" becomes "0 up 0
        // 110 200".
        text += "0 " + events.substr(start, end - start) + "\n";
        start = end + 1;
    }
    ASSERT_TRUE(timeline.Parse(text, "input", error)) << error;
    for (const TimelineEvent& event : timeline.TakeDue(0, 0.0))
        gApp->DeliverEvent(event);
}

Pixel PixelAt(int x, int y)
{
    const GLLayer& layer = gApp->GetView().layer;
    Pixel p = {};
    if (x < 0 || y < 0 || x >= layer.presentedWidth || y >= layer.presentedHeight)
        return p;
    // Rows are packed, four bytes a pixel: at width 320, (10, 2) starts at byte (2 * 320 + 10) * 4
    // = 2600.
    const uint8_t* at = &layer.presentedPixels[(size_t(y) * layer.presentedWidth + x) * 4];
    p.r = at[0];
    p.g = at[1];
    p.b = at[2];
    p.a = at[3];
    return p;
}

int ScreenWidth()
{
    return gApp->GetView().layer.presentedWidth;
}

int ScreenHeight()
{
    return gApp->GetView().layer.presentedHeight;
}
} // namespace WidgetWorld
