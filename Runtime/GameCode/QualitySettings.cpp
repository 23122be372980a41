/*
 * Keeps a list of named quality levels and pushes the current one to other subsystems through a
 * table of function pointers. Loading repairs the list, takes the index from the player
 * preferences and applies that level; SetCurrentIndex stores a new index and applies it against
 * the previous one. The single-field setters edit the current level in place and then reapply it,
 * rebuild the display surface or just store the value, depending on the field. Code that indexes
 * the list relies on a non-empty list and an index in range, which CheckConsistency restores.
 */
#include "Runtime/GameCode/QualitySettings.h"

#include "Runtime/GameCode/PlayerPrefs.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
// One table shared by the whole process. It starts with null pointers, so applying a level before
// SetHooks runs calls nothing.
QualitySettings::Hooks gHooks = {};
const char* const kQualityPreference = "OrdelGraphicsQuality";
// Index into the list built by MakeDefaultLevels, where 3 is "Good"; reordering those levels means
// changing this too.
const int kDefaultQualityIndex = 3;

// Maps any integer to 1, 2 or 4, rounding down between them: 3 becomes 2, 9 becomes 4 and -5
// becomes 1.
int ClampPowerOfTwoChoice(int value)
{
    if (value < 1)
        return 1;
    if (value > 4)
        return 4;
    return value == 3 ? 2 : value;
}

QualitySettings::QualitySetting MakeLevel(const char* name, int lights, int shadows, int resolution, int cascades,
                                          float distance, int weights, int texture, int aniso, int aa, bool softParticles,
                                          bool softVegetation, int vsync, float lodBias)
{
    QualitySettings::QualitySetting level;
    level.name = name;
    level.pixelLightCount = lights;
    level.shadows = shadows;
    level.shadowResolution = resolution;
    // Shadow projection and, below, the maximum LOD level are not parameters: all the default
    // levels share the values 1 and 0.
    level.shadowProjection = 1;
    level.shadowCascades = cascades;
    level.shadowDistance = distance;
    level.blendWeights = weights;
    level.textureQuality = texture;
    level.anisotropicTextures = aniso;
    level.antiAliasing = aa;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.vSyncCount = vsync;
    level.lodBias = lodBias;
    level.maximumLODLevel = 0;
    return level;
}
} // namespace

template<class TransferFunction>
void QualitySettings::QualitySetting::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(pixelLightCount);
    TRANSFER(shadows);
    TRANSFER(shadowResolution);
    TRANSFER(shadowProjection);
    TRANSFER(shadowCascades);
    TRANSFER(shadowDistance);
    TRANSFER(blendWeights);
    TRANSFER(textureQuality);
    TRANSFER(anisotropicTextures);
    TRANSFER(antiAliasing);
    TRANSFER(softParticles);
    TRANSFER(softVegetation);
    // The two bools before this take one byte each, so the stream is realigned before the next
    // int. Moving or adding fields around this point changes the serialized layout.
    transfer.Align();
    TRANSFER(vSyncCount);
    TRANSFER(lodBias);
    TRANSFER(maximumLODLevel);
}

