/*
 * Stores keyframes sorted by time and evaluates the cubic Hermite curve through them for floats,
 * vectors and rotations, component by component. Evaluate first tries the cached segment; on a
 * miss it finds the two keys around the time, turns them into polynomial coefficients and caches
 * those with the time window they hold for. Times outside the keys are clamped, repeated or
 * mirrored according to the two infinity modes. The searches rely on ascending key times, and code
 * that changes a key must call InvalidateCache, or old coefficients would keep answering.
 */
#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// Rounds down, so negative x wraps into the range as well: Repeat(-0.5, 2) = -0.5 + 2 = 1.5. The
// length must not be 0.
float Repeat(float x, float length) { return x - length * std::floor(x / length); }
// Folds a period of twice the length: with length 2, x = 3 gives 2 - |3 - 2| = 1, already on the
// way back.
float PingPong(float x, float length) { return length - std::fabs(Repeat(x, 2.0f * length) - length); }
// A slope of plus infinity marks a step: the segment holds its left key's value up to the next
// key.
bool IsStep(float slope) { return slope == kInfinity; }
float SafeDivide(float x, float y) { return std::fabs(y) > 0.00001f ? x / y : 0.0f; }

template<class T>
bool IsStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int component);

template<>
bool IsStepped(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, int)
{
    return IsStep(lhs.outSlope) || IsStep(rhs.inSlope);
}

template<>
bool IsStepped(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, int component)
{
    // Components step independently here, so x may jump while y is interpolated. The indexing
    // relies on the components lying next to each other in memory.
    return IsStep((&lhs.outSlope.x)[component]) || IsStep((&rhs.inSlope.x)[component]);
}

// A rotation steps as a whole when any component of either slope is a step.
template<>
bool IsStepped(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, int)
{
    for (int i = 0; i < 4; ++i)
        if (IsStep((&lhs.outSlope.x)[i]) || IsStep((&rhs.inSlope.x)[i]))
            return true;
    return false;
}

template<class T>
bool KeyTimeLess(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b)
{
    return a.time < b.time;
}

// A strict order even with times that are not numbers: those go last.
template<class T>
bool KeyTimeLessNaNLast(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b)
{
    const bool aNaN = std::isnan(a.time), bNaN = std::isnan(b.time);
    // Two NaN times compare as equal and a NaN is never less than a number, which keeps the order
    // valid for std::sort.
    if (aNaN || bNaN)
        return !aNaN && bNaN;
    return a.time < b.time;
}
} // namespace

int WrapModeToCurveInfinity(int wrapMode)
{
    if (wrapMode == 2)
        return kCurveRepeat;
    if (wrapMode == 4)
        return kCurvePingPong;
    // Other wrap modes fall back to clamp. The way back turns clamp into 8, so only 2, 4 and 8
    // survive a round trip.
    return kCurveClamp;
}

int CurveInfinityToWrapMode(int infinity)
{
    if (infinity == kCurveRepeat)
        return 2;
    if (infinity == kCurvePingPong)
        return 4;
    return 8;
}

template<class T>
void AnimationCurveTpl<T>::Assign(const Key* begin, const Key* end)
{
    // Takes the keys in the order given; the caller has to supply them by ascending time, or use
    // AssignSorted.
    m_Curve.assign(begin, end);
    InvalidateCache();
}

template<class T>
void AnimationCurveTpl<T>::AssignSorted(const Key* begin, const Key* end)
{
    m_Curve.assign(begin, end);
    // std::sort is not stable, so keys with equal times may change places. NaN times are moved to
    // the end, not removed.
    std::sort(m_Curve.begin(), m_Curve.end(), &KeyTimeLessNaNLast<T>);
    InvalidateCache();
}

// Drops keys whose time is NaN or infinite, then sorts the rest if needed, and returns whether
// anything changed. Times 0, NaN, 2, 1 become 0, 1, 2 and give true. Keys with equal times are
// kept in their order.
template<class T>
bool AnimationCurveTpl<T>::RepairKeyOrder()
{
    const size_t count = m_Curve.size();
    size_t kept = 0;
    // Compacts in place: `kept` never runs ahead of `i`, so no key is overwritten before it has
    // been read.
    for (size_t i = 0; i < count; ++i)
        if (std::isfinite(m_Curve[i].time))
            m_Curve[kept++] = m_Curve[i];
    m_Curve.resize(kept);
    bool sorted = true;
    for (size_t i = 1; i < kept && sorted; ++i)
        sorted = !(m_Curve[i].time < m_Curve[i - 1].time);
    // The plain comparison is enough here because the NaN times are already gone.
    if (!sorted)
        std::stable_sort(m_Curve.begin(), m_Curve.end(), &KeyTimeLess<T>);
    InvalidateCache();
    return kept != count || !sorted;
}

