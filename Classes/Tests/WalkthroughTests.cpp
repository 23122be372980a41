/*
 * Checks scripted play-throughs from their text to their verdict, with no player running. Text or
 * files become a list of steps, joined from played files and cut at checkpoints; a runner then
 * plays the steps, one tick at a time, against a fake scene that records each touch as a string.
 * The runner tests share one order: build the run, fill in the scene, feed log lines, call
 * BeforeFrame until it answers false, then ask Finish for the verdict. The last tests compare
 * scene listings, first alone and then through files that one run writes and a later one reads.
 */
#include "Classes/Walkthrough.h"
#include "Classes/WalkthroughRunner.h"
#include "Classes/WalkthroughSceneState.h"
#include "Classes/iPhone_GlesSupport.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A function that returns a value cannot use ASSERT, so a parse that fails is reported and the
// caller goes on with the walkthrough as it is. Callers that take GetSteps()[0] therefore need
// text that holds a step. The name given here is the "w.txt" that begins the failures expected
// further down.
Walkthrough Parsed(const std::string& text)
{
    Walkthrough walkthrough;
    std::string error;
    EXPECT_TRUE(walkthrough.Parse(text, "w.txt", error)) << error;
    return walkthrough;
}

// Each row is one line of a walkthrough and the step it must become. Fields that a form does not
// use are compared too, so a value that strays into the wrong field shows up.
TEST(Walkthrough, StepsReadByTheirForms)
{
    const struct
    {
        const char* line;
        WalkthroughStepKind kind;
        const char* object;
        const char* camera;
        const char* target;
        // What the numbers mean depends on the step: a point, an offset, an acceleration, or for a
        // swipe its start and then its offset (220 120, then -120 0). Rows that list three numbers
        // leave the fourth at zero.
        float numbers[4];
        // The first is how long a gesture or wait lasts, the second how long a condition may take
        // to come true. With no timeout written, the wait-until rows get 10 s and expect-log gets
        // 1 s.
        double seconds, timeout;
        // Unquoted text has its runs of spaces folded into one, so "Menu:   ready" is read as
        // "Menu: ready". Quoted text keeps words that would otherwise end it: "waits timeout 5"
        // stays whole, with the default timeout of 1.
        const char* text;
    } cases[] = {
        {"tap Item 1 via UI Camera", kWalkTap, "Item 1", "UI Camera", "", {0, 0, 0}, 0, 0, ""},
        // Quoted, a name may hold the form's words.
        {"tap \"Door \\\"via\\\" Hall\"", kWalkTap, "Door \"via\" Hall", "", "", {0, 0, 0}, 0, 0, ""},
        {"hold Room/Lever for 1.5", kWalkHold, "Room/Lever", "", "", {0, 0, 0}, 1.5, 0, ""},
        {"drag UI/List/Item 4 by 0 -60 over 0.5", kWalkDragBy, "UI/List/Item 4", "", "", {0, -60, 0}, 0.5, 0, ""},
        {"drag Crate along 1 0 -2.5 over 0", kWalkDragAlong, "Crate", "", "", {1, 0, -2.5f}, 0, 0, ""},
        {"drag Icon via UI Camera to Receiver via Main Camera over 1", kWalkDragTo, "Icon", "UI Camera", "Receiver",
         {0, 0, 0}, 1, 0, ""},
        {"touch down 3 10 20.5", kWalkTouchDown, "", "", "", {10, 20.5f, 0}, 0, 0, ""},
        {"tilt 0 -0.5 -0.87", kWalkTilt, "", "", "", {0, -0.5f, -0.87f}, 0, 0, ""},
        {"tilt -16 0 16 for 2.5", kWalkTiltFor, "", "", "", {-16, 0, 16}, 2.5, 0, ""},
        {"wait 2", kWalkWait, "", "", "", {0, 0, 0}, 2, 0, ""},
        {"wait-until active Door timeout 3", kWalkUntilActive, "Door", "", "", {0, 0, 0}, 0, 3, ""},
        {"wait-until inactive Room/Door", kWalkUntilInactive, "Room/Door", "", "", {0, 0, 0}, 0, 10, ""},
        {"wait-until log Menu:   ready", kWalkUntilLog, "", "", "", {0, 0, 0}, 0, 10, "Menu: ready"},
        {"expect-log Spinner: tap on the cube, turning right", kWalkExpectLog, "", "", "", {0, 0, 0}, 0, 1,
         "Spinner: tap on the cube, turning right"},
        {"expect-log \"waits timeout 5\"", kWalkExpectLog, "", "", "", {0, 0, 0}, 0, 1, "waits timeout 5"},
        {"expect-error alarm rung timeout 0", kWalkExpectError, "", "", "", {0, 0, 0}, 0, 0, "alarm rung"},
        {"capture after-drop.2", kWalkCapture, "", "", "", {0, 0, 0}, 0, 0, "after-drop.2"},
        {"pinch Desk View in", kWalkPinchIn, "Desk View", "", "", {0, 0, 0}, 0, 0, ""},
        {"pinch Map via UI out", kWalkPinchOut, "Map", "UI", "", {0, 0, 0}, 0, 0, ""},
        {"back", kWalkBack, "", "", "", {0, 0, 0}, 0, 0, ""},
        {"wheel UI/Pages/Main Page/New Game in", kWalkWheelIn, "UI/Pages/Main Page/New Game", "", "", {0, 0, 0}, 0, 0, ""},
        {"wheel Map via UI out", kWalkWheelOut, "Map", "UI", "", {0, 0, 0}, 0, 0, ""},
        {"right-drag Desk by 0 -40 over 0.5", kWalkRightDrag, "Desk", "", "", {0, -40, 0}, 0.5, 0, ""},
        {"swipe 220 120 by -120 0 over 0.1", kWalkSwipe, "", "", "", {220, 120, -120, 0}, 0.1, 0, ""},
        {"expect-no-log Lamp: off", kWalkExpectNoLog, "", "", "", {0, 0, 0}, 0, 0, "Lamp: off"},
        {"checkpoint right catch timeout 3", kWalkCheckpoint, "", "", "", {0, 0, 0}, 0, 3, "right catch"},
        {"from right catch", kWalkFrom, "", "", "", {0, 0, 0}, 0, 0, "right catch"},
        {"log Walkthrough: at the desk", kWalkLog, "", "", "", {0, 0, 0}, 0, 0, "Walkthrough: at the desk"},
    };
    for (const auto& c : cases)
    {
        const Walkthrough walkthrough = Parsed(std::string("# a comment\n\n") + c.line + "\n");
        ASSERT_EQ(1u, walkthrough.GetSteps().size()) << c.line;
        const WalkthroughStep& step = walkthrough.GetSteps()[0];
        EXPECT_EQ(3, step.line);
        EXPECT_EQ(c.kind, step.kind) << c.line;
        EXPECT_EQ(c.object, step.object.name) << c.line;
        EXPECT_EQ(c.camera, step.object.camera) << c.line;
        EXPECT_EQ(c.target, step.target.name) << c.line;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.numbers[i], step.numbers[i]) << c.line;
        EXPECT_EQ(c.seconds, step.seconds) << c.line;
        EXPECT_EQ(c.timeout, step.timeout) << c.line;
        EXPECT_EQ(c.text, step.text) << c.line;
    }
    // The value is a single word, quoted when it holds a space. That leaves the two words before
    // it as component and field, and what comes earlier, "Item 1", as the object's name with its
    // space.
    const WalkthroughStep field =
        Parsed("wait-until field Item 1 LabelWidget text \"clicked Play\" timeout 2\n").GetSteps()[0];
    EXPECT_EQ("Item 1", field.object.name);
    EXPECT_EQ("LabelWidget", field.component);
    EXPECT_EQ("text", field.field);
    EXPECT_EQ("clicked Play", field.value);
    EXPECT_EQ(2, field.timeout);
    // Zero is a tolerance a line may ask for, so "none given" needs a value outside the range,
    // here -1.
    EXPECT_EQ(-1.0, field.tolerance) << "as written, without 'within'";
    const WalkthroughStep within =
        Parsed("wait-until field Dial Transform rotation.z -90 within 0.5 timeout 2\n").GetSteps()[0];
    EXPECT_EQ("Dial", within.object.name);
    EXPECT_EQ("-90", within.value);
    EXPECT_EQ(0.5, within.tolerance);
    EXPECT_EQ(2, within.timeout);
    // The last word is the count and the rest is text, folded as in a log step: the two spaces
    // before the 3 do not end up in the text.
    const WalkthroughStep count = Parsed("expect-count Room: saved  3 timeout 0\n").GetSteps()[0];
    EXPECT_EQ(kWalkExpectCount, count.kind);
    EXPECT_EQ("Room: saved", count.text);
    EXPECT_EQ(3, count.count);
    EXPECT_EQ(0, count.timeout);
    EXPECT_EQ(0, Parsed("expect-count \"no such line\" 0\n").GetSteps()[0].count);
    // The finger has a field of its own and does not take one of the step's numbers.
    EXPECT_EQ(3, Parsed("touch cancel 3\n").GetSteps()[0].finger);
    // Covers Windows line ends, a comment that does not start its line and a step indented with a
    // tab: two steps remain.
    EXPECT_EQ(2u, Parsed("wait 1\r\n  # indented comment\n\twait 2\n").GetSteps().size());
}

