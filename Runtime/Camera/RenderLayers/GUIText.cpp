/*
 * Draws a string on screen as textured quads, four vertices and six indices per character, through
 * the device's dynamic vertex buffer. RenderGUIElement settles the font and material, fills a
 * TextMeshBuilder, builds the mesh, sets its own projection and view, and draws the chunk once per
 * shader pass. Missing fonts or materials fall back to the built-in font, which is looked up once
 * and shared by all texts. The device matrices are saved before they are changed and restored
 * after drawing.
 */
#include "Runtime/Camera/RenderLayers/GUIText.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshBuilder.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
PPtr<Font> gBuiltinFont;
// Set before the lookup, so a failed lookup is not repeated for each text on each frame.
bool gBuiltinFontLooked = false;

Font* RememberedBuiltinFont()
{
    if (!gBuiltinFontLooked)
    {
        gBuiltinFontLooked = true;
        gBuiltinFont = GetBuiltinFont(kDefaultFontName);
    }
    return gBuiltinFont.Resolve();
}
}

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_Alignment(0), m_Anchor(0), m_LineSpacing(1.0f), m_TabSize(4.0f), m_PixelCorrect(true),
      m_FontSize(0), m_FontStyle(0)
{
}

// Text, font, material, font size and style are not touched here.
void GUIText::Reset()
{
    Super::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

IMPLEMENT_CLASS(GUIText)

template<class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 2048);
    transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    transfer.Transfer(m_Alignment, "m_Alignment", 2048);
    TRANSFER(m_PixelOffset);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_TabSize);
    TRANSFER(m_Font);
    TRANSFER(m_Material);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_PixelCorrect);
    // The last field is a single bool, so padding is needed before whatever data follows.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(GUIText)

void GUIText::SetFont(Font* font)
{
    m_Font = font;
}

void GUIText::SetMaterial(Ordel::Material* material)
{
    m_Material = material;
}

Ordel::Material* GUIText::GetMaterial() const
{
    return m_Material.Resolve();
}

// Falls back to the same built-in font as GetFontAndMaterial, so both agree on the font whenever
// that method succeeds.
Font* GUIText::GetFont() const
{
    if (Font* font = m_Font.Resolve())
        return font;
    return RememberedBuiltinFont();
}

// Returns either both or neither. The component's own material wins over the font's. With only a
// font set, that font's material is used; with only a material set, the built-in font is drawn
// with it. If the built-in font is needed but it or its material is missing, both results are
// null, even if one had been found.
void GUIText::GetFontAndMaterial(Font*& font, Ordel::Material*& material)
{
    font = m_Font.Resolve();
    material = m_Material.Resolve();
    if (material == nullptr && font != nullptr)
        material = font->GetMaterial();
    if (font != nullptr && material != nullptr)
        return;
    Font* builtin = RememberedBuiltinFont();
    if (builtin == nullptr)
    {
        LogString("Couldn't load default font!");
        font = nullptr;
        material = nullptr;
        return;
    }
    if (builtin->GetMaterial() == nullptr)
    {
        LogString("Couldn't load default font material!");
        font = nullptr;
        material = nullptr;
        return;
    }
    if (font == nullptr)
        font = builtin;
    if (material == nullptr)
        material = builtin->GetMaterial();
}

