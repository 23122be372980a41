// Meshes made by description ({"shape": ...}): every shape's mesh read back
// from the built file is made of closed solids whose triangles and normals
// face outwards, stands where the shapes stand, has the parts it says, and
// shows its teeth, notches, keys and ticks in its geometry; bad fields are
// refused naming their line.

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Tools/DataBuilder/MeshShapes.h"
#include "Tools/DataBuilder/Tests/SceneTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

namespace
{
// AngularGroups uses it to close the circle, adding a whole turn to the first angle when it
// measures the gap after the last one.
const float kPi = 3.14159265f;

// A built mesh as positions welded into points, and its triangles by part.
struct ShapeGeometry
{
    // Both are indexed by the vertex numbers held in parts. Positions stay as built; welding only
    // fills pointOf, so vertices at one place keep their separate normals.
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    // The value is the index of the vertex that stands for the point, not a dense point number, so
    // it can index anything sized by vertices, as Shells does with root. A vertex that met no
    // earlier neighbour holds its own index.
    std::vector<int> pointOf; // vertex -> welded point
    // One triangle list per submesh, three vertex indices to a triangle. The methods step through
    // it by three and read without bounds checks, so the indices must be in range before
    // OpenEdges, Shells or Volume is called.
    std::vector<std::vector<std::uint32_t>> parts;

    // Copies everything out of the mesh and welds at once, so the const methods can rely on
    // pointOf being filled.
    explicit ShapeGeometry(Mesh& mesh)
    {
        mesh.GetVertices(positions);
        mesh.GetNormals(normals);
        mesh.GetUv(0, uvs);
        for (int p = 0; p < mesh.GetSubMeshCount(); ++p)
        {
            parts.emplace_back();
            mesh.GetSubMeshTriangles(p, parts.back());
        }
        Weld();
    }

    // Vertices within 1e-5 of each other are one point.
    void Weld()
    {
        // Sorting vertex numbers rather than the positions leaves the mesh's own numbering intact,
        // which the triangle lists depend on.
        std::vector<int> order(positions.size());
        std::iota(order.begin(), order.end(), 0);
        // With the vertices in order of x, the scan for neighbours can stop at the first one too
        // far along x instead of comparing every pair.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return positions[a].x < positions[b].x; });
        pointOf.assign(positions.size(), -1);
        for (size_t i = 0; i < order.size(); ++i)
        {
            int v = order[i];
            if (pointOf[v] >= 0)
                continue;
            // The first unclaimed vertex stands for its point, and distances are measured from it
            // alone. With vertices at x = 0, 0.8e-5 and 1.6e-5, the first claims the second, and
            // the third starts a point of its own.
            pointOf[v] = v;
            // The x difference only bounds the scan. The squared distance, 1e-10 for 1e-5,
            // decides, since vertices with equal x may lie far apart in y or z.
            for (size_t j = i + 1; j < order.size() && positions[order[j]].x - positions[v].x < 1e-5f; ++j)
                if (pointOf[order[j]] < 0 && SqrMagnitude(positions[order[j]] - positions[v]) < 1e-10f)
                    pointOf[order[j]] = v;
        }
    }

