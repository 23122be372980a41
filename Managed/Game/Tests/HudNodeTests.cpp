// The game's nodes over HudRoom's inventory, goggles, HUD, overlay, banner,
// captions and fader (and MusicRoom's music): pick-ups whose Out follows the
// notice the player closes, removals and keys, the drop match and its sound,
// the goggles' announcements and state, the fades' events, the highlights,
// the one-tap overlay, the banner, the caption and picture cycles, the
// message pictures' fades, and a node whose singleton is missing (one
// warning, no exception).

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace GameWorld;

namespace
{
// The room is loaded once and shared, so each test starts from the resets in SetUp and not from a
// fresh level. A test that changes state those resets don't cover has to put it back itself.
class HudNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Another test may have loaded a different level, as MusicNodeTest does; the room is then
        // loaded again and given two frames to start.
        if (Text(Call("SaveCases", "LoadedLevel")) != "HudRoom")
        {
            LoadLevel("HudRoom");
            Frames(2);
        }
        Call("InventoryCases", "Reset");
        Call("GogglesCases", "Reset");
        Call("HudNodeCases", "Reset");
        Frames(1);
        // Reading the log empties it, so lines raised by the resets or by the frame after them
        // don't reach the test's first expectation.
        ScriptLog();
    }
    // Runs after a failed test as well, so a singleton hidden by one test is not still missing in
    // the next.
    void TearDown() override { Call("NodeCaseSupport", "RestoreHidden"); }

    // The notice's lock-out over, then a tap on what captures touches.
    static void CloseNotice()
    {
        // 70 frames of a sixtieth are about 1.17 seconds.
        Frames(70);
        Call("BarCases", "TapOverlay");
    }
    static std::string Held() { return Text(Call("InventoryCases", "Held")); }
};

TEST_F(HudNodeTest, APickUpTakesEveryItemAndOutFollowsTheNoticeThePlayerCloses)
{
    // Names are separated by bars. Of the five entries only Pebble 1 and Coin are items that can
    // be taken; the others must be passed over without stopping the walk, since Coin comes last.
    Call("HudNodeCases", "PickUp", {"Pebble 1|-|dead|Table|Coin", false});
    EXPECT_EQ("Pebble 1 Coin", Held());
    EXPECT_FALSE(Bool(Call("InventoryCases", "Active", {"Coin"})));
    EXPECT_EQ("", ScriptLog()) << "never inside Execute";
    CloseNotice();
    // The second notice took the first one's place (and its callback).
    EXPECT_EQ("picked up", ScriptLog());
    // Each single pick-up must raise Out again, so a callback used up by an earlier notice may not
    // block the next one.
    for (const char* item : {"Pebble 2", "Pebble 3"})
    {
        Call("HudNodeCases", "PickUp", {item, false});
        CloseNotice();
        EXPECT_EQ("picked up", ScriptLog()) << item;
    }
}

TEST_F(HudNodeTest, ASilentPickUpNeverRaisesOut)
{
    Call("HudNodeCases", "PickUp", {"Coin", true});
    EXPECT_EQ("Coin", Held());
    // The same wait and tap that raise Out in the test above, so a notice shown by mistake would
    // be closed here and leave its line in the log.
    CloseNotice();
    EXPECT_EQ("", ScriptLog());
}

TEST_F(HudNodeTest, RemovedItemsLeaveTheInventoryAndKeysAreSetOnItemsOnly)
{
    Call("HudNodeCases", "PickUp", {"Coin|Pebble 1", true});
    // Capturing starts after the pick-up, so the count covers just the removal and the key,
    // including their entries that are no items.
    LogCapture log;
    Call("HudNodeCases", "Remove", {"Coin|Table|-"});
    EXPECT_EQ("Pebble 1", Held());
    // Coin has left the inventory by now and still takes the key: the key belongs to the item,
    // held or not.
    Call("HudNodeCases", "SetKey", {"Coin|Table|dead", "silver"});
    EXPECT_EQ("silver", Text(Call("HudNodeCases", "Key", {"Coin"})));
    EXPECT_EQ(0u, log.Size());
}

