#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <vector>

struct VertexChannelBindings;
class BatchDrawable;

// Collects the consecutive draws of a render loop. Runs of draws whose
// renderers merge (mesh renderers: BatchDrawable::GetBatchRunFunction) and
// that share one channel set go to their run function together, which merges
// what it can through the device's static and dynamic batching; every other
// draw is made at once.
class BatchRenderer
{
public:
	BatchRenderer();

	// Draws or collects one subset of a renderer. A different channel set
	// or kind of run than the pending one flushes first.
	void Add(BatchDrawable* renderer, int subsetIndex, const VertexChannelBindings* channels, const Matrix4x4f& matrix, int transformKind);
	// Draws what is pending and forgets the channel set.
	void Flush();

	int GetPendingCount() const { return (int)m_Entries.size(); }

	struct Entry
	{
		Matrix4x4f matrix;
		BatchDrawable* renderer;
		int subsetIndex;
		int transformKind;
	};
	// Draws a run of pending entries with one channel set, merging what it can.
	typedef void (*RunFunction)(const Entry* entries, int count, const VertexChannelBindings& channels);

private:
	const VertexChannelBindings* m_PendingChannels;
	RunFunction m_PendingRun;
	std::vector<Entry> m_Entries;
};

// A renderer as the batch renderer sees it; the renderers implement it.
class BatchDrawable
{
public:
	// Draws one subset with the channels of the current pass.
	virtual void Render(int subsetIndex, const VertexChannelBindings& channels) = 0;
	// The function that draws runs of this kind of renderer together; null
	// for renderers whose draws are not merged.
	virtual BatchRenderer::RunFunction GetBatchRunFunction() const { return nullptr; }

protected:
	~BatchDrawable() {}
};
