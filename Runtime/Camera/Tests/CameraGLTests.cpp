// Cameras rendering through the player's render manager on an off-screen
// device, on both OpenGL ES devices: lit geometry in the forward and the
// vertex-lit loop, camera order, and image filters reaching the screen.

#include "Tests/World/SceneGLTest.h"

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// Diffuse is the sole material term, so without a light the surface comes out black, and with one
// its colour is light times _Color.
const char* const kLitShader =
    "Shader \"Test/Lit\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
    "SubShader { Pass { Material { Diffuse [_Color] } Lighting On } } }";

// Fixture for tests that draw a few objects into a 64x64 surface and check single pixels. The blue
// background is what an undrawn pixel shows, so most tests draw in red or green to tell the two
// apart.
class CameraGL : public SceneGLTest
{
protected:
    Ordel::Material* MakeLitMaterial(const ColorRGBAf& color)
    {
        Ordel::Material* m = MakeMaterial(kLitShader);
        m->SetColor(FastPropertyName::InternName("_Color"), color);
        return m;
    }

    // A camera at z = -2 looking along +z, orthographic of half-height 1
    // over the 64x64 surface, clearing to blue.
    Camera& MakeCamera(const char* name = "camera")
    {
        Camera& camera = AddCamera(MakeObject(name, Vector3f(0, 0, -2)));
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1.0f);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        return camera;
    }
};

