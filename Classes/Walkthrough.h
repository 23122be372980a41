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
//   touch down|move|up FINGER X Y       plain touches at view points (top left
//   touch cancel FINGER                 origin), as the input timeline has them
//   tilt GX GY GZ                       the device's acceleration (in g) from now on,
//                                       sampled every frame as an accelerometer is
//   tilt GX GY GZ for SECONDS           held SECONDS, then back to what it was
//   wait SECONDS
//   wait-until active OBJECT            until the object is active ...
//   wait-until inactive OBJECT          ... is inactive ...
//   wait-until field OBJECT COMPONENT FIELD VALUE   ... a component's field
//                                       (or property; "a.b" reaches inside) reads VALUE ...
//   wait-until log TEXT                 ... a line holding TEXT was logged
//   expect-log TEXT                     a line holding TEXT was (or is soon) logged
//   expect-error TEXT                   an error line holding TEXT was (or is soon)
//                                       logged; such errors do not fail the run
//   capture NAME                        the next frame's picture as NAME.png
//
// The waits and expectations end in failure after `timeout SECONDS` written
// at their end (wait-until: 10 s by default, expect-log and expect-error:
// 1 s). OBJECT, TARGET and CAMERA are plain names or hierarchy paths
// ("UI/List/Item 2", "/Room/Lever" from a root; "Caption[2]" is the second
// of same-named siblings); a touched object may name the camera that sees it
// right after it: "tap Icon via UI Camera". A name is the words up to the
// form's next word; a name (or text, or value) in double quotes is taken as
// it is ("\"" and "\\" inside). TEXT is the rest of the line. Numbers are
// plain decimals; fingers are 0 to 31; seconds run on the game's clock, one
// display interval a frame.

#include <string>
#include <vector>

enum
{
    kMaxWalkthroughBytes = 1024 * 1024
};
const double kMaxWalkthroughSeconds = 86400.0;
// More than any device's accelerometer reads: a larger tilt is a slip of the pen.
const float kMaxWalkthroughAcceleration = 16.0f;

enum WalkthroughStepKind
{
    kWalkTap,
    kWalkHold,
    kWalkDragBy,
    kWalkDragAlong,
    kWalkDragTo,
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
    kWalkCapture
};

// One object a step names, with the camera named after it ("via").
struct WalkthroughObject
{
    std::string name;
    std::string camera; // empty: found by the object's layer
};

struct WalkthroughStep
{
    int line = 0;
    WalkthroughStepKind kind = kWalkWait;
    std::string form;          // the form as the file's reader knows it ("drag OBJECT by DX DY over SECONDS")
    WalkthroughObject object;  // touched, waited for or read
    WalkthroughObject target;  // drag to
    float numbers[3] = {0, 0, 0}; // DX DY, X Y Z, a plain touch's X Y, or a tilt's GX GY GZ
    int finger = 0;            // plain touches
    double seconds = 0.0;      // hold, drag and wait durations
    double timeout = 0.0;      // waits and expectations
    std::string component, field, value; // field waits
    std::string text;          // log waits and expectations; the capture's name
};

class Walkthrough
{
public:
    // False with `error` naming the file and line; the walkthrough is then empty.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    const std::vector<WalkthroughStep>& GetSteps() const { return m_Steps; }
    const std::string& GetFileName() const { return m_FileName; }

private:
    std::vector<WalkthroughStep> m_Steps;
    std::string m_FileName;
};
