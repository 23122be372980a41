// Internal calls of Component and Transform: a component's transform and the
// transform's local rotation, what a script needs to turn its object.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

// Lets a script reach a component's transform and read or set that transform's local rotation. A
// component leads to its game object, and the game object to the transform, which goes back as a
// managed object. Rotations cross through pointers supplied by the caller. Each call resolves its
// native object first and raises when there is none, so nothing is read or written for a missing
// one.
MonoObject* OrdelEngine_Component_InternalGetTransform(MonoObject* self)
{
    Ordel::Component* component = ScriptingObjectToObject<Ordel::Component>(self);
    if (component == NULL)
        RaiseNullException();
    Ordel::GameObject* gameObject = component->GetGameObjectPtr();
    // A live component can still lack a game object. This separate check gives that case its own
    // message and keeps the next line from using a null pointer.
    if (gameObject == NULL)
        RaiseNullExceptionFormatted("The component is not attached to any game object!");
    return ObjectToScriptingObject(gameObject->GetTransformPtr());
}

void OrdelEngine_Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    Transform* transform = ScriptingObjectToObject<Transform>(self);
    if (transform == NULL)
        RaiseNullException();
    *value = transform->GetLocalRotation();
}

void OrdelEngine_Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    Transform* transform = ScriptingObjectToObject<Transform>(self);
    if (transform == NULL)
        RaiseNullException();
    transform->SetLocalRotation(*value);
}

namespace
{
const ScriptingInternalCall kComponentCalls[] = {
    ORDEL_EXPORT_CALL(Component, InternalGetTransform),
};
const ScriptingInternalCall kTransformCalls[] = {
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localRotation),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_localRotation),
};
}

void AppendTransformCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kComponentCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kTransformCalls));
}
