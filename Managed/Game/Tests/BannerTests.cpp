// The delayed banner: at least a tenth of a second before it comes up, the
// screen blocked from the start, its entrance clip by mode and its sounds,
// the close prompt after the device's second, one callback per closed
// banner (a replaced one never runs, one that schedules the next works).

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
// Schedules banners in a HUD room and steps frames of chosen length, so that each delay is crossed
// at a known point. Shown gives up or down, the close hint or a dash, the banner's text, and the
// running clip or a dash. Closing a banner writes its callback's line to the script log, and
// reading the log empties it, so each check sees only what came since the last read.
class BannerTest : public HudRoomTest
{
protected:
    static std::string Shown() { return Text(Call("BannerCases", "Shown")); }
    static int Chimes() { return Int(Call("BarCases", "NewOneShots", {"Banner Chime"})); }
};

TEST_F(BannerTest, ABannerComesUpAfterATenthAtLeastAndClosesOnATapOnceItsSecondIsOver)
{
    Call("BannerCases", "Schedule", {"solved", -1.0f, 0});
    EXPECT_TRUE(Bool(Call("BannerCases", "Capturing"))) << "the screen is blocked while the banner waits";
    // Four frames of 0.02 s make 0.08 s, still short of the 0.1 s minimum; the 0.05 s frame below
    // brings it to 0.13 s.
    Frames(4, 0.02);
    EXPECT_EQ("down", Shown().substr(0, 4)) << "a delay below 0.1 s waits 0.1 s";
    // Marked before the frame that raises the banner, so that its chime is counted.
    Call("BarCases", "MarkOneShots");
    Frames(1, 0.05);
    EXPECT_EQ("up - solved BannerDrop", Shown());
    EXPECT_EQ(1, Chimes());
    // The raising frame already takes its own 0.05 s off the second.
    EXPECT_FLOAT_EQ(0.95f, Float(Call("BannerCases", "CloseDelay"))) << "the device's second counts from there";
    // Half a second leaves 0.45 s to wait; the next ten frames use that up.
    Frames(10, 0.05);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("", ScriptLog()) << "on the device a tap within its first second is ignored";
    Frames(10, 0.05);
    EXPECT_EQ("up hint solved -", Shown());
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("closed solved", ScriptLog());
    EXPECT_EQ("down", Shown().substr(0, 4));
    EXPECT_FALSE(Bool(Call("BannerCases", "Capturing")));
    EXPECT_FALSE(Bool(Call("BannerCases", "Pending")));
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("", ScriptLog()) << "the callback ran once";
}

TEST_F(BannerTest, TapsDuringTheDelayAreIgnoredAndTheBannerStillComesUp)
{
    Call("BannerCases", "Schedule", {"later", 0.5f, 1});
    Frames(2, 0.1);
    Call("BarCases", "TapOverlay");
    EXPECT_TRUE(Bool(Call("BannerCases", "Pending")));
    Frames(4, 0.1);
    EXPECT_EQ("up - later BannerRise", Shown());
    // Close, unlike a tap, does not wait out the banner's first second.
    Call("BannerCases", "Close");
    EXPECT_EQ("closed later", ScriptLog());
}

TEST_F(BannerTest, AModeWithoutAClipShowsTheBannerStillWithItsSounds)
{
    Call("BarCases", "MarkOneShots");
    Call("BannerCases", "Schedule", {"plain", 0.0f, 3});
    Frames(2, 0.1);
    EXPECT_EQ("up - plain -", Shown());
    EXPECT_EQ(1, Chimes());
    Call("BannerCases", "Close");
    ScriptLog();
}

TEST_F(BannerTest, ASecondScheduleReplacesTheFirstWhoseCallbackNeverRuns)
{
    Call("BannerCases", "Schedule", {"first", 0.2f, 0});
    Call("BannerCases", "Schedule", {"second", 0.2f, 2});
    Frames(3, 0.1);
    EXPECT_EQ("up - second BannerZoom", Shown());
    Call("BannerCases", "Close");
    // The exact match also proves the first callback left no line.
    EXPECT_EQ("closed second", ScriptLog());
}

TEST_F(BannerTest, ACallbackThatSchedulesTheNextBannerWorks)
{
    Call("BannerCases", "ScheduleChained", {"one", "two"});
    Frames(2, 0.1);
    Call("BannerCases", "Close");
    EXPECT_EQ("closed one", ScriptLog());
    // Checked before any frame runs: the schedule made inside the callback must survive the rest
    // of the close.
    EXPECT_TRUE(Bool(Call("BannerCases", "Pending")));
    EXPECT_TRUE(Bool(Call("BannerCases", "Capturing")));
    Frames(2, 0.1);
    EXPECT_EQ("up - two BannerRise", Shown());
    Call("BannerCases", "Close");
    EXPECT_EQ("closed two", ScriptLog());
}
} // namespace
