#pragma once

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Four floats from 0..1 packed as RGBA bytes, red in the low byte.
std::uint32_t PackColorRGBA32(float r, float g, float b, float a);

// The immediate-mode vertex list of an OpenGL ES device: the current normal,
// colour and texture coordinates that each next vertex copies. `Vertex` holds
// vertex[3], normal[3], a packed colour and the device's texture coordinates.
template<class Vertex>
struct ImmediateGeometryGLES
{
	std::vector<Vertex> vertices;
	Vertex current;
	ImmediatePrimitive primitive;

	explicit ImmediateGeometryGLES(size_t reserve) : primitive(kPrimitiveTriangles)
	{
		memset(&current, 0, sizeof(current));
		current.color = 0xFFFFFFFFu;
		vertices.reserve(reserve);
	}

	void Begin(ImmediatePrimitive p)
	{
		primitive = p;
		vertices.clear();
	}

	// True when `limit` vertices are collected and the next vertex starts a
	// new primitive: the device then draws what it has and begins again, so
	// its index table and buffers always suffice.
	bool MustFlushBeforeVertex(size_t limit) const
	{
		const size_t count = vertices.size();
		return count >= limit && count % (primitive == kPrimitiveTriangles ? 3 : 4) == 0;
	}

	void AddVertex(float x, float y, float z)
	{
		Vertex v = current;
		v.vertex[0] = x;
		v.vertex[1] = y;
		v.vertex[2] = z;
		vertices.push_back(v);
	}

	void SetNormal(float x, float y, float z)
	{
		current.normal[0] = x;
		current.normal[1] = y;
		current.normal[2] = z;
	}

	void SetColor(float r, float g, float b, float a) { current.color = PackColorRGBA32(r, g, b, a); }
};
