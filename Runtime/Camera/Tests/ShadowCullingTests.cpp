// The per-camera culling data of the render loops (shadow distance, shadow
// sphere, frustum planes, the rebuild of oblique projections), the light
// culling that reads it, and forward light finding with light probes and the
// dual-lightmaps mode.

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Tests/World/CameraTestSupport.h"
#include "Runtime/GameCode/QualitySettings.h"

#include <cmath>

namespace
{
// Scene fixture with its own QualitySettings. The code under test takes only a camera, so the
// settings have to sit in the global manager slot for SetShadows to have an effect on it.
class ShadowCulling : public ::testing::Test, public CameraSceneFixture
{
protected:
    void SetUp() override
    {
        SetUpScene();
        quality = AllocateRuntimeInstanceID(NewObject<QualitySettings>());
        quality->Reset();
        SetGlobalManager(ManagerContext::kQualitySettings, quality);
    }
    void TearDown() override
    {
        // The probe test registers a set that lives on its own stack, so the global pointer must
        // not carry over into the next test.
        SetCurrentLightProbes(nullptr);
        // The slot is emptied before the object is destroyed, so it never refers to a freed
        // QualitySettings.
        SetGlobalManager(ManagerContext::kQualitySettings, nullptr);
        DestroySingleObject(quality);
        TearDownScene();
    }

    // The current level ("Good") with a shadow distance and projection.
    void SetShadows(float distance, int projection)
    {
        // This has to be a reference: writing to a copy would leave the manager's level unchanged.
        QualitySettings::QualitySetting& level = quality->GetQualitySettings()[quality->GetCurrentIndex()];
        level.shadowDistance = distance;
        level.shadowProjection = projection;
    }

    Camera& MakeCamera(float farClip)
    {
        // The camera stands at z = -5 and looks along +z, so a point at depth d lies at world z =
        // d - 5. The expected values in the tests below build on this.
        Camera& camera = AddCamera(MakeObject("camera", Vector3f(0, 0, -5)));
        camera.SetFar(farClip);
        return camera;
    }

    QualitySettings* quality = nullptr;
};

TEST_F(ShadowCulling, ShadowDistanceIsTheNearerOfTheFarClipAndTheQualityLevel)
{
    // Both sides of the minimum are covered: a far clip of 10 is nearer than 40 and wins, while
    // with a far clip of 100 the level's 40 wins.
    SetShadows(40.0f, 1);
    EXPECT_FLOAT_EQ(10.0f, GetShadowDistance(MakeCamera(10.0f)));
    EXPECT_FLOAT_EQ(40.0f, GetShadowDistance(MakeCamera(100.0f)));
}

TEST_F(ShadowCulling, ShadowSphereOnlyWithAShadowProjection)
{
    Camera& camera = MakeCamera(100.0f);
    ShadowCullData data;
    // Projection 0 comes first, so the second call on the same data has to overwrite the "no
    // sphere" values: a zero center and a radius too large to exclude anything.
    SetShadows(40.0f, 0);
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    EXPECT_EQ(0, data.useSphereCulling);
    EXPECT_EQ(Vector3f(0, 0, 0), data.shadowCullCenter);
    EXPECT_FLOAT_EQ(1e15f, data.shadowCullRadius);

    SetShadows(40.0f, 1);
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    // k = 0.4 (1 - 60 / 180): the sphere sits k d in front of the camera.
    const float k = 0.4f * (1.0f - 60.0f / 180.0f);
    EXPECT_EQ(1, data.useSphereCulling);
    // With k = 0.2667 and a distance of 40 the center lies at z = -5 + 10.67 = 5.67 and the radius
    // is 29.33. The sphere's far side is then at z = 35, exactly the shadow distance in front of
    // the camera.
    EXPECT_NEAR(-5.0f + k * 40.0f, data.shadowCullCenter.z, 1e-4f);
    EXPECT_NEAR(0.0f, data.shadowCullCenter.x, 1e-5f);
    EXPECT_NEAR(40.0f * (1.0f - k), data.shadowCullRadius, 1e-4f);
    // The square is about 860, so a small error in the radius grows by a factor of about 59 here;
    // hence the wider tolerance.
    EXPECT_NEAR(data.shadowCullRadius * data.shadowCullRadius, data.shadowCullSquareRadius, 1e-1f);
    EXPECT_FLOAT_EQ(0.4f, data.farPlaneScale);
}

TEST_F(ShadowCulling, PlanesEndAtTheFarClipForCamerasAndAtTheShadowDistanceForShadows)
{
    SetShadows(40.0f, 1);
    // The far clip (100) is well beyond the shadow distance (40), so the two plane sets have to
    // differ in depth.
    Camera& camera = MakeCamera(100.0f);
    ShadowCullData data;
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    EXPECT_EQ(&camera, data.camera);
    EXPECT_NEAR(1.0f, data.viewDirection.z, 1e-6f);
    // This is the view direction dotted with the eye position: (0, 0, 1) and (0, 0, -5) give -5.
    EXPECT_NEAR(-5.0f, data.forwardDotEye, 1e-5f);
    // Depths on both sides of each limit: 0.1 falls short of the near plane for both sets, 39 and
    // 41 bracket the shadow distance, and 99 and 101 bracket the far clip. Only depth 41 and 99
    // tell the sets apart.
    const struct
    {
        float depth;
        bool inCamera, inShadows;
    } cases[] = {{0.1f, false, false}, {1.0f, true, true}, {39.0f, true, true}, {41.0f, true, false},
                 {99.0f, true, false}, {101.0f, false, false}};
    for (const auto& c : cases)
    {
        const Vector3f point(0, 0, -5.0f + c.depth);
        // Inside this loop the name camera means the flag, not the Camera declared above.
        bool camera = true, shadows = true;
        for (int i = 0; i < 6; ++i)
        {
            // The plane normals point inwards, so a point is inside only if none of its six
            // distances is negative.
            camera = camera && data.cameraCullPlanes[i].GetDistanceToPoint(point) >= 0.0f;
            shadows = shadows && data.shadowCullPlanes[i].GetDistanceToPoint(point) >= 0.0f;
        }
        EXPECT_EQ(c.inCamera, camera) << c.depth;
        EXPECT_EQ(c.inShadows, shadows) << c.depth;
    }
}

TEST_F(ShadowCulling, AnObliqueProjectionIsCulledWithTheCamerasStandardOne)
{
    Camera& camera = MakeCamera(100.0f);
    Matrix4x4f standard, expected;
    camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar(), standard);
    // The expected matrix is built before SetProjectionMatrix gives the camera a custom
    // projection.
    MultiplyMatrices4x4(standard, camera.GetWorldToCameraMatrix(), expected);

