// Character controllers: an upright capsule on a kinematic actor, moved by
// collide-and-slide on convex sweeps. A move runs three passes: up by the
// step offset (plus any upward motion), sideways with sliding along what it
// meets, and down again (plus any downward motion). A landing on ground
// steeper than the slope limit that would lift the capsule undoes the
// sideways pass, so slopes above the limit stop it while steps below the
// step offset are climbed.

#include "External/physicskit/KitInternal.h"

#include <algorithm>
#include <cmath>

namespace physicskit
{
namespace
{
// Bounds the sweeps in one sideways pass; whatever motion is left after the fourth is dropped.
const int kSlideIterations = 4;
// Gap left before a surface when a sweep stops, so the next sweep does not begin in contact with
// it.
const float kContactOffset = 1e-4f;

// Declared early so the manager can hold pointers to it; the manager methods that add or erase
// controllers are defined below the class, because unique_ptr needs the complete type to destroy
// one.
class ControllerImpl;

// Owns the controllers and hands out plain pointers to them. Those pointers survive growth of the
// vector, since only the unique_ptrs move, and end with releaseController.
class ControllerManagerImpl : public ControllerManager
{
public:
    Controller* createController(Scene* scene, const CapsuleControllerDesc& desc) override;
    void releaseController(Controller& controller) override;
    unsigned getNbControllers() const override { return unsigned(m_Controllers.size()); }
    void updateControllers() override;

private:
    // Erasing an entry destroys the controller, which in turn releases its actor from the scene.
    std::vector<std::unique_ptr<ControllerImpl>> m_Controllers;
};

// One capsule: its position, its settings and the kinematic actor that follows it. The position
// kept here is the authority; the actor is written from it and is not read back.
class ControllerImpl : public Controller
{
public:
    ControllerImpl(SceneImpl& scene, const CapsuleControllerDesc& desc) : m_Scene(scene), m_Desc(desc)
    {
        userData = desc.userData;
        m_Position = desc.position;
        m_Filtered = desc.position;
        BodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = Vec3(1, 1, 1);
        // The actor goes where SyncActor puts it, so gravity must not act on it as well.
        body.flags |= kBodyKinematic | kBodyDisableGravity;
        ShapeDesc shape;
        shape.type = kShapeCapsule;
        shape.radius = desc.radius;
        shape.height = desc.height;
        const ShapeDesc* shapes[] = {&shape};
        ActorDesc actor;
        actor.body = &body;
        actor.shapes = shapes;
        actor.shapeCount = 1;
        actor.globalPose.p = PositionAsVec3();
        actor.userData = nullptr;
        m_Actor = static_cast<ActorImpl*>(scene.createActor(actor));
        // Has to come after the actor is created, because the overlap shape takes a pointer to the
        // actor's first shape.
        RebuildSweepShapes();
    }

    ~ControllerImpl() override
    {
        if (m_Actor != nullptr)
            m_Scene.releaseActor(*m_Actor);
    }

    // False when the scene gave no actor. createController then discards the object, which is why
    // setRadius and setHeight can use m_Actor without a check.
    bool IsValid() const { return m_Actor != nullptr; }

