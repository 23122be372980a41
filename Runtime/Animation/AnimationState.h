#pragma once

// The playing instance of one clip inside one Animation component: its own
// time and wrapped (clip) time, speed, wrap mode, weight and fade, layer,
// enabled flag, mixing transforms and event cursor. A state is not an engine
// object; scripts reach it through a managed holder (the first word of the
// record is that holder's GC handle).
//
// Time runs in the component's global time: each update measures its step
// from the state's own last update, so a state that was not updated for a
// while catches up at once. Fades run in global time and ignore the speed.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LinkedList.h"

#include <map>
#include <string>
#include <utility>

class Animation;
class Transform;

// OrdelEngine.WrapMode numbers.
enum AnimationWrapMode
{
    kWrapDefault = 0,
    kWrapClamp = 1,        // play once
    kWrapRepeat = 2,       // loop
    kWrapPingPong = 4,
    kWrapClampForever = 8  // clamp and hold, never stops
};

// The time inside [start, end) that a state's time maps to in a wrap mode:
// repeat and ping-pong fold it in, clamp modes hold the ends, others keep it.
float WrapStateTime(float time, float start, float end, int wrapMode);
// x - L * floor(x / L), and L - |Repeat(x, 2L) - L|.
float RepeatTime(float x, float length);
float PingPongTime(float x, float length);

class AnimationState : public ScriptingNativeReference
{
public:
    // Flags A.
    enum
    {
        kFading = 0x01,
        kEnabled = 0x02,
        kStopWhenFaded = 0x04,
        kIsQueuedClone = 0x08,     // removed from the component once it stops while playing
        kOwnsCurves = 0x10,
        kAutoFadeOutStarted = 0x20,
        kRemoveAfterUpdate = 0x40, // a finished queued clone
        kHasEvents = 0x80
    };
    // Event cursor states (flags B bits 1-2).
    enum CursorState
    {
        kCursorValid = 0,
        kCursorInvalid = 1,  // search again from the time
        kCursorNotFound = 2, // the search found no event
        kCursorParked = 3    // stopped on an event by a function that set the speed to 0
    };
    // Dirty bits, collected by the component.
    enum
    {
        kRebindDirty = 1,  // curves must be bound again
        kLayerDirty = 2    // the component's state list must be sorted again
    };
    // What advancing a state did.
    enum UpdateResult
    {
        kStateRunning = 0,
        kStateStopped = 1,       // stopped in this step
        kComponentDestroyed = 2  // an event function destroyed the component (and the state)
    };
    // How an event walk ended.
    enum WalkResult
    {
        kWalkChanged = 0,        // a fired function changed the state's time or direction
        kWalkReachedEnd = 1,
        kWalkComponentGone = 2
    };
    typedef std::map<int, bool> MixingTransforms;  // transform instance ID -> recursive
    typedef void* CurvePointer;                     // the track's curve, typed by the slot's kind

    AnimationState();
    ~AnimationState();

    void Init(const std::string& name, AnimationClip* clip, double now, int wrapMode, bool isClone);

    // Time.
    double GetTime() const { return m_Time; }
    void SetTime(double time);
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetNormalizedTime() const { return m_Time / double(m_ClipRange.second); }
    void SetNormalizedTime(float value) { SetTime(value * m_ClipRange.second); }
    double GetLastGlobalTime() const { return m_LastGlobalTime; }

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode);

    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void FadeTo(float target, float length, bool stopWhenFaded);
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetAutoFadeOutLength(float length) { m_AutoFadeOutLength = length; }
    float GetAutoFadeOutLength() const { return m_AutoFadeOutLength; }

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    bool GetEnabled() const { return (m_FlagsA & kEnabled) != 0; }
    void SetEnabled(bool enabled);
    bool IsFading() const { return (m_FlagsA & kFading) != 0; }
    // Stops and rewinds; a playing queued clone is flagged for removal.
    void Stop();

    // Seconds the state has left before it stops (+infinity when it loops).
    float GetStopTime() const { return m_StopTime; }

    // Advances an enabled state to the global time, firing the events it
    // passes.
    UpdateResult UpdateTime(double now, Animation& component);

    // The last pose of a state that stopped by itself is sampled once more
    // at the time where it stopped, just above the activity threshold.
    void BeginFinalSample();
    void EndFinalSample();

    // Clip.
    AnimationClip* GetClip() const { return m_Clip; }
    std::pair<float, float> GetClipRange() const { return m_ClipRange; }
    float GetLength() const { return m_ClipRange.second; }
    bool HasEvents() const { return (m_FlagsA & kHasEvents) != 0; }
    // The clip-changed callback every clip calls (installed at start-up).
    static void OnClipChanged(AnimationClip* clip, AnimationClip::UserList& users);

    // Names.
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    bool IsClone() const { return (m_FlagsB & 1) != 0; }

    // Flags and dirty bits as the component reads them.
    UInt8 GetFlags() const { return m_FlagsA; }
    void SetFlags(UInt8 flags) { m_FlagsA = flags; }
    int GetDirtyMask() const { return m_DirtyMask; }
    void SetDirtyMask(int mask) { m_DirtyMask = mask; }
    bool ShouldBeRemoved() const { return (m_FlagsA & kRemoveAfterUpdate) != 0; }
    bool IsQueuedClone() const { return (m_FlagsA & kIsQueuedClone) != 0; }

    // Mixing transforms: with none, the state animates every transform.
    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool ShouldMixTransform(Transform& transform) const;
    const MixingTransforms& GetMixingTransforms() const { return m_MixingTransforms; }

    // One curve pointer per bound slot of the component.
    CurvePointer* GetCurves() const { return m_Curves; }
    void AllocateCurves(int count);
    void FreeCurves();
    void ShareCurves(const AnimationState& source);

    // Event cursor (used by the event walk).
    int GetEventIndex() const { return m_EventIndex; }
    void SetEventIndex(int index) { m_EventIndex = index; }
    CursorState GetCursorState() const { return CursorState((m_FlagsB >> 1) & 3); }
    void SetCursorState(CursorState state) { m_FlagsB = UInt8((m_FlagsB & ~6) | (int(state) << 1)); }
    // Walks the clip's events from the wrapped time to `to` in the direction
    // of play. baseTime is the state time at which this pass is at clip time
    // baseClipTime (running against it when reversed): a function that only
    // turns the direction puts the state on its event at the matching time.
    WalkResult FireEvents(float to, bool forward, Animation& component, float baseClipTime, double baseTime, bool reversed);

private:
    void UpdateStopTime();
    bool UpdateFading(float dt);
    bool UpdateFade(float dt, bool forced);
    WalkResult FireStepEvents(float w, float wPrime, float delta, Animation& component);

    CurvePointer* m_Curves;
    float m_Weight;
    float m_WrappedTime;
    double m_Time;
    double m_LastGlobalTime;
    int m_Layer;
    float m_Speed;
    float m_StopTime;
    float m_AutoFadeOutLength;
    float m_TargetWeight;
    UInt8 m_FlagsA;
    UInt8 m_FlagsB;
    int m_EventIndex;
    int m_DirtyMask;
    int m_WrapMode;
    float m_FadeSpeed;
    float m_SavedWrappedTime;
    float m_SavedWeight;
    // Counts writes of the time from outside the step (SetTime, a turn on an
    // event): a step keeps a time an event function wrote.
    UInt32 m_TimeWrites;
    std::pair<float, float> m_ClipRange;
    AnimationClip* m_Clip;

public:
    ListNode<AnimationState> m_ClipUserNode;

private:
    std::string m_Name;
    std::string m_ParentName;
    MixingTransforms m_MixingTransforms;
};
