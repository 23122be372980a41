/*
 * Holds a scene's fog, ambient, halo and flare values and pushes them to the graphics device, the
 * global shader properties and the lights. PostLoad applies the fog and halo texture, after which
 * changes to fog values go through ApplyFog and changes to halo or flare strength refresh the
 * lights. The fog mode is also kept in a file-level variable that shader code reads through a
 * callback, so the last settings object to run ApplyFog decides it. Ambient light is converted to
 * the active colour space whenever it is asked for.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLabRuntime.h"

#include <algorithm>
#include <cmath>

namespace
{
int gSceneFogMode = 0;
}

int GetSceneFogMode()
{
    return gSceneFogMode;
}

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_Fog(0), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f), m_FogMode(3), m_FogDensity(0.01f),
      m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f), m_AmbientLight(0.2f, 0.2f, 0.2f, 1.0f), m_HaloStrength(0.5f),
      m_FlareStrength(1.0f)
{
    // The callback is a free function that reads a file-level variable, so it does not depend on
    // this object staying alive.
    ShaderLang::SetSceneFogModeFunc(&GetSceneFogMode);
}

RenderSettings::~RenderSettings() {}

template<class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", kSimpleEditorMask | kTreatIntegerValueAsBoolean);
    // m_Fog is a single byte, so the stream is aligned before the wider fields that follow.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kSimpleEditorMask);
    transfer.Transfer(m_FogMode, "m_FogMode", kSimpleEditorMask);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kSimpleEditorMask);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kSimpleEditorMask);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kSimpleEditorMask);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kSimpleEditorMask);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kSimpleEditorMask);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

// Restores the constructor's defaults, so a default changed in one place must be changed in the
// other. These assignments touch fields only; ApplyFog and ApplyHaloTexture carry the values
// further.
void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = 0;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_FogMode = 3;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_SkyboxMaterial = PPtr<Ordel::Material>();
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Brings loaded values into 0..1: a density of 1.5 becomes 1 and -0.2 becomes 0.
    m_FogDensity = std::min(std::max(m_FogDensity, 0.0f), 1.0f);
    m_HaloStrength = std::min(std::max(m_HaloStrength, 0.0f), 1.0f);
}

void RenderSettings::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The name is interned once, on the first call, and the ID is reused by later loads.
    static const int kLightTextureB0 = FastPropertyName::InternName("_LightTextureB0");
    if (Texture2D* attenuation = GetBuiltinAttenuationTexture())
        if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties())
            global->SetTexture(kLightTextureB0, attenuation->GetTextureID(), attenuation->GetDimension(),
                               attenuation->GetDataWidth(), attenuation->GetDataHeight());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDevice())
        GetGfxDevice().DisableLights(0);
    // The refresh walks the lights in memory, and is left out when the mode carries the
    // load-from-file flag.
    if ((mode & kPostLoadFromFile) == 0)
        UpdateAllLightHalosAndFlares();
}

void RenderSettings::ApplyFog()
{
    if (IsGfxDevice())
    {
        BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
        // Each scalar is repeated in all four components, so a shader can read it from whichever
        // one it likes.
        p.SetVectorParam(kShaderVecFogStart, Vector4f(m_LinearFogStart, m_LinearFogStart, m_LinearFogStart, m_LinearFogStart));
        p.SetVectorParam(kShaderVecFogEnd, Vector4f(m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd));
        p.SetVectorParam(kShaderVecFogDensity, Vector4f(m_FogDensity, m_FogDensity, m_FogDensity, m_FogDensity));
        ColorRGBAf c = GammaToActiveColorSpace(m_FogColor);
        p.SetVectorParam(kShaderVecFogColor, Vector4f(c.r, c.g, c.b, c.a));
    }
    // This runs even without a device. m_FogMode survives while fog is off: with mode 3, clearing
    // m_Fog publishes 0 and setting it again publishes 3.
    gSceneFogMode = m_Fog ? m_FogMode : 0;
}

void RenderSettings::GetAmbientInActiveSpace(float out[3]) const
{
    ColorRGBAf c = GammaToActiveColorSpace(m_AmbientLight);
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}

void RenderSettings::SetupAmbient()
{
    ColorRGBAf c = GammaToActiveColorSpace(m_AmbientLight);
    // All four channels are halved here, alpha included, so a converted 0.4 is sent as 0.2.
    // GetAmbientInActiveSpace returns the unhalved values. The device is used without a check, so
    // one must exist.
    const float ambient[4] = { c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f };
    GetGfxDevice().SetAmbient(ambient);
}

void RenderSettings::ApplyHaloTexture()
{
    static const int kHaloFalloff = FastPropertyName::InternName("_HaloFalloff");
    Texture2D* texture = m_HaloTexture.Resolve();
    // An unset or unresolvable reference falls back to the built-in texture; if that is missing
    // too, the property keeps its previous binding.
    if (texture == nullptr)
        texture = GetBuiltinHaloTexture();
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
    if (texture != nullptr && global != nullptr)
        global->SetTexture(kHaloFalloff, texture->GetTextureID(), texture->GetDimension(), texture->GetDataWidth(),
                           texture->GetDataHeight());
}

Texture2D* RenderSettings::GetSpotCookie()
{
    if (Texture2D* cookie = m_SpotCookie.Resolve())
        return cookie;
    // The built-in "Soft.psd", looked up once and remembered by instance ID.
    static int softID = 0;
    // Keeping an ID instead of a pointer means an unloaded texture is simply not found and gets
    // looked up again. A failed lookup stores 0, so the next call retries.
    if (Texture2D* soft = dynamic_pptr_cast<Texture2D>(Object::FindLoadedObject(softID)))
        return soft;
    Texture2D* soft = dynamic_pptr_cast<Texture2D>(GetBuiltinResourceManager().GetResource(ClassID(Texture2D), "Soft.psd"));
    softID = soft != nullptr ? soft->GetInstanceID() : 0;
    return soft;
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Squared exponential falloff: 0 means no fog and values near 1 mean full fog. With density
    // 0.01, distance 100 gives x = 1 and a factor of about 0.63.
    float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

Ordel::Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial.Resolve();
}

void RenderSettings::SetSkyboxMaterial(Ordel::Material* material)
{
    m_SkyboxMaterial = PPtr<Ordel::Material>(material);
}

void RenderSettings::SetHaloStrength(float s)
{
    m_HaloStrength = s;
    UpdateAllLightHalosAndFlares();
}

void RenderSettings::SetFlareStrength(float s)
{
    m_FlareStrength = s;
    UpdateAllLightHalosAndFlares();
}

void RenderSettings::UpdateAllLightHalosAndFlares()
{
    std::vector<Object*> lights;
    Object::FindAllDerivedObjects(ClassID(Light), &lights);
    for (Object* o : lights)
    {
        // The cast relies on the search above having returned only objects of class Light or
        // derived from it.
        static_cast<Light*>(o)->UpdateHalo();
        static_cast<Light*>(o)->UpdateFlare();
    }
}

RenderSettings* GetRenderSettingsPtr()
{
    return dynamic_pptr_cast<RenderSettings>(GetGlobalManagerPtr(ManagerContext::kRenderSettings));
}

LightManager* GetLightManagerPtr()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    // The light manager is a member of the settings object, so this pointer must not be kept
    // beyond that object's lifetime.
    return settings != nullptr ? &settings->GetLightManager() : nullptr;
}

IMPLEMENT_CLASS(RenderSettings)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)
