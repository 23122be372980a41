#pragma once

// The scene-wide list of enabled lights, the main directional light, the
// per-camera visible lights and the per-object light lists the render loops
// apply.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Light;
class Camera;
class GfxDevice;
struct CulledRenderer;
class Plane;
struct ShadowCullData;

// A growable byte buffer; reservations return the offset of the new bytes
// (addresses move when it grows).
class MemoryBlock
{
public:
    explicit MemoryBlock(size_t capacity = 8192) : m_Data(kMemRenderer) { m_Data.reserve(capacity); }
    size_t Reserve(size_t bytes)
    {
        size_t offset = m_Data.size();
        m_Data.resize_uninitialized(offset + bytes);
        return offset;
    }
    void* At(size_t offset) { return m_Data.data() + offset; }
    size_t GetSize() const { return m_Data.size(); }
    void SetSize(size_t size) { m_Data.resize_uninitialized(size); }

private:
    dynamic_array<unsigned char> m_Data;
};

struct ActiveLight
{
    Light* light;
    UInt8 visible;
    float depth;
    AABB bounds;
};

struct RankedLight
{
    Light* light;
    float importance;
    UInt8 visible;
};

struct ForwardLightsBlock
{
    float sh[27];
    Light* mainLight;
    int pixelCount;
    int vertexCount;
    float pixelFade;
    float vertexFade;
    // Followed by pixelCount + vertexCount light pointers.
    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
};

struct VertexLightsBlock
{
    int count;
    int padding; // keeps the light pointers behind it aligned
    Light* const* GetLights() const { return reinterpret_cast<Light* const*>(this + 1); }
};


class LightManager
{
public:
    LightManager();
    ~LightManager();

    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void ConsiderMainLight(Light& light);
    void RecalculateMainLight();
    Light* GetMainLight() const { return m_MainLight; }
    List<Light>& GetAllLights() { return m_Lights; }

    // The visible lights for the camera of the render loop's culling data:
    // its position, view direction, frustum planes and far clip distance.
    void StartCullingLights(const ShadowCullData& cullData);
    void EndCullingLights();
    const dynamic_array<ActiveLight>& GetVisibleLights() const { return m_VisibleLights; }

    // Ranks the lights touching the object into `scratch`; the count.
    int FindRankedLights(const CulledRenderer& node, int layer, bool skipAutoLights, MemoryBlock& scratch);
    // Appends a ForwardLightsBlock; its offset in `out`. With light probes
    // (the renderer uses them and the level has a probe set) auto lights come
    // from the probes unless the lightmaps are dual.
    size_t FindForwardLights(const CulledRenderer& node, int layer, bool lightmapped, bool dualLightmaps,
                             bool vertexOnly, int pixelLightLimit, bool noAddPasses, const float ambient[3],
                             MemoryBlock& out, MemoryBlock& scratch);
    // Appends a VertexLightsBlock of at most min(device lights, 8) lights; its offset.
    size_t FindVertexLights(const CulledRenderer& node, int layer, bool lightmapped, MemoryBlock& out,
                            MemoryBlock& scratch);

private:
    List<Light> m_Lights;
    dynamic_array<ActiveLight> m_VisibleLights;
    Light* m_MainLight;
    float m_MainLightImportance;
};

// Per-pass set-up of the device from a block.
void SetupForwardBasePassLights(const ForwardLightsBlock& block);
void SetupForwardAddPassLight(Light& light, float fade);
void SetupVertexLights(int count, Light* const* lights);
void SetSHConstants(const float sh[27]);
// Fixed-function light limit of the current device, at most 8.
int GetMaxVertexLights();

// The light manager of the render settings, or null.
LightManager* GetLightManagerPtr();
