// Where particles start (spheres, cones, boxes, meshes) and how they bounce
// off collision planes.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"

#include <cmath>
#include <limits>

namespace
{
// n new particles at the origin flying along +z at speed 2.
void NewParticles(ParticleBuffer& particles, size_t n)
{
    // The fields below are rewritten for all n particles, so tests can reuse one buffer from shape
    // to shape. Others, such as size and rotation, are not set here.
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = Vector3f::zero;
        particles.velocity[i] = Vector3f(0, 0, 2);
        particles.lifetimeVelocity[i] = Vector3f::zero;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        // Equal lifetimes mean a particle that has not aged yet.
        particles.startLifetime[i] = particles.remainingLifetime[i] = 1.0f;
        particles.randomValue[i] = 0.5f;
    }
}

// A mesh of one triangle (or none) with optional vertex colours.
Mesh& TriangleMesh(bool withTriangle, bool black)
{
    Mesh& mesh = *AllocateRuntimeInstanceID(NewObject<Mesh>(kMemBaseObject));
    mesh.Reset();
    mesh.PostLoad(kPostLoadCreated);
    const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)};
    const Vector3f normals[3] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    mesh.SetVertices(vertices, 3);
    mesh.SetNormals(normals, 3);
    if (black)
    {
        const ColorRGBA32 colors[3] = {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(0, 0, 0, 255), ColorRGBA32(0, 0, 0, 255)};
        mesh.SetColors32(colors, 3);
    }
    const std::int32_t triangle[3] = {0, 1, 2};
    // A count of 0 still leaves the three vertices and normals in place, so such a mesh can serve
    // vertex placement but not triangle placement.
    mesh.SetTrianglesAsSingleList(triangle, withTriangle ? 3 : 0);
    return mesh;
}
} // namespace

TEST(ShapeModule, ValidationTouchesOnlyTheCurrentType)
{
    ShapeModule sphere;
    sphere.type = kShapeSphere;
    sphere.radius = 0.0f;
    sphere.angle = 200.0f;
    sphere.Validate();
    // A sphere's radius is raised to a small positive minimum. The angle of 200 would be out of
    // range for a cone but stays, since a sphere's validation does not touch it.
    EXPECT_FLOAT_EQ(0.01f, sphere.radius);
    EXPECT_EQ(200.0f, sphere.angle);

    // No type is set, so this relies on a new ShapeModule being a cone.
    ShapeModule cone;
    cone.angle = 120.0f;
    cone.radius = -1.0f;
    cone.Validate();
    EXPECT_EQ(90.0f, cone.angle);
    // Unlike the sphere, a cone may have radius 0, which makes it emit from a point.
    EXPECT_EQ(0.0f, cone.radius);

    ShapeModule box;
    box.type = kShapeBox;
    box.boxY = -4.0f;
    box.Validate();
    EXPECT_EQ(0.0f, box.boxY);

    ShapeModule beyond;
    // A type past the last one becomes the mesh shape, and the same Validate call then also
    // corrects the mesh's placement mode, so one pass is enough.
    beyond.type = 12;
    beyond.GetMeshCache().placementMode = 7;
    beyond.Validate();
    EXPECT_EQ(kShapeMesh, beyond.type);
    EXPECT_EQ(kPlacementTriangle, beyond.GetMeshCache().placementMode);
}

