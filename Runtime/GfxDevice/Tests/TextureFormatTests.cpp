/*
 * Checks the size arithmetic and classification of texture formats, then the sampling settings and
 * their global controls. The format tests compare plain calls with hand-worked numbers. The
 * settings tests change global state (anisotropy mode and limits, master texture limit, walk
 * hooks), so they put the defaults back before they end, and later tests rely on that.
 */
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextureFormat, SurfaceSizes)
{
	struct Case
	{
		int width, height, format, bytes;
	};
	// Block formats round each side up to whole blocks: 5x5 DXT1 takes 2x2 blocks of 8 bytes, 32
	// in all. The 1x1 PVRTC rows expect 32 bytes, so a tiny level still takes the format's minimum
	// size.
	const Case cases[] = {
		{ 1, 1, kTexFormatPVRTC_RGB4, 32 },
		{ 1, 1, kTexFormatPVRTC_RGB2, 32 },
		{ 1, 1, kTexFormatDXT1, 8 },
		{ 1, 1, kTexFormatETC_RGB4, 8 },
		{ 1, 1, kTexFormatDXT5, 16 },
		{ 5, 5, kTexFormatDXT1, 4 * 8 },
		{ 16, 16, kTexFormatPVRTC_RGBA2, 64 },
		{ 7, 3, kTexFormatATC_RGBA8, 2 * 16 },
		{ 3, 2, kTexFormatRGB24, 18 },
		{ 2, 2, kTexFormatARGBFloat, 64 },
		{ 4, 4, 38, 0 },
		{ 9, 5, 13, 16 * 8 * 4 / 8 }, // 8x8 blocks at 4 bits per pixel
		{ 3, 3, 19, 4 * 4 * 32 / 8 },
	};
	for (const Case& c : cases)
		EXPECT_EQ(ComputeTextureSurfaceSize(c.width, c.height, c.format), c.bytes) << c.format << " " << c.width << "x" << c.height;
	EXPECT_EQ(ComputeTextureSurfaceSize(4, 4, kTexFormatDXT1, 3), 24); // depth counts for block formats
}

TEST(TextureFormat, MipChains)
{
	EXPECT_EQ(ComputeTextureSizeWithMips(4, 4, kTexFormatRGBA32), 64 + 16 + 4);
	EXPECT_EQ(CalculateMipMapCount(256, 1, 1), 9);
	EXPECT_EQ(CalculateMipMapCount(1, 1, 1), 1);
	EXPECT_EQ(CalculateMipMapCount(5, 3, 1), 3);
	// The sides run 8x2, 4x1, 2x1, 1x1: a side that has reached 1 stays there.
	EXPECT_EQ(ComputeMipChainSize(8, 2, kTexFormatAlpha8, 4), 16 + 4 + 2 + 1);
	EXPECT_EQ(ComputeMipChainSize(0, 8, kTexFormatRGBA32, 3), 0);
	// Two halvings bring 256 to 64 and one brings 128 to 64; the side that needs more decides.
	EXPECT_EQ(MipLevelForSize(256, 128, 64, 64), 2);
	EXPECT_EQ(MipLevelForSize(100, 100, 200, 200), 0);
	EXPECT_EQ(MipLevelForSize(200, 50, 50, 50), 2); // sizes round up to powers of two first
}

TEST(TextureFormat, Classification)
{
	// The loop runs one past each end, so 0, the gap from 21 to 29 and 41 must all be refused.
	for (int f = 0; f <= 41; ++f)
	{
		const bool valid = (f >= 1 && f <= 20) || (f >= 30 && f <= 40);
		EXPECT_EQ(IsValidTextureFormat(f), valid) << f;
	}
	EXPECT_FALSE(IsCompressedTextureFormat(kTexFormatBGRA32));
	EXPECT_TRUE(IsCompressedTextureFormat(kTexFormatATC_RGBA8));
	EXPECT_TRUE(IsCompressedTextureFormat(40));
	EXPECT_FALSE(IsCompressedTextureFormat(kTexFormatAlpha16));
	EXPECT_EQ(GetBytesFromTextureFormat(kTexFormatBGRA32), 4);
	EXPECT_EQ(GetBytesFromTextureFormat(kTexFormatDXT1), 0);
	EXPECT_EQ(TextureRowBytes(10, kTexFormatRGB565), 20);
	EXPECT_TRUE(IsDepthRenderTextureFormat(kRTFormatDepth));
	EXPECT_TRUE(IsDepthRenderTextureFormat(kRTFormatShadowMap));
	EXPECT_FALSE(IsDepthRenderTextureFormat(kRTFormatARGB32));
}

TEST(TextureSettings, ValidationAndAnisotropy)
{
	GLTextureSettings s;
	EXPECT_EQ(s.m_FilterMode, kTexFilterBilinear);
	EXPECT_EQ(s.m_Aniso, 1);
	s.m_FilterMode = 7;
	s.m_WrapMode = -3;
	s.Validate();
	EXPECT_EQ(s.m_FilterMode, 2);
	EXPECT_EQ(s.m_WrapMode, 0);

	SetGlobalAnisotropicFiltering(kTexAnisoForceEnable);
	s.m_Aniso = 4;
	EXPECT_EQ(s.GetEffectiveAniso(), 9);
	// A level of 0 opts the texture out, even while the mode forces at least 9.
	s.m_Aniso = 0;
	EXPECT_EQ(s.GetEffectiveAniso(), 1);
	s.m_Aniso = 4;
	s.m_FilterMode = kTexFilterNearest;
	EXPECT_EQ(s.GetEffectiveAniso(), 1);
	SetGlobalAnisotropicFiltering(kTexAnisoEnable);
	s.m_FilterMode = kTexFilterTrilinear;
	s.m_Aniso = 40;
	EXPECT_EQ(s.GetEffectiveAniso(), 16);
}

// At file scope because the hooks are plain function pointers, and a lambda that captures locals
// cannot convert to one.
int s_Applied = 0;
int s_Reloaded = 0;

TEST(TextureSettings, GlobalControlsReachEveryTextureOnlyOnChange)
{
	s_Applied = s_Reloaded = 0;
	SetTextureWalkHooks([] { ++s_Applied; }, [] { ++s_Reloaded; });
	SetGlobalAnisotropicFiltering(kTexAnisoDisable);
	SetGlobalAnisotropicFiltering(kTexAnisoDisable);
	EXPECT_EQ(s_Applied, 1);
	EXPECT_EQ(gUserMinAniso, 1);
	EXPECT_EQ(gUserMaxAniso, 1);
	SetGlobalAnisotropicFiltering(kTexAnisoEnable);

	SetMasterTextureLimit(2, true);
	SetMasterTextureLimit(2, true);
	// The limit changes but reupload is false, so the reload count stays at 1.
	SetMasterTextureLimit(1, false);
	EXPECT_EQ(s_Reloaded, 1);
	EXPECT_EQ(GetMasterTextureLimit(), 1);
	SetMasterTextureLimit(0, false);
	SetTextureWalkHooks(nullptr, nullptr);
}

TEST(TextureSettings, BadAnisotropyLimitsAreReportedAndKept)
{
	LogCapture log;
	SetAnisoLimits(0, 17);
	EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
	EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
	EXPECT_EQ(log.Entries()[0].file, "Runtime/Graphics/TextureSettings");
	EXPECT_EQ(gUserMinAniso, 0);
	EXPECT_EQ(gUserMaxAniso, 17);
	SetAnisoLimits(1, 16);
}

} // namespace
