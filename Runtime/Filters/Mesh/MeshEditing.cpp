// The mesh's editing operations: every refusal reports one error and leaves
// the mesh as it was; every change ends with SetChannelsDirty so the next
// upload and the mesh's users see it.

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/TriangleStripper.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Set 0 is the first UV channel; every other value selects the second.
int UvChannel(int uvSet)
{
	return uvSet == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
}
} // namespace

// Marks what has to be uploaded again and tells the mesh's users. The flags are ORed in, so marks
// still pending from earlier edits survive. Position or index changes also drop the cached bone
// bounds and report new collision geometry, since both depend on the shape; a colour change does
// neither. Users are notified even for (0, false).
void Mesh::SetChannelsDirty(std::uint32_t channels, bool indices)
{
	m_VerticesDirty |= channels != 0;
	m_IndicesDirty |= indices;
	if ((channels & kVertexChannelMaskPosition) || indices)
	{
		m_CachedBonesBounds.clear();
		CollisionGeometryChanged();
	}
	NotifyObjectUsers(kDidModifyMesh);
}

// Resizes the block for the union of present and new channels at the same vertex count, so
// iterators fetched before the call must be fetched again. The returned channels get no values
// here: the caller fills them or calls InitChannelsToDefault. Bits outside kVertexChannelMaskAll
// are ignored.
std::uint32_t Mesh::FormatVertices(std::uint32_t channels)
{
	const std::uint32_t current = GetAvailableChannels();
	const std::uint32_t added = channels & ~current & kVertexChannelMaskAll;
	if (added == 0)
		return 0;
	m_VertexData.Resize(m_VertexData.GetVertexCount(), current | added);
	NotifyObjectUsers(kDidModifyMesh);
	return added;
}

// Here the mask is the complete set wanted, not an addition as in FormatVertices, so a caller must
// include the channels it wants to keep. Passing a layout forces the resize even when count and
// mask already match. The count must not be negative, as it is cast to unsigned. Nothing is marked
// dirty; callers finish with SetChannelsDirty.
std::uint32_t Mesh::ResizeVertices(int count, std::uint32_t channels, const StreamInfo* layout)
{
	const std::uint32_t current = GetAvailableChannels();
	const std::uint32_t added = channels & ~current;
	if ((std::uint32_t)count != m_VertexData.GetVertexCount() || channels != current || layout)
	{
		m_VertexData.Resize((std::uint32_t)count, channels, layout);
		// An existing skin must keep one influence per vertex; added vertices get zero weights.
		if (!m_Skin.empty())
		{
			BoneInfluence zero = {};
			m_Skin.resize((size_t)count, zero);
		}
	}
	return added;
}

// Fills the vertices from firstVertex up to, but not including, firstVertex + count. The channels
// in the mask must already exist and the range must lie inside the block, since neither is checked
// here.
void Mesh::InitChannelsToDefault(int firstVertex, int count, std::uint32_t channels)
{
	const int end = firstVertex + count;
	if (channels & kVertexChannelMaskPosition)
	{
		StrideIterator<Vector3f> it = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
		for (int i = firstVertex; i < end; ++i)
			it[i] = Vector3f(0, 0, 0);
	}
	if (channels & kVertexChannelMaskNormal)
	{
		StrideIterator<Vector3f> it = m_VertexData.GetChannel<Vector3f>(kVertexChannelNormal);
		for (int i = firstVertex; i < end; ++i)
			it[i] = Vector3f(0, 0, 0);
	}
	if (channels & kVertexChannelMaskColor)
	{
		StrideIterator<ColorRGBA32> it = m_VertexData.GetChannel<ColorRGBA32>(kVertexChannelColor);
		for (int i = firstVertex; i < end; ++i)
			it[i] = ColorRGBA32(255, 255, 255, 255);
	}
	if (channels & kVertexChannelMaskTexCoord0)
	{
		StrideIterator<Vector2f> it = m_VertexData.GetChannel<Vector2f>(kVertexChannelTexCoord0);
		for (int i = firstVertex; i < end; ++i)
			it[i] = Vector2f(0, 0);
	}
	// The second UV set starts as a copy of the first where there is one. It is handled after the
	// first set, so when both are requested it copies values that are already initialised.
	if (channels & kVertexChannelMaskTexCoord1)
	{
		StrideIterator<Vector2f> it = m_VertexData.GetChannel<Vector2f>(kVertexChannelTexCoord1);
		StrideIterator<Vector2f> uv = m_VertexData.GetChannel<Vector2f>(kVertexChannelTexCoord0);
		for (int i = firstVertex; i < end; ++i)
			it[i] = uv.IsNull() ? Vector2f(0, 0) : uv[i];
	}
	if (channels & kVertexChannelMaskTangent)
	{
		StrideIterator<Vector4f> it = m_VertexData.GetChannel<Vector4f>(kVertexChannelTangent);
		for (int i = firstVertex; i < end; ++i)
			it[i] = Vector4f(0, 0, 0, 0);
	}
}

