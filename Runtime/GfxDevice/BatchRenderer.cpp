/*
 * Queues mergeable draws and sends them out together once the channels or the run function change.
 * Flush draws a lone entry directly and hands longer runs to the pending run function. Entries
 * keep plain pointers to their renderers, and the channel set is also held by pointer, so both
 * must live until the next Flush. Draws still queued after the last Add need a final Flush.
 */
#include "Runtime/GfxDevice/BatchRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{

void DrawAtOnce(BatchDrawable& renderer, int subsetIndex, const VertexChannelBindings& channels, const Matrix4x4f& matrix, int transformKind)
{
	GetGfxDevice().SetWorldMatrixWithKind(matrix.m_Data, transformKind);
	renderer.Render(subsetIndex, channels);
}

} // namespace

BatchRenderer::BatchRenderer()
	: m_PendingChannels(nullptr)
	, m_PendingRun(nullptr)
{
	m_Entries.reserve(128);
}

void BatchRenderer::Add(BatchDrawable* renderer, int subsetIndex, const VertexChannelBindings* channels, const Matrix4x4f& matrix, int transformKind)
{
	if (!renderer || !channels)
		return;
	const GfxDevice& device = GetGfxDevice();
	// Generated texture coordinates read the object's own positions or
	// normals, which a merged batch no longer has in object space.
	const RunFunction run = !device.IsPositionRequiredForTexGenAnyUnit() && !device.IsNormalRequiredForTexGenAnyUnit() &&
		!channels->IsEmpty() ? renderer->GetBatchRunFunction() : nullptr;
	// Channel sets are compared by address, so an equal set stored elsewhere still starts a new
	// run.
	if (channels != m_PendingChannels || (run != nullptr && run != m_PendingRun && !m_Entries.empty()))
		Flush();
	m_PendingChannels = channels;
	if (run != nullptr)
	{
		m_PendingRun = run;
		m_Entries.push_back(Entry{ matrix, renderer, subsetIndex, transformKind });
	}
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
		m_PendingRun(m_Entries.data(), (int)m_Entries.size(), *m_PendingChannels);
	// With the channels forgotten, the next Add flushes again, harmlessly, on an empty list.
	m_Entries.clear();
	m_PendingChannels = nullptr;
	m_PendingRun = nullptr;
}
