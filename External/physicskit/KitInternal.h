#pragma once

// The kit's inner objects over Bullet. A scene is one discrete dynamics world.
// Every actor is one rigid body (mass 0 for static actors) whose collision
// shape is its one solid shape when it has one sitting on the body frame,
// else a compound with one child per solid shape (the compound is kept in
// both cases); the body sits at the actor's centre of mass (a static actor's
// at its one solid shape), the actor frame is body frame x comLocal^-1. A
// trigger shape is a ghost object of its own that follows the actor. Shapes
// have a scene-wide slot number, stored in contact points, so released
// shapes are recognised in later reports.

#include "External/physicskit/PhysicsKit.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace physicskit
{
class SceneImpl;
class ActorImpl;
class ShapeImpl;
class SDKImpl;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.q), ToBt(p.p)); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.x(), q.y(), q.z(), q.w()); }
inline bool IsExactIdentity(const btTransform& t)
{
    const btMatrix3x3& b = t.getBasis();
    return t.getOrigin() == btVector3(0, 0, 0) && b.getRow(0) == btVector3(1, 0, 0) &&
           b.getRow(1) == btVector3(0, 1, 0) && b.getRow(2) == btVector3(0, 0, 1);
}
inline Pose FromBt(const btTransform& t)
{
    Pose pose;
    pose.q = FromBt(t.getRotation());
    pose.p = FromBt(t.getOrigin());
    return pose;
}
// The rotation turning direction a into direction b.
inline btQuaternion ArcBetween(btVector3 a, btVector3 b) { return shortestArcQuatNormalize2(a, b); }
bool IsFinite(const Vec3& v);
bool IsFinite(const Pose& p);

// Reports through the SDK's output stream (nothing without one).
void ReportError(int code, const char* message, const char* file, int line);
#define PK_ERROR(code, message) ::physicskit::ReportError(code, message, __FILE__, __LINE__)

class MaterialImpl : public Material
{
public:
    MaterialImpl(unsigned index, const MaterialDesc& desc) : m_Index(index), m_Desc(desc) {}
    unsigned getMaterialIndex() const override { return m_Index; }
    void loadFromDesc(const MaterialDesc& desc) override { m_Desc = desc; }
    void saveToDesc(MaterialDesc& desc) const override { desc = m_Desc; }
    void setDirOfAnisotropy(const Vec3& direction) override { m_Desc.dirOfAnisotropy = direction; }
    void setFlags(unsigned flags) override { m_Desc.flags = flags; }
    unsigned getFlags() const override { return m_Desc.flags; }
    const MaterialDesc& GetDesc() const { return m_Desc; }

private:
    unsigned m_Index;
    MaterialDesc m_Desc;
};

// Cooked meshes as the SDK holds them.
class TriangleMeshImpl : public TriangleMesh
{
public:
    std::vector<btVector3> vertices;
    std::vector<int> indices;  // 3 per triangle
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    unsigned references = 0;

    unsigned getVertexCount() const override { return unsigned(vertices.size()); }
    unsigned getTriangleCount() const override { return unsigned(indices.size() / 3); }
    unsigned getReferenceCount() const override { return references; }
};

class ConvexMeshImpl : public ConvexMesh
{
public:
    std::vector<btVector3> vertices;
    std::vector<btVector4> planes;  // outward normal and distance: n . x = d on a face
    unsigned references = 0;

    unsigned getVertexCount() const override { return unsigned(vertices.size()); }
    unsigned getReferenceCount() const override { return references; }
};

class CCDSkeletonImpl : public CCDSkeleton
{
public:
    explicit CCDSkeletonImpl(float radius) : m_Radius(radius) {}
    float getRadius() const override { return m_Radius; }

private:
    float m_Radius;
};

class ShapeImpl : public Shape
{
public:
    ShapeImpl(ActorImpl& actor, const ShapeDesc& desc);
    ~ShapeImpl() override;

