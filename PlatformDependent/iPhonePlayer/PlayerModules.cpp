#include "PlatformDependent/iPhonePlayer/PlayerModules.h"

#include "Data/Resources/BuiltinPrimitives.h"
#include "External/gamecenter/GameCenterService.h"
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/ScreenManagerIPhone.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/WebCamTexture.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/PhysicsScripting.h"
#include "Runtime/Export/ScriptGameCenter.h"
#include "Runtime/Export/ScriptNetwork.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PlayerPrefs.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Web/WebStream.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModule.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLabRuntime.h"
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
void SetRenderWindowSize(int width, int height)
{
    RenderManager* renderManager = GetRenderManagerPtr();
    if (renderManager == nullptr || width <= 0 || height <= 0)
        return;
    const Rectf rect(0.0f, 0.0f, float(width), float(height));
    if (renderManager->GetWindowRect() != rect)
        renderManager->SetWindowRect(rect);
}

void UpdateWindowRect()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        SetRenderWindowSize(screen->GetWidth(), screen->GetHeight());
}

// A moving audio source on a rigidbody takes the body's velocity.
bool RigidbodyVelocity(Ordel::Component& component, Vector3f& velocity)
{
    Rigidbody* body = dynamic_cast<Rigidbody*>(&component);
    if (body == nullptr)
        return false;
    velocity = body->GetVelocity();
    return true;
}

// Pausing the application releases a locked cursor.
void ReleaseCursorLock()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetLockCursor(false);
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

// A quality level reaches the textures, the LOD registry and the screen.
// Before the device exists the texture limit is only stored: textures are
// first uploaded at it.
void SetQualityTextureLimit(int limit, bool upload)
{
    SetMasterTextureLimit(limit, upload && IsGfxDevice());
}

void SetQualityLODSettings(float bias, int maximumLevel)
{
    if (LODRegistry* registry = LODRegistryInstance())
    {
        registry->SetLODBias(bias);
        registry->SetMaximumLODLevel(maximumLevel);
    }
}

// The screen asks for its current resolution again; applying it rebuilds the
// display surface with the level's anti-aliasing and vertical sync.
void RebuildDisplaySurface()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        const Resolution current = screen->GetCurrentResolution();
        screen->RequestResolution(current.width, current.height, screen->GetIsFullscreen(), current.refreshRate);
    }
}

void ConnectQualitySettings()
{
    QualitySettings::Hooks quality = {};
    quality.setGlobalAnisotropicFiltering = &SetGlobalAnisotropicFiltering;
    quality.setMasterTextureLimit = &SetQualityTextureLimit;
    quality.setLODSettings = &SetQualityLODSettings;
    quality.rebuildDisplaySurface = &RebuildDisplaySurface;
    QualitySettings::SetHooks(quality);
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
    DestroyScriptAssetsAndManager();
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

// Quitting closes the game's connections and the master server's.
void QuitNetwork()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->OnQuit();
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->OnQuit();
}
} // namespace

void RegisterPlayerInternalCalls()
{
    RegisterExportInternalCalls();
    // Collision and controller-hit messages reach scripts as their records.
    InstallPhysicsScriptConverters();
    // Managed twins pin their native objects and are unlinked when those go.
    InstallScriptingObjectHooks();
    // Messages queued by native code reach the script behaviours; components
    // named by class name may be scripts.
    SetScriptMessageSender(&SendScriptMessage);
    SetAddComponentByNameHook(&AddScriptComponentByName);
    // Arriving remote procedure calls reach the scripts' RPC methods.
    InstallScriptNetworkHooks();
    // GameObject.CreatePrimitive takes its mesh and material from the
    // built-in resources file.
    InstallBuiltinPrimitiveSetup();
}

void ConnectPlayerModules(PlayerHooks& hooks)
{
    // The platform's services the modules declared.
    PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
    ExportPlatform::Install(&GetExportPlatformIPhone());
    SetStreamedContainerReader(&ReadStreamedContainer);

    hooks.initializeGraphics = &InitializeModuleGraphics;
    hooks.cleanupScriptingRuntime = &CleanupScripting;
    hooks.networkQuit = &QuitNetwork;
    // Cameras forget their culled renderers before a level's objects go; a
    // loaded level's renderers enter the scene at once.
    hooks.flushAllCullers = &FlushAllCullers;
    hooks.levelObjectsIntegrated = &Renderer::ProcessPendingSceneUpdates;
    // The last level's managed objects are garbage once it is unloaded: they
    // are collected then, in the level change's first frame, and not by the
    // allocations of the new level's Awakes and Starts in its longest.
    hooks.levelObjectsDestroyed = &CollectScriptingGarbage;
    hooks.resetCursorLock = &ReleaseCursorLock;
    // What the quit leaves (assets, the loading thread, the persistent
    // manager) goes with the engine's clean-up.
    hooks.destroyPersistentManager = &CleanupEngine;
    static bool cleanupAdded = false;
    if (!cleanupAdded)
    {
        cleanupAdded = true;
        AddCleanupEngineCallback(&CleanupModuleGraphics);
    }

    // Quality levels reach textures, LOD and the display surface (before the
    // settings are loaded: loading applies the saved level).
    ConnectQualitySettings();
    // Grab passes and Graphics.DrawMeshNow see the camera being rendered.
    ShaderLang::SetCurrentCameraInfoFunc(&GetCurrentCameraGrabInfo);
    SetCurrentCameraMatrixHook(&GetCurrentCameraWorldToCamera);
    // A resolution the screen applies resizes the cameras' window at once.
    SetScreenWindowRectHook(&SetRenderWindowSize);

    // The physics manager and the navigation layers exist even when the data
    // holds none; the manager's own slots run the physics of the frame.
    AddGlobalManagerClass(ManagerContext::kPhysicsManager, ClassID(PhysicsManager));
    AddGlobalManagerClass(ManagerContext::kNavMeshLayers, ClassID(NavMeshLayers));
    // The network manager exists even when the data holds none: the player
    // loop's network step drains its peer and sends the views' state.
    AddGlobalManagerClass(ManagerContext::kNetworkManager, ClassID(NetworkManager));
    AddGlobalManagerClass(ManagerContext::kMasterServerInterface, ClassID(MasterServerInterface));
    SetPlayerLoopHook(kHookNavigationUpdate, &NavigationUpdate);
    // Scripts' web requests run over libcurl, moved on once a frame.
    ConnectWebRequests();
    // The local Game Center service answers scripts once per frame (its
    // store and the game's achievements: ConnectGameCenterData).
    ConnectGameCenter();
    // Camera textures find the host's cameras (pattern, and a picture when given).
    ConnectWebCams();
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
    SetAudioRigidbodyVelocityHook(&RigidbodyVelocity);
    // The animation manager (made when the data holds none) and its fixed and frame steps.
    ConnectAnimationModule();
    // The particle systems' and the legacy emitters' steps, and their update after a level loads.
    ConnectParticleModule(hooks);
}

void ConnectGameCenterData(const std::string& dataFolder)
{
    GameCenterSettings settings;
    settings.storePath = AppendPathName(GetLibraryDirectory(), "GameCenter.json");
    const std::string descriptions = AppendPathName(dataFolder, "GameCenter.json");
    std::string error;
    if (IsFileCreated(descriptions) && !ReadGameCenterData(descriptions, settings, error))
        ErrorString("Game Center: " + error);
    ResetGameCenter(settings);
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
