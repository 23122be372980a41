// Textures, render textures and built-in textures on both OpenGL ES devices,
// drawn off-screen and read back.

#include "Tests/World/GfxTestFixture.h"

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Graphics/LightmapSettings.h"

#include <cstring>

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Texture, Texture2D, Cubemap, RenderTexture, LightmapSettings>());

namespace
{

// Runs its tests once for each device API listed at the end of the file. What Make and DrawTexture
// create belongs to the fixture and is given up in TearDown, so a test must not destroy a texture
// it got from Make.
class TextureGL : public GfxDeviceTest
{
protected:
	void TearDown() override
	{
		// The base TearDown comes last, after the textures and the property sheet this fixture
		// made are gone.
		for (Object* object : m_Objects)
			DestroySingleObject(object);
		m_Objects.clear();
		if (m_Props)
			m_Props->Release();
		GfxDeviceTest::TearDown();
	}

	template<class T>
	T* Make()
	{
		// Gives the object an instance ID and default fields but runs no post-load step, so
		// nothing is uploaded until the test asks for it.
		T* object = AllocateRuntimeInstanceID(NewObject<T>(kMemTexture));
		object->Reset();
		m_Objects.push_back(object);
		return object;
	}

	// Fills the single level without mip maps. Nearest filtering and clamping keep neighbouring
	// texels out of the result, so a read-back can be compared with rgba directly. Pixels,
	// settings and the readable flag must be in place before PostLoad, which uploads and, for an
	// unreadable texture, drops the memory copy.
	Texture2D* MakeSolid(int width, int height, const std::uint8_t rgba[4], bool readable = true)
	{
		Texture2D* texture = Make<Texture2D>();
		EXPECT_TRUE(texture->AllocateImage(width, height, kTexFormatRGBA32, 0, 1));
		for (int i = 0; i < width * height; ++i)
			memcpy(texture->GetRawImageData(0) + i * 4, rgba, 4);
		texture->GetSettings().m_FilterMode = kTexFilterNearest;
		texture->GetSettings().m_WrapMode = kTexWrapClamp;
		texture->SetIsReadable(readable);
		texture->PostLoad(kPostLoadCreated);
		return texture;
	}

	// Draws the texture over the whole viewport through a stage that takes
	// colour and alpha from it.
	void DrawTexture(TextureID texture, int dimension = kTexDim2D)
	{
		// Made at the first draw and reused by later draws of the same test; TearDown releases it.
		if (!m_Props)
			m_Props = new ShaderLang::PropertySheet();
		const int name = FastPropertyName::InternName("_MainTex");
		m_Props->SetTexture(name, texture, dimension, 4, 4);
		ShaderLang::TextureStage stage;
		stage.textureName = name;
		stage.colorCombiner = MakeTextureCombiner(kCombinerSourceTexture, kCombinerReplace, 0);
		// Both combiners replace the incoming value, so the pixel read back is the texel itself,
		// alpha included.
		stage.alphaCombiner = MakeTextureCombiner(kCombinerSourceTexture | kCombinerSourceAlpha, kCombinerReplace, 0);
		TextureCombinersHandle* combiners = Device().CreateTextureCombiners(1, &stage, m_Props);
		ASSERT_NE(combiners, nullptr);
		Device().SetTextureCombiners(combiners, m_Props);
		// Mid-grey matches none of the colours the tests look for, so a quad that draws nothing
		// fails the read-back.
		ClearTo(0.5f, 0.5f, 0.5f, 0.5f);
		DrawFullscreenQuadImmediate();
		// Unbound before deletion, so the device is not left with combiners that no longer exist.
		Device().SetTextureCombiners(&m_NoTextures, nullptr);
		Device().DeleteTextureCombiners(combiners);
	}

	std::vector<Object*> m_Objects;
	ShaderLang::PropertySheet* m_Props = nullptr;
};

TEST_P(TextureGL, UploadedTextureDrawsItsPixels)
{
	const std::uint8_t color[4] = { 200, 100, 50, 255 };
	Texture2D* texture = MakeSolid(4, 4, color);
	EXPECT_TRUE(texture->IsUploaded());
	EXPECT_TRUE(texture->HasImageData()); // readable: the memory copy stays
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 200, 100, 50, 255)) << ReadPixel(32, 32);

	// A pixel changed by script reaches the device with Apply.
	texture->GetSettings().m_WrapMode = kTexWrapClamp;
	// SetPixel changes the memory copy; the device keeps the old colour until Apply uploads the
	// pixels again.
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
			texture->SetPixel(0, x, y, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
	EXPECT_TRUE(texture->Apply(false, false));
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32);
}

