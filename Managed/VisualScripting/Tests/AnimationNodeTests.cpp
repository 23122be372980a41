// The animation nodes over animation components made in code: the player
// loop advances the clips, the graph's per-frame step is a step case.

#include "Managed/VisualScripting/Tests/NodeTable.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"

namespace
{
// A clip of `length` seconds moving its object along x.
AnimationClip* MakeClip(const char* name, float length)
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName(name);
    Vector3Curve track;
    track.curve.AddKey(AnimationCurveVec3::Key(0.0f, Vector3f(0.0f, 0.0f, 0.0f)));
    track.curve.AddKey(AnimationCurveVec3::Key(length, Vector3f(1.0f, 0.0f, 0.0f)));
    clip->GetPositionCurves().push_back(track);
    clip->PostLoad(kPostLoadReapply);
    return clip;
}

void Animate(Ordel::GameObject& gameObject, std::initializer_list<AnimationClip*> clips)
{
    Animation& animation = *static_cast<Animation*>(AddComponent(gameObject, ClassID(Animation)));
    animation.SetPlayAutomatically(false);
    Animation::Animations list;
    for (AnimationClip* clip : clips)
        list.push_back(PPtr<AnimationClip>(clip));
    animation.SetClips(list);
}

// "Dancer" (walk 0.5 s, wave 2 s, run 1 s) with a bone "Arm", "Still" with
// an animation but no clip, "Plain" without animation.
class AnimationNodeTable : public NodeTable
{
protected:
    void SetUp() override
    {
        NodeTable::SetUp();
        Ordel::GameObject& dancer = CreateGameObject("Dancer");
        Ordel::GameObject& arm = CreateGameObject("Arm");
        arm.GetTransformPtr()->Reparent(dancer.GetTransformPtr());
        Animate(dancer, {MakeClip("walk", 0.5f), MakeClip("wave", 2.0f), MakeClip("run", 1.0f)});
        Animate(CreateGameObject("Still"), {});
        CreateGameObject("Plain");
    }
};

// P while the watched clip plays; F Finished, N NearEnd, O Out.
#define ANIMATION_TABLE(...)                                                                                           \
    class AnimationNodes : public AnimationNodeTable                                                                   \
    {                                                                                                                  \
    };                                                                                                                 \
    TEST_P(AnimationNodes, Row) { RunRow("AnimationNodeCases"); }                                                      \
    INSTANTIATE_TEST_SUITE_P(Nodes, AnimationNodes, ::testing::Values(__VA_ARGS__), &NodeRowName)

ANIMATION_TABLE(
    NodeRow{"SpeedZeroPlaysAtOneANegativeSpeedFromTheEnd", "PlaySpeeds", nullptr, 0, 0.0, "1 0 Loop | -2 1 Clamp True", 0},
    NodeRow{"FinishedWhenTheWatchedClipStops", "PlayWatched", "PlayStep", 4, 0.25, "P P P -F -", 1},
    NodeRow{"LayeredNearEndThenFinished", "LayeredWithLead", "LayeredStep", 10, 0.25, "P 1 True P P P P P PN P P -F -", 0},
    NodeRow{"LayeredWithoutLeadOnlyFinished", "LayeredWithoutLead", "LayeredStep", 10, 0.25, "P P P P P P P P P -F -", 0},
    NodeRow{"LayeredWithoutBonesBlendsNothingIn", "LayeredWithoutBones", "LayeredStep", 2, 0.25, "- -FN -", 0},
    NodeRow{"BlendRaisesOutAndEndsTheRun", "LayeredWithLead", "LayeredBlendStep", 10, 0.25, "P 1 True P P P PO P P P - - -", 0},
    NodeRow{"CrossFadeToTheClip", "CrossFade", "CrossFadeStep", 4, 0.25, "P PN -F - -", 1},
    NodeRow{"ClipNamesByFilter", "ClipNames", nullptr, 0, 0.0, "1[] walk,wave,run walk,wave", 0},
    NodeRow{"StateSettersClampAndRaiseOut", "Setters", nullptr, 0, 0.0, "1 0 OOOO 0 1 2 -3 4 PingPong", 1},
    NodeRow{"RewindAndStopEveryClip", "StopAll", nullptr, 0, 0.0, "0 False False", 0});
} // namespace
