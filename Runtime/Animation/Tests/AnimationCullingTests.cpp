// Animation culling: by the renderers of the hierarchy, by the clips'
// bounds and by the user's box.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <thread>

using namespace Ordel;

namespace
{
// Runs Animation components under each culling type and checks when they count as visible and when
// they sit in the manager's list of components to advance. Culled builds a component that does not
// start by itself, and the tests then play its clip where they need a running state. Visibility
// comes from renderer callbacks in the first test and from CullPositiveX and the scene's
// BeginFrame in the last one. World-space boxes are checked on their own, without a scene.
class AnimationCulling : public AnimationTest
{
protected:
    // A looping clip on a component of the given culling type.
    Animation& Culled(GameObject& go, int cullingType)
    {
        AnimationClip& clip = NewClip("loop", kWrapRepeat);
        AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {10.0f, 1.0f}});
        // Centre and half size: the box spans -1 to 1 in x and 0 to 2 in y. An object at x = 3
        // therefore lies wholly on the positive side of the origin and one at x = -3 wholly on the
        // negative side.
        clip.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
        Animation& animation = Add<Animation>(go);
        animation.SetPlayAutomatically(false);
        animation.SetCullingType(cullingType);
        animation.SetClip(&clip);
        animation.SetClips({PPtr<AnimationClip>(&clip)});
        // Culling type and clips are set before this call, so that it applies them together.
        animation.PostLoad(kPostLoadReapply);
        return animation;
    }

    // Culls the scene for a camera that sees everything at x >= 0.
    void CullPositiveX(Scene& scene)
    {
        CullRequest request;
        // The single plane passes through the origin with its normal along +x, so boxes on the
        // positive side are kept.
        request.planes[0].SetNormalAndPosition(Vector3f(1, 0, 0), Vector3f(0, 0, 0));
        request.planeCount = 1;
        // The callback answers false for every entry; the tests read the outcome from the
        // components instead.
        scene.CullScene(request, [](void*, const SceneEntry&, const AABB&) { return false; }, nullptr);
    }
};

TEST_F(AnimationCulling, RenderersDecideAndAVisibleComponentCatchesUpAtOnce)
{
    GameObject& go = Make("Culled");
    MeshRenderer& renderer = Add<MeshRenderer>(go);
    Animation& animation = Culled(go, Animation::kCullingBasedOnRenderers);
    // Playing alone does not put the component in the manager's list, because its only renderer
    // has not been seen yet.
    animation.Play("loop", 0);
    EXPECT_EQ(animation.GetCullingRenderers().size(), 1u);
    EXPECT_EQ(renderer.GetCullingAnimation(), &animation);
    EXPECT_FALSE(animation.GetVisible());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());

    TimeManager& time = GetTimeManager();
    // Two updates with a sleep between them give the time manager a current time above zero. At
    // zero, a state that caught up would look the same as one that never moved.
    time.UpdateFrameTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    time.UpdateFrameTime();
    const double now = time.GetCurTime();
    ASSERT_GT(now, 0.0);
    // Becoming visible both lists the component and moves its state by all the time that passed
    // while it was hidden.
    renderer.BecameVisible();
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    EXPECT_NEAR(animation.GetState("loop")->GetTime(), now, 1e-6);

    renderer.BecameInvisible();
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    // A destroyed renderer leaves the list.
    DestroyObjectHighLevel(&renderer);
    EXPECT_TRUE(animation.GetCullingRenderers().empty());
}

TEST_F(AnimationCulling, ASecondComponentOverClaimedRenderersAnimatesAlways)
{
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", parent.GetTransformPtr());
    Add<MeshRenderer>(parent);
    MeshRenderer& childRenderer = Add<MeshRenderer>(child);
    // The outer component must be set up first: it claims the parent's and the child's renderer,
    // which leaves none for the inner one.
    Animation& outer = Culled(parent, Animation::kCullingBasedOnRenderers);
    outer.GetStateCount();
    EXPECT_EQ(outer.GetCullingRenderers().size(), 2u);

    LogCapture log;
    Animation& inner = Culled(child, Animation::kCullingBasedOnRenderers);
    inner.GetStateCount();
    EXPECT_TRUE(log.Contains("Multiple visibility culling animations in the same hierarchy, animation culling for "
                             "animation component in Child will be turned off."));
    EXPECT_EQ(inner.GetCullingType(), Animation::kCullingAlwaysAnimate);
    EXPECT_TRUE(inner.GetCullingRenderers().empty());
    EXPECT_EQ(childRenderer.GetCullingAnimation(), &outer);
    EXPECT_TRUE(inner.GetManagerNode().IsInList());
}

