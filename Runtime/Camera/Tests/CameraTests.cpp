// The scene registry, renderers, culling, LOD groups, lights, camera
// conversions and camera ordering, without a graphics device.

#include "Tests/World/CameraTestSupport.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

namespace
{
// Test base that builds the scene before each case and tears it down after. The scene, manager,
// settings and objects members that the cases use without declaring come from the scene fixture.
class CameraCore : public ::testing::Test, public CameraSceneFixture
{
protected:
    void SetUp() override { SetUpScene(); }
    void TearDown() override { TearDownScene(); }

    // Geometry drawing is switched off because no graphics device exists here. The quad returned
    // is only queued: it has no scene entry until Renderer::ProcessPendingSceneUpdates runs.
    TestQuadRenderer& MakeQuad(const Vector3f& position = Vector3f(0, 0, 0))
    {
        TestQuadRenderer& r = AddQuad(MakeObject("quad", position));
        r.drawGeometry = false;
        return r;
    }

    // The default spot looks along +z at the origin, where MakeQuad puts its quads unless told
    // otherwise, so a default camera sees a default quad.
    Camera& MakeCamera(const Vector3f& position = Vector3f(0, 0, -5))
    {
        return AddCamera(MakeObject("camera", position));
    }
};

TEST_F(CameraCore, RenderersEnterTheSceneQueuedNewestFirst)
{
    TestQuadRenderer& a = MakeQuad();
    TestQuadRenderer& b = MakeQuad();
    EXPECT_FALSE(a.IsInScene()) << "entering the scene waits for the pending updates";
    b.SetSceneUpdatePending(true); // queuing twice does not move it
    Renderer::ProcessPendingSceneUpdates();
    // The queue is worked from its newest end: b was queued last, is registered first and takes
    // handle 0, then a takes 1.
    EXPECT_EQ(1, a.GetSceneHandle());
    EXPECT_EQ(0, b.GetSceneHandle());
    EXPECT_EQ(2, scene->GetEntryCount());
}

TEST_F(CameraCore, DisablingLeavesAtOnceAndEnablingQueues)
{
    TestQuadRenderer& r = MakeQuad();
    Renderer::ProcessPendingSceneUpdates();
    ASSERT_TRUE(r.IsInScene());
    // With the scene unlocked, disabling takes the entry out inside the call, while enabling only
    // queues the renderer. The checks between the calls pin down that difference.
    r.SetEnabled(false);
    EXPECT_FALSE(r.IsInScene());
    EXPECT_EQ(0, scene->GetEntryCount());
    r.SetEnabled(true);
    EXPECT_FALSE(r.IsInScene());
    Renderer::ProcessPendingSceneUpdates();
    EXPECT_TRUE(r.IsInScene());
}

TEST_F(CameraCore, RemovingAnEntryMovesTheLastIntoItsPlace)
{
    TestQuadRenderer* r[3];
    for (TestQuadRenderer*& q : r)
    {
        q = &MakeQuad();
        // Processing inside the loop gives handles 0, 1, 2 in creation order. One call after the
        // loop would register newest first and reverse them.
        Renderer::ProcessPendingSceneUpdates();
    }
    ASSERT_EQ(0, r[0]->GetSceneHandle());
    // Entries stay packed by moving the last one into the gap: {r0, r1, r2} becomes {r2, r1}. The
    // moved renderer's own handle must change from 2 to 0 at the same time, or it would later
    // remove the wrong entry.
    r[0]->SetEnabled(false);
    EXPECT_EQ(0, r[2]->GetSceneHandle()) << "the last entry moved into the hole";
    EXPECT_EQ(r[2], scene->GetEntry(0)->renderer);
    r[2]->SetEnabled(false); // now handle 0; r[1] at handle 1 moves
    EXPECT_EQ(0, r[1]->GetSceneHandle());
    EXPECT_EQ(1, scene->GetEntryCount());
}

TEST_F(CameraCore, RemovalsWhileLockedWaitAndGoHighestFirst)
{
    TestQuadRenderer* r[6];
    for (TestQuadRenderer*& q : r)
        q = &MakeQuad();
    Renderer::ProcessPendingSceneUpdates();
    // Six renderers registered in one batch get handles in reverse creation order, so they are
    // indexed by handle here to let the rest of the test speak of handles only.
    std::vector<TestQuadRenderer*> byHandle(6);
    for (TestQuadRenderer* q : r)
        byHandle[q->GetSceneHandle()] = q;
    // A locked scene must keep its entries where they are, as others may hold indices into it.
    // Removal then only marks the entry, and the count stays at 6.
    scene->Lock(true);
    byHandle[1]->SetEnabled(false);
    byHandle[4]->SetEnabled(false);
    EXPECT_EQ(6, scene->GetEntryCount()) << "removal is deferred while locked";
    EXPECT_TRUE(scene->GetEntry(1)->removed);
    scene->Lock(false);
    // Going from the highest handle down means the last entry, which fills each gap, is never
    // itself waiting for removal. Here {0,1,2,3,4,5} becomes {0,1,2,3,5}, then {0,5,2,3}.
    scene->RemovePendingEntries();
    ASSERT_EQ(4, scene->GetEntryCount());
    // Handle 4 went first (5 moved into it), then handle 1 (the new last, 5's
    // old entry now at 4, moved into 1).
    EXPECT_EQ(1, byHandle[5]->GetSceneHandle());
    EXPECT_EQ(byHandle[5], scene->GetEntry(1)->renderer);
    // The rule every removal must keep: a renderer's stored handle equals the index of its entry.
    // The cast is needed to reach GetSceneHandle from the entry's renderer pointer.
    for (int h = 0; h < scene->GetEntryCount(); ++h)
        EXPECT_EQ(h, static_cast<Renderer*>(scene->GetEntry(h)->renderer)->GetSceneHandle());
}

TEST_F(CameraCore, BadHandleIsReportedAndChangesNothing)
{
    MakeQuad();
    Renderer::ProcessPendingSceneUpdates();
    LogCapture log;
    // With one entry the only valid handle is 0, so these are below the range, exactly one past
    // its end, and far beyond it. Each logs one error and returns null.
    for (int handle : { -1, 1, 1000 })
        EXPECT_EQ(nullptr, scene->RemoveRenderer(handle));
    EXPECT_EQ(3, log.Count(kError));
    EXPECT_TRUE(log.Contains("Invalid SceneHandle"));
    EXPECT_EQ(1, scene->GetEntryCount());
}

TEST_F(CameraCore, RendererEnabledWhileTheSceneIsLockedIsRegisteredLater)
{
    TestQuadRenderer& r = MakeQuad();
    scene->Lock(true);
    // The locked scene refuses the new entry. The renderer has to stay queued, since nothing else
    // would enter it once the lock is gone; the second processing call below retries it.
    Renderer::ProcessPendingSceneUpdates();
    EXPECT_FALSE(r.IsInScene());
    EXPECT_TRUE(r.IsSceneUpdatePending()) << "a refused renderer stays queued";
    scene->Lock(false);
    Renderer::ProcessPendingSceneUpdates();
    EXPECT_TRUE(r.IsInScene());
}

TEST_F(CameraCore, RendererDestroyedAfterCullingIsDroppedNotTouched)
{
    Camera& camera = MakeCamera();
    TestQuadRenderer& keep = MakeQuad();
    TestQuadRenderer& doomed = MakeQuad(Vector3f(0.2f, 0, 0));
    Renderer::ProcessPendingSceneUpdates();
    // The lock keeps the destroyed quad's entry in place, so the handles in the culled records
    // still point at the entries they were taken from.
    scene->Lock(true); // as the render manager holds it from cull to render
    camera.Cull();
    ASSERT_EQ(2u, camera.GetCulledRenderers().size());
    Destroy(doomed.GetGameObjectPtr());
    // Index 2 follows creation order: camera, keep, doomed. The destroyed object has to leave this
    // list too, or the list would hold a dangling pointer. Making another object earlier in the
    // test would shift the index.
    objects.erase(std::find(objects.begin(), objects.end(), objects[2]));
    int alive = 0;
    // The records still hold a pointer to the destroyed renderer, so IsCulledRendererAlive must be
    // asked before node.renderer is used.
    for (const CulledRenderer& node : camera.GetCulledRenderers())
        if (IsCulledRendererAlive(node))
        {
            ++alive;
            EXPECT_EQ(&keep, node.renderer);
        }
    EXPECT_EQ(1, alive);
    scene->Lock(false);
    scene->RemovePendingEntries();
    EXPECT_EQ(1, scene->GetEntryCount());
    // The doomed quad was made later and so held handle 0, with keep at 1. Removing it moves keep
    // down to 0.
    EXPECT_EQ(0, keep.GetSceneHandle());
}

TEST_F(CameraCore, CullingKeepsVisibleRenderersOfTheCameraLayers)
{
    Camera& camera = MakeCamera();
    TestQuadRenderer& inView = MakeQuad();
    TestQuadRenderer& behind = MakeQuad(Vector3f(0, 0, -20));
    TestQuadRenderer& otherLayer = MakeQuad(Vector3f(0.3f, 0, 0));
    otherLayer.GetGameObjectPtr()->SetLayer(5);
    Renderer::ProcessPendingSceneUpdates();
    // Layers are bits of the mask: clearing bit 5 hides the quad on layer 5, though it stands in
    // view. The quad at z -20 is dropped for being behind the camera at z -5.
    camera.SetCullingMask(~(1u << 5));
    camera.Cull();
    ASSERT_EQ(1u, camera.GetCulledRenderers().size());
    EXPECT_EQ(&inView, camera.GetCulledRenderers()[0].renderer);
    EXPECT_TRUE(inView.IsVisibleInScene());
    EXPECT_FALSE(behind.IsVisibleInScene());
    camera.SetCullingMask(0);
    camera.Cull();
    EXPECT_TRUE(camera.GetCulledRenderers().empty());
    // Not seen in a frame: invisible at the start of the frame after.
    scene->BeginFrame();
    // The first Cull saw this quad, so it counts as visible through the first BeginFrame even
    // though the second Cull had an empty mask. No cull sees it between the two BeginFrame calls,
    // so the second one clears the flag.
    EXPECT_TRUE(inView.IsVisibleInScene());
    scene->BeginFrame();
    EXPECT_FALSE(inView.IsVisibleInScene());
}

TEST_F(CameraCore, LightmapIndexOutsideTheByteIsRejected)
{
    TestQuadRenderer& r = MakeQuad();
    // The index is kept in a byte. 300 and -2 do not fit and are stored as 255 with an error; -1
    // also becomes 255, but silently, and 255 itself is accepted.
    struct Case { int in; int stored; int errors; } cases[] = { { 300, 255, 1 }, { -1, 255, 0 }, { 255, 255, 0 },
                                                               { 3, 3, 0 }, { -2, 255, 1 } };
    for (const Case& c : cases)
    {
        // A new capture for each case starts the error count at zero, so an error from one case
        // cannot satisfy the next.
        LogCapture log;
        r.SetLightmapIndex(c.in);
        EXPECT_EQ(c.stored, r.GetLightmapIndex()) << c.in;
        EXPECT_EQ(c.errors, log.Count(kError)) << c.in;
        if (c.errors)
        {
            EXPECT_TRUE(log.Contains("Lightmap index must be less than 256"));
        }
    }
}

TEST_F(CameraCore, SubsetIndicesFollowTheMaterialCount)
{
    TestQuadRenderer& r = MakeQuad();
    r.SetMaterialCount(2);
    const UInt32 five = 5;
    r.SetSubsetIndices(&five, 1);
    // One index is given for two materials. The consistency check grows the list to the material
    // count and fills the new slot with its own position, so {5} becomes {5, 1}.
    r.CheckConsistency();
    ASSERT_EQ(2u, r.GetSubsetIndices().size());
    EXPECT_EQ(5u, r.GetSubsetIndices()[0]);
    EXPECT_EQ(1u, r.GetSubsetIndices()[1]);
    // Material and subset lookups out of range never read past the arrays.
    EXPECT_TRUE(r.GetMaterial(7).IsNull());
    EXPECT_TRUE(r.GetMaterial(-1).IsNull());
    // Past the end of the list a subset index is the material index itself, which is also what a
    // renderer without a list relies on.
    EXPECT_EQ(9, r.GetSubsetIndex(9));
    TestQuadRenderer& plain = MakeQuad();
    plain.SetMaterialCount(3);
    plain.CheckConsistency();
    // A renderer that never set subset indices keeps an empty list whatever its material count;
    // the check does not fill in {0, 1, 2}.
    EXPECT_TRUE(plain.GetSubsetIndices().empty());
}

TEST_F(CameraCore, ScaledTransformsSplitUniformScale)
{
    TestQuadRenderer& r = MakeQuad();
    Transform& t = *r.GetGameObjectPtr()->GetTransformPtr();
    t.SetLocalScale(Vector3f(2, 2, 2));
    // A uniform scale of 2 is reported as its inverse, 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(0.5f, r.GetTransformInfo().invScale);
    t.SetLocalScale(Vector3f(1, 2, 1));
    const TransformInfo& info = r.GetTransformInfo();
    // A non-uniform scale goes into the local geometry instead: the half height 0.5 times 2 gives
    // 1.0 in both the local and world bounds. The world matrix axes keep length 1, so the scale is
    // not applied twice.
    EXPECT_FLOAT_EQ(1.0f, info.worldAABB.GetExtent().y);
    EXPECT_FLOAT_EQ(1.0f, info.localAABB.GetExtent().y) << "local bounds stretched by the scale";
    EXPECT_NEAR(1.0f, Magnitude(info.worldMatrix.GetAxisY()), 1e-5f) << "world matrix without the scale";
}

TEST_F(CameraCore, LODGroupSelectsLevelsByDistance)
{
    std::vector<LOD> lods = { LOD(0.6f), LOD(0.3f), LOD(0.1f) };
    LODGroup* group = static_cast<LODGroup*>(AddComponent(MakeObject("lod"), ClassID(LODGroup)));
    group->SetLODs(lods);
    // The group's index is also its slot in the mask array. It must be above 0 here, so a group
    // index of 0 can't be mistaken for this group.
    ASSERT_GT(group->GetGroupIndex(), 0);
    LODRegistry& registry = *LODRegistryInstance();
    // Each bit of the mask is one level. At a 60 degree view a size of 1 fills 1 / (2 * d * tan
    // 30) of the height, so levels end near d = 1.443, 2.887 and 8.660. The cases sit just either
    // side of these; past the last, no level is active.
    struct Case { float d; UInt8 mask; } cases[] = { { 1.4f, 1 }, { 1.5f, 2 }, { 2.8f, 2 }, { 2.9f, 4 }, { 8.6f, 4 },
                                                     { 8.7f, 0 } };
    for (const Case& c : cases)
    {
        CullRequest request;
        request.fieldOfView = 60.0f;
        request.lodPosition = Vector3f(0, 0, -c.d);
        const UInt8* masks = registry.ComputeLODMasks(request);
        EXPECT_EQ(c.mask, masks[group->GetGroupIndex()]) << "distance " << c.d;
    }
    // A renderer in every active level never fades.
    EXPECT_FLOAT_EQ(0.999f, registry.GetFade(group->GetGroupIndex(), 0));
    // Bias 2 moves the first switch from about 1.443 to 2.887, so distance 2.8 is back in level 0
    // with mask 1. The registry outlives this test's group, so the bias is put back to 1 at the
    // end.
    registry.SetLODBias(2.0f);
    CullRequest request;
    request.lodPosition = Vector3f(0, 0, -2.8f);
    EXPECT_EQ(1, registry.ComputeLODMasks(request)[group->GetGroupIndex()]) << "bias 2 doubles the distances";
    registry.SetLODBias(1.0f);
}

TEST_F(CameraCore, LightSettersClampAndAttenuationFades)
{
    Light& light = AddLight(MakeObject("light"));
    // Intensity is held in the range 0 to 8: 9 comes back as 8 and -1 as 0.
    light.SetIntensity(9.0f);
    EXPECT_FLOAT_EQ(8.0f, light.GetIntensity());
    light.SetIntensity(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, light.GetIntensity());
    EXPECT_EQ(kLightPoint, light.GetType());
    EXPECT_FLOAT_EQ(10.0f, light.GetRange());
    EXPECT_FLOAT_EQ(1.0f, LightAttenuationForTexture(0.0f));
    // The curve matches 1 / (1 + 25 * x): 25 * 0.64 = 16, hence 1 / 17. It does not reach zero by
    // itself, so anything past 1 is cut to exactly 0.
    EXPECT_NEAR(1.0f / 17.0f, LightAttenuationForTexture(0.64f), 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, LightAttenuationForTexture(1.01f));
    // The brightest directional light is the main light.
    Light& sun = AddLight(MakeObject("sun"));
    sun.SetType(kLightDirectional);
    EXPECT_EQ(&sun, settings->GetLightManager().GetMainLight());
    sun.SetEnabled(false);
    // The point light is still enabled, yet it does not take over: without a directional light
    // there is no main light.
    EXPECT_EQ(nullptr, settings->GetLightManager().GetMainLight());
}

TEST_F(CameraCore, ScreenPointsAndRaysRoundTrip)
{
    for (bool ortho : { false, true })
    {
        Camera& camera = MakeCamera(Vector3f(1, 2, -5));
        camera.SetOrthographic(ortho);
        camera.SetOrthographicSize(3.0f);
        camera.GetGameObjectPtr()->GetTransformPtr()->SetLocalEulerAngles(Vector3f(10, 20, 0));
        const Vector3f points[] = { Vector3f(0, 0, 0), Vector3f(1.5f, -0.5f, 3.0f), Vector3f(-2, 1, 10) };
        for (const Vector3f& p : points)
        {
            // The z of the screen point carries the depth. ScreenToWorldPoint needs it, since x
            // and y alone only fix a ray.
            Vector3f s = camera.WorldToScreenPoint(p);
            Vector3f back = camera.ScreenToWorldPoint(s);
            EXPECT_NEAR(0.0f, Magnitude(back - p), 1e-3f) << "ortho " << ortho;
            Ray ray = camera.ScreenPointToRay(Vector2f(s.x, s.y));
            Vector3f toPoint = p - ray.GetOrigin();
            float along = Dot(toPoint, ray.GetDirection());
            // Taking away the part of toPoint that lies along the ray leaves the perpendicular
            // offset, whose length is the distance from the point to the ray. This needs a unit
            // direction.
            EXPECT_NEAR(0.0f, Magnitude(toPoint - ray.GetDirection() * along), 1e-3f) << "the ray passes the point";
        }
        // The pixel (32, 32) is the middle of the fixture's screen, so its ray must run along the
        // camera's forward axis in both projections.
        Ray centre = camera.ScreenPointToRay(Vector2f(32, 32));
        EXPECT_NEAR(1.0f, Dot(centre.GetDirection(), camera.GetForward()), 1e-5f);
    }
}

TEST_F(CameraCore, PixelRectAndOrthographicProjection)
{
    manager->SetWindowRect(Rectf(0, 0, 480, 320));
    Camera& camera = MakeCamera();
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 1, 1));
    Rectf r = camera.GetPixelRect();
    // The requested rectangle starts at the middle and runs past the far edges. It is cut to the
    // window: from (240, 160) to (480, 320), leaving 240 by 160.
    EXPECT_EQ(Rectf(240, 160, 240, 160), r);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetAspect(2.0f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    const Matrix4x4f& p = camera.GetProjectionMatrix();
    // Orthographic size is half the height, so the view reaches 5 up and 5 * 2 = 10 sideways. The
    // point (10, 5) is therefore the corner and maps to (1, 1).
    EXPECT_NEAR(1.0f, p.MultiplyPoint3(Vector3f(10, 5, 1)).x, 1e-5f);
    EXPECT_NEAR(1.0f, p.MultiplyPoint3(Vector3f(10, 5, 1)).y, 1e-5f);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0, 1));
    EXPECT_FALSE(camera.IsValidToRender());
    // A viewport without width can't be rendered, but culling with it must still be harmless and
    // leave an empty result.
    camera.Cull();
    EXPECT_TRUE(camera.GetCulledRenderers().empty());
}

