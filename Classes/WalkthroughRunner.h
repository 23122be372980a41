#pragma once

// Plays a walkthrough (Classes/Walkthrough.h) in a running player: once per
// display tick, before the tick's frame, the current step feeds its touches
// into the shell's touch input, or looks at the scene and the log, and
// passes, waits or fails; once a step has tilted the device, the tick also
// sends the device's acceleration, as an accelerometer samples it. Time is counted in display ticks (each advances
// the walkthrough's clock by the tick's display interval), never by the
// machine's clock, so a walkthrough plays the same on every run.

#include "Classes/MousePinch.h"
#include "Classes/Walkthrough.h"
#include "Classes/WalkthroughSceneState.h"
#include "Runtime/Math/Vector3.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

struct GLLayer;

// A component field's value as a walkthrough compares it.
struct WalkthroughValue
{
    enum Kind
    {
        kNull,
        kBool,
        kNumber,
        kText
    };
    Kind kind = kNull;
    double number = 0.0;  // kBool: 0 or 1
    std::string text;     // how the value reads (an enumeration's name)

    // Whether a walkthrough's VALUE word stands for this value: "null";
    // "true" or "false"; a number within a ten-thousandth (relative, at least
    // 1), or within `tolerance` when that is 0 or more, or an enumeration's
    // name; a text exactly.
    bool Matches(const std::string& expected, double tolerance = -1.0) const;
};

// How far the game's saves are: whether one is asked for or being written,
// and how many files were written since the game started.
struct WalkthroughSaves
{
    bool pending = false;
    long written = 0;
};

// What a walkthrough needs of the running game. The player's is the scene,
// the scripts and the shell's touch input (WalkthroughScene.h).
class WalkthroughWorld
{
public:
    virtual ~WalkthroughWorld() {}
    // Where a finger touches the object: the centre of its collider's bounds,
    // else of its renderer's, else its position, moved by `offset` (world
    // units), as the named camera (empty: the one that shows the object's
    // layer) projects it; view points from the top left. False with what
    // stands in the way (no such object, inactive, behind the camera, off
    // the screen).
    virtual bool TouchPoint(const WalkthroughObject& object, const Vector3f& offset, float& x, float& y,
                            std::string& problem) = 0;
    // Whether a finger that lands on the object can touch it: false, with
    // why, when it is not shown or its collider is off.
    virtual bool Touchable(const WalkthroughObject& object, std::string& problem) { return true; }
    // Whether the ray through the point (view points from the top left) that
    // the camera touching the object casts finds the object (or what is
    // under it) alone at its nearest hit on it: false, naming the other
    // collider of the object's layer hit at that same distance, when one is
    // (which of the two a finger takes is then down to the physics scene's
    // order). True when the ray does not hit the object at all.
    virtual bool HitAlone(const WalkthroughObject& object, float x, float y, std::string& problem) { return true; }
    // How large the object is drawn, in the screen's pixels: the part on the
    // screen of the rectangle that its collider (else its renderer's bounds)
    // covers as the camera that would touch it projects it. False, with
    // why, when nothing of it is there to measure.
    virtual bool DrawnSize(const WalkthroughObject& object, float& width, float& height, std::string& problem)
    {
        width = height = kMaxWalkthroughTargetPixels;
        return true;
    }
    // What a player sees of the object: the part on the screen of the
    // rectangle round its renderers' turned boxes and those of what is under
    // it, as the camera that would touch it draws them, and the largest
    // share of that rectangle one part of the interface covers (a collider
    // drawn by a camera above it, on a layer that camera draws and the
    // object's does not: a button, the item bar), with that part's path.
    // `seen` is false when neither the object nor what is under it has a
    // renderer (an interface widget, drawn by its panel): only its target
    // is measured then. False, with why, when the object is not there.
    struct Picture
    {
        bool seen = false;
        float width = 0, height = 0;
        float covered = 0; // 0 to 1
        std::string coveredBy;
    };
    virtual bool DrawnPicture(const WalkthroughObject& object, Picture& picture, std::string& problem)
    {
        picture = Picture();
        return true;
    }
    // Whether every interface label drawn now shows its capitals at least
    // `least` pixels tall on the screen: false, naming the first one drawn
    // smaller, its text and its height, when one is not.
    virtual bool TextsTallEnough(float least, std::string& problem) { return true; }
    // 1 active, 0 inactive, -1 not found (with the problem).
    virtual int ActiveState(const std::string& object, std::string& problem) = 0;
    enum FieldRead
    {
        kFieldRead,
        kFieldNotYet, // the object or the component is missing, for now
        kFieldNever   // the component has no such field: waiting does not help
    };
    virtual FieldRead ReadField(const std::string& object, const std::string& component, const std::string& field,
                                WalkthroughValue& value, std::string& problem) = 0;
    // False, with the problem, while the scene has no save manager.
    virtual bool ReadSaves(WalkthroughSaves& saves, std::string& problem) = 0;
    // A touch event into the shell's input: "down", "move", "up" or "cancel".
    virtual void Touch(const char* kind, int finger, float x, float y) = 0;
    // A touch of the mouse's pinch into the shell, as the window's mouse
    // makes it: a gesture touch for the camera alone.
    virtual void GestureTouch(const TimelineEvent& touch) {}
    // The back gesture pressed (down) or let go, as the host's Escape key.
    virtual void Back(bool down) = 0;
    // One accelerometer sample (in g) into the shell's input, as the device sends it.
    virtual void Accelerate(float x, float y, float z) = 0;
    // The scene as a checkpoint keeps it (WalkthroughSceneState.h); false,
    // with the problem, when it cannot be listed. A world that lists no
    // scene keeps none at its checkpoints and checks none when resumed.
    virtual bool ListsScene() const { return false; }
    virtual bool ListScene(WalkthroughSceneListing& listing, std::string& problem)
    {
        return problem = "this world lists no scene", false;
    }
};

