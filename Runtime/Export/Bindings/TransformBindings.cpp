// Internal calls of Transform: local and world position, rotation and scale,
// the hierarchy, and conversions between local and world space. Value types
// cross by reference; results of INTERNAL_CALL_ conversions come back through
// the trailing pointer.

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/Bindings/ScriptingReceiver.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cmath>

namespace
{
// Short form of the receiver conversion that the instance calls in this file start with. It
// returns a reference, so callers chain straight into the native method without a null check.
// Because it may raise, it belongs before any work that leaves something to release.
Transform& Self(MonoObject* self)
{
    return ScriptingReceiver<Transform>(self);
}

// Shared by nothing but GetChild, it keeps the range check next to the lookup. Valid indices run
// from 0 to the count minus one: with three children, 0 to 2 pass, while -1 and 3 raise. Without
// children every index raises.
Transform* ChildOrRaise(MonoObject* self, int index)
{
    Transform& transform = Self(self);
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseOrdelException("Transform child out of bounds");
    return transform.GetChild(index);
}
}

// The getters that return a value type follow this pattern: the caller supplies the storage, and
// the result is written only after Self has succeeded. A raise therefore leaves the caller's value
// as it was. The pointer itself is not checked.
void OrdelEngine_Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    *value = Self(self).GetPosition();
}

void OrdelEngine_Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    Self(self).SetPosition(*value);
}

void OrdelEngine_Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value)
{
    *value = Self(self).GetLocalPosition();
}

void OrdelEngine_Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value)
{
    Self(self).SetLocalPosition(*value);
}

void OrdelEngine_Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value)
{
    *value = Self(self).GetLocalEulerAngles();
}

void OrdelEngine_Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value)
{
    Self(self).SetLocalEulerAngles(*value);
}

void OrdelEngine_Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    *value = Self(self).GetRotation();
}

void OrdelEngine_Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    Self(self).SetRotation(*value);
}

void OrdelEngine_Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    *value = Self(self).GetLocalRotation();
}

void OrdelEngine_Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    Self(self).SetLocalRotation(*value);
}

void OrdelEngine_Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value)
{
    *value = Self(self).GetLocalScale();
}

void OrdelEngine_Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value)
{
    Self(self).SetLocalScale(*value);
}

MonoObject* OrdelEngine_Transform_get_parent(MonoObject* self)
{
    // GetParent returns a pointer, which is passed on unchecked, so a transform without a parent
    // is not treated as an error here.
    return ObjectToScriptingObject(Self(self).GetParent());
}

// Keeps the world pose; null detaches. Refusals (own descendant, prefab) are
// the hierarchy's.
void OrdelEngine_Transform_set_parent(MonoObject* self, MonoObject* value)
{
    Transform& transform = Self(self);
    // The new parent uses ScriptingArgumentToObject and not ScriptingReceiver, since null is a
    // valid argument here and must not raise. The result of Reparent is not passed on, so the
    // script has to read the parent back to learn whether the move took place.
    transform.Reparent(ScriptingArgumentToObject<Transform>(value), Transform::kKeepWorldPose);
}

void OrdelEngine_Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = Self(self).GetWorldToLocalMatrix();
}

void OrdelEngine_Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = Self(self).GetLocalToWorldMatrix();
}

// Only the world rotation changes. A target at the transform's own position
// changes nothing; a direction parallel to up turns +Z straight onto it.
void OrdelEngine_Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform& transform = Self(self);
    // Points from the transform to the target in world space, and is not normalized yet.
    const Vector3f direction = *worldPosition - transform.GetPosition();
    Quaternionf rotation;
    // The usual path: on success the rotation is filled in and the block is skipped. On failure
    // the block must either compute a rotation or return, because the variable holds nothing
    // usable until then.
    if (!LookRotationToQuaternion(direction, *worldUp, &rotation))
    {
        const float length = Magnitude(direction);
        // Written as a negated comparison so that a NaN length returns too, since any comparison
        // with NaN is false. It also keeps the division below away from zero. Returning here
        // leaves the transform untouched.
        if (!(length > 1e-5F))
            return;
        Matrix3x3f matrix;
        // Both vectors passed are unit length, hence the division. With the transform at the
        // origin, a target at (0, 5, 0) and up (0, 1, 0), the direction has length 5 and becomes
        // (0, 1, 0), so the result turns +Z onto +Y. Up plays no part in this branch, which leaves
        // the roll to the function.
        FromToRotationMatrix(Vector3f(0.0F, 0.0F, 1.0F), direction / length, matrix);
        rotation = MatrixToQuaternion(matrix);
    }
    transform.SetRotation(rotation);
}

