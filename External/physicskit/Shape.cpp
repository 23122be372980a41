/*
 * Turns shape descriptions into Bullet collision shapes and keeps them in step with their actor. A
 * solid shape becomes a child of the actor's compound, while a trigger gets a ghost object of its
 * own in the world. Changes of size or trigger state detach the shape, rebuild or reclassify it
 * and attach it again, since Bullet keeps plain pointers to what is attached. The shape also
 * supplies volume, inertia and ray hits from its own stored sizes and meshes.
 */
#include "External/physicskit/KitInternal.h"
#include "External/physicskit/RayTests.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace physicskit
{
namespace
{
const float kPi = 3.14159265358979f;

// A box may have zero half extents, but a radius or height must be above 0. A type outside the
// list is not valid.
bool SizeIsValid(const ShapeDesc& desc)
{
    switch (desc.type)
    {
        case kShapeBox:
            return IsFinite(desc.dimensions) && desc.dimensions.x >= 0.0f && desc.dimensions.y >= 0.0f &&
                   desc.dimensions.z >= 0.0f;
        case kShapeSphere:
            return std::isfinite(desc.radius) && desc.radius > 0.0f;
        case kShapeCapsule:
            return std::isfinite(desc.radius) && desc.radius > 0.0f && std::isfinite(desc.height) && desc.height > 0.0f;
        case kShapeConvex:
            return desc.convexMesh != nullptr;
        case kShapeMesh:
            return desc.triangleMesh != nullptr;
    }
    return false;
}

// Box margins stay inside the box, so a thin box keeps its size.
float BoxMargin(const Vec3& halfExtents)
{
    // At most 0.04, and at most half of the thinnest half extent: 1 x 0.05 x 1 gets 0.025, a unit
    // box 0.04, and a flat box with a zero side gets 0.
    float smallest = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
    return std::max(0.0f, std::min(0.04f, smallest * 0.5f));
}

// Nearest triangle hit of a ray in mesh space.
struct NearestTriangle : btTriangleRaycastCallback
{
    // Keeping the unflipped normal makes it follow the triangle's winding even when the ray comes
    // from behind, so RaycastWorld can turn it by the mesh flag alone.
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_KeepUnflippedNormal)
    {
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override
    {
        if (fraction < bestFraction)
        {
            bestFraction = fraction;
            bestNormal = normal;
            bestTriangle = triangle;
        }
        // Bullet takes the returned fraction as its new limit, so triangles farther away are
        // skipped from then on.
        return fraction;
    }
    // Hits have fractions from 0 to 1, so the first one always beats 2. A bestTriangle still at -1
    // means that nothing was hit.
    float bestFraction = 2.0f;
    btVector3 bestNormal{0, 0, 0};
    int bestTriangle = -1;
};
} // namespace

bool ShapeDesc::isValid() const
{
    // Groups must fit a 32-bit mask. For the skin width -1 is the only negative value allowed, and
    // NaN fails both comparisons.
    if (!IsFinite(localPose) || group > 31 || materialIndex == 0xFFFFu || !(skinWidth == -1.0f || skinWidth >= 0.0f))
        return false;
    return SizeIsValid(*this);
}

// Takes a slot and builds the Bullet shape but does not put it into the actor; AttachToActor does
// that separately. The description must already be valid, because a convex or mesh type uses its
// mesh pointer without a check.
ShapeImpl::ShapeImpl(ActorImpl& actor, const ShapeDesc& desc)
    : m_Actor(actor), m_Type(desc.type), m_Flags(desc.flags), m_Group(desc.group), m_Material(desc.materialIndex),
      m_LocalPose(ToBt(desc.localPose)), m_Skeleton(desc.ccdSkeleton), m_Dimensions(desc.dimensions),
      m_Radius(desc.radius), m_Height(desc.height), m_Convex(static_cast<ConvexMeshImpl*>(desc.convexMesh)),
      m_Mesh(static_cast<TriangleMeshImpl*>(desc.triangleMesh)), m_MeshFlags(desc.meshFlags), m_Slot(-1),
      m_InCompound(false)
{
    userData = desc.userData;
    m_LocalPose.setRotation(m_LocalPose.getRotation().normalized());
    // Counted here and released in the destructor; while the count is not zero, the SDK refuses to
    // release the mesh.
    if (m_Convex != nullptr)
        ++m_Convex->references;
    if (m_Mesh != nullptr)
        ++m_Mesh->references;
    m_Slot = m_Actor.GetScene().AddShapeSlot(this);
    BuildCollisionShape();
}

ShapeImpl::~ShapeImpl()
{
    m_Actor.GetScene().RemoveShapeSlot(m_Slot);
    if (m_Convex != nullptr)
        --m_Convex->references;
    if (m_Mesh != nullptr)
        --m_Mesh->references;
}

Actor& ShapeImpl::getActor() const
{
    return m_Actor;
}

// Replaces m_CollisionShape and thereby destroys the previous one, so the shape must not be
// attached when this runs a second time.
void ShapeImpl::BuildCollisionShape()
{
    switch (m_Type)
    {
        case kShapeBox:
        {
            auto box = std::make_unique<btBoxShape>(ToBt(m_Dimensions));
            box->setMargin(BoxMargin(m_Dimensions));
            m_CollisionShape = std::move(box);
            break;
        }
        case kShapeSphere:
            m_CollisionShape = std::make_unique<btSphereShape>(m_Radius);
            break;
        case kShapeCapsule:
            // Bullet's height is the part between the two sphere centres along Y: radius 1 and
            // height 2 make a capsule 4 long.
            m_CollisionShape = std::make_unique<btCapsuleShape>(m_Radius, m_Height);
            break;
        case kShapeConvex:
        {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds, which are then computed once after the last point
            // instead of for each one.
            for (const btVector3& v : m_Convex->vertices)
                hull->addPoint(v, false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            m_CollisionShape = std::move(hull);
            break;
        }
        case kShapeMesh:
            // Wraps the mesh's shared triangle tree at scale 1, so several shapes can use one mesh
            // and still carry their own user pointer.
            m_CollisionShape = std::make_unique<btScaledBvhTriangleMeshShape>(m_Mesh->bvh.get(), btVector3(1, 1, 1));
            break;
    }
    m_CollisionShape->setUserPointer(this);
}

void ShapeImpl::AttachToActor()
{
    if (IsTrigger())
    {
        m_Ghost = std::make_unique<btGhostObject>();
        m_Ghost->setCollisionShape(m_CollisionShape.get());
        // The ghost pushes nothing. The custom material flag is what makes Bullet call the
        // contact-added hook for its contacts.
        m_Ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        m_Ghost->setActivationState(DISABLE_DEACTIVATION);
        m_Ghost->setUserPointer(this);
        // Pointer, kind and transform have to be set before the ghost is added, since adding it
        // can already bring up pairs that the scene's filter judges by these values.
        m_Ghost->setUserIndex(2);
        m_Ghost->setWorldTransform(GetWorldTransform());
        m_Actor.GetScene().GetWorld().addCollisionObject(m_Ghost.get(), btBroadphaseProxy::SensorTrigger,
                                                          btBroadphaseProxy::AllFilter);
        m_Actor.GetScene().GhostAdded();
        // Counted in the scene and in the actor; DetachFromActor lowers both, so the two must stay
        // paired.
        ++m_Actor.m_GhostCount;
        return;
    }
    m_Actor.RemovePlaceholder();
    // The compound is centred on the actor's centre of mass, so the pose is converted from the
    // actor's frame. Without rotation, a centre of mass at (0,1,0) and a shape at (0,3,0) give a
    // child at (0,2,0).
    m_Actor.GetCompound()->addChildShape(m_Actor.GetComLocal().inverse() * m_LocalPose, m_CollisionShape.get());
    m_InCompound = true;
    m_Actor.CompoundChanged();
}

// Goes by what is really attached, the ghost or the compound entry, and not by the trigger flag.
// This lets setFlag change the flag first, and a call on a detached shape does nothing.
void ShapeImpl::DetachFromActor()
{
    if (m_Ghost)
    {
        // The world must let go of the ghost before it is destroyed, as it holds only a plain
        // pointer.
        m_Actor.GetScene().GetWorld().removeCollisionObject(m_Ghost.get());
        m_Ghost.reset();
        m_Actor.GetScene().GhostRemoved();
        --m_Actor.m_GhostCount;
    }
    if (m_InCompound)
    {
        m_Actor.GetCompound()->removeChildShape(m_CollisionShape.get());
        m_InCompound = false;
        m_Actor.CompoundChanged();
    }
}

btTransform ShapeImpl::GetWorldTransform() const
{
    return m_Actor.GetPose() * m_LocalPose;
}

void ShapeImpl::SyncGhost()
{
    if (m_Ghost)
        m_Ghost->setWorldTransform(GetWorldTransform());
}

void ShapeImpl::setGroup(unsigned group)
{
    if (group > 31)
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setGroup: groups are 0 to 31");
        return;
    }
    m_Group = group;
    // The broadphase decided on the old group, so the actor's pairs have to be judged anew.
    m_Actor.GetScene().RefreshPairs(m_Actor);
}

void ShapeImpl::setFlag(ShapeFlag flag, bool value)
{
    const bool wasTrigger = IsTrigger();
    m_Flags = value ? (m_Flags | unsigned(flag)) : (m_Flags & ~unsigned(flag));
    // Only a change of trigger state moves the shape between compound and ghost. AttachToActor
    // reads the flag just stored and picks the new side.
    if (IsTrigger() != wasTrigger)
    {
        DetachFromActor();
        AttachToActor();
    }
}

void ShapeImpl::setLocalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setLocalPose: the pose is not finite");
        return;
    }
    m_LocalPose = ToBt(pose);
    m_LocalPose.setRotation(m_LocalPose.getRotation().normalized());
    if (m_InCompound)
    {
        btCompoundShape* compound = m_Actor.GetCompound();
        // The child is searched by its pointer because a compound fills the gap of a removed child
        // with its last one, so a stored index could go stale.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (compound->getChildShape(i) == m_CollisionShape.get())
                compound->updateChildTransform(i, m_Actor.GetComLocal().inverse() * m_LocalPose, true);
        m_Actor.CompoundChanged();
    }
    SyncGhost();
    // SyncGhost moves only the transform. The broadphase keeps the old box until it is updated
    // here, after the move.
    if (m_Ghost)
        m_Actor.GetScene().GetWorld().updateSingleAabb(m_Ghost.get());
}

