#pragma once

// A regular grid of signed 16-bit heights with a world scale, and how it is
// sampled. Samples are stored column by column: grid point (x, z) is element
// x * resolution z + z. A sample s stands for the height s * scale y / 32766.

#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Heightmap
{
public:
	Heightmap() : m_ResolutionX(0), m_ResolutionZ(0), m_Scale(1.0f, 1.0f, 1.0f) {}

	// Takes resolution x * resolution z samples; fewer (or a size below 1) leave the map empty.
	bool SetHeights(int resolutionX, int resolutionZ, const std::vector<int16_t>& heights);
	void SetScale(const Vector3f& scale) { m_Scale = scale; }
	const Vector3f& GetScale() const { return m_Scale; }
	int GetResolutionX() const { return m_ResolutionX; }
	int GetResolutionZ() const { return m_ResolutionZ; }

	Vector3f GetSize() const;
	// The sample at the grid point, coordinates clamped to the grid; 0 for an empty map.
	float GetHeight(int x, int z) const;
	// u and v run 0..1 across the grid; each cell is split along its diagonal
	// from (x, z) to (x + 1, z + 1) into two triangles.
	float GetInterpolatedHeight(float u, float v) const;

private:
	std::vector<int16_t> m_Heights;
	int m_ResolutionX;
	int m_ResolutionZ;
	Vector3f m_Scale;
};