    // Edges of the part's triangles not run along as often one way as the
    // other: none when the part is closed solids (solids may share edges).
    int OpenEdges(size_t part) const
    {
        // Keyed by welded points and not by vertices: a hard edge has separate vertices for each
        // side's normal, and by vertex number its two triangles would seem not to meet.
        std::map<std::pair<int, int>, int> directed;
        const std::vector<std::uint32_t>& t = parts[part];
        for (size_t i = 0; i < t.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                ++directed[std::make_pair(pointOf[t[i + k]], pointOf[t[i + (k + 1) % 3]])];
        int open = 0;
        for (const auto& edge : directed)
        {
            // Two neighbouring triangles wound the same way run along their common edge in
            // opposite directions. A lone triangle gives 3 open edges; a closed tetrahedron has 12
            // directed edges, each with its reverse, and gives 0.
            auto back = directed.find(std::make_pair(edge.first.second, edge.first.first));
            // Comparing counts lets several solids share an edge, as long as each direction is
            // used equally often. When both directions exist but their counts differ, each of the
            // two entries adds one, so the result is a sign of trouble rather than an exact number
            // of edges.
            open += back == directed.end() || back->second != edge.second;
        }
        return open;
    }

    // The part's solids: its triangles grouped by the points they share.
    std::vector<std::vector<size_t>> Shells(size_t part) const
    {
        // A union-find forest over vertex numbers. Slots of vertices that stand for no point are
        // never joined and do no harm.
        std::vector<int> root(positions.size());
        std::iota(root.begin(), root.end(), 0);
        // Finds the root and shortens the path on the way back. It is a std::function because the
        // lambda has to call itself by name.
        std::function<int(int)> find = [&](int v) { return root[v] == v ? v : root[v] = find(root[v]); };
        const std::vector<std::uint32_t>& t = parts[part];
        // All joins must be done before the grouping below, because a later triangle can still
        // merge two roots. Solids that touch at even one welded point come out as a single shell.
        for (size_t i = 0; i < t.size(); i += 3)
            for (int k = 1; k < 3; ++k)
                root[find(pointOf[t[i]])] = find(pointOf[t[i + k]]);
        // Each shell lists the offsets of its triangles' first indices (0, 3, 6...) in the part's
        // list, which is the form Volume and ShellsBelow expect.
        std::map<int, std::vector<size_t>> shells;
        for (size_t i = 0; i < t.size(); i += 3)
            shells[find(pointOf[t[i]])].push_back(i);
        std::vector<std::vector<size_t>> out;
        for (auto& shell : shells)
            out.push_back(shell.second);
        return out;
    }

    // Six times the volume a shell of the part encloses: above 0 when its
    // triangles face outwards.
    float Volume(size_t part, const std::vector<size_t>& shell) const
    {
        // Sums the signed volumes of the tetrahedra from the origin to each triangle. For a closed
        // shell the origin's place cancels out, so the shape may stand anywhere; a unit cube
        // facing outwards gives 6.
        float volume = 0;
        for (size_t i : shell)
        {
            const std::vector<std::uint32_t>& t = parts[part];
            volume += Dot(positions[t[i]], Cross(positions[t[i + 1]], positions[t[i + 2]]));
        }
        return volume;
    }

    Vector3f Low() const { return Bound(-1); }
    Vector3f High() const { return Bound(1); }
    // Only the sign of side matters. The result is a corner of the bounding box, taken axis by
    // axis, so it need not be a vertex. It covers all parts and needs at least one vertex.
    Vector3f Bound(float side) const
    {
        Vector3f b = positions[0];
        for (const Vector3f& p : positions)
            b = side < 0 ? Min(b, p) : Max(b, p);
        return b;
    }

    // Runs of the part's vertices lying at least `from` and at most `to` from
    // the z axis, by angle, more than 0.25 radians apart: a tooth or notch
    // each.
    int AngularGroups(size_t part, float from, float to) const
    {
        // Vertices shared by triangles are entered repeatedly; the zero gaps between them are
        // never counted.
        std::vector<float> angles;
        for (std::uint32_t v : parts[part])
        {
            float r = std::sqrt(positions[v].x * positions[v].x + positions[v].y * positions[v].y);
            if (r >= from - 1e-4f && r <= to + 1e-4f)
                angles.push_back(std::atan2(positions[v].y, positions[v].x));
        }
        if (angles.empty())
            return 0;
        std::sort(angles.begin(), angles.end());
        int groups = 0;
        for (size_t i = 0; i < angles.size(); ++i)
        {
            // Groups are counted by the wide gaps that follow them. The last angle is measured on
            // to the first plus a full turn, so a tooth lying across the seam of atan2 at pi
            // counts once. As each counted gap exceeds 0.25, no more than 25 groups can be told
            // apart.
            float gap = i + 1 < angles.size() ? angles[i + 1] - angles[i] : angles[0] + 2 * kPi - angles[i];
            if (gap > 0.25f)
                ++groups;
        }
        // A full circle of closely spaced vertices has no wide gap, yet something is there, so it
        // counts as one. With 32 even vertices the gaps are about 0.196.
        return std::max(groups, 1);
    }

    // The part's solids lying wholly below y.
    int ShellsBelow(size_t part, float y) const
    {
        int count = 0;
        for (const std::vector<size_t>& shell : Shells(part))
        {
            // Every corner must lie below, so a solid that merely reaches under y is not counted.
            bool below = true;
            for (size_t i : shell)
                for (int k = 0; k < 3; ++k)
                    below &= positions[parts[part][i + k]].y <= y + 1e-5f;
            count += below;
        }
        return count;
    }
};

class MeshShapeTest : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the classes are registered before any build
    // here.
    static void SetUpTestSuite() { RegisterBuilderClasses(); }

