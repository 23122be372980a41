/*
 * Turns queued input and one repaint per DispatchFrameDrawEvent call into script calls, both
 * through DispatchEvent. There the receivers are collected, a layout pass lets each one choose its
 * depth, and the sorted dispatch list is walked forwards for input or backwards for a repaint. The
 * layout pass must come first because it builds the list that the focus update and both walks
 * read. Scripts are reached through a table of function pointers, whose entries are tested for
 * null before use.
 */
#include "Runtime/GUI/GUIEventRouter.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/GameCode/UserAuthorizationManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/StableSort.h"

#include <algorithm>

namespace
{
GUIEventRouter* gRouter = nullptr;
// Held outside the router, so the installed calls outlive DestroyGUIEventRouter and serve the next
// instance too.
GUIScriptCalls gCalls;

Behaviour* FindBehaviour(int instanceID)
{
    // ID 0 means no behaviour. An object that is no longer loaded, or isn't a Behaviour, also
    // gives null, so callers must test the result.
    return instanceID != 0 ? dynamic_pptr_cast<Behaviour>(Object::FindLoadedObject(instanceID)) : nullptr;
}
}

GUIEventRouter::GUIEventRouter()
    : m_Depth(1), m_MouseUsed(false), m_DidGUIWindowsEatLastEvent(false), m_InRepaintPass(false), m_HasKeyboardControl(false),
      m_KeyboardDirection(0), m_PressedButtons(0), m_CursorFlashStartTime(0.0f), m_KeyboardFocusInstanceID(0),
      m_CurrentBehaviourID(0)
{
}

GUIEventRouter::~GUIEventRouter()
{
    m_Behaviours.Clear();
}

GUIEventRouter& GUIEventRouterInstance()
{
    if (gRouter == nullptr)
        gRouter = new GUIEventRouter();
    return *gRouter;
}

GUIEventRouter* GUIEventRouterInstancePtr()
{
    // Doesn't create the router, unlike GUIEventRouterInstance; null before first use and after
    // destruction.
    return gRouter;
}

void DestroyGUIEventRouter()
{
    delete gRouter;
    gRouter = nullptr;
}

void GUIEventRouter::SetScriptCalls(const GUIScriptCalls& calls)
{
    gCalls = calls;
}

const GUIScriptCalls& GUIEventRouter::GetScriptCalls()
{
    return gCalls;
}

Behaviour* GUIEventRouter::GetCurrentBehaviour() const
{
    return FindBehaviour(m_CurrentBehaviourID);
}

void GUIEventRouter::SetMouseUsed(bool used)
{
    if (m_InRepaintPass)
        m_MouseUsed = used;
}

bool GUIEventRouter::CurrentScriptHasKeyboardFocus() const
{
    // The test against 0 matters: with no current behaviour and no focus, both IDs are 0 and would
    // compare equal.
    return m_CurrentBehaviourID != 0 && m_CurrentBehaviourID == m_KeyboardFocusInstanceID;
}

// ---------------------------------------------------------------------------
// Queue

void GUIEventRouter::QueueEvent(const InputEventRecord& event)
{
    // Moves aren't queued. They only replace the current event, from which the frame's repaint
    // takes its pointer position.
    if (event.type == kGUIMouseMove)
    {
        m_CurrentEvent = event;
        return;
    }
    if (event.type == kGUIIgnore)
        return;
    // Button indices outside the mask change nothing.
    if ((event.type == kGUIMouseDown || event.type == kGUIMouseUp) && event.button >= 0 && event.button < 32)
    {
        // One bit per held button: pressing button 1 sets 2 and releasing it clears that bit.
        // AnyTouchesOnScreen is true while any bit is set.
        if (event.type == kGUIMouseDown)
            m_PressedButtons |= 1u << event.button;
        else
            m_PressedButtons &= ~(1u << event.button);
    }
    // A click, release or key press restarts the cursor's flash time.
    if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
        if (TimeManager* time = GetTimeManagerPtr())
            m_CursorFlashStartTime = float(time->GetRealtimeSinceStartup());
    m_CurrentEvent = event;
    m_EventQueue.push_back(event);
}

void GUIEventRouter::DispatchQueuedEvents()
{
    while (!m_EventQueue.empty())
    {
        // Copied and removed before the dispatch, because a script may queue events while it runs.
        // Those are appended and handled by this same loop.
        InputEventRecord event = m_EventQueue.front();
        m_EventQueue.pop_front();
        DispatchEvent(event, true);
    }
}

