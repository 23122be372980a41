#pragma once

// The render manager (class 30, managers table slot 6) keeps the cameras in two
// depth-sorted lists, those rendering into a texture and those on screen, and
// renders both each frame, texture cameras first. Changes requested while
// cameras render are deferred.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

#include <list>
#include <map>

class Camera;
class Behaviour;
class Matrix4x4f;
namespace ShaderLang
{
struct GrabCameraInfo;
}
class LightmapSettings;
class Vector4f;

// An object drawn by the render loops when drawing reaches its queue.
class RenderQueueCallback
{
public:
    virtual ~RenderQueueCallback() {}
    virtual void RenderQueue() = 0;
};

class RenderManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RenderManager, GlobalGameManager)

    typedef std::list<PPtr<Camera>> CameraList;
    typedef std::multimap<int, RenderQueueCallback*> QueueCallbacks;

    RenderManager(MemLabelId label, ObjectCreationMode mode);
    ~RenderManager() override;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void RenderCameras();
    void RenderOffscreenCameras();

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Rectf& rect);
    const int* GetCurrentViewPort() const { return m_CurrentViewPort; }
    void SetCurrentViewPort(const int viewport[4]);

    void AddQueueCallback(RenderQueueCallback* callback, int queue);
    void RemoveQueueCallback(RenderQueueCallback* callback);
    const QueueCallbacks& GetQueueCallbacks() const { return m_QueueCallbacks; }

    // Script behaviours that answer "OnRenderObject" link their node here
    // while enabled; the scripting layer installs the call that invokes it.
    typedef void (*OnRenderObjectInvoker)(Behaviour& behaviour);
    List<Behaviour>& GetOnRenderObjectBehaviours() { return m_OnRenderObjects; }
    static void SetOnRenderObjectInvoker(OnRenderObjectInvoker invoker);
    // Calls every linked behaviour once; a behaviour may unlink itself or
    // others during its call.
    void InvokeOnRenderObjectCallbacks();

private:
    void ApplyPendingCameraChanges();

    PPtr<Camera> m_CurrentCamera;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderOrCull;
    Rectf m_WindowRect;
    int m_CurrentViewPort[4];
    QueueCallbacks m_QueueCallbacks;
    List<Behaviour> m_OnRenderObjects;
};

RenderManager* GetRenderManagerPtr();
RenderManager& GetRenderManager();
// What drawing outside the render loops needs of the render manager's
// current camera: its pixel rectangle, projection and HDR state for grab
// passes, its world-to-camera matrix for Graphics.DrawMeshNow. False without
// a current camera. The player installs both at start-up.
bool GetCurrentCameraGrabInfo(ShaderLang::GrabCameraInfo& out);
bool GetCurrentCameraWorldToCamera(Matrix4x4f& out);

// Fills the player loop's camera slots (pending renderer updates, off-screen
// and on-screen cameras, intermediate renderers, scene frame steps).
void RegisterCameraPlayerLoopHooks();

// The lightmap of a renderer to the shaders: keywords "LIGHTMAP_ON"/"_OFF"
// and "DIRLIGHTMAP_ON"/"_OFF", the three lightmap textures, "ordel_LightmapST"
// and with setMatrix "ordel_LightmapMatrix". False (keywords off, values
// kept) when the index names no lightmap texture.
bool SetupObjectLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                          bool setMatrix);
