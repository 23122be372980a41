/*
 * Interns tag texts through a map from upper-cased text to ID and a vector from ID to first
 * spelling.
 */
#include "External/shaderlang/Library/ShaderTags.h"

#include "Runtime/Utilities/Word.h"

#include <unordered_map>
#include <vector>

namespace ShaderLang
{

namespace
{
struct TagTable
{
	std::unordered_map<std::string, int> idByUpperText;
	std::vector<std::string> names;
};

TagTable& GetTable()
{
	static TagTable table;
	return table;
}
} // namespace

int GetTagID(const std::string& text)
{
	TagTable& table = GetTable();
	std::string key = ToUpper(text);
	std::unordered_map<std::string, int>::iterator it = table.idByUpperText.find(key);
	if (it != table.idByUpperText.end())
		return it->second;
	// The size before the push is the new name's index, so map and vector must grow together.
	const int id = (int)table.names.size();
	table.idByUpperText.emplace(std::move(key), id);
	table.names.push_back(text);
	return id;
}

const char* GetTagName(int id)
{
	const TagTable& table = GetTable();
	if (id < 0 || id >= (int)table.names.size())
		return "<unknown tag>";
	// The pointer may dangle once another tag is added or the table is cleared.
	return table.names[id].c_str();
}

void ClearTagTable()
{
	TagTable& table = GetTable();
	table.idByUpperText.clear();
	table.names.clear();
}

} // namespace ShaderLang
