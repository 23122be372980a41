#include "Classes/WalkthroughRunner.h"

#include "Classes/AppController.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace
{
// Sums of display intervals are not exact: a wait of 0.5 s ends at the tick
// that reaches it.
const double kTimeSlack = 1e-6;
// Lines kept for log expectations after the last matched one, and error
// lines kept for the run's end.
const size_t kMaxKeptLines = 100000;
const size_t kMaxKeptErrors = 10000;
const size_t kMaxReportedErrors = 10;
// How long a capture waits for a presented frame.
const double kCaptureTimeout = 1.0;
// A pinch: two fingers either side of the object, this far from it (view
// points) when apart, moved together or apart over this time.
const float kPinchApart = 60.0f;
const float kPinchTogether = 15.0f;
const double kPinchSeconds = 0.1;

WalkthroughRunner* gListening = nullptr;

void ForwardLog(const char* message, int type)
{
    if (WalkthroughRunner* runner = gListening)
        runner->OnLog(message, type);
}

// The game's warning of a text key with no text (LocalizedStrings): the key
// reaches the screen, which a walkthrough takes for an error.
const char kMissingTextWarning[] = "LocalizedStrings: no text for the key ";

bool IsErrorLine(const char* message, int type)
{
    return type == LogType_Error || type == LogType_Assert || type == LogType_Exception ||
           (type == LogType_Warning && std::strncmp(message, kMissingTextWarning, sizeof(kMissingTextWarning) - 1) == 0);
}

std::string Seconds(double seconds)
{
    return Format("%g s", seconds);
}

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

bool IsGesture(WalkthroughStepKind kind)
{
    return kind == kWalkTap || kind == kWalkHold || kind == kWalkDragBy || kind == kWalkDragAlong ||
           kind == kWalkDragTo || kind == kWalkPinchIn || kind == kWalkPinchOut || kind == kWalkSwipe;
}

bool IsPlainTouch(WalkthroughStepKind kind)
{
    return kind == kWalkTouchDown || kind == kWalkTouchMove || kind == kWalkTouchUp || kind == kWalkTouchCancel;
}
} // namespace

bool WalkthroughValue::Matches(const std::string& expected, double tolerance) const
{
    switch (kind)
    {
    case kNull:
        return expected == "null";
    case kBool:
        return strcasecmp(expected.c_str(), number != 0.0 ? "true" : "false") == 0;
    case kNumber:
    {
        double wanted = 0;
        if (ParseFiniteDouble(expected, &wanted))
            return std::fabs(number - wanted) <=
                   (tolerance >= 0 ? tolerance : 1e-4 * std::max(1.0, std::fabs(wanted)));
        return expected == text;
    }
    case kText:
        return expected == text;
    }
    return false;
}

WalkthroughRunner::WalkthroughRunner(const Walkthrough& walkthrough, WalkthroughWorld& world,
                                     const std::string& capturesFolder)
    : m_Walkthrough(walkthrough)
    , m_World(world)
    , m_CapturesFolder(capturesFolder)
{
}

WalkthroughRunner::~WalkthroughRunner()
{
    if (m_Listening)
    {
        SetLogListener(nullptr);
        gListening = nullptr;
    }
}

void WalkthroughRunner::ListenToLog()
{
    gListening = this;
    m_Listening = true;
    SetLogListener(&ForwardLog);
}

void WalkthroughRunner::OnLog(const char* message, int logType)
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    const bool error = IsErrorLine(message, logType);
    m_Lines.push_back(LoggedLine{message, error});
    if (m_Lines.size() > kMaxKeptLines)
    {
        m_Lines.pop_front();
        ++m_FirstKept;
    }
    for (Watch& watch : m_Watches)
        if (watch.seen.empty() && std::strstr(message, watch.text.c_str()) != nullptr)
            watch.seen = message;
    if (!error)
        return;
    if (m_Errors.size() < kMaxKeptErrors)
        m_Errors.push_back(ErrorLine{message, m_StepIndex.load()});
    else
        ++m_ErrorsDropped;
}

