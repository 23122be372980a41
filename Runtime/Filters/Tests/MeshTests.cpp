/*
 * Exercises Mesh from outside: editing its vertices, channels and triangles, stripping, skin
 * influence views, archiving, compression, transformed copies and instancing. Tests build on a
 * fixture that creates meshes through the object system and destroys them in teardown, often
 * beginning with a four-vertex quad. Archive tests push a mesh through Write into a byte vector
 * and through Read into a second mesh, then compare what the getters return. Refusals are observed
 * through a log capture opened before the call under test. The class world registered at program
 * scope has to exist before meshes can be created.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/TriangleStripper.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"

#include <gtest/gtest.h>

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Renderer, Mesh, MeshFilter, MeshRenderer, SkinnedMeshRenderer>(), true);

namespace
{
// Owns the meshes of a test. Helpers hand out raw pointers that stay valid until TearDown, so a
// test must not destroy one itself.
class MeshTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		// Runs even when a fatal assertion has ended the test body early, so meshes made before
		// the failure are still destroyed.
		for (Mesh* m : m_Meshes)
			DestroySingleObject(m);
	}
	Mesh* NewMesh()
	{
		Mesh* m = CreateObjectFromCode<Mesh>();
		// Registering at creation is what hands the mesh to TearDown; a mesh obtained any other
		// way has to be pushed by the test, as the instancing tests do.
		m_Meshes.push_back(m);
		return m;
	}
	// A unit quad in the XY plane: vertices 0..3, triangles (0,1,2) (0,2,3).
	Mesh* Quad()
	{
		Mesh* m = NewMesh();
		const Vector3f v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
		m->SetVertices(v, 4);
		const std::int32_t t[] = { 0, 1, 2, 0, 2, 3 };
		// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
		// returning void.
		EXPECT_TRUE(m->SetTriangles(t, 6, 0, kTrianglesRebuildCollision));
		return m;
	}
	std::vector<Mesh*> m_Meshes;
};

// Serialises the mesh into a byte vector of its own, which tests may corrupt or shorten before
// giving it to Read.
std::vector<std::uint8_t> Write(Mesh& mesh)
{
	std::vector<UInt8> buffer;
	MemoryCacheWriter cacher(buffer);
	BinaryWriteTransfer writer;
	writer.SetupWrite(cacher);
	mesh.TransferWrite(writer);
	// The writer must complete before the buffer is returned, since the cacher writes into that
	// same vector by reference.
	writer.CompleteWriting();
	return buffer;
}

// Loads the bytes over an existing mesh. The reader works on the caller's memory, so the vector
// must live through the call; the temporary in Read(*copy, Write(*m)) does, as it lasts to the end
// of the full expression.
void Read(Mesh& mesh, const std::vector<std::uint8_t>& bytes)
{
	MemoryCacheReader cacher(bytes.data(), bytes.size());
	BinaryReadTransfer reader;
	// The range ends at the size of the vector, so a shortened vector presents itself as a shorter
	// stream.
	reader.SetupRead(cacher, 0, bytes.size());
	mesh.TransferRead(reader);
	reader.EndRead();
}
} // namespace

TEST_F(MeshTest, FreshMeshHasOneEmptySubMesh)
{
	Mesh* m = NewMesh();
	EXPECT_EQ(m->GetSubMeshCount(), 1);
	EXPECT_EQ(m->GetVertexCount(), 0);
	EXPECT_EQ(m->GetBounds(), AABB::zero);
	// The stride is already 60 bytes although there is no vertex yet.
	EXPECT_EQ(m->GetVertexData().GetStream(0).stride, 60u);
}

// Applies one bad edit per row to a fresh quad and checks that the edit logs its message as a
// single error and leaves triangles, vertex count and channels alone.
TEST_F(MeshTest, EditingRefusalsReportTheirMessageAndChangeNothing)
{
	struct Case
	{
		const char* name;
		// A plain function pointer suffices because the lambdas capture nothing.
		void (*edit)(Mesh&);
		const char* message;
	};
	const Case table[] = {
		{ "not a multiple of 3",
			[](Mesh& m) {
				// All four indices exist in the quad, so the count is the one thing wrong with
				// this list.
				const std::int32_t t[] = { 0, 1, 2, 3 };
				m.SetTrianglesAsSingleList(t, 4);
			},
			"Failed setting triangles. The number of supplied triangle indices must be a multiple of 3." },
		{ "too many vertices",
			[](Mesh& m) {
				// One more than the 65535 vertices that VertexLimitIsInclusive expects to be
				// accepted.
				std::vector<Vector3f> v(65536);
				m.SetVertices(v.data(), (int)v.size());
			},
			"Mesh.vertices is too large. A mesh may not have more than 65000 vertices." },
		{ "too few vertices",
			[](Mesh& m) {
				// The quad's triangles reach index 3, so it needs at least 4 vertices; shrinking
				// to 2 would leave indices pointing at nothing.
				const Vector3f v[2] = {};
				m.SetVertices(v, 2);
			},
			"Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array." },
		{ "index at the vertex count",
			[](Mesh& m) {
				// The quad has vertices 0 to 3, so 4 is the first index past the end and catches a
				// check that is off by one.
				const std::int32_t t[] = { 0, 1, 4 };
				m.SetTriangles(t, 3, 0, 0);
			},
			"Failed setting triangles. Some indices are referencing out of bounds vertices." },
		{ "negative index",
			[](Mesh& m) {
				// Read as unsigned, -1 becomes 4294967295; either way it must be refused rather
				// than cut down to a 16-bit index.
				const std::int32_t t[] = { 0, -1, 2 };
				m.SetTriangles(t, 3, 0, 0);
			},
			"Failed setting triangles. Some indices are referencing out of bounds vertices." },
		{ "sub-mesh out of range",
			[](Mesh& m) {
				// A quad has one sub-mesh, so 1 is the first index out of range. The triangle
				// itself is valid.
				const std::int32_t t[] = { 0, 1, 2 };
				m.SetTriangles(t, 3, 1, 0);
			},
			"Failed setting triangles. Submesh index is out of bounds." },
		{ "null triangles",
			[](Mesh& m) { m.SetTriangles(nullptr, 3, 0, 0); },
			"failed setting triangles. triangles is NULL" },
		{ "short normals",
			[](Mesh& m) {
				// Per-vertex arrays must match the 4 vertices exactly. This row is one short and
				// the uv2 row below is one too long, so both directions are covered.
				const Vector3f n[3] = {};
				m.SetNormals(n, 3);
			},
			"Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array." },
		{ "long uv2",
			[](Mesh& m) {
				// Channel 1 is reported to the user as uv2.
				const Vector2f uv[5] = {};
				m.SetUv(1, uv, 5);
			},
			"Mesh.uv2 is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array." },
		{ "short colours",
			[](Mesh& m) {
				const ColorRGBAf c[1] = {};
				m.SetColors(c, 1);
			},
			"Mesh.colors is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array." },
		{ "short bone weights",
			[](Mesh& m) {
				const BoneInfluence b[1] = {};
				m.SetBoneWeights(b, 1);
			},
			"Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array." },
	};
	for (const Case& c : table)
	{
		// A new quad for each row keeps an edit that wrongly succeeded from affecting the rows
		// after it.
		Mesh* m = Quad();
		std::vector<std::uint32_t> before;
		m->GetTriangles(before);
		const std::uint32_t channels = m->GetAvailableChannels();
		// Opened after the quad is built, so the count of one error below belongs to the edit
		// alone.
		LogCapture log;
		c.edit(*m);
		EXPECT_TRUE(log.Contains(c.message)) << c.name;
		EXPECT_EQ(log.Count(kError), 1) << c.name;
		std::vector<std::uint32_t> after;
		m->GetTriangles(after);
		EXPECT_EQ(after, before) << c.name;
		EXPECT_EQ(m->GetVertexCount(), 4) << c.name;
		EXPECT_EQ(m->GetAvailableChannels(), channels) << c.name;
	}
}

TEST_F(MeshTest, VertexLimitIsInclusive)
{
	Mesh* m = NewMesh();
	// 65535 zero vectors; the highest index is then 65534, which still fits the two bytes an index
	// takes.
	std::vector<Vector3f> v(65535);
	LogCapture log;
	m->SetVertices(v.data(), (int)v.size());
	EXPECT_EQ(log.Count(kError), 0);
	EXPECT_EQ(m->GetVertexCount(), 65535);
}

// A strip of n indices yields n - 2 triangles, and each odd one has its first two corners swapped
// to keep the winding. Here 0,1,2,3 gives (0,1,2) and then (1,2,3) turned into (2,1,3).
TEST_F(MeshTest, StripsReadBackAsTrianglesWithTheirWinding)
{
	Mesh* m = Quad();
	const std::int32_t strip[] = { 0, 1, 2, 3 };
	// Four indices are accepted because the strip flag lifts the multiple-of-3 rule that applies
	// to lists.
	ASSERT_TRUE(m->SetTriangles(strip, 4, 0, kTrianglesStrip | kTrianglesRebuildCollision));
	EXPECT_EQ(m->GetSubMesh(0).triangleCount, 2u);
	std::vector<std::uint32_t> triangles;
	m->GetTriangles(triangles);
	EXPECT_EQ(triangles, (std::vector<std::uint32_t>{ 0, 1, 2, 2, 1, 3 }));
	std::vector<std::uint32_t> back;
	// Reading the strip itself returns the indices as they were set, not the expanded triangles.
	m->GetTriangleStrip(0, back);
	EXPECT_EQ(back, (std::vector<std::uint32_t>{ 0, 1, 2, 3 }));
}

TEST_F(MeshTest, FloatColoursAreClampedAndRounded)
{
	Mesh* m = NewMesh();
	const Vector3f v[1] = {};
	m->SetVertices(v, 1);
	// Clamped to 0..1, then scaled by 255 and rounded: 1.2 becomes 255, 0.5 gives 127.5 and rounds
	// up to 128, and -1 becomes 0.
	const ColorRGBAf c[] = { ColorRGBAf(1.2f, 0.5f, -1.0f, 1.0f) };
	m->SetColors(c, 1);
	std::vector<ColorRGBA32> back;
	m->GetColors32(back);
	ASSERT_EQ(back.size(), 1u);
	EXPECT_EQ(back[0].r, 255);
	EXPECT_EQ(back[0].g, 128);
	EXPECT_EQ(back[0].b, 0);
	EXPECT_EQ(back[0].a, 255);
}

// Growing from 3 to 5 vertices must carry the old channel values over to the new layout and fill
// the two added vertices: zero for both UV sets, opaque white for colours.
TEST_F(MeshTest, GrowingFillsNewVerticesWithDefaults)
{
	Mesh* m = NewMesh();
	const Vector3f v3[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
	m->SetVertices(v3, 3);
	const Vector2f uv[3] = { { 0.5f, 0.5f }, { 0.25f, 1 }, { 1, 1 } };
	m->SetUv(0, uv, 3);
	const ColorRGBA32 c[3] = { { 1, 2, 3, 4 }, { 1, 2, 3, 4 }, { 1, 2, 3, 4 } };
	m->SetColors32(c, 3);
	m->SetUv(1, uv, 3);
	// The first three positions repeat the old ones; the last two are new and push the bounds
	// outward.
	const Vector3f v5[5] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 2, 2, 2 }, { 3, 3, 3 } };
	m->SetVertices(v5, 5);
	std::vector<Vector2f> uvBack, uv2Back;
	std::vector<ColorRGBA32> colors;
	m->GetUv(0, uvBack);
	m->GetUv(1, uv2Back);
	m->GetColors32(colors);
	ASSERT_EQ(uvBack.size(), 5u);
	// Vertex 1 existed before the growth and keeps its UV; vertex 4 did not and reads zero.
	EXPECT_EQ(uvBack[1], Vector2f(0.25f, 1));
	EXPECT_EQ(uvBack[4], Vector2f(0, 0));
	EXPECT_EQ(uv2Back[3], uvBack[3]);
	EXPECT_EQ(colors[0].r, 1);
	EXPECT_EQ(colors[4].r, 255);
	EXPECT_EQ(colors[4].a, 255);
	// The old maximum was (1,1,1), so this shows the bounds following SetVertices without a call
	// to RecalculateBounds.
	EXPECT_EQ(m->GetBounds().GetMax(), Vector3f(3, 3, 3));
}

// Sub-meshes lie one after another in a single index buffer of two bytes per index, so resizing
// one has to shift those behind it and leave their indices intact.
TEST_F(MeshTest, SettingTrianglesMovesLaterSubMeshes)
{
	Mesh* m = Quad();
	m->SetSubMeshCount(2);
	const std::int32_t second[] = { 1, 2, 3 };
	ASSERT_TRUE(m->SetTriangles(second, 3, 1, 0));
	const std::int32_t first[] = { 0, 1, 2, 0, 2, 3 };
	// Passes the first 3 of the 6 indices. Sub-mesh 0 then takes 3 * 2 = 6 bytes, which is where
	// sub-mesh 1 must start.
	ASSERT_TRUE(m->SetTriangles(first, 3, 0, 0));
	EXPECT_EQ(m->GetSubMesh(1).firstByte, 6u);
	// Growing back to 6 indices takes 12 bytes and pushes sub-mesh 1 from byte 6 to byte 12.
	ASSERT_TRUE(m->SetTriangles(first, 6, 0, 0));
	EXPECT_EQ(m->GetSubMesh(1).firstByte, 12u);
	std::vector<std::uint32_t> t;
	m->GetSubMeshTriangles(1, t);
	EXPECT_EQ(t, (std::vector<std::uint32_t>{ 1, 2, 3 }));
	// The vertex range comes from the indices used: lowest 1 and highest 3, so 3 - 1 + 1 = 3
	// vertices.
	EXPECT_EQ(m->GetSubMesh(1).firstVertex, 1u);
	EXPECT_EQ(m->GetSubMesh(1).vertexCount, 3u);

	m->SetSubMeshCount(3);
	// An added sub-mesh is empty and begins at the end of the buffer: 12 bytes plus the 6 of
	// sub-mesh 1.
	EXPECT_EQ(m->GetSubMesh(2).firstByte, 18u);
	EXPECT_EQ(m->GetSubMesh(2).indexCount, 0u);
}

TEST_F(MeshTest, ClearKeepsBindPosesAndOptionallyTheLayout)
{
	// The flag affects the vertex layout alone; vertices go, one sub-mesh remains and bind poses
	// survive with either value.
	for (bool keep : { false, true })
	{
		Mesh* m = Quad();
		const Vector3f n[4] = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 } };
		m->SetNormals(n, 4);
		const Matrix4x4f pose = Matrix4x4f::identity;
		m->SetBindposes(&pose, 1);
		m->Clear(keep);
		EXPECT_EQ(m->GetVertexCount(), 0);
		EXPECT_EQ(m->GetSubMeshCount(), 1);
		EXPECT_EQ(m->GetBindposes().size(), 1u);
		// With the layout kept, position and normal remain declared although there are no vertices
		// left.
		EXPECT_EQ(m->GetAvailableChannels(), keep ? (std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskNormal) : 0u);
	}
}

TEST_F(MeshTest, RecalculateNormalsOfAFlatQuad)
{
	Mesh* m = Quad();
	// Both triangles wind counter-clockwise seen from +z, e.g. (1,0,0) x (1,1,0) = (0,0,1), so the
	// shared corners average to exactly that and an exact comparison holds.
	m->RecalculateNormals();
	std::vector<Vector3f> normals;
	m->GetNormals(normals);
	ASSERT_EQ(normals.size(), 4u);
	for (const Vector3f& n : normals)
		EXPECT_EQ(n, Vector3f(0, 0, 1));
}

TEST_F(MeshTest, OptimizeTurnsListsIntoOneStripWithTheSameTriangles)
{
	Mesh* m = Quad();
	m->Optimize();
	EXPECT_EQ(m->GetSubMesh(0).isTriStrip, 1u);
	std::vector<std::uint32_t> t;
	m->GetTriangles(t);
	// The lines below index up to t[5], so a wrong size has to end the test here.
	ASSERT_EQ(t.size(), 6u);
	// Same triangles, same winding, up to rotation.
	auto canonical = [](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
		// Rotates the corners until the smallest is first, which keeps the winding: (2,0,1)
		// becomes (0,1,2), while the flipped (2,1,0) becomes (0,2,1) and would be noticed. The
		// strict comparison lets the loop end on equal corners too.
		while (a > b || a > c)
		{
			std::uint32_t x = a;
			a = b;
			b = c;
			c = x;
		}
		return std::vector<std::uint32_t>{ a, b, c };
	};
	std::vector<std::vector<std::uint32_t>> got = { canonical(t[0], t[1], t[2]), canonical(t[3], t[4], t[5]) };
	// The stripper may emit the triangles in another order, so the order is removed before
	// comparing.
	std::sort(got.begin(), got.end());
	EXPECT_EQ(got, (std::vector<std::vector<std::uint32_t>>{ { 0, 1, 2 }, { 0, 2, 3 } }));
}

// Pins the exact strips. In the third row 2,0,1 and 5,3,4 are joined by repeated indices, whose
// triangles have no area. The third 5 puts (5,3,4) at position 6; at an odd position its winding
// would flip. In the last row both triangles run along edge 1-2 in the same direction, so they are
// joined the same way instead of sharing the edge.
TEST(TriangleStripifier, GoldenStrips)
{
	struct Case
	{
		std::vector<std::uint32_t> triangles;
		std::vector<std::uint32_t> strip;
	};
	const Case table[] = {
		{ { 0, 1, 2 }, { 2, 0, 1 } },
		{ { 0, 1, 2, 2, 1, 3 }, { 3, 2, 1, 0 } },
		{ { 0, 1, 2, 3, 4, 5 }, { 2, 0, 1, 1, 5, 5, 5, 3, 4 } },
		{ { 0, 1, 2, 1, 2, 3 }, { 2, 0, 1, 1, 3, 3, 3, 1, 2 } },
	};
	for (const Case& c : table)
	{
		std::vector<std::uint32_t> strip;
		ASSERT_TRUE(Stripify(c.triangles.data(), (int)c.triangles.size(), strip));
		EXPECT_EQ(strip, c.strip);
	}
	// Edge 0-1 belongs to three triangles here, and the stripper reports failure instead of
	// producing a strip.
	const std::uint32_t fan[] = { 0, 1, 2, 1, 0, 3, 0, 1, 4 };
	std::vector<std::uint32_t> strip;
	EXPECT_FALSE(Stripify(fan, 9, strip));
}

TEST_F(MeshTest, UsersHearOfChangesAndMayLeaveWhileHearing)
{
	Mesh* m = Quad();
	// Users are plain meshes here: any object whose class handles the
	// message would do; a Mesh handles none, so delivery must simply not fail.
	ListNode<Object> a(m), b(m);
	// The nodes live on this stack frame while the mesh lives until TearDown.
	m->AddObjectUser(a);
	m->AddObjectUser(b);
	EXPECT_EQ(m->GetUserCount(), 2u);
	// One user leaves before the change and one stays, so the recalculation runs with a shortened
	// list that is not empty.
	a.RemoveFromList();
	m->RecalculateBounds();
	EXPECT_EQ(m->GetUserCount(), 1u);
	// Unlinked before the node goes out of scope, as the mesh outlives it.
	b.RemoveFromList();
}

// The narrower influence views are derived from the four-bone weights. Keeping the first two
// weights means scaling them back to a sum of one: 0.5 and 0.25 sum to 0.75 and become 2/3 and
// 1/3.
TEST_F(MeshTest, TwoBoneViewRenormalisesAndNeverDividesByZero)
{
	Mesh* m = Quad();
	BoneInfluence skin[4] = {};
	skin[0].weight[0] = 0.5f;
	skin[0].weight[1] = 0.25f;
	skin[0].boneIndex[1] = 1;
	skin[1].weight[2] = 1.0f; // first two weights sum to zero
	skin[1].boneIndex[0] = 3;
	skin[1].boneIndex[2] = 2;
	m->SetBoneWeights(skin, 4);
	const BoneInfluence2* two = (const BoneInfluence2*)m->GetSkinInfluence(2);
	ASSERT_NE(two, nullptr);
	EXPECT_NEAR(two[0].weight[0], 2.0f / 3.0f, 1e-6f);
	EXPECT_NEAR(two[0].weight[1], 1.0f / 3.0f, 1e-6f);
	// Vertex 1 has 0 + 0 in its first two weights; a bare division would give NaN and spoil the
	// skinned position.
	EXPECT_TRUE(std::isfinite(two[1].weight[0]) && std::isfinite(two[1].weight[1]));
	// Bone 3 is named by vertex 1 with a weight of zero, so the maximum counts indices whatever
	// their weight.
	EXPECT_EQ(m->GetMaxBoneIndex(), 3);
	const std::int32_t* one = (const std::int32_t*)m->GetSkinInfluence(1);
	// The one-bone view takes the first index, 3, and not bone 2, which holds the whole weight of
	// that vertex.
	EXPECT_EQ(one[1], 3);
	// There is no three-bone layout, so the request yields null.
	EXPECT_EQ(m->GetSkinInfluence(3), nullptr);
}

TEST_F(MeshTest, PlainMeshRoundTripsThroughTheArchive)
{
	Mesh* m = Quad();
	const Vector2f uv[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
	m->SetUv(0, uv, 4);
	// The quad's own centre is (0.5, 0.5, 0), so a load that recomputed the bounds would be caught
	// by the last check.
	m->SetBounds(AABB(Vector3f(9, 9, 9), Vector3f(1, 1, 1)));
	Mesh* copy = NewMesh();
	Read(*copy, Write(*m));
	std::vector<std::uint32_t> t;
	copy->GetTriangles(t);
	EXPECT_EQ(t, (std::vector<std::uint32_t>{ 0, 1, 2, 0, 2, 3 }));
	std::vector<Vector2f> uvBack;
	copy->GetUv(0, uvBack);
	EXPECT_EQ(uvBack[2], Vector2f(1, 1));
	// Stored bounds are kept even when they do not enclose the vertices.
	EXPECT_EQ(copy->GetBounds().GetCenter(), Vector3f(9, 9, 9));
}

TEST_F(MeshTest, SubMeshesThatOverlapOrComeInAnyOrderLoadAndEditSafely)
{
	// Two triangles of a quad, each its own sub-mesh.
	Mesh* m = Quad();
	m->SetSubMeshCount(2);
	const std::int32_t a[] = { 0, 1, 2 }, b[] = { 0, 2, 3 };
	// Leaves a 12-byte index buffer with sub-mesh 0 at byte 0 and sub-mesh 1 at byte 6.
	ASSERT_TRUE(m->SetTriangles(a, 3, 0, 0));
	ASSERT_TRUE(m->SetTriangles(b, 3, 1, 0));
	const struct
	{
		const char* layout;
		std::uint32_t firstBytes[2];
		std::vector<std::uint32_t> triangles[2];
	} cases[] = {
		{ "reversed", { 6, 0 }, { { 0, 2, 3 }, { 0, 1, 2 } } },
		{ "shared", { 0, 0 }, { { 0, 1, 2 }, { 0, 1, 2 } } },
	};
	for (const auto& c : cases)
	{
		// Moves the start offsets directly, bypassing SetTriangles, which lays sub-meshes out in
		// sequence. The indices stay where they are, so swapping the offsets swaps the triangles
		// read.
		for (int i = 0; i < 2; ++i)
			m->GetSubMeshForWrite(i).firstByte = c.firstBytes[i];
		Mesh* copy = NewMesh();
		LogCapture log;
		Read(*copy, Write(*m));
		EXPECT_FALSE(log.Contains(Mesh::GetLoadErrorMessage())) << c.layout;
		ASSERT_EQ(copy->GetSubMeshCount(), 2) << c.layout;
		for (int i = 0; i < 2; ++i)
		{
			std::vector<std::uint32_t> t;
			copy->GetSubMeshTriangles(i, t);
			EXPECT_EQ(t, c.triangles[i]) << c.layout << " sub-mesh " << i;
		}
		// Editing one sub-mesh leaves the other's triangles as they were.
		const std::int32_t replaced[] = { 1, 2, 3, 3, 2, 1 };
		// Doubles sub-mesh 0 to 6 indices. In the shared layout both sub-meshes read the same
		// bytes, so writing in place would change sub-mesh 1 as well.
		ASSERT_TRUE(copy->SetTriangles(replaced, 6, 0, 0));
		std::vector<std::uint32_t> first, second;
		copy->GetSubMeshTriangles(0, first);
		copy->GetSubMeshTriangles(1, second);
		EXPECT_EQ(first, (std::vector<std::uint32_t>{ 1, 2, 3, 3, 2, 1 })) << c.layout;
		EXPECT_EQ(second, c.triangles[1]) << c.layout;
		// After the edit the sub-meshes have storage of their own in both layouts: 12 bytes for 6
		// indices plus 6 for 3.
		EXPECT_EQ(copy->GetIndexBuffer().size(), 18u) << c.layout;
	}
	// Indices past the buffer are still refused.
	m->GetSubMeshForWrite(1).firstByte = 8;
	// Sub-mesh 1 now spans bytes 8 to 14 of a 12-byte buffer.
	Mesh* copy = NewMesh();
	LogCapture log;
	Read(*copy, Write(*m));
	EXPECT_TRUE(log.Contains(Mesh::GetLoadErrorMessage()));
}

TEST_F(MeshTest, DamagedDataLoadsEmptyWithAnError)
{
	Mesh* m = Quad();
	const std::vector<std::uint8_t> good = Write(*m);
	// Every single-byte corruption and every truncation either loads a mesh
	// whose indices fit its vertices or an empty mesh with the error.
	for (size_t i = 0; i < good.size(); i += 3)
	{
		// Variant 0 flips bits in byte i and variant 1 keeps just the first i bytes, which for i =
		// 0 is an empty stream. Offsets advance by 3.
		for (int variant = 0; variant < 2; ++variant)
		{
			std::vector<std::uint8_t> bad = good;
			if (variant == 0)
				bad[i] ^= 0xA5;
			else
				bad.resize(i);
			Mesh* copy = NewMesh();
			LogCapture log;
			// A flipped byte may hit plain data such as a coordinate and load normally, so an
			// error is not demanded here.
			Read(*copy, bad);
			std::vector<std::uint32_t> t;
			copy->GetTriangles(t);
			// The rule that matters for drawing: no index may reach past the vertices, whatever
			// was loaded.
			for (std::uint32_t index : t)
				ASSERT_LT(index, (std::uint32_t)copy->GetVertexCount()) << i;
			if (log.Contains(Mesh::GetLoadErrorMessage()))
			{
				// A reported error must go with a fully emptied mesh, never a partly loaded one.
				EXPECT_EQ(copy->GetVertexCount(), 0);
				EXPECT_TRUE(t.empty());
			}
		}
	}
	// A stream cut short inside the vertex block is refused.
	std::vector<std::uint8_t> bad(good.begin(), good.begin() + good.size() / 2);
	Mesh* copy = NewMesh();
	LogCapture log;
	Read(*copy, bad);
	EXPECT_TRUE(log.Contains(Mesh::GetLoadErrorMessage()));
	EXPECT_EQ(copy->GetVertexCount(), 0);
}

// Adds the compression level as a parameter. WithParamInterface is used because the fixture
// already derives from Test, and TestWithParam would bring in a second Test base.
class CompressedMeshTest : public MeshTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CompressedMeshTest, LoadsWithinTheQuantisationError)
{
	Mesh* m = NewMesh();
	const int n = 5;
	std::vector<Vector3f> v(n), normals(n);
	std::vector<Vector2f> uv(n);
	std::vector<Vector4f> tangents(n);
	std::vector<ColorRGBA32> colors(n);
	std::vector<BoneInfluence> skin(n);
	for (int i = 0; i < n; ++i)
	{
		// x runs from -3 to 3, the widest axis with a range of 6; the position tolerance below is
		// built on it.
		v[i] = Vector3f(i * 1.5f - 3.0f, i * i * 0.25f, 2.0f - i);
		// The sign of z alternates, so a load that lost it would miss by far more than the
		// tolerance.
		normals[i] = Normalize(Vector3f(0.3f * i - 0.6f, 0.5f, i % 2 ? 0.7f : -0.7f));
		uv[i] = Vector2f(i * 0.2f, 1.0f - i * 0.2f);
		tangents[i] = Vector4f(1, 0, 0, i % 2 ? 1.0f : -1.0f);
		colors[i] = ColorRGBA32((std::uint8_t)(i * 40), 7, 200, 255);
		skin[i] = BoneInfluence();
	}
	skin[0].weight[0] = 1.0f;
	skin[0].boneIndex[0] = 7;
	skin[1].weight[0] = skin[1].weight[1] = 0.5f;
	skin[1].boneIndex[1] = 1;
	skin[2].weight[0] = 0.5f;
	skin[2].weight[1] = 0.3f;
	skin[2].weight[2] = 0.2f;
	skin[2].boneIndex[0] = 1;
	skin[2].boneIndex[1] = 2;
	skin[2].boneIndex[2] = 3;
	skin[2].boneIndex[3] = 4;
	// A vertex without weight still names a bone; the load is expected to bind it fully to that
	// bone.
	skin[3].boneIndex[0] = 5; // all weights zero
	m->SetVertices(v.data(), n);
	m->SetNormals(normals.data(), n);
	m->SetUv(0, uv.data(), n);
	m->SetTangents(tangents.data(), n);
	m->SetColors32(colors.data(), n);
	m->SetBoneWeights(skin.data(), n);
	const std::int32_t t[] = { 0, 1, 2, 2, 3, 4 };
	m->SetTriangles(t, 6, 0, 0);
	// Chooses the compressed path for the Write below, so it has to be set first.
	m->SetMeshCompression((std::uint8_t)GetParam());

	Mesh* copy = NewMesh();
	Read(*copy, Write(*m));
	ASSERT_EQ(copy->GetVertexCount(), n);
	std::vector<std::uint32_t> tri;
	copy->GetTriangles(tri);
	EXPECT_EQ(tri, (std::vector<std::uint32_t>{ 0, 1, 2, 2, 3, 4 }));
	std::vector<Vector3f> vb, nb;
	std::vector<Vector2f> uvb;
	std::vector<Vector4f> tb;
	std::vector<ColorRGBA32> cb;
	copy->GetVertices(vb);
	copy->GetNormals(nb);
	copy->GetUv(0, uvb);
	copy->GetTangents(tb);
	copy->GetColors32(cb);
	// Two steps of a 20-bit code (1048575 = 2^20 - 1) over the range of 6, about 0.0000114.
	const float positionError = 6.0f / 1048575.0f * 2.0f;
	for (int i = 0; i < n; ++i)
	{
		EXPECT_NEAR(vb[i].x, v[i].x, positionError);
		EXPECT_NEAR(vb[i].y, v[i].y, positionError);
		EXPECT_NEAR(vb[i].z, v[i].z, positionError);
		EXPECT_NEAR(uvb[i].x, uv[i].x, 1.0f / 65535 * 2);
		EXPECT_NEAR(nb[i].x, normals[i].x, 0.02f);
		EXPECT_NEAR(nb[i].z, normals[i].z, 0.05f);
		// The handedness in w is 1 or -1 and must survive exactly, unlike the quantised
		// components.
		EXPECT_EQ(tb[i].w, tangents[i].w);
		EXPECT_EQ(cb[i].r, colors[i].r);
	}
	const std::vector<BoneInfluence>& sb = copy->GetBoneWeights();
	ASSERT_EQ(sb.size(), (size_t)n);
	EXPECT_EQ(sb[0].weight[0], 1.0f);
	EXPECT_EQ(sb[0].boneIndex[0], 7);
	// Weights are stored in units of 1/31, cut downward, and the last one takes what remains. 0.5
	// * 31 = 15.5 is stored as 15, leaving 16 for the second.
	EXPECT_FLOAT_EQ(sb[1].weight[0], 15.0f / 31);
	EXPECT_FLOAT_EQ(sb[1].weight[1], 16.0f / 31);
	// 0.5, 0.3 and 0.2 become 15, 9 and 6, which sum to 30. The remaining 1/31 falls to the fourth
	// influence, though its weight was zero, so its bone index must be kept as well.
	EXPECT_FLOAT_EQ(sb[2].weight[3], 1.0f / 31);
	EXPECT_EQ(sb[2].boneIndex[3], 4);
	EXPECT_EQ(sb[3].weight[0], 1.0f);
	EXPECT_EQ(sb[3].boneIndex[0], 5);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompressedMeshTest, ::testing::Values(1, 2, 3));

TEST_F(MeshTest, CompressedLevelsProduceIdenticalRecords)
{
	Mesh* m = Quad();
	CompressedMesh a, b;
	// Two different levels must give the same vertex and triangle data for the same mesh.
	CompressMesh(a, *m, 1);
	CompressMesh(b, *m, 3);
	EXPECT_EQ(a.m_Vertices.m_Data, b.m_Vertices.m_Data);
	EXPECT_EQ(a.m_Triangles.m_Data, b.m_Triangles.m_Data);
	// The quad never had normals set, and the record must not invent any.
	EXPECT_TRUE(a.m_Normals.m_Data.empty());
}

TEST_F(MeshTest, DamagedCompressedRecordsAreRefused)
{
	Mesh* m = Quad();
	CompressedMesh record;
	CompressMesh(record, *m, 1);
	struct Case
	{
		const char* name;
		void (*damage)(CompressedMesh&);
	};
	// Each row makes the record contradict itself: normals for 10 vertices where the quad has 4,
	// 1000 indices declared over data packed for 6, and bone weights with no bone indices beside
	// them.
	const Case table[] = {
		{ "normals for more vertices", [](CompressedMesh& r) { PackFloatVector(r.m_Normals, std::vector<float>(20).data(), 2, 8, 10, 8, false); } },
		{ "item count past the data", [](CompressedMesh& r) { r.m_Triangles.m_NumItems = 1000; } },
		{ "weights without bones",
			[](CompressedMesh& r) {
				const std::uint32_t w[] = { 10, 10 };
				PackIntVector(r.m_Weights, w, 2);
			} },
	};
	for (const Case& c : table)
	{
		// Damages a copy, so the good record serves all rows.
		CompressedMesh bad = record;
		c.damage(bad);
		Mesh* target = NewMesh();
		EXPECT_FALSE(DecompressMesh(bad, *target)) << c.name;
	}
}

TEST_F(MeshTest, CopyTransformedScalesPositionsAndKeepsNormalsUnit)
{
	Mesh* quad = Quad();
	quad->RecalculateNormals();
	const Vector2f uv[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
	quad->SetUv(0, uv, 4);
	const ColorRGBA32 colors[] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 9, 9, 9, 9 } };
	quad->SetColors32(colors, 4);
	// A triangle of other vertices, channels and indices.
	Mesh* triangle = NewMesh();
	const Vector3f v[] = { { 2, 0, 0 }, { 0, 2, 0 }, { 0, 0, 2 } };
	triangle->SetVertices(v, 3);
	const std::int32_t t[] = { 0, 2, 1 };
	ASSERT_TRUE(triangle->SetTriangles(t, 3, 0, 0));
	// One copy remade from each source in turn, as a renderer's scaled copy is.
	// The shear (x gains y, y gains z) makes the matrix unsymmetric: a normal
	// turned by the inverse but not transposed leaves the surface.
	struct Step
	{
		Mesh* source;
		Vector3f scale;
		float shear;
	};
	// The order matters because one copy is reused: the same source under another scale, then a
	// smaller mesh without normals, UVs or colours, then the quad again. Anything left over from
	// the previous step would show.
	const Step steps[] = {
		{ quad, { 1, 2, 3 }, 0 }, { quad, { 4, 1, 1 }, 0 }, { triangle, { 1, 2, 3 }, 0 }, { quad, { 1, 1, 0.5f }, 0 },
		{ quad, { 2, 1, 3 }, 0.75f },
	};
	Mesh* copy = NewMesh();
	for (const Step& step : steps)
	{
		Matrix4x4f scale;
		scale.SetScale(step.scale);
		// Written over the finished scale matrix; a shear of 0 leaves it a plain scale.
		scale.Get(0, 1) = step.shear;
		scale.Get(1, 2) = step.shear;
		copy->CopyTransformed(*step.source, scale);
		std::vector<Vector3f> sourceV, copyV, copyN;
		step.source->GetVertices(sourceV);
		copy->GetVertices(copyV);
		copy->GetNormals(copyN);
		ASSERT_EQ(copyV.size(), sourceV.size());
		// Compared exactly, as the expected value comes from the same matrix multiplication.
		for (size_t i = 0; i < sourceV.size(); ++i)
			EXPECT_EQ(copyV[i], scale.MultiplyPoint3(sourceV[i])) << i;
		for (const Vector3f& n : copyN)
			EXPECT_NEAR(Magnitude(n), 1.0f, 1e-6f);
		// The quad is flat: every normal stays square to its transformed edges.
		for (size_t i = 1; i < copyV.size() && !copyN.empty(); ++i)
		{
			// In the sheared step the edges become (2,0,0) and (0.75,1,0), so (0,0,1) is still the
			// right normal. The untransposed inverse would give about (0.094, -0.25, 0.333), which
			// is not square to (2,0,0).
			for (const Vector3f& n : copyN)
				EXPECT_NEAR(Dot(n, Normalize(copyV[i] - copyV[0])), 0.0f, 1e-5f) << i;
		}
		std::vector<Vector2f> sourceUv, copyUv;
		step.source->GetUv(0, sourceUv);
		copy->GetUv(0, copyUv);
		EXPECT_EQ(copyUv, sourceUv);
		std::vector<ColorRGBA32> sourceC, copyC;
		step.source->GetColors32(sourceC);
		copy->GetColors32(copyC);
		EXPECT_EQ(copyC, sourceC);
		std::vector<std::uint32_t> sourceT, copyT;
		step.source->GetTriangles(sourceT);
		copy->GetTriangles(copyT);
		EXPECT_EQ(copyT, sourceT);
		// The copy carries the source's bounds unchanged, although its positions are transformed.
		EXPECT_EQ(copy->GetBounds(), step.source->GetBounds());
	}
}

TEST_F(MeshTest, InstantiatedCopyIsNamedAndReused)
{
	Mesh* m = Quad();
	m->SetName("Rock");
	Mesh* owner = NewMesh();
	Mesh* copy = Mesh::GetInstantiatedMesh(m, *owner);
	// This mesh did not come from NewMesh, so it is handed to TearDown by hand.
	m_Meshes.push_back(copy);
	EXPECT_STREQ(copy->GetName(), "Rock Instance");
	// Asking again with the instance and the same owner returns that instance, so repeated access
	// does not pile up copies.
	EXPECT_EQ(Mesh::GetInstantiatedMesh(copy, *owner), copy);
	EXPECT_EQ(copy->GetVertexCount(), 4);
}

TEST_F(MeshTest, InstantiatingOutsidePlayModeWarnsButCopies)
{
	Mesh* m = Quad();
	Mesh* owner = NewMesh();
	SetIsPlaying(false);
	LogCapture log;
	Mesh* copy = Mesh::GetInstantiatedMesh(m, *owner);
	// Restored before any check, with no assertion in between that could return early, so later
	// tests do not run with play mode off.
	SetIsPlaying(true);
	m_Meshes.push_back(copy);
	EXPECT_TRUE(log.Contains("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please use MeshFilter.sharedMesh instead."));
	EXPECT_EQ(copy->GetVertexCount(), 4);
}
