/*
 * Keeps a skinned mesh's bounds in step with its bones and gathers the input for skinning its
 * vertices. Visibility, enabling and activation decide whether a renderer sits in one shared
 * update list. UpdateTransformInfo derives the world and local boxes, either from the bones each
 * time or from a stored box. PrepareSkin checks the mesh against the bones, builds one matrix per
 * bone and fills the record that the skinning kernels read. Both work relative to the root bone's
 * position and rotation without its scale, so they must agree on that space.
 */
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"

// Built on first use, so it does not depend on the order of static initialisation. The list links
// nodes held inside the renderers and owns none of them.
List<SkinnedMeshRenderer>& SkinnedMeshRenderer::GetUpdateList()
{
	static List<SkinnedMeshRenderer> list;
	return list;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
	: Renderer(kRendererSkinnedMesh, label, mode)
	, m_Quality(0)
	, m_UpdateWhenOffscreen(false)
	, m_AABB(AABB::zero)
	, m_DirtyAABB(true)
	, m_CachedMesh(nullptr)
	, m_IsVisible(false)
	, m_VBO(nullptr)
	, m_Channels(0)
	, m_Lacking(0)
	, m_MeshChanged(false)
	, m_BecameVisible(false)
	, m_MeshNode(this)
	, m_UpdateNode(this)
	, m_SkinMatrices(nullptr)
	, m_SkinMatrixCapacity(0)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
	DeleteVertexBuffer();
	if (m_SkinMatrices)
		ORDEL_FREE(kMemSkinning, m_SkinMatrices);
	// Both nodes are part of this object; left linked, they would leave the mesh's user list and
	// the update list pointing into freed memory.
	m_MeshNode.RemoveFromList();
	m_UpdateNode.RemoveFromList();
}

// The order of these calls and the two alignments define the stored layout, so moving or dropping
// one changes how existing data is read.
template<class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	transfer.SetVersion(2);
	transfer.Transfer(m_Quality, "m_Quality", 0x800);
	transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
	transfer.Align();
	transfer.Transfer(m_Mesh, "m_Mesh");
	transfer.Transfer(m_Bones, "m_Bones", 1);
	transfer.Transfer(m_RootBone, "m_RootBone");
	transfer.Transfer(m_AABB, "m_AABB");
	transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
	transfer.Align();
}

void SkinnedMeshRenderer::InitializeClass()
{
	// Lets data saved with the field name m_LodMesh load into m_Mesh.
	RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
	RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
	// Visibility arrives through the BecameVisible / BecameInvisible overrides,
	// which the scene calls and which pass "OnBecameVisible" on to scripts.
	REGISTER_MESSAGE_VOID(SkinnedMeshRenderer, kDidModifyMeshDelete, OnDidModifyMeshDelete);
	REGISTER_MESSAGE_VOID(SkinnedMeshRenderer, kDidModifyMesh, OnDidModifyMesh);
	REGISTER_MESSAGE_VOID(SkinnedMeshRenderer, kTransformChanged, SetTransformDirty);
}

IMPLEMENT_CLASS_INIT_ONLY(SkinnedMeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Reset()
{
	Super::Reset();
	m_Quality = 0;
	m_UpdateWhenOffscreen = false;
	m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::PostLoad(int mode)
{
	Super::PostLoad(mode);
	// The mesh reference has just been loaded, so the raw pointer is resolved before anything uses
	// it.
	UpdateCachedMesh();
	UpdateListMembership();
}

void SkinnedMeshRenderer::Deactivate(int mode)
{
	Super::Deactivate(mode);
	UpdateListMembership();
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh)
{
	m_Mesh = mesh;
	UpdateCachedMesh();
}

// Resolves the reference into the raw pointer that the other methods use. An unchanged mesh
// returns early and keeps its bounds and links. A null mesh ends up unlinked with a null pointer.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
	Mesh* mesh = m_Mesh.Resolve();
	if (mesh == m_CachedMesh)
		return;
	m_CachedMesh = mesh;
	m_MeshChanged = true;
	SetBoundsDirty();
	// A node can sit in one list at a time, so it leaves the old mesh's users before joining the
	// new one's.
	m_MeshNode.RemoveFromList();
	if (mesh)
		mesh->AddObjectUser(m_MeshNode);
}

// The mesh is going away, so the pointer is dropped at once and later calls see no mesh.
void SkinnedMeshRenderer::OnDidModifyMeshDelete()
{
	m_CachedMesh = nullptr;
	m_MeshNode.RemoveFromList();
}

// Brings the list into line with the current state, so callers may run it after any change, even
// repeatedly. The IsInList test keeps a member from being linked twice.
void SkinnedMeshRenderer::UpdateListMembership()
{
	const bool member = m_IsVisible && GetEnabled() && IsGameObjectActive();
	if (member && !m_UpdateNode.IsInList())
		GetUpdateList().PushBack(m_UpdateNode);
	else if (!member)
		m_UpdateNode.RemoveFromList();
}

int SkinnedMeshRenderer::GetUpdateListSize()
{
	return (int)GetUpdateList().Size();
}

void SkinnedMeshRenderer::BecameVisible()
{
	Super::BecameVisible();
	// Set before UpdateListMembership, which reads it.
	m_IsVisible = true;
	if (m_UpdateWhenOffscreen || !m_RootBone.IsNull())
		SetBoundsDirty();
	UpdateListMembership();
	m_BecameVisible = true;
}

void SkinnedMeshRenderer::BecameInvisible()
{
	Super::BecameInvisible();
	m_IsVisible = false;
	UpdateListMembership();
}

void SkinnedMeshRenderer::UpdateSceneRegistration()
{
	// With offscreen updating or a separate root bone, the bounds depend on transforms other than
	// this object's own, so an update is requested even if its own transform did not change.
	if (GetEnabled() && IsGameObjectActive() && (m_UpdateWhenOffscreen || !m_RootBone.IsNull()))
	{
		SetSceneUpdatePending(true);
		SetTransformDirty();
	}
	UpdateListMembership();
	Super::UpdateSceneRegistration();
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& box)
{
	m_AABB = box;
	// Marks the box as given, which stops UpdateTransformInfo from replacing it with one computed
	// from the bones.
	m_DirtyAABB = false;
	SetBoundsDirty();
}

// A quality of 0 defers to the current quality settings; any other value is itself the number of
// bones per vertex.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
	if (m_Quality != 0)
		return m_Quality;
	// Without quality settings (tools, tests) full quality applies.
	QualitySettings* settings = GetQualitySettingsPtr();
	return settings && settings->GetQualitySettingsCount() > 0 ? settings->GetCurrent().blendWeights : 4;
}

Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
	if (Transform* root = m_RootBone.Resolve())
		return root;
	return QueryComponent<Transform>();
}

