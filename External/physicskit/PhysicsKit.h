#pragma once

// The physics kit: exactly what the engine's physics components call, built
// over Bullet. One SDK object per process owns the scenes and the cooked
// meshes; a scene holds actors (static, or dynamic with a body), their shapes,
// materials and joints, steps them and answers ray casts and capsule sweeps;
// the character-controller manager moves upright capsules through a scene.
//
// Conventions: angles in radians, right-handed, y up. Shape groups and the
// group-collision matrix are 0..31. A shape, actor, joint and controller
// carry one user-data pointer each, which the kit never reads.
//
// Everything runs on the calling thread: the kit has no thread of its own.

#include <cfloat>
#include <cstddef>
#include <cstdint>

namespace physicskit
{
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct ExtVec3
{
    double x = 0.0, y = 0.0, z = 0.0;
    ExtVec3() = default;
    ExtVec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    Quat() = default;
    Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// A rigid pose: rotation then translation.
struct Pose
{
    Quat q;
    Vec3 p;
};

class Actor;
class Shape;
class Scene;
class Material;
class Joint;
class TriangleMesh;
class ConvexMesh;
class CCDSkeleton;
class Controller;

// ---------------------------------------------------------------------------
// Outside services the kit calls.

class Allocator
{
public:
    virtual ~Allocator() = default;
    virtual void* malloc(size_t size) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;
};

enum ErrorCode
{
    kErrorInvalidParameter = 1,
    kErrorInvalidOperation = 2,
    kErrorOutOfMemory = 3,
    kErrorInternal = 4,
    kDebugWarning = 206  // chatter the engine drops
};

class OutputStream
{
public:
    virtual ~OutputStream() = default;
    virtual void reportError(int code, const char* message, const char* file, int line) = 0;
    // 0: go on.
    virtual int reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};

// Byte stream that cooking writes and mesh creation reads.
class Stream
{
public:
    virtual ~Stream() = default;
    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual void readBuffer(void* buffer, uint32_t size) const = 0;
    virtual Stream& storeByte(uint8_t value) = 0;
    virtual Stream& storeWord(uint16_t value) = 0;
    virtual Stream& storeDword(uint32_t value) = 0;
    virtual Stream& storeFloat(float value) = 0;
    virtual Stream& storeDouble(double value) = 0;
    virtual Stream& storeBuffer(const void* buffer, uint32_t size) = 0;
};

// ---------------------------------------------------------------------------
// SDK parameters (numbers as the engine stores them).

enum Parameter
{
    kParamSkinWidth = 1,
    kParamSleepLinearVelocitySquared = 2,
    kParamSleepAngularVelocitySquared = 3,
    kParamBounceThreshold = 4,  // negative: relative speeds above -value bounce
    kParamMaxAngularVelocity = 7,
    kParamContinuousCD = 8,
    kParamCCDEpsilon = 73,
    kParamCount = 128
};

enum ForceMode
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kSmoothImpulse = 3,
    kSmoothVelocityChange = 4,
    kAcceleration = 5
};

enum BodyFlag
{
    kBodyDisableGravity = 1,
    kBodyFrozenPosX = 2,
    kBodyFrozenPosY = 4,
    kBodyFrozenPosZ = 8,
    kBodyFrozenRotX = 16,
    kBodyFrozenRotY = 32,
    kBodyFrozenRotZ = 64,
    kBodyFrozen = 0x7E,
    kBodyKinematic = 128,
    kBodyDefaultFlags = 0x900
};

enum ShapeType
{
    kShapeSphere = 1,
    kShapeBox = 2,
    kShapeCapsule = 3,
    kShapeConvex = 5,
    kShapeMesh = 6
};

enum ShapeFlag
{
    kTriggerOnEnter = 1,
    kTriggerOnLeave = 2,
    kTriggerOnStay = 4,
    kTriggerEnable = 7,
    kShapeDisableRaycasting = 0x40,
    kShapeDynamicDynamicCCD = 0x2000
};

enum MeshShapeFlag
{
    kMeshSmoothSphereCollisions = 1
};

// Trigger report status bits.
enum TriggerStatus
{
    kTriggerEnter = 1,
    kTriggerLeave = 2,
    kTriggerStay = 4
};

// Contact pair notification bits (actor-group pair flags and reported events).
enum ContactEvent
{
    kNotifyStartTouch = 2,
    kNotifyEndTouch = 4,
    kNotifyTouch = 8
};

enum ShapePairFlag
{
    kIgnorePair = 1
};

enum ShapesType
{
    kStaticShapes = 1,
    kDynamicShapes = 2,
    kAllShapes = 3
};

enum MaterialFlag
{
    kMaterialAnisotropic = 1,
    kMaterialDisableFriction = 0x10
};

enum CombineMode
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3
};

