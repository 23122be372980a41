// Internal calls of Texture, Texture2D and RenderTexture: sizes and sampling
// settings, 2D textures scripts write pixels into, and render targets (made
// by scripts or borrowed from the temporary pool).

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace
{
// Converts a managed argument to its native object, for the bindings below that can not work
// without one. Callers use the result without a check of their own, so the raise has to leave the
// function. Bindings that accept a missing object, such as ReleaseTemporary and set_active, call
// ScriptingObjectToObject directly instead.
template<class T>
T* GetOrRaise(MonoObject* managed)
{
    T* object = ScriptingObjectToObject<T>(managed);
    if (object == NULL)
        RaiseNullException();
    return object;
}

// Scripts ask for depth bits; the engine keeps a depth format.
int DepthBitsToFormat(int bits)
{
    // Zero and negative requests both mean no depth buffer.
    if (bits <= 0)
        return 0;
    // Any positive count up to 16 gives format 1 and anything above gives 2, so 1 and 16 map to 1,
    // while 17, 24 and 32 map to 2.
    return bits <= 16 ? 1 : 2;
}

// Pixels can be written only while the texture keeps its CPU image.
Texture2D* GetReadableOrRaise(MonoObject* managed)
{
    // The null check comes first, since the readable flag and the name in the message are both
    // read from the native object.
    Texture2D* texture = GetOrRaise<Texture2D>(managed);
    if (!texture->GetIsReadable())
        RaiseOrdelException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make "
                            "the texture readable in the Texture Import Settings.",
                            texture->GetName());
    return texture;
}
}

// Texture

int OrdelEngine_Texture_Internal_GetWidth(MonoObject* texture)
{
    // Goes through the base Texture type, so it serves each kind of texture and reports the data
    // size. RenderTexture has size calls of its own further down, which use GetWidth and
    // GetHeight.
    return GetOrRaise<Texture>(texture)->GetDataWidth();
}

int OrdelEngine_Texture_Internal_GetHeight(MonoObject* texture)
{
    return GetOrRaise<Texture>(texture)->GetDataHeight();
}

void OrdelEngine_Texture_set_filterMode(MonoObject* self, int mode)
{
    GetOrRaise<Texture>(self)->SetFilterMode(mode);
}

void OrdelEngine_Texture_set_anisoLevel(MonoObject* self, int level)
{
    GetOrRaise<Texture>(self)->SetAnisoLevel(level);
}

void OrdelEngine_Texture_set_wrapMode(MonoObject* self, int mode)
{
    GetOrRaise<Texture>(self)->SetWrapMode(mode);
}

void OrdelEngine_Texture_Internal_GetTexelSize(MonoObject* texture, Vector2f* size)
{
    // Resolved once and kept, because both components come from the same object. If the conversion
    // raises, the caller's vector is left unwritten.
    Texture* native = GetOrRaise<Texture>(texture);
    *size = Vector2f(native->GetTexelSizeX(), native->GetTexelSizeY());
}

int OrdelEngine_Texture_GetNativeTextureID(MonoObject* self)
{
    return int(GetOrRaise<Texture>(self)->GetTextureID());
}

// Texture2D

void OrdelEngine_Texture2D_Internal_Create(MonoObject* self, int width, int height, int format, MonoBoolean mipmap,
                                           MonoBoolean linear)
{
    // The new object gets its instance ID before anything else happens to it, and it stays unknown
    // to the managed side until CreateScriptingWrapper ties it to self.
    Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
    texture->Reset();
    // The mipmap argument becomes a flag: kMipmapMask when mipmaps are wanted, otherwise 0. Size
    // and format are not checked here, so a false result from this call is what reports bad
    // parameters.
    if (!texture->AllocateImage(width, height, format, mipmap != 0 ? Texture2D::kMipmapMask : 0, 1))
    {
        // Destroy before raising: nothing after the raise runs, and no wrapper refers to the
        // texture yet, so it would otherwise be left without an owner.
        DestroySingleObject(texture);
        RaiseOrdelException("Failed to create texture because of invalid parameters.");
    }
    // The flag is inverted on the way: a linear texture stores color space 0, any other stores 1.
    texture->SetColorSpace(linear != 0 ? 0 : 1);
    // Linked only after the allocation has succeeded, so a failed creation never leaves self
    // pointing at a destroyed texture.
    CreateScriptingWrapper(self, *texture);
    texture->PostLoad(kPostLoadCreated);
}

void OrdelEngine_Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color)
{
    GetReadableOrRaise(self)->SetPixel(0, x, y, *color);
}

void OrdelEngine_Texture2D_Apply(MonoObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    // Needs a readable texture, just as SetPixel does. Once a texture has stopped being readable,
    // a further SetPixel or Apply on it raises instead of running.
    GetReadableOrRaise(self)->Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

// RenderTexture

void OrdelEngine_RenderTexture_Internal_CreateRenderTexture(MonoObject* self)
{
    // Takes no size or format: the script sets those through the setters below and then asks for
    // the surface with INTERNAL_CALL_Create. The order of ID, wrapper and PostLoad matches that of
    // Texture2D.
    RenderTexture* texture = AllocateRuntimeInstanceID(NewObject<RenderTexture>(kMemTexture));
    texture->SetIsScriptTemporary(true);
    texture->Reset();
    CreateScriptingWrapper(self, *texture);
    texture->PostLoad(kPostLoadCreated);
}

MonoObject* OrdelEngine_RenderTexture_GetTemporary(int width, int height, int depthBits, int format, int readWrite)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    // Without a pool the script receives null rather than an exception, so callers must be ready
    // for a null texture.
    if (pool == NULL)
        return NULL;
    // Depth goes through the same conversion as set_depth, so a request for 24 bits reaches the
    // pool as format 2.
    return ObjectToScriptingObject(pool->GetTemporary(width, height, DepthBitsToFormat(depthBits), format, false, true, readWrite));
}

