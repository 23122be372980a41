// Drawing of mesh renderers, singly and in batches. Kept apart from the
// transform code: the device's and the transform's headers both define the
// transform-kind bits.

#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <bitset>

bool DrawMeshSubMesh(const VertexChannelBindings& bindings, Mesh& mesh, int subMesh)
{
	if (mesh.GetSubMeshCount() == 0)
		return false;
	std::uint32_t lacking = 0;
	VBO* vbo = mesh.GetSharedVBO(bindings.sourceMask, lacking);
	if (!vbo)
		return false;
	// With 3 sub-meshes, 5 becomes 2 and -1 becomes 0; the count was checked above, so the upper
	// bound is never negative.
	const SubMesh& s = mesh.GetSubMesh(std::max(0, std::min(subMesh, mesh.GetSubMeshCount() - 1)));
	if (s.indexCount == 0)
		return false;
	vbo->DrawSubset(bindings, (int)s.firstByte, (int)s.indexCount, s.isTriStrip ? 1 : 0, (int)s.triangleCount, (int)s.firstVertex,
		(int)s.vertexCount, lacking);
	return true;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& bindings)
{
	Mesh* mesh = GetMeshForRendering();
	if (!mesh)
		return;
	// Custom property values reach the draw through the material the render
	// loop sets up (Renderer::ApplyCustomProperties).
	DrawMeshSubMesh(bindings, *mesh, subsetIndex);
}

namespace
{
// What one entry resolves to during a RenderMultiple call. A null mesh marks an entry with nothing
// to draw, and subMesh is then null too; vbo can be null by itself. The pointers are borrowed.
struct ItemState
{
	MeshRenderer* renderer = nullptr;
	Mesh* mesh = nullptr;
	const SubMesh* subMesh = nullptr;
	VBO* vbo = nullptr;
	std::uint32_t lacking = 0;
	// Read with the mesh: the runs below compare it for every item, and by
	// then a long list's first renderers are out of the cache.
	int staticBatchKey = 0;
};

// GetMeshForRendering may rebuild the renderer's scaled copy here. If a renderer occurs twice in
// the list, the second call finds the scale flag cleared and returns the same mesh, so sub-mesh
// pointers taken earlier still hold.
ItemState PrepareItem(const BatchRenderer::Entry& item, std::uint32_t channels)
{
	ItemState s;
	// Entries of a mesh renderer run hold mesh renderers only.
	s.renderer = static_cast<MeshRenderer*>(item.renderer);
	s.mesh = s.renderer ? s.renderer->GetMeshForRendering() : nullptr;
	if (!s.mesh || s.mesh->GetSubMeshCount() == 0)
	{
		s.mesh = nullptr;
		return s;
	}
	s.subMesh = &s.mesh->GetSubMesh(std::max(0, std::min(item.subsetIndex, s.mesh->GetSubMeshCount() - 1)));
	s.vbo = s.mesh->GetSharedVBO(channels, s.lacking);
	s.staticBatchKey = s.renderer->GetStaticBatchKey();
	return s;
}

bool DynamicBatchingEnabled()
{
	// Without build settings (tools, tests) the player default applies: on.
	BuildSettings* settings = GetBuildSettingsPtr();
	return !settings || settings->enableDynamicBatching;
}

void DrawSingle(const BatchRenderer::Entry& item, const ItemState& s, const VertexChannelBindings& bindings)
{
	if (!s.mesh || !s.vbo)
		return;
	GetGfxDevice().SetWorldMatrixWithKind(item.matrix.m_Data, item.transformKind);
	if (s.subMesh->indexCount == 0)
		return;
	s.vbo->DrawSubset(bindings, (int)s.subMesh->firstByte, (int)s.subMesh->indexCount, s.subMesh->isTriStrip ? 1 : 0,
		(int)s.subMesh->triangleCount, (int)s.subMesh->firstVertex, (int)s.subMesh->vertexCount, s.lacking);
}
} // namespace

