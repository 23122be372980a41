// The per-update work of an animation component: advancing its states,
// removing finished queued clones, starting queued animations, binding and
// sampling: every bound curve of every active state is evaluated at the
// state's wrapped time, blended by layer and weight, and written into
// transforms, fields and material properties.

#include "Runtime/Animation/Animation.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/StackOrHeapArray.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

using namespace Ordel;

namespace
{
// A weight must lie strictly above this to count as playing. AnimationState::BeginFinalSample sets
// 0.0001001 to get just past it, so the two numbers have to change together. ComputeBlendWeights
// also uses it as the smallest total it will divide by.
const float kActiveWeight = 0.0001f;

// Both blend paths use this test to choose states. An enabled state of weight zero fails it but
// still advances, because UpdateAnimation checks only the enabled flag before stepping.
bool IsActiveState(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > kActiveWeight;
}

// Per-state weights for one slot (the states in list order, thus by layer
// descending): layers are served top down from the weight left over; a layer
// summing to s >= 1 takes everything left, one with s < 1 only the share s; the
// result is renormalised to sum to 1. A layer change at a state outside the
// slot is not counted, so such states join the group before.
template<class Member>
void ComputeBlendWeights(AnimationState* const* states, int count, Member member, float* weights, int* groups,
                         float* sums)
{
    // The lines below read states[0], so an empty list has to leave here.
    if (count == 0)
        return;
    int group = 0;
    int layer = states[0]->GetLayer();
    sums[0] = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        if (member(i))
        {
            // A group opens only at a member whose layer differs from that of the state just
            // before it. This cannot happen at index 0, so group stays below count and sums needs
            // no more than count entries. A group 0 without members keeps the sum 0, which takes
            // nothing from the layers below.
            if (states[i]->GetLayer() != layer)
                sums[++group] = 0.0f;
            sums[group] += states[i]->GetWeight();
            groups[i] = group;
            weights[i] = states[i]->GetWeight();
        }
        else
        {
            // Group -1 keeps the later loop from indexing sums, and weight 0 makes the state
            // neutral in the total.
            groups[i] = -1;
            weights[i] = 0.0f;
        }
        layer = states[i]->GetLayer();
    }
    float remaining = 1.0f;
    for (int g = 0; g <= group; ++g)
    {
        const float sum = sums[g];
        // With a top layer summing to 0.25 and one below summing to 1, the factors are 1 and 0.75,
        // so the shares are 0.25 and 0.75. Two top states of weight 1 each get the factor 0.5 and
        // leave 0 for everything below.
        sums[g] = remaining / std::max(sum, 1.0f);  // the group's factor
        remaining = std::max(remaining - remaining * sum, 0.0f);
    }
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        if (groups[i] >= 0)
            weights[i] *= sums[groups[i]];
        total += weights[i];
    }
    // Two weights of 0.3 and 0.1 in one layer are stretched to 0.75 and 0.25. A total at or below
    // the threshold, as in a slot without members, sets all weights to 0 instead of dividing by
    // almost nothing.
    const float scale = total > kActiveWeight ? 1.0f / total : 0.0f;
    for (int i = 0; i < count; ++i)
        weights[i] *= scale;
}

// The table stores untyped pointers, so the cast holds only if Curve matches the slot's binding
// kind and the entry is not null. The member tests of both blend paths rule out null entries.
template<class Curve>
Curve& SlotCurve(const AnimationState& state, int slot)
{
    return *static_cast<Curve*>(state.GetCurves()[slot]);
}

// Adds up the member states' values of one slot, each by its weight; false
// when no state is a member.
template<class Curve, class Value, class Member>
bool SumWeighted(int slot, AnimationState* const* states, int count, const float* weights, Member member, Value& sum)
{
    bool contributed = false;
    for (int i = 0; i < count; ++i)
    {
        if (!member(i))
            continue;
        // The callers start the sum at zero and pass normalised weights, so the result is an
        // average: 2 at weight 0.75 and 6 at weight 0.25 give 3.
        sum += SlotCurve<Curve>(*states[i], slot).EvaluateClamp(states[i]->GetWrappedTime()) * weights[i];
        contributed = true;
    }
    return contributed;
}

