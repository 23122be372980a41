/*
 * Keeps a stack of clip areas in absolute coordinates, each already cut to its parent, together
 * with a GUI matrix and its inverse. Begin seeds the stack with one huge base area, Push and Pop
 * work above it, and End takes it off again. Begin, Push, Pop and SetMatrix finish in Apply, which
 * rewrites the event's pointer from the saved absolute one and, in a repaint, reloads the
 * projection. The clip texture and its matrix are a second, global part: SetGUIClipRect fits the
 * visible rectangle onto the opaque middle of that texture.
 */
#include "Runtime/GUI/GUIClip.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
// Created on the first GetGUIClipState call; null again after DestroyGUIClipState, so a later call
// builds a fresh state.
GUIClipState* gClipState = nullptr;
Rectf gClipRect;
PPtr<Texture2D> gClipTexture;

// Adds 0.5, one less for a negative sum, and truncates toward zero.
float Snap(float v)
{
    // Rounds to the nearest whole number: 2.5 gives 3.0 and then 3, while -1.2 gives -0.7, then
    // -1.7 and then -1. Without the extra step, truncation would pull -1.2 up to 0.
    float s = v + 0.5f;
    if (s < 0.0f)
        s -= 1.0f;
    return float(int(s));
}

// The full product with (x, y, 0, 1) divided by w; zero when |w| <= 1e-7.
Vector2f MultiplyPoint2(const Matrix4x4f& m, const Vector2f& p)
{
    const Vector4f r = m.MultiplyPoint4(Vector4f(p.x, p.y, 0.0f, 1.0f));
    // A projective matrix can give a w near zero, where the division would produce huge or
    // infinite coordinates.
    if (std::fabs(r.w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(r.x / r.w, r.y / r.w);
}

// The absolute position of local (0, 0). For the base entry this is -10000 + 10000 = 0 on both
// axes, so local and absolute coordinates agree there.
Vector2f LocalOrigin(const GUIClipEntry& entry)
{
    return Vector2f(entry.rect.x + entry.scrollOffset.x, entry.rect.y + entry.scrollOffset.y);
}

void ScreenSize(float& width, float& height)
{
    RenderManager* manager = GetRenderManagerPtr();
    // Only the width decides whether the window rectangle counts as set; otherwise the device's
    // current viewport supplies both sizes.
    if (manager != nullptr && manager->GetWindowRect().width > 0.0f)
    {
        width = manager->GetWindowRect().width;
        height = manager->GetWindowRect().height;
        return;
    }
    int viewport[4] = {0, 0, 0, 0};
    GetGfxDevice().GetViewport(viewport);
    width = float(viewport[2]);
    height = float(viewport[3]);
}
}

GUIClipState::GUIClipState() : m_AbsoluteMousePosition(0, 0), m_AbsoluteLastMousePosition(0, 0), m_Enabled(false)
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

GUIClipState& GetGUIClipState()
{
    if (gClipState == nullptr)
        gClipState = new GUIClipState();
    return *gClipState;
}

void DestroyGUIClipState()
{
    delete gClipState;
    gClipState = nullptr;
}

void GUIClipState::Begin(InputEventRecord& event, int type)
{
    // Both absolute positions have to be saved before Apply, which overwrites the event's position
    // and usually its delta. Later pushes and pops start from these saved values, so conversions
    // don't pile up.
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition = Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Stack.clear();
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    GUIClipEntry base;
    // Spans -10000 to 30000 on both axes, so for ordinary screen sizes the base cuts nothing off.
    base.rect = Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f);
    base.scrollOffset = Vector2f(10000.0f, 10000.0f);
    base.globalScrollOffset = Vector2f(0.0f, 0.0f);
    base.renderOffset = Vector2f(0.0f, 0.0f);
    m_Stack.push_back(base);
    Apply(event, type);
}

void GUIClipState::End(int type)
{
    const size_t n = m_Stack.size();
    // One entry left means the pushes and pops balanced. Ignored and used events may end at any
    // depth without a report; entries that remain are dropped by the next Begin.
    if (n == 1 || type == kGUIIgnore || type == kGUIUsed)
    {
        if (n != 0)
            m_Stack.pop_back();
        return;
    }
    if (n >= 2)
    {
        ErrorString(Format("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced (type:%d)", type));
        m_Stack.pop_back();
        return;
    }
    ErrorString(Format("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced (type:%d)", type));
}

void GUIClipState::EndThroughException()
{
    // An exception can skip any number of Pop calls, so the whole stack goes, base included. Begin
    // must run before the next Push.
    m_Stack.clear();
}