    // Works on a local copy of the position and stores it once at the end, so the actor jumps
    // straight to the result and is not dragged through the lift and the drop. The last parameter
    // is ignored.
    void move(const Vec3& displacement, unsigned activeGroups, float minDist, unsigned& collisionFlags,
              float) override
    {
        collisionFlags = 0;
        m_Reported.clear();
        const btVector3 motion = ToBt(displacement);
        // A move shorter than minDist is dropped, not saved up for the next call. The separate
        // zero test is needed because a minDist of zero lets a zero motion through the length
        // test.
        if (!IsFinite(displacement) || motion.length() < std::max(minDist, 0.0f) || motion.length2() == 0.0f)
            return;
        btVector3 position = Position();
        if (!m_Collision)
        {
            SetPosition(position + motion);
            return;
        }
        // Kept in a member because Recover, SweepMove and GroundSlope all filter by it.
        m_Groups = activeGroups;
        Recover(position);
        const btVector3 up = Up();
        const float vertical = motion.dot(up);
        const btVector3 horizontal = motion - up * vertical;
        const bool sideways = horizontal.length2() > 1e-12f;
        // Taken after Recover, so a refused move goes back to the freed position and not into the
        // overlap.
        const btVector3 start = position;

        // Up: the step offset (while moving sideways) and any upward motion.
        const float lift = (sideways ? m_Desc.stepOffset : 0.0f) + std::max(vertical, 0.0f);
        float lifted = 0.0f;
        if (lift > 0.0f)
        {
            Hit hit;
            // The distance really climbed, which a low ceiling can make less than asked. The drop
            // below is computed from it, so the capsule does not come down further than it went
            // up.
            lifted = SweepMove(position, up * lift, hit);
            // A ceiling met only by the step lift is not flagged, since the caller asked for no
            // upward motion.
            if (hit.shape != nullptr && vertical > 0.0f)
                collisionFlags |= kCollisionUp;
        }
        if (sideways && Slide(position, horizontal))
            collisionFlags |= kCollisionSides;

        // Down: undo the lift and add any downward motion.
        const float drop = std::max(0.0f, lifted - std::max(vertical, 0.0f)) + std::max(-vertical, 0.0f);
        Hit ground;
        if (drop > 0.0f)
        {
            SweepMove(position, -up * drop, ground);
            if (ground.shape != nullptr)
                collisionFlags |= kCollisionDown;
        }
        // Refused: standing higher on ground steeper than the slope limit,
        // or on a ledge above the step offset (the capsule only hangs on it).
        const float startBottom = start.dot(up) - (m_Desc.height * 0.5f + m_Desc.radius + m_Desc.skinWidth);
        // Without this test the capsule could not walk down or along ground steeper than the
        // limit; only a gain in height is refused.
        const bool rose = (position - start).dot(up) > kContactOffset * 10.0f;
        // Both sides are cosines, so steeper means smaller: at a limit of 0.707 (45 degrees) a 60
        // degree slope gives 0.5 and is refused.
        const bool tooSteep = rose && GroundSlope(position) < m_Desc.slopeLimit;
        // With the bottom at 2.0, a step offset of 0.3 and a skin of 0.02, a contact above 2.34 is
        // too high. The point stays zero when the drop met nothing, so this value counts only
        // together with the ground.shape test below.
        const bool tooHigh = ground.point.dot(up) > startBottom + m_Desc.stepOffset + 2.0f * m_Desc.skinWidth;
        if (sideways && ground.shape != nullptr && (tooSteep || tooHigh))
        {
            // Walking up a slope steeper than the limit: keep only the
            // vertical part of the move.
            position = start;
            // Replaces the flags gathered so far, as the passes they describe have been undone.
            // Shapes already reported to the callback stay reported.
            collisionFlags = kCollisionSides;
            Hit again;
            if (vertical > 0.0f)
                SweepMove(position, up * vertical, again);
            else if (vertical < 0.0f)
            {
                SweepMove(position, up * vertical, again);
                if (again.shape != nullptr)
                    collisionFlags |= kCollisionDown;
            }
        }
        SetPosition(position);
    }

