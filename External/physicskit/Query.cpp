/*
 * Answers ray and convex sweep queries in two stages. VisitShapes sends a BroadphaseWalk through
 * the broadphase; it filters the candidates and offers each accepted shape to a visitor, which
 * runs the exact test. The visitor answers with the distance still worth searching: a smaller
 * value shortens the tests that follow, and zero or less ends the walk. The public raycasts must
 * pass PrepareRay first, because the walk and the visitors measure distances along a unit
 * direction.
 */
#include "External/physicskit/KitInternal.h"

#include <algorithm>
#include <cmath>

namespace physicskit
{
namespace
{
// Adapts the broadphase's object callback to per-shape visits. The limit in m_lambda_max can only
// shrink, and once stopped is set no further shape reaches the visitor.
struct BroadphaseWalk : btBroadphaseRayCallback
{
    BroadphaseWalk(const SceneImpl& scene, const btVector3& dir, float length, unsigned types, unsigned groups,
                   bool rays, const ActorImpl* ignore, SceneImpl::ShapeVisitor& visitor)
        : scene(scene), types(types), groups(groups), rays(rays), ignore(ignore), visitor(visitor)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A zero component gets a huge finite inverse instead of a division by zero. For the
            // others, -0.5 gives an inverse of -2 and a sign of 1, which tells the box test which
            // side is met first.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool Wanted(const ShapeImpl& shape) const
    {
        const unsigned kind = shape.GetActorImpl().isDynamic() ? kDynamicShapes : kStaticShapes;
        // groups holds one bit per shape group: with groups = 8 only group 3 passes, since 8 >> 3
        // is 1. Group numbers must stay below 32 for the shift to be defined.
        if ((types & kind) == 0 || ((groups >> shape.getGroup()) & 1u) == 0)
            return false;
        // Rays obey the shape's own raycast flag, so a trigger can be hit by them. Other queries
        // ignore that flag and skip triggers instead.
        if (rays)
            return shape.getFlag(kShapeDisableRaycasting) == 0;
        return !shape.IsTrigger();
    }

    void Offer(ShapeImpl& shape)
    {
        if (stopped || !Wanted(shape))
            return;
        // With a limit of 10, an answer of 4 means later shapes are tested up to 4 only. The min
        // below keeps a visitor that answers with its full range from widening the limit again.
        const float length = visitor.Visit(shape, m_lambda_max);
        if (length <= 0.0f)
            stopped = true;
        else
            m_lambda_max = std::min(m_lambda_max, length);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // Guards the visitor even if the broadphase goes on calling after a false return.
        if (stopped)
            return false;
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // User index 2 marks an object that stands for a single shape, and 1 an object that stands
        // for a whole actor. The user pointer's real type depends on this, so the index must be
        // checked before the cast.
        if (object->getUserIndex() == 2)
        {
            ShapeImpl* shape = static_cast<ShapeImpl*>(object->getUserPointer());
            if (&shape->GetActorImpl() != ignore)
                Offer(*shape);
        }
        else if (object->getUserIndex() == 1)
        {
            const ActorImpl* actor = static_cast<const ActorImpl*>(object->getUserPointer());
            // True keeps the walk going; skipping the ignored actor must not end the query.
            if (actor == ignore)
                return true;
            // Triggers among an actor's shapes are passed over here; they are offered only through
            // an object of their own.
            for (ShapeImpl* shape : actor->GetShapeImpls())
                if (!shape->IsTrigger())
                    Offer(*shape);
        }
        return !stopped;
    }

