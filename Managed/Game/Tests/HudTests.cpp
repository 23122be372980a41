// The heads-up display's facade: the caption line's layouts and alpha, the
// highlights with their pulse, the pick-up notice's lock-out, and the
// buttons' handlers reached by name.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
// Adds nothing to the room fixture; it gives these tests a suite name of their own.
class HudTest : public HudRoomTest
{
protected:
};

TEST_F(HudTest, TheCaptionLineShowsItsSecondTextOrThePlainLayoutAndHidesWholeAtNoAlpha)
{
    struct Case
    {
        const char* second;
        const char* line;
    };
    const Case cases[] = {{"", "root - plain"}, {"2 / 3", "root second -"}};
    for (const Case& c : cases)
    {
        Call("HudCases", "ShowCaption", {"text", c.second});
        // The alpha is raised again in each pass because the pass before left it at zero, where
        // the line reads "- - -" for both layouts.
        Call("HudCases", "SetCaptionAlpha", {0.5f});
        EXPECT_EQ(c.line, Text(Call("HudCases", "CaptionLine"))) << c.second;
        Call("HudCases", "SetCaptionAlpha", {0.0f});
        EXPECT_EQ("- - -", Text(Call("HudCases", "CaptionLine"))) << c.second;
    }
}

TEST_F(HudTest, AHighlightShowsItsSpriteAndSwitchesItsPulseWithIt)
{
    Call("HudCases", "SetHighlight", {"goggles", true});
    EXPECT_EQ("sprite pulse", Text(Call("HudCases", "GogglesHighlight")));
    Call("HudCases", "SetHighlight", {"goggles", false});
    EXPECT_EQ("- -", Text(Call("HudCases", "GogglesHighlight")));
}

TEST_F(HudTest, ANoticeSwallowsTouchesForItsLockOutAndASecondOneStartsItAgain)
{
    Call("HudCases", "ShowNotice", {"first", "key"});
    EXPECT_EQ("shown first key blocked", Text(Call("HudCases", "Notice")));
    Frames(50);
    Call("HudCases", "ShowNotice", {"second", "coin"});
    // After these frames a hundred have passed since the first notice but 50 since the second, so
    // the tap below is still swallowed; at 65 frames the lock-out is over.
    Frames(50);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("shown second coin blocked", Text(Call("HudCases", "Notice"))) << "the lock-out began again";
    Frames(15);
    EXPECT_EQ("shown second coin free", Text(Call("HudCases", "Notice")));
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("notice closed second", ScriptLog()) << "the replaced callback never runs";
    EXPECT_EQ("hidden second coin free", Text(Call("HudCases", "Notice")));
}

TEST_F(HudTest, TheButtonsReachTheirHandlersByName)
{
    Call("GogglesCases", "Acquire");
    // Seventy frames outlast the notice's lock-out, so the tap closes it, and the bare read of the
    // log then drops the entries of this set-up.
    Frames(70);
    Call("BarCases", "TapOverlay");
    ScriptLog();
    // Three presses give four entries, and one comparison checks them all together with their
    // order.
    Call("HudCases", "Press", {"OnGogglesButton"});
    Call("HudCases", "Press", {"OnGogglesEntryButton"});
    Call("HudCases", "Press", {"OnGogglesButton"});
    EXPECT_EQ("goggles on|shown Warm|goggles off|hidden Warm", ScriptLog());

    Call("HudCases", "Press", {"OnKeyDown"});
    EXPECT_TRUE(Bool(Call("HudCases", "KeyHeld")));
    Call("HudCases", "Press", {"OnKeyUp"});
    EXPECT_FALSE(Bool(Call("HudCases", "KeyHeld")));

    Call("InventoryCases", "PickUp", {"Coin", true});
    // The coin has to be under examination first: with nothing examined the put-away would log
    // nothing.
    Call("InventoryCases", "Examine", {"Coin"});
    Call("HudCases", "Press", {"OnPutAwayButton"});
    EXPECT_EQ("examined Coin|put away Coin", ScriptLog());

    Call("HintCases", "Add", {"Quick"});
    Call("HintCases", "SetQuickHints");
    Frames(70);
    Call("HudCases", "Press", {"OnHintButton"});
    Frames(1);
    EXPECT_EQ("quick 1 / 1 / 2", Text(Call("HintCases", "Caption")));

    // The menu comes last because it leaves the game paused, and the steps above need frames to
    // run.
    Call("HudCases", "Press", {"OnMenuButton"});
    EXPECT_EQ("paused|silent|Backdrop,Main|input", Text(Call("WidgetCases", "MenuState")));
}
} // namespace