// Resolves the entries first, then walks them in order, growing a run from each starting entry
// while the next one is compatible. A run of two or more can go out as one static or dynamic
// batch; the rest falls through to single draws at the bottom. Just neighbours are merged, so the
// draw order is kept.
void MeshRenderer::RenderMultiple(const BatchRenderer::Entry* items, int count, const VertexChannelBindings& bindings)
{
	GfxDevice& device = GetGfxDevice();
	const std::uint32_t channels = bindings.sourceMask;
	// The number of set bits is the factor in the per-mesh vertex limit: 3 channels allow 300
	// vertices under the limit of 900, 4 allow 225.
	const int channelCount = (int)std::bitset<32>(channels).count();
	const int staticCapacity = GfxDevice::GetMaxStaticBatchIndices();

	// Kept from call to call: a steady frame allocates nothing here.
	static std::vector<ItemState> states;
	// Successive calls share the vector, so calls must not overlap.
	states.resize((size_t)count);
	for (int i = 0; i < count; ++i)
		states[(size_t)i] = PrepareItem(items[i], channels);

	int i = 0;
	while (i < count)
	{
		const BatchRenderer::Entry& first = items[i];
		const ItemState& s0 = states[i];
		int end = i + 1;
		// This test has to come before s0.subMesh is read, which is null without a mesh.
		// DrawSingle returns at once for such an entry.
		if (!s0.mesh || !s0.vbo)
		{
			DrawSingle(first, s0, bindings);
			i = end;
			continue;
		}
		// Adds one to the first item's index count and three to each further one's: three items of
		// 36 indices give 37, 76 and 115.
		int indexTotal = (int)s0.subMesh->indexCount + 1;
		const int key = s0.staticBatchKey;
		if (key != 0)
		{
			// Static items must agree in key, buffer, primitive type and transform kind, since the
			// whole run is drawn from s0's buffer with the first item's matrix.
			while (end < count)
			{
				const ItemState& s = states[end];
				if (!s.mesh || !s.vbo || indexTotal + (int)s.subMesh->indexCount + 3 > staticCapacity ||
					s.staticBatchKey != key || s.subMesh->isTriStrip != s0.subMesh->isTriStrip ||
					s.vbo != s0.vbo || items[end].transformKind != first.transformKind || s.lacking != s0.lacking)
					break;
				indexTotal += (int)s.subMesh->indexCount + 3;
				++end;
			}
			// The batch is built from the mesh's index data in memory; if that is empty, the run
			// is drawn item by item below.
			if (end - i >= 2 && !s0.mesh->GetIndexBuffer().empty())
			{
				const bool strips = s0.subMesh->isTriStrip != 0;
				device.BeginStaticBatching(bindings, strips);
				// Starts inverted so that the first item sets both ends. The end is exclusive:
				// vertices 100 to 149 and 300 to 319 give 100 and 320.
				std::uint32_t rangeBegin = 0xFFFFFFFFu, rangeEnd = 0;
				for (int k = i; k < end; ++k)
				{
					const ItemState& s = states[k];
					device.StaticBatchMesh((int)s.subMesh->firstVertex, (int)s.subMesh->vertexCount,
						reinterpret_cast<const std::uint16_t*>(s.mesh->GetIndexBuffer().data()), (int)s.subMesh->firstByte,
						(int)s.subMesh->indexCount);
					rangeBegin = std::min(rangeBegin, s.subMesh->firstVertex);
					rangeEnd = std::max(rangeEnd, s.subMesh->firstVertex + s.subMesh->vertexCount);
				}
				device.EndStaticBatching(*s0.vbo, first.matrix, first.transformKind, (int)rangeBegin, (int)rangeEnd, s0.lacking);
				device.EndBatchingPass();
				i = end;
				continue;
			}
		}
		else if (s0.lacking == 0 && DynamicBatchingEnabled() &&
			(int)s0.subMesh->vertexCount * channelCount <= kDynamicBatchingMaxVertexChannels && indexTotal <= kDynamicBatchingMaxIndices)
		{
			// Items here may come from different meshes, as each hands over its own vertices and
			// matrix; equal channel sets let one vertex layout serve the run.
			const std::uint32_t available = s0.mesh->GetAvailableChannels();
			int vertexTotal = (int)s0.subMesh->vertexCount;
			while (end < count)
			{
				const ItemState& s = states[end];
				if (!s.mesh || !s.vbo || s.mesh->GetAvailableChannels() != available || s.staticBatchKey != 0 ||
					(int)s.subMesh->vertexCount * channelCount > kDynamicBatchingMaxVertexChannels ||
					indexTotal + (int)s.subMesh->indexCount + 3 > kDynamicBatchingMaxIndices ||
					s.subMesh->isTriStrip != s0.subMesh->isTriStrip || items[end].transformKind != first.transformKind || s.lacking != s0.lacking)
					break;
				indexTotal += (int)s.subMesh->indexCount + 3;
				vertexTotal += (int)s.subMesh->vertexCount;
				++end;
			}
			// The device may keep tangent-using passes out of dynamic batching;
			// this device has no such restriction.
			if (end - i >= 2)
			{
				const bool strips = s0.subMesh->isTriStrip != 0;
				device.BeginBatchingPass();
				device.BeginDynamicBatching(bindings, available, vertexTotal, indexTotal, strips);
				int triangles = 0;
				for (int k = i; k < end; ++k)
				{
					const ItemState& s = states[k];
					VertexSourceData vertices;
					std::uint32_t lacking = 0;
					s.mesh->FillVertexBufferData(vertices, available, lacking);
					IndexSourceData indices;
					s.mesh->GetIndexBufferData(indices);
					device.DynamicBatchMesh(items[k].matrix, vertices, (int)s.subMesh->firstVertex, (int)s.subMesh->vertexCount, indices.indices,
						(int)s.subMesh->firstByte, (int)s.subMesh->indexCount);
					triangles += (int)s.subMesh->triangleCount;
				}
				device.SetInverseScale(1.0f);
				device.EndDynamicBatching(first.transformKind == 2 ? 4 : first.transformKind, triangles);
				device.EndBatchingPass();
				i = end;
				continue;
			}
		}
		// Reached by runs of one and by static runs without index data. end is at least i + 1, so
		// the walk always moves on.
		for (int k = i; k < end; ++k)
			DrawSingle(items[k], states[k], bindings);
		i = end;
	}
}