void GUIEventRouter::DispatchFrameDrawEvent()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    // Works on a copy, so the repaint type and a pointer moved by cursor lock don't get into
    // m_CurrentEvent.
    InputEventRecord event = m_CurrentEvent;
    event.type = kGUIRepaint;
    DispatchEvent(event, false);
}

// ---------------------------------------------------------------------------
// Dispatch

bool GUIEventRouter::DispatchToWindows(const InputEventRecord& event)
{
    // Cleared before the call, so a value set while the windows run is still there afterwards.
    m_DidGUIWindowsEatLastEvent = false;
    return gCalls.dispatchToWindows != nullptr && gCalls.dispatchToWindows(event);
}

bool GUIEventRouter::DispatchToBehaviour(const DispatchEntry& entry, const InputEventRecord& event, bool windows)
{
    Behaviour* behaviour = FindBehaviour(entry.instanceID);
    if (behaviour == nullptr || gCalls.callOnGUI == nullptr)
        return false;
    // Set before the script runs, since GetCurrentBehaviour and the keyboard focus query read it
    // during the call.
    m_CurrentBehaviourID = entry.instanceID;
    return gCalls.callOnGUI(*behaviour, event, true, windows, 0);
}

// Behaviours without layout get the event at once; the others are collected.
bool GUIEventRouter::CollectReceivers(InputEventRecord& event, Behaviour* dialog)
{
    m_Receivers.clear();
    // An authorization dialog takes the event alone: no listed behaviour is called, whether it
    // uses layout or not.
    if (dialog != nullptr)
    {
        m_Receivers.push_back(dialog->GetInstanceID());
        return true;
    }
    SafeIterator<BehaviourList> it(m_Behaviours);
    while (it.Next())
    {
        Behaviour& behaviour = **it;
        // Without a usesLayout callback, all behaviours count as layout users.
        if (gCalls.usesLayout == nullptr || gCalls.usesLayout(behaviour))
        {
            m_Receivers.push_back(behaviour.GetInstanceID());
            continue;
        }
        // Reset before each script call, so one behaviour's depth or keyboard flag doesn't carry
        // over to the next.
        m_Depth = 1;
        m_HasKeyboardControl = false;
        m_CurrentBehaviourID = behaviour.GetInstanceID();
        // The result is dropped: behaviours without layout can't stop the event and take no part
        // in depth order.
        if (gCalls.callOnGUI != nullptr)
            gCalls.callOnGUI(behaviour, event, false, false, 0);
    }
    // False when no behaviour uses layout; DispatchEvent then ends without a layout pass, windows
    // or a focus change.
    return !m_Receivers.empty();
}

void GUIEventRouter::RunLayoutPass(InputEventRecord& event)
{
    // Changes the caller's event; DispatchEvent restores the type afterwards.
    event.type = kGUILayout;
    DispatchToWindows(event);
    m_DispatchList.clear();
    size_t called = 0;
    for (int id : m_Receivers)
    {
        Behaviour* behaviour = FindBehaviour(id);
        if (behaviour == nullptr)
            continue;
        ++called;
        m_Depth = 1;
        m_HasKeyboardControl = false;
        m_CurrentBehaviourID = id;
        // The windows flag goes with the last receiver: of three live ones, the third call gets
        // true.
        if (gCalls.callOnGUI != nullptr)
            gCalls.callOnGUI(*behaviour, event, true, called == m_Receivers.size(), 0);
        // Read after the call, because the script sets its depth and keyboard flag while it runs.
        // The default depth is 1.
        m_DispatchList.push_back(DispatchEntry{m_Depth, id, m_HasKeyboardControl});
    }
    // Lower depths come first and count as topmost. The sort must be stable so that equal depths
    // keep their list order: depths 1, 0, 1 give the second behaviour, then the first, then the
    // third.
    StableSortInPlace(m_DispatchList.begin(), m_DispatchList.end(),
                      [](const DispatchEntry& a, const DispatchEntry& b) { return a.depth < b.depth; });
}