TEST_F(CameraCore, CamerasOrderByDepthWithTextureCamerasApart)
{
    Camera& a = MakeCamera();
    Camera& b = MakeCamera();
    Camera& c = MakeCamera();
    a.SetDepth(1.0f);
    b.SetDepth(-1.0f);
    c.SetDepth(0.0f);
    Camera& d = MakeCamera();
    d.SetDepth(0.0f);
    std::vector<Camera*> order;
    // Depths were changed after the cameras were added, so the manager has to keep its order up to
    // date on SetDepth. The result runs from lowest depth to highest: -1, 0, 0, 1.
    for (const PPtr<Camera>& ref : manager->GetOnscreenCameras())
        order.push_back(ref.Resolve());
    EXPECT_EQ((std::vector<Camera*>{ &b, &c, &d, &a }), order) << "equal depths keep the order they were added";
    manager->RemoveCamera(&b);
    EXPECT_EQ(3u, manager->GetOnscreenCameras().size());
}

TEST(IntermediateRenderers, ClearingFromAnIndexDeletesTheTail)
{
    IntermediateRendererList list;
    // The pool count is global and may not start at zero, so later checks compare against this
    // value.
    size_t before = GetIntermediateRendererPoolAllocationCount();
    struct Quad : IntermediateRenderer
    {
        Quad() : IntermediateRenderer(kRendererMesh, Matrix4x4f::identity, AABB::zero, PPtr<Ordel::Material>(), 0) {}
        void Render(int, const VertexChannelBindings&) override {}
    };
    for (int i = 0; i < 5; ++i)
        list.push_back(new Quad());
    // The index is the number of entries to keep: of five, the first two stay and the last three
    // are deleted and given back to the pool.
    ClearIntermediateRenderers(list, 2);
    EXPECT_EQ(2u, list.size());
    EXPECT_EQ(before + 2, GetIntermediateRendererPoolAllocationCount());
    ClearIntermediateRenderers(list, 0);
    IntermediateRendererList one;
    one.push_back(nullptr);
    // Clearing from an index beyond the end grows the list instead. One entry becomes three, the
    // new ones null, so code that walks such a list has to expect nulls.
    ClearIntermediateRenderers(one, 3);
    EXPECT_EQ(3u, one.size());
    EXPECT_EQ(nullptr, one[2]);
}
} // namespace