TEST(ShapeModule, PrimitivesPlaceAndAimKeepingTheSpeed)
{
    ParticleSystemState state;
    ParticleBuffer particles;

    // A cone of angle 0 sends everything along +z from a disc of its radius.
    ShapeModule cone;
    cone.angle = 0.0f;
    cone.radius = 2.0f;
    NewParticles(particles, 50);
    cone.Start(state, particles, Matrix4x4f::identity, 0);
    for (size_t i = 0; i < 50; ++i)
    {
        // Start replaces the direction but keeps the incoming speed, the 2 set by NewParticles.
        EXPECT_TRUE(CompareApproximately(Vector3f(0, 0, 2), particles.velocity[i], 1e-5f)) << i;
        EXPECT_LE(Magnitude(particles.position[i]), 2.0f + 1e-5f);
        EXPECT_EQ(0.0f, particles.position[i].z);
    }

    // A hemisphere shell: on the radius, the +z half, flying outwards.
    ShapeModule shell;
    shell.type = kShapeHemiSphereShell;
    shell.radius = 3.0f;
    NewParticles(particles, 50);
    shell.Start(state, particles, Matrix4x4f::identity, 0);
    for (size_t i = 0; i < 50; ++i)
    {
        EXPECT_NEAR(3.0f, Magnitude(particles.position[i]), 1e-4f);
        EXPECT_GE(particles.position[i].z, 0.0f);
        EXPECT_NEAR(2.0f, Magnitude(particles.velocity[i]), 1e-4f);
        // A positive dot product with the offset from the centre means the particle moves away
        // from it.
        EXPECT_GT(Dot(particles.velocity[i], particles.position[i]), 0.0f);
    }

    // A flat box keeps its particles in its plane.
    ShapeModule box;
    box.type = kShapeBox;
    box.boxY = 0.0f;
    // Validation must let a thickness of exactly 0 through, otherwise the box would not be flat.
    box.Validate();
    NewParticles(particles, 20);
    box.Start(state, particles, Matrix4x4f::identity, 0);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(0.0f, particles.position[i].y);
}

TEST(ShapeModule, RotationAxesComeFromTheDirectionElseTheOffset)
{
    ParticleSystemState state;
    ParticleBuffer particles;
    // The axis array is optional, so it is switched on before Start is asked to fill it.
    particles.EnableRotationAxis();
    // A cone of angle 0 and radius 0: flying along +z from the centre.
    ShapeModule cone;
    cone.angle = 0.0f;
    cone.radius = 0.0f;
    NewParticles(particles, 1);
    cone.Start(state, particles, Matrix4x4f::identity, 0);
    // Position and direction have no x or y part here. The axis must still be a proper unit
    // vector, at right angles to the flight along +z.
    EXPECT_EQ(Vector3f(0, 1, 0), particles.rotationAxis[0]);
}

TEST_F(ParticleTest, MeshShapesPlaceOnTheMeshAndTakeItsColours)
{
    Mesh& mesh = TriangleMesh(true, true);
    ParticleSystem& system = MakeSystem("OnMesh", [&](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        EmissionData& data = s.GetEmissionModule().GetEmissionData();
        data.burstCount = 1;
        // Edges are picked per particle, and the test later wants at least one particle on each of
        // the three, so the burst has to be large enough for that.
        data.burstParticleCount[0] = 40;
        ShapeModule& shape = s.GetShapeModule();
        shape.enabled = true;
        shape.type = kShapeMesh;
        shape.GetMeshCache().placementMode = kPlacementEdge;
        shape.GetMeshCache().meshReference = PPtr<Mesh>(&mesh);
    });
    Frames(1, 0.02f);
    ASSERT_EQ(40, system.GetParticleCount());
    const ParticleBuffer& p = system.GetParticleBuffer();
    int edges[3] = {0, 0, 0};
    for (size_t i = 0; i < p.Count(); ++i)
    {
        const Vector3f& at = p.position[i];
        // On an edge of the triangle (0,0)-(2,0)-(0,2): y = 0, x = 0 or x + y = 2.
        const bool bottom = std::fabs(at.y) < 1e-5f, left = std::fabs(at.x) < 1e-5f;
        const bool diagonal = std::fabs(at.x + at.y - 2.0f) < 1e-4f;
        EXPECT_TRUE(bottom || left || diagonal) << at.x << " " << at.y;
        // Each bool adds 0 or 1. A particle in a corner counts for two edges, so the three sums
        // can exceed 40.
        edges[0] += bottom;
        edges[1] += left;
        edges[2] += diagonal;
        EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), p.color[i]) << "a black vertex makes a black particle";
    }
    for (int e : edges)
        EXPECT_GT(e, 0);
    // The shape registers with the mesh once, however many particles it placed.
    EXPECT_EQ(1u, mesh.GetUserCount());

    // The deleted mesh leaves the shape without one: no placement, no dangling.
    DestroySingleObject(&mesh);
    // The mesh is gone from the cache at once, before another frame runs.
    EXPECT_EQ(nullptr, system.GetShapeModule().GetMeshCache().GetMesh());
    // Runs a step with the shape still enabled and its mesh deleted, while the particles from the
    // burst are alive.
    Frames(1, 0.02f);
}