    // Takes the text of a whole JSON object, braces included, and makes it the assets of a single
    // level.
    bool BuildShapes(const std::string& assets, std::string& error)
    {
        return m_Source.Build(R"({"levels": [{"name": "Shapes", "assets": )" + assets + "}]}", error);
    }
    std::string AssetsFile() const { return AppendPathName(m_Source.Data(), "sharedassets0.assets"); }

    SceneSource m_Source;
};

struct ShapeCase
{
    // Also the asset's name in the build, by which the mesh is read back, so it must be unique;
    // "Lock Box" is further singled out by name below.
    const char* name;
    const char* description;
    // Compared with the mesh's submesh count. The counting functions index parts by number, so
    // this is checked before they run.
    int parts;
    // What the player counts on it (teeth, notches, keys...), and how many.
    std::function<int(const ShapeGeometry&)> count;
    // For lengths, the count is a coordinate times 100, rounded: the lever's 0.6 plus its 0.1
    // handle reaches x = 0.7 and gives 70.
    int expected;
};

TEST_F(MeshShapeTest, EveryShapeIsClosedFacesOutwardsAndShowsWhatItCounts)
{
    const ShapeCase cases[] = {
        {"Gear", R"({"shape": "gear", "teeth": 12, "radius": 0.5, "thickness": 0.1, "hole": 0.1})", 1,
         [](const ShapeGeometry& g) { return g.AngularGroups(0, 0.5f, 0.5f); }, 12},
        {"Dial", R"({"shape": "dial", "notches": 5, "radius": 0.4, "notchDepth": 0.05})", 2,
         [](const ShapeGeometry& g) { return g.AngularGroups(0, 0.35f, 0.35f); }, 5},
        {"Plain Dial", R"({"shape": "dial", "notches": 0, "pointer": false})", 1,
         [](const ShapeGeometry& g) { return g.AngularGroups(0, 0.3f, 0.44f); }, 0},
        {"Knob", R"({"shape": "knob", "radius": 0.2, "ridges": 10, "pointer": true})", 2,
         [](const ShapeGeometry& g) { return g.AngularGroups(0, 0.2f, 0.2f); }, 10},
        {"Drawer Knob", R"({"shape": "knob", "radius": 0.05, "depth": 0.06})", 1,
         [](const ShapeGeometry& g) { return int(std::lround(g.Low().z * -100)); }, 6},
        // Nothing of a ring lies within its hole.
        {"Ring", R"({"shape": "ring", "radius": 0.2, "hole": 0.12})", 1,
         [](const ShapeGeometry& g) { return g.AngularGroups(0, 0, 0.118f); }, 0},
        {"Lever", R"({"shape": "lever", "length": 0.6, "handle": 0.1})", 2,
         [](const ShapeGeometry& g) { return int(std::lround(g.High().x * 100)); }, 70},
        {"Crank", R"({"shape": "crank", "length": 0.45, "width": 0.05, "grip": 0.2})", 2,
         [](const ShapeGeometry& g) { return int(std::lround(g.Low().z * -100)); }, 30},
        {"Keypad", R"({"shape": "keypad", "columns": 3, "rows": 4, "labels": ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]})", 3,
         [](const ShapeGeometry& g) { return int(g.Shells(1).size()); }, 12},
        {"Panel", R"({"shape": "keypad", "columns": 2, "rows": 2, "gap": 0.1, "keys": false})", 1,
         [](const ShapeGeometry& g) { return int(std::lround(g.High().x * 100)); }, 38},
        {"Button", R"({"shape": "button", "size": [0.3, 0.2], "label": "OK"})", 2,
         [](const ShapeGeometry& g) { return int(g.Shells(1).size()); }, 2},
        {"Round Button", R"({"shape": "button", "radius": 0.12, "label": "A"})", 2,
         [](const ShapeGeometry& g) { return int(g.Shells(0).size()); }, 1},
        {"Slider", R"({"shape": "slider", "ridges": 4})", 2, [](const ShapeGeometry& g) { return int(g.Shells(1).size()); }, 4},
        {"Track", R"({"shape": "sliderTrack", "length": 1.6, "notches": 5})", 2,
         [](const ShapeGeometry& g) { return int(g.Shells(1).size()); }, 5},
        {"Rack", R"({"shape": "rack", "teeth": 7})", 1, [](const ShapeGeometry& g) { return int(g.Shells(0).size()); }, 8},
        {"Key", R"({"shape": "key", "length": 0.4, "teeth": 4})", 1, [](const ShapeGeometry& g) { return g.ShellsBelow(0, -0.03f); }, 4},
        {"Lock Box", R"({"shape": "box", "size": [0.7, 0.45, 0.5], "keyhole": true})", 4,
         [](const ShapeGeometry& g) { return int(std::lround(g.High().y * 100)); }, 45},
        {"Sign", R"({"shape": "label", "text": "Gear\ntrain", "height": 0.14})", 2,
         [](const ShapeGeometry& g) { return int(std::lround((g.High().x - g.Low().x) * 100)); }, 69},
    };
    // All cases go into one build, so a single refused description stops the test before any mesh
    // is read. The length test leaves out the comma before the first entry.
    std::string assets = "{";
    for (const ShapeCase& c : cases)
        assets += std::string(assets.size() > 1 ? ", " : "") + "\"" + c.name + "\": " + c.description;
    std::string error;
    ASSERT_TRUE(BuildShapes(assets + "}", error)) << error;

    BuiltAssets built(AssetsFile());
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = built.Read<Mesh>(c.name);
        ASSERT_NE(nullptr, mesh);
        ShapeGeometry geometry(*mesh);
        ASSERT_EQ(size_t(c.parts), geometry.parts.size());
        ASSERT_EQ(geometry.positions.size(), geometry.normals.size());
        ASSERT_EQ(geometry.positions.size(), geometry.uvs.size());
        for (size_t part = 0; part < geometry.parts.size(); ++part)
        {
            ASSERT_FALSE(geometry.parts[part].empty()) << "part " << part;
            // Comes before the geometry checks, which use these indices unchecked.
            for (std::uint32_t index : geometry.parts[part])
                ASSERT_LT(index, geometry.positions.size()) << "part " << part;
            EXPECT_EQ(0, geometry.OpenEdges(part)) << "part " << part;
            // Checked shell by shell, since a large solid's volume would hide a small one turned
            // inside out.
            for (const std::vector<size_t>& shell : geometry.Shells(part))
                EXPECT_GT(geometry.Volume(part, shell), 0.0f) << "part " << part;
            const std::vector<std::uint32_t>& t = geometry.parts[part];
            for (size_t i = 0; i < t.size(); i += 3)
            {
                const Vector3f& a = geometry.positions[t[i]];
                // Not normalised, as only the sign of its dot product counts. A triangle without
                // area gives zero and fails the check below.
                Vector3f face = Cross(geometry.positions[t[i + 1]] - a, geometry.positions[t[i + 2]] - a);
                for (int k = 0; k < 3; ++k)
                {
                    const Vector3f& n = geometry.normals[t[i + k]];
                    ASSERT_NEAR(1.0f, Magnitude(n), 1e-4f);
                    // A vertex normal may lean away from the face, as on smoothly shaded round
                    // sides, but by less than a right angle.
                    ASSERT_GT(Dot(face, n), 0.0f) << "part " << part << ", triangle " << i / 3;
                }
            }
        }
        for (const Vector2f& uv : geometry.uvs)
            ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << uv.x << ", " << uv.y;
        // A box stands on y = 0; the others on z = 0, rising towards -z.
        if (std::string(c.name) == "Lock Box")
            EXPECT_NEAR(0.0f, geometry.Low().y, 1e-5f);
        else
            EXPECT_NEAR(0.0f, geometry.High().z, 1e-5f);
        EXPECT_LT(geometry.Low().z, 0.0f);
        EXPECT_EQ(c.expected, c.count(geometry));
    }
}