// The rows hold the full message, since it is what the writer of a walkthrough has to go by: file,
// line, what was wrong and, in most of them, the form the step should have. Where a word could
// begin several forms, as after "drag Cube", the message lists them all.
TEST(Walkthrough, ErrorsNameTheFileLineAndForm)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"tapp Cube\n", "w.txt:1: unknown step 'tapp'"},
        {"\n\nhold Cube 2\n", "w.txt:3: 'for' missing (hold OBJECT for SECONDS)"},
        {"hold Cube for\n", "w.txt:1: SECONDS missing (hold OBJECT for SECONDS)"},
        {"hold Cube for -1\n", "w.txt:1: '-1' is not a number of seconds from 0 to 86400 (hold OBJECT for SECONDS)"},
        {"wait 1e6\n", "w.txt:1: '1e6' is not a number of seconds from 0 to 86400 (wait SECONDS)"},
        {"wait nan\n", "w.txt:1: 'nan' is not a number of seconds from 0 to 86400 (wait SECONDS)"},
        {"drag Cube by 1 x over 1\n", "w.txt:1: 'x' is not a number (drag OBJECT by DX DY over SECONDS)"},
        {"drag Cube along 1 2 3 over 1 more\n",
         "w.txt:1: 'more' is more than the step takes (drag OBJECT along X Y Z over SECONDS)"},
        {"drag Cube sideways\n", "w.txt:1: 'drag' takes OBJECT by DX DY over SECONDS, OBJECT along X Y Z over "
                                 "SECONDS or OBJECT to TARGET over SECONDS"},
        {"tap\n", "w.txt:1: OBJECT missing (tap OBJECT)"},
        {"tap Cube via\n", "w.txt:1: 'via' needs a camera (tap OBJECT)"},
        {"tap \"\"\n", "w.txt:1: an empty OBJECT name (tap OBJECT)"},
        {"tap \"Cube\n", "w.txt:1: a quote is not closed"},
        {"tap \"Cube\"s\n", "w.txt:1: a closing quote must end its word"},
        {"touch down 32 1 1\n", "w.txt:1: finger ID must be a whole number from 0 to 31 (touch down FINGER X Y)"},
        {"touch down 1.5 1 1\n", "w.txt:1: finger ID must be a whole number from 0 to 31 (touch down FINGER X Y)"},
        {"touch move 0 1e39 1\n", "w.txt:1: '1e39' is not a number (touch move FINGER X Y)"},
        // The tilt's two forms share their numbers: a problem there is the same in both.
        {"tilt 0 -1\n", "w.txt:1: GZ missing (tilt GX GY GZ)"},
        {"tilt 0 flat -1\n", "w.txt:1: 'flat' is not a number (tilt GX GY GZ)"},
        {"tilt 0 0 -16.5\n", "w.txt:1: '-16.5' is not an acceleration from -16 to 16 g (tilt GX GY GZ)"},
        {"tilt 0 0 -1 for\n", "w.txt:1: SECONDS missing (tilt GX GY GZ for SECONDS)"},
        {"tilt 0 0 -1 for ever\n",
         "w.txt:1: 'ever' is not a number of seconds from 0 to 86400 (tilt GX GY GZ for SECONDS)"},
        {"tilt 0 0 -1 over 2\n", "w.txt:1: 'tilt' takes GX GY GZ or GX GY GZ for SECONDS"},
        {"wait-until field Cube Spinner speed\n",
         "w.txt:1: VALUE missing (wait-until field NAME COMPONENT FIELD VALUE)"},
        {"wait-until log\n", "w.txt:1: TEXT missing (wait-until log TEXT)"},
        {"wait-until active Door timeout soon\n", "w.txt:1: 'soon' is not a number of seconds from 0 to 86400"},
        {"expect-log a \"b\"\n", "w.txt:1: quote the whole text or none of it (expect-log TEXT)"},
        {"capture ../up\n", "w.txt:1: a picture's name is up to 100 letters, digits, '-', '_' and '.', not starting "
                            "with '.' (capture PICTURE)"},
        {"capture a/b\n", "w.txt:1: a picture's name is up to 100 letters, digits, '-', '_' and '.', not starting "
                          "with '.' (capture PICTURE)"},
        {"pinch Map sideways\n", "w.txt:1: 'pinch' takes OBJECT in or OBJECT out"},
        {"back now\n", "w.txt:1: 'now' is more than the step takes (back)"},
        {"expect-count saved\n", "w.txt:1: COUNT missing (expect-count TEXT COUNT)"},
        {"expect-count saved -1\n",
         "w.txt:1: '-1' is not a count (a whole number from 0 to 1000000) (expect-count TEXT COUNT)"},
        {"wait-until field Dial Dial key far within 1\n",
         "w.txt:1: 'far' is not a number to be within a tolerance of (wait-until field NAME COMPONENT FIELD VALUE "
         "within TOLERANCE)"},
        {"wait-until field Dial Dial angle 5 within -1\n",
         "w.txt:1: '-1' is not a tolerance (a number from 0 up) (wait-until field NAME COMPONENT FIELD VALUE within "
         "TOLERANCE)"},
        {"checkpoint\n", "w.txt:1: TEXT missing (checkpoint TEXT)"},
        {"play\n", "w.txt:1: TEXT missing (play TEXT)"},
        {"min-target\n", "w.txt:1: PIXELS missing (min-target PIXELS)"},
        {"min-target -1\n", "w.txt:1: '-1' is not a number of pixels from 0 to 8192 (min-target PIXELS)"},
        {"min-target big\n", "w.txt:1: 'big' is not a number of pixels from 0 to 8192 (min-target PIXELS)"},
        {"min-target 40 px\n", "w.txt:1: 'px' is more than the step takes (min-target PIXELS)"},
        {"min-drawn\n", "w.txt:1: PIXELS missing (min-drawn PIXELS)"},
        {"min-drawn 9000\n", "w.txt:1: '9000' is not a number of pixels from 0 to 8192 (min-drawn PIXELS)"},
        {"min-text -1\n", "w.txt:1: '-1' is not a number of pixels from 0 to 8192 (min-text PIXELS)"},
    };
    for (const auto& c : cases)
    {
        Walkthrough walkthrough;
        std::string error;
        // A good step goes in front of each case. It shows that the line number is counted from
        // the start of the text, and gives the failed parse a step that it has to drop.
        EXPECT_FALSE(walkthrough.Parse(std::string("wait 1\n") + c.text, "w.txt", error)) << c.text;
        // The first line is fine: the error is about the case's own line.
        std::string expected = c.error;
        // The search starts at 6 to pass the colon that ends "w.txt:". For "w.txt:3: 'for'
        // missing" the number is the "3" between the two colons; it becomes 4 because of the line
        // put in front.
        const size_t colon = expected.find(':', 6);
        expected = "w.txt:" + std::to_string(std::stoi(expected.substr(6, colon - 6)) + 1) + expected.substr(colon);
        EXPECT_EQ(expected, error) << c.text;
        // A failed parse leaves no steps, not even the good one before the fault, so half a
        // walkthrough cannot be played by mistake.
        EXPECT_TRUE(walkthrough.GetSteps().empty());
    }
}

// A file is refused when it is absent, when its path is a folder and when it is over the size
// limit. One object is used throughout, and its last load, after three failures, must still
// succeed.
TEST(Walkthrough, FilesAreRegularAndBounded)
{
    const TempFolder folder;
    Walkthrough walkthrough;
    std::string error;
    EXPECT_FALSE(walkthrough.LoadFile(folder / "missing.walk", error));
    EXPECT_NE(std::string::npos, error.find("missing.walk")) << error;
    EXPECT_FALSE(walkthrough.LoadFile(folder.Path(), error));
    EXPECT_NE(std::string::npos, error.find("is not a regular file")) << error;
    const std::string large = folder / "large.walk";
    // One byte over the limit. The text is all '#', which would otherwise be read as one long
    // comment, so the size is the sole reason to refuse it.
    std::ofstream(large) << std::string(kMaxWalkthroughBytes + 1, '#');
    EXPECT_FALSE(walkthrough.LoadFile(large, error));
    EXPECT_NE(std::string::npos, error.find("larger than")) << error;
    const std::string good = folder / "good.walk";
    std::ofstream(good) << "wait 1\n";
    ASSERT_TRUE(walkthrough.LoadFile(good, error)) << error;
    EXPECT_EQ(good, walkthrough.GetFileName());
}

// Opening the stream empties a file that is already there, so a test can write the same path again
// for each case. The temporary stream closes at the end of the statement, before a loader opens
// the file.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// "file:line kind-or-text" of each step, the file's name without its folder.
std::string Listed(const Walkthrough& walkthrough)
{
    std::string listed;
    for (const WalkthroughStep& step : walkthrough.GetSteps())
    {
        // A name without a slash gives npos, and npos + 1 wraps round to 0, so the whole name is
        // listed.
        const size_t slash = step.file.rfind('/');
        // Captures and checkpoints have text and taps do not, so the text is shown when there is
        // one and the object's name otherwise: "game.walk:3 end" is a capture, "game.walk:1 Play"
        // a tap.
        listed += (listed.empty() ? "" : ", ") + step.file.substr(slash + 1) + ":" + std::to_string(step.line) +
                  " " + (step.text.empty() ? step.object.name : step.text);
    }
    return listed;
}

// A play step does not stay in the list: the played file's steps take its place, each with its own
// file and line. "door.walk" is written in rooms/hall.walk and found in rooms, although the run
// began with game.walk one folder up.
TEST(Walkthrough, PlayReadsAFileInPlaceRelativeToTheOneThatPlaysIt)
{
    const TempFolder folder;
    mkdir((folder / "rooms").c_str(), 0700);
    WriteFile(folder / "game.walk", "tap Play\nplay rooms/hall.walk\ncapture end\n");
    WriteFile(folder / "rooms/hall.walk", "# the hall\nplay \"door.walk\"\ntap Lamp\n");
    WriteFile(folder / "rooms/door.walk", "tap Door\n");
    Walkthrough walkthrough;
    std::string error;
    ASSERT_TRUE(walkthrough.LoadFile(folder / "game.walk", error)) << error;
    EXPECT_EQ("game.walk:1 Play, door.walk:1 Door, hall.walk:3 Lamp, game.walk:3 end", Listed(walkthrough));

    const struct
    {
        const char* hall;
        // Part of the message, looked for anywhere in it, because the temporary folder's name
        // comes before or inside it.
        const char* error; // after the folder
    } cases[] = {
        {"play ../game.walk\n", "/rooms/hall.walk:1: '../game.walk' is being played already: a file cannot play "
                                 "itself (played from "},
        {"play hall.walk\n", "/rooms/hall.walk:1: 'hall.walk' is being played already"},
        {"tap Lamp\nplay missing.walk\n", "walkthrough "},
        {"\ntapp Lamp\n", "/rooms/hall.walk:2: unknown step 'tapp' (played from "},
    };
    for (const auto& c : cases)
    {
        WriteFile(folder / "rooms/hall.walk", c.hall);
        EXPECT_FALSE(walkthrough.LoadFile(folder / "game.walk", error)) << c.hall;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.hall << error;
        EXPECT_NE(std::string::npos, error.find("game.walk:2)")) << "names the playing line: " << error;
        // The steps of the good load above must be gone as well: a failed load does not leave the
        // last walkthrough in place.
        EXPECT_TRUE(walkthrough.GetSteps().empty());
    }
    // A file that plays another twice is no cycle.
    WriteFile(folder / "rooms/hall.walk", "play door.walk\nplay door.walk\n");
    // The check for a file that plays itself looks at the files being played at that moment, not
    // at those already finished. The first door.walk has ended when the second begins, so its tap
    // is listed twice.
    ASSERT_TRUE(walkthrough.LoadFile(folder / "game.walk", error)) << error;
    EXPECT_EQ("game.walk:1 Play, door.walk:1 Door, door.walk:1 Door, game.walk:3 end", Listed(walkthrough));
}

