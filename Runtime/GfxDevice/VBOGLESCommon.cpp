/*
 * Holds the parts of static and dynamic vertex buffers that reach GL the same way on both OpenGL
 * ES devices. Static draws pass range checks in DrawSubset or DrawWithIndices and go on to the
 * device's DrawChecked. Dynamic chunks are closed by CommitChunk, which fixes their counts and
 * channel pointers, and DrawCommittedChunk then issues the GL call for the chunk's mode. Draws
 * made here are also counted in the frame statistics.
 */
#include "Runtime/GfxDevice/VBOGLESCommon.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <GLES2/gl2.h>

void StaticVBOGLES::UploadIndexData(const IndexSourceData& data)
{
	// Just the pointer is kept, so the caller's index memory must outlive its use here. Null data
	// gives a count of 0, and DrawSubset then refuses every range.
	m_IndexPointer = data.indices;
	m_IndexCount = data.indices ? (int)data.count : 0;
	OnIndexDataUploaded(data);
}

void StaticVBOGLES::DrawSubset(const VertexChannelBindings& bindings, int firstIndexByte, int indexCount, int topology,
	int triangleCount, int firstVertex, int vertexCount, std::uint32_t missingChannels)
{
	// Indices are two bytes, so an odd byte offset is refused. Subtracting on the right avoids an
	// overflowing sum: with 36 indices uploaded and 6 to draw, the last offset let through is byte
	// 60, index 30.
	if (indexCount <= 0 || firstIndexByte < 0 || (firstIndexByte & 1) != 0 || firstIndexByte / 2 > m_IndexCount - indexCount)
		return;
	if (firstVertex < 0 || vertexCount < 0 || firstVertex > m_Layout.vertexCount - vertexCount)
		return;
	DrawChecked(bindings, nullptr, firstIndexByte, indexCount, topology, triangleCount, vertexCount, missingChannels);
}

void StaticVBOGLES::DrawWithIndices(const VertexChannelBindings& bindings, const std::uint16_t* indices, int indexCount,
	int topology, int triangleCount, int vertexRangeBegin, int vertexRangeEnd, int vertexCount, std::uint32_t missingChannels)
{
	if (!indices || indexCount <= 0)
		return;
	if (vertexRangeBegin < 0 || vertexRangeEnd < vertexRangeBegin || vertexRangeEnd > m_Layout.vertexCount)
		return;
	DrawChecked(bindings, indices, 0, indexCount, topology, triangleCount, vertexCount, missingChannels);
}

DynamicClientVBOGLES::DynamicClientVBOGLES(int vertexCapacity, int indexCapacity, int indexAlignment)
	: m_Mode(kChunkTriangles), m_VertexCapacity(vertexCapacity), m_IndexCapacity(indexCapacity)
{
	for (int c = 0; c < kVertexChannelCount; ++c)
		m_Channels[c] = nullptr;
	m_VertexBuffer = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemDynamicGeometry, m_VertexCapacity, 32);
	m_IndexBuffer = (std::uint16_t*)ORDEL_MALLOC_ALIGNED(kMemDynamicGeometry, m_IndexCapacity, indexAlignment);
}

DynamicClientVBOGLES::~DynamicClientVBOGLES()
{
	ORDEL_FREE(kMemDynamicGeometry, m_VertexBuffer);
	ORDEL_FREE(kMemDynamicGeometry, m_IndexBuffer);
}

void DynamicClientVBOGLES::CommitChunk(int vertexCount, int indexCount)
{
	m_ChunkOpen = false;
	m_VertexCount = vertexCount;
	m_IndexCount = indexCount;
	// Strips without indices and quads need vertices alone, so an index count of 0 makes a chunk
	// empty just in the two indexed modes.
	const bool needsIndices = m_Mode == kChunkTriangles || m_Mode == kChunkIndexedStrip;
	if (vertexCount <= 0 || (needsIndices && indexCount <= 0))
	{
		m_ChannelMask = 0; // nothing to draw
		return;
	}
	// Pointers are worked out at commit from the chunk's own mask, as a channel's offset depends
	// on which channels come before it.
	for (int c = 0; c < kVertexChannelCount; ++c)
		m_Channels[c] = (m_ChannelMask & (1u << c)) ? m_VertexBuffer + GetVertexChannelOffset(m_ChannelMask, c) : nullptr;
}

void DynamicClientVBOGLES::DrawCommittedChunk(int triangleCount, const std::uint16_t* quadIndices)
{
	switch (m_Mode)
	{
	case kChunkTriangles:
		glDrawElements(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_SHORT, m_IndexBuffer);
		break;
	case kChunkTriangleStrip:
		glDrawArrays(GL_TRIANGLE_STRIP, 0, m_VertexCount);
		break;
	case kChunkQuads:
	{
		// Whole quads are drawn, at most as many as the index table holds: 10 vertices give 2
		// quads and 12 indices, and the 2 vertices left over are dropped.
		const int quads = m_VertexCount / 4 < kQuadIndexTableQuads ? m_VertexCount / 4 : kQuadIndexTableQuads;
		glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, quadIndices);
		break;
	}
	case kChunkIndexedStrip:
		glDrawElements(GL_TRIANGLE_STRIP, m_IndexCount, GL_UNSIGNED_SHORT, m_IndexBuffer);
		break;
	}
	GetGfxDevice().GetFrameStats().AddDrawCall(triangleCount, m_VertexCount, triangleCount);
}

bool BindCachedVertexArrayGLES(VertexArrayCacheGLES& cache, std::uint32_t key, std::uint32_t& clientStateMask)
{
	if (const unsigned cached = cache.Find(key))
	{
		GLContext::BindVertexArray(cached);
		return true;
	}
	unsigned vao = 0;
	gGLES.genVertexArrays(1, &vao);
	cache.Add(key, vao);
	// A new array object has its client arrays switched off. A mask carried over from the default
	// object would claim arrays as enabled that are not.
	clientStateMask = 0;
	GLContext::BindVertexArray(vao);
	return false;
}

void DrawIndexedGLES(int topology, int indexCount, const void* indices, int triangleCount, int vertexCount)
{
	glDrawElements(topology ? GL_TRIANGLE_STRIP : GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indices);
	// A strip yields a triangle for each index after the second: 6 indices count as 4 primitives
	// in a strip and 2 in a list.
	const int primitives = topology ? indexCount - 2 : indexCount / 3;
	GetGfxDevice().GetFrameStats().AddDrawCall(triangleCount, vertexCount, primitives);
}