void ShapeImpl::setGlobalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setGlobalPose: the pose is not finite");
        return;
    }
    // Solves world = actor * local for the local pose: an actor at (5,0,0) and a wanted position
    // of (7,0,0) give (2,0,0) if nothing is rotated.
    setLocalPose(FromBt(m_Actor.GetPose().inverse() * ToBt(pose)));
}

void ShapeImpl::getWorldBounds(Vec3& min, Vec3& max) const
{
    btVector3 lo, hi;
    m_CollisionShape->getAabb(GetWorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

void ShapeImpl::ResizeCollisionShape()
{
    // Remembered before detaching, which clears both signs. A shape that was not attached is
    // rebuilt and stays detached.
    const bool attached = m_InCompound || m_Ghost != nullptr;
    if (attached)
        DetachFromActor();
    // Must come after the detach: building destroys the old Bullet shape, to which the compound or
    // ghost would still point.
    BuildCollisionShape();
    if (attached)
        AttachToActor();
}

// Ignored without an error on any type but a box, as setRadius and setHeight are on types they do
// not fit. Bad values report an error and leave the size as it was.
void ShapeImpl::setDimensions(const Vec3& halfExtents)
{
    if (m_Type != kShapeBox)
        return;
    if (!IsFinite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f)
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setDimensions: half extents must be finite and not negative");
        return;
    }
    m_Dimensions = halfExtents;
    ResizeCollisionShape();
}

void ShapeImpl::setRadius(float radius)
{
    if (m_Type != kShapeSphere && m_Type != kShapeCapsule)
        return;
    if (!std::isfinite(radius) || radius <= 0.0f)
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setRadius: the radius must be finite and above 0");
        return;
    }
    m_Radius = radius;
    ResizeCollisionShape();
}