void OrdelEngine_RenderTexture_ReleaseTemporary(MonoObject* texture)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    // No raise for a missing texture: whatever the conversion gives, NULL included, is handed to
    // the pool. Without a pool the call does nothing.
    if (pool != NULL)
        pool->ReleaseTemporary(ScriptingObjectToObject<RenderTexture>(texture));
}

int OrdelEngine_RenderTexture_Internal_GetWidth(MonoObject* texture)
{
    return GetOrRaise<RenderTexture>(texture)->GetWidth();
}

void OrdelEngine_RenderTexture_Internal_SetWidth(MonoObject* texture, int width)
{
    GetOrRaise<RenderTexture>(texture)->SetWidth(width);
}

int OrdelEngine_RenderTexture_Internal_GetHeight(MonoObject* texture)
{
    return GetOrRaise<RenderTexture>(texture)->GetHeight();
}

void OrdelEngine_RenderTexture_Internal_SetHeight(MonoObject* texture, int height)
{
    GetOrRaise<RenderTexture>(texture)->SetHeight(height);
}

void OrdelEngine_RenderTexture_Internal_SetSRGBReadWrite(MonoObject* texture, MonoBoolean sRGB)
{
    GetOrRaise<RenderTexture>(texture)->SetSRGBReadWrite(sRGB != 0);
}

void OrdelEngine_RenderTexture_set_depth(MonoObject* self, int depthBits)
{
    // Scripts pass bits, not the engine's format number: 16 is stored as 1, and 0 removes the
    // depth buffer from the settings.
    GetOrRaise<RenderTexture>(self)->SetDepthFormat(DepthBitsToFormat(depthBits));
}

// The engine decides power-of-two handling itself.
void OrdelEngine_RenderTexture_set_isPowerOfTwo(MonoObject*, MonoBoolean)
{
}

void OrdelEngine_RenderTexture_set_format(MonoObject* self, int format)
{
    GetOrRaise<RenderTexture>(self)->SetColorFormat(format);
}

MonoBoolean OrdelEngine_RenderTexture_INTERNAL_CALL_Create(MonoObject* self)
{
    // Failure to create comes back to the script as false; only a missing native object raises.
    return GetOrRaise<RenderTexture>(self)->Create();
}

void OrdelEngine_RenderTexture_set_active(MonoObject* texture)
{
    // Not GetOrRaise, because a script may pass null here. The NULL then goes to both calls below.
    RenderTexture* native = ScriptingObjectToObject<RenderTexture>(texture);
    RenderTexture::SetActive(native, -1, 0);
    // Runs after the switch and with the same pointer, so that the sRGB write state matches the
    // target just made active.
    RenderTexture::SetSRGBWriteForTarget(native);
}

namespace
{
const ScriptingInternalCall kTextureCalls[] = {
    ORDEL_EXPORT_CALL(Texture, Internal_GetWidth),
    ORDEL_EXPORT_CALL(Texture, Internal_GetHeight),
    ORDEL_EXPORT_CALL(Texture, set_filterMode),
    ORDEL_EXPORT_CALL(Texture, set_anisoLevel),
    ORDEL_EXPORT_CALL(Texture, set_wrapMode),
    ORDEL_EXPORT_CALL(Texture, Internal_GetTexelSize),
    ORDEL_EXPORT_CALL(Texture, GetNativeTextureID),
};
const ScriptingInternalCall kTexture2DCalls[] = {
    ORDEL_EXPORT_CALL(Texture2D, Internal_Create),
    ORDEL_EXPORT_CALL(Texture2D, INTERNAL_CALL_SetPixel),
    ORDEL_EXPORT_CALL(Texture2D, Apply),
};
const ScriptingInternalCall kRenderTextureCalls[] = {
    ORDEL_EXPORT_CALL(RenderTexture, Internal_CreateRenderTexture),
    ORDEL_EXPORT_CALL(RenderTexture, GetTemporary),
    ORDEL_EXPORT_CALL(RenderTexture, ReleaseTemporary),
    ORDEL_EXPORT_CALL(RenderTexture, Internal_GetWidth),
    ORDEL_EXPORT_CALL(RenderTexture, Internal_SetWidth),
    ORDEL_EXPORT_CALL(RenderTexture, Internal_GetHeight),
    ORDEL_EXPORT_CALL(RenderTexture, Internal_SetHeight),
    ORDEL_EXPORT_CALL(RenderTexture, Internal_SetSRGBReadWrite),
    ORDEL_EXPORT_CALL(RenderTexture, set_depth),
    ORDEL_EXPORT_CALL(RenderTexture, set_isPowerOfTwo),
    ORDEL_EXPORT_CALL(RenderTexture, set_format),
    ORDEL_EXPORT_CALL(RenderTexture, INTERNAL_CALL_Create),
    ORDEL_EXPORT_CALL(RenderTexture, set_active),
};
}

void AppendTextureCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kTextureCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kTexture2DCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kRenderTextureCalls));
}