bool WalkthroughRunner::BeforeFrame(double interval)
{
    if (m_Ticks++ > 0)
        m_Now += m_LastInterval;
    m_LastInterval = interval;
    if (m_Over)
        return false;
    m_Over = !PlayTick();
    if (m_Over)
        return false;
    ++m_TicksPlayed;
    // A held device keeps reporting its acceleration, frame after frame.
    if (m_Tilt.sampling)
        m_World.Accelerate(m_Tilt.g[0], m_Tilt.g[1], m_Tilt.g[2]);
    return true;
}

bool WalkthroughRunner::PlayTick()
{
    m_TouchedThisTick = false;
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    if (WatchBroken())
        return false;
    if (!HandDone())
        return m_Failure.empty();
    while (m_Current < steps.size())
    {
        const WalkthroughStep& step = steps[m_Current];
        Progress progress = kRunning;
        if (!m_Begun)
        {
            m_Begun = true;
            m_Started = m_Now;
            m_StepIndex = long(m_Current);
            progress = Begin(step);
        }
        if (progress == kRunning)
            progress = Advance(step);
        if (progress != kDone)
            return progress == kRunning;
        ++m_Current;
        m_Begun = false;
        // What a step touched reaches the game in this tick's frame; the
        // next step starts after it.
        if (m_TouchedThisTick)
            return true;
    }
    return false;
}

WalkthroughRunner::Progress WalkthroughRunner::Begin(const WalkthroughStep& step)
{
    if (IsGesture(step.kind))
        return BeginGesture(step);
    if (step.kind == kWalkWheelIn || step.kind == kWalkWheelOut || step.kind == kWalkRightDrag)
        return BeginMouse(step);
    if (step.kind == kWalkTilt || step.kind == kWalkTiltFor)
    {
        m_TiltBefore = m_Tilt;
        m_Tilt.sampling = true;
        std::copy(step.numbers, step.numbers + 3, m_Tilt.g);
        // The first sample reaches the game in this tick's frame, as a touch does.
        m_TouchedThisTick = true;
    }
    if (step.kind == kWalkCapture)
    {
        m_Captured = false;
        m_CaptureProblem.clear();
        if (!CreateDirectoryRecursive(m_CapturesFolder))
            return Fail(step, "the folder " + Quote(m_CapturesFolder) + " for pictures could not be made");
        m_CapturePending = true;
    }
    return kRunning;
}

WalkthroughRunner::Progress WalkthroughRunner::Advance(const WalkthroughStep& step)
{
    if (IsGesture(step.kind))
        return AdvanceGesture(step);
    if (step.kind == kWalkWheelIn || step.kind == kWalkWheelOut || step.kind == kWalkRightDrag)
        return AdvanceMouse(step);
    if (IsPlainTouch(step.kind))
        return PlainTouch(step);
    if (step.kind == kWalkTilt || step.kind == kWalkTiltFor)
        return TiltDevice(step);
    if (step.kind == kWalkWait)
        return Elapsed() + kTimeSlack >= step.seconds ? kDone : kRunning;
    if (step.kind == kWalkCapture)
        return Capture(step);
    if (step.kind == kWalkBack)
        return PressBack(step);
    if (step.kind == kWalkExpectCount)
        return CountLines(step);
    if (step.kind == kWalkExpectNoLog)
        return WatchLog(step);
    if (step.kind == kWalkCheckpoint)
        return Checkpoint(step);
    if (step.kind == kWalkSceneCheck)
        return CheckScene(step);
    if (step.kind == kWalkLog)
        return LogString(step.text), kDone;
    if (step.kind == kWalkRestoredAnew)
        return m_RestoredAnew.push_back(step.text), kDone;
    return WaitUntil(step);
}

// ---------------------------------------------------------------------------
// Touches

