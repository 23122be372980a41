// A level made of the engine's own components: a mesh filter and mesh
// renderer over a mesh, a camera, a directional light and render settings,
// drawn through one player-loop frame on both devices; and mesh renderers
// batched by the render loops, which must draw what unbatched draws would,
// with a renderer's own property overrides kept to its own draws.

#include "Tests/World/SceneGLTest.h"

#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <algorithm>
#include <cstring>

namespace
{
// Adds the mesh component classes to what the camera tests register, so that real mesh filters and
// renderers can be created by class.
class LevelGL : public SceneGLTest
{
protected:
    void RegisterClasses() override
    {
        // Class registration belongs to the process, while the fixture is set up anew for each
        // test. The flag lets the first test register and the later ones return at once.
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        RegisterCameraTestClasses();
        Mesh::ClassRegistrar();
        MeshFilter::ClassRegistrar();
        MeshRenderer::ClassRegistrar();
        SkinnedMeshRenderer::ClassRegistrar();
        // The registrars above must have run first: the callbacks and the initialisation then work
        // on the complete set of classes.
        CallClassRegistrationCallbacks();
        InitializeAllClasses();
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, LevelGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// Draws one mesh through the whole path, from component to mesh filter to renderer to player loop,
// once for each rendering path.
TEST_P(LevelGL, MeshRendererLitByADirectionalLightIsVisible)
{
    RegisterCameraPlayerLoopHooks();
    Ordel::GameObject& camGo = MakeObject("camera", Vector3f(0, 0, -2));
    Camera& camera = AddCamera(camGo);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));

    Mesh* mesh = CreateObjectFromCode<Mesh>();
    m_Assets.push_back(mesh);
    // The camera shows -1 to 1 over 64 pixels, so a half-size of 0.5 covers pixels 16 to 48: the
    // centre is inside and (2, 61) well outside.
    const Vector3f v[] = { { -0.5f, -0.5f, 0 }, { 0.5f, -0.5f, 0 }, { 0.5f, 0.5f, 0 }, { -0.5f, 0.5f, 0 } };
    // The normals point to -z, back at the camera at z = -2. With the light's default direction
    // the quad is fully lit, hence the expected 255.
    const Vector3f n[] = { { 0, 0, -1 }, { 0, 0, -1 }, { 0, 0, -1 }, { 0, 0, -1 } };
    mesh->SetVertices(v, 4);
    mesh->SetNormals(n, 4);
    // Clockwise as the camera sees them: the front faces.
    const std::int32_t t[] = { 0, 2, 1, 0, 3, 2 };
    mesh->SetTriangles(t, 6, 0, 0);

    Ordel::GameObject& go = MakeObject("quad");
    static_cast<MeshFilter*>(AddComponent(go, ClassID(MeshFilter)))->SetMesh(mesh);
    MeshRenderer* renderer = static_cast<MeshRenderer*>(AddComponent(go, ClassID(MeshRenderer)));
    Ordel::Material* material = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Lit\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
        "SubShader { Pass { Material { Diffuse [_Color] } Lighting On } } }", 0);
    // Inserting the shader and then the material at the front leaves the material first, the
    // shader second and the mesh last.
    m_Assets.insert(m_Assets.begin(), material->GetShader());
    m_Assets.insert(m_Assets.begin(), material);
    material->SetColor(FastPropertyName::InternName("_Color"), ColorRGBAf(1, 0, 0, 1));
    renderer->SetMaterialCount(1);
    renderer->SetMaterialAt(0, material);

    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    for (int path : { Camera::kRenderPathVertexLit, Camera::kRenderPathForward })
    {
        camera.SetRenderingPath(path);
        // The first pass through this loop also registers the renderer; the second draws it with
        // the other path and nothing else changed.
        PlayerLoop();
        Pixel centre = ReadPixel(32, 32);
        EXPECT_TRUE(Near(centre, 255, 0, 0, centre.a)) << "path " << path << ": " << centre;
        Pixel corner = ReadPixel(2, 61);
        EXPECT_TRUE(Near(corner, 0, 0, 255, corner.a)) << "path " << path << ": " << corner;
    }
    ClearPlayerLoopHooks();
}

const char* const kLitShader =
    "Shader \"Test/Lit\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
    "SubShader { Pass { Material { Diffuse [_Color] } Lighting On } } }";

