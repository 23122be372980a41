#pragma once

// A device test over the camera scene: a script mapper in its slot, materials
// made from shader text, and after each test everything a frame's draws leave
// behind (halo and blit materials, render buffers, the error shader) released
// before the device stops, so the next test starts from a clean device.

#include "Tests/World/CameraTestSupport.h"
#include "Tests/World/GfxTestFixture.h"

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <vector>

class SceneGLTest : public GfxDeviceTest, public CameraSceneFixture
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterClasses();
        SetUpScene();
        m_Mapper = AllocateRuntimeInstanceID(NewObject<ScriptMapper>());
        SetGlobalManager(ManagerContext::kScriptMapper, m_Mapper);
        CurrentShaderKeywords().Reset();
    }

    void TearDown() override
    {
        TearDownScene();
        CleanupHaloMaterial();
        CleanupBlitMaterials();
        for (Object* o : m_Assets)
            DestroySingleObject(o);
        m_Assets.clear();
        SetGlobalManager(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
        m_Mapper = nullptr;
        CleanupRenderBufferManager();
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        Shader::CleanupErrorShader();
        GfxDeviceTest::TearDown();
    }

    // A test's own classes, registered after the device starts and before the scene is made.
    virtual void RegisterClasses() {}

    // A material from shader text; it and the shader made for it are freed after the test.
    Ordel::Material* MakeMaterial(const char* shaderText)
    {
        Ordel::Material* m = Ordel::Material::CreateFromShaderText(shaderText, 0);
        m_Assets.push_back(m);
        m_Assets.push_back(m->GetShader());
        return m;
    }

    // Off-screen cameras first, then the others, as the player's frame does.
    void RenderFrame()
    {
        Renderer::ProcessPendingSceneUpdates();
        manager->RenderOffscreenCameras();
        manager->RenderCameras();
        RenderTexture::SetActive(nullptr);
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Assets; // freed in the order made: a material before the shader made for it
};
