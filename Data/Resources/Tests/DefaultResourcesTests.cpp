// The built-in resources file as the build writes it: every resource found by
// class and name, every shader running on both devices, the default material
// lighting a cube, and CreatePrimitive taking its mesh and material from it.

#include "Data/Resources/BuiltinPrimitives.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamsNames.h"
#include "Tests/World/GfxTestFixture.h"
#include "Tests/World/PlayerClassesWorld.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

namespace
{
::testing::Environment* const gWorld = AddPlayerClassWorld();

struct BuiltinShader
{
    const char* resourceName;
    const char* declaredName;
};
const BuiltinShader kShaders[] = {
    {"Internal-BlitCopy.shader", "Hidden/BlitCopy"},
    {"Internal-Flare.shader", "Hidden/Internal-Flare"},
    {"Internal-Halo.shader", "Hidden/Internal-Halo"},
    {"Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture"},
    {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"},
    {"Normal-Diffuse.shader", "Diffuse"},
};

// A device, a persistent manager on the folder the build writes the file
// into, and the file's objects unloaded again after each test.
class DefaultResources : public GfxDeviceTest
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        InitPersistentManager(ORDEL_DEFAULT_RESOURCES_FOLDER);
        CreateBuiltinTextures();
    }

    void TearDown() override
    {
        for (Ordel::GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject);
        // Users before what they use: the material before its shader.
        const std::vector<BuiltinResourceManager::Resource> resources = GetBuiltinResourceManager().GetResources();
        for (auto it = resources.rbegin(); it != resources.rend(); ++it)
        {
            int id = GetPersistentManager().GetInstanceIDFromPathAndFileID(kDefaultResourcesFileName, it->localIdentifier);
            if (Object* object = Object::FindLoadedObject(id))
                DestroySingleObject(object);
        }
        CleanupBuiltinResourceManager();
        CleanupPersistentManager();
        CleanupBuiltinTextures();
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        Shader::CleanupErrorShader();
        GfxDeviceTest::TearDown();
    }

    template<class T>
    T* Get(const char* name)
    {
        return dynamic_pptr_cast<T>(GetBuiltinResourceManager().GetResource(T::GetClassIDStatic(), name));
    }

    std::vector<Ordel::GameObject*> m_GameObjects;
};

TEST_P(DefaultResources, EveryShaderParsesAndRunsOnTheDevice)
{
    for (const BuiltinShader& s : kShaders)
    {
        SCOPED_TRACE(s.resourceName);
        ::testing::internal::CaptureStdout();
        Shader* shader = Get<Shader>(s.resourceName);
        const std::string console = ::testing::internal::GetCapturedStdout();
        ASSERT_NE(nullptr, shader);
        EXPECT_EQ(std::string::npos, console.find("Unsupported:")) << console;
        EXPECT_EQ(std::string::npos, console.find("error")) << console;
        EXPECT_TRUE(shader->IsSupported());
        EXPECT_EQ(s.declaredName, shader->GetDeclaredName());
    }
    // The depth-and-normals shader runs its program where there are programs,
    // and its fixed-function sub-shader elsewhere.
    Shader* depthNormals = Get<Shader>("Camera-DepthNormalTexture.shader");
    ASSERT_NE(nullptr, depthNormals);
    EXPECT_EQ(IsES2() ? 2 : 1, depthNormals->GetShaderLabShader()->GetSubShaderCount());
}