// The batching tests run their frames through both loops, as each loop does its own batching.
const int kPaths[] = { Camera::kRenderPathVertexLit, Camera::kRenderPathForward };

// Small quads in a grid of three columns and two rows, each 8 pixels wide
// with edges on pixel boundaries, drawn by mesh renderers through the
// camera's render loops.
class BatchedLevelGL : public LevelGL
{
protected:
    // Index 4, for example, gives x = -0.5 + 0.5 * 1 = 0 and y = 0.5, the middle quad of the upper
    // row.
    static Vector3f GridPosition(int i) { return Vector3f(-0.5f + 0.5f * float(i % 3), i < 3 ? -0.5f : 0.5f, 0.0f); }
    // The centre of quad i in pixels, matching GridPosition at 32 pixels per unit: x = 0 becomes
    // (0 + 1) * 32 = 32. The three grid functions must change together.
    static int GridPixelX(int i) { return 16 + 16 * (i % 3); }
    static int GridPixelY(int i) { return i < 3 ? 16 : 48; }

    Camera& MakeCamera()
    {
        Camera& camera = AddCamera(MakeObject("camera", Vector3f(0, 0, -2)));
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1.0f);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        return camera;
    }

    // A quad of half-size 0.125 around the offset, facing the camera.
    Mesh* MakeQuad(const Vector3f& offset = Vector3f(0, 0, 0))
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        m_Assets.push_back(mesh);
        // 0.125 units are 4 pixels, so a quad centred on pixel 16 covers 12 to 20. Edges on pixel
        // boundaries keep coverage the same whether the vertices are transformed by the device or
        // beforehand for a batch.
        const float h = 0.125f;
        const Vector3f v[] = { offset + Vector3f(-h, -h, 0), offset + Vector3f(h, -h, 0), offset + Vector3f(h, h, 0),
                               offset + Vector3f(-h, h, 0) };
        const Vector3f n[] = { { 0, 0, -1 }, { 0, 0, -1 }, { 0, 0, -1 }, { 0, 0, -1 } };
        const Vector2f uv[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        mesh->SetVertices(v, 4);
        mesh->SetNormals(n, 4);
        mesh->SetUv(0, uv, 4);
        // The same winding as in the test above, clockwise from the camera, so that the quads are
        // not culled as back faces.
        const std::int32_t t[] = { 0, 2, 1, 0, 3, 2 };
        mesh->SetTriangles(t, 6, 0, 0);
        return mesh;
    }

    // Puts the new material at the front of the asset list, ahead of the shader it uses, which
    // MakeShader appended at the end.
    Ordel::Material* MakeMaterial(Shader* shader, const ColorRGBAf& color)
    {
        Ordel::Material* material = Ordel::Material::CreateFromShader(shader, 0);
        m_Assets.insert(m_Assets.begin(), material);
        material->SetColor(FastPropertyName::InternName("_Color"), color);
        return material;
    }

    // Compiling text yields a material together with its shader. The tests want the shader, to
    // build several materials from it, so the material is just kept for clean-up.
    Shader* MakeShader(const char* text)
    {
        Ordel::Material* material = Ordel::Material::CreateFromShaderText(text, 0);
        Shader* shader = material->GetShader();
        m_Assets.push_back(shader); // freed after every material made of it
        m_Assets.insert(m_Assets.begin(), material);
        return shader;
    }

    // Builds an object with a mesh filter and a renderer. The layer matters to the test that gives
    // its lights different culling masks.
    MeshRenderer* AddMeshRenderer(const Vector3f& position, Mesh* mesh, Ordel::Material* material, int layer = 0)
    {
        Ordel::GameObject& go = MakeObject("quad", position);
        go.SetLayer(layer);
        static_cast<MeshFilter*>(AddComponent(go, ClassID(MeshFilter)))->SetMesh(mesh);
        MeshRenderer* renderer = static_cast<MeshRenderer*>(AddComponent(go, ClassID(MeshRenderer)));
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAt(0, material);
        return renderer;
    }

    // Six quads with a mesh each, or sharing one mesh that holds all six as
    // sub-meshes in place (statically batched).
    std::vector<MeshRenderer*> AddGrid(bool staticBatch, Ordel::Material* material)
    {
        std::vector<MeshRenderer*> renderers;
        // In the dynamic case the quads share no mesh and are placed by their transforms, so a
        // batch has to merge separate vertex data.
        if (!staticBatch)
        {
            for (int i = 0; i < 6; ++i)
                renderers.push_back(AddMeshRenderer(GridPosition(i), MakeQuad(), material));
            return renderers;
        }
        CombineInstance parts[6];
        // In the static case the grid position goes into the vertices themselves, which is why the
        // renderers below all stand at the origin.
        for (int i = 0; i < 6; ++i)
            parts[i].mesh = MakeQuad(GridPosition(i));
        Mesh* combined = CreateObjectFromCode<Mesh>();
        // The combined mesh enters the list ahead of the quads it was made from.
        m_Assets.insert(m_Assets.begin(), combined);
        EXPECT_TRUE(CombineMeshes(parts, 6, *combined, false, false));
        for (int i = 0; i < 6; ++i)
        {
            MeshRenderer* renderer = AddMeshRenderer(Vector3f(0, 0, 0), combined, material);
            const UInt32 subset = UInt32(i);
            // Each renderer draws one sub-mesh: number i holds the quad at grid position i, so the
            // renderers keep the same numbering as in the dynamic case.
            renderer->SetSubsetIndices(&subset, 1);
            renderer->SetSharedMesh(PPtr<Mesh>(combined));
            // A key of 0 would mean that the renderer does not count as statically batched, and
            // the test would compare something other than it claims.
            EXPECT_NE(renderer->GetStaticBatchKey(), 0);
            renderers.push_back(renderer);
        }
        return renderers;
    }

    // Renders the cameras once and returns the frame's draw statistics.
    GfxDeviceStats::DrawStats RenderFrame()
    {
        // Renderers added since the last frame are still queued; without this step they would be
        // missing from the frame and from its counts.
        Renderer::ProcessPendingSceneUpdates();
        // Reset after the queue has been worked off and before the cameras run, so the figures
        // cover this frame's rendering alone.
        Device().ResetFrameStats();
        manager->RenderOffscreenCameras();
        manager->RenderCameras();
        // Makes the screen the active target again, so that the pixel reads that follow do not
        // read from a texture.
        RenderTexture::SetActive(nullptr);
        return Device().GetFrameStats().GetDraws();
    }

    std::vector<Pixel> ReadFrame()
    {
        // Pixels are read straight into the vector as bytes, so Pixel has to be four bytes without
        // padding. Pixel (x, y) is found at index y * kWidth + x.
        std::vector<Pixel> frame(kWidth * kHeight);
        Device().ReadPixels(0, 0, kWidth, kHeight, &frame[0].r);
        return frame;
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, BatchedLevelGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// Renderers sharing a material draw as one batch, with the pixels they have
// when each has a material of its own (and so draws alone).
TEST_P(BatchedLevelGL, RenderersSharingAMaterialDrawAsOneBatchWithTheSamePixels)
{
    Camera& camera = MakeCamera();
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    light.SetIntensity(0.5f);
    Shader* shader = MakeShader(kLitShader);
    const ColorRGBAf color(1.0f, 0.6f, 0.2f, 1.0f);
    Ordel::Material* shared = MakeMaterial(shader, color);
    // The same checks run on six separate meshes and then on one combined mesh.
    for (bool staticBatch : { false, true })
    {
        std::vector<MeshRenderer*> renderers = AddGrid(staticBatch, shared);
        for (int path : kPaths)
        {
            SCOPED_TRACE(::testing::Message() << (staticBatch ? "static" : "dynamic") << " batching, path " << path);
            camera.SetRenderingPath(path);
            // Materials of equal colour but separate identity keep the renderers apart, which
            // yields the reference image and the unbatched call count.
            for (MeshRenderer* r : renderers)
                r->SetMaterialAt(0, MakeMaterial(shader, color));
            GfxDeviceStats::DrawStats alone = RenderFrame();
            std::vector<Pixel> expected = ReadFrame();
            for (MeshRenderer* r : renderers)
                r->SetMaterialAt(0, shared);
            GfxDeviceStats::DrawStats batched = RenderFrame();
            std::vector<Pixel> frame = ReadFrame();

            EXPECT_EQ(alone.batches, 0);
            // Six draws become one, which saves five calls. Comparing with the reference frame
            // leaves room for other calls that both frames make.
            EXPECT_EQ(batched.calls, alone.calls - 5);
            EXPECT_EQ(batched.batches, 1);
            EXPECT_EQ(batched.batchedObjects, 6);
            // Batching must not lose or repeat geometry, so the triangle count stays the same.
            EXPECT_EQ(batched.triangles, alone.triangles);
            int differing = 0;
            for (size_t i = 0; i < frame.size(); ++i)
            {
                const Pixel& e = expected[i];
                // All differing pixels are counted, but the post-increment lets only the first
                // five print a message.
                if (!Near(frame[i], e.r, e.g, e.b, e.a, 1) && differing++ < 5)
                    ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << frame[i] << " expected " << e;
            }
            EXPECT_EQ(differing, 0);
            for (int i = 0; i < 6; ++i)
            {
                Pixel p = frame[GridPixelY(i) * kWidth + GridPixelX(i)];
                // Half intensity times (1, 0.6, 0.2) gives 127.5, 76.5 and 25.5, so 128, 77 and 26
                // after rounding. This ties the image to a known colour, since two equally wrong
                // frames would also match each other.
                EXPECT_TRUE(Near(p, 128, 77, 26, p.a, 3)) << "quad " << i << ": " << p;
            }
            // The middle column covers y from 12 to 20 and from 44 to 52, so (32, 32) lies in the
            // gap. Triangles joined across quads would show here.
            EXPECT_TRUE(Near(frame[32 * kWidth + 32], 0, 0, 255, 255, 0)) << "between the quads";
        }
        for (MeshRenderer* r : renderers)
        {
            Ordel::GameObject* go = r->GetGameObjectPtr();
            // The object is taken out of the fixture's list before it is destroyed, so the
            // clean-up does not meet it again. The next round then starts with an empty grid.
            objects.erase(std::find(objects.begin(), objects.end(), go));
            Destroy(go);
        }
    }
}

// Two materials of one shader share the pass's channel set, so only the
// loop's own flush keeps the second material's draws out of the first
// material's batch.
TEST_P(BatchedLevelGL, AMaterialChangeBetweenRenderersFlushesTheBatch)
{
    Camera& camera = MakeCamera();
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    Shader* shader = MakeShader(kLitShader);
    Ordel::Material* red = MakeMaterial(shader, ColorRGBAf(1, 0, 0, 1));
    Ordel::Material* green = MakeMaterial(shader, ColorRGBAf(0, 1, 0, 1));
    // Equal results mean the same channel set for both materials. If they differed, that change
    // could end the batch by itself and the test would prove nothing about the loop's flush.
    ASSERT_EQ(red->SetPass(0), green->SetPass(0)) << "the case needs one channel set for both";
    // The colours alternate along the grid, red for even and green for odd indices, so neighbours
    // in creation order have different materials.
    for (int i = 0; i < 6; ++i)
        AddMeshRenderer(GridPosition(i), MakeQuad(), i % 2 ? green : red);
    for (int path : kPaths)
    {
        camera.SetRenderingPath(path);
        GfxDeviceStats::DrawStats stats = RenderFrame();
        // Two batches for six alternating objects mean that the loop brought equal materials
        // together: three red quads in one batch, three green in the other.
        EXPECT_EQ(stats.batches, 2) << "path " << path;
        EXPECT_EQ(stats.batchedObjects, 6) << "path " << path;
        for (int i = 0; i < 6; ++i)
        {
            Pixel p = ReadPixel(GridPixelX(i), GridPixelY(i));
            // The pixels are needed besides the counts: a batch drawn with the wrong material
            // would have the right numbers and the wrong colour.
            EXPECT_TRUE(Near(p, i % 2 ? 0 : 255, i % 2 ? 255 : 0, 0, p.a)) << "path " << path << " quad " << i << ": " << p;
        }
    }
}

// Objects whose lights differ never share a set-up: each row is lit by its
// own light, while the objects of a row still batch. (At one view depth the
// orthographic camera keeps the renderers in their order.)
TEST_P(BatchedLevelGL, ObjectsLitByOtherLightsStartANewBatch)
{
    Camera& camera = MakeCamera();
    for (int layer : { 8, 9 })
    {
        Light& light = AddLight(MakeObject("light"));
        light.SetType(kLightDirectional);
        light.SetColor(layer == 8 ? ColorRGBAf(1, 0, 0, 1) : ColorRGBAf(0, 1, 0, 1));
        // One light reaches layer 8 and the other layer 9, so an object is affected by exactly one
        // of them.
        light.SetCullingMask(1u << layer);
    }
    // One white material for all six leaves the lights as the sole reason to split, and makes a
    // quad show the colour of its light.
    Ordel::Material* white = MakeMaterial(MakeShader(kLitShader), ColorRGBAf(1, 1, 1, 1));
    for (int i = 0; i < 6; ++i)
        AddMeshRenderer(GridPosition(i), MakeQuad(), white, i < 3 ? 8 : 9);
    for (int path : kPaths)
    {
        camera.SetRenderingPath(path);
        GfxDeviceStats::DrawStats stats = RenderFrame();
        // Three objects on layer 8 and three on layer 9 make one batch per row. A single batch
        // would light one row with the other row's light.
        EXPECT_EQ(stats.batches, 2) << "path " << path;
        EXPECT_EQ(stats.batchedObjects, 6) << "path " << path;
        for (int i = 0; i < 6; ++i)
        {
            bool green = i >= 3;
            Pixel p = ReadPixel(GridPixelX(i), GridPixelY(i));
            EXPECT_TRUE(Near(p, green ? 0 : 255, green ? 255 : 0, 0, p.a)) << "path " << path << " quad " << i << ": " << p;
        }
    }
}

// Objects of one material with other lightmaps are drawn with their own
// lightmap each.
TEST_P(BatchedLevelGL, ObjectsWithOtherLightmapsStartANewBatch)
{
    Camera& camera = MakeCamera();
    const std::uint8_t colors[2][4] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 } };
    std::vector<LightmapData> lightmaps(2);
    for (int i = 0; i < 2; ++i)
    {
        Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
        texture->Reset();
        m_Assets.push_back(texture);
        ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
        // Fills all 16 texels with one colour, four bytes each. The pixels are written before
        // PostLoad, which then sees the finished image.
        for (int t = 0; t < 16; ++t)
            std::memcpy(texture->GetRawImageData(0) + t * 4, colors[i], 4);
        texture->PostLoad(kPostLoadCreated);
        lightmaps[i].m_Lightmap = PPtr<Texture2D>(texture);
    }
    LightmapSettings* settings = CreateObjectFromCode<LightmapSettings>();
    settings->SetLightmaps(lightmaps);
    // The render loops find the lightmaps through this global manager, so it is in place before
    // the first frame.
    SetGlobalManager(ManagerContext::kLightmapSettings, settings);

    // The pass shows the lightmap alone, without lighting, so the scene needs no light and a pixel
    // names the lightmap it was drawn with.
    Ordel::Material* material = MakeMaterial(
        MakeShader("Shader \"Test/Lightmapped\" { SubShader { Pass { Tags { \"LightMode\" = \"VertexLM\" } "
                   "SetTexture [ordel_Lightmap] { combine texture } } } }"),
        ColorRGBAf(1, 1, 1, 1));
    // The middle column, quads 1 and 4, uses lightmap 1 (green), the others lightmap 0 (red). The
    // indices alternate in creation order, as the materials do in the test above.
    for (int i = 0; i < 6; ++i)
        AddMeshRenderer(GridPosition(i), MakeQuad(), material)->SetLightmapIndex(i % 3 == 1 ? 1 : 0);
    for (int path : kPaths)
    {
        camera.SetRenderingPath(path);
        GfxDeviceStats::DrawStats stats = RenderFrame();
        // Two objects share the green lightmap and four the red one, which gives two batches of
        // unequal size and six objects in all.
        EXPECT_EQ(stats.batches, 2) << "path " << path;
        EXPECT_EQ(stats.batchedObjects, 6) << "path " << path;
        for (int i = 0; i < 6; ++i)
        {
            bool green = i % 3 == 1;
            Pixel p = ReadPixel(GridPixelX(i), GridPixelY(i));
            EXPECT_TRUE(Near(p, green ? 0 : 255, green ? 255 : 0, 0, p.a)) << "path " << path << " quad " << i << ": " << p;
        }
    }
    // The global reference is cleared before the settings object it points to is destroyed.
    SetGlobalManager(ManagerContext::kLightmapSettings, nullptr);
    DestroySingleObject(settings);
}
} // namespace

