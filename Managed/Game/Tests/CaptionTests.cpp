// The caption display's timing and queue (on steps of 0.05 s: a fade of
// 0.2 s takes four frames), the caption line's two layouts, and the spinning
// indicator's fade and bob.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
// Drives the caption display and the indicator through CaptionCases in fixed time steps and
// compares each outcome with a one-line state text. The caption's text gives the current caption,
// the waiting one, the alpha and then the line as laid out, or hidden. IndicatorTest extends the
// caption fixture but reads a state text of its own. The caption expectations count frames of this
// step, so another step would shift their alphas and swap times.
const double kStep = 0.05;

class CaptionTest : public HudRoomTest
{
protected:
    static std::string State() { return Text(Call("CaptionCases", "State")); }
    // The added half rounds to the nearest frame: 0.15 / 0.05 can come out just below 3, and
    // truncation alone would run two frames.
    static void Seconds(double seconds) { Frames(int(seconds / kStep + 0.5), kStep); }
};

TEST_F(CaptionTest, ACaptionFadesInHoldsItsTimeAndFadesOut)
{
    Call("CaptionCases", "Show", {"lamp", "", 5.0f});
    Frames(1, kStep);
    EXPECT_EQ("lamp|null|0|hidden", State()) << "swapped in, hidden until it fades in";
    Seconds(0.25);
    EXPECT_EQ("lamp|null|1|lamp /  / plain", State());
    EXPECT_FLOAT_EQ(1.0f, Float(Call("CaptionCases", "LabelAlpha")));
    Seconds(4.8);
    EXPECT_EQ("lamp|null|1|lamp /  / plain", State()) << "at 5.1 s it still holds";
    Seconds(0.15);
    const std::string fading = State();
    EXPECT_NE("lamp|null|1|lamp /  / plain", fading) << "at 5.25 s it fades";
    EXPECT_NE("hidden", fading.substr(fading.rfind('|') + 1));
    Seconds(0.25);
    EXPECT_EQ("|null|0|hidden", State()) << "gone by 5.5 s";
}

TEST_F(CaptionTest, ACaptionThatComesWhileOneShowsWaitsAndOnlyTheLatestWaits)
{
    Call("CaptionCases", "Show", {"first", "1 / 2", 0.0f});
    Seconds(0.5);
    EXPECT_EQ("first|null|1|first / 1 / 2 / second", State());
    Call("CaptionCases", "Show", {"second", "", 3.0f});
    // There is one waiting place, so this replaces "second", which is never shown.
    Call("CaptionCases", "Show", {"third", "", 3.0f});
    // One frame takes 0.05 / 0.2 = 0.25 off the alpha, leaving 0.75; three more reach 0, and the
    // swap takes yet another.
    Frames(1, kStep);
    EXPECT_EQ("first|third|0.75|first / 1 / 2 / second", State()) << "the held caption fades out first";
    Seconds(0.15);
    EXPECT_EQ("first|third|0|hidden", State()) << "at 0 it has not fallen below 0";
    Frames(1, kStep);
    EXPECT_EQ("third|null|0|hidden", State());
    Seconds(0.25);
    EXPECT_EQ("third|null|1|third /  / plain", State());
}

TEST_F(CaptionTest, NoTextDropsTheWaitingCaptionAndFadesOutEvenAHeldOne)
{
    Call("CaptionCases", "Show", {"held", "", 0.0f});
    Seconds(10);
    EXPECT_EQ("held|null|1|held /  / plain", State()) << "a hold of 0 holds";
    Call("CaptionCases", "Show", {"waiting", "", 1.0f});
    // A null text empties the waiting place and ends the hold; the six frames below cover four
    // down to 0 and the one that swaps.
    Call("CaptionCases", "Show", {nullptr, "", 0.0f});
    Seconds(0.3);
    EXPECT_EQ("|null|0|hidden", State());
}

TEST_F(CaptionTest, TheFirstCaptionOfAFreshDisplayIsShownAtOnce)
{
    Call("CaptionCases", "UseFreshDisplay");
    Call("CaptionCases", "ShowShort", {"fresh", 1.0f});
    EXPECT_EQ("fresh|null|0|fresh /  / plain", State()) << "no fade-out of an empty line first";
    Call("CaptionCases", "UseRoomDisplay");
}

class IndicatorTest : public CaptionTest
{
protected:
    void TearDown() override { Call("CaptionCases", "ResetIndicator", {1, true}); }
    static std::string Indicator() { return Text(Call("CaptionCases", "IndicatorState")); }
};

TEST_F(IndicatorTest, ABobMovesAlongTheTurnedAxisFadingInAndOutOverATenthOfItsTravel)
{
    Call("CaptionCases", "ResetIndicator", {1, true});
    // In order: on or off, the fade of showing and hiding, the fade within the bob, and the
    // position.
    EXPECT_EQ("off 0 1 0 5 0", Indicator());
    Call("CaptionCases", "SetIndicatorShown", {true});
    Frames(1, kStep);
    // The show fade gains 0.05 / 0.4 = 0.125; a twentieth of the travel is half of the fading
    // tenth, hence 0.5.
    EXPECT_EQ("on 0.125 0.5 0 5.025 0", Indicator()) << "the axis turned a quarter about z is up";
    Seconds(0.45);
    EXPECT_EQ("on 1 1 0 5.25 0", Indicator());
    Seconds(0.45);
    EXPECT_EQ("on 1 0.5 0 5.475 0", Indicator());
    Seconds(0.1);
    EXPECT_LT(Float(Call("CaptionCases", "IndicatorHeight")), 5.05f) << "past its travel it starts again";
}

TEST_F(IndicatorTest, BeforeTheViewManagerRunsAShownIndicatorStaysAtNothing)
{
    Call("CaptionCases", "ResetIndicator", {4, false});
    Call("CaptionCases", "SetIndicatorShown", {true});
    Seconds(1);
    EXPECT_EQ("on 0 1 0 5 0", Indicator());
}

TEST_F(IndicatorTest, HidingWhileFadingInFadesOutFromThereAndSwitchesOffAtNothing)
{
    Call("CaptionCases", "ResetIndicator", {4, true});
    Call("CaptionCases", "SetIndicatorShown", {true});
    Frames(2, 0.1);
    EXPECT_EQ("on 0.5 1 0 5 0", Indicator());
    // Hiding goes down from 0.5 by 0.25 a frame; unlike a caption, the indicator switches off on
    // the frame that reaches 0.
    Call("CaptionCases", "SetIndicatorShown", {false});
    Frames(1, 0.1);
    EXPECT_EQ("on 0.25 1 0 5 0", Indicator());
    Frames(1, 0.1);
    EXPECT_EQ("off 0 1 0 5 0", Indicator());
    Frames(3, 0.1);
    EXPECT_EQ("off 0 1 0 5 0", Indicator());
}
} // namespace
