// Particles drawn through a camera on both devices: camera-facing quads in
// the particles' colours over the background, quad chunks of at most 5333
// particles (large ones written by worker jobs), and mesh particles.

#include "Tests/World/SceneGLTest.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/ParticleSystem/ParticleQuadGeometry.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <vector>

namespace
{
// Vertex colours only, blended over the background.
const char* const kParticleShader =
    "Shader \"Test/Particles\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { ZWrite Off Cull Off "
    "Blend SrcAlpha OneMinusSrcAlpha BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color } } } }";

// Handed to RegisterCameraTestClasses as a callback, so that the mesh and particle classes are
// registered together with the camera's.
void RegisterParticleClasses()
{
    Mesh::ClassRegistrar();
    MeshFilter::ClassRegistrar();
    ParticleSystem::ClassRegistrar();
    ParticleSystemRenderer::ClassRegistrar();
}

class ParticleGL : public SceneGLTest
{
protected:
    void RegisterClasses() override
    {
        RegisterCameraTestClasses(&RegisterParticleClasses);
        SetIsPlaying(true);
    }

    void SetUp() override
    {
        SceneGLTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked here before a camera and a material are made on a device that may not
        // exist.
        if (HasFatalFailure())
            return;
        RegisterCameraPlayerLoopHooks();
        Camera& camera = AddCamera(MakeObject("camera", Vector3f(0, 0, -2)));
        camera.SetOrthographic(true);
        // The orthographic size is half the height of the view, so the view is 2 units high and a
        // world unit covers 32 of the target's 64 pixels. The pixel positions in the tests rest on
        // this.
        camera.SetOrthographicSize(1.0f);
        camera.SetClearFlags(Camera::kSolidColor);
        // Opaque blue shares no channel with the red and yellow particles, so a missed quad and a
        // wrong blend both show in the pixel read.
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        m_Material = MakeMaterial(kParticleShader);
    }

    void TearDown() override
    {
        // The hooks set in SetUp are removed before the base class takes down the scene, in the
        // reverse order of their creation.
        ClearPlayerLoopHooks();
        SceneGLTest::TearDown();
    }

    // A system at the origin whose particles the test sets, drawn with the test material.
    ParticleSystem& MakeDrawnSystem(ParticleSystemRenderer*& renderer)
    {
        Ordel::GameObject& go = MakeObject("particles");
        ParticleSystem& system = *static_cast<ParticleSystem*>(AddComponent(go, ClassID(ParticleSystem)));
        // With emission off, the system holds exactly the particles given to SetParticles, which
        // the chunk counts depend on.
        system.GetEmissionModule().enabled = false;
        renderer = static_cast<ParticleSystemRenderer*>(AddComponent(go, ClassID(ParticleSystemRenderer)));
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(0, m_Material);
        return system;
    }

    static void SetParticles(ParticleSystem& system, int count, float size, ColorRGBA32 color, float spacing = 0.0f)
    {
        std::vector<ScriptParticle> records(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            ScriptParticle& p = records[size_t(i)];
            p = ScriptParticle();
            // Particles go into 16 columns centred on the origin, from -7.5 to 7.5 times the
            // spacing: a spacing of 0.05 gives x from -0.375 to 0.375. With the default spacing of
            // 0 they all sit at the origin. A single particle needs that default, since any other
            // spacing puts index 0 in the leftmost column.
            p.position = Vector3f(spacing * float(i % 16) - 0.5f * spacing * 15.0f, 0, 0);
            p.size = size;
            p.color = color;
            // The remaining lifetime must not be negative, because SetParticles drops such records
            // and the count would fall short. Ten seconds also outlasts the short updates in these
            // tests.
            p.remainingLifetime = p.startLifetime = 10.0f;
        }
        system.SetParticles(records.data(), count);
    }

