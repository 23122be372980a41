#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

#include "Runtime/ShaderProperties/BuiltinShaderParamsNames.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace
{

struct CStringLess
{
	bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

struct PropertyNameMap
{
	std::map<const char*, int, CStringLess> ids;
	std::vector<std::unique_ptr<char[]>> storage; // the interned name copies
	std::vector<const char*> counterNames;         // name of counter ID i
};

std::unique_ptr<PropertyNameMap> s_Names;

const char* const kNonInit = "<noninit>";

} // namespace

int FastPropertyName::InternName(const char* name)
{
	if (name == nullptr)
		return kPropertyIDNone;
	if (!s_Names)
		s_Names.reset(new PropertyNameMap);
	PropertyNameMap& map = *s_Names;
	auto found = map.ids.find(name);
	if (found != map.ids.end())
		return found->second;

	int id;
	int builtin;
	if ((builtin = FindBuiltinVectorParam(name)) >= 0)
		id = builtin | kPropertyBuiltinVectorBits;
	else if ((builtin = FindBuiltinExtraMatrixParam(name)) >= 0)
		id = builtin | kPropertyBuiltinMatrixBits;
	else if ((builtin = FindBuiltinTextureParam(name)) >= 0)
		id = builtin | kPropertyBuiltinTextureBits;
	else
		id = (int)map.counterNames.size();

	const size_t len = strlen(name);
	map.storage.emplace_back(new char[len + 1]);
	char* copy = map.storage.back().get();
	memcpy(copy, name, len + 1);
	map.ids.emplace(copy, id);
	if (!IsBuiltinPropertyID(id))
		map.counterNames.push_back(copy);
	return id;
}

const char* FastPropertyName::GetName(int id)
{
	if (id == kPropertyIDNone)
		return kNonInit;
	const char* builtin = nullptr;
	switch (id & kPropertyBuiltinKindMask)
	{
	case kPropertyBuiltinVectorBits: builtin = GetBuiltinVectorParamName(id & kPropertyIndexMask); break;
	case kPropertyBuiltinMatrixBits: builtin = GetBuiltinExtraMatrixParamName(id & kPropertyIndexMask); break;
	case kPropertyBuiltinTextureBits: builtin = GetBuiltinTextureParamName(id & kPropertyIndexMask); break;
	default:
		if (s_Names && id >= 0 && id < (int)s_Names->counterNames.size())
			return s_Names->counterNames[id];
		return kNonInit;
	}
	return builtin ? builtin : kNonInit;
}

void FastPropertyName::StaticCleanup()
{
	s_Names.reset();
	CleanupBuiltinShaderParamNames();
}
