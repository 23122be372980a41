#include "Runtime/GfxDevice/BatchRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{

// The items handed to the mesh batching code; kept between flushes so that
// a frame allocates nothing once warmed up. Render loops run on the main thread.
std::vector<MeshRenderer::BatchItem>& BatchItems()
{
	static std::vector<MeshRenderer::BatchItem> items;
	return items;
}

void DrawAtOnce(BaseRenderer& renderer, int subsetIndex, const VertexChannelBindings& channels, const Matrix4x4f& matrix, int transformKind)
{
	GetGfxDevice().SetWorldMatrixWithKind(matrix.m_Data, transformKind);
	renderer.Render(subsetIndex, channels);
}

} // namespace

BatchRenderer::BatchRenderer()
	: m_PendingChannels(nullptr)
{
	m_Entries.reserve(128);
}

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelBindings* channels, const Matrix4x4f& matrix, int transformKind)
{
	if (!renderer || !channels)
		return;
	if (channels != m_PendingChannels)
		Flush();
	m_PendingChannels = channels;

	const GfxDevice& device = GetGfxDevice();
	// Generated texture coordinates read the object's own positions or
	// normals, which a merged batch no longer has in object space.
	const bool batchable = !device.IsPositionRequiredForTexGenAnyUnit() && !device.IsNormalRequiredForTexGenAnyUnit() &&
		!channels->IsEmpty() && dynamic_cast<MeshRenderer*>(renderer) != nullptr;
	if (batchable)
		m_Entries.push_back(Entry{ matrix, renderer, subsetIndex, transformKind });
	else
		DrawAtOnce(*renderer, subsetIndex, *channels, matrix, transformKind);
}

void BatchRenderer::Flush()
{
	if (m_Entries.size() == 1)
	{
		const Entry& e = m_Entries[0];
		DrawAtOnce(*e.renderer, e.subsetIndex, *m_PendingChannels, e.matrix, e.transformKind);
	}
	else if (m_Entries.size() > 1)
	{
		std::vector<MeshRenderer::BatchItem>& items = BatchItems();
		items.clear();
		for (const Entry& e : m_Entries)
			items.push_back(MeshRenderer::BatchItem{ e.matrix, static_cast<MeshRenderer*>(e.renderer), e.subsetIndex, e.transformKind });
		MeshRenderer::RenderMultiple(items.data(), (int)items.size(), *m_PendingChannels);
	}
	m_Entries.clear();
	m_PendingChannels = nullptr;
}
