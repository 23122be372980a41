/*
 * Holds a camera's settings next to the run-time state derived from them, and declares the cull
 * and render steps that work on both. Culling fills the camera's list of visible renderers and the
 * render loop then draws from that list, so a cull has to come before the render that uses it.
 * Matrices are kept in mutable members with dirty flags, which lets const getters refresh them.
 * The free functions at the end deal with device matrices, viewport rectangles and clearing.
 */
#pragma once

// The camera component (class 20): one view of the scene, set up by its
// projection and viewport, how it clears, where it renders to and how, which
// layers it sees and how far per layer. The render manager asks each enabled
// camera, in depth order, to cull and then to render.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/BitField.h"

#include <memory>
#include <string>

class RenderTexture;
class Shader;
struct RenderLoop;
namespace Ordel
{
class Material;
}

class Camera : public Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Camera)

    enum ClearMode
    {
        // The number itself is kept in the serialised m_ClearFlags, so changing a value here would
        // change the meaning of saved cameras.
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4
    };
    enum RenderingPath
    {
        // The stored setting can be this -1, which names no path, so the result of
        // GetRenderingPath() must not be used as an index or taken for a real path.
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertexLit = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2
    };
    enum DepthTextureMode
    {
        // The two values are separate bits, so one int can ask for both: 1 | 2 = 3.
        kDepthTextureDepth = 1,
        kDepthTextureDepthNormals = 2
    };
    enum RenderFlag
    {
        // One bit per flag, joined with | into the flags argument of Render() and SetupRender():
        // standalone, set target and prepare filters together are 1 + 2 + 4 = 7.
        kRenderFlagStandalone = 1,
        kRenderFlagSetRenderTarget = 2,
        kRenderFlagPrepareImageFilters = 4,
        kRenderFlagSecondaryTarget = 16
    };

    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Rendering.
    void Cull();
    void Cull(Camera& parameters, bool force, bool useOcclusion);
    void Render(int flags, Shader* replacementShader = nullptr, const std::string& replacementTag = std::string());
    void DoRender(bool explicitReplacement, Shader* replacementShader, const std::string& replacementTag);
    void SetupRender(int flags);
    bool IsValidToRender() const;
    int CalculateRenderingPath() const;
    bool NeedsFilterTextures() const;
    bool RendersToScreenDirectly() const;
    Ordel::Material* GetSkyboxMaterial() const;
    // The list is handed out by reference and its records point at renderers without owning them;
    // flushing the culler that filled it empties it.
    CulledRendererList& GetCulledRenderers() { return m_CulledRenderers; }
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* rt) { m_CurrentTargetTexture = rt; }

    // Viewport.
    Rectf GetPixelRect() const;
    // The whole texture when rendering into a filter texture, else the pixel rect.
    Rectf GetRenderRectangle() const;
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    void ResetAspect();
    // The cast drops the fraction, so a rectangle 100.7 wide gives 100; the rectangle is worked
    // out anew on each call.
    int GetPixelWidth() const { return int(GetPixelRect().width); }
    int GetPixelHeight() const { return int(GetPixelRect().height); }

    // Matrices.
    const Matrix4x4f& GetProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetClipToWorldMatrix() const;
    void GetImplicitProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const;
    void GetClipToWorldMatrix(Matrix4x4f& out) const { out = GetClipToWorldMatrix(); }
    Vector3f GetPosition() const;
    Vector3f GetForward() const;

    // Properties.
    bool GetOrthographic() const { return m_Orthographic != 0; }
    void SetOrthographic(bool ortho);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float fov);
    float GetNear() const { return m_NearClip; }
    void SetNear(float n);
    float GetFar() const { return m_FarClip; }
    void SetFar(float f);
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth);
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    // One bit per layer: a mask of 5 is binary 101 and selects layers 0 and 2. CullScene() skips
    // the scene when the request's mask is 0.
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    int GetClearFlags() const { return int(m_ClearFlags); }
    void SetClearFlags(int flags) { m_ClearFlags = UInt32(flags); }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& c) { m_BackGroundColor = c; }
    int GetRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    bool GetHDR() const { return m_HDR != 0; }
    void SetHDR(bool hdr) { m_HDR = hdr ? 1 : 0; }
    int GetTransparencySortMode() const { return m_SortMode; }
    void SetTransparencySortMode(int mode) { m_SortMode = mode; }
    // Points into the camera's own array of 32, so it is valid while the camera lives and shows
    // later changes.
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    // The 32 in an array parameter is not checked by the compiler, so the caller has to supply
    // that many floats.
    void SetLayerCullDistances(const float distances[32]);
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical ? 1 : 0; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical != 0; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    // The depth texture of the render in progress (null outside it or when not drawn).
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    void SetReplacementShader(Shader* shader, const std::string& tag);
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // Conversions between world, screen and viewport points.
    Vector3f WorldToScreenPoint(const Vector3f& p, bool* ok = nullptr) const;
    Vector3f ScreenToWorldPoint(const Vector3f& p, bool* ok = nullptr) const;
    // Inside the view x and y lie between 0 and 1, and z can be compared with GetFar();
    // FlareManager relies on both to decide whether a flare is in view.
    Vector3f WorldToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToWorldPoint(const Vector3f& p) const;
    Vector3f ViewportToScreenPoint(const Vector3f& p) const;
    Vector3f ScreenToViewportPoint(const Vector3f& p) const;
    Ray ScreenPointToRay(const Vector2f& p) const;
    Ray ViewportPointToRay(const Vector2f& p) const;
    float CalculateFarPlaneWorldSpaceLength() const;

    void TransformChanged();

    // The GUI layer pass after the image filters: installed by the GUI,
    // which owns the layer and its elements; null draws no GUI elements.
    typedef void GUILayerRenderer(Camera& camera);
    // The pointer is static, so one layer renderer is shared by all cameras.
    static void SetGUILayerRenderer(GUILayerRenderer* renderer);

