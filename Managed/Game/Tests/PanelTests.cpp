// The end-of-level panels: the rate button (never after the first level,
// never once rated), the share text by level, the completion panel's two
// pages (a touch counts only once the first page's clip has ended), the
// buttons held off while a login is awaited, continuing, and no hint bulb
// by either panel.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
// Adds nothing to the HUD fixture; it only gives these tests a suite name of their own.
class PanelTest : public HudRoomTest
{
};

TEST_F(PanelTest, TheRateButtonNeverShowsAfterTheFirstLevelNorOnceTheGameIsRated)
{
    struct Case
    {
        int level;
        bool rated;
        bool shown;
    };
    // Levels count from 0, so 0 is the first. The second and last cases differ only in the rating,
    // which alone hides the button.
    const Case cases[] = {{0, false, false}, {1, false, true}, {3, false, true}, {1, true, false}};
    for (const Case& c : cases)
    {
        // A rating outlasts the panel, so each case starts from fresh preferences, and the last
        // call below leaves none to later tests.
        Call("PluginCases", "NewGamePreferences");
        if (c.rated)
            Call("PluginCases", "Rate");
        EXPECT_EQ(c.shown, Bool(Call("EndPanelCases", "RateButtonAfterLevel", {c.level}))) << c.level << " " << c.rated;
        EXPECT_TRUE(Bool(Call("EndPanelCases", "Capturing"))) << "the panel swallows every other touch";
        Call("EndPanelCases", "Reset");
    }
    Call("PluginCases", "NewGamePreferences");
}

TEST_F(PanelTest, NoHintBulbShowsByEitherPanelWhetherItCameBeforeOrWhileThePanelIsUp)
{
    struct Case
    {
        const char* show;
        bool hintBefore;
    };
    const Case cases[] = {{"ShowEnd", true}, {"ShowEnd", false}, {"ShowCompletion", true}, {"ShowCompletion", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.show) + (c.hintBefore ? " hint before" : " hint after"));
        Call("HintCases", "Reset");
        Call("HintCases", "Add", {"Quick"});
        Call("HintCases", "SetQuickHints");
        if (c.hintBefore)
        {
            // Two seconds are enough for the bulb to appear, as the check here proves. The same
            // time passes with the panel up, so a bulb missing there was held back and not merely
            // late.
            Frames(8, 0.25);
            EXPECT_EQ("button glow", Text(Call("EndPanelCases", "Bulb")));
        }
        Call("EndPanelCases", c.show);
        Frames(8, 0.25);
        EXPECT_EQ("- -", Text(Call("EndPanelCases", "Bulb")));
        Call("EndPanelCases", "Reset");
        Call("HintCases", "Reset");
    }
}

// The level counts from 0 and the key from 1: level 3 gives "share level 4". The values 4 and -1
// lie just outside either end.
TEST_F(PanelTest, EachOfTheFirstFourLevelsHasAShareTextAndAnyOtherNone)
{
    EXPECT_EQ("share level 1", Text(Call("EndPanelCases", "ShareText", {0}))) << "the key itself without a language table";
    EXPECT_EQ("share level 4", Text(Call("EndPanelCases", "ShareText", {3})));
    EXPECT_EQ("", Text(Call("EndPanelCases", "ShareText", {4})));
    EXPECT_EQ("", Text(Call("EndPanelCases", "ShareText", {-1})));
}

TEST_F(PanelTest, TheCompletionPanelTurnsToItsButtonsOnATouchAfterItsFirstClip)
{
    // The last state expects the rate button, which a game already rated would not show.
    Call("PluginCases", "NewGamePreferences");
    Call("EndPanelCases", "ShowCompletion");
    EXPECT_EQ("0 first - -", Text(Call("EndPanelCases", "CompletionState")));
    Frames(10);
    Call("EndPanelCases", "TouchCompletion");
    Frames(10);
    EXPECT_EQ("0 first - -", Text(Call("EndPanelCases", "CompletionState"))) << "too early: ignored";
    // Forty frames have now passed and the first clip has ended. Reading 1 and not 2 shows that
    // the early touch was dropped, not kept for later.
    Frames(20);
    EXPECT_EQ("1 first - -", Text(Call("EndPanelCases", "CompletionState")));
    Call("EndPanelCases", "TouchCompletion");
    Frames(40);
    EXPECT_EQ("2 - second rate", Text(Call("EndPanelCases", "CompletionState"))) << "the first page goes after its second clip";
}

TEST_F(PanelTest, WhileALoginIsAwaitedTheButtonsAreOffAndTheyComeBackWhenItEnds)
{
    Call("EndPanelCases", "FacebookOnEnd");
    EXPECT_EQ("waiting off off", Text(Call("EndPanelCases", "EndButtons")));
    Frames(3);
    EXPECT_EQ("waiting off off", Text(Call("EndPanelCases", "EndButtons"))) << "the login is still running";
    Call("PluginCases", "Logout");
    // The panel notices the end of the login in its own update, so a frame must pass before the
    // buttons return.
    Frames(1);
    EXPECT_EQ("- on on", Text(Call("EndPanelCases", "EndButtons"))) << "no session: nothing posted, the buttons back";
}

TEST_F(PanelTest, ContinuingAsksTheViewManagerForTheNextLevelWithTheButtonsOff)
{
    // A login awaited and ended leaves the buttons on, as the test above shows, so finding them
    // off at the end is the work of continuing.
    Call("EndPanelCases", "FacebookOnEnd");
    Call("PluginCases", "Logout");
    Frames(1);
    Call("EndPanelCases", "ContinueOnEnd");
    EXPECT_TRUE(Bool(Call("EndPanelCases", "AdvanceRequested")));
    EXPECT_EQ("- off off", Text(Call("EndPanelCases", "EndButtons")));
}
} // namespace
