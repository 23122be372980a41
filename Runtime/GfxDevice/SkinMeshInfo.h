#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinVerticesKernels.h"

#include <cstdint>

// One mesh to skin on a worker thread: source vertices, bone influences, the
// final skin matrices and where the skinned vertices go. The vertex layout is
// the skinning kernels' one (position, normal, tail words, tangent), which is
// also the interleaved vertex layout of a vertex buffer.
struct SkinMeshInfo
{
	const std::uint8_t* inVertices;
	int inStride;
	int vertexCount;
	const void* influences; // per vertex: int32 bone index, BoneInfluence2 or BoneInfluence4
	int bonesPerVertex;     // 1, 2 or 4
	const Matrix4x4f* skinMatrices;
	int boneCount;
	SkinChannels channels;
	int tailWords;          // 2 or 4
	void* outVertices;      // skinned output when no vertex buffer receives it
	void* allocatedBuffer;  // temporary data owned by the record (kMemSkinning), freed on release

	SkinMeshInfo()
		: inVertices(nullptr), inStride(0), vertexCount(0), influences(nullptr), bonesPerVertex(0)
		, skinMatrices(nullptr), boneCount(0), channels(kSkinPosition), tailWords(2)
		, outVertices(nullptr), allocatedBuffer(nullptr) {}
};

// Vertices of one skinning job: a mesh with more is split into slices of
// about this many, so that one large mesh keeps several workers busy.
enum { kSkinVerticesPerJob = 16384 };

// How many slices of about kSkinVerticesPerJob vertices the record is
// skinned in (at least 1).
int CountSkinSlices(const SkinMeshInfo& info);
// Slice `slice` of `sliceCount` of the record: the same record over its share
// of the vertices, with `output` moved to match (outVertices set to it).
SkinMeshInfo SliceSkinMeshInfo(const SkinMeshInfo& info, void* output, int slice, int sliceCount);

// Skins the record into `output`; false (nothing written) for an unsupported layout.
bool DeformSkinnedMesh(const SkinMeshInfo& info, void* output);
// Frees the record's temporary data.
void ReleaseSkinMeshInfo(SkinMeshInfo& info);
