#pragma once

#include <cstdint>
#include <vector>

// Turns an indexed triangle list into one triangle strip: triangles that
// share edges are linked, strips grow greedily from the least connected
// triangles (the longest of three candidates per start triangle), and all
// strips are joined with degenerate triangles. Every triangle keeps its
// winding when the strip is read with every second triangle's first two
// indices swapped.
class TriangleStripifier
{
public:
	struct Result
	{
		int stripCount = 0;
		const std::uint32_t* stripLengths = nullptr;
		const std::uint32_t* indices = nullptr;
	};

	// Builds the adjacency table; false when an edge is shared by more than
	// two triangles. When both arrays are given the 16-bit one is used.
	bool Init(int triangleCount, const std::uint32_t* indices32, const std::uint16_t* indices16);
	// The single joined strip; false when Init has not succeeded.
	bool Compute(Result& result);

private:
	struct Triangle
	{
		std::uint32_t v[3];
		std::int32_t link[3]; // -1, or neighbour index | (its edge number << 30)
	};

	int FollowStrip(int triangle, std::uint32_t a, std::uint32_t b, int parity, std::vector<std::uint8_t>& used,
	                std::uint32_t* strip, std::int32_t* triangles) const;
	int FindLongestStripFrom(int triangle);
	void JoinStrips();

	std::vector<Triangle> m_Triangles;
	std::vector<std::uint8_t> m_Used;
	std::vector<std::uint32_t> m_StripIndices;
	std::vector<std::uint32_t> m_StripLengths;
	std::vector<std::uint32_t> m_Joined;
	std::uint32_t m_JoinedLength = 0;
	bool m_Ready = false;
};

// The triangle list as one strip; false (out untouched) when the builder
// cannot make exactly one strip.
bool Stripify(const std::uint32_t* triangles, int indexCount, std::vector<std::uint32_t>& out);