    // Places the capsule without a sweep and moves the filtered position along with it, so readers
    // of either see the jump at once. An overlap at the new place is left to the Recover of the
    // next colliding move.
    bool setPosition(const ExtVec3& position) override
    {
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
            return false;
        m_Position = position;
        m_Filtered = position;
        SyncActor();
        return true;
    }
    const ExtVec3& getPosition() const override { return m_Position; }
    const ExtVec3& getFilteredPosition() const override { return m_Filtered; }
    const ExtVec3& getDebugPosition() const override { return m_Position; }
    Actor* getActor() const override { return m_Actor; }
    // While off, move adds the displacement unswept, with no flags and no callbacks.
    void setCollision(bool enabled) override { m_Collision = enabled; }
    // Nothing about the surroundings is kept between moves; each colliding move queries the scene
    // afresh.
    void reportSceneChanged() override {}
    bool setRadius(float radius) override
    {
        if (!std::isfinite(radius) || radius <= 0.0f)
            return false;
        m_Desc.radius = radius;
        m_Actor->getShapes()[0]->setRadius(radius);
        // Reads the new radius from m_Desc, so it must follow the assignment. The actor's shape,
        // the sweep shape and the overlap shape have to change together.
        RebuildSweepShapes();
        return true;
    }
    float getRadius() const override { return m_Desc.radius; }
    bool setHeight(float height) override
    {
        if (!std::isfinite(height) || height <= 0.0f)
            return false;
        m_Desc.height = height;
        m_Actor->getShapes()[0]->setHeight(height);
        RebuildSweepShapes();
        return true;
    }
    float getHeight() const override { return m_Desc.height; }
    // Negative offsets become zero. So does NaN, because std::max returns its first argument when
    // the comparison fails.
    void setStepOffset(float offset) override { m_Desc.stepOffset = std::max(0.0f, offset); }

    // Until this runs, the filtered position stays where it was before the moves made since the
    // last update.
    void Publish() { m_Filtered = m_Position; }

private:
    // What stopped a sweep; a null shape means the way was free, and normal and point are then
    // meaningless.
    struct Hit
    {
        ShapeImpl* shape = nullptr;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
    };

    btVector3 Up() const
    {
        btVector3 up = ToBt(m_Desc.upDirection);
        // A zero up vector passes isValid, so it falls back to the Y axis here instead of being
        // normalized.
        return up.length2() > 1e-12f ? up.normalized() : btVector3(0, 1, 0);
    }
    // Sweeps run in floats, so the stored position is narrowed here at the start of every move.
    btVector3 Position() const { return btVector3(float(m_Position.x), float(m_Position.y), float(m_Position.z)); }
    Vec3 PositionAsVec3() const { return FromBt(Position()); }

    void SetPosition(const btVector3& position)
    {
        m_Position = ExtVec3(position.x(), position.y(), position.z());
        SyncActor();
    }

    void SyncActor()
    {
        if (m_Actor != nullptr)
            m_Actor->setGlobalPosition(PositionAsVec3());
    }

    void RebuildSweepShapes()
    {
        // The sweep shape carries the skin: the capsule keeps that distance.
        m_SweepShape = std::make_unique<btCapsuleShape>(m_Desc.radius + m_Desc.skinWidth, m_Desc.height);
        m_OverlapShape = std::make_unique<btCapsuleShape>(m_Desc.radius, m_Desc.height);
        if (m_Actor != nullptr)
            m_OverlapShape->setUserPointer(m_Actor->getShapes()[0]);
    }

    btTransform Placed(const btVector3& position) const
    {
        // Bullet's btCapsuleShape stands along Y, hence the turn from Y to the up direction.
        return btTransform(ArcBetween(btVector3(0, 1, 0), Up()), position);
    }

    // Moves as far as the sweep allows; answers the distance travelled.
    float SweepMove(btVector3& position, const btVector3& motion, Hit& hit)
    {
        const float length = motion.length();
        if (length < 1e-7f)
            return 0.0f;
        const btVector3 dir = motion / length;
        SceneImpl::SweepResult results[4];
        const unsigned count = m_Scene.SweepConvex(*m_SweepShape, Placed(position), dir, length, kAllShapes, m_Groups,
                                                   m_Actor, results, 4);
        // The first opposing result ends the sweep, so this relies on SweepConvex listing the
        // nearest hit first.
        for (unsigned i = 0; i < count; ++i)
        {
            // Contacts that the motion leaves behind do not block it.
            if (results[i].normal.dot(dir) >= -1e-4f)
                continue;
            const float travel = std::max(0.0f, results[i].distance - kContactOffset);
            position += dir * travel;
            hit.shape = results[i].shape;
            hit.normal = results[i].normal;
            hit.point = results[i].point;
            Report(results[i], dir, length);
            return travel;
        }
        position += motion;
        return length;
    }

