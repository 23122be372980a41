#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Allocator/MemoryManager.h"

bool DeformSkinnedMesh(const SkinMeshInfo& info, void* output)
{
	if (!info.inVertices || !output || !info.influences || !info.skinMatrices || info.vertexCount <= 0)
		return false;
	SkinVerticesFunc kernel = GetSkinVerticesKernel(info.bonesPerVertex, info.channels, info.tailWords);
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
