#include "Classes/WalkthroughRunner.h"

#include "Classes/AppController.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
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

WalkthroughRunner* gListening = nullptr;

void ForwardLog(const char* message, int type)
{
    if (WalkthroughRunner* runner = gListening)
        runner->OnLog(message, type);
}

bool IsErrorType(int type)
{
    return type == LogType_Error || type == LogType_Assert || type == LogType_Exception;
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
           kind == kWalkDragTo;
}

bool IsPlainTouch(WalkthroughStepKind kind)
{
    return kind == kWalkTouchDown || kind == kWalkTouchMove || kind == kWalkTouchUp || kind == kWalkTouchCancel;
}
} // namespace

bool WalkthroughValue::Matches(const std::string& expected) const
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
            return std::fabs(number - wanted) <= 1e-4 * std::max(1.0, std::fabs(wanted));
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
    const bool error = IsErrorType(logType);
    m_Lines.push_back(LoggedLine{message, error});
    if (m_Lines.size() > kMaxKeptLines)
        m_Lines.pop_front();
    if (!error)
        return;
    if (m_Errors.size() < kMaxKeptErrors)
        m_Errors.push_back(ErrorLine{message, m_StepLine.load()});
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
    while (m_Current < steps.size())
    {
        const WalkthroughStep& step = steps[m_Current];
        Progress progress = kRunning;
        if (!m_Begun)
        {
            m_Begun = true;
            m_Started = m_Now;
            m_MachineStarted = MachineMonotonicSeconds();
            m_StepLine = step.line;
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
    if (IsPlainTouch(step.kind))
        return PlainTouch(step);
    if (step.kind == kWalkTilt || step.kind == kWalkTiltFor)
        return TiltDevice(step);
    if (step.kind == kWalkWait)
        return Elapsed() + kTimeSlack >= step.seconds ? kDone : kRunning;
    if (step.kind == kWalkCapture)
        return Capture(step);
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
    std::string problem;
    if (!m_World.TouchPoint(step.object, Vector3f(0, 0, 0), m_Gesture.fromX, m_Gesture.fromY, problem))
        return Fail(step, problem);
    m_Gesture.toX = m_Gesture.fromX;
    m_Gesture.toY = m_Gesture.fromY;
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

// Down in the first tick; a tap lifts in the next, a hold when its time is
// up; a drag moves each tick by the time passed until it reaches its end,
// and lifts there in the tick after.
WalkthroughRunner::Progress WalkthroughRunner::AdvanceGesture(const WalkthroughStep& step)
{
    Gesture& g = m_Gesture;
    if (g.phase == 0)
    {
        Touch("down", g.finger, g.fromX, g.fromY);
        g.phase = 1;
        return kRunning;
    }
    const bool drag = step.kind == kWalkDragBy || step.kind == kWalkDragAlong || step.kind == kWalkDragTo;
    if (g.phase == 1 && drag)
    {
        const bool atEnd = Elapsed() + kTimeSlack >= step.seconds;
        const float t = atEnd ? 1.0f : float(Elapsed() / step.seconds);
        Touch("move", g.finger, g.fromX + (g.toX - g.fromX) * t, g.fromY + (g.toY - g.fromY) * t);
        if (atEnd)
            g.phase = 2;
        return kRunning;
    }
    if (step.kind == kWalkHold && Elapsed() + kTimeSlack < step.seconds)
        return kRunning;
    Touch("up", g.finger, g.toX, g.toY);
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

void WalkthroughRunner::Touch(const char* kind, int finger, float x, float y)
{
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
    if (Elapsed() <= timeout + kTimeSlack)
        return false;
    return MachineMonotonicSeconds() - m_MachineStarted >= std::min(timeout, m_MachineTimeFloor);
}

// Whether the step's condition holds now; else what was seen instead, as
// the failure at the time-out would say it.
bool WalkthroughRunner::ConditionHolds(const WalkthroughStep& step, std::string& seen)
{
    const std::string after = " after " + Seconds(step.timeout);
    switch (step.kind)
    {
    case kWalkUntilActive:
    case kWalkUntilInactive:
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
    case kWalkUntilField:
    {
        WalkthroughValue value;
        std::string problem;
        const WalkthroughWorld::FieldRead read =
            m_World.ReadField(step.object.name, step.component, step.field, value, problem);
        if (read == WalkthroughWorld::kFieldRead && value.Matches(step.value))
            return true;
        if (read == WalkthroughWorld::kFieldNever)
            Fail(step, problem);
        seen = read == WalkthroughWorld::kFieldRead
                   ? step.component + "." + step.field + " of " + Quote(step.object.name) + " is " +
                         Quote(value.text) + ", not " + Quote(step.value) + after
                   : problem + after;
        return false;
    }
    default:
    {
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
    }
}

bool WalkthroughRunner::TakeLogLine(const std::string& text, bool errorsOnly)
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    for (size_t i = 0; i < m_Lines.size(); ++i)
        if ((!errorsOnly || m_Lines[i].error) && m_Lines[i].text.find(text) != std::string::npos)
        {
            m_Lines.erase(m_Lines.begin(), m_Lines.begin() + i + 1);
            return true;
        }
    return false;
}

// The last few lines after the last matched one, for a failure to show.
std::string WalkthroughRunner::LastLines() const
{
    std::lock_guard<std::mutex> lock(m_LogMutex);
    if (m_Lines.empty())
        return " (nothing was logged after the line the step before matched)";
    std::string lines;
    const size_t first = m_Lines.size() > 3 ? m_Lines.size() - 3 : 0;
    for (size_t i = first; i < m_Lines.size(); ++i)
        lines += (lines.empty() ? "" : ", ") + Quote(m_Lines[i].text);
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
}

WalkthroughRunner::Progress WalkthroughRunner::Fail(const WalkthroughStep& step, const std::string& problem)
{
    if (m_Failure.empty())
        m_Failure = m_Walkthrough.GetFileName() + ":" + std::to_string(step.line) + ": " + problem;
    return kFailed;
}

// ---------------------------------------------------------------------------
// The end

WalkthroughRunner::Verdict WalkthroughRunner::Finish(int status, const std::string& ending)
{
    Verdict verdict;
    const std::string& file = m_Walkthrough.GetFileName();
    const std::vector<WalkthroughStep>& steps = m_Walkthrough.GetSteps();
    if (!m_Failure.empty())
        verdict.failures.push_back(m_Failure);
    else if (m_Current < steps.size())
        verdict.failures.push_back(file + ":" + std::to_string(steps[m_Current].line) + ": " + ending +
                                   " before this step finished (after " + std::to_string(m_TicksPlayed) + " display ticks)");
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
            verdict.failures.push_back(file + (error.stepLine > 0 ? ":" + std::to_string(error.stepLine) : "") +
                                       ": an error the walkthrough does not expect was logged: " + Quote(error.text));
        }
        if (unexpected > kMaxReportedErrors)
            verdict.failures.push_back(file + ": and " + std::to_string(unexpected - kMaxReportedErrors) +
                                       " more errors the walkthrough does not expect");
    }
    verdict.status = verdict.failures.empty() ? status : 1;
    if (verdict.failures.empty())
        verdict.summary = "Walkthrough " + file + ": " + std::to_string(steps.size()) + " steps held in " +
                          std::to_string(m_TicksPlayed) + " display ticks (" + Format("%.2f", m_Now) + " s)";
    return verdict;
}
