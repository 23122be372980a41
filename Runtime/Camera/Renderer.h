#pragma once

// The abstract renderer component (class 25). It carries the serialised
// settings shared by every concrete renderer (materials, subset indices,
// static-batch root, light-probe settings) and keeps the renderer registered
// in the scene registry exactly while it should be drawn.
//
// A renderer never enters the scene at the moment its state changes: it is
// queued on the pending list and registered by ProcessPendingSceneUpdates,
// which the player loop runs once per frame before the cameras render.
// Leaving the scene happens at once.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Transform;
class LODGroup;
class Animation;
class Renderer;

// What a renderer tells the animation component whose culling it feeds; the
// animation module installs these at start-up.
struct RendererCullingAnimationHooks
{
    void (*becameVisible)(Animation& animation);
    // The renderer became invisible or left the scene.
    void (*becameInvisible)(Animation& animation);
    void (*rendererDestroyed)(Animation& animation, Renderer& renderer);
};
void SetRendererCullingAnimationHooks(const RendererCullingAnimationHooks* hooks);

class Renderer : public Ordel::Component, public BaseRenderer
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Component)
    DECLARE_OBJECT_SERIALIZE(Renderer)

    typedef dynamic_array<PPtr<Ordel::Material>> MaterialArray;
    typedef dynamic_array<UInt32> IndexArray;

    Renderer(RendererKind kind, MemLabelId label, ObjectCreationMode mode);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // Engine-object and component hooks.
    void PostLoad(int mode) override;
    // Component check, then FixSubsetIndices.
    void CheckConsistency() override;
    // One empty material slot.
    void ResetForContext() override;
    void SupportedMessagesChanged(int messages) override;
    void Deactivate(int mode) override;

    // BaseRenderer / own virtual operations.
    void BecameVisible() override;
    void BecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    // Recomputes the local bounds; concrete renderers supply it.
    virtual void UpdateLocalBounds() {}
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    // The slot's reference; a null reference for an index out of range.
    PPtr<Ordel::Material> GetMaterial(int index) const override;
    // The subset drawn with material slot i: m_SubsetIndices[i] when present, else i.
    int GetSubsetIndex(int index) const override;
    virtual void UpdateSceneRegistration();

    // Enabled state (the script property): stores it and re-evaluates scene membership.
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    // The owner's hide switch (particle systems), independent of enabled.
    void SetVisible(bool visible);
    bool GetVisible() const { return m_Visible != 0; }
    // Enabled, visible and the game object is active.
    bool ShouldBeInScene() const;

    void SetMaterialCount(int count);
    // The index is not checked; callers size the array first.
    void SetMaterialAt(int index, PPtr<Ordel::Material> material) { m_Materials[index] = material; }
    const MaterialArray& GetMaterialArray() const { return m_Materials; }
    // The renderer's own copy of the material of a slot (grows the array as needed).
    Ordel::Material* GetMaterialInstance(int index, bool allowInEditMode);

    const IndexArray& GetSubsetIndices() const { return m_SubsetIndices; }
    void SetSubsetIndices(const UInt32* indices, int count);
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    bool IsStaticBatched() const { return !m_SubsetIndices.empty(); }
    // Grows m_SubsetIndices to the material count (new entry i = i) unless it is empty.
    void FixSubsetIndices();

    // Meshes and particle systems call these when their geometry changes.
    void SetBoundsDirty();
    void SetTransformDirty();

    // Registered and seen by some camera.
    bool IsVisibleInScene() const { return m_SceneHandle != -1 && m_IsVisibleInScene != 0; }
    bool IsInScene() const { return m_SceneHandle != -1; }
    int GetSceneHandle() const { return m_SceneHandle; }
    // Only the scene registry calls this when it moves or drops the entry.
    void SetSceneHandle(int handle) { m_SceneHandle = handle; }

    void SetSceneUpdatePending(bool pending);
    bool IsSceneUpdatePending() const { return m_PendingNode.IsInList(); }
    // Registers (or drops) every queued renderer; front to back.
    static void ProcessPendingSceneUpdates();
    static int GetPendingSceneUpdateCount();

    // The transform that places the renderer: its own, or for a statically
    // batched one the batch root (the shared identity transform when missing).
    Transform* GetEffectiveTransform() const;
    // Where light probes are sampled: the anchor, else the bounds' centre
    // (the origin for bounds that are not finite).
    static void GetLightProbePosition(Vector3f& out, Renderer& renderer, const TransformInfo* info = nullptr);
    bool GetUseLightProbes() const { return m_UseLightProbes != 0; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use ? 1 : 0; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    int& GetLastLightProbeCell() { return m_LastLightProbeCell; }

    static void SetLightmapIndexMessage(Renderer& renderer, int index) { renderer.SetLightmapIndex(index); }

    static void CreateSharedIdentityTransform();
    static void DestroySharedIdentityTransform();
    static Transform* GetSharedIdentityTransform();

    // The LOD group that registered this renderer (kept by the group).
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }
    Animation* GetCullingAnimation() const { return m_CullingAnimation; }
    void SetCullingAnimation(Animation* animation) { m_CullingAnimation = animation; }

    // Copies the layer / LOD data into the registered entry.
    void UpdateLayerInScene();
    void UpdateLODInfoInScene();

protected:
    void RemoveFromScene();
    void UpdateAllSceneInfo();

    int m_SceneHandle;
    ListNode<Renderer> m_PendingNode;
    MaterialArray m_Materials;
    IndexArray m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    Animation* m_CullingAnimation;
    LODGroup* m_LODGroup;
    UInt8 m_Enabled;
    UInt8 m_Visible;
    UInt8 m_UseLightProbes;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeCell;
};
