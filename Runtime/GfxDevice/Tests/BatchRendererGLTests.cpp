// The batch renderer on both devices: runs of mesh renderers reach the mesh
// batching code together, everything else draws at once.

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Tests/World/GfxTestFixture.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Renderer, Mesh, MeshFilter, MeshRenderer, SkinnedMeshRenderer>(), true);

namespace
{

// A renderer that is not a mesh renderer, though it calls itself one.
class CountingRenderer : public BaseRenderer
{
public:
	// A cast that relied on the type passed here would treat this object as a MeshRenderer, which
	// it is not.
	CountingRenderer() : BaseRenderer(kRendererMesh) {}
	void Render(int, const VertexChannelBindings&) override { ++renders; }
	void UpdateTransformInfo() override {}
	int GetLayer() const override { return 0; }
	int GetMaterialCount() const override { return 0; }
	PPtr<Ordel::Material> GetMaterial(int) const override { return PPtr<Ordel::Material>(); }
	int renders = 0;
};

// Two objects share one red mesh and differ in their transform, so a lost or misplaced draw leaves
// half of the black target unpainted.
class BatchRendererTest : public GfxDeviceTest
{
protected:
	void SetUp() override
	{
		GfxDeviceTest::SetUp();
		m_Square = CreateObjectFromCode<Mesh>();
		const Vector3f v[] = { { -1, -1, 0 }, { 0, -1, 0 }, { 0, 1, 0 }, { -1, 1, 0 } };
		m_Square->SetVertices(v, 4);
		const ColorRGBA32 red[] = { { 255, 0, 0, 255 }, { 255, 0, 0, 255 }, { 255, 0, 0, 255 }, { 255, 0, 0, 255 } };
		m_Square->SetColors32(red, 4);
		const std::int32_t t[] = { 0, 1, 2, 0, 2, 3 };
		m_Square->SetTriangles(t, 6, 0, 0);
		for (int i = 0; i < 2; ++i)
		{
			m_Roots[i] = MakeTestTransform(i == 0 ? "left" : "right");
			// The square spans x -1 to 0, so offsets 0 and 1 put it over the left and the right
			// half of clip space.
			SetTestLocalPosition(m_Roots[i], Vector3f((float)i, 0, 0));
			m_Renderers[i] = AddTestComponent<MeshRenderer>(*GetTestGameObject(m_Roots[i]));
			m_Renderers[i]->SetSharedMesh(PPtr<Mesh>(m_Square));
		}
		m_Channels = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
		// An equal copy at another address. AnotherChannelSetFlushesWhatIsPending expects a flush
		// for it, so channel sets are told apart by pointer and not by content.
		m_OtherChannels = m_Channels;
		ClearTo(0, 0, 0, 1);
		// The counters restart after the set-up, so Draws() counts from zero in the test body.
		Device().GetFrameStats().ResetFrame();
	}

	void TearDown() override
	{
		// The renderers refer to the mesh, so their objects go before it.
		for (Transform* t : m_Roots)
			DestroyTestHierarchy(GetTestGameObject(t));
		DestroySingleObject(m_Square);
		GfxDeviceTest::TearDown();
	}

	void Add(BatchRenderer& batch, int index, const VertexChannelBindings& channels)
	{
		batch.Add(m_Renderers[index], 0, &channels, m_Renderers[index]->GetWorldMatrix(), 0);
	}

	int Draws() { return Device().GetFrameStats().GetDraws().calls; }
	bool BothHalvesRed() { return Near(ReadPixel(10, 32), 255, 0, 0, 255) && Near(ReadPixel(50, 32), 255, 0, 0, 255); }

	Mesh* m_Square = nullptr;
	Transform* m_Roots[2] = {};
	MeshRenderer* m_Renderers[2] = {};
	VertexChannelBindings m_Channels;
	VertexChannelBindings m_OtherChannels;
};

TEST_P(BatchRendererTest, MeshRenderersOfOneChannelSetDrawAsOneBatch)
{
	BatchRenderer batch;
	Add(batch, 0, m_Channels);
	Add(batch, 1, m_Channels);
	EXPECT_EQ(batch.GetPendingCount(), 2);
	EXPECT_EQ(Draws(), 0) << "collected, not drawn";
	batch.Flush();
	EXPECT_EQ(batch.GetPendingCount(), 0);
	EXPECT_EQ(Draws(), 1);
	EXPECT_TRUE(BothHalvesRed()) << ReadPixel(10, 32) << ReadPixel(50, 32);
	batch.Flush();
	EXPECT_EQ(Draws(), 1) << "an empty flush draws nothing";
}

TEST_P(BatchRendererTest, AnotherChannelSetFlushesWhatIsPending)
{
	BatchRenderer batch;
	Add(batch, 0, m_Channels);
	Add(batch, 1, m_OtherChannels);
	// Adding the second entry forces out the first. The second then waits for the Flush below,
	// which brings the count to 2.
	EXPECT_EQ(Draws(), 1) << "the single pending entry is drawn directly";
	EXPECT_EQ(batch.GetPendingCount(), 1);
	batch.Flush();
	EXPECT_EQ(Draws(), 2);
	EXPECT_TRUE(BothHalvesRed()) << ReadPixel(10, 32) << ReadPixel(50, 32);
}

TEST_P(BatchRendererTest, OtherRenderersAndTexGenDrawAtOnce)
{
	BatchRenderer batch;
	CountingRenderer other;
	// Render only raises the object's own counter, so the device's draw count stays at 0 while
	// renders becomes 1.
	batch.Add(&other, 0, &m_Channels, Matrix4x4f::identity, 0);
	EXPECT_EQ(other.renders, 1);
	EXPECT_EQ(batch.GetPendingCount(), 0);
	EXPECT_EQ(Draws(), 0);

	// Sphere-map texgen on a bound unit needs the object's normals.
	const std::uint8_t white[4] = { 255, 255, 255, 255 };
	const TextureID texture = GfxDevice::CreateTextureID();
	Device().UploadTexture2D(texture, kTexDim2D, white, sizeof(white), 1, 1, kTexFormatRGBA32, 1, 0);
	Device().SetTexture(0, texture, kTexDim2D);
	Device().SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, nullptr);
	// The counts below mean something only while the device asks for normals; otherwise the two
	// renderers could be collected as in the first test.
	ASSERT_TRUE(Device().IsNormalRequiredForTexGenAnyUnit());
	Add(batch, 0, m_Channels);
	Add(batch, 1, m_Channels);
	// Both were drawn inside Add, so the two draws are counted without a Flush.
	EXPECT_EQ(batch.GetPendingCount(), 0);
	EXPECT_EQ(Draws(), 2);
	// Texgen is device state that outlives the batch, so it is switched off before its texture is
	// deleted.
	Device().SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, nullptr);
	Device().DeleteTexture(texture);
	SetDefaultState();
}

INSTANTIATE_TEST_SUITE_P(Devices, BatchRendererTest, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

} // namespace
