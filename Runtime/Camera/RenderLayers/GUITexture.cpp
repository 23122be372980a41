/*
 * Draws textured rectangles, whole or cut into a nine-slice grid, as one chunk of the dynamic
 * vertex buffer per call. The element route works out its pixel rectangle from the transform,
 * loads a pixel matrix and applies shader passes with a property sheet that holds its texture. The
 * immediate route takes a finished rectangle and sets the texture on a material instead. Both
 * share one built-in material and shader made on demand, and gGUITextureShader is filled only by
 * GetGUITextureMaterial, so that call has to come before the shader is used.
 */
#include "Runtime/Camera/RenderLayers/GUITexture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
// Filled together by GetGUITextureMaterial and cleared together by CleanupClass. They are resolved
// again at each use, and a material that no longer resolves is made anew.
PPtr<Ordel::Material> gGUITextureMaterial;
PPtr<Shader> gGUITextureShader;

// AcquireGUIQuads casts the raw buffer memory to this struct, so its fields must stay in step with
// the channels named in kGUIVertexChannels.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};

const uint32_t kGUIVertexChannels = kVertexChannelMaskPosition | kVertexChannelMaskColor | kVertexChannelMaskTexCoord0;

int MainTexID()
{
    static const int id = FastPropertyName::InternName("_MainTex");
    return id;
}

// Columns and rows of a nine-slice grid: 16 vertices, 4 rows of 4, and the
// 54 indices of its 9 cells.
void WriteNineSlice(GUIVertex* v, uint16_t* indices, const float xs[4], const float us[4], const float ys[4],
                    const float vs[4], ColorRGBA32 color)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            v[4 * row + column] = GUIVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // k is the cell's first corner, k + 1 its neighbour in the row and k + 4 the one in
            // the next row. Row 1, column 2 gives k = 6 and the triangles 6, 10, 7 and 7, 10, 11.
            const uint16_t k = uint16_t(4 * row + column);
            const uint16_t cell[6] = {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4), uint16_t(k + 5)};
            for (uint16_t index : cell)
                indices[n++] = index;
        }
}

// Acquires room for the quads; false (nothing written) when the buffer refuses.
bool AcquireGUIQuads(int vertexCount, int indexCount, GUIVertex*& vertices, uint16_t*& indices)
{
    if (!IsGfxDevice())
        return false;
    void* v = nullptr;
    void* i = nullptr;
    // The outputs are assigned only after this succeeds. Both callers then fill the chunk and
    // commit it with the same counts before they draw.
    if (!GetGfxDevice().GetDynamicVBO().AcquireChunk(kGUIVertexChannels, vertexCount, indexCount, kChunkTriangles, &v, &i))
        return false;
    vertices = static_cast<GUIVertex*>(v);
    indices = static_cast<uint16_t*>(i);
    return true;
}

void BindTexture(ShaderLang::PropertySheet& sheet, Texture& texture)
{
    sheet.SetTexture(MainTexID(), texture.GetTextureID(), texture.GetDimension(), texture.GetDataWidth(),
                     texture.GetDataHeight(), texture.GetUVScaleX(), texture.GetUVScaleY());
}
} // namespace

Ordel::Material* GetGUITextureMaterial()
{
    if (Ordel::Material* material = gGUITextureMaterial.Resolve())
        return material;
    // Nothing is stored when the shader is not found, so the next call tries again.
    Shader* shader = dynamic_pptr_cast<Shader>(GetBuiltinShader("Internal-GUITexture.shader"));
    if (shader == nullptr)
        return nullptr;
    gGUITextureShader = shader;
    Ordel::Material* material = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
    gGUITextureMaterial = material;
    return material;
}

// ---------------------------------------------------------------------------
// GUITexture

GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_LeftBorder(0), m_RightBorder(0), m_TopBorder(0), m_BottomBorder(0),
      m_Color(0.5f, 0.5f, 0.5f, 0.5f), m_Sheet(nullptr), m_CachedWidth(0), m_CachedHeight(0),
      m_CachedTextureLimit(GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release();
}

void GUITexture::CleanupClass()
{
    gGUITextureMaterial = PPtr<Ordel::Material>();
    gGUITextureShader = PPtr<Shader>();
}

