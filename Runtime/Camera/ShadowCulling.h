#pragma once

// The per-camera culling data every render loop prepares once: the camera's
// matrices, position and view direction, its frustum planes and those of the
// shadow range, the shadow distance and the shadow cull sphere. Light culling
// reads the camera, position, view direction and frustum planes. This player
// draws no real-time shadows; the shadow part only bounds the data.

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;

struct ShadowCullData
{
    Camera* camera;
    Matrix4x4f clipToWorld;
    Matrix4x4f worldToClip;
    Vector3f eyePosition;
    Vector3f viewDirection;        // the camera's forward axis
    float viewWidth, viewHeight;   // the camera's pixel size
    float layerCullDistances[32];
    bool layerCullSpherical;
    float forwardDotEye;           // distance term of the plane through the camera
    Plane cameraCullPlanes[6];     // far plane at the camera's far clip
    Plane shadowCullPlanes[6];     // far plane at the shadow distance
    Vector3f shadowCullCenter;
    float shadowCullRadius;
    float shadowCullSquareRadius;
    int useSphereCulling;
    float shadowDistance;
    float projectionNear;
    float projectionFar;
    float farPlaneScale;           // shadow distance / far
};

// The smaller of the camera's far clip and the quality level's shadow distance.
float GetShadowDistance(const Camera& camera);
// With a shadow projection other than 0 in the quality level: a sphere k d in
// front of the camera of radius d (1 - k), d the shadow distance and
// k = 0.4 (1 - fov / 180); false (nothing written) otherwise.
bool CalculateShadowSphere(const Camera& camera, float shadowDistance, Vector3f& centre, float& radius);
// Fills the data for the camera seen from `position`. A projection that is not
// a plain perspective from the camera (an oblique one, say) gives way to the
// implicit projection the camera would build from its near and far planes.
void CalculateShadowCullData(Camera& camera, const Vector3f& position, ShadowCullData& out);
