/*
 * Advances the playback of one clip: an unwrapped time moves by speed, is mapped into the clip's
 * range by wrap mode, fires the events it passes, and then the weight moves along its fade. The
 * component calls UpdateTime for its enabled states, and a completed fade-out or a passed stop
 * time stops the state. Setters keep the derived wrapped time and stop time in step with their
 * inputs. Changes that affect binding or order only set dirty bits, which the component collects
 * later. The curve table is either owned or borrowed, and a flag records which.
 */
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>
#include <limits>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

int SpeedSign(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }

// The ping-pong cycle of a time: a negative quotient rounds down as its
// integer part after subtracting just under one.
int PingPongCycle(double time, float start, float length)
{
    // With start 0 and length 2, time 5 gives cycle 2 and time -0.5 gives -1; exactly -2 also
    // gives -1, as the cast cuts off the fraction. Even cycles run up through the clip, odd ones
    // down. The length must not be 0.
    const double x = (time - start) / length;
    return x >= 0.0 ? int(x) : int(x - 0.99999994);
}

double CurrentGlobalTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
} // namespace

// Unlike fmod, this does not turn negative for times before 0: -0.5 with length 2 gives 1.5. The
// caller must rule out a length of 0.
float RepeatTime(float x, float length)
{
    return x - length * std::floor(x / length);
}

// The period is twice the length: with length 2, both 1.5 and 2.5 give 1.5, once on the way up and
// once on the way back.
float PingPongTime(float x, float length)
{
    return length - std::fabs(RepeatTime(x, 2.0f * length) - length);
}

float WrapStateTime(float time, float start, float end, int wrapMode)
{
    // The end is excluded, so a repeating clip at exactly its end time shows its start, while the
    // clamping modes return the end.
    if (time >= start && time < end)
        return time;
    const float length = end - start;
    switch (wrapMode)
    {
        // For a range of 1 to 3, time 3.5 becomes 1.5 when repeating and 2.5 in ping-pong. A clip
        // without length rests at its start instead of dividing by 0.
        case kWrapRepeat:
            return length > 0.0f ? start + RepeatTime(time - start, length) : start;
        case kWrapClamp:
        case kWrapClampForever:
            return time >= end ? end : start;
        case kWrapPingPong:
            return length > 0.0f ? start + PingPongTime(time - start, length) : start;
        default:
            return time;
    }
}

AnimationState::AnimationState()
    : m_Curves(nullptr), m_Weight(0.0f), m_WrappedTime(0.0f), m_Time(0.0), m_LastGlobalTime(0.0), m_Layer(0),
      m_Speed(1.0f), m_StopTime(0.0f), m_AutoFadeOutLength(0.0f), m_TargetWeight(0.0f), m_FlagsA(0), m_FlagsB(0),
      m_EventIndex(-1), m_DirtyMask(0), m_WrapMode(kWrapDefault), m_FadeSpeed(0.0f), m_SavedWrappedTime(0.0f),
      m_SavedWeight(0.0f), m_TimeWrites(0), m_ClipRange(0.0f, 0.0f), m_Clip(nullptr), m_ClipUserNode(this)
{
}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    FreeCurves();
    // The clip's user list links to this node, and OnClipChanged would otherwise walk into a
    // deleted state.
    m_ClipUserNode.RemoveFromList();
    // A script still holding the state sees null from now on.
    if (scriptingHandle != 0)
        FreePinnedScriptingWrapper(this);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone)
{
    m_FlagsB = isClone ? 1 : 0;
    m_Clip = clip;
    m_FlagsA &= ~kHasEvents;
    m_Name = name;
    if (clip != nullptr)
    {
        // The range must be in place before SetWrapMode and SetTime below, which derive the
        // wrapped time and the stop time from it.
        m_ClipRange = clip->GetRange();
        clip->GetUsers().PushBack(m_ClipUserNode);
        if (clip->HasEvents())
            m_FlagsA |= kHasEvents;
    }
    m_EventIndex = -1;
    SetCursorState(kCursorInvalid);
    m_Layer = 0;
    m_Time = 0.0;
    m_Weight = 0.0f;
    m_LastGlobalTime = now;
    m_AutoFadeOutLength = 0.0f;
    m_WrappedTime = 0.0f;
    // Set before SetWrapMode, because the stop time depends on the sign of the speed.
    m_Speed = 1.0f;
    // Clears flags of an earlier use, such as enabled and fading. kOwnsCurves must survive, or a
    // table allocated earlier would no longer be freed.
    m_FlagsA &= (kOwnsCurves | kHasEvents);
    SetWrapMode(wrapMode);
    SetTime(0.0);
    m_DirtyMask = kRebindDirty | kLayerDirty;
}

