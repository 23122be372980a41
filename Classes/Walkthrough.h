#pragma once

// A walkthrough: what a player does in a level, step by step, and what the
// level must show for it, in a readable file the player plays headless
// (`OrdelPlayer DATA --walkthrough FILE`). One step a line; blank lines and
// lines starting with "#" are skipped. Each step starts when the one before
// it has finished. The forms (docs/Walkthroughs.md shows them at work):
//
//   tap OBJECT                          a finger down on the object, up a frame later
//   hold OBJECT for SECONDS             down on the object, up after SECONDS
//   drag OBJECT by DX DY over SECONDS   down on the object, moved by DX DY view
//                                       points (x right, y down) over SECONDS, up
//   drag OBJECT along X Y Z over SECONDS  the same to where the object's point
//                                       moved by X Y Z world units is seen
//   drag OBJECT to TARGET over SECONDS  from the object onto the target (a drop)
//   pinch OBJECT in|out                 two fingers either side of the object,
//                                       moved together (in) or apart (out)
//   back                                the back gesture (the Escape key)
//   wheel OBJECT in|out                 a mouse wheel notch toward the player (in)
//                                       or away (out), the pointer on the object
//   right-drag OBJECT by DX DY over SECONDS  the right mouse button down on the
//                                       object, moved by DX DY view points, up
//                                       (both are the mouse's pinch, MousePinch.h)
//   touch down|move|up FINGER X Y       plain touches at view points (top left
//   touch cancel FINGER                 origin), as the input timeline has them
//   tilt GX GY GZ                       the device's acceleration (in g) from now on,
//                                       sampled every frame as an accelerometer is
//   tilt GX GY GZ for SECONDS           held SECONDS, then back to what it was
//   wait SECONDS
//   wait-until active OBJECT            until the object is active ...
//   wait-until inactive OBJECT          ... is inactive ...
//   wait-until field OBJECT COMPONENT FIELD VALUE [within TOLERANCE]
//                                       ... a component's field (or property;
//                                       "a.b" reaches inside) reads VALUE ...
//   wait-until log TEXT                 ... a line holding TEXT was logged
//   expect-log TEXT                     a line holding TEXT was (or is soon) logged
//   expect-error TEXT                   an error line holding TEXT was (or is soon)
//                                       logged; such errors do not fail the run
//   expect-count TEXT N                 exactly N lines holding TEXT were logged
//   expect-no-log TEXT                  no line holding TEXT is logged from here on
//   capture NAME                        the next frame's picture as NAME.png
//   checkpoint NAME                     the game's save is written: a point to resume at
//   play FILE                           another walkthrough's steps, here
//   log TEXT                            TEXT written to the log, a mark for its reader
//   restored-anew TEXT                  in a resumed run, the object at path TEXT (and
//                                       what is under it) is left out of the check of
//                                       the restored scene: the level sets it anew at
//                                       every start, so it differs from the played one
//   min-target PIXELS                   from here to the end of the file (and in the
//                                       files it plays), a tap, hold or drag fails on
//                                       an object drawn narrower or shorter than PIXELS
//                                       on the screen (0: any size)
//   min-drawn PIXELS                    the same for what a player sees of the object:
//                                       its pictures (its renderers and those under it)
//                                       covering less than a square PIXELS on a side, or
//                                       lying more than a quarter under the interface
//   min-text PIXELS                     the same for the texts a capture shows: it fails
//                                       on an interface label whose capitals are drawn
//                                       under PIXELS tall (0: any size)
//
// The waits and expectations end in failure after `timeout SECONDS` written
// at their end (wait-until and checkpoint: 10 s by default, expect-log,
// expect-error and expect-count: 1 s). OBJECT, TARGET and CAMERA are plain
// names or hierarchy paths ("UI/List/Item 2", "/Room/Lever" from a root;
// "Caption[2]" is the second of same-named siblings); a touched object may
// name the camera that sees it right after it: "tap Icon via UI Camera". A
// name is the words up to the form's next word; a name (or text, or value)
// in double quotes is taken as it is ("\"" and "\\" inside). TEXT is the
// rest of the line. Numbers are plain decimals; fingers are 0 to 31;
// seconds run on the game's clock, one display interval a frame. FILE is
// relative to the file that plays it.
//
// A resume file gets a level back in position after a checkpoint: the steps
// before its first "from NAME" line re-enter the level from the saved game,
// and those after each "from NAME" (up to the next) get back to where the
// checkpoint NAME left the player. A run may play a walkthrough up to one of
// its checkpoints and end there, or play a resume file's section for one
// and then the walkthrough's steps after it (WalkthroughRun). Where the
// section ends, the run first holds the restored scene against the one the
// checkpoint listed when it was played (WalkthroughSceneState.h).

#include <string>
#include <vector>