namespace
{
TEST(FlareImages, LayoutsCutTheTextureIntoCells)
{
    // Expected edges are the cell's edges pulled in by the insets passed below, 0.01 across and
    // 0.02 up. Image 3 of layout 3 is the cell from 0.5 to 1 both ways, which gives 0.51 to 0.99
    // and 0.52 to 0.98.
    struct Case { int layout, image; float u0, u1, v0, v1; } cases[] = {
        { 0, 0, 0.01f, 0.99f, 0.02f, 0.48f },
        { 0, 3, 0.01f, 0.49f, 0.77f, 0.98f },
        { 1, 2, 0.0f, 0.49f, 0.75f, 0.98f },
        { 1, 4, 0.76f, 0.99f, 0.52f, 0.605f },
        { 3, 3, 0.51f, 0.99f, 0.52f, 0.98f },
    };
    for (const Case& c : cases)
    {
        float r[4];
        // The rectangle is written as u0, u1, v0, v1, with both horizontal edges first, and not as
        // two corner points.
        GetFlareImageRect(c.layout, c.image, 0.01f, 0.02f, r);
        EXPECT_NEAR(c.u0, r[0], 1e-5f) << c.layout << "/" << c.image;
        EXPECT_NEAR(c.u1, r[1], 1e-5f) << c.layout << "/" << c.image;
        EXPECT_NEAR(c.v0, r[2], 1e-5f) << c.layout << "/" << c.image;
        EXPECT_NEAR(c.v1, r[3], 1e-5f) << c.layout << "/" << c.image;
    }
}

TEST_F(CameraCore, FlaresFadeInOnScreenAndOutAtHalfRate)
{
    Camera& camera = MakeCamera(Vector3f(0, 0, -5));
    FlareManager& flares = FlareManager::Get();
    // Visibility is kept per camera and flare, so the camera is registered before any update and
    // removed again at the end; the manager is shared and outlives it.
    flares.AddCamera(camera);
    Flare* flare = AllocateRuntimeInstanceID(NewObject<Flare>());
    flare->Reset();
    Light& light = AddLight(MakeObject("light", Vector3f(0, 0, 5)));
    light.SetFlare(flare);
    int handle = light.GetFlareHandle();
    ASSERT_GE(handle, 0);
    // Outside a play session the step is 3: one update reaches full visibility.
    flares.UpdateVisibility(camera);
    EXPECT_FLOAT_EQ(1.0f, flares.GetVisibility(camera, handle));
    // Far to the side the light is off screen, so the value falls by half the step of 3: 1 - 1.5 =
    // -0.5, held at 0.
    light.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(100, 0, 5));
    light.UpdateFlare();
    flares.UpdateVisibility(camera);
    EXPECT_FLOAT_EQ(0.0f, flares.GetVisibility(camera, handle)) << "down by 1.5, clamped at 0";
    // A light on an ignored layer keeps its value.
    light.GetGameObjectPtr()->SetLayer(1);
    light.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0, 0, 5));
    light.UpdateFlare();
    flares.UpdateVisibility(camera);
    EXPECT_FLOAT_EQ(0.0f, flares.GetVisibility(camera, handle));
    // Disabling the light gives up its handle, but the slot stays in the array marked unused. This
    // comes before the flare is destroyed, so no live entry is left using it.
    light.SetEnabled(false);
    EXPECT_EQ(-1, light.GetFlareHandle());
    EXPECT_FALSE(flares.GetEntries()[handle].used);
    flares.RemoveCamera(camera);
    DestroySingleObject(flare);
}
} // namespace