    Ordel::Material* m_Material = nullptr;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(Devices, ParticleGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

TEST_P(ParticleGL, CameraFacingParticlesDrawInTheirColours)
{
    ParticleSystemRenderer* renderer = nullptr;
    ParticleSystem& system = MakeDrawnSystem(renderer);
    SetParticles(system, 1, 0.5f, ColorRGBA32(255, 0, 0, 255));
    // The update hands the bounds to the renderer, which then enters the scene.
    ParticleSystem::UpdateAll(0.02f);
    PlayerLoop();
    // A quad of edge 0.5 of a view 2 units wide: 16 pixels around the centre.
    const Pixel centre = ReadPixel(32, 32);
    // Passing the pixel's own alpha as the expected one leaves alpha out of the comparison.
    EXPECT_TRUE(Near(centre, 255, 0, 0, centre.a)) << centre;
    // The quad covers about pixels 24 to 40, so 44 lies clear of its edge and must show the
    // background.
    const Pixel beside = ReadPixel(32 + 12, 32);
    EXPECT_TRUE(Near(beside, 0, 0, 255, beside.a)) << beside;

    // Half transparent: blended over the background.
    SetParticles(system, 1, 0.5f, ColorRGBA32(255, 0, 0, 128));
    // No new UpdateAll is needed: the renderer is already in the scene, and the particle keeps its
    // place and size, so the bounds from the first update still fit.
    PlayerLoop();
    const Pixel blended = ReadPixel(32, 32);
    // Alpha 128 of 255 is about 0.502, which leaves red at 128 and lets 127 of the background's
    // blue through. The tolerance of 4 allows for rounding in the device's blending.
    EXPECT_TRUE(Near(blended, 128, 0, 127, blended.a, 4)) << blended;
}

TEST_P(ParticleGL, ChunksHoldAtMost5333Particles)
{
    ParticleSystemRenderer* renderer = nullptr;
    ParticleSystem& system = MakeDrawnSystem(renderer);
    ParticleDrawParams params;
    // The parameters are filled by hand because DrawParticles is called directly, without a camera
    // to derive them from.
    params.viewMatrix = params.systemMatrix = Matrix4x4f::identity;
    params.cameraVelocity = Vector3f::zero;
    params.mesh = nullptr;
    params.meshIndices = nullptr;
    params.meshIndexCount = 0;
    params.renderMode = ParticleSystemRenderer::kCameraFacing;
    params.tilesX = params.tilesY = 1;
    params.maxParticleSize = 1.0f;
    params.cameraVelocityScale = params.velocityScale = 0.0f;
    params.lengthScale = 2.0f;
    params.viewWidthAtFar = 2.0f;
    params.farClip = 1.0f;
    params.orthographic = true;
    // These are the two channels that the test shader binds.
    VertexChannelBindings channels = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
    const struct
    {
        // The chunk count is the particle count divided by 5333, rounded up: 5334 needs a second
        // chunk for one particle, and 12000 splits into 5333, 5333 and 1334.
        int particles, chunks;
    } cases[] = {{1, 1}, {1535, 1}, {1536, 1}, {5333, 1}, {5334, 2}, {12000, 3}};
    for (const auto& c : cases)
    {
        SetParticles(system, c.particles, 0.01f, ColorRGBA32(0, 255, 0, 255), 0.05f);
        ClearTo(0, 0, 1, 1);
        // The device's draw count runs on through the loop, so each case compares the difference.
        // The value DrawParticles returns is checked against it separately, so the two cannot
        // drift apart.
        const int before = Device().GetFrameStats().GetDraws().calls;
        EXPECT_EQ(c.chunks, renderer->DrawParticles(system, params, system.GetParticleBuffer(), channels)) << c.particles;
        EXPECT_EQ(c.chunks, Device().GetFrameStats().GetDraws().calls - before) << c.particles;
    }
}

TEST_P(ParticleGL, MeshParticlesDrawTheMeshPerParticle)
{
    // A unit quad facing the camera.
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    m_Assets.insert(m_Assets.begin(), mesh);
    const Vector3f v[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->SetVertices(v, 4);
    // Two triangles share the diagonal from corner 0 to corner 2. The shader culls nothing, so
    // their winding does not affect the result.
    const std::int32_t t[] = {0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(t, 6, 0, 0);
    ParticleSystemRenderer* renderer = nullptr;
    ParticleSystem& system = MakeDrawnSystem(renderer);
    renderer->SetRenderMode(ParticleSystemRenderer::kMeshInstance);
    renderer->SetMesh(PPtr<Mesh>(mesh));
    // The indices are cached from the mesh the renderer holds, so this comes after SetMesh and
    // before the first draw.
    renderer->CacheMeshIndices();
    SetParticles(system, 1, 0.5f, ColorRGBA32(255, 255, 0, 255));
    ParticleSystem::UpdateAll(0.02f);
    PlayerLoop();
    // The mesh has edge 1 and the particle size 0.5, so the quad covers about 16 pixels around the
    // centre, as a camera-facing one would.
    const Pixel centre = ReadPixel(32, 32);
    EXPECT_TRUE(Near(centre, 255, 255, 0, centre.a)) << centre;
    EXPECT_TRUE(system.GetParticleBuffer().HasRotationAxis());
}
