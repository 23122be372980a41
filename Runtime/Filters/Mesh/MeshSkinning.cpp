/*
 * Deforms vertices by bone matrices on the CPU, for one mesh or for many spread over the job
 * scheduler. SkinMesh takes a specialised kernel when one fits the vertex layout and the generic
 * loop otherwise. SkinMeshesOnJobScheduler cuts meshes into slices and deals them into runs, and
 * its jobs call SkinMesh on the slices they take. It must wait for the jobs before adding up the
 * results, as they write into its per-thread state.
 */
#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/JobRuns.h"
#include "Runtime/Threads/JobScheduler.h"

#include <vector>

#include <cstring>

// The info holds the returned buffer in allocatedBuffer, and what it held before is released
// first. The matrices are not initialised, so the caller must fill them before skinning. A count
// of 0 or less still gets room for one matrix.
Matrix4x4f* AllocateSkinMatrices(SkinMeshInfo& info, int boneCount)
{
	ReleaseSkinMeshInfo(info);
	Matrix4x4f* matrices = (Matrix4x4f*)ORDEL_MALLOC_ALIGNED(kMemSkinning, sizeof(Matrix4x4f) * (size_t)(boneCount > 0 ? boneCount : 1), 64);
	info.allocatedBuffer = matrices;
	info.skinMatrices = matrices;
	info.boneCount = boneCount;
	return matrices;
}

namespace
{
// Element-wise blend in the order the kernels use.
inline void Blend(Matrix4x4f& out, const Matrix4x4f& a, float wa)
{
	for (int i = 0; i < 16; ++i)
		out.m_Data[i] = a.m_Data[i] * wa;
}

inline void BlendAdd(Matrix4x4f& out, const Matrix4x4f& a, float wa)
{
	for (int i = 0; i < 16; ++i)
		out.m_Data[i] = out.m_Data[i] + a.m_Data[i] * wa;
}

// For one bone this returns the skin matrix itself and reads influences as plain 32-bit indices;
// otherwise the blend is built in scratch and lasts until the next call. Weights are used as
// given. The four-bone case reads four matrices even where a weight is 0, so each index must be
// valid.
template<int Bones>
inline const Matrix4x4f& VertexMatrix(const void* influences, int v, const Matrix4x4f* skin, Matrix4x4f& scratch)
{
	if (Bones == 1)
		return skin[((const std::int32_t*)influences)[v]];
	if (Bones == 2)
	{
		const BoneInfluence2& b = ((const BoneInfluence2*)influences)[v];
		Blend(scratch, skin[b.boneIndex[0]], b.weight[0]);
		BlendAdd(scratch, skin[b.boneIndex[1]], b.weight[1]);
		return scratch;
	}
	const BoneInfluence4& b = ((const BoneInfluence4*)influences)[v];
	Blend(scratch, skin[b.boneIndex[0]], b.weight[0]);
	BlendAdd(scratch, skin[b.boneIndex[1]], b.weight[1]);
	BlendAdd(scratch, skin[b.boneIndex[2]], b.weight[2]);
	BlendAdd(scratch, skin[b.boneIndex[3]], b.weight[3]);
	return scratch;
}

template<int Bones>
void SkinGeneric(const SkinMeshInfo& info, std::uint8_t* out)
{
	const bool normals = info.channels >= kSkinPositionNormal;
	const bool tangents = info.channels == kSkinPositionNormalTangent;
	// A vertex holds position, optional normal, tail words and optional tangent. With normals,
	// tangents and 2 tail words, the tail starts at 24, the tangent at 32, and the vertex needs 48
	// bytes.
	const int tailOffset = 12 + (normals ? 12 : 0);
	const int tailBytes = info.tailWords * 4;
	const int tangentOffset = tailOffset + tailBytes;
	Matrix4x4f scratch;
	for (int v = 0; v < info.vertexCount; ++v)
	{
		const std::uint8_t* in = info.inVertices + (size_t)v * info.inStride;
		std::uint8_t* dst = out + (size_t)v * info.inStride;
		const Matrix4x4f& m = VertexMatrix<Bones>(info.influences, v, info.skinMatrices, scratch);
		Vector3f p;
		memcpy(&p, in, 12);
		p = m.MultiplyPoint3(p);
		memcpy(dst, &p, 12);
		if (normals)
		{
			Vector3f n;
			memcpy(&n, in + 12, 12);
			n = m.MultiplyVector3(n);
			memcpy(dst + 12, &n, 12);
		}
		memcpy(dst + tailOffset, in + tailOffset, tailBytes);
		if (tangents)
		{
			Vector3f t;
			memcpy(&t, in + tangentOffset, 12);
			t = m.MultiplyVector3(t);
			memcpy(dst + tangentOffset, &t, 12);
			// The tangent's fourth component is copied untouched; the matrix applies to the first
			// three.
			memcpy(dst + tangentOffset + 12, in + tangentOffset + 12, 4);
		}
	}
}
} // namespace

