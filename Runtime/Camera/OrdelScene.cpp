/*
 * Keeps renderers in three parallel arrays (entries, world boxes, visibility bits) indexed by
 * handle, and culls them for one camera at a time. CullScene refreshes queued boxes, narrows the
 * entries by frustum and filters, hands the survivors to the callback and then sends the "became
 * visible" notices. BeginFrame ages the visibility bits, sends the "became invisible" notices and
 * carries out deferred removals, so it belongs once per frame ahead of that frame's culling. Every
 * change to the entry list has to keep the three arrays the same length and in the same order.
 */
#include "Runtime/Camera/OrdelScene.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/StackOrHeapArray.h"

#include <algorithm>

namespace
{
// A reference to an occlusion portal, a class this player does not have.
constexpr char kOcclusionPortalPPtr[] = "PPtr<OcclusionPortal>";

// Only Renderer components carry a handle; intermediate renderers are never
// stored in the arrays.
void TellHandle(BaseRenderer* renderer, int handle)
{
    if (renderer != nullptr && renderer->GetRendererKind() != 0)
        if (Renderer* r = dynamic_cast<Renderer*>(renderer))
            r->SetSceneHandle(handle);
}
} // namespace

namespace Ordel
{
Scene::Scene(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_IntermediateRenderers(kMemCulling), m_PendingRemovals(kMemCulling),
      m_Entries(kMemCulling), m_Bounds(kMemCulling), m_Visibility(kMemCulling), m_DirtyHandles(kMemCulling),
      m_QueryMode(1), m_LockCount(0), m_OcclusionRebuild(0)
{
}

Scene::~Scene()
{
    // Frees the intermediate renderers first; the loop below only detaches registered renderers,
    // which the scene does not delete.
    ClearIntermediateRenderers();
    bool hadRenderers = false;
    for (SceneEntry& entry : m_Entries)
    {
        if (entry.renderer != nullptr)
        {
            hadRenderers = true;
            // A renderer that outlives the scene must not keep an index into arrays that are about
            // to vanish.
            TellHandle(entry.renderer, -1);
        }
    }
    if (hadRenderers)
        ErrorString("Scene is being destroyed while there are hidden renderers that are using it. This is likely an "
                    "editor script creating objects with hideFlags and leaving them enabled.");
}

// The order of the calls is the serialized layout, so a field can't be moved without breaking
// existing data. The two PVS lists go through local vectors: what is read is dropped, and what is
// written is empty.
template<class TransferFunction>
void Scene::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The occlusion kit here accepts no data: the bytes are carried as they
    // are and culling stays frustum-only.
    transfer.Transfer(m_PVSData, "m_PVSData");
    // The byte array can end at any offset; aligning here puts the next integer back on its
    // boundary.
    transfer.Align();
    transfer.Transfer(m_QueryMode, "m_QueryMode");
    std::vector<PPtr<Renderer>> objects;
    std::vector<NamedPPtr<kOcclusionPortalPPtr>> portals;
    transfer.Transfer(objects, "m_PVSObjectsArray");
    transfer.Transfer(portals, "m_PVSPortalsArray");
}

void Scene::PostLoad(int mode)
{
    Super::PostLoad(mode);
    m_OcclusionRebuild = 1;
}

// The only place that grows the arrays, one element each. The visibility state starts at 0, so the
// first cull that accepts the entry leads to a BecameVisible call.
void Scene::AddEntry(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    m_Entries.push_back(SceneEntry(renderer, layer));
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
}

// The handle is the entry count before the insertion: with 3 entries stored, the new one gets
// handle 3. The renderer is not told its handle here, so the caller has to store the result and
// handle the -1 refusal.
int Scene::AddRenderer(BaseRenderer& renderer)
{
    if (m_LockCount > 0)
        return -1;
    const AABB& bounds = renderer.GetTransformInfo().worldAABB;
    int handle = int(m_Entries.size());
    AddEntry(&renderer, renderer.GetLayer(), bounds);
    return handle;
}

// The pointer leads into a growable array: use it at once and don't keep it across an add or a
// removal.
SceneEntry* Scene::GetEntry(int handle)
{
    if (handle < 0 || handle >= int(m_Entries.size()))
        return nullptr;
    return &m_Entries[handle];
}

// Both the immediate and the deferred path return the renderer. A deferred entry keeps its slot,
// so indices held by a running walk stay valid, while its removed flag keeps it out of culling and
// notifications.
BaseRenderer* Scene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= int(m_Entries.size()))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Entries[handle].renderer;
    if (m_LockCount > 0)
    {
        // A handle may be queued only once. A second copy would make RemovePendingEntries delete
        // whichever entry had moved into the slot after the first removal.
        if (!m_Entries[handle].removed)
        {
            m_PendingRemovals.push_back(handle);
            m_Entries[handle].removed = 1;
        }
        return renderer;
    }
    RemoveAt(handle);
    return renderer;
}

