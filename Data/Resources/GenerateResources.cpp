// ordel-default-resources-description IN.json OUT.json
//
// Completes the hand-written description of the built-in resources file with
// the assets that are computed rather than written: the meshes of the
// primitives (sphere, capsule, cylinder, cube, plane) and the soft spot-light
// cookie "Soft.psd", and the default particle material "Default-Particle.mat"
// that shows the cookie. The objects are appended to IN's "objects" with the next
// free local IDs, and "sourceFolder" is set to IN's folder so that the shader
// files it names are still found when OUT is built elsewhere.
//
// Every mesh has positions, normals and one set of texture coordinates in one
// interleaved stream (8 floats per vertex) and 16-bit triangle indices. A
// triangle faces outwards when the cross product of its edges (b - a) x (c - a)
// points along the outward normal, the winding the devices draw as front.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
const float kPi = 3.14159265358979f;

struct Vec3
{
    float x, y, z;
};

Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct MeshData
{
    std::vector<Vec3> positions, normals;
    std::vector<float> uvs; // two per vertex
    std::vector<int> indices;

    int AddVertex(Vec3 p, Vec3 n, float u, float v)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(u);
        uvs.push_back(v);
        return int(positions.size()) - 1;
    }

    // A triangle wound to face along its vertices' normals; degenerate ones
    // (at the poles) are left out.
    void AddTriangle(int a, int b, int c)
    {
        Vec3 cross = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (Dot(cross, cross) < 1e-12f)
            return;
        Vec3 n = normals[a];
        n = {n.x + normals[b].x + normals[c].x, n.y + normals[b].y + normals[c].y, n.z + normals[b].z + normals[c].z};
        if (Dot(cross, n) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void AddQuad(int a, int b, int c, int d)
    {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

// Rings of a sphere of radius 0.5 from the south pole (ring 0) to the north
// pole (ring `rings`); rings above the equator move up by `stretch`, those
// below down by it (a capsule), and the equator is doubled when stretched.
void AddSphere(MeshData& mesh, int segments, int rings, float stretch)
{
    std::vector<std::vector<int>> ringVertices;
    for (int r = 0; r <= rings; ++r)
    {
        float latitude = -0.5f * kPi + kPi * float(r) / float(rings);
        std::vector<float> offsets;
        if (stretch > 0 && 2 * r == rings)
            offsets = {-stretch, stretch};
        else
            offsets = {2 * r < rings ? -stretch : stretch};
        for (float offset : offsets)
        {
            std::vector<int> ring;
            for (int s = 0; s <= segments; ++s)
            {
                float longitude = 2 * kPi * float(s) / float(segments);
                Vec3 n = {std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
                Vec3 p = {0.5f * n.x, 0.5f * n.y + offset, 0.5f * n.z};
                float v = (p.y + 0.5f + stretch) / (1.0f + 2 * stretch);
                ring.push_back(mesh.AddVertex(p, n, float(s) / float(segments), v));
            }
            ringVertices.push_back(ring);
        }
    }
    for (size_t r = 0; r + 1 < ringVertices.size(); ++r)
        for (int s = 0; s < segments; ++s)
            mesh.AddQuad(ringVertices[r][s], ringVertices[r][s + 1], ringVertices[r + 1][s + 1], ringVertices[r + 1][s]);
}

MeshData MakeSphere()
{
    MeshData mesh;
    AddSphere(mesh, 24, 16, 0);
    return mesh;
}

// Radius 0.5, two units high: a cylinder of height 1 between two half spheres.
MeshData MakeCapsule()
{
    MeshData mesh;
    AddSphere(mesh, 24, 16, 0.5f);
    return mesh;
}

// Radius 0.5 from y = -1 to y = 1, with flat caps.
MeshData MakeCylinder()
{
    const int segments = 24;
    MeshData mesh;
    std::vector<int> bottom, top;
    for (int s = 0; s <= segments; ++s)
    {
        float angle = 2 * kPi * float(s) / float(segments);
        Vec3 n = {std::cos(angle), 0, std::sin(angle)};
        float u = float(s) / float(segments);
        bottom.push_back(mesh.AddVertex({0.5f * n.x, -1, 0.5f * n.z}, n, u, 0));
        top.push_back(mesh.AddVertex({0.5f * n.x, 1, 0.5f * n.z}, n, u, 1));
    }
    for (int s = 0; s < segments; ++s)
        mesh.AddQuad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    for (float y : {-1.0f, 1.0f})
    {
        Vec3 n = {0, y, 0};
        int centre = mesh.AddVertex({0, y, 0}, n, 0.5f, 0.5f);
        std::vector<int> rim;
        for (int s = 0; s <= segments; ++s)
        {
            float angle = 2 * kPi * float(s) / float(segments);
            float c = std::cos(angle), si = std::sin(angle);
            rim.push_back(mesh.AddVertex({0.5f * c, y, 0.5f * si}, n, 0.5f + 0.5f * c, 0.5f + 0.5f * si));
        }
        for (int s = 0; s < segments; ++s)
            mesh.AddTriangle(centre, rim[s], rim[s + 1]);
    }
    return mesh;
}

// A unit cube around the origin: four vertices of its own per face, each
// face's texture covering 0..1.
MeshData MakeCube()
{
    MeshData mesh;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals)
    {
        // Two axes across the face.
        Vec3 a = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 b = Cross(n, a);
        int corners[4];
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
        {
            float sa = 0.5f * signs[i][0], sb = 0.5f * signs[i][1];
            Vec3 p = {0.5f * n.x + sa * a.x + sb * b.x, 0.5f * n.y + sa * a.y + sb * b.y, 0.5f * n.z + sa * a.z + sb * b.z};
            corners[i] = mesh.AddVertex(p, n, 0.5f + sa, 0.5f + sb);
        }
        mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    }
    return mesh;
}

// 10 x 10 units in the x-z plane facing up, in 10 x 10 squares.
MeshData MakePlane()
{
    const int cells = 10;
    MeshData mesh;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh.AddVertex({float(x) - 5.0f, 0, float(z) - 5.0f}, {0, 1, 0}, float(x) / cells, float(z) / cells);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            int i = z * (cells + 1) + x;
            mesh.AddQuad(i, i + 1, i + cells + 2, i + cells + 1);
        }
    return mesh;
}

json MeshObject(int id, const std::string& name, const MeshData& mesh)
{
    Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    std::vector<float> vertices;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
    {
        const Vec3& p = mesh.positions[i];
        const Vec3& n = mesh.normals[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, mesh.uvs[2 * i], mesh.uvs[2 * i + 1]});
    }
    json aabb = {{"m_Center", {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}},
                 {"m_Extent", {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2}}};
    const int channels = 1 | 2 | 8; // position, normal, first texture coordinates
    json streamNone = {{"channelMask", 0}, {"offset", 0}, {"stride", 0}, {"align", 16}};
    json fields = {
        {"m_Name", name},
        {"m_SubMeshes", json::array({{{"firstByte", 0}, {"indexCount", mesh.indices.size()}, {"localAABB", aabb}}})},
        {"m_IndexBuffer", {{"uint16", mesh.indices}}},
        {"m_VertexData",
         {{"m_CurrentChannels", channels},
          {"m_VertexCount", mesh.positions.size()},
          {"m_Streams[0]", {{"channelMask", channels}, {"offset", 0}, {"stride", 32}, {"align", 16}}},
          {"m_Streams[1]", streamNone},
          {"m_Streams[2]", streamNone},
          {"m_Streams[3]", streamNone},
          {"m_DataSize", {{"float32", vertices}}}}},
        {"m_LocalAABB", aabb}};
    return {{"class", "Mesh"}, {"id", id}, {"fields", fields}};
}

// The spot-light cookie: a round falloff, full in the middle and zero on the
// border, so that clamped look-ups outside the cone give no light.
json SoftCookie(int id)
{
    const int size = 64;
    std::ostringstream hex;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy) * float(size) / float(size - 2);
            float t = std::max(0.0f, 1.0f - d);
            float a = t * t * (3 - 2 * t);
            char byte[3];
            std::snprintf(byte, sizeof(byte), "%02x", int(a * 255.0f + 0.5f));
            hex << byte;
        }
    json fields = {{"m_Name", "Soft.psd"},
                   {"m_Width", size},
                   {"m_Height", size},
                   {"m_CompleteImageSize", size * size},
                   {"m_TextureFormat", 1}, // Alpha8
                   {"m_MipMap", false},
                   {"m_ImageCount", 1},
                   {"m_TextureDimension", 2},
                   {"m_TextureSettings", {{"m_FilterMode", 1}, {"m_WrapMode", 1}}}, // bilinear, clamped
                   {"image data", {{"hex", hex.str()}}}};
    return {{"class", "Texture2D"}, {"id", id}, {"fields", fields}};
}
// The default particle material: the particle shader of the description
// with the soft cookie as its texture.
json DefaultParticleMaterial(int id, int shaderID, int textureID)
{
    json texEnv = {{"m_Texture", textureID}, {"m_Scale", {1, 1}}, {"m_Offset", {0, 0}}};
    json fields = {{"m_Name", "Default-Particle.mat"},
                   {"m_Shader", shaderID},
                   {"m_SavedProperties", {{"m_TexEnvs", {{{{"name", "_MainTex"}}, texEnv}}}}}};
    return {{"class", "Material"}, {"id", id}, {"fields", fields}};
}

