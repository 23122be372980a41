#pragma once

#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;

// Vertex data as a mesh hands it over: one pointer per channel (null where
// the channel is absent), a shared source stride (0: each channel packed in an
// array of its own) and the vertex count.
struct VertexSourceData
{
	std::uint8_t* channels[kVertexChannelCount];
	int stride;
	int vertexCount;

	VertexSourceData() { Reset(); }
	void Reset()
	{
		for (int c = 0; c < kVertexChannelCount; ++c)
			channels[c] = nullptr;
		stride = 0;
		vertexCount = 0;
	}
	std::uint32_t GetChannelMask() const
	{
		std::uint32_t mask = 0;
		for (int c = 0; c < kVertexChannelCount; ++c)
			if (channels[c])
				mask |= 1u << c;
		return mask;
	}
};

struct IndexSourceData
{
	const std::uint16_t* indices;
	int count;

	IndexSourceData() : indices(nullptr), count(0) {}
	IndexSourceData(const std::uint16_t* i, int n) : indices(i), count(n) {}
	size_t GetByteSize() const { return indices ? sizeof(std::uint16_t) * (size_t)count : 0; }
};

// Interleaves the present channels of `source` into `dest` (stride = the sum of
// their sizes, channels in channel order).
void InterleaveVertexData(const VertexSourceData& source, std::uint8_t* dest);

// Geometry of one mesh in device buffers. Objects start on a cache line: a
// draw reads the vtable pointer, the layout's counts and the device's draw
// fields, which the members' order keeps within the first two lines.
class alignas(64) VBO
{
public:
	VBO();
	virtual ~VBO();

	virtual void UploadVertexData(const VertexSourceData& data) = 0;
	virtual void UploadIndexData(const IndexSourceData& data) = 0;
	// Draws an index range of the buffer's own indices. Topology 0 is a
	// triangle list, anything else a strip.
	virtual void DrawSubset(const VertexChannelBindings& bindings, int firstIndexByte, int indexCount, int topology,
	                        int triangleCount, int firstVertex, int vertexCount, std::uint32_t missingChannels) = 0;
	// Draws with indices from the caller's memory.
	virtual void DrawWithIndices(const VertexChannelBindings& bindings, const std::uint16_t* indices, int indexCount, int topology,
	                             int triangleCount, int vertexRangeBegin, int vertexRangeEnd, int vertexCount,
	                             std::uint32_t missingChannels) = 0;
	virtual void RecreateBuffers() = 0;
	// Channel pointers into writable vertex memory, until UnlockVertices.
	virtual bool LockVertices(VertexSourceData& outData) = 0;
	virtual void UnlockVertices() = 0;
	virtual bool IsBufferLost() const = 0;
	virtual int GetDeviceMemorySize() const = 0;
	virtual void ReleaseBuffers() = 0;
	virtual bool UsesSharedVertexData() const { return false; }

	bool IsLocked() const { return m_Locked; }
	void SetStreamMode(int mode) { m_StreamMode = mode; }
	int GetStreamMode() const { return m_StreamMode; }
	void MarkSkinningTarget() { m_SkinningTarget = true; }
	bool IsSkinningTarget() const { return m_SkinningTarget; }
	int GetStride() const { return m_Stride; }
	const VertexSourceData& GetLayout() const { return m_Layout; }

protected:
	// Rewrites the layout's channel pointers for a buffer whose first vertex lies at `base`.
	void RebaseLayout(std::uint8_t* base);

	int m_Stride;
	int m_StreamMode;
	bool m_Locked;
	bool m_SkinningTarget;

private:
	friend class GfxDevice;
	int m_ListIndex; // place in the device's list of live buffers, -1 when in none

protected:
	VertexSourceData m_Layout;
};

enum ChunkRenderMode
{
	kChunkTriangles = 0,     // indexed triangle list
	kChunkTriangleStrip = 1, // strip without indices
	kChunkQuads = 2,         // four vertices per quad, drawn through the quad index table
	kChunkIndexedStrip = 3   // indexed strip
};

// The one stream of geometry rebuilt every frame.
class DynamicVBO
{
public:
	DynamicVBO() : m_ChannelMask(0), m_Stride(0), m_VertexCount(0), m_IndexCount(0), m_ChunkOpen(false) {}
	virtual ~DynamicVBO() {}

	virtual bool AcquireChunk(std::uint32_t channelMask, int maxVertices, int maxIndices, ChunkRenderMode mode,
	                          void** outVertices, void** outIndices) = 0;
	virtual void CommitChunk(int vertexCount, int indexCount) = 0;
	virtual void DrawLastChunk(const VertexChannelBindings& bindings, int triangleCount) = 0;
	virtual void RecreateBuffers() = 0;

	std::uint32_t GetChannelMask() const { return m_ChannelMask; }

protected:
	std::uint32_t m_ChannelMask;
	int m_Stride;
	int m_VertexCount;
	int m_IndexCount;
	bool m_ChunkOpen;
};

// 16,380 quads of six indices: quad q (first vertex v = 4q) gives (v+1, v+2, v)
// and (v+2, v+3, v). Built on first use.
enum { kQuadIndexTableQuads = 16380 };
const std::uint16_t* GetQuadIndexTable();
void FillQuadIndices(std::uint16_t* dest, int quadCount);
