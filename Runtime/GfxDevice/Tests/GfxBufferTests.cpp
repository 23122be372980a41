// Vertex buffers, the dynamic buffer, batching and skinning on both devices.

#include "Tests/World/GfxTestFixture.h"

#include "External/videokit/VideoTextures.h"
#include "External/videokit/VideoTexturesGLES1.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Math/Simd/SkinVerticesKernels.h"
#include "Runtime/Threads/JobScheduler.h"

#include <GLES2/gl2.h>

#include <functional>

namespace
{

// Interleaved vertex of 16 bytes: the position takes the first 12 and the colour the last 4. The
// tests pass sizeof(ColorVertex) as the stride and also copy whole vertices into a dynamic chunk,
// so the field order has to match what a chunk with the position and colour channels expects.
struct ColorVertex
{
	float x, y, z;
	std::uint8_t c[4];
};

// Records what a static batch hands to the buffer; can refuse locks.
class RecordingVBO : public VBO
{
public:
	void UploadVertexData(const VertexSourceData&) override {}
	void UploadIndexData(const IndexSourceData&) override {}
	void DrawSubset(const VertexChannelBindings&, int, int, int, int, int, int, std::uint32_t) override {}
	void DrawWithIndices(const VertexChannelBindings&, const std::uint16_t* indices, int indexCount, int topology,
	                     int, int, int, int vertexCount, std::uint32_t) override
	{
		// Copies the indices out, so a test can compare them after the batch has ended, whatever
		// becomes of the array that was passed in.
		drawnIndices.assign(indices, indices + indexCount);
		drawnTopology = topology;
		drawnVertexCount = vertexCount;
	}
	void RecreateBuffers() override {}
	// Refusing the lock is what leads SkinMesh down its failure path in the skinning test.
	bool LockVertices(VertexSourceData&) override { return false; }
	void UnlockVertices() override {}
	bool IsBufferLost() const override { return false; }
	int GetDeviceMemorySize() const override { return 0; }
	void ReleaseBuffers() override {}

	std::vector<std::uint16_t> drawnIndices;
	int drawnTopology = -1;
	int drawnVertexCount = 0;
};

class DeviceBuffers : public GfxDeviceTest
{
protected:
	// Two triangles forming a square over [x0, x1] x [y0, y1] in clip space.
	static std::vector<ColorVertex> Square(float x0, float y0, float x1, float y1, const std::uint8_t color[4])
	{
		// Corners run counter-clockwise from the lower left. With the indices 0, 1, 2, 0, 2, 3 the
		// first triangle is the lower right half and the second the upper left half, which the
		// subset test relies on.
		std::vector<ColorVertex> v = { { x0, y0, 0, {} }, { x1, y0, 0, {} }, { x1, y1, 0, {} }, { x0, y1, 0, {} } };
		for (ColorVertex& c : v)
			memcpy(c.c, color, 4);
		return v;
	}

	// Uploads one interleaved array as separate channel pointers with a common stride. The caller
	// must hand the result to DeleteVBO. Each call overwrites m_Indices, so buffers that are alive
	// together share that one list; the tests that keep several use the same six indices for all
	// of them.
	VBO* MakeVBO(const std::vector<ColorVertex>& vertices, const std::vector<std::uint16_t>& indices, int streamMode = 0, bool withColor = true)
	{
		VBO* vbo = Device().CreateVBO();
		vbo->SetStreamMode(streamMode);
		VertexSourceData source;
		source.channels[kVertexChannelPosition] = (std::uint8_t*)&vertices[0].x;
		// Without colour the channel pointer stays unset although the bytes are still there in
		// each vertex. The stride stays 16 either way.
		if (withColor)
			source.channels[kVertexChannelColor] = (std::uint8_t*)vertices[0].c;
		source.stride = sizeof(ColorVertex);
		source.vertexCount = (int)vertices.size();
		vbo->UploadVertexData(source);
		m_Indices = indices; // an ES 1.1 buffer draws from the caller's indices
		vbo->UploadIndexData(IndexSourceData(m_Indices.data(), (int)m_Indices.size()));
		return vbo;
	}

	void CheckArraySetUpsBetweenMeshDraws();

