#pragma once

// The GUI element that shows a string with a font. x and y of its world
// position are fractions of the camera's pixel rectangle from its lower-left
// corner. With pixel correction on, glyphs keep the font's size and snap to
// whole pixels; without it the transform scales them against the rectangle.
// Every draw lays the text out again into the dynamic vertex buffer.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Vector2.h"

#include <string>

class Font;
class TextMeshBuilder;
namespace Ordel
{
class Material;
}

enum { CLASS_GUIText = 132 };

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUIText)

    GUIText(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;

    // Both null when no usable default exists.
    void GetFontAndMaterial(Font*& font, Ordel::Material*& material);
    Font* GetFont() const;
    void FillBuilder(TextMeshBuilder& builder, Font& font);

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(Font* font);
    void SetMaterial(Ordel::Material* material);
    Ordel::Material* GetMaterial() const;
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetAnchor(int anchor) { m_Anchor = SInt16(anchor); }
    int GetAnchor() const { return m_Anchor; }
    void SetAlignment(int alignment) { m_Alignment = SInt16(alignment); }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    void SetTabSize(float size) { m_TabSize = size; }
    void SetFontSize(int size) { m_FontSize = size; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    int GetFontSize() const { return m_FontSize; }
    int GetFontStyle() const { return m_FontStyle; }

private:
    std::string m_Text;
    SInt16 m_Alignment;
    SInt16 m_Anchor;
    float m_LineSpacing;
    float m_TabSize;
    bool m_PixelCorrect;
    Vector2f m_PixelOffset;
    int m_FontSize;
    int m_FontStyle;
    PPtr<Font> m_Font;
    PPtr<Ordel::Material> m_Material;
};