void ShapeImpl::setHeight(float height)
{
    if (m_Type != kShapeCapsule)
        return;
    if (!std::isfinite(height) || height <= 0.0f)
    {
        PK_ERROR(kErrorInvalidParameter, "Shape::setHeight: the height must be finite and above 0");
        return;
    }
    m_Height = height;
    ResizeCollisionShape();
}

float ShapeImpl::GetVolume() const
{
    switch (m_Type)
    {
        case kShapeBox:
            // The dimensions are half extents, hence the factor 8: (1, 2, 3) gives 48.
            return 8.0f * m_Dimensions.x * m_Dimensions.y * m_Dimensions.z;
        case kShapeSphere:
            return 4.0f / 3.0f * kPi * m_Radius * m_Radius * m_Radius;
        case kShapeCapsule:
            // Cylinder plus the two half spheres: radius 1 and height 2 give about 10.47.
            return kPi * m_Radius * m_Radius * (m_Height + 4.0f / 3.0f * m_Radius);
        default:
        {
            // Hulls and meshes are taken as their bounding box, which is never smaller than the
            // real volume.
            btVector3 lo, hi;
            m_CollisionShape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            return size.x() * size.y() * size.z();
        }
    }
}

// Diagonal inertia for a mass of 1 in the shape's own axes; it has to be multiplied by the mass.
btVector3 ShapeImpl::GetUnitInertia() const
{
    switch (m_Type)
    {
        case kShapeSphere:
        {
            const float i = 0.4f * m_Radius * m_Radius;
            return btVector3(i, i, i);
        }
        case kShapeCapsule:
        {
            // A cylinder of the capsule's full length: close enough for a solver.
            const float r2 = m_Radius * m_Radius;
            const float len = m_Height + 2.0f * m_Radius;
            // The capsule's axis is Y, so only the middle component differs. Radius 1 and height 2
            // give a length of 4, about 1.58 across and 0.5 along the axis.
            const float side = (3.0f * r2 + len * len) / 12.0f;
            return btVector3(side, 0.5f * r2, side);
        }
        default:
        {
            btVector3 lo, hi;
            m_CollisionShape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 s = (m_Type == kShapeBox) ? ToBt(m_Dimensions) * 2.0f : (hi - lo);
            return btVector3(s.y() * s.y() + s.z() * s.z(), s.x() * s.x() + s.z() * s.z(),
                             s.x() * s.x() + s.y() * s.y()) /
                   12.0f;
        }
    }
}

