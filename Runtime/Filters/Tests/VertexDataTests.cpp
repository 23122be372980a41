#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

#include <gtest/gtest.h>

namespace
{
const std::uint32_t kPosUv = kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0;

std::vector<UInt8> WriteVertexData(VertexData& vd)
{
	std::vector<UInt8> buffer;
	MemoryCacheWriter cacher(buffer);
	BinaryWriteTransfer writer;
	writer.SetupWrite(cacher);
	writer.Transfer(vd, "m_VertexData");
	writer.CompleteWriting();
	return buffer;
}

void ReadVertexData(VertexData& vd, const std::vector<UInt8>& bytes)
{
	MemoryCacheReader cacher(bytes.data(), bytes.size());
	BinaryReadTransfer reader;
	reader.SetupRead(cacher, 0, bytes.size());
	reader.Transfer(vd, "m_VertexData");
	reader.EndRead();
}

void PutU32(std::vector<UInt8>& bytes, size_t at, std::uint32_t value)
{
	memcpy(bytes.data() + at, &value, 4);
}
} // namespace

TEST(VertexData, LayoutFollowsTheChannels)
{
	VertexData vd;
	EXPECT_EQ(vd.GetDataPtr(), nullptr);
	EXPECT_EQ(vd.GetStream(0).stride, 60u);
	vd.Resize(3, kPosUv);
	EXPECT_EQ(vd.GetStream(0).stride, 20u);
	EXPECT_EQ(vd.GetChannel(kVertexChannelTexCoord0).offset, 12);
	EXPECT_EQ(vd.GetDataSize(), 60u);
	StrideIterator<Vector3f> p = vd.GetChannel<Vector3f>(kVertexChannelPosition);
	StrideIterator<Vector2f> uv = vd.GetChannel<Vector2f>(kVertexChannelTexCoord0);
	for (int i = 0; i < 3; ++i)
	{
		p[i] = Vector3f((float)i, 1, 2);
		uv[i] = Vector2f(0.5f, (float)i);
	}
	// Adding normals keeps every value and moves the uvs behind them.
	vd.Resize(3, kPosUv | kVertexChannelMaskNormal);
	EXPECT_EQ(vd.GetStream(0).stride, 32u);
	EXPECT_EQ(vd.GetChannel(kVertexChannelNormal).offset, 12);
	EXPECT_EQ(vd.GetChannel(kVertexChannelTexCoord0).offset, 24);
	p = vd.GetChannel<Vector3f>(kVertexChannelPosition);
	uv = vd.GetChannel<Vector2f>(kVertexChannelTexCoord0);
	EXPECT_EQ(p[2], Vector3f(2, 1, 2));
	EXPECT_EQ(uv[2], Vector2f(0.5f, 2));
	// Zero vertices keep the channel set.
	vd.Resize(0, vd.GetChannelMask());
	EXPECT_EQ(vd.GetChannelMask(), kPosUv | kVertexChannelMaskNormal);
	EXPECT_EQ(vd.GetDataSize(), 0u);
	EXPECT_NE(vd.GetDataPtr(), nullptr);
}

TEST(VertexData, StoredStreamsAreRecomputedAndChecked)
{
	VertexData source;
	source.Resize(3, kPosUv);
	const std::vector<UInt8> good = WriteVertexData(source);
	// Layout of the stream: channels, count, 4 x (mask, offset, stride, align), size, bytes.
	{
		// No channel mask but a vertex count: the streams' masks are used; the
		// stored stride is replaced by the computed one.
		std::vector<UInt8> bytes = good;
		PutU32(bytes, 0, 0);
		PutU32(bytes, 8, 0x09);
		PutU32(bytes, 16, 99);
		VertexData vd;
		ReadVertexData(vd, bytes);
		EXPECT_FALSE(vd.LoadFailed());
		EXPECT_EQ(vd.GetChannelMask(), kPosUv);
		EXPECT_EQ(vd.GetStream(0).stride, 20u);
	}
	{
		// More vertices than the stored bytes hold is refused.
		std::vector<UInt8> bytes = good;
		PutU32(bytes, 4, 1000);
		VertexData vd;
		ReadVertexData(vd, bytes);
		EXPECT_TRUE(vd.LoadFailed());
		EXPECT_EQ(vd.GetVertexCount(), 0u);
		EXPECT_EQ(vd.GetChannelPointer(kVertexChannelPosition), nullptr);
	}
	{
		// An alignment of 0 cannot lay streams out.
		std::vector<UInt8> bytes = good;
		PutU32(bytes, 20, 0);
		VertexData vd;
		ReadVertexData(vd, bytes);
		EXPECT_TRUE(vd.LoadFailed());
	}
}