	std::vector<std::uint16_t> m_Indices;
	const std::uint32_t kMask = kVertexChannelMaskPosition | kVertexChannelMaskColor;
};

// Whether draws keep their set-up in array objects, for one scope: the
// driver decides it, and both ways are tested wherever array objects exist.
class ScopedArrayObjects
{
public:
	// The old setting is saved in the initialiser, before the body overwrites it, and the
	// destructor puts it back even when a failed ASSERT leaves the test early.
	explicit ScopedArrayObjects(bool use) : m_Saved(gGraphicsCaps.useVertexArrayObjects)
	{
		// Asking for array objects where the driver has none leaves them off, so a test that tries
		// both ways then runs twice with plain pointers instead of failing.
		gGraphicsCaps.useVertexArrayObjects = use && gGraphicsCaps.hasVertexArrayObject;
	}
	~ScopedArrayObjects() { gGraphicsCaps.useVertexArrayObjects = m_Saved; }

private:
	bool m_Saved;
};

TEST_P(DeviceBuffers, SubsetsOfAMeshAreDrawn)
{
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	VBO* vbo = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 });
	ClearTo(0, 0, 0, 1);
	// Only the second triangle (upper left half).
	vbo->DrawSubset(MakeDirectBindings(kMask), 6, 3, 0, 1, 0, 4, 0);
	// The draw started at byte 6, which is index 3 at two bytes each, so it used the corners 0, 2
	// and 3. Pixel (10, 50) lies above the diagonal, inside that triangle; (50, 10) lies below it
	// and keeps the clear colour.
	EXPECT_TRUE(Near(ReadPixel(10, 50), 255, 0, 0, 255)) << ReadPixel(10, 50);
	EXPECT_TRUE(Near(ReadPixel(50, 10), 0, 0, 0, 255)) << ReadPixel(50, 10);
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
	EXPECT_EQ(Device().GetFrameStats().GetDraws().triangles, 1);

	// Ranges outside the indices or the vertices draw nothing, on both devices alike.
	struct Refused
	{
		int firstIndexByte, indexCount, firstVertex, vertexCount;
	};
	// The buffer holds six indices and four vertices. In the first row byte 6 is index 3, and 3 +
	// 6 runs past 6; in the fifth row the vertices 2 + 4 run past 4. The odd byte offset 3 would
	// split a 16-bit index.
	const Refused subsets[] = {
		{ 6, 6, 0, 4 },  // past the last index
		{ -2, 3, 0, 4 }, // before the first
		{ 3, 3, 0, 4 },  // not on an index
		{ 0, 0, 0, 4 },  // no index
		{ 0, 3, 2, 4 },  // vertices past the last
		{ 0, 3, -1, 4 }, // before the first
	};
	for (const Refused& r : subsets)
		vbo->DrawSubset(MakeDirectBindings(kMask), r.firstIndexByte, r.indexCount, 0, 1, r.firstVertex, r.vertexCount, 0);
	// The same limits hold for indices supplied by the caller: 0 + 5 and 3 + 2 both exceed the
	// four vertices, and the third call passes no indices at all.
	const std::uint16_t caller[3] = { 0, 1, 2 };
	vbo->DrawWithIndices(MakeDirectBindings(kMask), caller, 3, 0, 1, 0, 5, 5, 0);
	vbo->DrawWithIndices(MakeDirectBindings(kMask), caller, 3, 0, 1, 3, 2, 4, 0);
	vbo->DrawWithIndices(MakeDirectBindings(kMask), nullptr, 3, 0, 1, 0, 4, 4, 0);
	// After nine refused draws the count still stands at 1. The next call uses the same caller
	// indices with a range that fits and is counted, so it was the arguments that caused the
	// refusals.
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 1);
	vbo->DrawWithIndices(MakeDirectBindings(kMask), caller, 3, 0, 1, 0, 4, 4, 0);
	EXPECT_EQ(Device().GetFrameStats().GetDraws().calls, 2);
	Device().DeleteVBO(vbo);
	EXPECT_EQ(Device().GetFirstVBO(), nullptr);
}

TEST_P(DeviceBuffers, MissingChannelsAreNotPointedAtNothing)
{
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	// The buffer is filled without a colour channel, yet the draw below binds colour. The device's
	// current colour has to stand in for it, hence green and not the red in the source array.
	VBO* vbo = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 }, 0, false);
	const float green[4] = { 0, 1, 0, 1 };
	Device().SetColor(green);
	ClearTo(0, 0, 0, 1);
	vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, kVertexChannelMaskColor);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 255, 0, 255)) << ReadPixel(32, 32);
	Device().DeleteVBO(vbo);
}

TEST_P(DeviceBuffers, LockedStreamBuffersTakeNewVertices)
{
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	VBO* vbo = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 }, 1);
	// Green takes the values 0, 60, 120 and 180, so a draw that still showed an earlier frame's
	// vertices would miss the expected colour.
	for (int frame = 0; frame < 4; ++frame)
	{
		VertexSourceData locked;
		ASSERT_TRUE(vbo->LockVertices(locked));
		EXPECT_TRUE(vbo->IsLocked());
		for (int v = 0; v < 4; ++v)
		{
			// Locked channels are stepped by the buffer's own stride, not by sizeof(ColorVertex),
			// because the pointers lead into the buffer's memory. Just the colours are written:
			// the positions must survive the lock, or the square would no longer cover the centre
			// pixel.
			std::uint8_t* c = locked.channels[kVertexChannelColor] + v * vbo->GetStride();
			c[0] = 0;
			c[1] = (std::uint8_t)(60 * frame);
			c[2] = 255;
			c[3] = 255;
		}
		vbo->UnlockVertices();
		ClearTo(0, 0, 0, 1);
		vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 60 * frame, 255, 255)) << frame << ": " << ReadPixel(32, 32);
	}
	Device().DeleteVBO(vbo);
}

