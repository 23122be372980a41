// Internal calls of RenderSettings: the current level's fog, ambient light,
// halo and flare strength and skybox. Without a level's settings the getters
// answer neutral values and the setters do nothing.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// Passes property values between scripts and the render settings object, which is looked up again
// through this function on every call, so no pointer is held across a level change. Each caller
// tests the result for NULL before using it, and nothing is logged or raised here when it is
// missing. Plain numbers travel by value, colours through pointers, and the skybox is converted
// between its managed and native forms. The table at the end lists the calls for registration.
RenderSettings* Settings()
{
    return GetRenderSettingsPtr();
}
}

MonoBoolean OrdelEngine_RenderSettings_get_fog()
{
    RenderSettings* settings = Settings();
    // The NULL test has to stand on the left: it stops the evaluation before GetFog() is reached
    // and makes the answer false.
    return settings != NULL && settings->GetFog();
}

void OrdelEngine_RenderSettings_set_fog(MonoBoolean value)
{
    if (RenderSettings* settings = Settings())
        settings->SetFog(value != 0);
}

int OrdelEngine_RenderSettings_get_fogMode()
{
    RenderSettings* settings = Settings();
    // The mode crosses to scripts as a plain integer, with 0 standing in when there are no
    // settings.
    return settings != NULL ? settings->GetFogMode() : 0;
}

void OrdelEngine_RenderSettings_set_fogMode(int value)
{
    if (RenderSettings* settings = Settings())
        settings->SetFogMode(value);
}

// The colour goes back through the pointer, not as a return value. It is written on both paths, so
// the caller's variable is filled even without settings.
void OrdelEngine_RenderSettings_INTERNAL_get_fogColor(ColorRGBAf* value)
{
    RenderSettings* settings = Settings();
    *value = settings != NULL ? settings->GetFogColor() : ColorRGBAf(0, 0, 0, 0);
}

void OrdelEngine_RenderSettings_INTERNAL_set_fogColor(const ColorRGBAf* value)
{
    // The colour is read through the pointer only when there are settings to store it in.
    if (RenderSettings* settings = Settings())
        settings->SetFogColor(*value);
}

float OrdelEngine_RenderSettings_get_fogDensity()
{
    RenderSettings* settings = Settings();
    return settings != NULL ? settings->GetFogDensity() : 0.0f;
}

void OrdelEngine_RenderSettings_set_fogDensity(float value)
{
    if (RenderSettings* settings = Settings())
        settings->SetFogDensity(value);
}

float OrdelEngine_RenderSettings_get_fogStartDistance()
{
    RenderSettings* settings = Settings();
    // What scripts call fogStartDistance is the native linear fog start.
    return settings != NULL ? settings->GetLinearFogStart() : 0.0f;
}

void OrdelEngine_RenderSettings_set_fogStartDistance(float value)
{
    // Start and end are stored independently and not compared here: a start of 50 with an end of
    // 10 is passed on as given.
    if (RenderSettings* settings = Settings())
        settings->SetLinearFogStart(value);
}

float OrdelEngine_RenderSettings_get_fogEndDistance()
{
    RenderSettings* settings = Settings();
    return settings != NULL ? settings->GetLinearFogEnd() : 0.0f;
}

void OrdelEngine_RenderSettings_set_fogEndDistance(float value)
{
    if (RenderSettings* settings = Settings())
        settings->SetLinearFogEnd(value);
}

void OrdelEngine_RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* value)
{
    // Without settings the result is black with alpha 0 as well, the same fallback as for the fog
    // colour.
    RenderSettings* settings = Settings();
    *value = settings != NULL ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
}

void OrdelEngine_RenderSettings_INTERNAL_set_ambientLight(const ColorRGBAf* value)
{
    if (RenderSettings* settings = Settings())
        settings->SetAmbientLight(*value);
}

float OrdelEngine_RenderSettings_get_haloStrength()
{
    RenderSettings* settings = Settings();
    return settings != NULL ? settings->GetHaloStrength() : 0.0f;
}

void OrdelEngine_RenderSettings_set_haloStrength(float value)
{
    // No clamping takes place here; SetHaloStrength receives the script's number unchanged.
    if (RenderSettings* settings = Settings())
        settings->SetHaloStrength(value);
}

float OrdelEngine_RenderSettings_get_flareStrength()
{
    RenderSettings* settings = Settings();
    return settings != NULL ? settings->GetFlareStrength() : 0.0f;
}

void OrdelEngine_RenderSettings_set_flareStrength(float value)
{
    if (RenderSettings* settings = Settings())
        settings->SetFlareStrength(value);
}

MonoObject* OrdelEngine_RenderSettings_get_skybox()
{
    RenderSettings* settings = Settings();
    // Only missing settings are answered with NULL here. With settings present, whatever
    // GetSkyboxMaterial returns goes through the conversion, including the case where no skybox is
    // set.
    return settings != NULL ? ObjectToScriptingObject(settings->GetSkyboxMaterial()) : NULL;
}

// A managed material that does not resolve stores no skybox.
void OrdelEngine_RenderSettings_set_skybox(MonoObject* value)
{
    // The managed material is resolved inside the test, so without settings it is not looked up at
    // all.
    if (RenderSettings* settings = Settings())
        settings->SetSkyboxMaterial(ScriptingObjectToObject<Ordel::Material>(value));
}

namespace
{
// Every property has both a getter and a setter entry; a new property needs its functions and its
// entries added together.
const ScriptingInternalCall kRenderSettingsCalls[] = {
    ORDEL_EXPORT_CALL(RenderSettings, get_fog),
    ORDEL_EXPORT_CALL(RenderSettings, set_fog),
    ORDEL_EXPORT_CALL(RenderSettings, get_fogMode),
    ORDEL_EXPORT_CALL(RenderSettings, set_fogMode),
    ORDEL_EXPORT_CALL(RenderSettings, INTERNAL_get_fogColor),
    ORDEL_EXPORT_CALL(RenderSettings, INTERNAL_set_fogColor),
    ORDEL_EXPORT_CALL(RenderSettings, get_fogDensity),
    ORDEL_EXPORT_CALL(RenderSettings, set_fogDensity),
    ORDEL_EXPORT_CALL(RenderSettings, get_fogStartDistance),
    ORDEL_EXPORT_CALL(RenderSettings, set_fogStartDistance),
    ORDEL_EXPORT_CALL(RenderSettings, get_fogEndDistance),
    ORDEL_EXPORT_CALL(RenderSettings, set_fogEndDistance),
    ORDEL_EXPORT_CALL(RenderSettings, INTERNAL_get_ambientLight),
    ORDEL_EXPORT_CALL(RenderSettings, INTERNAL_set_ambientLight),
    ORDEL_EXPORT_CALL(RenderSettings, get_haloStrength),
    ORDEL_EXPORT_CALL(RenderSettings, set_haloStrength),
    ORDEL_EXPORT_CALL(RenderSettings, get_flareStrength),
    ORDEL_EXPORT_CALL(RenderSettings, set_flareStrength),
    ORDEL_EXPORT_CALL(RenderSettings, get_skybox),
    ORDEL_EXPORT_CALL(RenderSettings, set_skybox),
};
}

void AppendRenderSettingsCalls(ExportCallTableList& tables)
{
    // The table is a file-level constant, so it remains valid after this function returns.
    tables.push_back(ORDEL_EXPORT_TABLE(kRenderSettingsCalls));
}
