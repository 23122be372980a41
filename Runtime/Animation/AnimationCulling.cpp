// Culling: an animation component whose culling type is not 0 only animates
// while something of it can be seen. Type 1 follows the renderers of its
// hierarchy (they report their visibility); types 2 and 3 are tested by the
// scene with a box: the union of the clips' bounds or the user's box. A
// component that becomes visible again is updated at once and catches up.

#include "Runtime/Animation/Animation.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace Ordel;

namespace
{
// Depth first, each game object before its children. A game object whose
// renderer another component already culls turns culling off and is not
// descended into.
void CollectCullingRenderers(Transform& transform, Animation& animation, dynamic_array<Renderer*>& out, bool& conflict)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    Renderer* renderer = gameObject != nullptr ? gameObject->QueryComponent<Renderer>() : nullptr;
    if (renderer != nullptr)
    {
        if (renderer->GetCullingAnimation() != nullptr)
        {
            conflict = true;
            return;
        }
        out.push_back(renderer);
        renderer->SetCullingAnimation(&animation);
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectCullingRenderers(*child, animation, out, conflict);
}
} // namespace

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    if (!IsPlaying())
        return;
    const bool wasListed = m_ManagerNode.IsInList();
    AddToManager();
    if (!wasListed && m_ManagerNode.IsInList())
    {
        TimeManager* time = GetTimeManagerPtr();
        UpdateAnimation(time != nullptr ? time->GetCurTime() : 0.0);
    }
}

void Animation::UpdateVisibilityFromRenderers()
{
    bool visible = false;
    for (Renderer* renderer : m_CullingRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetVisible(visible);
}

void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->SetCullingAnimation(nullptr);
    m_CullingRenderers.clear();
}

void Animation::RemoveCullingRenderer(Renderer& renderer)
{
    for (size_t i = 0; i < m_CullingRenderers.size(); ++i)
        if (m_CullingRenderers[i] == &renderer)
        {
            m_CullingRenderers[i] = m_CullingRenderers.back();
            m_CullingRenderers.pop_back();
            return;
        }
}

void Animation::RefreshCullingRenderers()
{
    ClearCullingRenderers();
    GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    bool conflict = false;
    if (root != nullptr)
        CollectCullingRenderers(*root, *this, m_CullingRenderers, conflict);
    if (!conflict)
    {
        UpdateVisibilityFromRenderers();
        return;
    }
    // Another component culls by part of this hierarchy: this one animates
    // always from now on.
    m_CullingType = kCullingAlwaysAnimate;
    ClearCullingRenderers();
    LogStringWithInstanceID(Format("Multiple visibility culling animations in the same hierarchy, animation culling for "
                                   "animation component in %s will be turned off.",
                                   GetName()),
                            GetInstanceID());
    AddToManager();
}

void Animation::RecomputeClipBounds()
{
    MinMaxAABB box;
    for (const PPtr<AnimationClip>& reference : m_Animations)
        if (AnimationClip* clip = reference.Resolve())
        {
            const AABB& bounds = clip->GetBounds();
            box.Encapsulate(bounds.GetCenter() - bounds.GetExtent());
            box.Encapsulate(bounds.GetCenter() + bounds.GetExtent());
        }
    if (box.IsValid())
        m_ClipBounds.FromMinMaxAABB(box);
    else
        m_ClipBounds = AABB::zero;
}

AABB Animation::GetWorldCullingBounds() const
{
    AABB local = AABB::zero;
    if (m_CullingType == kCullingBasedOnClipBounds)
        local = m_ClipBounds;
    else if (m_CullingType == kCullingBasedOnUserBounds)
        local = m_UserAABB;
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return local;
    AABB world;
    TransformAABB(local, transform->GetLocalToWorldMatrix(), world);
    return world;
}

int Animation::GetLayerForScene() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetLayer() : 0;
}

void Animation::JoinSceneCulling()
{
    if (Scene* scene = GetScenePtr())
        scene->AddBoundsWatcher(*this);
}

void Animation::LeaveSceneCulling()
{
    m_SceneNode.RemoveFromList();
}