// Removes in constant time by filling the hole from the end. With 6 entries, removing handle 2
// moves entry 5 into slot 2, tells its renderer the new handle and shrinks each array to 5.
void Scene::RemoveAt(int handle)
{
    int last = int(m_Entries.size()) - 1;
    if (handle != last)
    {
        // Moving the full visibility state keeps the moved renderer from a
        // second "OnBecameVisible".
        m_Entries[handle] = m_Entries[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last];
        // The dirty queue holds handles, not entries, so a moved dirty entry must be queued again
        // under its new handle. Its old handle stays in the queue and is skipped by
        // UpdateDirtyBounds, by the range check or by a clear flag.
        if (m_Entries[handle].boundsDirty)
            m_DirtyHandles.push_back(handle);
        TellHandle(m_Entries[handle].renderer, handle);
    }
    m_Entries.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void Scene::RemovePendingEntries()
{
    if (m_PendingRemovals.empty())
        return;
    // Removal runs from the highest handle down, so the entry moved into a hole is never one still
    // waiting. With 5 entries and handles 1 and 4 pending, 4 goes first and then entry 3 fills
    // slot 1. In the other order entry 4 would move to slot 1 and survive.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        int handle = m_PendingRemovals[i];
        if (handle < int(m_Entries.size()))
            RemoveAt(handle);
    }
    m_PendingRemovals.clear();
}

// Clearing the flag makes the box given here win over a queued refresh: the handle may still be in
// the dirty queue, but UpdateDirtyBounds skips it.
void Scene::SetEntryBounds(int handle, const AABB& bounds)
{
    if (handle < 0 || handle >= int(m_Entries.size()))
        return;
    m_Bounds[handle] = bounds;
    m_Entries[handle].boundsDirty = 0;
}

void Scene::SetEntryBoundsDirty(int handle)
{
    if (handle < 0 || handle >= int(m_Entries.size()))
        return;
    // The flag limits an entry to one queue slot however often its renderer moves between two
    // culls.
    if (!m_Entries[handle].boundsDirty)
    {
        m_Entries[handle].boundsDirty = 1;
        m_DirtyHandles.push_back(handle);
    }
}

void Scene::UpdateDirtyBounds()
{
    for (int handle : m_DirtyHandles)
    {
        if (handle >= int(m_Entries.size()))
            continue;
        SceneEntry& entry = m_Entries[handle];
        if (!entry.boundsDirty)
            continue;
        // Placeholders and entries awaiting removal keep their old box, since their renderer is
        // missing or may no longer be usable. Their flag is cleared all the same.
        if (entry.renderer != nullptr && !entry.removed)
            m_Bounds[handle] = entry.renderer->GetTransformInfo().worldAABB;
        entry.boundsDirty = 0;
    }
    m_DirtyHandles.clear();
}

bool Scene::IsVisibleBounds(const CullRequest& request, const AABB& box)
{
    return IntersectAABBPlanes(box, request.planes, request.planeCount);
}

// The mask with 31 keeps the index inside 32 slots. Planar mode tests the box against a plane with
// the far plane's normal and the layer's own distance. Other modes than the two handled here cull
// nothing by distance.
bool Scene::IsDistanceCulled(int layer, const AABB& box, const CullRequest& request)
{
    float d = request.layerCullDistances[layer & 31];
    if (request.layerCullMode == CullRequest::kLayerCullPlanar)
    {
        Plane plane(request.planes[CullRequest::kPlaneFar].normal, d);
        return !IntersectAABBPlanes(box, &plane, 1);
    }
    // Measures to the box centre, not its nearest point, and compares squares to avoid a root.
    // With d = 20 and a centre 25 away, 625 > 400 culls the box even if its near side is closer
    // than 20. A distance of 0 means no limit.
    if (request.layerCullMode == CullRequest::kLayerCullSpherical)
        return d != 0.0f && SqrMagnitude(box.GetCenter() - request.position) > d * d;
    return false;
}

