// Internal calls of Screen, SystemInfo and TextAsset.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Shaders/TextAsset.h"

#include <cstring>

// Answers script calls about the screen, the device and text assets. Screen calls go straight to
// the screen manager, with managed booleans turned into C++ ones on the way. The render texture
// queries first ask whether render textures are available at all, and the device calls wrap native
// strings in managed ones. The text asset calls turn the managed object into its native asset and
// raise when there is none. Three tables list the functions by class, and AppendScreenCalls adds
// them to the caller's list.
int OrdelEngine_Screen_get_width()
{
    return GetScreenManager().GetWidth();
}

int OrdelEngine_Screen_get_height()
{
    return GetScreenManager().GetHeight();
}

void OrdelEngine_Screen_set_lockCursor(MonoBoolean value)
{
    GetScreenManager().SetLockCursor(value != 0);
}

void OrdelEngine_Screen_set_showCursor(MonoBoolean value)
{
    GetScreenManager().SetShowCursor(value != 0);
}

// Applied by the screen manager at its next update.
void OrdelEngine_Screen_SetResolution(int width, int height, MonoBoolean fullscreen, int preferredRefreshRate)
{
    GetScreenManager().RequestResolution(width, height, fullscreen != 0, preferredRefreshRate);
}

MonoString* OrdelEngine_SystemInfo_get_deviceModel()
{
    return CreateScriptingString(GetDeviceModel());
}

MonoString* OrdelEngine_SystemInfo_get_deviceName()
{
    return CreateScriptingString(GetDeviceName());
}

MonoBoolean OrdelEngine_SystemInfo_SupportsRenderTextureFormat(int format)
{
    // The range check must come before the array read, because format arrives from a script as a
    // plain int and serves as the index. Both -1 and kRTFormatCount return false without touching
    // the array.
    if (!RenderTexture::IsAvailable() || format < 0 || format >= kRTFormatCount)
        return false;
    return gGraphicsCaps.supportsRenderTextureFormat[format];
}

MonoBoolean OrdelEngine_SystemInfo_get_supportsImageEffects()
{
    // Both conditions must hold: an npotRestriction of 0 gives false even where render textures
    // are available.
    return RenderTexture::IsAvailable() && gGraphicsCaps.npotRestriction > 0;
}

MonoBoolean OrdelEngine_SystemInfo_get_supportsRenderTextures()
{
    return RenderTexture::IsAvailable();
}

MonoString* OrdelEngine_TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = ScriptingObjectToObject<TextAsset>(self);
    if (asset == NULL)
        RaiseNullException();
    return CreateScriptingString(asset->GetText().c_str());
}

MonoArray* OrdelEngine_TextAsset_get_bytes(MonoObject* self)
{
    TextAsset* asset = ScriptingObjectToObject<TextAsset>(self);
    if (asset == NULL)
        RaiseNullException();
    const std::string& text = asset->GetText();
    MonoArray* bytes = CreateScriptingArray(mono_get_byte_class(), int(text.size()));
    // An empty asset yields a zero-length array and skips the copy. Copying by size rather than up
    // to a terminator keeps zero bytes inside the text.
    if (bytes != NULL && !text.empty())
        std::memcpy(GetScriptingArrayStart<char>(bytes), text.data(), text.size());
    return bytes;
}

namespace
{
const ScriptingInternalCall kScreenCalls[] = {
    ORDEL_EXPORT_CALL(Screen, get_width),
    ORDEL_EXPORT_CALL(Screen, get_height),
    ORDEL_EXPORT_CALL(Screen, set_lockCursor),
    ORDEL_EXPORT_CALL(Screen, set_showCursor),
    ORDEL_EXPORT_CALL(Screen, SetResolution),
};
const ScriptingInternalCall kSystemInfoCalls[] = {
    ORDEL_EXPORT_CALL(SystemInfo, get_deviceModel),
    ORDEL_EXPORT_CALL(SystemInfo, get_deviceName),
    ORDEL_EXPORT_CALL(SystemInfo, SupportsRenderTextureFormat),
    ORDEL_EXPORT_CALL(SystemInfo, get_supportsImageEffects),
    ORDEL_EXPORT_CALL(SystemInfo, get_supportsRenderTextures),
};
const ScriptingInternalCall kTextAssetCalls[] = {
    ORDEL_EXPORT_CALL(TextAsset, get_text),
    ORDEL_EXPORT_CALL(TextAsset, get_bytes),
};
}

void AppendScreenCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kScreenCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kSystemInfoCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kTextAssetCalls));
}
