// Internal calls of PlayerPrefs and QualitySettings.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/Mono/MonoUtility.h"

// Forwards script calls for stored preferences to PlayerPrefs and calls for quality options to the
// engine's quality settings. Preference calls convert managed strings to native ones on the way
// in, and GetString converts its result back. Quality getters mostly read a field of the level
// that CurrentLevel() finds at that moment, while most setters go through a QualitySettings
// method. The texture limit, anisotropic filtering, queued frames and colour space are the
// exceptions: they come from global functions, the graphics device or the player settings. Two
// tables at the end list the calls, and each has its own Append function.
MonoBoolean OrdelEngine_PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    return PlayerPrefs::SetInt(ScriptingStringToString(key), value);
}

// The outcome of the store goes back as the return value. Nothing is raised here when it is false,
// so the managed side has to look at it.
MonoBoolean OrdelEngine_PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    return PlayerPrefs::SetFloat(ScriptingStringToString(key), value);
}

// The doubled "Set" is part of the bound name. The entry in kPlayerPrefsCalls spells it the same
// way, so a rename has to change both.
MonoBoolean OrdelEngine_PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    return PlayerPrefs::SetString(ScriptingStringToString(key), ScriptingStringToString(value));
}

int OrdelEngine_PlayerPrefs_GetInt(MonoString* key, int defaultValue)
{
    // The default travels down with the key, so the choice between stored value and default is
    // made inside PlayerPrefs, not here.
    return PlayerPrefs::GetInt(ScriptingStringToString(key), defaultValue);
}

float OrdelEngine_PlayerPrefs_GetFloat(MonoString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringToString(key), defaultValue);
}

MonoString* OrdelEngine_PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    // The default is converted to a native string and the answer is built as a new managed string.
    // A script that gets its default back should therefore compare the text, not the reference.
    return CreateScriptingStringFromStd(
        PlayerPrefs::GetString(ScriptingStringToString(key), ScriptingStringToString(defaultValue)));
}

MonoBoolean OrdelEngine_PlayerPrefs_HasKey(MonoString* key)
{
    return PlayerPrefs::HasKey(ScriptingStringToString(key));
}

void OrdelEngine_PlayerPrefs_DeleteKey(MonoString* key)
{
    PlayerPrefs::DeleteKey(ScriptingStringToString(key));
}

void OrdelEngine_PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

void OrdelEngine_PlayerPrefs_Save()
{
    // Scripts call this Save, while the native operation behind it is Sync.
    PlayerPrefs::Sync();
}

namespace
{
// Returns a reference into the list of levels, so that set_pixelLightCount can write in place. The
// reference belongs to the level that is current at the time of the call; fetch it again after a
// level change rather than keeping it. The current index must be a valid position in the list.
QualitySettings::QualitySetting& CurrentLevel()
{
    QualitySettings& settings = GetQualitySettings();
    return settings.GetQualitySettings()[settings.GetCurrentIndex()];
}
}

MonoArray* OrdelEngine_QualitySettings_get_names()
{
    QualitySettings& settings = GetQualitySettings();
    std::vector<std::string> names;
    names.reserve(settings.GetQualitySettingsCount());
    // Names are added in index order, so position i in the array is the number that
    // SetQualityLevel takes and GetQualityLevel returns.
    for (int i = 0; i < settings.GetQualitySettingsCount(); ++i)
        names.push_back(settings.GetQualityForIndex(i).name);
    return CreateScriptingStringArray(names);
}

int OrdelEngine_QualitySettings_GetQualityLevel()
{
    return GetQualitySettings().GetCurrentIndex();
}

void OrdelEngine_QualitySettings_SetQualityLevel(int index, MonoBoolean applyExpensiveChanges)
{
    // The index is passed on as the script gave it; any limit on its range is up to
    // SetCurrentIndex.
    GetQualitySettings().SetCurrentIndex(index, applyExpensiveChanges != 0);
}

void OrdelEngine_QualitySettings_IncreaseLevel(MonoBoolean applyExpensiveChanges)
{
    QualitySettings& settings = GetQualitySettings();
    // At the last level this asks for an index one past the end: with 6 levels and index 5
    // current, it requests 6. What happens then is decided by SetCurrentIndex.
    settings.SetCurrentIndex(settings.GetCurrentIndex() + 1, applyExpensiveChanges != 0);
}

