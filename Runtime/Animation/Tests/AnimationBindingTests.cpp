// Curve binding: keys and slots, paths, mixing transforms, field kinds,
// material attributes and destroyed targets.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

using namespace Ordel;

namespace
{
// Fixture for tests that build a small hierarchy, play clips on it and then inspect both the
// component's slots and the values written to the targets.
class AnimationBinding : public AnimationTest
{
protected:
    // Plays every clip at once (weight 1) and samples.
    void PlayAll(Animation& animation)
    {
        // A fade length of 0 puts each state at full weight without waiting for a fade, so every
        // clip contributes to the samples below.
        for (int i = 0; i < animation.GetStateCount(); ++i)
            animation.Blend(animation.GetStateAtIndex(i)->GetName(), 1.0f, 0.0f);
        animation.UpdateAnimation(0.0);
        // Half a second falls inside the one-second tracks of these tests. Their two keys hold
        // equal values, so the expected results do not depend on the exact sample time.
        animation.UpdateAnimation(0.5);
    }

    // Finds the first slot with this target and kind, or -1. The kind is needed because one
    // transform can have separate slots for position and rotation.
    int SlotIndexOf(const Animation& animation, const Object* target, int kind)
    {
        const dynamic_array<BoundCurve>& slots = animation.GetBoundCurves();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].targetObject == target && slots[i].kind == kind)
                return int(i);
        return -1;
    }
};

TEST_F(AnimationBinding, TheKeyHashIsTheElfHashOfPathAndAttributeWithTheClass)
{
    EXPECT_EQ(HashBindingString(""), 0u);
    EXPECT_EQ(HashBindingString("a"), 97u);
    // Each byte shifts the hash left by 4 bits before it is added, so "ab" gives 97 * 16 + 98 =
    // 1650.
    EXPECT_EQ(HashBindingString("ab"), 97u * 16 + 98);
    // Bytes above 127 count as negative.
    EXPECT_EQ(HashBindingString("\xff"), 0xFFFFFFFFu ^ 0xF0000000u ^ 0xF0u);
    // With empty strings a plain XOR with the class would give 0 and 1, yet both keys are expected
    // to be 2. The last case is the plain XOR: 97 ^ 4 = 101.
    EXPECT_EQ(ComputeBindingHash("", "", 0), 2u);
    EXPECT_EQ(ComputeBindingHash("", "", 1), 2u);
    EXPECT_EQ(ComputeBindingHash("a", "", 4), 97u ^ 4u);
}

TEST_F(AnimationBinding, TwoClipsShareTheSlotOfOneProperty)
{
    GameObject& root = Make("Body");
    GameObject& arm = Make("Arm", root.GetTransformPtr());
    GameObject& hand = Make("Hand", arm.GetTransformPtr());
    const Quaternionf turned = NormalizeQuaternionSafe(Quaternionf(0, 1, 0, 1));
    AnimationClip& wave = NewClip("wave", kWrapRepeat);
    // Both clips hold the same rotation, so the blended result is that rotation whatever share
    // each state gets.
    AddRotationTrack(wave, "Arm/Hand", {{0.0f, turned}, {1.0f, turned}});
    AnimationClip& point = NewClip("point", kWrapRepeat);
    AddRotationTrack(point, "Arm/Hand", {{0.0f, turned}, {1.0f, turned}});
    AddPositionXTrack(point, "Arm", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    Animation& animation = Animate(root, {&wave, &point});
    PlayAll(animation);
    // Three tracks make two slots: the hand's rotation, used by both clips, and the arm's
    // position, used by one.
    ASSERT_EQ(animation.GetBoundCurves().size(), 2u);
    const int slot = SlotIndexOf(animation, hand.GetTransformPtr(), kBindRotation);
    // Stops the test here when the slot is missing, since -1 would index before the start of the
    // curve arrays below.
    ASSERT_GE(slot, 0);
    AnimationState& waveState = *animation.GetState("wave");
    AnimationState& pointState = *animation.GetState("point");
    // The same slot index is valid in every state's curve array, and each entry points at the
    // clip's own curve rather than at a copy.
    EXPECT_EQ(waveState.GetCurves()[slot], &wave.GetRotationCurves()[0].curve);
    EXPECT_EQ(pointState.GetCurves()[slot], &point.GetRotationCurves()[0].curve);
    EXPECT_TRUE(CompareApproximately(hand.GetTransformPtr()->GetLocalRotation(), turned));
    EXPECT_EQ(arm.GetTransformPtr()->GetLocalPosition().x, 1.0f);
}

TEST_F(AnimationBinding, UnboundTracksLeaveNoSlotAndSingleKeysFeedNothing)
{
    GameObject& root = Make("Body");
    AnimatedFields& fields = Add<AnimatedFields>(root);
    AnimationClip& clip = NewClip("clip", kWrapRepeat);
    AddPositionXTrack(clip, "Nobody", {{0.0f, 5.0f}, {1.0f, 5.0f}});
    AddFloatTrack(clip, "", CLASS_AnimatedFields, "count", {{0.0f, 5.0f}, {1.0f, 5.0f}});      // an int field
    AddFloatTrack(clip, "", CLASS_AnimatedFields, "missing", {{0.0f, 5.0f}, {1.0f, 5.0f}});
    AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, 5.0f}});                      // one key
    AddFloatTrack(clip, "", CLASS_AnimatedFields, "offset.y", {{0.0f, 7.0f}, {1.0f, 7.0f}});
    Animation& animation = Animate(root, {&clip});
    PlayAll(animation);
    const dynamic_array<BoundCurve>& slots = animation.GetBoundCurves();
    // Of the five tracks, the first three find no path, no float or bool field, or no field at
    // all, and get no slot. The other two keep their slots in track order.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].kind, kBindFloat);
    // The one-key track is bound but no state feeds its slot, so the field keeps its 0 instead of
    // becoming 5. In the other slot, bit 0 stands for the only state.
    EXPECT_EQ(slots[0].stateMask, 0u);  // the one-key track
    EXPECT_EQ(slots[1].stateMask, 1u);
    EXPECT_EQ(fields.value, 0.0f);
    EXPECT_EQ(fields.offset.y, 7.0f);
    EXPECT_EQ(fields.count, 0);
}