namespace
{
TEST(LightProbes, InnerCellBlendsItsProbes)
{
    LightProbeSet set;
    set.positions = { Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0, 0, 0) };
    // Each probe has 27 coefficients, all set to its number plus one, so any output value shows
    // the blend directly.
    for (int probe = 0; probe < 4; ++probe)
        for (int i = 0; i < 27; ++i)
            set.coefficients.push_back(float(probe + 1));
    set.hullRays.assign(4, Vector3f(0, 0, 0));
    // One cell over the four probes, with -1 for each missing neighbour. The identity matrix makes
    // the first three weights equal x, y and z; the fourth is what remains up to 1.
    LightProbeTetrahedron tet = { { 0, 1, 2, 3 }, { -1, -1, -1, -1 }, { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 } };
    set.tetrahedra.push_back(tet);
    float sh[27];
    // The cell index goes in and out: it is where the search starts and receives the cell found.
    // -1 means none is known yet.
    int last = -1;
    set.GetInterpolatedSH(Vector3f(1, 0, 0), &last, sh);
    EXPECT_FLOAT_EQ(1.0f, sh[0]) << "a probe position gives that probe";
    EXPECT_EQ(0, last);
    set.GetInterpolatedSH(Vector3f(0.25f, 0.25f, 0.25f), &last, sh);
    // At this point all four weights are 0.25, so the result is (1 + 2 + 3 + 4) / 4 = 2.5. Reading
    // the last coefficient shows that all 27 were blended.
    EXPECT_FLOAT_EQ(2.5f, sh[26]);
    last = 0;
    // The weights here would be 5, 5, 5 and -14. The negative one puts the point outside the cell,
    // and there is no neighbour to move on to.
    set.GetInterpolatedSH(Vector3f(5, 5, 5), &last, sh);
    EXPECT_FLOAT_EQ(0.0f, sh[0]) << "outside every cell: nothing";
    EXPECT_EQ(0, last) << "the remembered cell stays";
    LightProbeSet empty;
    empty.GetInterpolatedSH(Vector3f(0, 0, 0), &last, sh);
    EXPECT_FLOAT_EQ(0.0f, sh[13]);
    EXPECT_EQ(0, last);
}
} // namespace

