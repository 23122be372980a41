/*
 * Packs a rotation track into integer and bit vectors and rebuilds it from them. Packing turns key
 * times into differences of hundredths and lays out all in-slopes before the out-slopes, so that
 * the second half can be dropped when it adds nothing. Unpacking checks the vectors first, settles
 * on a key count from times and rotations, then sums the differences back up. Both directions must
 * agree on the component order and the slope layout.
 */
#include "Runtime/Animation/CompressedAnimationCurve.h"

#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <vector>

namespace
{
// Slopes are quantised to 64 levels over the track's own range.
const int kSlopeBits = 6;

// The comparison is exact: one differing component in one key makes the whole track store both
// halves, and so does a NaN, which never equals itself.
bool SameSlopes(const AnimationCurveQuat::Key& key)
{
    return key.inSlope.x == key.outSlope.x && key.inSlope.y == key.outSlope.y && key.inSlope.z == key.outSlope.z &&
           key.inSlope.w == key.outSlope.w;
}

void CopyQuaternion(const Quaternionf& q, float* out)
{
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
} // namespace

void CompressQuatCurve(const QuaternionCurve& source, CompressedAnimationCurve& destination)
{
    const AnimationCurveQuat::KeyframeContainer& keys = source.curve.GetKeys();
    const int n = int(keys.size());

    // The base drops below 0 only for negative keys, which keeps the unsigned conversion below
    // from seeing a negative number: keys at -0.5 s and 1 s become 0 and 150.
    float base = 0.0f;
    for (const AnimationCurveQuat::Key& key : keys)
        base = std::min(base, key.time);
    std::vector<std::uint32_t> steps(size_t(n), 0u);
    std::uint32_t previous = 0;
    for (int i = 0; i < n; ++i)
    {
        // Single precision, truncated toward zero: 2.675 s is 267 hundredths.
        const float hundredths = (keys[size_t(i)].time - base) * 100.0f;
        const std::uint32_t q = std::uint32_t(hundredths);
        // Keys at 0.5, 1 and 1.5 s give 50, 50, 50. Truncation happens on the time from the base,
        // not on each step, so its error does not add up along the track.
        steps[size_t(i)] = q - previous;
        previous = q;
    }
    PackIntVector(destination.m_Times, steps.data(), n);

    std::vector<float> values(size_t(n) * 4);
    std::vector<float> slopes(size_t(n) * 8);
    bool sameSlopes = true;
    for (int i = 0; i < n; ++i)
    {
        const AnimationCurveQuat::Key& key = keys[size_t(i)];
        CopyQuaternion(key.value, &values[size_t(i) * 4]);
        CopyQuaternion(key.inSlope, &slopes[size_t(i) * 4]);
        CopyQuaternion(key.outSlope, &slopes[size_t(n + i) * 4]);
        sameSlopes = sameSlopes && SameSlopes(key);
    }
    PackQuatVector(destination.m_Values, values.data(), n);
    // Three keys store 12 floats or 24, and the reader tells the two layouts apart by this count
    // alone.
    const int slopeCount = sameSlopes ? n * 4 : n * 8;
    PackFloatVector(destination.m_Slopes, slopes.data(), 1, int(sizeof(float)), slopeCount, kSlopeBits, false);

    destination.m_PreInfinity = source.curve.GetPreInfinity();
    destination.m_PostInfinity = source.curve.GetPostInfinity();
    destination.m_Path = source.path;
}

bool DecompressQuatCurve(const CompressedAnimationCurve& source, QuaternionCurve& destination)
{
    // A vector whose bytes do not match its item count is not read at all;
    // counts that disagree cut the track to the keys every array covers.
    const bool timesReadable = IsConsistent(source.m_Times);
    const bool valuesReadable = IsConsistent(source.m_Values);
    const bool slopesReadable = IsConsistent(source.m_Slopes);
    // Five times with three rotations leave 3 keys. If either vector is unreadable the track ends
    // up with no keys, but it still gets its path and infinity modes.
    std::uint32_t n = timesReadable && valuesReadable ? std::min(source.m_Times.m_NumItems, source.m_Values.m_NumItems) : 0;
    const std::uint32_t slopeItems = slopesReadable ? source.m_Slopes.m_NumItems : 0;
    bool intact = timesReadable && valuesReadable && slopesReadable &&
                  source.m_Times.m_NumItems == source.m_Values.m_NumItems &&
                  (slopeItems == 4 * n || slopeItems == 8 * n);

    // Sized by the vector's own count rather than n, because the unpack call takes no limit.
    std::vector<std::uint32_t> steps(source.m_Times.m_NumItems > 0 && timesReadable ? source.m_Times.m_NumItems : 0);
    if (!steps.empty())
        UnpackIntVector(source.m_Times, steps.data());
    std::vector<float> values(valuesReadable ? size_t(source.m_Values.m_NumItems) * 4 : 0);
    if (!values.empty())
        UnpackQuatVector(source.m_Values, values.data());
    std::vector<float> slopes(size_t(n) * 8, 0.0f);
    const std::uint32_t slopesRead = std::min<std::uint32_t>(slopeItems, std::uint32_t(slopes.size()));
    if (slopesRead > 0)
        UnpackFloatVector(source.m_Slopes, slopes.data(), 1, int(sizeof(float)), 0, int(slopesRead));
    // Any other count reuses the in-slopes on the out side, and floats that were not read stay 0:
    // with 3 keys and 10 floats, the last key keeps only x and y.
    const bool separateOutSlopes = slopeItems == 8 * n;

    std::vector<AnimationCurveQuat::Key> keys(n);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < n; ++i)
    {
        AnimationCurveQuat::Key& key = keys[i];
        sum += steps[i];
        key.time = float(double(sum) * 0.01);
        const float* v = &values[size_t(i) * 4];
        key.value = Quaternionf(v[0], v[1], v[2], v[3]);
        const float* in = &slopes[size_t(i) * 4];
        const float* out = separateOutSlopes ? &slopes[size_t(n + i) * 4] : in;
        key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
        key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
    }
    destination.curve.Assign(keys.data(), keys.data() + keys.size());
    destination.curve.SetPreInfinity(source.m_PreInfinity);
    destination.curve.SetPostInfinity(source.m_PostInfinity);
    destination.path = source.m_Path;
    destination.hash = 0;
    return intact;
}
