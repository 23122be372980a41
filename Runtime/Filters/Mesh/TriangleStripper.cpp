/*
 * Builds one triangle strip from a triangle list in two stages. Init links triangles across shared
 * edges and must succeed before Compute, which starts strips at the triangles with the fewest
 * links, marks the covered ones in m_Used and joins the strips into m_Joined. Throughout, a
 * triangle at an odd position in a strip is read with its first two indices swapped, and most of
 * the index shuffling here exists to keep the winding right under that rule.
 */
#include "Runtime/Filters/Mesh/TriangleStripper.h"

#include <algorithm>
#include <numeric>

namespace
{
// A link keeps the neighbour's index in the low 30 bits and its edge slot, 0 to 2, in the top two.
// The value -1 has both top bits set, which would be slot 3, so it cannot be mistaken for a link.
const std::int32_t kNoLink = -1;
const std::uint32_t kLinkIndexMask = 0x3FFFFFFFu;

// The link slot of a triangle's edge {a, b}: 0 {v0, v1}, 1 {v0, v2}, 2 {v1, v2}.
int EdgeSlot(const std::uint32_t v[3], std::uint32_t a, std::uint32_t b)
{
	static const int kEdge[3][2] = { { 0, 1 }, { 0, 2 }, { 1, 2 } };
	for (int e = 0; e < 3; ++e)
	{
		const std::uint32_t x = v[kEdge[e][0]], y = v[kEdge[e][1]];
		if ((x == a && y == b) || (x == b && y == a))
			return e;
	}
	return -1;
}

// Tells which way round a triangle runs along an edge: 0, 1, 2 contains 0 to 1, 1 to 2 and 2 to 0,
// but not 1 to 0.
bool HasDirectedEdge(const std::uint32_t v[3], std::uint32_t from, std::uint32_t to)
{
	return (v[0] == from && v[1] == to) || (v[1] == from && v[2] == to) || (v[2] == from && v[0] == to);
}
} // namespace

bool TriangleStripifier::Init(int triangleCount, const std::uint32_t* indices32, const std::uint16_t* indices16)
{
	m_Ready = false;
	m_Triangles.clear();
	m_StripIndices.clear();
	m_StripLengths.clear();
	m_Joined.clear();
	if (triangleCount < 0 || (!indices32 && !indices16))
		return false;

	m_Triangles.resize(triangleCount);
	struct Edge
	{
		std::uint32_t smaller, larger;
		std::uint32_t triangle;
		int slot;
	};
	std::vector<Edge> edges;
	edges.reserve((size_t)triangleCount * 3);
	for (int t = 0; t < triangleCount; ++t)
	{
		Triangle& tri = m_Triangles[t];
		for (int k = 0; k < 3; ++k)
		{
			tri.v[k] = indices16 ? indices16[t * 3 + k] : indices32[t * 3 + k];
			tri.link[k] = kNoLink;
		}
		const std::uint32_t a = tri.v[0], b = tri.v[1], c = tri.v[2];
		edges.push_back({ std::min(a, b), std::max(a, b), (std::uint32_t)t, 0 });
		edges.push_back({ std::min(a, c), std::max(a, c), (std::uint32_t)t, 1 });
		edges.push_back({ std::min(b, c), std::max(b, c), (std::uint32_t)t, 2 });
	}
	// Sorting puts equal edges side by side, so the loop below finds neighbours by comparing
	// adjacent entries.
	std::stable_sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
		if (x.larger != y.larger)
			return x.larger < y.larger;
		if (x.smaller != y.smaller)
			return x.smaller < y.smaller;
		return x.triangle < y.triangle;
	});

	for (size_t i = 0; i < edges.size();)
	{
		size_t j = i + 1;
		while (j < edges.size() && edges[j].smaller == edges[i].smaller && edges[j].larger == edges[i].larger)
			++j;
		if (j - i > 2)
			return false; // an edge shared by more than two triangles
		if (j - i == 2)
		{
			const Edge& e0 = edges[i];
			const Edge& e1 = edges[i + 1];
			// Each side stores the other's index and slot. For triangles 0, 1, 2 and 2, 1, 3 the
			// shared edge is slot 2 of the first and slot 0 of the second, so the first stores 1
			// and the second 0x80000000.
			m_Triangles[e0.triangle].link[e0.slot] = (std::int32_t)(e1.triangle | ((std::uint32_t)e1.slot << 30));
			m_Triangles[e1.triangle].link[e1.slot] = (std::int32_t)(e0.triangle | ((std::uint32_t)e0.slot << 30));
		}
		i = j;
	}
	m_Ready = true;
	return true;
}