namespace
{
TEST_F(CameraCore, ObjectsGetTheLightsThatReachThem)
{
    TestQuadRenderer& quad = MakeQuad();
    // The culled record is filled by hand because this test runs no camera cull. The quad was
    // never registered, hence the handle -1, and 0.999 is the fade of a renderer that is not
    // fading.
    CulledRenderer node;
    node.renderer = &quad;
    node.transformInfo = quad.GetTransformInfo();
    node.lodFade = 0.999f;
    node.sceneHandle = -1;

    // Point and spot lights must have the quad in range, and a spot must also face it. The
    // directional case sets a distance of 50 against a range of 1 to show that neither matters for
    // that type.
    struct Case { const char* name; int type; Vector3f position; Vector3f euler; float range; bool reaches; } cases[] = {
        { "point near", kLightPoint, Vector3f(0, 0, -1), Vector3f(0, 0, 0), 2.0f, true },
        { "point out of range", kLightPoint, Vector3f(0, 0, -5), Vector3f(0, 0, 0), 2.0f, false },
        { "spot facing the quad", kLightSpot, Vector3f(0, 0, -2), Vector3f(0, 0, 0), 5.0f, true },
        { "spot facing away", kLightSpot, Vector3f(0, 0, -2), Vector3f(0, 180, 0), 5.0f, false },
        { "directional", kLightDirectional, Vector3f(0, 0, -50), Vector3f(0, 0, 0), 1.0f, true },
    };
    LightManager& lights = settings->GetLightManager();
    for (const Case& c : cases)
    {
        Ordel::GameObject& go = MakeObject(c.name, c.position);
        go.GetTransformPtr()->SetLocalEulerAngles(c.euler);
        Light& light = AddLight(go);
        light.SetType(c.type);
        light.SetRange(c.range);
        // Light queries are only made between StartCullingLights and EndCullingLights. The light
        // must be fully set up before the first of them.
        lights.StartCullingLights(SeeEverything(Vector3f(0, 0, -10)));
        MemoryBlock out, scratch;
        size_t offset = lights.FindVertexLights(node, 0, false, out, scratch);
        const VertexLightsBlock& block = *static_cast<VertexLightsBlock*>(out.At(offset));
        EXPECT_EQ(c.reaches ? 1 : 0, block.count) << c.name;
        EXPECT_EQ(0u, scratch.GetSize()) << "the ranked list is discarded";
        lights.EndCullingLights();
        // Switched off so that the next case counts its own light only; the object itself stays in
        // the scene.
        light.SetEnabled(false);
    }
}
} // namespace

