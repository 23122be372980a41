// GUI drawing on an off-screen device, on both OpenGL ES devices, with the
// built-in resources file of the player (GUI shaders, default font): GUI
// elements drawn by a camera's GUI layer, textured rectangles cut by the GUI
// clip rectangle, and style text.

#include "Runtime/GUI/Tests/GUITestSupport.h"
#include "Runtime/GUI/Tests/GUIResourceFolder.h"

#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Tests/World/CameraTestSupport.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Tests/World/GfxTestFixture.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

#include <cstring>

namespace
{
// Runs every test on each device listed below. The device comes up first, then the scene, then the
// resources; TearDown releases the resources while the device still exists.
class GUIGL : public GfxDeviceTest, public CameraSceneFixture
{
protected:
    static void SetUpTestSuite() { RegisterGUITestClasses(); }

    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        // A fatal assertion returns only from the function it is in, so a failed device set-up has
        // to be noticed here before the scene uses the device.
        if (HasFatalFailure())
            return;
        SetUpScene();
        ASSERT_NO_FATAL_FAILURE(m_Resources.SetUp(ORDEL_DEFAULT_RESOURCES_FOLDER));
    }

    void TearDown() override
    {
        TearDownScene();
        // The scene's components refer to these textures, fonts and materials, so they go only
        // after the scene is down.
        for (Object* o : m_Assets)
            DestroySingleObject(o);
        m_Assets.clear();
        // Unbinds the shaders before the resource folder destroys them. The check covers a SetUp
        // that stopped before there was a device.
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        m_Resources.TearDown();
        GfxDeviceTest::TearDown();
    }

    Camera& MakeGUICamera()
    {
        Ordel::GameObject& go = MakeObject("camera", Vector3f(0, 0, -2));
        Camera& camera = AddCamera(go);
        camera.SetClearFlags(Camera::kSolidColor);
        // Blue has no red in it, so the background never counts as lit in Lit.
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        AddComponent(go, CLASS_GUILayer);
        return camera;
    }

    void RenderFrame()
    {
        manager->RenderCameras();
        RenderTexture::SetActive(nullptr);
    }

    // A texture of one colour, 4 x 4.
    Texture2D* MakeSolidTexture(int format, UInt8 value)
    {
        Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
        texture->Reset();
        texture->PostLoad(kPostLoadCreated);
        texture->AllocateImage(4, 4, format, 0, 1);
        // 4 x 4 is 16 pixels, at one byte each for alpha only and four otherwise. Any other format
        // passed in must therefore have four bytes per pixel.
        const int bytes = format == kTexFormatAlpha8 ? 16 : 64;
        // The value fills every channel: 255 gives opaque white, or full coverage in an alpha
        // texture.
        std::memset(texture->GetRawImageData(0), value, size_t(bytes));
        texture->ReuploadToDevice();
        m_Assets.push_back(texture);
        return texture;
    }

    bool Lit(int x, int y) { return ReadPixel(x, y).r > 128; }

    GUIResourceFolder m_Resources;
    std::vector<Object*> m_Assets;
};

INSTANTIATE_TEST_SUITE_P(Devices, GUIGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

TEST_P(GUIGL, GUITextureWithPixelInsetLightsExactlyItsRectangle)
{
    MakeGUICamera();
    Ordel::GameObject& go = MakeObject("texture", Vector3f(0.5f, 0.5f, 0.0f));
    // With no scale in x and y, the size comes from the pixel inset alone.
    go.GetTransformPtr()->SetLocalScale(Vector3f(0, 0, 1));
    GUITexture* element = static_cast<GUITexture*>(AddComponent(go, CLASS_GUITexture));
    element->SetTexture(MakeSolidTexture(kTexFormatRGBA32, 255));
    // The position (0.5, 0.5) is pixel (32, 32) of the 64 x 64 target, so the left edge is 32 - 8
    // = 24 and the bottom edge 32 - 6 = 26.
    element->SetPixelInset(Rectf(-8, -6, 16, 12));
    RenderFrame();
    // x 24..39, y 26..37 (camera pixels, y up): white at the default colour.
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x)
        {
            const bool inside = x >= 24 && x < 40 && y >= 26 && y < 38;
            ASSERT_EQ(inside, Lit(x, y)) << "pixel " << x << ", " << y << ": " << ReadPixel(x, y);
        }
    EXPECT_TRUE(Near(ReadPixel(30, 30), 255, 255, 255, 255, 2)) << ReadPixel(30, 30);
}

