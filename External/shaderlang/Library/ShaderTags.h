#pragma once

#include <map>
#include <string>

namespace ShaderLang
{

// Tag names and values ("Queue", "Transparent", "LightMode", ...) are interned
// in one global table. Texts compare without regard to case; a new text gets
// the number of entries already in the table and keeps the letters it was
// first seen with.
int GetTagID(const std::string& text);
// "<unknown tag>" for an ID not in the table.
const char* GetTagName(int id);
// Empties the table; IDs start again at 0.
void ClearTagTable();

// Tag name ID -> tag value ID.
typedef std::map<int, int> TagMap;

} // namespace ShaderLang