namespace
{
TEST_F(CameraCore, LastPixelLightFadesIntoTheVertexLights)
{
    TestQuadRenderer& quad = MakeQuad();
    CulledRenderer node;
    node.renderer = &quad;
    node.transformInfo = quad.GetTransformInfo();
    node.lodFade = 0.999f;
    node.sceneHandle = -1;
    // All three lights are 1 unit from the quad's centre and get the same range, so intensity
    // alone decides their ranking.
    const Vector3f positions[] = { Vector3f(0, 0, -1), Vector3f(0, 0, 1), Vector3f(1, 0, 0) };
    const float intensities[] = { 0.9f, 0.6f, 0.5f };
    Light* made[3];
    for (int i = 0; i < 3; ++i)
    {
        made[i] = &AddLight(MakeObject("light", positions[i]));
        made[i]->SetRange(3.0f);
        made[i]->SetIntensity(intensities[i]);
    }
    LightManager& lights = settings->GetLightManager();
    lights.StartCullingLights(SeeEverything(Vector3f(0, 0, -10)));
    MemoryBlock out, scratch;
    const float ambient[3] = { 0, 0, 0 };
    // The argument 2 is the limit on pixel lights, one fewer than the lights that reach the quad,
    // so one has to spill over into the vertex lights.
    size_t offset = lights.FindForwardLights(node, 0, false, false, false, 2, false, ambient, out, scratch);
    const ForwardLightsBlock& block = *static_cast<ForwardLightsBlock*>(out.At(offset));
    EXPECT_EQ(2, block.pixelCount);
    ASSERT_EQ(2, block.vertexCount);
    // The fade agrees with where the last pixel light lies between the next light and the
    // brightest: (0.6 - 0.5) / (0.9 - 0.5) = 0.25. It nears 0 as the two become equal, so a swap
    // in rank does not show.
    EXPECT_NEAR(0.25f, block.pixelFade, 0.01f);
    // One array holds the pixel lights followed by the vertex lights. Three lights fill four
    // places because the second is listed in both groups.
    Light* const* l = block.GetLights();
    EXPECT_EQ(made[0], l[0]);
    EXPECT_EQ(made[1], l[1]);
    EXPECT_EQ(made[1], l[2]) << "the faded pixel light is also the first vertex light";
    EXPECT_EQ(made[2], l[3]);
    lights.EndCullingLights();
}
} // namespace