TEST_P(GUIGL, PixelCorrectGUITextPutsItsFirstGlyphOnTheComputedPixel)
{
    MakeGUICamera();
    Font* font = MakeBlockFont(6.0f, 4.0f, 6.0f, 10.0f);
    m_Assets.push_back(font);
    // A solid font texture makes the whole glyph quad light up, so its edges show the placement
    // and not the shape of a letter.
    font->m_Texture = MakeSolidTexture(kTexFormatAlpha8, 255);
    Ordel::Material* material =
        Ordel::Material::CreateFromShader(dynamic_pptr_cast<Shader>(GetBuiltinShader("Internal-Font.shader")), 0);
    ASSERT_NE(nullptr, material);
    m_Assets.push_back(material);
    material->SetTexture(FastPropertyName::InternName("_MainTex"), font->GetTexture());
    font->m_DefaultMaterial = material;

    Ordel::GameObject& go = MakeObject("text", Vector3f(0.5f, 0.5f, 0.0f));
    GUIText* text = static_cast<GUIText*>(AddComponent(go, CLASS_GUIText));
    text->SetFont(font);
    text->SetText("A");
    // Less than half a pixel, so rounding has to drop it; otherwise the quad would no longer start
    // on a pixel boundary.
    text->SetPixelOffset(Vector2f(0.4f, 0.0f));
    RenderFrame();
    // Origin floor(32 + 0.4 + 0.5) = 32; the glyph hangs 6 pixels below it.
    EXPECT_TRUE(Lit(32, 26) && Lit(35, 31)) << ReadPixel(32, 26) << " " << ReadPixel(35, 31);
    // These four pixels lie just beyond the left, right, top and bottom edges. With the two lit
    // corners above, they pin the glyph to x 32..35 and y 26..31.
    EXPECT_FALSE(Lit(31, 28)) << ReadPixel(31, 28);
    EXPECT_FALSE(Lit(36, 28)) << ReadPixel(36, 28);
    EXPECT_FALSE(Lit(33, 32)) << ReadPixel(33, 32);
    EXPECT_FALSE(Lit(33, 25)) << ReadPixel(33, 25);
}

TEST_P(GUIGL, ClipRectangleCutsGUITextures)
{
    ClearTo(0, 0, 1, 1);
    InputEventRecord repaint = MakeGUIEvent(kGUIRepaint);
    GUIClipState& clip = GetGUIClipState();
    clip.Begin(repaint, kGUIRepaint);
    // The rectangle drawn below starts at absolute (0, 10) and runs to (80, 90). It passes this
    // area on every side, so each edge found in the pixels comes from the clip.
    clip.Push(repaint, kGUIRepaint, Rectf(10, 20, 30, 16), Vector2f(0, 0), Vector2f(0, 0), false);
    // Drawn over far more than the clip area, in the clip's local coordinates.
    DrawGUITexture(Rectf(-10, -10, 80, 80), MakeSolidTexture(kTexFormatRGBA32, 255), ColorRGBA32(255, 255, 255, 255),
                   GetGUIBlendMaterial());
    // Popped before End, which reports areas left over in a repaint pass.
    clip.Pop(repaint, kGUIRepaint);
    clip.End(kGUIRepaint);
    // GUI rows count down from the top: GUI y 20..35 are pixel rows 28..43.
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3)
        {
            // The upper bounds are exclusive: the area ends at GUI y 36, which is pixel row 28,
            // and starts at GUI y 20, which is the limit 44.
            const bool inside = x >= 10 && x < 40 && y >= 64 - 36 && y < 64 - 20;
            ASSERT_EQ(inside, Lit(x, y)) << "pixel " << x << ", " << y << ": " << ReadPixel(x, y);
        }
}

TEST_P(GUIGL, StylesDrawTextWithTheDefaultFontInsideTheirClip)
{
    ClearTo(0, 0, 0, 1);
    InputEventRecord repaint = MakeGUIEvent(kGUIRepaint);
    GUIClipState& clip = GetGUIClipState();
    clip.Begin(repaint, kGUIRepaint);
    // The defaults have no background and no font, so lit pixels can come only from the text, and
    // the text has to find a fallback font.
    GUIStyle style;
    style.normal.textColor = ColorRGBAf(1, 1, 1, 1);
    // No area is pushed here, so the cut has to come from the style's own clipping.
    style.clipping = 1;
    const UTF16String text = UTF16String::FromUTF8("MMMMMM");
    // A rectangle narrower than the text: the text is cut at its right edge.
    style.Draw(Rectf(4, 4, 30, 24), text, nullptr, false, false, false, false);
    clip.End(kGUIRepaint);
    int litInside = 0, litOutside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Pixel rows count up from the bottom: y 63 is GUI row 0.
            const int guiY = 63 - y;
            const bool inside = x >= 4 && x < 34 && guiY >= 4 && guiY < 28;
            // Lower than the limit in Lit, so that partly covered glyph edges outside the
            // rectangle are noticed too.
            if (ReadPixel(x, y).r > 100)
                (inside ? litInside : litOutside)++;
        }
    // A lower bound only: it shows that text appeared without depending on exact glyph shapes.
    EXPECT_GT(litInside, 40);
    EXPECT_EQ(0, litOutside);
    EXPECT_NE(nullptr, style.GetFont());
    EXPECT_STREQ("Arial.ttf", style.GetFont()->GetName());
}
}
