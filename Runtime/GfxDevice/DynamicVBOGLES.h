#pragma once

#include "Runtime/GfxDevice/VBO.h"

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