    // A clip plane folded into the projection's third row (a mirror's).
    Matrix4x4f oblique = standard;
    // A plain perspective has zeros in these two entries of the depth row. Other values tilt the
    // near and far planes, which marks the projection as oblique.
    oblique.Get(2, 0) = 0.3f;
    oblique.Get(2, 1) = -0.2f;
    camera.SetProjectionMatrix(oblique);
    ShadowCullData data;
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m_Data[i], data.worldToClip.m_Data[i], 1e-5f) << i;

    // A narrower plain perspective is kept as it is.
    Matrix4x4f narrow;
    // The 30 degree angle makes this matrix differ from the camera's standard one, so the check
    // below would fail if every custom projection were replaced.
    narrow.SetPerspective(30.0f, 1.0f, camera.GetNear(), camera.GetFar());
    camera.SetProjectionMatrix(narrow);
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    Matrix4x4f kept;
    MultiplyMatrices4x4(narrow, camera.GetWorldToCameraMatrix(), kept);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(kept.m_Data[i], data.worldToClip.m_Data[i], 1e-5f) << i;
}

TEST_F(ShadowCulling, LightsOutsideTheCameraFrustumOrBeyondItsFarClipAreNotVisible)
{
    Camera& camera = MakeCamera(20.0f);
    // The frustum runs from the camera at z = -5 to z = 15. The point light behind reaches only
    // from z = -30 to -10. Both spots stand at z = 22 with range 10, so their spheres reach back
    // to z = 12; turned by 180 degrees the cone covers 22 down to 12 and enters the frustum,
    // otherwise it covers 22 to 32 and misses it.
    const struct
    {
        const char* name;
        int type;
        Vector3f position;
        Vector3f euler;
        bool visible;
    } cases[] = {
        {"point in front", kLightPoint, Vector3f(0, 0, 5), Vector3f(0, 0, 0), true},
        {"point behind", kLightPoint, Vector3f(0, 0, -20), Vector3f(0, 0, 0), false},
        // The spot's sphere reaches into the frustum, its cone starts past the far clip.
        {"spot facing away", kLightSpot, Vector3f(0, 0, 22), Vector3f(0, 0, 0), false},
        {"spot facing the camera", kLightSpot, Vector3f(0, 0, 22), Vector3f(0, 180, 0), true},
    };
    LightManager& lights = settings->GetLightManager();
    for (const auto& c : cases)
    {
        Ordel::GameObject& go = MakeObject(c.name, c.position);
        go.GetTransformPtr()->SetLocalEulerAngles(c.euler);
        Light& light = AddLight(go);
        light.SetType(c.type);
        light.SetRange(10.0f);
        light.SetSpotAngle(30.0f);
        ShadowCullData data;
        CalculateShadowCullData(camera, camera.GetPosition(), data);
        lights.StartCullingLights(data);
        // A culled light stays in the list with its visible flag cleared, so the size is 1 in
        // every case.
        ASSERT_EQ(1u, lights.GetVisibleLights().size()) << c.name;
        EXPECT_EQ(c.visible, lights.GetVisibleLights()[0].visible != 0) << c.name;
        lights.EndCullingLights();
        // Disabling the light keeps it out of the next case, where index 0 must be the new light.
        light.SetEnabled(false);
    }
}