// Blends one slot from the member states and writes it. False when no state
// contributed (nothing written).
template<class Member>
bool BlendSlot(const BoundCurve& bound, int slot, AnimationState* const* states, int count, const float* weights,
               Member member, const dynamic_array<MaterialBindingTarget>& materialTargets)
{
    if (bound.kind == kBindRotation)
    {
        bool contributed = false;
        // Starting from all zeros makes the first Dot 0, which is not negative, so the first
        // member enters with its own sign and the later ones are matched to it.
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < count; ++i)
        {
            if (!member(i))
                continue;
            const Quaternionf q = SlotCurve<AnimationCurveQuat>(*states[i], slot).EvaluateClamp(states[i]->GetWrappedTime());
            // q and -q are one orientation: add the one on the accumulator's side.
            const float w = Dot(sum, q) < 0.0f ? -weights[i] : weights[i];
            sum.x += w * q.x;
            sum.y += w * q.y;
            sum.z += w * q.z;
            sum.w += w * q.w;
            contributed = true;
        }
        // A weighted sum of quaternions in general no longer has unit length, so it is normalised
        // before it is stored as an orientation.
        if (contributed)
            *static_cast<Quaternionf*>(bound.target) = NormalizeQuaternionSafe(sum);
        return contributed;
    }
    if (bound.kind == kBindPosition || bound.kind == kBindScale)
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        if (!SumWeighted<AnimationCurveVec3>(slot, states, count, weights, member, sum))
            return false;
        *static_cast<Vector3f*>(bound.target) = sum;
        // The scale was written straight into memory, so the transform has to refresh its scale
        // kind here.
        if (bound.kind == kBindScale)
            static_cast<Transform*>(bound.targetObject)->RecalculateScaleKind();
        return true;
    }
    float value = 0.0f;
    if (!SumWeighted<AnimationCurve>(slot, states, count, weights, member, value))
        return false;
    // A bool is blended as a number and set once the mix leaves the band of 0.001 around zero:
    // true at weight 0.1 against false at 0.9 gives 0.1, hence 1.
    if (bound.kind == kBindFloat)
        *static_cast<float*>(bound.target) = value;
    else if (bound.kind == kBindBool)
        *static_cast<UInt8*>(bound.target) = value > 0.001f || value < -0.001f ? 1 : 0;
    else if (IsMaterialBinding(bound.kind))
    {
        // Here materialTarget is an index into the component's table, whose entry names the
        // renderer and the material on it. SampleAnimationClip uses the same field differently.
        const MaterialBindingTarget& target = materialTargets[size_t(bound.materialTarget)];
        ApplyMaterialBinding(bound, *target.renderer, target.materialIndex, value);
    }
    return true;
}

// Every run of consecutive field slots of one object is followed by one
// post-load of that object, so it re-applies what was written in place.
class FieldWriteNotifier
{
public:
    // Other kinds return before the comparison, so a transform or material slot between two fields
    // of one object does not end its run. The last object is posted only by Flush, which the
    // caller must therefore call after its loop.
    void Written(const BoundCurve& bound)
    {
        if (bound.kind != kBindFloat && bound.kind != kBindBool)
            return;
        if (bound.targetObject != m_Pending && m_Pending != nullptr)
            m_Pending->PostLoad(kPostLoadReapply);
        m_Pending = bound.targetObject;
    }
    void Flush()
    {
        if (m_Pending != nullptr)
            m_Pending->PostLoad(kPostLoadReapply);
        m_Pending = nullptr;
    }

private:
    // Null means that no object is waiting for its post-load.
    Object* m_Pending = nullptr;
};

// The hash is worked out on first use and kept in the track, with 0 standing for not yet computed.
// This is why the track comes in by non-const reference and why later rebuilds can skip the
// hashing.
template<class Track>
CurveBindingKey TrackKey(Track& track, int classID, const char* attribute)
{
    CurveBindingKey key;
    key.path = track.path;
    key.classID = classID;
    key.attribute = attribute;
    if (track.hash == 0)
        track.hash = ComputeBindingHash(key.path, key.attribute, classID);
    key.hash = track.hash;
    return key;
}

// Being no template, this overload is preferred for float tracks, which bring their own class,
// attribute and script. The script's instance ID enters the key but not the hash.
CurveBindingKey TrackKey(FloatCurve& track)
{
    CurveBindingKey key;
    key.path = track.path;
    key.classID = track.classID;
    key.attribute = track.attribute;
    key.scriptInstanceID = track.script.GetInstanceID();
    if (track.hash == 0)
        track.hash = ComputeBindingHash(key.path, key.attribute, key.classID);
    key.hash = track.hash;
    return key;
}

// These names enter the binding hash of the transform tracks, which supply only a path themselves.
const char* const kRotationAttribute = "m_LocalRotation";
const char* const kPositionAttribute = "m_LocalPosition";
const char* const kScaleAttribute = "m_LocalScale";

