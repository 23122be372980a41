/*
 * Runs one camera from its saved settings to drawn pixels. Setters and transform changes mark
 * matrices dirty, and the getters rebuild them on demand. Cull fills m_CulledRenderers, which
 * Render then draws without culling again, so Cull has to come first. Render goes through optional
 * depth textures, SetupRender (target, viewport, matrices, shader globals), DoRender (clear and
 * draw), then image filters and GUI, and finally gives the frame's temporary resources back. The
 * free functions at the end convert rectangles and load matrices on the shared graphics device,
 * whose state the camera methods also change.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/Shaders/ShaderLabRuntime.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLabRuntime.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
// Gives 0 when there is no settings object or its list is empty, because GetCurrent needs an entry
// to return.
int QualityAntiAliasing()
{
    QualitySettings* q = GetQualitySettingsPtr();
    return q != nullptr && q->GetQualitySettingsCount() > 0 ? q->GetCurrent().antiAliasing : 0;
}

bool MultisampleActive()
{
    return QualityAntiAliasing() > 1 && gGraphicsCaps.hasMultiSample;
}

// Applies the sRGB decoding curve to 0.5: (0.555 / 1.055) ^ 2.4 is about 0.214, the linear value
// of mid grey. SetupShaderGlobals uses it when the active colour space is linear.
float LinearOfHalf()
{
    const float x = 0.5f;
    return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
}
} // namespace

Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ClearFlags(kSkybox), m_BackGroundColor(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f),
      m_NormalizedViewPortRect(0, 0, 1, 1), m_NearClip(0.3f), m_FarClip(1000.0f), m_FieldOfView(60.0f),
      m_Orthographic(0), m_OrthographicSize(100.0f), m_Depth(0.0f), m_CullingMask(0xFFFFFFFFu), m_RenderingPath(-1),
      m_HDR(0), m_CulledRenderers(kMemCulling), m_IntermediateRenderers(kMemRenderer), m_Velocity(0, 0, 0),
      m_LastPosition(0, 0, 0), m_LayerCullSpherical(0), m_Aspect(1.0f), m_SortMode(0), m_RenderLoop(nullptr),
      m_DirtyWorldToCamera(1), m_DirtyProjection(1), m_DirtyWorldToClip(1), m_ImplicitWorldToCamera(1),
      m_ImplicitProjection(1), m_ImplicitAspect(1), m_UseOcclusionCulling(1), m_HDRActive(0),
      m_CurrentTargetTexture(nullptr), m_TargetCubeFace(-1), m_DepthTextureMode(0),
      m_DepthTexture(nullptr), m_DepthNormalsTexture(nullptr)
{
    std::fill(m_LayerCullDistances, m_LayerCullDistances + 32, 0.0f);
    // Room for 200 renderers up front spares the first culls repeated regrowth of the list.
    m_CulledRenderers.reserve(200);
    m_RenderLoop = new RenderLoop(*this);
    // Identity is just a defined starting value. The dirty flags start at 1, so the first getter
    // call overwrites it.
    m_WorldToCamera.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldToClip.SetIdentity();
}

Camera::~Camera()
{
    // The manager holds a pointer to this camera, so it has to let go before the members are torn
    // down. The render loop was created with a reference to this camera and is owned by it.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
    ReleaseDepthTextures();
    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    m_Culler.reset();
    delete m_RenderLoop;
}

// The strings are the names used in saved data, and some differ from the member names, such as
// "near clip plane". Renaming a member must leave its string alone, or existing data no longer
// matches. Align follows each flag stored as a boolean so that the next value starts on an aligned
// position.
template<class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kSimpleEditorMask);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kSimpleEditorMask);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kSimpleEditorMask);
    transfer.Transfer(m_Orthographic, "orthographic", kTreatIntegerValueAsBoolean);
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_HDR, "m_HDR", kTreatIntegerValueAsBoolean);
    transfer.Align();
}

void Camera::InitializeClass()
{
    // Without this registration a moved transform would not reach TransformChanged, and the cached
    // view matrix would stay at the old pose.
    REGISTER_MESSAGE_VOID(Camera, kTransformChanged, TransformChanged);
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f);
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = 0;
    m_OrthographicSize = 100.0f;
    m_Depth = 0.0f;
    m_RenderingPath = -1;
    m_HDR = 0;
    m_Aspect = 1.0f;
    m_SortMode = 0;
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = 1;
}

// Repairs loaded values in a fixed order: near is settled first because the far limit is derived
// from it. A perspective camera with near 0 and far 0 ends with near 0.01 and far 0.02. An
// orthographic camera may keep a zero or negative near plane. The setters do not clamp, so values
// set at run time are judged by IsValidToRender instead.
void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::min(std::max(m_RenderingPath, -1), 2);
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Data changed on a camera that is already registered, other than by a file load, may include
    // its depth or target. Registering again lets the manager take it in with the new values.
    if (IsAddedToManager() && (mode & kPostLoadFromFile) == 0)
    {
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RemoveCamera(this);
            manager->AddCamera(this);
        }
    }
    // The fields were written directly, bypassing the setters that normally mark the matrices
    // dirty.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = 1;
    if (m_ImplicitAspect)
        ResetAspect();
    // Older files store a bit mask.
    switch (m_ClearFlags)
    {
        case kSkybox:
        case kSolidColor:
        case kDepthOnly:
        case kDontClear: break;
        // In the old mask 256 is the depth bit and 0x4000 the colour bit, so 0x4100 is both.
        // Colour with or without depth becomes kSolidColor, and 0 becomes kDontClear. Unknown
        // values fall back to kSkybox. None of the enum constants may take one of these numbers,
        // as the labels would then collide.
        case 256: m_ClearFlags = kDepthOnly; break;
        case 0x4000:
        case 0x4100: m_ClearFlags = kSolidColor; break;
        case 0: m_ClearFlags = kDontClear; break;
        default: m_ClearFlags = kSkybox; break;
    }
    // These checks only warn. m_HDR keeps its saved value, and SetupRender decides through
    // m_HDRActive whether HDR is in effect.
    if (m_HDR)
    {
        if (QualityAntiAliasing() > 0 && CalculateRenderingPath() == kRenderPathForward)
            WarningStringWithInstanceID("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. "
                                        "This camera will render without HDR buffers. Disable Antialiasing in the "
                                        "Quality settings if you want to use HDR.",
                                        GetInstanceID());
        int hdrFormat = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : -1;
        if (hdrFormat >= 0 && hdrFormat < kRTFormatCount && !gGraphicsCaps.supportsRenderTextureFormat[hdrFormat])
            WarningStringWithInstanceID("HDR RenderTexture format is not supported on this platform. This camera will "
                                        "render without HDR buffers.",
                                        GetInstanceID());
    }
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Starting from the current position keeps the first Render from measuring a jump from the
    // origin, which for a camera placed far away would give a huge velocity.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
}

void Camera::RemoveFromManager()
{
    // Flushes the culler while the camera is still registered. It is kept rather than destroyed,
    // so a later Cull can use it again.
    if (m_Culler)
        m_Culler->Flush();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
}

void Camera::TransformChanged()
{
    // The projection does not depend on the transform, so its flag is left alone.
    m_DirtyWorldToCamera = 1;
    m_DirtyWorldToClip = 1;
}

// --- Viewport

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture.Resolve();
}

// Removes the camera while it still holds the old target and adds it again with the new one, so
// the manager never sees the target change on a registered camera. A camera that was not added
// stays that way. The aspect follows the new target's size unless SetAspect has pinned it.
void Camera::SetTargetTexture(RenderTexture* texture)
{
    bool wasAdded = IsAddedToManager();
    RenderManager* manager = GetRenderManagerPtr();
    if (wasAdded && manager != nullptr)
        manager->RemoveCamera(this);
    m_TargetTexture = PPtr<RenderTexture>(texture);
    if (wasAdded && manager != nullptr)
        manager->AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
}

// Scales the normalized viewport by the target texture's size, or the window's when there is no
// target, and clips it to that area. The rectangle shrinks rather than moves: x -0.25 with width 1
// on 800 pixels gives x 0 and width 600. A viewport wholly outside gets size 0, not a negative
// one. With neither target nor manager, a 128 by 128 area is assumed.
Rectf Camera::GetPixelRect() const
{
    float w, h;
    if (RenderTexture* target = GetTargetTexture())
    {
        w = float(target->GetWidth());
        h = float(target->GetHeight());
    }
    else if (RenderManager* manager = GetRenderManagerPtr())
    {
        w = manager->GetWindowRect().width;
        h = manager->GetWindowRect().height;
    }
    else
        w = h = 128.0f;
    const Rectf& v = m_NormalizedViewPortRect;
    float x0 = std::max(0.0f, w * v.x), y0 = std::max(0.0f, h * v.y);
    float x1 = std::min(w, w * (v.x + v.width)), y1 = std::min(h, h * (v.y + v.height));
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rectf Camera::GetRenderRectangle() const
{
    // An intermediate filter texture is drawn in full. The viewport offset applies just to the
    // final target, so comparing with GetTargetTexture tells the two cases apart.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf(0, 0, float(m_CurrentTargetTexture->GetWidth()), float(m_CurrentTargetTexture->GetHeight()));
    return GetPixelRect();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// Derives the aspect from the pixel rectangle, so 1920 by 1080 gives about 1.78, and a zero height
// gives 1 instead of dividing by zero. It also switches back to automatic mode, undoing SetAspect.
void Camera::ResetAspect()
{
    Rectf r = GetPixelRect();
    m_Aspect = r.height != 0.0f ? r.width / r.height : 1.0f;
    m_ImplicitAspect = 1;
    m_DirtyProjection = 1;
    m_DirtyWorldToClip = 1;
}

// Pins the aspect: later viewport or target changes leave it alone until ResetAspect is called.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = 0;
    m_DirtyProjection = 1;
    m_DirtyWorldToClip = 1;
}

// Cull, Render, DoRender and the depth pass all give up when this is false. A viewport partly off
// the target is accepted, one wholly outside is not. Negative field of view and orthographic size
// pass, because only values near zero would collapse the projection. A perspective camera also
// needs a near plane above zero, whereas an orthographic one does not.
bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 0.00001f || v.height <= 0.00001f)
        return false;
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_NearClip >= m_FarClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

// Resolves -1 to the player setting, or to forward when there are no settings. Forward and
// pre-pass requests both end as forward if the hardware has pixel-lit paths and shaderCaps of at
// least 20, and as vertex-lit otherwise. So a pre-pass request with shaderCaps 30 and pixel-lit
// support returns forward.
int Camera::CalculateRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == -1)
    {
        PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings != nullptr ? settings->m_RenderingPath : kRenderPathForward;
    }
    if (path == kRenderPathForward || path == kRenderPathPrePass)
        return gGraphicsCaps.shaderCaps >= 20 && gGraphicsCaps.hasPixelLitRenderPaths ? kRenderPathForward
                                                                                   : kRenderPathVertexLit;
    return path;
}

// --- Matrices

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    // A matrix given to SetProjectionMatrix clears m_ImplicitProjection, so a later change of
    // field of view or clip planes sets the dirty flag without overwriting it.
    // ResetProjectionMatrix returns to the computed matrix. The result is a reference to the
    // cache, whose contents change with the next rebuild.
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        if (m_Orthographic)
            m_Projection.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                                  m_OrthographicSize, m_NearClip, m_FarClip);
        else
            m_Projection.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
        m_DirtyProjection = 0;
    }
    return m_Projection;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_ImplicitProjection = 0;
    m_DirtyWorldToClip = 1;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = 1;
    m_DirtyProjection = 1;
    m_DirtyWorldToClip = 1;
}

// Builds the projection for other clip planes without touching the cache, and ignores a matrix set
// through SetProjectionMatrix.
void Camera::GetImplicitProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                     m_OrthographicSize, nearPlane, farPlane);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        Matrix4x4f flip;
        // View space looks down negative z while the transform's forward is positive z. A point 5
        // units ahead has local z 5 and view z -5.
        flip.SetScale(Vector3f(1, 1, -1));
        Transform* t = QueryComponent<Transform>();
        // The variant without scale keeps a scaled game object from stretching the view. With no
        // transform, the camera sits at the origin and looks along positive z.
        if (t != nullptr)
            MultiplyMatrices4x4(flip, t->GetWorldToLocalMatrixNoScale(), m_WorldToCamera);
        else
            m_WorldToCamera = flip;
        m_DirtyWorldToCamera = 0;
    }
    return m_WorldToCamera;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f out;
    Matrix4x4f::Invert(GetWorldToCameraMatrix(), out);
    return out;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    // The parts recompute themselves when dirty; the product is cheap.
    MultiplyMatrices4x4(GetProjectionMatrix(), GetWorldToCameraMatrix(), m_WorldToClip);
    m_DirtyWorldToClip = 0;
    return m_WorldToClip;
}

Matrix4x4f Camera::GetClipToWorldMatrix() const
{
    Matrix4x4f out;
    Matrix4x4f::Invert(GetWorldToClipMatrix(), out);
    return out;
}

Vector3f Camera::GetPosition() const
{
    Transform* t = QueryComponent<Transform>();
    return t != nullptr ? t->GetPosition() : Vector3f(0, 0, 0);
}

Vector3f Camera::GetForward() const
{
    Transform* t = QueryComponent<Transform>();
    return t != nullptr ? t->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
}

void Camera::SetOrthographic(bool ortho)
{
    m_Orthographic = ortho ? 1 : 0;
    m_DirtyProjection = m_DirtyWorldToClip = 1;
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    m_DirtyProjection = m_DirtyWorldToClip = 1;
}

void Camera::SetFov(float fov)
{
    m_FieldOfView = fov;
    m_DirtyProjection = m_DirtyWorldToClip = 1;
}

void Camera::SetNear(float n)
{
    m_NearClip = n;
    m_DirtyProjection = m_DirtyWorldToClip = 1;
}

void Camera::SetFar(float f)
{
    m_FarClip = f;
    m_DirtyProjection = m_DirtyWorldToClip = 1;
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsAddedToManager())
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RemoveCamera(this);
            manager->AddCamera(this);
        }
}

// Reads exactly 32 floats, one per layer, so the caller's array must hold that many. In planar
// mode Cull reads an entry of 0 as the far clip distance.
void Camera::SetLayerCullDistances(const float distances[32])
{
    std::copy(distances, distances + 32, m_LayerCullDistances);
}

// Stored for later Render calls that are given no shader of their own. A null shader here means
// normal rendering.
void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    m_ReplacementShader = PPtr<Shader>(shader);
    m_ReplacementTag = tag;
}

// Null means there is no sky to draw. DoRender then has the colour cleared as well, even for a
// camera set to kSkybox.
Ordel::Material* Camera::GetSkyboxMaterial() const
{
    // TODO(core): an enabled sky-box component on the camera's game object
    // takes precedence once that component lands.
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
}

// --- Culling

void Camera::Cull()
{
    Cull(*this, false, m_UseOcclusionCulling != 0);
}

// Gathers what p sees into this camera's list. The view, clip planes and layer settings come from
// p, while the culler, the intermediate renderers and the enabled test belong to this camera. With
// force set, a disabled or inactive camera is culled too.
void Camera::Cull(Camera& p, bool force, bool useOcclusion)
{
    // Cleared before the validity test, so a camera that cannot render is left with an empty list
    // and not the previous frame's.
    m_CulledRenderers.clear();
    if (!IsValidToRender())
        return;
    UpdateRenderNesting(true);
    // Sent before the request is built, so that a handler may still move the camera or change its
    // settings for this cull.
    if (Ordel::GameObject* go = GetGameObjectPtr())
        go->SendMessage(kPreCull);

    CullRequest request;
    request.worldToClip = p.GetWorldToClipMatrix();
    request.position = p.GetPosition();
    request.lodPosition = request.position;
    ExtractProjectionPlanes(request.worldToClip, request.planes);
    Vector3f forward = p.GetForward();
    // This is the camera's own distance along its forward axis, which turns a depth relative to
    // the camera into a plane offset. At z 10 looking along positive z with near 0.3 and far 1000,
    // the near plane lies at z 10.3 and the far plane at z 1010.
    float baseFar = Dot(forward, request.position);
    if (p.m_ImplicitWorldToCamera)
    {
        request.planes[CullRequest::kPlaneNear] = Plane(forward, -(baseFar + p.m_NearClip));
        request.planes[CullRequest::kPlaneFar] = Plane(-forward, baseFar + p.m_FarClip);
    }
    request.fieldOfView = p.m_FieldOfView;
    request.orthoSize = p.m_OrthographicSize;
    request.pixelHeight = int(p.GetPixelRect().height);
    request.planeCount = 6;
    request.isOrthographic = p.m_Orthographic;
    request.useOcclusion = useOcclusion ? 1 : 0;
    request.cullingMask = p.m_CullingMask.m_Bits;
    if (p.m_LayerCullSpherical)
    {
        // Spherical distances are passed as they are, relative to the camera. Planar ones are
        // offsets along the forward axis and so include baseFar: with baseFar 10, a layer distance
        // of 50 becomes 60, and 0 becomes 10 plus the far clip.
        std::copy(p.m_LayerCullDistances, p.m_LayerCullDistances + 32, request.layerCullDistances);
        request.layerCullMode = CullRequest::kLayerCullSpherical;
    }
    else
    {
        for (int i = 0; i < 32; ++i)
            request.layerCullDistances[i] =
                baseFar + (p.m_LayerCullDistances[i] != 0.0f ? p.m_LayerCullDistances[i] : p.m_FarClip);
        request.layerCullMode = CullRequest::kLayerCullPlanar;
    }

    if ((IsGameObjectActive() && GetEnabled()) || force)
    {
        // Created at the first real cull and kept for later ones, so a camera that is never culled
        // does not pay for it.
        if (!m_Culler)
            m_Culler.reset(new Culler());
        CullScene(*m_Culler, request, &m_IntermediateRenderers, m_CulledRenderers);
    }
    UpdateRenderNesting(false);
}

// --- Rendering

bool Camera::NeedsFilterTextures() const
{
    // With multisampling active the image filters get no intermediate textures, even if filters
    // are present.
    if (MultisampleActive())
        return false;
    return !m_RenderLoop->imageFilters.IsEmpty();
}

// Needs no filter textures and no target texture. Beyond that, either multisampling is active or
// the clear mode keeps the colour already on the screen, which a detour through another texture
// would lose.
bool Camera::RendersToScreenDirectly() const
{
    return !NeedsFilterTextures() && GetTargetTexture() == nullptr &&
           (MultisampleActive() || (m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor));
}

// One callback shared by all cameras. Render skips the GUI step while it is null.
Camera::GUILayerRenderer* Camera::s_GUILayerRenderer = nullptr;

void Camera::SetGUILayerRenderer(GUILayerRenderer* renderer)
{
    s_GUILayerRenderer = renderer;
}

// Distinguishes two kinds of replacement. A shader passed as an argument is explicit and skips
// image filters, the pre-render and post-render messages and the GUI. One stored by
// SetReplacementShader changes how objects are drawn but keeps those steps.
void Camera::Render(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    bool explicitReplacement = replacementShader != nullptr;
    // A copy, so a message handler that calls SetReplacementShader during this render does not
    // change the tag in use.
    std::string tag = replacementTag;
    if (!explicitReplacement)
    {
        replacementShader = m_ReplacementShader.Resolve();
        tag = m_ReplacementTag;
    }
    UpdateRenderNesting(true);

    Vector3f position = GetPosition();
    TimeManager* time = GetTimeManagerPtr();
    // Velocity is the movement since the last Render: 0.5 units at an inverse delta time of 60
    // gives 30 units per second. A second Render from the same position gives zero.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;

    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    // Must come before the main SetupRender. It binds its own textures and ends with no render
    // texture active, and the call below then binds the camera's target if the flags ask for it.
    RenderDepthTextures();
    SetupRender(flags | (explicitReplacement ? 0 : kRenderFlagPrepareImageFilters));
    DoRender(explicitReplacement, replacementShader, tag);

    if ((flags & kRenderFlagStandalone) || GetEnabled())
    {
        // Lens flares need a flare layer on the camera, a class this player
        // does not register; scene callbacks run when no replacement is in use.
        if (replacementShader == nullptr)
            if (RenderManager* manager = GetRenderManagerPtr())
                manager->InvokeOnRenderObjectCallbacks();
        if (!explicitReplacement)
            m_RenderLoop->imageFilters.DoRender(*this, GetTargetTexture(), false);
        // The filters have finished, so the final target replaces the intermediate texture.
        // GetRenderRectangle then returns the viewport again for the GUI.
        m_CurrentTargetTexture = GetTargetTexture();
        if ((!explicitReplacement || replacementShader == nullptr) && s_GUILayerRenderer != nullptr)
            s_GUILayerRenderer(*this);
    }
    else
        m_CurrentTargetTexture = GetTargetTexture();

    UpdateRenderNesting(false);
    ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    // Grabs of this camera's passes go back to the pool.
    ShaderLang::ReleaseGrabTextures();
    m_RenderLoop->imageFilters.ReleaseTextures();
    ReleaseDepthTextures();
    // The passes' grabs of this camera's screen go back to the pool.
    ShaderLang::ReleaseGrabTextures();
}

// Fills the textures selected by m_DepthTextureMode from the renderers already culled. The keyword
// is global state, so it is switched off first. An early return then cannot leave it on from
// another camera.
void Camera::RenderDepthTextures()
{
    static const ShaderKeyword kSoftParticles = GetShaderKeywordIndex("SOFTPARTICLES_ON");
    CurrentShaderKeywords().Disable(kSoftParticles);
    if (m_DepthTextureMode == 0 || !RenderTexture::IsAvailable() || gGraphicsCaps.shaderCaps < 20 ||
        !gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    QualitySettings* quality = GetQualitySettingsPtr();
    if (quality != nullptr && quality->GetQualitySettingsCount() > 0 && quality->GetCurrent().softParticles &&
        (m_DepthTextureMode & kDepthTextureDepth))
        CurrentShaderKeywords().Enable(kSoftParticles);
    if (!IsValidToRender())
        return;
    bool drawn = false;
    if (m_DepthTextureMode & kDepthTextureDepth)
        drawn |= RenderDepthTexture(m_DepthTexture, "Hidden/Camera-DepthTexture", ColorRGBAf(1, 1, 1, 1), kRTFormatDepth,
                                    "_CameraDepthTexture");
    if (m_DepthTextureMode & kDepthTextureDepthNormals)
        drawn |= RenderDepthTexture(m_DepthNormalsTexture, "Hidden/Camera-DepthNormalTexture",
                                    ColorRGBAf(0.5f, 0.5f, 1, 1), kRTFormatARGB32, "_CameraDepthNormalsTexture");
    // Leaves no pooled texture bound. Skipped when nothing was drawn, as the active target was
    // then not changed.
    if (drawn)
        RenderTexture::SetActive(nullptr);
}

// Draws the culled renderers with a depth shader into a pooled texture and publishes it under
// globalName. False means nothing was drawn: no usable shader, no pool or no texture. The texture
// stays with the camera through the reference parameter until ReleaseDepthTextures returns it.
bool Camera::RenderDepthTexture(RenderTexture*& texture, const char* shaderName, const ColorRGBAf& clearColor,
                                int format, const char* globalName)
{
    ScriptMapper* mapper = dynamic_pptr_cast<ScriptMapper>(GetGlobalManagerPtr(ManagerContext::kScriptMapper));
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    // Without it in the shader table, the built-in one ("Hidden/X" is "X.shader").
    if (shader == nullptr)
    {
        const std::string name = shaderName;
        // A name without a slash is used whole, because find then returns npos and adding 1 wraps
        // to 0.
        shader = dynamic_pptr_cast<Shader>(GetBuiltinShader(name.substr(name.find('/') + 1) + ".shader"));
    }
    if (shader == nullptr || !shader->IsSupported())
        return false;
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return false;
    // Returns a texture still held from an earlier call, whose pointer the next assignment would
    // otherwise lose.
    if (texture != nullptr)
        pool->ReleaseTemporary(texture);
    texture = pool->GetTemporary(-1, -1, 1, format, false, false, RenderBufferManager::kRWLinear);
    if (texture == nullptr)
        return false;
    RenderTexture::SetActive(texture);
    const float c[4] = { clearColor.r, clearColor.g, clearColor.b, clearColor.a };
    GetGfxDevice().Clear(kGfxClearAll, c, 1.0f, 0);
    // Flags of 0 load the camera's matrices and shader globals but prepare no filters and bind no
    // target, so the depth texture set above stays active.
    SetupRender(0);
    UpdateRenderNesting(true);
    RenderReplacementShader(*m_RenderLoop, m_CulledRenderers, *shader, "RenderType");
    UpdateRenderNesting(false);
    GetGfxDevice().SetNormalizationAndWinding(kNormalizationDisabled, false);
    texture->SetGlobalShaderProperty(globalName);
    return true;
}

// Each pointer ends as null, so calling this again, as the destructor does after a Render,
// releases nothing twice.
void Camera::ReleaseDepthTextures()
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    for (RenderTexture** t : { &m_DepthTexture, &m_DepthNormalsTexture })
    {
        if (*t != nullptr && pool != nullptr)
            pool->ReleaseTemporary(*t);
        *t = nullptr;
    }
}

void Camera::DoRender(bool explicitReplacement, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsValidToRender())
        return;
    Ordel::GameObject* go = GetGameObjectPtr();
    if (!explicitReplacement && go != nullptr)
        go->SendMessage(kPreRender);

    GfxDevice& device = GetGfxDevice();
    RenderTexture* active = RenderTexture::GetActive();
    // sRGB conversion on write is enabled just for the clear, following the active texture or, on
    // the screen, the colour space. It is switched off again before objects are drawn.
    device.SetSRGBWrite(active != nullptr ? active->GetSRGBReadWrite() : GetActiveColorSpace() == 1);
    // Counts as a skybox only if there is a material and no replacement shader. Otherwise no sky
    // would cover the old colour, so CameraClear must fill in the background.
    bool skybox = replacementShader == nullptr && GetSkyboxMaterial() != nullptr;
    ColorRGBAf background = GammaToActiveColorSpace(m_BackGroundColor);
    CameraClear(int(m_ClearFlags), GetRenderRectangle(), background, skybox);
    device.SetSRGBWrite(false);

    if (replacementShader != nullptr)
        RenderReplacementShader(*m_RenderLoop, m_CulledRenderers, *replacementShader, replacementTag);
    else
        DoRenderLoop(*m_RenderLoop, CalculateRenderingPath(), m_CulledRenderers, false);
    device.SetNormalizationAndWinding(kNormalizationDisabled, false);

    if (!explicitReplacement && go != nullptr)
        go->SendMessage(kPostRender);
}

void Camera::SetupRender(int flags)
{
    GfxDevice& device = GetGfxDevice();
    bool needsTextures = NeedsFilterTextures();
    // Prepare has to run before GetTextureA is read below, since that texture decides the current
    // target.
    if (flags & kRenderFlagPrepareImageFilters)
        m_RenderLoop->imageFilters.Prepare(needsTextures, m_HDR && m_HDRActive);

    if (RendersToScreenDirectly())
        m_CurrentTargetTexture = nullptr;
    else
    {
        RenderTexture* filterTexture = m_RenderLoop->imageFilters.GetTextureA();
        m_CurrentTargetTexture = filterTexture != nullptr ? filterTexture : GetTargetTexture();
    }

    int pixelRect[4];
    // The viewport on the final target is reported to the manager even when drawing goes to an
    // intermediate texture of another size.
    RectfToRectInt(GetPixelRect(), pixelRect);
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentViewPort(pixelRect);

    if (flags & kRenderFlagSetRenderTarget)
    {
        // The target is bound before FlipScreenRectIfNeeded, which looks at the active render
        // texture to decide whether to flip. A negative cube face means none was chosen, and face
        // 0 is used.
        RenderTexture::SetActive(m_CurrentTargetTexture, m_TargetCubeFace >= 0 ? m_TargetCubeFace : 0);
        int viewport[4];
        if (m_CurrentTargetTexture != nullptr)
            RectfToRectInt(GetRenderRectangle(), viewport);
        else
            std::copy(pixelRect, pixelRect + 4, viewport);
        FlipScreenRectIfNeeded(viewport);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix().m_Data);
    SetupShaderGlobals();
    int hdrFormat = device.GetDefaultHDRRenderTextureFormat();
    m_HDRActive = hdrFormat >= 0 && hdrFormat < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[hdrFormat] &&
                  QualityAntiAliasing() == 0;
}

void Camera::SetupShaderGlobals()
{
    BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
    Vector3f pos = GetPosition();
    p.SetVectorParam(kShaderVecWorldSpaceCameraPos, Vector4f(pos.x, pos.y, pos.z, 0.0f));
    TimeManager* time = GetTimeManagerPtr();
    float t = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    const float kPi = 3.14159274f;
    // At 10 seconds this is (0.5, 10, 20, 30). Without a time manager the time is 0.
    p.SetVectorParam(kShaderVecTime, Vector4f(t / 20.0f, t, 2 * t, 3 * t));
    p.SetVectorParam(kShaderVecSinTime, Vector4f(std::sin(t / 8), std::sin(t / 4), std::sin(t / 2), std::sin(t)));
    p.SetVectorParam(kShaderVecCosTime, Vector4f(std::cos(t / 8), std::cos(t / 4), std::cos(t / 2), std::cos(t)));
    // Wrapping at pi keeps the values small however long the program runs: at 4 seconds the first
    // component is about 0.858.
    p.SetVectorParam(kShaderVecPiTime,
                     Vector4f(std::fmod(t, kPi), std::fmod(2 * t, kPi), std::fmod(3 * t, kPi), std::fmod(4 * t, kPi)));
    float nearPlane = m_NearClip, farPlane = m_FarClip;
    p.SetVectorParam(kShaderVecProjectionParams,
                     Vector4f(GetGfxDevice().GetProjectionFlipped() ? -1.0f : 1.0f, nearPlane, farPlane, 1.0f / farPlane));
    Rectf r = GetPixelRect();
    // At least 1, so an empty viewport does not divide by zero. For 800 by 600 the last two
    // components are 1.00125 and about 1.00167.
    float w = std::max(r.width, 1.0f), h = std::max(r.height, 1.0f);
    p.SetVectorParam(kShaderVecScreenParams, Vector4f(r.width, r.height, 1.0f + 1.0f / w, 1.0f + 1.0f / h));
    // Shaders turn a depth sample d into a linear fraction of the far distance with 1 / (x * d +
    // y). At d = 1 the terms sum to 1, and at d = 0 the result is near / far. The ratio is
    // computed in double because near 0.3 and far 1000 already give about 3333, from which 1 is
    // then subtracted.
    double fn = double(farPlane) / double(nearPlane);
    p.SetVectorParam(kShaderVecZBufferParams, Vector4f(float(1.0 - fn), float(fn), float((1.0 - fn) / farPlane),
                                                       float(fn / farPlane)));
    float grey = GetActiveColorSpace() == 1 ? LinearOfHalf() : 0.5f;
    p.SetVectorParam(kShaderVecColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));
}

// --- Conversions

Vector3f Camera::WorldToScreenPoint(const Vector3f& v, bool* ok) const
{
    Rectf rect = GetPixelRect();
    Vector4f clip = GetWorldToClipMatrix().MultiplyPoint4(Vector4f(v.x, v.y, v.z, 1.0f));
    if (std::fabs(clip.w) <= 1e-7f)
    {
        if (ok)
            *ok = false;
        return Vector3f(0, 0, 0);
    }
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    if (ok)
        *ok = true;
    return Vector3f(rect.x + (nx + 1.0f) * rect.width * 0.5f, rect.y + (ny + 1.0f) * rect.height * 0.5f,
                    Dot(GetForward(), v - GetPosition()));
}

// Inverse of WorldToScreenPoint, with v.z as the distance along forward. It unprojects some point
// on the pixel's line of sight, measures its depth t and moves it to the wanted depth. Failure
// sets ok to false and returns the origin, so a caller that passes no ok cannot tell that from a
// real result.
Vector3f Camera::ScreenToWorldPoint(const Vector3f& v, bool* ok) const
{
    Rectf rect = GetPixelRect();
    Matrix4x4f clipToWorld = GetClipToWorldMatrix();
    Vector3f ndc((v.x - rect.x) * 2.0f / rect.width - 1.0f, (v.y - rect.y) * 2.0f / rect.height - 1.0f, 0.95f);
    Vector3f p;
    Vector3f camPos = GetPosition();
    Vector3f forward = GetForward();
    if (!clipToWorld.PerspectiveMultiplyPoint3(ndc, p))
    {
        if (ok)
            *ok = false;
        return Vector3f(0, 0, 0);
    }
    float t = Dot(p - camPos, forward);
    if (std::fabs(t) < 1e-6f)
    {
        if (ok)
            *ok = false;
        return Vector3f(0, 0, 0);
    }
    if (ok)
        *ok = true;
    const Matrix4x4f& proj = GetProjectionMatrix();
    // A last row of 0, 0, 0, 1 leaves w at 1, which marks a parallel projection. Testing the
    // matrix instead of m_Orthographic also covers one set by SetProjectionMatrix.
    bool perspective = !(proj.Get(3, 0) == 0 && proj.Get(3, 1) == 0 && proj.Get(3, 2) == 0 && proj.Get(3, 3) == 1);
    // Perspective lines of sight meet at the camera, so the point is scaled away from it: t 5 and
    // v.z 10 doubles the offset. Parallel ones never meet, so the point slides along forward.
    if (perspective)
        return camPos + (p - camPos) * (v.z / t);
    return p + forward * (v.z - t);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(p));
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& p) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(p));
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    Rectf r = GetPixelRect();
    return Vector3f(p.x * r.width + r.x, p.y * r.height + r.y, p.z);
}

// An empty viewport gives 0 for that axis in place of a division by zero.
Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    Rectf r = GetPixelRect();
    return Vector3f(r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f, p.z);
}

// Takes two points on the pixel's line of sight, at the near distance and one unit deeper, and
// aims from the first to the second. The ray therefore starts on the near plane, not at the
// camera. If either point fails, the direction is zero, which callers can test for.
Ray Camera::ScreenPointToRay(const Vector2f& p) const
{
    bool ok1 = false, ok2 = false;
    Vector3f a = ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip), &ok1);
    Vector3f b = ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip + 1.0f), &ok2);
    Ray ray;
    if (!ok1 || !ok2)
    {
        ray.m_Origin = GetPosition();
        ray.m_Direction = Vector3f(0, 0, 0);
        return ray;
    }
    ray.m_Origin = a;
    ray.m_Direction = Normalize(b - a);
    return ray;
}

Ray Camera::ViewportPointToRay(const Vector2f& p) const
{
    Vector3f s = ViewportToScreenPoint(Vector3f(p.x, p.y, 0));
    return ScreenPointToRay(Vector2f(s.x, s.y));
}

// Measures the width of the view at the far plane between the two corners at the viewport's lower
// y. For an orthographic camera of size 5 and aspect 2 that is 20 at any far distance.
float Camera::CalculateFarPlaneWorldSpaceLength() const
{
    Rectf r = GetPixelRect();
    Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(a - b);
}

// --- Utilities

void SavedDeviceMatrices::Save()
{
    GfxDevice& d = GetGfxDevice();
    world = d.GetWorldMatrix();
    view = d.GetViewMatrix();
    projection = d.GetProjectionMatrix();
}

void SavedDeviceMatrices::Restore() const
{
    GfxDevice& d = GetGfxDevice();
    d.SetViewMatrix(view.m_Data);
    d.SetWorldMatrix(world.m_Data);
    d.SetProjectionMatrix(projection);
}

// Maps the viewport to 0..1 on both axes. Devices with a half texel offset get a shift of half a
// pixel: 0.5 / 800 = 0.000625 for a viewport 800 wide, with y reversed on the screen. The view is
// reset too and nothing is saved, so callers needing the old matrices must save them.
void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane)
{
    GfxDevice& d = GetGfxDevice();
    float dx = 0.0f, dy = 0.0f;
    if (d.UsesHalfTexelOffset())
    {
        int vp[4];
        d.GetViewport(vp);
        dx = vp[2] != 0 ? 0.5f / vp[2] : 0.0f;
        dy = vp[3] != 0 ? 0.5f / vp[3] : 0.0f;
        if (RenderTexture::GetActive() == nullptr)
            dy = -dy;
    }
    Matrix4x4f m;
    m.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, nearPlane, farPlane);
    d.SetProjectionMatrix(m);
    d.SetViewMatrix(Matrix4x4f::identity.m_Data);
}

void LoadPixelMatrix(const Rectf& r, bool setViewIdentity, bool flip)
{
    GfxDevice& d = GetGfxDevice();
    Matrix4x4f m;
    m.SetOrtho(r.x, r.x + r.width, r.y, r.y + r.height, -1.0f, 100.0f);
    float ox = 0.0f, oy = 0.0f;
    if (RenderTexture::GetActive() != nullptr)
        ox = oy = 0.5f;
    else if (d.UsesHalfTexelOffset())
    {
        ox = 0.5f;
        oy = -0.5f;
    }
    if (flip)
        oy = -oy;
    // Elements 12 and 13 hold the translation and 0 and 5 the scale, so this moves the image by ox
    // and oy pixels. With a width of 800 the scale is 2 / 800 = 0.0025, and half a pixel is
    // 0.00125.
    m.m_Data[12] -= m.m_Data[0] * ox;
    m.m_Data[13] -= m.m_Data[5] * oy;
    d.SetProjectionMatrix(m);
    if (setViewIdentity)
        d.SetViewMatrix(Matrix4x4f::identity.m_Data);
}

// Rounds position and size to the nearest whole number separately, with negative sizes becoming 0.
// The far edge may thus differ from rounding it directly: x 0.4 and width 10.4 end at 10, although
// 10.8 would round to 11.
void RectfToRectInt(const Rectf& r, int out[4])
{
    out[0] = int(std::floor(r.x + 0.5f));
    out[1] = int(std::floor(r.y + 0.5f));
    out[2] = int(unsigned(std::max(0.0f, r.width + 0.5f)));
    out[3] = int(unsigned(std::max(0.0f, r.height + 0.5f)));
}

// Converts a rectangle measured from the bottom of the window to one measured from the top. It
// depends on the active render texture, so bind the target first. Render textures are left alone,
// as are devices with OpenGL coordinates and an unflipped projection.
void FlipScreenRectIfNeeded(int rect[4])
{
    GfxDevice& d = GetGfxDevice();
    if (RenderTexture::GetActive() != nullptr || (d.UsesOpenGLTextureCoords() && !d.GetProjectionFlipped()))
        return;
    RenderManager* manager = GetRenderManagerPtr();
    int screenHeight = manager != nullptr ? int(manager->GetWindowRect().height) : 0;
    // With a window 600 high, y 100 and height 200 become y 300 and height 200. A rectangle that
    // reaches past the top is clipped: y 500 and height 200 become y 0 and height 100.
    int y = std::max(0, screenHeight - rect[1] - rect[3]);
    rect[3] = (screenHeight - rect[1]) - y;
    rect[1] = y;
}

void SetViewportFromRect(const Rectf& r)
{
    int rect[4];
    RectfToRectInt(r, rect);
    FlipScreenRectIfNeeded(rect);
    GetGfxDevice().SetViewport(rect[0], rect[1], rect[2], rect[3]);
}

void CameraClear(int clearFlags, const Rectf& r, const ColorRGBAf& color, bool skybox)
{
    if (clearFlags == Camera::kDontClear)
        return;
    // Colour is left alone for a depth-only camera and where a sky is about to cover it. The other
    // modes clear everything, including kSkybox without a sky.
    UInt32 mask = (clearFlags == Camera::kDepthOnly || (clearFlags == Camera::kSkybox && skybox))
                      ? UInt32(kGfxClearDepth | kGfxClearStencil)
                      : UInt32(kGfxClearAll);
    int rect[4];
    RectfToRectInt(r, rect);
    FlipScreenRectIfNeeded(rect);
    GfxDevice& d = GetGfxDevice();
    // The scissor confines the clear to the camera's rectangle, protecting what other cameras drew
    // beside it. It has to be disabled afterwards or later draws would be cut to the same area.
    d.SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
    const float c[4] = { color.r, color.g, color.b, color.a };
    d.Clear(mask, c, 1.0f, 0);
    d.DisableScissor();
}

IMPLEMENT_CLASS_INIT_ONLY(Camera)
IMPLEMENT_OBJECT_SERIALIZE(Camera)
