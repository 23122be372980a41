// Meshes and skinned meshes drawn through the device on an off-screen context.

#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Renderer, Mesh, MeshFilter, MeshRenderer, SkinnedMeshRenderer>(), true);

namespace
{
// Draws meshes given directly in clip space and reads pixels back. The coordinates used fit a
// target of 64 by 64 with y pointing up: clip x = pixel / 32 - 1.
class MeshDrawTest : public GfxDeviceTest
{
protected:
	void TearDown() override
	{
		for (Transform* t : m_Roots)
			DestroyTestHierarchy(GetTestGameObject(t));
		for (Mesh* m : m_Meshes)
			DestroySingleObject(m);
		// The base fixture is torn down last, after the meshes that may hold vertex buffers and
		// the renderers that use them.
		GfxDeviceTest::TearDown();
	}
	Mesh* NewMesh()
	{
		Mesh* m = CreateObjectFromCode<Mesh>();
		m_Meshes.push_back(m);
		return m;
	}
	// A red square over [x0, x1] x [y0, y1] in clip space.
	Mesh* Square(float x0, float y0, float x1, float y1)
	{
		Mesh* m = NewMesh();
		const Vector3f v[] = { { x0, y0, 0 }, { x1, y0, 0 }, { x1, y1, 0 }, { x0, y1, 0 } };
		m->SetVertices(v, 4);
		const ColorRGBA32 red[] = { { 255, 0, 0, 255 }, { 255, 0, 0, 255 }, { 255, 0, 0, 255 }, { 255, 0, 0, 255 } };
		m->SetColors32(red, 4);
		const std::int32_t t[] = { 0, 1, 2, 0, 2, 3 };
		m->SetTriangles(t, 6, 0, 0);
		return m;
	}
	// Sends a mesh through binary serialization in memory and returns the copy, which TearDown
	// destroys along with the others.
	Mesh* Reload(Mesh& source)
	{
		std::vector<UInt8> buffer;
		{
			// The writer and its cache live in this inner scope, so they are finished with the
			// buffer before it is read.
			MemoryCacheWriter cacher(buffer);
			BinaryWriteTransfer writer;
			writer.SetupWrite(cacher);
			source.TransferWrite(writer);
			writer.CompleteWriting();
		}
		Mesh* copy = AllocateRuntimeInstanceID(NewObject<Mesh>());
		// Listed before anything is read, so the copy is cleaned up whatever happens afterwards.
		m_Meshes.push_back(copy);
		MemoryCacheReader cacher(buffer.data(), buffer.size());
		BinaryReadTransfer reader;
		reader.SetupRead(cacher, 0, buffer.size());
		copy->TransferRead(reader);
		reader.EndRead();
		// PostLoad comes after the read has ended, when the mesh has its serialized data.
		copy->PostLoad(kPostLoadFromFile);
		return copy;
	}
	// The two channels that Square fills in; drawing with them needs no others.
	const std::uint32_t kMask = kVertexChannelMaskPosition | kVertexChannelMaskColor;
	std::vector<Mesh*> m_Meshes;
	std::vector<Transform*> m_Roots;
};
} // namespace

