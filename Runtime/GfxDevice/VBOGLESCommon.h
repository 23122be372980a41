#pragma once

#include "Runtime/GfxDevice/VBO.h"

#include <map>

// A vertex buffer's vertex array objects by key (the channels drawn). The
// last one found is kept beside the map: nearly every draw of a buffer asks
// for the same key, and skips the lookup.
class VertexArrayCacheGLES
{
public:
	typedef std::map<std::uint32_t, unsigned> Map;
	Map::const_iterator begin() const { return m_Arrays.begin(); }
	Map::const_iterator end() const { return m_Arrays.end(); }
	size_t size() const { return m_Arrays.size(); }
	bool empty() const { return m_Arrays.empty(); }
	void clear()
	{
		m_Arrays.clear();
		m_LastArray = 0;
	}

	// The array object made for `key`; 0 when none was.
	unsigned Find(std::uint32_t key)
	{
		if (m_LastArray != 0 && m_LastKey == key)
			return m_LastArray;
		Map::const_iterator it = m_Arrays.find(key);
		if (it == m_Arrays.end())
			return 0;
		m_LastKey = key;
		m_LastArray = it->second;
		return m_LastArray;
	}
	void Add(std::uint32_t key, unsigned array) { m_Arrays.emplace(key, array); }

private:
	// Read by every draw: first, beside the buffer's other draw fields.
	std::uint32_t m_LastKey = 0;
	unsigned m_LastArray = 0;
	Map m_Arrays;
};

// Binds the vertex array object cached under `key`, or makes, caches and
// binds a new one (its client-state mask, `clientStateMask`, then starts
// empty). True when the cached object already holds the array set-up. The
// object stays bound after the draw: the client-state mask of the device
// always describes the default array object, so a caller that set up a new
// one puts the mask back.
bool BindCachedVertexArrayGLES(VertexArrayCacheGLES& cache, std::uint32_t key, std::uint32_t& clientStateMask);

// glDrawElements of a triangle list or strip of 16-bit indices, counted in
// the frame statistics.
void DrawIndexedGLES(int topology, int indexCount, const void* indices, int triangleCount, int vertexCount);

// What the static vertex buffers of both OpenGL ES devices share: the index
// data (the caller keeps the memory) and the one set of bounds checks every
// draw passes before it reaches GL. A draw outside the uploaded indices or
// vertices draws nothing.
class StaticVBOGLES : public VBO
{
public:
	void UploadIndexData(const IndexSourceData& data) override;
	void DrawSubset(const VertexChannelBindings& bindings, int firstIndexByte, int indexCount, int topology,
	                int triangleCount, int firstVertex, int vertexCount, std::uint32_t missingChannels) final;
	void DrawWithIndices(const VertexChannelBindings& bindings, const std::uint16_t* indices, int indexCount, int topology,
	                     int triangleCount, int vertexRangeBegin, int vertexRangeEnd, int vertexCount,
	                     std::uint32_t missingChannels) final;

protected:
	// A draw that passed the checks: of the buffer's own indices from
	// firstIndexByte (clientIndices null), or of the caller's indices.
	virtual void DrawChecked(const VertexChannelBindings& bindings, const std::uint16_t* clientIndices, int firstIndexByte,
	                         int indexCount, int topology, int triangleCount, int vertexCount,
	                         std::uint32_t missingChannels) = 0;
	// The device's part of an index upload (its element buffer).
	virtual void OnIndexDataUploaded(const IndexSourceData& data) {}

	int m_IndexCount = 0;
	const std::uint16_t* m_IndexPointer = nullptr; // the caller's memory
};

// What the dynamic vertex buffers of both OpenGL ES devices share: each chunk
// lives in client memory (interleaved vertices, 16-bit indices) and is drawn
// from there; the devices differ in how the buffers grow and how the arrays
// are set up.
class DynamicClientVBOGLES : public DynamicVBO
{
public:
	void CommitChunk(int vertexCount, int indexCount) override;

	int GetVertexCapacity() const { return m_VertexCapacity; }
	int GetIndexCapacity() const { return m_IndexCapacity; }

protected:
	DynamicClientVBOGLES(int vertexCapacity, int indexCapacity, int indexAlignment);
	~DynamicClientVBOGLES() override;

	// Draws the committed chunk from the arrays the caller set up (quads
	// through `quadIndices`, or the bound element buffer when null) and
	// counts the draw.
	void DrawCommittedChunk(int triangleCount, const std::uint16_t* quadIndices);

	std::uint8_t* m_Channels[kVertexChannelCount];
	ChunkRenderMode m_Mode;
	std::uint8_t* m_VertexBuffer;
	int m_VertexCapacity;
	std::uint16_t* m_IndexBuffer;
	int m_IndexCapacity;
};
