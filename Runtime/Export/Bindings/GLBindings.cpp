// Internal calls of GL: immediate-mode geometry, the device's matrices and
// clearing. Every call acts on the graphics device at once; without a device
// they do nothing.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace
{
// The device is asked for on each call and not kept, so a device that comes or goes between two
// script calls is noticed. NULL means there is none, and callers must test for it.
GfxDevice* Device()
{
    return IsGfxDevice() ? &GetGfxDevice() : NULL;
}

// The device primitive of a GL.Begin mode (the OpenGL codes); -1 for any
// other mode.
int PrimitiveForMode(int mode)
{
    // The numbers are fixed by the managed side and need not match the engine's own enum, hence
    // the explicit mapping. Mode 7 gives quads; mode 6, a triangle fan in OpenGL, has no
    // counterpart and gives -1.
    switch (mode)
    {
    case 1: return kPrimitiveLines;
    case 4: return kPrimitiveTriangles;
    case 5: return kPrimitiveTriangleStrip;
    case 7: return kPrimitiveQuads;
    default: return -1;
    }
}
}

void OrdelEngine_GL_Vertex3(float x, float y, float z)
{
    if (GfxDevice* device = Device())
        device->ImmediateVertex(x, y, z);
}

void OrdelEngine_GL_TexCoord2(float x, float y)
{
    // No unit is named here, in contrast to MultiTexCoord2, which sets the coordinate of one unit.
    // Both fill the third coordinate with 0.
    if (GfxDevice* device = Device())
        device->ImmediateTexCoordAll(x, y, 0.0f);
}

void OrdelEngine_GL_MultiTexCoord2(int unit, float x, float y)
{
    if (GfxDevice* device = Device())
        device->ImmediateTexCoord(unit, x, y, 0.0f);
}

void OrdelEngine_GL_Begin(int mode)
{
    // The mode is checked before the device, so a bad mode raises even when there is no device to
    // draw with. Mode 2, for example, becomes -1 and raises.
    int primitive = PrimitiveForMode(mode);
    if (primitive < 0)
        RaiseOrdelException("Invalid mode for GL.Begin");
    if (GfxDevice* device = Device())
        device->ImmediateBegin(ImmediatePrimitive(primitive));
}

void OrdelEngine_GL_End()
{
    if (GfxDevice* device = Device())
        device->ImmediateEnd();
}

void OrdelEngine_GL_LoadOrtho()
{
    // The helper takes no device argument, so only the presence of one is tested.
    if (Device() != NULL)
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f);
}

void OrdelEngine_GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    if (GfxDevice* device = Device())
        device->SetProjectionMatrix(*matrix);
}

void OrdelEngine_GL_LoadIdentity()
{
    // Only the view matrix is reset; the projection set by LoadOrtho or LoadProjectionMatrix
    // stays.
    if (GfxDevice* device = Device())
        device->SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

void OrdelEngine_GL_PushMatrix()
{
    // Push and pop sit behind the same device test, so without a device both are skipped and a
    // script's pairs stay balanced.
    if (Device() != NULL)
        GLPushMatrix();
}

void OrdelEngine_GL_PopMatrix()
{
    if (Device() != NULL)
        GLPopMatrix();
}

void OrdelEngine_GL_INTERNAL_CALL_Clear(MonoBoolean clearDepth, MonoBoolean clearColor, const ColorRGBAf* color)
{
    GfxDevice* device = Device();
    if (device == NULL)
        return;
    // Stencil has no switch of its own and goes with depth: clearDepth alone gives depth and
    // stencil, clearColor alone gives colour. With neither set, Clear is still called, with flags
    // of 0.
    std::uint32_t flags = 0;
    if (clearColor)
        flags |= kGfxClearColor;
    if (clearDepth)
        flags |= kGfxClearDepth | kGfxClearStencil;
    // The colour is read even when clearColor is off, so the pointer must be valid in both cases.
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    device->Clear(flags, rgba, 1.0f, 0);
}

// Draws the camera's skybox with the camera's matrices; nothing without a
// camera or a skybox.
void OrdelEngine_GL_ClearWithSkybox(MonoBoolean clearDepth, MonoObject* managedCamera)
{
    Camera* camera = ScriptingObjectToObject<Camera>(managedCamera);
    GfxDevice* device = Device();
    if (camera == NULL || device == NULL)
        return;
    // Checked before the device is touched, so a camera without a skybox leaves matrices and depth
    // as they were.
    Ordel::Material* skybox = camera->GetSkyboxMaterial();
    if (skybox == NULL)
        return;
    // The camera's matrices replace the current ones, and this function does not put the old ones
    // back.
    device->SetProjectionMatrix(camera->GetProjectionMatrix());
    device->SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    if (clearDepth)
    {
        // Colour is not among the flags; the array only fills the parameter.
        const float black[4] = {0, 0, 0, 0};
        device->Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    }
    RenderSkybox(skybox, *camera);
}

// The device forgets its cached state; its matrices survive.
void OrdelEngine_GL_InvalidateState()
{
    GfxDevice* device = Device();
    if (device == NULL)
        return;
    // The matrices must be saved before the reset and restored after it. Pushing later would save
    // whatever the reset left behind.
    GLPushMatrix();
    device->InvalidateState();
    GLPopMatrix();
}

namespace
{
const ScriptingInternalCall kGLCalls[] = {
    ORDEL_EXPORT_CALL(GL, Vertex3),
    ORDEL_EXPORT_CALL(GL, TexCoord2),
    ORDEL_EXPORT_CALL(GL, MultiTexCoord2),
    ORDEL_EXPORT_CALL(GL, Begin),
    ORDEL_EXPORT_CALL(GL, End),
    ORDEL_EXPORT_CALL(GL, LoadOrtho),
    ORDEL_EXPORT_CALL(GL, INTERNAL_CALL_LoadProjectionMatrix),
    ORDEL_EXPORT_CALL(GL, LoadIdentity),
    ORDEL_EXPORT_CALL(GL, PushMatrix),
    ORDEL_EXPORT_CALL(GL, PopMatrix),
    ORDEL_EXPORT_CALL(GL, INTERNAL_CALL_Clear),
    ORDEL_EXPORT_CALL(GL, ClearWithSkybox),
    ORDEL_EXPORT_CALL(GL, InvalidateState),
};
}

void AppendGLCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kGLCalls));
}