void OrdelEngine_Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    *value = Self(self).TransformDirection(*direction);
}

void OrdelEngine_Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    *value = Self(self).InverseTransformDirection(*direction);
}

void OrdelEngine_Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).TransformPoint(*position);
}

void OrdelEngine_Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).InverseTransformPoint(*position);
}

MonoObject* OrdelEngine_Transform_get_root(MonoObject* self)
{
    // GetRoot returns a reference, so unlike the parent there is always an object to convert.
    return ObjectToScriptingObject(&Self(self).GetRoot());
}

int OrdelEngine_Transform_get_childCount(MonoObject* self)
{
    return Self(self).GetChildrenCount();
}

// The first child goes until none is left, each keeping its world pose.
void OrdelEngine_Transform_DetachChildren(MonoObject* self)
{
    Transform& transform = Self(self);
    // The count is read again on each pass because a successful Reparent removes the child from
    // the list. With three children it goes 3, 2, 1, 0, and index 0 is always the next one to
    // move.
    while (transform.GetChildrenCount() > 0)
    {
        Transform* child = transform.GetChild(0);
        // A child that can not leave (being destroyed, in a prefab) would
        // stay first for ever: stop instead.
        if (child == NULL || !child->Reparent(NULL, Transform::kKeepWorldPose))
            break;
    }
}

MonoObject* OrdelEngine_Transform_Find(MonoObject* self, MonoString* name)
{
    // Self runs before the name is converted, so a raise for a missing receiver can not happen
    // while the temporary string exists. That string lives until the end of the next statement,
    // which covers the whole of Find.
    Transform& transform = Self(self);
    return ObjectToScriptingObject(transform.Find(ScriptingStringToString(name).c_str()));
}

void OrdelEngine_Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value)
{
    *value = Self(self).GetLossyScale();
}

MonoBoolean OrdelEngine_Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    Transform& transform = Self(self);
    // The other transform is treated as a receiver as well: a null or destroyed one raises instead
    // of answering false. Self is resolved first, so when both are missing it is the one that
    // raises.
    return transform.IsChildOf(ScriptingReceiver<Transform>(parent)) ? 1 : 0;
}

MonoObject* OrdelEngine_Transform_GetChild(MonoObject* self, int index)
{
    return ObjectToScriptingObject(ChildOrRaise(self, index));
}

// Gives the same number as get_childCount; scripts can reach it under either name, so a change to
// one belongs in both.
int OrdelEngine_Transform_GetChildCount(MonoObject* self)
{
    return Self(self).GetChildrenCount();
}

void OrdelEngine_Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle)
{
    Self(self).RotateAround(*axis, angle);
}

void OrdelEngine_Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    Self(self).RotateAroundLocal(*axis, angle);
}

namespace
{
// A function above is registered by this file only through its entry here, so a new binding needs
// both. The matrices, the lossy scale, the root and the child count have getters but no setters.
const ScriptingInternalCall kTransformCalls[] = {
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_position),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_position),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localPosition),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_localPosition),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localEulerAngles),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_localEulerAngles),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_rotation),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_rotation),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localRotation),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_localRotation),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localScale),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_set_localScale),
    ORDEL_EXPORT_CALL(Transform, get_parent),
    ORDEL_EXPORT_CALL(Transform, set_parent),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_worldToLocalMatrix),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_localToWorldMatrix),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_LookAt),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_TransformDirection),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_InverseTransformDirection),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_TransformPoint),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_InverseTransformPoint),
    ORDEL_EXPORT_CALL(Transform, get_root),
    ORDEL_EXPORT_CALL(Transform, get_childCount),
    ORDEL_EXPORT_CALL(Transform, DetachChildren),
    ORDEL_EXPORT_CALL(Transform, Find),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_get_lossyScale),
    ORDEL_EXPORT_CALL(Transform, IsChildOf),
    ORDEL_EXPORT_CALL(Transform, GetChild),
    ORDEL_EXPORT_CALL(Transform, GetChildCount),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_RotateAround),
    ORDEL_EXPORT_CALL(Transform, INTERNAL_CALL_RotateAroundLocal),
};
}

void AppendTransformCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kTransformCalls));
}
