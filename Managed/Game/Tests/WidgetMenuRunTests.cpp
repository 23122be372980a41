// The widget menu (Data/WidgetMenu) played by the player program as a user
// plays it: taps from an input timeline press a button, set the slider, open
// the drop-down list and choose in it, a drag scrolls the list and a tap
// unchecks the sound toggle; the
// menu's script logs what it heard and the frame pictures show the menu.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The screen is 320 x 480 points, one level unit per point, the level's
// origin at the screen's centre; timeline points are from the top left.
// Events are given by display tick: a paced player that falls behind runs
// its late ticks back to back, so the menu's drop-down list opens and closes
// without animations on the real clock.
const char* kTimeline =
    "5 tap 0 85 104\n"      // the Play button at (-75, 140)
    "10 tap 0 220 248\n"    // three quarters along the volume slider
    "15 tap 0 105 316\n"    // the difficulty button at (-55, -76): the list opens above it
    "45 tap 0 100 270\n"    // its third row, "Hard"
    "55 down 0 160 440\n"   // a drag up the scroll list, well past the click slop
    "56 move 0 160 420\n"
    "57 move 0 160 400\n"
    "58 move 0 160 380\n"
    "59 up 0 160 380\n"
    "61 tap 0 275 316\n"   // the sound toggle at (115, -76): unchecked
    "65 tap 0 105 316\n"   // the difficulty list opens again
    "70 tap 0 154 356\n";  // a tap outside it, on the scroll list: it only closes the list
const int kFrames = 90, kEvery = 10;

// Frame rows are found from the menu itself: the white heading sits in the
// top fifty points.
struct Screen
{
    const Frame& frame;
    bool bottomFirst;

    Pixel At(int x, int y) const { return frame.At(x, bottomFirst ? frame.height - 1 - y : y); }
};

int CountWhite(const Frame& frame, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const Pixel p = frame.At(x, y);
            count += p.r > 235 && p.g > 235 && p.b > 235;
        }
    return count;
}

bool IsGreen(const Pixel& p)
{
    return p.g > p.r + 40 && p.g > p.b + 20;
}

int CountDifferent(const Screen& a, const Screen& b, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48;
        }
    return count;
}

TEST(WidgetMenu, PlaysFromAnInputTimelineAndItsFramesShowIt)
{
    const TempFolder folder;
    const std::string timeline = WriteTextFile(folder, "input.txt", kTimeline);
    const std::string frames = folder / "frames";
    // Real-time pacing: the buttons' feedback and the list's momentum run on the real clock.
    const PlayerRunResult run = RunPlayer(folder, std::string(WIDGET_MENU_DATA) + " --headless --realtime --size 320x480 --frames " +
                                                      std::to_string(kFrames) + " --write-frames " + frames + " --every " +
                                                      std::to_string(kEvery) + " --timeline " + timeline);
    ASSERT_EQ(0, run.status) << run.output;

    EXPECT_EQ("", MissingInOrder(run.output, {"Menu: ready", "Menu: clicked Play", "Menu: volume 75%",
                                                         "Menu: difficulty Hard", "Menu: list scrolled",
                                                         "Menu: sound off"}))
        << run.output;
    // The drag went past the click slop: it scrolled and picked nothing; the
    // tap outside the open drop-down list picked nothing either.
    EXPECT_EQ(std::string::npos, run.output.find("Menu: picked")) << run.output;
    EXPECT_EQ(2, CountOccurrences(run.output, "Menu: difficulty")) << "the first choice and Hard\n" << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;

    std::vector<Frame> pictures(kFrames / kEvery);
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%05d.png", int(i) * kEvery);
        ASSERT_TRUE(LoadFrame(AppendPathName(frames, name), pictures[i])) << name << "\n" << run.output;
    }
    const Frame& first = pictures.front();
    ASSERT_EQ(320, first.width);
    ASSERT_EQ(480, first.height);
    const bool bottomFirst = CountWhite(first, first.height - 50, first.height) > CountWhite(first, 0, 50);
    const Screen before{first, bottomFirst}, after{pictures.back(), bottomFirst};
    EXPECT_GT(CountWhite(first, bottomFirst ? first.height - 50 : 0, bottomFirst ? first.height : 50), 200)
        << "the heading";

    // The volume's caption shows between the slider and the lowest button
    // row: the tops of its letters are clear of the buttons.
    int caption = 0;
    for (int y = 214; y < 221; ++y)
        for (int x = 110; x < 210; ++x)
        {
            const Pixel p = before.At(x, y);
            caption += p.r > 235 && p.g > 235 && p.b > 235;
        }
    EXPECT_GT(caption, 10) << "the volume's caption";

    // The slider's fill runs from its left end (40) to its value: half at
    // first, three quarters after the tap.
    EXPECT_TRUE(IsGreen(before.At(100, 248)));
    EXPECT_FALSE(IsGreen(before.At(200, 248)));
    EXPECT_TRUE(IsGreen(after.At(200, 248)));
    EXPECT_FALSE(IsGreen(after.At(270, 248)));

    // A picture shows the open drop-down list over the slider's middle;
    // closed, it is gone.
    int mostCovered = 0;
    for (const Frame& picture : pictures)
        mostCovered = std::max(mostCovered, CountDifferent(before, Screen{picture, bottomFirst}, 70, 220, 250, 290));
    EXPECT_GT(mostCovered, 2000);
    EXPECT_LT(CountDifferent(before, after, 70, 265, 250, 290), 200);
    // The sound toggle's mark faded out of its box.
    EXPECT_GT(CountDifferent(before, after, 269, 310, 281, 322), 40);
    // The scroll list's items moved under its clipped window; the frame
    // around it did not.
    EXPECT_GT(CountDifferent(before, after, 30, 360, 260, 450), 1000);
    EXPECT_LT(CountDifferent(before, after, 0, 0, 320, 30), 50);
}

// The widget menu's walkthrough on both devices: its list, scrolled up by
// the drag, is cut at its window on ES 1.1 as on ES 2.0 (the clip shader's
// fixed-function cut in place of its programs), so every picture is the
// same on both; drawn unclipped, the items would cover the slider and the
// drop-down button above the window.
TEST(WidgetMenu, TheClippedListLooksTheSameOnBothDevices)
{
    Frame pictures[2];
    const char* devices[] = {"", "--gles1 "};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 1 ? "ES 1.1" : "ES 2.0");
        const TempFolder folder;
        const std::string captures = folder / "captures";
        const PlayerRunResult run = RunPlayer(folder, std::string(WIDGET_MENU_DATA) + " --headless " + devices[i] +
                                                          "--walkthrough " WIDGET_MENU_WALKTHROUGH " --captures " + captures);
        ASSERT_EQ(0, run.status) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Unsupported: ")) << run.output;
        ASSERT_TRUE(LoadFrame(AppendPathName(captures, "played.png"), pictures[i])) << run.output;
    }
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    const Screen es20{pictures[0], false}, es11{pictures[1], false};
    const int w = pictures[0].width, h = pictures[0].height;
    EXPECT_LT(CountDifferent(es20, es11, 0, 0, w, h), w * h / 1000);
}
} // namespace
