// The renderer's geometry and bookkeeping without a device: the quads of the
// four writers, the size limit and the sheet tiles, the sorts, the bounds,
// which systems a renderer draws, and the mesh cache following its mesh.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/ParticleSystem/ParticleQuadGeometry.h"

#include <cfloat>
#include <cmath>

namespace
{
// Holds one particle and everything WriteQuads reads for it. The job gets pointers to these
// members, so a test changes a field and calls Write again to see its effect. A copy would keep
// data pointing at the arrays of the fixture it was copied from.
struct QuadFixture
{
    ParticleBuffer particles;
    ColorRGBA32 colors[4];
    float sizes[4];
    // Not filled by the constructor, which leaves data.sheetFrames null. A test must write the
    // frames before pointing data at this array.
    float frames[4];
    ParticleRenderData data;
    ParticleDrawParams params;
    // Room for four quads of four vertices, matching the four entries of the arrays above.
    ParticleVertex vertices[16];

    QuadFixture()
    {
        particles.Resize(1);
        // With the identity view matrix, view space equals world space and the camera looks along
        // -z, so this is 10 units in front of it.
        particles.position[0] = Vector3f(0, 0, -10);
        particles.velocity[0] = particles.lifetimeVelocity[0] = Vector3f::zero;
        particles.rotation[0] = 0.0f;
        colors[0] = ColorRGBA32(10, 20, 30, 40);
        sizes[0] = 2.0f;
        data = ParticleRenderData{colors, sizes, nullptr};
        params.viewMatrix = params.systemMatrix = Matrix4x4f::identity;
        params.cameraVelocity = Vector3f::zero;
        params.mesh = nullptr;
        params.meshIndices = nullptr;
        params.meshIndexCount = 0;
        params.renderMode = ParticleSystemRenderer::kCameraFacing;
        params.tilesX = params.tilesY = 1;
        params.maxParticleSize = 0.5f;
        params.cameraVelocityScale = 0.0f;
        params.lengthScale = 2.0f;
        params.velocityScale = 0.0f;
        // Half of FLT_MAX at a far clip of 1 puts the size limit far above the particle's size of
        // 2, so it stays out of the way until a test sets real values.
        params.viewWidthAtFar = FLT_MAX;
        params.farClip = 1.0f;
        params.orthographic = true;
    }

    // Covers the particles from 0 to Count. Vertices from the previous call stay in place unless
    // they are overwritten, which the check for an unknown mode relies on.
    void Write() { WriteQuads(QuadJob{&params, &particles, &data, 0, particles.Count(), vertices}); }
};

bool Near(const Vector3f& a, const Vector3f& b)
{
    return CompareApproximately(a, b, 1e-5f);
}
} // namespace

TEST(ParticleQuads, ACameraFacingQuadHasItsCornersUvsAndTangents)
{
    QuadFixture f;
    f.Write();
    // Size 2 reaches 1 to each side of the centre. The order is top left, top right, bottom right,
    // bottom left, and the uvs and tangents below follow it.
    const Vector3f corners[4] = {Vector3f(-1, 1, -10), Vector3f(1, 1, -10), Vector3f(1, -1, -10), Vector3f(-1, -1, -10)};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Tile 1 of a 1 x 1 sheet lies below it.
    const float tangents[4][2] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    for (int k = 0; k < 4; ++k)
    {
        const ParticleVertex& v = f.vertices[k];
        EXPECT_TRUE(Near(corners[k], v.position)) << k;
        EXPECT_EQ(Vector3f(0, 0, 1), v.normal);
        EXPECT_EQ(ColorRGBA32(10, 20, 30, 40), v.color);
        EXPECT_FLOAT_EQ(uvs[k][0], v.uv[0]) << k;
        EXPECT_FLOAT_EQ(uvs[k][1], v.uv[1]) << k;
        EXPECT_FLOAT_EQ(tangents[k][0], v.tangent[0]) << k;
        EXPECT_FLOAT_EQ(tangents[k][1], v.tangent[1]) << k;
        // The third tangent component is the blend towards the next tile, which is 0 without sheet
        // frames.
        EXPECT_EQ(0.0f, v.tangent[2]);
        EXPECT_EQ(0.0f, v.tangent[3]);
    }
    // The vertex is tightly packed: position 12, normal 12, colour 4, uv 8 and tangent 16 bytes
    // make 52. Padding or a new member would change the stride.
    EXPECT_EQ(52u, sizeof(ParticleVertex));

    // A positive rotation turns the quad clockwise on screen.
    f.particles.rotation[0] = 3.14159265f / 2;
    f.Write();
    // A quarter turn takes the first vertex from the top left corner (-1, 1) to the top right one
    // (1, 1).
    EXPECT_TRUE(Near(Vector3f(1, 1, -10), f.vertices[0].position));
}