// Calls visit(key, curve) for every track of the clip, in the order
// rotation, position, scale, float.
template<class Visit>
void ForEachTrack(AnimationClip& clip, Visit visit)
{
    // The curve goes out as an untyped pointer into the clip's own track. The visitor must choose
    // the type from the binding, and a pointer it keeps is good only while the clip's tracks stay
    // in place.
    for (QuaternionCurve& track : clip.GetRotationCurves())
        visit(TrackKey(track, kBindTransformClassID, kRotationAttribute), track.curve.GetKeyCount(), &track.curve);
    for (Vector3Curve& track : clip.GetPositionCurves())
        visit(TrackKey(track, kBindTransformClassID, kPositionAttribute), track.curve.GetKeyCount(), &track.curve);
    for (Vector3Curve& track : clip.GetScaleCurves())
        visit(TrackKey(track, kBindTransformClassID, kScaleAttribute), track.curve.GetKeyCount(), &track.curve);
    for (FloatCurve& track : clip.GetFloatCurves())
        visit(TrackKey(track), track.curve.GetKeyCount(), &track.curve);
}

// RebuildBindings registers this for every object written to, with the component as userData. All
// bindings go, not just those of the destroyed object, and the next sampling binds anew.
void OnBoundTargetDestroyed(void* userData)
{
    static_cast<Animation*>(userData)->ClearBindings();
}
} // namespace

// ---------------------------------------------------------------------------
// Update

void Animation::UpdateAnimation(double time)
{
    // Taken before any state is stepped, because event functions run inside UpdateTime and the
    // buffer does not grow with the list. The test on stoppedCount keeps to this size.
    const size_t capacity = m_AnimationStates.size();
    StackOrHeapArray<AnimationState*> stopped(capacity, kMemAnimation);
    int stoppedCount = 0;
    bool needsSample = false;
    for (size_t i = 0; i < m_AnimationStates.size();)
    {
        AnimationState& state = *m_AnimationStates[i];
        if (state.GetEnabled())
        {
            const AnimationState::UpdateResult result = state.UpdateTime(time, *this);
            // An event function has destroyed the component, so no member may be touched from here
            // on.
            if (result == AnimationState::kComponentDestroyed)
                return;
            // A stopped clone that is to be removed is not recorded, since it is deleted further
            // down and the final sampling would use a dangling pointer.
            if (result == AnimationState::kStateStopped && !state.ShouldBeRemoved() && size_t(stoppedCount) < capacity)
                stopped[size_t(stoppedCount++)] = &state;
        }
        if (IsActiveState(state))
            needsSample = true;
        // The state's dirty bits move to the component and are cleared, so a change is handled
        // once, by the next SampleStates.
        m_DirtyMask |= state.GetDirtyMask();
        state.SetDirtyMask(0);
        if (state.ShouldBeRemoved())
        {
            delete &state;
            m_AnimationStates.erase(m_AnimationStates.begin() + i);
            m_DirtyMask |= kLayersDirty;
            // m_ActiveStates holds plain pointers and may still name the deleted state; a count of
            // 0 forces a new list before it is used. The index stays, because erase moved the next
            // state into this place.
            m_ActiveStateCount = 0;
            continue;
        }
        ++i;
    }
    // Queued entries start before the sampling, so a clip started now already counts in this
    // update's pose.
    UpdateQueuedAnimations(needsSample);

    // The last pose of a clip that stopped by itself is applied when nothing
    // else plays, and outweighed by whatever does.
    if (stoppedCount > 0)
    {
        // For one sampling each stopped state gets the weight 0.0001001. Alone it is renormalised
        // to 1 and its last pose applies in full; beside a state of weight 1 in its layer its
        // share is about 0.0001. The second loop must follow, or the states would stay enabled.
        for (int i = 0; i < stoppedCount; ++i)
            stopped[size_t(i)]->BeginFinalSample();
        SampleStates();
        for (int i = 0; i < stoppedCount; ++i)
            stopped[size_t(i)]->EndFinalSample();
    }
    else if (needsSample)
        SampleStates();
}

