#pragma once

// A one-frame renderer with no component behind it, queued on a camera's list
// or the scene's. Lists own their entries (null entries are allowed); blocks
// come from one process-wide pool.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Utilities/dynamic_array.h"

class IntermediateRenderer : public BaseRenderer
{
public:
    // Size of one pool block; every intermediate renderer class must fit.
    enum { kPoolBlockSize = 512 };

    IntermediateRenderer(RendererKind kind, const Matrix4x4f& matrix, const AABB& localBounds,
                         PPtr<Ordel::Material> material, int layer);
    ~IntermediateRenderer() override;

    static void* operator new(size_t size);
    static void operator delete(void* p);

    void UpdateTransformInfo() override;
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Ordel::Material> GetMaterial(int index) const override;

    // Its own entry, tested against each cull, never stored in the scene's arrays.
    SceneEntry& GetSceneEntry() { return m_SceneEntry; }

protected:
    PPtr<Ordel::Material> m_Material;
    int m_Layer;
    SceneEntry m_SceneEntry;
};

typedef dynamic_array<IntermediateRenderer*> IntermediateRendererList;

// Deletes every non-null entry from `first` on, then sizes the list to
// `first` (growing it with null entries when it was shorter).
void ClearIntermediateRenderers(IntermediateRendererList& list, size_t first = 0);
// Blocks handed out by the pool (tests).
size_t GetIntermediateRendererPoolAllocationCount();