TEST_F(ShadowCulling, ProbeLitObjectsTakeAutoLightsFromTheProbesUnlessLightmapsAreDual)
{
    TestQuadRenderer& quad = AddQuad(MakeObject("quad"));
    quad.drawGeometry = false;
    quad.SetUseLightProbes(true);
    CulledRenderer node;
    node.renderer = &quad;
    node.transformInfo = quad.GetTransformInfo();
    node.lodFade = 0.999f;
    node.sceneHandle = -1;

    // One probe cell around the quad, every coefficient 1.
    LightProbeSet probes;
    probes.positions = {Vector3f(-5, -5, -5), Vector3f(5, -5, -5), Vector3f(0, 5, -5), Vector3f(0, 0, 5)};
    // All four probes hold the same values, so the blended result does not depend on where in the
    // cell the quad sits.
    probes.coefficients.assign(4 * 27, 1.0f);
    probes.hullRays.assign(4, Vector3f(0, 0, 0));
    LightProbeTetrahedron cell = {{0, 1, 2, 3}, {-1, -1, -1, -1}, {}};
    probes.tetrahedra.push_back(cell);
    SetCurrentLightProbes(&probes);

    // An auto directional light (the main light) and an auto point light,
    // both baked into the probes; a real-time point light.
    Light& sun = AddLight(MakeObject("sun"));
    sun.SetType(kLightDirectional);
    Light& lamp = AddLight(MakeObject("lamp", Vector3f(0, 0, -1)));
    lamp.SetRange(5.0f);
    Light& torch = AddLight(MakeObject("torch", Vector3f(0, 0.5f, -1)));
    torch.SetRange(5.0f);
    for (Light* baked : {&sun, &lamp})
        baked->SetLightmapping(kLightmappingAuto, true);
    LightManager& lights = settings->GetLightManager();
    // The main light is chosen after the types and lightmapping modes are set. The assertion
    // proves that the sun was chosen, so a null mainLight below means it was dropped for this
    // object.
    lights.RecalculateMainLight();
    ASSERT_EQ(&sun, lights.GetMainLight());

    // With black ambient light, a positive sh[0] can only come from the probes.
    const float ambient[3] = {0, 0, 0};
    for (bool dual : {false, true})
    {
        lights.StartCullingLights(SeeEverything(Vector3f(0, 0, -10)));
        MemoryBlock out, scratch;
        const size_t offset = lights.FindForwardLights(node, 0, false, dual, false, 4, false, ambient, out, scratch);
        // The call returns an offset into out, and the block is read in place, so out must stay
        // alive and unchanged while block is in use.
        const ForwardLightsBlock& block = *static_cast<const ForwardLightsBlock*>(out.At(offset));
        if (dual)
        {
            // Dual lightmaps: the auto lights are lights again.
            EXPECT_EQ(&sun, block.mainLight);
            // The lamp and the torch; the sun is reported as mainLight and is not counted here.
            EXPECT_EQ(2, block.pixelCount);
        }
        else
        {
            EXPECT_EQ(nullptr, block.mainLight);
            // An assertion rather than an expectation, because the next line reads the first
            // entry.
            ASSERT_EQ(1, block.pixelCount);
            EXPECT_EQ(&torch, block.GetLights()[0]);
        }
        // Either way the probes add their light.
        EXPECT_GT(block.sh[0], 0.5f);
        lights.EndCullingLights();
    }
}
} // namespace
