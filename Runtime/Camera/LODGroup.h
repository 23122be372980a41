#pragma once

// Levels of detail: a LODGroup (class 205) lists, for up to eight levels,
// the renderers that draw its object at that level. Active groups sit in the
// global LODRegistry, which works out at each cull the level every group
// shows and where a fade between adjacent levels stands.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <vector>

class Renderer;
struct CullRequest;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct LOD
{
    float screenRelativeHeight;
    std::vector<LODRenderer> renderers;

    LOD() : screenRelativeHeight(0.0f) {}
    explicit LOD(float height) : screenRelativeHeight(height) {}
    static const char* GetTypeString() { return "LOD"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class LODGroup : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(LODGroup, Component)
    DECLARE_OBJECT_SERIALIZE(LODGroup)

    enum { kMaxLODs = 8 };

    LODGroup(MemLabelId label, ObjectCreationMode mode);
    ~LODGroup() override;

    static void InitializeClass();
    static void CleanupClass();

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetForContext() override;
    void Deactivate(int mode) override;

    // (group index, mask of the LODs that list the renderer).
    void GetLODInfoForRenderer(const Renderer& renderer, int& groupIndex, UInt32& lodMask) const;
    void RemoveRenderer(Renderer& renderer);

    float GetWorldSize() const;
    Vector3f GetWorldReferencePoint() const;
    int GetGroupIndex() const { return m_GroupIndex; }
    // Also rewrites the group index in the scene entries of its renderers.
    void SetGroupIndex(int index);
    int GetLODCount() const { return int(m_LODs.size()); }
    const LOD& GetLOD(int i) const { return m_LODs[i]; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }

    // Script and builder set-up; re-registers.
    void SetLODs(const std::vector<LOD>& lods);
    void SetSize(float size);
    void SetLocalReferencePoint(const Vector3f& point);
    void SetScreenRelativeTransitionHeight(float height);
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }

    void OnTransformChanged(int mask);

private:
    void Refresh();
    void Register();
    void Unregister();
    void RegisterRenderers();
    void ClearRenderers();

    Vector3f m_LocalReferencePoint;
    float m_Size;
    std::vector<LOD> m_LODs;
    int m_GroupIndex;
    UInt8 m_Enabled;
    float m_ScreenRelativeTransitionHeight;
    dynamic_array<Renderer*> m_Renderers;
};

struct LODGroupRecord
{
    Vector3f worldReferencePoint;
    float sqrCullDistance;
    float distances[LODGroup::kMaxLODs];
    int lodCount;
    float fadeWidth;
    LODGroup* group;
};

class LODRegistry
{
public:
    LODRegistry();

    void AddGroup(LODGroup& group, const Vector3f& point, float size);
    void UpdateGroup(int index, LODGroup& group, const Vector3f& point, float size);
    void SetReferencePoint(int index, const Vector3f& point) { m_Records[index].worldReferencePoint = point; }
    void RemoveGroup(LODGroup& group);

    // Active masks per group index for this cull (index 0 always 0).
    const UInt8* ComputeLODMasks(const CullRequest& request);
    float GetFade(int groupIndex, UInt32 rendererMask) const;
    int GetGroupCount() const { return int(m_Records.size()); }
    UInt8 GetMask(int groupIndex) const { return m_Masks[groupIndex]; }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = UInt8(level < 0 ? 0 : (level > 255 ? 255 : level)); }

private:
    dynamic_array<UInt8> m_Masks;
    dynamic_array<float> m_Fades;
    dynamic_array<LODGroupRecord> m_Records;
    float m_LODBias;
    UInt8 m_MaximumLODLevel;
};

void CreateLODRegistry();
void DestroyLODRegistry();
// Null before the LODGroup class is initialised.
LODRegistry* LODRegistryInstance();