TEST(ParticleQuads, PerspectiveSizeLimitAndSheetTiles)
{
    QuadFixture f;
    f.params.orthographic = false;
    // The view is 100 wide at depth 1000, so at depth 20 it is 100 * 20 / 1000 = 2 wide.
    // maxParticleSize 0.5 allows half of that, which cuts the requested size of 10 down to 1.
    f.params.viewWidthAtFar = 100.0f;
    f.params.farClip = 1000.0f;
    f.particles.position[0] = Vector3f(0, 0, -20);
    f.sizes[0] = 10.0f;
    f.Write();
    // Half a view width of 2 at depth 20: size 1.
    EXPECT_NEAR(1.0f, f.vertices[1].position.x - f.vertices[0].position.x, 1e-5f);

    f.params.tilesX = 4;
    f.params.tilesY = 2;
    // The frame is a fraction of the whole sheet: 0.3 * 4 * 2 tiles = 2.4. Tiles are 0.25 wide and
    // 0.5 high and are counted from the top row, so tile 2 has its lower left corner at u 2 * 0.25
    // and v 1 - 0.5.
    f.frames[0] = 0.3f;
    f.data.sheetFrames = f.frames;
    f.Write();
    // f = 2.4 lies between frames 2 and 3 (u 0.5/v 0.5 and u 0.75): blend 0.4.
    EXPECT_FLOAT_EQ(0.5f, f.vertices[3].uv[0]);
    EXPECT_FLOAT_EQ(0.5f, f.vertices[3].uv[1]);
    EXPECT_FLOAT_EQ(0.75f, f.vertices[3].tangent[0]);
    // The blend is the remainder 2.4 - 2, which is not exact in floats, hence the tolerance.
    EXPECT_NEAR(0.4f, f.vertices[3].tangent[2], 1e-5f);
}

TEST(ParticleQuads, StretchedHorizontalAndUprightQuads)
{
    QuadFixture f;
    // This mode takes its long axis from the velocity, which the fixture leaves at zero, so there
    // is no direction to stretch along.
    f.params.renderMode = ParticleSystemRenderer::kVelocityStretched;
    f.Write();
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(Vector3f(0, 0, -10), f.vertices[k].position)) << "no velocity: all at the head";
    // Length scale 2 and size 1: 2 long, 1 wide, whatever the speed.
    f.sizes[0] = 1.0f;
    // velocityScale is 0, so the speed of 7 must not add to the length; only lengthScale * size =
    // 2 * 1 counts. Vertices 0 and 1 span the length, 0 and 3 the width.
    f.particles.velocity[0] = Vector3f(7, 0, 0);
    f.Write();
    EXPECT_NEAR(2.0f, Magnitude(f.vertices[0].position - f.vertices[1].position), 1e-5f);
    EXPECT_NEAR(1.0f, Magnitude(f.vertices[0].position - f.vertices[3].position), 1e-5f);

    // Horizontal: corners on the world x and z axes at half the size.
    f.params.renderMode = ParticleSystemRenderer::kWorldHorizontal;
    f.sizes[0] = 2.0f;
    f.Write();
    // The corners lie on the axes, so it is the diagonals that measure 2; the sides are about 1.41
    // long.
    EXPECT_TRUE(Near(Vector3f(-1, 0, -10), f.vertices[0].position));
    EXPECT_TRUE(Near(Vector3f(0, 0, -9), f.vertices[1].position));
    EXPECT_TRUE(Near(Vector3f(1, 0, -10), f.vertices[2].position));

    // Upright under a camera looking straight down: a vertical line.
    f.params.renderMode = ParticleSystemRenderer::kUpright;
    Matrix4x4f down;
    // A quarter turn about x takes world up (0, 1, 0) to view +z, which points back at the camera,
    // so the view direction is straight down.
    down.SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2));
    f.params.viewMatrix = down;
    f.Write();
    for (int k = 0; k < 4; ++k)
    {
        const Vector3f world = f.particles.position[0];
        const Vector3f offset = f.vertices[k].position - down.MultiplyPoint3(world);
        // A cross product of zero means that the corner's offset is parallel to world up as seen
        // in view space, so the quad has no width. An offset of zero passes as well.
        EXPECT_NEAR(0.0f, Magnitude(Cross(offset, down.MultiplyVector3(Vector3f(0, 1, 0)))), 1e-4f) << k;
    }

    // Any other mode writes nothing.
    f.params.renderMode = 9;
    // A marker value: it survives only if Write leaves the vertex alone.
    f.vertices[0].position = Vector3f(123, 0, 0);
    f.Write();
    EXPECT_EQ(123.0f, f.vertices[0].position.x);
}

