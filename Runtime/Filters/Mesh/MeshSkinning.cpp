#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/JobScheduler.h"

#include <vector>

#include <cstring>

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
			memcpy(dst + tangentOffset + 12, in + tangentOffset + 12, 4);
		}
	}
}
} // namespace

bool SkinMeshGeneric(const SkinMeshInfo& info, void* output)
{
	if (!info.inVertices || !output || !info.influences || !info.skinMatrices || info.vertexCount <= 0 || info.tailWords < 0)
		return false;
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
	if (GetSkinVerticesKernel(info.bonesPerVertex, info.channels, info.tailWords) &&
		info.inStride == GetSkinKernelStride(info.channels, info.tailWords))
		return DeformSkinnedMesh(info, output);
	return SkinMeshGeneric(info, output);
}

namespace
{
struct SkinJob
{
	SkinMeshInfo slice;
	int mesh;
	bool done;
};

void* RunSkinJob(void* userData)
{
	SkinJob* job = (SkinJob*)userData;
	job->done = SkinMesh(job->slice, job->slice.outVertices);
	return nullptr;
}
} // namespace

int SkinMeshesOnJobScheduler(const SkinMeshInfo* infos, void* const* outputs, int count)
{
	if (count <= 0)
		return 0;
	// A large mesh is skinned in several slices; the list keeps its room
	// from call to call, so steady frames allocate nothing.
	static thread_local std::vector<SkinJob> jobs;
	jobs.clear();
	for (int i = 0; i < count; ++i)
	{
		const int slices = CountSkinSlices(infos[i]);
		for (int s = 0; s < slices; ++s)
			jobs.push_back({ SliceSkinMeshInfo(infos[i], outputs[i], s, slices), i, false });
	}
	JobScheduler& scheduler = GetJobScheduler();
	const JobGroupID group = scheduler.BeginGroup((int)jobs.size());
	scheduler.SubmitJobs(group, RunSkinJob, jobs.data(), sizeof(SkinJob), (int)jobs.size());
	scheduler.WaitForGroup(group);
	// A mesh counts as skinned when every slice of it was.
	int skinned = 0;
	for (size_t j = 0; j < jobs.size();)
	{
		const int mesh = jobs[j].mesh;
		bool all = true;
		for (; j < jobs.size() && jobs[j].mesh == mesh; ++j)
			all = all && jobs[j].done;
		skinned += all ? 1 : 0;
	}
	return skinned;
}
