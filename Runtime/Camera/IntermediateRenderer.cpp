/*
 * Gives short-lived renderers a matrix, bounds and one material directly and allocates them from a
 * shared block pool. The constructor marks transform and bounds dirty, UpdateTransformInfo derives
 * the world bounds, and ClearIntermediateRenderers deletes list entries, which returns their
 * blocks.
 */
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Utilities/LogAssert.h"

#include <new>

namespace
{
MemoryPool& GetPool()
{
    static MemoryPool pool("IntermediateRenderer", IntermediateRenderer::kPoolBlockSize, 65536, kMemRenderer);
    return pool;
}
} // namespace

IntermediateRenderer::IntermediateRenderer(RendererKind kind, const Matrix4x4f& matrix, const AABB& localBounds,
                                           PPtr<Ordel::Material> material, int layer)
    : BaseRenderer(kind), m_Material(material), m_Layer(layer), m_SceneEntry(this, layer)
{
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.localAABB = localBounds;
    m_TransformDirty = 1;
    m_BoundsDirty = 1;
}

IntermediateRenderer::~IntermediateRenderer() {}

void* IntermediateRenderer::operator new(size_t size)
{
    // Derived classes inherit this operator, so one that outgrows a block fails here instead of
    // writing past its end.
    if (size > kPoolBlockSize)
        throw std::bad_alloc();
    void* p = GetPool().Allocate(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void IntermediateRenderer::operator delete(void* p)
{
    GetPool().Deallocate(p);
}

void IntermediateRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.invScale = 1.0f;
    info.transformType = 1;
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
}

PPtr<Ordel::Material> IntermediateRenderer::GetMaterial(int index) const
{
    return index == 0 ? m_Material : PPtr<Ordel::Material>();
}

void ClearIntermediateRenderers(IntermediateRendererList& list, size_t first)
{
    // Deleting a null entry does nothing, so gaps in the list need no test. Deleted pointers stay
    // in the list until the resize.
    for (size_t i = first; i < list.size(); ++i)
        delete list[i];
    list.resize(first, nullptr);
}

size_t GetIntermediateRendererPoolAllocationCount()
{
    return GetPool().GetAllocationCount();
}