// A setting holds from its line to the end of its file: in the files that
// file plays, but not back in the one that played it, nor in a resume file.
TEST(Walkthrough, AMinTargetHoldsToTheEndOfItsFileAndInTheFilesItPlays)
{
    // In game.walk the setting of 40 begins after Play and reaches Lamp in the played file. There
    // 60.5 takes over from the next line and 0 from the line before Dust, but Quit, back in
    // game.walk, has 40 again and no min-drawn.
    const TempFolder folder;
    WriteFile(folder / "game.walk", "tap Play\nmin-target 40\ntap Start\nplay room.walk\ntap Quit\n");
    WriteFile(folder / "room.walk", "tap Lamp\nmin-target 60.5\nmin-drawn 24\ntap Lever\ncheckpoint lever\n"
                                    "tap Hatch\nmin-target 0\ntap Dust\n");
    WriteFile(folder / "room.resume", "tap Continue\nfrom lever\n");
    const struct
    {
        const char* file;
        const char* from;
        const char* targets; // each step's object, min-target and min-drawn
    } cases[] = {
        {"game.walk", "",
         "Play 0/0, Start 40/0, Lamp 40/0, Lever 60.5/24, lever 60.5/24, Hatch 60.5/24, Dust 0/24, Quit 40/0"},
        {"room.walk", "", "Lamp 0/0, Lever 60.5/24, lever 60.5/24, Hatch 60.5/24, Dust 0/24"},
        // The resume file's steps are its own; the walkthrough's keep theirs.
        {"room.walk", "lever", "Continue 0/0, lever 0/0, Hatch 60.5/24, Dust 0/24"},
    };
    for (const auto& c : cases)
    {
        // With no checkpoint to start from, the resume file is named but adds no step. With
        // "lever" its steps come first and keep 0/0, the "from lever" step among them, while Hatch
        // has the 60.5/24 it would have had in a full run.
        WalkthroughRun run;
        run.file = folder / c.file;
        run.fromCheckpoint = c.from;
        run.resumeFile = folder / "room.resume";
        Walkthrough walkthrough;
        std::string error;
        ASSERT_TRUE(walkthrough.LoadRun(run, error)) << error;
        std::string targets;
        for (const WalkthroughStep& step : walkthrough.GetSteps())
            targets += (targets.empty() ? "" : ", ") + (step.text.empty() ? step.object.name : step.text) + " " +
                       Format("%g/%g", step.minTarget, step.minDrawn);
        EXPECT_EQ(c.targets, targets) << c.file << " " << c.from;
    }
}

// A run may end at a checkpoint, which is still played, or start after one by way of the resume
// file. The second half checks the pairs of files that cannot be joined, where each failure must
// name the file at fault.
TEST(Walkthrough, ARunGoesUpToACheckpointOrOnFromItAfterItsResumeSection)
{
    const TempFolder folder;
    const std::string walk = folder / "room.walk", resume = folder / "room.resume";
    // These two are played by one of the faults further down, each bringing a checkpoint of the
    // same name.
    WriteFile(folder / "one.walk", "checkpoint a\n");
    WriteFile(folder / "two.walk", "checkpoint a\n");
    WriteFile(walk, "tap Lamp\ncheckpoint lamp on\ntap Drawer\ncheckpoint drawer\ntap Shelf\n");
    WriteFile(resume, "# in through the menu\ntap Continue\nfrom lamp on\nfrom drawer\ntap Desk\ntap Desk\n");
    const struct
    {
        // Up to which checkpoint, and from which one, the run goes; both empty means the whole
        // walkthrough.
        const char* to;
        const char* from;
        const char* steps;
    } cases[] = {
        {"", "", "room.walk:1 Lamp, room.walk:2 lamp on, room.walk:3 Drawer, room.walk:4 drawer, room.walk:5 Shelf"},
        {"lamp on", "", "room.walk:1 Lamp, room.walk:2 lamp on"},
        {"drawer", "", "room.walk:1 Lamp, room.walk:2 lamp on, room.walk:3 Drawer, room.walk:4 drawer"},
        // The steps before the first section, the checkpoint's own section, the
        // restored scene held to the played one (at the section's line), then
        // the walkthrough after it.
        {"", "lamp on", "room.resume:2 Continue, room.resume:3 lamp on, room.walk:3 Drawer, room.walk:4 drawer, room.walk:5 Shelf"},
        {"", "drawer",
         "room.resume:2 Continue, room.resume:5 Desk, room.resume:6 Desk, room.resume:4 drawer, room.walk:5 Shelf"},
    };
    for (const auto& c : cases)
    {
        WalkthroughRun run;
        run.file = walk;
        run.toCheckpoint = c.to;
        run.fromCheckpoint = c.from;
        run.resumeFile = resume;
        Walkthrough walkthrough;
        std::string error;
        ASSERT_TRUE(walkthrough.LoadRun(run, error)) << error;
        EXPECT_EQ(c.steps, Listed(walkthrough)) << c.to << c.from;
        // Even when the first steps come from the resume file, the run carries the name of its
        // walkthrough.
        EXPECT_EQ(walk, walkthrough.GetFileName());
    }

    // Each row gives both files anew. In the row with "from b" the checkpoint exists but has no
    // section to restore it, which is a different fault from a checkpoint that the walkthrough
    // lacks.
    const struct
    {
        const char* walk;
        const char* resume;
        const char* from;
        const char* error; // after the folder
    } faults[] = {
        {"checkpoint a\ncheckpoint b\n", "from a\n", "c", "/room.walk has no checkpoint 'c' (its checkpoints: 'a', 'b')"},
        {"tap Lamp\n", "from a\n", "a", "/room.walk has no checkpoint 'a' (it has none)"},
        {"checkpoint a\n", "from b\n", "a", "/room.resume has no section 'from a'"},
        {"checkpoint a\ntap Lamp\ncheckpoint a\n", "from a\n", "a", "/room.walk:3: the checkpoint 'a' is at "},
        // Two files played in a row may each have one of a name; a run cannot resume at either.
        {"play one.walk\nplay two.walk\n", "from a\n", "a", "/room.walk has two checkpoints 'a', at "},
        {"checkpoint a\nfrom a\n", "from a\n", "a",
         "/room.walk:2: 'from' begins a section of a resume file, not a walkthrough's step"},
        {"checkpoint a\n", "from a\ncheckpoint a\n", "a",
         "/room.resume:2: a resume file marks no checkpoints: its walkthrough does"},
    };
    for (const auto& f : faults)
    {
        WriteFile(walk, f.walk);
        WriteFile(resume, f.resume);
        WalkthroughRun run;
        run.file = walk;
        run.fromCheckpoint = f.from;
        run.resumeFile = resume;
        Walkthrough walkthrough;
        std::string error;
        EXPECT_FALSE(walkthrough.LoadRun(run, error)) << f.walk;
        // The message is cut to the length of the expected beginning, because some go on with
        // paths inside the temporary folder. Streaming the whole message shows the rest when the
        // check fails.
        EXPECT_EQ(folder.Path() + f.error, error.substr(0, folder.Path().size() + strlen(f.error))) << error;
        EXPECT_TRUE(walkthrough.GetSteps().empty());
    }
}

