// Internal calls of Graphics (full-screen copies through materials, drawing a
// mesh now, a texture now) and of Gizmos (nothing to draw in the player).

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/Bindings/GraphicsBindingUtility.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/ShaderPropertyNames.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Any texture can be a blit source; a null or destroyed one is none.
Texture* BlitSource(MonoObject* source)
{
    return ScriptingObjectToObject<Texture>(source);
}
}

void OrdelEngine_Graphics_Blit(MonoObject* source, MonoObject* destination)
{
    if (!IsGfxDevice())
        return;
    BlitCopy(BlitSource(source), ScriptingObjectToObject<RenderTexture>(destination));
}

void OrdelEngine_Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* managedMaterial,
                                                int pass, MonoBoolean setTarget)
{
    Ordel::Material* material = ScriptingObjectToObject<Ordel::Material>(managedMaterial);
    if (material == NULL)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    if (!IsGfxDevice())
        return;
    BlitMaterial(BlitSource(source), ScriptingObjectToObject<RenderTexture>(destination), material, pass, setTarget != 0);
}

// Every pass of the material over the full screen, texture unit n sampling
// the source shifted by offset n (in texels). The first offset also reaches
// the shader as "_BlurOffsets" (x, y, 0, 1 when the source is flipped). A
// null or empty offset list counts as one zero offset.
void OrdelEngine_Graphics_Internal_BlitMultiTap(MonoObject* managedSource, MonoObject* destination, MonoObject* managedMaterial,
                                                MonoArray* offsetArray)
{
    Ordel::Material* material = ScriptingObjectToObject<Ordel::Material>(managedMaterial);
    if (material == NULL)
    {
        ErrorString("Graphics.BlitMultiTap: material is null");
        return;
    }
    if (!IsGfxDevice())
        return;
    Texture* source = ScriptingObjectToObject<Texture>(managedSource);
    const Vector2f zero(0.0f, 0.0f);
    int offsetCount = GetScriptingArrayLengthOrZero(offsetArray);
    const Vector2f* offsets = offsetCount > 0 ? GetScriptingArrayStart<Vector2f>(offsetArray) : &zero;
    if (offsetCount == 0)
        offsetCount = 1;

    SetRenderTargetForBlit(ScriptingObjectToObject<RenderTexture>(destination));
    GfxDevice& device = GetGfxDevice();
    bool flipped = false;
    float texelX = 0.0f, texelY = 0.0f;
    static const int kMainTex = FastPropertyName::InternName("_MainTex");
    static const int kBlurOffsets = FastPropertyName::InternName("_BlurOffsets");
    if (source != NULL)
    {
        if (material->HasProperty(kMainTex))
            material->SetTexture(kMainTex, source);
        flipped = source->GetTexelSizeY() < 0.0f;
        if (source->GetGLWidth() > 0)
            texelX = 1.0f / source->GetGLWidth();
        if (source->GetGLHeight() > 0)
            texelY = 1.0f / source->GetGLHeight();
    }

    SavedDeviceMatrices saved;
    saved.Save();
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f);
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
    const float v0 = flipped ? 1.0f : 0.0f, v1 = flipped ? 0.0f : 1.0f;
    const float corners[4][3] = {{0, 0, v0}, {0, 1, v1}, {1, 1, v1}, {1, 0, v0}}; // x, y, v
    int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        material->SetColor(kBlurOffsets, ColorRGBAf(offsets[0].x, offsets[0].y, 0.0f, flipped ? 1.0f : 0.0f));
        if (material->SetPass(pass) == NULL)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(1, 1, 1, 1);
        for (const float* corner : corners)
        {
            for (int unit = 0; unit < offsetCount; ++unit)
                device.ImmediateTexCoord(unit, corner[0] + offsets[unit].x * texelX, corner[2] + offsets[unit].y * texelY, 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    saved.Restore();
}

namespace
{
// A mesh as immediate drawing sees it: its shared vertex buffer and its
// sub-meshes.
class ScriptDrawnMesh : public DrawableMesh
{
public:
    explicit ScriptDrawnMesh(Mesh& mesh) : m_Mesh(mesh) {}

    VBO* GetVertexBufferForChannels(const VertexChannelBindings& bindings, std::uint32_t& missingChannels) override
    {
        return m_Mesh.GetSharedVBO(bindings.sourceMask, missingChannels);
    }
    int GetSubMeshCount() const override { return m_Mesh.GetSubMeshCount(); }
    const SubMeshRange& GetSubMesh(int index) const override
    {
        const SubMesh& s = m_Mesh.GetSubMesh(index);
        m_Range = SubMeshRange{int(s.firstByte), int(s.indexCount), s.isTriStrip ? 1 : 0, int(s.triangleCount),
                               int(s.firstVertex), int(s.vertexCount)};
        return m_Range;
    }
    std::uint32_t GetVertexBufferChannelMask() const override { return m_Mesh.GetAvailableChannels(); }

private:
    Mesh& m_Mesh;
    mutable SubMeshRange m_Range;
};
}

// Draws the mesh (sub-mesh n, or all for -1) with the matrix as its object
// matrix and the pass the last Material.SetPass made current.
void OrdelEngine_Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* managedMesh, const Matrix4x4f* matrix, int materialIndex)
{
    PPtr<Shader> lastShader;
    lastShader.SetInstanceID(GetLastPassShaderInstanceID());
    const VertexChannelBindings* channels = GetLastPassChannels();
    if (lastShader.Resolve() == NULL || channels == NULL)
    {
        ErrorString("DrawMesh requires material.SetPass before!");
        return;
    }
    Mesh* mesh = ScriptingObjectToObject<Mesh>(managedMesh);
    if (mesh == NULL)
        RaiseNullException();
    if (materialIndex < -1 || materialIndex >= mesh->GetSubMeshCount())
        RaiseOutOfRangeException("Invalid sub-mesh index %d", materialIndex);
    if (!IsGfxDevice())
        return;
    ScriptDrawnMesh drawn(*mesh);
    DrawMeshNow(*channels, drawn, *matrix, materialIndex, kUniformScaleTransform);
}