TEST(ParticleSort, DepthAndLifetimeOrders)
{
    ParticleBuffer particles;
    particles.Resize(3);
    const float depths[3] = {-10, -2, -5};
    for (int i = 0; i < 3; ++i)
    {
        particles.position[i] = Vector3f(0, 0, depths[i]);
        particles.remainingLifetime[i] = float(i + 1);
        // The size serves as a tag for the particle. Since it equals the depth, its order after
        // the sort shows that the other arrays moved along with the sort key.
        particles.size[i] = depths[i];
    }
    ParticleSystemRenderer::SortParticles(Matrix4x4f::identity, particles, ParticleSystemRenderer::kBackToFront);
    // The camera looks along -z, so -10 is the farthest and comes first.
    EXPECT_EQ(-10.0f, particles.size[0]);
    EXPECT_EQ(-5.0f, particles.size[1]);
    EXPECT_EQ(-2.0f, particles.size[2]);
    ParticleSystemRenderer::SortParticles(Matrix4x4f::identity, particles, ParticleSystemRenderer::kMostLifetimeLeftFirst);
    EXPECT_EQ(3.0f, particles.remainingLifetime[0]);
    EXPECT_EQ(1.0f, particles.remainingLifetime[2]);
    ParticleSystemRenderer::SortParticles(Matrix4x4f::identity, particles, ParticleSystemRenderer::kLeastLifetimeLeftFirst);
    EXPECT_EQ(1.0f, particles.remainingLifetime[0]);
    EXPECT_EQ(3.0f, particles.remainingLifetime[2]);
    // An unknown mode must keep the order left by the previous sort, with lifetime 1 in front.
    ParticleSystemRenderer::SortParticles(Matrix4x4f::identity, particles, 7);
    EXPECT_EQ(1.0f, particles.remainingLifetime[0]);
}

TEST_F(ParticleTest, BoundsReachTheRendererInWorldAndInItsOwnSpace)
{
    ParticleSystem& system = MakeSystem("Bounded", [](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        s.GetEmissionModule().GetEmissionData().burstCount = 1;
        s.GetEmissionModule().GetEmissionData().burstParticleCount[0] = 1;
        s.GetInitialModule().startSize.scalar = 2.0f;
    }, Vector3f(3, 0, 0));
    ParticleSystemRenderer& renderer = AddRenderer(system);
    Frames(1, 0.02f);
    // One particle at the emitter (local origin), padded by size x 1.42 / 2.
    const AABB& world = renderer.GetWorldAABB();
    EXPECT_TRUE(CompareApproximately(Vector3f(3, 0, 0), world.GetCenter(), 1e-5f));
    // The half diagonal of a quad of size 2 is about 1.414, so a padding of 1.42 holds it at any
    // rotation.
    EXPECT_NEAR(1.42f, world.GetExtent().x, 1e-5f);
    AABB local;
    renderer.GetLocalAABB(local);
    // The emitter's offset of 3 along x is gone in local space.
    EXPECT_TRUE(CompareApproximately(Vector3f::zero, local.GetCenter(), 1e-5f));
    system.Clear();
    // Without particles the bounds collapse to a zero extent instead of keeping the last box.
    EXPECT_EQ(Vector3f::zero, renderer.GetWorldAABB().GetExtent());

    renderer.SetMaxParticleSize(-1.0f);
    renderer.CheckConsistency();
    EXPECT_EQ(0.0f, renderer.GetMaxParticleSize());
}

TEST_F(ParticleTest, ASubEmitterWithItsOwnRendererIsNotDrawnByItsParent)
{
    ParticleSystem& own = MakeSystem("Own", [](ParticleSystem& s) { MakeCountingSystem(s, 100.0f, 5.0f); });
    AddRenderer(own);
    ParticleSystem& plain = MakeSystem("Plain", [](ParticleSystem& s) { MakeCountingSystem(s, 100.0f, 5.0f); });
    ParticleSystem& parent = MakeSystem("Parent", [](ParticleSystem& s) { MakeCountingSystem(s, 100.0f, 5.0f); });
    AddRenderer(parent);
    // The systems run before they are linked, because a target that is fed stops emitting on its
    // own. All three therefore hold particles, and the count below can tell whether those of the
    // system with its own renderer were left out.
    Frames(5, 0.02f);
    parent.GetSubModule().subEmitterBirth = PPtr<ParticleSystem>(&own);
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&plain);
    EXPECT_EQ(parent.GetParticleBuffer().Count() + plain.GetParticleBuffer().Count(),
              ParticleSystemRenderer::CountTreeParticles(parent));
    ParticleSystemRenderer::EnsureRotationAxes(parent, true);
    // The walk that adds the axes follows the same rule as the count: it enters the target without
    // a renderer and skips the other.
    EXPECT_TRUE(plain.GetParticleBuffer().HasRotationAxis());
    EXPECT_FALSE(own.GetParticleBuffer().HasRotationAxis());
}