// A value has a kind, and the kind decides which words match it. A value left as it was made
// matches "null" and not "0", so an empty reference is not taken for the number zero.
TEST(WalkthroughValue, MatchesTheWordsThatStandForIt)
{
    WalkthroughValue null, yes, number, named, text;
    yes.kind = WalkthroughValue::kBool;
    // The number is set to show that it plays no part in the match: a true value takes "true" in
    // either case shown and refuses "1".
    yes.number = 1;
    number.kind = WalkthroughValue::kNumber;
    // Numbers match with a little slack. Against 0.75 the word "0.75004" is 0.00004 off and
    // matches, while "0.7502" is 0.0002 off and does not.
    number.number = 0.75;
    named.kind = WalkthroughValue::kNumber;
    named.number = 2;
    // A number that also has a name matches by either one, so a walkthrough may write "Hard" or 2.
    named.text = "Hard";
    text.kind = WalkthroughValue::kText;
    text.text = "clicked Play";
    const struct
    {
        const WalkthroughValue& value;
        const char* word;
        bool matches;
    } cases[] = {
        {null, "null", true},       {null, "0", false},           {yes, "true", true},
        {yes, "True", true},        {yes, "false", false},        {yes, "1", false},
        {number, "0.75", true},     {number, "0.75004", true},    {number, "0.7502", false},
        {number, "3e-1", false},    {named, "Hard", true},        {named, "2", true},
        {named, "Easy", false},     {text, "clicked Play", true}, {text, "clicked", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, c.value.Matches(c.word)) << c.word;
    WalkthroughValue large;
    large.kind = WalkthroughValue::kNumber;
    // The slack grows with the value: a ten-thousandth of 100000 is 10, so 100005 is near enough
    // and 100011 is not.
    large.number = 100000;
    EXPECT_TRUE(large.Matches("100005"));  // a ten-thousandth of the value
    EXPECT_FALSE(large.Matches("100011"));
}

// A scene of named points; touches are recorded as the shell would get them.
class FakeWorld : public WalkthroughWorld
{
public:
    // Also used for drawn sizes, where x is the width and y the height.
    struct Point
    {
        float x, y;
    };
    std::map<std::string, Point> points; // "name" or "name via camera"
    // 1 is active and 0 inactive. A name that is not here answers -1 with a problem, which a wait
    // treats as "not yet" until its timeout.
    std::map<std::string, int> active;
    std::map<std::string, Picture> pictures;        // what a player sees of each; else large and clear
    std::map<std::string, WalkthroughValue> fields; // "object component field"
    std::map<std::string, std::string> untouchable; // object, why
    std::map<std::string, Point> sizes;             // drawn width and height; else large
    // Set to false, the scene answers as a game with no save manager.
    bool hasSaves = true;
    WalkthroughSaves saves;
    // What the runner sent, one string per event: screen touches, mouse touches, back presses and
    // accelerations, in the order they came. Play empties it before each tick, and tests that call
    // BeforeFrame themselves do so where it matters.
    std::vector<std::string> touches;

    bool TouchPoint(const WalkthroughObject& object, const Vector3f& offset, float& x, float& y,
                    std::string& problem) override
    {
        // A step that names a camera is looked up with it and does not fall back to the bare name.
        // "Icon via UI" is therefore found, while plain "Icon" would not be.
        const std::string key = object.camera.empty() ? object.name : object.name + " via " + object.camera;
        const auto found = points.find(key);
        if (found == points.end())
            return problem = "no object is named '" + object.name + "'", false;
        // One world unit is ten points across, ten up.
        x = found->second.x + offset.x * 10;
        // The scene's y points up and the screen's down, so the offset is subtracted. "along 1 2
        // 0" takes the cube from (100, 200) to (110, 180).
        y = found->second.y - offset.y * 10;
        return true;
    }
    // The problem is set in the same return that answers -1; when the object is known the problem
    // is left as it was.
    int ActiveState(const std::string& object, std::string& problem) override
    {
        const auto found = active.find(object);
        if (found == active.end())
            return problem = "no object is named '" + object + "'", -1;
        return found->second;
    }
    // Three answers matter to a wait. A field that can never be there fails the step at once, a
    // component that is not there yet is asked for again until the timeout, and a value that was
    // read is compared.
    FieldRead ReadField(const std::string& object, const std::string& component, const std::string& field,
                        WalkthroughValue& value, std::string& problem) override
    {
        // This one name plays the field that its component does not have, whatever the object.
        if (field == "missing")
            return problem = component + " has no field 'missing'", kFieldNever;
        const auto found = fields.find(object + " " + component + " " + field);
        if (found == fields.end())
            return problem = "'" + object + "' has no " + component, kFieldNotYet;
        value = found->second;
        return kFieldRead;
    }
    // The problem is written only when the answer is false: the comma expression stores the reason
    // and then yields false.
    bool Touchable(const WalkthroughObject& object, std::string& problem) override
    {
        const auto found = untouchable.find(object.name);
        return found == untouchable.end() || (problem = found->second, false);
    }
    // Looked up by the bare name, whichever camera the step names. Objects with no size here count
    // as 1000 pixels a side, so tests that set no sizes pass whatever minimum they use.
    bool DrawnSize(const WalkthroughObject& object, float& width, float& height, std::string& problem) override
    {
        if (object.name == "Nothing")
            return problem = "'Nothing' has no collider or renderer", false;
        const auto found = sizes.find(object.name);
        width = found != sizes.end() ? found->second.x : 1000;
        height = found != sizes.end() ? found->second.y : 1000;
        return true;
    }
    // A name without an entry is seen, large and uncovered. An entry left at its defaults is
    // something else: it is returned as it is and plays a part that has no picture of its own to
    // measure.
    bool DrawnPicture(const WalkthroughObject& object, Picture& picture, std::string& problem) override
    {
        const auto found = pictures.find(object.name);
        picture = found != pictures.end() ? found->second : Picture();
        if (found == pictures.end())
            picture.seen = true, picture.width = picture.height = 1000;
        return true;
    }
    // The state is copied out even when the answer is false, so a caller has to go by the answer
    // and not by what was filled in.
    bool ReadSaves(WalkthroughSaves& read, std::string& problem) override
    {
        read = saves;
        return hasSaves || (problem = "no save manager is running", false);
    }
    void Touch(const char* kind, int finger, float x, float y) override
    {
        touches.push_back(Format("%s %d %g %g", kind, finger, x, y));
    }
    // The "mouse" in front keeps these apart from screen touches in the recorded strings. The
    // first number is the finger, the next two the point.
    void GestureTouch(const TimelineEvent& touch) override
    {
        touches.push_back(Format("mouse %s %g %g %g", touch.kind.c_str(), touch.numbers[0], touch.numbers[1], touch.numbers[2]));
    }
    void Back(bool down) override { touches.push_back(down ? "back down" : "back up"); }
    void Accelerate(float x, float y, float z) override
    {
        touches.push_back(Format("accel %g %g %g", x, y, z));
    }
    // The label with the smallest capitals on the screen, and their height.
    std::string smallestLabel = "'Caption'";
    float smallestCapitals = 20;
    // Capitals exactly as tall as the minimum pass. When they are shorter, the message gives their
    // height to one decimal, so 11.1 against 12 can be read from it.
    bool TextsTallEnough(float least, std::string& problem) override
    {
        if (smallestCapitals >= least)
            return true;
        return problem = Format("%s has capitals %.1f pixels tall, shorter than %g", smallestLabel.c_str(),
                                smallestCapitals, least),
               false;
    }
};

// Three of these make 0.1 s, so short gestures have tick counts that can be checked by hand.
const double kTick = 1.0 / 30.0;

// Ticks the runner until it is over (at most `limit` ticks); the touches of
// each tick, "|" between ticks.
// Ticks of the intervals given, until the run ends.
std::string Play(WalkthroughRunner& runner, FakeWorld& world, const std::vector<double>& intervals)
{
    std::string ticks;
    for (size_t tick = 0; tick < intervals.size(); ++tick)
    {
        // Without this a tick would show the touches of the ticks before it as well.
        world.touches.clear();
        const bool going = runner.BeforeFrame(intervals[tick]);
        std::string touches;
        for (const std::string& touch : world.touches)
            touches += (touches.empty() ? "" : ", ") + touch;
        // The bar goes in front of each tick but the first, so a run of n ticks has n - 1 bars.
        // Ticks that touched nothing leave nothing between two bars: "|||down" is three silent
        // ticks and then a touch.
        ticks += (tick > 0 ? "|" : "") + touches;
        // The touches of the last tick are added before this leaves, so a run that ends while
        // touching still shows them.
        if (!going)
            break;
    }
    return ticks;
}

// The limit stops a run that would not end by itself: 1000 ticks are about 33 s of the runner's
// time, more than the timeouts of the steps played through here.
std::string Play(WalkthroughRunner& runner, FakeWorld& world, int limit = 1000)
{
    return Play(runner, world, std::vector<double>(size_t(limit), kTick));
}

// The runner works on this world and this walkthrough, so both are declared before it: members are
// made in this order and destroyed in reverse, and the runner goes first.
struct WalkRun
{
    FakeWorld world;
    Walkthrough walkthrough;
    std::unique_ptr<WalkthroughRunner> runner;

    explicit WalkRun(const std::string& text, const std::string& captures = "captures")
        : walkthrough(Parsed(text))
        , runner(new WalkthroughRunner(walkthrough, world, captures))
    {
        // The points are filled in after the runner is made. That is early enough, since objects
        // are looked up when a step begins, in the first tick at the earliest.
        world.points["Cube"] = {100, 200};
        world.points["Pad"] = {40, 50};
        world.points["Icon via UI"] = {10, 20};
    }
};

// A drag moves in equal parts: 30 -60 over three ticks is 10 -20 a tick, from (100, 200) to (130,
// 140). A pinch in starts its fingers 60 to each side of the object and ends at 15, which is 15 a
// tick over three ticks. The wheel covers the same 45 in four moves of 11.25.
TEST(WalkthroughRunner, GesturesTouchOverTicksAndTheNextStepStartsAfterThem)
{
    const struct
    {
        const char* steps;
        // A bar at the end stands for one more tick, in which the runner finds no step left and
        // answers false.
        const char* ticks;
    } cases[] = {
        {"tap Cube\ntap Cube\n", "down 0 100 200|up 0 100 200|down 0 100 200|up 0 100 200|"},
        // Up when the time is up: 0.1 s is three ticks of 1/30 s.
        {"hold Cube for 0.1\n", "down 0 100 200|||up 0 100 200|"},
        {"drag Cube by 30 -60 over 0.1\n", "down 0 100 200|move 0 110 180|move 0 120 160|move 0 130 140|up 0 130 140|"},
        {"drag Cube along 1 2 0 over 0\n", "down 0 100 200|move 0 110 180|up 0 110 180|"},
        {"drag Icon via UI to Pad over 0.1\n", "down 0 10 20|move 0 20 30|move 0 30 40|move 0 40 50|up 0 40 50|"},
        // A finger held by plain touches is left alone; a plain touch takes a tick.
        {"touch down 0 1 2\ntap Cube\ntouch up 0 3 4\n", "down 0 1 2|down 1 100 200|up 1 100 200|up 0 3 4|"},
        // Waits take no touches; the tick that reaches the time goes on at once.
        {"wait 0.1\ntouch down 2 5 5\ntouch cancel 2\n", "|||down 2 5 5|cancel 2 0 0|"},
        // Two fingers either side of the object, together over 0.1 s, or apart.
        {"pinch Cube in\n", "down 0 40 200, down 1 160 200|move 0 55 200, move 1 145 200|"
                             "move 0 70 200, move 1 130 200|move 0 85 200, move 1 115 200|up 0 85 200, up 1 115 200|"},
        {"touch down 0 1 2\npinch Pad out\n", "down 0 1 2|down 1 25 50, down 2 55 50|move 1 10 50, move 2 70 50|"
                                               "move 1 -5 50, move 2 85 50|move 1 -20 50, move 2 100 50|"
                                               "up 1 -20 50, up 2 100 50|"},
        // A swipe starts at its view point, on a finger plain touches leave free.
        {"touch down 0 1 2\nswipe 220 120 by -90 30 over 0.1\n",
         "down 0 1 2|down 1 220 120|move 1 190 130|move 1 160 140|move 1 130 150|up 1 130 150|"},
        // The back gesture is pressed in one tick and let go in the next.
        {"back\ntap Cube\n", "back down|back up|down 0 100 200|up 0 100 200|"},
        // The mouse's pinch about the object, its own fingers as gesture
        // touches (never the screen's): a wheel notch toward the player.
        {"wheel Cube in\ntap Cube\n", "mouse down 30 40 200, mouse down 31 160 200|"
                                      "mouse move 30 51.25 200, mouse move 31 148.75 200|"
                                      "mouse move 30 62.5 200, mouse move 31 137.5 200|"
                                      "mouse move 30 73.75 200, mouse move 31 126.25 200|"
                                      "mouse move 30 85 200, mouse move 31 115 200|mouse up 30 85 200, mouse up 31 115 200|"
                                      "down 0 100 200|up 0 100 200|"},
        // A right drag up by 30 points over 0.1 s spreads the fingers a point a side per point.
        {"right-drag Cube by 0 -30 over 0.1\n", "mouse down 30 40 200, mouse down 31 160 200|"
                                                "mouse move 30 30 200, mouse move 31 170 200|"
                                                "mouse move 30 20 200, mouse move 31 180 200|"
                                                "mouse move 30 10 200, mouse move 31 190 200, mouse up 30 10 200, mouse up 31 190 200|"},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        EXPECT_EQ(c.ticks, Play(*run.runner, run.world)) << c.steps;
        // The first argument is the player's own exit status. Here the run is already over, so the
        // reason the player stopped does not appear in the verdict.
        const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
        EXPECT_EQ(0, verdict.status) << c.steps;
        // failures[0] is read only when the check fails, and then there is one to show.
        EXPECT_TRUE(verdict.failures.empty()) << c.steps << verdict.failures[0];
        EXPECT_NE(std::string::npos, verdict.summary.find("steps held")) << c.steps;
    }
}

// Uneven frames: a drag moves by the time passed before each tick and its
// last move goes only to its end; a swipe moves by each tick's own interval
// at one speed (256 points a second here), past its end if its last tick is
// long, so the fling it leaves is the same.
TEST(WalkthroughRunner, ASwipeKeepsItsSpeedThroughALongLastTick)
{
    const struct
    {
        const char* steps;
        const char* ticks;
    } cases[] = {
        {"drag Cube by -64 0 over 0.25\n", "down 0 100 200|move 0 84 200|move 0 68 200|move 0 36 200|up 0 36 200|"},
        {"swipe 100 200 by -64 0 over 0.25\n", "down 0 100 200|move 0 84 200|move 0 52 200|move 0 20 200|up 0 20 200|"},
    };
    // Both gestures go 64 points in 0.25 s, 256 a second. In the third tick the drag counts the
    // 0.125 s passed before it and stands at 68; the swipe takes that tick's own 0.125 s, which is
    // 32 points, and goes from 84 to 52. The last move brings the drag to its end at 36 and the
    // swipe to 20, 16 points past it.
    const std::vector<double> intervals = {0.0625, 0.0625, 0.125, 0.125, 0.125, 0.125};
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        // The intervals and distances are exact in binary, so the points can be compared as text
        // without any slack.
        EXPECT_EQ(c.ticks, Play(*run.runner, run.world, intervals)) << c.steps;
    }
}

