/*
 * Keeps a mesh's vertices in one owned memory block, divided into streams that each interleave
 * some of the channels. LayoutStreams places the streams and ComputeChannelInfos derives each
 * channel's offset and stride from them; Resize and BeginRead both run the two in that order.
 * Stream table, channel table, sizes and block describe one another, so they have to change
 * together.
 */
#include "Runtime/Filters/Mesh/VertexData.h"

#include <algorithm>
#include <cstring>

namespace
{
// Puts all channels into stream 0. The constructor and MarkLoadFailed set that stream's stride
// after copying the table, and LayoutStreams computes strides afresh.
const StreamInfo kDefaultStreamLayout[kMaxVertexStreams] = {
	{ kVertexChannelMaskAll, 0, 0, 16 },
	{ 0, 0, 0, 16 },
	{ 0, 0, 0, 16 },
	{ 0, 0, 0, 16 },
};
} // namespace

const StreamInfo* GetDefaultStreamLayout()
{
	return kDefaultStreamLayout;
}

int GetChannelsByteSize(std::uint32_t channels)
{
	int size = 0;
	for (int c = 0; c < kVertexChannelCount; ++c)
		if (channels & (1u << c))
			size += kVertexChannelByteSizes[c];
	return size;
}

VertexData::VertexData()
	: m_VertexSize(0), m_Data(nullptr), m_CurrentChannels(0), m_VertexCount(0), m_DataSize(0), m_LoadFailed(false)
{
	memcpy(m_Streams, kDefaultStreamLayout, sizeof(m_Streams));
	m_Streams[0].stride = GetChannelsByteSize(kVertexChannelMaskAll);
	for (ChannelInfo& c : m_Channels)
	{
		c.offset = -1;
		c.stride = 0;
	}
}

VertexData::~VertexData()
{
	FreeData();
}

void VertexData::FreeData()
{
	if (m_Data)
		ORDEL_FREE(kMemVertexData, m_Data);
	// Clearing the pointer keeps the destructor from freeing the block again after MarkLoadFailed.
	m_Data = nullptr;
}

// Reduces each stream to the requested channels and lays the streams one after another; returns
// the end of the last one, while vertexSize receives the sum of the strides. The streams may be
// laid out in place, as BeginRead does.
std::uint32_t VertexData::LayoutStreams(StreamInfo* streams, const StreamInfo* layout, std::uint32_t channels, std::uint32_t vertexCount,
                                        std::uint32_t& vertexSize)
{
	if (layout != streams)
		memcpy(streams, layout, sizeof(StreamInfo) * kMaxVertexStreams);
	std::uint32_t running = 0;
	vertexSize = 0;
	for (int i = 0; i < kMaxVertexStreams; ++i)
	{
		StreamInfo& s = streams[i];
		s.channelMask = channels & s.channelMask;
		s.stride = GetChannelsByteSize(s.channelMask);
		s.offset = 0;
		if (s.channelMask != 0)
		{
			const std::uint32_t align = s.align ? s.align : 1;
			// Rounds up to the stream's alignment: after 3 vertices of 24 bytes the next stream
			// starts at 80 rather than 72 when aligned to 16. Empty streams take no room and keep
			// offset 0.
			s.offset = (running + align - 1) / align * align;
			running = s.offset + s.stride * vertexCount;
		}
		vertexSize += s.stride;
	}
	return running;
}

// Within a stream, channels lie in index order. Offset -1 means absent, and it also marks a
// channel as not yet placed, so the first stream that lists a channel wins.
void VertexData::ComputeChannelInfos(const StreamInfo* streams, std::uint32_t channels, ChannelInfo* out)
{
	for (int c = 0; c < kVertexChannelCount; ++c)
	{
		out[c].offset = -1;
		out[c].stride = 0;
	}
	for (int i = 0; i < kMaxVertexStreams; ++i)
	{
		const std::uint32_t mask = channels & streams[i].channelMask;
		std::uint32_t offset = streams[i].offset;
		for (int c = 0; c < kVertexChannelCount; ++c)
		{
			if (!(mask & (1u << c)) || out[c].offset >= 0)
				continue;
			out[c].offset = (std::int32_t)offset;
			out[c].stride = streams[i].stride;
			offset += kVertexChannelByteSizes[c];
		}
	}
}

bool VertexData::IsSingleStream() const
{
	for (int i = 1; i < kMaxVertexStreams; ++i)
		if (m_Streams[i].channelMask & m_CurrentChannels)
			return false;
	return true;
}

