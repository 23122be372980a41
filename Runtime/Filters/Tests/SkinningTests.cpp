/*
 * Checks CPU skinning by comparing its routes with each other and with a small bone chain worked
 * out by hand. A test fills a SkinMeshInfo with a vertex layout, an influence array and skin
 * matrices, then runs the direct, portable or job-scheduled routine into a float buffer. The info
 * holds raw pointers, so the arrays behind it must outlive the call. Comparisons between routes
 * are exact, while the bone chain allows a small tolerance.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace
{
// Vertices of a layout: position, normal, tail words, tangent.
std::vector<float> RandomVertices(int count, int floatsPerVertex, unsigned seed)
{
	// A fixed seed gives the same vertices to each run of a build, so a mismatch can be
	// reproduced.
	std::mt19937 rng(seed);
	std::uniform_real_distribution<float> d(-2.0f, 2.0f);
	std::vector<float> v((size_t)count * floatsPerVertex);
	for (float& f : v)
		f = d(rng);
	return v;
}

std::vector<Matrix4x4f> RandomMatrices(int count, unsigned seed)
{
	std::mt19937 rng(seed);
	std::uniform_real_distribution<float> d(-1.0f, 1.0f);
	std::vector<Matrix4x4f> m(count);
	for (Matrix4x4f& x : m)
	{
		// The fixed 1 as the last component keeps the quaternion from having zero length before
		// normalising, and the x scale stays between 0.5 and 1.5, so no matrix collapses.
		x.SetTRS(Vector3f(d(rng), d(rng), d(rng)), NormalizeQuaternionSafe(Quaternionf(d(rng), d(rng), d(rng), 1.0f)),
			Vector3f(1.0f + d(rng) * 0.5f, 1.0f, 1.0f));
	}
	return m;
}
} // namespace

TEST(CpuSkinning, KernelsAndPortableRoutineAgree)
{
	// 37 is divisible by neither 2 nor 4, so a routine working on small batches is left with a
	// remainder.
	const int n = 37, bones = 5;
	const std::vector<Matrix4x4f> skin = RandomMatrices(bones, 3);
	std::vector<std::int32_t> one(n);
	std::vector<BoneInfluence2> two(n);
	std::vector<BoneInfluence4> four(n);
	for (int i = 0; i < n; ++i)
	{
		one[i] = i % bones;
		two[i] = { { 0.25f, 0.75f }, { i % bones, (i + 1) % bones } };
		four[i] = { { 0.1f, 0.2f, 0.3f, 0.4f }, { i % bones, (i + 1) % bones, (i + 2) % bones, (i + 3) % bones } };
	}
	for (int b : { 1, 2, 4 })
		for (int group = 0; group < kSkinChannelGroupCount; ++group)
			for (int tail : { 2, 4 })
			{
				SkinMeshInfo info;
				info.channels = (SkinChannels)group;
				info.tailWords = tail;
				// The stride depends on the channel group and the tail; it is in bytes, hence the
				// division by 4 for floats below.
				info.inStride = GetSkinKernelStride(info.channels, tail);
				info.vertexCount = n;
				std::vector<float> in = RandomVertices(n, info.inStride / 4, 11);
				info.inVertices = (const std::uint8_t*)in.data();
				info.bonesPerVertex = b;
				// The pointer is untyped, so it must match bonesPerVertex: a bare index for 1, and
				// an influence struct for 2 or 4.
				info.influences = b == 1 ? (const void*)one.data() : b == 2 ? (const void*)two.data() : (const void*)four.data();
				info.skinMatrices = skin.data();
				info.boneCount = bones;
				std::vector<float> kernel(in.size()), generic(in.size());
				ASSERT_TRUE(SkinMesh(info, kernel.data()));
				ASSERT_TRUE(SkinMeshGeneric(info, generic.data()));
				// Compares bits rather than values, so even a difference in the last digit between
				// the two routines fails.
				EXPECT_EQ(0, memcmp(kernel.data(), generic.data(), kernel.size() * 4)) << b << " bones, group " << group << ", tail " << tail;
			}
}

TEST(CpuSkinning, OddTailsGoThroughThePortableRoutine)
{
	// Position, normal, colour and one UV set: a 3-word tail.
	const Matrix4x4f skin[1] = { Matrix4x4f().SetTranslate(Vector3f(1, 2, 3)) };
	const std::int32_t bone[2] = { 0, 0 };
	float in[2][9] = { { 1, 1, 1, 0, 1, 0, 42, 0.5f, 0.25f }, { 0, 0, 0, 1, 0, 0, 7, 1, 1 } };
	SkinMeshInfo info;
	// 3 position, 3 normal and 3 tail words make 9 floats, or the 36 bytes of stride below.
	info.channels = kSkinPositionNormal;
	info.tailWords = 3;
	info.inStride = 36;
	info.vertexCount = 2;
	info.inVertices = (const std::uint8_t*)in;
	info.bonesPerVertex = 1;
	info.influences = bone;
	info.skinMatrices = skin;
	float out[2][9] = {};
	ASSERT_TRUE(SkinMesh(info, out));
	// The point (1,1,1) moved by (1,2,3) is (2,3,4); the normal ignores the move and the tail is
	// copied as it is.
	EXPECT_EQ(out[0][0], 2.0f);
	EXPECT_EQ(out[0][2], 4.0f);
	EXPECT_EQ(out[0][4], 1.0f); // normals only rotate
	EXPECT_EQ(out[0][6], 42.0f);
	EXPECT_EQ(out[1][8], 1.0f);
	// Influences come as 1, 2 or 4 per vertex; 3 must be refused.
	info.bonesPerVertex = 3;
	EXPECT_FALSE(SkinMesh(info, out));
}

// Bones in a chain along +y; each vertex follows one bone. Rotating the middle
// bone by 90 degrees about z swings the upper two vertices around it.
TEST(CpuSkinning, ThreeBoneChainDeformsWhenABoneRotates)
{
	Transform* b0 = MakeTestTransform("b0");
	Transform* b1 = MakeTestTransform("b1", b0);
	Transform* b2 = MakeTestTransform("b2", b1);
	b1->SetLocalPosition(Vector3f(0, 1, 0));
	b2->SetLocalPosition(Vector3f(0, 1, 0));
	Transform* bones[3] = { b0, b1, b2 };
	Matrix4x4f bind[3];
	// Taken in the rest pose, before the rotation below; afterwards the matrices would cancel the
	// bend.
	for (int i = 0; i < 3; ++i)
		bind[i] = bones[i]->GetWorldToLocalMatrix();

	b1->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 3.14159265f / 2));
	Matrix4x4f world[3], skin[3];
	for (int i = 0; i < 3; ++i)
		bones[i]->GetLocalToWorldMatrix(world[i]);
	// World times bind carries a vertex from the rest pose into its bone's space and out at the
	// bone's present place. A bone that has not moved gives the identity.
	MultiplyMatrixArray4x4(Matrix4x4f::identity, world, bind, skin, 3);

	const float in[3][3] = { { 0, 0.5f, 0 }, { 0, 1.5f, 0 }, { 0, 2.5f, 0 } };
	// The third vertex names bone 2 twice at half weight, which must equal one full influence.
	// That lets the 1, 2 and 4 bone layouts share the same expected output.
	const BoneInfluence4 influences[3] = { { { 1, 0, 0, 0 }, { 0, 0, 0, 0 } }, { { 1, 0, 0, 0 }, { 1, 0, 0, 0 } },
		{ { 0.5f, 0.5f, 0, 0 }, { 2, 2, 0, 0 } } };
	for (int bonesPerVertex : { 1, 2, 4 })
	{
		std::vector<std::int32_t> one = { 0, 1, 2 };
		std::vector<BoneInfluence2> two;
		for (const BoneInfluence4& b : influences)
			two.push_back(MakeBoneInfluence2(b));
		SkinMeshInfo info;
		info.channels = kSkinPosition;
		info.tailWords = 0;
		info.inStride = 12;
		info.vertexCount = 3;
		info.inVertices = (const std::uint8_t*)in;
		info.bonesPerVertex = bonesPerVertex;
		info.influences = bonesPerVertex == 1 ? (const void*)one.data() : bonesPerVertex == 2 ? (const void*)two.data() : (const void*)influences;
		info.skinMatrices = skin;
		float out[3][3] = {};
		ASSERT_TRUE(SkinMesh(info, out));
		EXPECT_NEAR(out[0][0], 0.0f, 1e-5f);
		EXPECT_NEAR(out[0][1], 0.5f, 1e-5f);
		// Bone 1 sits at (0,1). The vertex 0.5 above it turns to (-0.5, 1), and the one 1.5 above
		// it to (-1.5, 1).
		EXPECT_NEAR(out[1][0], -0.5f, 1e-5f);
		EXPECT_NEAR(out[1][1], 1.0f, 1e-5f);
		EXPECT_NEAR(out[2][0], -1.5f, 1e-5f);
		EXPECT_NEAR(out[2][1], 1.0f, 1e-5f);
	}
	// Destroying the root's game object takes the two child bones with it.
	DestroyTestHierarchy(b0->GetGameObjectPtr());
}

TEST(CpuSkinning, ManyMeshesSkinAsOneGroupOfJobs)
{
	const int meshes = 16, n = 100;
	const std::vector<Matrix4x4f> skin = RandomMatrices(4, 5);
	std::vector<BoneInfluence4> influences(n);
	for (int i = 0; i < n; ++i)
		influences[i] = { { 0.4f, 0.3f, 0.2f, 0.1f }, { 0, 1, 2, 3 } };
	std::vector<std::vector<float>> inputs, outputs, expected;
	std::vector<SkinMeshInfo> infos(meshes);
	std::vector<void*> targets(meshes);
	for (int m = 0; m < meshes; ++m)
	{
		// A different seed per mesh, so output written to the wrong target cannot pass for right.
		inputs.push_back(RandomVertices(n, 8, 100 + m));
		outputs.emplace_back(inputs.back().size());
		expected.emplace_back(inputs.back().size());
	}
	for (int m = 0; m < meshes; ++m)
	{
		SkinMeshInfo& info = infos[m];
		info.channels = kSkinPositionNormal;
		info.tailWords = 2;
		info.inStride = 32;
		info.vertexCount = n;
		info.inVertices = (const std::uint8_t*)inputs[m].data();
		info.bonesPerVertex = 4;
		info.influences = influences.data();
		info.skinMatrices = skin.data();
		targets[m] = outputs[m].data();
		// The reference comes from the portable routine on this thread, before the jobs run.
		ASSERT_TRUE(SkinMeshGeneric(info, expected[m].data()));
	}
	// The return value counts the meshes skinned.
	EXPECT_EQ(SkinMeshesOnJobScheduler(infos.data(), targets.data(), meshes), meshes);
	for (int m = 0; m < meshes; ++m)
		EXPECT_EQ(outputs[m], expected[m]) << m;
}

// One mesh larger than a job is split into slices on the job scheduler; the
// slices together write exactly what one pass writes, for each influence
// layout, and a mesh of uneven size loses no vertex at the seams.
TEST(CpuSkinning, ALargeMeshSkinsInSlicesAsInOnePass)
{
	// Three full jobs and 17 vertices over, so the work cannot divide evenly.
	const int n = kSkinVerticesPerJob * 3 + 17;
	const std::vector<Matrix4x4f> skin = RandomMatrices(4, 9);
	std::vector<std::int32_t> one(n);
	std::vector<BoneInfluence2> two(n);
	std::vector<BoneInfluence4> four(n);
	for (int i = 0; i < n; ++i)
	{
		one[i] = i % 4;
		two[i] = { { 0.7f, 0.3f }, { i % 4, (i + 1) % 4 } };
		four[i] = { { 0.4f, 0.3f, 0.2f, 0.1f }, { i % 4, (i + 1) % 4, (i + 2) % 4, (i + 3) % 4 } };
	}
	const std::vector<float> input = RandomVertices(n, 8, 77);
	for (int bones : { 1, 2, 4 })
	{
		SkinMeshInfo info;
		info.channels = kSkinPositionNormal;
		info.tailWords = 2;
		info.inStride = 32;
		info.vertexCount = n;
		info.inVertices = (const std::uint8_t*)input.data();
		info.bonesPerVertex = bones;
		info.influences = bones == 1 ? (const void*)one.data() : bones == 2 ? (const void*)two.data() : (const void*)four.data();
		info.skinMatrices = skin.data();
		// Guards the test itself: with a single slice, the comparison below would prove nothing
		// about seams.
		ASSERT_GT(CountSkinSlices(info), 1);
		std::vector<float> expected(input.size()), output(input.size());
		ASSERT_TRUE(SkinMesh(info, expected.data()));
		void* target = output.data();
		// The scheduler takes arrays of infos and targets; one mesh is passed as arrays of length
		// one.
		EXPECT_EQ(SkinMeshesOnJobScheduler(&info, &target, 1), 1);
		EXPECT_EQ(output, expected) << bones << " bones";
	}
}
