/*
 * Packs float, integer and quaternion arrays into one run of bits and unpacks them again. Packing
 * settles the item count and bit width first, sizes and zeroes the byte array through ResetData,
 * then pushes the codes through a BitWriter; unpacking walks the same order with a BitReader.
 * Floats become fractions of their value range, integers are stored as they are, and quaternions
 * leave out their largest component. Both directions must agree on widths and order, since nothing
 * in the stream marks where an item begins.
 */
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Writes and reads runs of up to one byte at a time.
class BitWriter
{
public:
	explicit BitWriter(std::vector<std::uint8_t>& data) : m_Data(data), m_Bit(0) {}
	// Splits the value at byte borders, low bits first: a 5-bit item starting at bit 5 puts 3 bits
	// in one byte and 2 in the next. Bits are ORed in, so the bytes must already exist and be
	// zero. A width of 0 writes nothing.
	void Write(std::uint32_t value, int bits)
	{
		int written = 0;
		while (written < bits)
		{
			const size_t byte = m_Bit >> 3;
			const int shift = int(m_Bit & 7);
			const int run = std::min(8 - shift, bits - written);
			const std::uint32_t part = (value >> written) & ((1u << run) - 1u);
			m_Data[byte] |= std::uint8_t(part << shift);
			written += run;
			m_Bit += run;
		}
	}

private:
	std::vector<std::uint8_t>& m_Data;
	size_t m_Bit;
};

class BitReader
{
public:
	BitReader(const std::vector<std::uint8_t>& data, size_t startBit) : m_Data(data), m_Bit(startBit) {}
	std::uint32_t Read(int bits)
	{
		std::uint32_t value = 0;
		int read = 0;
		while (read < bits)
		{
			const size_t byte = m_Bit >> 3;
			const int shift = int(m_Bit & 7);
			const int run = std::min(8 - shift, bits - read);
			// A damaged vector shorter than its item count reads zero bits.
			const std::uint32_t source = byte < m_Data.size() ? m_Data[byte] : 0u;
			value |= ((source >> shift) & ((1u << run) - 1u)) << read;
			read += run;
			m_Bit += run;
		}
		return value;
	}

private:
	const std::vector<std::uint8_t>& m_Data;
	size_t m_Bit;
};

// Shifting a 32-bit value by 32 is undefined, so the full width is answered directly; 10 bits give
// 1023 and 0 bits give 0.
std::uint32_t MaxValueForBits(int bits)
{
	return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

void ResetData(std::vector<std::uint8_t>& data, size_t bits)
{
	data.assign((bits + 7) / 8, 0);
}

// Finds the smallest width that holds the value: 0 needs 0 bits, 255 needs 8 and 256 needs 9.
int BitsForLargest(std::uint32_t largest)
{
	int bits = 0;
	while (bits < 32 && (std::uint64_t)largest >= (1ull << bits))
		++bits;
	return bits;
}

// An array of zeros gets width 0 and no bytes, so only the item count is kept and UnpackInts still
// yields the zeros. A negative count is stored as no items.
template<class T>
void PackInts(IntBitVector& vector, const T* values, int count)
{
	std::uint32_t largest = 0;
	for (int i = 0; i < count; ++i)
		largest = std::max<std::uint32_t>(largest, values[i]);
	const int bits = BitsForLargest(largest);
	vector.m_NumItems = (std::uint32_t)std::max(count, 0);
	vector.m_BitSize = (std::uint8_t)bits;
	ResetData(vector.m_Data, (size_t)vector.m_NumItems * bits);
	BitWriter writer(vector.m_Data);
	for (int i = 0; i < count; ++i)
		writer.Write(values[i], bits);
}

template<class T>
void UnpackInts(const IntBitVector& vector, T* dest)
{
	const int bits = std::min<int>(vector.m_BitSize, 32);
	BitReader reader(vector.m_Data, 0);
	for (std::uint32_t i = 0; i < vector.m_NumItems; ++i)
		dest[i] = (T)reader.Read(bits);
}

} // namespace