void GUIEventRouter::UpdateKeyboardFocus()
{
    // Focus stays put while its behaviour is loaded and took part in this layout pass. Otherwise
    // it goes to the topmost entry, or to 0 if the list is empty.
    if (FindBehaviour(m_KeyboardFocusInstanceID) != nullptr)
        for (const DispatchEntry& entry : m_DispatchList)
            if (entry.instanceID == m_KeyboardFocusInstanceID)
                return;
    m_KeyboardFocusInstanceID = m_DispatchList.empty() ? 0 : m_DispatchList.front().instanceID;
}

// Input, topmost first; the windows come before the first entry of depth 1
// or more (else the last). True when somebody used the event.
bool GUIEventRouter::DispatchInput(const InputEventRecord& event)
{
    const size_t n = m_DispatchList.size();
    // For depths -1, 0, 1, 2 the index becomes 2, so the windows are asked after the first two
    // entries. If no depth reaches 1, they come just before the last entry. With an empty list the
    // loop below doesn't run and the windows aren't asked.
    size_t windowsIndex = n == 0 ? 0 : n - 1;
    for (size_t i = 0; i < n; ++i)
        if (m_DispatchList[i].depth >= 1)
        {
            windowsIndex = i;
            break;
        }
    bool used = false;
    for (size_t i = 0; i < n && !used; ++i)
    {
        if (i == windowsIndex && DispatchToWindows(event))
        {
            used = true;
            break;
        }
        used = DispatchToBehaviour(m_DispatchList[i], event, i == windowsIndex);
    }
    // A press that nobody used takes keyboard control away from whichever control had it.
    if (event.type == kGUIMouseDown && !used && gCalls.setKeyboardControl != nullptr)
        gCalls.setKeyboardControl(0);
    // Accumulates over several clicks; the next repaint clears it.
    if (event.type == kGUIMouseDown || event.type == kGUIMouseUp)
        m_MouseUsed = m_MouseUsed || used;
    return used;
}

// Repaint, bottom first: every behaviour; one call carries the windows.
void GUIEventRouter::DispatchRepaint(const InputEventRecord& event)
{
    // Opens SetMouseUsed to scripts, which is ignored outside this pass. The flag starts at false,
    // so its value afterwards reflects this repaint.
    m_InRepaintPass = true;
    m_MouseUsed = false;
    DispatchToWindows(event);
    const size_t n = m_DispatchList.size();
    bool windowsGiven = false;
    for (size_t k = n; k-- > 0;)
    {
        const size_t count = n - k;
        // Picks the same entry as DispatchInput. Walking depths -1, 0, 1, 2 backwards, index 2 is
        // the first whose upper neighbour has depth 0 or less, so it carries the windows. The
        // count test comes first because at k = 0 there is no entry k - 1 to read.
        const bool windows = !windowsGiven && (count == n || m_DispatchList[k - 1].depth <= 0);
        windowsGiven = windowsGiven || windows;
        DispatchToBehaviour(m_DispatchList[k], event, windows);
    }
    m_InRepaintPass = false;
}

void GUIEventRouter::DispatchEvent(InputEventRecord& event, bool queued)
{
    Behaviour* dialog = dynamic_pptr_cast<Behaviour>(GetUserAuthorizationManager().GetDialogBehaviour());
    if (m_Behaviours.empty() && dialog == nullptr)
    {
        m_MouseUsed = false;
        return;
    }
    if (ScreenManager* screen = GetScreenManagerPtr())
        if (screen->GetLockCursor())
            event.mousePosition = Vector2f(-10000.0f, -10000.0f);
    // Saved because the layout pass overwrites the type; the walk over the list needs the incoming
    // one back.
    const int incomingType = event.type;
    int tabDirection = 0;
    if (incomingType == kGUIKeyDown && (event.character == 9 || event.character == 25))
    {
        // Shift alone decides the direction: -1 with it, 1 without. The search begins before the
        // layout pass so that it covers both passes.
        tabDirection = (event.modifiers & kGUIModifierShift) != 0 ? -1 : 1;
        if (gCalls.beginTabControlSearch != nullptr)
            gCalls.beginTabControlSearch();
    }
    if (!CollectReceivers(event, dialog))
        return;
    RunLayoutPass(event);
    UpdateKeyboardFocus();
    event.type = incomingType;
    bool used = false;
    if (queued)
        used = DispatchInput(event);
    else
        DispatchRepaint(event);
    // The tab moves keyboard control only if no script used the key itself.
    if (tabDirection != 0 && !used && gCalls.endTabControlSearch != nullptr)
        gCalls.endTabControlSearch(tabDirection);
}
