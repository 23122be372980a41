// The end-of-level panels: the rate button (never after the first level,
// never once rated), the share text by level, the completion panel's two
// pages (a touch counts only once the first page's clip has ended), the
// buttons held off while a login is awaited, and continuing.

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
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
    const Case cases[] = {{0, false, false}, {1, false, true}, {3, false, true}, {1, true, false}};
    for (const Case& c : cases)
    {
        Call("PluginCases", "NewGamePreferences");
        if (c.rated)
            Call("PluginCases", "Rate");
        EXPECT_EQ(c.shown, Bool(Call("PanelCases", "RateButtonAfterLevel", {c.level}))) << c.level << " " << c.rated;
        EXPECT_TRUE(Bool(Call("PanelCases", "Capturing"))) << "the panel swallows every other touch";
        Call("PanelCases", "Reset");
    }
    Call("PluginCases", "NewGamePreferences");
}

TEST_F(PanelTest, EachOfTheFirstFourLevelsHasAShareTextAndAnyOtherNone)
{
    EXPECT_EQ("share level 1", Text(Call("PanelCases", "ShareText", {0}))) << "the key itself without a language table";
    EXPECT_EQ("share level 4", Text(Call("PanelCases", "ShareText", {3})));
    EXPECT_EQ("", Text(Call("PanelCases", "ShareText", {4})));
    EXPECT_EQ("", Text(Call("PanelCases", "ShareText", {-1})));
}

TEST_F(PanelTest, TheCompletionPanelTurnsToItsButtonsOnATouchAfterItsFirstClip)
{
    Call("PluginCases", "NewGamePreferences");
    Call("PanelCases", "ShowCompletion");
    EXPECT_EQ("0 first - -", Text(Call("PanelCases", "CompletionState")));
    Frames(10);
    Call("PanelCases", "TouchCompletion");
    Frames(10);
    EXPECT_EQ("0 first - -", Text(Call("PanelCases", "CompletionState"))) << "too early: ignored";
    Frames(20);
    EXPECT_EQ("1 first - -", Text(Call("PanelCases", "CompletionState")));
    Call("PanelCases", "TouchCompletion");
    Frames(40);
    EXPECT_EQ("2 - second rate", Text(Call("PanelCases", "CompletionState"))) << "the first page goes after its second clip";
}

TEST_F(PanelTest, WhileALoginIsAwaitedTheButtonsAreOffAndTheyComeBackWhenItEnds)
{
    Call("PanelCases", "FacebookOnEnd");
    EXPECT_EQ("waiting off off", Text(Call("PanelCases", "EndButtons")));
    Frames(3);
    EXPECT_EQ("waiting off off", Text(Call("PanelCases", "EndButtons"))) << "the login is still running";
    Call("PluginCases", "Logout");
    Frames(1);
    EXPECT_EQ("- on on", Text(Call("PanelCases", "EndButtons"))) << "no session: nothing posted, the buttons back";
}

TEST_F(PanelTest, ContinuingAsksTheViewManagerForTheNextLevelWithTheButtonsOff)
{
    Call("PanelCases", "FacebookOnEnd");
    Call("PluginCases", "Logout");
    Frames(1);
    Call("PanelCases", "ContinueOnEnd");
    EXPECT_TRUE(Bool(Call("PanelCases", "AdvanceRequested")));
    EXPECT_EQ("- off off", Text(Call("PanelCases", "EndButtons")));
}
} // namespace
