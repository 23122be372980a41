/*
 * Holds the one SDK object of the process and the hooks through which Bullet asks the kit about
 * shapes. CreateSDK installs the hooks and builds the SDKImpl, which owns the scenes, meshes and
 * skeletons and hands out plain pointers to them. During a step Bullet calls back with its own
 * shapes; the hooks read the ShapeImpl from a shape's user pointer and reach the scene, its
 * filters and its materials through that shape's actor. Errors go to the output stream of the
 * current SDK, so reporting depends on the same global pointer.
 */
#include "External/physicskit/KitInternal.h"

#include "External/physicskit/BulletArena.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace physicskit
{
namespace
{
SDKImpl* gSDK = nullptr;

// The kit shape a (possibly nested) collision-object wrapper stands for:
// triangles of a mesh report their mesh's shape.
ShapeImpl* KitShapeOf(const btCollisionObjectWrapper* wrapper)
{
    // The casts are unchecked: a user pointer on a Bullet shape must be null or a ShapeImpl, as
    // BuildCollisionShape sets it. A shape without one passes the question up to its parent
    // wrapper.
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (void* user = wrapper->getCollisionShape()->getUserPointer())
            return static_cast<ShapeImpl*>(user);
    return nullptr;
}

ShapeImpl* KitShapeOf(const btCollisionShape* shape)
{
    return shape != nullptr ? static_cast<ShapeImpl*>(shape->getUserPointer()) : nullptr;
}

// Children of compounds (and trigger shapes) touch only when their groups
// collide and the pair is not ignored.
bool ChildPairCallback(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    ShapeImpl* a = KitShapeOf(shape0);
    ShapeImpl* b = KitShapeOf(shape1);
    // A pair with a shape the kit does not know is let through, so only pairs of two kit shapes
    // are filtered here.
    if (a == nullptr || b == nullptr)
        return true;
    return a->GetActorImpl().GetScene().ShapesMayCollide(*a, *b);
}

// Every new or refreshed contact point gets the combined material of its two
// shapes and remembers the shapes' slots, so reports can name them.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                  const btCollisionObjectWrapper* wrap1, int, int)
{
    ShapeImpl* a = KitShapeOf(wrap0);
    ShapeImpl* b = KitShapeOf(wrap1);
    if (a == nullptr || b == nullptr)
        return false;
    const SceneImpl& scene = a->GetActorImpl().GetScene();
    const MaterialImpl* ma = scene.GetMaterial(a->getMaterial());
    const MaterialImpl* mb = scene.GetMaterial(b->getMaterial());
    if (ma != nullptr && mb != nullptr)
    {
        const MaterialDesc& da = ma->GetDesc();
        const MaterialDesc& db = mb->GetDesc();
        const bool noFriction = ((da.flags | db.flags) & kMaterialDisableFriction) != 0;
        // The disable flag on either material is enough to remove friction; restitution is still
        // combined. Without the flag, 0.4 against 0.8 in the averaging mode gives 0.6.
        point.m_combinedFriction = noFriction ? 0.0f
                                              : CombineMaterialValues(da.dynamicFriction, db.dynamicFriction,
                                                                      da.frictionCombineMode, db.frictionCombineMode);
        point.m_combinedRestitution = CombineMaterialValues(da.restitution, db.restitution, da.restitutionCombineMode,
                                                            db.restitutionCombineMode);
    }
    // This replaces the child or triangle index Bullet keeps in these fields. The slots can be
    // turned back into shapes with ShapeFromSlot.
    point.m_index0 = a->GetSlot();
    point.m_index1 = b->GetSlot();
    return true;
}
} // namespace

bool IsFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks only for NaN and infinity, not that the rotation has unit length; ShapeImpl normalizes
// the rotations it takes.
bool IsFinite(const Pose& p)
{
    return IsFinite(p.p) && std::isfinite(p.q.x) && std::isfinite(p.q.y) && std::isfinite(p.q.z) &&
           std::isfinite(p.q.w);
}

// Does nothing while there is no SDK or the SDK has no output, so callers need not test for
// either.
void ReportError(int code, const char* message, const char* file, int line)
{
    if (gSDK != nullptr && gSDK->GetOutput() != nullptr)
        gSDK->GetOutput()->reportError(code, message, file, line);
}

// The larger of the two mode values wins, so the result does not depend on the order of the
// shapes, but it does depend on the numeric order of the mode constants. For 0.2 and 0.8: min
// gives 0.2, multiply 0.16, max 0.8, and any other mode the average 0.5.
float CombineMaterialValues(float a, float b, int modeA, int modeB)
{
    switch (std::max(modeA, modeB))
    {
        case kCombineMin:
            return std::min(a, b);
        case kCombineMultiply:
            return a * b;
        case kCombineMax:
            return std::max(a, b);
        default:
            return (a + b) * 0.5f;
    }
}

SDKImpl::SDKImpl(Allocator* allocator, OutputStream* output) : m_Allocator(allocator), m_Output(output)
{
    std::fill(m_Parameters, m_Parameters + kParamCount, 0.0f);
    m_Parameters[kParamSkinWidth] = 0.025f;
    // The sleep limits are stored squared, here 0.0225 and below 0.0196, so a new value must be
    // squared by whoever sets it.
    m_Parameters[kParamSleepLinearVelocitySquared] = 0.15f * 0.15f;
    m_Parameters[kParamSleepAngularVelocitySquared] = 0.14f * 0.14f;
    m_Parameters[kParamBounceThreshold] = -2.0f;
    m_Parameters[kParamMaxAngularVelocity] = 7.0f;
    m_Parameters[kParamCCDEpsilon] = 0.01f;
}

SDKImpl::~SDKImpl()
{
    // Scenes go first: destroying their shapes lowers the reference counts inside the meshes,
    // which must still exist then.
    m_Scenes.clear();
    m_TriangleMeshes.clear();
    m_ConvexMeshes.clear();
    m_Skeletons.clear();
}

void SDKImpl::setParameter(int parameter, float value)
{
    // Index 0 is refused like an index past the end, so slot 0 keeps its initial zero and
    // getParameter returns 0 for every invalid index.
    if (parameter <= 0 || parameter >= kParamCount || !std::isfinite(value))
    {
        PK_ERROR(kErrorInvalidParameter, "setParameter: unknown parameter or non-finite value");
        return;
    }
    m_Parameters[parameter] = value;
}

float SDKImpl::getParameter(int parameter) const
{
    return parameter > 0 && parameter < kParamCount ? m_Parameters[parameter] : 0.0f;
}

Scene* SDKImpl::createScene(const SceneDesc& desc)
{
    // The scene is held by a unique_ptr, so the returned pointer stays good when the vector grows,
    // until releaseScene or the end of the SDK.
    m_Scenes.push_back(std::make_unique<SceneImpl>(*this, desc));
    return m_Scenes.back().get();
}

// Built when the first scene asks for it and then shared by all scenes, which keep its address; it
// must therefore outlive them.
btDefaultCollisionConfiguration& SDKImpl::GetCollisionConfiguration()
{
    if (!m_CollisionConfiguration)
        m_CollisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    return *m_CollisionConfiguration;
}

void SDKImpl::releaseScene(Scene& scene)
{
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it != m_Scenes.end())
        m_Scenes.erase(it);
}