void GUIText::FillBuilder(TextMeshBuilder& builder, Font& font)
{
    // The overrides are zeroed in the component itself, so the error appears once and not on every
    // draw, and the stored settings change with it.
    if ((m_FontSize != 0 || m_FontStyle != 0) && !font.IsDynamic())
    {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        m_FontSize = 0;
        m_FontStyle = 0;
    }
    builder.SetFont(&font);
    builder.SetText(m_Text.c_str());
    builder.alignment = m_Alignment;
    builder.anchor = m_Anchor;
    // The small size applies only to text that is neither pixel correct nor in a grid font; any
    // other text is built at 1.
    builder.characterSize = !m_PixelCorrect && !font.m_GridFont ? 0.1f : 1.0f;
    builder.lineSpacing = m_LineSpacing;
    builder.tabWidth = m_TabSize * font.GetTabBaseWidth();
    builder.pixelCorrect = m_PixelCorrect;
    builder.fontSize = m_FontSize;
    builder.fontStyle = m_FontStyle;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty() || !IsGfxDevice())
        return;
    Font* font;
    Ordel::Material* material;
    GetFontAndMaterial(font, material);
    if (font == nullptr || material == nullptr)
        return;
    Shader* shader = material->GetShader();
    TextMeshBuilder builder;
    FillBuilder(builder, *font);
    // Characters are cached before the builder's text is counted and the mesh is built from it.
    builder.CacheCharacters();
    const int characters = int(builder.GetText().size());
    if (characters == 0)
        return;
    // Four vertices for each of 16384 characters make 65536, exactly as many as 16-bit indices can
    // address.
    if (characters > kMaxTextMeshCharacters)
    {
        ErrorStringWithInstanceID("GUIText: the text is too long to draw (more than 16384 characters)", GetInstanceID());
        return;
    }
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t channels = kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0;
    // Reserves the upper limit: 10 characters ask for 40 vertices and 60 indices. Build reports
    // how many it really wrote, and only those are committed.
    if (!vbo.AcquireChunk(channels, 4 * characters, 6 * characters, kChunkTriangles, &vertices, &indices))
        return;
    int vertexCount = 0, indexCount = 0;
    builder.Build(static_cast<TextMeshVertex*>(vertices), static_cast<uint16_t*>(indices), vertexCount, indexCount);
    vbo.CommitChunk(vertexCount, indexCount);

    // From here on there must be no early return, or later drawing would inherit this text's
    // matrices.
    SavedDeviceMatrices saved;
    saved.Save();
    GfxDevice& device = GetGfxDevice();
    Transform* transform = QueryComponent<Transform>();
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    Matrix4x4f view;
    if (!m_PixelCorrect)
    {
        Matrix4x4f projection;
        // The camera's rectangle spans 0 to 1 on both axes, so the transform position is a
        // fraction of it. The pixel offset is divided by the size to match: 10 pixels in a width
        // of 800 add 0.0125.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection);
        const Vector3f lossy = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
        view.SetTranslate(Vector3f(p.x + m_PixelOffset.x / cameraRect.width, p.y + m_PixelOffset.y / cameraRect.height, 0.0f));
        Matrix4x4f scale;
        scale.SetScale(Vector3f(0.05f * lossy.x, 0.05f * lossy.y, 1.0f));
        view *= scale;
    }
    else
    {
        LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), false, false);
        // GetFont can't be null here, because GetFontAndMaterial has just found a font by the same
        // fallback.
        const float g = GetFont()->GetGridPixelScale();
        // Adding 0.5 and taking the floor rounds to whole pixels: x = 0.25 in a width of 801 gives
        // 200.25, which lands on 200. The transform's scale plays no part in this mode.
        view.SetTranslate(Vector3f(std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f),
                                   std::floor(cameraRect.height * p.y + m_PixelOffset.y + 0.5f), 0.0f));
        Matrix4x4f scale;
        // Undoes the font's grid scale: with g = 2 the mesh is drawn at half size.
        scale.SetScale(Vector3f(1.0f / g, 1.0f / g, 1.0f));
        view *= scale;
    }
    device.SetViewMatrix(view.m_Data);
    const int triangles = indexCount / 3;
    ShaderLang::IntShader* parsed = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    // Only the first subshader is used. Without a shader or subshader the count is 0, so nothing
    // is drawn, but the matrices are still restored.
    const int passes = parsed != nullptr && parsed->GetSubShaderCount() > 0 ? parsed->GetSubShader(0).GetPassCount() : 0;
    // The mesh is committed once and drawn again for each pass; a pass that yields no bindings is
    // skipped.
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* bindings = material->SetPassWithShader(pass, shader, 0))
            vbo.DrawLastChunk(*bindings, triangles);
    saved.Restore();
}
