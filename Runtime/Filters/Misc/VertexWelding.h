#pragma once

// Merges vertices of exactly equal position (before a mesh is cooked for
// collision): the remaining vertices keep their order of first appearance,
// the indices are rewritten and remap receives each input vertex's new index.

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// True when at least one vertex was merged; otherwise positions and indices
// are unchanged.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