    const SceneImpl& scene;
    unsigned types;
    unsigned groups;
    bool rays;
    const ActorImpl* ignore;
    SceneImpl::ShapeVisitor& visitor;
    bool stopped = false;
};

// Keeps the nearest hit and shortens the walk to it. A hit at distance 0 ends the walk, as nothing
// can be nearer.
struct ClosestRay : SceneImpl::ShapeVisitor
{
    ClosestRay(const btVector3& from, const btVector3& dir) : from(from), dir(dir) {}
    float Visit(ShapeImpl& shape, float length) override
    {
        RaycastHit hit;
        // The null check lets the first hit in without reading an unset distance. On equal
        // distances the shape visited first stays.
        if (shape.RaycastWorld(from, dir, length, hit) && (best.shape == nullptr || hit.distance < best.distance))
        {
            best = hit;
            return hit.distance;
        }
        return length;
    }
    btVector3 from, dir;
    RaycastHit best;
};

struct AnyRay : SceneImpl::ShapeVisitor
{
    AnyRay(const btVector3& from, const btVector3& dir) : from(from), dir(dir) {}
    float Visit(ShapeImpl& shape, float length) override
    {
        RaycastHit hit;
        // Overwriting found on each visit is sound only because a hit returns 0, which ends the
        // walk before another shape could reset it.
        found = shape.RaycastWorld(from, dir, length, hit);
        return found ? 0.0f : length;
    }
    btVector3 from, dir;
    bool found = false;
};

// Collects one hit per shape struck, in walk order. It answers with the full distance so that no
// hit shortens the search for the rest.
struct AllRay : SceneImpl::ShapeVisitor
{
    AllRay(const btVector3& from, const btVector3& dir, float maxDist) : from(from), dir(dir), maxDist(maxDist) {}
    float Visit(ShapeImpl& shape, float) override
    {
        RaycastHit hit;
        if (shape.RaycastWorld(from, dir, maxDist, hit))
            hits.push_back(hit);
        return maxDist;
    }
    btVector3 from, dir;
    float maxDist;
    std::vector<RaycastHit> hits;
};

// Keeps the earliest contact of a sweep against one shape, which may report several, for example
// one per triangle.
struct SweepCallback : btCollisionWorld::ConvexResultCallback
{
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        if (result.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = result.m_hitFraction;
            // A normal given in the hit object's space is rotated to world space; only the basis
            // applies, because a direction has no position.
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            point = result.m_hitPointLocal;
            // Shape info can be absent, and a negative triangle index would turn into a huge
            // unsigned number, so both cases give face 0.
            face = result.m_localShapeInfo != nullptr ? unsigned(std::max(0, result.m_localShapeInfo->m_triangleIndex)) : 0u;
        }
        return m_closestHitFraction;
    }
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    unsigned face = 0;
};

// Sweeps the cast shape against each offered shape and keeps the nearest hits in the caller's
// array, sorted by distance. The array must hold maxHits entries and maxHits must be at least 1,
// since maxHits - 1 is computed unsigned.
struct SweepVisitor : SceneImpl::ShapeVisitor
{
    SweepVisitor(const btConvexShape& cast, const btTransform& from, const btVector3& dir, float length,
                 SceneImpl::SweepResult* results, unsigned maxHits)
        : cast(cast), from(from), dir(dir), length(length), results(results), maxHits(maxHits)
    {
    }
    // The shortened limit is ignored: each sweep covers the full length, so hit fractions share
    // one scale. A fraction of 0.25 over a length of 8 is a distance of 2.
    float Visit(ShapeImpl& shape, float) override
    {
        btTransform to = from;
        to.setOrigin(from.getOrigin() + dir * length);
        SweepCallback callback;
        // A temporary object carries just this shape and its world transform, so one shape of an
        // actor is tested apart from its siblings.
        btCollisionObject target;
        target.setCollisionShape(shape.GetCollisionShape());
        target.setWorldTransform(shape.GetWorldTransform());
        btCollisionWorld::objectQuerySingle(&cast, from, to, &target, shape.GetCollisionShape(),
                                            target.getWorldTransform(), callback, 0.0f);
        if (!callback.hasHit())
            return length;
        SceneImpl::SweepResult hit;
        hit.shape = &shape;
        hit.distance = callback.m_closestHitFraction * length;
        hit.point = callback.point;
        // Points from the hit shape towards the swept one.
        hit.normal = callback.normal.length2() > 1e-12f ? callback.normal.normalized() : -dir;
        hit.face = callback.face;
        // Keep the nearest maxHits, sorted.
        unsigned at = count;
        // With 1, 3, 5 stored and maxHits 3, a hit at 2 gets at = 1; 3 moves to the last place, 5
        // drops out, and the array becomes 1, 2, 3. Equal distances keep their arrival order.
        while (at > 0 && results[at - 1].distance > hit.distance)
            --at;
        if (at >= maxHits)
            return length;
        const unsigned last = std::min(count, maxHits - 1);
        for (unsigned i = last; i > at; --i)
            results[i] = results[i - 1];
        results[at] = hit;
        count = std::min(count + 1, maxHits);
        // Once the array is full, only something nearer than its last entry matters, so the walk
        // shrinks to that distance. The small margin also keeps the answer above zero when that
        // entry is at distance 0, which would otherwise stop the walk.
        return count == maxHits ? results[count - 1].distance + 1e-4f : length;
    }
    const btConvexShape& cast;
    btTransform from;
    btVector3 dir;
    float length;
    SceneImpl::SweepResult* results;
    unsigned maxHits;
    unsigned count = 0;
};

// Converts and checks a ray, giving a unit direction and the clamped length. The outputs are
// usable only when it returns true; from and dir are written even on failure.
bool PrepareRay(const SceneImpl& scene, const Ray& ray, float maxDist, btVector3& from, btVector3& dir, float& length)
{
    from = ToBt(ray.orig);
    dir = ToBt(ray.dir);
    if (!IsFinite(ray.orig) || !IsFinite(ray.dir) || dir.length2() < 1e-12f)
        return false;
    // Written as a negation so that NaN is refused too.
    if (!(maxDist > 0.0f))
    {
        PK_ERROR(kErrorInvalidParameter, "Scene: the maximum distance of a ray must be above 0");
        return false;
    }
    dir.normalize();
    length = scene.ClampQueryLength(from, maxDist);
    return true;
}
} // namespace

