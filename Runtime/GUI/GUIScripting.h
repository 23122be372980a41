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

// SetBeginGUIArguments then BeginGUI; false when either is missing.
bool BeginScriptGUI(MonoObject* event, int skinMode, int instanceID, bool useLayout, MonoObject* idList);

// The router's calls into scripts: the windows pass, Tab search and keyboard
// control through the managed GUI, and the behaviour calls given here.
GUIScriptCalls MakeScriptGUIRouterCalls(bool (*callOnGUI)(Behaviour&, const InputEventRecord&, bool, bool, int),
                                        bool (*usesLayout)(Behaviour&));
