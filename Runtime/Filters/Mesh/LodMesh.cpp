/*
 * Keeps a mesh's vertices, indices and skin, loads and saves them plain or compressed, and feeds
 * them to the device. Loading runs through Transfer, which validates the data and marks both
 * buffers dirty, and PostLoad then triggers the upload through GetSharedVBO. Skin views and bone
 * bounds are built on first request and kept until their size no longer matches or ClearSkinCache
 * runs. Objects in m_Users are messaged when the bounds change and when the mesh is destroyed.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <limits>

// A m_MaxBoneIndex of -1 marks the bone range as not computed yet. Both dirty flags start true so
// that the first upload sends vertices and indices.
Mesh::Mesh(MemLabelId label, ObjectCreationMode mode)
	: NamedObject(label, mode)
	, m_MeshCompression(0)
	, m_MeshUsageFlags(0)
	, m_IndexBuffer(kMemVertexData)
	, m_SubMeshes(1)
	, m_MaxBoneIndex(-1)
	, m_MinBoneIndex(0)
	, m_LocalAABB(AABB::zero)
	, m_Owner(0)
	, m_VBO(nullptr)
	, m_ChannelsInVBO(0)
	, m_ChannelsLacking(0)
	, m_VerticesDirty(true)
	, m_IndicesDirty(true)
{
}

namespace
{
MeshCollisionHooks gCollisionHooks = {};
}

void SetMeshCollisionHooks(const MeshCollisionHooks& hooks)
{
	gCollisionHooks = hooks;
}

Mesh::~Mesh()
{
	// Users are told first, while the mesh data still exists, so that a holder of a raw pointer,
	// such as SkinnedMeshRenderer with m_CachedMesh, can react before it dangles.
	NotifyObjectUsers(kDidModifyMeshDelete);
	if (gCollisionHooks.release != nullptr)
		gCollisionHooks.release(*this);
	if (m_VBO && IsGfxDevice())
		GetGfxDevice().DeleteVBO(m_VBO);
	m_VBO = nullptr;
	m_Users.Clear();
}

void Mesh::Reset()
{
	Super::Reset();
}

void Mesh::PostLoad(int mode)
{
	Super::PostLoad(mode);
	// Without a device (tools, tests) the mesh keeps its data and uploads nothing.
	if (!m_VBO && IsGfxDevice())
		m_VBO = GetGfxDevice().CreateVBO();
	ClearSkinCache();
	std::uint32_t lacking;
	// Called for its upload; the returned buffer and the lacking mask are not used.
	GetSharedVBO(GetAvailableChannels(), lacking);
	if (gCollisionHooks.postLoad != nullptr)
		gCollisionHooks.postLoad(*this, mode);
}

void Mesh::PostLoadThreaded()
{
	if (gCollisionHooks.cookThreaded != nullptr)
		gCollisionHooks.cookThreaded(*this);
}

void Mesh::CollisionGeometryChanged()
{
	if (gCollisionHooks.geometryChanged != nullptr)
		gCollisionHooks.geometryChanged(*this);
}

// ---------------------------------------------------------------------------
// Serialization

template<class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	transfer.SetVersion(6);

	const bool compressedWrite = transfer.IsWriting() && m_MeshCompression != 0;
	transfer.Transfer(m_SubMeshes, "m_SubMeshes");
	// Transferred ahead of the bulk data because on reading its value picks the branch below.
	transfer.Transfer(m_MeshCompression, "m_MeshCompression");
	transfer.Align();

	if (m_MeshCompression == 0 && !compressedWrite)
	{
		transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
		transfer.Align();
		transfer.Transfer(m_Skin, "m_Skin");
		transfer.Transfer(m_BindPose, "m_BindPose");
		transfer.Transfer(m_VertexData, "m_VertexData");
	}
	else
	{
		// Stored compressed: the plain fields are written empty and skipped on read.
		dynamic_array<std::uint8_t> indexBuffer(kMemTempAlloc);
		std::vector<BoneInfluence> skin;
		VertexData vertexData;
		transfer.Transfer(indexBuffer, "m_IndexBuffer");
		transfer.Align();
		transfer.Transfer(skin, "m_Skin");
		transfer.Transfer(m_BindPose, "m_BindPose");
		transfer.Transfer(vertexData, "m_VertexData");
	}
	transfer.Align();

	// The record is transferred in either case, and is empty when nothing was compressed, so the
	// sequence of fields does not depend on m_MeshCompression.
	CompressedMesh compressed;
	if (compressedWrite)
		CompressMesh(compressed, *this, m_MeshCompression);
	transfer.Transfer(compressed, "m_CompressedMesh");
	bool compressedOk = true;
	if (transfer.IsReading() && m_MeshCompression != 0 && !transfer.HasError())
		compressedOk = DecompressMesh(compressed, *this);

	transfer.Transfer(m_LocalAABB, "m_LocalAABB");
	transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");

	if (transfer.IsReading())
	{
		// Validation stands last so that it runs only on data that was read and unpacked without
		// error. A failure of any of the four leaves an empty mesh instead of a partly loaded one.
		if (!compressedOk || transfer.HasError() || m_VertexData.LoadFailed() || !ValidateLoadedData())
		{
			MakeEmpty();
			ErrorStringWithInstanceID(GetLoadErrorMessage(), GetInstanceID());
		}
		m_VerticesDirty = m_IndicesDirty = true;
	}
}

// Checks first, then derives. The vertex ranges and strip counts further down are computed by
// reading indices through firstByte and indexCount, so the bounds checks have to pass before them.
bool Mesh::ValidateLoadedData()
{
	const std::uint32_t vertexCount = m_VertexData.GetVertexCount();
	if ((m_IndexBuffer.size() & 1) != 0)
		return false;
	if (!m_Skin.empty() && m_Skin.size() != vertexCount)
		return false;
	// Each sub-mesh's indices lie inside the buffer; sub-meshes may share
	// indices or come in any order.
	for (const SubMesh& s : m_SubMeshes)
		if ((s.firstByte & 1) != 0 || (std::uint64_t)s.firstByte + (std::uint64_t)s.indexCount * 2 > m_IndexBuffer.size())
			return false;
	if (HasIndicesAtOrAbove(vertexCount))
		return false;
	// Vertex ranges and triangle counts steer the device's reads (batching
	// transforms exactly the range): derive them from the indices instead of
	// trusting the file.
	for (int i = 0; i < GetSubMeshCount(); ++i)
	{
		SubMesh& s = m_SubMeshes[i];
		UpdateSubMeshVertexRange(i);
		// A list of 36 indices gives 12 triangles; one or two left-over indices are not counted.
		s.triangleCount = s.isTriStrip ? (std::uint32_t)CountTrianglesInStrip(GetSubMeshIndices(i), (int)s.indexCount) : s.indexCount / 3;
	}
	// The device, skinning and batching read one interleaved stream: data
	// stored over several streams is re-laid out once here.
	if (!m_VertexData.IsSingleStream())
		m_VertexData.Resize(vertexCount, m_VertexData.GetChannelMask());
	return true;
}

// Returns to the constructor's single default sub-mesh. Compression is cleared so that a later
// save takes the plain branch. The device buffer and the dirty flags are not touched here;
// Transfer sets the flags after this call.
void Mesh::MakeEmpty()
{
	VertexData empty;
	m_VertexData.Swap(empty);
	m_IndexBuffer.clear();
	m_SubMeshes.assign(1, SubMesh());
	m_Skin.clear();
	m_BindPose.clear();
	m_LocalAABB = AABB::zero;
	m_MeshCompression = 0;
	ClearSkinCache();
}

IMPLEMENT_CLASS(Mesh)
IMPLEMENT_OBJECT_SERIALIZE(Mesh)

// ---------------------------------------------------------------------------
// Users and bounds

void Mesh::NotifyObjectUsers(const MessageIdentifier& message)
{
	// The successor is read before delivering so a user may unlink itself.
	MeshUserList::iterator it = m_Users.begin();
	while (it != m_Users.end())
	{
		MeshUserList::iterator next = it;
		++next;
		Object* user = it->GetData();
		MessageData data;
		if (user)
			SendMessageToObject(*user, message, data);
		it = next;
	}
}

void Mesh::SetBounds(const AABB& bounds)
{
	m_LocalAABB = bounds;
	NotifyObjectUsers(kDidModifyMeshBounds);
}

void Mesh::RecalculateBounds()
{
	RecalculateBoundsInternal();
	NotifyObjectUsers(kDidModifyMeshBounds);
}

// Sends no message itself; RecalculateBounds does so once all boxes are final.
void Mesh::RecalculateBoundsInternal()
{
	MinMaxAABB box;
	StrideIterator<Vector3f> positions = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	const std::uint32_t count = m_VertexData.GetVertexCount();
	if (!positions.IsNull())
		for (std::uint32_t i = 0; i < count; ++i)
			box.Encapsulate(positions[i]);
	m_LocalAABB = count == 0 || positions.IsNull() ? AABB::zero : AABB(box.GetCenter(), box.GetExtent());
	for (int i = 0; i < GetSubMeshCount(); ++i)
		RecalculateSubMeshBounds(i);
}

void Mesh::RecalculateSubMeshBounds(int subMesh)
{
	SubMesh& s = m_SubMeshes[subMesh];
	StrideIterator<Vector3f> positions = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	if (s.indexCount == 0 || positions.IsNull())
	{
		s.localAABB = AABB::zero;
		return;
	}
	// Only vertices that the sub-mesh's indices refer to are counted. If no index is in range, the
	// box stays invalid and a zero box is stored.
	MinMaxAABB box;
	const std::uint16_t* indices = GetSubMeshIndices(subMesh);
	const std::uint32_t count = m_VertexData.GetVertexCount();
	for (std::uint32_t i = 0; i < s.indexCount; ++i)
		if (indices[i] < count)
			box.Encapsulate(positions[indices[i]]);
	s.localAABB = box.IsValid() ? AABB(box.GetCenter(), box.GetExtent()) : AABB::zero;
}

const std::uint16_t* Mesh::GetSubMeshIndices(int i) const
{
	// The offset is in bytes, so it is added before the cast: a firstByte of 72 starts at index
	// 36. The pointer leads into m_IndexBuffer and must not be kept across a resize.
	return reinterpret_cast<const std::uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[i].firstByte);
}

int Mesh::GetPrimitiveCount() const
{
	int count = 0;
	for (const SubMesh& s : m_SubMeshes)
		count += (int)s.triangleCount;
	return count;
}

bool Mesh::HasIndicesAtOrAbove(std::uint32_t count) const
{
	const std::uint16_t* indices = reinterpret_cast<const std::uint16_t*>(m_IndexBuffer.data());
	const size_t n = m_IndexBuffer.size() / 2;
	for (size_t i = 0; i < n; ++i)
		if (indices[i] >= count)
			return true;
	return false;
}

// ---------------------------------------------------------------------------
// Skin views

void Mesh::ClearSkinCache()
{
	// The cached views notice only a change of size. Edits to weights, bone indices, bind poses or
	// positions that keep the counts need this call, or the old results are returned.
	m_CachedBonesBounds.clear();
	m_CachedSkin2.clear();
	m_CachedSkin1.clear();
	m_MaxBoneIndex = -1;
	m_MinBoneIndex = 0;
}

// Four bones return m_Skin itself; one and two are converted on first use and kept. The result is
// null for a mesh without skin and for any other count.
const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
	if (m_Skin.empty())
		return nullptr;
	// A cache built before the vertex count changed is rebuilt.
	if (bonesPerVertex == 4)
		return m_Skin.data();
	if (bonesPerVertex == 1)
	{
		if (m_CachedSkin1.size() != m_Skin.size())
		{
			// With one bone per vertex no weight is kept, only the bone index from slot 0.
			m_CachedSkin1.resize(m_Skin.size());
			for (size_t i = 0; i < m_Skin.size(); ++i)
				m_CachedSkin1[i] = m_Skin[i].boneIndex[0];
		}
		return m_CachedSkin1.data();
	}
	if (bonesPerVertex == 2)
	{
		if (m_CachedSkin2.size() != m_Skin.size())
		{
			// The cast below relies on BoneInfluence and BoneInfluence4 having the same layout.
			m_CachedSkin2.resize(m_Skin.size());
			for (size_t i = 0; i < m_Skin.size(); ++i)
				m_CachedSkin2[i] = MakeBoneInfluence2(reinterpret_cast<const BoneInfluence4&>(m_Skin[i]));
		}
		return m_CachedSkin2.data();
	}
	return nullptr;
}

int Mesh::GetMaxBoneIndex()
{
	if (m_MaxBoneIndex < 0)
	{
		// Both searches start at 0, so the stored maximum cannot be -1 again, and the minimum
		// drops below 0 only if a negative index exists. Indices 2, 5, 3 and 3 give 5 and 0.
		int largest = 0, smallest = 0;
		for (const BoneInfluence& b : m_Skin)
			for (int k = 0; k < 4; ++k)
			{
				largest = std::max(largest, (int)b.boneIndex[k]);
				smallest = std::min(smallest, (int)b.boneIndex[k]);
			}
		m_MaxBoneIndex = largest;
		m_MinBoneIndex = smallest;
	}
	return m_MaxBoneIndex;
}

int Mesh::GetMinBoneIndex()
{
	GetMaxBoneIndex();
	return m_MinBoneIndex;
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
	if (m_CachedBonesBounds.size() == m_BindPose.size())
		return m_CachedBonesBounds;
	// A bone that moves no vertex keeps its default box, as do all bones when there are no
	// positions.
	m_CachedBonesBounds.assign(m_BindPose.size(), MinMaxAABB());
	StrideIterator<Vector3f> positions = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	if (positions.IsNull())
		return m_CachedBonesBounds;
	const size_t count = std::min<size_t>(m_VertexData.GetVertexCount(), m_Skin.size());
	const int bones = (int)m_BindPose.size();
	for (size_t v = 0; v < count; ++v)
	{
		for (int k = 0; k < 4; ++k)
		{
			const int bone = m_Skin[v].boneIndex[k];
			// The bind pose takes the position into the bone's space, so the box can later be
			// moved by the bone's matrix alone. Slots without weight or with an index outside the
			// bind poses are left out.
			if (m_Skin[v].weight[k] > 0.0f && bone >= 0 && bone < bones)
				m_CachedBonesBounds[bone].Encapsulate(m_BindPose[bone].MultiplyPoint3(positions[v]));
		}
	}
	return m_CachedBonesBounds;
}

// ---------------------------------------------------------------------------
// Device upload

VBO* Mesh::GetSharedVBO(std::uint32_t wanted, std::uint32_t& lacking)
{
	lacking = 0;
	if (m_IndexBuffer.empty() || !m_VBO)
		return nullptr;
	if (wanted == 0)
		wanted = kVertexChannelMaskPosition;
	// Channels already uploaded stay in the set, so two users wanting different channels do not
	// force an upload at every switch between them.
	const std::uint32_t uploadSet = wanted | m_ChannelsInVBO;
	const bool lost = m_VBO->IsBufferLost();
	if (m_VerticesDirty || m_IndicesDirty || uploadSet != m_ChannelsInVBO || lost)
	{
		VertexSourceData vertices;
		FillVertexBufferData(vertices, uploadSet, lacking);
		// A buffer whose device storage is gone is refilled completely.
		if (m_VerticesDirty || uploadSet != m_ChannelsInVBO || lost)
			m_VBO->UploadVertexData(vertices);
		if (m_IndicesDirty || lost)
		{
			IndexSourceData indices;
			GetIndexBufferData(indices);
			m_VBO->UploadIndexData(indices);
		}
		m_ChannelsInVBO = uploadSet;
		m_VerticesDirty = m_IndicesDirty = false;
		m_ChannelsLacking = lacking;
	}
	// The stored mask covers all uploaded channels; the caller gets just the part it asked for.
	lacking = m_ChannelsLacking & wanted;
	return m_VBO;
}

// Uploads both parts on each call and ignores the mesh's dirty flags. The caller decides when a
// copy is due, as PrepareVertexBuffer does with m_MeshChanged.
bool Mesh::CopyToVBO(std::uint32_t channels, std::uint32_t& lacking, VBO& target)
{
	lacking = 0;
	if (m_IndexBuffer.empty())
		return false;
	VertexSourceData vertices;
	FillVertexBufferData(vertices, channels, lacking);
	target.UploadVertexData(vertices);
	IndexSourceData indices;
	GetIndexBufferData(indices);
	target.UploadIndexData(indices);
	return true;
}

void Mesh::FillVertexBufferData(VertexSourceData& data, std::uint32_t channels, std::uint32_t& lacking)
{
	// Has to precede the size and pointer reads, because adding a channel reformats the vertices.
	// The result holds pointers into m_VertexData, not copies, so it must be uploaded before the
	// mesh changes again.
	EnsureChannelsForDevice(channels);
	data.Reset();
	lacking = 0;
	data.stride = (int)m_VertexData.GetVertexSize();
	data.vertexCount = (int)m_VertexData.GetVertexCount();
	for (int c = 0; c < kVertexChannelCount; ++c)
	{
		if (!(channels & (1u << c)))
			continue;
		data.channels[c] = m_VertexData.GetChannelPointer(c);
		if (!data.channels[c] && c != kVertexChannelPosition)
			lacking |= 1u << c;
	}
}

void Mesh::GetIndexBufferData(IndexSourceData& data) const
{
	data.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const std::uint16_t*>(m_IndexBuffer.data());
	data.count = (int)(m_IndexBuffer.size() / 2);
}

// Only colour and UV1 are added with defaults; other absent channels are left for
// FillVertexBufferData to report as lacking.
void Mesh::EnsureChannelsForDevice(std::uint32_t channels)
{
	const std::uint32_t have = GetAvailableChannels();
	std::uint32_t missing = 0;
	if ((channels & kVertexChannelMaskColor) && !(have & kVertexChannelMaskColor))
		missing |= kVertexChannelMaskColor;
	if ((channels & kVertexChannelMaskTexCoord1) && !(have & kVertexChannelMaskTexCoord1))
		missing |= kVertexChannelMaskTexCoord1;
	if (missing == 0)
		return;
	FormatVertices(have | missing);
	// Limited to the new channels so that existing ones keep their values.
	InitChannelsToDefault(0, GetVertexCount(), missing);
}

// ---------------------------------------------------------------------------
// Per-owner copy

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& owner)
{
	// A copy made earlier for this owner is returned as it is, so repeated calls do not multiply
	// copies.
	if (mesh && mesh->m_Owner == owner.GetInstanceID())
		return mesh;
	if (!IsPlaying())
		ErrorStringWithInstanceID("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please use MeshFilter.sharedMesh instead.",
			owner.GetInstanceID());
	Mesh* copy = AllocateRuntimeInstanceID(NewObject<Mesh>(kMemBaseObject));
	if (!mesh)
	{
		copy->Reset();
		copy->SetName(owner.GetName());
		copy->m_Owner = owner.GetInstanceID();
		copy->PostLoad(kPostLoadCreated);
		return copy;
	}
	CopySerialized(*mesh, *copy);
	copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
	// Transfer does not carry m_Owner, so it is set here; without it the next call would copy
	// again.
	copy->m_Owner = owner.GetInstanceID();
	return copy;
}
