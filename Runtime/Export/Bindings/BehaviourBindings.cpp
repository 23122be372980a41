// Internal calls through which scripts control their own life: Behaviour,
// MonoBehaviour, ScriptableObject, Resources, and the operations scripts
// wait on (AsyncOperation, AssetBundleCreateRequest).

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/BindingSupport.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/Word.h"

MonoBoolean OrdelEngine_Behaviour_get_enabled(MonoObject* self)
{
    return ScriptingReceiver<Behaviour>(self).GetEnabled() ? 1 : 0;
}

void OrdelEngine_Behaviour_set_enabled(MonoObject* self, MonoBoolean value)
{
    ScriptingReceiver<Behaviour>(self).SetEnabled(value != 0);
}

// The engine makes the native behaviour when the component is added or
// loaded; the managed constructor has nothing to do.
void OrdelEngine_MonoBehaviour__ctor(MonoObject*)
{
}

// A null routine is refused before the receiver is looked at.
MonoObject* OrdelEngine_MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    if (routine == NULL)
        RaiseNullExceptionFormatted("(null)");
    return ScriptingReceiver<MonoBehaviour>(self).StartCoroutineManaged(routine);
}

void OrdelEngine_MonoBehaviour_set_useGUILayout(MonoObject* self, MonoBoolean value)
{
    ScriptingReceiver<MonoBehaviour>(self).SetUseGUILayout(value != 0);
}

void OrdelEngine_ScriptableObject__ctor(MonoObject* self)
{
    CreateScriptableObjectFromScripting(self);
}

MonoObject* OrdelEngine_Resources_Load(MonoString* path, MonoReflectionType* type)
{
    if (type == NULL)
        RaiseNullExceptionFormatted("(null)");
    MonoClass* klass = ScriptingTypeToClass(type);
    ResourceManager* resources = GetResourceManagerPtr();
    if (resources == NULL || klass == NULL)
        return NULL;
    ResourceManager::range entries = resources->GetPathRange(ToLower(ScriptingStringToString(path)));
    for (ResourceManager::iterator entry = entries.first; entry != entries.second; ++entry)
    {
        Object* object = entry->second.Resolve();
        MonoObject* twin = ObjectToScriptingObject(object);
        if (twin == NULL)
            continue;
        MonoObject* taken = NULL;
        if (ScriptingClassIsSubclassOf(mono_object_get_class(twin), klass, true))
            taken = twin;
        else if (Ordel::GameObject* gameObject = dynamic_pptr_cast<Ordel::GameObject>(object))
            taken = GetComponentOfScriptingType(*gameObject, klass);
        if (taken == NULL)
            continue;
        resources->PreloadDependencies(object->GetInstanceID());
        return taken;
    }
    return NULL;
}

MonoArray* OrdelEngine_Resources_FindObjectsOfTypeAll(MonoReflectionType* type)
{
    return FindAllObjectsOfType(ScriptingTypeToClass(type), 2);
}

// The native object goes at once without destroy messages; its instance ID
// stays, so a later use of a file asset's wrapper loads it again. Only a
// loaded object is unloaded (an unloaded one is not loaded just for that).
void OrdelEngine_Resources_UnloadAsset(MonoObject* assetToUnload)
{
    if (assetToUnload == NULL)
        return;
    Object* object = static_cast<Object*>(GetScriptingObjectCachedPtr(assetToUnload));
    if (object == NULL)
        object = Object::FindLoadedObject(GetScriptingObjectInstanceID(assetToUnload));
    UnloadAssetFromScripting(object);
}

namespace
{
// The operation held by a managed AsyncOperation (its first field).
AsyncOperation** OperationField(MonoObject* self)
{
    const int offset = GetFirstInstanceFieldOffset(mono_object_get_class(self));
    return offset >= 0 ? reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(self) + offset) : NULL;
}

// A script can make an AsyncOperation with new: it holds no operation, and
// its calls raise instead of reading through a null pointer.
AsyncOperation& OperationReceiver(MonoObject* self)
{
    AsyncOperation** field = OperationField(self);
    if (field == NULL || *field == NULL)
        RaiseNullException();
    return **field;
}
}

MonoBoolean OrdelEngine_AsyncOperation_get_isDone(MonoObject* self)
{
    return OperationReceiver(self).IsDone() ? 1 : 0;
}

// From the finaliser: the holder's reference goes back, once.
void OrdelEngine_AsyncOperation_InternalDestroy(MonoObject* self)
{
    AsyncOperation** field = OperationField(self);
    if (field == NULL || *field == NULL)
        return;
    AsyncOperation* operation = *field;
    *field = NULL;
    operation->Release();
}

MonoObject* OrdelEngine_AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    AssetBundleCreateRequest* request = dynamic_cast<AssetBundleCreateRequest*>(&OperationReceiver(self));
    return request != NULL ? InstanceIDToScriptingObjectResolve(request->GetAssetBundleInstanceID()) : NULL;
}

namespace
{
const ScriptingInternalCall kBehaviourCalls[] = {
    ORDEL_EXPORT_CALL(Behaviour, get_enabled),
    ORDEL_EXPORT_CALL(Behaviour, set_enabled),
};
// The runtime's constructor name ".ctor" is no macro token.
const ScriptingInternalCall kMonoBehaviourCalls[] = {
    ORDEL_EXPORT_CALL(MonoBehaviour, StartCoroutine_Auto),
    ORDEL_EXPORT_CALL(MonoBehaviour, set_useGUILayout),
    {"OrdelEngine.MonoBehaviour::.ctor", (const void*)&OrdelEngine_MonoBehaviour__ctor},
};
const ScriptingInternalCall kScriptableObjectCalls[] = {
    {"OrdelEngine.ScriptableObject::.ctor", (const void*)&OrdelEngine_ScriptableObject__ctor},
};
const ScriptingInternalCall kResourcesCalls[] = {
    ORDEL_EXPORT_CALL(Resources, Load),
    ORDEL_EXPORT_CALL(Resources, FindObjectsOfTypeAll),
    ORDEL_EXPORT_CALL(Resources, UnloadAsset),
};
const ScriptingInternalCall kAsyncOperationCalls[] = {
    ORDEL_EXPORT_CALL(AsyncOperation, InternalDestroy),
    ORDEL_EXPORT_CALL(AsyncOperation, get_isDone),
};
const ScriptingInternalCall kAssetBundleCreateRequestCalls[] = {
    ORDEL_EXPORT_CALL(AssetBundleCreateRequest, get_assetBundle),
};
}

void AppendBehaviourCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kBehaviourCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kMonoBehaviourCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kScriptableObjectCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kResourcesCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kAsyncOperationCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kAssetBundleCreateRequestCalls));
}
