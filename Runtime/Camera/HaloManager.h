#pragma once

// Halos: soft glows drawn around points (lights with a halo), kept by the
// per-level halo manager (class 127, managers table slot 20) and drawn in one
// batch when the render loops reach queue 3000.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <vector>

namespace Ordel
{
class Material;
}

struct HaloRecord
{
    Vector3f position;
    ColorRGBA32 color;
    float size;
    int handle;
    UInt32 layerMask;
};

class HaloManager : public LevelGameManager, public RenderQueueCallback
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)

    enum { kMaxHalos = 3120, kRenderQueue = 3000 };

    HaloManager(MemLabelId label, ObjectCreationMode mode);
    ~HaloManager() override;
    void PostLoad(int mode) override;

    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size, UInt32 layerMask);
    void DeleteHalo(int handle);
    const std::vector<HaloRecord>& GetHalos() const { return m_Halos; }

    // Draws the halos for the render manager's current camera.
    void RenderQueue() override;

private:
    std::vector<HaloRecord> m_Halos;
    bool m_Registered;
};

HaloManager* GetHaloManagerPtr();
// The material halos are drawn with (built once).
Ordel::Material* GetHaloMaterial();
// Frees the halo material (graphics shutdown; it holds device state).
void CleanupHaloMaterial();