// Emits a and b, then one new vertex per triangle, leaving each triangle by its edge {b, c}. It
// stops at an open edge, a used triangle or a neighbour with the wrong winding. The return value
// counts indices, which is two more than the triangles; parity is 1 when the triangle just added
// sits at an odd position.
int TriangleStripifier::FollowStrip(int triangle, std::uint32_t a, std::uint32_t b, int parity, std::vector<std::uint8_t>& used,
                                    std::uint32_t* strip, std::int32_t* triangles) const
{
	int length = 0;
	int triangleCount = 0;
	strip[length++] = a;
	strip[length++] = b;
	int t = triangle;
	for (;;)
	{
		const Triangle& tri = m_Triangles[t];
		// The first vertex is the fallback for a degenerate triangle that has no vertex besides a
		// and b.
		std::uint32_t c = tri.v[0];
		for (int k = 0; k < 3; ++k)
			if (tri.v[k] != a && tri.v[k] != b)
				c = tri.v[k];
		strip[length++] = c;
		triangles[triangleCount++] = t;
		used[t] = 1;

		const int slot = EdgeSlot(tri.v, b, c);
		if (slot < 0 || tri.link[slot] == kNoLink)
			break;
		const int next = (int)((std::uint32_t)tri.link[slot] & kLinkIndexMask);
		parity ^= 1;
		if (used[next])
			break;
		// An odd triangle b, c, d is read as c, b, d, so it must contain the edge from c to b; an
		// even one must contain b to c.
		const bool winds = parity == 1 ? HasDirectedEdge(m_Triangles[next].v, c, b) : HasDirectedEdge(m_Triangles[next].v, b, c);
		if (!winds)
			break;
		t = next;
		a = b;
		b = c;
	}
	return length;
}

// Tries the three edges of the triangle as starting pairs and keeps the longest strip, the earlier
// one on a tie. The return value counts the triangles covered, without any index repeated for
// winding.
int TriangleStripifier::FindLongestStripFrom(int triangle)
{
	const int n = (int)m_Triangles.size();
	const Triangle& tri = m_Triangles[triangle];
	const std::uint32_t pairs[3][2] = { { tri.v[0], tri.v[1] }, { tri.v[2], tri.v[0] }, { tri.v[1], tri.v[2] } };

	std::vector<std::uint32_t> bestStrip;
	std::vector<std::int32_t> bestTriangles;
	int bestLength = -1;
	int bestForward = 0;
	int bestTriangleCount = 0;
	std::vector<std::uint32_t> strip((size_t)n + 5);
	std::vector<std::int32_t> triangles((size_t)n + 2);
	std::vector<std::uint8_t> used;
	for (const auto& pair : pairs)
	{
		std::fill(strip.begin(), strip.end(), 0xFFFFFFFFu);
		std::fill(triangles.begin(), triangles.end(), -1);
		// Each candidate starts from a fresh copy, while its forward and backward passes share it,
		// so no triangle is taken twice within a strip.
		used = m_Used;
		const int g = FollowStrip(triangle, pair[0], pair[1], 0, used, strip.data(), triangles.data());
		// Reversing puts the start triangle last, so the second pass can grow from its other side.
		// That pass rewrites the triangle's three indices and its entry, hence the offset g - 3.
		std::reverse(strip.begin(), strip.begin() + g);
		std::reverse(triangles.begin(), triangles.begin() + (g - 2));
		const int back = FollowStrip(triangle, strip[g - 3], strip[g - 2], 1, used, strip.data() + (g - 3), triangles.data() + (g - 3));
		const int length = g - 3 + back;
		if (length > bestLength)
		{
			bestLength = length;
			bestForward = g;
			bestTriangleCount = length - 2;
			bestStrip.assign(strip.begin(), strip.begin() + length);
			bestTriangles.assign(triangles.begin(), triangles.begin() + bestTriangleCount);
		}
	}
	for (std::int32_t t : bestTriangles)
		if (t >= 0)
			m_Used[t] = 1;

	// Make the strip start with the winding of its first triangle.
	if (bestForward & 1)
	{
		// An odd forward length leaves the first triangle reversed. Triangle 0, 1, 2 alone arrives
		// here as 2, 1, 0, and swapping the last two gives 2, 0, 1, which winds as the source
		// does. For four indices the swap corrects both triangles.
		if (bestLength == 3 || bestLength == 4)
		{
			std::swap(bestStrip[1], bestStrip[2]);
		}
		else
		{
			// Reversing corrects the winding when the strip has an odd number of indices. With an
			// even number it does not, so the first index is repeated to shift every triangle by
			// one position.
			std::reverse(bestStrip.begin(), bestStrip.end());
			if ((bestLength - bestForward) & 1)
				bestStrip.insert(bestStrip.begin(), bestStrip.front());
		}
	}
	m_StripIndices.insert(m_StripIndices.end(), bestStrip.begin(), bestStrip.end());
	m_StripLengths.push_back((std::uint32_t)bestStrip.size());
	return bestTriangleCount;
}