bool Scene::PassesFilters(const SceneEntry& entry, const AABB& box, const CullRequest& request)
{
    if ((request.cullingMask & (1u << (entry.layer & 31))) == 0)
        return false;
    if (entry.renderer == nullptr || entry.removed)
        return false;
    if (entry.lodMask != 0)
    {
        // The masks are present only during CullScene. A call made outside it rejects every entry
        // that has a LOD mask, while entries with mask 0 skip this block.
        if (request.lodMasks == nullptr)
            return false;
        LODRegistry* registry = LODRegistryInstance();
        if (registry == nullptr || entry.lodGroup < 0 || entry.lodGroup >= registry->GetGroupCount())
            return false;
        // One shared bit is enough: a group mask of 1 rejects an entry with mask 2 but accepts one
        // with mask 3.
        if ((request.lodMasks[entry.lodGroup] & entry.lodMask) == 0)
            return false;
    }
    return !IsDistanceCulled(entry.layer, box, request);
}

void Scene::CullScene(CullRequest& request, SceneCullCallback callback, void* userData,
                      const dynamic_array<IntermediateRenderer*>* extra)
{
    LODRegistry* registry = LODRegistryInstance();
    // Must come before any culling, because PassesFilters reads these masks for both entries and
    // intermediate renderers.
    request.lodMasks = registry != nullptr ? registry->ComputeLODMasks(request) : nullptr;
    CullEntries(request, callback, userData);
    CullIntermediateRenderers(m_IntermediateRenderers, request, callback, userData);
    if (extra != nullptr)
        CullIntermediateRenderers(*extra, request, callback, userData);
    // The per-cull pointers are dropped so that a reused request can't carry them into a later
    // call.
    request.lodMasks = nullptr;
    request.occlusionWorkMemory = nullptr;
    // The notices wait until all candidates have been through the callback, so code reacting to
    // them can't affect this camera's results.
    NotifyBecameVisible();
    CullBoundsWatchers(request);
}

void Scene::AddBoundsWatcher(SceneBoundsWatcher& watcher)
{
    // Starts as unseen: a watcher that no camera sees before the next BeginFrame is then told it
    // is not visible.
    watcher.m_VisibleThisFrame = false;
    m_BoundsWatchers.PushBack(watcher.m_SceneNode);
}

void Scene::CullBoundsWatchers(const CullRequest& request)
{
    // A watcher told it is visible may run scripts that add or remove
    // watchers and renderers: the walk survives that, and the lock defers
    // renderer removals.
    Lock(true);
    SafeIterator<List<SceneBoundsWatcher>> it(m_BoundsWatchers);
    while (it.Next())
    {
        SceneBoundsWatcher& watcher = **it;
        // The flag is shared by all cameras of a frame, so once one camera has seen the watcher
        // the later ones skip even its box test.
        if (watcher.m_VisibleThisFrame || (request.cullingMask & (1u << watcher.GetLayerForScene())) == 0)
            continue;
        if (!IsVisibleBounds(request, watcher.GetWorldBoundsForScene()))
            continue;
        // Set before the call, so a cull started from inside it would not tell the watcher twice.
        // Nothing touches the watcher afterwards, as the call may unlink it.
        watcher.m_VisibleThisFrame = true;
        watcher.SetVisibleFromScene(true);
    }
    Lock(false);
}

// Unlike renderers, which hear only of changes, an unseen watcher is told false again at every
// frame start. The flag is read and cleared before the call for the next frame's cameras.
void Scene::EndBoundsWatcherFrame()
{
    SafeIterator<List<SceneBoundsWatcher>> it(m_BoundsWatchers);
    while (it.Next())
    {
        SceneBoundsWatcher& watcher = **it;
        const bool seen = watcher.m_VisibleThisFrame;
        watcher.m_VisibleThisFrame = false;
        if (!seen)
            watcher.SetVisibleFromScene(false);
    }
}