// Casts the ray in the shape's own space and converts the result back. dir must have unit length,
// since t is used as a distance; the pose has no scale, so t is the same in both spaces. On a
// miss, hit is left untouched.
bool ShapeImpl::RaycastWorld(const btVector3& from, const btVector3& dir, float maxDist, RaycastHit& hit) const
{
    const btTransform world = GetWorldTransform();
    const btTransform inverse = world.inverse();
    const btVector3 o = inverse * from;
    const btVector3 d = inverse.getBasis() * dir;
    float t = 0.0f;
    btVector3 normal;
    unsigned face = 0;
    float u = 0.0f, v = 0.0f;
    bool found = false;
    switch (m_Type)
    {
        case kShapeBox:
            found = RayBox(o, d, maxDist, ToBt(m_Dimensions), t, normal);
            break;
        case kShapeSphere:
            found = RaySphere(o, d, maxDist, m_Radius, t, normal);
            break;
        case kShapeCapsule:
            found = RayCapsule(o, d, maxDist, m_Radius, m_Height * 0.5f, t, normal);
            break;
        case kShapeConvex:
            found = RayConvex(o, d, maxDist, m_Convex->planes, t, normal);
            break;
        case kShapeMesh:
        {
            NearestTriangle callback(o, o + d * maxDist);
            m_Mesh->bvh->performRaycast(&callback, o, o + d * maxDist);
            if (callback.bestTriangle < 0)
                break;
            found = true;
            // The tree reports a fraction of the segment, so 0.25 with a maxDist of 40 is a
            // distance of 10.
            t = callback.bestFraction * maxDist;
            normal = callback.bestNormal.normalized();
            if (m_MeshFlags & kMeshFlipNormals)
                normal = -normal;
            face = unsigned(callback.bestTriangle);
            // Three indices per triangle: face 2 starts at index 6. Other shape types leave face,
            // u and v at 0.
            const int* tri = &m_Mesh->indices[size_t(face) * 3];
            Barycentric(o + d * t, m_Mesh->vertices[tri[0]], m_Mesh->vertices[tri[1]], m_Mesh->vertices[tri[2]], u, v);
            break;
        }
    }
    if (!found)
        return false;
    hit.shape = const_cast<ShapeImpl*>(this);
    hit.distance = t;
    hit.worldImpact = FromBt(from + dir * t);
    // A normal is a direction, so it is only rotated and not moved by the world position.
    hit.worldNormal = FromBt((world.getBasis() * normal).normalized());
    hit.faceID = face;
    hit.u = u;
    hit.v = v;
    return true;
}

bool ShapeImpl::raycast(const Ray& ray, float maxDist, RaycastHit& hit) const
{
    const btVector3 dir = ToBt(ray.dir);
    // The limit is on the squared length, so directions shorter than 1e-6 are refused before
    // normalizing could divide by almost zero. A NaN distance fails the second test.
    if (dir.length2() < 1e-12f || !(maxDist > 0.0f))
        return false;
    const btVector3 from = ToBt(ray.orig);
    // An infinite maxDist becomes finite here, which the mesh case needs to compute the end point
    // of its segment.
    const float length = m_Actor.GetScene().ClampQueryLength(from, maxDist);
    return RaycastWorld(from, dir.normalized(), length, hit);
}
} // namespace physicskit