void AnimationState::SetTime(double time)
{
    // A time that is not a number would make every event window open.
    if (!std::isfinite(time))
    {
        ErrorString(Format("The time of animation state %s must be a finite number", m_Name.c_str()));
        return;
    }
    m_Time = time;
    m_WrappedTime = WrapStateTime(float(time), m_ClipRange.first, m_ClipRange.second, m_WrapMode);
    // The event cursor belongs to the old time and has to be searched again.
    SetCursorState(kCursorInvalid);
    ++m_TimeWrites;
}

// Only the reading of m_Time changes, not m_Time itself, so the pose can jump with the mode.
void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapStateTime(float(m_Time), m_ClipRange.first, m_ClipRange.second, wrapMode);
    UpdateStopTime();
}

void AnimationState::UpdateStopTime()
{
    // This relies on the order of the wrap constants: modes above kWrapClamp do not end, so they
    // stop at infinity. Otherwise a range of 0 to 2 stops at 2 when played forward and at 0 when
    // played backward.
    if (m_WrapMode > kWrapClamp)
        m_StopTime = m_Speed >= 0.0f ? kInfinity : -kInfinity;
    else
        m_StopTime = m_Speed >= 0.0f ? m_ClipRange.second : m_ClipRange.first;
}

void AnimationState::SetSpeed(float speed)
{
    if (!std::isfinite(speed))
    {
        ErrorString(Format("The speed of animation state %s must be a finite number", m_Name.c_str()));
        return;
    }
    // The cursor is tied to the playing direction, so a change of sign makes it useless. The
    // comparison needs the old m_Speed, which is why the new one is stored last.
    if (GetCursorState() != kCursorParked)
    {
        if (SpeedSign(speed) != SpeedSign(m_Speed))
            SetCursorState(kCursorInvalid);
    }
    else if (speed != 0.0f)
    {
        // Leaves the event it is parked on, one event in the new direction.
        int direction = SpeedSign(speed);
        const float length = m_ClipRange.second - m_ClipRange.first;
        // In odd ping-pong cycles the clip runs against the speed: for a range of 0 to 2 at time
        // 3, a positive speed moves down through the events, so the cursor steps by -1.
        if (m_WrapMode == kWrapPingPong && length > 0.0f && (PingPongCycle(m_Time, m_ClipRange.first, length) & 1) != 0)
            direction = -direction;
        SetCursorState(kCursorValid);
        m_EventIndex += direction > 0 ? 1 : -1;
    }
    m_Speed = speed;
    UpdateStopTime();
}

void AnimationState::SetLayer(int layer)
{
    m_Layer = layer;
    m_DirtyMask |= kLayerDirty;
}

void AnimationState::SetEnabled(bool enabled)
{
    // The first step after enabling is measured from now.
    if (enabled && !GetEnabled())
        m_LastGlobalTime = CurrentGlobalTime();
    if (enabled)
        m_FlagsA |= kEnabled;
    else
        m_FlagsA &= ~kEnabled;
}

void AnimationState::Stop()
{
    // Tested before kEnabled is cleared, as only a clone that is still enabled is marked for
    // removal.
    if ((m_FlagsA & kEnabled) && (m_FlagsA & kIsQueuedClone))
        m_FlagsA |= kRemoveAfterUpdate;
    m_FlagsA &= ~kEnabled;
    SetTime(0.0);
    m_FlagsA &= ~(kFading | kStopWhenFaded);
}

