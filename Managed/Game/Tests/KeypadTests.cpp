// The pattern keypad: keys toggled by taps, enter matching the patterns in
// order (empty, duplicate and disabled ones), the success and failure
// displays and their report, the lock, taps passed to the camera, and the
// saved pattern switches.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class KeypadTest : public RoomTest
{
protected:
    KeypadTest() : RoomTest("PanelRoom") {}
    void SetUp() override
    {
        RoomTest::SetUp();
        // Subscribed after the room has been entered, so that it attaches to the loaded keypad and
        // its entries start on a drained log.
        Subscribe("Keypad", "PuzzleItemPatternKeypad", "KeyEvent LockedPress");
    }

    static void Tap(const char* object) { Call("PanelCases", "Tap", {object}); }
};

// The display lasts two seconds; the pattern is reported as it ends.
TEST_F(KeypadTest, EnterReportsTheFirstEnabledPatternMatchingTheKeysDown)
{
    struct Case
    {
        std::initializer_list<const char*> down;
        const char* report;
    };
    const Case cases[] = {
        {{}, "Keypad KeyEvent 1"},                  // the empty pattern
        {{"Key A", "Key B"}, "Keypad KeyEvent 0"},  // two match: the first
        {{"Key C"}, ""},                            // only a disabled one matches
        {{"Key A"}, ""},                            // none
    };
    // The taps toggle, so each case needs all keys up at its start; the last wait and check of the
    // pass before see to that.
    for (const Case& c : cases)
    {
        for (const char* key : c.down)
            Tap(key);
        Tap("Enter");
        // Two seconds are 120 frames: at 119 the display still runs in mode 2, at 121 it has gone
        // back to mode 1.
        Frames(119);
        EXPECT_EQ(2, Int(Call("PanelCases", "Mode", {"Keypad"})));
        Frames(2);
        EXPECT_EQ(1, Int(Call("PanelCases", "Mode", {"Keypad"})));
        const std::string log = ScriptLog();
        // For an empty report the count of empty entries is 0, because the failure sound is in the
        // log; an empty log would count 1.
        EXPECT_EQ(c.report[0] != '\0' ? 1 : 0, Count(log, c.report)) << log;
        EXPECT_EQ(c.report[0] != '\0' ? 1 : 0, Count(log, "sound Success")) << log;
        EXPECT_EQ(c.report[0] != '\0' ? 0 : 1, Count(log, "sound Failure")) << log;
        Frames(120);
        EXPECT_EQ("0 0 0 settled", Text(Call("PanelCases", "Keys", {"Keypad"})));
    }
}

