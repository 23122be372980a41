/*
 * Builds triangle meshes from closed solids and writes them out as the value tree of a mesh's
 * fields. Each Add call turns its shape into corner points through a ShapeFrame, appends vertices
 * through AddVertex and hands index triples to AddTriangle, which settles the winding, so the
 * solids need only get their normals right. Positions, normals and uvs are parallel arrays shared
 * by the whole mesh, while indices are kept per part. A part owns the vertices from its first one
 * up to the next part's first, so parts are filled one after another. WriteFields comes last and
 * leaves the mesh unchanged.
 */
#include "Tools/DataBuilder/ShapeMesh.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/PixelFont.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace DataBuilder
{
namespace
{
const float kPi = 3.14159265358979f;
// Neighbouring faces closer than 40 degrees share their normals.
const float kSmoothCosine = 0.766f;

// The corners of a box-like solid by bits (1: x high, 2: y high, 4: z high)
// and its faces as corner cycles.
const int kHexahedronFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// The outward normal of an edge of a counter-clockwise outline.
Vector2f Perpendicular(const Vector2f& edge)
{
    // An edge along +x, as at the bottom of a counter-clockwise outline, gives (0, -1), which
    // points out of it.
    return NormalizeSafe(Vector2f(edge.y, -edge.x));
}

// The normal at a corner between two faces: shared when they meet smoothly.
Vector2f CornerNormal(const Vector2f& before, const Vector2f& own)
{
    // Both arguments are unit normals, so the dot product is the cosine of the turn. An 18 degree
    // turn gives 0.951 and is shared, a box corner gives 0 and stays split. A zero normal from a
    // zero-length edge also gives 0, so the neighbour keeps its own.
    if (Dot(before, own) <= kSmoothCosine)
        return own;
    // The sum is the same from either side, so both faces reach one normal at a smooth corner.
    return NormalizeSafe(before + own, own);
}

template<class T>
void Append(std::vector<UInt8>& out, T value)
{
    // Copies the value's bytes in the order the building machine holds them.
    UInt8 bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

Value BoundsValue(const Vector3f& low, const Vector3f& high) { return MeshBoundsValue(low.GetPtr(), high.GetPtr()); }
} // namespace

ShapeFrame ShapeFrame::Moved(float a, float b, float c) const
{
    // The offset goes through this frame's Point, so it follows the frame's axes and any scale in
    // them; the axes themselves are kept.
    ShapeFrame moved = *this;
    moved.origin = Point(a, b, c);
    return moved;
}

void ShapeMesh::BeginPart()
{
    Part part;
    // The vertex count so far marks where the part starts; the previous part ends at the same
    // place.
    part.firstVertex = m_Positions.size();
    m_Parts.push_back(part);
}

ShapeMesh::Part& ShapeMesh::CurrentPart()
{
    // Solids may be added without a BeginPart call; the first one then opens part 0.
    if (m_Parts.empty())
        BeginPart();
    return m_Parts.back();
}

UInt32 ShapeMesh::AddVertex(const Vector3f& position, const Vector3f& normal, float u, float v)
{
    // The part must exist before the vertex is stored. Opened later, from AddTriangle, it would
    // record a first vertex after the ones just added.
    CurrentPart();
    m_Positions.push_back(position);
    m_Normals.push_back(NormalizeSafe(normal, Vector3f::zAxis));
    m_UVs.push_back(Vector2f(u, v));
    // The index counts from the start of the mesh, not of the part.
    return UInt32(m_Positions.size() - 1);
}

void ShapeMesh::AddTriangle(UInt32 a, UInt32 b, UInt32 c)
{
    // The cross product is twice the triangle's area long and points to the side it faces. Quads
    // with two corners at one point, as at a lathe's axis, lose their empty half here, though the
    // vertices stay.
    Vector3f face = Cross(m_Positions[b] - m_Positions[a], m_Positions[c] - m_Positions[a]);
    if (SqrMagnitude(face) < 1e-14f)
        return;
    // Swapping two corners reverses the winding, so callers may pass corners in either direction
    // as long as the normals point outwards.
    if (Dot(face, m_Normals[a] + m_Normals[b] + m_Normals[c]) < 0)
        std::swap(b, c);
    CurrentPart().indices.insert(CurrentPart().indices.end(), {a, b, c});
}

void ShapeMesh::AddQuad(UInt32 a, UInt32 b, UInt32 c, UInt32 d)
{
    // The corners must go round the quad in order, since it is split along a to c.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void ShapeMesh::AddConvexFace(const Vector3f (&corners)[4], const Vector3f& inside)
{
    // In a box from 0 to 1 the low x face runs 0, 2, 6, 4 and its cross product gives (1, 0, 0).
    // The face's middle lies at -0.5 in x from the inside point, so the normal is flipped to (-1,
    // 0, 0). The face table therefore need not keep one winding.
    Vector3f normal = NormalizeSafe(Cross(corners[1] - corners[0], corners[2] - corners[0]));
    Vector3f middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    if (Dot(normal, middle - inside) < 0)
        normal = normal * -1.0f;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    UInt32 v[4];
    // Each face gets four vertices of its own, which keeps its edges hard.
    for (int i = 0; i < 4; ++i)
        v[i] = AddVertex(corners[i], normal, uv[i][0], uv[i][1]);
    AddQuad(v[0], v[1], v[2], v[3]);
}

void ShapeMesh::AddBox(const ShapeFrame& frame, const Vector3f& low, const Vector3f& high)
{
    Vector3f corners[8];
    // Corner 5 has bits 1 and 4, so it is x high, y low, z high, the numbering the face table
    // relies on.
    for (int i = 0; i < 8; ++i)
        corners[i] = frame.Point(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    Vector3f inside = frame.Point((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f);
    for (const int(&face)[4] : kHexahedronFaces)
        AddConvexFace({corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]}, inside);
}

void ShapeMesh::AddTaperedBox(const ShapeFrame& frame, const Vector2f& backHalf, const Vector2f& frontHalf, float back,
                              float front)
{
    Vector3f corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Bit 4 picks the end, and with it both the half sizes and the z.
        const Vector2f& half = i & 4 ? frontHalf : backHalf;
        corners[i] = frame.Point(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? front : back);
    }
    Vector3f inside = frame.Point(0, 0, (back + front) * 0.5f);
    for (const int(&face)[4] : kHexahedronFaces)
        AddConvexFace({corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]}, inside);
}

void ShapeMesh::AddPrismCap(const ShapeFrame& frame, const std::vector<Vector2f>& outline, float z, float other, float hole,
                            float reach)
{
    // The cap faces away from the prism's other end, so back may lie on either side of front.
    const Vector3f normal = frame.z * (z > other ? 1.0f : -1.0f);
    auto planar = [&](const Vector2f& p) {
        // With reach the outline's largest distance from the axis, uvs stay within 0 to 1: at
        // reach 2 the point (1, 0) maps to (0.75, 0.5).
        return AddVertex(frame.Point(p.x, p.y, z), normal, 0.5f + 0.5f * p.x / reach, 0.5f + 0.5f * p.y / reach);
    };
    const size_t n = outline.size();
    std::vector<UInt32> rim, inner;
    for (const Vector2f& p : outline)
    {
        rim.push_back(planar(p));
        // The hole's point lies in the same direction as the outline's: (3, 4) with hole 2 is
        // scaled by 0.4 to (1.2, 1.6). A point on the axis has no direction and would divide by
        // zero.
        if (hole > 0)
            inner.push_back(planar(p * (hole / Magnitude(p))));
    }
    // Without a hole the cap is a fan about the axis, which is why the outline has to be
    // star-shaped around it. With a hole the 0 is not used.
    UInt32 centre = hole > 0 ? 0 : planar(Vector2f(0, 0));
    for (size_t k = 0; k < n; ++k)
    {
        size_t next = (k + 1) % n;
        if (hole > 0)
            AddQuad(inner[k], rim[k], rim[next], inner[next]);
        else
            AddTriangle(centre, rim[k], rim[next]);
    }
}

namespace
{
// The walls along a closed outline: its points and their outward normals
// where each edge starts and ends (smooth corners share theirs).
struct Wall
{
    // Edge k runs from points[k] to points[k + 1], wrapping at the end; the normals at index k
    // belong to that edge's two ends.
    std::vector<Vector2f> points;
    std::vector<Vector2f> startNormals, endNormals;
    std::vector<float> lengths; // along the outline to each point, the last the whole

    // A side of 1 keeps the normals outward, -1 turns them to the axis for a hole.
    Wall(const std::vector<Vector2f>& outline, float side)
    {
        points = outline;
        const size_t n = points.size();
        std::vector<Vector2f> edges(n);
        for (size_t k = 0; k < n; ++k)
        {
            Vector2f perpendicular = Perpendicular(points[(k + 1) % n] - points[k]);
            edges[k] = Vector2f(perpendicular.x * side, perpendicular.y * side);
        }
        startNormals.resize(n);
        endNormals.resize(n);
        for (size_t k = 0; k < n; ++k)
        {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at
            // the first edge.
            startNormals[k] = CornerNormal(edges[(k + n - 1) % n], edges[k]);
            endNormals[k] = CornerNormal(edges[(k + 1) % n], edges[k]);
        }
        // One entry more than there are points: a unit square gives 0, 1, 2, 3, 4.
        lengths.push_back(0);
        for (size_t k = 0; k < n; ++k)
            lengths.push_back(lengths.back() + Magnitude(points[(k + 1) % n] - points[k]));
    }
};
} // namespace

void ShapeMesh::AddPrism(const ShapeFrame& frame, const std::vector<Vector2f>& outline, float back, float front, float hole)
{
    float reach = 0;
    for (const Vector2f& p : outline)
        reach = std::max(reach, Magnitude(p));
    // The ring has as many points as the outline, so the hole is only as round as the outline is
    // finely divided. AddPrismCap computes the same points, which makes wall and caps meet.
    std::vector<Vector2f> ring;
    if (hole > 0)
        for (const Vector2f& p : outline)
            ring.push_back(p * (hole / Magnitude(p)));
    // The outer wall faces out, the hole's wall in towards the axis.
    for (int side : {1, -1})
    {
        if (side < 0 && hole <= 0)
            continue;
        Wall wall(side > 0 ? outline : ring, float(side));
        const size_t n = wall.points.size();
        const float total = wall.lengths.back();
        for (size_t k = 0; k < n; ++k)
        {
            const Vector2f& a = wall.points[k];
            const Vector2f& b = wall.points[(k + 1) % n];
            const Vector3f na = frame.Direction(wall.startNormals[k].x, wall.startNormals[k].y, 0);
            const Vector3f nb = frame.Direction(wall.endNormals[k].x, wall.endNormals[k].y, 0);
            // The texture runs once around the wall, and v goes from 0 at the back to 1 at the
            // front.
            float u0 = wall.lengths[k] / total, u1 = wall.lengths[k + 1] / total;
            AddQuad(AddVertex(frame.Point(a.x, a.y, back), na, u0, 0), AddVertex(frame.Point(b.x, b.y, back), nb, u1, 0),
                    AddVertex(frame.Point(b.x, b.y, front), nb, u1, 1), AddVertex(frame.Point(a.x, a.y, front), na, u0, 1));
        }
    }
    AddPrismCap(frame, outline, back, front, hole, reach);
    AddPrismCap(frame, outline, front, back, hole, reach);
}

void ShapeMesh::AddLathe(const ShapeFrame& frame, const std::vector<Vector2f>& profile, int segments)
{
    const size_t m = profile.size();
    std::vector<Vector2f> normals;
    std::vector<float> along(1, 0.0f);
    for (size_t i = 0; i + 1 < m; ++i)
    {
        Vector2f d = profile[i + 1] - profile[i];
        float length = Magnitude(d);
        // The normal is the profile's step turned a quarter: going out at the back, (1, 0) gives
        // (0, 1), and going down in z, (0, -1) gives (1, 0). A profile in the opposite direction
        // would turn the solid inside out.
        normals.push_back(length > 0 ? Vector2f(-d.y / length, d.x / length) : Vector2f(0, 0));
        along.push_back(along.back() + length);
    }
    const float total = along.back() > 0 ? along.back() : 1.0f;
    for (size_t i = 0; i + 1 < m; ++i)
    {
        // A repeated profile point makes no band, but its zero normal splits the shading there, so
        // repeating a point forces a crease.
        if (normals[i].x == 0 && normals[i].y == 0)
            continue;
        Vector2f startNormal = i > 0 ? CornerNormal(normals[i - 1], normals[i]) : normals[i];
        // There is one normal fewer than points, so the last band has no following normal to blend
        // with.
        Vector2f endNormal = i + 2 < m ? CornerNormal(normals[i + 1], normals[i]) : normals[i];
        std::vector<UInt32> start, end;
        // The last column repeats the first position with u = 1, so the texture closes at the seam
        // instead of running backwards.
        for (int j = 0; j <= segments; ++j)
        {
            float angle = 2 * kPi * float(j) / float(segments);
            float c = std::cos(angle), s = std::sin(angle);
            float u = float(j) / float(segments);
            const Vector2f& a = profile[i];
            const Vector2f& b = profile[i + 1];
            start.push_back(AddVertex(frame.Point(a.x * c, a.x * s, a.y),
                                      frame.Direction(startNormal.x * c, startNormal.x * s, startNormal.y), u, along[i] / total));
            end.push_back(AddVertex(frame.Point(b.x * c, b.x * s, b.y),
                                    frame.Direction(endNormal.x * c, endNormal.x * s, endNormal.y), u, along[i + 1] / total));
        }
        for (int j = 0; j < segments; ++j)
            AddQuad(start[j], start[j + 1], end[j + 1], end[j]);
    }
}

void ShapeMesh::AddBall(const ShapeFrame& frame, float radius)
{
    // Steps of 18 degrees along the profile and around the axis stay under the smoothing limit, so
    // the ball shades as round.
    const int steps = 10;
    std::vector<Vector2f> profile;
    for (int i = 0; i <= steps; ++i)
    {
        float t = kPi * float(i) / float(steps);
        // The end radii are set to exact zeros because the sine of the rounded pi is not quite
        // zero. The profile starts at +radius, the larger z, as AddLathe needs.
        profile.push_back(Vector2f(i == 0 || i == steps ? 0.0f : radius * std::sin(t), radius * std::cos(t)));
    }
    AddLathe(frame, profile, 20);
}

void ShapeMesh::AddText(const ShapeFrame& frame, const std::string& text, float cell, float back, float front)
{
    int width, height;
    PixelTextSize(text, width, height);
    // The block of text is centred as a whole; each line starts at the same left edge.
    const float left = -0.5f * float(width) * cell, top = 0.5f * float(height) * cell;
    const float low = std::min(back, front), high = std::max(back, front);
    int line = 0, column = 0;
    for (char c : text)
    {
        if (c == '\n')
        {
            ++line;
            column = 0;
            continue;
        }
        const char* glyph = PixelGlyph(c);
        // The column advances before the null check, so a character without a glyph leaves a gap.
        const float x0 = left + float(column++ * kPixelGlyphAdvance) * cell;
        if (glyph == nullptr)
            continue;
        // Rows as strings, then each lit run a box, grown down over the rows
        // below that repeat it.
        std::vector<std::string> rows;
        // A glyph is one string of fixed-width rows, with or without a space between them; its
        // length must come out in whole rows or the walk would miss the terminator.
        for (const char* row = glyph; *row != 0; row += row[kPixelGlyphWidth] == ' ' ? kPixelGlyphWidth + 1 : kPixelGlyphWidth)
            rows.push_back(std::string(row, kPixelGlyphWidth));
        std::vector<std::string> taken(rows.size(), std::string(kPixelGlyphWidth, '.'));
        for (size_t r = 0; r < rows.size(); ++r)
            for (int start = 0; start < kPixelGlyphWidth; ++start)
            {
                // A box starts only at the left end of a lit run that no earlier box covers.
                if (rows[r][start] != '#' || taken[r][start] == '#' || (start > 0 && rows[r][start - 1] == '#'))
                    continue;
                int stop = start;
                while (stop < kPixelGlyphWidth && rows[r][stop] == '#')
                    ++stop;
                const std::string run = rows[r].substr(start, stop - start);
                // The row below must hold exactly this run, unlit on both sides. For rows #..,
                // #.., ### the first box covers two rows and stops, and the third row becomes a
                // box three cells wide.
                auto sameRun = [&](size_t below) {
                    return rows[below].compare(start, stop - start, run) == 0 && (start == 0 || rows[below][start - 1] != '#') &&
                           (stop == kPixelGlyphWidth || rows[below][stop] != '#');
                };
                size_t last = r;
                while (last + 1 < rows.size() && sameRun(last + 1))
                    ++last;
                for (size_t t = r; t <= last; ++t)
                    std::fill(taken[t].begin() + start, taken[t].begin() + stop, '#');
                // Rows count downwards from the top: on the first line, rows 2 to 4 span from 2 to
                // 5 cells below it.
                const float rowTop = top - float(line * kPixelLineAdvance + int(r)) * cell;
                const float rowBottom = top - float(line * kPixelLineAdvance + int(last) + 1) * cell;
                AddBox(frame, Vector3f(x0 + float(start) * cell, rowBottom, low), Vector3f(x0 + float(stop) * cell, rowTop, high));
            }
    }
}

void ShapeMesh::WriteFields(Value& fields) const
{
    const UInt32 mask = kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0;
    const int stride = GetVertexStrideForChannels(mask);
    std::vector<UInt8> vertexData, indexData;
    vertexData.reserve(m_Positions.size() * size_t(stride));
    for (size_t i = 0; i < m_Positions.size(); ++i)
    {
        // The order has to match the channels in the mask, eight floats for each vertex.
        for (float f : {m_Positions[i].x, m_Positions[i].y, m_Positions[i].z, m_Normals[i].x, m_Normals[i].y, m_Normals[i].z,
                        m_UVs[i].x, m_UVs[i].y})
            Append(vertexData, f);
    }
    Value subMeshes = Value::Array();
    // Starting from inverted bounds lets the first vertex set both corners, and a part without
    // vertices leaves the whole mesh's bounds as they were.
    Vector3f wholeLow(FLT_MAX, FLT_MAX, FLT_MAX), wholeHigh(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (size_t p = 0; p < m_Parts.size(); ++p)
    {
        const Part& part = m_Parts[p];
        const size_t end = p + 1 < m_Parts.size() ? m_Parts[p + 1].firstVertex : m_Positions.size();
        Vector3f low(FLT_MAX, FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
        for (size_t v = part.firstVertex; v < end; ++v)
        {
            low = Min(low, m_Positions[v]);
            high = Max(high, m_Positions[v]);
        }
        wholeLow = Min(wholeLow, low);
        wholeHigh = Max(wholeHigh, high);
        // The offset is in bytes into the one shared index buffer. If part 0 is a single box, with
        // 24 vertices and 36 indices, part 1 starts at byte 72 and vertex 24.
        const size_t firstByte = indexData.size();
        // Indices stay relative to the whole mesh, not to firstVertex, and a larger one would be
        // cut to its low 16 bits.
        for (UInt32 index : part.indices)
            Append(indexData, UInt16(index));
        Value subMesh = Value::Object();
        subMesh.Set("firstByte", Value::Integer(SInt64(firstByte)));
        subMesh.Set("indexCount", Value::Integer(SInt64(part.indices.size())));
        subMesh.Set("triangleCount", Value::Integer(SInt64(part.indices.size() / 3)));
        subMesh.Set("firstVertex", Value::Integer(SInt64(part.firstVertex)));
        subMesh.Set("vertexCount", Value::Integer(SInt64(end - part.firstVertex)));
        subMesh.Set("localAABB", BoundsValue(low, high));
        subMeshes.Push(subMesh);
    }

    fields.Set("m_SubMeshes", subMeshes);
    fields.Set("m_IndexBuffer", Value::Bytes(std::move(indexData)));
    fields.Set("m_VertexData", MeshVertexDataValue(mask, m_Positions.size(), std::move(vertexData)));
    fields.Set("m_LocalAABB", BoundsValue(wholeLow, wholeHigh));
}
} // namespace DataBuilder
