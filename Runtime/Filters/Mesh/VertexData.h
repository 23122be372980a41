#pragma once

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <cstdint>

class BinaryReadTransfer;

enum { kMaxVertexStreams = 4 };

// One stream of a vertex block: the channels it interleaves, where its first
// vertex lies and how many bytes one vertex takes in it.
struct StreamInfo
{
	std::uint32_t channelMask;
	std::uint32_t offset;
	std::uint32_t stride;
	std::uint32_t align;

	static const char* GetTypeString() { return "StreamInfo"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(channelMask, "channelMask");
		transfer.Transfer(offset, "offset");
		transfer.Transfer(stride, "stride");
		transfer.Transfer(align, "align");
	}
};

// Where one channel lives inside the block; offset -1 when absent.
struct ChannelInfo
{
	std::int32_t offset;
	std::uint32_t stride;
};

// Four stream records of which only channelMask and align matter.
typedef StreamInfo StreamLayout[kMaxVertexStreams];

// Stream 0 carries every channel, streams 1..3 nothing; all aligned to 16.
const StreamInfo* GetDefaultStreamLayout();

// A strided view into one channel; null data when the channel is absent.
template<class T>
struct StrideIterator
{
	std::uint8_t* data;
	std::uint32_t stride;

	T& operator[](size_t i) const { return *reinterpret_cast<T*>(data + i * stride); }
	bool IsNull() const { return data == nullptr; }
};

// Every per-vertex attribute of one mesh in a single block, split into up to
// four interleaved streams. Channels within a vertex follow channel order.
class VertexData
{
public:
	VertexData();
	~VertexData();
	VertexData(const VertexData&) = delete;
	VertexData& operator=(const VertexData&) = delete;

	// New channels and vertices past the old count hold unspecified bytes.
	// A null layout is the default one-stream layout.
	void Resize(std::uint32_t vertexCount, std::uint32_t channels, const StreamInfo* layout = nullptr);
	void Swap(VertexData& other);

	std::uint32_t GetChannelMask() const { return m_CurrentChannels; }
	bool HasChannel(int channel) const { return (m_CurrentChannels & (1u << channel)) != 0; }
	std::uint32_t GetVertexCount() const { return m_VertexCount; }
	std::uint32_t GetDataSize() const { return m_DataSize; }
	std::uint32_t GetVertexSize() const { return m_VertexSize; }
	std::uint8_t* GetDataPtr() const { return m_Data; }
	const StreamInfo& GetStream(int i) const { return m_Streams[i]; }
	const StreamInfo* GetStreams() const { return m_Streams; }
	const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
	std::uint8_t* GetChannelPointer(int channel) const
	{
		return m_Data && m_Channels[channel].offset >= 0 ? m_Data + m_Channels[channel].offset : nullptr;
	}
	std::uint32_t GetChannelStride(int channel) const { return m_Channels[channel].stride; }
	template<class T>
	StrideIterator<T> GetChannel(int channel) const
	{
		StrideIterator<T> it = { GetChannelPointer(channel), m_Channels[channel].stride };
		return it;
	}
	// True when every present channel lies in stream 0 (the layout the
	// skinning and batching kernels read).
	bool IsSingleStream() const;

	static const char* GetTypeString() { return "VertexData"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer);
	// Set when the last read found sizes that do not fit together; the data
	// is then empty.
	bool LoadFailed() const { return m_LoadFailed; }

private:
	// Lays the streams out for the channels and count; returns the data size.
	static std::uint32_t LayoutStreams(StreamInfo* streams, const StreamInfo* layout, std::uint32_t channels, std::uint32_t vertexCount,
	                                   std::uint32_t& vertexSize);
	static void ComputeChannelInfos(const StreamInfo* streams, std::uint32_t channels, ChannelInfo* out);
	void FreeData();
	// Reading: checks and lays out the streams just read.
	void BeginRead(std::uint32_t channels);
	void MarkLoadFailed();

	StreamInfo m_Streams[kMaxVertexStreams];
	ChannelInfo m_Channels[kVertexChannelCount];
	std::uint32_t m_VertexSize;
	std::uint8_t* m_Data;
	std::uint32_t m_CurrentChannels;
	std::uint32_t m_VertexCount;
	std::uint32_t m_DataSize;
	bool m_LoadFailed;
};

template<class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
	std::uint32_t channels = m_CurrentChannels;
	transfer.Transfer(channels, "m_CurrentChannels");
	transfer.Transfer(m_VertexCount, "m_VertexCount");
	transfer.Transfer(m_Streams[0], "m_Streams[0]");
	transfer.Transfer(m_Streams[1], "m_Streams[1]");
	transfer.Transfer(m_Streams[2], "m_Streams[2]");
	transfer.Transfer(m_Streams[3], "m_Streams[3]");

	unsigned dataSize = m_DataSize;
	if (transfer.IsReading())
		BeginRead(channels);
	transfer.TransferTypeless(&dataSize, "m_DataSize");
	if (transfer.IsReading())
	{
		// A block shorter than the layout needs would let channel views reach
		// past it: refuse it, but still step over the stored bytes.
		const bool fits = !m_LoadFailed && dataSize >= m_DataSize && !transfer.HasError();
		std::uint8_t* block = (std::uint8_t*)ORDEL_MALLOC_ALIGNED(kMemVertexData, (size_t)dataSize + 16, 32);
		transfer.TransferTypelessData(dataSize, block);
		if (!fits || transfer.HasError())
		{
			ORDEL_FREE(kMemVertexData, block);
			MarkLoadFailed();
			return;
		}
		FreeData();
		m_Data = block;
		m_DataSize = dataSize;
	}
	else
	{
		transfer.TransferTypelessData(dataSize, m_Data);
	}
}

// Bytes of the channels of a mask.
int GetChannelsByteSize(std::uint32_t channels);
