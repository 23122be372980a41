/*
 * Cuts a skinning record into vertex ranges, runs the kernel chosen by the record's layout, and
 * frees its temporary buffer. A slice points into the source, influence and matrix memory of the
 * whole record, so the whole is released after its slices are done.
 */
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Allocator/MemoryManager.h"

bool DeformSkinnedMesh(const SkinMeshInfo& info, void* output)
{
	if (!info.inVertices || !output || !info.influences || !info.skinMatrices || info.vertexCount <= 0)
		return false;
	SkinVerticesFunc kernel = GetSkinVerticesKernel(info.bonesPerVertex, info.channels, info.tailWords);
	// The kernel steps by its own stride, so a record with another stride would be read at wrong
	// offsets.
	if (!kernel || info.inStride != GetSkinKernelStride(info.channels, info.tailWords))
		return false;
	kernel(info.influences, info.inVertices, info.inVertices + (size_t)info.vertexCount * info.inStride,
		info.skinMatrices, (std::uint8_t*)output);
	return true;
}

void ReleaseSkinMeshInfo(SkinMeshInfo& info)
{
	if (info.allocatedBuffer)
		ORDEL_FREE(kMemSkinning, info.allocatedBuffer);
	info.allocatedBuffer = nullptr;
}

int CountSkinSlices(const SkinMeshInfo& info)
{
	// Rounds to the nearest count: 24575 vertices make 1 slice, 24576 make 2.
	const int count = (info.vertexCount + kSkinVerticesPerJob / 2) / kSkinVerticesPerJob;
	return count > 1 ? count : 1;
}

SkinMeshInfo SliceSkinMeshInfo(const SkinMeshInfo& info, void* output, int slice, int sliceCount)
{
	// Slices differ in size by at most one vertex.
	const int first = (int)((long long)info.vertexCount * slice / sliceCount);
	// The same formula gives the next slice's first: 10 vertices in 3 slices split as 0-3, 3-6,
	// 6-10. The product is 64-bit because it can exceed an int.
	const int end = (int)((long long)info.vertexCount * (slice + 1) / sliceCount);
	const size_t influenceSize = info.bonesPerVertex == 4 ? sizeof(BoneInfluence4)
		: info.bonesPerVertex == 2                        ? sizeof(BoneInfluence2)
														  : sizeof(std::int32_t);
	SkinMeshInfo part = info;
	part.vertexCount = end - first;
	part.inVertices = info.inVertices + (size_t)first * info.inStride;
	part.influences = (const std::uint8_t*)info.influences + (size_t)first * influenceSize;
	part.outVertices = output ? (std::uint8_t*)output + (size_t)first * info.inStride : nullptr;
	// The whole record owns its buffer; slices own nothing.
	part.allocatedBuffer = nullptr;
	return part;
}