TEST_P(MeshDrawTest, UploadedMeshDrawsItsPixels)
{
	Mesh* mesh = Square(-1, -1, 0, 1);
	ClearTo(0, 0, 0, 1);
	ASSERT_TRUE(DrawMeshSubMesh(MakeDirectBindings(kMask), *mesh, 0));
	// Pixel x 10 is clip x -0.69, inside the left half that the square covers; pixel x 50 is 0.56,
	// outside it.
	EXPECT_TRUE(Near(ReadPixel(10, 32), 255, 0, 0, 255)) << ReadPixel(10, 32);
	EXPECT_TRUE(Near(ReadPixel(50, 32), 0, 0, 0, 255)) << ReadPixel(50, 32);

	// An edit is sent on the next draw: the square moves to the right half.
	const Vector3f moved[] = { { 0, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
	mesh->SetVertices(moved, 4);
	// Without this second clear the red left by the first draw would fail the check at x 10.
	ClearTo(0, 0, 0, 1);
	ASSERT_TRUE(DrawMeshSubMesh(MakeDirectBindings(kMask), *mesh, 0));
	EXPECT_TRUE(Near(ReadPixel(50, 32), 255, 0, 0, 255)) << ReadPixel(50, 32);
	EXPECT_TRUE(Near(ReadPixel(10, 32), 0, 0, 0, 255)) << ReadPixel(10, 32);
}

TEST_P(MeshDrawTest, AScaledCopyRemadeInPlaceDrawsItsSourcesNewTriangles)
{
	// The square's two halves: (0, 1, 2) below its rising diagonal, (0, 2, 3) above it.
	Mesh* source = Square(-1, -1, 1, 1);
	// One copy is reused for all the steps, so its buffers carry over from one to the next and
	// stale contents would show.
	Mesh* copy = NewMesh();
	Matrix4x4f scale;
	struct Step
	{
		Vector3f scale;
		std::vector<std::int32_t> triangles;
		bool belowLit, aboveLit;
	};
	// The probes are at clip (0.75, -0.25) and (-0.75, 0.75). At y scale 0.5 the square ends at y
	// = 0.5, so the upper probe is outside and the lower one still inside. In the third step just
	// the upper half remains; if the old indices were still in use, the lower probe would be lit.
	const Step steps[] = {
		{ { 1, 1, 1 }, { 0, 1, 2, 0, 2, 3 }, true, true },
		// The same indices again: only the vertices are sent.
		{ { 1, 0.5f, 1 }, { 0, 1, 2, 0, 2, 3 }, true, false },
		// New indices of the same vertices and scale: the copy must send them.
		{ { 1, 0.5f, 1 }, { 0, 2, 3 }, false, false },
		{ { 1, 1, 1 }, { 0, 2, 3 }, false, true },
	};
	for (const Step& step : steps)
	{
		source->SetTriangles(step.triangles.data(), int(step.triangles.size()), 0, 0);
		scale.SetScale(step.scale);
		// Refills the same mesh object from the source, with the scale applied to its vertices.
		copy->CopyTransformed(*source, scale);
		ClearTo(0, 0, 0, 1);
		ASSERT_TRUE(DrawMeshSubMesh(MakeDirectBindings(kMask), *copy, 0));
		const Pixel below = ReadPixel(56, 24), above = ReadPixel(8, 56);
		EXPECT_EQ(Near(below, 255, 0, 0, 255), step.belowLit) << step.triangles.size() << " indices: " << below;
		EXPECT_EQ(Near(above, 255, 0, 0, 255), step.aboveLit) << step.triangles.size() << " indices: " << above;
	}
}

TEST_P(MeshDrawTest, MissingChannelsAreReportedOrCreated)
{
	Mesh* mesh = NewMesh();
	const Vector3f v[] = { { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 } };
	mesh->SetVertices(v, 3);
	const std::int32_t t[] = { 0, 1, 2 };
	mesh->SetTriangles(t, 3, 0, 0);
	std::uint32_t lacking = 0;
	// With no channels requested nothing can be lacking, and the result is the mesh's own buffer.
	EXPECT_EQ(mesh->GetSharedVBO(0, lacking), mesh->GetVBO());
	mesh->GetSharedVBO(kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0, lacking);
	// Position is there and so is not reported. Normals and texture coordinates are reported, not
	// made up.
	EXPECT_EQ(lacking, (std::uint32_t)(kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0));
	// Colours asked for are created opaque white.
	mesh->GetSharedVBO(kMask, lacking);
	// The value left by the previous call is overwritten, not added to, so the caller need not
	// reset it.
	EXPECT_EQ(lacking, 0u);
	std::vector<ColorRGBA32> colors;
	mesh->GetColors32(colors);
	ASSERT_EQ(colors.size(), 3u);
	EXPECT_EQ(colors[1].g, 255);
	// A mesh without indices has no buffer to draw.
	Mesh* empty = NewMesh();
	EXPECT_EQ(empty->GetSharedVBO(kMask, lacking), nullptr);
}

TEST_P(MeshDrawTest, CompressedMeshesDrawAtEveryLevel)
{
	for (int level = 1; level <= 3; ++level)
	{
		Mesh* mesh = Square(-0.5f, -0.5f, 0.5f, 0.5f);
		mesh->SetMeshCompression((std::uint8_t)level);
		// Compression has to be seen through a save and a load, so the mesh drawn is the reloaded
		// one and not the original.
		Mesh* loaded = Reload(*mesh);
		ASSERT_EQ(loaded->GetVertexCount(), 4) << level;
		ClearTo(0, 0, 0, 1);
		ASSERT_TRUE(DrawMeshSubMesh(MakeDirectBindings(kMask), *loaded, 0));
		// The square covers clip -0.5 to 0.5, which is pixels 16 to 48. Pixel 20 lies four pixels
		// inside the edge, leaving room for the rounding of compressed positions, and pixel 5 is
		// well outside.
		EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << level << ": " << ReadPixel(32, 32);
		EXPECT_TRUE(Near(ReadPixel(20, 32), 255, 0, 0, 255)) << level << ": " << ReadPixel(20, 32);
		EXPECT_TRUE(Near(ReadPixel(5, 32), 0, 0, 0, 255)) << level << ": " << ReadPixel(5, 32);
	}
}

TEST_P(MeshDrawTest, RunsOfRenderersDrawBatchedAndSingly)
{
	// Two small meshes batch dynamically into one draw; both halves appear.
	Transform* left = MakeTestTransform("left");
	Transform* right = MakeTestTransform("right");
	m_Roots = { left, right };
	// Both renderers use the same left-half square; moving this one by 1 puts it over the right
	// half.
	SetTestLocalPosition(right, Vector3f(1, 0, 0));
	MeshRenderer* a = AddTestComponent<MeshRenderer>(*GetTestGameObject(left));
	MeshRenderer* b = AddTestComponent<MeshRenderer>(*GetTestGameObject(right));
	Mesh* square = Square(-1, -1, 0, 1);
	a->SetSharedMesh(PPtr<Mesh>(square));
	b->SetSharedMesh(PPtr<Mesh>(square));
	BatchRenderer::Entry items[2] = {
		{ a->GetWorldMatrix(), a, 0, 0 },
		{ b->GetWorldMatrix(), b, 0, 0 },
	};
	ClearTo(0, 0, 0, 1);
	// The statistics add up over draws, so they are reset right before the call being measured.
	Device().GetFrameStats().ResetFrame();
	MeshRenderer::RenderMultiple(items, 2, MakeDirectBindings(kMask));
	// One call for two renderers with different matrices means that both were put into one batch.
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
	EXPECT_TRUE(Near(ReadPixel(10, 32), 255, 0, 0, 255)) << ReadPixel(10, 32);
	EXPECT_TRUE(Near(ReadPixel(50, 32), 255, 0, 0, 255)) << ReadPixel(50, 32);

	// A single item is never batched.
	ClearTo(0, 0, 0, 1);
	Device().GetFrameStats().ResetFrame();
	// Passes the second entry alone, so the right half is lit and the left half stays black.
	MeshRenderer::RenderMultiple(items + 1, 1, MakeDirectBindings(kMask));
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
	EXPECT_TRUE(Near(ReadPixel(50, 32), 255, 0, 0, 255)) << ReadPixel(50, 32);
	EXPECT_TRUE(Near(ReadPixel(10, 32), 0, 0, 0, 255)) << ReadPixel(10, 32);
	SetDefaultState();
}

TEST_P(MeshDrawTest, ATurningScaledMeshIsUploadedOnlyWhenItsScaleChanges)
{
	// A long thin box below a stretched, turning parent whose animation writes
	// the same scale every frame: the box's world scale stays the same.
	Transform* parent = MakeTestTransform("turntable");
	m_Roots = { parent };
	Transform* child = MakeTestTransform("plank", parent);
	SetTestLocalScale(child, Vector3f(30, 2, 0.5f));
	MeshRenderer* renderer = AddTestComponent<MeshRenderer>(*GetTestGameObject(child));
	renderer->SetSharedMesh(PPtr<Mesh>(Square(-0.01f, -0.01f, 0.01f, 0.01f)));
	// Draws one frame and returns its vertex buffer uploads. The scale is written again each time
	// with the same value, so a rebuild triggered by the write itself would show up in the count.
	auto frame = [&](int f) {
		SetTestLocalRotation(parent, EulerToQuaternion(Vector3f(0.1f * f, 0.23f * f, 0.05f * f)));
		SetTestLocalScale(parent, Vector3f(3, 1, 1));
		Device().GetFrameStats().ResetFrame();
		renderer->Render(0, MakeDirectBindings(kMask));
		return Device().GetFrameStats().GetChanges().vboUploads;
	};
	// The first frame has to make the scaled copy, at world scale (90, 2, 0.5), and send it.
	EXPECT_EQ(frame(0), 1);
	int uploads = 0;
	// Summed over 29 turning frames, so a single needless upload fails the test.
	for (int f = 1; f < 30; ++f)
		uploads += frame(f);
	EXPECT_EQ(uploads, 0);

	// A new scale is copied and sent once, then kept again.
	SetTestLocalScale(child, Vector3f(30, 3, 0.5f));
	// The child's y scale went from 2 to 3, so the copy is out of date once; frame 31 turns the
	// parent again but keeps that scale.
	EXPECT_EQ(frame(30), 1);
	EXPECT_EQ(frame(31), 0);
	SetDefaultState();
}

TEST_P(MeshDrawTest, SkinnedMeshFollowsARotatingBone)
{
	// Bones up the y axis; the square hangs on the middle bone.
	Transform* root = MakeTestTransform("body");
	m_Roots = { root };
	Transform* b0 = MakeTestTransform("b0", root);
	Transform* b1 = MakeTestTransform("b1", b0);
	Transform* b2 = MakeTestTransform("b2", b1);
	SetTestLocalPosition(b1, Vector3f(0, 0.5f, 0));
	SetTestLocalPosition(b2, Vector3f(0, 0.25f, 0));

	Mesh* mesh = Square(-0.1f, 0.65f, 0.1f, 0.85f);
	BoneInfluence skin[4] = {};
	for (BoneInfluence& b : skin)
	{
		// Each corner follows bone 1 with full weight, so the square moves rigidly with it.
		b.weight[0] = 1.0f;
		b.boneIndex[0] = 1;
	}
	mesh->SetBoneWeights(skin, 4);
	Matrix4x4f poses[3];
	// The order must match the bone list given to the renderer below, since bind pose i belongs to
	// bone i.
	Transform* bones[3] = { b0, b1, b2 };
	// Taken while the bones are still at rest; the rotation further down is then measured against
	// this pose.
	for (int i = 0; i < 3; ++i)
		poses[i] = GetTestWorldToLocal(bones[i]);
	mesh->SetBindposes(poses, 3);

	SkinnedMeshRenderer* renderer = AddTestComponent<SkinnedMeshRenderer>(*GetTestGameObject(root));
	renderer->SetMesh(PPtr<Mesh>(mesh));
	renderer->SetBones({ PPtr<Transform>::FromInstanceID(GetTestInstanceID(b0)), PPtr<Transform>::FromInstanceID(GetTestInstanceID(b1)), PPtr<Transform>::FromInstanceID(GetTestInstanceID(b2)) });
	renderer->SetQuality(4);
	// Becoming visible puts the renderer on the update list, which UpdateAllSkinnedMeshes goes
	// through.
	renderer->BecameVisible();
	EXPECT_EQ(SkinnedMeshRenderer::GetUpdateListSize(), 1);

	SetTestLocalRotation(b1, AxisAngleToQuaternion(Vector3f(0, 0, 1), -3.14159265f / 2));
	// Must run after the bone has turned and before the draw, or the square would appear in its
	// old place.
	SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
	ClearTo(0, 0, 0, 1);
	Device().SetWorldMatrix(renderer->GetWorldMatrix().m_Data);
	renderer->Render(0, MakeDirectBindings(kMask));
	// The square's centre moved from (0, 0.75) to (0.25, 0.5).
	EXPECT_TRUE(Near(ReadPixel(40, 48), 255, 0, 0, 255)) << ReadPixel(40, 48);
	// This is the old centre, clip (0, 0.75); the turned square covers y 0.4 to 0.6 and leaves it
	// black.
	EXPECT_TRUE(Near(ReadPixel(32, 56), 0, 0, 0, 255)) << ReadPixel(32, 56);

	// A bone count that does not match the bind poses draws nothing.
	renderer->SetBones({ PPtr<Transform>::FromInstanceID(GetTestInstanceID(b0)) });
	renderer->BecameVisible();
	LogCapture log;
	ClearTo(0, 0, 0, 1);
	renderer->Render(0, MakeDirectBindings(kMask));
	EXPECT_TRUE(log.Contains("Number of bind poses doesn't match number of bones in skinned mesh."));
	renderer->BecameInvisible();
	EXPECT_EQ(SkinnedMeshRenderer::GetUpdateListSize(), 0);
}

TEST_P(MeshDrawTest, StaticallyBatchedRenderersShareOneDraw)
{
	// Two squares combined ahead of time into one mesh with a sub-mesh each;
	// each renderer draws its own sub-mesh of the shared mesh.
	CombineInstance parts[2];
	parts[0].mesh = Square(-1, -1, 0, 1);
	parts[1].mesh = Square(0, -1, 1, 1);
	Mesh* combined = NewMesh();
	// Sub-meshes are kept apart here, which gives square 0 and square 1 an index of their own for
	// the renderers to pick.
	ASSERT_TRUE(CombineMeshes(parts, 2, *combined, false, false));
	Transform* left = MakeTestTransform("left");
	Transform* right = MakeTestTransform("right");
	m_Roots = { left, right };
	MeshRenderer* a = AddTestComponent<MeshRenderer>(*GetTestGameObject(left));
	MeshRenderer* b = AddTestComponent<MeshRenderer>(*GetTestGameObject(right));
	const UInt32 first = 0, second = 1;
	a->SetMaterialCount(1);
	b->SetMaterialCount(1);
	// Maps the single material to one sub-mesh: 0 for the left renderer and 1 for the right.
	a->SetSubsetIndices(&first, 1);
	b->SetSubsetIndices(&second, 1);
	a->SetSharedMesh(PPtr<Mesh>(combined));
	b->SetSharedMesh(PPtr<Mesh>(combined));
	// The key is the shared mesh's instance ID, so renderers that show the same combined mesh have
	// equal keys.
	EXPECT_EQ(a->GetStaticBatchKey(), combined->GetInstanceID());
	AABB bounds;
	b->GetWorldAABB(bounds);
	// The box covers x 0 to 1, the renderer's own sub-mesh. The whole combined mesh would have its
	// centre at 0.
	EXPECT_EQ(bounds.GetCenter().x, 0.5f);

	BatchRenderer::Entry items[2] = {
		{ Matrix4x4f::identity, a, a->GetSubsetIndex(0), 0 },
		{ Matrix4x4f::identity, b, b->GetSubsetIndex(0), 0 },
	};
	ClearTo(0, 0, 0, 1);
	Device().GetFrameStats().ResetFrame();
	MeshRenderer::RenderMultiple(items, 2, MakeDirectBindings(kMask));
	// The two sub-meshes go out in one call, and the pixels below show that neither was dropped.
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
	EXPECT_TRUE(Near(ReadPixel(10, 32), 255, 0, 0, 255)) << ReadPixel(10, 32);
	EXPECT_TRUE(Near(ReadPixel(50, 32), 255, 0, 0, 255)) << ReadPixel(50, 32);
	SetDefaultState();
}

TEST_P(MeshDrawTest, DynamicBatchingStopsAtNineHundredVertexChannels)
{
	// 200 vertices: a pass reading 4 channels (800) batches, 5 channels (1000) does not.
	Mesh* mesh = NewMesh();
	std::vector<Vector3f> v(200), n(200, Vector3f(0, 0, 1));
	std::vector<Vector2f> uv(200);
	std::vector<ColorRGBA32> c(200, ColorRGBA32(255, 0, 0, 255));
	std::vector<std::int32_t> t;
	// Lays the vertices out as ten rows of 20; vertex 21, for example, is at (-0.95, -0.9).
	for (int i = 0; i < 200; ++i)
		v[i] = Vector3f((i % 20) * 0.05f - 1.0f, (i / 20) * 0.1f - 1.0f, 0);
	// Takes the vertices three at a time and stops before an incomplete triangle: 66 triangles use
	// 198 vertices, and the last two stay unused.
	for (int i = 0; i + 2 < 200; i += 3)
		t.insert(t.end(), { i, i + 1, i + 2 });
	mesh->SetVertices(v.data(), 200);
	mesh->SetNormals(n.data(), 200);
	mesh->SetColors32(c.data(), 200);
	mesh->SetUv(0, uv.data(), 200);
	mesh->SetUv(1, uv.data(), 200);
	mesh->SetTriangles(t.data(), (int)t.size(), 0, 0);
	Transform* one = MakeTestTransform("one");
	Transform* two = MakeTestTransform("two");
	m_Roots = { one, two };
	MeshRenderer* a = AddTestComponent<MeshRenderer>(*GetTestGameObject(one));
	MeshRenderer* b = AddTestComponent<MeshRenderer>(*GetTestGameObject(two));
	a->SetSharedMesh(PPtr<Mesh>(mesh));
	b->SetSharedMesh(PPtr<Mesh>(mesh));
	BatchRenderer::Entry items[2] = { { Matrix4x4f::identity, a, 0, 0 }, { Matrix4x4f::identity, b, 0, 0 } };
	struct Case
	{
		std::uint32_t channels;
		int draws;
	};
	const std::uint32_t four = kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskColor | kVertexChannelMaskTexCoord0;
	// The mesh has all five channels in both cases, so it is the channels read by the pass that
	// count, not those stored in the mesh.
	const Case table[] = { { four, 1 }, { four | kVertexChannelMaskTexCoord1, 2 } };
	for (const Case& k : table)
	{
		Device().GetFrameStats().ResetFrame();
		MeshRenderer::RenderMultiple(items, 2, MakeDirectBindings(k.channels));
		EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, k.draws) << k.channels;
	}
	SetDefaultState();
}

// Runs each MeshDrawTest case once on a GLES2 context and once on a GLES1 context.
INSTANTIATE_TEST_SUITE_P(BothDevices, MeshDrawTest, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);
