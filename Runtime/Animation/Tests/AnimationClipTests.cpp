// Animation clips: their range, their serialized form and compressed
// rotation tracks.

#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <limits>

using namespace Ordel;

namespace
{
// Builds clips in memory, sends them through binary bytes or the compressed rotation form, and
// compares what comes back with what went in. Read fills an object from the output of
// WriteObjectToBytes and returns false if the transfer met an error; with a stored type tree it
// reads by that tree's field names. RoundTrip sends one rotation track through a compressed clip,
// while other tests call CompressQuatCurve and DecompressQuatCurve directly to look at the packed
// arrays. The remaining tests cover the clip's time range and the repair of badly ordered keys and
// events.
bool Read(const std::vector<UInt8>& bytes, Object& object, const TypeTree* storedTree = nullptr)
{
    MemoryCacheReader cacher(bytes.data(), bytes.size(), 16);
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    // The stored tree has to be in place before TransferRead, which reads the fields by it.
    if (storedTree != nullptr)
        transfer.SetStoredTypeTree(*storedTree, {"NamedObject"});
    object.TransferRead(transfer);
    // The error state is taken while the transfer is still open, before EndRead.
    const bool ok = !transfer.HasError();
    transfer.EndRead();
    return ok;
}

class AnimationClipTest : public AnimationTest
{
protected:
    // A rotation track with these key times and values and slopes, made
    // compressed and read back through the binary archives.
    QuaternionCurve RoundTrip(const QuaternionCurve& track)
    {
        AnimationClip& source = NewClip("source");
        source.GetRotationCurves().push_back(track);
        // Has to be set before the copy: without the flag the track would travel as plain floats
        // and nothing would be quantised.
        source.SetCompressed(true);
        AnimationClip& copy = NewClip("copy");
        CopySerialized(source, copy);
        // ASSERT_EQ would not compile here, because it needs a function that returns void.
        EXPECT_EQ(copy.GetRotationCurves().size(), 1u);
        return copy.GetRotationCurves()[0];
    }
};

// Makes the y part follow the key time, so that keys at different times hold different unit
// rotations. The slopes are left at their defaults, equal for every key.
QuaternionCurve Track(std::initializer_list<float> times)
{
    QuaternionCurve track;
    track.path = "Arm/Hand";
    for (float time : times)
        track.curve.AddKey(AnimationCurveQuat::Key(time, NormalizeQuaternionSafe(Quaternionf(0.1f, time, 0.3f, 1.0f))));
    return track;
}

TEST_F(AnimationClipTest, RangeCoversTracksAndEvents)
{
    AnimationClip& empty = NewClip("empty");
    // A clip without tracks or events reports 0 to 1 rather than an empty range, so its length is
    // 1 and not 0.
    EXPECT_EQ(empty.GetRange(), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(empty.GetLength(), 1.0f);

    AnimationClip& clip = NewClip("clip");
    AddPositionXTrack(clip, "", {{0.5f, 0.0f}, {2.0f, 1.0f}});
    AddEvent(clip, 3.0f, "Done");
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.5f, 3.0f));
    // The length is the end of the range, 3, not the distance from its start, 2.5.
    EXPECT_EQ(clip.GetLength(), 3.0f);
    // A track without keys contributes nothing.
    clip.GetScaleCurves().push_back(Vector3Curve());
    // A track with no first or last key has no time to offer; it must neither pull the start down
    // to 0 nor move the end.
    clip.PostLoad(kPostLoadReapply);
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.5f, 3.0f));
}

