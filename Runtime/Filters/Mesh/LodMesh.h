#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinVerticesKernels.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class VBO;
struct VertexSourceData;
struct IndexSourceData;
struct MessageIdentifier;

enum
{
	CLASS_MeshRenderer = 23,
	CLASS_MeshFilter = 33,
	CLASS_Mesh = 43,
	CLASS_SkinnedMeshRenderer = 137
};

// A slice of the mesh's index buffer drawn with one material.
struct SubMesh
{
	std::uint32_t firstByte = 0;
	std::uint32_t indexCount = 0;
	std::uint32_t isTriStrip = 0;
	std::uint32_t triangleCount = 0;
	std::uint32_t firstVertex = 0;
	std::uint32_t vertexCount = 0;
	AABB localAABB = AABB::zero;

	static const char* GetTypeString() { return "SubMesh"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(firstByte, "firstByte");
		transfer.Transfer(indexCount, "indexCount");
		transfer.Transfer(isTriStrip, "isTriStrip");
		transfer.Transfer(triangleCount, "triangleCount");
		transfer.Transfer(firstVertex, "firstVertex");
		transfer.Transfer(vertexCount, "vertexCount");
		transfer.Transfer(localAABB, "localAABB");
	}
};

// Up to four bones per vertex; the same layout the skinning kernels read.
struct BoneInfluence
{
	float weight[4];
	std::int32_t boneIndex[4];

	static const char* GetTypeString() { return "BoneInfluence"; }
	static bool MightContainPPtr() { return false; }
	template<class TransferFunction>
	void Transfer(TransferFunction& transfer)
	{
		transfer.Transfer(weight[0], "weight[0]");
		transfer.Transfer(weight[1], "weight[1]");
		transfer.Transfer(weight[2], "weight[2]");
		transfer.Transfer(weight[3], "weight[3]");
		transfer.Transfer(boneIndex[0], "boneIndex[0]");
		transfer.Transfer(boneIndex[1], "boneIndex[1]");
		transfer.Transfer(boneIndex[2], "boneIndex[2]");
		transfer.Transfer(boneIndex[3], "boneIndex[3]");
	}
};
static_assert(sizeof(BoneInfluence) == sizeof(BoneInfluence4), "skin records are read by the skinning kernels");

// The components that use a mesh link a node into its user list.
typedef List<Object> MeshUserList;

class Mesh;
// The collision data cooked from a mesh belongs to the physics module, which
// installs these hooks: cooking on the loading thread, the main-thread
// post-load, geometry replaced, and the mesh's end.
class CollisionMeshData;
struct MeshCollisionHooks
{
	void (*cookThreaded)(Mesh& mesh);
	void (*postLoad)(Mesh& mesh, int mode);
	void (*geometryChanged)(Mesh& mesh);
	void (*release)(Mesh& mesh);
};
void SetMeshCollisionHooks(const MeshCollisionHooks& hooks);

// Flags of Mesh::SetTriangles.
enum
{
	kTrianglesIndices16 = 1,        // the indices are 16-bit (else 32-bit signed)
	kTrianglesStrip = 2,            // one triangle strip (else a list)
	kTrianglesRebuildCollision = 4  // mark the collision data out of date
};

// Renderable geometry: vertices, 16-bit indices split into sub-meshes, skin
// and bind poses, and local bounds (class 43).
class Mesh : public NamedObject
{
	REGISTER_DERIVED_CLASS(Mesh, NamedObject)
	DECLARE_OBJECT_SERIALIZE(Mesh)

	enum { kMaxVertexCount = 65535 };

	Mesh(MemLabelId label, ObjectCreationMode mode);
	~Mesh() override;

	void PostLoad(int mode) override;
	void PostLoadThreaded() override;
	void Reset() override;

	// --- Editing (refusals report an error and leave the mesh unchanged)
	void SetVertices(const Vector3f* positions, int count);
	void SetNormals(const Vector3f* normals, int count);
	void SetTangents(const Vector4f* tangents, int count);
	void SetUv(int uvSet, const Vector2f* uvs, int count);
	void SetColors(const ColorRGBAf* colors, int count);
	void SetColors32(const ColorRGBA32* colors, int count);
	void SetBoneWeights(const BoneInfluence* weights, int count);
	void SetBindposes(const Matrix4x4f* matrices, int count);
	bool SetTriangles(const void* indices, int count, int subMesh, int flags);
	// The script "triangles" setter: one sub-mesh holding the list.
	bool SetTrianglesAsSingleList(const std::int32_t* indices, int count);