// Each side rounds up to the next power of two, 3 to 4 and 5 to 8. The device then holds two
// textures: one scaled to 4 x 8, and one with the original pixels padded to that size, which is
// why the two IDs must differ.
TEST_P(TextureGL, NonPowerOfTwoGetsScaledAndPaddedTextures)
{
	const std::uint8_t color[4] = { 20, 220, 90, 255 };
	Texture2D* texture = MakeSolid(3, 5, color, false);
	EXPECT_EQ(4, texture->GetGLWidth());
	EXPECT_EQ(8, texture->GetGLHeight());
	EXPECT_TRUE(texture->IsUploaded());
	EXPECT_TRUE(texture->IsUnscaledUploaded());
	EXPECT_NE(texture->GetTextureID(), texture->GetUnscaledTextureID());
	// Not readable: the memory copy is gone after the upload.
	EXPECT_FALSE(texture->HasImageData());
	// The size drops to 0 together with the block, and CheckReadable answers with exactly one
	// error.
	EXPECT_EQ(0, texture->GetCompleteImageSize());
	{
		LogCapture log;
		EXPECT_FALSE(texture->CheckReadable());
		EXPECT_EQ(1u, log.Count(kError));
	}
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(10, 50), 20, 220, 90, 255)) << ReadPixel(10, 50);
	// The padded texture repeats the edge pixels into the unused area.
	DrawTexture(texture->GetUnscaledTextureID());
	// The first probe is aimed at the padding, the second at the image proper.
	EXPECT_TRUE(Near(ReadPixel(60, 60), 20, 220, 90, 255)) << ReadPixel(60, 60);
	EXPECT_TRUE(Near(ReadPixel(2, 2), 20, 220, 90, 255)) << ReadPixel(2, 2);
}

// Follows one render texture through its life: post-load leaves it without surfaces, the first
// SetActive makes them, and Release destroys them even while it is the active target.
TEST_P(TextureGL, RenderToTextureThroughRenderTexture)
{
	RenderTexture* target = Make<RenderTexture>();
	target->SetWidth(32);
	target->SetHeight(32);
	target->SetDepthFormat(kDepthFormat16);
	target->PostLoad(kPostLoadCreated);
	EXPECT_FALSE(target->IsCreated());

	ASSERT_TRUE(RenderTexture::SetActive(target));
	EXPECT_TRUE(target->IsCreated()); // made when first made active
	EXPECT_EQ(target, RenderTexture::GetActive());
	Device().SetTextureCombiners(&m_NoTextures, nullptr);
	ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
	EXPECT_TRUE(Near(ReadPixel(5, 5), 0, 255, 0, 255)) << ReadPixel(5, 5);

	RenderTexture::SetActive(nullptr);
	EXPECT_EQ(nullptr, RenderTexture::GetActive());
	// Set by hand so that the quad covers the test window, whatever viewport was left from the 32
	// x 32 target.
	Device().SetViewport(0, 0, kWidth, kHeight);
	DrawTexture(target->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(40, 40), 0, 255, 0, 255)) << ReadPixel(40, 40);

	// Released while active: reported, and the back buffer is bound again.
	ASSERT_TRUE(RenderTexture::SetActive(target));
	{
		LogCapture log;
		target->Release();
		EXPECT_TRUE(log.Contains("Releasing render texture that is set to be RenderTexture.active!"));
	}
	EXPECT_EQ(nullptr, RenderTexture::GetActive());
	// An invalid colour surface handle on the device stands for the back buffer, so this checks
	// the device itself and not just what GetActive remembers.
	EXPECT_FALSE(Device().GetActiveRenderColorSurface().IsValid());
	EXPECT_FALSE(target->IsCreated());
}