// ---------------------------------------------------------------------------
// Descriptions.

struct MaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vec3 dirOfAnisotropy{1.0f, 0.0f, 0.0f};
    unsigned flags = 0;
    int frictionCombineMode = kCombineAverage;
    int restitutionCombineMode = kCombineAverage;
};

// Cooked mesh sources. Points are 3 floats at pointStride; triangles 3
// indices of 16 or 32 bits at triangleStride.
enum MeshDescFlag
{
    kMeshFlipNormals = 1,
    kMesh16BitIndices = 2,
    kConvexComputeHull = 4
};

// A mesh handed to cooking (triangle meshes, convex hulls: points only) or
// to a continuous-collision skeleton (32-bit indices).
struct MeshDesc
{
    unsigned numVertices = 0;
    unsigned numTriangles = 0;
    unsigned pointStrideBytes = 12;
    unsigned triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
    unsigned flags = 0;
};
typedef MeshDesc TriangleMeshDesc;
typedef MeshDesc ConvexMeshDesc;
typedef MeshDesc SimpleTriangleMesh;

// One description for every shape type; the fields of other types are unused.
struct ShapeDesc
{
    ShapeType type = kShapeBox;
    unsigned flags = 0;
    Pose localPose;
    unsigned group = 0;
    unsigned materialIndex = 0;
    void* userData = nullptr;
    CCDSkeleton* ccdSkeleton = nullptr;
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    Vec3 dimensions{1.0f, 1.0f, 1.0f};  // box half extents
    float radius = 1.0f;                // sphere, capsule
    float height = 1.0f;                // capsule: distance between the end sphere centres
    ConvexMesh* convexMesh = nullptr;
    TriangleMesh* triangleMesh = nullptr;
    unsigned meshFlags = 0;

    // The kit's own test: finite pose, group at most 31, a known type, a
    // material index other than 0xFFFF, skin width -1 or at least 0 and the
    // size test of the type.
    bool isValid() const;
};

struct BodyDesc
{
    float mass = 0.0f;
    Vec3 massSpaceInertia;
    Pose massLocalPose;
    Vec3 linearVelocity;
    Vec3 angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    unsigned flags = kBodyDefaultFlags;
    float contactReportThreshold = FLT_MAX;
    unsigned solverIterationCount = 4;
};

struct ActorDesc
{
    const BodyDesc* body = nullptr;  // none: a static actor
    const ShapeDesc* const* shapes = nullptr;
    unsigned shapeCount = 0;
    Pose globalPose;
    void* userData = nullptr;
    float density = 0.0f;
    unsigned group = 0;
};

struct JointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct JointLimitPairDesc
{
    JointLimitDesc low;
    JointLimitDesc high;
};

struct MotorDesc
{
    float velTarget = FLT_MAX;
    float maxForce = 0.0f;
    int freeSpin = 0;
};

struct SpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

enum RevoluteJointFlag
{
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4
};

enum JointState
{
    kJointInactive = 0,
    kJointSimulating = 1,
    kJointBroken = 2
};

// A hinge: actor 0 (dynamic) and actor 1 (none = the world) turn about a
// shared axis through a shared anchor. Local frames are in each actor's frame
// (world space for a missing actor).
struct RevoluteJointDesc
{
    Actor* actor[2] = {nullptr, nullptr};
    Vec3 localAnchor[2];
    Vec3 localAxis[2] = {Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, 1.0f)};
    Vec3 localNormal[2] = {Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)};
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    void* userData = nullptr;
    JointLimitPairDesc limit;
    MotorDesc motor;
    SpringDesc spring;
    unsigned flags = 0;
};

struct SceneDesc
{
    Vec3 gravity;
};

