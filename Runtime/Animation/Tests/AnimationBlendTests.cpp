// Sampling and blending: layer weights, rotations, booleans, the final
// sample of a clip that stops by itself, the path beyond 32 active states,
// and one clip sampled straight onto a game object.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"

#include <string>

using namespace Ordel;

namespace
{
// Blends constant or two-key clips and checks the value that reaches an AnimatedFields component
// or the transform. Most tests give a game object named clips, turn their states on with
// SetEnabled, Play or Blend, then have the pose written by Sample or UpdateAnimation; the last one
// calls SampleAnimationClip with no Animation component. States on a higher layer claim their
// share of a slot first and leave the rest to lower ones, while states that share a layer are
// averaged by weight. UpdateAnimation takes clock times that grow from call to call, not step
// lengths.
class AnimationBlend : public AnimationTest
{
protected:
    // A looping clip of one constant value, on layer `layer` at `weight`;
    // it animates the fields component's "value" when feedsValue is set,
    // else the transform's x.
    struct StateSetup
    {
        // Names both the clip and the state that GetState looks up; within a layer it also decides
        // the sort order.
        const char* name;
        int layer;
        float weight;
        float value;
        bool feedsValue;
    };

    // Both pointers belong to the case being run; DestroyAllGameObjects leaves them dangling until
    // the next case assigns them.
    Animation* animation = nullptr;
    AnimatedFields* fields = nullptr;
};

TEST_F(AnimationBlend, LayersTakeTheWeightTheyClaimAndPassTheRestDown)
{
    struct Case
    {
        const char* what;
        std::vector<StateSetup> setups;
        float expected;
    };
    // In the second case the top layer claims 0.25 and leaves 0.75: 0.25 * 8 + 0.75 * 0 = 2. The
    // lone state at 0.3 still gives 5, as no lower state takes up the rest. In the last case the
    // step from layer 2 to 1 falls on y, which does not feed the slot, so a and x average as one
    // layer, (2 + 4) / 2 = 3, where a full layer 2 would otherwise give 2.
    const Case cases[] = {
        {"equal weights of one layer average", {{"a", 0, 1.0f, 2.0f, true}, {"b", 0, 1.0f, 4.0f, true}}, 3.0f},
        {"a quarter on top", {{"top", 1, 0.25f, 8.0f, true}, {"base", 0, 1.0f, 0.0f, true}}, 2.0f},
        {"a full top layer hides the lower", {{"top", 1, 1.0f, 8.0f, true}, {"base", 0, 1.0f, 4.0f, true}}, 8.0f},
        {"a lone light state plays fully", {{"only", 0, 0.3f, 5.0f, true}}, 5.0f},
        {"a slot the top layer does not animate", {{"top", 1, 1.0f, 8.0f, false}, {"base", 0, 1.0f, 4.0f, true}}, 4.0f},
        {"a layer change outside the slot is not counted",
         // Sorted by layer, then by name descending: a, y, x.
         {{"a", 2, 1.0f, 2.0f, true}, {"y", 1, 1.0f, 100.0f, false}, {"x", 1, 1.0f, 4.0f, true}},
         3.0f},
    };
    for (const Case& c : cases)
    {
        GameObject& go = Make("Blended");
        fields = &Add<AnimatedFields>(go);
        Animation::Animations list;
        for (const StateSetup& setup : c.setups)
        {
            AnimationClip& clip = NewClip(setup.name, kWrapRepeat);
            // A clip that moves x has no curve for the "value" slot, so its state must not take
            // weight away from that slot.
            if (setup.feedsValue)
                AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, setup.value}, {1.0f, setup.value}});
            else
                AddPositionXTrack(clip, "", {{0.0f, setup.value}, {1.0f, setup.value}});
            list.push_back(PPtr<AnimationClip>(&clip));
        }
        animation = &Add<Animation>(go);
        animation->SetClips(list);
        for (const StateSetup& setup : c.setups)
        {
            // The states are there only after SetClips. Layer and weight are set directly because
            // Play would force the weight to 1 and stop the rest of the layer.
            AnimationState& state = *animation->GetState(setup.name);
            state.SetLayer(setup.layer);
            state.SetEnabled(true);
            state.SetWeight(setup.weight);
        }
        // Writes the pose without advancing time, which is enough since both keys of a clip hold
        // the same value.
        animation->Sample();
        EXPECT_NEAR(fields->value, c.expected, 1e-5f) << c.what;
        EXPECT_GT(fields->postLoads, 0) << c.what;
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationBlend, OppositeQuaternionsOfOneOrientationBlendToIt)
{
    const Quaternionf q = NormalizeQuaternionSafe(Quaternionf(0.2f, 0.4f, 0.1f, 0.9f));
    // q and -q turn an object the same way, but added component by component at equal weights they
    // cancel to zero, so the blend has to bring them to one sign first.
    const Quaternionf minusQ(-q.x, -q.y, -q.z, -q.w);
    AnimationClip& a = NewClip("a", kWrapRepeat);
    AddRotationTrack(a, "", {{0.0f, q}, {1.0f, q}});
    AnimationClip& b = NewClip("b", kWrapRepeat);
    AddRotationTrack(b, "", {{0.0f, minusQ}, {1.0f, minusQ}});
    GameObject& go = Make("Turned");
    Animation& animation = Animate(go, {&a, &b});
    animation.Blend("a", 1.0f, 0.0f);
    animation.Blend("b", 1.0f, 0.0f);
    animation.UpdateAnimation(0.0);
    animation.UpdateAnimation(0.1);
    const Quaternionf result = go.GetTransformPtr()->GetLocalRotation();
    EXPECT_TRUE(CompareApproximately(result, q, 1e-5f));
}

