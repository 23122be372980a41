#pragma once

// The meeting point of the native GUI and the managed GUI: managed Event
// objects made from and read back into native event records, and the calls
// the event router makes into the managed GUI (the windows pass, the Tab
// search, clearing keyboard control) through the methods the engine looks up
// by name.

#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/Mono/MonoIncludes.h"

// A new managed Event holding a copy of the record (without command name);
// null without the engine assembly.
MonoObject* CreateScriptingEvent(const InputEventRecord& record);
// The managed Event's fields into the record (its command name stays) and back.
void ScriptingEventToRecord(MonoObject* event, InputEventRecord& record);
void RecordToScriptingEvent(const InputEventRecord& record, MonoObject* event);
int GetScriptingEventType(MonoObject* event);

// The managed Event of one GUI pass, holding a copy of the record: one object
// kept per kind of pass (layout, repaint, input; each also for the windows
// pass) and refilled for every pass, so steady frames make no Event. A pass
// that begins while its kind's object is still in use (a dispatch inside a
// pass) gets a new object. Null without the engine assembly.
class ScriptingEventLease
{
public:
    ScriptingEventLease(const InputEventRecord& record, bool windowsPass);
    ~ScriptingEventLease();
    ScriptingEventLease(const ScriptingEventLease&) = delete;
    ScriptingEventLease& operator=(const ScriptingEventLease&) = delete;

    MonoObject* Get() const { return m_Event; }

private:
    MonoObject* m_Event;
    int m_Slot; // -1 for an object of its own
};

// SetBeginGUIArguments then BeginGUI; false when either is missing.
bool BeginScriptGUI(MonoObject* event, int skinMode, int instanceID, bool useLayout, MonoObject* idList);

// The router's calls into scripts: the windows pass, Tab search and keyboard
// control through the managed GUI, and the behaviour calls given here.
GUIScriptCalls MakeScriptGUIRouterCalls(bool (*callOnGUI)(Behaviour&, const InputEventRecord&, bool, bool, int),
                                        bool (*usesLayout)(Behaviour&));
