// The goggles: switching on and off (events once, the ambient light and the
// camera effect's lights dimmed and given back), entries selected, unlocked
// and hidden (events only while on), acquiring and the HUD's button, touches
// remapped through the lens (only when there is one), what the goggles let be
// seen, and the saved record (the goggles come back off).

#include "Managed/Game/Tests/HudRoomTest.h"

using namespace GameWorld;

namespace
{
class GogglesTest : public HudRoomTest
{
protected:
    // The ambient colour's four components, then the name and intensity of the effect's lamp, as
    // one string so that a single comparison covers them all.
    static std::string Light() { return Text(Call("GogglesCases", "Light")); }
};

// Every value drops to a fifth while the goggles are on: 0.5 to 0.1, 0.25 to 0.05, 1 to 0.2. The
// second SwitchOn must not dim again, or the original light could not be given back exactly.
TEST_F(GogglesTest, SwitchingOnAndOffRaisesOnceAndGivesTheLightBack)
{
    EXPECT_EQ("0.5 0.25 1 1 lamp 0.5", Light());
    Call("GogglesCases", "SwitchOn");
    Call("GogglesCases", "SwitchOn");
    EXPECT_EQ("goggles on", ScriptLog());
    EXPECT_EQ("0.1 0.05 0.2 0.2 lamp 0.1", Light()) << "the ambient light, alpha too, and the effect's lamp";
    EXPECT_TRUE(Bool(Call("GogglesCases", "EffectEnabled")));
    // Toggle already turns the goggles off here, so the SwitchOff after it finds nothing to do and
    // the log holds one event, not two.
    Call("GogglesCases", "Toggle");
    Call("GogglesCases", "SwitchOff");
    EXPECT_EQ("goggles off", ScriptLog());
    EXPECT_EQ("0.5 0.25 1 1 lamp 0.5", Light());
    EXPECT_FALSE(Bool(Call("GogglesCases", "EffectEnabled")));
}

// A selection made while the goggles are off is remembered silently and announced at the next
// switch on. The order of events is part of the check: the goggles' own event comes before the
// entry's, both on and off, and a change of selection hides the old entry before it shows the new
// one.
TEST_F(GogglesTest, TheSelectedEntryIsShownAfterSwitchingOnAndHiddenAfterSwitchingOff)
{
    Call("GogglesCases", "Select", {1});
    EXPECT_EQ("", ScriptLog()) << "off: no event";
    Call("GogglesCases", "SwitchOn");
    EXPECT_EQ("goggles on|shown Cold", ScriptLog());
    EXPECT_EQ("True Cold", Text(Call("GogglesCases", "Query")));
    Call("GogglesCases", "Select", {0});
    EXPECT_EQ("hidden Cold|shown Warm", ScriptLog());
    // Entry 0 is selected at this point, so the first toggle clears the selection; the second one,
    // below, selects it again.
    Call("GogglesCases", "ToggleFirst");
    EXPECT_EQ("hidden Warm", ScriptLog());
    EXPECT_EQ("True null", Text(Call("GogglesCases", "Query")));
    Call("GogglesCases", "ToggleFirst");
    Call("GogglesCases", "SwitchOff");
    // One read covers both calls above, since each ScriptLog returns what was logged since the
    // read before it.
    EXPECT_EQ("shown Warm|goggles off|hidden Warm", ScriptLog());
    EXPECT_EQ("False null", Text(Call("GogglesCases", "Query")));
}

TEST_F(GogglesTest, ShowingAnEntryUnlocksAndSelectsItWithItsNoticeAndHidingItLetsGoOfIt)
{
    Call("GogglesCases", "ShowEntry", {"Cold"});
    // One character per entry in index order, Warm then Cold: U for unlocked, a dash for locked.
    EXPECT_EQ("-U", Text(Call("GogglesCases", "Unlocked")));
    EXPECT_EQ(1, Int(Call("GogglesCases", "Selected")));
    EXPECT_EQ("cold lens", Text(Call("InventoryCases", "NoticeCaption")));
    // 70 frames of 1/60 second are about 1.17 seconds of game time, passed before the tap on the
    // notice's overlay. The log then holds only the notice's event: the goggles are off, so
    // selecting Cold raises no shown event.
    Frames(70);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("entry notice Cold", ScriptLog());
    Call("GogglesCases", "ShowEntry", {"Nothing"});
    EXPECT_EQ(1, Int(Call("GogglesCases", "Selected"))) << "an unknown name changes nothing";
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp")));
    // Warm is not the selected entry, so hiding it leaves the selection alone; hiding Cold, which
    // is selected, drops the selection to -1.
    Call("GogglesCases", "HideEntry", {"Warm"});
    EXPECT_EQ(1, Int(Call("GogglesCases", "Selected")));
    Call("GogglesCases", "HideEntry", {"Cold"});
    EXPECT_EQ("--", Text(Call("GogglesCases", "Unlocked")));
    EXPECT_EQ(-1, Int(Call("GogglesCases", "Selected")));
}

TEST_F(GogglesTest, AcquiringOffersTheButtonWhichExaminingSuppressesOnlyWhileItLasts)
{
    // Lifting a suppression must not bring up a button that has not been earned by acquiring the
    // goggles.
    Call("GogglesCases", "Suppress", {false});
    EXPECT_EQ("no goggles button", Text(Call("BarCases", "Hud"))) << "not acquired yet";
    Call("GogglesCases", "Acquire");
    EXPECT_EQ("goggles found", Text(Call("InventoryCases", "NoticeCaption")));
    EXPECT_EQ("goggles button", Text(Call("BarCases", "Hud")));
    Call("GogglesCases", "Suppress", {true});
    EXPECT_EQ("no goggles button", Text(Call("BarCases", "Hud")));
    Call("GogglesCases", "Suppress", {false});
    EXPECT_EQ("goggles button", Text(Call("BarCases", "Hud")));
    Frames(70);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("acquired", ScriptLog());
}

// The panel the graphs hide while they switch the goggles off and show
// again after: the goggles button, shown again only where the goggles
// would show it, and never the examine controls.
TEST_F(GogglesTest, TheGraphsHudPanelIsTheGogglesButtonShownAgainOnlyWhereTheGogglesWouldShowIt)
{
    // The steps run in one room without a reset, so each builds on the state left by those before
    // it and their order matters. Asking for the panel during an examination does not bring the
    // button up; asking again once it has ended does.
    const struct
    {
        // The call made before the panel is set, or null to set the panel alone.
        const char* before;
        bool active;
        const char* hud;
    } steps[] = {
        {nullptr, true, "no goggles button"},
        {"Acquire", false, "no goggles button"},
        {nullptr, true, "goggles button"},
        {"Examine", true, "examine controls, examined icon coin 24x12, no goggles button"},
        {"EndExamination", false, "no goggles button"},
        {nullptr, true, "goggles button"},
    };
    for (const auto& s : steps)
    {
        if (s.before && std::string(s.before) == "Acquire")
        {
            Call("GogglesCases", "Acquire");
            Frames(70);
            Call("BarCases", "TapOverlay");
        }
        else if (s.before && std::string(s.before) == "Examine")
        {
            Call("InventoryCases", "PickUp", {"Coin", true});
            Call("InventoryCases", "Examine", {"Coin"});
        }
        else if (s.before)
            Call("InventoryCases", s.before);
        Call("HudCases", "SetPanelActive", {s.active});
        EXPECT_EQ(s.hud, Text(Call("BarCases", "Hud"))) << (s.before ? s.before : "") << " then the panel " << s.active;
    }
}

// The lens button rides on the goggles button only while an entry is
// unlocked, whichever way the button came on or the entry went.
TEST_F(GogglesTest, TheLensButtonShowsWithTheGogglesButtonOnlyWhileAnEntryIsUnlocked)
{
    // These steps also build on one another. Cold is unlocked while the button is suppressed, so
    // the lens button has to appear together with the goggles button when the suppression ends.
    const struct
    {
        const char* call;
        const char* argument;
        const char* hud;
    } steps[] = {
        {"Acquire", nullptr, "goggles button"},
        {"Suppress", "true", "no goggles button"},
        {"ShowEntry", "Cold", "no goggles button"},
        {"Suppress", "false", "goggles button, lens button"},
        {"HideEntry", "Cold", "goggles button"},
        {"ShowEntry", "Warm", "goggles button, lens button"},
        {"Panel", "false", "no goggles button"},
        {"Panel", "true", "goggles button, lens button"},
    };
    for (const auto& s : steps)
    {
        const std::string call = s.call;
        // A std::string must not be built from a null pointer, so a step without an argument gets
        // an empty one.
        const std::string argument = s.argument ? s.argument : "";
        if (call == "Acquire")
            Call("GogglesCases", "Acquire");
        else if (call == "Suppress")
            Call("GogglesCases", "Suppress", {argument == "true"});
        else if (call == "Panel")
            Call("HudCases", "SetPanelActive", {argument == "true"});
        else
            Call("GogglesCases", s.call, {s.argument});
        // Acquire and ShowEntry put up a notice; the same wait and tap follow every step, so that
        // the HUD is read after the notice has been tapped.
        Frames(70);
        Call("BarCases", "TapOverlay");
        EXPECT_EQ(s.hud, Text(Call("BarCases", "Hud"))) << call << " " << argument;
    }
}

// The centre of the screen maps to itself in every case, so only the corner tells whether the
// remapping took place.
TEST_F(GogglesTest, TouchesAreRemappedThroughTheLensOnlyWhileOnAndOnlyWhenThereIsALens)
{
    struct Case
    {
        bool lens;
        bool on;
        const char* centre;
        // Null for the case with both lens and goggles, whose expected corner is written out in
        // the loop and never read from here.
        const char* corner;
    };
    const Case cases[] = {
        {true, false, "0.5 0.5", "0.1 0.2"},
        {false, true, "0.5 0.5", "0.1 0.2"},
        {true, true, "0.5 0.5", nullptr},
    };
    for (const Case& c : cases)
    {
        Call("GogglesCases", "SetLens", {c.lens});
        if (c.on)
            Call("GogglesCases", "SwitchOn");
        // The distortion eases in over several frames, so the remapping is read only after it has
        // settled.
        Frames(30);
        EXPECT_EQ(c.centre, Text(Call("GogglesCases", "Remap", {0.5f, 0.5f}))) << c.lens << c.on;
        const std::string corner = Text(Call("GogglesCases", "Remap", {0.1f, 0.2f}));
        if (c.lens && c.on)
            EXPECT_EQ("0.08 0.185", corner) << "the lens pulls a touch off the centre outwards";
        else
            EXPECT_EQ(c.corner, corner) << c.lens << c.on;
        // Leaves the goggles off for the next case, since the room is not rebuilt between cases.
        Call("GogglesCases", "SwitchOff");
    }
}

// Each frame covers half of what is left to 0.4: 0, 0.2, 0.3 and so on. Switching on does not
// itself move the value, and after 30 more frames the remainder is far below what EXPECT_FLOAT_EQ
// can tell apart.
TEST_F(GogglesTest, TheDistortionEasesHalfWayAFrameWhileTheEffectRuns)
{
    Call("GogglesCases", "SwitchOn");
    EXPECT_FLOAT_EQ(0.0f, Float(Call("GogglesCases", "Distortion")));
    Frames(1);
    EXPECT_FLOAT_EQ(0.2f, Float(Call("GogglesCases", "Distortion")));
    Frames(1);
    EXPECT_FLOAT_EQ(0.3f, Float(Call("GogglesCases", "Distortion")));
    Frames(30);
    EXPECT_FLOAT_EQ(0.4f, Float(Call("GogglesCases", "Distortion")));
}

TEST_F(GogglesTest, ObjectsSeenThroughTheGogglesFollowTheirEntryOrEveryChange)
{
    // One place for each of three objects, a letter when it is visible and a dash when not. W
    // follows the warm entry, A shows whenever the goggles are on, and H shows only while they are
    // off.
    EXPECT_EQ("--H", Text(Call("GogglesCases", "Seen")));
    Call("GogglesCases", "SwitchOn");
    EXPECT_EQ("-A-", Text(Call("GogglesCases", "Seen"))) << "the warm entry's object waits for its entry";
    Call("GogglesCases", "Select", {0});
    EXPECT_EQ("WA-", Text(Call("GogglesCases", "Seen")));
    Call("GogglesCases", "Select", {1});
    EXPECT_EQ("-A-", Text(Call("GogglesCases", "Seen"))) << "the cold entry hides nothing of the warm one's but its own";
    Call("GogglesCases", "SendVisibility", {"Seen Always", false});
    EXPECT_EQ("---", Text(Call("GogglesCases", "Seen")));
    // Switching off and on again checks that the object's own hidden state outlasts a change of
    // the goggles, which would otherwise show it.
    Call("GogglesCases", "SwitchOff");
    Call("GogglesCases", "SwitchOn");
    EXPECT_EQ("---", Text(Call("GogglesCases", "Seen"))) << "its toggle hid it: the goggles do not show it";
    Call("GogglesCases", "SendVisibility", {"Seen Always", true});
    EXPECT_EQ("-A-", Text(Call("GogglesCases", "Seen")));
    Call("GogglesCases", "SwitchOff");
    EXPECT_EQ("--H", Text(Call("GogglesCases", "Seen")));
}

TEST_F(GogglesTest, ARestoredRecordHasTheSavedEntriesAndSelectionWithTheGogglesOff)
{
    Call("GogglesCases", "Acquire");
    Frames(70);
    Call("BarCases", "TapOverlay");
    Call("GogglesCases", "ShowEntry", {"Cold"});
    Frames(70);
    Call("BarCases", "TapOverlay");
    // Discards the events of acquiring and unlocking, so that the empty log expected below speaks
    // for the restore alone.
    ScriptLog();
    Call("GogglesCases", "SaveAndRestoreWithChanges");
    EXPECT_EQ("-U", Text(Call("GogglesCases", "Unlocked")));
    EXPECT_EQ(1, Int(Call("GogglesCases", "Selected")));
    EXPECT_FALSE(Bool(Call("GogglesCases", "On")));
    // The HUD must follow the restored record: the goggles are acquired and Cold is unlocked, so
    // both buttons show although the goggles are off.
    EXPECT_EQ("goggles button, lens button", Text(Call("BarCases", "Hud")));
    EXPECT_EQ("", ScriptLog()) << "no events and no notice from the restore";
    EXPECT_FALSE(Bool(Call("InventoryCases", "NoticeUp")));
}
} // namespace