// A device reports its acceleration every frame; a walkthrough that never
// tilts it sends nothing (the gesture cases above show no samples).
TEST(WalkthroughRunner, ATiltIsSampledEveryTickUntilTheNextTilt)
{
    // In the first row the tilt takes one tick and the wait three, which makes four samples of 0
    // -1 0 before the timed tilt's three. The wait of 0.05 s adds two more. The last tick only
    // finds that the run is over and sends no sample.
    const struct
    {
        const char* steps;
        const char* ticks;
    } cases[] = {
        // Held through the wait; the timed tilt's 0.1 s are three ticks, then back.
        {"tilt 0 -1 0\nwait 0.1\ntilt 0 0 -1 for 0.1\nwait 0.05\n",
         "accel 0 -1 0|accel 0 -1 0|accel 0 -1 0|accel 0 -1 0|accel 0 0 -1|accel 0 0 -1|accel 0 0 -1|"
         "accel 0 -1 0|accel 0 -1 0|"},
        // Back to what the device read before its first tilt: nothing, which scripts read as zero.
        {"tilt 0.5 0 0 for 0.05\nwait 0.05\n", "accel 0.5 0 0|accel 0.5 0 0|accel 0 0 0|accel 0 0 0|"},
        // Touches and samples reach the same frames; the tap starts after the tilt's tick.
        {"tilt 0 -1 0\ntap Cube\n", "accel 0 -1 0|down 0 100 200, accel 0 -1 0|up 0 100 200, accel 0 -1 0|"},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        EXPECT_EQ(c.ticks, Play(*run.runner, run.world)) << c.steps;
        EXPECT_EQ(0, run.runner->Finish(0, "the player quit").status) << c.steps;
    }
}

// A step that fails ends the run in that tick; the steps after it are not tried. In the first row
// the tap takes two ticks and the bad name is met in the third, so the last tap does not touch the
// cube again.
TEST(WalkthroughRunner, AFailedStepEndsTheRunNamingItsLineAndWhatWasSeen)
{
    const struct
    {
        const char* steps;
        const char* failure;
        // A wait is looked at in its first tick and fails in the first tick past its timeout. At
        // 1/30 s a tick, a timeout of 0 fails in the second tick, 0.05 s in the third and 0.1 s in
        // the fifth.
        int ticks; // until the runner was over
    } cases[] = {
        {"tap Cube\n\ntap Cuba\ntap Cube\n", "w.txt:3: no object is named 'Cuba'", 3},
        {"drag Cube to Nowhere over 1\n", "w.txt:1: no object is named 'Nowhere'", 1},
        {"touch move 0 1 1\n", "w.txt:1: finger 0 is not down", 1},
        {"touch down 0 1 1\ntouch down 0 1 1\n", "w.txt:2: finger 0 is down already", 2},
        {"wait-until active Door timeout 0.1\n", "w.txt:1: 'Door' is still inactive after 0.1 s", 5},
        {"wait-until inactive Gate timeout 0\n", "w.txt:1: no object is named 'Gate' after 0 s", 2},
        {"wait-until field Menu Demo volume 0.5 timeout 0.05\n",
         "w.txt:1: Demo.volume of 'Menu' is '0.25', not '0.5' after 0.05 s", 3},
        // A field the component does not have fails at once.
        {"wait-until field Menu Demo missing 1\n", "w.txt:1: Demo has no field 'missing'", 1},
        {"expect-log turning left timeout 0.05\n",
         "w.txt:1: no line holding 'turning left' was logged within 0.05 s; the last lines: 'Spinner: started'", 3},
        {"wait-until field Menu Demo volume 0.5 within 0.2 timeout 0.05\n",
         "w.txt:1: Demo.volume of 'Menu' is '0.25', not '0.5' within 0.2 after 0.05 s", 3},
        // No finger touches what is not shown or does not take touches: nothing reaches the game.
        {"hold Ghost for 1\n", "w.txt:1: 'Ghost' is not shown", 1},
        {"pinch Ghost in\n", "w.txt:1: 'Ghost' is not shown", 1},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        // The door is known and inactive, while "Gate" is not known at all. Both are waited for,
        // and each failure says which of the two was seen.
        run.world.active["Door"] = 0;
        WalkthroughValue quarter;
        quarter.kind = WalkthroughValue::kNumber;
        // 0.25 misses "0.5" and also "0.5 within 0.2", since it is 0.25 away. The second failure
        // names the tolerance, so the reader can see that it was applied.
        quarter.number = 0.25;
        quarter.text = "0.25";
        run.world.fields["Menu Demo volume"] = quarter;
        // The ghost has a point, so its steps fail because it may not be touched and not because
        // it was not found.
        run.world.points["Ghost"] = {5, 5};
        run.world.untouchable["Ghost"] = "'Ghost' is not shown";
        // Fed in before the first tick so that the failed expect-log has a last line to quote.
        run.runner->OnLog("Spinner: started", LogType_Log);
        const std::string ticks = Play(*run.runner, run.world);
        // One more than the bars, as Play puts them between ticks. The count shows that a failure
        // came neither a tick early nor a tick late.
        EXPECT_EQ(c.ticks, int(std::count(ticks.begin(), ticks.end(), '|')) + 1) << c.steps << ticks;
        // Over is over: nothing more is touched.
        run.world.touches.clear();
        // A caller may go on asking after the end: the answer stays false and nothing is sent.
        EXPECT_FALSE(run.runner->BeforeFrame(kTick));
        EXPECT_TRUE(run.world.touches.empty());
        const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
        EXPECT_EQ(1, verdict.status);
        ASSERT_EQ(1u, verdict.failures.size()) << c.steps;
        EXPECT_EQ(c.failure, verdict.failures[0]);
        EXPECT_EQ("", verdict.summary);
    }
}

// Plays a run whose only failure, if any, is a gesture refused before its
// finger lands: with FAILURE empty every step holds; otherwise no finger went
// down and the one failure begins with FAILURE.
void ExpectGestureVerdict(WalkRun& run, const char* steps, const char* failure)
{
    // The steps have to end by themselves within Play's limit, or Finish would report a run cut
    // short instead of the gesture's own failure.
    const std::string ticks = Play(*run.runner, run.world);
    const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
    if (*failure == 0)
    {
        EXPECT_EQ(0, verdict.status) << steps << (verdict.failures.empty() ? "" : verdict.failures[0]);
        return;
    }
    // Empty text means more than no touch. With no bar in it either, the run ended in its first
    // tick, so the setting lines before the gesture took no tick of their own.
    EXPECT_EQ("", ticks) << steps << "no finger went down";
    ASSERT_EQ(1u, verdict.failures.size()) << steps;
    // The beginning alone is compared, so a row can stop after the sizes once another row has
    // checked the full sentence.
    EXPECT_EQ(failure, verdict.failures[0].substr(0, strlen(failure))) << steps;
}

// With a min-target, a finger's gesture fails before it lands on what is
// drawn too small to hit: nothing reaches the game.
TEST(WalkthroughRunner, AMinTargetFailsGesturesOnObjectsDrawnSmallerThanIt)
{
    // Both sides of an object must reach the minimum. The knob is 50 wide but 12 high and fails at
    // 40; at 12 it passes. For a drag onto a target the start may be large enough and the step
    // still fails on the target.
    const struct
    {
        const char* steps;
        const char* failure; // empty: every step held
    } cases[] = {
        {"min-target 40\ntap Cube\n", ""},
        {"min-target 40\ntap Pad\n", "w.txt:2: 'Pad' is drawn 39x60 pixels on the screen, smaller than the "
                                        "walkthrough's min-target 40"},
        // Whole pixels: 39.6 reads as 40, as a picture shows it.
        {"min-target 40\ntap Icon via UI\n", ""},
        {"min-target 40\nhold Knob for 0.1\n", "w.txt:2: 'Knob' is drawn 50x12 pixels on the screen, smaller "
                                                 "than the walkthrough's min-target 40"},
        {"min-target 40\ndrag Knob by 10 0 over 0.1\n", "w.txt:2: 'Knob' is drawn 50x12"},
        {"min-target 40\ndrag Knob along 1 0 0 over 0.1\n", "w.txt:2: 'Knob' is drawn 50x12"},
        // A drop lands on its target: both ends are measured.
        {"min-target 40\ndrag Icon via UI to Cube over 0.1\n", ""},
        {"min-target 40\ndrag Cube to Pad over 0.1\n", "w.txt:2: 'Pad' is drawn 39x60"},
        {"min-target 40\ntap Nothing\n", "w.txt:2: 'Nothing' has no collider or renderer (the walkthrough's "
                                            "min-target is 40)"},
        // A pinch's fingers land either side of the object, not on it.
        {"min-target 40\npinch Knob in\n", ""},
        {"min-target 12\ntap Knob\nmin-target 0\ntap Pad\n", ""},
        {"tap Knob\n", ""},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        run.world.points["Knob"] = {5, 5};
        run.world.points["Nothing"] = {5, 5};
        run.world.points["Icon via UI"] = {10, 20};
        // These two lie on either side of the rounding. 39.4 counts as 39 and fails a minimum of
        // 40, while the icon's 39.6 counts as 40 and passes.
        run.world.sizes["Pad"] = {39.4f, 60};
        run.world.sizes["Icon"] = {39.6f, 40};
        run.world.sizes["Knob"] = {50, 12};
        ExpectGestureVerdict(run, c.steps, c.failure);
    }
}

