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
    ScriptingEventLease lease(record, true);
    MonoObject* event = lease.Get();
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

namespace
{
// The kept Events: layout, repaint and input, then the same for the windows pass.
const int kEventSlotCount = 6;
struct EventSlot
{
    uint32_t handle;
    bool inUse;
};
EventSlot gEventSlots[kEventSlotCount];

int EventSlotFor(const InputEventRecord& record, bool windowsPass)
{
    const int kind = record.type == kGUILayout ? 0 : record.type == kGUIRepaint ? 1 : 2;
    return windowsPass ? kind + 3 : kind;
}

// The slot's object, made (or made again when the assemblies were loaded
// again and Event is another class) on first use.
MonoObject* KeptEvent(EventSlot& slot)
{
    const CommonScriptingClasses* common = Common();
    if (common == nullptr || common->event == nullptr)
        return nullptr;
    MonoObject* event = GetScriptingHandleTarget(slot.handle);
    if (event != nullptr && mono_object_get_class(event) == common->event)
        return event;
    FreeScriptingHandle(slot.handle);
    slot.handle = 0;
    event = mono_object_new(mono_domain_get(), common->event);
    if (event != nullptr)
        slot.handle = NewPinnedScriptingHandle(event);
    return event;
}
} // namespace

ScriptingEventLease::ScriptingEventLease(const InputEventRecord& record, bool windowsPass) : m_Event(nullptr), m_Slot(-1)
{
    EventSlot& slot = gEventSlots[EventSlotFor(record, windowsPass)];
    if (slot.inUse)
    {
        m_Event = CreateScriptingEvent(record);
        return;
    }
    m_Event = KeptEvent(slot);
    if (m_Event == nullptr)
        return;
    slot.inUse = true;
    m_Slot = EventSlotFor(record, windowsPass);
    RecordToScriptingEvent(record, m_Event);
}

ScriptingEventLease::~ScriptingEventLease()
{
    if (m_Slot >= 0)
        gEventSlots[m_Slot].inUse = false;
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