IMPLEMENT_CLASS_HAS_INIT(GUITexture)

template<class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    // The property sheet and the cached sizes are not transferred. PostLoad rebuilds the sheet
    // from the loaded texture reference.
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 2048);
    transfer.Transfer(m_Color, "m_Color", 2048);
    TRANSFER(m_PixelInset);
    TRANSFER(m_LeftBorder);
    TRANSFER(m_RightBorder);
    TRANSFER(m_TopBorder);
    TRANSFER(m_BottomBorder);
}

IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

void GUITexture::Reset()
{
    Super::Reset();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf();
}

void GUITexture::PostLoad(int mode)
{
    Super::PostLoad(mode);
    UpdatePropertySheet();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Resolve();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    UpdatePropertySheet();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    // The sheet needs no update here, because borders enter only the vertex positions and
    // coordinates, which are worked out at each draw.
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::UpdatePropertySheet()
{
    if (GetGUITextureMaterial() == nullptr)
        return;
    Texture* texture = GetTexture();
    Shader* shader = gGUITextureShader.Resolve();
    // These checks come before the old sheet is released, so a failed update leaves m_Sheet as it
    // was. With a null texture that old sheet is not drawn, since RenderGUIElement returns first.
    if (texture == nullptr || shader == nullptr || shader->GetShaderLabShader() == nullptr)
        return;
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    m_Sheet = shader->GetShaderLabShader()->CreateDefaultProperties();
    // The texture's own scale covers a padded device texture of an image
    // whose size is not a power of two.
    BindTexture(*m_Sheet, *texture);
}

// Position and scale are fractions of the camera size, and the inset is added in pixels. With an
// 800 x 600 camera, position (0.5, 0.5), scale 0 and inset (-64, -32, 128, 64), left is 336, right
// 464, bottom 268 and top 332, so the result is (336, 268, 128, 64). Without a transform, position
// 0 and scale 1 are used.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect) const
{
    Transform* transform = QueryComponent<Transform>();
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float w = cameraRect.width, h = cameraRect.height;
    const Rectf& i = m_PixelInset;
    const float left = (p.x - 0.5f * s.x) * w + i.x;
    const float right = (p.x + 0.5f * s.x) * w + i.x + i.width;
    const float bottom = (p.y - 0.5f * s.y) * h + i.y;
    const float top = (p.y + 0.5f * s.y) * h + i.y + i.height;
    return Rectf(left, bottom, right - left, top - bottom);
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = GetTexture();
    if (texture == nullptr || !IsGfxDevice())
        return;
    // The master limit counts only for textures with mipmaps, so a change of it does not rebuild
    // the sheets of the others. The cached sizes start at 0, which makes the first draw of a
    // non-empty texture build the sheet.
    const int limit = texture->HasMipMap() ? GetMasterTextureLimit() : 0;
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight || limit != m_CachedTextureLimit ||
        m_Sheet == nullptr)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedTextureLimit = limit;
        UpdatePropertySheet();
    }
    Shader* shader = gGUITextureShader.Resolve();
    if (m_Sheet == nullptr || shader == nullptr || shader->GetShaderLabShader() == nullptr)
        return;

    SavedDeviceMatrices saved;
    saved.Save();
    // The matrix starts at 0, 0 and not at the camera rectangle's corner, which fits
    // GetScreenRect: it too uses just the width and height.
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), true, false);

    const Rectf r = GetScreenRect(cameraRect);
    // Both edges are rounded, not the width, so rectangles that share an edge meet without a gap.
    // With x = 10.4 and width 20.3 the edges become 10 and 31.
    const float x0 = std::floor(r.x + 0.5f), x3 = std::floor(r.x + r.width + 0.5f);
    const float y0 = std::floor(r.y + 0.5f), y3 = std::floor(r.y + r.height + 0.5f);
    const float dw = float(m_CachedWidth), dh = float(m_CachedHeight);
    // Borders keep their pixel size while the middle stretches. For edges 10 and 110, borders of 8
    // and a texture 64 wide, xs is 10, 18, 102, 110 and us is 0, 0.125, 0.875, 1. With zero
    // borders the outer cells have no area.
    const float xs[4] = {x0, x0 + m_LeftBorder, x3 - m_RightBorder, x3};
    const float us[4] = {0.0f, m_LeftBorder / dw, 1.0f - m_RightBorder / dw, 1.0f};
    const float ys[4] = {y0, y0 + m_BottomBorder, y3 - m_TopBorder, y3};
    const float vs[4] = {0.0f, m_BottomBorder / dh, 1.0f - m_TopBorder / dh, 1.0f};
    GUIVertex* vertices;
    uint16_t* indices;
    if (AcquireGUIQuads(16, 54, vertices, indices))
    {
        WriteNineSlice(vertices, indices, xs, us, ys, vs, m_Color.ToColor32());
        DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
        vbo.CommitChunk(16, 54);
        const int passes = shader->GetShaderLabShader()->GetSubShaderCount() > 0
                               ? shader->GetShaderLabShader()->GetSubShader(0).GetPassCount()
                               : 0;
        // The chunk is written once and drawn again for each pass of the first subshader. A pass
        // that yields no bindings is skipped.
        for (int pass = 0; pass < passes; ++pass)
            if (const VertexChannelBindings* bindings = shader->ApplyPass(0, pass, m_Sheet))
                vbo.DrawLastChunk(*bindings, 18);
    }
    // Stands outside the block above so that the caller's matrices also come back when no buffer
    // space was given.
    saved.Restore();
}