void GUIClipState::Push(InputEventRecord& event, int type, const Rectf& r, Vector2f scroll, const Vector2f& renderOffset,
                        bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    // A copy, because push_back below may reallocate the stack and leave a reference dangling.
    const GUIClipEntry parent = m_Stack.back();
    float x = r.x + parent.rect.x + parent.scrollOffset.x;
    float y = r.y + parent.rect.y + parent.scrollOffset.y;
    // Cutting off the left or top edge moves the rectangle but must not move its content, so the
    // cut goes into the scroll offset. With a parent at x = 10 without scroll and r.x = -5, x is
    // 5; it becomes 10 and scroll.x drops by 5, so local 0 still lies at 5.
    if (x < parent.rect.x)
    {
        scroll.x += x - parent.rect.x;
        x = parent.rect.x;
    }
    if (y < parent.rect.y)
    {
        scroll.y += y - parent.rect.y;
        y = parent.rect.y;
    }
    // The right and bottom edges come from the uncut r, not from the moved x and y. In the same
    // example a width of 50 ends at -5 + 50 + 10 = 55, leaving 45 visible.
    const float right = std::min(r.x + r.width + parent.rect.x + parent.scrollOffset.x, parent.rect.x + parent.rect.width);
    const float bottom = std::min(r.y + r.height + parent.rect.y + parent.scrollOffset.y, parent.rect.y + parent.rect.height);
    GUIClipEntry entry;
    // An area wholly outside its parent gets size 0 rather than a negative one.
    entry.rect = Rectf(x, y, std::max(right, x) - x, std::max(bottom, y) - y);
    entry.scrollOffset = scroll;
    entry.globalScrollOffset = Vector2f(parent.globalScrollOffset.x + scroll.x, parent.globalScrollOffset.y + scroll.y);
    // A reset makes the new local origin, plus the caller's offset, the origin of the render
    // target; otherwise the parent's origin is inherited.
    entry.renderOffset = resetOffset ? Vector2f(x + scroll.x + renderOffset.x, y + scroll.y + renderOffset.y) : parent.renderOffset;
    m_Stack.push_back(entry);
    Apply(event, type);
}

void GUIClipState::Pop(InputEventRecord& event, int type)
{
    // The base entry can't be popped here; End removes it.
    if (m_Stack.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event, type);
}

void GUIClipState::SetMatrix(InputEventRecord& event, int type, const Matrix4x4f& matrix)
{
    // Inverted into a local first, so a singular matrix leaves the current matrix and its inverse
    // untouched as a matching pair.
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    // The matrix may be set outside a pass; Apply reads the top entry and needs a stack that isn't
    // empty.
    if (!m_Stack.empty())
        Apply(event, type);
}

Vector2f GUIClipState::Clip(const Vector2f& absolute) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = MultiplyPoint2(m_InverseMatrix, absolute);
    const Vector2f origin = LocalOrigin(m_Stack.back());
    return Vector2f(p.x - origin.x, p.y - origin.y);
}

Vector2f GUIClipState::Unclip(const Vector2f& local) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = MultiplyPoint2(m_Matrix, local);
    const Vector2f origin = LocalOrigin(m_Stack.back());
    return Vector2f(p.x + origin.x, p.y + origin.y);
}

Rectf GUIClipState::Unclip(const Rectf& local) const
{
    if (m_Stack.empty())
        return Rectf();
    const Vector2f origin = LocalOrigin(m_Stack.back());
    // Only the origin is added: the size stays and the matrix takes no part.
    return Rectf(local.x + origin.x, local.y + origin.y, local.width, local.height);
}

void GUIClipState::Apply(InputEventRecord& event, int type)
{
    const GUIClipEntry& top = m_Stack.back();
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    // Clip rectangles are stored before the GUI matrix is applied, so the pointer goes through the
    // inverse matrix, but keeps its absolute origin, for the hit test.
    const Vector2f p = MultiplyPoint2(m_InverseMatrix, m_AbsoluteMousePosition);
    m_Enabled = top.rect.Contains(p.x, p.y);
    // A scroll wheel event keeps the delta it came with. For other types the delta is the
    // difference of two converted positions, so under a GUI matrix that scales by 2, a move of 10
    // pixels becomes 5.
    if (type != kGUIScrollWheel)
    {
        const Vector2f last = Clip(m_AbsoluteLastMousePosition);
        event.delta = Vector2f(event.mousePosition.x - last.x, event.mousePosition.y - last.y);
    }
    // The clip area in local coordinates: a scroll offset of -5 and a width of 45 show local x
    // from 5 to 50.
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.rect.width, top.rect.height);
    if (type == kGUIRepaint && IsGfxDevice())
        LoadDeviceProjection(top);
}