void OrdelEngine_QualitySettings_DecreaseLevel(MonoBoolean applyExpensiveChanges)
{
    QualitySettings& settings = GetQualitySettings();
    // The mirror case of IncreaseLevel: from level 0 this requests index -1 and leaves the outcome
    // to SetCurrentIndex.
    settings.SetCurrentIndex(settings.GetCurrentIndex() - 1, applyExpensiveChanges != 0);
}

int OrdelEngine_QualitySettings_get_pixelLightCount()
{
    return CurrentLevel().pixelLightCount;
}

// The only quality setter here that writes the level's field itself. A read straight afterwards
// returns the number exactly as written.
void OrdelEngine_QualitySettings_set_pixelLightCount(int value)
{
    // Stored as given; the next consistency check clamps it.
    CurrentLevel().pixelLightCount = value;
}

int OrdelEngine_QualitySettings_get_shadowProjection()
{
    return CurrentLevel().shadowProjection;
}

int OrdelEngine_QualitySettings_get_shadowCascades()
{
    return CurrentLevel().shadowCascades;
}

float OrdelEngine_QualitySettings_get_shadowDistance()
{
    return CurrentLevel().shadowDistance;
}

int OrdelEngine_QualitySettings_get_masterTextureLimit()
{
    // Read from the global function, not from the current level's fields, to match the setter
    // below.
    return GetMasterTextureLimit();
}

void OrdelEngine_QualitySettings_set_masterTextureLimit(int value)
{
    SetMasterTextureLimit(value, true);
}

int OrdelEngine_QualitySettings_get_anisotropicFiltering()
{
    // Also a global value, read and written without going through CurrentLevel().
    return GetGlobalAnisotropicFiltering();
}

void OrdelEngine_QualitySettings_set_anisotropicFiltering(int value)
{
    SetGlobalAnisotropicFiltering(value);
}

float OrdelEngine_QualitySettings_get_lodBias()
{
    return CurrentLevel().lodBias;
}

void OrdelEngine_QualitySettings_set_lodBias(float value)
{
    // The getter reads lodBias from the current level, so a script sees its new value only as far
    // as SetLODBias updates that level.
    GetQualitySettings().SetLODBias(value);
}

int OrdelEngine_QualitySettings_get_maximumLODLevel()
{
    return CurrentLevel().maximumLODLevel;
}

void OrdelEngine_QualitySettings_set_maximumLODLevel(int value)
{
    GetQualitySettings().SetMaximumLODLevel(value);
}

MonoBoolean OrdelEngine_QualitySettings_get_softVegetation()
{
    return CurrentLevel().softVegetation;
}

void OrdelEngine_QualitySettings_set_softVegetation(MonoBoolean value)
{
    // MonoBoolean is an integer type; the comparison turns any nonzero value into true.
    GetQualitySettings().SetSoftVegetation(value != 0);
}

// The answer comes from the device rather than from the level, so the test for a device has to
// precede GetGfxDevice().
int OrdelEngine_QualitySettings_get_maxQueuedFrames()
{
    // Without a graphics device nothing is queued.
    return IsGfxDevice() ? GetGfxDevice().GetMaxQueuedFrames() : 0;
}

int OrdelEngine_QualitySettings_get_vSyncCount()
{
    return CurrentLevel().vSyncCount;
}

void OrdelEngine_QualitySettings_set_vSyncCount(int value)
{
    GetQualitySettings().SetVSyncCount(value);
}

int OrdelEngine_QualitySettings_get_antiAliasing()
{
    return CurrentLevel().antiAliasing;
}

void OrdelEngine_QualitySettings_set_antiAliasing(int value)
{
    GetQualitySettings().SetAntiAliasing(value);
}

int OrdelEngine_QualitySettings_get_desiredColorSpace()
{
    // The configured colour space, returned as stored and without regard to the hardware.
    return GetPlayerSettings().m_ActiveColorSpace;
}

int OrdelEngine_QualitySettings_get_activeColorSpace()
{
    // Takes the device's sRGB read and write support into account, so the answer may differ from
    // the desired colour space on hardware that lacks it.
    return GetPlayerSettings().GetColorSpaceSetting(gGraphicsCaps.hasSRGBReadWrite);
}