// Buffers deleted from the front and the middle of the device's list before
// the reload: every buffer still alive is made again and draws its colour.
TEST_P(DeviceBuffers, VertexBuffersSurviveAResourceReload)
{
	const std::uint8_t colors[5][4] = {
		{ 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 0, 255 }, { 0, 255, 255, 255 }
	};
	std::vector<VBO*> vbos;
	for (const std::uint8_t* color : colors)
		vbos.push_back(MakeVBO(Square(-1, -1, 1, 1, color), { 0, 1, 2, 0, 2, 3 }));
	// Buffers 1 and 3 remain, green and yellow. Deleted entries are set to null so that the loop
	// after the reload skips them.
	for (int gone : { 0, 4, 2 })
	{
		Device().DeleteVBO(vbos[gone]);
		vbos[gone] = nullptr;
	}
	Device().ReloadResources();
	SetDefaultState();
	for (int i = 0; i < 5; ++i)
	{
		if (!vbos[i])
			continue;
		EXPECT_FALSE(vbos[i]->IsBufferLost());
		ClearTo(0, 0, 0, 1);
		vbos[i]->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		EXPECT_TRUE(Near(ReadPixel(32, 32), colors[i][0], colors[i][1], colors[i][2], 255)) << i << ": " << ReadPixel(32, 32);
		Device().DeleteVBO(vbos[i]);
	}
	// Deleting the survivors must empty the device's list, which shows that the earlier removals
	// and the reload left no stale entry in it.
	EXPECT_EQ(Device().GetFirstVBO(), nullptr);
}

// Global because the hooks are lambdas without captures, which cannot reach a test's local
// variables.
std::string gReloadOrder;

TEST_P(DeviceBuffers, AReloadAsksForRenderTexturesFirstAndShadersLast)
{
	SetShaderReloadHook([] { gReloadOrder += "shaders;"; });
	SetRenderTextureReloadHook([] { gReloadOrder += "render textures;"; });
	// The test runs once for each device in the same process, so the text left by the first run
	// has to go.
	gReloadOrder.clear();
	Device().ReloadResources();
	// The hooks are taken out again so that later reloads, here and in other tests, do not append
	// to the string. The last check depends on this: the second reload must leave the text
	// unchanged.
	SetShaderReloadHook(nullptr);
	SetRenderTextureReloadHook(nullptr);
	EXPECT_EQ(gReloadOrder, "render textures;shaders;");
	// Without hooks a reload still works.
	Device().ReloadResources();
	EXPECT_EQ(gReloadOrder, "render textures;shaders;");
}

TEST_P(DeviceBuffers, QuadChunksDrawThroughTheQuadTable)
{
	DynamicVBO& dynamic = Device().GetDynamicVBO();
	void* vertices = nullptr;
	// A quad chunk asks for no indices and passes no index pointer: eight vertices make two quads,
	// and the index pattern comes from the shared table.
	ASSERT_TRUE(dynamic.AcquireChunk(kMask, 8, 0, kChunkQuads, &vertices, nullptr));
	const std::uint8_t red[4] = { 255, 0, 0, 255 }, blue[4] = { 0, 0, 255, 255 };
	std::vector<ColorVertex> quads = Square(-1, -1, 0, 0, red);
	const std::vector<ColorVertex> second = Square(0, 0, 1, 1, blue);
	// Quad order: v1, v2, v0 and v2, v3, v0 must cover the square.
	quads.insert(quads.end(), second.begin(), second.end());
	memcpy(vertices, quads.data(), quads.size() * sizeof(ColorVertex));
	dynamic.CommitChunk(8, 0);
	ClearTo(0, 0, 0, 1);
	// Two quads of two triangles each give the count of 4. The first quad fills the lower left
	// quarter of the 64 by 64 target and the second the upper right; the black pixel at (48, 16)
	// shows that no triangle spans the two.
	dynamic.DrawLastChunk(MakeDirectBindings(kMask), 4);
	EXPECT_TRUE(Near(ReadPixel(16, 16), 255, 0, 0, 255)) << ReadPixel(16, 16);
	EXPECT_TRUE(Near(ReadPixel(48, 48), 0, 0, 255, 255)) << ReadPixel(48, 48);
	EXPECT_TRUE(Near(ReadPixel(48, 16), 0, 0, 0, 255)) << ReadPixel(48, 16);
}

