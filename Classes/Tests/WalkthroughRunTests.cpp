// Walkthroughs played by the player program: the walkthrough level's objects
// tapped and dragged by name as their own cameras see them, its fields read
// back, its error expected; and walkthroughs that fail, each with the line
// of its step and what it saw, among them the default level's own
// walkthrough on a copy whose cube was renamed.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace
{
const char* kLevelWalkthrough =
    "# every target at least 30 pixels a side (the pad is the smallest)\n"
    "min-target 30\n"
    "# the badge is on the overlay camera's layer: found by it, or named\n"
    "tap Badge\n"
    "expect-log Probe: badge tapped 1\n"
    "tap Badge via Overlay Camera\n"
    "expect-log Probe: badge tapped 2\n"
    "wait-until field Badge TapProbe Taps 2\n"
    "wait-until field Badge TapProbe m_Taps 2\n"
    "wait-until field Badge TapProbe ratio 0.25\n"
    "wait-until field Badge TapProbe label badge\n"
    "wait-until field Badge TapProbe alarm false\n"
    "wait-until field Badge TapProbe mode Tapped\n"
    "wait-until field Badge TapProbe note.text deep\n"
    "wait-until field Badge TapProbe nothing null\n"
    "wait-until field Badge TapProbe view.depth 1\n"
    "wait-until field Badge GameObject layer 8\n"
    "# the crate follows the finger: a world offset, then a drop on the pad\n"
    "drag Crate along 1 0.5 0 over 0.2\n"
    "expect-log Probe: Crate dropped on nothing\n"
    "wait-until field Crate Transform position.x 0\n"
    "wait-until field Crate Transform position.y 0.5\n"
    "drag Crate to Pad over 0.3\n"
    "expect-log Probe: Crate dropped on Pad\n"
    "wait-until active Door\n"
    "tap Alarm\n"
    "expect-error Probe: alarm rung\n"
    "wait-until inactive Door\n"
    "# the sign's capitals read 20.8 pixels; the hidden and the far sign are not read\n"
    "min-text 20\n"
    "capture alarm-rung\n";

PlayerRunResult PlayWalkthrough(const TempFolder& folder, const std::string& data, const std::string& text,
                                const std::string& options = "")
{
    const std::string file = WriteTextFile(folder, "w.walk", text);
    return RunPlayer(folder, data + " --headless --walkthrough " + file + " --captures " + (folder / "captures") + " " +
                                 options);
}

TEST(WalkthroughRun, PlaysALevelByNameAndPassesWhenEveryStepHolds)
{
    const TempFolder folder;
    const PlayerRunResult run = PlayWalkthrough(folder, ORDEL_WALK_DATA, kLevelWalkthrough);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ("", MissingInOrder(run.output, {"Probe: badge tapped 1", "Probe: badge tapped 2",
                                              "Probe: Crate dropped on nothing", "Probe: Crate dropped on Pad",
                                              "Probe: alarm rung", "steps held in"}))
        << run.output;
    Frame picture;
    ASSERT_TRUE(LoadFrame(folder / "captures/alarm-rung.png", picture)) << run.output;
    EXPECT_EQ(320, picture.width);
    EXPECT_EQ(480, picture.height);
}

TEST(WalkthroughRun, AFailingStepNamesItsLineAndWhatItSaw)
{
    const struct
    {
        const char* text;
        const char* failure;
        const char* options;
    } cases[] = {
        {"tap Badge via Main Camera\n", ":1: 'Badge' is off the screen, at (", ""},
        {"tap Door via Pad\n", ":1: 'Pad' has no camera", ""},
        {"wait 0.1\ntap Alarm\nwait 0.1\n", ":2: an error the walkthrough does not expect was logged: 'Probe: alarm rung'",
         ""},
        {"tap Exit\nwait 1\n", ":2: the player quit before this step finished", ""},
        {"wait 10\n", ":1: the run reached its 3 frames before this step finished", "--frames 3"},
        {"wait-until field Badge TapProbe Taps 1 timeout 0.2\n", ":1: TapProbe.Taps of 'Badge' is '0', not '1' after 0.2 s",
         ""},
        {"wait-until field Badge TapProbe taps 1\n", ":1: TapProbe of 'Badge' has no field or property 'taps'", ""},
        {"wait-until field Badge Spinner speed 1\n", ":1: no component class is named 'Spinner'", ""},
        {"wait-until inactive Door timeout 0.1\n", ":1: 'Door' is still active after 0.1 s", ""},
        {"tap Latch\n", ":1: 'Latch''s collider is off: no finger can touch it", ""},
        {"drag Ghost by 10 0 over 0.1\n", ":1: 'Ghost' is not shown (its renderer is off): no player would touch it", ""},
        // Drawn sizes: the badge's box by the overlay camera (48 pixels a unit), the crate's and the
        // pad's as the main camera's perspective sees their corners.
        {"min-target 50\ntap Badge\n", ":2: 'Badge' is drawn 48x48 pixels on the screen, smaller than the "
                                        "walkthrough's min-target 50", ""},
        {"min-target 40\ndrag Crate to Pad over 0.1\n", ":2: 'Pad' is drawn 90x33 pixels on the screen", ""},
        {"min-target 45\ndrag Crate by 10 0 over 0.1\n", ":2: 'Crate' is drawn 46x44 pixels on the screen", ""},
        {"min-target 40\ntap Door\n", ":2: 'Door' has no collider or renderer: nothing of it is drawn to measure "
                                       "(the walkthrough's min-target is 40)", ""},
        // Only what is on the screen counts: on a screen 100 pixels wide the pad's 45 are cut to 33.
        {"min-target 30\ntap Pad\n", ":2: 'Pad' is drawn 33x16 pixels on the screen", "--size 100x240"},
        // A press that hits its object and another collider at one distance: which takes the finger
        // is down to the physics scene's order. The knob in front of its backing passes.
        {"tap Knob\ntap Plate\n", ":2: 'Plate' and 'Plate Backing' are hit at one distance, 9.649 from the camera "
                                    "'Main Camera', by the ray through the finger (", ""},
        {"hold Plate for 0.1\n", ":1: 'Plate' and 'Plate Backing' are hit at one distance", ""},
        {"drag Plate by 10 0 over 0.1\n", ":1: 'Plate' and 'Plate Backing' are hit at one distance", ""},
        // A text modelled into the level is held to min-text as the camera that draws it shows it.
        {"min-text 21\ncapture a\n", ":2: 'Sign' shows 'WAY OUT' with capitals 20.8 pixels tall on the screen, "
                                      "shorter than 21 (the walkthrough's min-text is 21)", ""},
    };
    for (const auto& c : cases)
    {
        const TempFolder folder;
        const PlayerRunResult run = PlayWalkthrough(folder, ORDEL_WALK_DATA, c.text, c.options);
        EXPECT_EQ(1, run.status) << c.text << run.output;
        EXPECT_NE(std::string::npos, run.output.find(folder / std::string("w.walk") + c.failure)) << c.text << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("steps held")) << c.text;
    }
}