TEST_F(HudNodeTest, TheDroppedObjectMatchesWhenItIsTheExpectedOneWithTheWantedKey)
{
    struct Case
    {
        const char* target;
        const char* reference;
        const char* name;
        const char* sockets; // Matched PartlyMatched NotMatched
        int sounds;
    };
    // The Key object's own key is "brass". An empty name and a null one both ask for no particular
    // key, a wrong key gives a partial match, and a wrong object gives none whatever the key.
    // Exactly one socket is true in each row.
    const Case cases[] = {
        {"Key", "Key", "", "T F F", 1},
        {"Key", "Key", nullptr, "T F F", 1},
        {"Key", "Key", "brass", "T F F", 1},
        {"Key", "Key", "Brass", "F T F", 0}, // ordinal: the letter case counts
        {"Coin", "Key", "", "F F T", 0},
        {"Table", "Table", "", "F F T", 0}, // no inventory item
        {"-", "Key", "", "F F T", 0},
    };
    for (const Case& c : cases)
    {
        Frames(40);
        // Marked before the match, so the count below holds only the tones this case started and
        // not those of earlier rows.
        Call("BarCases", "MarkOneShots");
        EXPECT_EQ(c.sockets, Text(Call("HudNodeCases", "Match", {c.target, c.reference, c.name}))) << c.target;
        EXPECT_EQ(c.sounds, Int(Call("BarCases", "NewOneShots", {"Tone"}))) << c.target;
    }
}

TEST_F(HudNodeTest, GogglesAnnouncementsRaiseOutWhenClosedAndTheStateIsRead)
{
    EXPECT_EQ("- off", Text(Call("HudNodeCases", "GogglesOn")));
    Call("HudNodeCases", "WatchGoggles", {""});
    CloseNotice();
    EXPECT_EQ("goggles closed", ScriptLog());
    Call("HudNodeCases", "WatchGoggles", {"Warm"});
    CloseNotice();
    EXPECT_EQ("goggles closed", ScriptLog());
    // Announcing "Warm" must not select it as well.
    EXPECT_EQ(0, Int(Call("GogglesCases", "Selected")));
    Call("GogglesCases", "SwitchOn");
    // Drops whatever switching on logged, so the empty log expected at the end speaks for the
    // "Blue" call alone.
    ScriptLog();
    EXPECT_EQ("on -", Text(Call("HudNodeCases", "GogglesOn")));
    // An entry the goggles do not have shows nothing: Out never comes.
    Call("HudNodeCases", "WatchGoggles", {"Blue"});
    EXPECT_FALSE(Bool(Call("HudNodeCases", "Capturing")));
    CloseNotice();
    EXPECT_EQ("", ScriptLog());
}

TEST_F(HudNodeTest, AFadeToRaisesFadedToAndAFadeBackOnlyFadedBack)
{
    Call("HudNodeCases", "FadeTo", {0.5f});
    EXPECT_EQ("", ScriptLog());
    // 40 frames are 0.67 s, enough for the half-second fade. The log is compared whole, so an
    // event of the other direction raised beside the right one would fail too.
    Frames(40);
    EXPECT_EQ("faded to", ScriptLog());
    Call("HudNodeCases", "FadeBack", {0.5f});
    Frames(40);
    EXPECT_EQ("faded back", ScriptLog());
}

TEST_F(HudNodeTest, HighlightsGoOnOnlyWhereAskedAndTheClearSwitchesAllThreeOff)
{
    Call("HudNodeCases", "PickUp", {"Pebble 1|Coin", true});
    // Joins the inventory's marks and the goggles' highlight in one text, so each comparison also
    // shows a highlight that changed without being asked for. Pebble 1 and Coin fill the first two
    // of three places, so Coin alone reads ".+." and all held items "++.".
    auto highlights = [] {
        return Text(Call("BarCases", "Pulses")) + " " + Text(Call("HudCases", "GogglesHighlight"));
    };
    const std::string none = highlights();
    EXPECT_EQ("... - -", none);
    Call("HudNodeCases", "SetOverlay", {true, "-", false, false});
    EXPECT_EQ(none, highlights()) << "every flag false and no item change nothing";
    Call("HudNodeCases", "SetOverlay", {false, "Coin", false, false});
    EXPECT_EQ(".+. - -", highlights());
    Call("HudNodeCases", "SetOverlay", {false, "-", true, true});
    EXPECT_EQ("++. sprite pulse", highlights());
    Call("HudNodeCases", "SetOverlay", {false, "-", false, false});
    EXPECT_EQ("++. sprite pulse", highlights()) << "a false flag leaves its highlight on";
    Call("HudNodeCases", "ClearOverlay");
    EXPECT_EQ(none, highlights());
}