namespace
{
// The handler is a plain function with no room for test data, so its victim is passed through this
// global.
Ordel::GameObject* gDestroyOnWillRender = nullptr;

void DestroyOtherOnWillRender(Object*, int, MessageData&)
{
    if (gDestroyOnWillRender != nullptr)
        DestroyObjectHighLevel(gDestroyOnWillRender, true);
    // Cleared after the first message, so later ones destroy nothing, and the test can tell from
    // the null that the handler ran.
    gDestroyOnWillRender = nullptr;
}

TEST_F(CameraCore, RendererDestroyedByOnWillRenderObjectIsDroppedFromTheCull)
{
    // A light stands for a script answering "OnWillRenderObject".
    RegisterMessageHandler(ClassID(Light), kWillRenderObject, &DestroyOtherOnWillRender, 0);
    Camera& camera = MakeCamera();
    Ordel::GameObject& watcherGo = MakeObject("watcher");
    TestQuadRenderer& watcher = MakeQuad();
    (void)watcher;
    TestQuadRenderer& kept = AddQuad(watcherGo);
    kept.drawGeometry = false;
    AddLight(watcherGo).SetEnabled(false);
    // The light was added after the object was made, so the set of messages its components answer
    // must be worked out again, or the new handler might be passed over.
    watcherGo.SetSupportedMessagesDirty();
    Ordel::GameObject& doomedGo = MakeObject("doomed", Vector3f(0.2f, 0, 0));
    TestQuadRenderer& doomed = AddQuad(doomedGo);
    (void)doomed;
    // Taken off the list before the cull, since the handler destroys this object in the middle of
    // it.
    objects.erase(std::find(objects.begin(), objects.end(), &doomedGo));
    Renderer::ProcessPendingSceneUpdates();
    ASSERT_EQ(3, scene->GetEntryCount());
    gDestroyOnWillRender = &doomedGo;
    // The destroyed renderer's entry has to stay in place while Cull is still working through the
    // scene. It is removed after the unlock below.
    scene->Lock(true);
    camera.Cull();
    EXPECT_EQ(nullptr, gDestroyOnWillRender) << "the message ran";
    EXPECT_EQ(2u, camera.GetCulledRenderers().size()) << "the destroyed renderer's record is dropped";
    for (const CulledRenderer& node : camera.GetCulledRenderers())
        EXPECT_TRUE(IsCulledRendererAlive(node));
    scene->Lock(false);
    scene->RemovePendingEntries();
    EXPECT_EQ(2, scene->GetEntryCount());
}
} // namespace