// Finds the longest time that enabled states still have to run, over all layers and within one.
// Both results start at 0, so with nothing enabled a queued entry can start at once, and a state
// past its end does not make them negative.
void Animation::ComputeRemainingTimes(int layer, float& allLayers, float& inLayer) const
{
    allLayers = 0.0f;
    inLayer = 0.0f;
    for (const AnimationState* state : m_AnimationStates)
    {
        if (!state->GetEnabled())
            continue;
        const int wrapMode = state->GetWrapMode();
        // A clip ending at 2 with its time at 1.75 has 0.25 left. Other wrap modes do not end by
        // themselves, so infinity holds queued entries back while such a state is enabled.
        const float remaining = wrapMode == kWrapDefault || wrapMode == kWrapClamp
                                    ? float(state->GetClipRange().second - state->GetTime())
                                    : std::numeric_limits<float>::infinity();
        allLayers = std::max(allLayers, remaining);
        if (state->GetLayer() == layer)
            inLayer = std::max(inLayer, remaining);
    }
}

void Animation::UpdateQueuedAnimations(bool& needsSample)
{
    // -1 marks a time not yet computed, as real ones are at least 0. Results are reused across
    // entries because computing them walks all states.
    float allLayers = -1.0f, inLayer = -1.0f;
    int cachedLayer = INT_MIN;
    for (size_t i = 0; i < m_Queue.size();)
    {
        // This is a copy, since the entry is erased from m_Queue before its fields are used.
        const QueuedAnimation entry = m_Queue[i];
        const int layer = entry.state->GetLayer();
        float remaining;
        if (entry.playMode & kPlayStopAll)
        {
            if (allLayers < 0.0f)
            {
                ComputeRemainingTimes(layer, allLayers, inLayer);
                cachedLayer = layer;
            }
            remaining = allLayers;
        }
        else
        {
            // allLayers is the same for every entry, but inLayer belongs to cachedLayer alone, so
            // an entry on another layer computes again.
            if (cachedLayer != layer || inLayer < 0.0f)
            {
                ComputeRemainingTimes(layer, allLayers, inLayer);
                cachedLayer = layer;
            }
            remaining = inLayer;
        }
        // The entry starts once no more time is left than its fade takes: with 0.25 left, a fade
        // of 0.3 starts now and one of 0.1 waits.
        if (entry.fadeLength >= remaining)
        {
            m_Queue.erase(m_Queue.begin() + i);
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            needsSample = true;
            // The cross-fade may change which states are enabled, so the cached times are void for
            // the entries that follow.
            allLayers = inLayer = -1.0f;
            cachedLayer = INT_MIN;
            continue;
        }
        ++i;
    }
}

// Applies the current pose without advancing time. Dirty bits are collected from disabled states
// too, since their clips and layers also take part in binding and sorting.
void Animation::Sample()
{
    bool any = false;
    for (AnimationState* state : m_AnimationStates)
    {
        m_DirtyMask |= state->GetDirtyMask();
        state->SetDirtyMask(0);
        any = any || IsActiveState(*state);
    }
    if (any)
        SampleStates();
}

// ---------------------------------------------------------------------------
// Sampling

void Animation::SampleStates()
{
    // Both repairs must precede the active list, whose order and slot masks they make stale.
    // Binding can still end with no curves, for instance without a transform to bind to, and then
    // there is nothing to write.
    if (m_DirtyMask & kRebindDirty)
        RebuildBindings();
    if (m_DirtyMask & kLayersDirty)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    // False means that more states are active than the fixed list can hold, so the path over all
    // states takes over.
    if (!BuildActiveStateList())
        BlendAllStates();
    else if (m_ActiveStateCount > 0)
        BlendActiveStates();
    NotifyAnimatedTransforms();
}

void Animation::SortStates()
{
    // ComputeBlendWeights relies on descending layers. The name settles ties, so states with
    // different names keep a fixed order within their layer.
    std::sort(m_AnimationStates.begin(), m_AnimationStates.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return std::strcmp(a->GetName().c_str(), b->GetName().c_str()) > 0;
    });
    m_DirtyMask &= ~kLayersDirty;
    m_ActiveStateCount = 0;
}

