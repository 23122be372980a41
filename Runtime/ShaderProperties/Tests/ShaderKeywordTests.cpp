#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <gtest/gtest.h>

namespace
{

class ShaderKeywordsTest : public ::testing::Test
{
protected:
	void SetUp() override { CleanupShaderKeywords(); }
	void TearDown() override { CleanupShaderKeywords(); }
};

TEST_F(ShaderKeywordsTest, BuiltinKeywordsComeFirstInFixedOrder)
{
	EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
	EXPECT_EQ(GetShaderKeywordIndex("SPOT"), 0);
	EXPECT_EQ(GetShaderKeywordIndex("POINT_COOKIE"), 4);
	EXPECT_EQ(GetShaderKeywordIndex("LIGHTMAP_ON"), 13);
	EXPECT_EQ(GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"), 18);
	EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
	EXPECT_EQ(GetShaderKeywordIndex("spot"), 20); // names are case-sensitive
}

TEST_F(ShaderKeywordsTest, SixtyFifthNameGetsTheInertIndex)
{
	for (int i = kBuiltinShaderKeywordCount; i < kMaxShaderKeywords; ++i)
		EXPECT_EQ(GetShaderKeywordIndex("K" + std::to_string(i)), i);
	EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), kInvalidShaderKeyword);
	EXPECT_EQ(GetShaderKeywordIndex("ANOTHER"), kInvalidShaderKeyword);
	EXPECT_EQ(GetShaderKeywordIndex("K40"), 40);

	ShaderKeywordSet set;
	set.Enable(kInvalidShaderKeyword);
	EXPECT_EQ(set.GetMask(), 0u);
	EXPECT_FALSE(set.IsEnabled(kInvalidShaderKeyword));
}

TEST_F(ShaderKeywordsTest, SetOperations)
{
	ShaderKeywordSet set;
	set.Enable(kKeywordSpot);
	set.Enable(63);
	set.Enable(kKeywordShadowsOff);
	EXPECT_TRUE(set.IsEnabled(63));
	EXPECT_EQ(set.GetLowWord(), (1u << kKeywordSpot) | (1u << kKeywordShadowsOff));
	// The light code clears the five light-type keywords together.
	set.SetMask(set.GetMask() & ~(std::uint64_t)kLightKeywordMask);
	set.Enable(kKeywordPoint);
	EXPECT_FALSE(set.IsEnabled(kKeywordSpot));
	EXPECT_TRUE(set.IsEnabled(kKeywordPoint));
	EXPECT_TRUE(set.IsEnabled(kKeywordShadowsOff));
	set.Disable(63);
	EXPECT_FALSE(set.IsEnabled(63));

	const ShaderKeywordSet a(0b1100), b(0b1010);
	EXPECT_EQ((a & b).GetMask(), 0b1000u);
	EXPECT_EQ((a | b).GetMask(), 0b1110u);
	EXPECT_EQ(a.AndNot(b).GetMask(), 0b0100u);

	const ShaderKeywordSet fromNames = ShaderKeywordSetFromNames({ "SPOT", "SHADOWS_SCREEN" });
	EXPECT_EQ(fromNames.GetMask(), (1u << kKeywordSpot) | (1u << kKeywordShadowsScreen));
}

} // namespace