// With a min-drawn, a gesture fails on a part a player would not make out:
// drawn too small, or hidden by the interface; a widget, which has no
// renderer of its own, is measured by its target alone.
TEST(WalkthroughRunner, AMinDrawnFailsGesturesOnPartsDrawnSmallOrUnderTheInterface)
{
    // The area counts here, not the shorter side: 24 asks for 24 x 24 = 576 square pixels. The
    // rod's 58 x 10 = 580 is enough; the key's 31.4 x 10 = 314 is not, although it passes at 8,
    // which asks for 64.
    const struct
    {
        const char* steps;
        const char* failure; // empty: every step held
    } cases[] = {
        {"min-drawn 24\ntap Lever\n", ""},
        {"min-drawn 24\ntap Key\n", "w.txt:2: 'Key' shows 31x10 pixels on the screen, less than the "
                                      "walkthrough's min-drawn 24 (a square 24 on a side)"},
        // A long thin part covers as much of the screen as a square.
        {"min-drawn 24\ntap Rod\n", ""},
        {"min-drawn 24\ntap Slot\n", ""},
        {"min-drawn 24\ntap Candle\n", "w.txt:2: 'Candle' shows 40% under 'HUD/Hint Button' on the screen: "
                                         "more than a quarter of it is hidden"},
        // A quarter hidden still shows what it is.
        {"min-drawn 24\ntap Knob\n", ""},
        {"min-drawn 24\ndrag Slot to Candle over 0.1\n", "w.txt:2: 'Candle' shows 40%"},
        {"min-drawn 24\nhold Key for 0.1\n", "w.txt:2: 'Key' shows 31x10"},
        {"min-drawn 24\npinch Key in\n", ""},
        {"min-drawn 8\ntap Key\nmin-drawn 0\ntap Candle\n", ""},
        // The target a finger takes is measured first.
        {"min-target 40\nmin-drawn 24\ntap Key\n", "w.txt:3: 'Key' is drawn 20x20 pixels on the screen"},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        for (const char* name : {"Lever", "Key", "Slot", "Candle", "Knob", "Rod"})
            run.world.points[name] = {5, 5};
        // The size a finger can hit is kept apart from the picture that is seen. The 20x20 here
        // fails the row with a min-target of 40 before the key's picture is looked at.
        run.world.sizes["Key"] = {20, 20};
        // The slot's picture is not filled in below, so it plays the widget that is passed on its
        // target alone.
        WalkthroughWorld::Picture key, slot, candle, knob, rod;
        rod.seen = true, rod.width = 58, rod.height = 10;
        run.world.pictures["Rod"] = rod;
        key.seen = true, key.width = 31.4f, key.height = 10;
        // Large enough at 30x30, so only the cover can fail it: 0.4 is over a quarter.
        candle.seen = true, candle.width = candle.height = 30, candle.covered = 0.4f, candle.coveredBy = "HUD/Hint Button";
        // Exactly a quarter covered, the most that still passes.
        knob.seen = true, knob.width = knob.height = 30, knob.covered = 0.25f, knob.coveredBy = "HUD/Bar Holder/Bar";
        run.world.pictures["Key"] = key;
        run.world.pictures["Slot"] = slot;
        run.world.pictures["Candle"] = candle;
        run.world.pictures["Knob"] = knob;
        ExpectGestureVerdict(run, c.steps, c.failure);
    }
}

// A wait that does not hold keeps its place in the list, and one that holds hands over within the
// same tick. A single tick can therefore pass several steps, as the last one here does.
TEST(WalkthroughRunner, WaitsHoldWhenTheirConditionComesTrue)
{
    WalkRun run("wait-until active Door\nwait-until field Menu Demo title Ready\nwait-until log saved\n"
                "wait-until field Menu Demo volume 0.3 within 0.05\ntap Cube\n");
    WalkthroughValue quarter;
    quarter.kind = WalkthroughValue::kNumber;
    // 0.25 is within 0.05 of the 0.3 waited for, so this step will hold as soon as it is reached.
    quarter.number = 0.25;
    run.world.fields["Menu Demo volume"] = quarter;
    run.world.active["Door"] = 0;
    // Five ticks with the door inactive must leave the runner at the first step and still running.
    for (int tick = 0; tick < 5; ++tick)
        ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(0u, run.runner->GetCurrentStep());
    run.world.active["Door"] = 1;
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(1u, run.runner->GetCurrentStep()) << "the field's component is not there yet";
    WalkthroughValue ready;
    ready.kind = WalkthroughValue::kText;
    ready.text = "Ready";
    run.world.fields["Menu Demo title"] = ready;
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(2u, run.runner->GetCurrentStep());
    run.runner->OnLog("game saved", LogType_Log);
    // Empties the list so that what it holds afterwards comes from the next tick alone.
    run.world.touches.clear();
    // This one tick finds the logged line, passes the volume step after it and puts the finger
    // down for the tap.
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ((std::vector<std::string>{"down 0 100 200"}), run.world.touches) << "the tap starts in the same tick";
}

TEST(WalkthroughRunner, LogLinesMatchInOrderAndOnlyExpectedErrorsPass)
{
    // The first three steps are met by lines already logged when the first tick comes. Each search
    // goes on from the line matched before it, so the second "ready" finds "Menu: ready again" and
    // the error between them finds its own step.
    WalkRun run("expect-log ready\nexpect-error disk full\nexpect-log ready\nwait 0.1\nexpect-log saved\n");
    // Before the first step (while the level loads), and from another thread's view: in order.
    run.runner->OnLog("Menu: ready", LogType_Log);
    run.runner->OnLog("disk full (first)", LogType_Error);
    run.runner->OnLog("Menu: ready again", LogType_Log);
    // A warning of the ordinary kind neither fails the run nor gets in the way of the steps.
    run.runner->OnLog("an old warning", LogType_Warning);
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(3u, run.runner->GetCurrentStep()) << "three expectations held at once";
    // An error that a step has expected stays allowed: this second one comes after that step and
    // does not fail the run.
    run.runner->OnLog("disk full (second)", LogType_Error);
    run.runner->OnLog("Exception: broken", LogType_Exception);
    run.runner->OnLog("game saved", LogType_Log);
    Play(*run.runner, run.world);
    const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
    EXPECT_EQ(1, verdict.status);
    // Both "disk full" errors were expected; the exception, logged during line 4's wait, was not.
    ASSERT_EQ(1u, verdict.failures.size());
    EXPECT_EQ("w.txt:4: an error the walkthrough does not expect was logged: 'Exception: broken'", verdict.failures[0]);

    // Several expectations may match one line, in order: each looks from the line the one before matched.
    WalkRun shared("expect-log glow on\nexpect-log lamp latched\nexpect-log glow on timeout 0\n"
                   "expect-log drawer timeout 0\n");
    shared.runner->OnLog("Room: glow on, lamp latched", LogType_Log);
    shared.runner->OnLog("Room: drawer open", LogType_Log);
    Play(*shared.runner, shared.world);
    EXPECT_EQ(0, shared.runner->Finish(0, "the player quit").status);
    // Here "drawer" matches the second line first. The search does not go back, so the first
    // line's "glow on" is out of reach and the step fails at its timeout of 0.
    WalkRun backwards("expect-log drawer\nexpect-log glow on timeout 0\n");
    backwards.runner->OnLog("Room: glow on", LogType_Log);
    backwards.runner->OnLog("Room: drawer open", LogType_Log);
    Play(*backwards.runner, backwards.world);
    EXPECT_EQ(1, backwards.runner->Finish(0, "the player quit").status) << "a line before the matched one is passed";

    // A text key with no text on the screen is an error line, as the string table warns of it.
    WalkRun texts("wait 0\n");
    texts.runner->OnLog("LocalizedStrings: no text for the key \"GogglesOn\" in English; it is shown as it is", LogType_Warning);
    // From the same source and of the same level, but not about a missing text: it must not add a
    // second failure.
    texts.runner->OnLog("LocalizedStrings: a warning of another kind", LogType_Warning);
    Play(*texts.runner, texts.world);
    const WalkthroughRunner::Verdict textsVerdict = texts.runner->Finish(0, "the player quit");
    ASSERT_EQ(1u, textsVerdict.failures.size());
    EXPECT_NE(std::string::npos, textsVerdict.failures[0].find("the key \"GogglesOn\" in English")) << textsVerdict.failures[0];

    // An error before the first step names no line; an assertion counts as an error.
    WalkRun load("wait 0\n");
    // Logged before any tick, so no step is in progress and the failure has the file's name
    // without a line number.
    load.runner->OnLog("Assertion failed", LogType_Assert);
    Play(*load.runner, load.world);
    const WalkthroughRunner::Verdict loadVerdict = load.runner->Finish(0, "the player quit");
    ASSERT_EQ(1u, loadVerdict.failures.size());
    EXPECT_EQ("w.txt: an error the walkthrough does not expect was logged: 'Assertion failed'", loadVerdict.failures[0]);
}

// Counts and watches look at the lines after the last matched one: a count
// waits out its time (failing at once on one too many), a watch holds to the run's end.
TEST(WalkthroughRunner, CountsAndWatchesLookAfterTheLastMatchedLine)
{
    const struct
    {
        const char* steps;
        // The number is the tick, counted from 0, before which the line is logged.
        std::vector<std::pair<int, const char*>> lines; // logged before the tick
        const char* failure;                           // "" when the run passes
        // In the first row both lines are there by the third tick, but the count waits out its 0.1
        // s in case of a third and holds in the fourth. With 1 expected and a timeout of 1 s, the
        // second line fails it in the third tick already.
        int ticks;
    } cases[] = {
        {"expect-count saved 2 timeout 0.1\n", {{0, "saved a"}, {2, "saved b"}}, "", 4},
        {"expect-count saved 0 timeout 0\n", {}, "", 1},
        // The matched line itself is not counted: it is the one before.
        {"expect-log saved a\nexpect-count saved 1 timeout 0\n", {{0, "saved a"}, {0, "saved b"}}, "", 1},
        {"expect-count saved 1 timeout 1\n", {{0, "saved a"}, {2, "saved b"}},
         "w.txt:1: 2 lines holding 'saved' were logged, not 1", 3},
        {"expect-count saved 2 timeout 0.05\n", {{0, "saved a"}},
         "w.txt:1: 1 line holding 'saved' were logged within 0.05 s, not 2; the last lines: 'saved a'", 3},
        {"expect-no-log alarm\nwait 0.1\n", {{1, "calm"}}, "", 4},
        {"expect-no-log alarm\nwait 1\n", {{2, "alarm rung"}},
         "w.txt:1: a line holding 'alarm' was logged after this step: 'alarm rung'", 3},
        {"expect-log ready\nexpect-no-log alarm\n", {{0, "alarm first"}, {0, "ready"}}, "", 1},
        {"expect-log ready\nexpect-no-log alarm\n", {{0, "ready"}, {0, "alarm after"}},
         "w.txt:2: a line holding 'alarm' was logged after this step: 'alarm after'", 1},
    };
    for (const auto& c : cases)
    {
        WalkRun run(c.steps);
        int ticks = 0;
        // Written out instead of using Play, because lines have to be logged between ticks. The
        // bound of 100 only matters if a run does not end.
        for (; ticks < 100; ++ticks)
        {
            for (const auto& line : c.lines)
                if (line.first == ticks)
                    run.runner->OnLog(line.second, LogType_Log);
            if (!run.runner->BeforeFrame(kTick))
                break;
        }
        // The loop leaves before its counter goes up, so the last tick's number is one less than
        // the count of ticks.
        EXPECT_EQ(c.ticks, ticks + 1) << c.steps;
        const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
        if (*c.failure == '\0')
            EXPECT_EQ(0, verdict.status) << c.steps << (verdict.failures.empty() ? "" : verdict.failures[0]);
        else
        {
            ASSERT_EQ(1u, verdict.failures.size()) << c.steps;
            EXPECT_EQ(c.failure, verdict.failures[0]);
        }
    }
}