TEST_F(AnimationBlend, BooleansAreSetAboveAThousandth)
{
    for (float value : {0.0005f, 0.002f, -0.002f})
    {
        GameObject& go = Make("Switch");
        AnimatedFields& f = Add<AnimatedFields>(go);
        // Starts the flag at the opposite of the expected result, true for 0.0005 and false for
        // the other two, so a missing write fails the check.
        f.flag = value < 0.001f && value > 0.0f;
        AnimationClip& clip = NewClip("switch", kWrapRepeat);
        AddFloatTrack(clip, "", CLASS_AnimatedFields, "flag", {{0.0f, value}, {1.0f, value}});
        AddFloatTrack(clip, "", CLASS_AnimatedFields, "byteFlag", {{0.0f, value}, {1.0f, value}});
        Animation& animation = Animate(go, {&clip});
        animation.Play("switch", 0);
        animation.Sample();
        // The size counts, not the sign: -0.002 sets the booleans as 0.002 does, while 0.0005
        // clears them.
        const bool expected = value > 0.001f || value < -0.001f;
        EXPECT_EQ(f.flag, expected) << value;
        EXPECT_EQ(f.byteFlag != 0, expected) << value;
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationBlend, TheLastPoseOfAStoppingClipIsWrittenUnlessSomethingElsePlays)
{
    AnimationClip& once = NewClip("once", kWrapClamp);
    AddFloatTrack(once, "", CLASS_AnimatedFields, "value", {{0.0f, 0.0f}, {1.0f, 6.0f}});
    AnimationClip& loop = NewClip("loop", kWrapRepeat);
    AddFloatTrack(loop, "", CLASS_AnimatedFields, "value", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    GameObject& go = Make("Fields");
    AnimatedFields& f = Add<AnimatedFields>(go);
    Animation& animation = Animate(go, {&once, &loop});
    animation.Play("once", 0);
    animation.UpdateAnimation(0.5);
    // Half way, the smooth step gives 3 * 0.25 - 2 * 0.125 = 0.5, and half of 6 is 3.
    EXPECT_FLOAT_EQ(f.value, 3.0f);
    // The clip ends at 1 s, so the state stops within this update, yet its last key still has to
    // be written.
    animation.UpdateAnimation(1.2);
    EXPECT_FLOAT_EQ(f.value, 6.0f);
    // No key holds -1, so a write by the stopped state would show.
    f.value = -1.0f;
    animation.UpdateAnimation(1.5);
    EXPECT_EQ(f.value, -1.0f);

    // With another state playing, the final sample barely shows.
    animation.Play("once", 0);
    animation.GetState("loop")->SetLayer(1);
    animation.Blend("loop", 1.0f, 0.0f);
    animation.UpdateAnimation(1.6);
    // This step of 1.1 s is longer than the clip, so "once" runs off its end here; its last key is
    // 6, but the 1 of "loop" on the layer above has to win.
    animation.UpdateAnimation(2.7);
    EXPECT_NEAR(f.value, 1.0f, 0.001f);
}

TEST_F(AnimationBlend, MoreThanThirtyTwoActiveStatesBlendSlotBySlot)
{
    GameObject& go = Make("Crowd");
    AnimatedFields& f = Add<AnimatedFields>(go);
    Animation::Animations list;
    // 33 is the smallest count beyond 32; with fewer clips the test would no longer reach the path
    // it is for.
    for (int i = 0; i < 33; ++i)
    {
        AnimationClip& clip = NewClip(("clip" + std::to_string(i)).c_str(), kWrapRepeat);
        const float value = float(i);
        AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, value}, {1.0f, value}});
        list.push_back(PPtr<AnimationClip>(&clip));
    }
    Animation& animation = Add<Animation>(go);
    animation.SetClips(list);
    // Blend leaves the other states alone; Play would stop the rest of layer 0 each time and leave
    // just the last clip.
    for (int i = 0; i < 33; ++i)
        animation.Blend("clip" + std::to_string(i), 1.0f, 0.0f);
    animation.UpdateAnimation(0.0);
    animation.UpdateAnimation(0.1);
    EXPECT_NEAR(f.value, 16.0f, 1e-4f);  // the mean of 0 .. 32
}

TEST_F(AnimationBlend, SampleAnimationClipWritesOnePoseWithoutAComponent)
{
    AnimationClip& clip = NewClip("loop", kWrapRepeat);
    AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {2.0f, 4.0f}});
    AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, 0.0f}, {2.0f, 4.0f}});
    // The object has no such child, so this track finds no target and is skipped; a 9 in f.value
    // would mean it had reached the root.
    AddFloatTrack(clip, "Missing/Child", CLASS_AnimatedFields, "value", {{0.0f, 9.0f}, {2.0f, 9.0f}});
    GameObject& go = Make("Posed");
    AnimatedFields& f = Add<AnimatedFields>(go);
    // In a looping clip of 2 s, 2.5 wraps to 0.5, a quarter of the segment: the smooth step gives
    // 0.15625, and times 4 that is 0.625.
    SampleAnimationClip(go, clip, 2.5f);
    const float expected = 4.0f * (3 * 0.0625f - 2 * 0.015625f);  // smooth step at a quarter
    EXPECT_NEAR(go.GetTransformPtr()->GetLocalPosition().x, expected, 1e-5f);
    EXPECT_NEAR(f.value, expected, 1e-5f);
    EXPECT_EQ(f.postLoads, 2);  // its creation and the write
}
} // namespace
