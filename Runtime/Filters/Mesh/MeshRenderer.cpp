/*
 * Keeps track of the mesh a renderer is given and decides whether that mesh or a private scaled
 * copy is drawn. SetSharedMesh and PostLoad resolve the pointer and join the mesh's user list, and
 * later messages mark what has gone stale or drop a deleted mesh. The costly work waits for
 * GetMeshForRendering, which measures the scale and rebuilds the copy if needed. Bounds come from
 * the cached mesh, not the copy.
 */
#include "Runtime/Filters/Mesh/MeshRenderer.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/BaseClasses/GameObject.h"

#include <algorithm>
#include <cmath>

namespace
{
// The scale matrix is measured from the world matrix and the world rotation,
// so a turning object's comes out a few bits different each frame: equal
// within a small fraction of the largest element counts as the same scale
// (an absolute tolerance would rebuild large objects on every turn).
bool SameScale(const Matrix4x4f& built, const Matrix4x4f& now)
{
	float largest = 0.0f;
	for (float element : built.m_Data)
		largest = std::max(largest, std::fabs(element));
	// A largest element of 100 allows a difference of 0.001; an all-zero matrix allows none.
	const float tolerance = 0.00001f * largest;
	// The test is a negated <= so that a NaN difference, which fails the comparison, counts as a
	// different scale.
	for (int i = 0; i < 16; ++i)
		if (!(std::fabs(built.m_Data[i] - now.m_Data[i]) <= tolerance))
			return false;
	return true;
}
} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
	: Renderer(kRendererMesh, label, mode)
	, m_MeshNode(this)
	, m_CachedMesh(nullptr)
	, m_ScaledMesh(nullptr)
	, m_ScaleMatrix(Matrix4x4f::identity)
	, m_ScaledMeshBuilds(0)
	, m_ScaleDirty(true)
	, m_MeshChanged(false)
{
}

MeshRenderer::~MeshRenderer()
{
	DestroyScaledMesh();
	m_MeshNode.RemoveFromList();
}

template<class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
}

void MeshRenderer::InitializeClass()
{
	REGISTER_MESSAGE(MeshRenderer, kTransformChanged, OnTransformChanged, int);
	REGISTER_MESSAGE_VOID(MeshRenderer, kDidModifyMeshBounds, OnDidModifyMeshBounds);
	REGISTER_MESSAGE_VOID(MeshRenderer, kDidModifyMeshDelete, OnDidModifyMeshDelete);
	REGISTER_MESSAGE_VOID(MeshRenderer, kDidModifyMesh, OnDidModifyMesh);
}

IMPLEMENT_CLASS_INIT_ONLY(MeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(MeshRenderer)

void MeshRenderer::PostLoad(int mode)
{
	Super::PostLoad(mode);
	UpdateCachedMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
	m_Mesh = mesh;
	UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
	Mesh* mesh = m_Mesh.Resolve();
	if (mesh == m_CachedMesh)
		return;
	m_CachedMesh = mesh;
	// Both flags are needed: m_ScaleDirty gets GetMeshForRendering past its early return, and
	// m_MeshChanged stops it from keeping a copy of the old mesh when the scale still matches.
	m_ScaleDirty = true;
	m_MeshChanged = true;
	SetBoundsDirty();
	// The node leaves the old mesh's user list before it joins the new one's; a null mesh leaves
	// it in no list.
	m_MeshNode.RemoveFromList();
	if (mesh)
		mesh->AddObjectUser(m_MeshNode);
}

void MeshRenderer::OnTransformChanged(int mask)
{
	// A move leaves the world scale as it was. A turn changes it below a
	// non-uniformly scaled parent, so the scale is measured again; the copy is
	// rebuilt only when the measure differs.
	if (mask & (kRotationChanged | kScaleChanged | kParentingChanged))
		m_ScaleDirty = true;
	SetTransformDirty();
}

void MeshRenderer::OnDidModifyMeshBounds()
{
	SetBoundsDirty();
}

void MeshRenderer::OnDidModifyMeshDelete()
{
	// Cleared at once so that neither drawing nor the bounds touch the deleted mesh.
	m_CachedMesh = nullptr;
	m_MeshNode.RemoveFromList();
	SetBoundsDirty();
}

void MeshRenderer::OnDidModifyMesh()
{
	m_MeshChanged = true;
	m_ScaleDirty = true;
	SetBoundsDirty();
}

void MeshRenderer::DestroyScaledMesh()
{
	if (m_ScaledMesh)
		DestroySingleObject(m_ScaledMesh);
	m_ScaledMesh = nullptr;
}

Mesh* MeshRenderer::GetMeshForRendering()
{
	if (!m_CachedMesh)
		return nullptr;
	// Static batching returns before the flag is cleared, so a pending scale is measured on the
	// first call after batching ends.
	if (!m_ScaleDirty || IsStaticBatched())
		return m_ScaledMesh ? m_ScaledMesh : m_CachedMesh;
	m_ScaleDirty = false;

	Transform* transform = GetEffectiveTransform();
	Matrix4x4f matrix, scale = Matrix4x4f::identity;
	float uniform = 1.0f;
	const int kind = transform ? transform->GetTransformMatrixSplitScale(matrix, scale, uniform) : 0;
	// Without this bit no copy is needed and an existing one is freed; a missing transform gives
	// kind 0 and ends here too.
	if (!(kind & 4))
	{
		DestroyScaledMesh();
		m_MeshChanged = false;
		return m_CachedMesh;
	}
	// m_ScaleMatrix holds the scale of the last build, not of the last measure, so small
	// differences can't add up unnoticed over many frames.
	if (m_ScaledMesh && !m_MeshChanged && SameScale(m_ScaleMatrix, scale))
		return m_ScaledMesh;
	if (!m_ScaledMesh)
	{
		m_ScaledMesh = AllocateRuntimeInstanceID(NewObject<Mesh>(kMemBaseObject));
		m_ScaledMesh->Reset();
		m_ScaledMesh->PostLoad(kPostLoadCreated);
		m_ScaledMesh->SetHideFlags(kHideAndDontSave);
	}
	m_MeshChanged = false;
	m_ScaleMatrix = scale;
	m_ScaledMesh->CopyTransformed(*m_CachedMesh, scale);
	++m_ScaledMeshBuilds;
	return m_ScaledMesh;
}

int MeshRenderer::GetStaticBatchKey() const
{
	return IsStaticBatched() && m_CachedMesh ? m_CachedMesh->GetInstanceID() : 0;
}

void MeshRenderer::UpdateLocalBounds()
{
	if (!m_CachedMesh)
	{
		m_TransformInfo.localAABB = AABB::zero;
		return;
	}
	if (!IsStaticBatched())
	{
		m_TransformInfo.localAABB = m_CachedMesh->GetBounds();
		return;
	}
	// A statically batched renderer may draw just part of its mesh, so its box joins the
	// sub-meshes its materials select. With no usable subset the box stays invalid and the bounds
	// become zero.
	MinMaxAABB box;
	const int subMeshes = m_CachedMesh->GetSubMeshCount();
	for (int i = 0; i < GetMaterialCount(); ++i)
	{
		const int subset = GetSubsetIndex(i);
		if (subset < 0 || subset >= subMeshes)
			continue;
		const AABB& b = m_CachedMesh->GetSubMesh(subset).localAABB;
		box.Encapsulate(b.GetMin());
		box.Encapsulate(b.GetMax());
	}
	m_TransformInfo.localAABB = box.IsValid() ? AABB(box.GetCenter(), box.GetExtent()) : AABB::zero;
}