    ShapeType getType() const override { return m_Type; }
    Actor& getActor() const override;
    void setGroup(unsigned group) override;
    unsigned getGroup() const override { return m_Group; }
    void setFlag(ShapeFlag flag, bool value) override;
    unsigned getFlag(ShapeFlag flag) const override { return m_Flags & unsigned(flag); }
    void setMaterial(unsigned materialIndex) override { m_Material = materialIndex; }
    unsigned getMaterial() const override { return m_Material; }
    void setLocalPose(const Pose& pose) override;
    Pose getLocalPose() const override { return FromBt(m_LocalPose); }
    void setGlobalPose(const Pose& pose) override;
    Pose getGlobalPose() const override { return FromBt(GetWorldTransform()); }
    void getWorldBounds(Vec3& min, Vec3& max) const override;
    bool raycast(const Ray& ray, float maxDist, RaycastHit& hit) const override;
    CCDSkeleton* getCCDSkeleton() const override { return m_Skeleton; }
    void setDimensions(const Vec3& halfExtents) override;
    Vec3 getDimensions() const override { return m_Dimensions; }
    void setRadius(float radius) override;
    float getRadius() const override { return m_Radius; }
    void setHeight(float height) override;
    float getHeight() const override { return m_Height; }
    ConvexMesh* getConvexMesh() const override { return m_Convex; }
    TriangleMesh* getTriangleMesh() const override { return m_Mesh; }
    unsigned getMeshFlags() const override { return m_MeshFlags; }

    bool IsTrigger() const { return (m_Flags & kTriggerEnable) != 0; }
    int GetSlot() const { return m_Slot; }
    ActorImpl& GetActorImpl() const { return m_Actor; }
    btCollisionShape* GetCollisionShape() const { return m_CollisionShape.get(); }
    btGhostObject* GetGhost() const { return m_Ghost.get(); }
    const btTransform& GetLocalTransform() const { return m_LocalPose; }
    btTransform GetWorldTransform() const;
    // The shape's volume and inertia per unit mass about its own origin.
    float GetVolume() const;
    btVector3 GetUnitInertia() const;
    // Places the trigger ghost at the shape's world pose.
    void SyncGhost();
    // Ray in world space against the shape alone; fraction of maxDist.
    bool RaycastWorld(const btVector3& from, const btVector3& dir, float maxDist, RaycastHit& hit) const;
    // Moves the shape between the actor's compound and a ghost of its own.
    void AttachToActor();
    void DetachFromActor();

private:
    void BuildCollisionShape();
    void ResizeCollisionShape();

    ActorImpl& m_Actor;
    ShapeType m_Type;
    unsigned m_Flags;
    unsigned m_Group;
    unsigned m_Material;
    btTransform m_LocalPose;
    CCDSkeleton* m_Skeleton;
    Vec3 m_Dimensions;
    float m_Radius;
    float m_Height;
    ConvexMeshImpl* m_Convex;
    TriangleMeshImpl* m_Mesh;
    unsigned m_MeshFlags;
    int m_Slot;
    std::unique_ptr<btCollisionShape> m_CollisionShape;
    std::unique_ptr<btGhostObject> m_Ghost;
    bool m_InCompound;
};

class ActorImpl : public Actor
{
public:
    ActorImpl(SceneImpl& scene, const ActorDesc& desc);
    ~ActorImpl() override;

    Scene& getScene() const override;
    bool isDynamic() const override { return m_Dynamic; }
    unsigned getNbShapes() const override { return unsigned(m_Shapes.size()); }
    Shape* const* getShapes() const override { return m_ShapeList.data(); }
    Shape* createShape(const ShapeDesc& desc) override;
    void releaseShape(Shape& shape) override;
    void setGroup(unsigned group) override;
    unsigned getGroup() const override { return m_ActorGroup; }

    Vec3 getGlobalPosition() const override { return FromBt(GetPose().getOrigin()); }
    Quat getGlobalOrientationQuat() const override { return FromBt(GetPose().getRotation()); }
    Pose getGlobalPose() const override { return FromBt(GetPose()); }
    void setGlobalPosition(const Vec3& position) override;
    void setGlobalOrientationQuat(const Quat& rotation) override;
    void setGlobalPose(const Pose& pose) override;
    void moveGlobalPosition(const Vec3& position) override;
    void moveGlobalOrientationQuat(const Quat& rotation) override;
    void moveGlobalPose(const Pose& pose) override;

