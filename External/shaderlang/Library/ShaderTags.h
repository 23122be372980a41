#pragma once

#include <map>
#include <string>

namespace ShaderLang
{

// Tag names and values ("Queue", "Transparent", "LightMode", ...) are interned
// in one global table. Lookup ignores case; a text not seen before is
// numbered by its position in the table (0, 1, 2, ...) and stored with the
// spelling of its first appearance.
int GetTagID(const std::string& text);
// "<unknown tag>" for an ID not in the table.
const char* GetTagName(int id);
// Empties the table; IDs start again at 0.
void ClearTagTable();

// Tag name ID -> tag value ID.
typedef std::map<int, int> TagMap;

} // namespace ShaderLang
