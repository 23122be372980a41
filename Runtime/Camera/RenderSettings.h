#pragma once

// The per-scene lighting environment (class 104, managers table slot 19):
// fog, ambient light, sky-box material, halo and flare strengths. It owns the
// scene's light manager.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Math/Color.h"

namespace Ordel
{
class Material;
}
class Texture2D;

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderSettings)

    RenderSettings(MemLabelId label, ObjectCreationMode mode);
    ~RenderSettings() override;

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;

    void ApplyFog();
    // Binds the halo falloff texture (the built-in one when none is set) as "_HaloFalloff".
    void ApplyHaloTexture();
    // m_SpotCookie, else the built-in "Soft.psd", else null.
    Texture2D* GetSpotCookie();
    // The ambient colour, in the active colour space and halved, to the device.
    void SetupAmbient();
    // The ambient colour in the active colour space (rgb).
    void GetAmbientInActiveSpace(float out[3]) const;
    float CalcFogFactor(float distance) const;

    bool GetFog() const { return m_Fog != 0; }
    void SetFog(bool fog) { m_Fog = fog ? 1 : 0; ApplyFog(); }
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode) { m_FogMode = mode; ApplyFog(); }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& c) { m_FogColor = c; ApplyFog(); }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float d) { m_FogDensity = d; ApplyFog(); }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float v) { m_LinearFogStart = v; ApplyFog(); }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float v) { m_LinearFogEnd = v; ApplyFog(); }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& c) { m_AmbientLight = c; ApplyFog(); }
    Ordel::Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(Ordel::Material* material);
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float s);
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float s);
    void UpdateAllLightHalosAndFlares();

    LightManager& GetLightManager() { return m_LightManager; }

private:
    LightManager m_LightManager;
    UInt8 m_Fog;
    ColorRGBAf m_FogColor;
    int m_FogMode;
    float m_FogDensity;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    ColorRGBAf m_AmbientLight;
    PPtr<Ordel::Material> m_SkyboxMaterial;
    float m_HaloStrength;
    float m_FlareStrength;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

RenderSettings* GetRenderSettingsPtr();
// The scene fog mode the shader passes read: 0 none, else 1..3.
int GetSceneFogMode();
