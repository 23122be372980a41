#pragma once

// The drawable interface shared by every renderer: lightmap placement,
// shadow flags, whether some camera sees it, the cached transform block the
// render loops copy into their records, and optional per-renderer property
// overrides.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <vector>

struct VertexChannelBindings;
class GfxDevice;
namespace Ordel
{
class Material;
}
class Shader;
template<class T>
class PPtr;

enum RendererKind
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererParticleSystem = 4
};

// Copied whole into the culled-renderer records.
struct TransformInfo
{
    Matrix4x4f worldMatrix;     // without non-uniform scale
    AABB worldAABB;
    AABB localAABB;             // in the renderer's own space, scaled
    float invScale;             // 1 / uniform scale of the transform
    int transformType;          // TransformKind bits
};

// Per-renderer property overrides, applied when an object's sub-shader is set up.
class CustomPropertyBlock
{
public:
    enum Kind
    {
        kFloat = 257,
        kVector = 1025,
        kMatrix = 1028
    };
    struct Record
    {
        int nameID;
        UInt16 kind;
        int valueIndex;
    };

    void AddFloat(int nameID, float value);
    void AddVector(int nameID, const float value[4]);
    void AddMatrix(int nameID, const Matrix4x4f& value);
    void Clear() { m_Records.clear(); m_Values.clear(); }

    const std::vector<Record>& GetRecords() const { return m_Records; }
    const float* GetValues() const { return m_Values.data(); }
    int GetRecordCount() const { return int(m_Records.size()); }

private:
    std::vector<Record> m_Records;
    std::vector<float> m_Values;
};

// The material's own values of the properties a renderer overrode for its
// draws; the render loops put them back once those draws are flushed, so a
// shared material never carries one renderer's overrides to the next.
class CustomPropertyRestore
{
public:
    bool IsEmpty() const { return m_Material == nullptr; }
    // Writes the recorded values back into the material and forgets them.
    void Restore();

private:
    friend class BaseRenderer;
    void RecordFloat(Ordel::Material& material, int nameID);
    void RecordColor(Ordel::Material& material, int nameID);
    void RecordMatrix(Ordel::Material& material, int nameID);

    struct SavedEntry
    {
        int nameID;
        float value;
    };
    Ordel::Material* m_Material = nullptr;
    CustomPropertyBlock m_Previous;
    struct AddedEntry
    {
        int nameID;
        int kind; // CustomPropertyBlock kind
    };
    // Saved float entries whose value the built sheet did not hold.
    std::vector<SavedEntry> m_SavedFloats;
    // Entries an override added to the material's sheet, removed again.
    std::vector<AddedEntry> m_Added;
};

class BaseRenderer : public BatchDrawable
{
public:
    explicit BaseRenderer(RendererKind kind);
    virtual ~BaseRenderer();

    // Draws one subset of the renderer with the channels of the current pass.
    void Render(int subsetIndex, const VertexChannelBindings& channels) override = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void BecameVisible() { m_IsVisibleInScene = 1; }
    virtual void BecameInvisible() { m_IsVisibleInScene = 0; }
    // Layer 0..31.
    virtual int GetLayer() const = 0;
    // Subtracted from the sort distance of the renderer's render objects.
    virtual float GetSortOffset() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    // Material reference (instance ID) of a slot.
    virtual PPtr<Ordel::Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    // Which static batch this renderer was merged into (0: not batched).
    virtual int GetStaticBatchIndex() const { return 0; }

    RendererKind GetRendererKind() const { return RendererKind(m_RendererKind); }

    // Refreshes the transform block when something is dirty; the world bounds.
    const TransformInfo& GetTransformInfo()
    {
        if (m_TransformDirty || m_BoundsDirty)
        {
            UpdateTransformInfo();
            m_TransformDirty = 0;
            m_BoundsDirty = 0;
        }
        return m_TransformInfo;
    }
    void GetWorldAABB(AABB& out) { out = GetTransformInfo().worldAABB; }
    const Matrix4x4f& GetWorldMatrix() { return GetTransformInfo().worldMatrix; }

    // -1 and 0..255 are kept (-1 as 255); anything else reports an error and stores 255.
    void SetLightmapIndex(int index);
    int GetLightmapIndexInt() const { return m_LightmapIndex == 255 ? -1 : int(m_LightmapIndex); }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    void SetLightmapST(const Vector4f& st) { m_LightmapST = st; }

    bool GetCastShadows() const { return m_CastShadows != 0; }
    void SetCastShadows(bool v) { m_CastShadows = v ? 1 : 0; }
    bool GetReceiveShadows() const { return m_ReceiveShadows != 0; }
    void SetReceiveShadows(bool v) { m_ReceiveShadows = v ? 1 : 0; }
    bool IsSeenByCamera() const { return m_IsVisibleInScene != 0; }

    // Takes ownership of the block (null removes it).
    void SetCustomProperties(CustomPropertyBlock* block);
    CustomPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    // Writes the overrides the sub-shader uses into the material; false
    // without a block. True tells the loops the material state changed.
    // The values they replace are recorded in `previous`, which must be
    // restored once this renderer's draws are done.
    bool ApplyCustomProperties(Ordel::Material& material, Shader* shader, int subShaderIndex, CustomPropertyRestore& previous);

protected:
    Vector4f m_LightmapST;          // scale x, scale y, offset x, offset y
    UInt8 m_RendererKind;
    UInt8 m_LightmapIndex;
    UInt8 m_CastShadows;
    UInt8 m_ReceiveShadows;
    UInt8 m_IsVisibleInScene;
    UInt8 m_TransformDirty;
    UInt8 m_BoundsDirty;
    TransformInfo m_TransformInfo;
    CustomPropertyBlock* m_CustomProperties;
};

// Passes an object's LOD fade and inverse uniform scale to the device and
// switches the global keyword "ENABLE_LOD_FADE" (off for the no-fade value 0.999).
void SetLODFade(GfxDevice& device, float fade, float invScale);