// Expects a unit dir. boxMin and boxMax are the extents around the moving point: zero for a ray,
// the cast shape's bounds for a sweep.
void SceneImpl::VisitShapes(const btVector3& from, const btVector3& dir, float length, const btVector3& boxMin,
                            const btVector3& boxMax, unsigned types, unsigned groups, bool rays, const ActorImpl* ignore,
                            ShapeVisitor& visitor) const
{
    BroadphaseWalk walk(*this, dir, length, types, groups, rays, ignore, visitor);
    m_Broadphase->rayTest(from, from + dir * length, walk, boxMin, boxMax);
}

// Passes rays = false, so triggers are skipped and the raycast-disable flag has no effect. Takes
// an already prepared direction, and leaves hit untouched on a miss.
bool SceneImpl::RaycastSolid(const btVector3& from, const btVector3& dir, float length, unsigned groups,
                             const ActorImpl* ignore, RaycastHit& hit) const
{
    ClosestRay visitor(from, dir);
    VisitShapes(from, dir, length, btVector3(0, 0, 0), btVector3(0, 0, 0), kAllShapes, groups, false, ignore, visitor);
    if (visitor.best.shape == nullptr)
        return false;
    hit = visitor.best;
    return true;
}

Shape* SceneImpl::raycastClosestShape(const Ray& ray, ShapesType types, RaycastHit& hit, unsigned groups,
                                      float maxDist) const
{
    btVector3 from, dir;
    float length;
    if (!PrepareRay(*this, ray, maxDist, from, dir, length))
        return nullptr;
    ClosestRay visitor(from, dir);
    VisitShapes(from, dir, length, btVector3(0, 0, 0), btVector3(0, 0, 0), types, groups, true, nullptr, visitor);
    if (visitor.best.shape == nullptr)
        return nullptr;
    hit = visitor.best;
    return hit.shape;
}

bool SceneImpl::raycastAnyShape(const Ray& ray, ShapesType types, unsigned groups, float maxDist) const
{
    btVector3 from, dir;
    float length;
    if (!PrepareRay(*this, ray, maxDist, from, dir, length))
        return false;
    AnyRay visitor(from, dir);
    VisitShapes(from, dir, length, btVector3(0, 0, 0), btVector3(0, 0, 0), types, groups, true, nullptr, visitor);
    return visitor.found;
}

