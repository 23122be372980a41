/*
 * Exercises mesh combining, the batch vertex transform and the mesh components by reading back
 * mesh data and counters, without drawing. Two fixtures build unit quads and keep the meshes they
 * make in a list that TearDown destroys; the component fixture also keeps the root transforms,
 * whose hierarchies go before the meshes. The combine tests pass source quads to CombineMeshes and
 * compare the target's indices, sub-meshes, normals and skin. The component tests give a filter or
 * a skinned renderer a mesh, change the transform or the mesh, and ask the renderer what it would
 * draw or enclose. The last test runs a table of per-frame changes and counts how often the scaled
 * copy is rebuilt.
 */
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/TransformVertex.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
class CombineTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		for (Mesh* m : m_Meshes)
			DestroySingleObject(m);
	}
	Mesh* NewMesh()
	{
		Mesh* m = CreateObjectFromCode<Mesh>();
		m_Meshes.push_back(m);
		return m;
	}
	// Both forms cover the same unit square in the plane z = 0, so tests can swap a list for a
	// strip without changing the vertices.
	Mesh* Quad(bool normals, bool strip = false)
	{
		Mesh* m = NewMesh();
		const Vector3f v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
		m->SetVertices(v, 4);
		if (normals)
		{
			const Vector3f n[] = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 } };
			m->SetNormals(n, 4);
		}
		if (strip)
		{
			// In a strip each index after the second adds a triangle, so 0, 1, 3, 2 gives 0-1-3
			// and 1-3-2. That splits the square along 1-3, while the list below splits it along
			// 0-2.
			const std::int32_t s[] = { 0, 1, 3, 2 };
			m->SetTriangles(s, 4, 0, kTrianglesStrip);
		}
		else
		{
			const std::int32_t t[] = { 0, 1, 2, 0, 2, 3 };
			m->SetTriangles(t, 6, 0, 0);
		}
		return m;
	}
	// Meshes made through NewMesh are owned here. A test must not destroy one itself while it is
	// still in the list, or TearDown destroys it again.
	std::vector<Mesh*> m_Meshes;
};

// Reads the raw index bytes as 16-bit values, two bytes per index, so tests can compare whole
// lists. An empty buffer skips the copy.
std::vector<std::uint16_t> Indices(const Mesh& m)
{
	const dynamic_array<std::uint8_t>& b = m.GetIndexBuffer();
	std::vector<std::uint16_t> out(b.size() / 2);
	if (!out.empty())
		memcpy(out.data(), b.data(), b.size());
	return out;
}
} // namespace

TEST_F(CombineTest, TwoQuadsWithAndWithoutMerging)
{
	for (bool merge : { false, true })
	{
		CombineInstance in[2];
		in[0].mesh = Quad(true);
		in[1].mesh = Quad(false);
		Mesh* target = NewMesh();
		ASSERT_TRUE(CombineMeshes(in, 2, *target, merge, false));
		EXPECT_EQ(target->GetVertexCount(), 8);
		// The second quad's indices are raised by the first quad's four vertices, so its 0, 2, 3
		// becomes 4, 6, 7. This holds whether or not the sub-meshes are merged.
		EXPECT_EQ(Indices(*target), (std::vector<std::uint16_t>{ 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 }));
		if (merge)
		{
			ASSERT_EQ(target->GetSubMeshCount(), 1);
			// Two quads of six indices make 12, and three indices per triangle make 4 triangles.
			EXPECT_EQ(target->GetSubMesh(0).indexCount, 12u);
			EXPECT_EQ(target->GetSubMesh(0).triangleCount, 4u);
		}
		else
		{
			ASSERT_EQ(target->GetSubMeshCount(), 2);
			// The offset is in bytes, not indices: six indices of two bytes come before the second
			// sub-mesh.
			EXPECT_EQ(target->GetSubMesh(1).firstByte, 12u);
			EXPECT_EQ(target->GetSubMesh(1).firstVertex, 4u);
		}
		std::vector<Vector3f> normals;
		target->GetNormals(normals);
		// Vertex 5 is the second corner of the second quad. Its normal has to be a filler, because
		// the first quad's real normals are (0, 0, 1) and the target needs one normal per vertex.
		EXPECT_EQ(normals[5], Vector3f(0, 1, 0)); // the source without normals
	}
}