WalkthroughRunner::Progress WalkthroughRunner::BeginGesture(const WalkthroughStep& step)
{
    m_Gesture = Gesture();
    m_Gesture.finger = FreeFinger();
    if (m_Gesture.finger < 0)
        return Fail(step, "every finger is down");
    if (step.kind == kWalkSwipe)
    {
        m_Gesture.fromX = step.numbers[0];
        m_Gesture.fromY = step.numbers[1];
        m_Gesture.toX = m_Gesture.fromX + step.numbers[2];
        m_Gesture.toY = m_Gesture.fromY + step.numbers[3];
        return kRunning;
    }
    std::string problem;
    if (!m_World.TouchPoint(step.object, Vector3f(0, 0, 0), m_Gesture.fromX, m_Gesture.fromY, problem) ||
        !m_World.Touchable(step.object, problem) || !LargeEnough(step, step.object, problem) ||
        (step.kind != kWalkPinchIn && step.kind != kWalkPinchOut &&
         !m_World.HitAlone(step.object, m_Gesture.fromX, m_Gesture.fromY, problem)) ||
        (step.kind == kWalkDragTo && !LargeEnough(step, step.target, problem)))
        return Fail(step, problem);
    m_Gesture.toX = m_Gesture.fromX;
    m_Gesture.toY = m_Gesture.fromY;
    if (step.kind == kWalkPinchIn || step.kind == kWalkPinchOut)
    {
        const std::vector<int> held = m_HeldFingers;
        m_HeldFingers.push_back(m_Gesture.finger);
        m_Gesture.second = FreeFinger();
        m_HeldFingers = held;
        if (m_Gesture.second < 0)
            return Fail(step, "every finger but one is down: a pinch takes two");
        const bool in = step.kind == kWalkPinchIn;
        m_Gesture.centreX = m_Gesture.fromX;
        m_Gesture.fromX -= in ? kPinchApart : kPinchTogether;
        m_Gesture.toX -= in ? kPinchTogether : kPinchApart;
        return kRunning;
    }
    bool found = true;
    if (step.kind == kWalkDragBy)
    {
        m_Gesture.toX += step.numbers[0];
        m_Gesture.toY += step.numbers[1];
    }
    else if (step.kind == kWalkDragAlong)
        found = m_World.TouchPoint(step.object, Vector3f(step.numbers[0], step.numbers[1], step.numbers[2]),
                                   m_Gesture.toX, m_Gesture.toY, problem);
    else if (step.kind == kWalkDragTo)
        found = m_World.TouchPoint(step.target, Vector3f(0, 0, 0), m_Gesture.toX, m_Gesture.toY, problem);
    if (!found)
        return Fail(step, step.kind == kWalkDragAlong ? "the drag's end: " + problem : problem);
    return kRunning;
}

// A pinch is left out: its fingers land either side of the object, not on it.
bool WalkthroughRunner::LargeEnough(const WalkthroughStep& step, const WalkthroughObject& object,
                                    std::string& problem)
{
    if (step.kind == kWalkPinchIn || step.kind == kWalkPinchOut)
        return true;
    if (step.minTarget > 0)
    {
        float width = 0, height = 0;
        if (!m_World.DrawnSize(object, width, height, problem))
            return problem += Format(" (the walkthrough's min-target is %g)", step.minTarget), false;
        // Whole pixels, as a picture of the screen shows them.
        width = std::round(width);
        height = std::round(height);
        if (width < step.minTarget || height < step.minTarget)
            return problem = Format("%s is drawn %gx%g pixels on the screen, smaller than the walkthrough's "
                                    "min-target %g",
                                    Quote(object.name).c_str(), width, height, step.minTarget),
                   false;
    }
    return step.minDrawn <= 0 || SeenEnough(step, object, problem);
}

// A part more than this share under the interface is not seen for what it is.
const float kMostCovered = 0.25f;

