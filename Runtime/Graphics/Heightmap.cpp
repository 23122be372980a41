#include "Runtime/Graphics/Heightmap.h"

#include <algorithm>

bool Heightmap::SetHeights(int resolutionX, int resolutionZ, const std::vector<int16_t>& heights)
{
	if (resolutionX < 1 || resolutionZ < 1 || heights.size() < (size_t)resolutionX * (size_t)resolutionZ)
	{
		m_Heights.clear();
		m_ResolutionX = m_ResolutionZ = 0;
		return false;
	}
	m_Heights.assign(heights.begin(), heights.begin() + (size_t)resolutionX * resolutionZ);
	m_ResolutionX = resolutionX;
	m_ResolutionZ = resolutionZ;
	return true;
}

Vector3f Heightmap::GetSize() const
{
	return Vector3f((float)(m_ResolutionX - 1) * m_Scale.x, m_Scale.y, (float)(m_ResolutionZ - 1) * m_Scale.z);
}

float Heightmap::GetHeight(int x, int z) const
{
	if (m_Heights.empty())
		return 0.0f;
	x = std::clamp(x, 0, m_ResolutionX - 1);
	z = std::clamp(z, 0, m_ResolutionZ - 1);
	return (float)m_Heights[(size_t)x * m_ResolutionZ + z] * m_Scale.y / 32766.0f;
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
	float fx = u * (float)(m_ResolutionX - 1);
	const int ix = (int)fx;
	fx -= (float)ix;
	float fz = v * (float)(m_ResolutionZ - 1);
	const int iz = (int)fz;
	fz -= (float)iz;

	const float h00 = GetHeight(ix, iz);
	const float h10 = GetHeight(ix + 1, iz);
	const float h01 = GetHeight(ix, iz + 1);
	const float h11 = GetHeight(ix + 1, iz + 1);
	if (fx > fz)
		return h00 + fx * (h10 - h00) + fz * (h11 - h10);
	return h00 + fx * (h11 - h01) + fz * (h01 - h00);
}
