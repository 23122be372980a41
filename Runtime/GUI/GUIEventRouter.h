#pragma once

// The switchboard of the immediate-mode GUI: receives the input events the
// platform layer produces, queues them, and once a frame passes every queued
// event and a final repaint to each enabled behaviour with an OnGUI method. It
// orders the behaviours and the in-game windows, runs a layout pass before
// every event, stops an event's dispatch as soon as somebody uses it, tracks
// keyboard focus, and keeps the shared GUI state the managed GUI reads and
// writes through internal calls.
//
// The calls into scripts go through GUIScriptCalls, which the scripting layer
// installs (the router sits below it).

#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Utilities/LinkedList.h"

#include <deque>
#include <vector>

class Behaviour;

struct GUIScriptCalls
{
    // A behaviour's OnGUI pass for the event; true when the event was used.
    bool (*callOnGUI)(Behaviour& behaviour, const InputEventRecord& event, bool layout, bool windows, int skinMode) = nullptr;
    // Whether the behaviour runs a layout pass (its use-GUI-layout flag).
    bool (*usesLayout)(Behaviour& behaviour) = nullptr;
    // The in-game windows' pass for the event; true when the event was used.
    bool (*dispatchToWindows)(const InputEventRecord& event) = nullptr;
    void (*beginTabControlSearch)() = nullptr;
    void (*endTabControlSearch)(int direction) = nullptr;
    // Gives keyboard control to the control ID (0 clears it).
    void (*setKeyboardControl)(int controlID) = nullptr;
};

class GUIEventRouter
{
public:
    typedef List<Behaviour> BehaviourList;

    GUIEventRouter();
    ~GUIEventRouter();

    void QueueEvent(const InputEventRecord& event);
    void DispatchQueuedEvents();
    void DispatchFrameDrawEvent();
    void DispatchEvent(InputEventRecord& event, bool queued);
    // Links a behaviour's GUI list node (last).
    void AddBehaviour(ListNode<Behaviour>& node) { m_Behaviours.PushBack(node); }
    BehaviourList& GetBehaviours() { return m_Behaviours; }

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    // Only while a repaint is dispatched.
    void SetMouseUsed(bool used);
    bool GetMouseUsed() const { return m_MouseUsed; }
    void SetDidGUIWindowsEatLastEvent(bool eaten) { m_DidGUIWindowsEatLastEvent = eaten; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_DidGUIWindowsEatLastEvent; }
    void SetKeyboardScriptInstanceID(int instanceID) { m_KeyboardFocusInstanceID = instanceID; }
    int GetKeyboardScriptInstanceID() const { return m_KeyboardFocusInstanceID; }
    bool CurrentScriptHasKeyboardFocus() const;
    int GetKeyboardDirection() const { return m_KeyboardDirection; }
    void SetKeyboardDirection(int direction) { m_KeyboardDirection = direction; }
    // Sets the flag whatever the argument.
    void SetHasKeyboardControl(bool) { m_HasKeyboardControl = true; }
    float GetCursorFlashOffset() const { return m_CursorFlashStartTime; }
    bool AnyTouchesOnScreen() const { return m_PressedButtons != 0; }
    bool IsInRepaintPass() const { return m_InRepaintPass; }
    const InputEventRecord& GetCurrentEvent() const { return m_CurrentEvent; }
    size_t GetQueuedEventCount() const { return m_EventQueue.size(); }
    const std::deque<InputEventRecord>& GetQueuedEvents() const { return m_EventQueue; }
    // The behaviour whose OnGUI runs (left set after the dispatch), or null.
    Behaviour* GetCurrentBehaviour() const;

    static void SetScriptCalls(const GUIScriptCalls& calls);
    static const GUIScriptCalls& GetScriptCalls();

private:
    // Behaviours are kept by instance ID and looked up again before each
    // call: a script may destroy another behaviour while the event is routed.
    struct DispatchEntry
    {
        int depth;
        int instanceID;
        bool hasKeyboardControl;
    };

    bool DispatchToWindows(const InputEventRecord& event);
    bool DispatchToBehaviour(const DispatchEntry& entry, const InputEventRecord& event, bool windows);
    bool CollectReceivers(InputEventRecord& event, Behaviour* dialog);
    void RunLayoutPass(InputEventRecord& event);
    void UpdateKeyboardFocus();
    bool DispatchInput(const InputEventRecord& event);
    void DispatchRepaint(const InputEventRecord& event);

    BehaviourList m_Behaviours;
    std::deque<InputEventRecord> m_EventQueue;
    int m_Depth;
    bool m_MouseUsed;
    bool m_DidGUIWindowsEatLastEvent;
    bool m_InRepaintPass;
    std::vector<DispatchEntry> m_DispatchList;
    std::vector<int> m_Receivers; // instance IDs of the current event's layout behaviours
    bool m_HasKeyboardControl;
    int m_KeyboardDirection;
    uint32_t m_PressedButtons;
    float m_CursorFlashStartTime;
    InputEventRecord m_CurrentEvent;
    int m_KeyboardFocusInstanceID;
    int m_CurrentBehaviourID;
};

GUIEventRouter& GUIEventRouterInstance();
GUIEventRouter* GUIEventRouterInstancePtr();
void DestroyGUIEventRouter();
