// Clip events: while a state advances, the events between its old and new
// clip time are fired in the direction of play. Each fires the function of
// its name on every script of the animated game object. A fired function may
// change the state (its time, its speed, the direction of play): the walk
// notices and stops, or turns and puts the state on the event.

#include "Runtime/Animation/Animation.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptEventCall.h"

using namespace Ordel;

namespace
{
int SpeedSign(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }

// Calls the event's function on every script behaviour of the component's
// game object, in component order (disabled ones too). False, calling
// nothing, when the game object is not active.
bool FireEvent(AnimationEvent& event, AnimationState& state, Animation& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    ScriptEventArguments arguments;
    arguments.stringParameter = event.data.c_str();
    arguments.floatParameter = event.floatParameter;
    arguments.intParameter = event.intParameter;
    arguments.objectInstanceID = event.objectReferenceParameter.GetInstanceID();
    arguments.eventRecord = &event;
    // A function may add or remove components: the list is read by index.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(gameObject->GetComponentPtrAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        event.firingState = &state;
        CallScriptEventFunction(*behaviour, event.functionName.c_str(), arguments);
        event.firingState = nullptr;
        if (gameObject->IsDestroying())
            break;
    }
    return true;
}
} // namespace

AnimationState::WalkResult AnimationState::FireEvents(float to, bool forward, Animation& component, float baseClipTime,
                                                      double baseTime, bool reversed)
{
    AnimationClip::Events& events = m_Clip->GetEvents();
    const int count = int(events.size());
    const float startTime = m_WrappedTime;
    const float startSpeed = m_Speed;

    if (GetCursorState() == kCursorInvalid)
    {
        int found = forward ? count : -1;
        if (forward)
        {
            for (int i = 0; i < count; ++i)
                if (events[size_t(i)].time >= startTime)
                {
                    found = i;
                    break;
                }
        }
        else
        {
            for (int i = count - 1; i >= 0; --i)
                if (events[size_t(i)].time <= startTime)
                {
                    found = i;
                    break;
                }
        }
        m_EventIndex = found;
        SetCursorState(found >= 0 && found < count ? kCursorValid : kCursorNotFound);
    }

    ObjectSurvivalWatch watch(component);
    while (m_EventIndex >= 0 && m_EventIndex < count)
    {
        // Events exactly at the window end fire in this pass.
        AnimationEvent& event = events[size_t(m_EventIndex)];
        if (forward ? event.time > to : event.time < to)
            return kWalkReachedEnd;
        const float eventTime = event.time;
        FireEvent(event, *this, component);
        if (watch.IsGone())
            return kWalkComponentGone;
        if (m_Clip == nullptr)
            return kWalkChanged;
        if (GetCursorState() == kCursorInvalid)
        {
            // The function set the time, or only changed the sign of the speed?
            if (SpeedSign(m_Speed) == SpeedSign(startSpeed) || m_WrappedTime != startTime)
                return kWalkChanged;
            m_WrappedTime = eventTime;
            const double delta = double(eventTime) - double(baseClipTime);
            m_Time = reversed ? baseTime - delta : baseTime + delta;
            ++m_TimeWrites;
            if (m_Speed == 0.0f)
                SetCursorState(kCursorParked);
            else
            {
                m_EventIndex += forward ? -1 : 1;
                SetCursorState(kCursorValid);
            }
            return kWalkChanged;
        }
        m_EventIndex += forward ? 1 : -1;
    }
    return kWalkReachedEnd;
}
