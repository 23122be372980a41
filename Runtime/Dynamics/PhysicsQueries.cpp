// Ray casts and capsule sweeps against the dynamics scene.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"

#include <cmath>

// The hit must have its shape set, because the collider is read straight through it. The cast
// relies on the shape's userData holding a Collider pointer or null.
void FromKitHit(const physicskit::RaycastHit& kitHit, RaycastHit& hit)
{
    hit.point = FromKit(kitHit.worldImpact);
    hit.normal = FromKit(kitHit.worldNormal);
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.u = kitHit.u;
    hit.v = kitHit.v;
    hit.collider = static_cast<Collider*>(kitHit.shape->userData);
}

namespace
{

physicskit::Ray KitRay(const Vector3f& origin, const Vector3f& direction)
{
    physicskit::Ray ray;
    ray.orig = ToKit(origin);
    ray.dir = ToKit(direction);
    return ray;
}

// Turns the kit's callback for each hit into engine records. It only borrows the vector, which
// must outlive the cast; RaycastAll hands it the member buffer.
class HitCollector : public physicskit::RaycastReport
{
public:
    explicit HitCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const physicskit::RaycastHit& kitHit) override
    {
        RaycastHit hit;
        FromKitHit(kitHit, hit);
        m_Hits.push_back(hit);
        // True lets the kit go on to the next hit, which RaycastAll needs to gather them all.
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};
} // namespace

bool PhysicsManager::RaycastClosest(const Vector3f& origin, const Vector3f& direction, float distance, RaycastHit& hit,
                                    UInt32 layerMask) const
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return false;
    physicskit::RaycastHit kitHit;
    if (scene->raycastClosestShape(KitRay(origin, direction), physicskit::kAllShapes, kitHit, layerMask,
                                   KitRayDistance(distance)) == nullptr)
        return false;
    // Reached only on a hit: a miss or an absent scene returns earlier and leaves the caller's
    // record untouched.
    FromKitHit(kitHit, hit);
    return true;
}

bool PhysicsManager::RaycastAny(const Vector3f& origin, const Vector3f& direction, float distance,
                                UInt32 layerMask) const
{
    physicskit::Scene* scene = GetDynamicsScene();
    return scene != nullptr && scene->raycastAnyShape(KitRay(origin, direction), physicskit::kAllShapes, layerMask,
                                                      KitRayDistance(distance));
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Vector3f& origin, const Vector3f& direction,
                                                          float distance, UInt32 layerMask)
{
    // Cleared before the scene is looked up, so a call without a scene returns an empty list and
    // not the previous call's hits. A caller that needs two results at once must copy the first.
    m_RaycastAllHits.clear();
    if (physicskit::Scene* scene = GetDynamicsScene())
    {
        HitCollector collector(m_RaycastAllHits);
        scene->raycastAllShapes(KitRay(origin, direction), collector, physicskit::kAllShapes, layerMask,
                                KitRayDistance(distance));
    }
    return m_RaycastAllHits;
}

bool PhysicsManager::CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                                 const Vector3f& direction, float distance, RaycastHit& hit, UInt32 layerMask) const
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return false;
    physicskit::Capsule capsule;
    capsule.p0 = ToKit(point1);
    capsule.p1 = ToKit(point2);
    capsule.radius = radius;
    // An unbounded sweep reaches a million units.
    const float d = std::isinf(distance) && distance > 0.0f ? 1000000.0f : distance;
    physicskit::SweepHit sweep;
    if (scene->linearCapsuleSweep(capsule, ToKit(direction * d), physicskit::kSweepStatics | physicskit::kSweepDynamics,
                                  &sweep, 1, layerMask) == 0)
        return false;
    hit.collider = static_cast<Collider*>(sweep.hitShape->userData);
    hit.point = FromKit(sweep.point);
    hit.normal = FromKit(sweep.normal);
    hit.faceID = sweep.faceIndex;
    // The sweep's t is a fraction of the motion vector, so it is scaled back to a length: with d =
    // 10 and t = 0.25 the distance is 2.5. That is in world units only if the direction has unit
    // length.
    hit.distance = sweep.t * d;
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}

bool PhysicsManager::Raycast(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask)
{
    const float length = Magnitude(direction);
    // The negated test refuses a NaN length as well as a near-zero one, before the division below.
    if (!(length > 1e-5f))
        return false;
    // Scaling the direction to unit length keeps the distance in world units: (0, 0, 5) becomes
    // (0, 0, 1). A mask of -1 converts to all 32 layer bits set.
    return RaycastAny(origin, direction / length, distance, UInt32(layerMask));
}
