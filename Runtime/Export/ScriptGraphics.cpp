/*
 * Gives the script bindings their property IDs, pass set-up and immediate drawing. Setting a pass
 * stores the shader's ID and the channel bindings in two file-level variables; mesh drawing takes
 * its bindings as a parameter, so a caller sets a pass first and then hands the stored bindings
 * on. The multi-tap blit stands apart: it sets passes straight on the material and leaves those
 * two variables untouched.
 */
#include "Runtime/Export/ScriptGraphics.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

namespace
{
int gLastPassShader = 0;
const VertexChannelBindings* gLastPassChannels = nullptr;

// A mesh as immediate drawing sees it: its shared vertex buffer and its
// sub-meshes.
class ScriptDrawnMesh : public DrawableMesh
{
public:
    // Keeps only a reference, so the mesh must outlive this adapter.
    explicit ScriptDrawnMesh(Mesh& mesh) : m_Mesh(mesh) {}

    VBO* GetVertexBufferForChannels(const VertexChannelBindings& bindings, std::uint32_t& missingChannels) override
    {
        return m_Mesh.GetSharedVBO(bindings.sourceMask, missingChannels);
    }
    int GetSubMeshCount() const override { return m_Mesh.GetSubMeshCount(); }
    const SubMeshRange& GetSubMesh(int index) const override
    {
        const SubMesh& s = m_Mesh.GetSubMesh(index);
        // The values are matched to SubMeshRange by position. Each call overwrites m_Range, so a
        // reference from an earlier call then shows the newer sub-mesh; copy the range before
        // asking for another.
        m_Range = SubMeshRange{int(s.firstByte), int(s.indexCount), s.isTriStrip ? 1 : 0, int(s.triangleCount),
                               int(s.firstVertex), int(s.vertexCount)};
        return m_Range;
    }
    std::uint32_t GetVertexBufferChannelMask() const override { return m_Mesh.GetAvailableChannels(); }

private:
    Mesh& m_Mesh;
    mutable SubMeshRange m_Range;
};
} // namespace

int ScriptingStringToPropertyName(MonoString* name)
{
    if (name == NULL)
        return -1;
    const int length = mono_string_length(name);
    const mono_unichar2* chars = mono_string_chars(name);
    // Up to 255 characters plus the terminator fit the buffer, which spares a heap allocation.
    // ASCII text has the same bytes in UTF-8, so both paths intern a given name identically.
    if (length < 256)
    {
        char buffer[256];
        bool ascii = true;
        for (int i = 0; i < length && ascii; ++i)
        {
            ascii = chars[i] < 128;
            buffer[i] = char(chars[i]);
        }
        if (ascii)
        {
            buffer[length] = '\0';
            return FastPropertyName::InternName(buffer);
        }
    }
    char* utf8 = mono_string_to_utf8(name);
    int id = FastPropertyName::InternName(utf8 != NULL ? utf8 : "");
    mono_free(utf8);
    return id;
}

int GetLastPassShaderInstanceID()
{
    return gLastPassShader;
}

const VertexChannelBindings* GetLastPassChannels()
{
    return gLastPassChannels;
}

bool SetPassForScripting(Ordel::Material& material, int pass)
{
    gLastPassShader = material.GetShaderInstanceID();
    gLastPassChannels = material.SetPass(pass, 0);
    return gLastPassChannels != nullptr;
}

void BlitMultiTapFromScripting(Texture* source, RenderTexture* destination, Ordel::Material& material,
                               const Vector2f* offsets, int offsetCount)
{
    const Vector2f zero(0.0f, 0.0f);
    if (offsetCount <= 0 || offsets == NULL)
    {
        // Points at the local zero offset, so the loops below always have at least one tap and
        // offsets[0] can be read.
        offsets = &zero;
        offsetCount = 1;
    }
    SetRenderTargetForBlit(destination);
    GfxDevice& device = GetGfxDevice();
    bool flipped = false;
    float texelX = 0.0f, texelY = 0.0f;
    static const int kMainTex = FastPropertyName::InternName("_MainTex");
    static const int kBlurOffsets = FastPropertyName::InternName("_BlurOffsets");
    if (source != NULL)
    {
        if (material.HasProperty(kMainTex))
            material.SetTexture(kMainTex, source);
        flipped = source->GetTexelSizeY() < 0.0f;
        // Offsets are in texels and coordinates run from 0 to 1: at a width of 256, an offset of 2
        // shifts u by 2/256 = 0.0078125. A zero size keeps the factor at 0, so that axis gets no
        // shift.
        if (source->GetGLWidth() > 0)
            texelX = 1.0f / source->GetGLWidth();
        if (source->GetGLHeight() > 0)
            texelY = 1.0f / source->GetGLHeight();
    }

    // The blit replaces the device's matrices; saving them first lets the restore at the end give
    // later drawing its own transforms back.
    SavedDeviceMatrices saved;
    saved.Save();
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f);
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
    const float v0 = flipped ? 1.0f : 0.0f, v1 = flipped ? 0.0f : 1.0f;
    const float corners[4][3] = {{0, 0, v0}, {0, 1, v1}, {1, 1, v1}, {1, 0, v0}}; // x, y, v
    int passCount = material.GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        // Set before SetPass so that the pass is set up with the current value.
        material.SetColor(kBlurOffsets, ColorRGBAf(offsets[0].x, offsets[0].y, 0.0f, flipped ? 1.0f : 0.0f));
        if (material.SetPass(pass) == NULL)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(1, 1, 1, 1);
        for (const float* corner : corners)
        {
            // Texture coordinates go in before the vertex, because ImmediateVertex completes a
            // corner with the coordinates set so far.
            for (int unit = 0; unit < offsetCount; ++unit)
                device.ImmediateTexCoord(unit, corner[0] + offsets[unit].x * texelX, corner[2] + offsets[unit].y * texelY, 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    saved.Restore();
}

void DrawMeshNowFromScripting(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh)
{
    ScriptDrawnMesh drawn(mesh);
    DrawMeshNow(channels, drawn, matrix, subMesh, kUniformScaleTransform);
}