TEST_F(CombineTest, StripsAreJoinedAndMatricesKeepNormalsUnit)
{
	CombineInstance in[2];
	in[0].mesh = Quad(true, true);
	in[1].mesh = Quad(true, true);
	in[1].transform.SetScale(Vector3f(2, 2, 2));
	Mesh* target = NewMesh();
	ASSERT_TRUE(CombineMeshes(in, 2, *target, true, true));
	// The strips are joined by repeating the last index of the first (2) and the first index of
	// the second (4). Triangles with a repeated corner have no area, so nothing shows between the
	// quads. The second strip starts at position 6, an even one, which keeps its winding.
	EXPECT_EQ(Indices(*target), (std::vector<std::uint16_t>{ 0, 1, 3, 2, 2, 4, 4, 5, 7, 6 }));
	EXPECT_EQ(target->GetSubMesh(0).isTriStrip, 1u);
	std::vector<Vector3f> v, n;
	target->GetVertices(v);
	target->GetNormals(n);
	// Vertex 6 is corner (1, 1, 0) of the second quad, doubled by that entry's scale.
	EXPECT_EQ(v[6], Vector3f(2, 2, 0));
	// A matrix that scales by 2 changes a normal's length as well, so the combined normal has to
	// be brought back to unit length.
	EXPECT_NEAR(Magnitude(n[6]), 1.0f, 1e-6f);
}

TEST_F(CombineTest, SkinAfterAnUnskinnedSourceStaysAligned)
{
	Mesh* plain = Quad(false);
	Mesh* skinned = Quad(false);
	Mesh* skinned2 = Quad(false);
	BoneInfluence b[4] = {};
	for (int i = 0; i < 4; ++i)
	{
		b[i].weight[0] = 1;
		// Corners alternate between bones 0 and 1, so the odd corners show whether a bone offset
		// was added.
		b[i].boneIndex[0] = i % 2;
	}
	const Matrix4x4f poses[2] = { Matrix4x4f::identity, Matrix4x4f::identity };
	skinned->SetBoneWeights(b, 4);
	skinned->SetBindposes(poses, 2);
	skinned2->SetBoneWeights(b, 4);
	skinned2->SetBindposes(poses, 2);
	CombineInstance in[3];
	in[0].mesh = plain;
	in[1].mesh = skinned;
	in[2].mesh = skinned2;
	Mesh* target = NewMesh();
	ASSERT_TRUE(CombineMeshes(in, 3, *target, true, false));
	const std::vector<BoneInfluence>& skin = target->GetBoneWeights();
	ASSERT_EQ(skin.size(), 12u);
	// The unskinned quad comes first and still takes four entries of zero weight. Without them the
	// skin of the later quads would slide onto its vertices.
	EXPECT_EQ(skin[0].weight[0], 0.0f);
	// Vertex 5 is corner 1 of the first skinned quad. The plain quad brings no bind poses, so bone
	// 1 stays 1.
	EXPECT_EQ(skin[5].boneIndex[0], 1);
	// Vertex 9 is corner 1 of the second skinned quad; the two bind poses before it turn bone 1
	// into 3.
	EXPECT_EQ(skin[9].boneIndex[0], 3);
	// The bind poses are appended source by source, 2 + 2, even though they are equal here.
	EXPECT_EQ(target->GetBindposes().size(), 4u);
}

TEST_F(CombineTest, RefusalsLeaveTheTargetAlone)
{
	Mesh* target = Quad(true);
	struct Case
	{
		const char* message;
		int subMesh;
		bool self;
		int vertices;
	};
	// The last row uses the same source twice, so 2 x 32768 = 65536 vertices, one above the limit.
	// The second row asks for sub-mesh 3 of a source that has just one.
	const Case table[] = {
		{ "Output mesh can't be the same as one of the input meshes!", 0, true, 4 },
		{ "Submesh index out of range: 3!", 3, false, 4 },
		{ "Combined mesh would have 65536 vertices; a mesh may not have more than 65535.", 0, false, 32768 },
	};
	for (const Case& c : table)
	{
		Mesh* source = NewMesh();
		std::vector<Vector3f> v(c.vertices);
		source->SetVertices(v.data(), c.vertices);
		const std::int32_t t[] = { 0, 1, 2 };
		source->SetTriangles(t, 3, 0, 0);
		CombineInstance in[2];
		in[0].mesh = c.self ? target : source;
		in[0].subMeshIndex = c.subMesh;
		in[1].mesh = source;
		// A new capture for each row keeps a message logged by an earlier row from satisfying this
		// one.
		LogCapture log;
		EXPECT_FALSE(CombineMeshes(in, 2, *target, true, false));
		EXPECT_TRUE(log.Contains(c.message)) << c.message;
		// The target still has the four vertices and six indices of its quad, so a refused call
		// may not clear or partly fill it.
		EXPECT_EQ(target->GetVertexCount(), 4);
		EXPECT_EQ(Indices(*target).size(), 6u);
	}
}

