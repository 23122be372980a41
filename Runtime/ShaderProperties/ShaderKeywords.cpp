#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <map>
#include <memory>

ShaderKeywordSet g_CurrentShaderKeywords;

namespace
{

const char* const kBuiltinKeywordNames[kBuiltinShaderKeywordCount] = {
	"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE",
	"SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT",
	"SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON",
	"DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

typedef std::map<std::string, ShaderKeyword> KeywordMap;
std::unique_ptr<KeywordMap> s_KeywordMap;

} // namespace

void InitBuiltinShaderKeywords()
{
	s_KeywordMap.reset(new KeywordMap);
	for (int i = 0; i < kBuiltinShaderKeywordCount; ++i)
		s_KeywordMap->emplace(kBuiltinKeywordNames[i], i);
}

void CleanupShaderKeywords()
{
	s_KeywordMap.reset();
}

ShaderKeyword GetShaderKeywordIndex(const std::string& name)
{
	if (!s_KeywordMap)
		InitBuiltinShaderKeywords();
	KeywordMap::const_iterator it = s_KeywordMap->find(name);
	if (it != s_KeywordMap->end())
		return it->second;
	const int count = (int)s_KeywordMap->size();
	if (count >= kMaxShaderKeywords)
		return kInvalidShaderKeyword;
	s_KeywordMap->emplace(name, count);
	return count;
}

ShaderKeywordSet ShaderKeywordSetFromNames(const std::vector<std::string>& names)
{
	ShaderKeywordSet set;
	for (const std::string& name : names)
		set.Enable(GetShaderKeywordIndex(name));
	return set;
}