TEST_P(DefaultResources, ResourcesAreFoundByClassAndName)
{
    struct Named
    {
        int classID;
        const char* name;
    };
    const Named named[] = {
        {ClassID(Material), "Default-Diffuse.mat"}, {ClassID(Texture2D), "Soft.psd"},
        {ClassID(Mesh), "New-Sphere.fbx"},          {ClassID(Mesh), "New-Capsule.fbx"},
        {ClassID(Mesh), "New-Cylinder.fbx"},        {ClassID(Mesh), "Cube.fbx"},
        {ClassID(Mesh), "New-Plane.fbx"},           {ClassID(NamedObject), "Internal-Halo.shader"},
        {ClassID(Material), "Default-Particle.mat"},
    };
    LogCapture log;
    for (const Named& n : named)
    {
        Object* object = GetBuiltinResourceManager().GetResource(n.classID, n.name);
        ASSERT_NE(nullptr, object) << n.name;
        EXPECT_TRUE(object->IsDerivedFrom(n.classID)) << n.name;
    }
    EXPECT_EQ(0u, log.Count(kError)) << log.Messages().front();

    Ordel::Material* material = Get<Ordel::Material>("Default-Diffuse.mat");
    EXPECT_EQ(Get<Shader>("Normal-Diffuse.shader"), material->GetShader());
    // The particles' material shows the soft cookie through the particle shader.
    Ordel::Material* particle = Get<Ordel::Material>("Default-Particle.mat");
    EXPECT_EQ(Get<Shader>("Particle-AlphaBlended.shader"), particle->GetShader());

    // The primitives' sizes: radius 0.5, the capsule and cylinder two units
    // high, a unit cube, a 10 x 10 plane.
    const struct
    {
        const char* name;
        Vector3f extent;
    } sizes[] = {
        {"New-Sphere.fbx", Vector3f(0.5f, 0.5f, 0.5f)},  {"New-Capsule.fbx", Vector3f(0.5f, 1, 0.5f)},
        {"New-Cylinder.fbx", Vector3f(0.5f, 1, 0.5f)}, {"Cube.fbx", Vector3f(0.5f, 0.5f, 0.5f)},
        {"New-Plane.fbx", Vector3f(5, 0, 5)},
    };
    for (const auto& s : sizes)
    {
        Mesh* mesh = Get<Mesh>(s.name);
        ASSERT_NE(nullptr, mesh) << s.name;
        EXPECT_GT(mesh->GetVertexCount(), 0) << s.name;
        EXPECT_TRUE(CompareApproximately(s.extent, mesh->GetBounds().GetExtent(), 1e-4f)) << s.name;
        EXPECT_TRUE(CompareApproximately(Vector3f::zero, mesh->GetBounds().GetCenter(), 1e-4f)) << s.name;
    }
    EXPECT_EQ(24, Get<Mesh>("Cube.fbx")->GetVertexCount());

    // The spot cookie: full in the middle, nothing on the border.
    Texture2D* cookie = Get<Texture2D>("Soft.psd");
    ASSERT_NE(nullptr, cookie);
    ASSERT_EQ(64, cookie->GetDataWidth());
    const uint8_t* alpha = cookie->GetRawImageData();
    ASSERT_NE(nullptr, alpha);
    EXPECT_GT(alpha[32 * 64 + 32], 250);
    EXPECT_EQ(0, alpha[0]);
    EXPECT_EQ(0, alpha[32 * 64 + 63]);
}

TEST_P(DefaultResources, MissingResourcesAreReported)
{
    struct Missing
    {
        int classID;
        const char* name;
    };
    for (const Missing& m : {Missing{ClassID(Mesh), "NoSuch.fbx"}, Missing{ClassID(Shader), "Default-Diffuse.mat"},
                             Missing{ClassID(Texture2D), "Cube.fbx"}})
    {
        LogCapture log;
        EXPECT_EQ(nullptr, GetBuiltinResourceManager().GetResource(m.classID, m.name));
        EXPECT_EQ((std::vector<std::string>{std::string("The resource ") + m.name + " could not be loaded from the resource file!"}),
                  log.Messages());
    }
}

// A camera at (0, 0, -3) looking along +z at the origin.
void SetUpCamera(GfxDevice& d)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    d.SetProjectionMatrix(projection);
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f translate;
    translate.SetTranslate(Vector3f(0, 0, 3));
    view *= translate;
    d.SetViewMatrix(view.m_Data);
    d.SetWorldMatrix(Matrix4x4f::identity.m_Data);
}

// The default material on the built-in cube (and the round primitives), seen
// head-on, lit by a directional light from the camera's side: the surface
// towards the camera is lit, the background keeps the clear colour. With the
// triangles wound the wrong way the far side would show, and it is unlit.
TEST_P(DefaultResources, DefaultDiffuseDrawsALitCube)
{
    Ordel::Material* material = Get<Ordel::Material>("Default-Diffuse.mat");
    ASSERT_NE(nullptr, material);

    GfxDevice& d = Device();
    SetUpCamera(d);
    const float ambient[4] = {0, 0, 0, 1};
    d.SetAmbient(ambient);
    VertexLightData light = {};
    light.position[2] = 1.0f; // lights the faces turned towards -z
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    light.spotAngle = -1.0f;
    light.type = kLightTypeDirectional;
    d.SetLight(0, light);
    d.DisableLights(1);

    for (const char* name : {"Cube.fbx", "New-Sphere.fbx", "New-Capsule.fbx", "New-Cylinder.fbx"})
    for (bool lit : {true, false})
    {
        SCOPED_TRACE(name);
        SCOPED_TRACE(lit ? "lit" : "light turned away");
        Mesh* cube = Get<Mesh>(name);
        ASSERT_NE(nullptr, cube);
        light.position[2] = lit ? 1.0f : -1.0f;
        d.SetLight(0, light);
        ClearTo(0, 0, 1, 1);
        const VertexChannelBindings* bindings = material->SetPass(0);
        ASSERT_NE(nullptr, bindings);
        ASSERT_TRUE(DrawMeshSubMesh(*bindings, *cube, 0));
        const Pixel centre = ReadPixel(kWidth / 2, kHeight / 2);
        if (lit)
            EXPECT_TRUE(Near(centre, 255, 255, 255, 255, 8)) << centre;
        else
            EXPECT_TRUE(Near(centre, 0, 0, 0, 255, 8)) << centre;
        EXPECT_TRUE(Near(ReadPixel(1, 1), 0, 0, 255, 255)) << ReadPixel(1, 1);
    }
}

