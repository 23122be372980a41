/*
 * Gathers vector and matrix values in one flat float buffer, beside a list that records the name,
 * kind and start of each.
 */
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <vector>

// Per-renderer property values the next draw applies on top of the material.
class MaterialPropertyBlock
{
public:
	enum Kind { kVector = 1, kMatrix = 4 };
	struct Property
	{
		int nameID;
		int kind;
		int offset; // into the float buffer
	};

	void AddPropertyVector(int nameID, const Vector4f& v)
	{
		// The offset is taken before the floats are appended, so it marks their start: a vector
		// followed by a matrix get offsets 0 and 4.
		m_Properties.push_back({ nameID, kVector, (int)m_Buffer.size() });
		m_Buffer.insert(m_Buffer.end(), v.GetPtr(), v.GetPtr() + 4);
	}
	void AddPropertyMatrix(int nameID, const Matrix4x4f& m)
	{
		m_Properties.push_back({ nameID, kMatrix, (int)m_Buffer.size() });
		m_Buffer.insert(m_Buffer.end(), m.m_Data, m.m_Data + 16);
	}
	void Clear()
	{
		m_Properties.clear();
		m_Buffer.clear();
	}
	bool IsEmpty() const { return m_Properties.empty(); }
	const std::vector<Property>& GetProperties() const { return m_Properties; }
	// Points into the buffer, so the next add or Clear can invalidate it.
	const float* GetValues(const Property& p) const { return m_Buffer.data() + p.offset; }

private:
	std::vector<Property> m_Properties;
	std::vector<float> m_Buffer;
};