TEST_F(AnimationClipTest, PlainClipsRoundTripThroughTheArchives)
{
    AnimationClip& source = NewClip("wave", kWrapPingPong);
    AddRotationTrack(source, "Arm", {{0.0f, Quaternionf(0, 0, 0, 1)}, {1.0f, Quaternionf(0, 1, 0, 0)}});
    AddPositionXTrack(source, "", {{0.0f, 1.0f}, {1.0f, 2.0f}});
    // The target is kept as a class number and an attribute name, so the test needs no component
    // of that class.
    AddFloatTrack(source, "Light", 108, "m_Intensity", {{0.0f, 0.5f}, {0.25f, 1.0f}});
    AddEvent(source, 0.5f, "Wave");
    source.GetEvents()[0].data = "hello";
    source.GetEvents()[0].intParameter = 7;
    source.SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    source.SetSampleRate(30.0f);

    AnimationClip& copy = NewClip("copy");
    ASSERT_TRUE(Read(WriteObjectToBytes(source, 0), copy));
    // The name is one of the serialized fields, so reading replaces "copy".
    EXPECT_STREQ(copy.GetName(), "wave");
    EXPECT_EQ(copy.GetWrapMode(), kWrapPingPong);
    EXPECT_EQ(copy.GetSampleRate(), 30.0f);
    EXPECT_EQ(copy.GetBounds(), source.GetBounds());
    ASSERT_EQ(copy.GetRotationCurves().size(), 1u);
    EXPECT_EQ(copy.GetRotationCurves()[0].path, "Arm");
    EXPECT_EQ(copy.GetRotationCurves()[0].curve.GetKey(1).value, Quaternionf(0, 1, 0, 0));
    ASSERT_EQ(copy.GetFloatCurves().size(), 1u);
    EXPECT_EQ(copy.GetFloatCurves()[0].attribute, "m_Intensity");
    EXPECT_EQ(copy.GetFloatCurves()[0].classID, 108);
    EXPECT_EQ(copy.GetFloatCurves()[0].curve.Evaluate(0.25f), 1.0f);
    ASSERT_EQ(copy.GetEvents().size(), 1u);
    EXPECT_EQ(copy.GetEvents()[0].functionName, "Wave");
    EXPECT_EQ(copy.GetEvents()[0].data, "hello");
    EXPECT_EQ(copy.GetEvents()[0].intParameter, 7);

    TypeTree tree;
    GenerateTypeTree(source, tree);
    // Pins the names and the order of the stored fields. Adding, removing, renaming or moving a
    // field in the clip's transfer code fails here, as does a new version number.
    const char* fields[] = {"m_Name", "m_Compressed", "m_RotationCurves", "m_CompressedRotationCurves",
                            "m_PositionCurves", "m_ScaleCurves", "m_FloatCurves", "m_SampleRate", "m_WrapMode",
                            "m_Bounds", "m_Events"};
    // Stops the test on a different count, which keeps fields[i++] below from running past the
    // array.
    ASSERT_EQ(tree.GetChildCount(), sizeof(fields) / sizeof(fields[0]));
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
        EXPECT_EQ(child.m_Name, fields[i++]);
    EXPECT_EQ(tree.m_Version, 3);
}

TEST_F(AnimationClipTest, TheOldNameOfTheCompressionFlagStillLoads)
{
    AnimationClip& source = NewClip("old");
    source.GetRotationCurves().push_back(Track({0.0f, 1.0f}));
    source.SetCompressed(true);
    // Stands for the layout of older data: the current tree with one field renamed. The bytes are
    // the same either way, as the name lives in the tree alone, so the reader has to match the old
    // name to the flag.
    TypeTree stored;
    GenerateTypeTree(source, stored);
    stored.FindChild("m_Compressed")->m_Name = "m_UseCompression";
    AnimationClip& copy = NewClip("copy");
    ASSERT_TRUE(Read(WriteObjectToBytes(source, 0), copy, &stored));
    EXPECT_TRUE(copy.GetCompressed());
    EXPECT_EQ(copy.GetRotationCurves().size(), 1u);
}

TEST_F(AnimationClipTest, CompressedKeyTimesAreHundredthsFromTheEarliestOfZeroAndTheFirstKey)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<float> expected;
    };
    // Times are stored as whole hundredths and cut, not rounded: 0.016 is 1.6 hundredths and
    // returns as 0.01. Counting starts at the first key if that is negative, and the start is not
    // restored, so -0.5, 0 and 0.5 return as 0, 0.5 and 1. A first key above zero keeps its
    // distance from 0.
    const Case cases[] = {
        {{0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f}},
        {{-0.5f, 0.0f, 0.5f}, {0.0f, 0.5f, 1.0f}},
        {{0.016f, 2.675f}, {0.01f, 2.67f}},
    };
    for (const Case& c : cases)
    {
        QuaternionCurve track;
        for (float time : c.times)
            track.curve.AddKey(AnimationCurveQuat::Key(time, Quaternionf(0, 0, 0, 1)));
        // Catches the message that the negative keys of the second case cause when the clip is
        // written.
        LogCapture log;
        const QuaternionCurve back = RoundTrip(track);
        ASSERT_EQ(back.curve.GetKeyCount(), int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(back.curve.GetKey(int(i)).time, c.expected[i]) << i;
    }

    CompressedAnimationCurve compressed;
    CompressQuatCurve(Track({0.0f, 0.5f, 1.0f}), compressed);
    // What is packed is the step from key to key: 0, 50 and 50 hundredths. The largest, 50, fits
    // in 6 bits, where a running total of 100 would need 7. Three items of 6 bits make 18 bits,
    // hence 3 bytes.
    EXPECT_EQ(compressed.m_Times.m_BitSize, 6);
    EXPECT_EQ(compressed.m_Times.m_Data.size(), 3u);
}