// Writes one world matrix per bone. A missing bone gets identity so that the indices still match
// the bind poses. False means that no bone resolved, which includes an empty list.
bool SkinnedMeshRenderer::GetBoneMatrices(std::vector<Matrix4x4f>& out) const
{
	out.resize(m_Bones.size());
	bool any = false;
	for (size_t i = 0; i < m_Bones.size(); ++i)
	{
		Transform* bone = m_Bones[i].Resolve();
		if (bone)
		{
			bone->GetLocalToWorldMatrix(out[i]);
			any = true;
		}
		else
		{
			out[i] = Matrix4x4f::identity;
		}
	}
	return any;
}

// Moves each bone's box by its matrix and joins the results, so the answer is in whatever space
// the matrices lead to: world space or the root bone's. It fails without a mesh, when the counts
// or indices do not fit, or when no bone has a valid box.
bool SkinnedMeshRenderer::CalculateBoneBounds(const std::vector<Matrix4x4f>& matrices, MinMaxAABB& out)
{
	out.Init();
	if (!m_CachedMesh)
		return false;
	const std::vector<MinMaxAABB>& bounds = m_CachedMesh->GetCachedBonesBounds();
	if (bounds.size() != matrices.size() || m_CachedMesh->GetMaxBoneIndex() >= (int)matrices.size() || m_CachedMesh->GetMinBoneIndex() < 0)
		return false;
	for (size_t i = 0; i < bounds.size(); ++i)
	{
		if (!bounds[i].IsValid())
			continue;
		AABB box(bounds[i].GetCenter(), bounds[i].GetExtent()), moved;
		TransformAABB(box, matrices[i], moved);
		out.Encapsulate(moved.GetMin());
		out.Encapsulate(moved.GetMax());
	}
	return out.IsValid();
}

void SkinnedMeshRenderer::UpdateTransformInfo()
{
	TransformInfo& info = m_TransformInfo;
	Transform* root = GetActualRootBone();
	Vector3f p(0, 0, 0);
	Quaternionf q = Quaternionf::identity;
	Matrix4x4f rootMatrix = Matrix4x4f::identity;
	int rootKind = 0;
	if (root)
	{
		root->GetPositionAndRotation(p, q);
		rootKind = root->GetLocalToWorldMatrix(rootMatrix);
	}
	info.transformType = (rootKind & kOddNegativeScaleTransform) | (GetBonesPerVertex() != 1 ? kNonUniformScaleTransform : 0);
	// The pose leaves scale out, because the bone matrices already carry it into the skinned
	// vertices.
	info.worldMatrix.SetTR(p, q);
	info.invScale = 1.0f;

	std::vector<Matrix4x4f>& bones = m_BoneMatrices;
	if (m_UpdateWhenOffscreen)
	{
		GetBoneMatrices(bones);
		MinMaxAABB box;
		if (CalculateBoneBounds(bones, box))
		{
			info.worldAABB = AABB(box.GetCenter(), box.GetExtent());
			// The world box came straight from the bones, so the local one is worked back through
			// the pose. If the bones give no box, control falls through to the stored one below.
			InverseTransformAABBByPose(info.worldAABB, p, q, info.localAABB);
			return;
		}
	}
	else if (m_DirtyAABB && root)
	{
		GetBoneMatrices(bones);
		// Takes the bones into the root's own space, scale included, so the resulting box stays
		// usable while the root moves and is computed only once.
		const Matrix4x4f worldToLocal = root->GetWorldToLocalMatrix();
		for (Matrix4x4f& m : bones)
			m = worldToLocal * m;
		MinMaxAABB box;
		if (CalculateBoneBounds(bones, box))
		{
			m_AABB = AABB(box.GetCenter(), box.GetExtent());
			m_DirtyAABB = false;
		}
		else
		{
			// The dirty flag stays set here, so the next call tries again.
			m_AABB = AABB::zero;
		}
	}
	// The stored box is in the root's scaled space but worldMatrix has no scale, so the local box
	// must absorb it. With an unrotated root of scale 2, an extent of 1 becomes 2 in both the
	// world and the local box.
	if (rootKind & (kUniformScaleTransform | kNonUniformScaleTransform))
	{
		TransformAABB(m_AABB, rootMatrix, info.worldAABB);
		InverseTransformAABBByPose(info.worldAABB, p, q, info.localAABB);
	}
	else
	{
		info.localAABB = m_AABB;
		TransformAABBByPose(m_AABB, p, q, info.worldAABB);
	}
}