TEST_F(ParticleTest, AMeshWithoutTrianglesEmitsNothingOnItsEdges)
{
    Mesh& mesh = TriangleMesh(false, false);
    ParticleSystem& system = MakeSystem("NoTriangles", [&](ParticleSystem& s) {
        MakeCountingSystem(s, 100.0f, 5.0f);
        ShapeModule& shape = s.GetShapeModule();
        shape.enabled = true;
        shape.type = kShapeMesh;
        shape.GetMeshCache().placementMode = kPlacementTriangle;
        shape.GetMeshCache().meshReference = PPtr<Mesh>(&mesh);
    });
    // Ten frames of 0.02 s at a rate of 100 would normally give about 20 particles, so a count of
    // 0 comes from the missing triangles and not from too short a run.
    Frames(10, 0.02f);
    EXPECT_EQ(0, system.GetParticleCount());
    // Vertex placement needs no triangles.
    system.GetShapeModule().GetMeshCache().placementMode = kPlacementVertex;
    // The new placement mode takes effect on the running system, without a restart.
    Frames(10, 0.02f);
    EXPECT_GT(system.GetParticleCount(), 0);
}

// ---------------------------------------------------------------------------
// Collision

namespace
{
// One particle that crossed the plane y = 0 during a step of 1 s.
void Crossing(ParticleBuffer& particles, const Vector3f& velocity)
{
    NewParticles(particles, 1);
    particles.velocity[0] = velocity;
    // This is the position after the step. With velocity (1, -1, 0) the particle began at (-0.5,
    // 0.5, 0) and met the plane at the origin, halfway through the second.
    particles.position[0] = Vector3f(0.5f, -0.5f, 0) + velocity * 0.0f;
    particles.startLifetime[0] = 4.0f;
    // The particle has already lived 1 s of its 4, which the energy loss test depends on.
    particles.remainingLifetime[0] = 3.0f;
}
} // namespace

TEST_F(ParticleTest, PlanesReflectDampenAndKill)
{
    Ordel::GameObject& plane = MakeObject("Plane");
    ParticleSystem& system = MakeSystem("Bouncing", [&](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        s.GetCollisionModule().enabled = true;
        s.GetCollisionModule().planes[0] = PPtr<Transform>(plane.GetTransformPtr());
    });
    CollisionModule& collision = system.GetCollisionModule();
    // Update works on the planes collected here from the transforms, so this call has to come
    // first. Slots without a transform are not counted.
    collision.UpdatePlanes(system.GetSettings(), system.GetState());
    ASSERT_EQ(1, collision.GetPlaneCount());
    ParticleBuffer& p = system.GetParticleBuffer();

    // Bounce 1, dampen 0: mirrored, speed kept.
    Crossing(p, Vector3f(1, -1, 0));
    // Update takes the end of its range by reference and lowers it when a particle dies, so it has
    // to be set again after a kill.
    size_t end = 1;
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    // The hit at the origin leaves half a second, and the mirrored velocity (1, 1, 0) covers (0.5,
    // 0.5, 0) in that time.
    EXPECT_TRUE(CompareApproximately(Vector3f(0.5f, 0.5f, 0), p.position[0], 1e-5f));
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 1, 0), p.velocity[0], 1e-5f));

    // Bounce 0: slides along the plane, on it.
    collision.bounce = 0.0f;
    Crossing(p, Vector3f(1, -1, 0));
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    EXPECT_NEAR(0.0f, p.position[0].y, 1e-5f);
    // Only the part of the velocity along the normal is lost; the 1 along x stays.
    EXPECT_TRUE(CompareApproximately(Vector3f(1, 0, 0), p.velocity[0], 1e-5f));

    // Dampen 1: stopped at the hit, and any kill speed kills it.
    collision.dampen = 1.0f;
    // Full dampening leaves a speed of 0, which is below even this small limit, so the particle is
    // removed during the same update.
    collision.minKillSpeed = 0.01f;
    Crossing(p, Vector3f(1, -1, 0));
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    EXPECT_EQ(0u, p.Count());
    EXPECT_EQ(0u, end);

    // Any type but planes leaves particles alone.
    collision.type = 1;
    Crossing(p, Vector3f(1, -1, 0));
    end = 1;
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    EXPECT_EQ(1u, p.Count());
    EXPECT_EQ(Vector3f(1, -1, 0), p.velocity[0]);
}

