// The device side of skinned mesh renderers: their vertex buffers, the
// skinning pass and drawing. Kept apart from the transform code: the
// device's and the transform's headers both define the transform-kind bits.

#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

void SkinnedMeshRenderer::DeleteVertexBuffer()
{
	if (m_VBO && IsGfxDevice())
		GetGfxDevice().DeleteVBO(m_VBO);
	m_VBO = nullptr;
}

bool SkinnedMeshRenderer::PrepareVertexBuffer(std::uint32_t channelsNeeded)
{
	if (!IsGfxDevice())
		return false;
	GfxDevice& device = GetGfxDevice();
	if (m_VBO && !m_VBO->IsSkinningTarget())
		DeleteVertexBuffer();
	if (!m_VBO)
	{
		m_VBO = device.CreateVBO();
		m_VBO->SetStreamMode(1);
		m_VBO->MarkSkinningTarget();
		m_MeshChanged = true;
	}
	// The buffer takes every channel of the mesh so that skinned vertices keep
	// the mesh's interleaved layout.
	m_CachedMesh->EnsureChannelsForDevice(channelsNeeded);
	m_Channels = m_CachedMesh->GetAvailableChannels();
	if (m_MeshChanged || m_VBO->IsBufferLost())
	{
		if (!m_CachedMesh->CopyToVBO(m_Channels, m_Lacking, *m_VBO))
			return false;
		m_Lacking &= channelsNeeded;
		m_MeshChanged = false;
	}
	return true;
}

namespace
{
// The lists of one skinning pass, kept from pass to pass (main thread) so
// that a steady frame allocates nothing.
struct SkinPassLists
{
	std::vector<SkinnedMeshRenderer*> renderers;
	std::vector<SkinMeshInfo> infos;
	std::vector<SkinMeshInfo> mapped;
	std::vector<void*> mappedOutputs;
	std::vector<VBO*> locked;
};

SkinPassLists& PassLists()
{
	static SkinPassLists lists;
	return lists;
}
} // namespace

void SkinnedMeshRenderer::SkinPrepared(std::vector<SkinnedMeshRenderer*>& renderers, std::vector<SkinMeshInfo>& infos)
{
	// Map every buffer, skin all meshes as one group of jobs, then unmap.
	std::vector<SkinMeshInfo>& mapped = PassLists().mapped;
	std::vector<void*>& mappedOutputs = PassLists().mappedOutputs;
	std::vector<VBO*>& locked = PassLists().locked;
	mapped.clear();
	mappedOutputs.clear();
	locked.clear();
	for (size_t i = 0; i < renderers.size(); ++i)
	{
		VBO* vbo = renderers[i]->m_VBO;
		VertexSourceData target;
		if (!vbo || !vbo->LockVertices(target) || !target.channels[kVertexChannelPosition] ||
			(target.stride != 0 && target.stride != infos[i].inStride))
		{
			if (vbo && vbo->IsLocked())
				vbo->UnlockVertices();
			ReleaseSkinMeshInfo(infos[i]);
			continue;
		}
		mapped.push_back(infos[i]);
		mappedOutputs.push_back(target.channels[kVertexChannelPosition]);
		locked.push_back(vbo);
	}
	SkinMeshesOnJobScheduler(mapped.data(), mappedOutputs.data(), (int)mapped.size());
	for (VBO* vbo : locked)
		vbo->UnlockVertices();
	for (SkinMeshInfo& info : mapped)
		ReleaseSkinMeshInfo(info);
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool normalPass)
{
	// The other pass serves renderers with cloth, which this engine has none of.
	if (!normalPass || !IsGfxDevice())
		return;
	std::vector<SkinnedMeshRenderer*>& renderers = PassLists().renderers;
	std::vector<SkinMeshInfo>& infos = PassLists().infos;
	renderers.clear();
	infos.clear();
	for (ListNode<SkinnedMeshRenderer>& node : GetUpdateList())
	{
		SkinnedMeshRenderer* r = node.GetData();
		SkinMeshInfo info;
		if (r->PrepareSkin(info, r->m_Channels))
		{
			renderers.push_back(r);
			infos.push_back(info);
		}
	}
	if (renderers.empty())
		return;
	GfxDevice& device = GetGfxDevice();
	device.BeginBatchingPass();
	SkinPrepared(renderers, infos);
	device.EndBatchingPass();
}

bool SkinnedMeshRenderer::SkinNow(std::uint32_t channelsNeeded)
{
	SkinMeshInfo info;
	if (!PrepareSkin(info, channelsNeeded))
		return false;
	// A renderer becoming visible: not a steady frame.
	std::vector<SkinnedMeshRenderer*> renderers(1, this);
	std::vector<SkinMeshInfo> infos(1, info);
	GfxDevice& device = GetGfxDevice();
	device.BeginBatchingPass();
	SkinPrepared(renderers, infos);
	device.EndBatchingPass();
	return true;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBindings& bindings)
{
	Mesh* mesh = m_CachedMesh;
	if (!mesh)
		return;
	if (mesh->GetBoneWeights().empty())
	{
		ErrorStringWithInstanceID("SkinnedMeshRenderer requires a mesh with skinning information.", GetInstanceID());
		return;
	}
	if (m_BecameVisible || m_MeshChanged || !m_VBO || m_VBO->IsBufferLost())
		if (!SkinNow(bindings.sourceMask))
			return;
	if (mesh->GetSubMeshCount() == 0)
		return;
	const SubMesh& s = mesh->GetSubMesh(std::max(0, std::min(subsetIndex, mesh->GetSubMeshCount() - 1)));
	if (s.indexCount == 0)
		return;
	m_VBO->DrawSubset(bindings, (int)s.firstByte, (int)s.indexCount, s.isTriStrip ? 1 : 0, (int)s.triangleCount, (int)s.firstVertex,
		(int)s.vertexCount, m_Lacking & bindings.sourceMask);
}