void PackFloatVector(FloatBitVector& vector, const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                     bool adjustBitSize)
{
	// The infinities let the first value replace both bounds. With no items they stay, and the
	// range becomes negative infinity, which the range > 0 tests exclude.
	float largest = -std::numeric_limits<float>::infinity();
	float smallest = std::numeric_limits<float>::infinity();
	for (int c = 0; c < chunkCount; ++c)
	{
		const float* chunk = (const float*)((const std::uint8_t*)source + (size_t)c * chunkStride);
		for (int i = 0; i < itemsPerChunk; ++i)
		{
			largest = std::max(largest, chunk[i]);
			smallest = std::min(smallest, chunk[i]);
		}
	}
	const float range = largest - smallest;
	vector.m_Range = range;
	vector.m_Start = smallest;
	// Lets the width follow the range so that the step size stays about the same: a range of 10
	// adds 4 bits, a range of 0.25 takes 2 away. A zero range has no finite logarithm and leaves
	// bitSize as given.
	if (adjustBitSize && range > 0.0f)
		bitSize += (int)std::ceil(std::log2(range));
	const int bits = std::max(0, std::min(bitSize, 32));
	vector.m_BitSize = (std::uint8_t)bits;
	vector.m_NumItems = (std::uint32_t)(std::max(itemsPerChunk, 0) * std::max(chunkCount, 0));
	ResetData(vector.m_Data, (size_t)vector.m_NumItems * bits);

	const std::uint32_t maxValue = MaxValueForBits(bits);
	const float scale = (float)maxValue;
	const float reciprocal = 1.0f / range;
	BitWriter writer(vector.m_Data);
	for (int c = 0; c < chunkCount; ++c)
	{
		const float* chunk = (const float*)((const std::uint8_t*)source + (size_t)c * chunkStride);
		for (int i = 0; i < itemsPerChunk; ++i)
		{
			std::uint32_t q = 0;
			// Equal values all get code 0, so the infinite reciprocal of a zero range is never
			// used.
			if (range > 0.0f)
			{
				float t = (chunk[i] - smallest) * reciprocal;
				t = std::max(0.0f, std::min(t, 1.0f));
				// At 32 bits the scale rounds up to 4294967296, which no longer fits the integer
				// cast, so the top value takes maxValue directly. At 8 bits, t = 0.5 gives 127.5
				// and is stored as 127.
				const float scaled = t * scale;
				// Truncated toward zero, never above the largest code.
				q = scaled >= 4294967295.0f ? maxValue : std::min<std::uint32_t>((std::uint32_t)scaled, maxValue);
			}
			writer.Write(q, bits);
		}
	}
}

void UnpackFloatVector(const FloatBitVector& vector, float* dest, int itemsPerChunk, int chunkStride, int startItem, int chunkCount)
{
	if (itemsPerChunk <= 0 || startItem < 0)
		return;
	// A trailing partial chunk is dropped by this division. The check above keeps the divisor from
	// being zero.
	if (chunkCount < 0)
		chunkCount = (int)(vector.m_NumItems / (std::uint32_t)itemsPerChunk);
	const int bits = std::min<int>(vector.m_BitSize, 32);
	const float scale = (float)MaxValueForBits(bits);
	const float reciprocal = 1.0f / vector.m_Range;
	// With no bits or no range the only possible value is m_Start; the test also keeps the 0 / 0
	// of a zero-width code out of the result.
	const bool constant = bits == 0 || vector.m_Range == 0.0f;
	BitReader reader(vector.m_Data, (size_t)startItem * bits);
	std::uint32_t item = (std::uint32_t)startItem;
	for (int c = 0; c < chunkCount; ++c)
	{
		float* chunk = (float*)((std::uint8_t*)dest + (size_t)c * chunkStride);
		for (int i = 0; i < itemsPerChunk; ++i, ++item)
		{
			if (item >= vector.m_NumItems)
				return;
			const std::uint32_t q = reader.Read(bits);
			// With 8 bits, start -1 and range 2, code 127 becomes 127 / 127.5 - 1, about -0.004.
			chunk[i] = constant ? vector.m_Start : (float)q / (scale * reciprocal) + vector.m_Start;
		}
	}
}

