#pragma once

// glTF 2.0 files (".gltf" with its buffers, or ".glb") read far enough to
// check what the import library lets through without a word: a position
// that is not a finite number (the mesh's bounds would be NaN) and a
// triangle that names a vertex its primitive does not have (the library
// drops the triangle).

#include <string>

namespace DataBuilder
{
// True when every mesh primitive's positions are finite and its indices name
// its vertices, or when the data cannot be reached (the import library then
// says why); false with the problem naming the accessor and the index.
bool CheckGltfGeometry(const std::string& path, std::string& problem);
} // namespace DataBuilder
