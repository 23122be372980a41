#include "Tests/World/CameraTestSupport.h"
#include "Tests/World/CoreWorld.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TextAsset.h"

std::vector<ClassRegistration> CameraSceneClasses()
{
    return ClassesOf<Texture, Texture2D, Cubemap, RenderTexture, TextAsset, Shader, ScriptMapper, Ordel::Material, Renderer,
                     Ordel::Scene, LODGroup, Camera, Light, RenderSettings, RenderManager, HaloManager, Flare, QualitySettings>();
}

void RegisterCameraTestClasses(void (*registerMore)())
{
    StartClassRegistry(CameraSceneClasses(), registerMore);
}

void TestQuadRenderer::Render(int, const VertexChannelBindings&)
{
    ++renderCount;
    if (onRender)
        onRender();
    if (!drawGeometry)
        return;
    GfxDevice& d = GetGfxDevice();
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateNormal(0, 0, -1);
    d.ImmediateTexCoordAll(0, 0, 0); d.ImmediateVertex(-0.5f, -0.5f, 0);
    d.ImmediateTexCoordAll(0, 1, 0); d.ImmediateVertex(-0.5f, 0.5f, 0);
    d.ImmediateTexCoordAll(1, 1, 0); d.ImmediateVertex(0.5f, 0.5f, 0);
    d.ImmediateTexCoordAll(1, 0, 0); d.ImmediateVertex(0.5f, -0.5f, 0);
    d.ImmediateEnd();
}

void CameraSceneFixture::SetUpScene()
{
    RegisterCameraTestClasses();
    scene = AllocateRuntimeInstanceID(NewObject<Ordel::Scene>());
    SetGlobalManager(ManagerContext::kScene, scene);
    settings = AllocateRuntimeInstanceID(NewObject<RenderSettings>());
    settings->Reset();
    settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    SetGlobalManager(ManagerContext::kRenderSettings, settings);
    manager = AllocateRuntimeInstanceID(NewObject<RenderManager>());
    SetGlobalManager(ManagerContext::kRenderManager, manager);
    manager->SetWindowRect(Rectf(0, 0, 64, 64));
    halos = AllocateRuntimeInstanceID(NewObject<HaloManager>());
    halos->PostLoad(kPostLoadCreated);
    SetGlobalManager(ManagerContext::kHaloManager, halos);
    InitializeRenderBufferManager();
}

void CameraSceneFixture::TearDownScene()
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    objects.clear();
    Renderer::ProcessPendingSceneUpdates();
    SetGlobalManager(ManagerContext::kHaloManager, nullptr);
    DestroySingleObject(halos);
    SetGlobalManager(ManagerContext::kRenderManager, nullptr);
    DestroySingleObject(manager);
    SetGlobalManager(ManagerContext::kRenderSettings, nullptr);
    DestroySingleObject(settings);
    SetGlobalManager(ManagerContext::kScene, nullptr);
    DestroySingleObject(scene);
    Renderer::DestroySharedIdentityTransform();
}

Ordel::GameObject& CameraSceneFixture::MakeObject(const char* name, const Vector3f& position)
{
    Ordel::GameObject& go = CreateGameObject(name);
    go.GetTransformPtr()->SetPosition(position);
    objects.push_back(&go);
    return go;
}

TestQuadRenderer& CameraSceneFixture::AddQuad(Ordel::GameObject& go)
{
    TestQuadRenderer* r = AllocateRuntimeInstanceID(NewObject<TestQuadRenderer>());
    r->Reset();
    go.AddComponentInternal(r);
    r->PostLoad(kPostLoadCreated);
    go.SetSupportedMessagesDirty();
    return *r;
}

Camera& CameraSceneFixture::AddCamera(Ordel::GameObject& go)
{
    return *static_cast<Camera*>(AddComponent(go, ClassID(Camera)));
}

Light& CameraSceneFixture::AddLight(Ordel::GameObject& go)
{
    return *static_cast<Light*>(AddComponent(go, ClassID(Light)));
}

ShadowCullData SeeEverything(const Vector3f& eye)
{
    ShadowCullData data = {};
    data.eyePosition = eye;
    data.viewDirection = Vector3f(0, 0, 1);
    data.projectionFar = 100.0f;
    for (Plane& plane : data.cameraCullPlanes)
        plane = Plane(Vector3f(0, 0, 0), 1.0f);
    return data;
}