	// 32-bit triangle lists (strips converted), appended to out.
	void GetTriangles(std::vector<std::uint32_t>& out) const;
	void GetSubMeshTriangles(int subMesh, std::vector<std::uint32_t>& out) const;
	void GetTriangleStrip(int subMesh, std::vector<std::uint32_t>& out) const;

	int GetSubMeshCount() const { return (int)m_SubMeshes.size(); }
	void SetSubMeshCount(int count);
	void Clear(bool keepVertexLayout);
	void RecalculateNormals();
	void Optimize();
	// Rebuilds this mesh as `source` moved by `matrix` (normals and tangents
	// by its inverse transpose), for renderers whose scale the device cannot apply.
	void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

	// Copies of the channels (empty when absent).
	void GetVertices(std::vector<Vector3f>& out) const { ExtractChannel(kVertexChannelPosition, out); }
	void GetNormals(std::vector<Vector3f>& out) const { ExtractChannel(kVertexChannelNormal, out); }
	void GetTangents(std::vector<Vector4f>& out) const { ExtractChannel(kVertexChannelTangent, out); }
	void GetUv(int uvSet, std::vector<Vector2f>& out) const { ExtractChannel(uvSet == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1, out); }
	void GetColors32(std::vector<ColorRGBA32>& out) const { ExtractChannel(kVertexChannelColor, out); }
	void GetColors(std::vector<ColorRGBAf>& out) const;
	const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
	const std::vector<BoneInfluence>& GetBoneWeights() const { return m_Skin; }

	// --- Steps shared by the editing operations and engine code that fills meshes
	void SetChannelsDirty(std::uint32_t channels, bool indices);
	// Adds the channels of the mask the mesh lacks; returns the added ones.
	std::uint32_t FormatVertices(std::uint32_t channels);
	std::uint32_t ResizeVertices(int count, std::uint32_t channels, const StreamInfo* layout = nullptr);
	void InitChannelsToDefault(int firstVertex, int count, std::uint32_t channels);

	// --- Data
	VertexData& GetVertexData() { return m_VertexData; }
	const VertexData& GetVertexData() const { return m_VertexData; }
	int GetVertexCount() const { return (int)m_VertexData.GetVertexCount(); }
	std::uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
	const SubMesh& GetSubMesh(int i) const { return m_SubMeshes[i]; }
	SubMesh& GetSubMeshForWrite(int i) { return m_SubMeshes[i]; }
	const std::uint16_t* GetSubMeshIndices(int i) const;
	const dynamic_array<std::uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
	dynamic_array<std::uint8_t>& GetIndexBufferForWrite() { return m_IndexBuffer; }
	std::vector<SubMesh>& GetSubMeshesForWrite() { return m_SubMeshes; }
	std::vector<BoneInfluence>& GetSkinForWrite() { return m_Skin; }
	std::vector<Matrix4x4f>& GetBindposesForWrite() { return m_BindPose; }
	int GetPrimitiveCount() const;
	void ExtractVertexArray(std::vector<Vector3f>& out) const { ExtractChannel(kVertexChannelPosition, out); }
	void ExtractUvArray(int uvSet, std::vector<Vector2f>& out) const { GetUv(uvSet, out); }
	std::uint8_t GetMeshCompression() const { return m_MeshCompression; }
	void SetMeshCompression(std::uint8_t level) { m_MeshCompression = level; }
	int GetMeshUsageFlags() const { return m_MeshUsageFlags; }

	// --- Bounds
	const AABB& GetBounds() const { return m_LocalAABB; }
	void SetBounds(const AABB& bounds);
	void RecalculateBounds();
	void RecalculateBoundsInternal();
	void RecalculateSubMeshBounds(int subMesh);

