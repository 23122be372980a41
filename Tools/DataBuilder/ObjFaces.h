#pragma once

// OBJ files read far enough to name a face the import library would refuse
// with a message about its own steps, or take in part without a word: a
// corner naming a position, uv or normal the file does not have (index 0,
// past the count, or counting back past the first), or a corner that is no
// index at all.

#include <string>

namespace DataBuilder
{
// True when every face's corners name what the file has; false with the
// problem naming the face (its number and line), the index and the count it
// had to fall within.
bool CheckObjFaces(const std::string& text, std::string& problem);
} // namespace DataBuilder