bool WalkthroughRunner::SeenEnough(const WalkthroughStep& step, const WalkthroughObject& object,
                                   std::string& problem)
{
    WalkthroughWorld::Picture picture;
    if (!m_World.DrawnPicture(object, picture, problem))
        return false;
    if (!picture.seen)
        return true;
    // As much of the screen as a square of that side: a long lever may be
    // thin, a knob's picture is as high as it is wide.
    const float width = std::round(picture.width), height = std::round(picture.height);
    if (width * height < step.minDrawn * step.minDrawn)
        return problem = Format("%s shows %gx%g pixels on the screen, less than the walkthrough's min-drawn %g "
                                "(a square %g on a side)",
                                Quote(object.name).c_str(), width, height, step.minDrawn, step.minDrawn),
               false;
    if (picture.covered > kMostCovered)
        return problem = Format("%s shows %.0f%% under %s on the screen: more than a quarter of it is hidden",
                                Quote(object.name).c_str(), 100.0f * picture.covered,
                                Quote(picture.coveredBy).c_str()),
               false;
    return true;
}

// Down in the first tick; a tap lifts in the next, a hold when its time is
// up; a drag moves each tick by the time passed until it reaches its end,
// and lifts there in the tick after. A swipe moves in each tick by that
// tick's own interval, the time the game divides the move by, and keeps
// its speed in its last tick however long that is (it may go a little past
// its end): the game flings the camera by the last move's speed, which
// would hang on where uneven frames fall if the last move were cut short.
// Ticks spent waiting for a hand count for nothing, so a mouse's swipe
// goes at the same speed, a tick's move at a time.
WalkthroughRunner::Progress WalkthroughRunner::AdvanceGesture(const WalkthroughStep& step)
{
    Gesture& g = m_Gesture;
    // The second finger of a pinch, in mirror image about the object.
    const auto touchBoth = [this, &g](const char* kind, float x, float y) {
        Touch(kind, g.finger, x, y);
        if (g.second >= 0)
            Touch(kind, g.second, 2 * g.centreX - x, y);
    };
    if (g.phase == 0)
    {
        touchBoth("down", g.fromX, g.fromY);
        g.phase = 1;
        return kRunning;
    }
    const bool pinch = g.second >= 0;
    const bool swipe = step.kind == kWalkSwipe;
    const bool moves = pinch || swipe || step.kind == kWalkDragBy || step.kind == kWalkDragAlong || step.kind == kWalkDragTo;
    const double seconds = pinch ? kPinchSeconds : step.seconds;
    if (g.phase == 1 && moves)
    {
        if (swipe)
            g.moved += m_LastInterval;
        const double along = swipe ? g.moved : Elapsed();
        const bool atEnd = along + kTimeSlack >= seconds;
        const float t = !atEnd ? float(along / seconds) : swipe && seconds > 0 ? float(along / seconds) : 1.0f;
        const float x = g.fromX + (g.toX - g.fromX) * t, y = g.fromY + (g.toY - g.fromY) * t;
        touchBoth("move", x, y);
        if (atEnd)
        {
            // Lifted where the last move went, past the end or not.
            g.toX = x;
            g.toY = y;
            g.phase = 2;
        }
        return kRunning;
    }
    if (step.kind == kWalkHold && Elapsed() + kTimeSlack < step.seconds)
        return kRunning;
    touchBoth("up", g.toX, g.toY);
    return kDone;
}

WalkthroughRunner::Progress WalkthroughRunner::PlainTouch(const WalkthroughStep& step)
{
    const std::vector<int>::iterator held = std::find(m_HeldFingers.begin(), m_HeldFingers.end(), step.finger);
    const bool down = held != m_HeldFingers.end();
    const std::string finger = "finger " + std::to_string(step.finger);
    if (step.kind == kWalkTouchDown)
    {
        if (down)
            return Fail(step, finger + " is down already");
        m_HeldFingers.push_back(step.finger);
        Touch("down", step.finger, step.numbers[0], step.numbers[1]);
        return kDone;
    }
    if (!down)
        return Fail(step, finger + " is not down");
    if (step.kind == kWalkTouchMove)
        Touch("move", step.finger, step.numbers[0], step.numbers[1]);
    else
    {
        m_HeldFingers.erase(held);
        Touch(step.kind == kWalkTouchUp ? "up" : "cancel", step.finger, step.numbers[0], step.numbers[1]);
    }
    return kDone;
}

