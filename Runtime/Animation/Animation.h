#pragma once

// The animation component (class 111): plays animation clips on its game
// object and that object's hierarchy. It owns one AnimationState per clip of
// its clip list (built on first use) and one per queued clone, and offers the
// play operations scripts use: play, cross-fade, blend, queue, stop, rewind,
// queries and immediate sampling. The animation manager ticks it once a
// frame, or once a fixed step when it drives physics, but only while playing,
// enabled, active, holding states, and seen (or set to animate unseen).
//
// Play modes (OrdelEngine.PlayMode): 0 ends or fades the target layer's other
// states, 4 does so on all layers, and 1 queues the animation behind the
// rest. A fade of at most 0.001 s happens at once.

#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <vector>

class Renderer;

enum { CLASS_Animation = 111 };

class Animation : public Behaviour, private SceneBoundsWatcher
{
    REGISTER_DERIVED_CLASS(Animation, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Animation)

    enum CullingType
    {
        kCullingAlwaysAnimate = 0,
        kCullingBasedOnRenderers = 1,
        kCullingBasedOnClipBounds = 2,
        kCullingBasedOnUserBounds = 3
    };
    enum PlayMode
    {
        kPlayStopSameLayer = 0,
        kPlayQueued = 1,
        kPlayStopAll = 4
    };
    enum { kMaxActiveStates = 32 };
    // Dirty bits of the component (collected from its states).
    enum
    {
        kRebindDirty = AnimationState::kRebindDirty,
        kLayersDirty = AnimationState::kLayerDirty
    };
    struct QueuedAnimation
    {
        int playMode;
        float fadeLength;
        AnimationState* state;
    };
    typedef dynamic_array<AnimationState*> AnimationStates;
    typedef std::vector<PPtr<AnimationClip>> Animations;

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    // Field renames, the clip-changed hook of the states and the renderers'
    // culling hooks.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void PostLoad(int mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Settings.
    AnimationClip* GetClip() const { return m_Animation.Resolve(); }
    void SetClip(AnimationClip* clip) { m_Animation = clip; }
    const Animations& GetClips() const { return m_Animations; }
    // Replaces the clip list; states are built again on next use.
    void SetClips(const Animations& clips);
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode) { m_WrapMode = wrapMode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type) { m_CullingType = type; }
    const AABB& GetUserAABB() const { return m_UserAABB; }
    void SetUserAABB(const AABB& box) { m_UserAABB = box; }

    // States. Every lookup builds the state list first when it is empty.
    void RebuildStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* FindStateWithClip(const AnimationClip* clip);
    int GetStateCount();
    AnimationState* GetStateAtIndex(int index);
    const AnimationStates& GetStatesNoRebuild() const { return m_AnimationStates; }
    bool ContainsState(const AnimationState* state) const;
    // Entries of the clip list, unresolvable ones included.
    int GetClipCount() const { return int(m_Animations.size()); }

    // Play operations.
    bool Play(const std::string& name, int mode);
    bool PlayState(AnimationState& state, int mode);
    bool PlayDefault(int mode);
    void CrossFade(const std::string& name, float fadeLength, int mode);
    void CrossFadeState(AnimationState& target, float fadeLength, int mode, bool dropQueued);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength);
    AnimationState* QueueCrossFadeState(AnimationState& state, float fadeLength);
    AnimationState* CreateQueuedClone(AnimationState& source);
    void Stop();
    void StopNamed(const std::string& name);
    void Rewind();
    void RewindNamed(const std::string& name);
    bool IsAnyStatePlaying() const;
    bool IsStatePlaying(const std::string& name) const;
    bool IsLayerPlaying(int layer) const;
    const std::vector<QueuedAnimation>& GetQueue() const { return m_Queue; }
    // Applies the current pose now without advancing time.
    void Sample();

    // The per-update step: advance, serve the queue, sample.
    void UpdateAnimation(double time);

    // Bindings of the clips' tracks.
    void RebuildBindings();
    void ClearBindings();
    const dynamic_array<BoundCurve>& GetBoundCurves() const { return m_BoundCurves; }

    // Culling.
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    void UpdateVisibilityFromRenderers();
    void RefreshCullingRenderers();
    void ClearCullingRenderers();
    void RemoveCullingRenderer(Renderer& renderer);
    const dynamic_array<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    void RecomputeClipBounds();
    const AABB& GetClipBounds() const { return m_ClipBounds; }
    AABB GetWorldCullingBounds() const;

    // The manager's list node.
    ListNode<Animation>& GetManagerNode() { return m_ManagerNode; }

private:
    // Sampling steps.
    void UpdateQueuedAnimations(bool& needsSample);
    void ComputeRemainingTimes(int layer, float& allLayers, float& inLayer) const;
    void SampleStates();
    void SortStates();
    bool BuildActiveStateList();
    void BlendActiveStates();
    void BlendAllStates();
    void NotifyAnimatedTransforms();
    void RemoveQueuedEntriesOfLayer(int layer, bool allLayers);
    void DestroyStates();
    AnimationState* GetStateNoRebuild(const std::string& name) const;
    void ReportNotFound(const std::string& name) const;
    void ReportNotAttached(const AnimationState& state) const;

    // Scene culling by bounds.
    AABB GetWorldBoundsForScene() const override { return GetWorldCullingBounds(); }
    int GetLayerForScene() const override;
    void SetVisibleFromScene(bool visible) override { SetVisible(visible); }
    void JoinSceneCulling();
    void LeaveSceneCulling();

    // Serialized.
    PPtr<AnimationClip> m_Animation;
    Animations m_Animations;
    int m_WrapMode;
    bool m_PlayAutomatically;
    bool m_AnimatePhysics;
    int m_CullingType;
    AABB m_UserAABB;

    // Run time.
    bool m_Visible;
    dynamic_array<Transform*> m_AnimatedTransforms;
    int m_TransformChangedMask;
    dynamic_array<Renderer*> m_CullingRenderers;
    dynamic_array<BoundCurve> m_BoundCurves;
    dynamic_array<MaterialBindingTarget> m_MaterialTargets;
    AnimationStates m_AnimationStates;
    AnimationState* m_ActiveStates[kMaxActiveStates];
    int m_ActiveStateCount;
    int m_DirtyMask;
    ListNode<Animation> m_ManagerNode;
    std::vector<QueuedAnimation> m_Queue;
    AABB m_ClipBounds;
};

// The game object's animation component, or null.
Animation* GetAnimationComponent(Ordel::GameObject& gameObject);