TEST_P(DeviceBuffers, ChunkBuffersGrowInWholeSteps)
{
	DynamicVBO& dynamic = Device().GetDynamicVBO();
	void* vertices = nullptr;
	void* indices = nullptr;
	if (IsES2())
	{
		DynamicGLES2VBO& es2 = static_cast<DynamicGLES2VBO&>(dynamic);
		EXPECT_EQ(es2.GetVertexCapacity(), 8096);
		// 1000 positions at 12 bytes need 12000 bytes, and 3000 indices at 2 bytes need 6000,
		// which rounds up to 6 x 1024 = 6144.
		ASSERT_TRUE(dynamic.AcquireChunk(kVertexChannelMaskPosition, 1000, 3000, kChunkTriangles, &vertices, &indices));
		EXPECT_EQ(es2.GetVertexCapacity(), 12288); // 12000 rounded up to whole kilobytes
		EXPECT_EQ(es2.GetIndexCapacity(), 6144);
	}
	else
	{
		DynamicGLESVBO& es1 = static_cast<DynamicGLESVBO&>(dynamic);
		EXPECT_EQ(es1.GetVertexCapacity(), 32768);
		// 5000 indices take 10000 bytes, already a multiple of 8, so that figure stays as it is
		// while the vertex size is rounded up.
		ASSERT_TRUE(dynamic.AcquireChunk(kVertexChannelMaskPosition, 3001, 5000, kChunkTriangles, &vertices, &indices));
		EXPECT_EQ(es1.GetVertexCapacity(), 36016); // 36012 rounded up to a multiple of 8
		EXPECT_EQ(es1.GetIndexCapacity(), 10000);
	}
	// Without a vertex limit there is room for 8 vertices; strips take no index pointer.
	void* untouched = (void*)&dynamic;
	ASSERT_TRUE(dynamic.AcquireChunk(kVertexChannelMaskPosition, 0, 10, kChunkTriangleStrip, &vertices, &untouched));
	// The pointer was preset to a recognisable address, so a write to it by AcquireChunk would
	// show here even if it wrote null.
	EXPECT_EQ(untouched, (void*)&dynamic);
	dynamic.CommitChunk(0, 0);
}

TEST_P(DeviceBuffers, StaticBatchesJoinStripsWithDegenerateTriangles)
{
	// A recording buffer on the stack takes the place of a device buffer, so the joined indices
	// can be inspected directly and nothing needs to be drawn.
	RecordingVBO vbo;
	GfxDevice& d = Device();
	const std::uint16_t first[4] = { 0, 1, 2, 3 };
	const std::uint16_t second[3] = { 4, 5, 6 };
	d.BeginStaticBatching(MakeDirectBindings(kMask), true);
	d.StaticBatchMesh(0, 4, first, 0, 4);
	d.StaticBatchMesh(4, 3, second, 0, 3);
	d.EndStaticBatching(vbo, Matrix4x4f::identity, 0, 0, 7, 0);
	// Repeating 3 and 4 at the join yields triangles without area. It also puts the second strip
	// at position 6, an even one, which keeps its winding. That strip has an odd length, so its
	// last index is doubled; the total becomes 10 and a further strip joined the same way would
	// again start at an even position.
	const std::vector<std::uint16_t> expected = { 0, 1, 2, 3, 3, 4, 4, 5, 6, 6 };
	EXPECT_EQ(vbo.drawnIndices, expected);
	EXPECT_EQ(vbo.drawnTopology, 1);
	EXPECT_EQ(vbo.drawnVertexCount, 7);

	std::vector<std::uint16_t> list(600);
	for (size_t i = 0; i < list.size(); ++i)
		list[i] = (std::uint16_t)(i % 50);
	// The strip batch above was counted too, so the statistics start again before the list of 600
	// indices, which makes 600 / 3 = 200 triangles.
	d.ResetFrameStats();
	d.BeginStaticBatching(MakeDirectBindings(kMask), false);
	d.StaticBatchMesh(0, 50, list.data(), 0, 600);
	d.EndStaticBatching(vbo, Matrix4x4f::identity, 0, 0, 50, 0);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batches, 1);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batchedTriangles, 200);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batchedObjects, 1);
}

TEST_P(DeviceBuffers, DynamicBatchesTransformEachMesh)
{
	GfxDevice& d = Device();
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	const std::vector<ColorVertex> square = Square(-0.25f, -0.25f, 0.25f, 0.25f, red);
	const std::uint16_t indices[6] = { 0, 1, 2, 0, 2, 3 };
	VertexSourceData source;
	source.channels[kVertexChannelPosition] = (std::uint8_t*)&square[0].x;
	source.channels[kVertexChannelColor] = (std::uint8_t*)square[0].c;
	source.stride = sizeof(ColorVertex);
	source.vertexCount = 4;

	ClearTo(0, 0, 0, 1);
	d.ResetFrameStats();
	// The 8 vertices and 12 indices are the totals for both meshes, announced before the first one
	// is added.
	d.BeginDynamicBatching(MakeDirectBindings(kMask), kMask, 8, 12, false);
	Matrix4x4f left, right;
	left.SetTranslate(Vector3f(-0.5f, 0, 0));
	right.SetTranslate(Vector3f(0.5f, 0, 0));
	d.DynamicBatchMesh(left, source, 0, 4, indices, 0, 6);
	d.DynamicBatchMesh(right, source, 0, 4, indices, 0, 6);
	d.EndDynamicBatching(0, 4);
	// Moved by -0.5, the square spans -0.75 to -0.25 in clip space, which is pixels 8 to 24; the
	// other spans 40 to 56. The probes at 16 and 48 hit their centres, and 32 falls in the gap,
	// where an untransformed square would show.
	EXPECT_TRUE(Near(ReadPixel(16, 32), 255, 0, 0, 255)) << ReadPixel(16, 32);
	EXPECT_TRUE(Near(ReadPixel(48, 32), 255, 0, 0, 255)) << ReadPixel(48, 32);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 0, 255)) << ReadPixel(32, 32);
	EXPECT_EQ(d.GetFrameStats().GetDraws().calls, 1);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batches, 1);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batchedObjects, 2);
	EXPECT_EQ(d.GetFrameStats().GetDraws().batchedTriangles, 4);
}

