/*
 * Converts a Mesh to and from a record of bit-packed vectors. Packing stores a channel only when
 * the mesh has it, so an item count of zero tells the unpacking side that the channel is absent.
 * Unpacking checks the counts against each other, derives the channel mask from them, resizes the
 * mesh and then fills it. Both directions share the order of the UV sets, the separate sign flags
 * and the variable number of weights per vertex, so they must change together.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>

namespace
{
// More indices than this cannot come from a mesh of 16-bit indices drawn by
// the device; a record claiming more is damaged.
const std::uint32_t kMaxCompressedIndices = 1u << 24;

struct LevelBits
{
	// Bits per stored float component; the normal width serves tangents too.
	int position, uv, normal;
};

LevelBits BitsForLevel(int level)
{
	if (level >= 1 && level <= 3)
		return { 20, 16, 8 };
	return { 0, 0, 0 };
}
} // namespace

// The level affects only the float vectors; indices, signs, colours and skin go through
// PackIntVector, which is given no width. Bind poses are not packed here: Mesh::Transfer writes
// them as a plain field.
void CompressMesh(CompressedMesh& record, Mesh& mesh, int level)
{
	const LevelBits bits = BitsForLevel(level);
	const VertexData& vd = mesh.GetVertexData();
	const int n = (int)vd.GetVertexCount();

	if (const std::uint8_t* positions = vd.GetChannelPointer(kVertexChannelPosition))
		PackFloatVector(record.m_Vertices, (const float*)positions, 3, (int)vd.GetChannelStride(kVertexChannelPosition), n, bits.position, false);

	const dynamic_array<std::uint8_t>& indexBuffer = mesh.GetIndexBuffer();
	// The buffer is counted in bytes and an index takes two, so 72 bytes pack as 36 indices.
	PackIntVector(record.m_Triangles, (const std::uint16_t*)indexBuffer.data(), (int)(indexBuffer.size() / 2));

	const std::uint8_t* uv0 = vd.GetChannelPointer(kVertexChannelTexCoord0);
	const std::uint8_t* uv1 = vd.GetChannelPointer(kVertexChannelTexCoord1);
	if (uv0 && !uv1)
	{
		PackFloatVector(record.m_UV, (const float*)uv0, 2, (int)vd.GetChannelStride(kVertexChannelTexCoord0), n, bits.uv, true);
	}
	else if (uv0 && uv1)
	{
		// All of UV0 comes first, then all of UV1, making 4 floats per vertex. With 3 vertices
		// that is 12 floats and UV1 starts at float 6; the reader recognises the second set by
		// this count alone.
		std::vector<Vector2f> both((size_t)n * 2);
		for (int i = 0; i < n; ++i)
		{
			memcpy(&both[i], uv0 + (size_t)i * vd.GetChannelStride(kVertexChannelTexCoord0), 8);
			memcpy(&both[(size_t)n + i], uv1 + (size_t)i * vd.GetChannelStride(kVertexChannelTexCoord1), 8);
		}
		PackFloatVector(record.m_UV, &both[0].x, 2, 8, n * 2, bits.uv, true);
	}
	else if (uv1)
	{
		ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs will be dropped.");
	}

	StrideIterator<Vector3f> normals = vd.GetChannel<Vector3f>(kVertexChannelNormal);
	if (!normals.IsNull())
	{
		std::vector<float> xy((size_t)n * 2);
		// Only x and y are packed. The reader rebuilds z from unit length, which loses its sign,
		// so one flag per normal keeps it. A normal of another length does not get that length
		// back.
		std::vector<std::uint32_t> signs(n);
		for (int i = 0; i < n; ++i)
		{
			xy[i * 2] = normals[i].x;
			xy[i * 2 + 1] = normals[i].y;
			signs[i] = normals[i].z > 0.0f ? 1 : 0;
		}
		PackFloatVector(record.m_Normals, xy.data(), 2, 8, n, bits.normal, false);
		PackIntVector(record.m_NormalSigns, signs.data(), n);
	}

	StrideIterator<Vector4f> tangents = vd.GetChannel<Vector4f>(kVertexChannelTangent);
	if (!tangents.IsNull())
	{
		std::vector<float> xy((size_t)n * 2);
		// Two flags per vertex, z at the even place and w at the odd one. Of w only the sign
		// survives.
		std::vector<std::uint32_t> signs((size_t)n * 2);
		for (int i = 0; i < n; ++i)
		{
			xy[i * 2] = tangents[i].x;
			xy[i * 2 + 1] = tangents[i].y;
			signs[i * 2] = tangents[i].z > 0.0f ? 1 : 0;
			signs[i * 2 + 1] = tangents[i].w > 0.0f ? 1 : 0;
		}
		PackFloatVector(record.m_Tangents, xy.data(), 2, 8, n, bits.normal, false);
		PackIntVector(record.m_TangentSigns, signs.data(), n * 2);
	}

	StrideIterator<std::uint32_t> colors = vd.GetChannel<std::uint32_t>(kVertexChannelColor);
	if (!colors.IsNull())
	{
		std::vector<std::uint32_t> values(n);
		for (int i = 0; i < n; ++i)
			values[i] = colors[i];
		PackIntVector(record.m_Colors, values.data(), n);
	}

	const std::vector<BoneInfluence>& skin = mesh.GetBoneWeights();
	if (!skin.empty())
	{
		std::vector<std::uint32_t> weights, bones;
		for (const BoneInfluence& b : skin)
		{
			const int last = b.weight[3] != 0.0f ? 3 : b.weight[2] != 0.0f ? 2 : b.weight[1] != 0.0f ? 1 : 0;
			std::uint32_t sum = 0;
			int stored = 0;
			for (int l = 0; l < 3 && l <= last && sum <= 30; ++l)
			{
				// Weights become whole 31sts, rounded down: 0.4, 0.3 and 0.2 give 12, 9 and 6. A
				// running sum of 31 ends the vertex, here as in the reader, so no count per vertex
				// is stored.
				const std::uint32_t w = (std::uint32_t)(b.weight[l] * 31.0f);
				weights.push_back(w);
				bones.push_back((std::uint32_t)b.boneIndex[l]);
				sum += w;
				++stored;
			}
			// Three weights short of 31 imply a fourth, so only its bone index is written. With
			// fewer weights the last one absorbs the rounding loss: 0.5 and 0.5 give 15 and 15,
			// stored as 15 and 16. Otherwise the reader would count the next vertex's weight
			// towards this one.
			if (stored == 3 && sum <= 30)
				bones.push_back((std::uint32_t)b.boneIndex[3]);
			else if (stored < 3 && sum <= 30)
				weights.back() += 31 - sum;
		}
		PackIntVector(record.m_Weights, weights.data(), (int)weights.size());
		PackIntVector(record.m_BoneIndices, bones.data(), (int)bones.size());
	}
}

// The checks on counts come before the mesh is touched. The skin is the exception: how many
// weights a vertex has shows only while reading them, so a mismatch there returns false with the
// other channels already filled.
bool DecompressMesh(const CompressedMesh& record, Mesh& mesh)
{
	if (!IsConsistent(record.m_Vertices) || !IsConsistent(record.m_UV) || !IsConsistent(record.m_BindPoses) ||
		!IsConsistent(record.m_Normals) || !IsConsistent(record.m_NormalSigns) || !IsConsistent(record.m_Tangents) ||
		!IsConsistent(record.m_TangentSigns) || !IsConsistent(record.m_Weights) || !IsConsistent(record.m_BoneIndices) ||
		!IsConsistent(record.m_Triangles) || !IsConsistent(record.m_Colors))
		return false;

	const std::uint32_t n = record.m_Vertices.m_NumItems / 3;
	if (record.m_Vertices.m_NumItems % 3 != 0 || n > (std::uint32_t)Mesh::kMaxVertexCount || record.m_Triangles.m_NumItems > kMaxCompressedIndices)
		return false;
	const std::uint32_t uvItems = record.m_UV.m_NumItems;
	if ((uvItems != 0 && uvItems != 2 * n && uvItems != 4 * n) ||
		(record.m_Normals.m_NumItems != 0 && (record.m_Normals.m_NumItems != 2 * n || record.m_NormalSigns.m_NumItems != n)) ||
		(record.m_Tangents.m_NumItems != 0 && (record.m_Tangents.m_NumItems != 2 * n || record.m_TangentSigns.m_NumItems != 2 * n)) ||
		(record.m_Colors.m_NumItems != 0 && record.m_Colors.m_NumItems != n) || record.m_BindPoses.m_NumItems % 16 != 0 ||
		record.m_BindPoses.m_NumItems > 16u * 65536u || (record.m_Weights.m_NumItems != 0 && n == 0))
		return false;

	dynamic_array<std::uint8_t>& indexBuffer = mesh.GetIndexBufferForWrite();
	indexBuffer.resize((size_t)record.m_Triangles.m_NumItems * 2);
	if (record.m_Triangles.m_NumItems)
		UnpackIntVector(record.m_Triangles, (std::uint16_t*)indexBuffer.data());

	std::uint32_t channels = 0;
	if (record.m_Vertices.m_NumItems)
		channels |= kVertexChannelMaskPosition;
	if (record.m_Normals.m_NumItems)
		channels |= kVertexChannelMaskNormal;
	if (uvItems)
		channels |= kVertexChannelMaskTexCoord0;
	// With no vertices 4 * n is 0 and equals an empty UV count, hence the test on n.
	if (uvItems == 4 * n && n != 0)
		channels |= kVertexChannelMaskTexCoord1;
	if (record.m_Tangents.m_NumItems)
		channels |= kVertexChannelMaskTangent;
	if (record.m_Colors.m_NumItems)
		channels |= kVertexChannelMaskColor;
	mesh.GetSkinForWrite().clear();
	// The mask must be complete here, and the channel pointers are fetched only after this call,
	// because it sets the vertex count and channels they depend on.
	mesh.ResizeVertices((int)n, channels);
	VertexData& vd = mesh.GetVertexData();

	if (n != 0)
		UnpackFloatVector(record.m_Vertices, (float*)vd.GetChannelPointer(kVertexChannelPosition), 3,
			(int)vd.GetChannelStride(kVertexChannelPosition), 0, (int)n);
	if (uvItems)
	{
		UnpackFloatVector(record.m_UV, (float*)vd.GetChannelPointer(kVertexChannelTexCoord0), 2,
			(int)vd.GetChannelStride(kVertexChannelTexCoord0), 0, (int)n);
		if (channels & kVertexChannelMaskTexCoord1)
			UnpackFloatVector(record.m_UV, (float*)vd.GetChannelPointer(kVertexChannelTexCoord1), 2,
				(int)vd.GetChannelStride(kVertexChannelTexCoord1), (int)(2 * n), (int)n);
	}
	if (record.m_BindPoses.m_NumItems)
	{
		// The count is a non-zero multiple of 16 here, so poses[0] exists. A record without poses
		// leaves the mesh's own in place, which Transfer has read by then.
		std::vector<Matrix4x4f>& poses = mesh.GetBindposesForWrite();
		poses.resize(record.m_BindPoses.m_NumItems / 16);
		UnpackFloatVector(record.m_BindPoses, poses[0].m_Data, 16, sizeof(Matrix4x4f));
	}
	if (record.m_Normals.m_NumItems)
	{
		std::vector<float> xy((size_t)n * 2);
		std::vector<std::uint32_t> signs(n);
		UnpackFloatVector(record.m_Normals, xy.data(), 2, 8);
		UnpackIntVector(record.m_NormalSigns, signs.data());
		StrideIterator<Vector3f> normals = vd.GetChannel<Vector3f>(kVertexChannelNormal);
		for (std::uint32_t i = 0; i < n; ++i)
		{
			const float x = xy[i * 2], y = xy[i * 2 + 1];
			// From x = 0.6 and y = 0, r is 0.64 and z is 0.8, negated below when the flag is 0.
			// Quantised x and y can slightly exceed unit length; r is then negative, so z becomes
			// 0 and the vector is normalised instead.
			const float r = 1.0f - x * x - y * y;
			Vector3f v(x, y, r >= 0.0f ? std::sqrt(r) : 0.0f);
			if (r < 0.0f)
				v = NormalizeVector3Safe(v);
			if (signs[i] == 0)
				v.z = -v.z;
			normals[i] = v;
		}
	}
	if (record.m_Tangents.m_NumItems)
	{
		std::vector<float> xy((size_t)n * 2);
		std::vector<std::uint32_t> signs((size_t)n * 2);
		UnpackFloatVector(record.m_Tangents, xy.data(), 2, 8);
		UnpackIntVector(record.m_TangentSigns, signs.data());
		StrideIterator<Vector4f> tangents = vd.GetChannel<Vector4f>(kVertexChannelTangent);
		for (std::uint32_t i = 0; i < n; ++i)
		{
			const float x = xy[i * 2], y = xy[i * 2 + 1];
			const float r = 1.0f - x * x - y * y;
			Vector3f v(x, y, r >= 0.0f ? std::sqrt(r) : 0.0f);
			if (r < 0.0f)
				v = NormalizeVector3Safe(v);
			if (signs[i * 2] == 0)
				v.z = -v.z;
			tangents[i] = Vector4f(v.x, v.y, v.z, signs[i * 2 + 1] != 0 ? 1.0f : -1.0f);
		}
	}
	if (record.m_Colors.m_NumItems)
	{
		std::vector<std::uint32_t> values(n);
		UnpackIntVector(record.m_Colors, values.data());
		StrideIterator<std::uint32_t> colors = vd.GetChannel<std::uint32_t>(kVertexChannelColor);
		for (std::uint32_t i = 0; i < n; ++i)
			colors[i] = values[i];
	}
	if (record.m_Weights.m_NumItems)
	{
		std::vector<std::uint32_t> weights(record.m_Weights.m_NumItems);
		std::vector<std::uint32_t> bones(record.m_BoneIndices.m_NumItems);
		UnpackIntVector(record.m_Weights, weights.data());
		if (!bones.empty())
			UnpackIntVector(record.m_BoneIndices, bones.data());
		std::vector<BoneInfluence>& skin = mesh.GetSkinForWrite();
		BoneInfluence zero = {};
		skin.assign(n, zero);
		std::uint32_t vertex = 0, slot = 0, sum = 0;
		// Bones have their own cursor because a vertex with an implied fourth weight uses four
		// bones but only three weights.
		size_t bone = 0;
		for (std::uint32_t w : weights)
		{
			// A damaged record with more weights or fewer bones than vertices need is refused.
			if (vertex >= n || bone >= bones.size())
				return false;
			BoneInfluence& b = skin[vertex];
			b.weight[slot] = (float)(w / 31.0);
			b.boneIndex[slot] = (std::int32_t)bones[bone++];
			sum += w;
			if (sum > 30)
			{
				vertex++;
				slot = sum = 0;
			}
			else if (slot == 2)
			{
				// The test at the top of the loop covered one bone; this branch takes a second.
				if (bone >= bones.size())
					return false;
				// Stored weights 12, 9 and 6 sum to 27, leaving 4/31, about 0.129, for the fourth
				// bone.
				b.weight[3] = (float)((31 - sum) / 31.0);
				b.boneIndex[3] = (std::int32_t)bones[bone++];
				vertex++;
				slot = sum = 0;
			}
			else
			{
				++slot;
			}
		}
	}
	return true;
}