void AnimationState::FadeTo(float target, float length, bool stopWhenFaded)
{
    // Going from 0.25 to 1 over 0.5 gives a speed of 1.5. Lengths up to 0.001 use a large factor
    // instead of dividing by almost nothing.
    const float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A faster fade already running towards the same weight keeps its pace.
    const bool keep = (m_FlagsA & kFading) && std::fabs(m_TargetWeight - target) < 0.0001f &&
                      std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keep)
        m_FadeSpeed = speed;
    m_TargetWeight = target;
    m_FlagsA |= kFading;
    if (stopWhenFaded)
        m_FlagsA |= kStopWhenFaded;
    else
        m_FlagsA &= ~kStopWhenFaded;
    // A new fade calls off the automatic one, so UpdateFading has to set this flag after its own
    // call to FadeTo.
    m_FlagsA &= ~kAutoFadeOutStarted;
    // When the weight is already at the target, the speed would be 0 and the weight could not pass
    // it, so the fade would never end. The large value makes the next step overshoot and finish.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    if (stopWhenFaded)
        m_FlagsA |= kStopWhenFaded;
    else
        m_FlagsA &= ~kStopWhenFaded;
    // A fade still running would pull the weight away again on the next update.
    m_FlagsA &= ~(kFading | kAutoFadeOutStarted);
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    // Stored by instance ID, so no pointer dangles when the transform is destroyed. The filter is
    // applied while binding, hence the dirty bit.
    m_MixingTransforms.insert(std::make_pair(transform.GetInstanceID(), recursive));
    m_DirtyMask |= kRebindDirty;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    if (m_MixingTransforms.erase(transform.GetInstanceID()) == 0)
        ErrorString(Format("RemoveMixingTransform couldn't find transform '%s' in a list of mixing transforms. "
                           "You can only remove transforms that have been added through AddMixingTransform",
                           transform.GetName()));
    m_DirtyMask |= kRebindDirty;
}

bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    // No entries means no filter. Once there is one, transforms matching none are left out, even
    // when the entry's own transform is no longer loaded.
    if (m_MixingTransforms.empty())
        return true;
    for (const MixingTransforms::value_type& entry : m_MixingTransforms)
    {
        if (!entry.second)
        {
            if (entry.first == transform.GetInstanceID())
                return true;
            continue;
        }
        Transform* mix = dynamic_pptr_cast<Transform>(Object::FindLoadedObject(entry.first));
        if (mix != nullptr && transform.IsChildOf(*mix))
            return true;
    }
    return false;
}

// With a count of 0 the table stays null, so readers must test it before indexing.
void AnimationState::AllocateCurves(int count)
{
    FreeCurves();
    if (count > 0)
    {
        m_Curves = static_cast<CurvePointer*>(AllocateWithLabel(sizeof(CurvePointer) * size_t(count), alignof(CurvePointer),
                                                                kMemAnimationState, kAllocateOptionNone, __FILE__, __LINE__));
        // Null marks a slot that this state does not feed, and the sampler tests for it.
        for (int i = 0; i < count; ++i)
            m_Curves[i] = nullptr;
    }
    m_FlagsA |= kOwnsCurves;
}

void AnimationState::FreeCurves()
{
    if ((m_FlagsA & kOwnsCurves) && m_Curves != nullptr)
        FreeWithLabel(m_Curves, kMemAnimationState);
    m_Curves = nullptr;
    m_FlagsA &= ~kOwnsCurves;
}

// The table is borrowed without kOwnsCurves, so this state does not free it. The source must keep
// it for as long as it is read here; a rebind gives this state its own.
void AnimationState::ShareCurves(const AnimationState& source)
{
    FreeCurves();
    m_Curves = source.m_Curves;
}

// A non-null clip refreshes what the states derived from it, and null detaches them. Curve tables
// point into the clip's tracks, so both cases need a rebind. The list is cleared only after the
// walk that follows its links.
void AnimationState::OnClipChanged(AnimationClip* clip, AnimationClip::UserList& users)
{
    for (ListNode<AnimationState>& node : users)
    {
        AnimationState& state = *node;
        if (clip != nullptr)
        {
            // A new range moves where the state stops and where its time wraps.
            state.m_ClipRange = clip->GetRange();
            state.UpdateStopTime();
            state.m_WrappedTime = WrapStateTime(float(state.m_Time), state.m_ClipRange.first, state.m_ClipRange.second,
                                                state.m_WrapMode);
            if (clip->HasEvents())
                state.m_FlagsA |= kHasEvents;
            else
                state.m_FlagsA &= ~kHasEvents;
        }
        else
        {
            state.m_Clip = nullptr;
            state.m_FlagsA &= ~kHasEvents;
        }
        state.m_DirtyMask |= kRebindDirty;
    }
    if (clip == nullptr)
        users.Clear();
}