    Vec3 getLinearVelocity() const override;
    void setLinearVelocity(const Vec3& velocity) override;
    Vec3 getAngularVelocity() const override;
    void setAngularVelocity(const Vec3& velocity) override;
    void setLinearDamping(float damping) override;
    float getLinearDamping() const override { return m_LinearDamping; }
    void setAngularDamping(float damping) override;
    float getAngularDamping() const override { return m_AngularDamping; }
    void raiseBodyFlag(unsigned flags) override;
    void clearBodyFlag(unsigned flags) override;
    bool readBodyFlag(unsigned flag) const override { return (m_BodyFlags & flag) != 0; }
    void wakeUp(float wakeCounterValue) override;
    void putToSleep() override;
    bool isSleeping() const override;
    void addForce(const Vec3& force, int mode, bool wakeup) override;
    void addLocalForce(const Vec3& force, int mode, bool wakeup) override;
    void addTorque(const Vec3& torque, int mode, bool wakeup) override;
    void addLocalTorque(const Vec3& torque, int mode, bool wakeup) override;
    float getMass() const override { return m_Mass; }
    void setMass(float mass) override;
    Vec3 getMassSpaceInertiaTensor() const override { return FromBt(m_Inertia); }
    void setMassSpaceInertiaTensor(const Vec3& inertia) override;
    Vec3 getCMassLocalPosition() const override { return FromBt(m_ComLocal.getOrigin()); }
    void setCMassOffsetLocalPosition(const Vec3& position) override;
    void updateMassFromShapes(float density, float totalMass) override;
    void saveBodyToDesc(BodyDesc& desc) const override;

    SceneImpl& GetScene() const { return m_Scene; }
    btRigidBody* GetBody() const { return m_Body.get(); }
    btCompoundShape* GetCompound() const { return m_Compound.get(); }
    // The actor frame in the world (body frame x comLocal^-1).
    btTransform GetPose() const;
    const btTransform& GetComLocal() const { return m_ComLocal; }
    int GetSlot() const { return m_Slot; }
    bool IsKinematic() const { return m_Dynamic && (m_BodyFlags & kBodyKinematic) != 0; }
    // Dynamic and not kinematic.
    bool IsSimulated() const { return m_Dynamic && !IsKinematic(); }
    // Bit g set when a shape of group g belongs to the actor.
    uint32_t GetGroupUnion() const;
    const std::vector<ShapeImpl*>& GetShapeImpls() const { return m_Shapes; }

    // Called by the scene around a step: the velocity contact reports give
    // (only while some actor is in a reporting group), a kinematic target
    // moved to (only for actors that were given one), and after the step,
    // for awake bodies only, the angular speed limit (for those spinning
    // faster) and the triggers following (while the scene has triggers).
    void RecordPreStepVelocity();
    void ApplyKinematicTarget();
    void ClampAngularVelocity(float maxAngularVelocity);
    void SyncGhostsAfterStep();
    const btVector3& GetPreStepVelocity() const { return m_PreStepVelocity; }

    // The compound changed (children added, removed or moved).
    void CompoundChanged();
    // The one solid shape, when the actor has exactly one; and that shape
    // when it is also the body's collision shape (no compound around it).
    const ShapeImpl* OnlySolidShape() const;
    const ShapeImpl* GetDirectShape() const;
    // An empty compound holds a placeholder child so that its bounds stay
    // valid; the first real child replaces it.
    void RemovePlaceholder();
    void SyncGhosts();
    // The actor's pairs are looked at again (its shapes' groups changed);
    // the body's own may be left out when they just were. Each refresh walks
    // every pair of the scene (Bullet drops a proxy's pairs so).
    void RefreshBroadphase(bool body = true);

private:
    void SetPoseInternal(const btTransform& pose);
    void SetComLocal(const btTransform& comLocal);
    // The body collides with its one solid shape where it sits on the body
    // frame, else with the compound of all.
    void ChooseBodyShape();
    // refile: a body that became static or moving is filed again in the world.
    void ApplyMassProperties(bool refile = true);
    void ApplyGravity();
    void ApplyBodyFlags();
    void ApplyImpulse(const btVector3& value, int mode, bool torque);

    SceneImpl& m_Scene;
    bool m_Dynamic;
    int m_Slot;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btEmptyShape> m_Placeholder;
    std::unique_ptr<btRigidBody> m_Body;
    std::vector<ShapeImpl*> m_Shapes;
    std::vector<Shape*> m_ShapeList;
    btTransform m_ComLocal;
    bool m_ComIsIdentity = true; // m_ComLocal is exactly the identity
    btVector3 m_Inertia;
    float m_Mass;
    float m_LinearDamping;
    float m_AngularDamping;
    unsigned m_BodyFlags;
    unsigned m_ActorGroup;
    bool m_HasKinematicTarget;
    btTransform m_KinematicTarget;
    btVector3 m_PreStepVelocity;
    int m_GhostCount = 0; // trigger shapes of this actor