namespace
{
// The managed argument record of DrawTexture, field for field.
struct InternalDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int leftBorder, rightBorder, topBorder, bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};
}

// The source rectangle of the texture into the screen rectangle, now, with
// the colour, borders and material (null: the GUI texture material).
void OrdelEngine_Graphics_DrawTexture(const InternalDrawTextureArguments* arguments)
{
    DrawGUITexture(arguments->screenRect, ScriptingObjectToObject<Texture>(arguments->texture), arguments->sourceRect,
                   arguments->leftBorder, arguments->rightBorder, arguments->topBorder, arguments->bottomBorder, arguments->color,
                   ScriptingObjectToObject<Ordel::Material>(arguments->material));
}

void OrdelEngine_Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f*, MonoString*, MonoBoolean)
{
}

namespace
{
const ScriptingInternalCall kGraphicsCalls[] = {
    ORDEL_EXPORT_CALL(Graphics, Blit),
    ORDEL_EXPORT_CALL(Graphics, Internal_BlitMaterial),
    ORDEL_EXPORT_CALL(Graphics, Internal_BlitMultiTap),
    ORDEL_EXPORT_CALL(Graphics, INTERNAL_CALL_Internal_DrawMeshNow2),
    ORDEL_EXPORT_CALL(Graphics, DrawTexture),
};
const ScriptingInternalCall kGizmosCalls[] = {
    ORDEL_EXPORT_CALL(Gizmos, INTERNAL_CALL_DrawIcon),
};
}

void AppendGraphicsCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kGraphicsCalls));
}

void AppendGizmosCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kGizmosCalls));
}
