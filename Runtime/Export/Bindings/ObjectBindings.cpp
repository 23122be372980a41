// Internal calls of Object: equality, names, cloning, destruction and
// searches by type.

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/BindingSupport.h"

#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingQueries.h"

namespace
{
// The Object converter: any engine object.
Object& ObjectReceiver(MonoObject* self)
{
    // A reference leaves the callers no null to test, so they use the result at once. Calls that
    // must cope with an absent object use ScriptingArgumentToObject instead and work with a
    // pointer.
    return ScriptingReceiver<Object>(self);
}

// The modes of FindAllObjectsOfType.
enum { kFindSceneObjects = 1, kFindAllObjects = 2 };
}

// Two live wrappers compare by instance ID after two cached-pointer tests; a
// wrapper without a cached pointer takes the full test (which may load an
// unloaded asset).
MonoBoolean OrdelEngine_Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs)
{
    // The null tests come first because the cached pointer is read from the wrapper itself. If any
    // of the four tests fails, for example when lhs is null, the decision falls to
    // CompareScriptingObjects.
    if (lhs != NULL && rhs != NULL && GetScriptingObjectCachedPtr(lhs) != NULL && GetScriptingObjectCachedPtr(rhs) != NULL)
        return GetScriptingObjectInstanceID(lhs) == GetScriptingObjectInstanceID(rhs) ? 1 : 0;
    return CompareScriptingObjects(lhs, rhs) ? 1 : 0;
}

MonoString* OrdelEngine_Object_get_name(MonoObject* self)
{
    return CreateScriptingString(ObjectReceiver(self).GetName());
}

void OrdelEngine_Object_set_name(MonoObject* self, MonoString* value)
{
    Object& object = ObjectReceiver(self);
    // The converted text is held for this statement only, so SetName must not keep the pointer
    // after it returns.
    object.SetName(ScriptingStringToString(value).c_str());
}

void OrdelEngine_Object_set_hideFlags(MonoObject* self, int value)
{
    ObjectReceiver(self).SetHideFlags(value);
}

// A destroyed object answers "null" instead of raising.
MonoString* OrdelEngine_Object_ToString(MonoObject* self)
{
    return CreateScriptingStringFromStd(ObjectToString(ScriptingArgumentToObject<Object>(self)));
}

MonoObject* OrdelEngine_Object_Internal_CloneSingle(MonoObject* data)
{
    return ObjectToScriptingObject(CloneNamed(ObjectReceiver(data)));
}

MonoObject* OrdelEngine_Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position,
                                                                        const Quaternionf* rotation)
{
    // The pose arrives by pointer and is dereferenced here, so both position and rotation must
    // point at valid values.
    return ObjectToScriptingObject(CloneWithPose(ObjectReceiver(data), *position, *rotation));
}

void OrdelEngine_Object_Destroy(MonoObject* object, float delay)
{
    // Only the instance ID and the delay are handed on; the native object is not resolved here. A
    // null argument becomes ID 0.
    DestroyObjectFromScripting(object != NULL ? GetScriptingObjectInstanceID(object) : 0, delay);
}

// The flag for assets is read and has no effect.
void OrdelEngine_Object_DestroyImmediate(MonoObject* object, MonoBoolean)
{
    // An argument that resolves to no native object ends the call quietly, with nothing raised
    // here.
    if (Object* native = ScriptingArgumentToObject<Object>(object))
        DestroyObjectFromScriptingImmediate(native);
}

void OrdelEngine_Object_DontDestroyOnLoad(MonoObject* target)
{
    if (Object* object = ScriptingArgumentToObject<Object>(target))
        DontDestroyOnLoad(object);
}

MonoArray* OrdelEngine_Object_FindObjectsOfType(MonoReflectionType* type)
{
    return FindAllObjectsOfType(ScriptingTypeToClass(type), kFindSceneObjects);
}

MonoArray* OrdelEngine_Object_FindSceneObjectsOfType(MonoReflectionType* type)
{
    // Uses the same mode as FindObjectsOfType, so for one type both calls run the same search.
    return FindAllObjectsOfType(ScriptingTypeToClass(type), kFindSceneObjects);
}

namespace
{
// A new internal call needs both a function with the OrdelEngine_Object_ prefix and an entry here.
const ScriptingInternalCall kObjectCalls[] = {
    ORDEL_EXPORT_CALL(Object, CompareBaseObjects),
    ORDEL_EXPORT_CALL(Object, get_name),
    ORDEL_EXPORT_CALL(Object, set_name),
    ORDEL_EXPORT_CALL(Object, set_hideFlags),
    ORDEL_EXPORT_CALL(Object, ToString),
    ORDEL_EXPORT_CALL(Object, Internal_CloneSingle),
    ORDEL_EXPORT_CALL(Object, INTERNAL_CALL_Internal_InstantiateSingle),
    ORDEL_EXPORT_CALL(Object, Destroy),
    ORDEL_EXPORT_CALL(Object, DestroyImmediate),
    ORDEL_EXPORT_CALL(Object, DontDestroyOnLoad),
    ORDEL_EXPORT_CALL(Object, FindObjectsOfType),
    ORDEL_EXPORT_CALL(Object, FindSceneObjectsOfType),
};
}

void AppendObjectCalls(ExportCallTableList& tables)
{
    // The table has static storage, so it stays valid for as long as the list may refer to it.
    tables.push_back(ORDEL_EXPORT_TABLE(kObjectCalls));
}