TEST_P(DeviceBuffers, SkinningJobsWriteIntoLockedBuffers)
{
	CreateJobScheduler(2);
	GfxDevice& d = Device();
	// Position, normal and uv0: the kernel layout with a two-word tail.
	struct SkinVertex
	{
		// Eight floats: position and normal are the six the kernel transforms, and the uv pair is
		// the tail that tailWords = 2 describes.
		float p[3], n[3], uv[2];
	};
	std::vector<SkinVertex> vertices = {
		{ { -1, -1, 0 }, { 0, 0, 1 }, { 0, 0 } }, { { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0 } },
		{ { 0, 1, 0 }, { 0, 0, 1 }, { 0, 0 } }, { { -1, 1, 0 }, { 0, 0, 1 }, { 0, 0 } },
	};
	VBO* vbo = d.CreateVBO();
	vbo->SetStreamMode(1);
	vbo->MarkSkinningTarget();
	VertexSourceData source;
	source.channels[kVertexChannelPosition] = (std::uint8_t*)vertices[0].p;
	source.channels[kVertexChannelNormal] = (std::uint8_t*)vertices[0].n;
	source.channels[kVertexChannelTexCoord0] = (std::uint8_t*)vertices[0].uv;
	source.stride = sizeof(SkinVertex);
	source.vertexCount = 4;
	vbo->UploadVertexData(source);
	m_Indices = { 0, 1, 2, 0, 2, 3 };
	vbo->UploadIndexData(IndexSourceData(m_Indices.data(), 6));

	Matrix4x4f bone;
	bone.SetTranslate(Vector3f(1, 0, 0)); // moves the left half to the right
	// With one bone per vertex the influences are a plain list of bone indices, one for each
	// vertex and without weights. All four name the single matrix.
	const std::int32_t boneIndices[4] = { 0, 0, 0, 0 };
	SkinMeshInfo skin;
	skin.inVertices = (const std::uint8_t*)vertices.data();
	skin.inStride = sizeof(SkinVertex);
	skin.vertexCount = 4;
	skin.influences = boneIndices;
	skin.bonesPerVertex = 1;
	skin.skinMatrices = &bone;
	skin.boneCount = 1;
	skin.channels = kSkinPositionNormal;
	skin.tailWords = 2;
	skin.allocatedBuffer = ORDEL_MALLOC(kMemSkinning, 64);
	// Read after the allocation above, so a lower figure later proves that skinning released the
	// buffer. The test itself never frees it.
	const size_t skinningBytes = GetMemoryManager().GetAllocatedMemory(kMemSkinning);

	d.BeginSkinning(1);
	EXPECT_TRUE(d.SkinMesh(skin, vbo));
	// The draw has to wait for this call: after it the buffer is expected to be unlocked, with the
	// skinned vertices in place.
	d.EndSkinning();
	EXPECT_FALSE(vbo->IsLocked());
	EXPECT_LT(GetMemoryManager().GetAllocatedMemory(kMemSkinning), skinningBytes); // temporary data released

	const float white[4] = { 1, 1, 1, 1 };
	d.SetColor(white);
	ClearTo(0, 0, 0, 1);
	vbo->DrawSubset(MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0),
		0, 6, 0, 2, 0, 4, 0);
	// The source square covers x from -1 to 0 and the bone shifts it by 1. A lit right half and a
	// black left half show that the skinned positions replaced the uploaded ones.
	EXPECT_TRUE(Near(ReadPixel(48, 32), 255, 255, 255, 255)) << ReadPixel(48, 32);
	EXPECT_TRUE(Near(ReadPixel(16, 32), 0, 0, 0, 255)) << ReadPixel(16, 32);
	d.DeleteVBO(vbo);

	// A buffer that cannot be locked is not skinned and its data is released.
	RecordingVBO refusing;
	SkinMeshInfo refused = skin;
	// The copied description needs an allocation of its own, since the first one has already been
	// released.
	refused.allocatedBuffer = ORDEL_MALLOC(kMemSkinning, 64);
	d.BeginSkinning(1);
	EXPECT_FALSE(d.SkinMesh(refused, &refusing));
	d.EndSkinning();
	EXPECT_EQ(refused.allocatedBuffer, nullptr);
	DestroyJobScheduler();
}

