#pragma once

// Textured, tinted rectangles whose edges may keep fixed pixel widths
// (nine-slice borders): the GUITexture element (its transform gives a spot in
// the camera's pixel rectangle as fractions, an inset adds pixels), and
// DrawGUITexture, the immediate call of the GUI styles and of the script
// texture drawing. Both stream their quads through the device's dynamic vertex
// buffer.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

class Texture;
namespace ShaderLang
{
class PropertySheet;
}
namespace Ordel
{
class Material;
}

enum { CLASS_GUITexture = 131 };

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUITexture)

    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    static void InitializeClass() {}
    static void CleanupClass();

    void Reset() override;
    void PostLoad(int mode) override;
    void RenderGUIElement(const Rectf& cameraRect) override;

    // The element's rectangle in the camera's pixel space (y up).
    Rectf GetScreenRect(const Rectf& cameraRect) const;
    void UpdatePropertySheet();

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);

private:
    int m_LeftBorder, m_RightBorder, m_TopBorder, m_BottomBorder;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color;
    Rectf m_PixelInset;
    ShaderLang::PropertySheet* m_Sheet;
    int m_CachedWidth, m_CachedHeight, m_CachedTextureLimit;
};

// Draws now with the current device matrices. A null material is the GUI
// texture material; a null texture reports "DrawGUITexture: texture is null".
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Ordel::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int left, int right, int top, int bottom, ColorRGBA32 color,
                    Ordel::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Ordel::Material* material);

// The built-in material of "Internal-GUITexture.shader", made on first use.
Ordel::Material* GetGUITextureMaterial();