TEST_P(TextureGL, CreateRefusesBadShapesAndLockedSetters)
{
	struct Case
	{
		int width, height;
		bool cube;
		const char* message;
	};
	// Each row breaks one rule: a zero width, a square cube whose side 100 is no power of two, and
	// a cube of 128 x 64 whose sides are powers of two but differ.
	const Case cases[] = {
		{ 0, 256, false, "RenderTexture.Create failed: width & height must be larger than 0" },
		{ 100, 100, true, "RenderTexture.Create failed: cube maps must be power of two and width must match height" },
		{ 128, 64, true, "RenderTexture.Create failed: cube maps must be power of two and width must match height" },
	};
	for (const Case& c : cases)
	{
		RenderTexture* texture = Make<RenderTexture>();
		texture->SetWidth(c.width);
		texture->SetHeight(c.height);
		texture->SetCubemap(c.cube);
		// A new capture for each row, so a message from the row before cannot satisfy the check.
		LogCapture log;
		EXPECT_FALSE(texture->Create());
		EXPECT_TRUE(log.Contains(c.message)) << c.message;
		EXPECT_FALSE(texture->IsCreated());
	}

	RenderTexture* texture = Make<RenderTexture>();
	texture->SetWidth(16);
	texture->SetHeight(16);
	ASSERT_TRUE(texture->Create());
	LogCapture log;
	// Once surfaces exist these setters log and leave the field alone; otherwise the fields would
	// describe a shape the surfaces do not have.
	texture->SetWidth(32);
	texture->SetColorFormat(kRTFormatRGB565);
	texture->SetDepthFormat(kDepthFormatNone);
	texture->SetCubemap(true);
	EXPECT_TRUE(log.Contains("Resizing of render texture that is loaded not supported!"));
	EXPECT_TRUE(log.Contains("Changing format of render texture that is loaded not supported!"));
	EXPECT_TRUE(log.Contains("Setting depth of render texture that is loaded not supported!"));
	EXPECT_TRUE(log.Contains("Setting cubemap mode of render texture that is loaded not supported!"));
	// The width keeps the 16 set before Create, and the colour format keeps the one Reset gave.
	EXPECT_EQ(16, texture->GetWidth());
	EXPECT_EQ(kRTFormatARGB32, texture->GetColorFormat());
}

// The pool must hand back the same object with the same colour surface. Comparing the handle as
// well as the pointer catches surfaces that were destroyed and made again in between.
TEST_P(TextureGL, PooledTemporaryKeepsItsSurfaces)
{
	RenderBufferManager pool;
	RenderTexture* texture = pool.GetTemporary(32, 32, kDepthFormat16, kRTFormatARGB32, false, true, 0);
	ASSERT_NE(nullptr, texture);
	ASSERT_TRUE(RenderTexture::SetActive(texture));
	const RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
	// Unbound first, so the texture is not the active target when it goes back to the pool.
	RenderTexture::SetActive(nullptr);
	pool.ReleaseTemporary(texture);
	pool.SweepUnused();
	RenderTexture* again = pool.GetTemporary(32, 32, kDepthFormat16, kRTFormatARGB32, false, true, 0);
	EXPECT_EQ(texture, again);
	EXPECT_EQ(color, again->GetColorSurfaceHandle());
	// The texture was taken a second time and not released; Cleanup destroys taken textures too.
	pool.Cleanup();
}

