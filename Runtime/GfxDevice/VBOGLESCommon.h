#pragma once

#include "Runtime/GfxDevice/VBO.h"

#include <map>

// Binds the vertex array object cached under `key`, or makes, caches and
// binds a new one (its client-state mask, `clientStateMask`, then starts
// empty). True when the cached object already holds the array set-up.
bool BindCachedVertexArrayGLES(std::map<std::uint32_t, unsigned>& cache, std::uint32_t key, std::uint32_t& clientStateMask);

// glDrawElements of a triangle list or strip of 16-bit indices, counted in
// the frame statistics.
void DrawIndexedGLES(int topology, int indexCount, const void* indices, int triangleCount, int vertexCount);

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
