#pragma once

// A mesh put together from simple closed solids, for the meshes the builder
// makes by description (MeshShapes.h): boxes, tapered boxes, prisms of a
// star-shaped outline (with an optional round hole), solids of revolution and
// raised text in the labels' pixel font. Every solid is closed and its
// triangles face outwards: (b - a) x (c - a) points along the outward normal,
// the winding the devices draw as front. Normals are smooth where a surface
// turns by less than 40 degrees between neighbouring faces and split at
// sharper edges. Parts are sub-meshes, coloured by a renderer's materials in
// order.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Tools/DataBuilder/Description.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// Where a solid stands in the mesh: its origin and its own x, y and z axes.
struct ShapeFrame
{
    Vector3f origin = Vector3f::zero;
    Vector3f x = Vector3f::xAxis, y = Vector3f::yAxis, z = Vector3f::zAxis;

    Vector3f Point(float a, float b, float c) const { return origin + x * a + y * b + z * c; }
    Vector3f Direction(float a, float b, float c) const { return x * a + y * b + z * c; }
    // The frame moved by (a, b, c) along its own axes.
    ShapeFrame Moved(float a, float b, float c) const;
};

class ShapeMesh
{
public:
    // Starts the next part; the solids added after go into it.
    void BeginPart();

    // A box between two corners in the frame.
    void AddBox(const ShapeFrame& frame, const Vector3f& low, const Vector3f& high);
    // A key cap: from its back at z = back (half sizes `backHalf`) to its
    // front at z = front (half sizes `frontHalf`), centred on the z axis.
    void AddTaperedBox(const ShapeFrame& frame, const Vector2f& backHalf, const Vector2f& frontHalf, float back, float front);
    // An outline in the x-y plane (counter-clockwise, seen from +z, each
    // point seen from the origin in a direction of its own) extruded from z =
    // back to z = front, with a round hole about the z axis of radius `hole`
    // (0: none) that every point of the outline lies outside of.
    void AddPrism(const ShapeFrame& frame, const std::vector<Vector2f>& outline, float back, float front, float hole = 0.0f);
    // A solid of revolution about the frame's z axis: the profile's points
    // are (radius, z), from the axis at the solid's back (larger z), out,
    // round to the axis at its front.
    void AddLathe(const ShapeFrame& frame, const std::vector<Vector2f>& profile, int segments);
    // A ball of the radius at the frame's origin.
    void AddBall(const ShapeFrame& frame, float radius);
    // Text in the labels' pixel font raised from z = back to z = front, its
    // lines centred on the frame's origin, `cell` the size of a pixel
    // (PixelFont.h has the font's measures). Characters the font lacks are
    // the caller's to refuse first (PixelFontLacks).
    void AddText(const ShapeFrame& frame, const std::string& text, float cell, float back, float front);

    size_t VertexCount() const { return m_Positions.size(); }
    size_t PartCount() const { return m_Parts.size(); }
    // The mesh's fields, as the mesh class reads them: one interleaved stream
    // of positions, normals and uvs, 16-bit triangle indices, a sub-mesh per
    // part (VertexCount() must be at most 65535).
    void WriteFields(Value& fields) const;

private:
    struct Part
    {
        size_t firstVertex = 0;
        std::vector<UInt32> indices;
    };

    UInt32 AddVertex(const Vector3f& position, const Vector3f& normal, float u, float v);
    // Wound to face along the vertices' normals; degenerate ones are left out.
    void AddTriangle(UInt32 a, UInt32 b, UInt32 c);
    void AddQuad(UInt32 a, UInt32 b, UInt32 c, UInt32 d);
    // A flat face of a convex solid, its normal pointing away from `inside`.
    void AddConvexFace(const Vector3f (&corners)[4], const Vector3f& inside);
    void AddPrismCap(const ShapeFrame& frame, const std::vector<Vector2f>& outline, float z, float other, float hole, float reach);
    Part& CurrentPart();

    std::vector<Vector3f> m_Positions, m_Normals;
    std::vector<Vector2f> m_UVs;
    std::vector<Part> m_Parts;
};
} // namespace DataBuilder