    friend class ShapeImpl;
};

class JointImpl : public Joint
{
public:
    JointImpl(SceneImpl& scene, const RevoluteJointDesc& desc);
    ~JointImpl() override;

    JointState getState() const override { return m_State; }
    void loadFromDesc(const RevoluteJointDesc& desc) override;
    void saveToDesc(RevoluteJointDesc& desc) const override { desc = m_Desc; desc.userData = userData; }
    float getAngle() const override;
    float getVelocity() const override;

    bool IsValid() const { return m_Constraint != nullptr; }
    // Breaks the joint when its force or torque went past the limits; the
    // breaking force, or a negative value.
    float CheckBreak() const;
    void MarkBroken();
    // The actor goes away: the joint stops acting and forgets it.
    void Detach(const ActorImpl& actor);
    bool Involves(const ActorImpl& actor) const { return m_Desc.actor[0] == &actor || m_Desc.actor[1] == &actor; }

private:
    void Build();
    void ApplySettings();
    void Destroy();

    SceneImpl& m_Scene;
    RevoluteJointDesc m_Desc;
    std::unique_ptr<btGeneric6DofSpring2Constraint> m_Constraint;
    btJointFeedback m_Feedback;
    JointState m_State;
};

// The layer matrix, the shape-pair ignore set and the actor-group pair flags
// consulted by the broadphase and the compound children.
class SceneImpl : public Scene, public btOverlapFilterCallback
{
public:
    SceneImpl(SDKImpl& sdk, const SceneDesc& desc);
    ~SceneImpl() override;

    void setGravity(const Vec3& gravity) override;
    Vec3 getGravity() const override { return m_Gravity; }
    void setTiming(float maxTimestep, unsigned maxIter, int method) override {}
    void setActorGroupPairFlags(unsigned group1, unsigned group2, unsigned flags) override;
    unsigned getActorGroupPairFlags(unsigned group1, unsigned group2) const override;
    void setGroupCollisionFlag(unsigned group1, unsigned group2, bool enable) override;
    bool getGroupCollisionFlag(unsigned group1, unsigned group2) const override;
    void setShapePairFlags(Shape& shape1, Shape& shape2, unsigned flags) override;
    unsigned getShapePairFlags(Shape& shape1, Shape& shape2) const override;
    Material* createMaterial(const MaterialDesc& desc) override;
    void releaseMaterial(Material& material) override;
    Material* getMaterialFromIndex(unsigned index) override;
    Actor* createActor(const ActorDesc& desc) override;
    void releaseActor(Actor& actor) override;
    Joint* createJoint(const RevoluteJointDesc& desc) override;
    void releaseJoint(Joint& joint) override;
    unsigned getNbActors() const override { return m_ActorCount; }
    unsigned getNbStaticShapes() const override;
    unsigned getNbDynamicShapes() const override;
    unsigned getNbJoints() const override { return unsigned(m_Joints.size()); }
    void setUserTriggerReport(TriggerReport* report) override { m_TriggerReport = report; }
    TriggerReport* getUserTriggerReport() const override { return m_TriggerReport; }
    void setUserContactReport(ContactReport* report) override { m_ContactReport = report; }
    ContactReport* getUserContactReport() const override { return m_ContactReport; }
    void setUserNotify(UserNotify* notify) override { m_Notify = notify; }
    UserNotify* getUserNotify() const override { return m_Notify; }
    void simulate(float elapsedTime) override;
    void flushStream() override {}
    bool fetchResults(bool block) override;
    void flush() override {}
    Shape* raycastClosestShape(const Ray& ray, ShapesType types, RaycastHit& hit, unsigned groups,
                               float maxDist) const override;
    bool raycastAnyShape(const Ray& ray, ShapesType types, unsigned groups, float maxDist) const override;
    unsigned raycastAllShapes(const Ray& ray, RaycastReport& report, ShapesType types, unsigned groups,
                              float maxDist) const override;
    unsigned linearCapsuleSweep(const Capsule& capsule, const Vec3& motion, unsigned flags, SweepHit* hits,
                                unsigned maxHits, unsigned groups) const override;