TEST_F(HudNodeTest, TheOverlayNodeTakesTheNextTapGivesInputBackThenRaisesOut)
{
    Call("HudNodeCases", "WaitForTap");
    EXPECT_TRUE(Bool(Call("HudNodeCases", "Capturing")));
    Call("BarCases", "TapOverlay");
    // No frame runs between the tap and this check, so input has to be given back while the tap
    // itself is handled.
    EXPECT_FALSE(Bool(Call("HudNodeCases", "Capturing")));
    EXPECT_EQ("overlay tapped", ScriptLog());
}

TEST_F(HudNodeTest, TheBannerComesAfterItsDelayAndOutFollowsItsClosing)
{
    Call("HudNodeCases", "Banner", {"thanks", 0.5f, 0});
    // A third of a second in, the half-second delay is still running. The 100 frames below bring
    // the total to 2 s, past the 1.5 s at which the banner can be closed.
    Frames(20);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("", ScriptLog()) << "too soon to close";
    // Up after half a second, closable a second after that.
    Frames(100);
    Call("BarCases", "TapOverlay");
    EXPECT_EQ("banner closed", ScriptLog());
}

TEST_F(HudNodeTest, CaptionsCycleInOrderAndAtRandomNeverTwiceRunning)
{
    Call("HudNodeCases", "ClearCaptions");
    std::string seen;
    // Four calls over three entries, so the last one shows the wrap back to "a".
    for (int i = 0; i < 4; ++i)
    {
        Call("HudNodeCases", "Cycle", {"a|b|c", false, false, 0.0f});
        seen += Text(Call("BarCases", "Caption"));
    }
    EXPECT_EQ("abca", seen);
    EXPECT_EQ("2", Text(Call("HudNodeCases", "CaptionHold")));
    Call("HudNodeCases", "Cycle", {"a|b|c", false, true, 0.0f});
    EXPECT_EQ("held", Text(Call("HudNodeCases", "CaptionHold"))) << "a duration of 0 holds until replaced";
    // The empty list clears the waiting caption and keeps the place.
    Call("HudNodeCases", "Cycle", {"", false, false, 0.0f});
    EXPECT_EQ("a", Text(Call("BarCases", "Caption"))) << "only the one shown stays, fading";
    Call("HudNodeCases", "Cycle", {"a|b|c", false, false, 0.0f});
    EXPECT_EQ("c", Text(Call("BarCases", "Caption")));

    // Puts the cycle back to its start; without it the first random call would go on from "c" and
    // not show the first entry.
    Call("HudNodeCases", "Reset");
    Call("HudNodeCases", "ClearCaptions");
    std::set<std::string> shown;
    // Empty at first, so the comparison with the previous caption holds on the first call too.
    std::string last;
    for (int i = 0; i < 60; ++i)
    {
        Call("HudNodeCases", "ClearCaptions");
        Call("HudNodeCases", "Cycle", {"a|b|c", true, false, 0.0f});
        const std::string now = Text(Call("BarCases", "Caption"));
        if (i == 0)
        {
            EXPECT_EQ("a", now) << "the first call shows the first entry";
        }
        EXPECT_NE(last, now) << "call " << i;
        shown.insert(now);
        last = now;
    }
    EXPECT_EQ(3u, shown.size());
}