bool SkinnedMeshRenderer::PrepareSkin(SkinMeshInfo& info, std::uint32_t channelsNeeded)
{
	m_BecameVisible = false;
	Mesh* mesh = m_CachedMesh;
	if (!mesh || mesh->GetBoneWeights().empty())
		return false;
	const int boneCount = (int)m_Bones.size();
	// Skinning indexes bones and weights without further checks in this method, so a mismatch in
	// bone count, index range or weights per vertex is refused here.
	if (boneCount != (int)mesh->GetBindposes().size() || mesh->GetMaxBoneIndex() >= boneCount || mesh->GetMinBoneIndex() < 0 ||
		mesh->GetBoneWeights().size() != (size_t)mesh->GetVertexCount())
	{
		ErrorStringWithInstanceID("Number of bind poses doesn't match number of bones in skinned mesh.", GetInstanceID());
		return false;
	}
	std::vector<Matrix4x4f>& bones = m_BoneMatrices;
	if (!GetBoneMatrices(bones))
		return false;
	Transform* root = GetActualRootBone();
	const Matrix4x4f rootMatrix = root ? root->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;

	const int bonesPerVertex = GetBonesPerVertex();
	info = SkinMeshInfo();
	info.bonesPerVertex = bonesPerVertex;
	info.influences = mesh->GetSkinInfluence(bonesPerVertex);
	if (!info.influences)
		return false;
	// The buffer only grows. Its old contents are not copied, since the whole range in use is
	// rewritten below.
	if (boneCount > m_SkinMatrixCapacity)
	{
		if (m_SkinMatrices)
			ORDEL_FREE(kMemSkinning, m_SkinMatrices);
		m_SkinMatrices = (Matrix4x4f*)ORDEL_MALLOC_ALIGNED(kMemSkinning, sizeof(Matrix4x4f) * (size_t)boneCount, 64);
		m_SkinMatrixCapacity = boneCount;
	}
	// The renderer owns the matrices; the record borrows them.
	Matrix4x4f* skin = m_SkinMatrices;
	info.skinMatrices = skin;
	info.boneCount = boneCount;
	// Each result is root inverse * bone * bind pose: it takes a vertex from the mesh's bind pose
	// through the bone into the root's unscaled space, matching the matrix set in
	// UpdateTransformInfo.
	GetSkinVerticesKernels().multiplyMatrixArray(rootMatrix, bones.data(), mesh->GetBindposes().data(), skin, boneCount);

	if (!PrepareVertexBuffer(channelsNeeded))
	{
		ReleaseSkinMeshInfo(info);
		return false;
	}
	const VertexData& vd = mesh->GetVertexData();
	const bool normals = vd.HasChannel(kVertexChannelNormal);
	const bool tangents = vd.HasChannel(kVertexChannelTangent);
	info.inVertices = vd.GetDataPtr();
	info.inStride = (int)vd.GetVertexSize();
	info.vertexCount = (int)vd.GetVertexCount();
	// A mesh with tangents but no normals is skinned as positions only; its
	// tangents are copied with the tail, since a freshly mapped buffer holds
	// no earlier vertices.
	info.channels = normals ? (tangents ? kSkinPositionNormalTangent : kSkinPositionNormal) : kSkinPosition;
	// Counts the 4-byte words after the skinned channels. A stride of 48 with normals and tangents
	// leaves 48 - 12 - 12 - 16 = 8 bytes, or 2 words. A stride of 36 with tangents but no normals
	// leaves 24 bytes, or 6 words, tangents included.
	info.tailWords = (info.inStride - 12 - (normals ? 12 : 0) - (normals && tangents ? 16 : 0)) / 4;
	return info.inVertices != nullptr && info.vertexCount > 0;
}