    // btOverlapFilterCallback: which broadphase pairs reach the narrow phase.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    SDKImpl& GetSDK() const { return m_SDK; }
    // Actors given a kinematic target since the last step.
    void QueueKinematicMove(ActorImpl* actor) { m_KinematicMoves.push_back(actor); }
    void ForgetKinematicMove(const ActorImpl* actor);
    // Trigger shapes (ghosts) in the world.
    void GhostAdded() { ++m_GhostCount; }
    // An actor of the scene moves from one actor group to another (either
    // may be kNoGroup, for an actor made or released).
    enum : unsigned { kNoGroup = ~0u };
    void ActorGroupChanged(unsigned from, unsigned to);
    void GhostRemoved() { --m_GhostCount; }
    btDiscreteDynamicsWorld& GetWorld() { return *m_World; }
    const btDiscreteDynamicsWorld& GetWorld() const { return *m_World; }
    bool GroupsCollide(unsigned g1, unsigned g2) const { return (m_GroupMatrix[g1 & 31] >> (g2 & 31)) & 1u; }
    // Whether two shapes may touch: groups, ignore pairs, not of one actor.
    bool ShapesMayCollide(const ShapeImpl& a, const ShapeImpl& b) const;
    const MaterialImpl* GetMaterial(unsigned index) const;
    ShapeImpl* ShapeFromSlot(int slot) const;
    int AddShapeSlot(ShapeImpl* shape);
    void RemoveShapeSlot(int slot);
    int AddActor(ActorImpl* actor);
    void ForgetActorJoints(ActorImpl& actor);
    // Drops the remembered contact and trigger pairs of an actor or shape.
    void ForgetActorPairs(const ActorImpl& actor);
    void ForgetShapePairs(const ShapeImpl& shape);
    void RefreshPairs(ActorImpl& actor) { actor.RefreshBroadphase(); }
    // Every actor slot (null where released).
    const std::vector<ActorImpl*>& GetActorSlots() const { return m_ActorSlots; }
    // The world bounds of everything, grown by a margin; clamps query lengths.
    float ClampQueryLength(const btVector3& from, float length) const;
    float GetStepLength() const { return m_StepLength; }

    // The shapes whose bounds the ray (or a box swept along it) crosses,
    // filtered by kind, groups and, for rays, the no-ray-cast flag. The
    // visitor answers the length still of interest (0 stops).
    struct ShapeVisitor
    {
        virtual ~ShapeVisitor() = default;
        virtual float Visit(ShapeImpl& shape, float length) = 0;
    };
    void VisitShapes(const btVector3& from, const btVector3& dir, float length, const btVector3& boxMin,
                     const btVector3& boxMax, unsigned types, unsigned groups, bool rays, const ActorImpl* ignore,
                     ShapeVisitor& visitor) const;

    // The nearest solid (not trigger) shape on the ray, the ignored actor
    // left out.
    bool RaycastSolid(const btVector3& from, const btVector3& dir, float length, unsigned groups,
                      const ActorImpl* ignore, RaycastHit& hit) const;

    struct SweepResult
    {
        ShapeImpl* shape = nullptr;
        float distance = 0.0f;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};  // against the motion
        unsigned face = 0;
    };
    // The convex shape swept from `from` along the unit direction; the nearest
    // hits, sorted, up to maxHits. Triggers and the ignored actor are skipped.
    unsigned SweepConvex(const btConvexShape& cast, const btTransform& from, const btVector3& dir, float length,
                         unsigned types, unsigned groups, const ActorImpl* ignore, SweepResult* results,
                         unsigned maxHits) const;

