#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <vector>

class BaseRenderer;
struct VertexChannelBindings;

// Collects the consecutive draws of a render loop. Runs of mesh renderers
// drawn with one channel set go to the mesh batching code together
// (MeshRenderer::RenderMultiple, which merges what it can through the
// device's static and dynamic batching); every other draw is made at once.
class BatchRenderer
{
public:
	BatchRenderer();

	// Draws or collects one subset of a renderer. A different channel set
	// than the pending one flushes first.
	void Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelBindings* channels, const Matrix4x4f& matrix, int transformKind);
	// Draws what is pending and forgets the channel set.
	void Flush();

	int GetPendingCount() const { return (int)m_Entries.size(); }

	struct Entry
	{
		Matrix4x4f matrix;
		BaseRenderer* renderer;
		int subsetIndex;
		int transformKind;
	};

private:
	const VertexChannelBindings* m_PendingChannels;
	std::vector<Entry> m_Entries;
};