class WalkthroughRunner
{
public:
    // Pictures are written into `capturesFolder` (made when first needed).
    WalkthroughRunner(const Walkthrough& walkthrough, WalkthroughWorld& world, const std::string& capturesFolder);
    ~WalkthroughRunner();

    // The engine's log reaches OnLog from now on, until the runner goes.
    void ListenToLog();
    // A logged line, from any thread.
    void OnLog(const char* message, int logType);

    // Once per display tick before its frame, with the tick's display
    // interval in seconds. False once the walkthrough is over (every step
    // held, or one failed): the run should end.
    bool BeforeFrame(double interval);
    // Whether the next presented frame is wanted (a capture), and that frame.
    bool WantsFrame() const { return m_CapturePending; }
    void FramePresented(const GLLayer& layer);

    struct Verdict
    {
        int status = 0;
        std::vector<std::string> failures; // each names the file and the line it is about
        std::string summary;               // when every step and expectation held
    };
    // The verdict when the run ends with `status`; `ending` says how it
    // ended, for a step it cut short ("the player quit").
    Verdict Finish(int status, const std::string& ending);

    // By hand, a one-finger touch (a tap, a hold, a drag, a plain touch of
    // finger 0) is not fed in: the walkthrough logs where the mouse's button
    // is to go down, move or go up ("Walkthrough hand: down 120 340", the
    // window's pixels) and waits until the window's mouse did it (HandTouched),
    // so a hand outside the player (xdotool) plays the steps with the real
    // mouse. Pinches, the wheel and the back gesture are fed in as before.
    void SetByHand(bool byHand) { m_ByHand = byHand; }
    // A touch the window's left mouse button made ("down", "move", "up").
    void HandTouched(const char* kind, float x, float y);

    size_t GetCurrentStep() const { return m_Current; }
    double GetNow() const { return m_Now; }

private:
    enum Progress
    {
        kRunning,
        kDone,
        kFailed
    };
    // A finger from one point to another; a pinch moves a second one in
    // mirror image about the object.
    struct Gesture
    {
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
        int finger = 0;
        int second = -1; // a pinch's second finger
        float centreX = 0;
        int phase = 0; // 0 not down yet, 1 down (moving), 2 at its end, to lift
        double moved = 0; // a swipe's own time: the intervals of the ticks it moved in
    };
    // The device's acceleration: before the first tilt step the
    // accelerometer sends nothing; from then on a sample every tick.
    struct Tilt
    {
        bool sampling = false;
        float g[3] = {0, 0, 0};
    };
    struct LoggedLine
    {
        std::string text;
        bool error;
    };
    struct ErrorLine
    {
        std::string text;
        long step; // the step in progress when it was logged (-1: before the first)
    };
    // An expect-no-log step's text, watched from the line after the last
    // matched one to the run's end.
    struct Watch
    {
        std::string text;
        long step;
        std::string seen; // the first line that held it
    };