TEST_F(ParticleTest, TheMeshCacheFollowsItsMesh)
{
    Mesh& mesh = *AllocateRuntimeInstanceID(NewObject<Mesh>(kMemBaseObject));
    mesh.Reset();
    mesh.PostLoad(kPostLoadCreated);
    const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    mesh.SetVertices(vertices, 3);
    const std::int32_t triangle[3] = {0, 1, 2};
    mesh.SetTrianglesAsSingleList(triangle, 3);
    ParticleSystem& system = MakeSystem("Meshes", [](ParticleSystem& s) { MakeCountingSystem(s, 0.0f, 5.0f); });
    ParticleSystemRenderer& renderer = AddRenderer(system);
    renderer.SetRenderMode(ParticleSystemRenderer::kMeshInstance);
    renderer.SetMesh(PPtr<Mesh>(&mesh));
    renderer.CacheMeshIndices();
    EXPECT_EQ(&mesh, renderer.GetCachedMesh());
    // Two sub-meshes: no mesh particles.
    mesh.SetSubMeshCount(2);
    renderer.CacheMeshIndices();
    EXPECT_EQ(nullptr, renderer.GetCachedMesh());
    // New triangles reach the cache through the mesh's users.
    mesh.SetTrianglesAsSingleList(triangle, 3);
    // No call to CacheMeshIndices comes before this: setting the triangles alone brings the cache
    // back, with a single sub-mesh again.
    ASSERT_EQ(&mesh, renderer.GetCachedMesh());
    // Caching several times must register the renderer with the mesh only once.
    EXPECT_EQ(1u, mesh.GetUserCount());
    // Destroying the mesh drops the cache: nothing dangles.
    DestroySingleObject(&mesh);
    EXPECT_EQ(nullptr, renderer.GetCachedMesh());
}

TEST_F(ParticleTest, LocalMeshBoundsComeFromAShownRendererElseTheMesh)
{
    Mesh& mesh = *AllocateRuntimeInstanceID(NewObject<Mesh>(kMemBaseObject));
    mesh.Reset();
    mesh.PostLoad(kPostLoadCreated);
    // The centre at y 0.5 differs from that of the renderer's bounds set later, so each check
    // shows which source was used.
    mesh.SetBounds(AABB(Vector3f(0, 0.5f, 0), Vector3f(1, 1, 1)));
    Ordel::GameObject& shown = MakeObject("Shown", Vector3f(3, 0, 0));
    static_cast<MeshFilter*>(AddComponent(shown, ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(&mesh));
    ParticleSystem& system = AddSystem(shown);
    ParticleSystemRenderer& renderer = AddRenderer(system);

    // A renderer that is not shown yet: the mesh's bounds.
    AABB bounds;
    ASSERT_TRUE(GetLocalMeshBounds(shown, bounds));
    EXPECT_EQ(Vector3f(0, 0.5f, 0), bounds.GetCenter());

    // Once shown: the renderer's bounds in the transform's local space.
    renderer.UpdateSceneRegistration();
    renderer.SetWorldAABB(AABB(Vector3f(3, 2, 0), Vector3f(0.5f, 0.5f, 0.5f)));
    ASSERT_TRUE(GetLocalMeshBounds(shown, bounds));
    // The object stands at (3, 0, 0) without rotation or scale, so the world centre (3, 2, 0)
    // becomes (0, 2, 0) and the extent stays the same.
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 2, 0), bounds.GetCenter(), 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(0.5f, 0.5f, 0.5f), bounds.GetExtent(), 1e-5f));

    // No renderer and a deleted mesh: nothing.
    DestroyObjectHighLevel(&renderer, true);
    DestroySingleObject(&mesh);
    EXPECT_FALSE(GetLocalMeshBounds(shown, bounds));
    // On failure the output is reset to zero and does not keep the box from the call before.
    EXPECT_EQ(Vector3f::zero, bounds.GetExtent());
}