TEST_P(TextureGL, BuiltinTexturesExist)
{
	CreateBuiltinTextures();
	// Each name must lead to a texture and to a built-in shader parameter, and both must carry the
	// same texture ID. The gray and grey spellings are both looked up.
	for (const char* name : { "white", "black", "bump", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "lightmap",
	                          "ordel_Lightmap", "ordel_LightmapInd", "ordel_LightmapThird", "ordel_RandomRotation16" })
	{
		Texture2D* texture = GetBuiltinTextureByName(name);
		ASSERT_NE(nullptr, texture) << name;
		EXPECT_TRUE(texture->IsUploaded()) << name;
		const int index = FindBuiltinTextureParam(name);
		ASSERT_GE(index, 0) << name;
		EXPECT_EQ(texture->GetTextureID(), Device().GetBuiltinParamValues().GetTexEnvParam(index).GetTextureID()) << name;
	}
	EXPECT_EQ(GetBuiltinTextureByName("black")->GetTextureID(), GetBuiltinBlackTextureID());
	EXPECT_EQ(GetBuiltinTextureByName("white"), GetDefaultGUITexture());
	const Vector4f& texel = Device().GetBuiltinParamValues().GetVectorParam(FindBuiltinVectorParam("grayscaleRamp_TexelSize"));
	// The texel-size vector holds 1 / width in x and the width itself in z, here for a ramp 256
	// texels wide.
	EXPECT_FLOAT_EQ(1.0f / 256, texel.x);
	EXPECT_FLOAT_EQ(256.0f, texel.z);

	const std::uint8_t* ramp = GetBuiltinTextureByName("grayscaleRamp")->GetRawImageData(0);
	// Four bytes a texel: column 200 of row 0 starts at byte 800 and its first channel is 200. The
	// next check reads the fourth channel of the same column one row down, at (256 + 200) * 4 + 3
	// = 1827.
	EXPECT_EQ(200, ramp[200 * 4]);
	EXPECT_EQ(200, ramp[(256 + 200) * 4 + 3]);

	Texture2D* halo = GetBuiltinHaloTexture();
	ASSERT_NE(nullptr, halo);
	// One byte a texel, 64 to a row. The peak lies at column 32 of row 32, so the two ends differ:
	// column 0 is 32 texels away and reads 0, while column 63 is 31 away and still reads 16.
	EXPECT_EQ(255, halo->GetRawImageData(0)[32 * 64 + 32]);
	EXPECT_EQ(0, halo->GetRawImageData(0)[32 * 64 + 0]);
	EXPECT_EQ(16, halo->GetRawImageData(0)[32 * 64 + 63]);

	Texture2D* attenuation = GetBuiltinAttenuationTexture();
	ASSERT_NE(nullptr, attenuation);
	ASSERT_EQ(kTexFormatAlpha8, attenuation->GetTextureFormat());
	// The curve starts at full strength at index 0 and reaches zero at index 1023.
	EXPECT_EQ(255, attenuation->GetRawImageData(0)[0]);
	EXPECT_EQ(0, attenuation->GetRawImageData(0)[1023]);

	EXPECT_NE(0, GetDefaultTextureForDimension(kTexDim2D));
	// Compares two truth values: a default cube map exists exactly where the device supports cube
	// maps, so the line holds on both devices.
	EXPECT_EQ(gGraphicsCaps.hasCubeTexture, GetDefaultTextureForDimension(kTexDimCUBE) != 0);
	EXPECT_EQ(0, GetDefaultTextureForDimension(kTexDim3D)); // neither GL device has volume textures

	// The red texture carries mip maps; drawing white shows white.
	DrawTexture(GetDefaultGUITexture()->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 255, 255)) << ReadPixel(32, 32);
	CleanupBuiltinTextures();
	EXPECT_EQ(nullptr, GetDefaultGUITexture());
}

TEST_P(TextureGL, CubemapUploadsWhereSupported)
{
	Cubemap* cube = Make<Cubemap>();
	ASSERT_TRUE(cube->AllocateImage(4, 4, kTexFormatRGBA32, 0));
	// GetCompleteImageSize is the size of one face, 4 x 4 x 4 = 64 bytes, so the whole block is
	// six times that, 384.
	memset(cube->GetRawImageData(0), 128, (size_t)cube->GetCompleteImageSize() * 6);
	cube->UploadToDevice(false);
	// Without cube map support the upload leaves the texture not uploaded, which is a valid
	// outcome here.
	EXPECT_EQ(gGraphicsCaps.hasCubeTexture, cube->IsUploaded());
	if (gGraphicsCaps.hasCubeTexture)
	{
		EXPECT_EQ(kTexWrapClamp, cube->GetWrapMode());
	}
	EXPECT_TRUE(cube->HasImageData());
}