// A tilt holds from now on; one for a time goes back, once it is up, to
// what the device read before it (still sampled: the device is not put away).
WalkthroughRunner::Progress WalkthroughRunner::TiltDevice(const WalkthroughStep& step)
{
    if (step.kind == kWalkTilt)
        return kDone;
    if (Elapsed() + kTimeSlack < step.seconds)
        return kRunning;
    std::copy(m_TiltBefore.g, m_TiltBefore.g + 3, m_Tilt.g);
    return kDone;
}

// Pressed in one tick, let go in the next, as a key is.
WalkthroughRunner::Progress WalkthroughRunner::PressBack(const WalkthroughStep& step)
{
    m_BackDown = !m_BackDown;
    m_World.Back(m_BackDown);
    m_TouchedThisTick = true;
    return m_BackDown ? kRunning : kDone;
}

void WalkthroughRunner::Touch(const char* kind, int finger, float x, float y)
{
    if (LeftToHand(finger))
        AskHand(kind, x, y);
    else
        m_World.Touch(kind, finger, x, y);
    m_TouchedThisTick = true;
}

// The lowest finger the plain touches do not hold.
int WalkthroughRunner::FreeFinger() const
{
    for (int finger = 0; finger < 32; ++finger)
        if (std::find(m_HeldFingers.begin(), m_HeldFingers.end(), finger) == m_HeldFingers.end())
            return finger;
    return -1;
}

// ---------------------------------------------------------------------------
// Waits, expectations and pictures

WalkthroughRunner::Progress WalkthroughRunner::WaitUntil(const WalkthroughStep& step)
{
    std::string seen;
    if (ConditionHolds(step, seen))
        return kDone;
    if (m_Failure.empty() && !TimedOut(step.timeout))
        return kRunning;
    return m_Failure.empty() ? Fail(step, seen) : kFailed;
}

bool WalkthroughRunner::TimedOut(double timeout) const
{
    return Elapsed() > timeout + kTimeSlack;
}

// Whether the step's condition holds now; else what was seen instead, as
// the failure at the time-out would say it.
bool WalkthroughRunner::ConditionHolds(const WalkthroughStep& step, std::string& seen)
{
    const std::string after = " after " + Seconds(step.timeout);
    if (step.kind == kWalkUntilActive || step.kind == kWalkUntilInactive)
    {
        std::string problem;
        const int state = m_World.ActiveState(step.object.name, problem);
        const int wanted = step.kind == kWalkUntilActive ? 1 : 0;
        if (state == wanted)
            return true;
        seen = state < 0 ? problem + after
                         : Quote(step.object.name) + " is still " + (state ? "active" : "inactive") + after;
        return false;
    }
    if (step.kind == kWalkUntilField)
        return FieldHolds(step, after, seen);
    const bool errors = step.kind == kWalkExpectError;
    if (TakeLogLine(step.text, errors))
    {
        if (errors)
            m_ExpectedErrors.push_back(step.text);
        return true;
    }
    seen = "no " + std::string(errors ? "error line" : "line") + " holding " + Quote(step.text) +
           " was logged within " + Seconds(step.timeout) + LastLines();
    return false;
}