// A lightmapped object draws the lightmap pass: the lightmap (stored at half
// intensity) times the white texture and colour, doubled. The cube has no
// second texture coordinates, so every pixel reads the same lightmap texel.
TEST_P(DefaultResources, DefaultDiffuseDrawsLightmappedObjectsWithTheirLightmap)
{
    Ordel::Material* material = Get<Ordel::Material>("Default-Diffuse.mat");
    Mesh* cube = Get<Mesh>("Cube.fbx");
    Texture2D* gray = GetBuiltinTextureByName("gray");
    ASSERT_NE(nullptr, material);
    ASSERT_NE(nullptr, cube);
    ASSERT_NE(nullptr, gray);
    Shader* shader = material->GetShader();
    ASSERT_NE(nullptr, shader);
    ShaderLang::IntShader* lab = shader->GetShaderLabShader();
    EXPECT_EQ(0, lab->GetActiveSubShaderIndex(ShaderLang::kRenderPathVertexLit));
    EXPECT_EQ(0, lab->GetActiveSubShaderIndex(ShaderLang::kRenderPathVertexLitLightmapped));

    SetUpCamera(Device());
    // As the render loop sets an object's lightmap up.
    const int lightmap = FindBuiltinTextureParam("ordel_Lightmap");
    ASSERT_GE(lightmap, 0);
    Device().GetBuiltinParamValues().GetWritableTexEnvParam(lightmap).SetTextureDirect(gray->GetTextureID(), 1.0f, 1.0f);
    Device().GetBuiltinParamValues().SetMatrixParam(kShaderMatLightmapMatrix, Matrix4x4f::identity);
    ClearTo(0, 0, 1, 1);
    const VertexChannelBindings* bindings = material->SetPass(1);
    ASSERT_NE(nullptr, bindings);
    ASSERT_TRUE(DrawMeshSubMesh(*bindings, *cube, 0));
    const Pixel centre = ReadPixel(kWidth / 2, kHeight / 2);
    const Pixel* texel = reinterpret_cast<const Pixel*>(gray->GetRawImageData());
    const int expected = std::min(255, 2 * texel->r);
    EXPECT_TRUE(Near(centre, expected, expected, expected, centre.a, 4)) << centre;
}

// Depth and normals of the cube's face towards the camera: the normal
// (0, 0, 1) in view space encodes as (0.5, 0.5), the depth 2.5 / 100 as
// 0.025 in blue + alpha / 255. Devices without programs write the cleared
// value.
TEST_P(DefaultResources, DepthNormalsEncodeTheNormalAndTheLinearDepth)
{
    Shader* shader = Get<Shader>("Camera-DepthNormalTexture.shader");
    Mesh* cube = Get<Mesh>("Cube.fbx");
    ASSERT_NE(nullptr, shader);
    ASSERT_NE(nullptr, cube);
    Ordel::Material* material = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
    ASSERT_NE(nullptr, material);
    SetUpCamera(Device());
    Device().GetBuiltinParamValues().SetVectorParam(kShaderVecProjectionParams, Vector4f(1, 0.3f, 100, 0.01f));
    ClearTo(0.5f, 0.5f, 1, 1);
    const VertexChannelBindings* bindings = material->SetPass(0);
    ASSERT_NE(nullptr, bindings);
    ASSERT_TRUE(DrawMeshSubMesh(*bindings, *cube, 0));
    const Pixel centre = ReadPixel(kWidth / 2, kHeight / 2);
    if (IsES2())
    {
        EXPECT_TRUE(Near(centre, 128, 128, centre.b, centre.a, 2)) << centre;
        const float depth = centre.b / 255.0f + centre.a / (255.0f * 255.0f);
        EXPECT_NEAR(0.025f, depth, 0.002f) << centre;
    }
    else
        EXPECT_TRUE(Near(centre, 128, 128, 255, 255, 2)) << centre;
    DestroySingleObject(material);
}

