#pragma once

// Keyed curves: keys of (time, value, in-slope, out-slope) in time order,
// cubic Hermite segments between them, and what the curve does before its
// first key and after its last one (ping-pong, repeat or clamp). One design
// over three value types: float (AnimationCurve), Vector3f
// (AnimationCurveVec3) and Quaternionf (AnimationCurveQuat); all three are
// serialized as "AnimationCurve".
//
// Each curve keeps two cached segments: one for Evaluate (infinity modes
// honoured) and one for EvaluateClamp (the clip sampler's read, clamped to
// the first and last key). Evaluation refills them, so it is a mutating
// operation: two threads may not evaluate one curve at once.
//
// A slope component of +infinity marks a stepped segment: it holds the left
// key's value up to the right key.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cmath>
#include <limits>
#include <utility>

// The floats of a curve value, component by component.
template<class T>
struct CurveValueTraits;

template<>
struct CurveValueTraits<float>
{
    enum { kComponents = 1, kMetaFlags = 0 };
    static float* Components(float& value) { return &value; }
    static const float* Components(const float& value) { return &value; }
    static float Zero() { return 0.0f; }
};

template<>
struct CurveValueTraits<Vector3f>
{
    enum { kComponents = 3, kMetaFlags = 0 };
    static float* Components(Vector3f& value) { return &value.x; }
    static const float* Components(const Vector3f& value) { return &value.x; }
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
};

template<>
struct CurveValueTraits<Quaternionf>
{
    // Rotation values are marked for the type tree as the archives expect.
    enum { kComponents = 4, kMetaFlags = 0x200000 };
    static float* Components(Quaternionf& value) { return &value.x; }
    static const float* Components(const Quaternionf& value) { return &value.x; }
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
};

template<class T>
struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl()
        : time(0.0f), value(CurveValueTraits<T>::Zero()), inSlope(CurveValueTraits<T>::Zero()),
          outSlope(CurveValueTraits<T>::Zero()) {}
    // A key with slopes 0.
    KeyframeTpl(float t, const T& v)
        : time(t), value(v), inSlope(CurveValueTraits<T>::Zero()), outSlope(CurveValueTraits<T>::Zero()) {}
    KeyframeTpl(float t, const T& v, const T& in, const T& out) : time(t), value(v), inSlope(in), outSlope(out) {}

    static const char* GetTypeString() { return "Keyframe"; }
    static bool MightContainPPtr() { return false; }
    static bool AllowTransferOptimization() { return true; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        const int flags = CurveValueTraits<T>::kMetaFlags;
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", flags);
        transfer.Transfer(inSlope, "inSlope", flags);
        transfer.Transfer(outSlope, "outSlope", flags);
    }
};

// The script API copies float keys across as 16-byte records.
typedef KeyframeTpl<float> Keyframe;
static_assert(sizeof(Keyframe) == 16, "a float key is four floats");

// The wrap modes scripts give (OrdelEngine.WrapMode) and the infinity codes
// curves store.
enum CurveInfinityMode
{
    kCurvePingPong = 0,
    kCurveRepeat = 1,
    kCurveClamp = 2
};
// Script wrap mode to infinity code: 2 (loop) repeats, 4 ping-pongs, anything
// else clamps.
int WrapModeToCurveInfinity(int wrapMode);
// Infinity code to script wrap mode: repeat 2, ping-pong 4, anything else 8
// (clamp forever).
int CurveInfinityToWrapMode(int infinity);