// The parameter is the device type, so each test of this fixture runs once on OpenGL ES 2 and once
// on OpenGL ES 1.
INSTANTIATE_TEST_SUITE_P(Devices, CameraGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// One light setting and the red value, 0 to 255, that a red quad facing the light should show
// under it.
struct LitCase
{
    const char* name;
    bool lightOn;
    float intensity;
    int expectedRed;
};

// The expected value is intensity times the diffuse red: 0.5 * 255 = 127.5, which rounds to 128.
// The same camera, quad and light serve all cases, so just the light's state and the rendering
// path change between frames.
TEST_P(CameraGL, LitQuadReadsLightTimesDiffuseInBothLoops)
{
    const LitCase cases[] = {
        { "full light", true, 1.0f, 255 },
        { "half intensity", true, 0.5f, 128 },
        { "light off", false, 1.0f, 0 },
    };
    Camera& camera = MakeCamera();
    TestQuadRenderer& quad = AddQuad(MakeObject("quad"));
    quad.SetMaterialCount(1);
    quad.SetMaterialAt(0, MakeLitMaterial(ColorRGBAf(1, 0, 0, 1)));
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    light.SetColor(ColorRGBAf(1, 1, 1, 1));

    for (const LitCase& c : cases)
    {
        light.SetEnabled(c.lightOn);
        light.SetIntensity(c.intensity);
        Pixel results[2];
        for (int path = 0; path < 2; ++path)
        {
            // Path 0 is vertex lit and path 1 forward; the comparison after this loop relies on
            // that order.
            camera.SetRenderingPath(path == 0 ? Camera::kRenderPathVertexLit : Camera::kRenderPathForward);
            RenderFrame();
            Pixel centre = ReadPixel(32, 32);
            results[path] = centre;
            // Passing the pixel's own alpha as the expected alpha leaves alpha out of the check.
            EXPECT_TRUE(Near(centre, c.expectedRed, 0, 0, centre.a, 3)) << c.name << " path " << path << ": " << centre;
            for (int corner = 0; corner < 4; ++corner)
            {
                // Bit 0 of the index picks the right-hand side and bit 1 the upper one: corner 1
                // is (61, 2) and corner 2 is (2, 61). These pixels lie outside the quad and must
                // keep the background in all cases, even with the light off.
                Pixel p = ReadPixel(corner & 1 ? 61 : 2, corner & 2 ? 61 : 2);
                EXPECT_TRUE(Near(p, 0, 0, 255, p.a, 3)) << c.name << " corner " << corner << ": " << p;
            }
        }
        // The two loops are held to each other within 1, closer than the 3 allowed against the
        // computed value, so a small drift between them shows even when both pass above.
        EXPECT_TRUE(Near(results[0], results[1].r, results[1].g, results[1].b, results[1].a, 1))
            << c.name << ": forward " << results[1] << " vertex lit " << results[0];
    }
}

// Three screen cameras are created out of depth order, and a fourth, which renders to a texture,
// gets the highest depth. It must still draw first, which shows that the target counts before the
// depth.
TEST_P(CameraGL, CamerasRenderTextureTargetsFirstThenByDepth)
{
    // One renderer per camera, each on its own layer; a renderer records
    // which camera drew it.
    std::vector<Camera*> order;
    const float depths[] = { 1.0f, -1.0f, 0.0f };
    Camera* cameras[4];
    for (int i = 0; i < 3; ++i)
    {
        cameras[i] = &MakeCamera();
        cameras[i]->SetDepth(depths[i]);
    }
    RenderTexture* target = AllocateRuntimeInstanceID(NewObject<RenderTexture>());
    // The size is set before PostLoad, so that the texture is complete when it is told it has been
    // created.
    target->Reset();
    target->SetWidth(32);
    target->SetHeight(32);
    target->PostLoad(kPostLoadCreated);
    m_Assets.push_back(target);
    cameras[3] = &MakeCamera("rt camera");
    cameras[3]->SetDepth(5.0f);
    cameras[3]->SetTargetTexture(target);
    for (int i = 0; i < 4; ++i)
    {
        Ordel::GameObject& go = MakeObject("quad");
        go.SetLayer(i + 1);
        // Camera i sees layer i + 1 alone: camera 0 has mask 2 and draws the quad on layer 1. Each
        // camera therefore adds exactly one entry to the order.
        cameras[i]->SetCullingMask(1u << (i + 1));
        TestQuadRenderer& quad = AddQuad(go);
        quad.SetMaterialCount(1);
        quad.SetMaterialAt(0, MakeLitMaterial(ColorRGBAf(1, 1, 1, 1)));
        // The callback holds a reference to a local vector, so it is valid for frames rendered
        // within this test.
        quad.onRender = [&order, this] { order.push_back(manager->GetCurrentCamera()); };
    }
    RenderFrame();
    // Texture target first, then depths -1, 0 and 1, which are cameras 1, 2 and 0.
    std::vector<Camera*> expected = { cameras[3], cameras[1], cameras[2], cameras[0] };
    EXPECT_EQ(expected, order);
}

// The three vectors run in parallel: entry i of each belongs to the i-th filter call of the frame.
struct FilterLog
{
    std::vector<int> calls;
    std::vector<RenderTexture*> sources;
    std::vector<RenderTexture*> destinations;
};
// Filters are plain function pointers and cannot carry a log with them, so they reach it here. It
// must point at a log before a frame with these filters is rendered, as FilterWith uses it without
// a test.
FilterLog* gFilterLog = nullptr;

// Records the call, then fills the destination with one colour without reading the source. The
// colour left on the screen thus names the filter that wrote last, while the logged pointers show
// how the textures were handed on.
void FilterWith(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination, int id, const float colour[4])
{
    gFilterLog->calls.push_back(id);
    gFilterLog->sources.push_back(source);
    gFilterLog->destinations.push_back(destination);
    SetRenderTargetForBlit(destination);
    GetGfxDevice().Clear(kGfxClearColor, colour, 1.0f, 0);
}

void RedFilter(Behaviour& b, RenderTexture* s, RenderTexture* d)
{
    const float red[4] = { 1, 0, 0, 1 };
    FilterWith(b, s, d, 1, red);
}

void GreenFilter(Behaviour& b, RenderTexture* s, RenderTexture* d)
{
    const float green[4] = { 0, 1, 0, 1 };
    FilterWith(b, s, d, 2, green);
}

// Checks the order of the calls, the hand-over of textures and the return of pooled buffers, first
// with two filters and then with three on the same camera.
TEST_P(CameraGL, ImageFilterChainRunsInComponentOrderAndReachesTheScreen)
{
    if (!RenderTexture::IsAvailable() || gGraphicsCaps.npotRestriction == 0)
        GTEST_SKIP() << "no render textures";
    FilterLog log;
    gFilterLog = &log;
    Camera& camera = MakeCamera();
    Ordel::GameObject& go = *camera.GetGameObjectPtr();
    // Two behaviours on the camera's game object stand for the filter
    // scripts; the second in component order is registered first.
    Light& first = AddLight(go);
    Light& second = AddLight(go);
    // The lights serve merely as components with a place in the component order. They are disabled
    // so as not to light anything, and their filters are still expected to run.
    first.SetEnabled(false);
    second.SetEnabled(false);
    // Green is added first but belongs to the later component, so the calls 1, 2 below can come
    // from component order and not from registration order.
    camera.GetRenderLoop().imageFilters.AddFilter(ImageFilter{ &second, &GreenFilter, 0, 0 });
    camera.GetRenderLoop().imageFilters.AddFilter(ImageFilter{ &first, &RedFilter, 0, 0 });
    RenderFrame();
    // This has to be an ASSERT: the checks after it index the log's entries 0 and 1.
    ASSERT_EQ((std::vector<int>{ 1, 2 }), log.calls);
    // A source that is not null shows that the camera rendered into a texture and not straight to
    // the screen.
    EXPECT_NE(nullptr, log.sources[0]);
    EXPECT_EQ(log.destinations[0], log.sources[1]) << "the second filter reads what the first wrote";
    EXPECT_EQ(nullptr, log.destinations[1]) << "the last filter writes to the screen";
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 0, 255, 0, p.a)) << p;
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "filter textures go back to the pool";

    // Three filters alternate between texture A and one spare.
    Light& third = AddLight(go);
    third.SetEnabled(false);
    camera.GetRenderLoop().imageFilters.AddFilter(ImageFilter{ &third, &RedFilter, 0, 0 });
    // Assigning a new value empties the log in place, so gFilterLog still points at it.
    log = FilterLog();
    RenderFrame();
    ASSERT_EQ((std::vector<int>{ 1, 2, 1 }), log.calls);
    // With three filters the chain is A to spare, spare to A, A to screen. The second destination
    // is therefore the first source again, and two textures are enough.
    EXPECT_EQ(log.sources[0], log.destinations[1]) << "A, spare, A, screen";
    EXPECT_NE(log.sources[0], log.destinations[0]);
    EXPECT_EQ(nullptr, log.destinations[2]);
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "the spare goes back to the pool";
    p = ReadPixel(32, 32);
    // The third filter is red, so red here shows that the last link ran and that its output
    // replaced the green of the second.
    EXPECT_TRUE(Near(p, 255, 0, 0, p.a)) << p;
    gFilterLog = nullptr;
}

