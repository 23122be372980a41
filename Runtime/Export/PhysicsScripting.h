#pragma once

// The script side of physics: the script records of hits, collisions and
// controller hits, and the query helpers behind the Physics bindings.

#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <vector>

// The script struct RaycastHit, field for field: the engine's hit record with
// the managed collider where the engine has its own.
struct ScriptRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int faceID;
    float distance;
    Vector2f uv;
    MonoObject* collider;
};

// Converts the collision and controller-hit records of physics messages
// into their script objects; the player installs them with the engine API.
void InstallPhysicsScriptConverters();

// The ray queries as scripts ask them: a direction not longer than 1e-5
// misses without asking the kit; otherwise it is normalised.
bool ScriptRaycast(const Vector3f& origin, const Vector3f& direction, ScriptRaycastHit* hit, float distance,
                   int layerMask);
MonoArray* ScriptRaycastAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask);
bool ScriptCapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                       ScriptRaycastHit& hit, float distance, int layerMask);
bool ScriptColliderRaycast(Collider& collider, const Vector3f& origin, const Vector3f& direction,
                           ScriptRaycastHit& hit, float distance);
// A new script array of RaycastHit from engine hits.
MonoArray* RaycastHitListToScripting(const std::vector<RaycastHit>& hits);
// The physics manager, or a null-reference exception when there is none.
PhysicsManager& ScriptPhysicsManager();