// A checkpoint holds once the game has written a file since the last one
// and has nothing left to write.
TEST(WalkthroughRunner, ACheckpointWaitsForTheGamesSaveToBeWritten)
{
    // The first checkpoint is met in three stages: a save is asked for, then a file is written
    // while another save is pending, then nothing is pending. Only the third lets the run go on.
    WalkRun run("checkpoint lamp\ncheckpoint drawer timeout 0.1\n");
    run.world.saves.pending = true;
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    // The count of written files, not a flag. The first checkpoint uses up this write, so the
    // second one, which sees the count still at 1, reports that nothing was saved since "lamp".
    run.world.saves.written = 1;
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(0u, run.runner->GetCurrentStep()) << "written, but another save is asked for";
    run.world.saves.pending = false;
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(1u, run.runner->GetCurrentStep());
    Play(*run.runner, run.world);
    const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
    ASSERT_EQ(1u, verdict.failures.size());
    EXPECT_EQ("w.txt:2: the game wrote no save since the checkpoint 'lamp' (waited 0.1 s)", verdict.failures[0]);

    // What can be missing, with the timeout at 0: the save manager, the end of a save that is
    // pending, or any write at all. Before the first checkpoint the last message counts "since the
    // run began".
    const struct
    {
        bool hasSaves, pending;
        const char* failure;
    } cases[] = {
        {false, false, "w.txt:1: no save manager is running after 0 s"},
        {true, true, "w.txt:1: the game's save is still asked for or being written after 0 s"},
        {true, false, "w.txt:1: the game wrote no save since the run began (waited 0 s)"},
    };
    for (const auto& c : cases)
    {
        WalkRun fault("checkpoint lamp timeout 0\n");
        fault.world.hasSaves = c.hasSaves;
        fault.world.saves.pending = c.pending;
        Play(*fault.runner, fault.world);
        const WalkthroughRunner::Verdict faulted = fault.runner->Finish(0, "the player quit");
        ASSERT_EQ(1u, faulted.failures.size());
        EXPECT_EQ(c.failure, faulted.failures[0]);
    }
}

TEST(WalkthroughRunner, TheLogListenerFeedsTheRunnerUntilItGoes)
{
    {
        // Its own marks too.
        WalkRun run("expect-log listened\nlog a mark of its own\nexpect-log mark of its own timeout 0\n");
        // From here on the runner hears the process's own log, so the test logs with LogString
        // instead of calling OnLog. The middle step logs too, and the step after it finds that
        // line although its timeout is 0.
        run.runner->ListenToLog();
        LogString("listened to");
        Play(*run.runner, run.world);
        EXPECT_EQ(0, run.runner->Finish(0, "the player quit").status);
    }
    // The runner is gone and so is its listener: logging goes on safely.
    LogString("after the runner");
}

// Scripts' worker threads log too: their lines reach the runner while it ticks.
TEST(WalkthroughRunner, LinesLoggedOnOtherThreadsReachIt)
{
    // The runner's clock goes by the intervals it is given. The loop below ticks as fast as it
    // can, 1/30 s each, so a short timeout could run out in a moment of real time; 86400 s, the
    // most the parser takes, is 2592000 ticks.
    WalkRun run("wait-until log worker line 200 timeout 86400\n");
    run.runner->ListenToLog();
    // Atomic because one thread sets it while the other reads it in the loop.
    std::atomic<bool> finished{false};
    std::thread worker([&finished] {
        for (int i = 1; i <= 200; ++i)
            LogString(Format("worker line %d", i));
        finished = true;
    });
    while (!finished)
        run.runner->BeforeFrame(kTick);
    worker.join();
    // All 200 lines have been logged once the worker is joined, so this tick must find the run
    // over.
    EXPECT_FALSE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(0, run.runner->Finish(0, "the player quit").status);
}

// The tap takes the first two ticks and the wait has had two of its 5 s when the player stops. The
// failure names the wait's line and gives the reason passed to Finish together with the number of
// ticks played.
TEST(WalkthroughRunner, ARunCutShortFailsAtTheStepInProgress)
{
    WalkRun run("tap Cube\nwait 5\n");
    for (int tick = 0; tick < 4; ++tick)
        ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the run reached its 4 frames");
    EXPECT_EQ(1, verdict.status);
    ASSERT_EQ(1u, verdict.failures.size());
    EXPECT_EQ("w.txt:2: the run reached its 4 frames before this step finished (after 4 display ticks)",
              verdict.failures[0]);
    // A run that ended on its own failure keeps its status.
    WalkRun done("wait 0\n");
    Play(*done.runner, done.world);
    // The steps all held, yet a player that ended with a status of its own passes it on: 3 does
    // not become 0.
    EXPECT_EQ(3, done.runner->Finish(3, "the player stopped with exit status 3").status);
}

// With a min-text, a capture fails when the frame it wrote shows a text
// whose capitals are drawn shorter than the setting; without one any size
// passes.
TEST(WalkthroughRunner, AMinTextFailsACaptureThatShowsSmallerCapitals)
{
    const TempFolder folder;
    const struct
    {
        const char* steps;
        float capitals; // the smallest capitals on the screen
        const char* failure; // empty: every step held
    } cases[] = {
        {"min-text 12\ncapture a\n", 12, ""},
        {"min-text 12\ncapture a\n", 11.1f, "w.txt:2: 'Caption' has capitals 11.1 pixels tall, shorter than 12 "
                                               "(the walkthrough's min-text is 12)"},
        {"capture a\n", 8, ""},
        {"min-text 12\nmin-text 0\ncapture a\n", 8, ""},
    };
    GLLayer layer;
    layer.presentedWidth = 1;
    layer.presentedHeight = 1;
    // One pixel of four bytes, the smallest frame that can be written as a picture; the height of
    // the capitals comes from the fake scene and not from it.
    layer.presentedPixels = {255, 0, 0, 255};
    for (const auto& c : cases)
    {
        WalkRun run(c.steps, folder / "pictures");
        run.world.smallestCapitals = c.capitals;
        // The order matters: this tick starts the capture, which then asks for a frame, the frame
        // is handed over, and the next tick, inside Play, judges the step.
        ASSERT_TRUE(run.runner->BeforeFrame(kTick)) << c.steps;
        ASSERT_TRUE(run.runner->WantsFrame()) << c.steps;
        run.runner->FramePresented(layer);
        Play(*run.runner, run.world);
        const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
        if (*c.failure == 0)
        {
            EXPECT_TRUE(verdict.failures.empty()) << c.steps << (verdict.failures.empty() ? "" : verdict.failures[0]);
            continue;
        }
        ASSERT_EQ(1u, verdict.failures.size()) << c.steps;
        EXPECT_EQ(c.failure, verdict.failures[0]) << c.steps;
    }
}

// A capture does not read the screen itself. It asks for a frame through WantsFrame,
// FramePresented writes the next one that comes, and the step ends in the tick after that.
TEST(WalkthroughRunner, CapturesWriteTheNextPresentedFrame)
{
    const TempFolder folder;
    const std::string captures = folder / "pictures";
    WalkRun run("capture first\ncapture second\n", captures);
    GLLayer layer;
    layer.presentedWidth = 2;
    layer.presentedHeight = 1;
    // Two pixels of four bytes each, as many as 2 x 1 asks for.
    layer.presentedPixels = {255, 0, 0, 255, 0, 0, 255, 255};
    run.runner->FramePresented(layer); // not wanted: nothing is written
    EXPECT_FALSE(run.runner->WantsFrame());
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_TRUE(run.runner->WantsFrame());
    run.runner->FramePresented(layer);
    // One frame is enough: after the first the runner stops asking, so the frames that follow are
    // not written under the same name.
    EXPECT_FALSE(run.runner->WantsFrame());
    // Ends the first capture and begins the second in one tick. No frame is handed over for the
    // second.
    ASSERT_TRUE(run.runner->BeforeFrame(kTick));
    EXPECT_EQ(1u, run.runner->GetCurrentStep());
    std::string png;
    ASSERT_TRUE(ReadStringFromFile(&png, captures + "/first.png"));
    // The first four bytes of the signature that begins a PNG file.
    EXPECT_EQ("\x89PNG", png.substr(0, 4));
    EXPECT_FALSE(IsFileCreated(captures + "/second.png"));
    // No frame comes: the capture fails after a second.
    std::string ticks = Play(*run.runner, run.world);
    // The second capture began in the tick before. 30 ticks make the second it may wait, and the
    // 31st is past it.
    EXPECT_EQ(31, int(std::count(ticks.begin(), ticks.end(), '|')) + 1);
    const WalkthroughRunner::Verdict verdict = run.runner->Finish(0, "the player quit");
    ASSERT_EQ(1u, verdict.failures.size());
    EXPECT_EQ("w.txt:2: no frame was presented to capture within 1 s", verdict.failures[0]);

    // A folder that cannot be made fails the capture at once.
    const std::string blocker = folder / "file";
    // An ordinary file takes the place of the parent folder, so the pictures' folder cannot be
    // made below it.
    std::ofstream(blocker) << "x";
    WalkRun blocked("capture x\n", blocker + "/pictures");
    Play(*blocked.runner, blocked.world);
    ASSERT_EQ(1u, blocked.runner->Finish(0, "the player quit").failures.size());
}
} // namespace

// ---------------------------------------------------------------------------
// The scene a checkpoint keeps and a resumed run holds the restored one to

namespace
{
// For the renderer and the collider 0 is off and 1 is on; -1 is neither. Only x can be chosen for
// the centre, and the box is half a unit to each side along x, which keeps the expected texts
// short.
WalkthroughSceneEntry Entry(const char* path, bool active, int shown, int collider, float x = 0,
                            const char* registered = "")
{
    WalkthroughSceneEntry entry;
    entry.path = path;
    entry.active = active;
    entry.shown = shown;
    entry.collider = collider;
    entry.centre[0] = x;
    entry.extents[0] = 0.5f;
    entry.registered = registered;
    return entry;
}

// A small room: a key in a box, the box's view (linked from home), a notice.
WalkthroughSceneListing PlayedRoom()
{
    // The tests change these entries by number (1 is the box, 2 the key, 3 the box's view, 4 the
    // notice), so a new entry belongs at the end, and one there would also be cut off with the
    // notice.
    return {
        Entry("Home", true, -1, 0, 0, "current view"),
        Entry("Box", true, 1, 1, 2, "saved PuzzleItemReceptacle"),
        Entry("Box/Key", false, 0, 1, 2, "saved InventoryItem"),
        Entry("Box View", true, -1, 1, 2, "view link"),
        Entry("UI/Notice", true, 1, -1, 0, "passing"),
        Entry("UI/Notice/Text", true, 1, -1),
    };
}
} // namespace