bool Animation::BuildActiveStateList()
{
    // Collected locally first, so it can be compared with the cached list, and so that running out
    // of room leaves the cache untouched.
    AnimationState* active[kMaxActiveStates];
    int count = 0;
    for (AnimationState* state : m_AnimationStates)
    {
        if (!IsActiveState(*state))
            continue;
        if (count == kMaxActiveStates)
            return false;
        active[count++] = state;
    }
    // The same states in the same order mean that the slot masks still hold. Whoever changes the
    // curve tables or the order must set m_ActiveStateCount to 0, or stale masks would pass this
    // test.
    if (count == m_ActiveStateCount)
    {
        int same = 0;
        while (same < count && active[same] == m_ActiveStates[same])
            ++same;
        if (same == count)
            return true;
    }
    std::copy(active, active + count, m_ActiveStates);
    m_ActiveStateCount = count;
    for (size_t slot = 0; slot < m_BoundCurves.size(); ++slot)
    {
        // Bit i stands for m_ActiveStates[i], so kMaxActiveStates must not exceed the mask's 32
        // bits. States 0 and 2 feeding a slot give the mask 5.
        UInt32 mask = 0;
        for (int i = 0; i < count; ++i)
            if (active[i]->GetCurves() != nullptr && active[i]->GetCurves()[slot] != nullptr)
                mask |= 1u << i;
        m_BoundCurves[slot].stateMask = mask;
    }
    return true;
}

void Animation::BlendActiveStates()
{
    float weights[kMaxActiveStates];
    int groups[kMaxActiveStates];
    float sums[kMaxActiveStates];
    const int count = m_ActiveStateCount;
    // inMask captures this variable by reference, so assigning the next slot's mask also switches
    // the members it reports. Slot 0 exists, because SampleStates returns early without bound
    // curves.
    UInt32 weightsMask = m_BoundCurves[0].stateMask;
    auto inMask = [&weightsMask](int i) { return (weightsMask & (1u << i)) != 0; };
    // A lone state always ends with the whole weight after renormalising.
    if (count == 1)
        weights[0] = 1.0f;
    else
        ComputeBlendWeights(m_ActiveStates, count, inMask, weights, groups, sums);
    FieldWriteNotifier notifier;
    for (size_t slot = 0; slot < m_BoundCurves.size(); ++slot)
    {
        const BoundCurve& bound = m_BoundCurves[slot];
        // Weights depend on a slot only through its mask, so they are computed again only when the
        // mask changes.
        if (bound.stateMask != weightsMask)
        {
            weightsMask = bound.stateMask;
            if (count > 1)
                ComputeBlendWeights(m_ActiveStates, count, inMask, weights, groups, sums);
        }
        // No active state feeds this slot, so its target keeps its value.
        if (weightsMask == 0)
            continue;
        // The result can be ignored: a mask other than 0 means that at least one state
        // contributes.
        BlendSlot(bound, int(slot), m_ActiveStates, count, weights, inMask, m_MaterialTargets);
        notifier.Written(bound);
    }
    notifier.Flush();
}

void Animation::BlendAllStates()
{
    const int count = int(m_AnimationStates.size());
    AnimationState* const* states = m_AnimationStates.data();
    StackOrHeapArray<float> weights(size_t(count), kMemAnimation);
    StackOrHeapArray<int> groups(size_t(count), kMemAnimation);
    StackOrHeapArray<float> sums(size_t(count), kMemAnimation);
    FieldWriteNotifier notifier;
    for (size_t slot = 0; slot < m_BoundCurves.size(); ++slot)
    {
        auto feeds = [states, slot](int i) {
            return IsActiveState(*states[i]) && states[i]->GetCurves() != nullptr && states[i]->GetCurves()[slot] != nullptr;
        };
        ComputeBlendWeights(states, count, feeds, weights.data(), groups.data(), sums.data());
        const float* w = weights.data();
        // Leaves out states whose share is negligible, such as those under a layer that took
        // everything, so their curves are not evaluated. A slot that no state feeds has no
        // contributor and is not reported as written.
        auto contributes = [&feeds, w](int i) { return feeds(i) && w[i] > kActiveWeight; };
        const BoundCurve& bound = m_BoundCurves[slot];
        if (BlendSlot(bound, int(slot), states, count, w, contributes, m_MaterialTargets))
            notifier.Written(bound);
    }
    notifier.Flush();
}