TEST_F(KeypadTest, TheKeysTurnDownForASuccessAndFurtherForAFailureAndAreUpBeforeTheReport)
{
    // Set up before Enter, because it records the keys at the moment of the event: already 0 in
    // state, but still turning back.
    Call("PanelCases", "ReadKeysOnKeyEvent", {"Keypad"});
    Tap("Enter");
    EXPECT_EQ("1 1 1 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Frames(110);
    EXPECT_NEAR(60.0f, Float(Call("PanelCases", "KeyTurn", {"Key C"})), 2.0f);
    Frames(11);
    EXPECT_EQ(1, Count(ScriptLog(), "pattern 1 with keys 0 0 0 turning"));
    // Key C alone matches a disabled pattern, so this Enter fails and the keys go to state 2, at
    // 120 degrees against 60 for a success.
    Tap("Key C");
    Tap("Enter");
    EXPECT_EQ("2 2 2 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Frames(110);
    EXPECT_NEAR(120.0f, Float(Call("PanelCases", "KeyTurn", {"Key A"})), 2.0f);
}

TEST_F(KeypadTest, AKeyToggledOnItsWayBackTurnsTowardItsNewStateAtOnce)
{
    Tap("Key A");
    Frames(120);
    EXPECT_EQ("1 0 0 settled", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Tap("Key A");
    // Ten frames leave the key part of the way back, so the third tap meets it in motion.
    Frames(10);
    EXPECT_EQ("0 0 0 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Tap("Key A");
    EXPECT_EQ("1 0 0 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Frames(120);
    EXPECT_NEAR(60.0f, Float(Call("PanelCases", "KeyTurn", {"Key A"})), 2.0f);
    EXPECT_EQ(3, Count(ScriptLog(), "sound Key"));
}

TEST_F(KeypadTest, LockedEnterOnlyReportsThePressAndTheKeysStay)
{
    Tap("Key B");
    Call("PanelCases", "SetLocked", {"Keypad", true});
    Tap("Enter");
    Tap("Key A");
    // The first 21 letters are exactly this entry, with -1 where a pattern's index would stand;
    // whatever follows it is not compared.
    EXPECT_EQ("Keypad LockedPress -1", ScriptLog().substr(0, 21));
    EXPECT_EQ("0 1 0 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
    Call("PanelCases", "SetLocked", {"Keypad", false});
    // Key B stayed down through the lock, so adding Key A completes the pattern with index 0.
    Tap("Key A");
    Tap("Enter");
    Frames(121);
    EXPECT_EQ(1, Count(ScriptLog(), "Keypad KeyEvent 0"));
}

// Locking during a display ends it: no report follows.
TEST_F(KeypadTest, LockingDuringADisplayEndsItWithoutAReport)
{
    Tap("Enter");
    Call("PanelCases", "SetLocked", {"Keypad", true});
    // With no key down this would have reported pattern 1 after 120 frames; 130 pass without it.
    Frames(130);
    EXPECT_EQ(0, Count(ScriptLog(), "Keypad KeyEvent 1"));
    EXPECT_EQ(0, Int(Call("PanelCases", "Mode", {"Keypad"})));
}

// A tap on the keypad's frame, or any tap during a display, moves the camera.
TEST_F(KeypadTest, ATapThatWorksNoKeyGoesOnToTheCamera)
{
    Tap("Frame");
    EXPECT_EQ("Camera Touches began 9|Camera Touches ended 9", ScriptLog());
    Tap("Enter");
    ScriptLog();
    Tap("Key A");
    EXPECT_EQ("Camera Touches began 9|Camera Touches ended 9", ScriptLog());
    EXPECT_EQ("1 1 1 turning", Text(Call("PanelCases", "Keys", {"Keypad"})));
}

TEST_F(KeypadTest, ThePatternSwitchesAndTheModeAreSavedAndAListOfAnotherLengthIsCutShort)
{
    Call("PanelCases", "SetKeyValue", {"Keypad", 3, true});
    Call("PanelCases", "SetKeyValue", {"Keypad", 0, false});
    // Index 9 lies beyond the four patterns and has no effect on the ones checked below.
    Call("PanelCases", "SetKeyValue", {"Keypad", 9, false});
    Call("PanelCases", "SetLocked", {"Keypad", true});
    Call("ToggleCases", "Save", {"Keypad", "PuzzleItemPatternKeypad"});
    // Everything saved is turned round before the restore, so the values that come back can only
    // be the saved ones.
    Call("PanelCases", "SetKeyValue", {"Keypad", 3, false});
    Call("PanelCases", "SetKeyValue", {"Keypad", 0, true});
    Call("PanelCases", "SetLocked", {"Keypad", false});
    Call("ToggleCases", "Restore", {"Keypad", "PuzzleItemPatternKeypad"});
    EXPECT_TRUE(Bool(Call("PanelCases", "PatternEnabled", {"Keypad", 3})));
    EXPECT_FALSE(Bool(Call("PanelCases", "PatternEnabled", {"Keypad", 0})));
    EXPECT_EQ(0, Int(Call("PanelCases", "Mode", {"Keypad"})));

    // Captures from here on, so the warning counted is the short list's. Pattern 1 takes its value
    // from that two-entry list, while 2 and 3 keep theirs.
    LogCapture log;
    Call("PanelCases", "RestoreShortList", {"Keypad", 2});
    EXPECT_FALSE(Bool(Call("PanelCases", "PatternEnabled", {"Keypad", 1})));
    EXPECT_TRUE(Bool(Call("PanelCases", "PatternEnabled", {"Keypad", 2})));
    EXPECT_TRUE(Bool(Call("PanelCases", "PatternEnabled", {"Keypad", 3})));
    EXPECT_EQ(1, WarningLines(log, "\"Keypad\" (PuzzleItemPatternKeypad)"));
    EXPECT_TRUE(Logged(log, "patternsEnabled holds 2 patterns and the keypad has 4"));
}
} // namespace