	// --- Skin views for skinning
	// The per-vertex influences for 1, 2 or 4 bones (int32 bone index,
	// BoneInfluence2 or BoneInfluence); null without skin or for other counts.
	const void* GetSkinInfluence(int bonesPerVertex);
	int GetMaxBoneIndex();
	// The smallest bone index (0 for an empty skin); below 0 only in damaged
	// or badly edited data, which must not be skinned.
	int GetMinBoneIndex();
	const std::vector<MinMaxAABB>& GetCachedBonesBounds();
	void ClearSkinCache();

	// --- Collision data (owned by the physics module's hooks)
	CollisionMeshData* GetCollisionMeshData() const { return m_CollisionMeshData; }
	void SetCollisionMeshData(CollisionMeshData* data) { m_CollisionMeshData = data; }
	// Vertices or triangles were replaced: cooked collision data is out of date.
	void CollisionGeometryChanged();

	// --- Users
	void AddObjectUser(ListNode<Object>& node) { m_Users.PushBack(node); }
	void NotifyObjectUsers(const MessageIdentifier& message);
	size_t GetUserCount() const { return m_Users.Size(); }

	// --- Device upload
	// The mesh's buffer brought up to date for the wanted channels (their
	// union with every earlier request); null without indices. lacking gets
	// the wanted channels the mesh does not have.
	VBO* GetSharedVBO(std::uint32_t wantedChannels, std::uint32_t& lacking);
	// Fills the caller's buffer with the current data; false without indices.
	bool CopyToVBO(std::uint32_t channels, std::uint32_t& lacking, VBO& target);
	void FillVertexBufferData(VertexSourceData& data, std::uint32_t channels, std::uint32_t& lacking);
	void GetIndexBufferData(IndexSourceData& data) const;
	// Creates the colour and uv2 channels a draw asks for.
	void EnsureChannelsForDevice(std::uint32_t channels);
	VBO* GetVBO() const { return m_VBO; }

	// The owner's private copy: the mesh itself when it already belongs to
	// the owner, else a new copy (an empty mesh named after the owner when
	// mesh is null).
	static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& owner);
	int GetOwnerInstanceID() const { return m_Owner; }
	void SetOwnerInstanceID(int owner) { m_Owner = owner; }

	// The message a damaged data file gets when the mesh refuses it.
	static const char* GetLoadErrorMessage() { return "The mesh data is damaged and was not loaded."; }

private:
	template<class T>
	void ExtractChannel(int channel, std::vector<T>& out) const
	{
		out.clear();
		StrideIterator<T> it = m_VertexData.GetChannel<T>(channel);
		if (it.IsNull())
			return;
		out.resize(m_VertexData.GetVertexCount());
		for (size_t i = 0; i < out.size(); ++i)
			out[i] = it[i];
	}
	template<class T>
	bool SetChannelChecked(int channel, const T* values, int count, const char* name);
	// Checks a freshly read mesh; false (mesh emptied, error reported) when
	// its sizes, counts or indices do not fit together.
	bool ValidateLoadedData();
	void MakeEmpty();
	bool HasIndicesAtOrAbove(std::uint32_t count) const;
	void UpdateSubMeshVertexRange(int subMesh);
	// Loaded sub-meshes may overlap or come in any order; editing moves the
	// sub-meshes after the edited one, so it first lays their indices out
	// one after another in sub-mesh order.
	void PackSubMeshIndices();

	VertexData m_VertexData;
	std::uint8_t m_MeshCompression;
	int m_MeshUsageFlags;
	dynamic_array<std::uint8_t> m_IndexBuffer;
	std::vector<SubMesh> m_SubMeshes;
	std::vector<Matrix4x4f> m_BindPose;
	std::vector<MinMaxAABB> m_CachedBonesBounds;
	std::vector<BoneInfluence> m_Skin;
	std::vector<BoneInfluence2> m_CachedSkin2;
	std::vector<std::int32_t> m_CachedSkin1;
	int m_MaxBoneIndex;
	int m_MinBoneIndex;
	AABB m_LocalAABB;
	MeshUserList m_Users;
	CollisionMeshData* m_CollisionMeshData = nullptr;
	int m_Owner;
	VBO* m_VBO;
	std::uint32_t m_ChannelsInVBO;
	std::uint32_t m_ChannelsLacking;
	bool m_VerticesDirty;
	bool m_IndicesDirty;
};