// A filter that blits its source through a material tinting it.
Ordel::Material* gTintMaterial = nullptr;
// Unlike the filters above, this one really samples its source, so the result depends on the
// texture being bound correctly. gTintMaterial must be set before the frame.
void TintFilter(Behaviour&, RenderTexture* source, RenderTexture* destination)
{
    BlitMaterial(source, destination, gTintMaterial, -1, true);
}

// The same filter chain rendered on one device and then on a fresh one in
// the same process: the second device must sample the filter source as it
// does the first time (render textures, pooled buffers and sampler state
// made for the destroyed device must not leak into the new one).
TEST_P(CameraGL, AFilterSamplesItsSourceOnEveryNewDevice)
{
    // The texture's default is black, so a source that is not bound gives black and not a tinted
    // colour. The tint has three different factors, which would also reveal swapped channels.
    const char* const kTintShader =
        "Shader \"Test/Tint\" { Properties { _MainTex (\"\", 2D) = \"black\" {} } SubShader { Pass { "
        "ZTest Always Cull Off ZWrite Off "
        "SetTexture [_MainTex] { constantColor (1,0.5,0.25,1) combine texture * constant } } } }";
    for (int round = 0; round < 2; ++round)
    {
        if (round > 0)
        {
            // Running the fixture's own teardown and set-up replaces the device inside one test,
            // while statics of the process live on. Two separate tests would not guarantee this
            // sequence when run alone.
            TearDown();
            SetUp();
            // Fatal failures inside SetUp only return from SetUp, so they are checked here before
            // the new device is used.
            ASSERT_FALSE(HasFatalFailure());
        }
        // The capabilities are read again in each round, after the set-up, since they describe the
        // current device.
        if (!RenderTexture::IsAvailable() || gGraphicsCaps.npotRestriction == 0)
            GTEST_SKIP() << "no render textures";
        Camera& camera = MakeCamera();
        // Nothing but the white background is in view, so the filter's source is the same at every
        // pixel and the result equals the tint.
        camera.SetBackgroundColor(ColorRGBAf(1, 1, 1, 1));
        Light& filter = AddLight(*camera.GetGameObjectPtr());
        filter.SetEnabled(false);
        gTintMaterial = Ordel::Material::CreateFromShaderText(kTintShader, 0);
        ASSERT_NE(nullptr, gTintMaterial);
        // The material goes into the list ahead of its shader.
        m_Assets.push_back(gTintMaterial);
        m_Assets.push_back(gTintMaterial->GetShader());
        camera.GetRenderLoop().imageFilters.AddFilter(ImageFilter{ &filter, &TintFilter, 0, 0 });
        RenderFrame();
        gTintMaterial = nullptr;
        Pixel p = ReadPixel(32, 32);
        // White times (1, 0.5, 0.25) is 255, 127.5 and 63.75; the tolerance of 4 covers rounding
        // on the way through the texture.
        EXPECT_TRUE(Near(p, 255, 128, 64, p.a, 4)) << "round " << round << ": " << p;
        EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
    }
}
} // namespace

