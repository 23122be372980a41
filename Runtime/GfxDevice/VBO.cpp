/*
 * Packs separate vertex channels into one interleaved block and supplies the 16-bit indices that
 * draw quads as triangle pairs. InterleaveVertexData first looks for a source that already has the
 * target layout and copies it whole, else it gathers vertex by vertex. GetQuadIndexTable runs
 * FillQuadIndices once, under a once flag, and then hands every caller the same static table.
 */
#include "Runtime/GfxDevice/VBO.h"

#include <cstring>
#include <mutex>

VBO::VBO()
	: m_Stride(0), m_StreamMode(0), m_Locked(false), m_SkinningTarget(false), m_ListIndex(-1)
{
}

VBO::~VBO()
{
}

// A non-null pointer marks a channel as present, so absent ones stay null and take no room. With
// position, colour and first texture coordinate present, the pointers become base + 0, base + 12
// and base + 16.
void VBO::RebaseLayout(std::uint8_t* base)
{
	int offset = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
	{
		if (m_Layout.channels[c] != nullptr)
		{
			m_Layout.channels[c] = (std::uint8_t*)((std::uintptr_t)base + offset);
			offset += kVertexChannelByteSizes[c];
		}
	}
	m_Layout.stride = m_Stride;
}

void InterleaveVertexData(const VertexSourceData& source, std::uint8_t* dest)
{
	const std::uint8_t* src[kVertexChannelCount];
	int advance[kVertexChannelCount];
	int sizes[kVertexChannelCount];
	int count = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
	{
		if (!source.channels[c])
			continue;
		src[count] = source.channels[c];
		sizes[count] = kVertexChannelByteSizes[c];
		advance[count] = source.stride ? source.stride : kVertexChannelByteSizes[c];
		++count;
	}
	// A mesh stores its vertices packed in channel order: then the whole
	// block is the buffer's bytes already, copied at once rather than a
	// channel of a vertex at a time.
	int packed = 0;
	bool contiguous = count > 0;
	for (int i = 0; i < count && contiguous; ++i)
	{
		contiguous = src[i] == src[0] + packed;
		packed += sizes[i];
	}
	for (int i = 0; i < count && contiguous; ++i)
		contiguous = advance[i] == packed;
	// Example: position and normal with stride 24 lie 12 bytes apart and both advance by 24, the
	// packed size, so one memcpy does it.
	if (contiguous)
	{
		if (source.vertexCount > 0)
			memcpy(dest, src[0], size_t(packed) * size_t(source.vertexCount));
		return;
	}
	for (int v = 0; v < source.vertexCount; ++v)
	{
		for (int i = 0; i < count; ++i)
		{
			memcpy(dest, src[i], sizes[i]);
			dest += sizes[i];
			src[i] += advance[i];
		}
	}
}

void FillQuadIndices(std::uint16_t* dest, int quadCount)
{
	for (int q = 0; q < quadCount; ++q)
	{
		// Indices are 16 bits wide: quad 16383 ends at vertex 65535, and a higher quad would wrap
		// round to vertex 0.
		const std::uint16_t v = (std::uint16_t)(q * 4);
		dest[0] = v + 1;
		dest[1] = v + 2;
		dest[2] = v;
		dest[3] = v + 2;
		dest[4] = v + 3;
		dest[5] = v;
		dest += 6;
	}
}

const std::uint16_t* GetQuadIndexTable()
{
	static std::uint16_t s_Table[kQuadIndexTableQuads * 6];
	static std::once_flag s_Once;
	std::call_once(s_Once, [] { FillQuadIndices(s_Table, kQuadIndexTableQuads); });
	return s_Table;
}