// Runs the strided and the generic transform on the same packed vertices and demands identical
// bytes for several channel layouts.
TEST(BatchTransform, KernelsMatchThePortableLoop)
{
	struct Layout
	{
		bool normal, color, uv0, uv1, tangent;
	};
	const Layout table[] = {
		{ true, false, true, false, false }, { false, false, false, false, false }, { true, true, true, true, true },
		{ true, true, false, true, false },  { false, false, false, false, true },  { true, false, false, true, true },
	};
	// Nine is not a multiple of two or four, so a loop that takes vertices in such groups also has
	// a remainder to handle.
	const int n = 9;
	Matrix4x4f m;
	m.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7f), Vector3f(2, 1, 3));
	for (const Layout& l : table)
	{
		// Full interleaved source: pos 0, normal 12, colour 24, uv0 28, uv1 36, tangent 44; stride 60.
		std::vector<float> src(n * 15);
		// The values repeat every 13 floats while a vertex has 15, so no two of the nine vertices
		// start at the same place in the pattern. They run from -1 to 3.44, giving both signs.
		for (size_t i = 0; i < src.size(); ++i)
			src[i] = (float)(i % 13) * 0.37f - 1.0f;
		const std::uint8_t* base = (const std::uint8_t*)src.data();
		// Position is always present with 12 bytes. Normal plus uv0, for example, gives 12 + 12 +
		// 8 = 32.
		const int outStride = 12 + (l.normal ? 12 : 0) + (l.color ? 4 : 0) + (l.uv0 ? 8 : 0) + (l.uv1 ? 8 : 0) + (l.tangent ? 16 : 0);
		std::vector<std::uint8_t> a((size_t)n * outStride), b((size_t)n * outStride);
		// The kernels read the copied block right after the transformed
		// channels, so lay the source out compactly for each case.
		std::vector<std::uint8_t> packed((size_t)n * outStride);
		// The generic loop under the identity matrix serves as the packer: a null pointer leaves a
		// channel out, and the chosen ones are written back to back.
		TransformVerticesGeneric(base, l.normal ? base + 12 : nullptr, l.color ? base + 24 : nullptr, l.uv0 ? base + 28 : nullptr,
			l.uv1 ? base + 36 : nullptr, l.tangent ? base + 44 : nullptr, packed.data(), Matrix4x4f::identity, n, 60);
		const std::uint8_t* p = packed.data();
		// The offset has to advance in the order in which the packer wrote the channels. With
		// normal, uv1 and tangent they start at 12, 24 and 32, and the stride is 48.
		int at = 12;
		const std::uint8_t* normal = l.normal ? p + at : nullptr;
		at += l.normal ? 12 : 0;
		const std::uint8_t* color = l.color ? p + at : nullptr;
		at += l.color ? 4 : 0;
		const std::uint8_t* uv0 = l.uv0 ? p + at : nullptr;
		at += l.uv0 ? 8 : 0;
		const std::uint8_t* uv1 = l.uv1 ? p + at : nullptr;
		at += l.uv1 ? 8 : 0;
		const std::uint8_t* tangent = l.tangent ? p + at : nullptr;
		TransformVerticesStrided(p, normal, color, uv0, uv1, tangent, a.data(), m, n, outStride);
		TransformVerticesGeneric(p, normal, color, uv0, uv1, tangent, b.data(), m, n, outStride);
		// The comparison is of bytes, so results that differ in the last bit of a float fail.
		EXPECT_EQ(a, b);
		// The tangent is the last channel, so the final four bytes of a vertex are its w.
		// Comparing with the source catches both loops altering it in the same way.
		if (l.tangent)
		{
			EXPECT_EQ(0, memcmp(a.data() + outStride - 4, p + outStride - 4, 4)); // w copied
		}
	}
}

