/*
 * Builds one mesh out of many sub-meshes in two phases. The first reads the sources: it merges
 * their channel masks, totals vertices, bind poses and indices, and can still refuse. The second
 * clears and sizes the target, then walks the sources again with running offsets for vertices,
 * bones and written indices. Strips stay strips only if every source sub-mesh is one; otherwise
 * they are expanded to lists. Both phases must agree on the index total, because the index buffer
 * is sized once from the first.
 */
#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

namespace
{
// Scales each of the first three columns to unit length, so that normals and tangents turned by
// the result do not pick up the instance's scale: a column (2, 0, 0) becomes (1, 0, 0).
Matrix4x4f RotationOnly(const Matrix4x4f& m)
{
	Matrix4x4f r = m;
	for (int c = 0; c < 3; ++c)
	{
		Vector3f axis(m.m_Data[c * 4], m.m_Data[c * 4 + 1], m.m_Data[c * 4 + 2]);
		axis = NormalizeVector3Safe(axis);
		r.m_Data[c * 4] = axis.x;
		r.m_Data[c * 4 + 1] = axis.y;
		r.m_Data[c * 4 + 2] = axis.z;
	}
	return r;
}
} // namespace

bool CombineMeshes(const CombineInstance* instances, int count, Mesh& target, bool mergeSubMeshes, bool useMatrices)
{
	target.ClearSkinCache();

	std::uint32_t channels = 0;
	int sources = 0;
	std::uint64_t vertexTotal = 0;
	int bindPoseTotal = 0;
	bool skinned = false;
	bool allStrips = true;
	std::uint32_t stripTotal = 0;
	for (int i = 0; i < count; ++i)
	{
		Mesh* mesh = instances[i].mesh;
		if (!mesh)
			continue;
		// The target is cleared before the sources are copied, so a source that is also the target
		// would lose its data first.
		if (mesh == &target)
		{
			ErrorString("Output mesh can't be the same as one of the input meshes!");
			return false;
		}
		channels |= mesh->GetAvailableChannels();
		++sources;
		vertexTotal += (std::uint64_t)mesh->GetVertexCount();
		if (!mesh->GetBoneWeights().empty() && !mesh->GetBindposes().empty())
		{
			skinned = true;
			bindPoseTotal += (int)mesh->GetBindposes().size();
		}
		if (allStrips)
		{
			const int sub = instances[i].subMeshIndex;
			if (sub < 0 || sub >= mesh->GetSubMeshCount())
			{
				ErrorString(Format("Submesh index out of range: %d!", sub));
				return false;
			}
			const SubMesh& s = mesh->GetSubMesh(sub);
			// Joining onto earlier strips costs two extra indices, or three when the running total
			// is odd. Strips of 5 and 4 indices give 5 + 3 + 4 = 12. The stitching in the copy
			// loop must add exactly the same number.
			if (!s.isTriStrip)
				allStrips = false;
			else if (s.indexCount > 0)
				stripTotal += s.indexCount + (stripTotal == 0 ? 0 : (stripTotal & 1) ? 3 : 2);
		}
	}
	// 16-bit indices reach 65535 vertices at most; wrapping them would draw garbage.
	if (vertexTotal > (std::uint64_t)Mesh::kMaxVertexCount)
	{
		ErrorString(Format("Combined mesh would have %llu vertices; a mesh may not have more than %d.", (unsigned long long)vertexTotal,
			(int)Mesh::kMaxVertexCount));
		return false;
	}

	std::vector<std::vector<std::uint32_t>> lists(count);
	std::uint32_t listTotal = 0;
	if (!allStrips)
	{
		// Strips are expanded here, before the target is touched, because their list length is
		// needed for the total. The index check is repeated since the first pass stops checking
		// once it has met a list.
		for (int i = 0; i < count; ++i)
		{
			Mesh* mesh = instances[i].mesh;
			if (!mesh)
				continue;
			const int sub = instances[i].subMeshIndex;
			if (sub < 0 || sub >= mesh->GetSubMeshCount())
			{
				ErrorString("Submesh index out of range!");
				return false;
			}
			const SubMesh& s = mesh->GetSubMesh(sub);
			if (s.isTriStrip)
			{
				mesh->GetSubMeshTriangles(sub, lists[i]);
				listTotal += (std::uint32_t)lists[i].size();
			}
			else
			{
				listTotal += s.indexCount;
			}
		}
	}

	const int V = (int)vertexTotal;
	target.Clear(true);
	// Null instances are not counted in sources and do not advance subMeshSlot later, so the slots
	// have no gaps.
	target.SetSubMeshCount(mergeSubMeshes ? 1 : sources);
	target.ResizeVertices(V, channels);
	const std::uint32_t indexTotal = allStrips ? stripTotal : listTotal;
	dynamic_array<std::uint8_t>& indexBuffer = target.GetIndexBufferForWrite();
	indexBuffer.clear();
	indexBuffer.resize((size_t)indexTotal * 2, 0);
	std::vector<SubMesh>& subMeshes = target.GetSubMeshesForWrite();
	if (mergeSubMeshes)
	{
		SubMesh& s = subMeshes[0];
		s = SubMesh();
		s.indexCount = indexTotal;
		s.isTriStrip = allStrips ? 1 : 0;
		s.triangleCount = allStrips ? 0 : indexTotal / 3;
		s.vertexCount = (std::uint32_t)V;
	}
	std::vector<BoneInfluence>& skin = target.GetSkinForWrite();
	std::vector<Matrix4x4f>& bindPoses = target.GetBindposesForWrite();
	if (skinned)
	{
		BoneInfluence zero = {};
		// Vertices from sources without both weights and bind poses keep these zero influences.
		skin.assign((size_t)V, zero);
		bindPoses.assign((size_t)bindPoseTotal, Matrix4x4f::identity);
	}

	// Fetched after ResizeVertices, which can move the vertex block. Nothing in the loop below may
	// resize the target's vertices or indices while these iterators and the index pointer are in
	// use.
	VertexData& vd = target.GetVertexData();
	StrideIterator<Vector3f> positions = vd.GetChannel<Vector3f>(kVertexChannelPosition);
	StrideIterator<Vector3f> normals = vd.GetChannel<Vector3f>(kVertexChannelNormal);
	StrideIterator<Vector4f> tangents = vd.GetChannel<Vector4f>(kVertexChannelTangent);
	StrideIterator<Vector2f> uv0 = vd.GetChannel<Vector2f>(kVertexChannelTexCoord0);
	StrideIterator<Vector2f> uv1 = vd.GetChannel<Vector2f>(kVertexChannelTexCoord1);
	StrideIterator<std::uint32_t> colors = vd.GetChannel<std::uint32_t>(kVertexChannelColor);

	std::uint16_t* indices = reinterpret_cast<std::uint16_t*>(indexBuffer.data());
	std::uint32_t written = 0;
	int offset = 0;
	int boneOffset = 0;
	int subMeshSlot = 0;
	for (int i = 0; i < count; ++i)
	{
		Mesh* mesh = instances[i].mesh;
		if (!mesh)
			continue;
		const VertexData& src = mesh->GetVertexData();
		// The whole vertex block of the source is copied, not just the part its sub-mesh uses: two
		// instances naming two sub-meshes of one 100-vertex mesh produce 200 vertices.
		const int n = mesh->GetVertexCount();
		const Matrix4x4f& m = instances[i].transform;
		const Matrix4x4f rotation = RotationOnly(m);

		StrideIterator<Vector3f> sp = src.GetChannel<Vector3f>(kVertexChannelPosition);
		StrideIterator<Vector3f> sn = src.GetChannel<Vector3f>(kVertexChannelNormal);
		StrideIterator<Vector4f> st = src.GetChannel<Vector4f>(kVertexChannelTangent);
		StrideIterator<Vector2f> su0 = src.GetChannel<Vector2f>(kVertexChannelTexCoord0);
		StrideIterator<Vector2f> su1 = src.GetChannel<Vector2f>(kVertexChannelTexCoord1);
		StrideIterator<std::uint32_t> sc = src.GetChannel<std::uint32_t>(kVertexChannelColor);
		for (int v = 0; v < n; ++v)
		{
			const int d = offset + v;
			if (!positions.IsNull())
				positions[d] = sp.IsNull() ? Vector3f(0, 0, 0) : (useMatrices ? m.MultiplyPoint3(sp[v]) : sp[v]);
			if (!normals.IsNull())
				normals[d] = sn.IsNull() ? Vector3f(0, 1, 0) : (useMatrices ? rotation.MultiplyVector3(sn[v]) : sn[v]);
			if (!tangents.IsNull())
			{
				if (st.IsNull())
				{
					tangents[d] = Vector4f(1, 0, 0, 1);
				}
				else if (useMatrices)
				{
					const Vector3f t = rotation.MultiplyVector3(Vector3f(st[v].x, st[v].y, st[v].z));
					tangents[d] = Vector4f(t.x, t.y, t.z, st[v].w);
				}
				else
				{
					tangents[d] = st[v];
				}
			}
			if (!uv0.IsNull())
				uv0[d] = su0.IsNull() ? Vector2f(0, 0) : su0[v];
			if (!uv1.IsNull())
				uv1[d] = su1.IsNull() ? Vector2f(0, 0) : su1[v];
			if (!colors.IsNull())
				colors[d] = sc.IsNull() ? 0xFFFFFFFFu : sc[v];
		}

		if (skinned)
		{
			const std::vector<BoneInfluence>& sourceSkin = mesh->GetBoneWeights();
			const std::vector<Matrix4x4f>& sourcePoses = mesh->GetBindposes();
			if (!sourceSkin.empty() && !sourcePoses.empty())
			{
				for (int v = 0; v < n && v < (int)sourceSkin.size(); ++v)
				{
					BoneInfluence b = sourceSkin[v];
					// Bone indices move past the bind poses already copied: after a source with 3
					// poses, bone 1 of the next skinned source becomes bone 4.
					for (int k = 0; k < 4; ++k)
						b.boneIndex[k] += boneOffset;
					skin[(size_t)offset + v] = b;
				}
				std::copy(sourcePoses.begin(), sourcePoses.end(), bindPoses.begin() + boneOffset);
				boneOffset += (int)sourcePoses.size();
			}
		}

		const SubMesh& s = mesh->GetSubMesh(instances[i].subMeshIndex);
		const std::uint16_t* sourceIndices = mesh->GetSubMeshIndices(instances[i].subMeshIndex);
		if (allStrips)
		{
			// Repeating the last index and the next strip's first one leaves only zero-area
			// triangles between the strips. With 5 indices written the count becomes 7, so the
			// first index is repeated once more and the strip starts at position 8: an even start
			// keeps its winding. Separate sub-meshes start after these joining indices.
			if (written > 0 && s.indexCount > 0)
			{
				indices[written] = indices[written - 1];
				++written;
				const std::uint16_t first = (std::uint16_t)(offset + sourceIndices[0]);
				indices[written++] = first;
				if (written & 1)
					indices[written++] = first;
			}
			if (!mergeSubMeshes)
			{
				SubMesh& out = subMeshes[subMeshSlot];
				out = SubMesh();
				out.firstByte = written * 2;
				out.indexCount = s.indexCount;
				out.isTriStrip = 1;
				out.firstVertex = (std::uint32_t)offset;
				out.vertexCount = (std::uint32_t)n;
			}
			// The cast loses nothing: the vertex total was limited to 65535, so the highest
			// rebased index is 65534.
			for (std::uint32_t k = 0; k < s.indexCount; ++k)
				indices[written + k] = (std::uint16_t)(offset + sourceIndices[k]);
			if (!mergeSubMeshes)
				subMeshes[subMeshSlot].triangleCount = (std::uint32_t)CountTrianglesInStrip(indices + written, (int)s.indexCount);
			written += s.indexCount;
		}
		else
		{
			const bool fromList = !s.isTriStrip;
			const std::uint32_t n32 = fromList ? s.indexCount : (std::uint32_t)lists[i].size();
			if (!mergeSubMeshes)
			{
				SubMesh& out = subMeshes[subMeshSlot];
				out = SubMesh();
				out.firstByte = written * 2;
				out.indexCount = n32;
				out.triangleCount = n32 / 3;
				out.firstVertex = (std::uint32_t)offset;
				out.vertexCount = (std::uint32_t)n;
			}
			for (std::uint32_t k = 0; k < n32; ++k)
				indices[written + k] = (std::uint16_t)(offset + (fromList ? sourceIndices[k] : lists[i][k]));
			written += n32;
		}
		offset += n;
		++subMeshSlot;
	}
	// A joined strip can only be counted once all its pieces and joins are written.
	if (mergeSubMeshes && allStrips)
		subMeshes[0].triangleCount = (std::uint32_t)CountTrianglesInStrip(indices, (int)written);

	target.ClearSkinCache();
	target.SetChannelsDirty(channels, true);
	target.RecalculateBounds();
	return true;
}