// Replaces the whole table, so a field left null in the argument drops a hook set earlier. Nothing
// is reapplied here; new hooks see a level at the next ApplySettings.
void QualitySettings::SetHooks(const Hooks& hooks)
{
    gHooks = hooks;
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_CurrentQuality(kDefaultQualityIndex), m_StrippedMaximumLODLevel(0)
{
    MakeDefaultLevels();
}

template<class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
    transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

void QualitySettings::MakeDefaultLevels()
{
    // Clearing first makes repeated calls give the same six levels. The current index is left
    // alone, so callers set or clamp it themselves.
    m_QualitySettings.clear();
    //                                 name        lights shadows res casc dist weights tex aniso aa softP  softV  vsync lod
    m_QualitySettings.push_back(MakeLevel("Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, 0, 0.3f));
    m_QualitySettings.push_back(MakeLevel("Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, 0, 0.4f));
    m_QualitySettings.push_back(MakeLevel("Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, 0, 0.7f));
    m_QualitySettings.push_back(MakeLevel("Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, 1, 1.0f));
    m_QualitySettings.push_back(MakeLevel("Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, 1, 1.5f));
    m_QualitySettings.push_back(MakeLevel("Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, 1, 2.0f));
}

void QualitySettings::Reset()
{
    Super::Reset();
    MakeDefaultLevels();
    m_CurrentQuality = kDefaultQualityIndex;
    m_StrippedMaximumLODLevel = 0;
}

// Forces each numeric field into its valid set without rejecting the level, so a damaged or
// hand-edited asset still loads. The name and the two bools have no invalid values and are not
// touched.
void QualitySettings::ClampLevel(QualitySetting& level)
{
    level.pixelLightCount = std::max(level.pixelLightCount, 0);
    level.shadows = std::min(std::max(level.shadows, 0), 2);
    level.shadowResolution = std::min(std::max(level.shadowResolution, 0), 3);
    level.shadowProjection = std::min(std::max(level.shadowProjection, 0), 1);
    level.shadowCascades = ClampPowerOfTwoChoice(level.shadowCascades);
    level.blendWeights = ClampPowerOfTwoChoice(level.blendWeights);
    // The negated comparison also catches NaN, for which every ordered comparison is false; a
    // plain "< 0" test would let it through. The LOD bias below uses the same form.
    if (!(level.shadowDistance >= 0.0f))
        level.shadowDistance = 0.0f;
    level.textureQuality = std::min(std::max(level.textureQuality, 0), 3);
    level.anisotropicTextures = std::min(std::max(level.anisotropicTextures, 0), 3);
    // Rounds down to a supported sample count: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
    if (level.antiAliasing <= 1)
        level.antiAliasing = 0;
    else if (level.antiAliasing <= 3)
        level.antiAliasing = 2;
    else if (level.antiAliasing <= 7)
        level.antiAliasing = 4;
    else
        level.antiAliasing = 8;
    level.vSyncCount = std::min(std::max(level.vSyncCount, 0), 2);
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = std::min(std::max(level.maximumLODLevel, 0), 7);
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Must come before the index clamp: with an empty list the upper bound would be -1 and the
    // index would point outside the list.
    if (m_QualitySettings.empty())
        MakeDefaultLevels();
    for (QualitySetting& level : m_QualitySettings)
        ClampLevel(level);
    m_CurrentQuality = std::min(std::max(m_CurrentQuality, 0), int(m_QualitySettings.size()) - 1);
}

void QualitySettings::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The list and the loaded index have to be valid first, because the index is the fallback when
    // no preference is stored and the list size bounds the stored one.
    CheckConsistency();
    int index = PlayerPrefs::GetInt(kQualityPreference, m_CurrentQuality);
    // The preference may come from a project state with more levels, so it is clamped again: a
    // stored 7 with six levels selects 5.
    m_CurrentQuality = std::min(std::max(index, 0), int(m_QualitySettings.size()) - 1);
    // -1 means there is no previous level to compare with, so the display surface is not rebuilt.
    ApplySettings(-1, false);
}

void QualitySettings::SetCurrentIndex(int index, bool applyExpensiveChanges)
{
    // Read before the index is overwritten, since ApplySettings needs the old level to see whether
    // anti-aliasing or vsync changed.
    int previous = m_CurrentQuality;
    m_CurrentQuality = std::min(std::max(index, 0), int(m_QualitySettings.size()) - 1);
    // Stores the clamped index and not the argument, so asking for 9 with six levels saves 5.
    PlayerPrefs::SetInt(kQualityPreference, m_CurrentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& current = GetCurrent();
    if (gHooks.setGlobalAnisotropicFiltering != nullptr)
        gHooks.setGlobalAnisotropicFiltering(current.anisotropicTextures);
    if (gHooks.setMasterTextureLimit != nullptr)
        gHooks.setMasterTextureLimit(current.textureQuality, true);
    int maximumLOD = current.maximumLODLevel;
    // While playing, the stripped level acts as a lower bound: a quality level of 0 with a
    // stripped level of 2 passes 2 to the hook. Outside play mode the level's own value is used.
    if (IsPlaying() && m_StrippedMaximumLODLevel > maximumLOD)
        maximumLOD = m_StrippedMaximumLODLevel;
    if (gHooks.setLODSettings != nullptr)
        gHooks.setLODSettings(current.lodBias, maximumLOD);

    // The range check covers both the -1 from callers without a previous level and an old index
    // that no longer fits the list.
    if (applyExpensiveChanges && previousIndex >= 0 && previousIndex < int(m_QualitySettings.size()))
    {
        const QualitySetting& previous = m_QualitySettings[previousIndex];
        if (previous.antiAliasing != current.antiAliasing || previous.vSyncCount != current.vSyncCount)
            RebuildDisplaySurface();
    }
}

void QualitySettings::RebuildDisplaySurface()
{
    if (gHooks.rebuildDisplaySurface != nullptr)
        gHooks.rebuildDisplaySurface();
}

// Compares the raw argument with the stored value and clamps only afterwards through
// CheckConsistency. Passing 3 stores 2, so passing 3 again does not return early and applies the
// level once more. The change stays in the in-memory level; the preference holds just the index.
void QualitySettings::SetBlendWeights(int value)
{
    if (m_QualitySettings[m_CurrentQuality].blendWeights == value)
        return;
    m_QualitySettings[m_CurrentQuality].blendWeights = value;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetMaximumLODLevel(int value)
{
    if (m_QualitySettings[m_CurrentQuality].maximumLODLevel == value)
        return;
    m_QualitySettings[m_CurrentQuality].maximumLODLevel = value;
    CheckConsistency();
    ApplySettings(-1, false);
}

void QualitySettings::SetLODBias(float value)
{
    if (m_QualitySettings[m_CurrentQuality].lodBias == value)
        return;
    m_QualitySettings[m_CurrentQuality].lodBias = value;
    CheckConsistency();
    ApplySettings(-1, false);
}

// Anti-aliasing and vsync reach the screen through the display surface and not through
// ApplySettings, so these two setters request the rebuild directly, and do so even if clamping
// brings back the old value.
void QualitySettings::SetAntiAliasing(int value)
{
    if (m_QualitySettings[m_CurrentQuality].antiAliasing == value)
        return;
    m_QualitySettings[m_CurrentQuality].antiAliasing = value;
    CheckConsistency();
    RebuildDisplaySurface();
}

void QualitySettings::SetVSyncCount(int value)
{
    if (m_QualitySettings[m_CurrentQuality].vSyncCount == value)
        return;
    m_QualitySettings[m_CurrentQuality].vSyncCount = value;
    CheckConsistency();
    RebuildDisplaySurface();
}

void QualitySettings::SetPixelLightCount(int value)
{
    // Clamped here because this setter calls neither CheckConsistency nor a hook; readers get the
    // new count from the current level.
    m_QualitySettings[m_CurrentQuality].pixelLightCount = std::max(value, 0);
}

void QualitySettings::SetSoftVegetation(bool value)
{
    m_QualitySettings[m_CurrentQuality].softVegetation = value;
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetGlobalManagerPtr(ManagerContext::kQualitySettings));
}

// For callers that need the manager to exist; code that may run without it uses the pointer form
// and tests for null.
QualitySettings& GetQualitySettings()
{
    QualitySettings* manager = GetQualitySettingsPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)