    // The cosine of the ground's slope under the capsule: the surface right
    // below its centre, so that resting on an edge (whose contact normal
    // leans) is not taken for a slope; the contact's own normal when
    // nothing lies right below.
    float GroundSlope(const btVector3& position) const
    {
        const btVector3 up = Up();
        // Reaches past the capsule's bottom by the step offset and 0.1. A height of 1, radius 0.3,
        // skin 0.02 and step offset 0.3 give 1.22, where the bottom is at 0.82.
        const float reach = m_Desc.height * 0.5f + m_Desc.radius + m_Desc.skinWidth + m_Desc.stepOffset + 0.1f;
        RaycastHit below;
        if (m_Scene.RaycastSolid(position, -up, reach, m_Groups, m_Actor, below))
            return ToBt(below.worldNormal).dot(up);
        // Counts as level ground, so with a limit of up to 1 a miss never makes the move too
        // steep.
        return 1.0f;
    }

    // Collide and slide; true when something blocked the way.
    bool Slide(btVector3& position, const btVector3& motion)
    {
        bool blocked = false;
        btVector3 remaining = motion;
        const btVector3 up = Up();
        for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i)
        {
            Hit hit;
            const float length = remaining.length();
            const float travelled = SweepMove(position, remaining, hit);
            if (hit.shape == nullptr)
                break;
            blocked = true;
            // Keeps the part not yet travelled: a motion of 1.0 stopped after 0.4 leaves 0.6.
            remaining = remaining * (1.0f - travelled / length);
            // Slide along the wall; a wall's normal is kept level so that
            // sliding never lifts the capsule.
            btVector3 normal = hit.normal;
            // Ground within the limit keeps its full normal, so sliding can carry the capsule up
            // it; steeper faces and overhangs are treated as upright walls.
            if (normal.dot(up) < m_Desc.slopeLimit)
            {
                normal -= up * normal.dot(up);
                // A normal pointing straight up or down has no level part to slide along, and
                // normalizing it would divide by zero.
                if (normal.length2() < 1e-12f)
                    break;
                normal.normalize();
            }
            // Removes the part that runs into the surface: (0.6, 0, 0) against the normal (-0.707,
            // 0, 0.707) becomes (0.3, 0, 0.3).
            remaining -= normal * remaining.dot(normal);
        }
        return blocked;
    }

    void Report(const SceneImpl::SweepResult& result, const btVector3& dir, float length)
    {
        if (m_Desc.callback == nullptr)
            return;
        // The passes of one move often meet the same shape again; the callback hears of it once
        // per move, with the first contact.
        if (std::find(m_Reported.begin(), m_Reported.end(), result.shape) != m_Reported.end())
            return;
        m_Reported.push_back(result.shape);
        ControllerShapeHit hit;
        hit.controller = this;
        hit.shape = result.shape;
        hit.worldPos = ExtVec3(result.point.x(), result.point.y(), result.point.z());
        hit.worldNormal = FromBt(result.normal);
        hit.dir = FromBt(dir);
        hit.length = length;
        // Runs in the middle of a move: getPosition still answers the old position, and a
        // setPosition made from here is overwritten when the move ends.
        m_Desc.callback->onShapeHit(hit);
    }

    // Sums, over the contacts Bullet finds for the probe, the push that would lead out of each
    // overlap.
    struct PenetrationCallback : btCollisionWorld::ContactResultCallback
    {
        PenetrationCallback(const btCollisionObject& self, const ActorImpl* own, unsigned groups)
            : self(self), own(own), groups(groups)
        {
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            // Replaces Bullet's own group and mask test, so the choice rests on the user index,
            // the owning actor and, per contact, the shape's group.
            const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object->getUserIndex() == 1 && object->getUserPointer() != own;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper* wrap1, int, int) override
        {
            if (point.getDistance() >= 0.0f)
                return 0.0f;
            const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &self ? wrap1 : wrap0;
            // Climbs from the child shape that was hit to its parents until one carries a
            // ShapeImpl; that one decides about group and trigger.
            for (const btCollisionObjectWrapper* w = other; w != nullptr; w = w->m_parent)
                if (const ShapeImpl* shape = static_cast<const ShapeImpl*>(w->getCollisionShape()->getUserPointer()))
                {
                    if (((groups >> shape->getGroup()) & 1u) == 0 || shape->IsTrigger())
                        return 0.0f;
                    break;
                }
            // Bullet's normal points from the second object towards the first, so it is turned
            // round when the probe is the second.
            const btVector3 normal = wrap0->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            push += normal * -point.getDistance();
            return 0.0f;
        }
        const btCollisionObject& self;
        const ActorImpl* own;
        unsigned groups;
        btVector3 push{0, 0, 0};
    };