template<class T>
int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    InvalidateCache();
    typename KeyframeContainer::iterator at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key, &KeyTimeLess<T>);
    // A key at exactly this time blocks the insertion: the old key stays and the result is -1.
    // Otherwise the insertion point keeps the times ascending and becomes the index.
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    const int index = int(at - m_Curve.begin());
    m_Curve.insert(at, key);
    return index;
}

template<class T>
int AnimationCurveTpl<T>::AddKeySmooth(float time, const T& value)
{
    const int index = AddKey(Key(time, value));
    if (index < 0)
        return -1;
    // The new key changes the slopes its neighbours should have, so both are smoothed again;
    // slopes set on them by hand are overwritten.
    if (index > 0)
        SmoothTangents(index - 1, 0.0f);
    SmoothTangents(index, 0.0f);
    if (index + 1 < GetKeyCount())
        SmoothTangents(index + 1, 0.0f);
    return index;
}

template<class T>
void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    // Removes the half-open range from first up to but not including last. The indices are not
    // checked.
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

// Index of the key left of t, or -1 unless t lies strictly between the first and last key. A t
// exactly on an inner key belongs to the segment before it: with times 0, 1, 2, t = 1 gives 0 and
// t = 1.5 gives 1.
template<class T>
int AnimationCurveTpl<T>::FindIndex(float t) const
{
    const int n = GetKeyCount();
    if (n == 0 || t <= m_Curve[0].time || t >= m_Curve[size_t(n - 1)].time)
        return -1;
    // Only the probe's time is compared; its value is a filler.
    const Key probe(t, CurveValueTraits<T>::Zero());
    const int p = int(std::lower_bound(m_Curve.begin(), m_Curve.end(), probe, &KeyTimeLess<T>) - m_Curve.begin());
    return std::min(std::max(p - 1, 0), n - 2);
}

template<class T>
int AnimationCurveTpl<T>::MoveKey(int index, const Key& key)
{
    // Must be read before the removal, after which this index may refer to another key.
    const float oldTime = m_Curve[size_t(index)].time;
    RemoveKey(index);
    Key moved = key;
    const int i = FindIndex(key.time);
    if (i >= 0)
    {
        const int n = GetKeyCount();
        // Inside the remaining keys, a target within 0.00001 of a neighbour falls back to the old
        // time, while the new value and slopes still apply. With times 0, 1, 2, moving key 1 to
        // 1.999995 leaves it at 1. The returned index can differ from the one passed in, as the
        // key is inserted anew.
        auto near = [&](int k) { return k >= 0 && k < n && std::fabs(m_Curve[size_t(k)].time - key.time) <= 0.00001f; };
        if ((i > 0 && near(i - 1)) || near(i) || near(i + 1) || near(n - 1))
            moved.time = oldTime;
    }
    return AddKey(moved);
}

// Gives a key one common slope on both sides. An end key takes the slope of its only segment; an
// inner key mixes both, and bias 1 takes all from the previous segment, -1 all from the next.
// Values 0, 1, 4 at times 0, 1, 2 have segment slopes 1 and 3, so the middle key gets 2 at bias 0
// and 1.5 at bias 0.5.
template<class T>
void AnimationCurveTpl<T>::SmoothTangents(int index, float bias)
{
    const int n = GetKeyCount();
    if (n < 2)
        return;
    Key& key = m_Curve[size_t(index)];
    float* in = CurveValueTraits<T>::Components(key.inSlope);
    float* out = CurveValueTraits<T>::Components(key.outSlope);
    const float* value = CurveValueTraits<T>::Components(key.value);
    for (int c = 0; c < kComponents; ++c)
    {
        float slope;
        if (index == 0)
        {
            const Key& next = m_Curve[1];
            slope = (CurveValueTraits<T>::Components(next.value)[c] - value[c]) / (next.time - key.time);
        }
        else if (index == n - 1)
        {
            const Key& previous = m_Curve[size_t(index - 1)];
            slope = (value[c] - CurveValueTraits<T>::Components(previous.value)[c]) / (key.time - previous.time);
        }
        else
        {
            const Key& previous = m_Curve[size_t(index - 1)];
            const Key& next = m_Curve[size_t(index + 1)];
            const float s1 = SafeDivide(value[c] - CurveValueTraits<T>::Components(previous.value)[c], key.time - previous.time);
            const float s2 = SafeDivide(CurveValueTraits<T>::Components(next.value)[c] - value[c], next.time - key.time);
            slope = s1 * (1.0f + bias) * 0.5f + s2 * (1.0f - bias) * 0.5f;
        }
        in[c] = slope;
        out[c] = slope;
    }
    InvalidateCache();
}

template<class T>
void AnimationCurveTpl<T>::SetKeyValue(int index, const T& value)
{
    m_Curve[size_t(index)].value = value;
    InvalidateCache();
}