namespace
{
// The indices cover zero, ordinary, large and negative values; with null as the first argument,
// all of them must end in the same keyword state and a false result.
TEST_P(CameraGL, ObjectsWithoutALightmapSwitchTheLightmapKeywordsOff)
{
    const ShaderKeyword on = GetShaderKeywordIndex("LIGHTMAP_ON");
    const ShaderKeyword off = GetShaderKeywordIndex("LIGHTMAP_OFF");
    const ShaderKeyword dirOff = GetShaderKeywordIndex("DIRLIGHTMAP_OFF");
    // Switched on beforehand so that the first call has something to turn off; otherwise the check
    // could pass without any work being done.
    CurrentShaderKeywords().Enable(on);
    for (int index : { 255, 0, 7, -3 })
    {
        EXPECT_FALSE(SetupObjectLightmaps(nullptr, index, Vector4f(1, 1, 0, 0), true)) << index;
        EXPECT_FALSE(CurrentShaderKeywords().IsEnabled(on));
        EXPECT_TRUE(CurrentShaderKeywords().IsEnabled(off));
        EXPECT_TRUE(CurrentShaderKeywords().IsEnabled(dirOff));
    }
}
} // namespace

namespace
{
// The sky is green, the quad red and the clear colour blue, so each pixel tells which of the three
// reached it. The corner must be sky, and the centre must keep the quad.
TEST_P(CameraGL, SkyboxFillsTheBackgroundBehindOpaqueObjects)
{
    Camera& camera = MakeCamera();
    camera.SetClearFlags(Camera::kSkybox);
    // A perspective view makes the sky use the camera's implicit projection and not the identity
    // base that RenderSkybox takes for orthographic cameras.
    camera.SetOrthographic(false);
    TestQuadRenderer& quad = AddQuad(MakeObject("quad"));
    quad.SetMaterialCount(1);
    quad.SetMaterialAt(0, MakeLitMaterial(ColorRGBAf(1, 0, 0, 1)));
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    Ordel::Material* sky = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Sky\" { SubShader { Pass { ZWrite Off Color (0,1,0,1) } } }", 0);
    m_Assets.push_back(sky);
    m_Assets.push_back(sky->GetShader());
    settings->SetSkyboxMaterial(sky);
    RenderFrame();
    Pixel corner = ReadPixel(1, 1);
    EXPECT_TRUE(Near(corner, 0, 255, 0, corner.a)) << corner;
    Pixel centre = ReadPixel(32, 32);
    EXPECT_TRUE(Near(centre, 255, 0, 0, centre.a)) << centre;
    // The settings outlive this frame's use of the material, so the reference is dropped before
    // the fixture cleans up.
    settings->SetSkyboxMaterial(nullptr);
}
} // namespace