enum
{
    kMaxWalkthroughBytes = 1024 * 1024,
    // Files playing files: deeper is a slip, and so is a walkthrough this long.
    kMaxWalkthroughPlayDepth = 16,
    kMaxWalkthroughSteps = 100000
};
const double kMaxWalkthroughSeconds = 86400.0;
// How long a resumed run's scene may take to come to the one played.
const double kSceneCheckSeconds = 0.0;
// More than any device's accelerometer reads: a larger tilt is a slip of the pen.
const float kMaxWalkthroughAcceleration = 16.0f;
// Larger than any screen a walkthrough runs on.
const float kMaxWalkthroughTargetPixels = 8192.0f;

enum WalkthroughStepKind
{
    kWalkTap,
    kWalkHold,
    kWalkDragBy,
    kWalkDragAlong,
    kWalkDragTo,
    kWalkPinchIn,
    kWalkPinchOut,
    kWalkBack,
    kWalkWheelIn,
    kWalkWheelOut,
    kWalkRightDrag,
    kWalkSwipe, // a plain stroke from a view point at an even speed: a flick of the camera
    kWalkTouchDown,
    kWalkTouchMove,
    kWalkTouchUp,
    kWalkTouchCancel,
    kWalkTilt,
    kWalkTiltFor,
    kWalkWait,
    kWalkUntilActive,
    kWalkUntilInactive,
    kWalkUntilField,
    kWalkUntilLog,
    kWalkExpectLog,
    kWalkExpectError,
    kWalkExpectCount,
    kWalkExpectNoLog,
    kWalkCapture,
    kWalkCheckpoint,
    kWalkLog,
    kWalkRestoredAnew, // an object the level sets anew at every start: not held against the played scene
    // A resumed run's, where the resume file's section ends (never written):
    // the restored scene against the one its checkpoint listed when played.
    kWalkSceneCheck,
    kWalkFrom,      // a resume file's section
    kWalkPlay,      // read in place of its file's steps; never played
    kWalkMinTarget, // a setting of the steps after it in its file; never played
    kWalkMinDrawn,  // the same
    kWalkMinText    // the same
};

// One object a step names, with the camera named after it ("via").
struct WalkthroughObject
{
    std::string name;
    std::string camera; // empty: found by the object's layer
};

struct WalkthroughStep
{
    std::string file; // the file the step is written in
    int line = 0;
    WalkthroughStepKind kind = kWalkWait;
    std::string form;          // the form as the file's reader knows it ("drag OBJECT by DX DY over SECONDS")
    WalkthroughObject object;  // touched, waited for or read
    WalkthroughObject target;  // drag to
    float numbers[4] = {0, 0, 0, 0}; // DX DY, X Y Z, a plain touch's or a swipe's X Y (its DX DY after), or a tilt's GX GY GZ
    int finger = 0;            // plain touches
    double seconds = 0.0;      // hold, drag and wait durations
    double timeout = 0.0;      // waits and expectations
    std::string component, field, value; // field waits
    double tolerance = -1.0;   // a field wait's "within": below 0, the value as written
    int count = 0;             // expect-count
    std::string text;          // log waits and expectations; the capture's, checkpoint's or played file's name
    float minTarget = 0;       // the smallest width and height (screen pixels) of what a finger touches; 0: any
    float minDrawn = 0;        // ... of what the player sees of it, clear of the interface; 0: any
    float minText = 0;         // the least height (screen pixels) of the capitals of a text a capture shows; 0: any
};

// The sizes a file's steps are held to, from its settings' lines.
struct WalkthroughSizes
{
    float minTarget = 0;
    float minDrawn = 0;
    float minText = 0;
};

// What a run plays: a walkthrough whole, up to one of its checkpoints, or
// on from one of them after the resume file's section for it.
struct WalkthroughRun
{
    std::string file;
    std::string toCheckpoint;
    std::string fromCheckpoint;
    std::string resumeFile; // with fromCheckpoint
    // In a window: the one-finger touches are left to the window's mouse,
    // moved by a hand outside the player (WalkthroughRunner::SetByHand).
    bool byHand = false;
};

class Walkthrough
{
public:
    // False with `error` naming the file and line; the walkthrough is then
    // empty. The files it plays are read relative to `fileName`'s folder.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    // The steps of `run` from its files: a walkthrough holds no "from"
    // sections, a resume file no checkpoints.
    bool LoadRun(const WalkthroughRun& run, std::string& error);

    const std::vector<WalkthroughStep>& GetSteps() const { return m_Steps; }
    const std::string& GetFileName() const { return m_FileName; }
    // How the run's summary names what was played: the file, and the part of it.
    const std::string& GetTitle() const { return m_Title; }
    // The checkpoints' names, in order.
    std::vector<std::string> GetCheckpoints() const;

private:
    std::vector<WalkthroughStep> m_Steps;
    std::string m_FileName;
    std::string m_Title;
};