TEST(WalkthroughRun, AnUnreadableWalkthroughStopsThePlayerBeforeItStarts)
{
    const TempFolder folder;
    const PlayerRunResult run = PlayWalkthrough(folder, ORDEL_WALK_DATA, "tap Badge\ntapp Badge\n");
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.output.find("OrdelPlayer: " + (folder / "w.walk") + ":2: unknown step 'tapp'"))
        << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("applicationDidFinishLaunching")) << run.output;
}

// The default level's walkthrough taps the cube by its name: renamed, the
// cube is not found and the tap's line says so.
TEST(WalkthroughRun, TheDefaultLevelsWalkthroughFailsWhenTheCubeIsRenamed)
{
    const TempFolder folder;
    const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEFAULT_DATA);
    ASSERT_FALSE(bundle.empty());
    const std::string level = AppendPathName(bundle, "Data/mainData");
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(&bytes, level, 64 * 1024 * 1024));
    const size_t name = bytes.find("Cube");
    ASSERT_NE(std::string::npos, name);
    ASSERT_EQ(std::string::npos, bytes.find("Cube", name + 1)) << "the cube's name is the level's only 'Cube'";
    bytes.replace(name, 4, "Cuba");
    std::ofstream(level, std::ios::binary) << bytes;

    const PlayerRunResult run = RunPlayer(folder, AppendPathName(bundle, "Data") + " --headless --walkthrough " +
                                                      ORDEL_DEFAULT_WALKTHROUGH + " --captures " + (folder / "captures"));
    EXPECT_EQ(1, run.status) << run.output;
    // The failing step is the walkthrough's first tap on the cube, wherever the file has it.
    std::string walk;
    ASSERT_TRUE(ReadStringFromFile(&walk, ORDEL_DEFAULT_WALKTHROUGH, 1024 * 1024));
    const size_t tap = walk.find("\ntap Cube\n");
    ASSERT_NE(std::string::npos, tap);
    const std::string line = std::to_string(std::count(walk.begin(), walk.begin() + tap + 1, '\n') + 1);
    EXPECT_NE(std::string::npos,
              run.output.find(std::string(ORDEL_DEFAULT_WALKTHROUGH) + ":" + line + ": no object is named 'Cube'"))
        << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Spinner: tap on the cube")) << run.output;
}
} // namespace
