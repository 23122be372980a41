#include "Runtime/GUI/GUIStyle.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
bool gGUIEnabled = true;
ColorRGBAf gGUIColors[3] = {ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1)};
PPtr<Font> gDefaultGUIFont;
PPtr<Font> gRememberedBuiltinFont;
PPtr<Ordel::Material> gBlendMaterial, gBlitMaterial, gTextMaterial;

const float kAlignmentFactors[9][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
const float kTabSize = 16.0f;

Texture* ResolveTexture(int instanceID)
{
    return instanceID != 0 ? dynamic_pptr_cast<Texture>(PPtrResolve(instanceID)) : nullptr;
}

bool HasBackground(const GUIStyleState& state)
{
    return ResolveTexture(state.background) != nullptr;
}

inline float Round(float v)
{
    return std::floor(v + 0.5f);
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

ColorRGBAf WithDisabledAlpha(ColorRGBAf color)
{
    if (!gGUIEnabled)
        color.a *= 0.5f;
    return color;
}

Ordel::Material* MakeGUIMaterial(PPtr<Ordel::Material>& slot, const char* shaderName)
{
    if (Ordel::Material* material = slot.Resolve())
        return material;
    Shader* shader = dynamic_pptr_cast<Shader>(GetBuiltinShader(shaderName));
    if (shader == nullptr)
        return nullptr;
    InitializeGUIClipTexture();
    Ordel::Material* material = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
    slot = material;
    return material;
}

int PropertyID(const char* name)
{
    return FastPropertyName::InternName(name);
}

// A quad of the default GUI texture in the colour, through the blend material.
void DrawFlatQuad(const Rectf& rect, const ColorRGBAf& color)
{
    if (Texture2D* white = GetDefaultGUITexture())
        DrawGUITexture(rect, white, color.ToColor32(), GetGUIBlendMaterial());
}

// Remembers the current clip rectangle and makes c (clamped to it) current.
struct ScopedClipRect
{
    bool active = false;
    Rectf previous;
    void Enter(Rectf clip)
    {
        previous = GetGUIClipRect();
        clip.Clamp(previous);
        SetGUIClipRect(clip);
        active = true;
    }
    ~ScopedClipRect()
    {
        if (active)
            SetGUIClipRect(previous);
    }
};

// The content rectangle a selection or composition is drawn in; a clipping
// style also clips the drawing to it while `clip` lives.
Rectf EnterContentClip(const GUIStyle& style, const Rectf& rect, ScopedClipRect& clip)
{
    Rectf c = style.contentInset.Remove(rect);
    if (style.clipping != 0)
    {
        c.Clamp(GetGUIClipRect());
        c.x += style.contentShiftX + style.clipShiftX;
        c.y += style.contentShiftY + style.clipShiftY;
        clip.Enter(c);
    }
    return c;
}

// The pixel positions of a range's first and last ends, less the clip shift.
void RangeEnds(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, int a, int b, Vector2f& p,
               Vector2f& q)
{
    const Vector2f shift(style.clipShiftX, style.clipShiftY);
    p = style.GetCursorPixelPosition(rect, text, image, std::min(a, b)) - shift;
    q = style.GetCursorPixelPosition(rect, text, image, std::max(a, b)) - shift;
}
} // namespace

// ---------------------------------------------------------------------------
// Global state

void SetGUIEnabled(bool enabled)
{
    gGUIEnabled = enabled;
}

bool GetGUIEnabled()
{
    return gGUIEnabled;
}

void SetGUIColors(const ColorRGBAf& first, const ColorRGBAf& second, const ColorRGBAf& third)
{
    gGUIColors[0] = first;
    gGUIColors[1] = second;
    gGUIColors[2] = third;
}

const ColorRGBAf& GetGUIColor(int which)
{
    return gGUIColors[which >= 1 && which <= 3 ? which - 1 : 0];
}

void SetDefaultGUIFont(Font* font)
{
    gDefaultGUIFont = font != nullptr ? font : GetBuiltinFont(kDefaultFontName);
}

Font* GetDefaultGUIFont()
{
    return gDefaultGUIFont.Resolve();
}

Ordel::Material* GetGUIBlendMaterial()
{
    return MakeGUIMaterial(gBlendMaterial, "Internal-GUITextureClip.shader");
}

Ordel::Material* GetGUIBlitMaterial()
{
    return MakeGUIMaterial(gBlitMaterial, "Internal-GUITextureBlit.shader");
}

Ordel::Material* GetGUITextMaterial()
{
    return MakeGUIMaterial(gTextMaterial, "Internal-GUITextureClipText.shader");
}

void CleanupGUIStyleResources()
{
    for (PPtr<Ordel::Material>* slot : {&gBlendMaterial, &gBlitMaterial, &gTextMaterial})
    {
        if (Ordel::Material* material = slot->Resolve())
            DestroySingleObject(material);
        *slot = PPtr<Ordel::Material>();
    }
    gDefaultGUIFont = PPtr<Font>();
    gRememberedBuiltinFont = PPtr<Font>();
}

// ---------------------------------------------------------------------------
// Style record

GUIStyle::GUIStyle()
    : border{0, 0, 0, 0}, margin{0, 0, 0, 0}, contentInset{0, 0, 0, 0}, overflow{0, 0, 0, 0}, font(0), alignment(0),
      wordWrap(0), clipping(0), imagePosition(0), contentShiftX(0), contentShiftY(0), clipShiftX(0), clipShiftY(0),
      fixedWidth(0), fixedHeight(0), fontSize(0), fontStyle(0)
{
    for (GUIStyleState* state : {&normal, &hover, &active, &focused, &onNormal, &onHover, &onActive, &onFocused})
    {
        state->background = 0;
        state->textColor = ColorRGBAf(0, 0, 0, 1);
    }
}

Font* GUIStyle::GetFont() const
{
    if (Font* own = font != 0 ? dynamic_pptr_cast<Font>(PPtrResolve(font)) : nullptr)
        return own;
    if (Font* defaultFont = gDefaultGUIFont.Resolve())
        return defaultFont;
    if (Font* builtin = gRememberedBuiltinFont.Resolve())
        return builtin;
    Font* builtin = GetBuiltinFont(kDefaultFontName);
    if (builtin == nullptr)
    {
        LogString("Couldn't load default font or font material!");
        return nullptr;
    }
    gRememberedBuiltinFont = builtin;
    return builtin;
}

float GUIStyle::GetLineHeight() const
{
    Font* f = GetFont();
    return f != nullptr ? f->GetLineSpacing(fontSize) : 0.0f;
}

TextMeshGenerator2* GUIStyle::GetGenerator(const Rectf& rect, const UTF16String& text, Texture* image) const
{
    if (!wordWrap)
        return &TextMeshGenerator2::Get(text, GetFont(), alignment, 0.0f, kTabSize, fontSize, fontStyle);
    if (imagePosition == 2)
        return nullptr;
    const Rectf c = contentInset.Remove(rect);
    float wrapWidth = c.width;
    if (imagePosition == 0 && image != nullptr)
    {
        const float iw = float(image->GetDataWidth()), ih = float(image->GetDataHeight());
        const float s = Clamp01(std::min(c.width / iw, c.height / ih));
        wrapWidth -= Round(s * iw);
    }
    const bool ownFont = font != 0 && dynamic_pptr_cast<Font>(PPtrResolve(font)) != nullptr;
    return &TextMeshGenerator2::Get(text, GetFont(), alignment, wrapWidth, kTabSize, ownFont ? fontSize : 0,
                                    ownFont ? fontStyle : 0);
}

const GUIStyleState& GUIStyle::GetStyleState(bool mouseOver, bool isActive, bool on, bool keyboardFocus) const
{
    const GUIStyleState& hoverState = on ? onHover : hover;
    const GUIStyleState& focusedState = on ? onFocused : focused;
    const GUIStyleState& activeState = on ? onActive : active;
    const GUIStyleState* choice = nullptr;
    if (mouseOver && HasBackground(hoverState))
        choice = &hoverState;
    if (keyboardFocus)
    {
        if (HasBackground(focusedState))
            choice = &focusedState;
        else if (HasBackground(hoverState))
            choice = &hoverState;
    }
    if (isActive && mouseOver && HasBackground(activeState))
        choice = &activeState;
    if (!on)
        return !gGUIEnabled || choice == nullptr || !HasBackground(*choice) ? normal : *choice;
    if (choice == nullptr || !HasBackground(*choice) || !gGUIEnabled)
        choice = &onNormal;
    if (choice == &onNormal && !HasBackground(onNormal))
        return normal;
    return *choice;
}

// ---------------------------------------------------------------------------
// Drawing

void GUIStyle::Draw(const Rectf& rect, const UTF16String& text, Texture* image, bool mouseOver, bool isActive, bool on,
                    bool keyboardFocus) const
{
    Rectf r = rect;
    if (fixedWidth != 0.0f)
        r.width = fixedWidth;
    if (fixedHeight != 0.0f)
        r.height = fixedHeight;
    const float x0 = Round(r.x), y0 = Round(r.y), x1 = Round(r.x + r.width), y1 = Round(r.y + r.height);
    r = Rectf(x0, y0, x1 - x0, y1 - y0);
    const GUIStyleState& state = GetStyleState(mouseOver, isActive, on, keyboardFocus);
    DrawBackground(r, state);
    DrawContent(r, text, image, state);
}

void GUIStyle::DrawBackground(const Rectf& rect, const GUIStyleState& state) const
{
    Texture* texture = ResolveTexture(state.background);
    if (texture == nullptr)
        return;
    const ColorRGBAf color = WithDisabledAlpha(gGUIColors[0] * gGUIColors[1]);
    DrawGUITexture(overflow.Add(rect), texture, border.left, border.right, border.top, border.bottom, color.ToColor32(),
                   GetGUIBlendMaterial());
}

void GUIStyle::DrawContent(const Rectf& rect, const UTF16String& text, Texture* image, const GUIStyleState& state) const
{
    const Rectf c = contentInset.Remove(rect);
    TextMeshGenerator2* generator = nullptr;
    float tw = 0.0f, th = 0.0f;
    if (imagePosition != 2 && text.length > 0)
    {
        generator = GetGenerator(rect, text, image);
        if (generator != nullptr)
        {
            tw = generator->GetExtents().width;
            th = generator->GetExtents().height;
        }
    }
    float iw = 0.0f, ih = 0.0f;
    if (image != nullptr && imagePosition != 3)
    {
        iw = float(image->GetDataWidth());
        ih = float(image->GetDataHeight());
    }
    float fitW = iw, fitH = ih, w = 0.0f, h = 0.0f;
    auto fit = [&](float s) {
        if (iw > 0.0f)
        {
            fitW = Round(s * iw);
            fitH = Round(s * ih);
        }
    };
    switch (imagePosition)
    {
        case 0:
            fit(Clamp01(std::min((c.width - tw) / iw, c.height / ih)));
            w = fitW + tw;
            h = std::max(fitH, th);
            break;
        case 1:
            fit(Clamp01(std::min(c.width / iw, (c.height - th) / ih)));
            w = std::max(fitW, tw);
            h = fitH + th;
            break;
        case 2:
            fit(std::min(1.0f, std::min(c.width / iw, c.height / ih)));
            w = fitW;
            h = fitH;
            break;
        case 3:
            w = tw;
            h = th;
            break;
        default:
            break;
    }
    const int a = alignment >= 0 && alignment < 9 ? alignment : 0;
    const float px = Round(c.x + (c.width - w) * kAlignmentFactors[a][0] + contentShiftX);
    const float py = Round(c.y + (c.height - h) * kAlignmentFactors[a][1] + contentShiftY);
    const ColorRGBAf textColor = WithDisabledAlpha(state.textColor * gGUIColors[0] * gGUIColors[2]);
    const ColorRGBAf imageColor = WithDisabledAlpha(gGUIColors[0] * gGUIColors[2]);

    Rectf imageRect, textRect;
    switch (imagePosition)
    {
        case 0:
            if (fitW > 0.0f)
                imageRect = Rectf(px, py + (h - fitH) / 2, fitW, fitH);
            if (tw > 0.0f)
                textRect = Rectf(fitW > 0.0f ? px + fitW + 1 : px, py + (h - th) / 2, tw, th);
            break;
        case 1:
            if (fitW > 0.0f)
                imageRect = Rectf(Round(px + (w - fitW) / 2), py, fitW, fitH);
            if (tw > 0.0f)
                textRect = Rectf(Round(px + (w - tw) / 2), py + fitH, tw, th);
            break;
        case 2:
            if (fitW > 0.0f)
                imageRect = Rectf(Round(px + (w - fitW) / 2), py, fitW, fitH);
            break;
        case 3:
            if (tw > 0.0f)
                textRect = Rectf(px, py, tw, th);
            break;
        default:
            break;
    }
    ScopedClipRect clip;
    if (clipping != 0 && (w > c.width || h > c.height))
        clip.Enter(Rectf(c.x + contentShiftX + clipShiftX, c.y + contentShiftY + clipShiftY, c.width, c.height));
    if (textRect.width != 0.0f && generator != nullptr)
        DrawTextMesh(textRect, *generator, textColor);
    if (imageRect.width != 0.0f)
        DrawGUITexture(imageRect, image, imageColor.ToColor32(), GetGUIBlendMaterial());
}

void GUIStyle::DrawTextMesh(const Rectf& textRect, TextMeshGenerator2& generator, const ColorRGBAf& color) const
{
    Ordel::Material* material = GetGUITextMaterial();
    if (material == nullptr || !IsGfxDevice())
        return;
    Font* textFont = generator.GetFont();
    static const int kColor = PropertyID("_Color");
    static const int kMainTex = PropertyID("_MainTex");
    material->SetColor(kColor, color);
    material->SetTexture(kMainTex, textFont != nullptr ? textFont->GetTexture() : nullptr);
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Vector2f o = generator.GetTextOffset(textRect);
    const float g = textFont != nullptr ? textFont->GetGridPixelScale() : 1.0f;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(o.x, o.y, 0.0f));
    Matrix4x4f scale;
    scale.SetScale(Vector3f(1.0f / g, 1.0f / g, 1.0f));
    view *= scale;
    device.SetViewMatrix(view.m_Data);
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* bindings = material->SetPass(pass))
            generator.Render(*bindings);
    device.SetViewMatrix(savedView.m_Data);
    device.SetWorldMatrix(savedWorld.m_Data);
}

