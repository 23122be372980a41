#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

// Transforms interleaved vertices by one matrix into packed output, for
// dynamic batching. Output per vertex, without gaps: position, normal,
// colour, first UVs, second UVs, tangent (each when its source is given).
// Positions go through the full matrix, normals and tangent xyz through its
// 3x3 part (not renormalised); colours, UVs and tangent w are copied.
// Every source pointer advances by `stride`.
void TransformVerticesStrided(const std::uint8_t* positions, const std::uint8_t* normals, const std::uint8_t* colors,
                              const std::uint8_t* uvs0, const std::uint8_t* uvs1, const std::uint8_t* tangents, std::uint8_t* output,
                              const Matrix4x4f& matrix, int count, int stride);
// The portable loop; same results as the kernels.
void TransformVerticesGeneric(const std::uint8_t* positions, const std::uint8_t* normals, const std::uint8_t* colors,
                              const std::uint8_t* uvs0, const std::uint8_t* uvs1, const std::uint8_t* tangents, std::uint8_t* output,
                              const Matrix4x4f& matrix, int count, int stride);