bool WalkthroughRunner::FieldHolds(const WalkthroughStep& step, const std::string& after, std::string& seen)
{
    WalkthroughValue value;
    std::string problem;
    const WalkthroughWorld::FieldRead read =
        m_World.ReadField(step.object.name, step.component, step.field, value, problem);
    if (read == WalkthroughWorld::kFieldRead && value.Matches(step.value, step.tolerance))
        return true;
    if (read == WalkthroughWorld::kFieldNever)
        Fail(step, problem);
    const std::string wanted =
        step.tolerance >= 0 ? Quote(step.value) + " within " + Format("%g", step.tolerance) : Quote(step.value);
    seen = read == WalkthroughWorld::kFieldRead ? step.component + "." + step.field + " of " +
                                                      Quote(step.object.name) + " is " + Quote(value.text) +
                                                      ", not " + wanted + after
                                                : problem + after;
    return false;
}

// Fails at once on one line too many; holds when its time is up with
// exactly the count (a time-out of 0 counts what was logged so far).
WalkthroughRunner::Progress WalkthroughRunner::CountLines(const WalkthroughStep& step)
{
    const long count = CountAfterMatch(step.text);
    const std::string counted = std::to_string(count) + " line" + (count == 1 ? "" : "s") + " holding " +
                                Quote(step.text) + " were logged";
    if (count > step.count)
        return Fail(step, counted + ", not " + std::to_string(step.count));
    if (Elapsed() + kTimeSlack < step.timeout)
        return kRunning;
    return count == step.count ? kDone
                               : Fail(step, counted + " within " + Seconds(step.timeout) + ", not " +
                                                std::to_string(step.count) + LastLines());
}

WalkthroughRunner::Progress WalkthroughRunner::WatchLog(const WalkthroughStep& step)
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    Watch watch{step.text, long(m_Current), ""};
    for (long i = std::max(m_LastMatched + 1, m_FirstKept); i < m_FirstKept + long(m_Lines.size()); ++i)
        if (m_Lines[size_t(i - m_FirstKept)].text.find(step.text) != std::string::npos)
        {
            watch.seen = m_Lines[size_t(i - m_FirstKept)].text;
            break;
        }
    m_Watches.push_back(watch);
    return kDone;
}

bool WalkthroughRunner::WatchBroken()
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    for (const Watch& watch : m_Watches)
        if (!watch.seen.empty())
        {
            if (m_Failure.empty())
                m_Failure = Where(watch.step) + ": a line holding " + Quote(watch.text) +
                            " was logged after this step: " + Quote(watch.seen);
            return true;
        }
    return false;
}

// The game's save written: nothing asked for or being written, and a file
// written since the last checkpoint held (or since the run began).
WalkthroughRunner::Progress WalkthroughRunner::Checkpoint(const WalkthroughStep& step)
{
    WalkthroughSaves saves;
    std::string problem;
    const bool found = m_World.ReadSaves(saves, problem);
    if (found && !saves.pending && saves.written > m_WrittenAtCheckpoint)
    {
        m_WrittenAtCheckpoint = saves.written;
        m_LastCheckpoint = step.text;
        return KeepScene(step) ? kDone : kFailed;
    }
    if (!TimedOut(step.timeout))
        return kRunning;
    const std::string since =
        m_LastCheckpoint.empty() ? "since the run began" : "since the checkpoint " + Quote(m_LastCheckpoint);
    if (!found)
        return Fail(step, problem + " after " + Seconds(step.timeout));
    if (saves.pending)
        return Fail(step, "the game's save is still asked for or being written after " + Seconds(step.timeout));
    return Fail(step, "the game wrote no save " + since + " (waited " + Seconds(step.timeout) + ")");
}

// The scene as the checkpoint found it, for a run resumed from there.
bool WalkthroughRunner::KeepScene(const WalkthroughStep& step)
{
    if (!m_World.ListsScene())
        return true;
    WalkthroughSceneListing listing;
    std::string problem;
    if (!m_World.ListScene(listing, problem))
        return Fail(step, "the scene could not be listed: " + problem), false;
    if (!CreateDirectoryRecursive(m_CapturesFolder))
        return Fail(step, "the folder " + Quote(m_CapturesFolder) + " for the scene's listing could not be made"), false;
    const std::string path = SceneListingPath(m_CapturesFolder, step.text);
    const std::string text = WriteSceneListing(listing);
    if (!WriteFileReplacing(path, text.data(), text.size(), problem))
        return Fail(step, "the scene's listing could not be written: " + problem), false;
    return true;
}