TEST_F(HudNodeTest, PicturesCycleInOrderAndAtRandomNeverTwiceRunning)
{
    Call("HudNodeCases", "ClearPictures");
    std::string seen;
    for (int i = 0; i < 4; ++i)
    {
        // The state text names the shown picture first and the waiting one second. Without
        // clearing, each new picture would only wait and the first letter would stay that of the
        // old one.
        Call("HudNodeCases", "ClearPictures");
        Call("HudNodeCases", "CyclePictures", {"a|b|c", false, false, 0.0f});
        seen += Text(Call("HudNodeCases", "Picture")).substr(0, 1);
    }
    EXPECT_EQ("abca", seen);
    EXPECT_EQ("2", Text(Call("HudNodeCases", "PictureHold"))) << "without a time of its own a picture stays two seconds";
    Call("HudNodeCases", "ClearPictures");
    Call("HudNodeCases", "CyclePictures", {"a|b|c", false, true, 0.0f});
    EXPECT_EQ("held", Text(Call("HudNodeCases", "PictureHold"))) << "a time of 0 keeps it until replaced";
    // The empty list lets the shown picture go and keeps the place.
    Call("HudNodeCases", "CyclePictures", {"", false, false, 0.0f});
    // A third of a second is enough for the fade out. The text then has no shown or waiting
    // picture, but still names "b" as the last one drawn.
    Frames(20);
    EXPECT_EQ("- - 0.0 b hidden", Text(Call("HudNodeCases", "Picture")));
    Call("HudNodeCases", "CyclePictures", {"a|b|c", false, false, 0.0f});
    EXPECT_EQ("c", Text(Call("HudNodeCases", "Picture")).substr(0, 1));

    // Five, two and one entries: with two, never repeating means strict alternation; with one
    // there is nothing else to pick, so the repeat check below is skipped.
    for (const char* names : {"a|b|c|d|e", "a|b", "a"})
    {
        Call("HudNodeCases", "Reset");
        std::set<std::string> shown;
        std::string last;
        for (int i = 0; i < 60; ++i)
        {
            Call("HudNodeCases", "ClearPictures");
            Call("HudNodeCases", "CyclePictures", {names, true, false, 0.0f});
            const std::string now = Text(Call("HudNodeCases", "Picture")).substr(0, 1);
            if (i == 0)
            {
                EXPECT_EQ("a", now) << names << ": the first call shows the first picture";
            }
            if (std::string(names) != "a")
            {
                EXPECT_NE(last, now) << names << ", call " << i;
            }
            shown.insert(now);
            last = now;
        }
        // Names are single letters with a bar between, so n names take 2n - 1 characters:
        // "a|b|c|d|e" is 9 long and (9 + 1) / 2 gives 5. Longer names would break this count.
        EXPECT_EQ((std::string(names).size() + 1) / 2, shown.size()) << names << ": every picture comes up";
    }
}

TEST_F(HudNodeTest, AMessagePictureFadesInHoldsAndFadesOutAndOnlyTheLatestWaits)
{
    struct Step
    {
        const char* name; // shown at the step's start ("" for none, nullptr for nothing)
        float time;
        int frames;       // then this many frames of a sixtieth
        // The fields are the shown picture, the waiting one, the opacity, the picture last set,
        // and whether it is drawn.
        const char* state;
    };
    // The rows form one continuous run, each starting where the last one ended, so a changed frame
    // count shifts all rows after it. Six frames (0.1 s) reach half opacity, so a fade takes 0.2
    // s; with 0.5 s of holding, "a" starts to go at about 0.7 s and is nearly gone at 0.85 s.
    const Step steps[] = {
        {"a", 0.5f, 0, "a - 0.0 a"},
        {nullptr, 0.0f, 6, "a - 0.5 a drawn"},
        {nullptr, 0.0f, 9, "a - 1.0 a drawn"},
        {nullptr, 0.0f, 24, "a - 1.0 a drawn"},  // 0.65 s: held
        {nullptr, 0.0f, 12, "a - 0.3 a drawn"},  // 0.85 s: fading out
        {nullptr, 0.0f, 9, "- - 0.0 a hidden"},
        // A picture held until replaced; two asked for while it shows: the
        // latest waits for the shown one to fade out, then takes its place.
        {"b", 0.0f, 15, "b - 1.0 b drawn"},
        {"c", 1.0f, 0, "b c 1.0 b drawn"},
        {"d", 0.0f, 6, "b d 0.5 b drawn"},
        {nullptr, 0.0f, 12, "d - 0.4 d drawn"},
        {nullptr, 0.0f, 120, "d - 1.0 d drawn"},
        // No name: the waiting one is dropped and the shown one fades out.
        {"e", 0.0f, 0, "d e 1.0 d drawn"},
        {"", 0.0f, 15, "- - 0.0 d hidden"},
        {nullptr, 0.0f, 30, "- - 0.0 d hidden"},
    };
    Call("HudNodeCases", "ClearPictures");
    int at = 0;
    for (const Step& step : steps)
    {
        // A null name makes no call and just lets time pass; an empty one is a real call that asks
        // for no picture.
        if (step.name != nullptr)
            Call("HudNodeCases", "ShowPicture", {step.name, step.time});
        Frames(step.frames);
        at += step.frames;
        const std::string state = Text(Call("HudNodeCases", "Picture"));
        // Compares only as much as the row spells out, so the first row can leave open whether the
        // picture is drawn yet.
        EXPECT_EQ(step.state, state.substr(0, std::string(step.state).size())) << "after frame " << at;
    }
}

