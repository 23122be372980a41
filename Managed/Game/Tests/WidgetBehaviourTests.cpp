// The small widget behaviours (the alpha pulse, the sprite name by message,
// the empty queries) and the in-game menu over the paused game.

#include "Managed/Game/Tests/HudRoomTest.h"

#include <cmath>
#include <vector>

using namespace GameWorld;

namespace
{
// Drives the widgets through script calls to WidgetCases and checks the text or numbers that come
// back. The pulse tests advance time in frames of 0.05 s, so that the alphas fall on predictable
// steps. The menu tests compare one MenuState string of four fields split by bars: running or
// paused, sound or silent, the pages shown, and whether there is input. The fixture adds nothing
// of its own to HudRoomTest.
class WidgetBehaviourTest : public HudRoomTest
{
protected:
};

// With a period of 1 the pulse climbs over 0.4 s and falls over 0.4 s: on
// steps of 0.05 s each step moves the alpha by an eighth of its maximum, and
// it turns only at 0 and at the maximum.
TEST_F(WidgetBehaviourTest, ThePulseRisesAndFallsLinearlyBetweenNothingAndItsMaximum)
{
    std::vector<float> alphas;
    // 32 frames of 0.05 s make 1.6 s, two whole pulses of 0.8 s, so both ends are passed wherever
    // the pulse stood at the start.
    for (int i = 0; i < 32; ++i)
    {
        Frames(1, 0.05);
        alphas.push_back(Float(Call("WidgetCases", "PulseAlpha")));
    }
    float lowest = 1.0f, highest = 0.0f;
    for (size_t i = 0; i < alphas.size(); ++i)
    {
        lowest = std::min(lowest, alphas[i]);
        highest = std::max(highest, alphas[i]);
        if (i == 0)
            continue;
        const float step = std::fabs(alphas[i] - alphas[i - 1]);
        // A step that contains a turn comes out shorter than 0.0625: from 0.03 down to 0 and up
        // again may end near 0.0325. Pairs with a sample within about one step of 0 or 0.5 are
        // therefore left out.
        const bool turning = alphas[i] < 0.07f || alphas[i - 1] < 0.07f || alphas[i] > 0.43f || alphas[i - 1] > 0.43f;
        if (!turning)
        {
            EXPECT_NEAR(0.0625f, step, 1e-3f) << "step " << i;
        }
    }
    // Without these bounds an alpha stuck at either end would pass, since the loop above skips
    // each of its steps.
    EXPECT_LT(lowest, 0.07f);
    EXPECT_GT(highest, 0.43f);
    EXPECT_LE(highest, 0.5f);
    const std::string alphasNow = Text(Call("WidgetCases", "PulseAlphas"));
    const size_t first = alphasNow.find(' ');
    const size_t second = alphasNow.find(' ', first + 1);
    EXPECT_EQ(alphasNow.substr(0, first), alphasNow.substr(first + 1, second - first - 1)) << "the child pulses alike";
}

TEST_F(WidgetBehaviourTest, SwitchedOffThePulseLeavesEveryWidgetAtItsMaximumAndLateWidgetsAreNotPulsed)
{
    Call("WidgetCases", "AddPulsedChild");
    Call("WidgetCases", "SetPulseEnabled", {false});
    // The third number belongs to the child added late: it keeps its 0.9 while the other two go to
    // the maximum of 0.5.
    EXPECT_EQ("0.5 0.5 0.9", Text(Call("WidgetCases", "PulseAlphas")));
    // 0.35 s is long enough for a pulse still running to show.
    Frames(7, 0.05);
    EXPECT_EQ("0.5 0.5 0.9", Text(Call("WidgetCases", "PulseAlphas")));
    Call("WidgetCases", "SetPulseEnabled", {true});
    Frames(3, 0.05);
    const std::string pulsing = Text(Call("WidgetCases", "PulseAlphas"));
    EXPECT_NE("0.5 0.5 0.9", pulsing);
    EXPECT_EQ("0.9", pulsing.substr(pulsing.rfind(' ') + 1));
}

TEST_F(WidgetBehaviourTest, ASpriteNameByMessageReachesTheSpriteAndNothingClearsIt)
{
    EXPECT_EQ("key", Text(Call("WidgetCases", "SetSpriteByMessage", {"key"})));
    EXPECT_EQ("none", Text(Call("WidgetCases", "SetSpriteByMessage", {""})));
    EXPECT_EQ("0 0 0 0 ''", Text(Call("WidgetCases", "EmptyQueries")));
}

TEST_F(WidgetBehaviourTest, TheMenuOpensOverTheGamePausedWithItsSoundsAndClosesBackToIt)
{
    EXPECT_EQ("running|sound||no input", Text(Call("WidgetCases", "MenuState")));
    EXPECT_FLOAT_EQ(0.0f, Float(Call("WidgetCases", "CloseButtonAlpha"))) << "its widgets start transparent";
    Call("WidgetCases", "Open");
    Frames(1);
    EXPECT_EQ("paused|silent|Backdrop,Main|input", Text(Call("WidgetCases", "MenuState")));
    Call("WidgetCases", "Close");
    Frames(1);
    EXPECT_EQ("running|sound||no input", Text(Call("WidgetCases", "MenuState")));
}

TEST_F(WidgetBehaviourTest, OpeningWhileThePauseHoldsShowsTheMenuAndLeavesThePauseAsItWas)
{
    Call("WidgetCases", "Pause", {true, false});
    Call("WidgetCases", "Open");
    Frames(1);
    // The sound field is what differs from a plain opening, which reads silent.
    EXPECT_EQ("paused|sound|Backdrop,Main|input", Text(Call("WidgetCases", "MenuState"))) << "the first pause kept the sound";
}

TEST_F(WidgetBehaviourTest, RestartingLeavesThePausedSoundsPausedForTheNextScene)
{
    Call("WidgetCases", "Open");
    Call("WidgetCases", "Restart");
    Frames(1);
    EXPECT_EQ("running|silent|Backdrop,Main|input", Text(Call("WidgetCases", "MenuState")));
}

TEST_F(WidgetBehaviourTest, TheFirstSubPageShowsTheVariantOfHowTheLevelWasReached)
{
    Call("WidgetCases", "Open");
    EXPECT_EQ("paused|silent|Backdrop,Main,Sub Page A,Progress|input",
              Text(Call("WidgetCases", "SubPageWithLevelManager", {0})));
    // Called with the menu still open, so Replay must also replace Progress rather than join it.
    EXPECT_EQ("paused|silent|Backdrop,Main,Sub Page A,Replay|input",
              Text(Call("WidgetCases", "SubPageWithLevelManager", {1})));
    Call("WidgetCases", "Close");
    EXPECT_EQ("running|sound||no input", Text(Call("WidgetCases", "MenuState"))) << "no sub-page stays over the game";
}
} // namespace
