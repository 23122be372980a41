/*
 * Tracks whether each renderer belongs in the scene and copies its bounds, layer, LOD and callback
 * data into its scene entry. State changes either remove the renderer at once or queue it;
 * ProcessPendingSceneUpdates later drains the queue, and UpdateSceneRegistration checks the state
 * again before adding anything. m_SceneHandle links the two sides, with -1 meaning not registered.
 * Transform and geometry changes only set dirty flags, which UpdateTransformInfo uses to rebuild
 * matrices and boxes. Materials and subset indices are kept in step, because having subset indices
 * is what marks a renderer as statically batched.
 */
#include "Runtime/Camera/Renderer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
// Renderers waiting to enter (or leave) the scene; new ones go to the front.
List<Renderer> gPendingSceneUpdates;
// Created on first use by GetSharedIdentityTransform and shared by batched renderers whose root is
// missing.
Transform* gSharedIdentityTransform = nullptr;
} // namespace

// A new renderer is enabled and visible but neither registered nor queued; PostLoad does the first
// queueing.
Renderer::Renderer(RendererKind kind, MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(kind), m_SceneHandle(-1), m_PendingNode(this), m_Materials(kMemRenderer),
      m_SubsetIndices(kMemRenderer), m_CullingAnimation(nullptr), m_LODGroup(nullptr), m_Enabled(1), m_Visible(1),
      m_UseLightProbes(0), m_LastLightProbeCell(-1)
{
}

namespace
{
const RendererCullingAnimationHooks* gCullingAnimationHooks = nullptr;
}

void SetRendererCullingAnimationHooks(const RendererCullingAnimationHooks* hooks)
{
    // Only the pointer is stored, so the table must outlive its use here. Passing null switches
    // the notifications off.
    gCullingAnimationHooks = hooks;
}

Renderer::~Renderer()
{
    // The animation and the LOD group hold links to this renderer, so both are told while its
    // members still exist.
    if (m_CullingAnimation != nullptr && gCullingAnimationHooks != nullptr)
        gCullingAnimationHooks->rendererDestroyed(*m_CullingAnimation, *this);
    m_CullingAnimation = nullptr;
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    m_PendingNode.RemoveFromList();
    // A renderer normally leaves the scene through Deactivate before it dies;
    // one that did not (an object deleted directly) must not leave a dangling
    // entry behind.
    if (m_SceneHandle != -1)
    {
        if (Ordel::Scene* scene = GetScenePtr())
            scene->RemoveRenderer(m_SceneHandle);
        m_SceneHandle = -1;
    }
}

template<class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // m_Visible is not stored, so a renderer starts out visible and its owner must hide it again
    // after a load. The animation and LOD group pointers are runtime links and are not stored
    // either.
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_CastShadows, "m_CastShadows", kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows", kTreatIntegerValueAsBoolean);
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kHideInEditorMask);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset", kHideInEditorMask);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMask);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMask);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes", kTreatIntegerValueAsBoolean);
    // Closes the byte-sized light probe flag before the anchor reference is transferred.
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
}

void Renderer::InitializeClass()
{
    // Moving the object marks both matrix and bounds as dirty, while a layer change is copied
    // straight into the scene entry.
    REGISTER_MESSAGE_VOID(Renderer, kTransformChanged, SetTransformDirty);
    REGISTER_MESSAGE_VOID(Renderer, kLayersChanged, UpdateLayerInScene);
}

void Renderer::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if ((mode & kPostLoadFromFile) == 0)
        SetVisible(m_Visible != 0);
    // Queues on the active state alone, even for a disabled renderer, because
    // UpdateSceneRegistration applies the full test. One that is already registered gets its scene
    // data refreshed this way.
    SetSceneUpdatePending(IsGameObjectActive());
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    FixSubsetIndices();
}

void Renderer::ResetForContext()
{
    Super::ResetForContext();
    SetMaterialCount(1);
}

void Renderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // Removal comes first and may send the invisible message; dropping the pending node afterwards
    // also clears a request queued by a handler of that message.
    RemoveFromScene();
    SetSceneUpdatePending(false);
}

void Renderer::SupportedMessagesChanged(int messages)
{
    // Without an entry there is nothing to update: UpdateAllSceneInfo reads the message mask again
    // on registration.
    if (SceneEntry* entry = m_SceneHandle != -1 && GetScenePtr() ? GetScenePtr()->GetEntry(m_SceneHandle) : nullptr)
        entry->needsCullCallback = (messages & Ordel::kSupportsWillRenderObject) != 0 ? 1 : 0;
}

void Renderer::BecameVisible()
{
    // The flag is set before the hook and the message, so handlers that query visibility see the
    // new state.
    m_IsVisibleInScene = 1;
    if (m_CullingAnimation != nullptr && gCullingAnimationHooks != nullptr)
        gCullingAnimationHooks->becameVisible(*m_CullingAnimation);
    MessageData data;
    SendMessageToComponentGameObject(*this, kBecameVisible, data);
}

void Renderer::BecameInvisible()
{
    m_IsVisibleInScene = 0;
    if (m_CullingAnimation != nullptr && gCullingAnimationHooks != nullptr)
        gCullingAnimationHooks->becameInvisible(*m_CullingAnimation);
    MessageData data;
    SendMessageToComponentGameObject(*this, kBecameInvisible, data);
}

int Renderer::GetLayer() const
{
    Ordel::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetLayer() : 0;
}

PPtr<Ordel::Material> Renderer::GetMaterial(int index) const
{
    if (index < 0 || index >= int(m_Materials.size()))
        return PPtr<Ordel::Material>();
    return m_Materials[index];
}

int Renderer::GetSubsetIndex(int index) const
{
    if (m_SubsetIndices.empty())
        return index;
    // An index beyond the array falls back to itself. With indices {4, 5}, slot 1 gives 5 and slot
    // 3 gives 3.
    if (index < 0 || index >= int(m_SubsetIndices.size()))
        return index;
    return int(m_SubsetIndices[index]);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled != 0 && m_Visible != 0 && IsGameObjectActive();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    // Passing the current value leaves m_Visible as it is and only repeats the membership test
    // with the new enabled state.
    SetVisible(m_Visible != 0);
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible ? 1 : 0;
    bool should = ShouldBeInScene();
    // Nothing to do when membership already matches. A renderer hidden while still queued also
    // returns here and stays queued; UpdateSceneRegistration then declines to add it.
    if (should == (m_SceneHandle != -1))
        return;
    if (should)
    {
        SetSceneUpdatePending(true);
        return;
    }
    RemoveFromScene();
    SetSceneUpdatePending(false);
}

void Renderer::SetSceneUpdatePending(bool pending)
{
    if (pending)
    {
        // The node can sit in one list only, so repeated requests before the next drain collapse
        // into one.
        if (!m_PendingNode.IsInList())
            gPendingSceneUpdates.PushFront(m_PendingNode);
    }
    else
        m_PendingNode.RemoveFromList();
}

void Renderer::ProcessPendingSceneUpdates()
{
    // The queue is taken over first and each node is unlinked before its
    // renderer runs, so code that queues or unqueues renderers meanwhile
    // never invalidates the walk, and a renderer the locked scene refused
    // (queued again) waits for the next call instead of spinning here.
    List<Renderer> work;
    work.AppendList(gPendingSceneUpdates);
    while (!work.empty())
    {
        ListNode<Renderer>& node = work.front();
        node.RemoveFromList();
        node->UpdateSceneRegistration();
    }
}

int Renderer::GetPendingSceneUpdateCount()
{
    return int(gPendingSceneUpdates.Size());
}