template<class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    // An empty curve gives a reversed range, which leaves the other side unchanged when ranges are
    // merged by minimum and maximum.
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

template<class T>
void AnimationCurveTpl<T>::InvalidateCache()
{
    for (Cache* cache : {&m_Cache, &m_ClampCache})
    {
        cache->index = 0;
        // No t is at or above plus infinity and also below minus infinity, so the next lookup must
        // miss. Index 0 remains usable as a search hint.
        cache->time = kInfinity;
        cache->timeEnd = -kInfinity;
        std::fill(&cache->coefficients[0][0], &cache->coefficients[0][0] + 4 * kComponents, 0.0f);
    }
}

// Finds the keys around t, needing at least one key. Playback usually moves little between calls,
// so up to three keys on either side of the hint are tried before the binary search. A t on a key
// makes that key the left one; before the first or from the last key on, both results are that end
// key.
template<class T>
void AnimationCurveTpl<T>::FindSegment(float t, int hint, int& lhs, int& rhs) const
{
    const int n = GetKeyCount();
    if (hint >= 0 && hint < n)
    {
        if (t > m_Curve[size_t(hint)].time)
        {
            // Keys are tried in ascending order, so the first one later than t has a left
            // neighbour at or before t.
            for (int j = 0; j < 3; ++j)
                if (hint + j + 1 < n && t < m_Curve[size_t(hint + j + 1)].time)
                {
                    lhs = hint + j;
                    rhs = hint + j + 1;
                    return;
                }
        }
        else
        {
            for (int j = 0; j < 3; ++j)
            {
                const int i = hint - j;
                if (i >= 0 && t >= m_Curve[size_t(i)].time)
                {
                    lhs = i;
                    rhs = std::min(i + 1, n - 1);
                    return;
                }
            }
        }
    }
    const int p = int(std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                       [](float value, const Key& key) { return value < key.time; }) -
                      m_Curve.begin());
    lhs = std::max(p - 1, 0);
    rhs = std::min(p, n - 1);
}

// Stores the cubic c0*x^3 + c1*x^2 + c2*x + c3, with x the time since the left key. From value 0
// to 4 over 2 seconds with flat slopes it gives c0 = -1, c1 = 3, c2 = c3 = 0, so x = 1 yields 2
// and x = 2 yields 4. The offset shifts only the time window, not the shape.
template<class T>
void AnimationCurveTpl<T>::ComputeSegmentCubic(Segment& cache, int lhs, int rhs, float offset) const
{
    const Key& l = m_Curve[size_t(lhs)];
    const Key& r = m_Curve[size_t(rhs)];
    cache.index = lhs;
    cache.time = offset + l.time;
    cache.timeEnd = offset + r.time;
    // The lower limit keeps keys at the same time from causing a division by zero.
    const float dx = std::max(r.time - l.time, 0.0001f);
    const float dx2 = dx * dx;
    const float* lv = CurveValueTraits<T>::Components(l.value);
    const float* rv = CurveValueTraits<T>::Components(r.value);
    const float* m1s = CurveValueTraits<T>::Components(l.outSlope);
    const float* m2s = CurveValueTraits<T>::Components(r.inSlope);
    for (int i = 0; i < kComponents; ++i)
    {
        if (IsStepped(l, r, i))
        {
            // With the higher terms at 0, the left value holds over the whole window. It also
            // keeps the infinite slope out of the arithmetic below.
            cache.coefficients[0][i] = cache.coefficients[1][i] = cache.coefficients[2][i] = 0.0f;
            cache.coefficients[3][i] = lv[i];
            continue;
        }
        const float dy = rv[i] - lv[i];
        const float d1 = dx * m1s[i], d2 = dx * m2s[i];
        cache.coefficients[0][i] = ((d1 + d2 - dy - dy) / dx2) / dx;
        cache.coefficients[1][i] = (dy + dy + dy - d1 - d1 - d2) / dx2;
        cache.coefficients[2][i] = m1s[i];
        cache.coefficients[3][i] = lv[i];
    }
}

template<class T>
void AnimationCurveTpl<T>::FillConstant(Cache& cache, int index, float time, float timeEnd, const T& value) const
{
    cache.index = index;
    cache.time = time;
    cache.timeEnd = timeEnd;
    const float* v = CurveValueTraits<T>::Components(value);
    for (int i = 0; i < kComponents; ++i)
    {
        cache.coefficients[0][i] = cache.coefficients[1][i] = cache.coefficients[2][i] = 0.0f;
        cache.coefficients[3][i] = v[i];
    }
}

template<class T>
float AnimationCurveTpl<T>::WrapTime(float t) const
{
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;
    if (mode == kClamp)
        return t < first ? first : last;
    if (mode == kPingPong)
        return first + PingPong(t - first, last - first);
    return first + Repeat(t - first, last - first);
}