void Animation::NotifyAnimatedTransforms()
{
    // The blending wrote into the transforms directly, so each is notified once, after all slots
    // are done.
    const int mask = m_TransformChangedMask | (m_AnimatePhysics ? kAnimatePhysics : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->NotifyChanged(mask);
}

// ---------------------------------------------------------------------------
// Binding

void Animation::RebuildBindings()
{
    CurveBindingSet set;
    if (!m_BoundCurves.empty())
        NotificationManagerInstance().RemoveNotification(kDestroyedComponent, this);
    m_BoundCurves.clear();
    m_MaterialTargets.clear();
    m_AnimatedTransforms.clear();
    GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (root != nullptr)
    {
        // The first pass only gathers keys, so tracks of different clips with an equal key meet in
        // one slot and can be blended there.
        for (AnimationState* state : m_AnimationStates)
            if (AnimationClip* clip = state->GetClip())
                ForEachTrack(*clip, [&set](const CurveBindingKey& key, int, void*) { set.Insert(key); });
        const CurveBindingOutput output = {&m_BoundCurves, &m_MaterialTargets, &m_AnimatedTransforms,
                                           &m_TransformChangedMask};
        BindCurves(set, *root, output);
    }

    // Destroying an object written to drops the bindings.
    std::vector<Object*> watched;
    // An object is registered once however many slots write to it, such as a transform with both
    // position and rotation bound.
    for (const BoundCurve& bound : m_BoundCurves)
        if (bound.targetObject != nullptr && std::find(watched.begin(), watched.end(), bound.targetObject) == watched.end())
        {
            watched.push_back(bound.targetObject);
            NotificationManagerInstance().AddNotification(kDestroyedComponent, &OnBoundTargetDestroyed, this,
                                                          bound.targetObject);
        }

    // The second pass gives each state a table with one entry per slot. The index found in the set
    // addresses both this table and m_BoundCurves, so the two must keep the same order.
    for (AnimationState* state : m_AnimationStates)
    {
        state->FreeCurves();
        state->AllocateCurves(set.Size());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        AnimationState::CurvePointer* curves = state->GetCurves();
        ForEachTrack(*clip, [&](const CurveBindingKey& key, int keyCount, void* curve) {
            // A track with fewer than two keys still has its slot, but the entry stays null and
            // this state does not take part there.
            if (keyCount < 2)
                return;
            const int index = set.Find(key);
            if (index < 0)
                return;
            // Mixing transforms filter transform tracks only.
            const BoundCurve& bound = m_BoundCurves[size_t(index)];
            if (IsTransformBinding(bound.kind) &&
                !state->ShouldMixTransform(*static_cast<Transform*>(bound.targetObject)))
                return;
            curves[index] = curve;
        });
    }
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~kRebindDirty;
}

// An empty list returns at once, so several destroyed targets cause the work only once. The states
// keep their curve tables, but SampleStates rebinds before they are read again.
void Animation::ClearBindings()
{
    if (m_BoundCurves.empty())
        return;
    NotificationManagerInstance().RemoveNotification(kDestroyedComponent, this);
    m_BoundCurves.clear();
    m_MaterialTargets.clear();
    m_AnimatedTransforms.clear();
    m_ActiveStateCount = 0;
    m_DirtyMask |= kRebindDirty;
}

// ---------------------------------------------------------------------------
// One clip straight onto a game object

void SampleAnimationClip(GameObject& gameObject, AnimationClip& clip, float time)
{
    // One clip is applied at full weight, without states or blending: each track is bound,
    // evaluated and written in turn.
    const std::pair<float, float> range = clip.GetRange();
    const float wrapped = WrapStateTime(time, range.first, range.second, clip.GetWrapMode());
    Transform* root = gameObject.GetTransformPtr();
    if (root == nullptr)
        return;
    ForEachTrack(clip, [&](const CurveBindingKey& key, int keyCount, void* curve) {
        BoundCurve bound;
        if (keyCount < 2 || !BindCurve(key, *root, bound))
            return;
        switch (bound.kind)
        {
            case kBindRotation:
                *static_cast<Quaternionf*>(bound.target) =
                    NormalizeQuaternionSafe(static_cast<AnimationCurveQuat*>(curve)->EvaluateClamp(wrapped));
                break;
            case kBindPosition:
            case kBindScale:
                *static_cast<Vector3f*>(bound.target) = static_cast<AnimationCurveVec3*>(curve)->EvaluateClamp(wrapped);
                break;
            case kBindFloat:
                *static_cast<float*>(bound.target) = static_cast<AnimationCurve*>(curve)->EvaluateClamp(wrapped);
                break;
            case kBindBool:
            {
                const float value = static_cast<AnimationCurve*>(curve)->EvaluateClamp(wrapped);
                *static_cast<UInt8*>(bound.target) = value > 0.001f || value < -0.001f ? 1 : 0;
                break;
            }
            default:
                // Here materialTarget is itself the material's index and targetObject the
                // renderer, unlike in the component's slots. Returning skips the post-load below.
                ApplyMaterialBinding(bound, *static_cast<Renderer*>(bound.targetObject), int(bound.materialTarget),
                                     static_cast<AnimationCurve*>(curve)->EvaluateClamp(wrapped));
                return;
        }
        bound.targetObject->PostLoad(kPostLoadReapply);
    });
}
