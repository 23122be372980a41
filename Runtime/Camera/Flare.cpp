/*
 * Draws lens flares as textured quads strung along the line from a flare's place on screen through
 * the centre of the view. FlareManager keeps one entry per flare, addressed by a handle, and for
 * each registered camera a list of visibility values with the same indices. Rendering first moves
 * those values towards visible or hidden, using the view bounds and a ray cast, then passes the
 * view-space position and brightness of flares still visible to Flare::Render(). A camera has to
 * be added before flares can show in it, and UpdateFlare() has to fill an entry after AddFlare()
 * hands it out.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>

template<class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kSimpleEditorMask);
    transfer.Transfer(m_Position, "m_Position", kSimpleEditorMask);
    transfer.Transfer(m_Size, "m_Size", kSimpleEditorMask);
    transfer.Transfer(m_Color, "m_Color", kSimpleEditorMask);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor", kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_Rotate, "m_Rotate", kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_Zoom, "m_Zoom", kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_Fade, "m_Fade", kTreatIntegerValueAsBoolean);
    transfer.Align();
}

Flare::Flare(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_TextureLayout(0), m_UseFog(1), m_HalfTexelX(-1.0f), m_HalfTexelY(-1.0f)
{
    m_Elements.resize(1);
}

template<class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kSimpleEditorMask);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kSimpleEditorMask);
    transfer.Transfer(m_Elements, "m_Elements", kSimpleEditorMask);
    transfer.Transfer(m_UseFog, "m_UseFog", kTreatIntegerValueAsBoolean);
    transfer.Align();
}

void Flare::Reset()
{
    Super::Reset();
    m_TextureLayout = 0;
    m_Elements.assign(1, FlareElement());
    m_UseFog = 1;
}

void Flare::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The texture may be a different one after loading, so the half texels go back to -1 and the
    // next Render() works them out again.
    m_HalfTexelX = m_HalfTexelY = -1.0f;
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture.Resolve();
}

void Flare::SetTexture(Texture* texture)
{
    m_FlareTexture = PPtr<Texture>(texture);
    m_HalfTexelX = m_HalfTexelY = -1.0f;
}

// Gives the part of the sheet holding image i as u0, u1, v0, v1. Insetting by half a texel (hx,
// hy) keeps filtering from picking up the neighbouring image.
void GetFlareImageRect(int n, int i, float hx, float hy, float out[4])
{
    float u0, u1, v0, v1;
    if (n <= 0)
    {
        if (i == 0)
        {
            u0 = hx; u1 = 1 - hx; v0 = hy; v1 = 0.5f - hy;
        }
        else
        {
            // Past the large image lie two columns of quarter-height cells: i = 4 gives c = 1, r =
            // 1, so u runs 0.5 to 1 and v 0.75 to 1 before the inset.
            int c = (i - 1) % 2, r = (i - 1) / 2;
            u0 = c / 2.0f + hx; u1 = (c + 1) / 2.0f - hx;
            v0 = 0.5f + r / 4.0f + hy; v1 = 0.5f + (r + 1) / 4.0f - hy;
        }
    }
    else if (n == 1)
    {
        if (i == 0)
        {
            u0 = 0; u1 = 1 - hx; v0 = 0; v1 = 0.5f - hy;
        }
        else if (i == 1)
        {
            u0 = 0; u1 = 0.5f - hx; v0 = 0.5f; v1 = 0.75f - hy;
        }
        else if (i == 2)
        {
            u0 = 0; u1 = 0.5f - hx; v0 = 0.75f; v1 = 1 - hy;
        }
        else
        {
            // Small cells fill the remaining quarter, two across and an eighth high: i = 6 gives c
            // = 1, r = 1, so u runs 0.75 to 1 and v 0.625 to 0.75 before the inset.
            int c = (i - 3) % 2, r = (i - 3) / 2;
            u0 = 0.5f + c / 4.0f + hx; u1 = 0.5f + (c + 1) / 4.0f - hx;
            v0 = 0.5f + r / 8.0f + hy; v1 = 0.5f + (r + 1) / 8.0f - hy;
        }
    }
    else
    {
        // Layouts from 2 up are square grids with n - 1 cells a side, so m is at least 1 and the
        // divisions are valid. For n = 3 and i = 3, m = 2 and the cell is column 1, row 1.
        int m = n - 1;
        int c = i % m, r = i / m;
        u0 = float(c) / m + hx; u1 = float(c + 1) / m - hx;
        v0 = float(r) / m + hy; v1 = float(r + 1) / m - hy;
    }
    out[0] = u0; out[1] = u1; out[2] = v0; out[3] = v1;
}

void Flare::Render(const Vector3f& p, float b, const ColorRGBAf& light)
{
    Texture* texture = GetTexture();
    if (m_HalfTexelX < 0.0f)
    {
        m_HalfTexelX = texture != nullptr ? std::fabs(texture->GetTexelSizeX()) * 0.5f : 0.0f;
        m_HalfTexelY = texture != nullptr ? std::fabs(texture->GetTexelSizeY()) * 0.5f : 0.0f;
    }
    float dx = 1.0f, dy = 0.0f;
    float len2 = p.x * p.x + p.y * p.y;
    // Direction from the view centre to the flare. At the centre it has no length, so (1, 0) stays
    // and a division by zero is avoided.
    if (len2 > 0.00001f)
    {
        float len = std::sqrt(len2);
        dx = p.x / len;
        dy = p.y / len;
    }
    if (m_UseFog)
        if (RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0f - settings->CalcFogFactor(p.z);
    if (m_Elements.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.ImmediateBegin(kPrimitiveQuads);
    for (const FlareElement& e : m_Elements)
    {
        float rect[4];
        GetFlareImageRect(m_TextureLayout, int(e.m_ImageIndex), m_HalfTexelX, m_HalfTexelY, rect);
        // Scaling by depth cancels perspective, keeping the size on screen steady: size 5 gives
        // 0.5 at p.z = 10 and 5 at p.z = 100.
        float h = e.m_Size * p.z * 0.01f;
        if (e.m_Zoom)
            h *= b;
        float a = h, c = h;
        if (e.m_Rotate)
        {
            // Turns the quad so that a corner points along the flare's direction. The factor 1.4,
            // close to the square root of 2, is the centre-to-corner distance of a square with
            // half side 1, so the size barely changes.
            a = 1.4f * h * dx;
            c = 1.4f * h * dy;
        }
        // m_Position slides the element along the line: 0 is on the flare, 1 is the view centre, 2
        // is the mirrored point, so (3, 1) becomes (-3, -1). z stays at p.z throughout.
        Vector3f centre = p * (1.0f - e.m_Position) + Vector3f(0, 0, p.z) * e.m_Position;
        ColorRGBAf colour;
        // With the light's colour, brightness is applied just when m_Fade is set; without it,
        // brightness is applied regardless.
        if (e.m_UseLightColor)
        {
            colour = ColorRGBAf(e.m_Color.r * light.r, e.m_Color.g * light.g, e.m_Color.b * light.b, e.m_Color.a * light.a);
            if (e.m_Fade)
                colour = ColorRGBAf(colour.r * b, colour.g * b, colour.b * b, colour.a * b);
        }
        else
            colour = ColorRGBAf(e.m_Color.r * b, e.m_Color.g * b, e.m_Color.b * b, e.m_Color.a * b);
        ColorRGBA32 c32 = colour.ToColor32();
        const float s0 = rect[0], s1 = rect[1], t0 = rect[2], t1 = rect[3];
        const float corners[4][4] = { { centre.x - a, centre.y - c, s1, 1 - t0 },
                                      { centre.x + c, centre.y - a, s0, 1 - t0 },
                                      { centre.x + a, centre.y + c, s0, 1 - t1 },
                                      { centre.x - c, centre.y + a, s1, 1 - t1 } };
        for (const auto& v : corners)
        {
            device.ImmediateColor(c32.r / 255.0f, c32.g / 255.0f, c32.b / 255.0f, c32.a / 255.0f);
            device.ImmediateTexCoordAll(v[2], v[3], 0.0f);
            device.ImmediateVertex(v[0], v[1], p.z);
        }
    }
    device.ImmediateEnd();
}

// --- Manager

namespace
{
Ordel::Material* gFlareMaterial = nullptr;

Ordel::Material* GetFlareMaterial()
{
    if (gFlareMaterial == nullptr)
        if (Shader* shader = dynamic_pptr_cast<Shader>(GetBuiltinShader("Internal-Flare.shader")))
            gFlareMaterial = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
    return gFlareMaterial;
}
} // namespace

FlareManager& FlareManager::Get()
{
    static FlareManager manager;
    return manager;
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].used)
        {
            m_Entries[i].used = 1;
            // A reused slot starts hidden for every camera; otherwise the new flare would take
            // over the fade of the deleted one.
            for (auto& v : m_Visibility)
                v.second[i] = 0.0f;
            return int(i);
        }
    FlareEntry e;
    e.color = ColorRGBAf(0, 0, 0, 0);
    e.position = Vector3f(0, 0, 0);
    e.layerMask = 0xFFFFFFFFu;
    e.ignoredLayers = 0xFFFFFFFFu;
    e.brightness = 0.0f;
    e.directional = 0;
    e.used = 1;
    m_Entries.push_back(e);
    // Every list grows with m_Entries, which is what lets the same handle index both.
    for (auto& v : m_Visibility)
        v.second.push_back(0.0f);
    return int(m_Entries.size()) - 1;
}

void FlareManager::UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool directional, float brightness,
                               const ColorRGBAf& color, UInt32 layerMask, UInt32 ignoredLayers)
{
    if (handle < 0 || handle >= int(m_Entries.size()))
        return;
    FlareEntry& e = m_Entries[handle];
    e.flare = PPtr<Flare>(flare);
    e.position = position;
    e.directional = directional ? 1 : 0;
    e.brightness = brightness;
    e.color = color;
    e.layerMask = layerMask;
    e.ignoredLayers = ignoredLayers;
}

void FlareManager::DeleteFlare(int handle)
{
    // The slot is just marked free. Erasing it would shift later entries and break the handles
    // their owners hold.
    if (handle >= 0 && handle < int(m_Entries.size()))
        m_Entries[handle].used = 0;
}

void FlareManager::AddCamera(Camera& camera)
{
    m_Visibility[camera.GetInstanceID()].assign(m_Entries.size(), 0.0f);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_Visibility.erase(camera.GetInstanceID());
}

float FlareManager::GetVisibility(Camera& camera, int handle) const
{
    auto it = m_Visibility.find(camera.GetInstanceID());
    if (it == m_Visibility.end() || handle < 0 || handle >= int(it->second.size()))
        return 0.0f;
    return it->second[handle];
}

void FlareManager::UpdateVisibility(Camera& camera)
{
    auto it = m_Visibility.find(camera.GetInstanceID());
    if (it == m_Visibility.end())
        return;
    std::vector<float>& values = it->second;
    TimeManager* time = GetTimeManagerPtr();
    // While playing, a flare gains 3 per second, so it appears in a third of a second; a 0.02 s
    // frame adds 0.06. Otherwise the step of 3 reaches the end value at once, even when halved for
    // fading out.
    float step = IsPlaying() && time != nullptr ? 3.0f * time->GetDeltaTime() : 3.0f;
    Vector3f camPos = camera.GetPosition();
    for (size_t i = 0; i < m_Entries.size() && i < values.size(); ++i)
    {
        const FlareEntry& e = m_Entries[i];
        // A new entry ignores every layer, so it is passed over until UpdateFlare() sets its
        // masks.
        if (!e.used || (e.layerMask & ~e.ignoredLayers) == 0)
            continue;
        Vector3f point = e.directional ? camPos + e.position : e.position;
        Vector3f vp = camera.WorldToViewportPoint(point);
        float target;
        // Directional flares are exempt from the far-plane test. Writing the tests as negated
        // comparisons also makes a NaN coordinate count as out of view.
        if ((!e.directional && !(vp.z < camera.GetFar())) || !(vp.x > 0.0f && vp.x < 1.0f && vp.y > 0.0f && vp.y < 1.0f))
            target = 0.0f;
        else
        {
            Vector3f dir = e.directional ? -e.position : point - camPos;
            float distance = e.directional ? 10000.0f : Magnitude(dir);
            dir = NormalizeSafe(dir);
            // Occlusion by colliders, through the physics manager (no manager: no hit).
            GameManager* physics = GetGlobalManagerPtr(ManagerContext::kPhysicsManager);
            bool hit = physics != nullptr && physics->Raycast(camPos, dir, distance, int(~e.ignoredLayers));
            target = hit ? 0.0f : 1.0f;
        }
        float& v = values[i];
        if (target > v)
            v = std::min(1.0f, v + step);
        else if (target < v)
            v = std::max(0.0f, v - step * 0.5f);
    }
}

void FlareManager::RenderFlares()
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Ordel::Material* material = GetFlareMaterial();
    if (camera == nullptr || material == nullptr || material->GetShader() == nullptr)
        return;
    UpdateVisibility(*camera);
    auto it = m_Visibility.find(camera->GetInstanceID());
    if (it == m_Visibility.end())
        return;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view = device.GetViewMatrix();
    Matrix4x4f world = device.GetWorldMatrix();
    // Flare::Render() emits vertices already in view space, so both matrices must be identity; the
    // saved ones go back at the end for whatever is drawn next.
    device.SetViewMatrix(Matrix4x4f::identity.m_Data);
    device.SetWorldMatrix(Matrix4x4f::identity.m_Data);
    static const int kFlareTexture = FastPropertyName::InternName("_FlareTexture");
    const Matrix4x4f& w2c = camera->GetWorldToCameraMatrix();
    Texture* previous = nullptr;
    for (size_t i = 0; i < m_Entries.size() && i < it->second.size(); ++i)
    {
        const FlareEntry& e = m_Entries[i];
        float value = it->second[i];
        Flare* flare = e.flare.Resolve();
        if (!e.used || value <= 0.0f || flare == nullptr)
            continue;
        Vector3f p = e.directional ? w2c.MultiplyVector3(-e.position * 2.0f * camera->GetNear())
                                   : w2c.MultiplyPoint3(e.position);
        Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        // The texture has to be set before SetPass() so that the pass picks it up. Flares sharing
        // a texture in a row skip both.
        if (texture != previous)
        {
            ShaderLang::GetGlobalProperties()->SetTexture(kFlareTexture, texture->GetTextureID(), texture->GetDimension(),
                                                          texture->GetDataWidth(), texture->GetDataHeight());
            material->SetPass(0);
            previous = texture;
        }
        flare->Render(p, value * e.brightness, e.color);
    }
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
}

IMPLEMENT_CLASS(Flare)
IMPLEMENT_OBJECT_SERIALIZE(Flare)
