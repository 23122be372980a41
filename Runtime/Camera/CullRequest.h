#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

// One camera's view as culling needs it.
struct CullRequest
{
    enum
    {
        kMaxPlanes = 10,
        kPlaneLeft = 0,
        kPlaneRight,
        kPlaneBottom,
        kPlaneTop,
        kPlaneNear,
        kPlaneFar
    };
    enum LayerCullMode
    {
        kLayerCullNone = 0,
        kLayerCullPlanar = 1,     // a layer distance is the distance term of a far-normal plane
        kLayerCullSpherical = 2   // a layer distance is a radius around the camera, 0 = no limit
    };

    Vector3f lodPosition;
    float fieldOfView;            // degrees
    float orthoSize;
    int pixelHeight;
    Plane planes[kMaxPlanes];     // left, right, bottom, top, near, far, extra
    int planeCount;
    UInt32 cullingMask;
    float layerCullDistances[32];
    int layerCullMode;
    UInt8 isOrthographic;
    UInt8 useOcclusion;
    const UInt8* lodMasks;        // set by scene culling for its duration
    void* occlusionWorkMemory;    // set by scene culling for its duration
    Matrix4x4f worldToClip;
    Vector3f position;

    CullRequest()
        : lodPosition(0, 0, 0), fieldOfView(60.0f), orthoSize(5.0f), pixelHeight(0), planeCount(0),
          cullingMask(0xFFFFFFFFu), layerCullMode(kLayerCullNone), isOrthographic(0), useOcclusion(0),
          lodMasks(nullptr), occlusionWorkMemory(nullptr), position(0, 0, 0)
    {
        for (float& d : layerCullDistances)
            d = 0.0f;
        worldToClip.SetIdentity();
    }
};

// The six planes (left, right, bottom, top, near, far) of a world-to-clip
// matrix, normalised, pointing inwards.
void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[6]);
