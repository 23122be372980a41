#include "Runtime/GUI/GUIState.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Mono/MonoManager.h"

int IDList::CalculateNextFromHintList(int hint)
{
    for (size_t i = idx; i < entries.size(); ++i)
    {
        if (entries[i].hint != hint)
            continue;
        idx = uint32_t(i + 1);
        if (entries[i].id != 0)
            return entries[i].id;
        break;
    }
    GUIState& state = GUIStateInstance();
    const int id = state.nextControlID++;
    entries.push_back(Entry{hint, id});
    idx = uint32_t(entries.size());
    return id;
}

void IDList::SkipToControlID(int id)
{
    for (size_t i = idx; i < entries.size(); ++i)
        if (entries[i].id == id)
        {
            idx = uint32_t(i);
            return;
        }
}

GUIState& GUIStateInstance()
{
    static GUIState state;
    return state;
}

namespace
{
MonoClass* IDListClass()
{
    MonoManager* manager = MonoManagerInstance();
    return manager != nullptr ? manager->GetCommonClasses().idList : nullptr;
}
}

bool IsIDListTwinValid(const IDList& list)
{
    MonoClass* klass = IDListClass();
    if (klass == nullptr || list.twin.scriptingHandle == 0)
        return false;
    // A twin of classes that an earlier load of the assemblies made is not
    // this load's IDList.
    MonoObject* twin = GetScriptingHandleTarget(list.twin.scriptingHandle);
    return twin != nullptr && mono_object_get_class(twin) == klass;
}

MonoObject* GetIDListTwin(IDList& list)
{
    MonoClass* klass = IDListClass();
    if (klass == nullptr)
        return nullptr;
    if (list.twin.scriptingHandle != 0)
    {
        if (IsIDListTwinValid(list))
            return GetScriptingHandleTarget(list.twin.scriptingHandle);
        FreePinnedScriptingWrapper(&list.twin);
    }
    list.twin.scriptingHandle = NewPinnedScriptingWrapper(&list, klass);
    return list.twin.scriptingHandle != 0 ? GetScriptingHandleTarget(list.twin.scriptingHandle) : nullptr;
}

MonoObject* GetWindowsIDListTwin()
{
    return GetIDListTwin(GUIStateInstance().windowsIDList);
}

void FreeGUIIDList(IDList& list)
{
    if (list.twin.scriptingHandle != 0)
        FreePinnedScriptingWrapper(&list.twin);
    list.entries.clear();
    list.entries.shrink_to_fit();
    list.idx = 0;
}
