/*
 * Turns a light's serialised settings and its transform into the values rendering reads. Setters,
 * loading and transform changes store their input and then run Precalc, which derives the
 * attenuation texture, cookie mode, keyword, scaled colour and spot factors, and brings the halo
 * and flare up to date. The world pose is a cached copy, so it has to be refreshed before Precalc
 * wherever the light may have moved. The fixed-function record is built lazily: code that changes
 * its inputs clears m_VertexDataValid, and SetupVertexLight rebuilds it on next use. Halo and
 * flare handles are owned by the light, with 0 and -1 meaning none.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

template<class TransferFunction>
void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMask);
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_Softness, "m_Softness");
    transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
}

// The factor in 1 / (1 + d² x factor), chosen so that falloff has the same shape for any range.
// Range 10 gives 25 / 100 = 0.25, so at distance 10 the result is 1 / 26, about 0.04: dim but not
// zero. A zero range returns 0 instead of dividing by zero.
float QuadAttenuationForRange(float range)
{
    return range != 0.0f ? 25.0f / (range * range) : 0.0f;
}

Light::Light(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Type(kLightPoint), m_Color(1, 1, 1, 1), m_Intensity(1.0f), m_Range(10.0f),
      m_SpotAngle(30.0f), m_CookieSize(10.0f), m_DrawHalo(0), m_ActuallyLightmapped(0), m_RenderMode(0),
      m_CullingMask(0xFFFFFFFFu), m_Lightmapping(kLightmappingAuto), m_ListNode(this), m_WorldPosition(0, 0, 0),
      m_ConvertedColor(1, 1, 1, 1), m_CotanHalfSpotAngle(0), m_InvCosHalfSpotAngle(0), m_CookieMode(1),
      m_KeywordIndex(1), m_HaloHandle(0), m_FlareHandle(-1), m_CachedVertexData(), m_VertexDataValid(0)
{
    // The pose starts as identity at the origin, and stays so until RefreshWorldPose finds a
    // transform.
    m_World2Local.SetIdentity();
    // Makes the two spot factors agree with the initial 30 degrees before any Precalc has run.
    ComputeSpotFactors();
}

Light::~Light()
{
    if (m_ListNode.IsInList())
    {
        // The manager pointer may be null, so the node is also unlinked below; otherwise the list
        // could keep a link into a destroyed light.
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(*this);
        m_ListNode.RemoveFromList();
    }
}

template<class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMask);
    transfer.Transfer(m_Color, "m_Color", kSimpleEditorMask);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kSimpleEditorMask);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kSimpleEditorMask);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kSimpleEditorMask | kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kTreatIntegerValueAsBoolean);
    // The two flags above take one byte each; the padding brings the stream back to its alignment
    // before m_Flare.
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

void Light::InitializeClass()
{
    REGISTER_MESSAGE_VOID(Light, kTransformChanged, TransformChanged);
}

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings();
    m_Cookie = PPtr<Texture>();
    m_DrawHalo = 0;
    m_ActuallyLightmapped = 0;
    m_Flare = PPtr<Flare>();
    m_RenderMode = 0;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
    // Only the spot factors are derived again here; the colour, texture and keyword change at the
    // next Precalc.
    ComputeSpotFactors();
}

// Forces stored values into the ranges the calculations rely on. The spot angle limits match those
// in SetSpotAngle and keep the half angle between 0.5 and 89.5 degrees, where neither sine nor
// cosine is zero. Derived values are not touched, so Precalc has to follow.
void Light::CheckConsistency()
{
    Super::CheckConsistency();
    m_Range = std::max(m_Range, 0.0f);
    m_SpotAngle = std::max(std::min(m_SpotAngle, 179.0f), 1.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = std::min(std::max(m_Shadows.m_Bias, 0.0f), 10.0f);
    m_Shadows.m_Softness = std::min(std::max(m_Shadows.m_Softness, 1.0f), 8.0f);
    m_Shadows.m_SoftnessFade = std::min(std::max(m_Shadows.m_SoftnessFade, 0.1f), 5.0f);
}

void Light::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The pose and main light are refreshed here only when the data did not come from a file and
    // the light is already active. In other cases AddToManager reads the pose.
    if ((mode & kPostLoadFromFile) == 0 && IsActiveAndEnabled())
    {
        RefreshWorldPose();
        if (IsInLightManager())
            if (LightManager* manager = GetLightManagerPtr())
                manager->ConsiderMainLight(*this);
    }
    // Precalc does not clear this flag itself, so code that changes an input of the cached record
    // must do it.
    m_VertexDataValid = 0;
    Precalc();
}

void Light::AddToManager()
{
    // The pose comes first because Precalc hands m_WorldPosition to the halo and flare; the
    // manager then receives a light whose derived values are ready.
    RefreshWorldPose();
    Precalc();
    if (LightManager* manager = GetLightManagerPtr())
        manager->AddLight(*this);
}

void Light::RemoveFromManager()
{
    if (m_ListNode.IsInList())
    {
        if (LightManager* manager = GetLightManagerPtr())
            manager->RemoveLight(*this);
        m_ListNode.RemoveFromList();
    }
    // The halo and flare exist apart from list membership, so they are released even if the node
    // was not in the list. Resetting the handles to 0 and -1 prevents a second delete and lets a
    // later update create new ones.
    if (m_HaloHandle != 0)
        if (HaloManager* halos = GetHaloManagerPtr())
            halos->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        FlareManager::Get().DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

void Light::RefreshWorldPose()
{
    Transform* t = QueryComponent<Transform>();
    // Without a transform the previous pose is kept.
    if (t == nullptr)
        return;
    // Leaving out object scale keeps range and cookie size in world units; ComputeLightMatrix
    // applies its own scaling on top.
    m_World2Local = t->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = t->GetPosition();
}

Vector3f Light::GetForward() const
{
    Transform* t = QueryComponent<Transform>();
    return t != nullptr ? t->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
}

void Light::TransformChanged()
{
    // Outside the manager the pose is left stale, since AddToManager reads it again. The cached
    // record is dropped either way.
    if (IsInLightManager())
    {
        RefreshWorldPose();
        Precalc();
    }
    m_VertexDataValid = 0;
}

void Light::SetType(int type)
{
    m_Type = type;
    m_VertexDataValid = 0;
    Precalc();
    // A new type makes the manager work out the main light afresh, while the colour and intensity
    // setters only put this light forward for consideration.
    if (IsInLightManager())
        if (LightManager* manager = GetLightManagerPtr())
            manager->RecalculateMainLight();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexDataValid = 0;
    Precalc();
    if (IsInLightManager())
        if (LightManager* manager = GetLightManagerPtr())
            manager->ConsiderMainLight(*this);
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = std::min(std::max(intensity, 0.0f), 8.0f);
    m_VertexDataValid = 0;
    Precalc();
    if (IsInLightManager())
        if (LightManager* manager = GetLightManagerPtr())
            manager->ConsiderMainLight(*this);
}

void Light::SetRange(float range)
{
    m_Range = std::max(range, 0.0f);
    m_VertexDataValid = 0;
    Precalc();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = std::max(std::min(angle, 179.0f), 1.0f);
    m_VertexDataValid = 0;
    Precalc();
}

void Light::SetDrawHalo(bool draw)
{
    m_DrawHalo = draw ? 1 : 0;
    UpdateHalo();
}

// Converts half the full cone angle to radians. For 30 degrees, h is 15 degrees or about 0.262,
// giving a cotangent of about 3.732 and an inverse cosine of about 1.035.
void Light::ComputeSpotFactors()
{
    float h = m_SpotAngle * 0.5f / 360.0f * 2.0f * float(M_PI);
    m_CotanHalfSpotAngle = std::cos(h) / std::sin(h);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(h);
}

// Recomputes the derived state other than the pose and the cached record, which callers handle. It
// may create or delete the halo and flare, so it is more than a calculation.
void Light::Precalc()
{
    Texture* cookie = m_Cookie.Resolve();
    switch (m_Type)
    {
        case kLightSpot:
        {
            // A spot light without its own cookie uses the one from the render settings; with
            // neither, the texture is null.
            Texture* t = cookie;
            if (t == nullptr)
                if (RenderSettings* settings = GetRenderSettingsPtr())
                    t = settings->GetSpotCookie();
            m_AttenuationTexture = PPtr<Texture>(t);
            m_CookieMode = 0;
            m_KeywordIndex = kKeywordSpot;
            break;
        }
        case kLightPoint:
            m_AttenuationTexture = PPtr<Texture>(cookie != nullptr ? cookie : GetBuiltinAttenuationTexture());
            m_CookieMode = 1;
            m_KeywordIndex = cookie != nullptr ? kKeywordPointCookie : kKeywordPoint;
            break;
        case kLightDirectional:
            m_AttenuationTexture = PPtr<Texture>(cookie);
            // Mode 2 projects a cookie, while mode 3 has none and needs no light matrix.
            m_CookieMode = cookie != nullptr ? 2 : 3;
            m_KeywordIndex = cookie != nullptr ? kKeywordDirectionalCookie : kKeywordDirectional;
            break;
        // Area lights come here and keep the texture, cookie mode and keyword they had.
        default:
            break;
    }
    ColorRGBAf c = GammaToActiveColorSpace(m_Color);
    // Intensity multiplies after the colour space conversion, so it scales linearly in the space
    // used for rendering. Alpha is scaled too.
    m_ConvertedColor = ColorRGBAf(c.r * m_Intensity, c.g * m_Intensity, c.b * m_Intensity, c.a * m_Intensity);
    ComputeSpotFactors();
    UpdateHalo();
    // Has to follow the colour calculation, because the flare is drawn with m_ConvertedColor.
    UpdateFlare();
}

// Area lights count as baked only, whatever the stored mode. For other types an Auto light that
// was not baked is reported as realtime only.
int Light::GetLightmappingForRender() const
{
    if (m_Type == kLightArea)
        return kLightmappingBakedOnly;
    return m_ActuallyLightmapped ? m_Lightmapping : kLightmappingRealtimeOnly;
}

// Tests only the reach of the light: colour and intensity play no part, and directional and area
// lights pass regardless.
bool Light::HasVisibleEffect() const
{
    switch (m_Type)
    {
        case kLightSpot: return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
        case kLightPoint: return m_Range >= 1e-8f;
        default: return true;
    }
}

// With range 10 and a distance of 5, sqrDistance is 25 and the result is 1 / (1 + 25 x 0.25),
// about 0.14.
float Light::AttenuateApprox(float sqrDistance) const
{
    return 1.0f / (1.0f + sqrDistance * QuadAttenuationForRange(m_Range));
}

void Light::ComputeVertexLightData(LightVertexData& out) const
{
    out.type = m_Type;
    Vector3f forward = GetForward();
    switch (m_Type)
    {
        case kLightSpot:
            out.position[0] = m_WorldPosition.x; out.position[1] = m_WorldPosition.y;
            out.position[2] = m_WorldPosition.z; out.position[3] = 1.0f;
            out.spotDirection[0] = forward.x; out.spotDirection[1] = forward.y;
            out.spotDirection[2] = forward.z; out.spotDirection[3] = 0.0f;
            out.quadAtten = QuadAttenuationForRange(m_Range);
            out.spotAngle = m_SpotAngle;
            break;
        case kLightDirectional:
            // A directional light stores its axis in position with w = 0, where the other two
            // types store a point with w = 1. A spotAngle of -1 marks a record without a cone.
            out.position[0] = forward.x; out.position[1] = forward.y;
            out.position[2] = forward.z; out.position[3] = 0.0f;
            out.spotDirection[0] = 1.0f; out.spotDirection[1] = out.spotDirection[2] = out.spotDirection[3] = 0.0f;
            out.quadAtten = 0.0f;
            out.spotAngle = -1.0f;
            break;
        case kLightPoint:
            out.position[0] = m_WorldPosition.x; out.position[1] = m_WorldPosition.y;
            out.position[2] = m_WorldPosition.z; out.position[3] = 1.0f;
            out.spotDirection[0] = 1.0f; out.spotDirection[1] = out.spotDirection[2] = out.spotDirection[3] = 0.0f;
            out.quadAtten = QuadAttenuationForRange(m_Range);
            out.spotAngle = -1.0f;
            break;
        // Area lights fill in only type, colour and range; the remaining fields keep what the
        // caller had in them.
        case kLightArea:
            break;
        default:
            ErrorStringWithInstanceID("Unsupported light type", GetInstanceID());
            break;
    }
    out.color[0] = m_ConvertedColor.r; out.color[1] = m_ConvertedColor.g;
    out.color[2] = m_ConvertedColor.b; out.color[3] = m_ConvertedColor.a;
    out.range = m_Range;
}

void Light::SetupVertexLight(int index)
{
    if (!m_VertexDataValid)
    {
        ComputeVertexLightData(m_CachedVertexData);
        m_VertexDataValid = 1;
    }
    // The copy below is bytewise and this checks only the total size, so field order and types
    // must be kept the same in both structs by hand.
    static_assert(sizeof(LightVertexData) == sizeof(VertexLightData), "light record layout");
    VertexLightData data;
    std::memcpy(&data, &m_CachedVertexData, sizeof(data));
    GetGfxDevice().SetLight(index, data);
}

void Light::SetLightKeyword()
{
    ShaderKeywordSet& keywords = CurrentShaderKeywords();
    // Clears indices 0 to 4 first, so the keyword of a light set up earlier does not stay on
    // beside this one. Enabling has to come after the loop.
    for (int k = 0; k < 5; ++k)
        keywords.Disable(k);
    keywords.Enable(m_KeywordIndex);
}

void Light::SetupColorAndCookie(float factor)
{
    const ColorRGBAf& c = m_ConvertedColor;
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(
        kShaderVecLightColor0, Vector4f(c.r * factor, c.g * factor, c.b * factor, c.a * factor));
    static const int kLightTexture0 = FastPropertyName::InternName("_LightTexture0");
    // With no texture, as for a directional light without a cookie, the global property keeps its
    // earlier value.
    if (Texture* texture = m_AttenuationTexture.Resolve())
        if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties())
            global->SetTexture(kLightTexture0, texture->GetTextureID(), texture->GetDimension(), texture->GetDataWidth(),
                               texture->GetDataHeight());
}

// Builds the matrix from world space to the space in which the light texture is looked up.
// Products apply right to left, so the world-to-light step comes first. In mode 3 the output is
// left as the caller passed it.
void Light::ComputeLightMatrix(Matrix4x4f& out) const
{
    Matrix4x4f scale;
    switch (m_CookieMode)
    {
        case 0:
        {
            scale.SetScale(Vector3f(1.0f / m_Range, 1.0f / m_Range, 1.0f / m_Range));
            Matrix4x4f p;
            p.SetIdentity();
            // Makes w = z x 2 tan(half angle), so dividing by w maps the cone's edge to 0.5 at any
            // depth. At a 90 degree angle the cotangent is 1 and w = 2z; a point on the edge has x
            // = z, giving x / w = 0.5.
            p.Get(3, 0) = 0; p.Get(3, 1) = 0; p.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle; p.Get(3, 3) = 0;
            Matrix4x4f sw;
            MultiplyMatrices4x4(scale, m_World2Local, sw);
            MultiplyMatrices4x4(p, sw, out);
            break;
        }
        case 1:
            // Distances become fractions of the range: with range 10, a point 5 units away ends up
            // at length 0.5.
            scale.SetScale(Vector3f(1.0f / m_Range, 1.0f / m_Range, 1.0f / m_Range));
            MultiplyMatrices4x4(scale, m_World2Local, out);
            break;
        case 2:
        {
            // Flattens z and maps one cookie width to 0..1 around the light's axis. With size 10,
            // local x of -5 becomes -0.5 and then 0 after the shift, and x of 5 becomes 1.
            scale.SetScale(Vector3f(1.0f / m_CookieSize, 1.0f / m_CookieSize, 0.0f));
            Matrix4x4f t;
            t.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
            Matrix4x4f sw;
            MultiplyMatrices4x4(scale, m_World2Local, sw);
            MultiplyMatrices4x4(t, sw, out);
            break;
        }
        default:
            break;
    }
}

// Creates, updates or deletes the halo to match the current state, so it can be called repeatedly.
// A halo exists only while drawing is on and the object and component are active.
void Light::UpdateHalo()
{
    HaloManager* halos = GetHaloManagerPtr();
    Ordel::GameObject* go = GetGameObjectPtr();
    if (m_DrawHalo && go != nullptr && go->IsActive() && GetEnabled() && halos != nullptr)
    {
        RenderSettings* settings = GetRenderSettingsPtr();
        float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
        if (m_HaloHandle == 0)
            m_HaloHandle = halos->AddHalo();
        // Alpha is part of k, so it dims the colour channels and enters the halo's own alpha
        // squared. The unconverted m_Color is used here, not the render colour.
        float k = strength * m_Intensity * m_Color.a;
        ColorRGBAf c(m_Color.r * k, m_Color.g * k, m_Color.b * k, m_Color.a * k);
        // Clamping comes before the cast because bright lights exceed 1, and the added 0.5 rounds
        // to nearest: 0.5 x 255 + 0.5 gives 128.
        ColorRGBA32 c32(UInt8(std::min(std::max(c.r, 0.0f), 1.0f) * 255.0f + 0.5f),
                        UInt8(std::min(std::max(c.g, 0.0f), 1.0f) * 255.0f + 0.5f),
                        UInt8(std::min(std::max(c.b, 0.0f), 1.0f) * 255.0f + 0.5f),
                        UInt8(std::min(std::max(c.a, 0.0f), 1.0f) * 255.0f + 0.5f));
        halos->UpdateHalo(m_HaloHandle, m_WorldPosition, c32, strength * m_Range, 1u << go->GetLayer());
    }
    else if (m_HaloHandle != 0)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        // Cleared even when the manager is gone, so a stale handle is not used later.
        m_HaloHandle = 0;
    }
}

void Light::SetFlare(Flare* flare)
{
    m_Flare = PPtr<Flare>(flare);
    UpdateFlare();
}

// Follows the same create, update or delete pattern as UpdateHalo, with -1 as the empty handle
// because 0 is not treated as empty here.
void Light::UpdateFlare()
{
    Flare* flare = m_Flare.Resolve();
    Ordel::GameObject* go = GetGameObjectPtr();
    if (flare != nullptr && go != nullptr && go->IsActive() && GetEnabled())
    {
        FlareManager& flares = FlareManager::Get();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        RenderSettings* settings = GetRenderSettingsPtr();
        bool directional = m_Type == kLightDirectional;
        // A directional light has no meaningful position, so its forward axis is passed in that
        // argument and the flag tells the two apart.
        flares.UpdateFlare(m_FlareHandle, flare, directional ? GetForward() : m_WorldPosition, directional,
                           settings != nullptr ? settings->GetFlareStrength() : 1.0f, m_ConvertedColor,
                           1u << go->GetLayer(), 6u);
    }
    else if (m_FlareHandle != -1)
    {
        FlareManager::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

IMPLEMENT_CLASS_INIT_ONLY(Light)
IMPLEMENT_OBJECT_SERIALIZE(Light)