private:
    void RenderDepthTextures();
    bool RenderDepthTexture(RenderTexture*& texture, const char* shaderName, const ColorRGBAf& clearColor, int format,
                            const char* globalName);
    void ReleaseDepthTextures();
    void SetupShaderGlobals();

    // Serialised.
    UInt32 m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    float m_NearClip;
    float m_FarClip;
    float m_FieldOfView;
    UInt8 m_Orthographic;
    float m_OrthographicSize;
    float m_Depth;
    BitField m_CullingMask;
    int m_RenderingPath;
    PPtr<RenderTexture> m_TargetTexture;
    UInt8 m_HDR;

    // Run time.
    CulledRendererList m_CulledRenderers;
    IntermediateRendererList m_IntermediateRenderers;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    // One distance per layer, matching the 32 bits of m_CullingMask.
    float m_LayerCullDistances[32];
    UInt8 m_LayerCullSpherical;
    float m_Aspect;
    int m_SortMode;
    // Must stay declared after m_CulledRenderers. Members are destroyed in reverse order, and the
    // Culler destructor flushes the list it last filled, so that list still has to exist when the
    // culler goes.
    std::unique_ptr<Culler> m_Culler;
    RenderLoop* m_RenderLoop;
    mutable Matrix4x4f m_WorldToCamera;
    mutable Matrix4x4f m_Projection;
    mutable Matrix4x4f m_WorldToClip;
    // One flag per cached matrix. World-to-clip depends on both the others, so a change to either
    // has to mark it as well, or culling planes would be taken from an old view.
    mutable UInt8 m_DirtyWorldToCamera;
    mutable UInt8 m_DirtyProjection;
    mutable UInt8 m_DirtyWorldToClip;
    UInt8 m_ImplicitWorldToCamera;
    UInt8 m_ImplicitProjection;
    UInt8 m_ImplicitAspect;
    UInt8 m_UseOcclusionCulling;
    UInt8 m_HDRActive;
    // Plain pointer without ownership: whoever sets it must clear or replace it before the texture
    // is destroyed.
    RenderTexture* m_CurrentTargetTexture;
    int m_TargetCubeFace;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    int m_DepthTextureMode;
    RenderTexture* m_DepthTexture;
    RenderTexture* m_DepthNormalsTexture;

    static GUILayerRenderer* s_GUILayerRenderer;
};

// Device matrices saved and restored around blits and GUI.
struct SavedDeviceMatrices
{
    Matrix4x4f world, view, projection;
    void Save();
    void Restore() const;
};
void LoadFullScreenOrthoMatrix(float nearPlane = -1.0f, float farPlane = 100.0f);
void LoadPixelMatrix(const Rectf& rect, bool setViewIdentity, bool flip);
void RectfToRectInt(const Rectf& r, int out[4]);
// Takes the rectangle as a writable array, so keep a copy if the unflipped one is needed later.
void FlipScreenRectIfNeeded(int rect[4]);
void SetViewportFromRect(const Rectf& r);
void CameraClear(int clearFlags, const Rectf& rect, const ColorRGBAf& color, bool skybox);