// A local point p lands on the screen pixel matrix x (p + o), y growing down.
void GUIClipState::LoadDeviceProjection(const GUIClipEntry& top)
{
    GfxDevice& device = GetGfxDevice();
    float screenWidth, screenHeight;
    ScreenSize(screenWidth, screenHeight);
    device.SetViewport(0, 0, int(screenWidth), int(screenHeight));
    SetGUIClipRect(m_VisibleRect);
    // Only the area's position is snapped to whole pixels; the scroll offset is added afterwards
    // and keeps its fraction.
    const Vector3f o(Snap(top.rect.x - top.renderOffset.x) + top.scrollOffset.x,
                     Snap(top.rect.y - top.renderOffset.y) + top.scrollOffset.y, 0.0f);
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, screenWidth, screenHeight, 0.0f, -1.0f, 100.0f);
    if (device.UsesHalfTexelOffset())
    {
        // Elements 0 and 5 hold the scale and 12 and 13 the translation, so each shift is half a
        // pixel in size. It's applied before the GUI matrix is multiplied in and so doesn't grow
        // with GUI scaling.
        ortho.m_Data[12] -= ortho.m_Data[0] * 0.5f;
        ortho.m_Data[13] += ortho.m_Data[5] * 0.5f;
    }
    Matrix4x4f translate;
    translate.SetTranslate(o);
    Matrix4x4f projection = ortho;
    // The rightmost factor acts first: offset, then GUI matrix, then the orthographic projection.
    // Swapping the last two products would leave the offset unscaled by the GUI matrix.
    projection *= m_Matrix;
    projection *= translate;
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity.m_Data);
}

// ---------------------------------------------------------------------------
// Clip texture

void InitializeGUIClipTexture()
{
    if (gClipTexture.Resolve() != nullptr)
        return;
    Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    texture->SetName("GUIClipTexture");
    texture->PostLoad(kPostLoadCreated);
    // On failure gClipTexture stays null, so a later call tries again.
    if (!texture->AllocateImage(16, 16, kTexFormatAlpha8, 0, 1))
    {
        DestroySingleObject(texture);
        return;
    }
    UInt8* pixels = texture->GetRawImageData(0);
    // A border one texel wide is 0 and the inner 14 x 14 texels are 255. SetGUIClipRect relies on
    // this border width.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] = (x == 0 || y == 0 || x == 15 || y == 15) ? 0 : 255;
    texture->SetFilterMode(0);
    texture->SetWrapMode(1);
    texture->ReuploadToDevice();
    gClipTexture = texture;

    static const int kClipTexture = FastPropertyName::InternName("_GUIClipTexture");
    static const int kClipMatrix = FastPropertyName::InternName("_GUIClipTextureMatrix");
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
    global->SetTexture(kClipTexture, texture->GetTextureID(), kTexDim2D, 16, 16);
    if (ShaderLang::TexEnv* env = global->GetTexEnv(kClipTexture))
    {
        env->SetTexGen(kTexGenEyeLinear);
        env->SetMatrixName(kClipMatrix);
    }
}

void CleanupGUIClipTexture()
{
    if (Texture2D* texture = gClipTexture.Resolve())
        DestroySingleObject(texture);
    // Resetting the pointer lets InitializeGUIClipTexture create the texture again.
    gClipTexture = PPtr<Texture2D>();
}

void SetGUIClipRect(const Rectf& rect)
{
    // Stored even without a device, so GetGUIClipRect returns the latest rectangle either way.
    gClipRect = rect;
    if (!IsGfxDevice())
        return;
    Matrix4x4f m;
    m.SetIdentity();
    // The rectangle is mapped onto the inner texels, from 1/16 = 0.0625 to 15/16 = 0.9375, a span
    // of 0.875. For x = 5 and width 45, local 5 gives 0.0625 and local 50 gives 0.9375; positions
    // just outside fall on the zero border.
    const float sx = 0.875f / rect.width, sy = 0.875f / rect.height;
    m.Get(0, 0) = sx;
    m.Get(0, 3) = 0.0625f - sx * rect.x;
    m.Get(1, 1) = sy;
    m.Get(1, 3) = 0.0625f - sy * rect.y;
    // The third coordinate becomes 1 whatever the position's z.
    m.Get(2, 2) = 0.0f;
    m.Get(2, 3) = 1.0f;
    GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(kShaderMatGUIClipTexture, m);
}

const Rectf& GetGUIClipRect()
{
    return gClipRect;
}