private:
    void DeliverContacts();
    void DeliverTriggers();
    void BreakJoints();

    SDKImpl& m_SDK;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btGhostPairCallback> m_GhostCallback;
    Vec3 m_Gravity;
    uint32_t m_GroupMatrix[32];
    // Actor-group pair flags: groups below kTabledGroups in a table, the
    // others in the map.
    enum { kTabledGroups = 32 };
    unsigned m_TabledGroupFlags[kTabledGroups][kTabledGroups] = {};
    std::unordered_map<uint32_t, unsigned> m_ActorGroupFlags;
    std::unordered_set<uint64_t> m_IgnoredPairs;
    std::vector<std::unique_ptr<MaterialImpl>> m_Materials;
    std::vector<ShapeImpl*> m_ShapeSlots;
    std::vector<int> m_FreeShapeSlots;
    std::vector<ActorImpl*> m_ActorSlots;
    std::vector<int> m_FreeActorSlots;
    unsigned m_ActorCount;
    std::vector<std::unique_ptr<JointImpl>> m_Joints;
    TriggerReport* m_TriggerReport;
    ContactReport* m_ContactReport;
    UserNotify* m_Notify;
    float m_PendingStep;
    float m_StepLength;
    bool m_Stepped;
    std::vector<ActorImpl*> m_KinematicMoves;
    int m_GhostCount = 0;
    // The actors in each actor group. Contacts are looked at only while some
    // pair of groups with report flags has actors in both: a scene whose
    // bodies are all in quiet groups pays nothing for reports, whatever
    // flags the other pairs have. Worked out again when a group gains its
    // first actor or loses its last, or flags change.
    bool WatchesContacts();
    unsigned ActorsInGroup(unsigned lowBits) const;
    unsigned m_TabledGroupActors[kTabledGroups] = {};
    std::unordered_map<unsigned, unsigned> m_OtherGroupActors; // by the group's low 16 bits, as the flags are
    bool m_WatchesContacts = false;
    bool m_WatchesContactsDirty = false;

    struct PairState
    {
        bool touching = false;
        bool seen = false;
    };
    std::unordered_map<uint64_t, PairState> m_Pairs;
    // Overlapping (trigger slot, other slot) pairs of the last and this step.
    std::unordered_map<uint64_t, std::pair<int, int>> m_TriggerPairs;
    std::unordered_map<uint64_t, std::pair<int, int>> m_TriggerPairsNow;
    struct ManifoldEntry
    {
        uint64_t key;
        btPersistentManifold* manifold;
    };
    std::vector<ManifoldEntry> m_ManifoldScratch;
    std::vector<ContactPointRecord> m_PointScratch;
    struct BrokenJoint
    {
        JointImpl* joint;
        float force;
    };
    std::vector<BrokenJoint> m_Broken;
};

class SDKImpl : public SDK
{
public:
    SDKImpl(Allocator* allocator, OutputStream* output);
    ~SDKImpl() override;

    void setParameter(int parameter, float value) override;
    float getParameter(int parameter) const override;
    Scene* createScene(const SceneDesc& desc) override;
    void releaseScene(Scene& scene) override;
    TriangleMesh* createTriangleMesh(const Stream& stream) override;
    void releaseTriangleMesh(TriangleMesh& mesh) override;
    ConvexMesh* createConvexMesh(const Stream& stream) override;
    void releaseConvexMesh(ConvexMesh& mesh) override;
    CCDSkeleton* createCCDSkeleton(const SimpleTriangleMesh& mesh) override;
    void releaseCCDSkeleton(CCDSkeleton& skeleton) override;
    unsigned getNbTriangleMeshes() const override { return unsigned(m_TriangleMeshes.size()); }
    unsigned getNbConvexMeshes() const override { return unsigned(m_ConvexMeshes.size()); }

    OutputStream* GetOutput() const { return m_Output; }
    // The collision configuration every scene's dispatcher and world use.
    // Built once: its manifold and algorithm pools are megabytes that a new
    // scene (every level unload makes one) would otherwise allocate and
    // touch again. It keeps no scene's state: a scene hands its manifolds
    // and algorithms back to the pools as its bodies leave the world.
    btDefaultCollisionConfiguration& GetCollisionConfiguration();

private:
    Allocator* m_Allocator;
    OutputStream* m_Output;
    float m_Parameters[kParamCount];
    // Declared before the scenes, so it outlives them.
    std::unique_ptr<btDefaultCollisionConfiguration> m_CollisionConfiguration;
    std::vector<std::unique_ptr<SceneImpl>> m_Scenes;
    std::vector<std::unique_ptr<TriangleMeshImpl>> m_TriangleMeshes;
    std::vector<std::unique_ptr<ConvexMeshImpl>> m_ConvexMeshes;
    std::vector<std::unique_ptr<CCDSkeletonImpl>> m_Skeletons;
};

SDKImpl* GetSDKImpl();
// Pair keys, smaller number first.
inline uint64_t PairKey(uint32_t a, uint32_t b)
{
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}
// Combined friction or restitution of two materials: the larger mode wins.
float CombineMaterialValues(float a, float b, int modeA, int modeB);
} // namespace physicskit