namespace
{
// Writes the object to memory and loads a new one from the bytes, with the consistency check and
// post-load step after reading. The caller owns the copy and must destroy it.
template<class T>
T* RoundTrip(T& source)
{
    std::vector<UInt8> buffer;
    {
        MemoryCacheWriter cacher(buffer);
        BinaryWriteTransfer writer;
        writer.SetupWrite(cacher);
        source.TransferWrite(writer);
        // The writer has to be completed, and its scope closed, before the buffer's address and
        // size are read below.
        writer.CompleteWriting();
    }
    T* copy = AllocateRuntimeInstanceID(NewObject<T>());
    MemoryCacheReader cacher(buffer.data(), buffer.size());
    BinaryReadTransfer reader;
    reader.SetupRead(cacher, 0, buffer.size());
    copy->TransferRead(reader);
    reader.EndRead();
    copy->CheckConsistency();
    copy->PostLoad(kPostLoadFromFile);
    return copy;
}

TEST_F(CameraCore, LoadedCamerasUpgradeOldClearFlagsAndKeepTheirFields)
{
    // Old stored values are turned into the range 1 to 4 on loading: 0x4100 and 0x4000 become 2,
    // 256 becomes 3 and 0 becomes 4. The unknown 7 falls back to 1, while 2 and 4 pass unchanged.
    struct Case { UInt32 stored; int loaded; } cases[] = { { 0x4100, 2 }, { 0x4000, 2 }, { 256, 3 }, { 0, 4 },
                                                          { 7, 1 }, { 2, 2 }, { 4, 4 } };
    Camera& camera = MakeCamera();
    camera.SetDepth(3.0f);
    camera.SetFov(45.0f);
    camera.SetRenderingPath(7);
    for (const Case& c : cases)
    {
        // The setter has to store the value as given, for the old number must reach the written
        // bytes for the load to convert it.
        camera.SetClearFlags(int(c.stored));
        Camera* copy = RoundTrip(camera);
        EXPECT_EQ(c.loaded, copy->GetClearFlags()) << c.stored;
        EXPECT_FLOAT_EQ(3.0f, copy->GetDepth());
        EXPECT_FLOAT_EQ(45.0f, copy->GetFov());
        EXPECT_EQ(2, copy->GetRenderingPath()) << "a stored path beyond 2 is clamped";
        DestroySingleObject(copy);
    }
}

TEST_F(CameraCore, LoadedLightsAndRenderersKeepTheirFields)
{
    Light& light = AddLight(MakeObject("light"));
    light.SetType(kLightSpot);
    light.SetRange(7.0f);
    light.SetSpotAngle(40.0f);
    light.SetCullingMask(0x0F);
    Light* lightCopy = RoundTrip(light);
    EXPECT_EQ(kLightSpot, lightCopy->GetType());
    EXPECT_FLOAT_EQ(7.0f, lightCopy->GetRange());
    EXPECT_FLOAT_EQ(40.0f, lightCopy->GetSpotAngle());
    EXPECT_EQ(0x0Fu, lightCopy->GetCullingMask());
    DestroySingleObject(lightCopy);

    RenderSettings* settingsCopy = RoundTrip(*settings);
    // Nothing in this test sets these two values; they are what the fixture's own settings hold,
    // so they must come through the round trip unchanged.
    EXPECT_FLOAT_EQ(0.0f, settingsCopy->GetAmbientLight().r);
    EXPECT_EQ(3, settingsCopy->GetFogMode());
    DestroySingleObject(settingsCopy);
}
} // namespace