TEST_F(AnimationBinding, FieldKindsComeFromTheTypeTree)
{
    GameObject& go = Make("Fields");
    AnimatedFields& fields = Add<AnimatedFields>(go);
    struct Case
    {
        const char* attribute;
        int kind;  // kBindNone: not bound
    };
    // A single component of a vector can be bound, but the vector as a whole cannot, and neither
    // can an integer field.
    const Case cases[] = {
        {"value", kBindFloat}, {"flag", kBindBool}, {"byteFlag", kBindBool},
        {"count", kBindNone},  {"offset.z", kBindFloat}, {"offset", kBindNone},
    };
    for (const Case& c : cases)
    {
        BoundCurve bound;
        const bool bound_ = BindGenericCurve(CLASS_AnimatedFields, fields, c.attribute, bound);
        EXPECT_EQ(bound_, c.kind != kBindNone) << c.attribute;
        if (bound_)
        {
            EXPECT_EQ(bound.kind, c.kind) << c.attribute;
        }
    }
    BoundCurve bound;
    ASSERT_TRUE(BindGenericCurve(CLASS_AnimatedFields, fields, "offset.z", bound));
    // The binding holds the address of the component inside the object itself, so it is valid only
    // as long as that object lives.
    EXPECT_EQ(bound.target, &fields.offset.z);
}