// UpdateFade saved the wrapped time before Stop rewound it. The swap brings it back for one
// sampling and keeps the rewound one for EndFinalSample, which must follow. The flag is set
// directly, because SetEnabled would also restart the time measurement.
void AnimationState::BeginFinalSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    // Just above the activity threshold of the sampler.
    m_Weight = 0.0001001f;
    m_FlagsA |= kEnabled;
}

void AnimationState::EndFinalSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    m_FlagsA &= ~kEnabled;
}

// ---------------------------------------------------------------------------
// Advancing

AnimationState::UpdateResult AnimationState::UpdateTime(double now, Animation& component)
{
    const float dt = float(now - m_LastGlobalTime);
    m_LastGlobalTime = now;
    // Speed scales only the clip's time, not the fade: at speed 2 a step of 0.1 moves the clip by
    // 0.2 and the fade by 0.1. At speed 0 the state still fades.
    const float delta = m_Speed * dt;
    if (delta != 0.0f)
    {
        m_Time += delta;
        const float start = m_ClipRange.first, end = m_ClipRange.second;
        const float length = end - start;
        const double T = m_Time;
        // This is the wrapped time plus the step, not yet wrapped again, which shows the event
        // walk whether the range was left.
        const float w = m_WrappedTime + delta;
        float wPrime = w;
        bool known = true;
        switch (m_WrapMode)
        {
            case kWrapRepeat:
                if ((w >= end || w < start) && length > 0.0f)
                    wPrime = float(start + (T - start) - length * std::floor((T - start) / length));
                else if (length <= 0.0f)
                    wPrime = start;
                break;
            case kWrapClamp:
            case kWrapClampForever:
                // The unwrapped time runs on past the end: at 2.5 on a clip ending at 2, playing
                // backward changes the pose only after 0.5 has been run back.
                wPrime = T < start ? start : (T > end ? end : float(T));
                break;
            case kWrapDefault:
                break;
            case kWrapPingPong:
                wPrime = length > 0.0f ? start + PingPongTime(float(T - start), length) : start;
                break;
            default:
                ErrorString("Unknown wrapMode");
                known = false;
                break;
        }
        const UInt32 writes = m_TimeWrites;
        if (known && (m_FlagsA & kHasEvents) && m_Clip != nullptr)
        {
            // The component may be gone and this state with it, so no member may be touched after
            // this result.
            if (FireStepEvents(w, wPrime, delta, component) == kWalkComponentGone)
                return kComponentDestroyed;
        }
        // A function that set the state's time wins over the step, even
        // when it set the wrapped time the state had before.
        if (m_TimeWrites == writes)
            m_WrappedTime = wPrime;
    }
    return UpdateFading(dt) ? kStateStopped : kStateRunning;
}