struct SDKDesc
{
    unsigned hwPageSize = 65536;
    unsigned hwPageMax = 256;
    unsigned hwConvexMax = 2048;
    unsigned cookerThreadMask = 0;
    unsigned flags = 0;
    unsigned gpuHeapSize = 128;
    unsigned meshCacheSize = 0xFFFFFFFFu;
};

// ---------------------------------------------------------------------------
// Queries and reports.

struct Ray
{
    Vec3 orig;
    Vec3 dir;  // unit length
};

struct RaycastHit
{
    Shape* shape = nullptr;
    Vec3 worldImpact;
    Vec3 worldNormal;
    unsigned faceID = 0;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f;  // barycentric impact coordinates
};

class RaycastReport
{
public:
    virtual ~RaycastReport() = default;
    // false stops the query.
    virtual bool onHit(const RaycastHit& hit) = 0;
};

struct Capsule
{
    Vec3 p0, p1;
    float radius = 0.0f;
};

enum SweepFlag
{
    kSweepStatics = 1,
    kSweepDynamics = 2
};

struct SweepHit
{
    Shape* hitShape = nullptr;
    float t = 0.0f;  // fraction of the motion
    Vec3 point;
    Vec3 normal;
    unsigned faceIndex = 0;
};

class TriggerReport
{
public:
    virtual ~TriggerReport() = default;
    virtual void onTrigger(Shape& triggerShape, Shape& otherShape, unsigned status) = 0;
};

// One contact point; a shape that was released meanwhile is null.
struct ContactPointRecord
{
    Shape* shapes[2] = {nullptr, nullptr};
    Vec3 point;
    Vec3 normal;  // from actor 1 towards actor 0
    float separation = 0.0f;
};

struct ContactPair
{
    Actor* actors[2] = {nullptr, nullptr};
    Vec3 sumNormalForce;
    Vec3 sumFrictionForce;
    // The actors' linear velocities before the step that produced the pair
    // (zero for actors that are not dynamic): the impact speed, which the
    // solved velocities after the step no longer show.
    Vec3 velocities[2];
    const ContactPointRecord* points = nullptr;
    unsigned pointCount = 0;
};

class ContactReport
{
public:
    virtual ~ContactReport() = default;
    virtual void onContactNotify(const ContactPair& pair, unsigned events) = 0;
};

class UserNotify
{
public:
    virtual ~UserNotify() = default;
    // true: the kit releases the broken joint itself.
    virtual bool onJointBreak(float breakingImpulse, Joint& brokenJoint) = 0;
    virtual void onWake(Actor** actors, unsigned count) {}
    virtual void onSleep(Actor** actors, unsigned count) {}
};

// ---------------------------------------------------------------------------
// Objects.

class Material
{
public:
    virtual ~Material() = default;
    virtual unsigned getMaterialIndex() const = 0;
    virtual void loadFromDesc(const MaterialDesc& desc) = 0;
    virtual void saveToDesc(MaterialDesc& desc) const = 0;
    virtual void setDirOfAnisotropy(const Vec3& direction) = 0;
    virtual void setFlags(unsigned flags) = 0;
    virtual unsigned getFlags() const = 0;
};

class Shape
{
public:
    virtual ~Shape() = default;
    virtual ShapeType getType() const = 0;
    virtual Actor& getActor() const = 0;
    virtual void setGroup(unsigned group) = 0;
    virtual unsigned getGroup() const = 0;
    virtual void setFlag(ShapeFlag flag, bool value) = 0;
    // The bits of the flag that are set.
    virtual unsigned getFlag(ShapeFlag flag) const = 0;
    virtual void setMaterial(unsigned materialIndex) = 0;
    virtual unsigned getMaterial() const = 0;
    virtual void setLocalPose(const Pose& pose) = 0;
    virtual Pose getLocalPose() const = 0;
    virtual void setGlobalPose(const Pose& pose) = 0;
    virtual Pose getGlobalPose() const = 0;
    virtual void getWorldBounds(Vec3& min, Vec3& max) const = 0;
    // The shape alone: the nearest hit within the distance.
    virtual bool raycast(const Ray& ray, float maxDist, RaycastHit& hit) const = 0;
    virtual CCDSkeleton* getCCDSkeleton() const = 0;
    // Box, sphere and capsule sizes.
    virtual void setDimensions(const Vec3& halfExtents) = 0;
    virtual Vec3 getDimensions() const = 0;
    virtual void setRadius(float radius) = 0;
    virtual float getRadius() const = 0;
    virtual void setHeight(float height) = 0;
    virtual float getHeight() const = 0;
    // Mesh shapes.
    virtual ConvexMesh* getConvexMesh() const = 0;
    virtual TriangleMesh* getTriangleMesh() const = 0;
    virtual unsigned getMeshFlags() const = 0;