template<class T>
T AnimationCurveTpl<T>::EvaluateUncached(float t) const
{
    const float w = WrapTime(t);
    int l = 0, r = 0;
    // The cache index serves only as a hint; the cache itself is not written.
    FindSegment(w, m_Cache.index, l, r);
    const Key& a = m_Curve[size_t(l)];
    const Key& b = m_Curve[size_t(r)];
    const float dx = b.time - a.time;
    const float u = dx != 0.0f ? (w - a.time) / dx : 0.0f;
    const float u2 = u * u, u3 = u2 * u;
    // Starting from the left key's value lets stepped components be skipped below.
    T result = a.value;
    float* out = CurveValueTraits<T>::Components(result);
    const float* av = CurveValueTraits<T>::Components(a.value);
    const float* bv = CurveValueTraits<T>::Components(b.value);
    const float* m1 = CurveValueTraits<T>::Components(a.outSlope);
    const float* m2 = CurveValueTraits<T>::Components(b.inSlope);
    for (int i = 0; i < kComponents; ++i)
    {
        if (IsStepped(a, b, i))
            continue;
        const float t0 = dx != 0.0f ? dx * m1[i] : 0.0f;
        const float t1 = dx != 0.0f ? dx * m2[i] : 0.0f;
        // Hermite weights over u from 0 to 1, with the slopes scaled by dx to match. At u = 0.5
        // they are 0.5, 0.125, -0.125 and 0.5.
        out[i] = av[i] * (2 * u3 - 3 * u2 + 1) + t0 * (u3 - 2 * u2 + u) + t1 * (u3 - u2) + bv[i] * (-2 * u3 + 3 * u2);
    }
    return result;
}

template<class T>
T AnimationCurveTpl<T>::Evaluate(float t)
{
    // Can come before the empty check because an invalidated cache never matches.
    if (t >= m_Cache.time && t < m_Cache.timeEnd)
        return EvaluateCache(m_Cache, t);
    if (m_Curve.empty())
        return CurveValueTraits<T>::Zero();
    // A single key has no range to repeat, so its value applies at all times whatever the infinity
    // modes are.
    if (m_Curve.size() == 1)
        return m_Curve[0].value;
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    // The last key's time already counts as outside: a repeating curve returns to its first key
    // there, and a clamped one starts its constant.
    if (t >= last)
    {
        mode = m_PostInfinity;
        if (mode == kClamp)
        {
            FillConstant(m_Cache, GetKeyCount() - 1, last, kInfinity, m_Curve.back().value);
            return m_Curve.back().value;
        }
    }
    else if (t < first)
    {
        mode = m_PreInfinity;
        if (mode == kClamp)
        {
            // The constant also serves later queries down to 1000 s before this one.
            FillConstant(m_Cache, 0, t - 1000.0f, first, m_Curve.front().value);
            return m_Curve.front().value;
        }
    }
    else
    {
        int l = 0, r = 0;
        FindSegment(t, m_Cache.index, l, r);
        ComputeSegmentCubic(m_Cache, l, r, 0.0f);
        return EvaluateCache(m_Cache, t);
    }
    if (mode == kRepeat)
    {
        // Cached at the unwrapped time, so the rest of this repetition hits.
        const float w = first + Repeat(t - first, last - first);
        int l = 0, r = 0;
        FindSegment(w, m_Cache.index, l, r);
        // With keys at 0 and 2, t = 5 wraps to 1 and the offset is 4, so the window becomes 4 to 6
        // and the next query at 5.5 hits.
        ComputeSegmentCubic(m_Cache, l, r, t - w);
        return EvaluateCache(m_Cache, t);
    }
    // Mirrored time runs backwards on every second pass, which a mere offset cannot express, so
    // this result is not cached.
    return EvaluateUncached(t);
}

// Clamps at both ends whatever the infinity modes say, and keeps its own cache so that it does not
// disturb the one Evaluate uses. A t equal to the last time takes the cubic branch with the last
// key on both sides, whose constant term is that key's value.
template<class T>
T AnimationCurveTpl<T>::EvaluateClampMiss(float t)
{
    if (m_Curve.empty())
        return CurveValueTraits<T>::Zero();
    const float first = m_Curve.front().time, last = m_Curve.back().time;
    if (t > last)
        FillConstant(m_ClampCache, GetKeyCount() - 1, last, kInfinity, m_Curve.back().value);
    else if (t < first)
        FillConstant(m_ClampCache, 0, t - 1000.0f, first, m_Curve.front().value);
    else
    {
        int l = 0, r = 0;
        FindSegment(t, m_ClampCache.index, l, r);
        ComputeSegmentCubic(m_ClampCache, l, r, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

// The member templates are defined in this source file, so other sources can link only against the
// types instantiated here. A new value type also needs its own IsStepped.
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