// ---------------------------------------------------------------------------
// Vertices and channels

void Mesh::SetVertices(const Vector3f* positions, int count)
{
	if (count >= 65536)
	{
		ErrorStringWithInstanceID("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
		return;
	}
	// A null array counts as an empty one, and so still has to pass the shrink test below.
	if (count < 0 || (count > 0 && !positions))
		count = 0;
	const int oldCount = GetVertexCount();
	// Shrinking is refused while a triangle uses a vertex that would disappear. If the highest
	// index is 7, a count of 8 passes and a count of 7 is refused; to go lower, replace the
	// triangles or call Clear first.
	if (count < oldCount && HasIndicesAtOrAbove((std::uint32_t)count))
	{
		ErrorStringWithInstanceID("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.",
			GetInstanceID());
		return;
	}
	if (count != oldCount)
	{
		// Positions are left out because the loop below writes all of them; the other channels
		// need defaults only for the added vertices.
		const std::uint32_t others = GetAvailableChannels() & ~std::uint32_t(kVertexChannelMaskPosition);
		ResizeVertices(count, GetAvailableChannels() | kVertexChannelMaskPosition);
		// New vertices never keep undefined bytes, even after a Clear that kept the layout.
		if (count > oldCount && others != 0)
			InitChannelsToDefault(oldCount, count - oldCount, others);
	}
	else if (!m_VertexData.HasChannel(kVertexChannelPosition))
	{
		FormatVertices(GetAvailableChannels() | kVertexChannelMaskPosition);
	}
	StrideIterator<Vector3f> it = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	for (int i = 0; i < count; ++i)
		it[i] = positions[i];
	SetChannelsDirty(kVertexChannelMaskPosition, false);
	// Bounds are recomputed only when the count changes. Moving vertices at an unchanged count
	// leaves them to the caller, through RecalculateBounds.
	if (count != oldCount)
		RecalculateBounds();
}

// Common entry check of the channel setters. True means that the channel exists and has exactly
// `count` entries, so the caller may write them. False means that the caller has nothing to write:
// the input was empty, or its size was refused, as with 3 normals for 4 vertices. Positions
// therefore have to be set before the other channels.
template<class T>
bool Mesh::SetChannelChecked(int channel, const T* values, int count, const char* name)
{
	const std::uint32_t bit = 1u << channel;
	if (!values || count <= 0)
	{
		FormatVertices(GetAvailableChannels() & ~bit);
		SetChannelsDirty(bit, false);
		return false;
	}
	if (count != GetVertexCount())
	{
		ErrorStringWithInstanceID(Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.", name),
			GetInstanceID());
		return false;
	}
	if (!(GetAvailableChannels() & bit))
		FormatVertices(GetAvailableChannels() | bit);
	return true;
}

void Mesh::SetNormals(const Vector3f* normals, int count)
{
	if (!SetChannelChecked(kVertexChannelNormal, normals, count, "normals"))
		return;
	// Fetched only after the check, which may have resized the vertex block to add the channel.
	// The other setters follow the same order.
	StrideIterator<Vector3f> it = m_VertexData.GetChannel<Vector3f>(kVertexChannelNormal);
	for (int i = 0; i < count; ++i)
		it[i] = normals[i];
	SetChannelsDirty(kVertexChannelMaskNormal, false);
}

void Mesh::SetTangents(const Vector4f* tangents, int count)
{
	if (!SetChannelChecked(kVertexChannelTangent, tangents, count, "tangents"))
		return;
	StrideIterator<Vector4f> it = m_VertexData.GetChannel<Vector4f>(kVertexChannelTangent);
	for (int i = 0; i < count; ++i)
		it[i] = tangents[i];
	SetChannelsDirty(kVertexChannelMaskTangent, false);
}

void Mesh::SetUv(int uvSet, const Vector2f* uvs, int count)
{
	const int channel = UvChannel(uvSet);
	if (!SetChannelChecked(channel, uvs, count, uvSet == 0 ? "uv" : "uv2"))
		return;
	StrideIterator<Vector2f> it = m_VertexData.GetChannel<Vector2f>(channel);
	for (int i = 0; i < count; ++i)
		it[i] = uvs[i];
	SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors(const ColorRGBAf* colors, int count)
{
	if (!SetChannelChecked(kVertexChannelColor, colors, count, "colors"))
		return;
	StrideIterator<ColorRGBA32> it = m_VertexData.GetChannel<ColorRGBA32>(kVertexChannelColor);
	for (int i = 0; i < count; ++i)
		it[i] = colors[i].ToColor32();
	SetChannelsDirty(kVertexChannelMaskColor, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, int count)
{
	if (!SetChannelChecked(kVertexChannelColor, colors, count, "colors"))
		return;
	StrideIterator<ColorRGBA32> it = m_VertexData.GetChannel<ColorRGBA32>(kVertexChannelColor);
	for (int i = 0; i < count; ++i)
		it[i] = colors[i];
	SetChannelsDirty(kVertexChannelMaskColor, false);
}

// Colours are stored as bytes, so floats come back in steps of 1/255: a stored 128 reads as about
// 0.502. An absent channel empties `out`.
void Mesh::GetColors(std::vector<ColorRGBAf>& out) const
{
	std::vector<ColorRGBA32> bytes;
	GetColors32(bytes);
	out.resize(bytes.size());
	for (size_t i = 0; i < bytes.size(); ++i)
		out[i] = ColorRGBAf(bytes[i].r / 255.0f, bytes[i].g / 255.0f, bytes[i].b / 255.0f, bytes[i].a / 255.0f);
}

void Mesh::SetBoneWeights(const BoneInfluence* weights, int count)
{
	ClearSkinCache();
	if (!weights || count <= 0)
	{
		m_Skin.clear();
		return;
	}
	// A wrong count keeps the previous skin; only its cached views have been dropped by then.
	if (count != GetVertexCount())
	{
		ErrorStringWithInstanceID("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
			GetInstanceID());
		return;
	}
	m_Skin.assign(weights, weights + count);
	// No channel or index is marked, so this call only notifies users. It also leaves the cached
	// bone bounds in place, which is why they are cleared separately.
	SetChannelsDirty(0, false);
	m_CachedBonesBounds.clear();
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, int count)
{
	if (!matrices || count <= 0)
		m_BindPose.clear();
	else
		m_BindPose.assign(matrices, matrices + count);
}

// ---------------------------------------------------------------------------
// Triangles

bool Mesh::SetTriangles(const void* indices, int count, int subMesh, int flags)
{
	if (count < 0)
		count = 0;
	if (!indices && count > 0)
	{
		ErrorStringWithInstanceID("failed setting triangles. triangles is NULL", GetInstanceID());
		return false;
	}
	if (subMesh < 0 || subMesh >= GetSubMeshCount())
	{
		ErrorStringWithInstanceID("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
		return false;
	}
	const bool strip = (flags & kTrianglesStrip) != 0;
	// Only lists must divide by three; a strip may have any length.
	if (!strip && count % 3 != 0)
	{
		ErrorStringWithInstanceID("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", GetInstanceID());
		return false;
	}
	const std::uint32_t vertexCount = m_VertexData.GetVertexCount();
	const bool sixteen = (flags & kTrianglesIndices16) != 0;
	// Every index is checked before the buffer is touched, so a bad one leaves the triangles
	// intact. A negative 32-bit index fails the same test, because -1 turns into 4294967295.
	// Passing it also means that the later narrowing to 16 bits loses nothing.
	for (int i = 0; i < count; ++i)
	{
		const std::uint32_t index = sixteen ? ((const std::uint16_t*)indices)[i] : (std::uint32_t)((const std::int32_t*)indices)[i];
		if (index >= vertexCount)
		{
			ErrorStringWithInstanceID("Failed setting triangles. Some indices are referencing out of bounds vertices.", GetInstanceID());
			return false;
		}
	}

	// Resize this sub-mesh's slice of the index buffer and move the later ones.
	PackSubMeshIndices();
	// With slices of 6, 3 and 6 indices, giving the middle one 6 indices grows it from 6 to 12
	// bytes. Its slice ends at byte 18, so the 12 bytes behind it move to byte 24 and the buffer
	// grows from 30 to 36.
	SubMesh& s = m_SubMeshes[subMesh];
	const size_t oldBytes = (size_t)s.indexCount * 2;
	const size_t newBytes = (size_t)count * 2;
	const size_t sliceEnd = s.firstByte + oldBytes;
	const size_t tail = m_IndexBuffer.size() - sliceEnd;
	// Growing resizes before the move and shrinking moves before the resize; the other way round,
	// the tail would be written past the end or cut off.
	if (newBytes > oldBytes)
	{
		m_IndexBuffer.resize(m_IndexBuffer.size() + (newBytes - oldBytes));
		memmove(m_IndexBuffer.data() + s.firstByte + newBytes, m_IndexBuffer.data() + sliceEnd, tail);
	}
	else if (newBytes < oldBytes)
	{
		memmove(m_IndexBuffer.data() + s.firstByte + newBytes, m_IndexBuffer.data() + sliceEnd, tail);
		m_IndexBuffer.resize(m_IndexBuffer.size() - (oldBytes - newBytes));
	}
	s.indexCount = (std::uint32_t)count;
	s.isTriStrip = strip ? 1 : 0;
	// Each start follows from the slice before it, which holds only because the slices were packed
	// first.
	for (size_t i = (size_t)subMesh + 1; i < m_SubMeshes.size(); ++i)
		m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + m_SubMeshes[i - 1].indexCount * 2;

	// Taken after the resize, which may have moved the buffer.
	std::uint16_t* dst = reinterpret_cast<std::uint16_t*>(m_IndexBuffer.data() + s.firstByte);
	for (int i = 0; i < count; ++i)
		dst[i] = sixteen ? ((const std::uint16_t*)indices)[i] : (std::uint16_t)((const std::int32_t*)indices)[i];
	s.triangleCount = strip ? (std::uint32_t)CountTrianglesInStrip(dst, count) : (std::uint32_t)count / 3;

	// The vertex range and the bounds depend on the new indices, so they are updated only once
	// those are written, and before users are told.
	UpdateSubMeshVertexRange(subMesh);
	RecalculateSubMeshBounds(subMesh);
	NotifyObjectUsers(kDidModifyMeshBounds);
	SetChannelsDirty(0, true);
	return true;
}

// Gives every sub-mesh its own slice. Two sub-meshes that share the same 6 indices at byte 0 end
// up at bytes 0 and 12 of a 24-byte buffer, so editing one no longer alters the other.
void Mesh::PackSubMeshIndices()
{
	std::uint64_t total = 0;
	bool packed = true;
	for (const SubMesh& s : m_SubMeshes)
	{
		packed = packed && s.firstByte == total;
		total += (std::uint64_t)s.indexCount * 2;
	}
	// The size comparison also catches spare bytes behind the last slice, which would otherwise
	// upset code that appends at the buffer's end.
	if (packed && total == m_IndexBuffer.size())
		return;
	// Copied into a second buffer, because slices that overlap or are out of order could overwrite
	// each other if moved in place.
	dynamic_array<std::uint8_t> buffer(m_IndexBuffer.get_memory_label());
	buffer.resize_uninitialized((size_t)total);
	size_t at = 0;
	for (SubMesh& s : m_SubMeshes)
	{
		const size_t bytes = (size_t)s.indexCount * 2;
		if (bytes != 0)
			memcpy(buffer.data() + at, m_IndexBuffer.data() + s.firstByte, bytes);
		s.firstByte = (std::uint32_t)at;
		at += bytes;
	}
	m_IndexBuffer.swap(buffer);
}

bool Mesh::SetTrianglesAsSingleList(const std::int32_t* indices, int count)
{
	SetSubMeshCount(1);
	return SetTriangles(indices, count, 0, kTrianglesRebuildCollision);
}

// Stores the span from the lowest to the highest index used: indices 4, 9 and 6 give firstVertex 4
// and vertexCount 6, including unused vertices in between. The empty case is handled apart, since
// the starting values of lo and hi describe no valid range.
void Mesh::UpdateSubMeshVertexRange(int subMesh)
{
	SubMesh& s = m_SubMeshes[subMesh];
	if (s.indexCount == 0)
	{
		s.firstVertex = s.vertexCount = 0;
		return;
	}
	const std::uint16_t* indices = GetSubMeshIndices(subMesh);
	std::uint16_t lo = 0xFFFF, hi = 0;
	for (std::uint32_t i = 0; i < s.indexCount; ++i)
	{
		lo = std::min(lo, indices[i]);
		hi = std::max(hi, indices[i]);
	}
	s.firstVertex = lo;
	s.vertexCount = (std::uint32_t)hi - lo + 1;
}

void Mesh::GetSubMeshTriangles(int subMesh, std::vector<std::uint32_t>& out) const
{
	if (subMesh < 0 || subMesh >= GetSubMeshCount())
	{
		ErrorStringWithInstanceID("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
		return;
	}
	const SubMesh& s = m_SubMeshes[subMesh];
	const std::uint16_t* indices = GetSubMeshIndices(subMesh);
	if (s.isTriStrip)
	{
		Destripify(indices, (int)s.indexCount, out);
		return;
	}
	out.insert(out.end(), indices, indices + s.indexCount);
}

// Relies on GetSubMeshTriangles appending. `out` is not cleared, so pass an empty vector to get
// this mesh alone.
void Mesh::GetTriangles(std::vector<std::uint32_t>& out) const
{
	for (int i = 0; i < GetSubMeshCount(); ++i)
		GetSubMeshTriangles(i, out);
}

void Mesh::GetTriangleStrip(int subMesh, std::vector<std::uint32_t>& out) const
{
	if (subMesh < 0 || subMesh >= GetSubMeshCount())
	{
		ErrorStringWithInstanceID("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
		return;
	}
	const SubMesh& s = m_SubMeshes[subMesh];
	// A sub-mesh stored as a list yields nothing, and that is not reported as an error.
	if (!s.isTriStrip)
		return;
	const std::uint16_t* indices = GetSubMeshIndices(subMesh);
	out.insert(out.end(), indices, indices + s.indexCount);
}

void Mesh::SetSubMeshCount(int count)
{
	if (count < 0)
		count = 0;
	const int current = GetSubMeshCount();
	if (count == current)
		return;
	if (count == 0)
	{
		m_IndexBuffer.clear();
		m_SubMeshes.clear();
		return;
	}
	// Both branches need packed slices: shrinking cuts the buffer where the first dropped sub-mesh
	// starts, and growing places the new, empty sub-meshes at its end.
	PackSubMeshIndices();
	if (count < current)
	{
		m_IndexBuffer.resize(m_SubMeshes[count].firstByte);
		m_SubMeshes.resize(count);
		return;
	}
	for (int i = current; i < count; ++i)
	{
		SubMesh s;
		s.firstByte = (std::uint32_t)m_IndexBuffer.size();
		m_SubMeshes.push_back(s);
	}
	RecalculateBounds();
}

// Leaves one empty sub-mesh, so SetTriangles on sub-mesh 0 works straight afterwards. The channel
// mask is read first because swapping in an empty block loses it, and SetChannelsDirty still needs
// it at the end.
void Mesh::Clear(bool keepVertexLayout)
{
	const std::uint32_t channels = GetAvailableChannels();
	m_SubMeshes.assign(1, SubMesh());
	m_IndexBuffer.clear();
	if (GetVertexCount() > 0)
	{
		if (keepVertexLayout)
		{
			ResizeVertices(0, channels);
		}
		else
		{
			VertexData empty;
			m_VertexData.Swap(empty);
		}
	}
	m_Skin.clear();
	ClearSkinCache();
	SetChannelsDirty(channels, true);
}

// Sums the face normals around each vertex and scales the sum to unit length. Vertices that share
// a position but not an index are kept apart, so a seam in the mesh stays a hard edge.
void Mesh::RecalculateNormals()
{
	const int count = GetVertexCount();
	if (count == 0)
	{
		SetChannelsDirty(kVertexChannelMaskNormal, false);
		return;
	}
	if (!m_VertexData.HasChannel(kVertexChannelNormal))
		FormatVertices(GetAvailableChannels() | kVertexChannelMaskNormal);
	std::vector<std::uint32_t> triangles;
	GetTriangles(triangles);
	StrideIterator<Vector3f> positions = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	StrideIterator<Vector3f> normals = m_VertexData.GetChannel<Vector3f>(kVertexChannelNormal);
	for (int i = 0; i < count; ++i)
		normals[i] = Vector3f(0, 0, 0);
	if (!positions.IsNull())
	{
		for (size_t t = 0; t + 2 < triangles.size(); t += 3)
		{
			const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
			// The cross product is left unnormalised, so larger triangles count for more: corners
			// (0, 0, 0), (2, 0, 0) and (0, 2, 0) give (0, 0, 4), twice the triangle's area.
			const Vector3f n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
			normals[a] += n;
			normals[b] += n;
			normals[c] += n;
		}
	}
	for (int i = 0; i < count; ++i)
	{
		const float length = Magnitude(normals[i]);
		// A vertex used by no triangle, or only by zero-area ones, keeps a zero normal instead of
		// being divided by zero.
		if (length > 0.0f)
			normals[i] = normals[i] * (1.0f / length);
	}
	SetChannelsDirty(kVertexChannelMaskNormal, false);
}

// Turns each non-empty list into a strip where Stripify succeeds; the others stay lists. The
// strip's 32-bit indices go through SetTriangles, which checks them again, repacks the buffer and
// updates the counts.
void Mesh::Optimize()
{
	RecalculateBounds();
	for (int i = 0; i < GetSubMeshCount(); ++i)
	{
		if (m_SubMeshes[i].isTriStrip || m_SubMeshes[i].indexCount == 0)
			continue;
		std::vector<std::uint32_t> triangles;
		GetSubMeshTriangles(i, triangles);
		std::vector<std::uint32_t> strip;
		if (Stripify(triangles.data(), (int)triangles.size(), strip))
			SetTriangles(strip.data(), (int)strip.size(), i, kTrianglesStrip | kTrianglesRebuildCollision);
	}
	// Needed for the case where no sub-mesh was converted; otherwise SetTriangles has already
	// notified users.
	SetChannelsDirty(0, true);
}

namespace
{
// Whether two vertex blocks lay out the same vertices byte for byte alike.
bool SameVertexLayout(const VertexData& a, const VertexData& b)
{
	// Matching masks and sizes are not enough: the same channels may be split among the streams
	// differently, and then a raw block copy would put values in the wrong place.
	if (a.GetVertexCount() != b.GetVertexCount() || a.GetChannelMask() != b.GetChannelMask() || a.GetDataSize() != b.GetDataSize())
		return false;
	for (int i = 0; i < kMaxVertexStreams; ++i)
	{
		const StreamInfo& x = a.GetStream(i);
		const StreamInfo& y = b.GetStream(i);
		if (x.channelMask != y.channelMask || x.offset != y.offset || x.stride != y.stride)
			return false;
	}
	return true;
}
} // namespace

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
	const std::uint32_t channels = source.GetAvailableChannels();
	const int count = source.GetVertexCount();
	const VertexData& src = source.m_VertexData;
	// A copy remade from the same source (a renderer's scaled copy, each frame
	// its scale changes) keeps its block and its indices: the block is copied
	// whole, the transformed channels rewritten in it, and only the vertices
	// sent to the device again.
	if (!SameVertexLayout(m_VertexData, src))
		ResizeVertices(count, channels, src.GetStreams());
	if (SameVertexLayout(m_VertexData, src))
	{
		if (src.GetDataSize() != 0)
			memcpy(m_VertexData.GetDataPtr(), src.GetDataPtr(), src.GetDataSize());
	}
	else
	{
		// Used when the layouts still differ after the resize. Channels that need no transform are
		// copied vertex by vertex with each side's own stride; positions, normals and tangents are
		// written further down in either case.
		const int copied[] = { kVertexChannelColor, kVertexChannelTexCoord0, kVertexChannelTexCoord1 };
		for (int channel : copied)
		{
			const std::uint8_t* from = src.GetChannelPointer(channel);
			std::uint8_t* to = m_VertexData.GetChannelPointer(channel);
			if (!from || !to)
				continue;
			for (int i = 0; i < count; ++i)
				memcpy(to + (size_t)i * m_VertexData.GetChannelStride(channel), from + (size_t)i * src.GetChannelStride(channel),
					kVertexChannelByteSizes[channel]);
		}
	}

	// The 3 x 3 inverse by cofactors: a renderer's scaled copy is remade each
	// frame its scale changes, and a general 4 x 4 inverse was a third of it.
	Matrix3x3f normalMatrix(matrix);
	// If the matrix cannot be inverted, normals and tangents keep their direction and are only
	// normalised.
	if (!normalMatrix.InvertTranspose())
		normalMatrix.SetIdentity();

	StrideIterator<Vector3f> srcPos = src.GetChannel<Vector3f>(kVertexChannelPosition);
	StrideIterator<Vector3f> dstPos = m_VertexData.GetChannel<Vector3f>(kVertexChannelPosition);
	// Testing the source alone is enough, because the target has been given the same channel mask.
	if (!srcPos.IsNull())
		for (int i = 0; i < count; ++i)
			dstPos[i] = matrix.MultiplyPoint3(srcPos[i]);
	// The inverse transpose keeps normals perpendicular to the surface. Doubling x turns a surface
	// direction (1, -1, 0) into (2, -1, 0), while the normal (1, 1, 0) becomes (0.5, 1, 0), and
	// their dot product is still 0.
	StrideIterator<Vector3f> srcNormal = src.GetChannel<Vector3f>(kVertexChannelNormal);
	StrideIterator<Vector3f> dstNormal = m_VertexData.GetChannel<Vector3f>(kVertexChannelNormal);
	if (!srcNormal.IsNull())
		for (int i = 0; i < count; ++i)
			dstNormal[i] = NormalizeVector3Safe(normalMatrix.MultiplyVector3(srcNormal[i]));
	StrideIterator<Vector4f> srcTangent = src.GetChannel<Vector4f>(kVertexChannelTangent);
	StrideIterator<Vector4f> dstTangent = m_VertexData.GetChannel<Vector4f>(kVertexChannelTangent);
	if (!srcTangent.IsNull())
	{
		for (int i = 0; i < count; ++i)
		{
			const Vector4f t = srcTangent[i];
			const Vector3f v = NormalizeVector3Safe(normalMatrix.MultiplyVector3(Vector3f(t.x, t.y, t.z)));
			// w is carried over unchanged; it holds the sign that gives the bitangent's direction,
			// not a coordinate.
			dstTangent[i] = Vector4f(v.x, v.y, v.z, t.w);
		}
	}

	// Comparing the contents lets a repeated copy from the same source skip marking its indices
	// for upload. It must happen before the assignment, after which the two buffers are equal.
	const bool indicesChanged = m_IndexBuffer != source.m_IndexBuffer;
	if (indicesChanged)
		m_IndexBuffer = source.m_IndexBuffer;
	m_SubMeshes = source.m_SubMeshes;
	m_Skin = source.m_Skin;
	m_LocalAABB = source.m_LocalAABB;
	SetChannelsDirty(channels, indicesChanged);
	ClearSkinCache();
}