TEST_F(AnimationBinding, MaterialAttributesNameTheMaterialThePropertyAndTheComponent)
{
    GameObject& go = Make("Painted");
    MeshRenderer& renderer = Add<MeshRenderer>(go);
    struct Case
    {
        const char* attribute;
        bool ok;
        int kind, materialIndex, component;
        const char* property;
    };
    // Without a bracketed prefix the material index is 0. The suffix selects both the kind and the
    // component, and a name with no suffix is a plain float. An unclosed bracket or an unknown
    // colour letter makes the binding fail rather than fall back to a float. The last four columns
    // of the failing rows are not read.
    const Case cases[] = {
        {"[1]._Color.a", true, kBindMaterialColor, 1, 3, "_Color"},
        {"_Color.g", true, kBindMaterialColor, 0, 1, "_Color"},
        {"_Color.r", true, kBindMaterialColor, 0, 0, "_Color"},
        {"_MainTex.offset.y", true, kBindMaterialScaleOffset, 0, 3, "_MainTex"},
        {"_MainTex.scale.x", true, kBindMaterialScaleOffset, 0, 0, "_MainTex"},
        {"_MainTex.rotation", true, kBindMaterialTexEnv, 0, 0, "_MainTex"},
        {"_Glow", true, kBindMaterialFloat, 0, 0, "_Glow"},
        {"[2_Color", false, 0, 0, 0, ""},
        {"_Color.q", false, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        // The test gives the renderer no material first, yet the attribute that names index 1 is
        // still expected to bind.
        BoundCurve bound;
        EXPECT_EQ(BindGenericCurve(21, renderer, c.attribute, bound), c.ok) << c.attribute;
        if (!c.ok)
            continue;
        EXPECT_EQ(bound.kind, c.kind) << c.attribute;
        EXPECT_EQ(int(bound.materialTarget), c.materialIndex) << c.attribute;
        EXPECT_EQ(bound.component, c.component) << c.attribute;
        EXPECT_EQ(bound.propertyID, FastPropertyName::InternName(c.property)) << c.attribute;
    }
}

TEST_F(AnimationBinding, MixingTransformsFilterTransformTracksOnly)
{
    GameObject& root = Make("Body");
    GameObject& spine = Make("Spine", root.GetTransformPtr());
    GameObject& chest = Make("Chest", spine.GetTransformPtr());
    GameObject& legs = Make("Legs", root.GetTransformPtr());
    AnimatedFields& fields = Add<AnimatedFields>(legs);
    AnimationClip& clip = NewClip("upper", kWrapRepeat);
    AddPositionXTrack(clip, "Spine", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    AddPositionXTrack(clip, "Spine/Chest", {{0.0f, 2.0f}, {1.0f, 2.0f}});
    AddPositionXTrack(clip, "Legs", {{0.0f, 3.0f}, {1.0f, 3.0f}});
    AddFloatTrack(clip, "Legs", CLASS_AnimatedFields, "value", {{0.0f, 4.0f}, {1.0f, 4.0f}});
    Animation& animation = Animate(root, {&clip});
    // The recursive flag is what lets the chest through, as only its parent is added here. The mix
    // is set before the first update of the clip.
    animation.GetState("upper")->AddMixingTransform(*spine.GetTransformPtr(), true);
    PlayAll(animation);
    EXPECT_EQ(spine.GetTransformPtr()->GetLocalPosition().x, 1.0f);
    EXPECT_EQ(chest.GetTransformPtr()->GetLocalPosition().x, 2.0f);
    // The legs lie outside the mix, so their position track writes nothing, while the float track
    // on the same object still reaches its field.
    EXPECT_EQ(legs.GetTransformPtr()->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(fields.value, 4.0f);
}

TEST_F(AnimationBinding, DestroyingABoundComponentDropsTheBindings)
{
    GameObject& root = Make("Body");
    GameObject& child = Make("Child", root.GetTransformPtr());
    AnimatedFields& fields = Add<AnimatedFields>(child);
    AnimationClip& clip = NewClip("clip", kWrapRepeat);
    AddFloatTrack(clip, "Child", CLASS_AnimatedFields, "value", {{0.0f, 4.0f}, {1.0f, 4.0f}});
    AddPositionXTrack(clip, "", {{0.0f, 2.0f}, {1.0f, 2.0f}});
    Animation& animation = Animate(root, {&clip});
    PlayAll(animation);
    ASSERT_EQ(animation.GetBoundCurves().size(), 2u);
    DestroyObjectHighLevel(&fields);
    // Destroying one target drops every slot at once, including the root's position slot, whose
    // target is still alive. The fields reference must not be read from here on.
    EXPECT_TRUE(animation.GetBoundCurves().empty());
    animation.UpdateAnimation(0.6);
    // The next update binds again. The child object still exists but its component is gone, so
    // only the root's position track gets a slot.
    EXPECT_EQ(animation.GetBoundCurves().size(), 1u);
    EXPECT_EQ(root.GetTransformPtr()->GetLocalPosition().x, 2.0f);
}

TEST_F(AnimationBinding, AnimatedTransformsAreNotifiedFromTheTopmost)
{
    GameObject& root = Make("Body");
    GameObject& arm = Make("Arm", root.GetTransformPtr());
    Make("Hand", arm.GetTransformPtr());
    AnimationClip& clip = NewClip("clip", kWrapRepeat);
    AddPositionXTrack(clip, "Arm", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    AddPositionXTrack(clip, "Arm/Hand", {{0.0f, 1.0f}, {1.0f, 1.0f}});
    Animation& animation = Animate(root, {&clip});
    Transform& hand = *arm.GetTransformPtr()->GetChild(0);
    // This read matters: without a matrix cached beforehand, the final check could pass even if no
    // notification reached the hand.
    EXPECT_EQ(hand.GetPosition().x, 0.0f);  // its world matrix is now cached
    PlayAll(animation);
    // Only the arm is notified; its notification reaches the hand below it.
    EXPECT_FLOAT_EQ(hand.GetPosition().x, 2.0f);
}
} // namespace
