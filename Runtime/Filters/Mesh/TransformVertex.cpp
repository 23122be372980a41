/*
 * Transforms vertices by one matrix and writes them tightly packed, through a vector kernel where
 * one fits and a portable loop otherwise. TransformVerticesStrided picks the kernel by the
 * attributes present and the number of 32-bit words to copy unchanged. The portable loop reads
 * each attribute through its own pointer, so it takes any combination.
 */
#include "Runtime/Filters/Mesh/TransformVertex.h"

#include "Runtime/Math/Simd/BatchTransformKernels.h"

#include <cstring>

void TransformVerticesGeneric(const std::uint8_t* positions, const std::uint8_t* normals, const std::uint8_t* colors,
                              const std::uint8_t* uvs0, const std::uint8_t* uvs1, const std::uint8_t* tangents, std::uint8_t* out,
                              const Matrix4x4f& m, int count, int stride)
{
	for (int v = 0; v < count; ++v)
	{
		const size_t at = (size_t)v * stride;
		Vector3f p;
		// The copies through memcpy let source and output sit at any byte alignment.
		memcpy(&p, positions + at, 12);
		p = m.MultiplyPoint3(p);
		memcpy(out, &p, 12);
		out += 12;
		if (normals)
		{
			Vector3f n;
			memcpy(&n, normals + at, 12);
			n = m.MultiplyVector3(n);
			memcpy(out, &n, 12);
			out += 12;
		}
		if (colors)
		{
			memcpy(out, colors + at, 4);
			out += 4;
		}
		if (uvs0)
		{
			memcpy(out, uvs0 + at, 8);
			out += 8;
		}
		if (uvs1)
		{
			memcpy(out, uvs1 + at, 8);
			out += 8;
		}
		if (tangents)
		{
			Vector3f t;
			memcpy(&t, tangents + at, 12);
			t = m.MultiplyVector3(t);
			memcpy(out, &t, 12);
			// The fourth tangent float is copied as it is; the matrix touches only the first
			// three.
			memcpy(out + 12, tangents + at + 12, 4);
			out += 16;
		}
	}
}

void TransformVerticesStrided(const std::uint8_t* positions, const std::uint8_t* normals, const std::uint8_t* colors,
                              const std::uint8_t* uvs0, const std::uint8_t* uvs1, const std::uint8_t* tangents, std::uint8_t* output,
                              const Matrix4x4f& matrix, int count, int stride)
{
	// The kernels copy one contiguous block after the position (and normal):
	// a tangent without a normal, or colours and second UVs around a missing
	// first UV set, take the portable loop.
	if ((tangents && !normals) || (colors && uvs1 && !uvs0) || count <= 0)
	{
		TransformVerticesGeneric(positions, normals, colors, uvs0, uvs1, tangents, output, matrix, count, stride);
		return;
	}
	// The kernel gets a single copy pointer, so the colours and UVs given must follow one another
	// directly in the source vertex. Colour plus first UVs make 3 words.
	const std::uint8_t* copy = colors ? colors : uvs0 ? uvs0 : uvs1;
	const int words = (colors ? 1 : 0) + (uvs0 ? 2 : 0) + (uvs1 ? 2 : 0);
	const BatchTransformKernels& k = GetBatchTransformKernels();
	BatchTransformFunc func = tangents ? k.positionNormalTangent[words] : normals ? k.positionNormal[words] : k.position[words];
	if (!func)
	{
		TransformVerticesGeneric(positions, normals, colors, uvs0, uvs1, tangents, output, matrix, count, stride);
		return;
	}
	// The second argument is the end of the range, one stride past the last vertex. With zero
	// words to copy, positions merely stands in as a non-null pointer.
	func(positions, positions + (size_t)count * stride, copy ? copy : positions, matrix, output, stride, tangents);
}
