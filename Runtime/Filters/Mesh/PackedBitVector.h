#pragma once

#include "Runtime/Serialize/SerializeUtility.h"

#include <cstdint>
#include <vector>

// Bit-packed number arrays: b-bit items back to back from stream bit 0, low bit
// first (stream bit n = byte n/8, bit n%8). Unpacking never reads past m_Data:
// items whose bits lie beyond it read as zero bits.

// Floats quantised over their own range.
struct FloatBitVector
{
	std::uint32_t m_NumItems = 0;
	float m_Range = 0.0f;
	float m_Start = 0.0f;
	std::uint8_t m_BitSize = 0;
	std::vector<std::uint8_t> m_Data;

	static const char* GetTypeString() { return "PackedBitVector"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(m_NumItems, "m_NumItems");
		transfer.Transfer(m_Range, "m_Range");
		transfer.Transfer(m_Start, "m_Start");
		transfer.Transfer(m_Data, "m_Data");
		transfer.Align();
		transfer.Transfer(m_BitSize, "m_BitSize");
		transfer.Align();
	}
};

// Unsigned integers cut to the bits their largest value needs.
struct IntBitVector
{
	std::uint32_t m_NumItems = 0;
	std::uint8_t m_BitSize = 0;
	std::vector<std::uint8_t> m_Data;

	static const char* GetTypeString() { return "PackedBitVector"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(m_NumItems, "m_NumItems");
		transfer.Transfer(m_Data, "m_Data");
		transfer.Align();
		transfer.Transfer(m_BitSize, "m_BitSize");
		transfer.Align();
	}
};

// Unit quaternions in 32 bits each.
struct QuatBitVector
{
	std::uint32_t m_NumItems = 0;
	std::vector<std::uint8_t> m_Data;

	static const char* GetTypeString() { return "PackedBitVector"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(m_NumItems, "m_NumItems");
		transfer.Transfer(m_Data, "m_Data");
		transfer.Align();
	}
};

// True when m_Data holds exactly the bytes m_NumItems items of m_BitSize bits
// need (what a file must hold before anyone sizes memory by m_NumItems).
bool IsConsistent(const FloatBitVector& vector);
bool IsConsistent(const IntBitVector& vector);
bool IsConsistent(const QuatBitVector& vector);

// Packs chunkCount chunks of itemsPerChunk floats, chunk c at
// source + c * chunkStride bytes. adjustBitSize adds ceil(log2(range)).
void PackFloatVector(FloatBitVector& vector, const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                     bool adjustBitSize);
// chunkCount -1: m_NumItems / itemsPerChunk. The caller sizes the
// destination; items past m_NumItems are not written.
void UnpackFloatVector(const FloatBitVector& vector, float* dest, int itemsPerChunk, int chunkStride, int startItem = 0, int chunkCount = -1);

void PackIntVector(IntBitVector& vector, const std::uint32_t* values, int count);
void PackIntVector(IntBitVector& vector, const std::uint16_t* values, int count);
// Write m_NumItems values.
void UnpackIntVector(const IntBitVector& vector, std::uint32_t* dest);
void UnpackIntVector(const IntBitVector& vector, std::uint16_t* dest);

// Quaternions as four floats x, y, z, w each.
void PackQuatVector(QuatBitVector& vector, const float* quaternions, int count);
void UnpackQuatVector(const QuatBitVector& vector, float* dest);