TEST_F(AnimationCulling, BoundsAreCarriedIntoWorldSpace)
{
    GameObject& user = Make("User");
    user.GetTransformPtr()->SetLocalPosition(Vector3f(5, 0, 0));
    user.GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    Animation& byUser = Culled(user, Animation::kCullingBasedOnUserBounds);
    byUser.SetUserAABB(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    // Scale comes before translation: centre (0, 1, 0) times 2 plus (5, 0, 0) gives (5, 2, 0), and
    // the extent 1 becomes 2.
    const AABB world = byUser.GetWorldCullingBounds();
    EXPECT_EQ(world.GetCenter(), Vector3f(5, 2, 0));
    EXPECT_EQ(world.GetExtent(), Vector3f(2, 2, 2));

    GameObject& clips = Make("Clips");
    clips.GetTransformPtr()->SetLocalPosition(Vector3f(0, 3, 0));
    Animation& byClips = Culled(clips, Animation::kCullingBasedOnClipBounds);
    EXPECT_EQ(byClips.GetClipBounds(), AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    // The ID stands for a clip that cannot be found. The clip box then shrinks to nothing and the
    // world box to a point at the object's position, although the default clip set by Culled has
    // bounds.
    byClips.SetClips({PPtr<AnimationClip>::FromInstanceID(-123456)});
    byClips.PostLoad(kPostLoadReapply);
    EXPECT_EQ(byClips.GetWorldCullingBounds(), AABB(Vector3f(0, 3, 0), Vector3f(0, 0, 0)));
}

TEST_F(AnimationCulling, TheSceneShowsAndHidesComponentsByTheirBoxes)
{
    Scene& scene = *MakeGlobalManager<Scene>(ManagerContext::kScene);
    GameObject& seen = Make("Seen");
    seen.GetTransformPtr()->SetLocalPosition(Vector3f(3, 0, 0));
    GameObject& hidden = Make("Hidden");
    hidden.GetTransformPtr()->SetLocalPosition(Vector3f(-3, 0, 0));
    Animation& a = Culled(seen, Animation::kCullingBasedOnClipBounds);
    Animation& b = Culled(hidden, Animation::kCullingBasedOnClipBounds);
    a.Play("loop", 0);
    b.Play("loop", 0);
    EXPECT_EQ(scene.GetBoundsWatcherCount(), 2);
    EXPECT_FALSE(a.GetManagerNode().IsInList());

    CullPositiveX(scene);
    EXPECT_TRUE(a.GetVisible());
    EXPECT_TRUE(a.GetManagerNode().IsInList());
    EXPECT_FALSE(b.GetVisible());
    // The frame's end keeps what a camera saw; a frame without culling
    // hides everything.
    scene.BeginFrame();
    EXPECT_TRUE(a.GetVisible());
    EXPECT_FALSE(b.GetVisible());
    // No culling ran since the last call, so nothing renews the visibility and the component
    // leaves the list.
    scene.BeginFrame();
    EXPECT_FALSE(a.GetVisible());
    EXPECT_FALSE(a.GetManagerNode().IsInList());

    // The box now spans x from 2 to 4, so the cull must use the current transform, not the one at
    // registration.
    hidden.GetTransformPtr()->SetLocalPosition(Vector3f(3, 0, 0));
    CullPositiveX(scene);
    EXPECT_TRUE(b.GetManagerNode().IsInList());
    DestroyObjectHighLevel(&hidden);
    EXPECT_EQ(scene.GetBoundsWatcherCount(), 1);
}
} // namespace