// The listing without the objects at the given paths and what is under them.
static WalkthroughSceneListing LeaveOut(const WalkthroughSceneListing& listing, const std::vector<std::string>& paths)
{
    if (paths.empty())
        return listing;
    WalkthroughSceneListing kept;
    for (const WalkthroughSceneEntry& entry : listing)
    {
        const bool under = std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return entry.path == path || (entry.path.size() > path.size() && entry.path.compare(0, path.size(), path) == 0 &&
                                          entry.path[path.size()] == '/');
        });
        if (!under)
            kept.push_back(entry);
    }
    return kept;
}

// Where a resumed run is back in position: the scene equals the one the
// checkpoint kept, within the step's time (a restored level may settle).
WalkthroughRunner::Progress WalkthroughRunner::CheckScene(const WalkthroughStep& step)
{
    if (!m_World.ListsScene())
        return kDone;
    std::string problem;
    const std::string path = SceneListingPath(m_CapturesFolder, step.text);
    if (!m_PlayedSceneRead)
    {
        std::string text;
        if (!ReadStringFromFile(&text, path))
            return Fail(step, "no listing of the scene played up to the checkpoint " + Quote(step.text) + " (" +
                                  Quote(path) + "): the run up to it writes one");
        if (!ReadSceneListing(text, m_PlayedScene, problem))
            return Fail(step, "the listing " + Quote(path) + " cannot be read: " + problem);
        m_PlayedSceneRead = true;
    }
    WalkthroughSceneListing restored;
    if (!m_World.ListScene(restored, problem))
        return Fail(step, "the scene could not be listed: " + problem);
    const std::vector<std::string> differences =
        CompareSceneListings(LeaveOut(m_PlayedScene, m_RestoredAnew), LeaveOut(restored, m_RestoredAnew));
    if (differences.empty())
        return kDone;
    if (!TimedOut(step.timeout))
        return kRunning;
    // Beside the played one, for whoever looks into it.
    const std::string text = WriteSceneListing(restored);
    WriteFileReplacing(RestoredSceneListingPath(m_CapturesFolder, step.text), text.data(), text.size(), problem);
    const size_t kShown = 8;
    std::string listed;
    for (size_t i = 0; i < differences.size() && i < kShown; ++i)
        listed += (i > 0 ? "; " : "") + differences[i];
    if (differences.size() > kShown)
        listed += "; and " + std::to_string(differences.size() - kShown) + " more";
    return Fail(step, "the restored scene is not the one played up to the checkpoint " + Quote(step.text) + " (" +
                          std::to_string(differences.size()) + " difference" + (differences.size() == 1 ? "" : "s") +
                          "): " + listed);
}

bool WalkthroughRunner::TakeLogLine(const std::string& text, bool errorsOnly)
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    for (long i = std::max(m_LastMatched, m_FirstKept); i < m_FirstKept + long(m_Lines.size()); ++i)
    {
        const LoggedLine& line = m_Lines[size_t(i - m_FirstKept)];
        if ((!errorsOnly || line.error) && line.text.find(text) != std::string::npos)
        {
            m_LastMatched = i;
            return true;
        }
    }
    return false;
}

long WalkthroughRunner::CountAfterMatch(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    long count = 0;
    for (long i = std::max(m_LastMatched + 1, m_FirstKept); i < m_FirstKept + long(m_Lines.size()); ++i)
        count += m_Lines[size_t(i - m_FirstKept)].text.find(text) != std::string::npos;
    return count;
}

