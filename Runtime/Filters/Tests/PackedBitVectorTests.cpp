/*
 * Checks the bit packing of integers, floats and quaternions against known bytes, codes and error
 * limits. Most tests pack a small array, inspect the bit size or raw data, then unpack and
 * compare. Integers must return exactly, while floats and quaternions may lose up to a
 * quantisation step. The last test unpacks a record whose data is shorter than its item count
 * claims.
 */
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PackedBitVector, IntegersPackToTheGoldenBytes)
{
	struct Case
	{
		std::vector<std::uint32_t> values;
		int bits;
		std::vector<std::uint8_t> bytes;
	};
	// The largest value sets the width, and items are laid down from the lowest bit. 0, 5, 3 at 3
	// bits give 5 << 3 plus 3 << 6 = 232 = 0xE8, and the ninth bit opens a second byte. All zeros
	// need no bits and no data.
	const Case table[] = {
		{ { 0, 5, 3 }, 3, { 0xE8, 0x00 } },
		{ { 0, 0, 0 }, 0, {} },
		{ { 256 }, 9, { 0x00, 0x01 } },
		{ { 65535 }, 16, { 0xFF, 0xFF } },
		{ { 4294967295u, 1 }, 32, { 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00 } },
	};
	for (const Case& c : table)
	{
		IntBitVector v;
		PackIntVector(v, c.values.data(), (int)c.values.size());
		EXPECT_EQ(v.m_BitSize, c.bits);
		EXPECT_EQ(v.m_Data, c.bytes);
		EXPECT_TRUE(IsConsistent(v));
		std::vector<std::uint32_t> back(v.m_NumItems);
		UnpackIntVector(v, back.data());
		EXPECT_EQ(back, c.values);
	}
}

TEST(PackedBitVector, SixteenBitIndicesRoundTrip)
{
	const std::uint16_t indices[] = { 0, 1, 2, 2, 1, 65535 };
	IntBitVector v;
	PackIntVector(v, indices, 6);
	EXPECT_EQ(v.m_BitSize, 16);
	std::uint16_t back[6];
	UnpackIntVector(v, back);
	EXPECT_EQ(0, memcmp(back, indices, sizeof(indices)));
}

TEST(PackedBitVector, FloatsTruncateDownwardAndKeepTheEnds)
{
	const float values[] = { 0.0f, 1.0f, 0.5f };
	FloatBitVector v;
	PackFloatVector(v, values, 1, 4, 3, 20, false);
	EXPECT_EQ(v.m_BitSize, 20);
	// Item 1 is 1048575 (all ones), item 2 is 524287 (truncated, not rounded).
	IntBitVector asInts;
	// Views the float codes as integers of the same width, to check the stored numbers before any
	// scaling.
	asInts.m_NumItems = 3;
	asInts.m_BitSize = 20;
	asInts.m_Data = v.m_Data;
	std::uint32_t codes[3];
	UnpackIntVector(asInts, codes);
	EXPECT_EQ(codes[0], 0u);
	EXPECT_EQ(codes[1], 1048575u);
	EXPECT_EQ(codes[2], 524287u);
	float back[3];
	UnpackFloatVector(v, back, 1, 4);
	EXPECT_EQ(back[0], 0.0f);
	EXPECT_EQ(back[1], 1.0f);
	EXPECT_NEAR(back[2], 0.5f, 1.0f / 1048575);
	// 524287 / 1048575 lies just under 0.5; truncation may not land above the input.
	EXPECT_LE(back[2], 0.5f);
}

TEST(PackedBitVector, AdjustedBitSizeFollowsTheRange)
{
	struct Case
	{
		float top;
		int bits;
	};
	// The requested 16 bits hold for a range of 1 and shift by one per doubling: 4 adds two, 0.25
	// removes two, and 100000 ends at 32.
	const Case table[] = { { 4.0f, 18 }, { 0.25f, 14 }, { 100000.0f, 32 }, { 1.0f, 16 } };
	for (const Case& c : table)
	{
		const float values[] = { 0.0f, c.top };
		FloatBitVector v;
		PackFloatVector(v, values, 2, 8, 1, 16, true);
		EXPECT_EQ(v.m_BitSize, c.bits) << c.top;
	}
}

TEST(PackedBitVector, EmptyAndConstantFloats)
{
	FloatBitVector empty;
	// Null input is allowed with zero items. Start and range then read as a minimum and maximum
	// search leaves them with nothing seen: +infinity, and -infinity minus +infinity.
	PackFloatVector(empty, nullptr, 3, 12, 0, 20, false);
	EXPECT_EQ(empty.m_NumItems, 0u);
	EXPECT_TRUE(empty.m_Data.empty());
	EXPECT_EQ(empty.m_Range, -std::numeric_limits<float>::infinity());
	EXPECT_EQ(empty.m_Start, std::numeric_limits<float>::infinity());

	// The range is zero, so scaling by it would divide by zero; the codes are all 0 and the start
	// value alone restores 2.5.
	const float same[] = { 2.5f, 2.5f, 2.5f };
	FloatBitVector v;
	PackFloatVector(v, same, 3, 12, 1, 20, false);
	for (std::uint8_t b : v.m_Data)
		EXPECT_EQ(b, 0);
	float back[3] = {};
	UnpackFloatVector(v, back, 3, 12);
	EXPECT_EQ(back[0], 2.5f);
	EXPECT_EQ(back[2], 2.5f);
}

TEST(PackedBitVector, QuaternionsKeepTheirSignAndLargestComponent)
{
	struct Case
	{
		float q[4];
		std::uint32_t header;
	};
	// The low two header bits name the dropped component and the third its sign: w is 3, and
	// negative w is 3 + 4 = 7.
	const Case table[] = {
		{ { 0, 0, 0, 1 }, 3 },
		{ { 0, 0, 0, -1 }, 7 },
		{ { 0.70710678f, 0, 0, 0.70710678f }, 0 }, // a tie keeps x
	};
	for (const Case& c : table)
	{
		QuatBitVector v;
		PackQuatVector(v, c.q, 1);
		ASSERT_EQ(v.m_Data.size(), 4u);
		EXPECT_EQ(v.m_Data[0] & 7u, c.header);
		float back[4];
		UnpackQuatVector(v, back);
		for (int i = 0; i < 4; ++i)
			EXPECT_NEAR(back[i], c.q[i], 0.005f) << i;
	}
	// The identity: x gets 9 bits (code 255), y and z 10 bits (511).
	const float identity[4] = { 0, 0, 0, 1 };
	QuatBitVector v;
	PackQuatVector(v, identity, 1);
	float back[4];
	UnpackQuatVector(v, back);
	// Zero falls between two codes: 255 / 511 * 2 - 1 = -0.00196. The dropped w is rebuilt from
	// the unit length, hence slightly under 1.
	EXPECT_NEAR(back[0], -0.00196f, 1e-5f);
	EXPECT_NEAR(back[1], -0.00098f, 1e-5f);
	EXPECT_NEAR(back[3], 0.999997f, 1e-6f);
}

TEST(PackedBitVector, ShortDataNeverReadsPastTheArray)
{
	IntBitVector v;
	v.m_NumItems = 100;
	v.m_BitSize = 16;
	v.m_Data = { 1, 2 };
	EXPECT_FALSE(IsConsistent(v));
	// Prefilled with 7, so the zero expected at the end proves that items without data are written
	// too.
	std::vector<std::uint32_t> back(100, 7);
	UnpackIntVector(v, back.data());
	EXPECT_EQ(back[0], 0x0201u);
	EXPECT_EQ(back[99], 0u);
}
