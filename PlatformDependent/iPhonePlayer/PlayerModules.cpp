#include "PlatformDependent/iPhonePlayer/PlayerModules.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/PhysicsScripting.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <vector>

namespace
{
// Loads finished on the loading thread join the scene, and the textures they
// queued reach the device.
void IntegrateBackgroundLoads()
{
    GetPreloadManager().UpdatePreloading();
    UploadQueuedTextures();
}

// Temporary render textures and GUI text meshes nobody took for a while are freed.
void SweepTemporaries()
{
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->SweepUnused();
    TextMeshGenerator2::SweepUnused();
}

// The input events queued since the last frame go to the scripts' OnGUI.
void GUIDispatchQueuedEvents()
{
    GUIEventRouterInstance().DispatchQueuedEvents();
}

// One repaint event after all cameras rendered.
void GUIRepaint()
{
    GUIEventRouterInstance().DispatchFrameDrawEvent();
}

// The GUI's objects and device resources go with the engine.
void CleanupGUI()
{
    TextMeshGenerator2::ClearAll();
    CleanupGUIStyleResources();
    CleanupGUIClipTexture();
    DestroyGUIClipState();
    DestroyGUIEventRouter();
}

void SkinnedMeshUpdate()
{
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
}

void VideoTextures()
{
    BaseVideoTexture::UpdateVideoTextures();
}

// The cameras' pixel rectangles follow the screen's size.
void UpdateWindowRect()
{
    RenderManager* renderManager = GetRenderManagerPtr();
    ScreenManager* screen = GetScreenManagerPtr();
    if (renderManager == nullptr || screen == nullptr || screen->GetWidth() <= 0 || screen->GetHeight() <= 0)
        return;
    const Rectf rect(0.0f, 0.0f, float(screen->GetWidth()), float(screen->GetHeight()));
    if (renderManager->GetWindowRect() != rect)
        renderManager->SetWindowRect(rect);
}

void ScreenManagerUpdate()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->Update();
    UpdateWindowRect();
}

void NavigationUpdate()
{
    NavigationRuntime::Update();
}

void MemoryFrameMaintenance()
{
    GetMemoryManager().FrameMaintenance();
}

// The graphics-dependent start of the modules, once the device exists.
bool InitializeModuleGraphics(int)
{
    InitializeRenderBufferManager();
    CreateBuiltinTextures();
    UpdateWindowRect();
    // Audio: the classes beyond the class list, and the manager (which starts
    // the audio kit) when the data holds none; before the first level loads.
    RegisterAudioClasses();
    CreateAudioManagerIfMissing();
    return true;
}

// Script assets and the script manager hold runtime handles: they go before
// the runtime does.
void CleanupScripting()
{
    // Script filters and clips call into the runtime: the kit stops first.
    ShutdownAudio();
    // The windows' managed ID list goes before the runtime does.
    FreeGUIIDList(GUIStateInstance().windowsIDList);
    std::vector<Object*> scripts;
    Object::FindAllDerivedObjects(ClassID(MonoScript), &scripts);
    for (Object* script : scripts)
        DestroySingleObject(script);
    if (GameManager* manager = GetGlobalManagerPtr(ManagerContext::kMonoManager))
    {
        SetGlobalManager(ManagerContext::kMonoManager, nullptr);
        DestroySingleObject(manager);
    }
    CleanupScriptingRuntime();
}

// Run by the engine's clean-up after the scene went and before the managers go.
void CleanupModuleGraphics()
{
    CleanupGUI();
    CleanupRenderBufferManager();
    Shader::CleanupErrorShader();
    CleanupBuiltinTextures();
}
} // namespace

void RegisterPlayerInternalCalls()
{
    RegisterExportInternalCalls();
    // Collision and controller-hit messages reach scripts as their records.
    InstallPhysicsScriptConverters();
    // Managed twins pin their native objects and are unlinked when those go.
    InstallScriptingObjectHooks();
}

void ConnectPlayerModules(PlayerHooks& hooks)
{
    hooks.initializeGraphics = &InitializeModuleGraphics;
    hooks.cleanupScriptingRuntime = &CleanupScripting;
    // What the quit leaves (assets, the loading thread, the persistent
    // manager) goes with the engine's clean-up.
    hooks.destroyPersistentManager = &CleanupEngine;
    static bool cleanupAdded = false;
    if (!cleanupAdded)
    {
        cleanupAdded = true;
        AddCleanupEngineCallback(&CleanupModuleGraphics);
    }

    // The physics manager and the navigation layers exist even when the data
    // holds none; the manager's own slots run the physics of the frame.
    AddGlobalManagerClass(ManagerContext::kPhysicsManager, ClassID(PhysicsManager));
    AddGlobalManagerClass(ManagerContext::kNavMeshLayers, ClassID(NavMeshLayers));
    SetPlayerLoopHook(kHookNavigationUpdate, &NavigationUpdate);
    SetPlayerLoopHook(kHookIntegrateBackgroundLoads, &IntegrateBackgroundLoads);
    SetPlayerLoopHook(kHookSweepTemporaries, &SweepTemporaries);
    SetPlayerLoopHook(kHookGUIDispatchQueuedEvents, &GUIDispatchQueuedEvents);
    SetPlayerLoopHook(kHookGUIRepaint, &GUIRepaint);
    // A dynamic font's texture made blank drops the text meshes laid out on it.
    Font::SetTextureClearedCallback(&TextMeshGenerator2::ClearAll);
    // Scene frame start and end of intermediate renderers, pending renderer
    // updates, off-screen and on-screen cameras.
    RegisterCameraPlayerLoopHooks();
    SetPlayerLoopHook(kHookSkinnedMeshUpdate, &SkinnedMeshUpdate);
    SetPlayerLoopHook(kHookVideoTextures, &VideoTextures);
    SetPlayerLoopHook(kHookScreenManagerUpdate, &ScreenManagerUpdate);
    SetPlayerLoopHook(kHookMemoryFrameMaintenance, &MemoryFrameMaintenance);
    // The audio manager's fixed and frame steps, the player's pause, script filters.
    ConnectAudioModule(hooks);
    // The animation manager (made when the data holds none) and its fixed and frame steps.
    ConnectAnimationModule();
}

bool CheckPlayerScripts()
{
    MonoManager* manager = MonoManagerInstance();
    if (manager == nullptr)
        return true; // data without scripts
    if (!manager->IsEngineAssemblyUsable())
    {
        const std::vector<std::string>& names = manager->GetAssemblyNames();
        ErrorString(Format("The engine assembly \"%s\" is missing or unusable; the player cannot start without it.",
                           MonoScriptAssemblies::GetAssemblyPath(names.empty() ? std::string() : names[0]).c_str()));
        return false;
    }
    MonoImage* engine = manager->GetImage(0);
    CheckInternalCallsBound(engine);
    // Console.Out of the scripts writes into the log.
    if (MonoClass* writer = manager->GetEngineClass("OrdelLogWriter", true))
        if (MonoMethod* install = mono_class_get_method_from_name(writer, "Install", 0))
        {
            MonoObject* exception = nullptr;
            InvokeScriptingMethod(install, nullptr, nullptr, &exception);
            if (exception != nullptr)
                ErrorString("The scripts' console output could not be sent to the log");
        }
    return true;
}
