/*
 * Culls and renders the registered cameras in depth order, and serves the current camera to code
 * that holds no camera pointer. The player loop hooks drive it: each pass walks one camera list,
 * publishes the entry as current camera and keeps the scene locked around its cull and render.
 * List changes requested meanwhile are queued, and ApplyPendingCameraChanges replays them once the
 * pass has cleared m_InsideRenderOrCull. The constructor installs callbacks that read the same
 * current camera or viewport. SetupObjectLightmaps stands apart and writes a renderer's lightmap
 * to shader keywords and device parameters.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLabRuntime.h"

#include <algorithm>

namespace
{
// The camera being rendered, or null.
Camera* CurrentCamera()
{
    RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? manager->GetCurrentCamera() : nullptr;
}

bool CurrentCameraPixelRect(Rectf& rect)
{
    // Goes through the manager on each call, so with no manager or no current camera the hook
    // answers false and leaves rect as it was.
    Camera* camera = CurrentCamera();
    if (camera == nullptr)
        return false;
    rect = camera->GetPixelRect();
    return true;
}

bool ScreenViewport(int viewport[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return false;
    std::copy(manager->GetCurrentViewPort(), manager->GetCurrentViewPort() + 4, viewport);
    return true;
}
} // namespace

RenderManager::RenderManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_InsideRenderOrCull(false), m_WindowRect(0, 0, 128, 128),
      m_CurrentViewPort{ 0, 0, 128, 128 }
{
    // The hooks are plain functions that carry no pointer to this object; they find the manager
    // again at each call.
    RenderTargetHooks hooks;
    hooks.getCurrentCameraPixelRect = &CurrentCameraPixelRect;
    hooks.getScreenViewport = &ScreenViewport;
    SetRenderTargetHooks(hooks);
    ShaderLang::SetCurrentCameraInfoFunc(&GetCurrentCameraGrabInfo);
    SetCurrentCameraMatrixHook(&GetCurrentCameraWorldToCamera);
}

RenderManager::~RenderManager()
{
    m_OnRenderObjects.Clear();
}

namespace
{
// Shared by the whole program and null until the scripting layer installs a call; until then
// InvokeOnRenderObjectCallbacks does nothing.
RenderManager::OnRenderObjectInvoker gOnRenderObjectInvoker = nullptr;
}

void RenderManager::SetOnRenderObjectInvoker(OnRenderObjectInvoker invoker)
{
    gOnRenderObjectInvoker = invoker;
}

void RenderManager::InvokeOnRenderObjectCallbacks()
{
    if (m_OnRenderObjects.empty() || gOnRenderObjectInvoker == nullptr)
        return;
    // Each behaviour is moved to a list of its own before its call and back
    // after it, so calls that unlink behaviours never break the walk.
    List<Behaviour> done;
    // Runs until the list is empty, so a behaviour linked during one of the calls is still reached
    // in this same walk.
    while (!m_OnRenderObjects.empty())
    {
        ListNode<Behaviour>& node = m_OnRenderObjects.front();
        done.PushBack(node);
        // The node must already be in done here: a behaviour that unlinks itself during the call
        // then leaves done, and is not put back below.
        gOnRenderObjectInvoker(*node);
    }
    m_OnRenderObjects.AppendList(done);
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera.Resolve();
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = PPtr<Camera>(camera);
}

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    PPtr<Camera> ref(camera);
    // During a pass the lists are being iterated, so the request is only queued. Dropping the
    // opposite request first makes the last one win: remove followed by add leaves the camera
    // registered.
    if (m_InsideRenderOrCull)
    {
        m_CamerasToRemove.remove(ref);
        m_CamerasToAdd.push_back(ref);
        return;
    }
    // Taking the camera out of every list first makes a repeated call a move: it cannot appear
    // twice, and it changes list or position if its target texture or depth has changed since.
    m_CamerasToAdd.remove(ref);
    m_CamerasToRemove.remove(ref);
    m_Cameras.remove(ref);
    m_OffscreenCameras.remove(ref);
    CameraList& list = camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras;
    CameraList::iterator it = list.begin();
    // Stops at the first strictly greater depth, so cameras of equal depth keep the order in which
    // they were added. With depths 0, 1, 1, 2 a new camera of depth 1 goes just before the 2.
    // References that no longer resolve are stepped over.
    for (; it != list.end(); ++it)
    {
        Camera* other = it->Resolve();
        if (other != nullptr && other->GetDepth() > camera->GetDepth())
            break;
    }
    list.insert(it, ref);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    PPtr<Camera> ref(camera);
    m_CamerasToAdd.remove(ref);
    m_CamerasToRemove.remove(ref);
    // The queued removal leaves the entry in its list until the pass ends, which keeps the
    // iterator of the running pass valid.
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(ref);
    else
    {
        m_Cameras.remove(ref);
        m_OffscreenCameras.remove(ref);
    }
    // If the current camera is the one removed, the front of the on-screen list takes over, or an
    // empty reference when that list is empty.
    if (m_CurrentCamera == ref)
        m_CurrentCamera = m_Cameras.empty() ? PPtr<Camera>() : m_Cameras.front();
}

void RenderManager::ApplyPendingCameraChanges()
{
    // Must run with m_InsideRenderOrCull already false, otherwise AddCamera would queue each
    // camera again instead of inserting it.
    CameraList remove;
    remove.swap(m_CamerasToRemove);
    for (PPtr<Camera>& c : remove)
    {
        m_Cameras.remove(c);
        m_OffscreenCameras.remove(c);
    }
    CameraList add;
    // The swap is needed because AddCamera erases from m_CamerasToAdd, which would invalidate a
    // loop running over that list. Cameras destroyed since their request resolve to null and are
    // dropped.
    add.swap(m_CamerasToAdd);
    for (PPtr<Camera>& c : add)
        if (Camera* camera = c.Resolve())
            AddCamera(camera);
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    Ordel::Scene* scene = GetScenePtr();
    // The list does not change while cameras render: changes are deferred.
    for (PPtr<Camera>& ref : m_Cameras)
    {
        if (scene != nullptr)
            scene->BeginCameraRender();
        Camera* camera = ref.Resolve();
        // Set before the cull so that the hooks asking for the current camera answer for this one
        // during both cull and render.
        m_CurrentCamera = ref;
        // The scene stays locked from the cull to the end of the render, so
        // a renderer disabled or destroyed by a script meanwhile keeps a
        // marked entry (never drawn) instead of moving entries under the
        // culled records; the removals happen right after.
        if (scene != nullptr)
            scene->Lock(true);
        if (camera != nullptr && camera->GetEnabled())
        {
            camera->Cull();
            // Asked again because the camera may have been disabled during its own cull.
            if (camera->GetEnabled())
                camera->Render(Camera::kRenderFlagSetRenderTarget);
        }
        if (scene != nullptr)
        {
            scene->Lock(false);
            scene->RemovePendingEntries();
        }
    }
    // Cleared before the pending changes are applied, since AddCamera tests it.
    m_InsideRenderOrCull = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    int saved[4];
    // The viewport is put back after the loop, so whatever the texture cameras set does not leak
    // into later users of the screen viewport.
    std::copy(m_CurrentViewPort, m_CurrentViewPort + 4, saved);
    Ordel::Scene* scene = GetScenePtr();
    for (PPtr<Camera>& ref : m_OffscreenCameras)
    {
        Camera* camera = ref.Resolve();
        m_CurrentCamera = ref;
        // Locked per camera for the same reason as in RenderCameras; the pending entries are
        // removed only after the unlock.
        if (scene != nullptr)
            scene->Lock(true);
        if (camera != nullptr && camera->GetEnabled())
        {
            camera->Cull();
            if (camera->GetEnabled())
                camera->Render(Camera::kRenderFlagSetRenderTarget);
        }
        if (scene != nullptr)
        {
            scene->Lock(false);
            scene->RemovePendingEntries();
        }
    }
    std::copy(saved, saved + 4, m_CurrentViewPort);
    m_InsideRenderOrCull = false;
    ApplyPendingCameraChanges();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    // Only on-screen cameras follow the window; those rendering into a texture keep their aspect.
    for (PPtr<Camera>& ref : m_Cameras)
        if (Camera* camera = ref.Resolve())
            camera->ResetAspect();
}

void RenderManager::SetCurrentViewPort(const int viewport[4])
{
    std::copy(viewport, viewport + 4, m_CurrentViewPort);
}

void RenderManager::AddQueueCallback(RenderQueueCallback* callback, int queue)
{
    // The upper_bound hint places the callback after those already in the same queue, so equal
    // queues keep registration order. With queues 1, 2, 2, 5 a new 2 lands before the 5.
    m_QueueCallbacks.insert(m_QueueCallbacks.upper_bound(queue), std::make_pair(queue, callback));
}

void RenderManager::RemoveQueueCallback(RenderQueueCallback* callback)
{
    // Removes every registration of the callback, whatever its queue; erase returns the next
    // element, which keeps the iterator valid.
    for (QueueCallbacks::iterator it = m_QueueCallbacks.begin(); it != m_QueueCallbacks.end();)
        it = it->second == callback ? m_QueueCallbacks.erase(it) : std::next(it);
}

RenderManager* GetRenderManagerPtr()
{
    return dynamic_pptr_cast<RenderManager>(GetGlobalManagerPtr(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    // Requires the manager to exist; callers that may run without one use GetRenderManagerPtr and
    // test for null.
    return *GetRenderManagerPtr();
}

namespace
{
void HookRendererUpdate()
{
    Renderer::ProcessPendingSceneUpdates();
}
void HookOffscreen()
{
    if (RenderManager* m = GetRenderManagerPtr())
        m->RenderOffscreenCameras();
}
void HookCameras()
{
    if (RenderManager* m = GetRenderManagerPtr())
        m->RenderCameras();
}
void HookClearIntermediate()
{
    if (Ordel::Scene* scene = GetScenePtr())
        scene->ClearIntermediateRenderers();
}
void HookSceneBeginFrame()
{
    if (Ordel::Scene* scene = GetScenePtr())
        scene->BeginFrame();
}
} // namespace

// The manager and scene are looked up when a hook runs, not here, so registration may precede
// their creation and those hooks do nothing while they are absent.
void RegisterCameraPlayerLoopHooks()
{
    SetPlayerLoopHook(kHookRendererUpdate, &HookRendererUpdate);
    SetPlayerLoopHook(kHookRenderOffscreenCameras, &HookOffscreen);
    SetPlayerLoopHook(kHookRenderCameras, &HookCameras);
    SetPlayerLoopHook(kHookSceneClearIntermediateRenderers, &HookClearIntermediate);
    SetPlayerLoopHook(kHookSceneBeginFrame, &HookSceneBeginFrame);
}

IMPLEMENT_CLASS(RenderManager)

bool GetCurrentCameraGrabInfo(ShaderLang::GrabCameraInfo& out)
{
    Camera* camera = CurrentCamera();
    if (camera == nullptr)
        return false;
    const Rectf rect = camera->GetPixelRect();
    out.pixelRect[0] = rect.x;
    out.pixelRect[1] = rect.y;
    out.pixelRect[2] = rect.width;
    out.pixelRect[3] = rect.height;
    out.projection = camera->GetProjectionMatrix();
    out.hdr = camera->GetHDR();
    return true;
}

bool GetCurrentCameraWorldToCamera(Matrix4x4f& out)
{
    Camera* camera = CurrentCamera();
    if (camera == nullptr)
        return false;
    out = camera->GetWorldToCameraMatrix();
    return true;
}

bool SetupObjectLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                          bool setMatrix)
{
    // The keyword indices are looked up on the first call only and reused afterwards.
    static const ShaderKeyword kLightmapOff = GetShaderKeywordIndex("LIGHTMAP_OFF");
    static const ShaderKeyword kLightmapOn = GetShaderKeywordIndex("LIGHTMAP_ON");
    static const ShaderKeyword kDirLightmapOff = GetShaderKeywordIndex("DIRLIGHTMAP_OFF");
    static const ShaderKeyword kDirLightmapOn = GetShaderKeywordIndex("DIRLIGHTMAP_ON");
    ShaderKeywordSet& keywords = CurrentShaderKeywords();
    TextureID textures[3] = { 0, 0, 0 };
    // Each lightmap takes three consecutive table entries, and the last of them must exist: index
    // 2 reads entries 6, 7 and 8, so the table needs at least 9. Negative indices and those from
    // 254 up count as no lightmap.
    if (settings != nullptr && lightmapIndex >= 0 && lightmapIndex < 254 &&
        lightmapIndex * 3 + 2 < settings->GetLightmapTextureCount())
    {
        const TextureID* table = settings->GetLightmapTextures();
        for (int i = 0; i < 3; ++i)
            textures[i] = table[lightmapIndex * 3 + i];
    }
    // The first texture alone decides. Null settings and a rejected index also end here, because
    // the array started as zeros, so settings can be used without a test further down.
    if (textures[0] == 0)
    {
        keywords.Disable(kLightmapOn);
        keywords.Enable(kLightmapOff);
        keywords.Enable(kDirLightmapOff);
        keywords.Disable(kDirLightmapOn);
        return false;
    }
    // Each on/off pair is switched together, so exactly one keyword of a pair is enabled whichever
    // path is taken.
    keywords.Disable(kLightmapOff);
    keywords.Enable(kLightmapOn);
    bool directional = settings->GetLightmapsMode() == 2;
    keywords.Enable(directional ? kDirLightmapOn : kDirLightmapOff);
    keywords.Disable(directional ? kDirLightmapOff : kDirLightmapOn);
    BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
    for (int i = 0; i < 3; ++i)
    {
        // A missing second or third texture is replaced by black, so no texture of an earlier
        // object stays bound in that slot.
        TextureID id = textures[i] != 0 ? textures[i] : GetBuiltinBlackTextureID();
        ShaderLang::TexEnv& env = p.GetWritableTexEnvParam(kShaderTexOrdelLightmap + i);
        env.SetTextureDirect(id, 1.0f, 1.0f);
        // Lightmaps are 2D; a device only binds a texture whose kind it knows.
        env.SetCurrentDimension(kTexDim2D);
    }
    p.SetVectorParam(kShaderVecLightmapST, tilingOffset);
    // Without setMatrix the matrix parameter keeps its previous value.
    if (setMatrix)
    {
        // The same scale and offset as a matrix: x and y scale, z and w translate. Tiling 0.5, 0.5
        // with offset 0.25, 0 takes the coordinate (1, 1) to (0.75, 0.5).
        Matrix4x4f m;
        m.SetIdentity();
        m.Get(0, 0) = tilingOffset.x;
        m.Get(1, 1) = tilingOffset.y;
        m.Get(0, 3) = tilingOffset.z;
        m.Get(1, 3) = tilingOffset.w;
        p.SetMatrixParam(kShaderMatLightmapMatrix, m);
    }
    return true;
}