void GUIStyle::DrawWithTextSelection(const Rectf& rect, const UTF16String& text, Texture* image, bool mouseOver,
                                     bool isActive, bool on, bool keyboardFocus, bool composition, int first, int last,
                                     const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    Rectf r = rect;
    if (fixedWidth != 0.0f)
        r.width = fixedWidth;
    if (fixedHeight != 0.0f)
        r.height = fixedHeight;
    r = Rectf(Round(r.x), Round(r.y), Round(r.width), Round(r.height));
    const GUIStyleState& state = GetStyleState(mouseOver, isActive, on, keyboardFocus);
    DrawBackground(r, state);
    if (keyboardFocus)
    {
        if (composition)
        {
            DrawComposition(r, text, image, first, last, state);
            DrawSelection(r, text, image, last, last, cursorColor, selectionColor);
        }
        else
            DrawSelection(r, text, image, first, last, cursorColor, selectionColor);
    }
    DrawContent(r, text, image, state);
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& rect, const UTF16String& text, Texture* image, int index) const
{
    TextMeshGenerator2* generator = GetGenerator(rect, text, image);
    if (generator == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = generator->GetCursorPosition(contentInset.Remove(rect), index);
    return Vector2f(p.x + contentShiftX + clipShiftX, p.y + contentShiftY + clipShiftY);
}

int GUIStyle::GetCursorStringIndex(const Rectf& rect, const UTF16String& text, Texture* image, const Vector2f& position) const
{
    TextMeshGenerator2* generator = GetGenerator(rect, text, image);
    if (generator == nullptr)
        return 0;
    const Vector2f p(position.x - contentShiftX - clipShiftX, position.y - contentShiftY - clipShiftY);
    return generator->GetCursorIndexAtPosition(contentInset.Remove(rect), p);
}

void GUIStyle::DrawSelection(const Rectf& rect, const UTF16String& text, Texture* image, int a, int b,
                             const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const
{
    if (!gGUIEnabled)
        return;
    const float lineHeight = GetLineHeight();
    ScopedClipRect clip;
    const Rectf c = EnterContentClip(*this, rect, clip);
    if (a == b)
    {
        Vector2f p = GetCursorPixelPosition(rect, text, image, a);
        p.x -= clipShiftX;
        p.y -= clipShiftY;
        if (a == text.length && p.x >= rect.x + rect.width)
            p.x -= 1.0f;
        DrawFlatQuad(Rectf(p.x, p.y, 1.0f, lineHeight), cursorColor * gGUIColors[0]);
        return;
    }
    const ColorRGBAf color = selectionColor * gGUIColors[0];
    Vector2f p, q;
    RangeEnds(*this, rect, text, image, a, b, p, q);
    if (p.y == q.y)
    {
        DrawFlatQuad(Rectf(p.x, p.y, q.x - p.x + 1.0f, lineHeight), color);
        return;
    }
    DrawFlatQuad(Rectf(p.x, p.y, c.x + c.width - p.x, lineHeight), color);
    DrawFlatQuad(Rectf(c.x, p.y + lineHeight, c.width, q.y - p.y - lineHeight), color);
    if (q.x != c.x)
        DrawFlatQuad(Rectf(c.x, q.y, q.x - c.x + 1.0f, lineHeight), color);
}

void GUIStyle::DrawComposition(const Rectf& rect, const UTF16String& text, Texture* image, int a, int b,
                               const GUIStyleState& state) const
{
    if (!gGUIEnabled)
        return;
    const float lineHeight = GetLineHeight();
    ScopedClipRect clip;
    const Rectf c = EnterContentClip(*this, rect, clip);
    const ColorRGBAf color = state.textColor * gGUIColors[0] * gGUIColors[2];
    Vector2f p, q;
    RangeEnds(*this, rect, text, image, a, b, p, q);
    const float thickness = std::max(0.03f * lineHeight, 1.0f);
    const float underline = 0.95f * lineHeight - thickness;
    // Bounded by the lines between p and q, however the line height compares.
    for (int line = 0; double(p.y) < double(q.y) - 0.01 && line < 65536; ++line)
    {
        DrawFlatQuad(Rectf(p.x, p.y + underline, c.x + c.width - p.x + 1.0f, thickness), color);
        p.y += std::max(1.0f, std::ceil(lineHeight));
        p.x = c.x;
    }
    DrawFlatQuad(Rectf(p.x, p.y + underline, q.x - p.x + 1.0f, thickness), color);
}

void GUIStyle::DrawCursor(const Rectf& rect, const UTF16String& text, Texture* image, int index, const ColorRGBAf& color) const
{
    if (!gGUIEnabled)
        return;
    Vector2f p = GetCursorPixelPosition(rect, text, image, index);
    p.x -= clipShiftX;
    p.y -= clipShiftY;
    DrawFlatQuad(Rectf(p.x, p.y, 1.0f, GetLineHeight()), color * gGUIColors[0]);
}

// ---------------------------------------------------------------------------
// Measuring

Vector2f GUIStyle::CalcSize(const UTF16String& text, Texture* image) const
{
    if (fixedWidth != 0.0f && fixedHeight != 0.0f)
        return Vector2f(fixedWidth, fixedHeight);
    float tw = 0.0f, th = 0.0f;
    if (text.length > 0 && imagePosition != 2)
        if (TextMeshGenerator2* generator = GetGenerator(Rectf(), text, image))
        {
            tw = generator->GetExtents().width;
            th = generator->GetExtents().height;
        }
    float iw = 0.0f, ih = 0.0f;
    if (image != nullptr && imagePosition != 3)
    {
        iw = float(image->GetDataWidth());
        ih = float(image->GetDataHeight());
    }
    float w = 0.0f, h = 0.0f;
    switch (imagePosition)
    {
        case 0: w = tw + iw; h = std::max(th, ih); break;
        case 1: w = std::max(tw, iw); h = th + ih; break;
        case 2: w = iw; h = ih; break;
        case 3: w = tw; h = th; break;
        default: break;
    }
    if (text.length == 0 && image == nullptr && imagePosition != 2)
        h = GetLineHeight();
    return Vector2f(fixedWidth != 0.0f ? fixedWidth : w + contentInset.left + contentInset.right,
                    fixedHeight != 0.0f ? fixedHeight : h + contentInset.top + contentInset.bottom);
}

float GUIStyle::CalcHeight(const UTF16String& text, Texture* image, float width) const
{
    if (fixedHeight != 0.0f)
        return fixedHeight;
    float th = 0.0f;
    if (TextMeshGenerator2* generator = GetGenerator(Rectf(0.0f, 0.0f, width, 1000.0f), text, image))
        th = generator->GetExtents().height;
    const float ih = image != nullptr ? float(image->GetDataHeight()) : 0.0f;
    float h = 0.0f;
    switch (imagePosition)
    {
        case 0: h = std::max(th, ih); break;
        case 1: h = th + ih; break;
        case 2: h = ih; break;
        case 3: h = th; break;
        default: break;
    }
    return h + contentInset.top + contentInset.bottom;
}

void GUIStyle::CalcMinMaxWidth(const UTF16String& text, Texture* image, float& minWidth, float& maxWidth) const
{
    if (fixedWidth != 0.0f)
    {
        minWidth = maxWidth = fixedWidth;
        return;
    }
    const bool ownFont = font != 0 && dynamic_pptr_cast<Font>(PPtrResolve(font)) != nullptr;
    const float tw = TextMeshGenerator2::Get(text, GetFont(), alignment, 0.0f, kTabSize, ownFont ? fontSize : 0,
                                             ownFont ? fontStyle : 0).GetExtents().width;
    maxWidth = tw;
    minWidth = wordWrap ? std::min(tw, 32.0f) : tw;
    if (image != nullptr)
    {
        const float iw = float(image->GetDataWidth());
        if (imagePosition == 1)
        {
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
        }
        else if (imagePosition == 2)
            minWidth = maxWidth = iw;
        else if (imagePosition == 0)
        {
            minWidth += iw;
            maxWidth += iw;
        }
    }
    minWidth += contentInset.left + contentInset.right;
    maxWidth += contentInset.left + contentInset.right;
}