namespace
{
// Follows a halo from the light's setters to the manager's list and on to the screen, then checks
// that disabling the light removes it from both.
TEST_P(CameraGL, LightHalosDrawAtQueue3000AndFollowTheLight)
{
    Camera& camera = MakeCamera();
    camera.SetOrthographic(false);
    Light& light = AddLight(MakeObject("light", Vector3f(0, 0, 3)));
    light.SetRange(2.0f);
    light.SetDrawHalo(true);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(1u, halos->GetHalos().size());
    EXPECT_FLOAT_EQ(1.0f, halos->GetHalos()[0].size) << "halo strength 0.5 times range 2";
    RenderFrame();
    Pixel p = ReadPixel(32, 32);
    // The background has no red at all, so red above 100 at the centre can only come from the
    // halo.
    EXPECT_GT(p.r, 100) << p;
    EXPECT_TRUE(Near(ReadPixel(1, 1), 0, 0, 255, ReadPixel(1, 1).a)) << "outside the halo";
    light.SetEnabled(false);
    // The entry must be gone as soon as the light is disabled, before another frame is rendered.
    EXPECT_TRUE(halos->GetHalos().empty());
    RenderFrame();
    p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 0, 0, 255, p.a)) << p;
}
} // namespace

namespace
{
// Both quads have red materials of their own, and neither expected result contains red. A red
// pixel would therefore mean that the replacement was not used.
TEST_P(CameraGL, ReplacementShaderPairsSubShadersByTag)
{
    Camera& camera = MakeCamera();
    TestQuadRenderer& untagged = AddQuad(MakeObject("untagged", Vector3f(-0.5f, 0, 0)));
    untagged.SetMaterialCount(1);
    untagged.SetMaterialAt(0, MakeLitMaterial(ColorRGBAf(1, 0, 0, 1)));
    TestQuadRenderer& tagged = AddQuad(MakeObject("tagged", Vector3f(0.5f, 0, 0)));
    Ordel::Material* opaque = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Opaque\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (1,0,0,1) } } }", 0);
    m_Assets.push_back(opaque);
    m_Assets.push_back(opaque->GetShader());
    tagged.SetMaterialCount(1);
    tagged.SetMaterialAt(0, opaque);
    // The matching sub-shader is placed second, so green shows a choice by tag value; picking the
    // first would give black.
    Ordel::Material* replacementHolder = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Replace\" { SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { Color (0,0,0,1) } } "
        "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0,1,0,1) } } }", 0);
    m_Assets.push_back(replacementHolder);
    m_Assets.push_back(replacementHolder->GetShader());
    Shader* replacement = replacementHolder->GetShader();

    for (const char* tag : { "RenderType", "" })
    {
        camera.SetReplacementShader(replacement, tag);
        RenderFrame();
        // One world unit is 32 pixels here, so the quads are centred on x = 16 and x = 48; the
        // samples at 20 and 44 lie inside them, towards the middle.
        Pixel left = ReadPixel(20, 32), right = ReadPixel(44, 32);
        // With the tag: the untagged material is not drawn (background), the
        // tagged one takes the "Opaque" sub-shader. Without: sub-shader 0
        // (black) for both.
        if (tag[0] != 0)
        {
            EXPECT_TRUE(Near(left, 0, 0, 255, left.a)) << "tag: untagged " << left;
            EXPECT_TRUE(Near(right, 0, 255, 0, right.a)) << "tag: tagged " << right;
        }
        else
        {
            EXPECT_TRUE(Near(left, 0, 0, 0, left.a)) << "no tag: " << left;
            EXPECT_TRUE(Near(right, 0, 0, 0, right.a)) << "no tag: " << right;
        }
    }
    // The camera lets go of the shader before the fixture frees it.
    camera.SetReplacementShader(nullptr, "");
}
} // namespace

namespace
{
// Here the frame comes from PlayerLoop and not from the fixture's RenderFrame, so it also covers
// the hooks that bring new renderers into the scene.
TEST_P(CameraGL, PlayerLoopFrameRegistersRenderersAndRendersCameras)
{
    RegisterCameraPlayerLoopHooks();
    Camera& camera = MakeCamera();
    camera.SetRenderingPath(Camera::kRenderPathVertexLit);
    TestQuadRenderer& quad = AddQuad(MakeObject("quad"));
    quad.SetMaterialCount(1);
    quad.SetMaterialAt(0, MakeLitMaterial(ColorRGBAf(1, 0, 0, 1)));
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightDirectional);
    // The quad is merely queued after it is added. Checking this first shows that the frame itself
    // registers it.
    EXPECT_FALSE(quad.IsInScene());
    PlayerLoop();
    EXPECT_TRUE(quad.IsInScene()) << "the renderer step registers queued renderers";
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 255, 0, 0, p.a)) << p;
    p = ReadPixel(1, 1);
    EXPECT_TRUE(Near(p, 0, 0, 255, p.a)) << p;
    // The hooks are global, so they are cleared to keep later tests from running them.
    ClearPlayerLoopHooks();
}
} // namespace