void Renderer::UpdateSceneRegistration()
{
    // The state may have changed since queueing, so it is tested again here.
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    Ordel::Scene* scene = GetScenePtr();
    if (scene == nullptr)
        return;
    if (m_SceneHandle == -1)
    {
        m_SceneHandle = scene->AddRenderer(*this);
        if (m_SceneHandle == -1)
        {
            // The scene is locked while it is walked: try again next time
            // rather than silently never appearing.
            SetSceneUpdatePending(true);
            return;
        }
    }
    // Reached for new and existing entries alike, so queueing a registered renderer is a way to
    // refresh all its scene data.
    UpdateAllSceneInfo();
}

void Renderer::UpdateAllSceneInfo()
{
    Ordel::Scene* scene = GetScenePtr();
    if (m_SceneHandle == -1 || scene == nullptr)
        return;
    const TransformInfo& info = GetTransformInfo();
    // GetTransformInfo supplies the world box, so the entry starts with bounds that match the
    // current transform.
    scene->SetEntryBounds(m_SceneHandle, info.worldAABB);
    SceneEntry* entry = scene->GetEntry(m_SceneHandle);
    if (entry == nullptr)
        return;
    Ordel::GameObject* go = GetGameObjectPtr();
    int messages = go != nullptr ? go->GetSupportedMessages() : 0;
    entry->needsCullCallback = (messages & Ordel::kSupportsWillRenderObject) != 0 ? 1 : 0;
    entry->layer = GetLayer();
    UpdateLODInfoInScene();
}

void Renderer::UpdateLayerInScene()
{
    Ordel::Scene* scene = GetScenePtr();
    if (m_SceneHandle == -1 || scene == nullptr)
        return;
    if (SceneEntry* entry = scene->GetEntry(m_SceneHandle))
        entry->layer = GetLayer();
}

void Renderer::UpdateLODInfoInScene()
{
    Ordel::Scene* scene = GetScenePtr();
    if (m_SceneHandle == -1 || scene == nullptr)
        return;
    SceneEntry* entry = scene->GetEntry(m_SceneHandle);
    if (entry == nullptr)
        return;
    // The group writes its ID and mask directly into the entry. Zero in both fields marks a
    // renderer without a group.
    if (m_LODGroup != nullptr)
        m_LODGroup->GetLODInfoForRenderer(*this, entry->lodGroup, entry->lodMask);
    else
    {
        entry->lodGroup = 0;
        entry->lodMask = 0;
    }
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    // Visibility must be read before the handle is cleared, since IsVisibleInScene reports false
    // once it is -1.
    bool wasVisible = IsVisibleInScene();
    if (Ordel::Scene* scene = GetScenePtr())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    // Sent last, so handlers find the renderer already out of the scene and cannot trigger a
    // second removal.
    if (wasVisible)
        BecameInvisible();
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0)
        count = 0;
    if (count == int(m_Materials.size()))
        return;
    m_Materials.resize(count);
    // The subset array must follow the new slot count, or slots and subsets would no longer pair
    // up.
    FixSubsetIndices();
    SetBoundsDirty();
}

void Renderer::SetSubsetIndices(const UInt32* indices, int count)
{
    m_SubsetIndices.assign(indices, indices + count);
    // The whole transform is marked dirty, not just the bounds, because going between empty and
    // non-empty indices changes which transform GetEffectiveTransform picks.
    SetTransformDirty();
}

void Renderer::FixSubsetIndices()
{
    // An empty array means the renderer is not batched and must stay empty, or it would start
    // using the batch root.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    size_t old = m_SubsetIndices.size();
    // Works in both directions. Going from {4, 5} to four materials gives {4, 5, 2, 3}; going back
    // to two drops the tail.
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = UInt32(i);
    SetBoundsDirty();
}

void Renderer::SetBoundsDirty()
{
    m_BoundsDirty = 1;
    // A registered renderer also has its scene entry flagged. Otherwise the local flag is enough,
    // because registration fetches the bounds anew.
    if (m_SceneHandle != -1)
        if (Ordel::Scene* scene = GetScenePtr())
            scene->SetEntryBoundsDirty(m_SceneHandle);
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = 1;
    SetBoundsDirty();
}