    void* userData = nullptr;
};

class Actor
{
public:
    virtual ~Actor() = default;
    virtual Scene& getScene() const = 0;
    virtual bool isDynamic() const = 0;
    virtual unsigned getNbShapes() const = 0;
    virtual Shape* const* getShapes() const = 0;
    // Null when the description is refused (reported through the SDK's stream).
    virtual Shape* createShape(const ShapeDesc& desc) = 0;
    virtual void releaseShape(Shape& shape) = 0;

    virtual void setGroup(unsigned group) = 0;
    virtual unsigned getGroup() const = 0;

    virtual Vec3 getGlobalPosition() const = 0;
    virtual Quat getGlobalOrientationQuat() const = 0;
    virtual Pose getGlobalPose() const = 0;
    virtual void setGlobalPosition(const Vec3& position) = 0;
    virtual void setGlobalOrientationQuat(const Quat& rotation) = 0;
    virtual void setGlobalPose(const Pose& pose) = 0;
    // Kinematic bodies: the pose to reach by the end of the next step.
    virtual void moveGlobalPosition(const Vec3& position) = 0;
    virtual void moveGlobalOrientationQuat(const Quat& rotation) = 0;
    virtual void moveGlobalPose(const Pose& pose) = 0;

    // Body state; static actors answer zero and ignore writes.
    virtual Vec3 getLinearVelocity() const = 0;
    virtual void setLinearVelocity(const Vec3& velocity) = 0;
    virtual Vec3 getAngularVelocity() const = 0;
    virtual void setAngularVelocity(const Vec3& velocity) = 0;
    virtual void setLinearDamping(float damping) = 0;
    virtual float getLinearDamping() const = 0;
    virtual void setAngularDamping(float damping) = 0;
    virtual float getAngularDamping() const = 0;
    virtual void raiseBodyFlag(unsigned flags) = 0;
    virtual void clearBodyFlag(unsigned flags) = 0;
    virtual bool readBodyFlag(unsigned flag) const = 0;
    virtual void wakeUp(float wakeCounterValue = 0.4f) = 0;
    virtual void putToSleep() = 0;
    virtual bool isSleeping() const = 0;
    virtual void addForce(const Vec3& force, int mode = kForce, bool wakeup = true) = 0;
    virtual void addLocalForce(const Vec3& force, int mode = kForce, bool wakeup = true) = 0;
    virtual void addTorque(const Vec3& torque, int mode = kForce, bool wakeup = true) = 0;
    virtual void addLocalTorque(const Vec3& torque, int mode = kForce, bool wakeup = true) = 0;
    virtual float getMass() const = 0;
    virtual void setMass(float mass) = 0;
    virtual Vec3 getMassSpaceInertiaTensor() const = 0;
    virtual void setMassSpaceInertiaTensor(const Vec3& inertia) = 0;
    virtual Vec3 getCMassLocalPosition() const = 0;
    virtual void setCMassOffsetLocalPosition(const Vec3& position) = 0;
    // Centre of mass and inertia from the shapes that are not triggers: with
    // totalMass > 0 the body takes that mass, else density x volume.
    virtual void updateMassFromShapes(float density, float totalMass) = 0;
    // Keeps the body's mass, velocities and flags for a new description.
    virtual void saveBodyToDesc(BodyDesc& desc) const = 0;

    void* userData = nullptr;
};

class Joint
{
public:
    virtual ~Joint() = default;
    virtual JointState getState() const = 0;
    virtual void loadFromDesc(const RevoluteJointDesc& desc) = 0;
    virtual void saveToDesc(RevoluteJointDesc& desc) const = 0;
    virtual float getAngle() const = 0;
    virtual float getVelocity() const = 0;

    void* userData = nullptr;
};

class Scene
{
public:
    virtual ~Scene() = default;

