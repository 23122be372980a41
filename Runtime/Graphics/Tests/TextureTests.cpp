// Textures, the temporary render-texture pool, lightmap settings, the screen
// manager and heightmaps, without a graphics device.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Heightmap.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Texture, Texture2D, Cubemap, RenderTexture, LightmapSettings>());

namespace
{
// Pokes the stored header fields to make corrupt data.
class TestTexture2D : public Texture2D
{
public:
	using Texture2D::Texture2D;
	// Changes the header alone and leaves the pixel block as allocated, so what is written
	// afterwards describes data it does not hold.
	void SetStoredHeader(int width, int height, int completeImageSize, int imageCount, bool mipMap)
	{
		m_Width = width;
		m_Height = height;
		m_CompleteImageSize = completeImageSize;
		m_ImageCount = imageCount;
		m_MipMap = mipMap;
	}
};

// Gives the object an ID and default fields but no post-load step. The caller has to destroy it,
// which most tests leave to ScopedObject.
template<class T = Texture2D>
T* NewTexture()
{
	T* texture = AllocateRuntimeInstanceID(NewObject<T>(kMemTexture));
	texture->Reset();
	return texture;
}

// Runs the object's own write transfer into memory. CompleteWriting must come before the return,
// as the byte vector is finished only then.
std::vector<UInt8> Write(Object& object)
{
	std::vector<UInt8> bytes;
	MemoryCacheWriter cacher(bytes, 64);
	BinaryWriteTransfer transfer;
	transfer.SetupWrite(cacher);
	object.TransferWrite(transfer);
	transfer.CompleteWriting();
	return bytes;
}

// True when the whole stream was read without a reader error. With a stored
// type tree the reader finds each field through it.
bool Read(const std::vector<UInt8>& bytes, Object& object, const TypeTree* storedTree = nullptr)
{
	MemoryCacheReader cacher(bytes.data(), bytes.size(), 16);
	BinaryReadTransfer transfer;
	transfer.SetupRead(cacher, 0, bytes.size());
	if (storedTree)
		transfer.SetStoredTypeTree(*storedTree);
	object.TransferRead(transfer);
	// Having no error is not enough: a field skipped or read twice would leave the position
	// somewhere other than the end, so the byte count is compared too. Both are asked for before
	// EndRead closes the transfer.
	const bool ok = !transfer.HasError() && transfer.GetBytesRead() == bytes.size();
	transfer.EndRead();
	return ok;
}

// Covers the block of all images. Because 7 is odd, the bytes repeat only after 256 steps, so data
// shifted by a few bytes does not compare equal: index 0 gives 3, index 36 gives 255 and index 37
// wraps to 6.
void FillPattern(Texture2D& texture)
{
	uint8_t* data = texture.GetRawImageData(0);
	const size_t size = (size_t)texture.GetCompleteImageSize() * texture.GetImageCount();
	for (size_t i = 0; i < size; ++i)
		data[i] = (uint8_t)(i * 7 + 3);
}

TEST(Texture2DAllocation, SizeFormatAndLimitChecks)
{
	struct Case
	{
		int width, height, format, images;
		bool ok;
		const char* message;
	};
	// The limit of 10000 is itself allowed, and an empty 0 x 0 image is a valid allocation. A null
	// message means that no error may be logged, whether the call succeeds or not. In the last row
	// one image takes 1,600,000,000 bytes, which still fits in 32 bits; the factor of 30 is what
	// overflows.
	const Case cases[] = {
		{ 10000, 1, kTexFormatAlpha8, 1, true, nullptr },
		{ 10001, 1, kTexFormatAlpha8, 1, false, "Texture has out of range widht / height" },
		{ 4, -1, kTexFormatAlpha8, 1, false, "Texture has out of range widht / height" },
		{ 4, 4, 25, 1, false, "TextureFormat is invalid!" },
		{ 4, 4, 0, 1, false, "TextureFormat is invalid!" },
		{ 0, 0, kTexFormatRGBA32, 1, true, nullptr },
		{ 4, 4, kTexFormatRGBA32, -1, false, nullptr },
		// 10000 x 10000 x 16 bytes x 30 images overflows 32 bits: refused without a message.
		{ 10000, 10000, kTexFormatARGBFloat, 30, false, nullptr },
	};
	for (const Case& c : cases)
	{
		ScopedObject<Texture2D> texture(NewTexture());
		LogCapture log;
		EXPECT_EQ(c.ok, texture->AllocateImage(c.width, c.height, c.format, 0, c.images)) << c.width << "x" << c.height << " format " << c.format;
		if (c.message)
			EXPECT_TRUE(log.Contains(c.message)) << c.message;
		else
			EXPECT_EQ(0u, log.Count(kError));
		// A refused call must leave no pixel block behind, while the accepted 0 x 0 image still
		// counts as having data.
		EXPECT_EQ(c.ok, texture->HasImageData());
	}
}

TEST(Texture2DAllocation, MemoryLimitIsCheckedBeforeAllocating)
{
	// The limit is static and shared by all textures, so it is saved here and put back at the end
	// for the tests that follow.
	const size_t previous = Texture2D::GetMaxImageDataSize();
	// One byte less than a 64 x 64 RGBA32 image: 16383 against 16384. That image is refused, while
	// 63 x 64 needs 16128 bytes and fits.
	Texture2D::SetMaxImageDataSize(64 * 64 * 4 - 1);
	{
		ScopedObject<Texture2D> texture(NewTexture());
		LogCapture log;
		EXPECT_FALSE(texture->AllocateImage(64, 64, kTexFormatRGBA32, 0, 1));
		EXPECT_EQ(1u, log.Count(kError));
		EXPECT_TRUE(texture->AllocateImage(63, 64, kTexFormatRGBA32, 0, 1));
	}
	Texture2D::SetMaxImageDataSize(previous);
}

TEST(Texture2DAllocation, NonPowerOfTwoDeviceSizes)
{
	ScopedObject<Texture2D> texture(NewTexture());
	ASSERT_TRUE(texture->AllocateImage(100, 60, kTexFormatRGBA32, 0, 1));
	// The device size rounds each side up to a power of two, 100 to 128 and 60 to 64. Texel sizes
	// follow the device size, not the data size.
	EXPECT_EQ(128, texture->GetGLWidth());
	EXPECT_EQ(64, texture->GetGLHeight());
	EXPECT_FLOAT_EQ(1.0f / 128, texture->GetTexelSizeX());
	EXPECT_FLOAT_EQ(1.0f / 64, texture->GetTexelSizeY());
	EXPECT_FALSE(texture->IsPowerOfTwo());
	EXPECT_EQ(kTexDim2D, texture->GetDimension());
	// Without an upload the exact-pixel texture is the main one.
	EXPECT_EQ(texture->GetTextureID(), texture->GetUnscaledTextureID());

	// Allocating again replaces the first image. The mip chain runs down to a single texel: 4 x 4,
	// 2 x 2 and 1 x 1 at four bytes each.
	ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
	EXPECT_EQ(64 + 16 + 4, texture->GetCompleteImageSize());
	EXPECT_TRUE(texture->IsPowerOfTwo());
}

TEST(Texture2DTransfer, RoundTripKeepsFieldsAndPixels)
{
	ScopedObject<Texture2D> source(NewTexture());
	source->SetName("Bricks");
	// The chain is 4 x 2, 2 x 1 and 1 x 1, which makes 32 + 8 + 4 = 44 bytes. The sides differ, so
	// a width and height swapped on reading would be noticed.
	ASSERT_TRUE(source->AllocateImage(4, 2, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
	FillPattern(*source);
	source->GetSettings().m_FilterMode = kTexFilterTrilinear;
	source->GetSettings().m_WrapMode = kTexWrapClamp;
	source->GetSettings().m_MipBias = -0.5f;
	source->SetLightmapFormat(2);

	const std::vector<UInt8> bytes = Write(*source);
	ScopedObject<Texture2D> copy(NewTexture());
	ASSERT_TRUE(Read(bytes, *copy));
	EXPECT_STREQ("Bricks", copy->GetName());
	EXPECT_EQ(4, copy->GetDataWidth());
	EXPECT_EQ(2, copy->GetDataHeight());
	EXPECT_EQ(kTexFormatRGBA32, copy->GetTextureFormat());
	EXPECT_TRUE(copy->HasMipMap());
	EXPECT_EQ(1, copy->GetImageCount());
	EXPECT_EQ(source->GetCompleteImageSize(), copy->GetCompleteImageSize());
	EXPECT_EQ(kTexFilterTrilinear, copy->GetFilterMode());
	EXPECT_EQ(kTexWrapClamp, copy->GetWrapMode());
	EXPECT_FLOAT_EQ(-0.5f, copy->GetMipMapBias());
	EXPECT_EQ(2, copy->GetLightmapFormat());
	// The device width is not among the stored fields, so the reading side has to work it out from
	// the data width.
	EXPECT_EQ(4, copy->GetGLWidth());
	ASSERT_TRUE(copy->HasImageData());
	EXPECT_EQ(0, memcmp(source->GetRawImageData(0), copy->GetRawImageData(0), source->GetCompleteImageSize()));
	// Written again, the copy gives the same bytes.
	EXPECT_EQ(bytes, Write(*copy));

	// The same through the stored type tree.
	TypeTree tree;
	GenerateTypeTree(*source, tree);
	ScopedObject<Texture2D> viaTree(NewTexture());
	ASSERT_TRUE(Read(bytes, *viaTree, &tree));
	ASSERT_TRUE(viaTree->HasImageData());
	EXPECT_EQ(0, memcmp(source->GetRawImageData(0), viaTree->GetRawImageData(0), source->GetCompleteImageSize()));
}

// Pins the stored layout: the fields are written in this order, so moving, renaming or retyping
// one changes the data format and has to show up here.
TEST(Texture2DTransfer, TypeTreeFieldsInOrder)
{
	ScopedObject<Texture2D> texture(NewTexture());
	TypeTree tree;
	GenerateTypeTree(*texture, tree);
	EXPECT_EQ("Texture2D", tree.m_Type);
	std::string fields;
	for (const TypeTree& child : tree.m_Children)
		fields += child.m_Type + " " + child.m_Name + " " + std::to_string(child.m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag)) + "\n";
	EXPECT_EQ("string m_Name 1\n"
	          "int m_Width 16\n"
	          "int m_Height 16\n"
	          "int m_CompleteImageSize 16\n"
	          "int m_TextureFormat 1\n"
	          "bool m_MipMap 16\n"
	          "bool m_IsReadable 0\n"
	          "bool m_ReadAllowed 16\n"
	          "int m_ImageCount 16\n"
	          "int m_TextureDimension 1\n"
	          "GLTextureSettings m_TextureSettings 0\n"
	          "int m_LightmapFormat 0\n"
	          "int m_ColorSpace 0\n"
	          "TypelessData image data 1\n",
	          fields);
	// Child 10, counted from 0, is m_TextureSettings, whose own fields are checked next.
	const TypeTree& settings = *std::next(tree.m_Children.begin(), 10);
	std::string settingFields;
	for (const TypeTree& child : settings.m_Children)
		settingFields += child.m_Type + " " + child.m_Name + ";";
	EXPECT_EQ("int m_FilterMode;int m_Aniso;float m_MipBias;int m_WrapMode;", settingFields);
}

TEST(Texture2DTransfer, CorruptHeadersAreRefusedAndTheStreamStaysInStep)
{
	struct Case
	{
		const char* what;
		int width, height, completeImageSize, imageCount;
		bool mipMap;
	};
	// The stored block holds 4 x 2 RGBA32 without mip maps: 32 bytes.
	const Case cases[] = {
		{ "width larger than the data", 8, 2, 32, 1, false },
		{ "image size larger than the data", 4, 2, 64, 1, false },
		{ "more images than the data holds", 4, 2, 32, 2, false },
		{ "mip chain the data lacks", 4, 2, 32, 1, true },
		{ "negative image count", 4, 2, 32, -1, false },
		{ "width out of range", 20000, 2, 32, 1, false },
	};
	for (const Case& c : cases)
	{
		ScopedObject<TestTexture2D> source(NewTexture<TestTexture2D>());
		ASSERT_TRUE(source->AllocateImage(4, 2, kTexFormatRGBA32, 0, 1));
		FillPattern(*source);
		source->SetStoredHeader(c.width, c.height, c.completeImageSize, c.imageCount, c.mipMap);
		const std::vector<UInt8> bytes = Write(*source);

		TypeTree tree;
		GenerateTypeTree(*source, tree);
		// Reads the same bytes both ways, directly and with the fields looked up through the
		// stored type tree, since both must refuse the header.
		for (const TypeTree* stored : { (const TypeTree*)nullptr, (const TypeTree*)&tree })
		{
			ScopedObject<Texture2D> copy(NewTexture());
			LogCapture log;
			// Read still succeeds: the pixel bytes are consumed although they are not kept, so
			// whatever follows in a stream would be read from the right place. The refusal shows
			// as an empty texture of width 0 and a single error.
			EXPECT_TRUE(Read(bytes, *copy, stored)) << c.what;
			EXPECT_FALSE(copy->HasImageData()) << c.what;
			EXPECT_EQ(0, copy->GetDataWidth()) << c.what;
			EXPECT_EQ(1u, log.Count(kError)) << c.what;
		}
	}
}

TEST(Texture2DTransfer, EveryCorruptedHeaderByteLeavesAConsistentTexture)
{
	ScopedObject<Texture2D> source(NewTexture());
	source->SetName("T");
	ASSERT_TRUE(source->AllocateImage(4, 4, kTexFormatRGB24, Texture2D::kMipmapMask, 1));
	FillPattern(*source);
	const std::vector<UInt8> bytes = Write(*source);
	// The pixels are the last field, so everything before them is header: the name, the sizes, the
	// flags and the settings.
	const size_t headerBytes = bytes.size() - (size_t)source->GetCompleteImageSize();
	// Zero, one, the largest and smallest signed byte and all bits set; put into the top byte of
	// an integer they give huge and negative values as well.
	const UInt8 values[] = { 0x00, 0x01, 0x7F, 0x80, 0xFF };
	for (size_t i = 0; i < headerBytes; ++i)
		for (UInt8 value : values)
		{
			std::vector<UInt8> corrupt = bytes;
			corrupt[i] = value;
			ScopedObject<Texture2D> copy(NewTexture());
			LogCapture log;
			// The result is ignored on purpose. A damaged length may make the whole read fail
			// while a damaged filter mode may not, and either is fine as long as the texture
			// agrees with itself.
			Read(corrupt, *copy);
			// Refused data has nothing left to compare.
			if (!copy->HasImageData())
				continue;
			// Whatever was accepted describes exactly the block it holds.
			const int expected = copy->HasMipMap()
				? ComputeTextureSizeWithMips(copy->GetDataWidth(), copy->GetDataHeight(), copy->GetTextureFormat())
				: ComputeTextureSurfaceSize(copy->GetDataWidth(), copy->GetDataHeight(), copy->GetTextureFormat(), 1);
			EXPECT_EQ(expected, copy->GetCompleteImageSize()) << "byte " << i << " = " << (int)value;
			EXPECT_TRUE(IsValidTextureFormat(copy->GetTextureFormat()));
			EXPECT_LE(copy->GetDataWidth(), 10000);
			EXPECT_GE(copy->GetDataWidth(), 0);
		}
}

TEST(Texture2DTransfer, TruncatedStreamIsRefused)
{
	ScopedObject<Texture2D> source(NewTexture());
	ASSERT_TRUE(source->AllocateImage(8, 8, kTexFormatRGBA32, 0, 1));
	std::vector<UInt8> bytes = Write(*source);
	// The image takes 8 x 8 x 4 = 256 bytes at the end of the stream, so losing 40 cuts into the
	// pixels and leaves the header whole.
	bytes.resize(bytes.size() - 40);
	ScopedObject<Texture2D> copy(NewTexture());
	LogCapture log;
	// Unlike a corrupt header, missing bytes make the read itself fail, and no partly filled image
	// may remain.
	EXPECT_FALSE(Read(bytes, *copy));
	EXPECT_FALSE(copy->HasImageData());
}

TEST(Texture2DPixels, SetPixelWritesTheImageWithWrapMode)
{
	ScopedObject<Texture2D> texture(NewTexture());
	ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
	memset(texture->GetRawImageData(0), 0, 64);
	texture->SetPixel(0, 1, 2, ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
	// Row 2, column 1 of a four-wide image is texel 9, which starts at byte 36.
	const uint8_t* p = texture->GetRawImageData(0) + (2 * 4 + 1) * 4;
	EXPECT_EQ(255, p[0]);
	// 0.5 x 255 is 127.5, which rounds up to 128.
	EXPECT_EQ(128, p[1]);
	EXPECT_EQ(0, p[2]);
	EXPECT_EQ(255, p[3]);

	// Repeat wraps x = 5 onto column 1; clamp puts x = 9 onto column 3.
	texture->SetPixel(0, 5, 0, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
	// Byte 2 of a texel is blue, the channel just written; the clamp check further down looks at
	// byte 1, green. The different colours keep the two writes apart.
	EXPECT_EQ(255, texture->GetRawImageData(0)[1 * 4 + 2]);
	texture->GetSettings().m_WrapMode = kTexWrapClamp;
	texture->SetPixel(0, 9, 0, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_EQ(255, texture->GetRawImageData(0)[3 * 4 + 1]);
}

TEST(Texture2DPixels, SetPixelReportsBadImagesAndFormats)
{
	ScopedObject<Texture2D> texture(NewTexture());
	ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
	{
		LogCapture log;
		// The texture has one image, so index 1 is the first bad one and the message gives the
		// valid range as 0 - 0.
		texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
		EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
	}
	// DXT1 stores compressed blocks of texels, so there is no single texel for SetPixel to write.
	ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatDXT1, 0, 1));
	{
		LogCapture log;
		texture->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
		EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
	}
}

TEST(Texture2DPixels, CheckReadableNamesTheReason)
{
	ScopedObject<Texture2D> texture(NewTexture());
	texture->SetName("Logo");
	{
		LogCapture log;
		EXPECT_FALSE(texture->CheckReadable());
		EXPECT_TRUE(log.Contains("Texture 'Logo' has no data"));
	}
	// The texture still has no data, but now the message names the readable flag: that reason is
	// reported ahead of missing data.
	texture->SetIsReadable(false);
	{
		LogCapture log;
		EXPECT_FALSE(texture->CheckReadable());
		EXPECT_TRUE(log.Contains("Texture 'Logo' is not readable, the texture memory can not be accessed from scripts. You can make the texture readable in the Texture Import Settings."));
	}
	{
		LogCapture log;
		// Apply fails as well, since it has no accessible pixels to upload.
		EXPECT_FALSE(texture->Apply(true, false));
	}
}

TEST(Texture2DPixels, ExtractImageScalesOrPadsAndMipMapsAverage)
{
	ScopedObject<Texture2D> texture(NewTexture());
	ASSERT_TRUE(texture->AllocateImage(2, 2, kTexFormatRGBA32, Texture2D::kMipmapMask, 1));
	// The four texels average to red (0 + 100 + 0 + 100) / 4 = 50, green (0 + 0 + 200 + 200) / 4 =
	// 100 and blue 40 / 4 = 10.
	const uint8_t pixels[16] = { 0, 0, 0, 255, 100, 0, 0, 255, 0, 200, 0, 255, 100, 200, 40, 255 };
	memcpy(texture->GetRawImageData(0), pixels, 16);
	texture->RebuildMipMaps();
	// Level 0 takes 2 x 2 x 4 = 16 bytes and level 1 follows directly. The checks allow a
	// difference of 1 for rounding.
	const uint8_t* level1 = texture->GetRawImageData(0) + 16;
	EXPECT_NEAR(50, level1[0], 1);
	EXPECT_NEAR(100, level1[1], 1);
	EXPECT_NEAR(10, level1[2], 1);

	// Without scaling: copied, then the last column and row repeated.
	Image padded(4, 4, kTexFormatRGBA32);
	ASSERT_TRUE(texture->ExtractImageInternal(padded, false, 0));
	// Each probe lies outside the 2 x 2 source. Column 3 of row 0 repeats the right texel of row 0
	// (red 100), column 3 of row 3 the last texel (blue 40), and column 0 of row 3 the left texel
	// of row 1 (green 200).
	EXPECT_EQ(100, padded.GetRowPtr(0)[3 * 4 + 0]);
	EXPECT_EQ(40, padded.GetRowPtr(3)[3 * 4 + 2]);
	EXPECT_EQ(200, padded.GetRowPtr(3)[0 * 4 + 1]);
	{
		LogCapture log;
		ScopedObject<Texture2D> empty(NewTexture());
		EXPECT_FALSE(empty->ExtractImageInternal(padded, true, 0));
		EXPECT_TRUE(log.Contains("Texture is not accessible."));
	}
}

TEST(Texture2DImages, PNGBytesDecodeIntoTheTexture)
{
	// Red depends on x alone and green on y alone, so rows and columns that were swapped or
	// flipped on the way through PNG would show up.
	Image image(3, 2, kTexFormatRGBA32);
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
		{
			uint8_t* p = image.GetRowPtr(y) + x * 4;
			p[0] = (uint8_t)(x * 80);
			p[1] = (uint8_t)(y * 200);
			p[2] = 30;
			p[3] = 255;
		}
	dynamic_array<uint8_t> png;
	ASSERT_TRUE(EncodeImagePNG(image, png));

	ScopedObject<Texture2D> texture(NewTexture());
	ASSERT_TRUE(LoadMemoryImageIntoTexture(*texture, png.data(), png.size(), false, false));
	ASSERT_EQ(3, texture->GetDataWidth());
	ASSERT_EQ(2, texture->GetDataHeight());
	// The image went in as RGBA32 but decodes to ARGB32, so the channels read below sit one byte
	// later than those written above.
	ASSERT_EQ(kTexFormatARGB32, texture->GetTextureFormat());
	ImageView view;
	ASSERT_TRUE(texture->GetImageReference(view, 0, 0));
	for (int y = 0; y < 2; ++y)
		for (int x = 0; x < 3; ++x)
		{
			const uint8_t* p = view.GetRowPtr(y) + x * 4; // alpha, red, green, blue
			EXPECT_EQ(255, p[0]);
			EXPECT_EQ(x * 80, p[1]);
			EXPECT_EQ(y * 200, p[2]);
			EXPECT_EQ(30, p[3]);
		}
}

TEST(Texture2DImages, NonImageBytesGiveFalseAndTheErrorImage)
{
	// The second input begins with the PNG signature, so looking at the first bytes is not enough
	// to refuse it; the decoder has to fail on what follows.
	const char* inputs[] = { "this is not an image at all", "\x89PNG\r\n\x1a\n truncated", "" };
	for (const char* input : inputs)
	{
		ScopedObject<Texture2D> texture(NewTexture());
		EXPECT_FALSE(LoadMemoryImageIntoTexture(*texture, input, strlen(input), false, false)) << input;
		// A failed load does not leave the texture empty: it gets an 8-wide RGB24 picture that
		// makes the failure visible on screen.
		ASSERT_EQ(8, texture->GetDataWidth());
		ASSERT_EQ(kTexFormatRGB24, texture->GetTextureFormat());
		ImageView view;
		ASSERT_TRUE(texture->GetImageReference(view, 0, 0));
		// Three bytes a texel, so this is column 3. It is red in row 0 and, as the green channel
		// shows further down, white in row 2.
		const uint8_t* red = view.GetRowPtr(0) + 3 * 3;
		EXPECT_EQ(255, red[0]);
		EXPECT_EQ(0, red[1]);
		const uint8_t* white = view.GetRowPtr(2) + 3 * 3;
		EXPECT_EQ(255, white[1]);
	}
}

TEST(Texture2DUploadQueue, DestroyedTexturesLeaveTheQueue)
{
	Texture2D* texture = NewTexture();
	ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
	texture->PostLoadThreaded();
	EXPECT_EQ(1, GetQueuedTextureCount());
	// The queue refers to textures that may be destroyed before the upload, so destruction has to
	// take the entry out. The last call would otherwise work on a deleted texture.
	DestroySingleObject(texture);
	EXPECT_EQ(0, GetQueuedTextureCount());
	UploadQueuedTextures();
}

TEST(Texture2DUploadQueue, LoadingThreadQueuesWhileTheMainThreadDrains)
{
	std::vector<Texture2D*> textures;
	// The textures are made on the main thread before the loader starts, so the threads share only
	// the upload queue and the finished images.
	for (int i = 0; i < 40; ++i)
	{
		textures.push_back(NewTexture());
		ASSERT_TRUE(textures.back()->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
	}
	Thread loader;
	ASSERT_TRUE(loader.Run([](void* data) -> void* {
		for (Texture2D* texture : *static_cast<std::vector<Texture2D*>*>(data))
			texture->PostLoadThreaded();
		return nullptr;
	}, &textures));
	// Drains while the other thread is still adding, which is the overlap this test is about.
	while (loader.IsRunning())
		UploadQueuedTextures();
	loader.WaitForExit();
	// The loader may queue more textures between the last pass of the loop and its exit, so one
	// drain after WaitForExit is needed before the queue can be expected to be empty.
	UploadQueuedTextures();
	EXPECT_EQ(0, GetQueuedTextureCount());
	for (Texture2D* texture : textures)
		DestroySingleObject(texture);
}

TEST(CubemapAndVolume, AllocationRules)
{
	ScopedObject<Cubemap> cube(NewTexture<Cubemap>());
	{
		LogCapture log;
		// This size has powers of two on both sides but is not square; the next one is square but
		// 48 is no power of two. Each rule is therefore seen failing alone.
		EXPECT_FALSE(cube->AllocateImage(64, 32, kTexFormatRGBA32, 0));
		EXPECT_TRUE(log.Contains("Cubemap faces must be square"));
	}
	{
		LogCapture log;
		EXPECT_FALSE(cube->AllocateImage(48, 48, kTexFormatRGBA32, 0));
		EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
	}
	ASSERT_TRUE(cube->AllocateImage(64, 64, kTexFormatRGBA32, 0));
	EXPECT_EQ(6, cube->GetImageCount());
	// One face without mip maps: 64 x 64 x 4 = 16384. The size does not include the other five.
	EXPECT_EQ(16384, cube->GetCompleteImageSize());
	EXPECT_EQ(kTexDimCUBE, cube->GetDimension());
	// Faces are images: the sixth face is 5 x 16384 bytes in.
	EXPECT_EQ(cube->GetRawImageData(0) + 5 * 16384, cube->GetRawImageData(5));

	ScopedObject<Texture3D> volume(NewTexture<Texture3D>());
	{
		LogCapture log;
		// The faces are fine here; the depth of 3 is what fails, so the power-of-two rule covers
		// the third dimension as well.
		EXPECT_FALSE(volume->AllocateImage(4, 4, kTexFormatAlpha8, 0, 3));
		EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
	}
	ASSERT_TRUE(volume->AllocateImage(4, 4, kTexFormatAlpha8, 0, 16));
	// The slices of a volume are stored as images, so the image count passed in comes back as the
	// depth.
	EXPECT_EQ(16, volume->GetDepth());
	EXPECT_EQ(kTexDim3D, volume->GetDimension());
}

TEST(CubemapAndVolume, CubemapRoundTripKeepsSixFaces)
{
	ScopedObject<Cubemap> cube(NewTexture<Cubemap>());
	ASSERT_TRUE(cube->AllocateImage(4, 4, kTexFormatRGB24, 0));
	// Fills the faces with 0, 40, 80, 120, 160 and 200, so a face that was lost or stored at the
	// wrong place is recognised by its value.
	for (int face = 0; face < 6; ++face)
		memset(cube->GetRawImageData(face), face * 40, cube->GetCompleteImageSize());
	ScopedObject<Cubemap> copy(NewTexture<Cubemap>());
	ASSERT_TRUE(Read(Write(*cube), *copy));
	ASSERT_EQ(6, copy->GetImageCount());
	for (int face = 0; face < 6; ++face)
		EXPECT_EQ(face * 40, copy->GetRawImageData(face)[5]) << face;
}

// googletest builds a new fixture for each test, so a pool never holds textures from another test.
class TemporaryPool : public ::testing::Test
{
protected:
	RenderBufferManager pool;
};

TEST_F(TemporaryPool, ReusesWithinFifteenFramesAndFreesAfter)
{
	RenderTexture* first = pool.GetTemporary(64, 32, kDepthFormat16, kRTFormatARGB32, false, false, RenderBufferManager::kRWLinear);
	ASSERT_NE(nullptr, first);
	EXPECT_STREQ("TempBuffer 1", first->GetName());
	EXPECT_EQ(kDontSave, first->GetHideFlags());
	// The ID is kept because the pointer must not be used once the pool may have destroyed the
	// texture; FindLoadedObject answers null for an ID that is gone.
	const int id = first->GetInstanceID();
	pool.ReleaseTemporary(first);
	// Fifteen sweeps are still within the limit, so the same object comes back. Taking it starts
	// the count afresh, otherwise it would not survive the next fifteen.
	for (int frame = 0; frame < 15; ++frame)
		pool.SweepUnused();
	RenderTexture* again = pool.GetTemporary(64, 32, kDepthFormat16, kRTFormatARGB32, false, false, RenderBufferManager::kRWLinear);
	EXPECT_EQ(first, again);
	EXPECT_EQ(kTexWrapClamp, again->GetWrapMode());

	pool.ReleaseTemporary(again);
	for (int frame = 0; frame < 15; ++frame)
		pool.SweepUnused();
	EXPECT_NE(nullptr, Object::FindLoadedObject(id));
	// The sixteenth sweep after the release is the one that destroys the texture.
	pool.SweepUnused();
	EXPECT_EQ(nullptr, Object::FindLoadedObject(id));
	EXPECT_EQ(0, pool.GetFreeCount());
}

TEST_F(TemporaryPool, OnlyMatchingTexturesAreReused)
{
	RenderTexture* a = pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, false, false, 1);
	pool.ReleaseTemporary(a);
	struct Request
	{
		int width, height, depth, format;
	};
	// Each request differs from the first texture in one property: width, height, depth format or
	// colour format. One match too loose would hand out the wrong texture.
	const Request different[] = { { 32, 64, kDepthFormat24, kRTFormatARGB32 }, { 64, 32, kDepthFormat24, kRTFormatARGB32 },
		{ 64, 64, kDepthFormat16, kRTFormatARGB32 }, { 64, 64, kDepthFormat24, kRTFormatRGB565 } };
	for (const Request& r : different)
	{
		RenderTexture* other = pool.GetTemporary(r.width, r.height, r.depth, r.format, false, false, 1);
		EXPECT_NE(a, other);
		// Given back so that the free list holds several candidates when the original request is
		// repeated below.
		pool.ReleaseTemporary(other);
	}
	EXPECT_EQ(a, pool.GetTemporary(64, 64, kDepthFormat24, kRTFormatARGB32, false, false, 1));

	// In gamma space an sRGB request is served by the same texture again.
	ASSERT_EQ(0, GetActiveColorSpace());
	RenderTexture* srgb = pool.GetTemporary(8, 8, 0, kRTFormatARGB32, false, false, RenderBufferManager::kRWsRGB);
	pool.ReleaseTemporary(srgb);
	EXPECT_EQ(srgb, pool.GetTemporary(8, 8, 0, kRTFormatARGB32, false, false, RenderBufferManager::kRWsRGB));
}

TEST_F(TemporaryPool, SecondReleaseIsReported)
{
	RenderTexture* texture = pool.GetTemporary(16, 16, 0, kRTFormatARGB32, false, true, 1);
	pool.ReleaseTemporary(texture);
	LogCapture log;
	// The texture is already in the free list. Adding it a second time would let two callers get
	// the same texture, so the pool logs an error that carries its ID and keeps the count at 1.
	pool.ReleaseTemporary(texture);
	ASSERT_EQ(1u, log.Size());
	EXPECT_EQ("Attempting to release RenderTexture that were not gotten as a temp buffer", log.Entries()[0].message);
	EXPECT_EQ(texture->GetInstanceID(), log.Entries()[0].instanceID);
	EXPECT_EQ(1, pool.GetFreeCount());
	// Null is accepted and needs no check by the caller.
	pool.ReleaseTemporary(nullptr);
}

TEST_F(TemporaryPool, SizeFromCameraAndCubeRules)
{
	// No current camera: a size of -1 cannot be resolved.
	EXPECT_EQ(nullptr, pool.GetTemporary(-1, -1, 0, kRTFormatARGB32, false, false, 0));
	// Three cube requests that are refused: a zero width, a side of 48 that is no power of two,
	// and sides that differ.
	EXPECT_EQ(nullptr, pool.GetTemporary(0, 64, 0, kRTFormatARGB32, true, false, 0));
	EXPECT_EQ(nullptr, pool.GetTemporary(48, 48, 0, kRTFormatARGB32, true, false, 0));
	EXPECT_EQ(nullptr, pool.GetTemporary(64, 32, 0, kRTFormatARGB32, true, false, 0));

	// The other hook stays null; only the camera rectangle is needed to work out a size of -1.
	RenderTargetHooks hooks = {};
	hooks.getCurrentCameraPixelRect = [](Rectf& rect) { rect = Rectf(0, 0, 99.6f, 40.2f); return true; };
	SetRenderTargetHooks(hooks);
	RenderTexture* texture = pool.GetTemporary(-1, -1, 0, kRTFormatARGB32, false, false, 0);
	// Hooks are global, so the fake camera is removed before the results are checked, and a failed
	// check cannot leave it behind.
	SetRenderTargetHooks(RenderTargetHooks());
	ASSERT_NE(nullptr, texture);
	// The rectangle is rounded to the nearest pixel: 99.6 becomes 100 and 40.2 becomes 40.
	EXPECT_EQ(100, texture->GetWidth());
	EXPECT_EQ(40, texture->GetHeight());
	RenderTexture* cube = pool.GetTemporary(64, 64, 0, kRTFormatARGB32, true, false, 0);
	ASSERT_NE(nullptr, cube);
	EXPECT_EQ(kTexDimCUBE, cube->GetDimension());
}

TEST_F(TemporaryPool, CleanupDestroysTakenAndFreeTextures)
{
	RenderTexture* a = pool.GetTemporary(16, 16, 0, kRTFormatARGB32, false, false, 1);
	RenderTexture* b = pool.GetTemporary(16, 16, 0, kRTFormatARGB32, false, false, 1);
	// IDs are taken before Cleanup, as both pointers are dead afterwards.
	const int ida = a->GetInstanceID(), idb = b->GetInstanceID();
	// One texture is free and the other still taken when Cleanup runs, so both lists are covered.
	pool.ReleaseTemporary(a);
	pool.Cleanup();
	EXPECT_EQ(nullptr, Object::FindLoadedObject(ida));
	EXPECT_EQ(nullptr, Object::FindLoadedObject(idb));
	EXPECT_EQ(0, pool.GetTakenCount());
}

TEST(RenderTextureFields, PostLoadRepairsAndMemorySize)
{
	ScopedObject<RenderTexture> texture(NewTexture<RenderTexture>());
	texture->SetWidth(0);
	texture->SetHeight(100);
	texture->SetCubemap(true);
	// The setters store what they are given; the post-load step makes it usable. The width 0 is
	// raised to 1, and since a cube needs equal sides the height of 100 is then replaced by that
	// 1.
	texture->PostLoad(kPostLoadCreated);
	EXPECT_EQ(1, texture->GetWidth());
	EXPECT_EQ(1, texture->GetHeight()); // a cube takes the width
	EXPECT_EQ(kTexWrapClamp, texture->GetWrapMode());

	// Colour and depth take four bytes a pixel each: 16384 + 16384 = 32768.
	EXPECT_EQ(64 * 64 * 4 + 64 * 64 * 4, ComputeRenderTextureMemorySize(64, 64, kRTFormatARGB32, kDepthFormat24, false, false));
	// The colour counts six faces but the depth just one: 98304 + 8192 = 106496.
	EXPECT_EQ(64 * 64 * 4 * 6 + 64 * 64 * 2, ComputeRenderTextureMemorySize(64, 64, kRTFormatARGB32, kDepthFormat16, true, false));
	// Mip maps add a third to the colour: 2048 x 4 / 3 = 2730 in whole bytes.
	EXPECT_EQ(32 * 32 * 2 * 4 / 3, ComputeRenderTextureMemorySize(32, 32, kRTFormatRGB565, kDepthFormatNone, false, true));
}

TEST(RenderTextureFields, TransferRoundTrip)
{
	ScopedObject<RenderTexture> texture(NewTexture<RenderTexture>());
	// The texture has no surfaces yet, so the setters accept these changes.
	texture->SetWidth(320);
	texture->SetHeight(200);
	texture->SetColorFormat(kRTFormatRGB565);
	texture->SetDepthFormat(kDepthFormat16);
	texture->SetMipMap(true);
	ScopedObject<RenderTexture> copy(NewTexture<RenderTexture>());
	ASSERT_TRUE(Read(Write(*texture), *copy));
	EXPECT_EQ(320, copy->GetWidth());
	EXPECT_EQ(200, copy->GetHeight());
	EXPECT_EQ(kRTFormatRGB565, copy->GetColorFormat());
	EXPECT_EQ(kDepthFormat16, copy->GetDepthFormat());
	EXPECT_TRUE(copy->HasMipMap());
}

TEST(LightmapSettingsTests, AppendStopsAtTheLimit)
{
	ScopedObject<LightmapSettings> settings(CreateObjectFromCode<LightmapSettings>());
	settings->SetLightmaps(std::vector<LightmapData>(250));
	LogCapture log;
	// 250 + 10 would pass the limit of 254, so the first four are appended and the rest dropped;
	// the message states both numbers.
	settings->AppendLightmaps(std::vector<LightmapData>(10));
	EXPECT_TRUE(log.Contains("Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."));
	EXPECT_EQ(254u, settings->GetLightmaps().size());
	// Each lightmap fills three places in the texture table, whether its textures are set or not:
	// 254 x 3 = 762.
	EXPECT_EQ(254 * 3, settings->GetLightmapTextureCount());
	// A separate capture, so the check below cannot be met by the first message. The list is full
	// by now and nothing more is appended.
	LogCapture second;
	settings->AppendLightmaps(std::vector<LightmapData>(1));
	EXPECT_TRUE(second.Contains("Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."));
	EXPECT_EQ(254u, settings->GetLightmaps().size());
}

TEST(LightmapSettingsTests, TextureTableAndRoundTrip)
{
	ScopedObject<Texture2D> lightmap(NewTexture());
	ScopedObject<LightmapSettings> settings(CreateObjectFromCode<LightmapSettings>());
	std::vector<LightmapData> data(2);
	// Entry 0 has only its main lightmap and entry 1 only its indirect one, so each sits at a
	// different offset within its group of three.
	data[0].m_Lightmap = PPtr<Texture2D>(lightmap.object);
	data[1].m_IndirectLightmap = PPtr<Texture2D>(lightmap.object);
	settings->SetLightmaps(data);
	settings->SetLightmapsMode(2);
	// Only the ID is stored and compared, so the ID of the lightmap serves as the reference here.
	settings->SetLightProbesInstanceID(lightmap->GetInstanceID());
	ASSERT_EQ(6, settings->GetLightmapTextureCount());
	const TextureID* ids = settings->GetLightmapTextures();
	// Entry n starts at n x 3, with the main lightmap first and the indirect one second. The
	// indirect lightmap of entry 1 is therefore at 1 x 3 + 1 = 4, and missing textures are 0.
	EXPECT_EQ(lightmap->GetTextureID(), ids[0]);
	EXPECT_EQ(0, ids[1]); // missing indirect lightmap
	EXPECT_EQ(0, ids[2]);
	EXPECT_EQ(0, ids[3]);
	EXPECT_EQ(lightmap->GetTextureID(), ids[4]);

	ScopedObject<LightmapSettings> copy(CreateObjectFromCode<LightmapSettings>());
	ASSERT_TRUE(Read(Write(*settings), *copy));
	// The post-load step follows the read, as it does for an object loaded from a file, before the
	// texture table is used.
	copy->PostLoad(kPostLoadFromFile);
	EXPECT_EQ(2, copy->GetLightmapsMode());
	EXPECT_EQ(lightmap->GetInstanceID(), copy->GetLightProbesInstanceID());
	ASSERT_EQ(2u, copy->GetLightmaps().size());
	EXPECT_EQ(lightmap->GetTextureID(), copy->GetLightmapTextures()[0]);

	// The light-probe reference is a field of its own, named as stored.
	TypeTree tree;
	GenerateTypeTree(*settings, tree);
	const TypeTree* probes = tree.FindChild("m_LightProbes");
	ASSERT_NE(nullptr, probes);
	// Held as a plain instance ID in memory but described as a typed reference in the stored data,
	// which has two fields of its own.
	EXPECT_EQ("PPtr<LightProbes>", probes->m_Type);
	EXPECT_EQ(2u, probes->GetChildCount());
	EXPECT_EQ("LightmapSettings", tree.m_Type);
}

TEST(HeightmapTests, SamplingTable)
{
	Heightmap map;
	// 3 x 2 grid stored column by column: (x, z) at x * 2 + z.
	ASSERT_TRUE(map.SetHeights(3, 2, { 0, 32766, 16383, -32766, 32766, 0 }));
	// A raw height of 32766 stands for the full y scale, so the samples are 0 and 100 in column 0,
	// 50 and -100 in column 1, 100 and 0 in column 2.
	map.SetScale(Vector3f(2.0f, 100.0f, 4.0f));
	struct Case
	{
		float u, v, expected;
	};
	// u and v run from 0 to 1 over the grid, so u = 0.375 is x = 0.75 between columns 0 and 1.
	// With z = 0.25 this gives 0 + 0.75 x 50 + 0.25 x (-100 - 50) = 0. The last row takes the
	// other triangle: 0 + 0.25 x (-100 - 100) + 0.75 x 100 = 25.
	const Case cases[] = {
		{ 0.0f, 0.0f, 0.0f },
		{ 0.0f, 1.0f, 100.0f },
		{ 1.0f, 1.0f, 0.0f },         // clamped neighbours give the corner sample
		{ 1.0f, 0.0f, 100.0f },
		{ 0.5f, 1.0f, -100.0f },
		{ 0.25f, 0.5f, -50.0f },      // on the diagonal: both triangles give -50
		{ 0.375f, 0.25f, 0.0f },       // fx 0.75 > fz 0.25: h00 + fx (h10 - h00) + fz (h11 - h10)
		{ 0.125f, 0.75f, 25.0f },      // fx 0.25 <= fz 0.75: h00 + fx (h11 - h01) + fz (h01 - h00)
	};
	for (const Case& c : cases)
		EXPECT_NEAR(c.expected, map.GetInterpolatedHeight(c.u, c.v), 1e-3f) << c.u << ", " << c.v;
	EXPECT_NEAR(-100.0f, map.GetHeight(1, 1), 1e-4f);
	// Indices outside the grid are clamped: z = -5 reads (1, 0), and 16383 / 32766 x 100 = 50.
	EXPECT_NEAR(50.0f, map.GetHeight(1, -5), 1e-2f);
	const Vector3f size = map.GetSize();
	// The size counts the gaps between samples, not the samples: (3 - 1) x 2 = 4 along x and (2 -
	// 1) x 4 = 4 along z.
	EXPECT_FLOAT_EQ(4.0f, size.x);
	EXPECT_FLOAT_EQ(100.0f, size.y);
	EXPECT_FLOAT_EQ(4.0f, size.z);
	// A 3 x 3 grid needs nine samples. The refusal also drops the old grid: the centre, which
	// would have been -25 before, now reads 0.
	EXPECT_FALSE(map.SetHeights(3, 3, { 1, 2 }));
	EXPECT_EQ(0.0f, map.GetInterpolatedHeight(0.5f, 0.5f));
}

// Takes the part of a platform subclass: it notes each resolution change and updates
// m_IsFullscreen, which the base class reads to decide whether a full-screen switch has anything
// to do.
class RecordingScreenManager : public ScreenManager
{
public:
	int SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
	{
		calls.push_back({ width, height, refreshRate });
		lastFullScreen = fullScreen;
		m_IsFullscreen = fullScreen;
		return 0;
	}
	std::vector<Resolution> calls;
	bool lastFullScreen = false;
};

TEST(ScreenManagerTests, RequestsApplyOnceAtTheNextUpdate)
{
	RecordingScreenManager screen;
	screen.Update();
	EXPECT_TRUE(screen.calls.empty());
	screen.RequestResolution(640, 480, true, 60);
	EXPECT_TRUE(screen.calls.empty());
	screen.Update();
	ASSERT_EQ(1u, screen.calls.size());
	EXPECT_EQ(640, screen.calls[0].width);
	EXPECT_EQ(60, screen.calls[0].refreshRate);
	EXPECT_TRUE(screen.lastFullScreen);
	// The first Update cleared the request, so another one must not apply it again.
	screen.Update();
	EXPECT_EQ(1u, screen.calls.size());

	// A full-screen switch reuses the stored size, so it is set here to differ from the 640 x 480
	// requested before; the 320 below shows where the size came from.
	screen.SetWidthHeight(320, 200);
	screen.RequestSetFullscreen(true); // already full screen: nothing to do
	screen.Update();
	EXPECT_EQ(1u, screen.calls.size());
	screen.RequestSetFullscreen(false);
	screen.Update();
	ASSERT_EQ(2u, screen.calls.size());
	EXPECT_EQ(320, screen.calls[1].width);

	// Works on single bits: 6 sets 4 and 2, and clearing 2 leaves 4.
	screen.EnableOrientationsFromScript(6, true);
	screen.EnableOrientationsFromScript(2, false);
	EXPECT_EQ(4, screen.GetAutorotationMask());
}

class FakeVideoTexture : public BaseVideoTexture
{
public:
	FakeVideoTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
	void UpdateFrame() override { ++frames; }
	int frames = 0;
};

TEST(VideoTextureTests, BufferSizesBorderAndUpdates)
{
	ScopedObject<FakeVideoTexture> video(NewTexture<FakeVideoTexture>());
	video->InitVideoMemory(640, 480);
	// The device texture takes the next powers of two, 1024 x 512. The buffer takes the frame plus
	// one column and one row, 641 x 481, which hold a copy of the edge. The UV scale is the used
	// share: 640 / 1024 = 0.625 and 480 / 512 = 0.9375.
	EXPECT_EQ(1024, video->GetGLWidth());
	EXPECT_EQ(512, video->GetGLHeight());
	EXPECT_EQ(641, video->GetPaddedWidth());
	EXPECT_EQ(481, video->GetPaddedHeight());
	EXPECT_FLOAT_EQ(0.625f, video->GetUVScaleX());
	EXPECT_FLOAT_EQ(0.9375f, video->GetUVScaleY());
	EXPECT_EQ(255u, video->GetImageBuffer()[0]); // opaque black until a frame arrives

	uint32_t* buffer = video->GetImageBuffer();
	// The last pixel of the frame itself, at column 639 of row 479; rows are 641 wide because of
	// the border.
	buffer[479 * 641 + 639] = 0x11223344;
	// The upload fills the border first. The corner at column 640 of row 480 gets the same value,
	// so both the column and the row are repeated.
	video->UploadTextureData();
	EXPECT_EQ(0x11223344u, buffer[479 * 641 + 640]); // last column repeated
	EXPECT_EQ(0x11223344u, buffer[480 * 641 + 640]); // and the last row

	// A frame that fills the device texture exactly has no room for a border and needs none.
	video->InitVideoMemory(512, 512);
	EXPECT_EQ(512, video->GetPaddedWidth());
	EXPECT_EQ(512, video->GetPaddedHeight());

	// Goes through the video textures and updates those that are playing; this one has not been
	// started, so its frame count stays 0.
	BaseVideoTexture::UpdateVideoTextures();
	EXPECT_EQ(0, video->frames);
	video->Play();
	BaseVideoTexture::UpdateVideoTextures();
	EXPECT_EQ(1, video->frames);
	BaseVideoTexture::PauseVideoTextures();
	EXPECT_FALSE(video->IsPlaying());
}

TEST(VideoTextureTests, YUVTablesFollowBT601)
{
	const YUVTables& t = GetYUVTables();
	// Luma 16 is the black level: 298 x 16 = 4768 cancels the offset and gives 0.
	EXPECT_EQ((298 * 16 - 4768) >> 8, t.luma[16]);
	EXPECT_EQ(0, t.luma[16]);
	// With V at 0 the red part is -52224 / 256 = -204.
	EXPECT_EQ((409 * 0 - 52224) >> 8, t.redFromV[0]);
	// Sums of luma and colour parts can leave the byte range on both sides; Clamp accepts such
	// values, turning -384 into 0 and 639 into 255, and leaves 200 as it is.
	EXPECT_EQ(0, t.Clamp(-384));
	EXPECT_EQ(200, t.Clamp(200));
	EXPECT_EQ(255, t.Clamp(639));
}

} // namespace

namespace
{
// Records the ranges a mesh draw asks its vertex buffer for.
class RecordingVBO : public VBO
{
public:
	void UploadVertexData(const VertexSourceData&) override {}
	void UploadIndexData(const IndexSourceData&) override {}
	// The byte offset of the first index tells which sub-mesh was drawn; the count and the missing
	// mask are kept for the latest draw.
	void DrawSubset(const VertexChannelBindings&, int firstIndexByte, int indexCount, int, int, int, int, std::uint32_t missing) override
	{
		draws.push_back(firstIndexByte);
		lastIndexCount = indexCount;
		lastMissing = missing;
	}
	void DrawWithIndices(const VertexChannelBindings&, const std::uint16_t*, int, int, int, int, int, int, std::uint32_t) override {}
	void RecreateBuffers() override {}
	bool LockVertices(VertexSourceData&) override { return false; }
	void UnlockVertices() override {}
	bool IsBufferLost() const override { return false; }
	int GetDeviceMemorySize() const override { return 0; }
	void ReleaseBuffers() override {}

	std::vector<int> draws;
	int lastIndexCount = 0;
	std::uint32_t lastMissing = 0;
};

// Offsets of 0, 600 and 1200 bytes and counts of 300, 301 and 302 make each sub-mesh recognisable
// in the recorded draws. The buffer may be null, to act as a mesh without vertex data.
class ThreeSubMeshes : public DrawableMesh
{
public:
	explicit ThreeSubMeshes(VBO* buffer) : vbo(buffer)
	{
		for (int i = 0; i < 3; ++i)
			ranges[i] = SubMeshRange{ i * 600, 300 + i, 0, 100, 0, 50 };
	}
	VBO* GetVertexBufferForChannels(const VertexChannelBindings&, std::uint32_t& missing) override
	{
		// An arbitrary mark, which must reach DrawSubset unchanged.
		missing = 8;
		return vbo;
	}
	int GetSubMeshCount() const override { return count; }
	const SubMeshRange& GetSubMesh(int index) const override { return ranges[index]; }
	std::uint32_t GetVertexBufferChannelMask() const override { return 3; }

	VBO* vbo;
	int count = 3;
	SubMeshRange ranges[3];
};

TEST(ImmediateMeshDrawingTests, SubMeshIndexIsLoweredToTheLast)
{
	RecordingVBO vbo;
	ThreeSubMeshes mesh(&vbo);
	const VertexChannelBindings bindings = MakeDirectBindings(kVertexChannelMaskPosition);
	// Index 7 is past the end and becomes 2, the last, at 2 x 600 = 1200. Index 1 is valid and is
	// drawn as asked, with 301 indices.
	DrawMeshSubMesh(bindings, mesh, 7);
	DrawMeshSubMesh(bindings, mesh, 1);
	ASSERT_EQ(2u, vbo.draws.size());
	EXPECT_EQ(1200, vbo.draws[0]);
	EXPECT_EQ(301, vbo.lastIndexCount);
	EXPECT_EQ(600, vbo.draws[1]);
	EXPECT_EQ(8u, vbo.lastMissing);

	// With no sub-meshes there is no last one to fall back to, so even index 0 must not draw; the
	// count stays at the two draws from above.
	mesh.count = 0; // no sub-meshes: nothing is drawn
	DrawMeshSubMesh(bindings, mesh, 0);
	EXPECT_EQ(2u, vbo.draws.size());
	ThreeSubMeshes empty(nullptr); // no vertex buffer: nothing is drawn
	DrawMeshSubMesh(bindings, empty, 0);
}
} // namespace