int FindObjectNamed(const json& objects, const std::string& name)
{
    for (const json& object : objects)
        if (object.contains("fields") && object["fields"].value("m_Name", std::string()) == name)
            return object["id"].get<int>();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ordel-default-resources-description IN.json OUT.json\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    json description = json::parse(in, nullptr, false);
    if (!in || description.is_discarded() || !description.is_object() || !description["objects"].is_array())
    {
        std::fprintf(stderr, "ordel-default-resources-description: '%s' is not a description with \"objects\"\n", argv[1]);
        return 1;
    }
    int nextID = 1;
    for (const json& object : description["objects"])
        if (object.contains("id") && object["id"].is_number_integer())
            nextID = std::max(nextID, object["id"].get<int>() + 1);

    json& objects = description["objects"];
    objects.push_back(MeshObject(nextID++, "New-Sphere.fbx", MakeSphere()));
    objects.push_back(MeshObject(nextID++, "New-Capsule.fbx", MakeCapsule()));
    objects.push_back(MeshObject(nextID++, "New-Cylinder.fbx", MakeCylinder()));
    objects.push_back(MeshObject(nextID++, "Cube.fbx", MakeCube()));
    objects.push_back(MeshObject(nextID++, "New-Plane.fbx", MakePlane()));
    const int cookieID = nextID++;
    objects.push_back(SoftCookie(cookieID));
    if (const int particleShader = FindObjectNamed(objects, "Particle-AlphaBlended.shader"))
        objects.push_back(DefaultParticleMaterial(nextID++, particleShader, cookieID));

    description["sourceFolder"] = std::filesystem::absolute(argv[1]).parent_path().string();

    std::ofstream out(argv[2]);
    out << description.dump() << "\n";
    if (!out)
    {
        std::fprintf(stderr, "ordel-default-resources-description: '%s' could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