TEST_P(DeviceBuffers, SavedStatisticsKeepTheScreenValues)
{
	GfxDevice& d = Device();
	d.GetFrameStats().SetScreenParams(100, 50, 4, 4, 0, 0);
	d.GetFrameStats().AddDrawCall(10, 30, 10);
	d.SaveFrameStats();
	d.ResetFrameStats();
	// A reset clears the draw counts but leaves the screen values alone.
	EXPECT_EQ(d.GetFrameStats().GetDraws().calls, 0);
	EXPECT_EQ(d.GetFrameStats().GetScreen().width, 100);
	d.GetFrameStats().SetScreenParams(64, 64, 4, 4, 4, 0);
	d.RestoreFrameStats();
	EXPECT_EQ(d.GetFrameStats().GetDraws().calls, 1);
	EXPECT_EQ(d.GetFrameStats().GetDraws().vertices, 30);
	// Restoring brings back the saved draw counts, yet the width stays at 64, set after the save,
	// and does not return to 100. The memory figure also follows the newer size.
	EXPECT_EQ(d.GetFrameStats().GetScreen().width, 64);
	EXPECT_EQ(d.GetFrameStats().GetScreen().memoryBytes, 64 * 64 * 12);
}

// A mesh's array object stays bound after its draw, or the mesh's planned
// pointers are bound again at its next. Every other vertex array set-up must
// leave the mesh as it was: the mesh draws right after each of them, with
// array objects and without.
TEST_P(DeviceBuffers, ArraySetUpsBetweenMeshDrawsLeaveTheMeshIntact)
{
	for (bool arrayObjects : { true, false })
	{
		SCOPED_TRACE(arrayObjects ? "array objects" : "pointers");
		const ScopedArrayObjects scoped(arrayObjects);
		CheckArraySetUpsBetweenMeshDraws();
	}
}

void DeviceBuffers::CheckArraySetUpsBetweenMeshDraws()
{
	const std::uint8_t red[4] = { 255, 0, 0, 255 }, green[4] = { 0, 255, 0, 255 }, blue[4] = { 0, 0, 255, 255 };
	VBO* mesh = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 });
	VBO* other = nullptr;
	unsigned quadProgram = 0, quadTexture = 0;
	struct SetUp
	{
		const char* name;
		int api; // 0: both devices
		std::function<void()> draw;
		int r, g, b;
	};
	// The lambdas hold references to the locals above, so whatever they create persists between
	// calls and is released at the end of the function. A zero program or texture name means that
	// its entry has not run on this device.
	const SetUp setUps[] = {
		{ "immediate quad", 0, [&] { DrawFullscreenQuadImmediate(); }, 255, 255, 255 },
		{ "dynamic chunk", 0, [&] { DrawFullscreenTriangle(blue); }, 0, 0, 255 },
		{ "new mesh's upload and draw", 0,
		  [&] {
			  // Upload binds an element buffer; the draw sets up another array object.
			  if (other)
				  Device().DeleteVBO(other);
			  // This also replaces m_Indices, from which the first mesh may be drawing. The list
			  // is the same, so that mesh keeps valid indices.
			  other = MakeVBO(Square(-1, -1, 1, 1, green), { 0, 1, 2, 0, 2, 3 });
			  other->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		  },
		  0, 255, 0 },
		{ "movie quad", GLContext::kGLES2,
		  [&] {
			  if (quadProgram == 0)
				  quadProgram = BuildQuadProgram("precision mediump float;\n"
				                                 "void main() { gl_FragColor = vec4(0.0, 1.0, 1.0, 1.0); }\n",
				                                 "Test quad");
			  // A failed ASSERT inside a lambda leaves just the lambda; the loop then goes on to
			  // its pixel check.
			  ASSERT_NE(quadProgram, 0u);
			  const QuadDrawState saved(1);
			  glUseProgram(quadProgram);
			  // Four vertices of four floats, position then texture coordinates, in strip order:
			  // lower left, lower right, upper left, upper right.
			  const float quad[16] = { -1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1 };
			  DrawQuadStrip(quad);
		  },
		  0, 255, 255 },
		{ "movie picture", GLContext::kGLES1,
		  [&] {
			  if (quadTexture == 0)
			  {
				  glGenTextures(1, &quadTexture);
				  ASSERT_TRUE(AllocateRGBATextureGLES1(quadTexture, 1, 1));
				  const std::uint8_t yellow[4] = { 255, 255, 0, 255 };
				  UploadRGBATextureGLES1(quadTexture, 1, 1, yellow);
			  }
			  const float quad[16] = { -1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1 };
			  DrawTextureQuadGLES1(quad, quadTexture);
		  },
		  255, 255, 0 },
	};
	for (const SetUp& setUp : setUps)
	{
		if (setUp.api != 0 && setUp.api != GetParam())
			continue;
		SCOPED_TRACE(setUp.name);
		ClearTo(0, 0, 0, 1);
		mesh->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		ASSERT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
		// The case under test needs the mesh's array object to be still bound when the other
		// set-up begins, so this is confirmed first.
		if (gGraphicsCaps.useVertexArrayObjects)
		{
			EXPECT_NE(GLContext::GetBoundVertexArray(), 0u);
		}
		ClearTo(0, 0, 0, 1);
		setUp.draw();
		// Checking the set-up's own colour proves that it really drew. Otherwise the red seen
		// afterwards would say nothing about its effect on the mesh.
		EXPECT_TRUE(Near(ReadPixel(32, 32), setUp.r, setUp.g, setUp.b, 255)) << ReadPixel(32, 32);
		ClearTo(0, 0, 0, 1);
		mesh->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
	}
	if (quadProgram != 0)
		glDeleteProgram(quadProgram);
	if (quadTexture != 0)
		glDeleteTextures(1, &quadTexture);
	Device().DeleteVBO(other);
	Device().DeleteVBO(mesh);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceBuffers, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// A separate suite, so that its tests are instantiated for ES 2.0 alone. They cast buffers to
