#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Shader keywords select among the compiled variants of a shader program. A
// keyword name maps to an index 0..63; a set of keywords is a 64-bit mask.

typedef int ShaderKeyword;

enum
{
	kMaxShaderKeywords = 64,
	// Index returned once 64 names are known; it changes nothing in any set.
	kInvalidShaderKeyword = kMaxShaderKeywords
};

// Built-in keywords with fixed indexes (registered first, in this order).
enum BuiltinShaderKeyword
{
	kKeywordSpot = 0,
	kKeywordDirectional,
	kKeywordDirectionalCookie,
	kKeywordPoint,
	kKeywordPointCookie,
	kKeywordShadowsOff,
	kKeywordShadowsDepth,
	kKeywordShadowsScreen,
	kKeywordShadowsCube,
	kKeywordShadowsSoft,
	kKeywordShadowsSplitSpheres,
	kKeywordShadowsNative,
	kKeywordLightmapOff,
	kKeywordLightmapOn,
	kKeywordDirLightmapOff,
	kKeywordDirLightmapOn,
	kKeywordVertexLightOn,
	kKeywordSoftParticlesOn,
	kKeywordHDRLightPrepassOn,
	kBuiltinShaderKeywordCount,

	// Mask of the five light-type keywords, cleared together before a light's pass.
	kLightKeywordMask = 0x1F
};

class ShaderKeywordSet
{
public:
	ShaderKeywordSet() : m_Bits(0) {}
	explicit ShaderKeywordSet(uint64_t bits) : m_Bits(bits) {}

	void Enable(ShaderKeyword k)
	{
		if ((unsigned)k < kMaxShaderKeywords)
			m_Bits |= uint64_t(1) << k;
	}
	void Disable(ShaderKeyword k)
	{
		if ((unsigned)k < kMaxShaderKeywords)
			m_Bits &= ~(uint64_t(1) << k);
	}
	bool IsEnabled(ShaderKeyword k) const
	{
		return (unsigned)k < kMaxShaderKeywords && (m_Bits & (uint64_t(1) << k)) != 0;
	}

	void Reset() { m_Bits = 0; }
	uint64_t GetMask() const { return m_Bits; }
	void SetMask(uint64_t bits) { m_Bits = bits; }
	uint32_t GetLowWord() const { return (uint32_t)m_Bits; }

	ShaderKeywordSet operator&(const ShaderKeywordSet& o) const { return ShaderKeywordSet(m_Bits & o.m_Bits); }
	ShaderKeywordSet operator|(const ShaderKeywordSet& o) const { return ShaderKeywordSet(m_Bits | o.m_Bits); }
	ShaderKeywordSet AndNot(const ShaderKeywordSet& o) const { return ShaderKeywordSet(m_Bits & ~o.m_Bits); }
	bool operator==(const ShaderKeywordSet& o) const { return m_Bits == o.m_Bits; }
	bool operator!=(const ShaderKeywordSet& o) const { return m_Bits != o.m_Bits; }

private:
	uint64_t m_Bits;
};

// Name to index; a new name is entered while fewer than 64 are known.
ShaderKeyword GetShaderKeywordIndex(const std::string& name);
// Creates the map with the built-in keywords (done by the first lookup).
void InitBuiltinShaderKeywords();
// Destroys the map; the next lookup starts again with the built-in keywords.
void CleanupShaderKeywords();
// Enables the index of every name.
ShaderKeywordSet ShaderKeywordSetFromNames(const std::vector<std::string>& names);

// The keyword set the render code keeps current while drawing.
extern ShaderKeywordSet g_CurrentShaderKeywords;
inline ShaderKeywordSet& CurrentShaderKeywords() { return g_CurrentShaderKeywords; }
