/*
 * Collects what culling needs to know about one camera: its matrices, two sets of six planes, a
 * bounding sphere and the per-layer distances. CalculateShadowCullData drives the work. It takes
 * the shadow distance first, because the shadow set's far plane and the sphere are built from it,
 * and settles the matrices before the side planes are extracted from them. Both helpers look up
 * the quality level themselves and have a fallback for when there is none.
 */
#include "Runtime/Camera/ShadowCulling.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/GameCode/QualitySettings.h"

#include <algorithm>
#include <cstring>

namespace
{
// Null means no settings object or an empty level list, so callers test the result before reading
// a level.
const QualitySettings::QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr && quality->GetQualitySettingsCount() > 0 ? &quality->GetCurrent() : nullptr;
}

// A clip-cube corner in world space.
Vector3f ClipToWorld(const Matrix4x4f& clipToWorld, float x, float y, float z)
{
    Vector3f out;
    if (!clipToWorld.PerspectiveMultiplyPoint3(Vector3f(x, y, z), out))
        out = clipToWorld.MultiplyPoint3(Vector3f(x, y, z));
    return out;
}

// Whether the projection seen through the four frustum edges is a plain
// perspective from the camera position: each far corner lies where the
// camera's ray through the near corner reaches the far distance.
bool IsPlainPerspectiveFrom(const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearDistance, float farDistance)
{
    // By similar triangles the far corner is far / near times as distant from the eye as the near
    // one: 0.5 and 100 give 200. A near distance of zero or less skips the division.
    const float scale = nearDistance > 0.0f ? farDistance / nearDistance : 0.0f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        const Vector3f n = ClipToWorld(clipToWorld, c[0], c[1], -1.0f);
        const Vector3f f = ClipToWorld(clipToWorld, c[0], c[1], 1.0f);
        const Vector3f p = eye + (n - eye) * scale;
        // Both sides are squared, so 0.01 tolerates a miss of a tenth of the edge's length.
        if (SqrMagnitude(p - f) > 0.01f * SqrMagnitude(f - n))
            return false;
    }
    return true;
}
} // namespace

float GetShadowDistance(const Camera& camera)
{
    const QualitySettings::QualitySetting* level = CurrentQuality();
    const float distance = level != nullptr ? level->shadowDistance : camera.GetFar();
    return std::min(camera.GetFar(), distance);
}

bool CalculateShadowSphere(const Camera& camera, float shadowDistance, Vector3f& centre, float& radius)
{
    const QualitySettings::QualitySetting* level = CurrentQuality();
    if (level == nullptr || level->shadowProjection == 0)
        return false;
    // A 60 degree view gives k of about 0.267: at distance 30 the centre lies 8 ahead and the
    // radius is 22. The sphere's far end is at k d + d (1 - k) = d, exactly the shadow distance.
    const float k = 0.4f * (1.0f - std::min(std::max(camera.GetFov() / 180.0f, 0.0f), 1.0f));
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    centre = camera.GetPosition() + cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, -k * shadowDistance));
    radius = shadowDistance * (1.0f - k);
    return true;
}

void CalculateShadowCullData(Camera& camera, const Vector3f& position, ShadowCullData& out)
{
    out.camera = &camera;
    out.eyePosition = position;
    out.viewDirection = camera.GetForward();
    out.shadowDistance = GetShadowDistance(camera);
    out.projectionNear = camera.GetNear();
    out.projectionFar = camera.GetFar();
    out.farPlaneScale = out.projectionFar > 0.0f ? out.shadowDistance / out.projectionFar : 0.0f;
    const Rectf pixels = camera.GetPixelRect();
    out.viewWidth = pixels.width;
    out.viewHeight = pixels.height;

    MultiplyMatrices4x4(camera.GetProjectionMatrix(), camera.GetWorldToCameraMatrix(), out.worldToClip);
    Matrix4x4f::Invert(out.worldToClip, out.clipToWorld);
    if (!IsPlainPerspectiveFrom(out.clipToWorld, position, out.projectionNear, out.projectionFar))
    {
        Matrix4x4f standard;
        camera.GetImplicitProjectionMatrix(out.projectionNear, out.projectionFar, standard);
        MultiplyMatrices4x4(standard, camera.GetWorldToCameraMatrix(), out.worldToClip);
        Matrix4x4f::Invert(out.worldToClip, out.clipToWorld);
    }

    // Near: through the camera along the view, moved out by the near
    // distance; far: facing back, at the shadow distance.
    ExtractProjectionPlanes(out.worldToClip, out.shadowCullPlanes);
    out.forwardDotEye = Dot(out.viewDirection, position);
    // With a view direction of length 1, a point t ahead of the eye scores t - near on this plane
    // and shadowDistance - t on the next, so points inside score positive.
    out.shadowCullPlanes[4] = Plane(out.viewDirection, -(out.forwardDotEye + out.projectionNear));
    out.shadowCullPlanes[5] = Plane(-out.viewDirection, out.forwardDotEye + out.shadowDistance);
    std::copy(out.shadowCullPlanes, out.shadowCullPlanes + 6, out.cameraCullPlanes);
    out.cameraCullPlanes[5].distance = out.projectionFar + out.forwardDotEye;

    out.shadowCullCenter = Vector3f(0.0f, 0.0f, 0.0f);
    // These defaults stay when there is no sphere; the square, 1e30, still fits a float.
    out.shadowCullRadius = 1e15f;
    out.useSphereCulling = CalculateShadowSphere(camera, out.shadowDistance, out.shadowCullCenter, out.shadowCullRadius);
    out.shadowCullSquareRadius = out.shadowCullRadius * out.shadowCullRadius;

    std::memcpy(out.layerCullDistances, camera.GetLayerCullDistances(), sizeof(out.layerCullDistances));
    out.layerCullSpherical = camera.GetLayerCullSpherical();
}
