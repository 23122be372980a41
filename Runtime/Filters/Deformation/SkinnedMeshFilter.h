#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <vector>

class Transform;
class VBO;

// Draws a mesh deformed by a skeleton of bone transforms (class 137). Once a
// frame UpdateAllSkinnedMeshes skins every visible, enabled renderer on the
// CPU into the renderer's own vertex buffer; the renderer follows its root
// bone (position and rotation only).
class SkinnedMeshRenderer : public Renderer
{
	REGISTER_DERIVED_CLASS(SkinnedMeshRenderer, Renderer)
	DECLARE_OBJECT_SERIALIZE(SkinnedMeshRenderer)

	SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
	~SkinnedMeshRenderer() override;
	static void InitializeClass();

	void PostLoad(int mode) override;
	void Reset() override;
	void Deactivate(int mode) override;
	void UpdateTransformInfo() override;
	void UpdateLocalBounds() override {}
	void UpdateSceneRegistration() override;
	void BecameVisible() override;
	void BecameInvisible() override;
	void Render(int subsetIndex, const VertexChannelBindings& bindings) override;

	// --- Settings
	void SetMesh(PPtr<Mesh> mesh);
	PPtr<Mesh> GetMeshReference() const { return m_Mesh; }
	Mesh* GetCachedMesh() const { return m_CachedMesh; }
	void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
	const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
	void SetRootBone(PPtr<Transform> root) { m_RootBone = root; SetTransformDirty(); }
	void SetQuality(int bonesPerVertex) { m_Quality = bonesPerVertex; }
	void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; SetBoundsDirty(); }
	const AABB& GetLocalAABBSetting() const { return m_AABB; }
	bool IsAABBDirty() const { return m_DirtyAABB; }
	void SetLocalAABB(const AABB& box);

	// m_Quality when set, else the quality settings' bone count.
	int GetBonesPerVertex() const;
	// The root bone's transform, else the renderer's own.
	Transform* GetActualRootBone() const;

	// Fills a skinning record for this renderer (skin matrices, vertex
	// buffer, influences); false when it cannot be skinned.
	bool PrepareSkin(SkinMeshInfo& info, std::uint32_t channelsNeeded);
	// Prepares and skins this renderer at once.
	bool SkinNow(std::uint32_t channelsNeeded);
	// Skins every renderer in the update list as one group of jobs.
	static void UpdateAllSkinnedMeshes(bool normalPass = true);
	static int GetUpdateListSize();

	VBO* GetSkinnedVBO() const { return m_VBO; }

private:
	static List<SkinnedMeshRenderer>& GetUpdateList();
	void UpdateCachedMesh();
	void UpdateListMembership();
	// World matrices of the bones (identity for a missing bone); false when
	// no bone resolved.
	bool GetBoneMatrices(std::vector<Matrix4x4f>& out) const;
	// The box of the per-bone bounds moved by the matrices; false when the
	// mesh and bones do not fit together.
	bool CalculateBoneBounds(const std::vector<Matrix4x4f>& matrices, MinMaxAABB& out);
	// Device side of PrepareSkin: buffer creation and the mesh copy.
	bool PrepareVertexBuffer(std::uint32_t channelsNeeded);
	void DeleteVertexBuffer();
	static void SkinPrepared(std::vector<SkinnedMeshRenderer*>& renderers, std::vector<SkinMeshInfo>& infos);
	void OnDidModifyMeshDelete();
	void OnDidModifyMesh() { m_MeshChanged = true; }

	int m_Quality;
	bool m_UpdateWhenOffscreen;
	PPtr<Mesh> m_Mesh;
	std::vector<PPtr<Transform>> m_Bones;
	PPtr<Transform> m_RootBone;
	AABB m_AABB;
	bool m_DirtyAABB;

	Mesh* m_CachedMesh;
	bool m_IsVisible;
	VBO* m_VBO;
	std::uint32_t m_Channels;
	std::uint32_t m_Lacking;
	bool m_MeshChanged;
	bool m_BecameVisible;
	ListNode<Object> m_MeshNode;
	ListNode<SkinnedMeshRenderer> m_UpdateNode;
	// Kept from frame to frame so that a steady frame allocates nothing: the
	// bones' world matrices, and the skin matrices (64-byte aligned) the
	// skinning jobs read.
	std::vector<Matrix4x4f> m_BoneMatrices;
	Matrix4x4f* m_SkinMatrices;
	int m_SkinMatrixCapacity;
};
