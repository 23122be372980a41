/*
 * Plays animation clips on a game object by creating an AnimationState for each attached clip and
 * steering the weights, fades and enabled flags of those states. The states are built on demand by
 * RebuildStates, and the play calls end in CrossFadeState, BlendState or QueueCrossFadeState. The
 * component owns its states through raw pointers; m_Queue only points at clones that are also in
 * m_AnimationStates, so the two have to be cleared together when states are deleted. AddToManager
 * decides whether the component sits in the manager's frame list, its fixed list or neither, and
 * has to run again when something it depends on changes.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

using namespace Ordel;

namespace
{
// A fade of this length or shorter is treated as a hard cut; Play relies on it by passing 0.
const float kImmediateFade = 0.001f;

// Falls back to time zero when there is no time manager, so states can still be created.
double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

void CullingRendererBecameVisible(Animation& animation)
{
    animation.SetVisible(true);
}

// Another renderer may still be in view, so visibility is worked out again instead of being set to
// false.
void CullingRendererBecameInvisible(Animation& animation)
{
    animation.UpdateVisibilityFromRenderers();
}

void CullingRendererDestroyed(Animation& animation, Renderer& renderer)
{
    animation.RemoveCullingRenderer(renderer);
}

// The entries are matched by position. InitializeClass hands out the address of this table, so it
// has to have static lifetime.
const RendererCullingAnimationHooks kCullingHooks = {&CullingRendererBecameVisible, &CullingRendererBecameInvisible,
                                                      &CullingRendererDestroyed};
} // namespace

Animation::Animation(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_WrapMode(0), m_PlayAutomatically(true), m_AnimatePhysics(false), m_CullingType(0),
      m_Visible(false), m_AnimatedTransforms(kMemAnimation), m_TransformChangedMask(0), m_CullingRenderers(kMemAnimation),
      m_BoundCurves(kMemAnimation), m_MaterialTargets(kMemAnimation), m_AnimationStates(kMemAnimation),
      m_ActiveStateCount(0), m_DirtyMask(0), m_ManagerNode(this)
{
    // The array of raw pointers is not set by the initializer list and would otherwise hold
    // indeterminate values.
    std::fill(m_ActiveStates, m_ActiveStates + kMaxActiveStates, nullptr);
}

Animation::~Animation()
{
    ClearCullingRenderers();
    DestroyStates();
    ClearBindings();
    LeaveSceneCulling();
    // The node is a member of this object, so it must leave the manager's list before the object's
    // memory goes.
    m_ManagerNode.RemoveFromList();
}

template<class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kSimpleEditorMask);
    transfer.Transfer(m_Animations, "m_Animations", kSimpleEditorMask);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kSimpleEditorMask);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // Two bools come before this point, so the stream is padded before the next, wider field.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    transfer.Transfer(m_UserAABB, "m_UserAABB");
}

void Animation::InitializeClass()
{
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    // CleanupClass passes null to these same two setters, so no callback stays registered after
    // the class is shut down.
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
    SetRendererCullingAnimationHooks(&kCullingHooks);
}

void Animation::CleanupClass()
{
    AnimationClip::SetClipChangedCallback(nullptr);
    SetRendererCullingAnimationHooks(nullptr);
    CleanupTypeTreeBindingCache();
}

void Animation::Reset()
{
    Super::Reset();
    m_Animation = PPtr<AnimationClip>();
    m_Animations.clear();
    m_WrapMode = 0;
    m_PlayAutomatically = true;
    m_AnimatePhysics = false;
    m_CullingType = kCullingAlwaysAnimate;
    m_UserAABB = AABB();
}

Animation* GetAnimationComponent(GameObject& gameObject)
{
    return gameObject.QueryComponent<Animation>();
}

// ---------------------------------------------------------------------------
// Life cycle

void Animation::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Leaves both kinds of culling first, so loading again with another culling type keeps no old
    // registration. Renderer-based culling is set up here only if states exist; otherwise
    // RebuildStates does it once it has built them.
    ClearCullingRenderers();
    LeaveSceneCulling();
    if (m_CullingType == kCullingBasedOnClipBounds)
    {
        // The bounds are computed before joining, so that scene culling starts out with the box of
        // the current clips.
        RecomputeClipBounds();
        JoinSceneCulling();
    }
    else if (m_CullingType == kCullingBasedOnUserBounds)
        JoinSceneCulling();
    else if (m_CullingType == kCullingBasedOnRenderers && !m_AnimationStates.empty())
        RefreshCullingRenderers();

    // Any one of these bits is enough, but automatic play also needs an active game object and
    // play mode.
    const int playModes = kPostLoadFromFile | kPostLoadCreated | kPostLoadActivate;
    if (m_PlayAutomatically && (mode & playModes) != 0 && IsGameObjectActive() && IsPlaying())
        PlayDefault(kPlayStopAll);
}

// Works out list membership from scratch. It leaves the present list first, so it can be called
// repeatedly and also moves the component from one list to the other.
void Animation::AddToManager()
{
    m_ManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr || !IsGameObjectActive())
        return;
    // Outside play mode the component goes into the frame list whatever its enabled flag,
    // visibility or states.
    if (!IsPlaying())
    {
        manager->GetFrameList().PushBack(m_ManagerNode);
        return;
    }
    // In play mode a component stays out of both lists if it is disabled, has no states, or is
    // invisible under a culling type other than kCullingAlwaysAnimate.
    if (m_Enabled == 0 || (!m_Visible && m_CullingType != kCullingAlwaysAnimate) || m_AnimationStates.empty())
        return;
    if (m_AnimatePhysics)
        manager->GetFixedList().PushBack(m_ManagerNode);
    else
        manager->GetFrameList().PushBack(m_ManagerNode);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.RemoveFromList();
}

void Animation::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // A level load skips this step, so states keep running and bindings stay in place; other
    // deactivations stop playback and drop them.
    if (mode != kDeactivateForLevelLoad)
    {
        Stop();
        ClearBindings();
    }
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // Only a listed component has to change lists; an unlisted one picks the right list the next
    // time it is added.
    if (m_ManagerNode.IsInList())
        AddToManager();
}

// The old states refer to the old clips, so they go before the list is replaced. In play mode
// AddToManager then finds no states and leaves the component unlisted until RebuildStates adds it
// again.
void Animation::SetClips(const Animations& clips)
{
    Stop();
    DestroyStates();
    ClearBindings();
    m_Animations = clips;
    AddToManager();
}

// Queued clones are also in m_AnimationStates and are deleted by this loop, so the queue is only
// cleared. The active count goes to zero because m_ActiveStates may still point at deleted states.
void Animation::DestroyStates()
{
    for (AnimationState* state : m_AnimationStates)
        delete state;
    m_AnimationStates.clear();
    m_Queue.clear();
    m_ActiveStateCount = 0;
}

// ---------------------------------------------------------------------------
// States

void Animation::RebuildStates()
{
    // Existing states are kept, so lookups can call this each time at little cost.
    if (!m_AnimationStates.empty() || m_Animations.empty())
        return;
    const double now = CurrentTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Resolve();
        // Clips that do not resolve are skipped, so a state's index can differ from its clip's: a
        // list of A, null, B gives A at 0 and B at 1.
        if (clip == nullptr)
            continue;
        AnimationState* state = new AnimationState();
        // The clip's own wrap mode wins; the component's applies only where the clip has 0.
        const int wrapMode = clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode;
        state->Init(clip->GetName(), clip, now, wrapMode, false);
        m_AnimationStates.push_back(state);
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        RefreshCullingRenderers();
    m_DirtyMask |= kRebindDirty;
    // Needed again here, because in play mode a component without states is refused by both lists.
    AddToManager();
}

AnimationState* Animation::GetStateNoRebuild(const std::string& name) const
{
    for (AnimationState* state : m_AnimationStates)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name)
{
    RebuildStates();
    return GetStateNoRebuild(name);
}

// A queued clone has the same clip as its source but is appended later, so the search meets the
// source first.
AnimationState* Animation::FindStateWithClip(const AnimationClip* clip)
{
    RebuildStates();
    for (AnimationState* state : m_AnimationStates)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

int Animation::GetStateCount()
{
    RebuildStates();
    return int(m_AnimationStates.size());
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    RebuildStates();
    // An index that is negative or past the end gives null.
    return index >= 0 && index < int(m_AnimationStates.size()) ? m_AnimationStates[size_t(index)] : nullptr;
}

// Compares addresses only and does not read the state that is passed in.
bool Animation::ContainsState(const AnimationState* state) const
{
    return std::find(m_AnimationStates.begin(), m_AnimationStates.end(), state) != m_AnimationStates.end();
}

void Animation::ReportNotFound(const std::string& name) const
{
    ErrorStringWithInstanceID(Format("The animation state %s could not be played because it couldn't be found!\n"
                                     "Please attach an animation clip with the name '%s' or call this function only for "
                                     "existing animations.",
                                     name.c_str(), name.c_str()),
                              GetInstanceID());
}

void Animation::ReportNotAttached(const AnimationState& state) const
{
    ErrorStringWithInstanceID(Format("The animation state %s could not be played because it is not attached to the "
                                     "animation component!\nYou have to provide an animation state that is attached to "
                                     "the same animation component.",
                                     state.GetName().c_str()),
                              GetInstanceID());
}

// ---------------------------------------------------------------------------
// Play operations

bool Animation::Play(const std::string& name, int mode)
{
    // kPlayQueued is compared as a whole value, while kPlayStopAll is tested as a bit in
    // CrossFadeState.
    if (mode == kPlayQueued)
        QueueCrossFade(name, 0.0f);
    else
        CrossFade(name, 0.0f, mode);
    return true;
}

bool Animation::PlayState(AnimationState& state, int mode)
{
    if (mode == kPlayQueued)
        QueueCrossFadeState(state, 0.0f);
    else
        CrossFadeState(state, 0.0f, mode, true);
    return true;
}

// Returns false without a message when no default clip is set, and with one when the clip is not
// among the attached ones.
bool Animation::PlayDefault(int mode)
{
    AnimationClip* clip = m_Animation.Resolve();
    if (clip == nullptr)
        return false;
    AnimationState* state = FindStateWithClip(clip);
    if (state == nullptr)
    {
        LogStringWithInstanceID("Default clip could not be found in attached animations list.", GetInstanceID());
        return false;
    }
    return PlayState(*state, mode);
}

void Animation::CrossFade(const std::string& name, float fadeLength, int mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name);
        return;
    }
    CrossFadeState(*state, fadeLength, mode, true);
}

// Raises the target to weight 1 and takes the others down to 0, on the target's layer or on all
// layers. With a fade of 0 the others are stopped at once; with 0.3 both sides fade over that
// length.
void Animation::CrossFadeState(AnimationState& target, float fadeLength, int mode, bool dropQueued)
{
    const bool allLayers = (mode & kPlayStopAll) != 0;
    const bool immediate = fadeLength <= kImmediateFade;
    const bool attached = ContainsState(&target);
    for (AnimationState* state : m_AnimationStates)
    {
        if (!allLayers && state->GetLayer() != target.GetLayer())
            continue;
        if (state == &target)
        {
            target.SetEnabled(true);
            if (immediate)
                target.SetWeightImmediate(1.0f, false);
            else
                target.FadeTo(1.0f, fadeLength, false);
            target.SetAutoFadeOutLength(fadeLength);
        }
        else if (immediate)
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
        else
            state->FadeTo(0.0f, fadeLength, true);
    }
    if (!attached)
    {
        ReportNotAttached(target);
        return;
    }
    // Play and CrossFade pass true, so starting an animation directly also cancels what was
    // waiting on the affected layers.
    if (dropQueued)
        RemoveQueuedEntriesOfLayer(target.GetLayer(), allLayers);
}

// Compacts the queue in place and keeps its order. With layers 0, 1, 0 queued and layer 0 removed,
// the middle entry moves to the front and the size becomes 1.
void Animation::RemoveQueuedEntriesOfLayer(int layer, bool allLayers)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_Queue.size(); ++i)
    {
        AnimationState* clone = m_Queue[i].state;
        if (allLayers || clone->GetLayer() == layer)
        {
            clone->Stop();
            // The clone is still in m_AnimationStates, so it is only marked for removal here and
            // not deleted.
            clone->SetFlags(UInt8(clone->GetFlags() | AnimationState::kIsQueuedClone | AnimationState::kRemoveAfterUpdate));
            continue;
        }
        m_Queue[kept++] = m_Queue[i];
    }
    m_Queue.resize(kept);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name);
        return;
    }
    BlendState(*state, targetWeight, fadeLength);
}

// Leaves the other states alone, unlike CrossFadeState, so several states can hold weight at once.
void Animation::BlendState(AnimationState& state, float targetWeight, float fadeLength)
{
    if (!ContainsState(&state))
    {
        ReportNotAttached(state);
        return;
    }
    state.SetEnabled(true);
    state.FadeTo(targetWeight, fadeLength, false);
    state.SetAutoFadeOutLength(fadeLength);
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name);
        return nullptr;
    }
    return QueueCrossFadeState(*state, fadeLength);
}

// The returned clone belongs to the component, so the caller must not delete it. The result is
// null if the source is not attached here.
AnimationState* Animation::QueueCrossFadeState(AnimationState& state, float fadeLength)
{
    AnimationState* clone = CreateQueuedClone(state);
    if (clone == nullptr)
    {
        ReportNotAttached(state);
        return nullptr;
    }
    clone->SetFlags(UInt8(clone->GetFlags() | AnimationState::kIsQueuedClone));
    const QueuedAnimation entry = {kPlayStopSameLayer, fadeLength, clone};
    m_Queue.push_back(entry);
    return clone;
}

// The clone goes into m_AnimationStates, where DestroyStates will delete it. For a source named
// Walk it is called "Walk - Queued Clone" and has Walk as its parent name, which StopNamed and
// IsStatePlaying look for.
AnimationState* Animation::CreateQueuedClone(AnimationState& source)
{
    if (!ContainsState(&source))
        return nullptr;
    AnimationState* clone = new AnimationState();
    clone->Init(source.GetName() + " - Queued Clone", source.GetClip(), CurrentTime(), source.GetWrapMode(), true);
    clone->SetParentName(source.GetName());
    clone->SetLayer(source.GetLayer());
    // The clone takes its curves from the source. Its own dirty mask is then cleared, and the
    // component is marked only for a layer change, not for a rebind.
    clone->ShareCurves(source);
    clone->SetDirtyMask(0);
    m_AnimationStates.push_back(clone);
    m_DirtyMask |= kLayersDirty;
    return clone;
}

void Animation::Stop()
{
    for (AnimationState* state : m_AnimationStates)
        state->Stop();
    m_Queue.clear();
}

// Stops the state of that name together with its queued clones, which are matched by parent name,
// and then drops their entries from the queue while keeping the order of the rest.
void Animation::StopNamed(const std::string& name)
{
    for (AnimationState* state : m_AnimationStates)
    {
        const bool source = !state->IsClone() && state->GetName() == name;
        const bool clone = state->IsClone() && state->GetParentName() == name;
        if (source || clone)
            state->Stop();
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_Queue.size(); ++i)
        if (m_Queue[i].state->GetParentName() != name)
            m_Queue[kept++] = m_Queue[i];
    m_Queue.resize(kept);
}

void Animation::Rewind()
{
    for (AnimationState* state : m_AnimationStates)
        state->SetTime(0.0);
}

void Animation::RewindNamed(const std::string& name)
{
    if (m_AnimationStates.empty())
        return;
    // Looks the state up without building any, so a rewind does not create states as a side
    // effect.
    if (AnimationState* state = GetStateNoRebuild(name))
        state->SetTime(0.0);
}

bool Animation::IsAnyStatePlaying() const
{
    for (AnimationState* state : m_AnimationStates)
        if (state->GetEnabled())
            return true;
    return false;
}

// Only enabled states count. A clone answers to its own full name and to the name of its source.
bool Animation::IsStatePlaying(const std::string& name) const
{
    for (AnimationState* state : m_AnimationStates)
    {
        if (!state->GetEnabled())
            continue;
        if (state->GetName() == name || (state->IsClone() && state->GetParentName() == name))
            return true;
    }
    return false;
}

// Clones count as well, since each takes over the layer of its source when it is created.
bool Animation::IsLayerPlaying(int layer) const
{
    for (AnimationState* state : m_AnimationStates)
        if (state->GetEnabled() && state->GetLayer() == layer)
            return true;
    return false;
}

IMPLEMENT_CLASS_HAS_INIT(Animation)
IMPLEMENT_OBJECT_SERIALIZE(Animation)