// The last few lines after the last matched one, for a failure to show.
std::string WalkthroughRunner::LastLines() const
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    const long end = m_FirstKept + long(m_Lines.size());
    const long after = std::max(m_LastMatched + 1, m_FirstKept);
    if (after >= end)
        return " (nothing was logged after the line the step before matched)";
    std::string lines;
    for (long i = std::max(after, end - 3); i < end; ++i)
        lines += (lines.empty() ? "" : ", ") + Quote(m_Lines[size_t(i - m_FirstKept)].text);
    return "; the last lines: " + lines;
}

WalkthroughRunner::Progress WalkthroughRunner::Capture(const WalkthroughStep& step)
{
    if (m_Captured)
        return m_CaptureProblem.empty() ? kDone : Fail(step, m_CaptureProblem);
    if (Elapsed() > kCaptureTimeout + kTimeSlack)
    {
        m_CapturePending = false;
        return Fail(step, "no frame was presented to capture within " + Seconds(kCaptureTimeout));
    }
    return kRunning;
}

void WalkthroughRunner::FramePresented(const GLLayer& layer)
{
    if (!m_CapturePending)
        return;
    m_CapturePending = false;
    m_Captured = true;
    const WalkthroughStep& step = m_Walkthrough.GetSteps()[m_Current];
    const std::string path = AppendPathName(m_CapturesFolder, step.text + ".png");
    if (layer.presentedPixels.empty() || !WriteLayerPNG(path, layer))
        m_CaptureProblem = "the picture " + Quote(path) + " could not be written";
    // The texts of the frame just drawn, as the picture shows them.
    else if (step.minText > 0 && !m_World.TextsTallEnough(step.minText, m_CaptureProblem))
        m_CaptureProblem += Format(" (the walkthrough's min-text is %g)", step.minText);
}

WalkthroughRunner::Progress WalkthroughRunner::Fail(const WalkthroughStep& step, const std::string& problem)
{
    if (m_Failure.empty())
        m_Failure = step.file + ":" + std::to_string(step.line) + ": " + problem;
    return kFailed;
}

// "FILE:LINE" of a step; the walkthrough's file alone before the first.
std::string WalkthroughRunner::Where(long step) const
{
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    if (step < 0 || step >= long(steps.size()))
        return m_Walkthrough.GetFileName();
    return steps[size_t(step)].file + ":" + std::to_string(steps[size_t(step)].line);
}

// ---------------------------------------------------------------------------
// The end

WalkthroughRunner::Verdict WalkthroughRunner::Finish(int status, const std::string& ending)
{
    Verdict verdict;
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    WatchBroken();
    if (!m_Failure.empty())
        verdict.failures.push_back(m_Failure);
    else if (m_Current < steps.size())
        verdict.failures.push_back(Where(long(m_Current)) + ": " + ending + " before this step finished (after " +
                                   std::to_string(m_TicksPlayed) + " display ticks)");
    {
        std::lock_guard<std::mutex> lock(m_LogMutex);
        size_t unexpected = m_ErrorsDropped;
        for (const ErrorLine& error : m_Errors)
        {
            bool expected = false;
            for (const std::string& text : m_ExpectedErrors)
                expected = expected || error.text.find(text) != std::string::npos;
            if (expected || ++unexpected > kMaxReportedErrors)
                continue;
            verdict.failures.push_back(Where(error.step) +
                                       ": an error the walkthrough does not expect was logged: " + Quote(error.text));
        }
        if (unexpected > kMaxReportedErrors)
            verdict.failures.push_back(m_Walkthrough.GetFileName() + ": and " +
                                       std::to_string(unexpected - kMaxReportedErrors) +
                                       " more errors the walkthrough does not expect");
    }
    verdict.status = verdict.failures.empty() ? status : 1;
    if (verdict.failures.empty())
        verdict.summary = "Walkthrough " + m_Walkthrough.GetTitle() + ": " + std::to_string(steps.size()) +
                          " steps held in " + std::to_string(m_TicksPlayed) + " display ticks (" +
                          Format("%.2f", m_Now) + " s)";
    return verdict;
}