TEST(WalkthroughSceneState, ARestoredSceneDiffersWhereAnObjectDoes)
{
    const struct
    {
        const char* name;
        // Changes a fresh copy of the played room into the restored one. Each line expected gives
        // what the restored scene has first and the played one second.
        std::function<void(WalkthroughSceneListing&)> change;
        const char* differences; // "|" between them
    } cases[] = {
        {"the same", [](WalkthroughSceneListing&) {}, ""},
        {"an item back in the scene", [](WalkthroughSceneListing& s) { s[2].active = true; },
         "'Box/Key' is active, played inactive"},
        {"a renderer on", [](WalkthroughSceneListing& s) { s[2].shown = 1; },
         "'Box/Key''s renderer is on, played off"},
        {"a collider off", [](WalkthroughSceneListing& s) { s[1].collider = 0; },
         "'Box''s collider is off, played on"},
        {"a collider moved", [](WalkthroughSceneListing& s) { s[1].centre[0] = 2.5f; },
         "'Box''s collider is at centre (2.500, 0.000, 0.000), half size (0.500, 0.000, 0.000), played at centre "
         "(2.000, 0.000, 0.000), half size (0.500, 0.000, 0.000)"},
        {"a pose sampled, not played", [](WalkthroughSceneListing& s) { s[1].centre[0] += kSceneBoundsSlack / 2; }, ""},
        // An inactive object's collider is in no place: only on or off counts.
        {"an inactive collider elsewhere", [](WalkthroughSceneListing& s) { s[2].centre[0] = 9; }, ""},
        // A knob coasting in one run is where its turn has taken it.
        {"a knob still turning",
         [](WalkthroughSceneListing& s) {
             // Moved as far as in the row that reports a moved collider. What makes the difference
             // is the word added next: for a turning object neither the place nor the word itself
             // is reported.
             s[1].centre[0] = 2.5f;
             s[1].registered += ", turning";
         },
         ""},
        {"registered otherwise", [](WalkthroughSceneListing& s) { s[1].registered += ", hints"; },
         "'Box' is 'saved PuzzleItemReceptacle, hints', played 'saved PuzzleItemReceptacle'"},
        {"an object left out", [](WalkthroughSceneListing& s) { s.erase(s.begin() + 1); },
         "'Box' is not in the restored scene, played active"},
        {"an object more", [](WalkthroughSceneListing& s) { s.push_back(Entry("Box/Copy", true, 1, -1)); },
         "'Box/Copy' is in the restored scene (active) and was not in the played one"},
        // A restored level starts at home: the view stood in and its links'
        // colliders are not the level's state...
        {"standing in another view",
         [](WalkthroughSceneListing& s) {
             // The mark of the view stood in moves from Home to the box's view, and the colliders
             // of both change with it. None of the four changes may be reported.
             s[0].registered = "";
             s[0].collider = 1;
             s[3].registered = "current view";
             s[3].collider = 0;
         },
         ""},
        // ... but what else the view holds is.
        {"another view, the box's item placed",
         [](WalkthroughSceneListing& s) {
             // The same move of the view's mark, but the key has also lost its own entry. That
             // must still be reported: standing elsewhere excuses the view and not what is in it.
             s[0].registered = "";
             s[3].registered = "current view";
             s[2].registered = "";
         },
         "'Box/Key' is 'held by nothing', played 'saved InventoryItem'"},
        // What shows for a moment, and all under it, is not compared.
        {"the notice gone", [](WalkthroughSceneListing& s) { s.erase(s.begin() + 4, s.end()); }, ""},
    };
    for (const auto& c : cases)
    {
        // Made anew for each row, so a change does not carry over into the next.
        WalkthroughSceneListing restored = PlayedRoom();
        c.change(restored);
        std::string differences;
        // The played listing comes first and the restored one second; swapped, each message would
        // say the opposite.
        for (const std::string& line : CompareSceneListings(PlayedRoom(), restored))
            differences += (differences.empty() ? "" : "|") + line;
        EXPECT_EQ(c.differences, differences) << c.name;
    }
}

// Writing and reading must be exact inverses, since the run that writes a listing and the one that
// reads it are different runs. The second half holds the reader to a strict form, so a damaged
// file is refused and not compared.
TEST(WalkthroughSceneState, AListingReadsBackAsWrittenAndRefusesWhatIsNone)
{
    WalkthroughSceneListing listing = PlayedRoom();
    // A tab separates the fields and a line break the entries, so both have to be escaped inside a
    // name, and so does the backslash. The tab in the last field checks that one in the same way.
    listing.push_back(Entry("Odd\tname\\with\nbreaks", true, 0, 0, -1.25f, "saved\tX"));
    WalkthroughSceneListing read;
    std::string error;
    ASSERT_TRUE(ReadSceneListing(WriteSceneListing(listing), read, error)) << error;
    // The comparison leaves some entries out on purpose, the notice among them, so an empty result
    // does not prove that all came back. The size and the last entry's texts are checked directly
    // for that reason.
    EXPECT_TRUE(CompareSceneListings(listing, read).empty());
    ASSERT_EQ(listing.size(), read.size());
    EXPECT_EQ(listing.back().path, read.back().path);
    EXPECT_EQ(listing.back().registered, read.back().registered);

    // An entry is nine numbers, a tab, the path, a tab and the registration, which may be empty.
    // The faults are a missing last tab, a 2 for active, eight numbers, ten numbers and an empty
    // path.
    const struct
    {
        const char* text;
        const char* error;
    } faults[] = {
        {"", "it is empty"},
        {"# scene listing 2\n", "its first line is not '# scene listing 1'"},
        {"# scene listing 1\n1 1 1 0 0 0 0 0 0\tBox\n", "line 2 is no object's entry"},
        {"# scene listing 1\n2 1 1 0 0 0 0 0 0\tBox\t\n", "line 2 is no object's entry"},
        {"# scene listing 1\n1 1 1 0 0 0 0 0\tBox\t\n", "line 2 is no object's entry"},
        {"# scene listing 1\n1 1 1 0 0 0 0 0 0 7\tBox\t\n", "line 2 is no object's entry"},
        {"# scene listing 1\n1 1 1 0 0 0 0 0 0\t\t\n", "line 2 is no object's entry"},
    };
    for (const auto& f : faults)
    {
        EXPECT_FALSE(ReadSceneListing(f.text, read, error)) << f.text;
        EXPECT_EQ(f.error, error) << f.text;
    }
}

namespace
{
// A world whose scene is a listing the test changes.
class ListingWorld : public FakeWorld
{
public:
    // Starts as the played room; a test changes it to play a level that was restored differently.
    WalkthroughSceneListing scene = PlayedRoom();
    // The runner asks this before it deals with listings at a checkpoint. FakeWorld does not
    // override it, so its checkpoints go by the base class's answer.
    bool ListsScene() const override { return true; }
    bool ListScene(WalkthroughSceneListing& listing, std::string&) override
    {
        listing = scene;
        return true;
    }
};
} // namespace

// The run up to a checkpoint keeps the scene; the run resumed from it fails,
// naming what differs, unless the restored scene is the played one.
TEST(WalkthroughRunner, AResumedRunHoldsTheRestoredSceneToThePlayedOne)
{
    // The runs share one captures folder, and their order is part of the test: the first finds no
    // listing there, the second writes it and the later ones are compared with it.
    const TempFolder folder;
    WriteFile(folder / "room.walk", "checkpoint key placed\n");
    WriteFile(folder / "room.resume", "from key placed\n");
    const std::string captures = folder / "captures";
    // Plays one run from loading to verdict and returns its first failure, or empty text when it
    // held. The runner lives only as long as the call, so what passes from one run to the next is
    // what was written to the captures folder.
    const auto Run = [&](ListingWorld& world, const char* to, const char* from) {
        WalkthroughRun run;
        run.file = folder / "room.walk";
        run.toCheckpoint = to;
        run.fromCheckpoint = from;
        run.resumeFile = folder / "room.resume";
        Walkthrough walkthrough;
        std::string error;
        EXPECT_TRUE(walkthrough.LoadRun(run, error)) << error;
        WalkthroughRunner runner(walkthrough, world, captures);
        // A checkpoint needs a save written since the run began, so one is counted before the
        // first tick, or the run would fail on the save and not on the scene.
        world.saves.written = 1;
        Play(runner, world);
        const WalkthroughRunner::Verdict verdict = runner.Finish(0, "the player quit");
        return verdict.failures.empty() ? std::string() : verdict.failures[0];
    };
    {
        // Nothing played up to it: nothing to hold the scene to.
        ListingWorld resumed;
        // Has to come before the run that plays up to the checkpoint, which leaves a listing
        // behind.
        EXPECT_NE(std::string::npos, Run(resumed, "", "key placed").find("no listing of the scene played up to"));
    }
    ListingWorld played;
    EXPECT_EQ("", Run(played, "key placed", ""));
    EXPECT_TRUE(std::ifstream(SceneListingPath(captures, "key placed")).good());

    ListingWorld same;
    // An unchanged scene passes, which shows that the failures below come from the change and not
    // from the resuming itself.
    EXPECT_EQ("", Run(same, "", "key placed"));

    ListingWorld otherwise;
    // Two changes to one object, the key in the box, give two differences. The message counts them
    // and then names both, at the line of the resume file's section.
    otherwise.scene[2].active = true;
    otherwise.scene[2].shown = 1;
    EXPECT_EQ(Format("%s:1: the restored scene is not the one played up to the checkpoint 'key placed' "
                     "(2 differences): 'Box/Key' is active, played inactive; 'Box/Key''s renderer is on, played off",
                     (folder / "room.resume").c_str()),
              Run(otherwise, "", "key placed"));
    // The scene as it was restored is written as well, so the two listings can be laid side by
    // side after a failure.
    EXPECT_TRUE(std::ifstream(RestoredSceneListingPath(captures, "key placed")).good());

    // What the level sets anew at every start is left out by path, with what
    // is under it; a name that only begins the same is not that path.
    const struct
    {
        const char* resume;
        // Whether the run passes although the key still differs from the played scene. "Box"
        // covers the key below it and "Box/Key" is the key itself; "Bo" is no whole name in the
        // path, and "Box View" is another object.
        bool holds;
    } anew[] = {
        {"restored-anew Box\nfrom key placed\n", true},
        {"restored-anew Box/Key\nfrom key placed\n", true},
        {"restored-anew Bo\nfrom key placed\n", false},
        {"restored-anew Box View\nfrom key placed\n", false},
    };
    for (const auto& c : anew)
    {
        // The resume file alone changes from row to row; the listing from the played run and the
        // changed world stay as they are.
        WriteFile(folder / "room.resume", c.resume);
        EXPECT_EQ(c.holds, Run(otherwise, "", "key placed").empty()) << c.resume;
    }
}