TEST_F(HudNodeTest, TheViewResetTakesTheCameraBackHome)
{
    Call("InventoryCases", "PickUp", {"Coin", true});
    // Examining hands the camera to the item's own rig, which gives the reset something to undo.
    Call("InventoryCases", "Examine", {"Coin"});
    EXPECT_EQ("Coin Rig", Text(Call("InventoryCases", "Controller")));
    Call("HudNodeCases", "ResetView");
    EXPECT_EQ("Home Camera", Text(Call("InventoryCases", "Controller")));
}

TEST_F(HudNodeTest, TheLevelsEndShowsItsPanelFromEitherNode)
{
    for (bool restart : {false, true})
    {
        // The panel left by the first node would otherwise satisfy the checks for the second.
        Call("EndPanelCases", "Reset");
        Call("HudNodeCases", "EndLevel", {restart});
        EXPECT_EQ("0 first - -", Text(Call("EndPanelCases", "CompletionState"))) << restart;
        EXPECT_TRUE(Bool(Call("EndPanelCases", "Capturing"))) << restart;
    }
    // SetUp has no reset for the end panel, and an open one would go on capturing touches in later
    // tests.
    Call("EndPanelCases", "Reset");
}

TEST_F(HudNodeTest, ANodeWhoseSingletonIsMissingWarnsOnceAndDoesNothing)
{
    struct Case
    {
        const char* hidden;
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"goggles", "watch", [] { Call("HudNodeCases", "WatchGoggles", {"Warm"}); }},
        {"goggles", "state", [] { EXPECT_EQ("- off", Text(Call("HudNodeCases", "GogglesOn"))); }},
        {"hud", "overlay", [] { Call("HudNodeCases", "SetOverlay", {false, "Coin", true, true}); }},
        {"hud", "clear", [] { Call("HudNodeCases", "ClearOverlay"); }},
        {"overlay", "tap", [] { Call("HudNodeCases", "WaitForTap"); }},
        {"banner", "banner", [] { Call("HudNodeCases", "Banner", {"thanks", 0.5f, 0}); }},
        {"captions", "cycle", [] { Call("HudNodeCases", "Cycle", {"a|b", false, false, 0.0f}); }},
        {"pictures", "pictures", [] { Call("HudNodeCases", "CyclePictures", {"a|b", false, false, 0.0f}); }},
    };
    for (const Case& c : cases)
    {
        Call("HudNodeCases", "Reset");
        Call("NodeCaseSupport", "Hide", {c.hidden});
        LogCapture log;
        // Acting twice tells a warning given once from one given on each call; the single warning
        // expected below covers both.
        c.act();
        c.act();
        EXPECT_EQ(1u, log.Count(kScriptingWarning)) << c.what;
        EXPECT_EQ(0, ErrorLines(log)) << c.what;
        Call("NodeCaseSupport", "RestoreHidden");
        // Asked after the singletons are back: a node that gave up must not have left input
        // captured.
        EXPECT_FALSE(Bool(Call("HudNodeCases", "Capturing"))) << c.what;
    }
}

// Stands outside the fixture because it needs another room, so it has no TearDown and must restore
// the hidden player and stop the music itself.
TEST(MusicNodeTest, TheMusicNodesFadeOrSwitchToTheTrackAndWarnOnceWithoutAPlayer)
{
    LoadLevel("MusicRoom");
    Call("FaderCases", "StopMusic");
    Call("HudNodeCases", "FadeToTrack", {"Tense"});
    Frames(10);
    EXPECT_EQ(1, Int(Call("FaderCases", "Selected")));
    Call("HudNodeCases", "SwitchToTrack", {"Calm"});
    Frames(2);
    EXPECT_EQ(0, Int(Call("FaderCases", "Selected")));
    const std::string sources = Text(Call("FaderCases", "Sources"));
    // The first field belongs to Calm, which is playing, and is cut off; the other three must be
    // stopped only two frames after the switch, which rules out a slow fade.
    EXPECT_EQ("- - -", sources.substr(sources.find(' ') + 1)) << "every other track stopped at once: " << sources;
    Call("NodeCaseSupport", "Hide", {"music"});
    LogCapture log;
    Call("HudNodeCases", "FadeToTrack", {"Tense"});
    Call("HudNodeCases", "SwitchToTrack", {"Tense"});
    Call("NodeCaseSupport", "RestoreHidden");
    EXPECT_EQ(2u, log.Count(kScriptingWarning)) << "one for each node";
    EXPECT_EQ(0, ErrorLines(log));
    // Calm is still selected, so neither node changed the track while the player was hidden.
    EXPECT_EQ(0, Int(Call("FaderCases", "Selected")));
    Call("FaderCases", "StopMusic");
}
} // namespace