TEST_F(AnimationClipTest, CompressedRotationsAndSlopesComeBackWithinTheirQuantisation)
{
    QuaternionCurve track = Track({0.0f, 0.25f, 0.5f, 1.0f});
    // Gives each key an equal in and out slope, so the track takes the shorter form with one set
    // of slopes per key.
    for (int i = 0; i < track.curve.GetKeyCount(); ++i)
        track.curve.SmoothTangents(i, 0.0f);
    track.curve.SetPreInfinity(kCurveRepeat);
    track.curve.SetPostInfinity(kCurvePingPong);
    const QuaternionCurve back = RoundTrip(track);
    EXPECT_EQ(back.path, "Arm/Hand");
    EXPECT_EQ(back.curve.GetPreInfinity(), kCurveRepeat);
    EXPECT_EQ(back.curve.GetPostInfinity(), kCurvePingPong);

    // high is initialised from low, so it starts at negative infinity and the first slope replaces
    // both.
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (int i = 0; i < track.curve.GetKeyCount(); ++i)
        for (int c = 0; c < 4; ++c)
        {
            low = std::min(low, track.curve.GetKey(i).inSlope[c]);
            high = std::max(high, track.curve.GetKey(i).inSlope[c]);
        }
    // The slopes of the whole track share one range, cut into 63 equal steps. A single steep key
    // therefore makes every slope coarser, and the tolerance has to be worked out from the track.
    const float slopeStep = (high - low) / 63.0f;
    ASSERT_EQ(back.curve.GetKeyCount(), track.curve.GetKeyCount());
    for (int i = 0; i < track.curve.GetKeyCount(); ++i)
    {
        const AnimationCurveQuat::Key& a = track.curve.GetKey(i);
        const AnimationCurveQuat::Key& b = back.curve.GetKey(i);
        for (int c = 0; c < 4; ++c)
        {
            // 32 bits per rotation: well under a hundredth per component.
            EXPECT_NEAR(a.value[c], b.value[c], 0.005f) << i << " " << c;
            EXPECT_NEAR(a.inSlope[c], b.inSlope[c], slopeStep) << i << " " << c;
            // Exact, unlike the comparisons above: both slopes are filled from the same stored
            // number.
            EXPECT_EQ(b.inSlope[c], b.outSlope[c]);
        }
    }
    // Between keys the error stays within what the values and the slopes
    // (times a segment of at most 0.5 s) were quantised to.
    AnimationCurveQuat original = track.curve, expanded = back.curve;
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
    {
        const Quaternionf a = original.EvaluateClamp(t), b = expanded.EvaluateClamp(t);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a[c], b[c], 0.005f + 0.5f * slopeStep) << t << " " << c;
    }
}

TEST_F(AnimationClipTest, SlopesStoreFourOrEightFloatsPerKey)
{
    QuaternionCurve track = Track({0.0f, 1.0f});
    CompressedAnimationCurve compressed;
    CompressQuatCurve(track, compressed);
    // Two keys with equal in and out slopes need one set of four floats each: 2 * 4 = 8.
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 8u);
    EXPECT_EQ(compressed.m_Slopes.m_Range, 0.0f);  // every slope equal: exact
    QuaternionCurve different = track;
    // The key is changed in a copy, then removed and added again; its time is unchanged, so it
    // returns to index 1.
    AnimationCurveQuat::Key key = different.curve.GetKey(1);
    key.outSlope.y = 1.0f;
    different.curve.RemoveKey(1);
    different.curve.AddKey(key);
    CompressQuatCurve(different, compressed);
    // One key with differing slopes makes the whole track store both sets, 2 * 2 * 4 = 16. The
    // compressed object is reused, so this also shows that compressing replaces the earlier
    // contents.
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 16u);
    const QuaternionCurve back = RoundTrip(different);
    // The slopes of this track are only 0 and 1, the two ends of the range, and the ends survive
    // quantisation.
    EXPECT_FLOAT_EQ(back.curve.GetKey(1).outSlope.y, 1.0f);
    EXPECT_EQ(back.curve.GetKey(1).inSlope.y, 0.0f);

    // A single key is still stored in full. Values are counted per rotation and slopes per
    // component, hence 1 and 4.
    CompressQuatCurve(Track({0.37f}), compressed);
    EXPECT_EQ(compressed.m_Times.m_NumItems, 1u);
    EXPECT_EQ(compressed.m_Values.m_NumItems, 1u);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 4u);
}

TEST_F(AnimationClipTest, NegativeKeyTimesAreReportedOncePerWrite)
{
    AnimationClip& clip = NewClip("early");
    clip.GetRotationCurves().push_back(Track({-0.5f, 1.0f}));
    clip.GetRotationCurves().push_back(Track({-0.25f, 1.0f}));
    clip.SetCompressed(true);
    // Set up after the tracks, so that it sees the messages of the write alone. Two tracks start
    // below zero, yet the clip reports once.
    LogCapture log;
    WriteObjectToBytes(clip, 0);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_TRUE(log.Contains("Animation Clip early contains negative time keys. This may cause your animation to look "
                             "wrong, as negative time keys are not supported in compressed animation clips!"));
    // The message is a plain log entry, not an error, since the clip is still written.
    EXPECT_EQ(log.Count(kLog), 1u);
}