    // Pushes the capsule out of whatever it overlaps.
    void Recover(btVector3& position)
    {
        // Each round takes half the push and tests again. A single contact 0.1 deep shrinks to
        // 0.05, 0.025, 0.0125 and 0.00625; the rest waits for the next move.
        for (int i = 0; i < 4; ++i)
        {
            btCollisionObject probe;
            // The shape without the skin: a surface that only reaches into the skin does not push.
            probe.setCollisionShape(m_OverlapShape.get());
            probe.setWorldTransform(Placed(position));
            PenetrationCallback callback(probe, m_Actor, m_Groups);
            m_Scene.GetWorld().contactTest(&probe, callback);
            if (callback.push.length2() < 1e-10f)
                return;
            position += callback.push * 0.5f;
        }
    }

    // Must outlive the controller, whose destructor releases the actor through it.
    SceneImpl& m_Scene;
    CapsuleControllerDesc m_Desc;
    ActorImpl* m_Actor = nullptr;
    ExtVec3 m_Position;
    ExtVec3 m_Filtered;
    bool m_Collision = true;
    unsigned m_Groups = 0xFFFFFFFFu;
    std::unique_ptr<btCapsuleShape> m_SweepShape;
    std::unique_ptr<btCapsuleShape> m_OverlapShape;
    // Shapes already passed to the callback in the current move; emptied when the next begins.
    std::vector<ShapeImpl*> m_Reported;
};

Controller* ControllerManagerImpl::createController(Scene* scene, const CapsuleControllerDesc& desc)
{
    if (scene == nullptr || !desc.isValid())
    {
        PK_ERROR(kErrorInvalidParameter, "createController: the controller description is not valid");
        return nullptr;
    }
    auto controller = std::make_unique<ControllerImpl>(*static_cast<SceneImpl*>(scene), desc);
    if (!controller->IsValid())
        return nullptr;
    m_Controllers.push_back(std::move(controller));
    return m_Controllers.back().get();
}

// A controller this manager does not hold is ignored.
void ControllerManagerImpl::releaseController(Controller& controller)
{
    auto it = std::find_if(m_Controllers.begin(), m_Controllers.end(), [&](auto& c) { return c.get() == &controller; });
    if (it != m_Controllers.end())
        m_Controllers.erase(it);
}

void ControllerManagerImpl::updateControllers()
{
    for (auto& controller : m_Controllers)
        controller->Publish();
}
} // namespace

// The finite tests shut out infinity, which would pass the range tests. The slope limit is a
// cosine, not an angle.
bool CapsuleControllerDesc::isValid() const
{
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           IsFinite(upDirection) && std::isfinite(slopeLimit) && slopeLimit >= 0.0f && std::isfinite(skinWidth) &&
           skinWidth >= 0.0f && std::isfinite(stepOffset) && stepOffset >= 0.0f && std::isfinite(radius) &&
           radius > 0.0f && std::isfinite(height) && height > 0.0f;
}

// The allocator is not used: the manager comes from plain new, matching the delete in
// ReleaseControllerManager.
ControllerManager* CreateControllerManager(Allocator*)
{
    return new ControllerManagerImpl();
}

void ReleaseControllerManager(ControllerManager* manager)
{
    delete manager;
}
} // namespace physicskit