void TriangleStripifier::JoinStrips()
{
	m_Joined.clear();
	const std::uint32_t* strip = m_StripIndices.data();
	for (size_t s = 0; s < m_StripLengths.size(); ++s)
	{
		std::uint32_t length = m_StripLengths[s];
		const std::uint32_t* begin = strip;
		strip += length;
		if (s > 0 && length > 0)
		{
			// Repeating the last index and the next first index makes only degenerate triangles
			// between strips. The next strip must begin at an even position: 0 1 2 and 5 6 7 join
			// as 0 1 2 2 5 5 5 6 7. If that strip already opens with a repeated index, dropping
			// one copy has the same effect as adding another.
			m_Joined.push_back(m_Joined.back());
			m_Joined.push_back(begin[0]);
			if (m_Joined.size() & 1)
			{
				if (length >= 2 && begin[0] == begin[1])
				{
					++begin;
					--length;
				}
				else
				{
					m_Joined.push_back(begin[0]);
				}
			}
		}
		m_Joined.insert(m_Joined.end(), begin, begin + length);
	}
	m_JoinedLength = (std::uint32_t)m_Joined.size();
}

bool TriangleStripifier::Compute(Result& result)
{
	if (!m_Ready)
		return false;
	const int n = (int)m_Triangles.size();
	std::vector<int> order(n);
	std::iota(order.begin(), order.end(), 0);
	std::vector<int> linkCount(n);
	for (int t = 0; t < n; ++t)
		for (int k = 0; k < 3; ++k)
			linkCount[t] += m_Triangles[t].link[k] != kNoLink;
	// Triangles with few neighbours go first, since they are the easiest to leave isolated; ties
	// keep the source order.
	std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return linkCount[a] < linkCount[b]; });

	m_Used.assign(n, 0);
	m_StripIndices.clear();
	m_StripLengths.clear();
	int covered = 0;
	for (int i = 0; i < n && covered < n; ++i)
		if (!m_Used[order[i]])
			covered += FindLongestStripFrom(order[i]);
	JoinStrips();

	// The result points into this object, so it holds only until the next Init or Compute or the
	// object's destruction. Stripify copies the indices out for that reason.
	result.stripCount = 1;
	result.stripLengths = &m_JoinedLength;
	result.indices = m_Joined.data();
	return true;
}

bool Stripify(const std::uint32_t* triangles, int indexCount, std::vector<std::uint32_t>& out)
{
	if (!triangles || indexCount <= 0 || indexCount % 3 != 0)
		return false;
	TriangleStripifier stripifier;
	TriangleStripifier::Result result;
	if (!stripifier.Init(indexCount / 3, triangles, nullptr) || !stripifier.Compute(result) || result.stripCount != 1)
		return false;
	out.assign(result.indices, result.indices + result.stripLengths[0]);
	return true;
}
