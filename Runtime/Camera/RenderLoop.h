#pragma once

// The render-loop context of a camera: its culled renderers turned into
// render objects (one per material slot), split into opaque and transparent
// lists and drawn by the forward or the vertex-lit loop.

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

class Camera;
class Shader;
namespace Ordel
{
class Material;
}

struct RenderObject
{
    Ordel::Material* material;
    SInt16 queue;
    SInt16 subsetIndex;
    SInt16 materialIndex;
    SInt16 lightmapIndex;
    int staticBatchIndex;
    float sortDistance;
    float viewDepth;
    CulledRenderer* visibleNode;
    Shader* shader;
};

typedef dynamic_array<RenderObject> RenderObjectList;

// The pass list and per-object data of the forward and vertex-lit loops.
struct PassLoop
{
    struct ObjectData
    {
        float invScale;
        float lodFade;
        size_t lightBlockOffset;
        int subShaderIndex;
    };
    struct PassEntry
    {
        int objectIndex;
        UInt32 key;
    };
    dynamic_array<ObjectData> objects{ kMemRenderer };
    dynamic_array<PassEntry> passes{ kMemRenderer };
    MemoryBlock lightBlocks;
    MemoryBlock scratch;
    // Collects consecutive draws sharing one pass set-up; the loop flushes
    // it whenever the set-up changes or anything else touches device state.
    BatchRenderer batch;
};

struct RenderLoop
{
    explicit RenderLoop(Camera& camera) : camera(&camera) {}

    Camera* camera;
    Matrix4x4f worldToCamera;
    Vector3f cameraPosition;
    // Computed once per render; light culling reads it.
    ShadowCullData shadowCullData;
    UInt8 sortByViewDepth = 0;
    UInt8 skipQueueCallbacks = 0;
    int queueBegin = 0;
    int queueEnd = 0;
    RenderObjectList opaque{ kMemRenderer };
    RenderObjectList transparent{ kMemRenderer };
    ImageFilters imageFilters;
    PassLoop forward;
    PassLoop vertexLit;
};

// Fills the render-object lists from the culled list and draws them with the
// loop of the rendering path (0 vertex lit, 1 forward, 2 logs an error).
void DoRenderLoop(RenderLoop& loop, int renderingPath, CulledRendererList& culled, bool skipQueueCallbacks);
// The first step of DoRenderLoop: the per-render copy of the camera's matrices
// and the render-object lists (no device calls).
void BuildRenderObjects(RenderLoop& loop, CulledRendererList& culled, bool skipQueueCallbacks);
void RunForwardLoop(RenderLoop& loop, RenderObjectList& list, bool opaque);
void RunVertexLitLoop(RenderLoop& loop, RenderObjectList& list, bool opaque);
// Draws the culled list with a replacement shader: for each object, the
// replacement sub-shader whose tag value matches the material's shader (or
// the first sub-shader without a tag).
void RenderReplacementShader(RenderLoop& loop, CulledRendererList& culled, Shader& shader, const std::string& tag);

void SetObjectMatrix(const Matrix4x4f& matrix, int transformKind);
// Soft vegetation of the quality level in bit 0.
int GetCurrentRenderOptions();