namespace
{
class ComponentTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		// The hierarchies go first, so that filters and renderers are gone before the meshes they
		// refer to.
		for (Transform* t : m_Roots)
			DestroyTestHierarchy(t->GetGameObjectPtr());
		for (Mesh* m : m_Meshes)
			DestroySingleObject(m);
	}
	// Children need no entry in the list, because destroying a root's hierarchy takes them along.
	Transform* Root(const char* name)
	{
		Transform* t = MakeTestTransform(name);
		m_Roots.push_back(t);
		return t;
	}
	Mesh* Quad()
	{
		Mesh* m = CreateObjectFromCode<Mesh>();
		m_Meshes.push_back(m);
		const Vector3f v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
		m->SetVertices(v, 4);
		const std::int32_t t[] = { 0, 1, 2, 0, 2, 3 };
		m->SetTriangles(t, 6, 0, 0);
		return m;
	}
	std::vector<Transform*> m_Roots;
	std::vector<Mesh*> m_Meshes;
};
} // namespace

TEST_F(ComponentTest, FilterHandsItsMeshToTheRenderer)
{
	Transform* t = Root("Rock");
	Ordel::GameObject& go = *t->GetGameObjectPtr();
	MeshFilter* filter = AddTestComponent<MeshFilter>(go);
	Mesh* mesh = Quad();
	filter->SetMesh(mesh);
	// A renderer added later receives the filter's mesh at once.
	MeshRenderer* renderer = AddTestComponent<MeshRenderer>(go);
	EXPECT_EQ(renderer->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
	EXPECT_EQ(renderer->GetCachedMesh(), mesh);
	// Filter and renderer both refer to the mesh, yet the count is 1. It drops to 0 below when the
	// renderer lets go.
	EXPECT_EQ(mesh->GetUserCount(), 1u);

	filter->SetMesh(nullptr);
	EXPECT_TRUE(renderer->GetSharedMesh().IsNull());
	EXPECT_EQ(mesh->GetUserCount(), 0u);

	// The private mesh of a filter without one carries the game object's name.
	Mesh* own = filter->GetInstantiatedMesh();
	// This mesh was made by the filter and not by Quad, so it has to be listed by hand for
	// TearDown to destroy it.
	m_Meshes.push_back(own);
	EXPECT_STREQ(own->GetName(), "Rock");
	// A second call returns the mesh made by the first one instead of another copy.
	EXPECT_EQ(filter->GetInstantiatedMesh(), own);
	EXPECT_EQ(renderer->GetCachedMesh(), own);
}

TEST_F(ComponentTest, RendererBoundsFollowTheMeshAndForgetADeletedMesh)
{
	Transform* t = Root("Thing");
	t->SetLocalPosition(Vector3f(10, 0, 0));
	Ordel::GameObject& go = *t->GetGameObjectPtr();
	MeshFilter* filter = AddTestComponent<MeshFilter>(go);
	MeshRenderer* renderer = AddTestComponent<MeshRenderer>(go);
	Mesh* mesh = Quad();
	filter->SetMesh(mesh);
	AABB world;
	renderer->GetWorldAABB(world);
	// The quad's own centre is (0.5, 0.5, 0), and the object stands at x = 10.
	EXPECT_EQ(world.GetCenter(), Vector3f(10.5f, 0.5f, 0));

	// The transform does not move here, so a world box refreshed just on movement would still have
	// the old extent.
	mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2)));
	renderer->GetWorldAABB(world);
	EXPECT_EQ(world.GetExtent(), Vector3f(2, 2, 2));

	// The mesh is destroyed by hand next, so it must leave the list or TearDown would destroy it
	// twice.
	m_Meshes.clear();
	DestroySingleObject(mesh);
	EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
	EXPECT_EQ(renderer->GetMeshForRendering(), nullptr);
}