TEST_P(TextureGL, ScriptPushAndPopRestoreTheDeviceMatrices)
{
	// Starts from an empty stack, so that the second pop at the end finds nothing.
	ResetGLMatrixStacks();
	Matrix4x4f view, world, projection;
	view.SetTranslate(Vector3f(1, 2, 3));
	world.SetScale(Vector3f(2, 2, 2));
	projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
	Device().SetViewMatrix(view.m_Data);
	Device().SetWorldMatrix(world.m_Data);
	Device().SetProjectionMatrix(projection);
	// One push stores view, world and projection together. They are a translation, a scale and an
	// orthographic projection, so a pop that mixed them up would show in the element checks.
	GLPushMatrix();
	Device().SetViewMatrix(Matrix4x4f::identity.m_Data);
	Device().SetWorldMatrix(Matrix4x4f::identity.m_Data);
	Device().SetProjectionMatrix(Matrix4x4f::identity);
	GLPopMatrix();
	for (int i = 0; i < 16; ++i)
	{
		EXPECT_FLOAT_EQ(view.m_Data[i], Device().GetViewMatrix().m_Data[i]);
		EXPECT_FLOAT_EQ(world.m_Data[i], Device().GetWorldMatrix().m_Data[i]);
		EXPECT_FLOAT_EQ(projection.m_Data[i], Device().GetProjectionMatrix().m_Data[i]);
	}
	LogCapture log;
	// This pop has no matching push; it must log the error instead of restoring something.
	GLPopMatrix();
	EXPECT_TRUE(log.Contains("Matrix stack empty"));
}

TEST_P(TextureGL, QueuedTexturesUploadOnTheMainThread)
{
	Texture2D* texture = Make<Texture2D>();
	ASSERT_TRUE(texture->AllocateImage(8, 8, kTexFormatRGBA32, 0, 1));
	memset(texture->GetRawImageData(0), 255, 8 * 8 * 4);
	// The threaded step only queues the texture; the device upload happens in
	// UploadQueuedTextures, on the thread that calls it.
	texture->PostLoadThreaded();
	EXPECT_FALSE(texture->IsUploaded());
	UploadQueuedTextures();
	EXPECT_TRUE(texture->IsUploaded());
	EXPECT_EQ(0, GetQueuedTextureCount());
	// After the threaded step the post-load does not upload again.
	texture->PostLoad(kPostLoadFromFile | kPostLoadThreadedDone);
	EXPECT_TRUE(texture->IsUploaded());
}

TEST_P(TextureGL, DeviceLossReleasesSurfacesAndGrabCopiesTheScreen)
{
	RenderTexture* target = Make<RenderTexture>();
	target->SetWidth(16);
	target->SetHeight(16);
	target->PostLoad(kPostLoadCreated);
	ASSERT_TRUE(target->Create());
	// Stands for a lost device: the surfaces go, but the object and its size stay, so the surfaces
	// can be made again on the next use.
	RenderTexture::ReleaseAllDeviceResources();
	EXPECT_FALSE(target->IsCreated());

	Device().SetViewport(0, 0, kWidth, kHeight);
	ClearTo(1.0f, 0.0f, 1.0f, 1.0f);
	// The request spans -4 to 96 on both axes and the texture 0 to 16, so the clipped part still
	// covers the whole texture and a probe anywhere in it finds the clear colour.
	target->GrabPixels(-4, -4, 100, 100); // clipped to the texture; creates the surfaces again
	EXPECT_TRUE(target->IsCreated());
	Device().SetTextureCombiners(&m_NoTextures, nullptr);
	DrawTexture(target->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 255, 255)) << ReadPixel(32, 32);
}

TEST_P(TextureGL, MasterTextureLimitReloadsEveryTexture)
{
	Texture2D* texture = Make<Texture2D>();
	ASSERT_TRUE(texture->AllocateImage(8, 8, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
	// Level 0 red, the smaller levels green.
	const std::uint8_t red[4] = { 255, 0, 0, 255 }, green[4] = { 0, 255, 0, 255 };
	for (int i = 0; i < 64; ++i)
		memcpy(texture->GetRawImageData(0) + i * 4, red, 4);
	// An 8 x 8 chain has 64 + 16 + 4 + 1 = 85 texels, or 340 bytes. Level 0 is the first 64, so
	// this loop paints texels 64 to 84.
	for (int i = 64; i < texture->GetCompleteImageSize() / 4; ++i)
		memcpy(texture->GetRawImageData(0) + i * 4, green, 4);
	texture->GetSettings().m_FilterMode = kTexFilterNearest;
	texture->PostLoad(kPostLoadCreated);
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);

	// A limit of 1 leaves level 0 out of the upload, so the 4 x 4 green level becomes the largest
	// the device has. Back at 0 the red level must return.
	SetMasterTextureLimit(1, true);
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 255, 0, 255)) << ReadPixel(32, 32);
	SetMasterTextureLimit(0, true);
	DrawTexture(texture->GetTextureID());
	EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
}

