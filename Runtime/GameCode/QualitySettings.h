#pragma once

// The quality settings (class 47, global manager slot 12): a list of named
// quality levels and the current one. The current level is kept in the
// player preferences under "OrdelGraphicsQuality".

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <string>
#include <vector>

enum { CLASS_QualitySettings = 47 };

class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(QualitySettings)

    struct QualitySetting
    {
        DECLARE_SERIALIZE_NO_PPTR(QualitySetting)

        std::string name;
        int pixelLightCount = 0;
        int shadows = 0;            // 0 none, 1 hard, 2 soft
        int shadowResolution = 0;   // 0..3
        int shadowProjection = 1;   // 0..1
        int shadowCascades = 1;     // 1, 2 or 4
        float shadowDistance = 15.0f;
        int blendWeights = 1;       // bones per vertex: 1, 2 or 4
        int textureQuality = 0;     // mipmaps skipped: 0..3
        int anisotropicTextures = 0; // 0..3
        int antiAliasing = 0;       // 0, 2, 4 or 8 samples
        bool softParticles = false;
        bool softVegetation = false;
        int vSyncCount = 0;         // 0..2
        float lodBias = 1.0f;
        int maximumLODLevel = 0;    // 0..7
    };

    // Where applying a level reaches the graphics, LOD and screen subsystems;
    // each may be null while that subsystem is not part of the player.
    struct Hooks
    {
        void (*setGlobalAnisotropicFiltering)(int level);
        void (*setMasterTextureLimit)(int limit, bool uploadTextures);
        // The LOD registry's bias and maximum level (skipped without a registry).
        void (*setLODSettings)(float lodBias, int maximumLODLevel);
        // Requests the current resolution again (anti-aliasing or vsync changed).
        void (*rebuildDisplaySurface)();
    };
    static void SetHooks(const Hooks& hooks);

    QualitySettings(MemLabelId label, ObjectCreationMode mode);

    // The six default levels, "Good" current.
    void Reset() override;
    // Fills the defaults when the list is empty, clamps every level and the index.
    void CheckConsistency() override;
    // The current level from the preferences (the loaded one by default),
    // clamped, then applied.
    void PostLoad(int mode) override;

    int GetQualitySettingsCount() const { return int(m_QualitySettings.size()); }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    const QualitySetting& GetQualityForIndex(int index) const { return m_QualitySettings[index]; }
    std::vector<QualitySetting>& GetQualitySettings() { return m_QualitySettings; }
    int GetCurrentIndex() const { return m_CurrentQuality; }
    // Clamps, makes current, stores the preference, applies against the previous level.
    void SetCurrentIndex(int index, bool applyExpensiveChanges);
    // Applies the current level; with applyExpensiveChanges the display
    // surface is rebuilt when anti-aliasing or vsync differ from the previous level.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    // Requests the current resolution again.
    void RebuildDisplaySurface();

    // Setters of fields of the current level.
    void SetBlendWeights(int value);
    void SetMaximumLODLevel(int value);
    void SetLODBias(float value);
    void SetAntiAliasing(int value);
    void SetVSyncCount(int value);
    void SetPixelLightCount(int value);
    void SetSoftVegetation(bool value);

    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }

    // Clamps one level's fields to their valid values.
    static void ClampLevel(QualitySetting& level);

private:
    void MakeDefaultLevels();

    std::vector<QualitySetting> m_QualitySettings;
    int m_CurrentQuality;
    int m_StrippedMaximumLODLevel;
};

QualitySettings* GetQualitySettingsPtr();
QualitySettings& GetQualitySettings();
