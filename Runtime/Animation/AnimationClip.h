#pragma once

// The animation clip (class 74): rotation, position and scale tracks for
// transforms addressed by path below the animated object, float tracks for
// fields of components, scripts and material properties, script-calling events,
// its authored sample rate and wrap mode, and its bounds. Rotation tracks may
// be stored compressed in files (CompressedAnimationCurve); in memory they are
// always plain curves.
//
// The states playing a clip link themselves into its user list; the clip
// calls the process-wide clip-changed callback with that list when it is
// (re)loaded or destroyed, so the states re-read its range or forget it.

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <utility>

class MonoScript;
class AnimationState;

enum { CLASS_AnimationClip = 74 };

// The binding code computes a track's key hash once and keeps it here; 0 is
// "not computed yet" (a computed hash is never 0).
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    UInt32 hash = 0;

    DECLARE_SERIALIZE_NO_PPTR(QuaternionCurve)
};

// Position and scale tracks.
struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
    UInt32 hash = 0;

    DECLARE_SERIALIZE_NO_PPTR(Vector3Curve)
};

struct FloatCurve
{
    std::string path;
    // The field name inside the target ("m_Intensity", "[1]._Color.a" for
    // materials, a script's field name).
    std::string attribute;
    int classID = 0;
    PPtr<MonoScript> script;
    AnimationCurve curve;
    UInt32 hash = 0;

    DECLARE_SERIALIZE(FloatCurve)
};

template<class TransferFunction>
void QuaternionCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

template<class TransferFunction>
void Vector3Curve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

class AnimationClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AnimationClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AnimationClip)

    typedef dynamic_array<QuaternionCurve> QuaternionCurves;
    typedef dynamic_array<Vector3Curve> Vector3Curves;
    typedef dynamic_array<FloatCurve> FloatCurves;
    typedef dynamic_array<AnimationEvent> Events;
    typedef List<AnimationState> UserList;
    // Called with the clip (null when it is being destroyed) and its users.
    typedef void ClipChangedCallback(AnimationClip* clip, UserList& users);

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    // Registers the old name of the compression flag.
    static void InitializeClass();
    static void CleanupClass() {}
    // The one process-wide callback (the animation states install theirs).
    static void SetClipChangedCallback(ClipChangedCallback* callback);

    // Forgets the cached range and tells the users.
    void PostLoad(int mode) override;
    // Keys and events whose time is not a number are dropped, and keys and
    // events out of time order are sorted, with one error naming the clip:
    // evaluation and the event walk rely on the order.
    void CheckConsistency() override;
    int GetRuntimeMemorySize() const override { return int(sizeof(AnimationClip)); }

    // The time span: the earliest first key and the latest last key of all
    // tracks and events; (0, 1) for a clip with neither. Cached until the
    // next post-load (also before the first one: a clip read after the
    // component that plays it still gives its own range).
    std::pair<float, float> GetRange();
    // What scripts see as the length: the end of the range.
    float GetLength() { return GetRange().second; }

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    Events& GetEvents() { return m_Events; }
    bool HasEvents() const { return !m_Events.empty(); }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    // An OrdelEngine.WrapMode number; 0 leaves the choice to the component.
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode) { m_WrapMode = wrapMode; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }

    // The states playing the clip.
    UserList& GetUsers() { return m_Users; }

private:
    template<class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);

    UserList m_Users;
    float m_SampleRate;
    bool m_Compressed;
    int m_WrapMode;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    Events m_Events;
    std::pair<float, float> m_CachedRange;
    AABB m_Bounds;
};
