#include "Runtime/Input/TimeManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// The time-step rule.
//
// Once a frame the real time elapsed since the previous frame is measured
// with MonotonicSeconds. The first frame after a reset or after resuming
// from a pause counts as 0 (the time spent loading or paused is not game
// time); a negative reading counts as 0. The elapsed time is clamped to the
// maximum delta, so one long hitch never turns into one huge step, and then
// multiplied by the time scale (a scale of 0 or below stops game time; it
// never runs backwards). That is the frame delta; the smoothed delta follows
// it with weight kSmoothingWeight per frame.
//
// The fixed-step record lags behind the frame record and is advanced in
// whole fixed deltas while a full step still fits before the frame time.
// Before the steps of a frame the backlog is limited to the maximum delta:
// after a time-scale jump or a long stop the simulation drops what it cannot
// catch up instead of running an unbounded number of steps in one frame.

namespace
{
const float kDefaultFixedDeltaTime = 0.02f;
const float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
const float kSmoothingWeight = 0.2f;
const float kMinimumFixedDeltaTime = 0.0001f;
const float kMaximumFixedDeltaTime = 10.0f;
// A step that fits up to this much is due: keeps rounding of the float fixed
// delta from skipping a step that lands exactly on the frame time.
const double kStepTolerance = 1e-6;

void ClearHolder(TimeManager::TimeHolder& time)
{
    time.m_CurFrameTime = 0.0;
    time.m_LastFrameTime = 0.0;
    time.m_DeltaTime = 0.0f;
    time.m_SmoothDeltaTime = 0.0f;
    time.m_InvDeltaTime = 1.0f;
}
} // namespace

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_ActiveTime(&m_DynamicTime), m_MaximumDeltaTime(kDefaultMaximumDeltaTime),
      m_TimeScale(1.0f), m_LevelLoadOffset(0.0), m_RealtimeStartOfGame(0.0), m_LastRealTime(0.0), m_FrameCount(0),
      m_FirstFrameAfterReset(true), m_FirstFrameAfterPause(false), m_Paused(false)
{
    ClearHolder(m_DynamicTime);
    ClearHolder(m_FixedTime);
    SetFixedDeltaTimeInternal(kDefaultFixedDeltaTime);
    m_RealtimeStartOfGame = MonotonicSeconds();
    m_LastRealTime = m_RealtimeStartOfGame;
}

template<class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    float fixedDelta = m_FixedTime.m_DeltaTime;
    transfer.Transfer(fixedDelta, "Fixed Timestep");
    transfer.Transfer(m_MaximumDeltaTime, "Maximum Allowed Timestep");
    transfer.Transfer(m_TimeScale, "m_TimeScale");
    if (transfer.IsReading())
        SetFixedDeltaTimeInternal(fixedDelta);
}

void TimeManager::Reset()
{
    Super::Reset();
    SetFixedDeltaTimeInternal(kDefaultFixedDeltaTime);
    m_MaximumDeltaTime = kDefaultMaximumDeltaTime;
    m_TimeScale = 1.0f;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    SetFixedDeltaTimeInternal(m_FixedTime.m_DeltaTime);
    m_MaximumDeltaTime = std::max(m_MaximumDeltaTime, m_FixedTime.m_DeltaTime);
    if (!(m_TimeScale < 100.0f))
        m_TimeScale = 1.0f;
}

void TimeManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    CheckConsistency();
}

void TimeManager::SetDelta(TimeHolder& time, float delta)
{
    time.m_DeltaTime = delta;
    time.m_InvDeltaTime = delta > 0.00001f ? 1.0f / delta : 1.0f;
}

void TimeManager::SetFixedDeltaTimeInternal(float value)
{
    if (!(value >= kMinimumFixedDeltaTime)) // NaN too
        value = kMinimumFixedDeltaTime;
    if (value > kMaximumFixedDeltaTime)
        value = kMaximumFixedDeltaTime;
    SetDelta(m_FixedTime, value);
    m_FixedTime.m_SmoothDeltaTime = value;
}

void TimeManager::SetFixedDeltaTime(float value)
{
    SetFixedDeltaTimeInternal(value);
    if (m_MaximumDeltaTime < m_FixedTime.m_DeltaTime)
        m_MaximumDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::SetMaximumDeltaTime(float value)
{
    m_MaximumDeltaTime = value < m_FixedTime.m_DeltaTime || value != value ? m_FixedTime.m_DeltaTime : value;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale < 100.0f)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0.01 and 100.");
}

void TimeManager::UpdateFrameTime()
{
    double now = MonotonicSeconds();
    double elapsed = now - m_LastRealTime;
    m_LastRealTime = now;
    if (m_FirstFrameAfterReset || m_FirstFrameAfterPause || m_Paused || !(elapsed > 0.0))
        elapsed = 0.0;
    m_FirstFrameAfterReset = false;
    m_FirstFrameAfterPause = false;
    if (elapsed > m_MaximumDeltaTime)
        elapsed = m_MaximumDeltaTime;
    float scale = m_TimeScale > 0.0f ? m_TimeScale : 0.0f;
    float delta = float(elapsed * scale);

    m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime += delta;
    SetDelta(m_DynamicTime, delta);
    m_DynamicTime.m_SmoothDeltaTime += (delta - m_DynamicTime.m_SmoothDeltaTime) * kSmoothingWeight;
    ++m_FrameCount;
}

void TimeManager::BeginFixedStepLoop()
{
    double backlog = m_DynamicTime.m_CurFrameTime - m_FixedTime.m_CurFrameTime;
    if (backlog > m_MaximumDeltaTime)
        m_FixedTime.m_CurFrameTime = m_DynamicTime.m_CurFrameTime - m_MaximumDeltaTime;
    m_ActiveTime = &m_FixedTime;
}

bool TimeManager::StepFixedTime()
{
    double step = m_FixedTime.m_DeltaTime;
    if (m_FixedTime.m_CurFrameTime + step > m_DynamicTime.m_CurFrameTime + kStepTolerance)
        return false;
    m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    m_FixedTime.m_CurFrameTime += step;
    return true;
}

void TimeManager::EndFixedStepLoop()
{
    m_ActiveTime = &m_DynamicTime;
}

void TimeManager::ResetTime()
{
    ClearHolder(m_DynamicTime);
    float fixedDelta = m_FixedTime.m_DeltaTime;
    ClearHolder(m_FixedTime);
    SetFixedDeltaTimeInternal(fixedDelta);
    m_ActiveTime = &m_DynamicTime;
    m_LevelLoadOffset = 0.0;
    m_FrameCount = 0;
    m_RealtimeStartOfGame = MonotonicSeconds();
    m_LastRealTime = m_RealtimeStartOfGame;
    m_FirstFrameAfterReset = true;
}

void TimeManager::SetPause(bool pause)
{
    if (m_Paused == pause)
        return;
    m_Paused = pause;
    if (!pause)
        m_FirstFrameAfterPause = true;
}

void TimeManager::DidFinishLoadingLevel()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return MonotonicSeconds() - m_RealtimeStartOfGame;
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetGlobalManagerPtr(ManagerContext::kTimeManager));
}

TimeManager& TimeManagerInstance()
{
    TimeManager* manager = GetTimeManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(TimeManager)
IMPLEMENT_OBJECT_SERIALIZE(TimeManager)
