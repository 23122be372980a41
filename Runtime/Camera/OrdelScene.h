#pragma once

// The per-level scene registry (class 29, managers table slot 18): one
// compact entry per registered renderer with its world bounds in a parallel
// array, so culling walks flat arrays. It culls for a camera's cull request
// (frustum planes, layer mask, LOD masks and per-layer cull distances) and
// tracks, frame to frame, which renderers became visible or invisible.
//
// Handles are indices into the entry array and are not stable: removing an
// entry moves the last one into the hole and tells its renderer.
//
// While the lock count is raised (culling callbacks, visibility
// notifications) additions are refused and removals are deferred until
// RemovePendingEntries, so code run from those callbacks can never disturb
// the walk.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <vector>

class IntermediateRenderer;
struct CullRequest;

struct SceneEntry
{
    BaseRenderer* renderer;  // null for a placeholder
    int layer;
    int occlusionIndex;      // -1 when none
    int lodGroup;            // 0 when none
    UInt32 lodMask;          // 0 when none
    UInt8 reserved;
    UInt8 needsCullCallback; // the game object answers "OnWillRenderObject"
    UInt8 boundsDirty;       // queued for a bounds refresh
    UInt8 removed;           // removal requested while locked

    SceneEntry() : renderer(nullptr), layer(0), occlusionIndex(-1), lodGroup(0), lodMask(0), reserved(0),
                   needsCullCallback(0), boundsDirty(0), removed(0) {}
    SceneEntry(BaseRenderer* r, int l)
        : renderer(r), layer(l), occlusionIndex(-1), lodGroup(0), lodMask(0), reserved(0), needsCullCallback(0),
          boundsDirty(0), removed(0) {}
};

// Bits of an entry's visibility state.
enum SceneVisibilityBits
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleCalled = 4
};

// Called once per entry that survives the tests, in entry order; the entry
// counts as visible when it returns true.
typedef bool (*SceneCullCallback)(void* userData, const SceneEntry& entry, const AABB& worldBounds);

// Something that is seen or not by a box of its own rather than by a
// renderer (animations that cull by their clips' bounds). For every camera
// it culls, the scene tests the box of each watcher not yet seen this frame
// whose layer the camera sees, and tells it when the box passes; at the start
// of the next frame the watchers that no camera saw are told they are not
// visible.
class SceneBoundsWatcher
{
public:
    SceneBoundsWatcher() : m_SceneNode(this), m_VisibleThisFrame(false) {}
    virtual ~SceneBoundsWatcher() {}

    virtual AABB GetWorldBoundsForScene() const = 0;
    virtual int GetLayerForScene() const = 0;
    virtual void SetVisibleFromScene(bool visible) = 0;

    ListNode<SceneBoundsWatcher> m_SceneNode;
    bool m_VisibleThisFrame;
};

namespace Ordel
{
class Scene : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(Scene, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(Scene)

    Scene(MemLabelId label, ObjectCreationMode mode);
    ~Scene() override;
    void PostLoad(int mode) override;

    // Registry.
    // The new handle, or -1 while locked.
    int AddRenderer(BaseRenderer& renderer);
    // The entry's renderer; null with "Invalid SceneHandle" for a bad handle.
    // Deferred while locked.
    BaseRenderer* RemoveRenderer(int handle);
    void SetEntryBounds(int handle, const AABB& bounds);
    void SetEntryBoundsDirty(int handle);
    // Null for a bad handle.
    SceneEntry* GetEntry(int handle);
    int GetEntryCount() const { return int(m_Entries.size()); }
    const AABB& GetEntryBounds(int handle) const { return m_Bounds[handle]; }
    UInt8 GetVisibilityState(int handle) const { return m_Visibility[handle]; }

    // Culling.
    void CullScene(CullRequest& request, SceneCullCallback callback, void* userData,
                   const dynamic_array<IntermediateRenderer*>* extra = nullptr);
    void Lock(bool lock) { m_LockCount += lock ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }
    static bool IsVisibleBounds(const CullRequest& request, const AABB& box);
    static bool IsDistanceCulled(int layer, const AABB& box, const CullRequest& request);
    static bool PassesFilters(const SceneEntry& entry, const AABB& box, const CullRequest& request);

    // Watchers of their own boxes; a watcher leaves by unlinking its node.
    void AddBoundsWatcher(SceneBoundsWatcher& watcher);
    int GetBoundsWatcherCount() const { return int(m_BoundsWatchers.Size()); }

    // Frame steps.
    void BeginFrame();
    void BeginCameraRender();
    void RemovePendingEntries();
    void ResetVisibility();

    // Intermediate renderers: owned, deleted at ClearIntermediateRenderers.
    void AddIntermediateRenderer(IntermediateRenderer* renderer);
    void ClearIntermediateRenderers();
    const dynamic_array<IntermediateRenderer*>& GetIntermediateRenderers() const { return m_IntermediateRenderers; }

private:
    void AddEntry(BaseRenderer* renderer, int layer, const AABB& bounds);
    void RemoveAt(int handle);
    void UpdateDirtyBounds();
    void CullEntries(CullRequest& request, SceneCullCallback callback, void* userData);
    void CullIntermediateRenderers(const dynamic_array<IntermediateRenderer*>& list, CullRequest& request,
                                   SceneCullCallback callback, void* userData);
    void NotifyBecameVisible();
    void CullBoundsWatchers(const CullRequest& request);
    void EndBoundsWatcherFrame();

    dynamic_array<IntermediateRenderer*> m_IntermediateRenderers;
    List<SceneBoundsWatcher> m_BoundsWatchers;
    dynamic_array<int> m_PendingRemovals;
    dynamic_array<SceneEntry> m_Entries;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<UInt8> m_Visibility;
    dynamic_array<int> m_DirtyHandles;
    std::vector<UInt8> m_PVSData;  // kept as given; the occlusion kit accepts no data
    int m_QueryMode;
    int m_LockCount;
    UInt8 m_OcclusionRebuild;
};
} // namespace Ordel

// The scene of the loaded level (managers table slot 18), or null.
Ordel::Scene* GetScenePtr();
Ordel::Scene& GetScene();
