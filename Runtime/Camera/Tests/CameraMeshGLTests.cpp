// A level made of the engine's own components: a mesh filter and mesh
// renderer over a mesh, a camera, a directional light and render settings,
// drawn through one player-loop frame on both devices.

#include "Runtime/Camera/Tests/CameraTestSupport.h"

#include "Runtime/GfxDevice/Tests/GfxTestFixture.h"

#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
class LevelGL : public GfxDeviceTest, public CameraSceneFixture
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            RegisterCameraTestClasses();
            Mesh::ClassRegistrar();
            MeshFilter::ClassRegistrar();
            MeshRenderer::ClassRegistrar();
            SkinnedMeshRenderer::ClassRegistrar();
            CallClassRegistrationCallbacks();
            InitializeAllClasses();
        }
        SetUpScene();
        m_Mapper = AllocateRuntimeInstanceID(NewObject<ScriptMapper>());
        SetGlobalManager(ManagerContext::kScriptMapper, m_Mapper);
        CurrentShaderKeywords().Reset();
    }

    void TearDown() override
    {
        TearDownScene();
        for (Object* o : m_Assets)
            DestroySingleObject(o);
        SetGlobalManager(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
        CleanupRenderBufferManager();
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        Shader::CleanupErrorShader();
        GfxDeviceTest::TearDown();
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Assets;
};

INSTANTIATE_TEST_SUITE_P(Devices, LevelGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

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
    const Vector3f v[] = { { -0.5f, -0.5f, 0 }, { 0.5f, -0.5f, 0 }, { 0.5f, 0.5f, 0 }, { -0.5f, 0.5f, 0 } };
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
        PlayerLoop();
        Pixel centre = ReadPixel(32, 32);
        EXPECT_TRUE(Near(centre, 255, 0, 0, centre.a)) << "path " << path << ": " << centre;
        Pixel corner = ReadPixel(2, 61);
        EXPECT_TRUE(Near(corner, 0, 0, 255, corner.a)) << "path " << path << ": " << corner;
    }
    ClearPlayerLoopHooks();
}
} // namespace