namespace
{
// Counts how often one object is drawn, with and without the depth mode: one colour draw at first,
// then a depth draw and a colour draw.
TEST_P(CameraGL, DepthTextureIsDrawnWithTheHiddenShaderWhenRequested)
{
    if (!IsES2() || !gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth] || !RenderTexture::IsAvailable())
        GTEST_SKIP() << "no depth render textures on this device";
    Ordel::Material* depthHolder = Ordel::Material::CreateFromShaderText(
        "Shader \"Hidden/Camera-DepthTexture\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (1,1,1,1) } } }", 0);
    m_Assets.push_back(depthHolder);
    m_Assets.push_back(depthHolder->GetShader());
    // The shader is found by name, so it is registered before a frame asks for it. Its RenderType
    // tag matches that of the quad's shader, which is how the object gets its sub-shader in the
    // depth pass.
    m_Mapper->AddShader(depthHolder->GetShader(), "Hidden/Camera-DepthTexture");
    Ordel::Material* opaque = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Opaque\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (1,0,0,1) } } }", 0);
    m_Assets.push_back(opaque);
    m_Assets.push_back(opaque->GetShader());
    Camera& camera = MakeCamera();
    TestQuadRenderer& quad = AddQuad(MakeObject("quad"));
    quad.SetMaterialCount(1);
    quad.SetMaterialAt(0, opaque);
    int draws = 0;
    quad.onRender = [&draws] { ++draws; };
    RenderFrame();
    EXPECT_EQ(1, draws) << "no depth pass without the mode";
    // Reset between frames so that the second count stands for one frame.
    draws = 0;
    camera.SetDepthTextureMode(Camera::kDepthTextureDepth);
    RenderFrame();
    EXPECT_EQ(2, draws) << "the depth pass draws the object once more";
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "the depth texture goes back to the pool";
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 255, 0, 0, p.a)) << "the screen still shows the scene: " << p;
}
} // namespace

namespace
{
// The invoker is a plain function pointer, so the calls it sees are collected in a global.
std::vector<Behaviour*> gRenderObjectCalls;
// While this is set, a call unlinks the node it points to, which changes the list in the middle of
// the manager's walk over it.
ListNode<Behaviour>* gUnlinkDuringCall = nullptr;

void RecordOnRenderObject(Behaviour& behaviour)
{
    gRenderObjectCalls.push_back(&behaviour);
    if (gUnlinkDuringCall != nullptr)
        gUnlinkDuringCall->RemoveFromList();
}

// With one camera each behaviour is expected once per frame, in list order. The second frame
// removes the next node during the walk, so the walk must not hold on to a node it fetched before
// the call.
TEST_P(CameraGL, OnRenderObjectRunsOncePerCameraAndSurvivesUnlinking)
{
    RenderManager::SetOnRenderObjectInvoker(&RecordOnRenderObject);
    Camera& camera = MakeCamera();
    Light& a = AddLight(MakeObject("a"));
    Light& b = AddLight(MakeObject("b"));
    ListNode<Behaviour> nodeA(&a), nodeB(&b);
    manager->GetOnRenderObjectBehaviours().PushBack(nodeA);
    manager->GetOnRenderObjectBehaviours().PushBack(nodeB);
    gRenderObjectCalls.clear();
    RenderFrame();
    // Two entries from a single camera: one call per behaviour, in the order in which the nodes
    // were added.
    EXPECT_EQ((std::vector<Behaviour*>{ &a, &b }), gRenderObjectCalls);
    // The first call unlinks the second behaviour: it is not called.
    gUnlinkDuringCall = &nodeB;
    gRenderObjectCalls.clear();
    RenderFrame();
    EXPECT_EQ((std::vector<Behaviour*>{ &a }), gRenderObjectCalls);
    EXPECT_EQ(1u, manager->GetOnRenderObjectBehaviours().Size());
    gUnlinkDuringCall = nullptr;
    // Both nodes are locals of this test. The callback has already unlinked nodeB, and nodeA
    // leaves the manager's list here.
    nodeA.RemoveFromList();
    RenderManager::SetOnRenderObjectInvoker(nullptr);
    (void)camera;
}
} // namespace