    virtual void setGravity(const Vec3& gravity) = 0;
    virtual Vec3 getGravity() const = 0;
    virtual void setTiming(float maxTimestep, unsigned maxIter, int method) = 0;

    virtual void setActorGroupPairFlags(unsigned group1, unsigned group2, unsigned flags) = 0;
    virtual unsigned getActorGroupPairFlags(unsigned group1, unsigned group2) const = 0;
    virtual void setGroupCollisionFlag(unsigned group1, unsigned group2, bool enable) = 0;
    virtual bool getGroupCollisionFlag(unsigned group1, unsigned group2) const = 0;
    virtual void setShapePairFlags(Shape& shape1, Shape& shape2, unsigned flags) = 0;
    virtual unsigned getShapePairFlags(Shape& shape1, Shape& shape2) const = 0;

    virtual Material* createMaterial(const MaterialDesc& desc) = 0;
    virtual void releaseMaterial(Material& material) = 0;
    // Index 0 is the default material every scene has.
    virtual Material* getMaterialFromIndex(unsigned index) = 0;

    // Null when the description is refused.
    virtual Actor* createActor(const ActorDesc& desc) = 0;
    virtual void releaseActor(Actor& actor) = 0;
    virtual Joint* createJoint(const RevoluteJointDesc& desc) = 0;
    virtual void releaseJoint(Joint& joint) = 0;

    virtual unsigned getNbActors() const = 0;
    virtual unsigned getNbStaticShapes() const = 0;
    virtual unsigned getNbDynamicShapes() const = 0;
    virtual unsigned getNbJoints() const = 0;

    virtual void setUserTriggerReport(TriggerReport* report) = 0;
    virtual TriggerReport* getUserTriggerReport() const = 0;
    virtual void setUserContactReport(ContactReport* report) = 0;
    virtual ContactReport* getUserContactReport() const = 0;
    virtual void setUserNotify(UserNotify* notify) = 0;
    virtual UserNotify* getUserNotify() const = 0;

    // One step of the given length (0: only pending moves are applied).
    virtual void simulate(float elapsedTime) = 0;
    virtual void flushStream() = 0;
    // Delivers the step's trigger, contact and joint-break reports.
    virtual bool fetchResults(bool block = true) = 0;
    // Applies pending changes of a scene that is never simulated.
    virtual void flush() = 0;

    virtual Shape* raycastClosestShape(const Ray& ray, ShapesType types, RaycastHit& hit, unsigned groups = 0xFFFFFFFFu,
                                       float maxDist = FLT_MAX) const = 0;
    virtual bool raycastAnyShape(const Ray& ray, ShapesType types, unsigned groups = 0xFFFFFFFFu,
                                 float maxDist = FLT_MAX) const = 0;
    // Every hit, nearest first; answers the number reported.
    virtual unsigned raycastAllShapes(const Ray& ray, RaycastReport& report, ShapesType types,
                                      unsigned groups = 0xFFFFFFFFu, float maxDist = FLT_MAX) const = 0;
    // The capsule moved along the motion; up to maxHits nearest hits, sorted.
    virtual unsigned linearCapsuleSweep(const Capsule& capsule, const Vec3& motion, unsigned flags, SweepHit* hits,
                                        unsigned maxHits, unsigned groups = 0xFFFFFFFFu) const = 0;
};

class SDK
{
public:
    virtual ~SDK() = default;
    virtual void setParameter(int parameter, float value) = 0;
    virtual float getParameter(int parameter) const = 0;
    virtual Scene* createScene(const SceneDesc& desc) = 0;
    virtual void releaseScene(Scene& scene) = 0;
    // Null when the stream holds no valid cooked mesh (reported).
    virtual TriangleMesh* createTriangleMesh(const Stream& stream) = 0;
    virtual void releaseTriangleMesh(TriangleMesh& mesh) = 0;
    virtual ConvexMesh* createConvexMesh(const Stream& stream) = 0;
    virtual void releaseConvexMesh(ConvexMesh& mesh) = 0;
    virtual CCDSkeleton* createCCDSkeleton(const SimpleTriangleMesh& mesh) = 0;
    virtual void releaseCCDSkeleton(CCDSkeleton& skeleton) = 0;
    virtual unsigned getNbTriangleMeshes() const = 0;
    virtual unsigned getNbConvexMeshes() const = 0;
};