int OrdelEngine_QualitySettings_get_blendWeights()
{
    return CurrentLevel().blendWeights;
}

void OrdelEngine_QualitySettings_set_blendWeights(int value)
{
    // Like the other setters that go through QualitySettings, this passes the value on without a
    // range test of its own.
    GetQualitySettings().SetBlendWeights(value);
}

namespace
{
const ScriptingInternalCall kPlayerPrefsCalls[] = {
    ORDEL_EXPORT_CALL(PlayerPrefs, TrySetInt),
    ORDEL_EXPORT_CALL(PlayerPrefs, TrySetFloat),
    ORDEL_EXPORT_CALL(PlayerPrefs, TrySetSetString),
    ORDEL_EXPORT_CALL(PlayerPrefs, GetInt),
    ORDEL_EXPORT_CALL(PlayerPrefs, GetFloat),
    ORDEL_EXPORT_CALL(PlayerPrefs, GetString),
    ORDEL_EXPORT_CALL(PlayerPrefs, HasKey),
    ORDEL_EXPORT_CALL(PlayerPrefs, DeleteKey),
    ORDEL_EXPORT_CALL(PlayerPrefs, DeleteAll),
    ORDEL_EXPORT_CALL(PlayerPrefs, Save),
};
// The shadow values, the number of queued frames and both colour spaces have a getter but no
// setter in this table, so scripts can only read them through it.
const ScriptingInternalCall kQualitySettingsCalls[] = {
    ORDEL_EXPORT_CALL(QualitySettings, get_names),
    ORDEL_EXPORT_CALL(QualitySettings, GetQualityLevel),
    ORDEL_EXPORT_CALL(QualitySettings, SetQualityLevel),
    ORDEL_EXPORT_CALL(QualitySettings, IncreaseLevel),
    ORDEL_EXPORT_CALL(QualitySettings, DecreaseLevel),
    ORDEL_EXPORT_CALL(QualitySettings, get_pixelLightCount),
    ORDEL_EXPORT_CALL(QualitySettings, set_pixelLightCount),
    ORDEL_EXPORT_CALL(QualitySettings, get_shadowProjection),
    ORDEL_EXPORT_CALL(QualitySettings, get_shadowCascades),
    ORDEL_EXPORT_CALL(QualitySettings, get_shadowDistance),
    ORDEL_EXPORT_CALL(QualitySettings, get_masterTextureLimit),
    ORDEL_EXPORT_CALL(QualitySettings, set_masterTextureLimit),
    ORDEL_EXPORT_CALL(QualitySettings, get_anisotropicFiltering),
    ORDEL_EXPORT_CALL(QualitySettings, set_anisotropicFiltering),
    ORDEL_EXPORT_CALL(QualitySettings, get_lodBias),
    ORDEL_EXPORT_CALL(QualitySettings, set_lodBias),
    ORDEL_EXPORT_CALL(QualitySettings, get_maximumLODLevel),
    ORDEL_EXPORT_CALL(QualitySettings, set_maximumLODLevel),
    ORDEL_EXPORT_CALL(QualitySettings, get_softVegetation),
    ORDEL_EXPORT_CALL(QualitySettings, set_softVegetation),
    ORDEL_EXPORT_CALL(QualitySettings, get_maxQueuedFrames),
    ORDEL_EXPORT_CALL(QualitySettings, get_vSyncCount),
    ORDEL_EXPORT_CALL(QualitySettings, set_vSyncCount),
    ORDEL_EXPORT_CALL(QualitySettings, get_antiAliasing),
    ORDEL_EXPORT_CALL(QualitySettings, set_antiAliasing),
    ORDEL_EXPORT_CALL(QualitySettings, get_desiredColorSpace),
    ORDEL_EXPORT_CALL(QualitySettings, get_activeColorSpace),
    ORDEL_EXPORT_CALL(QualitySettings, get_blendWeights),
    ORDEL_EXPORT_CALL(QualitySettings, set_blendWeights),
};
}

void AppendPlayerPrefsCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kPlayerPrefsCalls));
}

void AppendQualitySettingsCalls(ExportCallTableList& tables)
{
    // Registered apart from the PlayerPrefs table, so both Append functions must be called for
    // scripts to reach everything bound here.
    tables.push_back(ORDEL_EXPORT_TABLE(kQualitySettingsCalls));
}