template<class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Key;
    typedef dynamic_array<Key> KeyframeContainer;
    // Codes of the infinity modes as stored.
    enum { kPingPong = kCurvePingPong, kRepeat = kCurveRepeat, kClamp = kCurveClamp };

    AnimationCurveTpl() { InvalidateCache(); }

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Key& GetKey(int index) const { return m_Curve[size_t(index)]; }
    const KeyframeContainer& GetKeys() const { return m_Curve; }
    // Replaces every key (unsorted, unchecked).
    void Assign(const Key* begin, const Key* end);
    // Assign, then the keys sorted by time (equal times in no fixed order;
    // keys whose time is not a number go last).
    void AssignSorted(const Key* begin, const Key* end);
    // Drops keys whose time is not finite and puts the rest in time order
    // (keeping the order of equal times); true when anything changed.
    bool RepairKeyOrder();
    // Inserts in time order; -1 (and nothing inserted) when a key has that
    // time. The caches are emptied either way.
    int AddKey(const Key& key);
    // AddKey of (time, value) with slopes 0, then the tangents of the new key
    // and its neighbours smoothed with bias 0. -1 when the time is taken.
    int AddKeySmooth(float time, const T& value);
    // Erases the keys [first, last).
    void RemoveKeys(int first, int last);
    void RemoveKey(int index) { RemoveKeys(index, index + 1); }
    // Removes the key, then inserts the given one in time order; a new time
    // within 1e-5 of a neighbour's (or the last key's) takes back the old
    // time. The new index, or -1 when the time is taken (the key is gone).
    int MoveKey(int index, const Key& key);
    // Both slopes of the key become one slope: towards the neighbour at the
    // ends, a bias-weighted mean of the two sides inside. Nothing with fewer
    // than two keys.
    void SmoothTangents(int index, float bias);
    // The left key of the segment holding t strictly inside the key range, or
    // -1 at or outside its ends.
    int FindIndex(float t) const;
    // Sets the value of one key.
    void SetKeyValue(int index, const T& value);

    // First and last key time; (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;
    // A cached cubic piece of the curve: the value at t inside [time,
    // timeEnd) is ((a u + b) u + c) u + d per component, u = t - time.
    struct Segment
    {
        int index;  // the left key
        float time;
        float timeEnd;
        float coefficients[4][CurveValueTraits<T>::kComponents];  // a, b, c, d per component
    };
    // The piece between two keys, placed `offset` later in time (repeat
    // caches a repetition at its unwrapped time). A step (+infinity slope)
    // holds the left key's value.
    void ComputeSegmentCubic(Segment& segment, int lhs, int rhs, float offset) const;

    // Infinity codes (CurveInfinityMode); setters empty the caches.
    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCache(); }
    // The same in script wrap modes.
    int GetPreWrapMode() const { return CurveInfinityToWrapMode(m_PreInfinity); }
    int GetPostWrapMode() const { return CurveInfinityToWrapMode(m_PostInfinity); }
    void SetPreWrapMode(int wrapMode) { SetPreInfinity(WrapModeToCurveInfinity(wrapMode)); }
    void SetPostWrapMode(int wrapMode) { SetPostInfinity(WrapModeToCurveInfinity(wrapMode)); }

    // The value at time t; outside the key range the infinity modes apply.
    // Zero without keys, the key's value with one.
    T Evaluate(float t);
    // The value at time t, held at the first and last key's values outside
    // the key range. Zero without keys.
    T EvaluateClamp(float t)
    {
        if (t >= m_ClampCache.time && t < m_ClampCache.timeEnd)
            return EvaluateCache(m_ClampCache, t);
        return EvaluateClampMiss(t);
    }
    void InvalidateCache();

    static const char* GetTypeString() { return "AnimationCurve"; }
    static bool MightContainPPtr() { return false; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", 1);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if (transfer.IsReading())
            InvalidateCache();
    }

private:
    enum { kComponents = CurveValueTraits<T>::kComponents };
    typedef Segment Cache;
    void FindSegment(float t, int hint, int& lhs, int& rhs) const;
    void FillConstant(Cache& cache, int index, float time, float timeEnd, const T& value) const;
    // The cubic of a cached segment, per component.
    static T EvaluateCache(const Cache& cache, float t)
    {
        T result;
        float* out = CurveValueTraits<T>::Components(result);
        const float u = t - cache.time;
        for (int i = 0; i < kComponents; ++i)
            out[i] = ((cache.coefficients[0][i] * u + cache.coefficients[1][i]) * u + cache.coefficients[2][i]) * u +
                     cache.coefficients[3][i];
        return result;
    }
    T EvaluateClampMiss(float t);
    T EvaluateUncached(float t) const;
    float WrapTime(float t) const;

    Cache m_Cache;
    Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity = kClamp;
    int m_PostInfinity = kClamp;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;