void VertexData::Resize(std::uint32_t vertexCount, std::uint32_t channels, const StreamInfo* layout)
{
	if (!layout)
		layout = kDefaultStreamLayout;
	channels &= kVertexChannelMaskAll;

	// The new layout is built in locals because the copy below still needs the old channel table.
	// It also allows layout to point at this object's own streams.
	StreamInfo streams[kMaxVertexStreams];
	std::uint32_t vertexSize = 0;
	const std::uint32_t dataSize = LayoutStreams(streams, layout, channels, vertexCount, vertexSize);
	ChannelInfo newChannels[kVertexChannelCount];
	ComputeChannelInfos(streams, channels, newChannels);

	// Reallocating in place keeps vertex i where it was only when the old and
	// the new data both sit in one stream; otherwise copy channel by channel.
	const bool sameLayout = IsSingleStream() && (streams[1].channelMask | streams[2].channelMask | streams[3].channelMask) == 0 &&
		memcmp(&streams[0], &m_Streams[0], sizeof(StreamInfo)) == 0;
	if (m_Data && channels == m_CurrentChannels && sameLayout)
	{
		m_Data = (std::uint8_t*)ORDEL_REALLOC_ALIGNED(kMemVertexData, m_Data, (size_t)dataSize + 16, 32);
		memcpy(m_Streams, streams, sizeof(m_Streams));
		memcpy(m_Channels, newChannels, sizeof(m_Channels));
	}
	else
	{
		// Both paths allocate 16 bytes beyond dataSize, and m_DataSize does not count them.
		std::uint8_t* block = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemVertexData, (size_t)dataSize + 16, 32);
		if (m_Data)
		{
			// Only channels present before and after are carried over, for as many vertices as
			// both sizes have. Nothing is written here to added channels or vertices, so the
			// caller has to fill them.
			const std::uint32_t common = std::min(m_VertexCount, vertexCount);
			for (int c = 0; c < kVertexChannelCount; ++c)
			{
				if (!(channels & m_CurrentChannels & (1u << c)))
					continue;
				const int size = kVertexChannelByteSizes[c];
				const std::uint8_t* src = m_Data + m_Channels[c].offset;
				std::uint8_t* dst = block + newChannels[c].offset;
				for (std::uint32_t i = 0; i < common; ++i)
					memcpy(dst + (size_t)i * newChannels[c].stride, src + (size_t)i * m_Channels[c].stride, size);
			}
			FreeData();
		}
		m_Data = block;
		memcpy(m_Streams, streams, sizeof(m_Streams));
		memcpy(m_Channels, newChannels, sizeof(m_Channels));
		m_CurrentChannels = channels;
	}
	m_VertexSize = vertexSize;
	m_DataSize = dataSize;
	m_VertexCount = vertexCount;
}

// Exchanges the block pointers along with the tables that describe them, so ownership changes
// hands without copying any vertices.
void VertexData::Swap(VertexData& other)
{
	std::swap(m_Streams, other.m_Streams);
	std::swap(m_Channels, other.m_Channels);
	std::swap(m_VertexSize, other.m_VertexSize);
	std::swap(m_Data, other.m_Data);
	std::swap(m_CurrentChannels, other.m_CurrentChannels);
	std::swap(m_VertexCount, other.m_VertexCount);
	std::swap(m_DataSize, other.m_DataSize);
	std::swap(m_LoadFailed, other.m_LoadFailed);
}

// Rebuilds the layout from m_VertexCount and m_Streams, which must already hold the values read.
// It allocates nothing; m_DataSize tells how many bytes the layout takes.
void VertexData::BeginRead(std::uint32_t channels)
{
	m_LoadFailed = false;
	// When no channels are given but there are vertices, the channels are gathered from the stream
	// masks.
	if (m_VertexCount != 0 && channels == 0)
		for (const StreamInfo& s : m_Streams)
			channels |= s.channelMask;
	bool valid = (channels & ~std::uint32_t(kVertexChannelMaskAll)) == 0 && m_VertexCount <= 0xFFFF;
	for (const StreamInfo& s : m_Streams)
		if (s.align == 0 || s.align > 256 || (s.align & (s.align - 1)) != 0)
			valid = false;
	if (!valid)
	{
		MarkLoadFailed();
		return;
	}
	m_DataSize = LayoutStreams(m_Streams, m_Streams, channels, m_VertexCount, m_VertexSize);
	ComputeChannelInfos(m_Streams, channels, m_Channels);
	m_CurrentChannels = channels;
}

// Returns the object to its freshly constructed, empty state, with the flag as the only trace of
// the failure; the next BeginRead clears it.
void VertexData::MarkLoadFailed()
{
	FreeData();
	memcpy(m_Streams, kDefaultStreamLayout, sizeof(m_Streams));
	m_Streams[0].stride = GetChannelsByteSize(kVertexChannelMaskAll);
	for (ChannelInfo& c : m_Channels)
	{
		c.offset = -1;
		c.stride = 0;
	}
	m_VertexSize = 0;
	m_CurrentChannels = 0;
	m_VertexCount = 0;
	m_DataSize = 0;
	m_LoadFailed = true;
}