class TriangleMesh
{
public:
    virtual ~TriangleMesh() = default;
    virtual unsigned getVertexCount() const = 0;
    virtual unsigned getTriangleCount() const = 0;
    // Shapes that use the mesh.
    virtual unsigned getReferenceCount() const = 0;
};

class ConvexMesh
{
public:
    virtual ~ConvexMesh() = default;
    virtual unsigned getVertexCount() const = 0;
    virtual unsigned getReferenceCount() const = 0;
};

class CCDSkeleton
{
public:
    virtual ~CCDSkeleton() = default;
    virtual float getRadius() const = 0;
};

// The SDK. One at a time: a second call while one lives answers null.
SDK* CreateSDK(Allocator* allocator, OutputStream* output, const SDKDesc& desc);
void ReleaseSDK(SDK* sdk);
SDK* GetSDK();

// Cooking writes our own versioned format into the stream. false (reported
// through the stream given to InitCooking) for empty, degenerate or damaged
// input.
bool InitCooking(OutputStream* output);
void CloseCooking();
bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);
bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);

// ---------------------------------------------------------------------------
// Character controllers: upright capsules that collide and slide.

enum ControllerCollisionFlag
{
    kCollisionSides = 1,
    kCollisionUp = 2,
    kCollisionDown = 4
};

enum ControllerAction
{
    kActionNone = 0,
    kActionPush = 1
};

enum InteractionFlag
{
    kInteractionInclude = 0,
    kInteractionExclude = 1,
    kInteractionUseFilter = 2
};

struct ControllerShapeHit
{
    Controller* controller = nullptr;
    Shape* shape = nullptr;
    ExtVec3 worldPos;
    Vec3 worldNormal;
    unsigned id = 0;
    Vec3 dir;
    float length = 0.0f;
};

struct ControllersHit
{
    Controller* controller = nullptr;
    Controller* other = nullptr;
};

class ControllerHitReport
{
public:
    virtual ~ControllerHitReport() = default;
    virtual int onShapeHit(const ControllerShapeHit& hit) = 0;
    virtual int onControllerHit(const ControllersHit& hit) = 0;
};

struct CapsuleControllerDesc
{
    ExtVec3 position;  // the capsule's centre
    Vec3 upDirection{0.0f, 1.0f, 0.0f};
    float slopeLimit = 0.707f;  // cosine of the steepest walkable slope
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    float radius = 0.0f;
    float height = 0.0f;  // distance between the end sphere centres
    int interactionFlag = kInteractionInclude;
    ControllerHitReport* callback = nullptr;
    void* userData = nullptr;
    bool isValid() const;
};

class Controller
{
public:
    virtual ~Controller() = default;
    // Moves by the displacement against the shapes of the groups; collision
    // flags tell what was touched.
    virtual void move(const Vec3& displacement, unsigned activeGroups, float minDist, unsigned& collisionFlags,
                      float sharpness = 1.0f) = 0;
    virtual bool setPosition(const ExtVec3& position) = 0;
    virtual const ExtVec3& getPosition() const = 0;
    virtual const ExtVec3& getFilteredPosition() const = 0;
    virtual const ExtVec3& getDebugPosition() const = 0;
    virtual Actor* getActor() const = 0;
    virtual void setCollision(bool enabled) = 0;
    virtual void reportSceneChanged() = 0;
    virtual bool setRadius(float radius) = 0;
    virtual float getRadius() const = 0;
    virtual bool setHeight(float height) = 0;
    virtual float getHeight() const = 0;
    virtual void setStepOffset(float offset) = 0;

    void* userData = nullptr;
};

class ControllerManager
{
public:
    virtual ~ControllerManager() = default;
    // Null when the description is refused.
    virtual Controller* createController(Scene* scene, const CapsuleControllerDesc& desc) = 0;
    virtual void releaseController(Controller& controller) = 0;
    virtual unsigned getNbControllers() const = 0;
    // Publishes the moved positions (filtered positions, kinematic actors).
    virtual void updateControllers() = 0;
};

ControllerManager* CreateControllerManager(Allocator* allocator);
void ReleaseControllerManager(ControllerManager* manager);
} // namespace physicskit
