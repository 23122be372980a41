#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

AnimationClip::ClipChangedCallback* gClipChangedCallback = nullptr;

template<class Curves>
void GrowRange(Curves& curves, float& start, float& end)
{
    for (const auto& track : curves)
    {
        if (track.curve.GetKeyCount() == 0)
            continue;
        const std::pair<float, float> range = track.curve.GetRange();
        start = std::min(start, range.first);
        end = std::max(end, range.second);
    }
}
} // namespace

template<class TransferFunction>
void FloatCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(attribute);
    TRANSFER(path);
    TRANSFER(classID);
    TRANSFER(script);
}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_SampleRate(60.0f), m_Compressed(false), m_WrapMode(0), m_RotationCurves(kMemAnimation),
      m_PositionCurves(kMemAnimation), m_ScaleCurves(kMemAnimation), m_FloatCurves(kMemAnimation),
      m_Events(kMemAnimation), m_CachedRange(kInfinity, -kInfinity)
{
}

AnimationClip::~AnimationClip()
{
    // Every state playing the clip forgets it; the list is emptied.
    if (gClipChangedCallback != nullptr)
        gClipChangedCallback(nullptr, m_Users);
    m_Users.Clear();
}

void AnimationClip::InitializeClass()
{
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
}

void AnimationClip::SetClipChangedCallback(ClipChangedCallback* callback)
{
    gClipChangedCallback = callback;
}

void AnimationClip::PostLoad(int mode)
{
    Super::PostLoad(mode);
    m_CachedRange = std::make_pair(kInfinity, -kInfinity);
    if (gClipChangedCallback != nullptr)
        gClipChangedCallback(this, m_Users);
}

void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    std::string repaired;
    auto repair = [&repaired](auto& tracks) {
        for (auto& track : tracks)
            if (track.curve.RepairKeyOrder())
                repaired += (repaired.empty() ? "'" : ", '") + track.path + "'";
    };
    repair(m_RotationCurves);
    repair(m_PositionCurves);
    repair(m_ScaleCurves);
    repair(m_FloatCurves);
    size_t kept = 0;
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (std::isfinite(m_Events[i].time))
            m_Events[kept++] = m_Events[i];
    bool eventsRepaired = kept != m_Events.size();
    m_Events.resize(kept);
    if (!std::is_sorted(m_Events.begin(), m_Events.end(),
                        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; }))
    {
        std::stable_sort(m_Events.begin(), m_Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        eventsRepaired = true;
    }
    if (!repaired.empty() || eventsRepaired)
        ErrorStringWithInstanceID(Format("Animation clip '%s' has keys or events out of time order or without a valid "
                                         "time (tracks %s%s); they were dropped or put in order",
                                         GetName(), repaired.empty() ? "none" : repaired.c_str(),
                                         eventsRepaired ? ", and its events" : ""),
                                  GetInstanceID());
    m_CachedRange = std::make_pair(kInfinity, -kInfinity);
}

std::pair<float, float> AnimationClip::GetRange()
{
    if (m_CachedRange.first != kInfinity || m_CachedRange.second != -kInfinity)
        return m_CachedRange;
    float start = kInfinity, end = -kInfinity;
    GrowRange(m_RotationCurves, start, end);
    GrowRange(m_PositionCurves, start, end);
    GrowRange(m_ScaleCurves, start, end);
    GrowRange(m_FloatCurves, start, end);
    // Events are kept in time order.
    if (!m_Events.empty())
    {
        start = std::min(start, m_Events.front().time);
        end = std::max(end, m_Events.back().time);
    }
    if (start == kInfinity && end == -kInfinity)
    {
        start = 0.0f;
        end = 1.0f;
    }
    m_CachedRange = std::make_pair(start, end);
    return m_CachedRange;
}

// Rotation tracks go to files plain or compressed, as m_Compressed says, and
// come back from either form.
template<class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    dynamic_array<CompressedAnimationCurve> compressed(kMemAnimation);
    if (transfer.IsWriting() && m_Compressed)
    {
        QuaternionCurves none(kMemAnimation);
        transfer.Transfer(none, "m_RotationCurves", 1);
        compressed.resize(m_RotationCurves.size());
        bool reported = false;
        for (size_t i = 0; i < m_RotationCurves.size(); ++i)
        {
            const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
            if (!reported && curve.GetKeyCount() > 0 && curve.GetKey(0).time < -0.00001f)
            {
                reported = true;
                LogStringWithInstanceID(
                    Format("Animation Clip %s contains negative time keys. This may cause your animation to look wrong, "
                           "as negative time keys are not supported in compressed animation clips!",
                           GetName()),
                    GetInstanceID());
            }
            CompressQuatCurve(m_RotationCurves[i], compressed[i]);
        }
        transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
        return;
    }
    if (transfer.IsReading() && m_Compressed)
    {
        QuaternionCurves discarded(kMemAnimation);
        transfer.Transfer(discarded, "m_RotationCurves", 1);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
        m_RotationCurves.clear();
        m_RotationCurves.resize(compressed.size());
        for (size_t i = 0; i < compressed.size(); ++i)
            if (!DecompressQuatCurve(compressed[i], m_RotationCurves[i]))
                ErrorStringWithInstanceID(Format("The compressed rotation curve '%s' of animation clip '%s' is damaged; "
                                                 "only the keys all of its arrays hold were read",
                                                 compressed[i].m_Path.c_str(), GetName()),
                                          GetInstanceID());
        return;
    }
    transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
}

template<class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Compressed, "m_Compressed", kNotEditableMask);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", 1);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", 1);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", 1);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_Events, "m_Events", 1);
}

IMPLEMENT_CLASS_HAS_INIT(AnimationClip)
IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)