Transform* Renderer::GetEffectiveTransform() const
{
    // Batched renderers ignore their own transform and are placed by the batch root.
    if (m_SubsetIndices.empty())
        return QueryComponent<Transform>();
    Transform* root = m_StaticBatchRoot.Resolve();
    return root != nullptr ? root : GetSharedIdentityTransform();
}

void Renderer::UpdateTransformInfo()
{
    Transform* t = GetEffectiveTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        // Reset to 1 first, because the early return below leaves it untouched when there is no
        // scaling.
        info.invScale = 1.0f;
        if (t != nullptr)
            info.transformType = t->GetLocalToWorldMatrix(info.worldMatrix);
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = kNoScaleTransform;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalBounds();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    if (t == nullptr || (info.transformType & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
        return;
    Matrix4x4f scaleMatrix;
    float uniformScale = 1.0f;
    int kind = t->GetTransformMatrixSplitScale(info.worldMatrix, scaleMatrix, uniformScale);
    // A uniform scale of 2 gives 0.5. Zero has no inverse, so 1 is used instead.
    info.invScale = uniformScale != 0.0f ? 1.0f / uniformScale : 1.0f;
    if (kind & kNonUniformScaleTransform)
    {
        // The local box is rebuilt before scaling because the result is written back into it.
        // Scaling a box that already holds a factor of 2 would give 4.
        UpdateLocalBounds();
        TransformAABB(info.localAABB, scaleMatrix, info.localAABB);
    }
}

static bool IsFiniteVector(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Renderer::GetLightProbePosition(Vector3f& out, Renderer& renderer, const TransformInfo* info)
{
    if (Transform* anchor = renderer.m_LightProbeAnchor.Resolve())
    {
        out = anchor->GetPosition();
        return;
    }
    // A caller that passes its own transform info avoids the GetTransformInfo call, and its box
    // centre is used without the finite test below.
    if (info != nullptr)
    {
        out = info->worldAABB.GetCenter();
        return;
    }
    const TransformInfo& own = renderer.GetTransformInfo();
    if (IsFiniteVector(own.worldAABB.GetCenter()) && IsFiniteVector(own.worldAABB.GetExtent()))
        out = own.worldAABB.GetCenter();
    else
        out = Vector3f(0.0f, 0.0f, 0.0f);
}

void Renderer::CreateSharedIdentityTransform()
{
    if (gSharedIdentityTransform != nullptr)
        return;
    gSharedIdentityTransform = CreateObjectFromCode<Transform>();
    gSharedIdentityTransform->SetHideFlags(kHideAndDontSave);
}

void Renderer::DestroySharedIdentityTransform()
{
    if (gSharedIdentityTransform == nullptr)
        return;
    // Clearing the pointer afterwards lets GetSharedIdentityTransform create a fresh one if it is
    // needed again.
    DestroySingleObject(gSharedIdentityTransform);
    gSharedIdentityTransform = nullptr;
}

Transform* Renderer::GetSharedIdentityTransform()
{
    if (gSharedIdentityTransform == nullptr)
        CreateSharedIdentityTransform();
    return gSharedIdentityTransform;
}

IMPLEMENT_CLASS_INIT_ONLY(Renderer)
IMPLEMENT_OBJECT_SERIALIZE(Renderer)

Ordel::Material* Renderer::GetMaterialInstance(int index, bool allowInEditMode)
{
    if (index < 0)
        return nullptr;
    Ordel::Material* material = index < int(m_Materials.size()) ? m_Materials[index].Resolve() : nullptr;
    Ordel::Material* instance = Ordel::Material::InstantiateForRenderer(material, this, allowInEditMode);
    // The same pointer back means no copy was made, so the slots stay unchanged; this also covers
    // null for an empty slot.
    if (instance == material)
        return instance;
    // SetMaterialCount must run before the write, which does not check its index. Index 2 with one
    // slot grows the array to 3, while index 0 with three slots keeps 3.
    SetMaterialCount(std::max(index + 1, int(m_Materials.size())));
    m_Materials[index] = PPtr<Ordel::Material>(instance);
    return instance;
}
