/*
 * Stores halo records under integer handles and draws them in camera space as a single triangle
 * strip. PostLoad hooks the manager into the render manager's queue; RenderQueue then walks the
 * list for the current camera, dropping halos by depth and layer, and the destructor undoes the
 * hook. The material is built on first use and shared through file globals, so CleanupHaloMaterial
 * frees it, not a manager.
 */
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cmath>

namespace
{
Ordel::Material* gHaloMaterial = nullptr;
Shader* gHaloShader = nullptr; // made here when the built-in one is missing
}

Ordel::Material* GetHaloMaterial()
{
    if (gHaloMaterial == nullptr)
    {
        if (Shader* shader = dynamic_pptr_cast<Shader>(GetBuiltinShader("Internal-Halo.shader")))
            gHaloMaterial = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
        else
        {
            // Without the built-in resources: additive vertex colour.
            gHaloMaterial = Ordel::Material::CreateFromShaderText(
                "Shader \"Hidden/Internal-Halo\" { SubShader { Pass { ZWrite Off Cull Off Blend One One "
                "BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color } } } }",
                kHideAndDontSave);
            gHaloShader = gHaloMaterial != nullptr ? gHaloMaterial->GetShader() : nullptr;
        }
    }
    return gHaloMaterial;
}

void CleanupHaloMaterial()
{
    if (gHaloMaterial == nullptr)
        return;
    DestroySingleObject(gHaloMaterial);
    gHaloMaterial = nullptr;
    // Set only for the fallback shader made above; a built-in shader is left alone.
    if (gHaloShader != nullptr)
        DestroySingleObject(gHaloShader);
    gHaloShader = nullptr;
}

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode), m_Registered(false) {}

HaloManager::~HaloManager()
{
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveQueueCallback(this);
}

void HaloManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // The flag keeps a repeated PostLoad from adding a second callback. Without a render manager
    // it stays false, so a later PostLoad tries again and the destructor has nothing to remove.
    if (!m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->AddQueueCallback(this, kRenderQueue);
            m_Registered = true;
        }
}

int HaloManager::AddHalo()
{
    HaloRecord record;
    record.position = Vector3f(0, 0, 0);
    record.color = ColorRGBA32(0, 0, 0, 255);
    record.size = 1.0f;
    // Records are appended and deletion keeps their order, so the last handle is the largest:
    // after 1, 2, 5 comes 6. Once 6 is deleted the next halo gets 6 again, so callers must drop a
    // handle they have deleted.
    record.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    record.layerMask = 1;
    m_Halos.push_back(record);
    return record.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size, UInt32 layerMask)
{
    for (HaloRecord& r : m_Halos)
        if (r.handle == handle)
        {
            r.position = position;
            r.color = color;
            r.size = size;
            r.layerMask = layerMask;
            return;
        }
}

void HaloManager::DeleteHalo(int handle)
{
    for (size_t i = 0; i < m_Halos.size(); ++i)
        if (m_Halos[i].handle == handle)
        {
            m_Halos.erase(m_Halos.begin() + i);
            return;
        }
}

void HaloManager::RenderQueue()
{
    if (m_Halos.empty())
        return;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Ordel::Material* material = camera != nullptr ? GetHaloMaterial() : nullptr;
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f& w2c = camera->GetWorldToCameraMatrix();
    UInt32 cullingMask = camera->GetCullingMask();
    size_t n = std::min<size_t>(m_Halos.size(), kMaxHalos);

    Matrix4x4f view = device.GetViewMatrix();
    Matrix4x4f world = device.GetWorldMatrix();
    // Positions are turned into camera space on the CPU below, so both matrices must be identity
    // while drawing; the saved ones go back at the end.
    device.SetViewMatrix(Matrix4x4f::identity.m_Data);
    device.SetWorldMatrix(Matrix4x4f::identity.m_Data);
    if (material->SetPass(0) != nullptr)
    {
        bool begun = false;
        for (size_t i = 0; i < n; ++i)
        {
            const HaloRecord& r = m_Halos[i];
            Vector3f p = w2c.MultiplyPoint3(r.position);
            float s = r.size;
            if (p.z > -s || (r.layerMask & cullingMask) == 0)
                continue;
            ColorRGBA32 c = r.color;
            if (p.z > -2.0f * s)
            {
                // Fades in between one and two sizes from the camera: p.z = -1.5 * s gives f =
                // 128, which turns 255 into 127. A zero size never reaches this division, because
                // the test above has already dropped every p.z > 0.
                int f = int(std::floor(-255.0f * p.z / s - 255.0f + 0.5f));
                c = ColorRGBA32(UInt8(c.r * f / 256), UInt8(c.g * f / 256), UInt8(c.b * f / 256), UInt8(c.a * f / 256));
            }
            if (!begun)
            {
                device.ImmediateBegin(kPrimitiveTriangleStrip);
                begun = true;
            }
            const float cr = c.r / 255.0f, cg = c.g / 255.0f, cb = c.b / 255.0f, ca = c.a / 255.0f;
            // Moves the centre towards the camera, making a shallow cone. As p.z is at most -s
            // here, the centre stays at -0.667 * s or farther.
            const Vector3f centre(p.x, p.y, p.z + 0.333f * s);
            auto vertex = [&](const Vector3f& v, float u, float t) {
                device.ImmediateColor(cr, cg, cb, ca);
                device.ImmediateTexCoordAll(u, t, 0.0f);
                device.ImmediateVertex(v.x, v.y, v.z);
            };
            const float ring[9][4] = { { -s, 0, 0, 0.5f }, { -s, -s, 0, 0 }, { 0, -s, 0.5f, 0 }, { s, -s, 1, 0 },
                                       { s, 0, 1, 0.5f }, { s, s, 1, 1 }, { 0, s, 0.5f, 1 }, { -s, s, 0, 1 },
                                       { -s, 0, 0, 0.5f } };
            vertex(centre, 0.5f, 0.5f);
            for (const float* q : ring)
            {
                // Repeating the centre makes the strip act as a fan: (ring, centre, next ring) has
                // area, the triangle after it has none.
                vertex(centre, 0.5f, 0.5f);
                vertex(Vector3f(p.x + q[0], p.y + q[1], p.z), q[2], q[3]);
            }
            // The doubled centre links to the next halo's doubled centre through triangles without
            // area. A halo takes 1 + 18 + 2 = 21 vertices, so kMaxHalos allows 65520 in a batch.
            vertex(centre, 0.5f, 0.5f);
            vertex(centre, 0.5f, 0.5f);
        }
        if (begun)
            device.ImmediateEnd();
    }
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);
}

HaloManager* GetHaloManagerPtr()
{
    return dynamic_pptr_cast<HaloManager>(GetGlobalManagerPtr(ManagerContext::kHaloManager));
}

IMPLEMENT_CLASS(HaloManager)