TEST_F(ComponentTest, NonUniformScaleDrawsAPrivateScaledCopy)
{
	Transform* t = Root("Scaled");
	Ordel::GameObject& go = *t->GetGameObjectPtr();
	MeshFilter* filter = AddTestComponent<MeshFilter>(go);
	MeshRenderer* renderer = AddTestComponent<MeshRenderer>(go);
	Mesh* mesh = Quad();
	filter->SetMesh(mesh);

	t->SetLocalScale(Vector3f(2, 2, 2));
	// A uniform scale needs no copy; the shared mesh itself is drawn.
	EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
	t->SetLocalScale(Vector3f(1, 2, 1));
	Mesh* scaled = renderer->GetMeshForRendering();
	ASSERT_NE(scaled, mesh);
	std::vector<Vector3f> v;
	scaled->GetVertices(v);
	// Corner (1, 1, 0) has the scale (1, 2, 1) baked in.
	EXPECT_EQ(v[2], Vector3f(1, 2, 0));

	// Changing the mesh rebuilds the copy even at the same scale.
	const Vector3f moved[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 3, 0 }, { 0, 1, 0 } };
	mesh->SetVertices(moved, 4);
	renderer->GetMeshForRendering()->GetVertices(v);
	// The new corner's y is 3, times the scale of 2.
	EXPECT_EQ(v[2], Vector3f(1, 6, 0));

	t->SetLocalScale(Vector3f(1, 1, 1));
	EXPECT_EQ(renderer->GetMeshForRendering(), mesh);
	// Once the scale is uniform again the copy is given up, not just bypassed.
	EXPECT_EQ(renderer->GetScaledMesh(), nullptr);
}

TEST_F(ComponentTest, SkinnedBoundsAreComputedOnceFromTheBones)
{
	Transform* body = Root("Body");
	Transform* bone0 = MakeTestTransform("bone0", body);
	Transform* bone1 = MakeTestTransform("bone1", bone0);
	bone1->SetLocalPosition(Vector3f(0, 2, 0));
	Mesh* mesh = Quad();
	BoneInfluence skin[4] = {};
	for (int i = 0; i < 4; ++i)
	{
		skin[i].weight[0] = 1.0f;
		// The lower corners (y = 0) hang on bone 0 and the upper ones (y = 1) on bone 1.
		skin[i].boneIndex[0] = i < 2 ? 0 : 1;
	}
	mesh->SetBoneWeights(skin, 4);
	// The bind poses must be taken before bone 1 is moved; taken afterwards they would cancel the
	// move and the box would end at y = 1.
	const Matrix4x4f poses[2] = { bone0->GetWorldToLocalMatrix(), bone1->GetWorldToLocalMatrix() };
	mesh->SetBindposes(poses, 2);

	SkinnedMeshRenderer* renderer = AddTestComponent<SkinnedMeshRenderer>(*body->GetGameObjectPtr());
	renderer->SetMesh(PPtr<Mesh>(mesh));
	renderer->SetBones({ PPtr<Transform>(bone0), PPtr<Transform>(bone1) });
	EXPECT_TRUE(renderer->IsAABBDirty());
	// Bone 1 moved up by 1: its vertices (y 1) now sit at y 2.
	bone1->SetLocalPosition(Vector3f(0, 3, 0));
	AABB world;
	renderer->GetWorldAABB(world);
	// Asking for the box computes it and clears the dirty flag.
	EXPECT_FALSE(renderer->IsAABBDirty());
	EXPECT_NEAR(world.GetMin().y, 0.0f, 1e-5f);
	EXPECT_NEAR(world.GetMax().y, 2.0f, 1e-5f);

	// A negative bone index in the skin is never skinned.
	skin[3].boneIndex[0] = -1;
	mesh->SetBoneWeights(skin, 4);
	// The indices were 0 and 1 before, so setting the weights again has to refresh the stored
	// minimum.
	EXPECT_EQ(mesh->GetMinBoneIndex(), -1);
}

// One frame of a case: what changes before the renderer is drawn.
struct ScaleFrame
{
	const char* what;
	// A plain function pointer, so the steps in the table cannot capture anything and receive what
	// they change as arguments.
	void (*step)(Transform& parent, Transform& child, Mesh& mesh, int frame);
	int rebuilds; // of the scaled copy over kScaleFrames frames
};
const int kScaleFrames = 30;

// The three angles grow at different rates, so successive frames differ. Frame 0 is no turn at
// all.
Quaternionf Turn(int frame)
{
	return EulerToQuaternion(Vector3f(0.1f * frame, 0.23f * frame, 0.05f * frame));
}