    // Runs the steps of this tick; false when the walkthrough is over.
    bool PlayTick();
    Progress Begin(const WalkthroughStep& step);
    Progress Advance(const WalkthroughStep& step);
    Progress BeginGesture(const WalkthroughStep& step);
    // A finger's target at least the step's min-target across and high.
    bool LargeEnough(const WalkthroughStep& step, const WalkthroughObject& object, std::string& problem);
    bool SeenEnough(const WalkthroughStep& step, const WalkthroughObject& object, std::string& problem);
    Progress AdvanceGesture(const WalkthroughStep& step);
    Progress PlainTouch(const WalkthroughStep& step);
    // The mouse's wheel and right drag (WalkthroughMouse.cpp).
    Progress BeginMouse(const WalkthroughStep& step);
    Progress AdvanceMouse(const WalkthroughStep& step);
    Progress TiltDevice(const WalkthroughStep& step);
    Progress PressBack(const WalkthroughStep& step);
    Progress WaitUntil(const WalkthroughStep& step);
    Progress CountLines(const WalkthroughStep& step);
    Progress WatchLog(const WalkthroughStep& step);
    Progress Checkpoint(const WalkthroughStep& step);
    bool KeepScene(const WalkthroughStep& step);
    Progress CheckScene(const WalkthroughStep& step);
    Progress Capture(const WalkthroughStep& step);
    bool ConditionHolds(const WalkthroughStep& step, std::string& seen);
    bool FieldHolds(const WalkthroughStep& step, const std::string& after, std::string& seen);
    // The first line from the last matched one on that holds the text (error
    // lines only when asked), which becomes the last matched one: several
    // expectations may match one line, in order.
    bool TakeLogLine(const std::string& text, bool errorsOnly);
    // The lines after the last matched one that hold the text.
    long CountAfterMatch(const std::string& text) const;
    std::string LastLines() const;
    // A watched text that was logged fails the run at the watch's step.
    bool WatchBroken();
    Progress Fail(const WalkthroughStep& step, const std::string& problem);
    std::string Where(long step) const;
    void Touch(const char* kind, int finger, float x, float y);
    // Whether this touch is the window's mouse's to make (WalkthroughHand.cpp).
    bool LeftToHand(int finger) const;
    void AskHand(const char* kind, float x, float y);
    // False (the tick waits) while the hand has not yet made the touch asked of it.
    bool HandDone();
    int FreeFinger() const;
    double Elapsed() const { return m_Now - m_Started; }
    bool TimedOut(double timeout) const;

    Walkthrough m_Walkthrough;
    WalkthroughWorld& m_World;
    std::string m_CapturesFolder;

    size_t m_Current = 0;
    bool m_Begun = false;
    bool m_Over = false;
    bool m_TouchedThisTick = false;
    long m_Ticks = 0;       // ticks seen
    long m_TicksPlayed = 0; // ticks whose frame the walkthrough let run
    double m_Now = 0.0;
    double m_LastInterval = 0.0;
    double m_Started = 0.0;
    Gesture m_Gesture;
    MousePinch m_Mouse;
    std::vector<int> m_HeldFingers; // plain touches down
    // The touch the hand is asked for; where the window's mouse last was.
    struct Hand
    {
        bool waiting = false;
        std::string kind;
        int x = 0, y = 0;
        double askedAt = 0.0;
        int atX = -1, atY = -1;
    };
    bool m_ByHand = false;
    Hand m_Hand;
    bool m_BackDown = false;
    long m_WrittenAtCheckpoint = 0; // the game's files written when the last checkpoint held
    std::string m_LastCheckpoint;
    WalkthroughSceneListing m_PlayedScene; // what the checkpoint a resumed run checks kept
    bool m_PlayedSceneRead = false;
    std::vector<std::string> m_RestoredAnew; // paths the scene check leaves out (restored-anew)
    Tilt m_Tilt;
    Tilt m_TiltBefore; // what a "tilt ... for" returns to
    std::string m_Failure;

    bool m_CapturePending = false;
    bool m_Captured = false;
    std::string m_CaptureProblem;

    // The log, from any thread. Lines are numbered from 0 in the order they
    // came; the oldest go once too many are kept.
    mutable std::mutex m_LogMutex;
    std::deque<LoggedLine> m_Lines;
    long m_FirstKept = 0;    // the number of m_Lines.front()
    long m_LastMatched = -1; // none yet: expectations look from the first line
    std::vector<Watch> m_Watches;
    std::vector<ErrorLine> m_Errors;
    size_t m_ErrorsDropped = 0;
    std::vector<std::string> m_ExpectedErrors;
    std::atomic<long> m_StepIndex{-1};
    bool m_Listening = false;
};