unsigned SceneImpl::raycastAllShapes(const Ray& ray, RaycastReport& report, ShapesType types, unsigned groups,
                                     float maxDist) const
{
    btVector3 from, dir;
    float length;
    if (!PrepareRay(*this, ray, maxDist, from, dir, length))
        return 0;
    // Uses the clamped length, not maxDist, so the exact tests cover the same stretch as the walk.
    AllRay visitor(from, dir, length);
    VisitShapes(from, dir, length, btVector3(0, 0, 0), btVector3(0, 0, 0), types, groups, true, nullptr, visitor);
    // The kit reports every hit nearest first.
    std::stable_sort(visitor.hits.begin(), visitor.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    unsigned count = 0;
    for (const RaycastHit& hit : visitor.hits)
    {
        // The hit at which the report asks to stop is counted as well: if the second of five is
        // refused, the result is 2.
        ++count;
        if (!report.onHit(hit))
            break;
    }
    return count;
}

unsigned SceneImpl::SweepConvex(const btConvexShape& cast, const btTransform& from, const btVector3& dir, float length,
                                unsigned types, unsigned groups, const ActorImpl* ignore, SweepResult* results,
                                unsigned maxHits) const
{
    if (maxHits == 0 || !(length > 0.0f))
        return 0;
    // The bounds are taken without the translation because the walk already starts at the shape's
    // origin; including it would offset the box twice.
    btTransform rotationOnly(from.getBasis(), btVector3(0, 0, 0));
    btVector3 boxMin, boxMax;
    cast.getAabb(rotationOnly, boxMin, boxMax);
    SweepVisitor visitor(cast, from, dir, length, results, maxHits);
    VisitShapes(from.getOrigin(), dir, length, boxMin, boxMax, types, groups, false, ignore, visitor);
    return visitor.count;
}

// Sweeps a capsule along motion by building a matching Bullet shape, then converts the sorted
// results. Invalid input or almost no motion gives 0 hits.
unsigned SceneImpl::linearCapsuleSweep(const Capsule& capsule, const Vec3& motion, unsigned flags, SweepHit* hits,
                                       unsigned maxHits, unsigned groups) const
{
    if (!IsFinite(capsule.p0) || !IsFinite(capsule.p1) || !IsFinite(motion) || !(capsule.radius >= 0.0f) ||
        hits == nullptr || maxHits == 0)
        return 0;
    const btVector3 p0 = ToBt(capsule.p0);
    const btVector3 p1 = ToBt(capsule.p1);
    btVector3 dir = ToBt(motion);
    const float requested = dir.length();
    if (requested < 1e-12f)
        return 0;
    dir /= requested;
    const btVector3 segment = p1 - p0;
    const float segmentLength = segment.length();
    const float radius = std::max(capsule.radius, 1e-4f);
    btTransform start(btQuaternion::getIdentity(), (p0 + p1) * 0.5f);
    std::unique_ptr<btConvexShape> cast;
    // A segment this short has no dependable direction to align with, so the capsule becomes a
    // sphere.
    if (segmentLength < 1e-6f)
        cast = std::make_unique<btSphereShape>(radius);
    else
    {
        // Bullet's capsule lies along y and its height is the distance between the end sphere
        // centres, which is the segment length without the radius.
        cast = std::make_unique<btCapsuleShape>(radius, segmentLength);
        start.setRotation(ArcBetween(btVector3(0, 1, 0), segment / segmentLength));
    }
    const float length = ClampQueryLength(start.getOrigin(), requested);
    std::vector<SweepResult> results(maxHits);
    // The masked sweep flags are used directly as shape type bits, so their values have to agree
    // with kStaticShapes and kDynamicShapes.
    const unsigned count = SweepConvex(*cast, start, dir, length, flags & (kSweepStatics | kSweepDynamics), groups,
                                       nullptr, results.data(), maxHits);
    for (unsigned i = 0; i < count; ++i)
    {
        hits[i].hitShape = results[i].shape;
        // t is a fraction of the requested motion, not of the clamped one: a request of 10 clamped
        // to 8 with a hit at 4 gives 0.4.
        hits[i].t = results[i].distance / requested;
        hits[i].point = FromBt(results[i].point);
        // Flips a normal that points along the motion, so callers get one that opposes it.
        hits[i].normal = FromBt(results[i].normal.dot(dir) > 0.0f ? -results[i].normal : results[i].normal);
        hits[i].faceIndex = results[i].face;
    }
    return count;
}
} // namespace physicskit