TEST_F(AnimationClipTest, KeysAndEventsOutOfOrderOrWithoutATimeAreRepairedWithOneError)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationClip& clip = NewClip("messy");
    Vector3Curve track;
    track.path = "Arm";
    // Out of order and with one time that is not a number. The key to be dropped holds 9, a value
    // that would stand out if it stayed.
    const AnimationCurveVec3::Key keys[] = {AnimationCurveVec3::Key(1.0f, Vector3f(1, 0, 0)),
                                            AnimationCurveVec3::Key(nan, Vector3f(9, 0, 0)),
                                            AnimationCurveVec3::Key(0.0f, Vector3f(0, 0, 0))};
    track.curve.Assign(keys, keys + 3);
    clip.GetPositionCurves().push_back(track);
    // A track in good order, which the message must not name.
    AddPositionXTrack(clip, "Fine", {{0.0f, 0.0f}, {2.0f, 1.0f}});
    AddEvent(clip, 0.8f, "Late");
    AddEvent(clip, 0.2f, "Early");
    AddEvent(clip, nan, "Never");
    LogCapture log;
    clip.CheckConsistency();
    // One error covers the track and the events together, however many keys were touched.
    EXPECT_EQ(log.Count(kError), 1u);
    EXPECT_TRUE(log.Contains("Animation clip 'messy' has keys or events out of time order or without a valid time "
                             "(tracks 'Arm', and its events); they were dropped or put in order"));
    const AnimationCurveVec3& repaired = clip.GetPositionCurves()[0].curve;
    // The key without a time is gone and the other two have changed places, each keeping its own
    // value.
    ASSERT_EQ(repaired.GetKeyCount(), 2);
    EXPECT_EQ(repaired.GetKey(0).time, 0.0f);
    EXPECT_EQ(repaired.GetKey(1).value.x, 1.0f);
    ASSERT_EQ(clip.GetEvents().size(), 2u);
    EXPECT_EQ(clip.GetEvents()[0].functionName, "Early");
    // The end, 2, comes from the track "Fine"; neither the dropped key nor the dropped event
    // leaves a trace in the range.
    EXPECT_EQ(clip.GetRange(), std::make_pair(0.0f, 2.0f));

    // A sound clip is left alone, silently.
    LogCapture quiet;
    clip.CheckConsistency();
    EXPECT_EQ(quiet.Size(), 0u);

    // Sorting script keys with times that are not numbers puts those last.
    AnimationCurve curve;
    // A time that is not a number compares false with everything, so a plain "less than" is no
    // valid order for sorting. Unlike the repair above, AssignSorted keeps such a key.
    const Keyframe scriptKeys[] = {Keyframe(nan, 5.0f), Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f)};
    curve.AssignSorted(scriptKeys, scriptKeys + 3);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_TRUE(std::isnan(curve.GetKey(2).time));
    // The results are not checked; the calls have to return, once with such a key in the curve and
    // once with such a time as the argument.
    curve.Evaluate(0.5f);
    curve.EvaluateClamp(nan);
}

TEST_F(AnimationClipTest, DamagedCompressedCurvesAreCutToWhatTheirArraysHold)
{
    CompressedAnimationCurve compressed;
    CompressQuatCurve(Track({0.0f, 0.5f, 1.0f}), compressed);
    struct Damage
    {
        const char* what;
        void (*apply)(CompressedAnimationCurve&);
        int keys;
    };
    // Values take 4 bytes each, so 8 bytes hold 2 keys. 4000000 times cannot fit in the 3 bytes
    // present, so no key is left. 40 slopes at 6 bits do fill 30 bytes, but three keys use 12 or
    // 24 slopes; the keys themselves are intact, so all 3 stay.
    const Damage damages[] = {
        {"fewer values", [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 2; c.m_Values.m_Data.resize(8); }, 2},
        {"times beyond their bytes", [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 4000000; }, 0},
        {"too many slopes", [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 40; c.m_Slopes.m_Data.resize(30); }, 3},
    };
    for (const Damage& damage : damages)
    {
        // Each damage is applied to a fresh copy, so the cases do not add up and the original
        // stays intact for the last check.
        CompressedAnimationCurve broken = compressed;
        damage.apply(broken);
        QuaternionCurve track;
        // False does not mean that the track is empty: the keys that could be recovered are still
        // delivered.
        EXPECT_FALSE(DecompressQuatCurve(broken, track)) << damage.what;
        EXPECT_EQ(track.curve.GetKeyCount(), damage.keys) << damage.what;
    }
    QuaternionCurve intact;
    EXPECT_TRUE(DecompressQuatCurve(compressed, intact));
}
} // namespace