// A mesh of one sub-mesh whose draw records the device matrices it sees.
class MatrixProbeVBO : public VBO
{
public:
	void UploadVertexData(const VertexSourceData&) override {}
	void UploadIndexData(const IndexSourceData&) override {}
	// Keeps copies of the matrices at draw time, because DrawMeshNowWithMatrix has put the old
	// ones back by the time the test can look.
	void DrawSubset(const VertexChannelBindings&, int, int, int, int, int, int, std::uint32_t) override
	{
		view = GetGfxDevice().GetViewMatrix();
		world = GetGfxDevice().GetWorldMatrix();
		++draws;
	}
	void DrawWithIndices(const VertexChannelBindings&, const std::uint16_t*, int, int, int, int, int, int, std::uint32_t) override {}
	void RecreateBuffers() override {}
	bool LockVertices(VertexSourceData&) override { return false; }
	void UnlockVertices() override {}
	bool IsBufferLost() const override { return false; }
	int GetDeviceMemorySize() const override { return 0; }
	void ReleaseBuffers() override {}

	Matrix4x4f view, world;
	int draws = 0;
};

// Both sub-meshes share one range and one vertex buffer, so the number of recorded draws is the
// number of sub-meshes drawn. The buffer is held by reference and must outlive the mesh.
class TwoSubMeshes : public DrawableMesh
{
public:
	explicit TwoSubMeshes(VBO& buffer) : vbo(buffer) {}
	VBO* GetVertexBufferForChannels(const VertexChannelBindings&, std::uint32_t& missing) override
	{
		// Zero reports that the buffer has every channel the bindings ask for.
		missing = 0;
		return &vbo;
	}
	int GetSubMeshCount() const override { return 2; }
	const SubMeshRange& GetSubMesh(int) const override { return range; }
	std::uint32_t GetVertexBufferChannelMask() const override { return 1; }
	VBO& vbo;
	SubMeshRange range = { 0, 3, 0, 1, 0, 3 };
};

// Three translations tell the sources apart: -5 is the device's own view, -10 the camera's view
// and (1, 2, 3) the object. The draw must see -10 and the object, and afterwards the device must
// hold -5 and the identity again. Elements 12 to 14 of a matrix hold the translation, so 13 is y
// and 14 is z.
TEST_P(TextureGL, DrawMeshNowUsesTheCameraAndRestoresTheMatrices)
{
	MatrixProbeVBO vbo;
	TwoSubMeshes mesh(vbo);
	Matrix4x4f view, object;
	view.SetTranslate(Vector3f(0, 0, -5));
	object.SetTranslate(Vector3f(1, 2, 3));
	Device().SetViewMatrix(view.m_Data);
	Device().SetWorldMatrix(Matrix4x4f::identity.m_Data);
	// Returning true tells the caller that there is a current camera and that the matrix has been
	// filled in.
	SetCurrentCameraMatrixHook([](Matrix4x4f& worldToCamera) {
		worldToCamera.SetTranslate(Vector3f(0, 0, -10));
		return true;
	});
	// Sub-mesh -1 asks for the whole mesh, hence the two draws counted below.
	DrawMeshNowWithMatrix(MakeDirectBindings(kVertexChannelMaskPosition), mesh, object, -1);
	// The hook is global, so it is removed before later tests can see this camera.
	SetCurrentCameraMatrixHook(nullptr);
	EXPECT_EQ(2, vbo.draws);
	EXPECT_FLOAT_EQ(-10.0f, vbo.view.m_Data[14]);
	EXPECT_FLOAT_EQ(2.0f, vbo.world.m_Data[13]);
	EXPECT_FLOAT_EQ(-5.0f, Device().GetViewMatrix().m_Data[14]);
	EXPECT_FLOAT_EQ(0.0f, Device().GetWorldMatrix().m_Data[13]);
}

INSTANTIATE_TEST_SUITE_P(Devices, TextureGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

} // namespace
