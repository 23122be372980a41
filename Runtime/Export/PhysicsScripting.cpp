/*
 * Turns native physics results into script objects and runs the script's ray and capsule queries.
 * A query clears the script's hit record, calls the engine with its own RaycastHit, and copies
 * that over through ToScript only on a hit. Collisions and controller hits take another path:
 * InstallPhysicsScriptConverters registers two converters, which build managed objects field by
 * field without running a constructor. Native colliders and bodies are replaced by their managed
 * objects on the way out.
 */
#include "Runtime/Export/PhysicsScripting.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"

#include <cmath>

namespace
{
const float kMinimumDirection = 9.99999975e-6f;

MonoClass* EngineClass(const char* name)
{
    MonoManager* manager = MonoManagerInstance();
    return manager != nullptr ? manager->GetEngineClass(name, true) : nullptr;
}

// Writes a field of an object made without its constructor.
void SetField(MonoObject* object, const char* name, void* value)
{
    // For a value-type field mono takes the address of the value, for a reference field the object
    // pointer itself; that is why callers pass &velocity but body as it is. A class without the
    // named field is left unchanged.
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
    if (field != nullptr)
        mono_field_set_value(object, field, value);
}

MonoObject* Twin(Object* object)
{
    // Null stays null, so a collision with no rigidbody on the other side gives the script a null
    // reference.
    return object != nullptr ? ObjectToScriptingObject(object) : nullptr;
}

bool Direction(const Vector3f& direction, Vector3f& unit)
{
    const float length = Magnitude(direction);
    // The negated comparison also rejects a NaN length, which "length <= kMinimumDirection" would
    // let through. A direction of (0, 0, 2) gives the unit vector (0, 0, 1); the zero vector fails
    // and leaves unit unwritten.
    if (!(length > kMinimumDirection))
        return false;
    unit = direction / length;
    return true;
}

void ToScript(const RaycastHit& hit, ScriptRaycastHit& out)
{
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = int(hit.faceID);
    out.distance = hit.distance;
    out.uv = Vector2f(hit.u, hit.v);
    out.collider = Twin(hit.collider);
}

// The Collision of one receiver: the other body, its collider, the relative
// velocity (the other's minus the receiver's) and the contacts as seen from
// the receiver.
MonoObject* CollisionToScripting(const void* record)
{
    const Collision& collision = *static_cast<const Collision*>(record);
    MonoClass* collisionClass = EngineClass("Collision");
    MonoClass* contactClass = EngineClass("ContactPoint");
    if (collisionClass == nullptr || contactClass == nullptr)
        return nullptr;
    // One record serves both receivers. With flipped set the receiver is side B and the other side
    // is A; otherwise it is the reverse.
    const bool second = collision.flipped != 0;
    MonoObject* result = mono_object_new(mono_domain_get(), collisionClass);
    // The record holds A's velocity minus B's. For a stored (3, 0, 0), receiver B reads (3, 0, 0)
    // and receiver A reads (-3, 0, 0).
    Vector3f velocity = second ? collision.relativeVelocity : -collision.relativeVelocity;
    MonoObject* body = Twin(second ? collision.rigidbodyA : collision.rigidbodyB);
    MonoObject* collider = Twin(second ? collision.colliderA : collision.colliderB);
    SetField(result, "m_RelativeVelocity", &velocity);
    SetField(result, "m_Rigidbody", body);
    SetField(result, "m_Collider", collider);
    MonoArray* contacts = mono_array_new(mono_domain_get(), contactClass, collision.points.size());
    struct ScriptContact
    {
        // The order and size of these fields must match the managed ContactPoint, because the
        // elements are written through raw pointers with this struct's size as the stride.
        Vector3f point;
        Vector3f normal;
        MonoObject* thisCollider;
        MonoObject* otherCollider;
    };
    for (size_t i = 0; i < collision.points.size(); ++i)
    {
        const CollisionContact& point = collision.points[i];
        ScriptContact contact;
        contact.point = point.point;
        // The normal turns round and the two colliders swap together, so that thisCollider is the
        // receiver's in both cases.
        contact.normal = second ? -point.normal : point.normal;
        contact.thisCollider = Twin(second ? point.collider1 : point.collider0);
        contact.otherCollider = Twin(second ? point.collider0 : point.collider1);
        ScriptContact* element = reinterpret_cast<ScriptContact*>(mono_array_addr_with_size(contacts, sizeof(ScriptContact), i));
        *element = contact;
    }
    SetField(result, "m_Contacts", contacts);
    return result;
}

MonoObject* ControllerHitToScripting(const void* record)
{
    const ControllerHitRecord& hit = *static_cast<const ControllerHitRecord*>(record);
    MonoClass* hitClass = EngineClass("ControllerColliderHit");
    if (hitClass == nullptr)
        return nullptr;
    MonoObject* result = mono_object_new(mono_domain_get(), hitClass);
    // Local copies, since the record is const and SetField takes a plain pointer to the value.
    Vector3f point = hit.point, normal = hit.normal, direction = hit.moveDirection;
    float length = hit.moveLength;
    int push = 0;
    SetField(result, "m_Controller", Twin(hit.controller));
    SetField(result, "m_Collider", Twin(hit.collider));
    SetField(result, "m_Point", &point);
    SetField(result, "m_Normal", &normal);
    SetField(result, "m_MoveDirection", &direction);
    SetField(result, "m_MoveLength", &length);
    SetField(result, "m_Push", &push);
    return result;
}
} // namespace