// The event windows of one step, by wrap mode. A step that crosses the clip
// end (looping) or bounces off it (ping-pong) is walked in two parts, the
// second only once the first got to the end.
AnimationState::WalkResult AnimationState::FireStepEvents(float w, float wPrime, float delta, Animation& component)
{
    const float start = m_ClipRange.first, end = m_ClipRange.second;
    const float length = end - start;
    const double T = m_Time;
    const bool forward = m_Speed >= 0.0f;
    const int eventCount = int(m_Clip->GetEvents().size());
    WalkResult result;
    switch (m_WrapMode)
    {
        case kWrapRepeat:
            if (w >= end)
            {
                // Over a range of 0 to 2 with the time now at 4.25, the first part belongs to the
                // loop begun at 2 and the second to the one begun at 4. These unwrapped starts are
                // the base times passed on.
                result = FireEvents(end, forward, component, start, T - (wPrime - start) - length, false);
                if (result != kWalkReachedEnd)
                    return result;
                m_EventIndex = 0;
                SetCursorState(kCursorValid);
                return FireEvents(wPrime, forward, component, start, T - (wPrime - start), false);
            }
            if (w < start)
            {
                // Played backward from 2.25 to 1.75, the loop being left began at 2 and the one
                // entered at 0. The cursor restarts at the last event, because the walk goes down.
                result = FireEvents(start, forward, component, start, T + (end - wPrime), false);
                if (result != kWalkReachedEnd)
                    return result;
                m_EventIndex = eventCount - 1;
                SetCursorState(kCursorValid);
                return FireEvents(wPrime, forward, component, start, (T + (end - wPrime)) - length, false);
            }
            return FireEvents(wPrime, forward, component, start, T - (wPrime - start), false);
        case kWrapClamp:
        case kWrapClampForever:
            return FireEvents(float(T), forward, component, start, start, false);
        case kWrapDefault:
            return FireEvents(w, forward, component, start, start, false);
        default:
            break;
    }
    // Ping-pong.
    if (length <= 0.0f)
        return kWalkReachedEnd;
    // m_Time has already been advanced, so the step is subtracted to find the cycle it came from.
    const int cycleBefore = PingPongCycle(T - delta, start, length);
    const int cycleAfter = PingPongCycle(T, start, length);
    // This is the direction on the clip after the step, which odd cycles turn against the sign of
    // the speed.
    const bool d = forward != ((cycleAfter & 1) != 0);
    if (cycleBefore == cycleAfter)
        return FireEvents(wPrime, d, component, start, T - (wPrime - start), false);
    const AnimationClip::Events& events = m_Clip->GetEvents();
    if (d)
    {
        // Turned at the start: back down to it, then forward to w'.
        const double base = forward ? T - (wPrime - start) : T + (wPrime - start);
        // The base is the unwrapped time of the turn: with length 2, both 4.25 played forward and
        // 3.75 played backward give 4.
        result = FireEvents(start, false, component, start, base, forward);
        if (result != kWalkReachedEnd)
            return result;
        // The second part begins past an event lying exactly on the turn, so that it is not met
        // twice in one step.
        m_EventIndex = eventCount > 0 && events[0].time == start ? 1 : 0;
        SetCursorState(kCursorValid);
        return FireEvents(wPrime, true, component, start, base, !forward);
    }
    // Turned at the end: up to it, then back down to w'.
    const double base = forward ? T - (end - wPrime) : T + (end - wPrime);
    // Going from 1.75 to 2.25 on a range of 0 to 2 ends at 1.75 again. Comparing only the two
    // positions would miss the events up to the end and back.
    result = FireEvents(end, true, component, end, base, !forward);
    if (result != kWalkReachedEnd)
        return result;
    // Without events, or with a single one on the end, this gives -1 and nothing is left to walk.
    m_EventIndex = eventCount > 0 && events[size_t(eventCount - 1)].time == end ? eventCount - 2 : eventCount - 1;
    SetCursorState(kCursorValid);
    return FireEvents(wPrime, false, component, end, base, forward);
}

bool AnimationState::UpdateFading(float dt)
{
    bool stopped = false;
    if (!(m_FlagsA & kAutoFadeOutStarted) && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapClamp))
    {
        // With the stop at 2 and a fade length of 0.5, the fade is due at 1.5. At 1.75 the
        // overshoot is 0.25, and the fade is advanced by it as if begun on time.
        const double overshoot = m_Speed >= 0.0f ? m_Time - (m_StopTime - m_AutoFadeOutLength)
                                                 : (m_StopTime + m_AutoFadeOutLength) - m_Time;
        if (overshoot > 0.0)
        {
            FadeTo(0.0f, m_AutoFadeOutLength, true);
            m_FlagsA |= kAutoFadeOutStarted;
            // A length of 0 forces the fade to its end, so the state stops in the same step that
            // passes the stop time.
            stopped = UpdateFade(float(overshoot), m_AutoFadeOutLength == 0.0f);
        }
    }
    if (m_FlagsA & kFading)
        return UpdateFade(dt, false);
    return stopped;
}

// Returns true only when the state has stopped, not whenever a fade ends.
bool AnimationState::UpdateFade(float dt, bool forced)
{
    m_Weight += dt * m_FadeSpeed;
    // A fade ends by passing its target, not by meeting it exactly. A weight of 0.9 at speed 2
    // comes to 1.1 after 0.1 and is set back to 1.
    const bool passed = m_FadeSpeed > 0.0f ? m_Weight > m_TargetWeight : m_Weight < m_TargetWeight;
    if (!forced && !passed)
        return false;
    m_Weight = m_TargetWeight;
    m_FlagsA &= ~(kFading | kAutoFadeOutStarted);
    if (m_FlagsA & kStopWhenFaded)
    {
        // Stop rewinds the time to 0, so the wrapped time has to be saved first for the final
        // pose.
        m_SavedWrappedTime = m_WrappedTime;
        Stop();
        return true;
    }
    return false;
}