// ---------------------------------------------------------------------------
// Immediate textured rectangles

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Ordel::Material* material)
{
    Ordel::Material* guiMaterial = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = guiMaterial;
    if (material == nullptr || !IsGfxDevice())
        return;
    const float x0 = std::floor(screenRect.x + 0.5f), x3 = std::floor(screenRect.x + screenRect.width + 0.5f);
    const float y0 = std::floor(screenRect.y + 0.5f), y3 = std::floor(screenRect.y + screenRect.height + 0.5f);
    const float s0 = sourceRect.x, s3 = sourceRect.x + sourceRect.width;
    const float t0 = sourceRect.y, t3 = sourceRect.y + sourceRect.height;
    // Without borders a single quad does the job of the nine cells: 4 vertices and 6 indices in
    // place of 16 and 54.
    const bool plain = left == 0 && right == 0 && top == 0 && bottom == 0;
    GUIVertex* v;
    uint16_t* indices;
    if (!AcquireGUIQuads(plain ? 4 : 16, plain ? 6 : 54, v, indices))
        return;
    if (plain)
    {
        // Here y runs downwards, unlike in the element's pixel space: the larger y3 is the lower
        // edge and takes t0, the start of the source rectangle.
        v[0] = GUIVertex{x0, y3, 0.0f, color, s0, t0};
        v[1] = GUIVertex{x3, y3, 0.0f, color, s3, t0};
        v[2] = GUIVertex{x0, y0, 0.0f, color, s0, t3};
        v[3] = GUIVertex{x3, y0, 0.0f, color, s3, t3};
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        for (int i = 0; i < 6; ++i)
            indices[i] = quad[i];
    }
    else
    {
        const float dw = float(texture->GetDataWidth()), dh = float(texture->GetDataHeight());
        const float xs[4] = {x0, x0 + left, x3 - right, x3};
        // Borders are measured in texels of the whole texture, even when the source rectangle
        // covers part of it. A source from 0 to 0.5 with borders of 8 on a texture 64 wide gives
        // 0, 0.125, 0.375, 0.5.
        const float us[4] = {s0, s0 + left / dw, s3 - right / dw, s3};
        const float ys[4] = {y3, y3 - bottom, y0 + top, y0};
        const float vs[4] = {t0, t0 + bottom / dh, t3 - top / dh, t3};
        WriteNineSlice(v, indices, xs, us, ys, vs, color);
    }
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    vbo.CommitChunk(plain ? 4 : 16, plain ? 6 : 54);
    // This changes the material itself, so the texture stays set on it after the draw.
    material->SetTexture(MainTexID(), texture);
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* bindings = material->SetPass(pass))
            vbo.DrawLastChunk(*bindings, plain ? 2 : 18);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int left, int right, int top, int bottom, ColorRGBA32 color,
                    Ordel::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), left, right, top, bottom, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Ordel::Material* material)
{
    // Zero borders select the single-quad branch.
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, color, material);
}