// GLES2VBO and query ES 2.0 attribute state, which the ES 1.1 device cannot offer.
class GLES20Buffers : public DeviceBuffers
{
};

TEST_P(GLES20Buffers, DirectBindingsAreCachedInVertexArrayObjects)
{
	ASSERT_TRUE(gGraphicsCaps.hasVertexArrayObject);
	const ScopedArrayObjects scoped(true);
	const std::uint8_t red[4] = { 255, 0, 0, 255 };
	VBO* vbo = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 });
	GLES2VBO* es2 = static_cast<GLES2VBO*>(vbo);
	ClearTo(0, 0, 0, 1);
	vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
	EXPECT_EQ(es2->GetVAOCount(), 1);
	vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
	EXPECT_EQ(es2->GetVAOCount(), 1);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255));

	// New contents: the same channels (moved vertices, of another colour)
	// keep the array object, channels that moved get a new one; either way
	// the draw shows the new contents.
	const std::uint8_t green[4] = { 0, 255, 0, 255 }, blue[4] = { 0, 0, 255, 255 };
	struct Refill
	{
		const char* what;
		std::vector<ColorVertex> vertices;
		bool withColor;
		int probeX;
		std::uint8_t r, g, b;
		bool sameArrayObject;
	};
	const float white[4] = { 1, 1, 1, 1 };
	Device().SetColor(white);
	// Each refill covers the half opposite to the one before, so old positions would light the
	// mirrored probe at 64 - probeX, which must stay black. The last one holds blue vertices but
	// does not upload the colour, so the device's white is expected.
	const Refill refills[] = {
		{ "the same channels", Square(-1, -1, 0, 1, green), true, 16, 0, 255, 0, true },
		{ "the same channels again", Square(0, -1, 1, 1, blue), true, 48, 0, 0, 255, true },
		{ "positions alone", Square(-1, -1, 0, 1, blue), false, 16, 255, 255, 255, false },
	};
	for (const Refill& refill : refills)
	{
		// The preceding draw left its array object bound, so comparing this name after the upload
		// tells whether the buffer kept that object or dropped it.
		const GLuint before = GLContext::GetBoundVertexArray();
		VertexSourceData source;
		source.channels[kVertexChannelPosition] = (std::uint8_t*)&refill.vertices[0].x;
		if (refill.withColor)
			source.channels[kVertexChannelColor] = (std::uint8_t*)refill.vertices[0].c;
		source.stride = sizeof(ColorVertex);
		source.vertexCount = 4;
		vbo->UploadVertexData(source);
		// A dropped array object leaves none bound.
		EXPECT_EQ(GLContext::GetBoundVertexArray() == before, refill.sameArrayObject) << refill.what;
		ClearTo(0, 0, 0, 1);
		const std::uint32_t mask = refill.withColor ? kMask : std::uint32_t(kVertexChannelMaskPosition);
		vbo->DrawSubset(MakeDirectBindings(mask), 0, 6, 0, 2, 0, 4, 0);
		EXPECT_TRUE(Near(ReadPixel(refill.probeX, 32), refill.r, refill.g, refill.b, 255)) << refill.what << ": "
		                                                                                    << ReadPixel(refill.probeX, 32);
		EXPECT_TRUE(Near(ReadPixel(64 - refill.probeX, 32), 0, 0, 0, 255)) << refill.what << ": "
		                                                                   << ReadPixel(64 - refill.probeX, 32);
		// The count stays at 1 for the moved channels too: the old array object is gone before the
		// draw makes its replacement.
		EXPECT_EQ(es2->GetVAOCount(), 1) << refill.what;
	}

	// With texture coordinates generated from positions no VAO is used.
	Device().SetTexture(0, GfxDevice::CreateTextureID(), kTexDim2D);
	Device().SetTextureTransform(0, kTexDim2D, kTexGenObject, true, Matrix4x4f::identity.m_Data);
	vbo->DrawSubset(MakeDirectBindings(kVertexChannelMaskPosition), 0, 6, 0, 2, 0, 4, 0);
	EXPECT_EQ(es2->GetVAOCount(), 1);
	Device().DeleteVBO(vbo);
}