void Scene::CullEntries(CullRequest& request, SceneCullCallback callback, void* userData)
{
    // Without this refresh the frustum test would use the boxes from before the renderers moved.
    UpdateDirtyBounds();
    size_t count = m_Entries.size();
    if (count == 0)
        return;
    // On the stack for small scenes, else a temporary heap block.
    StackOrHeapArray<int> buffer(count, kMemCulling);
    int* candidates = buffer.data();
    int candidateCount = 0;
    // Frustum planes only: the occlusion kit of this player carries no data.
    const AABB* bounds = m_Bounds.data();
    for (size_t i = 0; i < count; ++i)
        if (IntersectAABBPlanes(bounds[i], request.planes, request.planeCount))
            candidates[candidateCount++] = int(i);

    // The list is compacted in place: the write position never passes the read position, so
    // nothing unread is overwritten. Candidates 0, 2, 5, 7 with 2 filtered out become 0, 5, 7,
    // still in entry order.
    int kept = 0;
    for (int c = 0; c < candidateCount; ++c)
    {
        int i = candidates[c];
        if (PassesFilters(m_Entries[i], m_Bounds[i], request))
            candidates[kept++] = i;
    }
    // The callback may change the entries (it runs scripts only under the
    // scene lock, which defers removals), so entries are read by index.
    int visible = 0;
    for (int c = 0; c < kept; ++c)
    {
        int i = candidates[c];
        if (i < int(m_Entries.size()) && callback(userData, m_Entries[i], m_Bounds[i]))
            candidates[visible++] = i;
    }
    // Marked only after all callbacks have run, so a callback sees the state from before this
    // cull. OR keeps the older bits: an entry seen last frame goes from 2 to 3.
    for (int c = 0; c < visible; ++c)
        if (candidates[c] < int(m_Visibility.size()))
            m_Visibility[candidates[c]] |= kVisibleThisFrame;
}

// Intermediate renderers have no slot in the visibility array, so the callback's answer is ignored
// and they get no visibility notices.
void Scene::CullIntermediateRenderers(const dynamic_array<IntermediateRenderer*>& list, CullRequest& request,
                                      SceneCullCallback callback, void* userData)
{
    for (IntermediateRenderer* renderer : list)
    {
        if (renderer == nullptr)
            continue;
        const AABB& bounds = renderer->GetTransformInfo().worldAABB;
        if (IsVisibleBounds(request, bounds) && PassesFilters(renderer->GetSceneEntry(), bounds, request))
            callback(userData, renderer->GetSceneEntry(), bounds);
    }
}

void Scene::NotifyBecameVisible()
{
    Lock(true);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        // Equality, not a bit test, picks the newly seen entries. State 3 was also visible last
        // frame, and state 5 was already told during an earlier camera of this frame.
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Visibility[i] |= kBecameVisibleCalled;
        if (m_Entries[i].renderer != nullptr && !m_Entries[i].removed)
            m_Entries[i].renderer->BecameVisible();
    }
    // Removals requested meanwhile wait for RemovePendingEntries after the
    // camera rendered: the culled records still name these entries.
    Lock(false);
}

void Scene::BeginFrame()
{
    // Scripts run by "OnBecameInvisible" may disable or destroy renderers:
    // the lock defers those removals until the walk is done.
    Lock(true);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        UInt8 state = m_Visibility[i];
        // Exactly 2 means seen in the previous frame but by no camera since. States 1, 3 and 5 all
        // become 2 below, dropping the "called" bit; state 2 becomes 0, so the notice is sent
        // once.
        if (state == kVisibleLastFrame && m_Entries[i].renderer != nullptr && !m_Entries[i].removed)
            m_Entries[i].renderer->BecameInvisible();
        m_Visibility[i] = (state & kVisibleThisFrame) ? kVisibleLastFrame : 0;
    }
    EndBoundsWatcherFrame();
    Lock(false);
    // If an outer caller still holds the lock, the removals stay queued for a later
    // RemovePendingEntries.
    if (m_LockCount == 0)
        RemovePendingEntries();
}

void Scene::BeginCameraRender()
{
    m_OcclusionRebuild = 0;
}

// Forgets the history without sending BecameInvisible; entries seen again afterwards count as
// newly visible.
void Scene::ResetVisibility()
{
    std::fill(m_Visibility.begin(), m_Visibility.end(), UInt8(0));
}

void Scene::AddIntermediateRenderer(IntermediateRenderer* renderer)
{
    m_IntermediateRenderers.push_back(renderer);
}

// The leading :: is needed: inside the class the plain name finds this method, not the free
// function that empties the list.
void Scene::ClearIntermediateRenderers()
{
    ::ClearIntermediateRenderers(m_IntermediateRenderers, 0);
}

IMPLEMENT_CLASS(Scene)
IMPLEMENT_OBJECT_SERIALIZE(Scene)
} // namespace Ordel

Ordel::Scene* GetScenePtr()
{
    return dynamic_pptr_cast<Ordel::Scene>(GetGlobalManagerPtr(ManagerContext::kScene));
}

// Only for callers that know a scene exists; GetScenePtr is the one to ask when it may be null.
Ordel::Scene& GetScene()
{
    return *GetScenePtr();
}