void SDKImpl::releaseTriangleMesh(TriangleMesh& mesh)
{
    auto it = std::find_if(m_TriangleMeshes.begin(), m_TriangleMeshes.end(), [&](auto& m) { return m.get() == &mesh; });
    if (it == m_TriangleMeshes.end())
        return;
    // Shapes hold plain pointers to the mesh and count themselves in references, so a mesh in use
    // is kept and an error reported. A mesh this SDK does not own is ignored without an error.
    if ((*it)->references != 0)
    {
        PK_ERROR(kErrorInvalidOperation, "releaseTriangleMesh: the mesh is still used by shapes");
        return;
    }
    m_TriangleMeshes.erase(it);
}

void SDKImpl::releaseConvexMesh(ConvexMesh& mesh)
{
    auto it = std::find_if(m_ConvexMeshes.begin(), m_ConvexMeshes.end(), [&](auto& m) { return m.get() == &mesh; });
    if (it == m_ConvexMeshes.end())
        return;
    if ((*it)->references != 0)
    {
        PK_ERROR(kErrorInvalidOperation, "releaseConvexMesh: the mesh is still used by shapes");
        return;
    }
    m_ConvexMeshes.erase(it);
}

// Reduces the mesh to one number, the distance of its farthest point from the origin; the
// triangles are not read. Points (1,0,0) and (3,4,0) give a radius of 5.
CCDSkeleton* SDKImpl::createCCDSkeleton(const SimpleTriangleMesh& mesh)
{
    // A point is read as three floats, so a stride below 12 bytes would make neighbouring points
    // overlap.
    if (mesh.points == nullptr || mesh.numVertices == 0 || mesh.pointStrideBytes < 12)
    {
        PK_ERROR(kErrorInvalidParameter, "createCCDSkeleton: no points");
        return nullptr;
    }
    float radius = 0.0f;
    const char* bytes = static_cast<const char*>(mesh.points);
    for (unsigned i = 0; i < mesh.numVertices; ++i)
    {
        // The index is widened before the multiplication, because the byte offset of a large mesh
        // can exceed 32 bits.
        const float* p = reinterpret_cast<const float*>(bytes + size_t(i) * mesh.pointStrideBytes);
        radius = std::max(radius, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    m_Skeletons.push_back(std::make_unique<CCDSkeletonImpl>(radius));
    return m_Skeletons.back().get();
}

void SDKImpl::releaseCCDSkeleton(CCDSkeleton& skeleton)
{
    auto it = std::find_if(m_Skeletons.begin(), m_Skeletons.end(), [&](auto& s) { return s.get() == &skeleton; });
    if (it != m_Skeletons.end())
        m_Skeletons.erase(it);
}

SDKImpl* GetSDKImpl()
{
    return gSDK;
}

SDK* GetSDK()
{
    return gSDK;
}

// Only one SDK can exist at a time: a second call returns null and changes nothing until
// ReleaseSDK has run.
SDK* CreateSDK(Allocator* allocator, OutputStream* output, const SDKDesc&)
{
    if (gSDK != nullptr)
        return nullptr;
    InstallBulletArena();
    // These hooks are global variables of Bullet and serve all scenes at once, which is why each
    // callback finds its scene from the shapes it is given.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairCallback;
    gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
    // A body falls asleep after 0.4 s below its sleep velocities.
    gDeactivationTime = 0.4f;
    gSDK = new SDKImpl(allocator, output);
    return gSDK;
}

void ReleaseSDK(SDK* sdk)
{
    if (sdk == nullptr || sdk != gSDK)
        return;
    // The global is cleared only after the delete, so code that runs during destruction can still
    // report errors through it.
    delete gSDK;
    gSDK = nullptr;
}
} // namespace physicskit