// Without array objects a buffer plans its pointers once per set of
// bindings: drawing it with fewer channels disables what it no longer feeds,
// and new vertex data with its channels elsewhere plans them again.
TEST_P(GLES20Buffers, WithoutArrayObjectsDirectDrawsReplayTheirPlannedPointers)
{
	const ScopedArrayObjects scoped(false);
	const std::uint8_t red[4] = { 255, 0, 0, 255 }, green[4] = { 0, 255, 0, 255 };
	VBO* vbo = MakeVBO(Square(-1, -1, 1, 1, red), { 0, 1, 2, 0, 2, 3 });
	GLES2VBO* es2 = static_cast<GLES2VBO*>(vbo);
	// The first round plans the pointers and the second draws from that plan; both must look the
	// same.
	for (int round = 0; round < 2; ++round)
	{
		ClearTo(0, 0, 0, 1);
		vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
		EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32) << " round " << round;
		EXPECT_TRUE(gVertexClientStateMaskGLES20 & (1u << kVertexTargetColor));
	}
	EXPECT_EQ(es2->GetVAOCount(), 0);

	// Positions alone: the colour array is off and the device's colour draws.
	const float white[4] = { 1, 1, 1, 1 };
	Device().SetColor(white);
	ClearTo(0, 0, 0, 1);
	vbo->DrawSubset(MakeDirectBindings(kVertexChannelMaskPosition), 0, 6, 0, 2, 0, 4, 0);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 255, 255)) << ReadPixel(32, 32);
	EXPECT_FALSE(gVertexClientStateMaskGLES20 & (1u << kVertexTargetColor));

	// New data with a normal before the colour: the colour's offset moved.
	struct NormalColorVertex
	{
		// The normal moves the colour from byte 12 to byte 24 and the stride grows from 16 to 28.
		// Pointers kept from the old layout would read colours out of the normals, so the green
		// result shows that they were planned again.
		float x, y, z;
		float nx, ny, nz;
		std::uint8_t c[4];
	};
	std::vector<NormalColorVertex> moved = { { -1, -1, 0, 0, 0, 1, {} }, { 1, -1, 0, 0, 0, 1, {} }, { 1, 1, 0, 0, 0, 1, {} },
		{ -1, 1, 0, 0, 0, 1, {} } };
	for (NormalColorVertex& v : moved)
		memcpy(v.c, green, 4);
	VertexSourceData source;
	source.channels[kVertexChannelPosition] = (std::uint8_t*)&moved[0].x;
	source.channels[kVertexChannelNormal] = (std::uint8_t*)&moved[0].nx;
	source.channels[kVertexChannelColor] = (std::uint8_t*)moved[0].c;
	source.stride = sizeof(NormalColorVertex);
	source.vertexCount = 4;
	vbo->UploadVertexData(source);
	ClearTo(0, 0, 0, 1);
	vbo->DrawSubset(MakeDirectBindings(kMask), 0, 6, 0, 2, 0, 4, 0);
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 255, 0, 255)) << ReadPixel(32, 32);
	Device().DeleteVBO(vbo);
}

// Bindings that feed one channel to several targets (a shader reading the
// first coordinates through every coordinate attribute) give every target
// it enables a pointer into that channel, however many there are.
TEST_P(GLES20Buffers, OneChannelFeedingManyTargetsGivesEachItsPointer)
{
	// Four vertices of 20 bytes: 12 for the position and 8 for the texture coordinates. Nothing is
	// drawn; the test compares the addresses that GL reports, so zeroed contents will do.
	std::uint8_t vertices[4 * 20] = {};
	std::uint8_t* channels[kVertexChannelCount] = {};
	channels[kVertexChannelPosition] = vertices;
	channels[kVertexChannelTexCoord0] = vertices + 12;
	VertexChannelBindings bindings;
	bindings.Bind(kVertexChannelPosition, kVertexTargetVertex);
	for (int target = kVertexTargetTexCoord0; target <= kVertexTargetTexCoord7; ++target)
		bindings.Bind(kVertexChannelTexCoord0, target);
	ResetVertexArraysGLES20();
	SetupVertexAttribsGLES20(bindings, channels, 20, 0);
	for (int target = kVertexTargetTexCoord0; target <= kVertexTargetTexCoord7; ++target)
	{
		// The eight coordinate targets map to attributes 3 to 10. A driver with just 8 attributes
		// ends at 7, so there the targets from TexCoord5 on are skipped.
		const GLuint attribute = GLuint(3 + target - kVertexTargetTexCoord0);
		if (int(attribute) >= gGraphicsCaps.maxVertexAttribs)
			continue;
		GLint enabled = 0;
		glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
		void* pointer = nullptr;
		glGetVertexAttribPointerv(attribute, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
		EXPECT_TRUE(enabled) << "attribute " << attribute;
		EXPECT_EQ(pointer, (void*)(vertices + 12)) << "attribute " << attribute;
	}
	// The pointers lead into a local array, so the set-up is reset before that array goes out of
	// scope.
	ResetVertexArraysGLES20();
}

INSTANTIATE_TEST_SUITE_P(ES20, GLES20Buffers, ::testing::Values(GLContext::kGLES2), ApiName);

} // namespace
