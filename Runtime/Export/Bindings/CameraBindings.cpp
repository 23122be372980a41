// Internal calls of Camera: the main camera, projection and viewport settings
// and the conversions between world, screen and viewport coordinates.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace
{
// The camera behind a managed Camera; a null or destroyed one raises.
Camera& Self(MonoObject* self)
{
    // The managed object comes straight from a script, so it may be null or may outlive its native
    // camera. Both cases give a NULL here and end in the same raise.
    Camera* camera = ScriptingObjectToObject<Camera>(self);
    if (camera == NULL)
        RaiseNullException();
    // The dereference relies on RaiseNullException not returning. Callers in turn rely on getting
    // a live camera and make no check of their own.
    return *camera;
}
}

// The only call here without a receiver, so it does not go through Self. Finding no main camera is
// not treated as an error at this point: the result of the search goes straight to the wrapper
// conversion.
MonoObject* OrdelEngine_Camera_get_main()
{
    return ObjectToScriptingObject(FindMainCamera());
}

float OrdelEngine_Camera_get_fieldOfView(MonoObject* self)
{
    return Self(self).GetFov();
}

void OrdelEngine_Camera_set_fieldOfView(MonoObject* self, float value)
{
    // The value is handed on as the script gave it. No range is enforced in this layer, so any
    // limit on the angle has to come from Camera itself.
    Self(self).SetFov(value);
}

float OrdelEngine_Camera_get_nearClipPlane(MonoObject* self)
{
    return Self(self).GetNear();
}

float OrdelEngine_Camera_get_farClipPlane(MonoObject* self)
{
    return Self(self).GetFar();
}

float OrdelEngine_Camera_get_orthographicSize(MonoObject* self)
{
    return Self(self).GetOrthographicSize();
}

void OrdelEngine_Camera_set_orthographicSize(MonoObject* self, float value)
{
    Self(self).SetOrthographicSize(value);
}

MonoBoolean OrdelEngine_Camera_get_orthographic(MonoObject* self)
{
    return Self(self).GetOrthographic();
}

void OrdelEngine_Camera_set_orthographic(MonoObject* self, MonoBoolean value)
{
    // MonoBoolean is a number, not a C++ bool. The comparison turns any nonzero value, 2 as much
    // as 1, into true.
    Self(self).SetOrthographic(value != 0);
}

float OrdelEngine_Camera_get_depth(MonoObject* self)
{
    return Self(self).GetDepth();
}

void OrdelEngine_Camera_set_depth(MonoObject* self, float value)
{
    Self(self).SetDepth(value);
}

float OrdelEngine_Camera_get_aspect(MonoObject* self)
{
    return Self(self).GetAspect();
}

int OrdelEngine_Camera_get_cullingMask(MonoObject* self)
{
    // Script code sees the mask as a signed int with the same bits, so a mask with all 32 bits set
    // reads as -1 in a script. Compare single bits there, not the size of the number.
    return int(Self(self).GetCullingMask());
}

// Structs travel by address: the managed side passes storage for the result, and the function
// fills it. When Self raises, nothing has been written to value yet.
void OrdelEngine_Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    *value = Self(self).GetNormalizedViewportRect();
}

void OrdelEngine_Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    // This is the normalized rectangle, the one the matching getter reads. The pixel rectangle has
    // only a getter in this table, so scripts move the viewport through here.
    Self(self).SetNormalizedViewportRect(*value);
}

void OrdelEngine_Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    *value = Self(self).GetPixelRect();
}

float OrdelEngine_Camera_get_pixelWidth(MonoObject* self)
{
    // Width and height are read from the same rectangle that pixelRect returns, so the three
    // agree. They stay floats and are not rounded to whole pixels.
    return Self(self).GetPixelRect().width;
}

float OrdelEngine_Camera_get_pixelHeight(MonoObject* self)
{
    return Self(self).GetPixelRect().height;
}

void OrdelEngine_Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    *value = Self(self).GetProjectionMatrix();
}

// The conversion calls share one shape: position is only read, the answer goes to value, and the
// camera does the arithmetic.
void OrdelEngine_Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).WorldToScreenPoint(*position);
}

void OrdelEngine_Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).WorldToViewportPoint(*position);
}

void OrdelEngine_Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).ViewportToWorldPoint(*position);
}

void OrdelEngine_Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).ScreenToWorldPoint(*position);
}

void OrdelEngine_Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    *value = Self(self).ScreenToViewportPoint(*position);
}

// Only x and y of the point take part; z is dropped. The points (10, 20, 0) and (10, 20, 5)
// therefore give the same ray.
void OrdelEngine_Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position, Ray* value)
{
    *value = Self(self).ScreenPointToRay(Vector2f(position->x, position->y));
}

int OrdelEngine_Camera_get_depthTextureMode(MonoObject* self)
{
    // The mode crosses as a plain int in both directions, with no check here that the number is a
    // known mode.
    return Self(self).GetDepthTextureMode();
}

void OrdelEngine_Camera_set_depthTextureMode(MonoObject* self, int value)
{
    Self(self).SetDepthTextureMode(value);
}

namespace
{
// A function can be reached from scripts only when it is listed here. Entries hold the address as
// an untyped pointer, as the hand-written constructor entries of the behaviour bindings show, so
// the compiler cannot notice a parameter list that differs from the managed declaration.
const ScriptingInternalCall kCameraCalls[] = {
    ORDEL_EXPORT_CALL(Camera, get_main),
    ORDEL_EXPORT_CALL(Camera, get_fieldOfView),
    ORDEL_EXPORT_CALL(Camera, set_fieldOfView),
    ORDEL_EXPORT_CALL(Camera, get_nearClipPlane),
    ORDEL_EXPORT_CALL(Camera, get_farClipPlane),
    ORDEL_EXPORT_CALL(Camera, get_orthographicSize),
    ORDEL_EXPORT_CALL(Camera, set_orthographicSize),
    ORDEL_EXPORT_CALL(Camera, get_orthographic),
    ORDEL_EXPORT_CALL(Camera, set_orthographic),
    ORDEL_EXPORT_CALL(Camera, get_depth),
    ORDEL_EXPORT_CALL(Camera, set_depth),
    ORDEL_EXPORT_CALL(Camera, get_aspect),
    ORDEL_EXPORT_CALL(Camera, get_cullingMask),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_get_rect),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_set_rect),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_get_pixelRect),
    ORDEL_EXPORT_CALL(Camera, get_pixelWidth),
    ORDEL_EXPORT_CALL(Camera, get_pixelHeight),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_get_projectionMatrix),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_WorldToScreenPoint),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_WorldToViewportPoint),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_ViewportToWorldPoint),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_ScreenToWorldPoint),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_ScreenToViewportPoint),
    ORDEL_EXPORT_CALL(Camera, INTERNAL_CALL_ScreenPointToRay),
    ORDEL_EXPORT_CALL(Camera, get_depthTextureMode),
    ORDEL_EXPORT_CALL(Camera, set_depthTextureMode),
};
}

void AppendCameraCalls(ExportCallTableList& tables)
{
    // The array is private to this file, so this is its only way to the registry.
    tables.push_back(ORDEL_EXPORT_TABLE(kCameraCalls));
}