bool SkinMeshGeneric(const SkinMeshInfo& info, void* output)
{
	if (!info.inVertices || !output || !info.influences || !info.skinMatrices || info.vertexCount <= 0 || info.tailWords < 0)
		return false;
	// A larger stride is accepted; the bytes past the needed size are not written to the output.
	const int needed = 12 + (info.channels >= kSkinPositionNormal ? 12 : 0) + info.tailWords * 4 + (info.channels == kSkinPositionNormalTangent ? 16 : 0);
	if (info.inStride < needed)
		return false;
	std::uint8_t* out = (std::uint8_t*)output;
	switch (info.bonesPerVertex)
	{
	case 1: SkinGeneric<1>(info, out); return true;
	case 2: SkinGeneric<2>(info, out); return true;
	case 4: SkinGeneric<4>(info, out); return true;
	default: return false;
	}
}

bool SkinMesh(const SkinMeshInfo& info, void* output)
{
	if (info.bonesPerVertex != 1 && info.bonesPerVertex != 2 && info.bonesPerVertex != 4)
		return false;
	// A kernel needs exactly the stride it expects; padded vertices go to the generic loop, which
	// steps by inStride. A failure of DeformSkinnedMesh is returned, not retried.
	if (GetSkinVerticesKernel(info.bonesPerVertex, info.channels, info.tailWords) &&
		info.inStride == GetSkinKernelStride(info.channels, info.tailWords))
		return DeformSkinnedMesh(info, output);
	return SkinMeshGeneric(info, output);
}

namespace
{
// mesh is the index in the caller's array, used to regroup the slices; done is written by the job
// that skins the slice and read after the wait.
struct SkinSlice
{
	SkinMeshInfo info;
	int mesh;
	bool done;
};

// One call's slices, dealt by vertex count into a run per thread slot. Kept
// from call to call on the calling thread, so steady frames allocate nothing
// and the same meshes are dealt the same way each frame.
struct SkinPass
{
	JobScheduler* scheduler = nullptr;
	std::vector<SkinSlice> slices;
	JobRuns runs;
};

void* HelpSkinPass(void* userData)
{
	SkinPass& pass = *(SkinPass*)userData;
	pass.runs.Take(pass.scheduler->CurrentThreadSlot(), [&pass](int i) {
		SkinSlice& slice = pass.slices[(size_t)i];
		slice.done = SkinMesh(slice.info, slice.info.outVertices);
	});
	return nullptr;
}
} // namespace

int SkinMeshesOnJobScheduler(const SkinMeshInfo* infos, void* const* outputs, int count)
{
	if (count <= 0)
		return 0;
	// Jobs get this object's address, because naming the thread_local on a worker would give that
	// worker's own instance.
	static thread_local SkinPass pass;
	std::vector<SkinSlice>& slices = pass.slices;
	slices.clear();
	for (int i = 0; i < count; ++i)
	{
		// A large mesh is skinned in several slices.
		const int sliceCount = CountSkinSlices(infos[i]);
		for (int s = 0; s < sliceCount; ++s)
			slices.push_back({ SliceSkinMeshInfo(infos[i], outputs[i], s, sliceCount), i, false });
	}
	JobScheduler& scheduler = GetJobScheduler();
	pass.scheduler = &scheduler;
	pass.runs.Deal((int)slices.size(), scheduler.GetThreadSlotCount(),
		[&slices](int i) { return slices[(size_t)i].info.vertexCount; });
	// One job per run: whichever thread runs one takes its own run's slices
	// first, then helps with the others'.
	const int helpers = pass.runs.GetRunCount();
	const JobGroupID group = scheduler.BeginGroup(helpers);
	scheduler.SubmitJobs(group, HelpSkinPass, &pass, 0, helpers);
	// Results must not be read before this wait: until then jobs still use the pass and write
	// done.
	scheduler.WaitForGroup(group);
	// A mesh counts as skinned when every slice of it was.
	int skinned = 0;
	// Slices of one mesh are adjacent because they were pushed in order. Results true, true, false
	// for mesh 0 and true for mesh 1 give 1. A mesh that got no slices is not counted.
	for (size_t j = 0; j < slices.size();)
	{
		const int mesh = slices[j].mesh;
		bool all = true;
		for (; j < slices.size() && slices[j].mesh == mesh; ++j)
			all = all && slices[j].done;
		skinned += all ? 1 : 0;
	}
	return skinned;
}
