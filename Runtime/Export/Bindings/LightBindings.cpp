// Internal calls of Light: its colour and intensity.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace
{
// Lets scripts read and write a light's colour and intensity. Each binding resolves the managed
// object through Self, which raises a null exception if there is no native light, and then
// forwards to the light's accessor. The raise must not return, since the pointer is dereferenced
// right after it.
Light& Self(MonoObject* self)
{
    Light* light = ScriptingObjectToObject<Light>(self);
    if (light == NULL)
        RaiseNullException();
    return *light;
}
}

// Colours travel through pointers, while intensity is passed and returned as a plain float.
void OrdelEngine_Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    *value = Self(self).GetColor();
}

void OrdelEngine_Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    Self(self).SetColor(*value);
}

float OrdelEngine_Light_get_intensity(MonoObject* self)
{
    return Self(self).GetIntensity();
}

void OrdelEngine_Light_set_intensity(MonoObject* self, float value)
{
    Self(self).SetIntensity(value);
}

namespace
{
const ScriptingInternalCall kLightCalls[] = {
    ORDEL_EXPORT_CALL(Light, INTERNAL_get_color),
    ORDEL_EXPORT_CALL(Light, INTERNAL_set_color),
    ORDEL_EXPORT_CALL(Light, get_intensity),
    ORDEL_EXPORT_CALL(Light, set_intensity),
};
}

void AppendLightCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kLightCalls));
}