// The counts start after the child's scale (30, 2, 0.5) has been built once. The turning parent of
// scale (3, 1, 1) therefore costs one rebuild, when the world scale first becomes (90, 2, 0.5).
// The pulsing scale writes the old value in frame 0 and so costs one less than the number of
// frames.
const ScaleFrame kScaleFrameCases[] = {
	{ "the object turns and moves at its own scale",
		[](Transform&, Transform& child, Mesh&, int f) { child.SetLocalTRS(Vector3f(float(f), 0, 0), Turn(f), Vector3f(30, 2, 0.5f)); }, 0 },
	{ "its parent turns and moves, unscaled",
		[](Transform& parent, Transform&, Mesh&, int f) { parent.SetLocalTRS(Vector3f(0, float(f), 0), Turn(f), Vector3f(1, 1, 1)); }, 0 },
	{ "its non-uniformly scaled parent turns",
		[](Transform& parent, Transform&, Mesh&, int f) { parent.SetLocalTRS(Vector3f(0, 0, 0), Turn(f), Vector3f(3, 1, 1)); }, 1 },
	{ "its own scale is written unchanged",
		[](Transform&, Transform& child, Mesh&, int) { child.SetLocalScale(Vector3f(30, 2, 0.5f)); }, 0 },
	// Below a non-uniform scale a turn of the child skews it anew each frame.
	{ "it turns below a non-uniformly scaled parent",
		[](Transform& parent, Transform& child, Mesh&, int f) {
			if (f == 0)
				parent.SetLocalScale(Vector3f(3, 1, 1));
			// Turn(f + 1) has the child turned from the first frame on, so no frame is without
			// skew.
			child.SetLocalRotation(Turn(f + 1));
		},
		kScaleFrames },
	{ "its scale pulses",
		[](Transform&, Transform& child, Mesh&, int f) { child.SetLocalScale(Vector3f(30, 2 + 0.1f * f, 0.5f)); }, kScaleFrames - 1 },
	{ "its mesh is edited",
		[](Transform&, Transform&, Mesh& mesh, int f) {
			// In frame 0 these are the quad's own corners, yet a rebuild is expected: writing
			// vertices counts as a change whatever their values.
			const Vector3f v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, float(f) }, { 0, 1, 0 } };
			mesh.SetVertices(v, 4);
		},
		kScaleFrames },
};

TEST_F(ComponentTest, TheScaledCopyIsRebuiltOnlyWhenTheWorldScaleOrTheMeshChanges)
{
	for (const ScaleFrame& c : kScaleFrameCases)
	{
		Transform* parent = Root("Parent");
		Transform* child = MakeTestTransform("Child", parent);
		Ordel::GameObject& go = *child->GetGameObjectPtr();
		MeshFilter* filter = AddTestComponent<MeshFilter>(go);
		MeshRenderer* renderer = AddTestComponent<MeshRenderer>(go);
		Mesh* mesh = Quad();
		filter->SetMesh(mesh);
		child->SetLocalScale(Vector3f(30, 2, 0.5f));
		ASSERT_NE(renderer->GetMeshForRendering(), mesh) << c.what;
		// Each case has its own hierarchy, and the first build has just happened, so the
		// difference taken at the end counts the frames alone.
		const int built = renderer->GetScaledMeshBuildCount();
		for (int f = 0; f < kScaleFrames; ++f)
		{
			c.step(*parent, *child, *mesh, f);
			Mesh* drawn = renderer->GetMeshForRendering();
			ASSERT_EQ(drawn, renderer->GetScaledMesh()) << c.what;
			// Whether rebuilt or kept, the copy drawn with the unscaled world
			// matrix lands where the mesh does with the full one.
			std::vector<Vector3f> source, scaled;
			mesh->GetVertices(source);
			drawn->GetVertices(scaled);
			const Vector3f expected = child->GetLocalToWorldMatrix().MultiplyPoint3(source[2]);
			const Vector3f actual = child->GetLocalToWorldMatrixNoScale().MultiplyPoint3(scaled[2]);
			// The tolerance grows with distance, since float error does: a point 90 units out may
			// be off by 0.09, while near the origin the bound is 0.001.
			ASSERT_LT(Magnitude(expected - actual), 0.001f * std::max(1.0f, Magnitude(expected))) << c.what << ", frame " << f;
		}
		EXPECT_EQ(c.rebuilds, renderer->GetScaledMeshBuildCount() - built) << c.what;
	}
}