// A renderer's own colour override is written into the material it shares
// with others for its draws only: the others draw with the material's colour,
// in this frame and the next, and the material keeps its value. The
// overriding renderer never batches; the other two still do.
TEST_P(BatchedLevelGL, CustomPropertiesApplyToTheirRendererOnly)
{
    Camera& camera = MakeCamera();
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    Shader* shader = MakeShader(kLitShader);
    const int colorID = FastPropertyName::InternName("_Color");
    const ColorRGBAf red(1, 0, 0, 1);
    Ordel::Material* shared = MakeMaterial(shader, red);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 3; ++i)
        renderers.push_back(AddMeshRenderer(GridPosition(i), MakeQuad(), shared));
    const float green[4] = { 0, 1, 0, 1 };
    // Drawn first, the override could leak into the draws after it; drawn last, it could leak into
    // the next frame.
    for (int overriding : { 0, 2 }) // drawn first, drawn last
    {
        CustomPropertyBlock* block = new CustomPropertyBlock;
        block->AddVector(colorID, green);
        renderers[overriding]->SetCustomProperties(block);
        for (int path : kPaths)
        {
            camera.SetRenderingPath(path);
            // The second frame would show a value left in the shared material by the first.
            for (int frame = 0; frame < 2; ++frame)
            {
                SCOPED_TRACE(::testing::Message() << "override on " << overriding << ", path " << path << ", frame " << frame);
                GfxDeviceStats::DrawStats stats = RenderFrame();
                for (int i = 0; i < 3; ++i)
                {
                    Pixel p = ReadPixel(GridPixelX(i), GridPixelY(i));
                    const bool own = i == overriding;
                    EXPECT_TRUE(Near(p, own ? 0 : 255, own ? 255 : 0, 0, p.a)) << "quad " << i << ": " << p;
                }
                // The two plain renderers form the one batch: quads 1 and 2 when the override is
                // on 0, quads 0 and 1 when it is on 2.
                EXPECT_EQ(stats.batches, 1);
                EXPECT_EQ(stats.batchedObjects, 2);
                // The colour is held both as the live value and in the saved properties, so both
                // are compared with the original red.
                EXPECT_TRUE(shared->GetColor(colorID) == red);
                EXPECT_TRUE(shared->GetSavedProperties().m_Colors[Ordel::SavedPropertyName(colorID)] == red);
            }
        }
        // Removed before the next round; otherwise two renderers would carry an override and the
        // counts above would not hold.
        renderers[overriding]->SetCustomProperties(nullptr);
    }
}

