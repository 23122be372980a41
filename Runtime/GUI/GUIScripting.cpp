#include "Runtime/GUI/GUIScripting.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"

#include <cstring>

namespace
{
const CommonScriptingClasses* Common()
{
    MonoManager* manager = MonoManagerInstance();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

int EventDataOffset()
{
    const CommonScriptingClasses* common = Common();
    return common != nullptr && common->event != nullptr ? GetFirstInstanceFieldOffset(common->event) : -1;
}

bool WindowsPass(const InputEventRecord& record)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->beginWindows == nullptr)
        return false;
    MonoObject* event = CreateScriptingEvent(record);
    MonoObject* windows = GetWindowsIDListTwin();
    if (event == nullptr || !BeginScriptGUI(event, 0, 0, true, windows))
        return false;
    int skinMode = 0, owner = 0;
    void* arguments[] = {&skinMode, windows, &owner};
    CallStaticMethodLogged(common->beginWindows, arguments);
    return GetScriptingEventType(event) == kGUIUsed;
}

void BeginTabControlSearch()
{
    const CommonScriptingClasses* common = Common();
    if (common != nullptr && common->beginTabControlSearch != nullptr)
        CallStaticMethodLogged(common->beginTabControlSearch, nullptr);
}

void EndTabControlSearch(int direction)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->endTabControlSearch == nullptr)
        return;
    void* arguments[] = {&direction};
    CallStaticMethodLogged(common->endTabControlSearch, arguments);
}

void SetKeyboardControl(int controlID)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->internalSetKeyboardControl == nullptr)
        return;
    void* arguments[] = {&controlID};
    CallStaticMethodLogged(common->internalSetKeyboardControl, arguments);
}
} // namespace

MonoObject* CreateScriptingEvent(const InputEventRecord& record)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->event == nullptr)
        return nullptr;
    MonoObject* event = mono_object_new(mono_domain_get(), common->event);
    if (event != nullptr)
        RecordToScriptingEvent(record, event);
    return event;
}

void RecordToScriptingEvent(const InputEventRecord& record, MonoObject* event)
{
    const int offset = EventDataOffset();
    if (event == nullptr || offset < 0)
        return;
    // The plain fields, then a null command name: it stays native.
    char* data = reinterpret_cast<char*>(event) + offset;
    std::memcpy(data, &record, kManagedEventPlainBytes);
    char* const noCommand = nullptr;
    std::memcpy(data + kManagedEventPlainBytes, &noCommand, sizeof(noCommand));
}

void ScriptingEventToRecord(MonoObject* event, InputEventRecord& record)
{
    const int offset = EventDataOffset();
    if (event == nullptr || offset < 0)
        return;
    std::memcpy(static_cast<void*>(&record), reinterpret_cast<const char*>(event) + offset, kManagedEventPlainBytes);
}

int GetScriptingEventType(MonoObject* event)
{
    const int offset = EventDataOffset();
    if (event == nullptr || offset < 0)
        return kGUIIgnore;
    int32_t type;
    std::memcpy(&type, reinterpret_cast<const char*>(event) + offset, sizeof(type));
    return type;
}

bool BeginScriptGUI(MonoObject* event, int skinMode, int instanceID, bool useLayout, MonoObject* idList)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->setBeginGUIArguments == nullptr || common->beginGUI == nullptr)
        return false;
    MonoBoolean layout = useLayout;
    void* arguments[] = {event, &skinMode, &instanceID, &layout, idList};
    CallStaticMethodLogged(common->setBeginGUIArguments, arguments);
    CallStaticMethodLogged(common->beginGUI, nullptr);
    return true;
}

GUIScriptCalls MakeScriptGUIRouterCalls(bool (*callOnGUI)(Behaviour&, const InputEventRecord&, bool, bool, int),
                                        bool (*usesLayout)(Behaviour&))
{
    GUIScriptCalls calls;
    calls.callOnGUI = callOnGUI;
    calls.usesLayout = usesLayout;
    calls.dispatchToWindows = &WindowsPass;
    calls.beginTabControlSearch = &BeginTabControlSearch;
    calls.endTabControlSearch = &EndTabControlSearch;
    calls.setKeyboardControl = &SetKeyboardControl;
    return calls;
}