// Round parts take as many segments as their size needs: small ones few,
// none fewer than 12 or more than 24, always whole quarter turns.
TEST(MeshShapeRoundness, SegmentsFollowTheRadiusWithinTheirBounds)
{
    // The smallest and largest radii show the two limits holding; those between step up by four
    // segments.
    const std::pair<float, int> cases[] = {{0.005f, 12}, {0.05f, 12}, {0.06f, 16}, {0.08f, 20}, {0.1f, 24}, {2.0f, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, DataBuilder::RoundSegments(c.first)) << "radius " << c.first;
}

TEST_F(MeshShapeTest, BadFieldsAreRefusedNamingTheirLine)
{
    const struct
    {
        const char* description;
        // Searched for as a part of the error, so it may stop short. For the ring, 0.9 of 0.2 is
        // 0.18, which 0.19 exceeds. The accented letter is reported as 195 because its UTF-8 form
        // begins with that byte.
        const char* message;
    } cases[] = {
        {R"({"shape": "gear", "teeth": 2})", "\"teeth\" must be a whole number from 6 to 120, not 2"},
        {R"({"shape": "gear", "teeth": 12.5})", "\"teeth\" must be a whole number from 6 to 120, not 12.5"},
        {R"({"shape": "gear", "radius": "big"})", "\"radius\" must be a number from 0.01 to 100, not the string \"big\""},
        {R"({"shape": "gear", "radius": 0.5, "hole": 0.45})", "\"hole\" must be within the teeth's roots"},
        {R"({"shape": "cog"})", "\"shape\" must be one of \"gear\", \"dial\""},
        {R"({"shape": "dial", "teeth": 3})",
         "the shape \"dial\" has no field \"teeth\" (its fields: notches, radius, thickness, notchDepth, pointer)"},
        {R"({"shape": "ring", "radius": 0.2, "hole": 0.19})", "\"hole\" must leave a rim: at most 0.9 of the radius (0.18)"},
        {R"({"shape": "box", "size": [1, 1]})", "\"size\" must be [x, y, z], each a number from 0.01 to 100"},
        {R"({"shape": "box", "lid": 1})", "\"lid\" must be true or false, not 1"},
        {R"({"shape": "label"})", "\"text\" is the label's text; a label needs it"},
        {R"({"shape": "label", "text": "na\u00efve"})", "\"text\" holds the character of code 195"},
        {R"({"shape": "label", "text": "a~b"})", "\"text\" holds the character '~'"},
        {R"({"shape": "keypad", "columns": 2, "rows": 1, "labels": ["1", "2", "3"]})",
         "\"labels\" must be an array of at most 2 texts, not an array of 3 values"},
        {R"({"shape": "keypad", "keys": false, "labels": ["1"]})", "\"labels\" are drawn on the keys"},
        {R"({"shape": "button", "size": [0.3, 0.3], "radius": 0.1})", "\"radius\" is for a round button"},
        {R"({"shape": "sliderTrack", "notches": 1})", "\"notches\" must be 0 or 2 and more"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        std::string error;
        m_Source.Write("Levels/Shapes.json", std::string("{\"assets\": {\n  \"Part\": ") + c.description + "}}");
        EXPECT_FALSE(m_Source.Build(R"({"levels": ["Levels/Shapes.json"]})", error, false));
        EXPECT_NE(std::string::npos, error.find("Shapes.json:2: asset \"Part\": ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    }
}
} // namespace