void InstallPhysicsScriptConverters()
{
    // A converter receives an untyped pointer and casts it, so the class ID given here has to
    // belong to the record type that its converter expects.
    SetScriptMessageRecordConverter(CLASS_Collision, &CollisionToScripting);
    SetScriptMessageRecordConverter(CLASS_ControllerColliderHit, &ControllerHitToScripting);
}

PhysicsManager& ScriptPhysicsManager()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The raise does not return here, so the dereference below is reached only with a manager.
    if (manager == nullptr)
        RaiseNullException();
    return *manager;
}

bool ScriptRaycast(const Vector3f& origin, const Vector3f& direction, ScriptRaycastHit* hit, float distance,
                   int layerMask)
{
    // Cleared ahead of the early returns, so that a miss always leaves a null collider. The other
    // fields keep what the caller had in them.
    if (hit != nullptr)
        hit->collider = nullptr;
    Vector3f unit;
    if (!Direction(direction, unit))
        return false;
    PhysicsManager& manager = ScriptPhysicsManager();
    // Without a record to fill only yes or no matters, so any hit will do and the closest need not
    // be found. The mask is a set of bits: -1 from a script becomes 0xFFFFFFFF, with every bit
    // set.
    if (hit == nullptr)
        return manager.RaycastAny(origin, unit, distance, UInt32(layerMask));
    RaycastHit engineHit;
    if (!manager.RaycastClosest(origin, unit, distance, engineHit, UInt32(layerMask)))
        return false;
    ToScript(engineHit, *hit);
    return true;
}

MonoArray* RaycastHitListToScripting(const std::vector<RaycastHit>& hits)
{
    MonoClass* hitClass = EngineClass("RaycastHit");
    // A missing class raises instead of giving null, so callers always get an array back.
    if (hitClass == nullptr)
        RaiseNullException();
    MonoArray* array = mono_array_new(mono_domain_get(), hitClass, hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        ToScript(hits[i], *reinterpret_cast<ScriptRaycastHit*>(mono_array_addr_with_size(array, sizeof(ScriptRaycastHit), i)));
    return array;
}

MonoArray* ScriptRaycastAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask)
{
    Vector3f unit;
    // Too short a direction gives an empty array, not null, and does so before the manager is
    // asked for.
    if (!Direction(direction, unit))
        return RaycastHitListToScripting(std::vector<RaycastHit>());
    return RaycastHitListToScripting(ScriptPhysicsManager().RaycastAll(origin, unit, distance, UInt32(layerMask)));
}

bool ScriptCapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                       ScriptRaycastHit& hit, float distance, int layerMask)
{
    hit.collider = nullptr;
    Vector3f unit;
    if (!Direction(direction, unit))
        return false;
    // The engine fills its own record first, so the script's copy is touched only after a hit.
    RaycastHit engineHit;
    if (!ScriptPhysicsManager().CapsuleCast(point1, point2, radius, unit, distance, engineHit, UInt32(layerMask)))
        return false;
    ToScript(engineHit, hit);
    return true;
}

bool ScriptColliderRaycast(Collider& collider, const Vector3f& origin, const Vector3f& direction,
                           ScriptRaycastHit& hit, float distance)
{
    hit.collider = nullptr;
    RaycastHit engineHit;
    if (!collider.Raycast(origin, direction, distance, engineHit))
        return false;
    ToScript(engineHit, hit);
    return true;
}