TEST_F(ParticleTest, PlanesWithoutADirectionOrTransformAreLeftOut)
{
    Ordel::GameObject& flat = MakeObject("Flat");
    flat.GetTransformPtr()->SetLocalScale(Vector3f(0, 0, 0));
    Ordel::GameObject& broken = MakeObject("Broken");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN position makes the plane's equation unusable although its rotation is fine.
    broken.GetTransformPtr()->SetPosition(Vector3f(nan, 0, 0));
    Ordel::GameObject& gone = MakeObject("Gone");
    ParticleSystem& system = MakeSystem("Planes", [&](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        CollisionModule& collision = s.GetCollisionModule();
        collision.enabled = true;
        collision.planes[0] = PPtr<Transform>(gone.GetTransformPtr());
        collision.planes[1] = PPtr<Transform>(broken.GetTransformPtr());
        collision.planes[2] = PPtr<Transform>(flat.GetTransformPtr());
    });
    // Destroyed only after the module took the reference, so the slot points to a transform that
    // no longer exists.
    DestroyObjectHighLevel(&gone, true);
    CollisionModule& collision = system.GetCollisionModule();
    collision.UpdatePlanes(system.GetSettings(), system.GetState());
    // The zero-scale plane still has its direction; the others give none.
    ASSERT_EQ(1, collision.GetPlaneCount());
    // The usable plane sat in slot 2 but is read at index 0: the collected planes are packed
    // without gaps. Its normal is the unrotated transform's +y.
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 1, 0), collision.GetPlane(0).normal, 1e-6f));
    ParticleBuffer& p = system.GetParticleBuffer();
    Crossing(p, Vector3f(1, -1, 0));
    size_t end = 1;
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    // Neither the NaN nor the zero scale may leak into the particle when it bounces.
    EXPECT_TRUE(IsFinite(p.position[0]) && IsFinite(p.velocity[0]));
}

TEST_F(ParticleTest, EnergyLossTakesStartLifetimeAtEachCollision)
{
    Ordel::GameObject& plane = MakeObject("Plane");
    ParticleSystem& system = MakeSystem("Losing", [&](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        s.GetCollisionModule().enabled = true;
        s.GetCollisionModule().energyLossOnCollision = 0.5f;
        s.GetCollisionModule().planes[0] = PPtr<Transform>(plane.GetTransformPtr());
    });
    CollisionModule& collision = system.GetCollisionModule();
    collision.UpdatePlanes(system.GetSettings(), system.GetState());
    ParticleBuffer& p = system.GetParticleBuffer();
    Crossing(p, Vector3f(0, -1, 0));
    size_t end = 1;
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    // The loss is a share of the start lifetime, not of what remains: 3 - 0.5 * 4 = 1. The step of
    // 1 s takes nothing itself, as the collision update does not age particles.
    EXPECT_FLOAT_EQ(1.0f, p.remainingLifetime[0]);
    collision.energyLossOnCollision = 1.0f;
    Crossing(p, Vector3f(0, -1, 0));
    // The loss is now the whole start lifetime of 4, more than the 3 that remain, so the particle
    // is removed.
    collision.Update(system.GetSettings(), system.GetState(), p, 0, end, 1.0f);
    EXPECT_EQ(0u, p.Count()) << "a particle that has aged dies at its first collision";
}