void PackIntVector(IntBitVector& vector, const std::uint32_t* values, int count)
{
	PackInts(vector, values, count);
}

void PackIntVector(IntBitVector& vector, const std::uint16_t* values, int count)
{
	PackInts(vector, values, count);
}

void UnpackIntVector(const IntBitVector& vector, std::uint32_t* dest)
{
	UnpackInts(vector, dest);
}

void UnpackIntVector(const IntBitVector& vector, std::uint16_t* dest)
{
	UnpackInts(vector, dest);
}

// A record is 3 header bits (index of the largest component, then its sign) and 9 + 10 + 10 bits
// for the others in index order; the 9-bit one follows the largest, wrapping round. For 0, 0, 0, 1
// the header is 3, x gets code 255 and y and z get 511.
void PackQuatVector(QuatBitVector& vector, const float* quaternions, int count)
{
	vector.m_NumItems = (std::uint32_t)std::max(count, 0);
	ResetData(vector.m_Data, (size_t)vector.m_NumItems * 32);
	BitWriter writer(vector.m_Data);
	for (int q = 0; q < count; ++q)
	{
		const float* v = quaternions + q * 4;
		int chosen = 0;
		for (int i = 1; i < 4; ++i)
			if (std::fabs(v[i]) > std::fabs(v[chosen]))
				chosen = i;
		writer.Write((std::uint32_t)chosen | (v[chosen] < 0.0f ? 4u : 0u), 3);
		for (int i = 0; i < 4; ++i)
		{
			if (i == chosen)
				continue;
			const int bits = i == (chosen + 1) % 4 ? 9 : 10;
			const float t = std::max(0.0f, std::min((v[i] + 1.0f) * 0.5f, 1.0f));
			writer.Write((std::uint32_t)(t * (float)MaxValueForBits(bits)), bits);
		}
	}
}

void UnpackQuatVector(const QuatBitVector& vector, float* dest)
{
	BitReader reader(vector.m_Data, 0);
	for (std::uint32_t q = 0; q < vector.m_NumItems; ++q)
	{
		float* v = dest + q * 4;
		const std::uint32_t header = reader.Read(3);
		const int chosen = int(header & 3);
		float sum = 0.0f;
		for (int i = 0; i < 4; ++i)
		{
			if (i == chosen)
				continue;
			const int bits = i == (chosen + 1) % 4 ? 9 : 10;
			const std::uint32_t code = reader.Read(bits);
			v[i] = (float)((double)code / ((double)MaxValueForBits(bits) * 0.5) - 1.0);
			sum += v[i] * v[i];
		}
		// A damaged record may leave more than 1 under the root; clamp it.
		v[chosen] = std::sqrt(std::max(0.0f, 1.0f - sum));
		// The root is never negative, so the sign comes from the header. The result relies on the
		// packed quaternion having had unit length.
		if (header & 4)
			v[chosen] = -v[chosen];
	}
}

namespace
{
// Rounds up to whole bytes as ResetData does: 3 items of 5 bits need 2 bytes. The product is taken
// in 64 bits so that a huge item count cannot wrap round to a small size.
bool HoldsItems(std::uint32_t items, int bits, size_t bytes)
{
	return bits <= 32 && bytes == ((std::uint64_t)items * (std::uint64_t)bits + 7) / 8;
}
} // namespace

bool IsConsistent(const FloatBitVector& vector)
{
	return HoldsItems(vector.m_NumItems, vector.m_BitSize, vector.m_Data.size());
}

bool IsConsistent(const IntBitVector& vector)
{
	return HoldsItems(vector.m_NumItems, vector.m_BitSize, vector.m_Data.size());
}

bool IsConsistent(const QuatBitVector& vector)
{
	return HoldsItems(vector.m_NumItems, 32, vector.m_Data.size());
}