// Every kind of override is put back exactly: a declared colour and float, a
// property the material's sheet does not hold (dropped again), in gamma and
// in linear colour space; overrides the pass does not use are never written.
TEST_P(BatchedLevelGL, RestoringCustomPropertiesLeavesTheMaterialAsItWas)
{
    // _Glow is used by the pass but not declared as a property, so the sheet has no entry for it.
    // Applying the override must add one and restoring must take it out again.
    Shader* shader = MakeShader(
        "Shader \"Test/Props\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
        "_Shininess (\"Shininess\", Range(0.01, 1)) = 0.7 } "
        "SubShader { Pass { Material { Diffuse [_Color] Shininess [_Shininess] Emission [_Glow] } Lighting On } } }");
    const int colorID = FastPropertyName::InternName("_Color");
    const int shininessID = FastPropertyName::InternName("_Shininess");
    const int glowID = FastPropertyName::InternName("_Glow");
    // No part of the pass refers to this name, so its override must be skipped altogether.
    const int unusedID = FastPropertyName::InternName("_Unused");
    const int runtimeID = FastPropertyName::InternName("_RunTime");
    for (int colorSpace : { 0, 1 })
    {
        SCOPED_TRACE(::testing::Message() << "colour space " << colorSpace);
        // Set before the material is created, so that the colours it stores and the overrides are
        // handled in the same colour space.
        SetActiveColorSpace(colorSpace);
        Ordel::Material* material = MakeMaterial(shader, ColorRGBAf(0.3f, 0.5f, 0.7f, 0.9f));
        material->SetFloat(shininessID, 0.25f);
        // Run-time values the saved properties do not hold survive the restore.
        material->SetFloat(runtimeID, 4.0f);
        Matrix4x4f runtimeMatrix;
        runtimeMatrix.SetScale(Vector3f(2, 3, 4));
        material->SetMatrix(runtimeID, runtimeMatrix);
        MeshRenderer* renderer = AddMeshRenderer(Vector3f(0, 0, 0), MakeQuad(), material);
        CustomPropertyBlock* block = new CustomPropertyBlock;
        const float override[4] = { 0.1f, 0.2f, 0.6f, 1.0f };
        block->AddVector(colorID, override);
        block->AddFloat(shininessID, 0.9f);
        block->AddVector(glowID, override);
        block->AddFloat(unusedID, 3.0f);
        // The material starts at 0.25, and the block then asks for 0.9 and 0.5. While applied, the
        // value is 0.5; after the restore it must be 0.25 again, and not 0.9 recorded in between.
        block->AddFloat(shininessID, 0.5f); // twice: the first value is what comes back
        renderer->SetCustomProperties(block);

        const ShaderLang::PropertySheet& sheet = material->GetProperties();
        // The maps are copied, since `sheet` is a reference to live data and would change along
        // with the material.
        const ShaderLang::PropertySheet::Floats floats = sheet.GetFloatsMap();
        const ShaderLang::PropertySheet::Vectors vectors = sheet.GetVectorsMap();
        const ShaderLang::PropertySheet::Matrices matrices = sheet.GetMatricesMap();
        const Ordel::OrdelPropertySheet saved = material->GetSavedProperties();
        // Makes sure that _Glow is absent beforehand, without which its removal later would show
        // nothing.
        ASSERT_EQ(vectors.count(glowID), 0u);

        // Collects what is needed to undo the overrides. It is empty before the call, filled by it
        // and empty again after Restore.
        CustomPropertyRestore restore;
        EXPECT_TRUE(renderer->ApplyCustomProperties(*material, shader, 0, restore));
        EXPECT_FALSE(restore.IsEmpty());
        // Checks the applied state before undoing it: the later shininess has won, _Glow has
        // appeared and the unused name has not.
        EXPECT_FLOAT_EQ(material->GetProperties().GetFloatsMap().at(shininessID), 0.5f);
        EXPECT_EQ(material->GetProperties().GetVectorsMap().count(glowID), 1u);
        EXPECT_EQ(material->GetProperties().GetFloatsMap().count(unusedID), 0u);
        restore.Restore();
        EXPECT_TRUE(restore.IsEmpty());

        const ShaderLang::PropertySheet& after = material->GetProperties();
        EXPECT_TRUE(after.GetFloatsMap() == floats);
        EXPECT_TRUE(after.GetVectorsMap() == vectors);
        // The number of matrices and the bytes of the one set above are compared, which covers the
        // whole map, as that matrix was set before the copy was taken.
        EXPECT_EQ(after.GetMatricesMap().size(), matrices.size());
        ASSERT_EQ(after.GetMatricesMap().count(runtimeID), 1u);
        EXPECT_EQ(0, std::memcmp(after.GetMatricesMap().at(runtimeID).m_Data, runtimeMatrix.m_Data, sizeof(runtimeMatrix.m_Data)));
        EXPECT_EQ(after.GetFloatsMap().count(runtimeID), 1u);
        // The saved properties are a separate store from the sheet and must come through unchanged
        // as well.
        EXPECT_TRUE(material->GetSavedProperties().m_Floats == saved.m_Floats);
        EXPECT_TRUE(material->GetSavedProperties().m_Colors == saved.m_Colors);

        // Without a block nothing is recorded.
        renderer->SetCustomProperties(nullptr);
        // The same restore object is used again, which also shows that it can be reused once it
        // has been emptied.
        EXPECT_FALSE(renderer->ApplyCustomProperties(*material, shader, 0, restore));
        EXPECT_TRUE(restore.IsEmpty());
    }
    // The colour space is global state, so it goes back to 0 for the tests that follow.
    SetActiveColorSpace(0);
}