// The screen-space shaders over a full-viewport quad with texture
// coordinates 0..1 and white vertices: the blit copies its texture, the flare
// adds its (global) texture, the halo adds the vertex colour faded by the
// falloff's alpha, full in the middle and nothing at the rim.
TEST_P(DefaultResources, BlitFlareAndHaloDrawTheirTextures)
{
    Texture2D* red = GetBuiltinTextureByName("red");
    Texture2D* halo = GetBuiltinHaloTexture();
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, halo);
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
    global->SetTexture(FastPropertyName::InternName("_FlareTexture"), red->GetTextureID(), red->GetDimension(),
                       red->GetDataWidth(), red->GetDataHeight());
    global->SetTexture(FastPropertyName::InternName("_HaloFalloff"), halo->GetTextureID(), halo->GetDimension(),
                       halo->GetDataWidth(), halo->GetDataHeight());
    const struct
    {
        const char* shader;
        float clear[4];
        Pixel centre, corner;
    } cases[] = {
        // The built-in "red" is (1, 0, 0, 0): the copy keeps its alpha, the
        // flare writes colour only.
        {"Internal-BlitCopy.shader", {0, 0, 1, 1}, {255, 0, 0, 0}, {255, 0, 0, 0}},
        {"Internal-Flare.shader", {0, 0, 1, 1}, {255, 0, 255, 255}, {255, 0, 255, 255}},
        {"Internal-Halo.shader", {0, 0, 0, 1}, {255, 255, 255, 255}, {0, 0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shader);
        Shader* shader = Get<Shader>(c.shader);
        ASSERT_NE(nullptr, shader);
        Ordel::Material* material = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
        ASSERT_NE(nullptr, material);
        material->SetTexture(FastPropertyName::InternName("_MainTex"), red);
        ClearTo(c.clear[0], c.clear[1], c.clear[2], c.clear[3]);
        ASSERT_NE(nullptr, material->SetPass(0));
        DrawFullscreenQuadImmediate();
        const Pixel centre = ReadPixel(kWidth / 2, kHeight / 2), corner = ReadPixel(0, 0);
        EXPECT_TRUE(Near(centre, c.centre.r, c.centre.g, c.centre.b, c.centre.a, 12)) << centre;
        EXPECT_TRUE(Near(corner, c.corner.r, c.corner.g, c.corner.b, c.corner.a, 12)) << corner;
        DestroySingleObject(material);
    }
}

TEST_P(DefaultResources, CreatePrimitiveUsesTheBuiltinMeshAndMaterial)
{
    InstallBuiltinPrimitiveSetup();
    Ordel::Material* material = Get<Ordel::Material>("Default-Diffuse.mat");
    ASSERT_NE(nullptr, material);
    const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane"};
    for (int type = kPrimitiveSphere; type <= kPrimitivePlane; ++type)
    {
        SCOPED_TRACE(names[type]);
        LogCapture log;
        Ordel::GameObject* gameObject = CreatePrimitive(type);
        ASSERT_NE(nullptr, gameObject);
        m_GameObjects.push_back(gameObject);
        EXPECT_STREQ(names[type], gameObject->GetName());
        MeshFilter* filter = gameObject->QueryComponent<MeshFilter>();
        ASSERT_NE(nullptr, filter);
        EXPECT_EQ(Get<Mesh>(GetPrimitiveMeshName(type)), filter->GetSharedMesh());
        EXPECT_NE(nullptr, filter->GetSharedMesh());
        Renderer* renderer = gameObject->QueryComponent<Renderer>();
        ASSERT_NE(nullptr, renderer);
        ASSERT_EQ(1, renderer->GetMaterialCount());
        EXPECT_EQ(material, renderer->GetMaterial(0).Resolve());
        EXPECT_EQ(0u, log.Count(kError));
    }
    EXPECT_STREQ("Cube.fbx", m_GameObjects[kPrimitiveCube]->QueryComponent<MeshFilter>()->GetSharedMesh()->GetName());
    SetPrimitiveSetupHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, DefaultResources, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);
} // namespace
