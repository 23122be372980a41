// Media files become assets through the importer table: PNG and JPEG
// textures with their settings and mip chains, OBJ meshes with one sub-mesh
// per material, glTF meshes with their skin's weights and bind poses, clips
// from keyframe lists and from a glTF file's animation, sounds the audio kit
// can open, sprite atlases and bitmap fonts as their pages, and bad atlas
// and font descriptions.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/Math/Vector3.h"
#include "Tools/DataBuilder/Tests/SceneTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Imports media files into a one-level build, reads the resulting assets back by name and compares
// them with what went in. A test writes its source files through m_Source, BuildAssets wraps the
// asset list in a level and builds it, and BuiltAssets opens the file named by AssetsFile. That
// name stays the same from build to build, so the loops open and read one result before they build
// the next. Bad input takes the same path until the build returns false, and then the error text
// is searched. The glTF sources are put together in memory by helper functions whose JSON repeats
// the byte offsets of the data they append, so the two have to change together.
class ImporterTest : public ::testing::Test
{
protected:
    // Run once for the suite by GoogleTest; the builds and the reading back both rely on these
    // classes.
    static void SetUpTestSuite() { RegisterBuilderClasses(); }

    // A level whose only content is the given assets.
    bool BuildAssets(const std::string& assets, std::string& error)
    {
        // The argument is a whole JSON object from asset name to import settings, braces included.
        // Warnings are not passed on here, so tests that look at them call m_Source.Build
        // themselves.
        return m_Source.Build(R"({"levels": [{"name": "Assets", "assets": )" + assets + "}]}", error);
    }
    std::string AssetsFile() const { return AppendPathName(m_Source.Data(), "sharedassets0.assets"); }

    // A width x height picture: red rises to the right, green upwards.
    static std::string PNG(int width, int height)
    {
        Image image(width, height, kTexFormatRGBA32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = image.GetRowPtr(y) + x * 4;
                // Both sides must be at least 2, as the divisor is the side less one. With width
                // 16, x = 1 gives 255 / 15 = 17 and x = 15 gives 255, so both ends of the range
                // are reached exactly.
                p[0] = uint8_t(x * 255 / (width - 1));
                p[1] = uint8_t(y * 255 / (height - 1));
                p[2] = 40;
                p[3] = 255;
            }
        std::string bytes;
        // EXPECT and not ASSERT, because the function returns a string; a failed encoding still
        // returns, and the import after it fails as well.
        EXPECT_TRUE(EncodeImagePNGToString(image, bytes));
        return bytes;
    }

    // GoogleTest makes a new fixture for each test, so a test starts with its own SceneSource and
    // not with another's.
    SceneSource m_Source;
};

TEST_F(ImporterTest, PngAndJpegBecomeTexturesWithTheirSettings)
{
    m_Source.Write("Art/ramp.png", PNG(16, 8));
    Image photo(8, 8, kTexFormatRGB24);
    // A flat grey picture: JPEG changes it hardly at all, which allows the narrow tolerance of 4
    // when it is read back.
    std::memset(photo.GetImageData(), 200, size_t(photo.GetRowBytes()) * 8);
    dynamic_array<uint8_t> jpeg;
    ASSERT_TRUE(EncodeImageJPEG(photo, 90, jpeg));
    m_Source.Write("Art/photo.jpg", std::string(jpeg.begin(), jpeg.end()));

    std::string error;
    // Ramp and Flat import the same file with different settings, so settings must belong to the
    // asset and not to the source file. Photo gives none and takes the defaults.
    ASSERT_TRUE(BuildAssets(R"({
        "Ramp": {"import": "Art/ramp.png", "filter": "trilinear", "wrap": "clamp", "aniso": 4},
        "Flat": {"import": "Art/ramp.png", "format": "RGB24", "mipmaps": false, "filter": "point"},
        "Photo": {"import": "Art/photo.jpg"}})", error)) << error;

    BuiltAssets assets(AssetsFile());
    Texture2D* ramp = assets.Read<Texture2D>("Ramp");
    ASSERT_NE(nullptr, ramp);
    EXPECT_EQ(16, ramp->GetDataWidth());
    EXPECT_EQ(8, ramp->GetDataHeight());
    EXPECT_EQ(kTexFormatRGBA32, ramp->GetTextureFormat());
    // Halving down to a single pixel: 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1 are five levels.
    EXPECT_EQ(5, ramp->GetMipCount());
    EXPECT_EQ(kTexFilterTrilinear, ramp->GetFilterMode());
    EXPECT_EQ(kTexWrapClamp, ramp->GetSettings().m_WrapMode);
    EXPECT_EQ(4, ramp->GetAnisoLevel());
    // Rows bottom first: the picture's lowest row has no green, its top row full green.
    ImageView level0, level1;
    ASSERT_TRUE(ramp->GetImageReference(level0, 0, 0));
    EXPECT_EQ(0, level0.GetRowPtr(0)[1]);
    EXPECT_EQ(255, level0.GetRowPtr(7)[1]);
    // Four bytes a pixel, so 15 * 4 is the red byte of the last column, where the ramp reaches
    // 255.
    EXPECT_EQ(255, level0.GetRowPtr(0)[15 * 4]);
    // The mip chain is made: level 1 is 8 x 4 and averages the ramp.
    ASSERT_TRUE(ramp->GetImageReference(level1, 0, 1));
    EXPECT_EQ(8, level1.GetWidth());
    // Green of pixel 4 in row 2, which covers rows 4 and 5 of level 0. Those hold 145 and 182,
    // about 163 on average, so the 40 leaves little room on that side; an empty level or a copy of
    // the bottom row would fall outside it.
    EXPECT_NEAR(128, level1.GetRowPtr(2)[4 * 4 + 1], 40);

    Texture2D* flat = assets.Read<Texture2D>("Flat");
    ASSERT_NE(nullptr, flat);
    EXPECT_EQ(kTexFormatRGB24, flat->GetTextureFormat());
    EXPECT_EQ(1, flat->GetMipCount());
    // The setting "point" is the engine's nearest filter.
    EXPECT_EQ(kTexFilterNearest, flat->GetFilterMode());

    Texture2D* photoTexture = assets.Read<Texture2D>("Photo");
    ASSERT_NE(nullptr, photoTexture);
    ASSERT_TRUE(photoTexture->GetImageReference(level0, 0, 0));
    EXPECT_NEAR(200, level0.GetRowPtr(3)[4 * 4], 4);
}

TEST_F(ImporterTest, ObjWithTwoMaterialsIsOneMeshWithASubMeshEach)
{
    // The material names have to match the usemtl lines of the OBJ below, since the sub-meshes are
    // divided by material.
    m_Source.Write("Models/two.mtl", "newmtl Wood\nKd 1 1 1\nnewmtl Stone\nKd 0.5 0.5 0.5\n");
    // Two squares side by side that share the edge between positions 2 and 3. The second square
    // gives those two positions other uvs than the first does.
    m_Source.Write("Models/two.obj", R"(mtllib two.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 2 0 0
v 2 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
usemtl Wood
f 1/1/1 2/2/1 3/3/1 4/4/1
usemtl Stone
f 2/1/1 5/2/1 6/3/1 3/4/1
)");
    std::string error;
    // The scale of 2 shows in the bounds checked below.
    ASSERT_TRUE(BuildAssets(R"({"Wall": {"import": "Models/two.obj", "scale": 2}})", error)) << error;
    BuiltAssets assets(AssetsFile());
    Mesh* mesh = assets.Read<Mesh>("Wall");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(2, mesh->GetSubMeshCount());
    // Six positions but eight vertices: position 2 is used with uv 2 and uv 1, and position 3 with
    // uv 3 and uv 4, and a vertex holds only one uv.
    EXPECT_EQ(8, mesh->GetVertexCount());
    // A four-sided face becomes two triangles, hence six indices for each material.
    EXPECT_EQ(6u, mesh->GetSubMesh(0).indexCount);
    EXPECT_EQ(6u, mesh->GetSubMesh(1).indexCount);
    std::vector<Vector3f> vertices, normals;
    std::vector<Vector2f> uvs;
    mesh->GetVertices(vertices);
    mesh->GetNormals(normals);
    mesh->GetUv(0, uvs);
    ASSERT_EQ(8u, uvs.size());
    // Scaled, and mirrored in x into the engine's left-handed space.
    float minX = 1e9f, maxX = -1e9f;
    // In the file x runs from 0 to 2; scaled by 2 and mirrored it runs from -4 to 0.
    for (const Vector3f& v : vertices)
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_FLOAT_EQ(-4.0f, minX);
    EXPECT_FLOAT_EQ(0.0f, maxX);
    // Every triangle still faces along its normal.
    std::vector<std::uint32_t> triangles;
    mesh->GetTriangles(triangles);
    ASSERT_EQ(12u, triangles.size());
    // Mirroring alone would turn the triangles inside out. The corners (0, 0), (1, 0), (1, 1) have
    // a cross product of +1 in z, but with x negated it is -1, while the normal (0, 0, 1) stays as
    // it was. The importer therefore has to reverse the corner order too, and this loop fails if
    // either step is done without the other.
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f& a = vertices[triangles[t]];
        Vector3f face = Cross(vertices[triangles[t + 1]] - a, vertices[triangles[t + 2]] - a);
        EXPECT_GT(Dot(face, normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
    }
}

// Turns each three bytes into four digits of six bits and fills the last group with '=', so the
// buffer can stand inside the glTF text as a data URI.
std::string Base64(const std::vector<uint8_t>& bytes)
{
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t left = bytes.size() - i;
        // Three bytes make one 24-bit number, the first byte highest. Bytes beyond the end count
        // as zero, so nothing is read past the vector.
        uint32_t chunk = uint32_t(bytes[i]) << 16 | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        // n remaining bytes need n + 1 digits and the rest are '='. A single 0xff gives the chunk
        // 0xff0000, whose first digits are 63 and 48, so the text is "/w==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= left ? kDigits[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The "buffers" member of a glTF file holding the bytes.
std::string GltfBuffers(const std::vector<uint8_t>& buffer)
{
    // The length is that of the raw bytes, not of the longer Base64 text.
    return R"("buffers": [{"byteLength": )" + std::to_string(buffer.size()) +
           R"(, "uri": "data:application/octet-stream;base64,)" + Base64(buffer) + R"("}])";
}

// Appends the values end to end without padding, so a caller has to add what alignment needs. T is
// named at the calls because it sets the size: a plain 0 in a list for float must take four bytes.
// The bytes are in the machine's order and glTF's are little-endian, so the data is right on a
// little-endian machine.
template<class T>
void Append(std::vector<uint8_t>& out, std::initializer_list<T> values)
{
    for (T v : values)
    {
        uint8_t bytes[sizeof(T)];
        // Copying through memcpy reads the value's bytes without breaking the aliasing rules.
        std::memcpy(bytes, &v, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
}

// One triangle skinned to two joints: the third vertex is weighted 0.25 to
// the first and 0.75 to the second, whose bind pose moves down by one.
std::string SkinnedGltf()
{
    // The offsets noted on the lines below are repeated in "bufferViews"; a value added to one
    // block moves the blocks after it.
    std::vector<uint8_t> buffer;
    Append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});              // positions, offset 0
    Append<float>(buffer, {0, 0, 1, 0, 0, 1, 0, 0, 1});              // normals, offset 36
    Append<uint8_t>(buffer, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0});   // joints, offset 72
    // The third vertex lists its weaker joint first, 0.25 before 0.75, so the test can see whether
    // the importer sorts them.
    Append<float>(buffer, {1, 0, 0, 0, 1, 0, 0, 0, 0.25f, 0.75f, 0, 0}); // weights, offset 84
    // The fourth index is padding: three indices take 6 bytes and would end at 138, but the floats
    // after them need an offset that divides by 4, so they start at 140. The view's length stays
    // 6.
    Append<uint16_t>(buffer, {0, 1, 2, 0});                          // indices, offset 132
    // glTF stores matrices column by column, so the last four numbers are the translation: none
    // for the first joint and (0, -1, 0) for the second, the inverse of the Knee's place at (0, 1,
    // 0).
    Append<float>(buffer, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  // bind poses, offset 140
                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
    // The vertices' joint numbers index the skin's "joints" list, not the nodes: joint 0 is node
    // 1, the Hip, and joint 1 is node 2, the Knee.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
  "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "Hip", "children": [2]}, {"name": "Knee", "translation": [0, 1, 0]}],
  "meshes": [{"name": "Leg", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "JOINTS_0": 2, "WEIGHTS_0": 3}, "indices": 4}]}],
  "skins": [{"joints": [1, 2], "inverseBindMatrices": 5}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5121, "count": 3, "type": "VEC4"},
    {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC4"},
    {"bufferView": 4, "componentType": 5123, "count": 3, "type": "SCALAR"},
    {"bufferView": 5, "componentType": 5126, "count": 2, "type": "MAT4"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 12}, {"buffer": 0, "byteOffset": 84, "byteLength": 48},
    {"buffer": 0, "byteOffset": 132, "byteLength": 6}, {"buffer": 0, "byteOffset": 140, "byteLength": 128}],
  )" + GltfBuffers(buffer) + "}";
}

TEST_F(ImporterTest, GltfSkinGivesBoneWeightsAndBindPoses)
{
    m_Source.Write("Models/leg.gltf", SkinnedGltf());
    std::string error;
    ASSERT_TRUE(BuildAssets(R"({"Leg": {"import": "Models/leg.gltf", "mesh": "Leg"}})", error)) << error;
    BuiltAssets assets(AssetsFile());
    Mesh* mesh = assets.Read<Mesh>("Leg");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(3, mesh->GetVertexCount());
    const std::vector<BoneInfluence>& weights = mesh->GetBoneWeights();
    const std::vector<Matrix4x4f>& poses = mesh->GetBindposes();
    ASSERT_EQ(3u, weights.size());
    ASSERT_EQ(2u, poses.size());
    std::vector<Vector3f> vertices;
    mesh->GetVertices(vertices);
    // Vertices are told apart by height and not by number, so the test does not depend on the
    // order the importer leaves them in.
    for (size_t v = 0; v < 3; ++v)
    {
        const BoneInfluence& w = weights[v];
        // The four weights must add up to one whether or not the importer reordered them.
        EXPECT_FLOAT_EQ(1.0f, w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3]);
        // The vertex at the top leans mostly on the knee, whose bind pose moves down.
        if (vertices[v].y > 0.5f)
        {
            // The strongest influence comes first in the mesh, the reverse of the file's order for
            // this vertex.
            EXPECT_FLOAT_EQ(0.75f, w.weight[0]);
            EXPECT_FLOAT_EQ(0.25f, w.weight[1]);
            // Row 1, column 3 is the y translation. Looking the pose up through boneIndex shows
            // that the index moved along with its weight when the two were sorted.
            EXPECT_FLOAT_EQ(-1.0f, poses[w.boneIndex[0]].Get(1, 3));
            EXPECT_FLOAT_EQ(0.0f, poses[w.boneIndex[1]].Get(1, 3));
        }
        else
            EXPECT_FLOAT_EQ(1.0f, w.weight[0]);
    }

    // A mesh the file does not have is named in the error.
    EXPECT_FALSE(BuildAssets(R"({"Arm": {"import": "Models/leg.gltf", "mesh": "Arm"}})", error));
    // The build fails rather than falling back on the one mesh the file does have.
    EXPECT_NE(std::string::npos, error.find("has no triangle mesh named \"Arm\"")) << error;
}

// A door whose root slides 2 along x in a second while its hinge turns a
// quarter about y: the file's animation "Open", mirrored on x like meshes.
std::string AnimatedGltf()
{
    // Four blocks of floats, so no padding is needed: 3 times take 12 bytes, 3 translations 36, 2
    // times 8 and 2 rotations 32.
    std::vector<uint8_t> buffer;
    Append<float>(buffer, {0, 0.5f, 1});                                     // slide times, offset 0
    Append<float>(buffer, {0, 0, 0, 1, 0, 0, 2, 0, 0});                      // translations, offset 12
    Append<float>(buffer, {0, 1});                                           // turn times, offset 48
    // Quaternions are written x, y, z, w. A quarter turn about y has the sine and cosine of 45
    // degrees, 0.7071, as its y and w.
    Append<float>(buffer, {0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f});     // rotations, offset 56
    // Node 1, the Hinge, has a resting translation that no channel moves; the test uses it to
    // check that rest poses make no curves.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Door", "children": [1]}, {"name": "Hinge", "translation": [0, 1, 0]}],
  "animations": [{"name": "Open",
    "samplers": [{"input": 0, "output": 1}, {"input": 2, "output": 3}],
    "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                 {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "SCALAR", "min": [0], "max": [1]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
    {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC4"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 12}, {"buffer": 0, "byteOffset": 12, "byteLength": 36},
    {"buffer": 0, "byteOffset": 48, "byteLength": 8}, {"buffer": 0, "byteOffset": 56, "byteLength": 32}],
  )" + GltfBuffers(buffer) + "}";
}

TEST_F(ImporterTest, AModelsAnimationBecomesAClipOfItsNodesPaths)
{
    m_Source.Write("Models/door.gltf", AnimatedGltf());
    std::string error;
    // With "animation" the import gives a clip and not a mesh, from the same kind of file.
    ASSERT_TRUE(BuildAssets(R"({"Open": {"import": "Models/door.gltf", "animation": "Open", "wrapMode": "loop"}})", error)) << error;

    BuiltAssets assets(AssetsFile());
    AnimationClip* clip = assets.Read<AnimationClip>("Open");
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(clip->GetWrapMode(), 2);
    // The rest poses the channels do not move are not pinned.
    EXPECT_TRUE(clip->GetScaleCurves().empty());
    // One curve only: the Door's slide. The Hinge's resting place would make a second if it were
    // written out as a curve.
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    AnimationCurveVec3 slide = clip->GetPositionCurves()[0].curve;
    // Paths start below the root, so the Door itself is the empty path and its child is "Hinge"
    // rather than "Door/Hinge".
    EXPECT_EQ(clip->GetPositionCurves()[0].path, "");
    ASSERT_EQ(slide.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(slide.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(slide.GetKey(2).value.x, -2.0f);
    // A quarter of a second is halfway between the keys at 0 and 0.5, whose x values are 0 and -1,
    // so linear keys give -0.5.
    EXPECT_FLOAT_EQ(slide.Evaluate(0.25f).x, -0.5f);
    const QuaternionCurve& turn = clip->GetRotationCurves()[0];
    EXPECT_EQ(turn.path, "Hinge");
    ASSERT_EQ(turn.curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(turn.curve.GetKey(1).time, 1.0f);
    // Mirroring on x reverses a turn about y: the quaternion's y changes sign and its w stays, so
    // the file's +90 degrees become -90.
    EXPECT_NEAR(turn.curve.GetKey(1).value.y, -0.7071068f, 1e-5f);
    EXPECT_NEAR(turn.curve.GetKey(1).value.w, 0.7071068f, 1e-5f);

    // An animation the file does not have is named with those it has.
    EXPECT_FALSE(BuildAssets(R"({"Slam": {"import": "Models/door.gltf", "animation": "Slam"}})", error));
    EXPECT_NE(std::string::npos, error.find("has no animation named \"Slam\" (it has \"Open\")")) << error;
    // Without "animation" this imports the file's mesh, and a mesh has no wrap mode; the setting
    // is refused instead of being ignored.
    EXPECT_FALSE(BuildAssets(R"({"Door": {"import": "Models/door.gltf", "wrapMode": "loop"}})", error));
    EXPECT_NE(std::string::npos, error.find("belongs to an \"animation\" import")) << error;
}

TEST_F(ImporterTest, ClipsComeFromKeyframeListsWithTheirSlopes)
{
    // Covers the curve targets (transform, component field, material colour), the four kinds of
    // slope and both ways of writing a key, as a list and as an object. The comment inside also
    // shows that clip files may hold comments.
    m_Source.Write("Animations/door.clip", R"({
        // Keys as [time, value]; slopes by the curve's "tangents".
        "wrapMode": "pingPong",
        "curves": [
            {"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]], [3, [2, 4, 0]]]},
            {"path": "Hinge", "property": "rotation", "tangents": "linear",
             "keys": [[0, {"euler": [0, 0, 0]}], [2, {"euler": [0, 90, 0]}]]},
            {"path": "", "property": "scale", "tangents": "step", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
            {"path": "Lamp", "component": "Light", "property": "m_Intensity", "tangents": "flat",
             "keys": [[0, 1], {"time": 1, "value": 0, "in": -3, "out": 0}]},
            {"path": "", "component": "material", "property": "_Color.a", "keys": [[0, 1], [1, 0]]}
        ],
        "events": [{"time": 0.75, "function": "Late", "int": 3}, {"time": 0.25, "function": "Early", "string": "hi"}]
    })");
    std::string error;
    ASSERT_TRUE(BuildAssets(R"({"Door": {"import": "Animations/door.clip"}})", error)) << error;

    BuiltAssets assets(AssetsFile());
    AnimationClip* clip = assets.Read<AnimationClip>("Door");
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(clip->GetWrapMode(), 4);
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    // Smooth slopes: the middle key's x slope is the mean of 2 and 0.
    const AnimationCurveVec3& position = clip->GetPositionCurves()[0].curve;
    ASSERT_EQ(position.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(position.GetKey(1).outSlope.x, 1.0f);
    // The same for y: it climbs at 0 and then at 4 / 2 = 2, so the mean is 1. The spans are not
    // weighted by their lengths, which would give 4 / 3.
    EXPECT_FLOAT_EQ(position.GetKey(1).inSlope.y, 1.0f);
    const QuaternionCurve& hinge = clip->GetRotationCurves()[0];
    EXPECT_EQ(hinge.path, "Hinge");
    // The sign is positive here, unlike a glTF rotation: a clip file is read as written and is not
    // mirrored.
    EXPECT_NEAR(hinge.curve.GetKey(1).value.y, 0.7071068f, 1e-5f);
    // Linear slopes are taken for each quaternion component: 0.7071 over the 2 seconds between the
    // keys.
    EXPECT_FLOAT_EQ(hinge.curve.GetKey(0).outSlope.y, hinge.curve.GetKey(1).value.y / 2.0f);
    // An infinite slope marks a step: the curve holds its value until the next key.
    EXPECT_EQ(clip->GetScaleCurves()[0].curve.GetKey(0).outSlope.x, std::numeric_limits<float>::infinity());
    ASSERT_EQ(clip->GetFloatCurves().size(), 2u);
    const FloatCurve& intensity = clip->GetFloatCurves()[0];
    // The component's name is stored as its class number, so "Light" has to come out as 108.
    EXPECT_EQ(intensity.classID, 108);
    EXPECT_EQ(intensity.attribute, "m_Intensity");
    EXPECT_EQ(intensity.curve.GetKey(0).outSlope, 0.0f);
    // The second key is an object with its own "in", which wins over the curve's "flat"; the first
    // key has none and gets slope 0.
    EXPECT_EQ(intensity.curve.GetKey(1).inSlope, -3.0f);
    // "material" is not the name of a component in the scene sense, but it is accepted as a target
    // and stored as class 21.
    EXPECT_EQ(clip->GetFloatCurves()[1].classID, 21);
    // Events in time order.
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    // The file lists "Late" first, so the events must have been sorted by time.
    EXPECT_EQ(clip->GetEvents()[0].functionName, "Early");
    EXPECT_EQ(clip->GetEvents()[0].data, "hi");
    EXPECT_EQ(clip->GetEvents()[1].intParameter, 3);
}

TEST_F(ImporterTest, ABadClipIsNamedWithItsPlace)
{
    const struct
    {
        const char* clip;
        const char* message;
    } cases[] = {
        {R"({"curves": [{"property": "position", "keys": [[1, [0, 0, 0]], [0, [1, 0, 0]]]}]})", "key times must increase"},
        {R"({"curves": [{"property": "position", "keys": [[0, [0, 0]]]}]})", "expected [x, y, z]"},
        {R"({"curves": [{"property": "glow", "keys": [[0, 0]]}]})", "Name its \"component\" or \"script\""},
        {R"({"curves": [{"component": "Lamp", "property": "m_Intensity", "keys": [[0, 0]]}]})", "no engine class is named \"Lamp\""},
        {R"({"curves": [{"property": "position", "tangents": "wobbly", "keys": [[0, [0, 0, 0]]]}]})", "\"tangents\" is smooth"},
        {R"({"wrapMode": "sometimes"})", "\"wrapMode\" is default, once"},
        {R"({"events": [{"time": 1}]})", "an event is {\"time\": seconds"},
    };
    for (const auto& c : cases)
    {
        m_Source.Write("bad.clip", c.clip);
        std::string error;
        EXPECT_FALSE(BuildAssets(R"({"Bad": {"import": "bad.clip"}})", error)) << c.clip;
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
        EXPECT_NE(std::string::npos, error.find("bad.clip:1")) << error;
    }
}

// The type must come from a sound the kit can open, and a file that only has a sound's name must
// fail the build.
TEST_F(ImporterTest, SoundsBecomeClipsOfTheTypeTheKitReadsAndUnreadableOnesFail)
{
    // `.oga` is what sound themes name their Ogg Vorbis files.
    const struct
    {
        // The name given to the source file and the reference sound its bytes come from. They
        // differ for theme.oga, which holds the bytes of reference.ogg.
        const char* file;
        const char* media;
        int type;
    } sounds[] = {{"reference.wav", "reference.wav", AudioKit::kSoundTypeWAV},
                  {"reference.ogg", "reference.ogg", AudioKit::kSoundTypeOggVorbis},
                  {"theme.oga", "reference.ogg", AudioKit::kSoundTypeOggVorbis},
                  {"reference.mp3", "reference.mp3", AudioKit::kSoundTypeMPEG}};
    for (const auto& sound : sounds)
    {
        std::string bytes;
        ASSERT_TRUE(ReadStringFromFile(&bytes, AppendPathName(ORDEL_AUDIO_MEDIA, sound.media)));
        m_Source.Write(std::string("Sounds/") + sound.file, bytes);
        std::string error;
        ASSERT_TRUE(BuildAssets(std::string(R"({"Hit": {"import": "Sounds/)") + sound.file +
                                    R"(", "3D": false, "storage": "compressedInMemory"}})",
                                error))
            << error;
        BuiltAssets assets(AssetsFile());
        AudioClip* clip = assets.Read<AudioClip>("Hit");
        ASSERT_NE(nullptr, clip) << sound.file;
        // Both names of the Ogg file must give the same type.
        EXPECT_EQ(sound.type, clip->GetType()) << sound.file;
        EXPECT_EQ(kAudioClipCompressedInMemory, clip->GetStorage());
        EXPECT_FALSE(clip->Is3D());
    }

    // A file named as a sound that is none, an empty one and a wrong setting fail with the file's place.
    m_Source.Write("Sounds/noise.wav", "RIFF this is not a sound");
    // Starts with the four letters a WAV file starts with, so looking only at those would let it
    // through.
    m_Source.Write("Sounds/empty.ogg", "");
    const struct
    {
        // The last case imports the reference.wav that the loop above wrote, so its setting is the
        // only thing wrong with it.
        const char* asset;
        const char* message;
    } bad[] = {
        {R"({"Bad": {"import": "Sounds/noise.wav"}})", "is not a sound the audio kit can play"},
        {R"({"Bad": {"import": "Sounds/empty.ogg"}})", "is not a sound the audio kit can play"},
        {R"({"Bad": {"import": "Sounds/reference.wav", "storage": "tape"}})", "\"storage\" must be one of"},
    };
    for (const auto& c : bad)
    {
        std::string error;
        EXPECT_FALSE(BuildAssets(c.asset, error)) << c.asset;
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    }
}
} // namespace

namespace
{
// Sprite atlases and bitmap fonts as textures: a folder of images packed
// onto one page, the sprites of one image named by rectangles, a font's
// glyphs rendered at build time; and the descriptions refused, each with
// its reason.
TEST_F(ImporterTest, AtlasAndFontDescriptionsBecomePagesAndBadOnesAreRefused)
{
    m_Source.Write("Art/Sprites/Wide.png", PNG(16, 8));
    m_Source.Write("Art/Sprites/Small.png", PNG(8, 8));
    m_Source.Write("Art/Sheet.png", PNG(32, 32));
    // "Sprites" is found beside the atlas file, in Art, and not from the top of the source folder.
    m_Source.Write("Art/Packed.atlas", R"({"folder": "Sprites", "padding": 2, "borders": {"Wide": [4, 0, 4, 0]}})");
    // A sprite is either a bare rectangle or, when it also has a border, an object with "rect".
    m_Source.Write("Art/Named.atlas", R"({"image": "Sheet.png", "sprites": {"A": [0, 0, 16, 16],
                                          "B": {"rect": [16, 0, 16, 32], "border": [2, 2, 2, 2]}}})");
    // The font is read from its installed place, so this test needs DejaVu Sans on the machine.
    m_Source.Write("Art/Body.font", R"({"source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12,
                                        "characters": "AB"})");
    std::string error;
    ASSERT_TRUE(BuildAssets(R"({"Packed": {"import": "Art/Packed.atlas", "mipmaps": false},
                                "Named": {"import": "Art/Named.atlas", "mipmaps": false},
                                "Body": {"import": "Art/Body.font", "mipmaps": false}})", error)) << error;
    BuiltAssets assets(AssetsFile());
    Texture2D* packed = assets.Read<Texture2D>("Packed");
    ASSERT_NE(nullptr, packed);
    // Both sprites and their padding fit: at least 16 + 8 wide or 8 + 8 high.
    EXPECT_GE(packed->GetDataWidth() * packed->GetDataHeight(), (16 + 2) * (8 + 2) + (8 + 2) * (8 + 2));
    Texture2D* named = assets.Read<Texture2D>("Named");
    ASSERT_NE(nullptr, named);
    // An atlas over one image only names parts of it, so the page keeps the picture's own 32 x 32.
    EXPECT_EQ(32, named->GetDataWidth());
    EXPECT_EQ(32, named->GetDataHeight());
    Texture2D* font = assets.Read<Texture2D>("Body");
    ASSERT_NE(nullptr, font);
    EXPECT_GT(font->GetDataWidth(), 0);

    // Numbers behind some refusals: a rectangle from x = 16 that is 32 wide ends at 48 on a 32
    // wide sheet, and borders of 5 on both sides need 10 of Small's 8 pixels. The text [1, 2] is
    // valid JSON and is refused only because it is no object.
    const struct
    {
        const char* file;
        const char* text;
        const char* error;
    } refused[] = {
        {"Bad.atlas", R"({"image": "Sheet.png", "sprites": {"A": [16, 16, 32, 8]}})", "reaches beyond the image"},
        {"Bad.atlas", R"({"image": "Sheet.png"})", "needs \"sprites\""},
        {"Bad.atlas", R"({"image": "Sheet.png", "sprites": {"A": {"border": [1, 1, 1, 1]}}})", "needs \"rect\""},
        {"Bad.atlas", R"({"image": "Sheet.png", "sprites": {"A": [0, 0, -4, 8]}})", "integers from 0 to 65536"},
        {"Bad.atlas", R"({"folder": "Missing"})", "cannot be read"},
        {"Bad.atlas", R"({"folder": "Sprites", "image": "Sheet.png", "sprites": {}})", "not both"},
        {"Bad.atlas", R"({"folder": "Sprites", "borders": {"Nothing": [1, 1, 1, 1]}})", "names the sprite"},
        {"Bad.atlas", R"({"folder": "Sprites", "borders": {"Small": [5, 0, 5, 0]}})", "wider than the sprite"},
        {"Bad.atlas", R"({"folder": "Sprites", "padding": 100})", "\"padding\" must be an integer"},
        {"Bad.atlas", R"({"folder": "Sprites", "scale": 2})", "is no atlas setting"},
        {"Bad.atlas", R"([1, 2])", "must be an object"},
        {"Bad.font", R"({"size": 12})", "needs \"source\" and \"size\""},
        {"Bad.font", R"({"source": "Nothing.ttf", "size": 12})", "is no readable font file"},
        {"Bad.font", R"({"source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12, "characters": ""})",
         "non-empty UTF-8 text"},
    };
    for (const auto& c : refused)
    {
        m_Source.Write(std::string("Art/") + c.file, c.text);
        // Emptied so that a message left from the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(BuildAssets(std::string(R"({"Bad": {"import": "Art/)") + c.file + "\"}}", error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.text << "\n" << error;
    }
}
} // namespace

namespace
{
TEST_F(ImporterTest, ImagesWiderOrTallerThanATextureTakesAreRefusedNamingFileSizeAndLimit)
{
    // Both sides of the limit: 4096 is accepted and one pixel more is refused, in width and in
    // height separately. The short side is 2 because PNG cannot make a ramp of one.
    const struct
    {
        int width, height;
        bool builds;
    } cases[] = {{4096, 2, true}, {4097, 2, false}, {2, 4097, false}};
    for (const auto& c : cases)
    {
        m_Source.Write("Art/strip.png", PNG(c.width, c.height));
        std::string error;
        EXPECT_EQ(c.builds, BuildAssets(R"({"Strip": {"import": "Art/strip.png", "mipmaps": false}})", error))
            << c.width << " x " << c.height;
        if (c.builds)
            continue;
        // The size in the message is that of the source picture, for example "4097 x 2".
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_NE(std::string::npos, error.find("strip.png")) << error;
        EXPECT_NE(std::string::npos, error.find(size + " pixels")) << error;
        EXPECT_NE(std::string::npos, error.find("at most 4096 x 4096")) << error;
    }
}

TEST_F(ImporterTest, AFontWithoutGlyphsForSomeOfItsCharactersIsWarnedOfOnceNamingThem)
{
    // DejaVu Sans draws Latin and Cyrillic but no Han and nothing of the private use area.
    m_Source.Write("Art/Odd.font", "{\"source\": \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"size\": 12,"
                                   " \"characters\": \"A\\u0416\\u6f22\\ue000 \"}");
    // Without "characters" the font takes a default set, which must not bring a warning of its
    // own.
    m_Source.Write("Art/Fine.font", R"({"source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12})");
    m_Source.Write("Art/Sprites/Small.png", PNG(8, 8));
    m_Source.Write("Art/WithFont.atlas", R"({"folder": "Sprites", "fonts": {"Odd": "Odd.font"}})");
    std::string error;
    std::vector<std::string> warnings;
    // Odd.font is used three times: by two assets and through the atlas. The warning must still
    // come once, so it belongs to the font file and not to each import.
    ASSERT_TRUE(m_Source.Build(R"({"levels": [{"name": "Assets", "assets": {
        "Odd": {"import": "Art/Odd.font", "mipmaps": false}, "OddAgain": {"import": "Art/Odd.font"},
        "Fine": {"import": "Art/Fine.font"}, "Atlas": {"import": "Art/WithFont.atlas"}}}]})",
                               error, true, &warnings))
        << error;
    // Asserted, because the next line takes the first element.
    ASSERT_EQ(1u, warnings.size());
    const std::string& warning = warnings[0];
    EXPECT_NE(std::string::npos, warning.find("Odd.font")) << warning;
    // Two of the five characters lack a glyph: the Han one and the private one. A, the Cyrillic
    // letter and the space are not counted.
    EXPECT_NE(std::string::npos, warning.find("no glyph for 2 characters")) << warning;
    EXPECT_NE(std::string::npos, warning.find("\"\u6f22\" (U+6F22)")) << warning;
    EXPECT_NE(std::string::npos, warning.find("(U+E000)")) << warning;
    EXPECT_EQ(std::string::npos, warning.find("U+0416")) << warning;
}
} // namespace

namespace
{
// One triangle of a glTF file with the given corner positions and indices.
std::string TriangleGltf(std::initializer_list<float> positions, std::initializer_list<uint16_t> indices)
{
    // The JSON below is fixed at three positions and three indices, so callers must pass nine
    // floats (36 bytes) and three indices (6 bytes).
    std::vector<uint8_t> buffer;
    Append<float>(buffer, positions);
    Append<uint16_t>(buffer, indices);
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  )" + GltfBuffers(buffer) + "}";
}

TEST_F(ImporterTest, GltfWithPositionsThatAreNoNumbersOrTrianglesNamingMissingVerticesIsRefused)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        std::string gltf;
        const char* error; // empty: it builds
    } cases[] = {
        {TriangleGltf({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}), ""},
        {TriangleGltf({0, 0, 0, inf, 0, 0, 0, 1, 0}, {0, 1, 2}),
         "accessor 0 (the positions of mesh \"Tri\", primitive 0) holds a position that is not a finite number at index 1"},
        {TriangleGltf({0, 0, 0, 1, 0, 0, 0, nan, 0}, {0, 1, 2}), "not a finite number at index 2"},
        {TriangleGltf({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 7}),
         "accessor 1 (the triangles of mesh \"Tri\", primitive 0) names vertex 7 at index 2, but the primitive has 3 vertices"},
    };
    for (const auto& c : cases)
    {
        m_Source.Write("Models/tri.gltf", c.gltf);
        std::string error;
        const bool built = BuildAssets(R"({"Tri": {"import": "Models/tri.gltf"}})", error);
        // An empty expected text means the build has to succeed, so one comparison serves both
        // kinds of case.
        EXPECT_EQ(*c.error == '\0', built) << c.error << "\n" << error;
        if (*c.error == '\0')
            continue;
        EXPECT_NE(std::string::npos, error.find("tri.gltf")) << error;
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
    }
}

TEST_F(ImporterTest, ObjFilesWithoutTrianglesAreRefusedInTheBuildersOwnWords)
{
    // The line "v 1 0 0" in UTF-16 after its byte order mark. The lengths are given because the
    // text is full of zero bytes, where a plain conversion would stop. An octal escape takes at
    // most three digits, so \0001 is a zero byte followed by the digit 1.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("v\0 \0001\0 \0000\0 \0000\0\n\0", 16);
    const struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"lines.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2\nl 2 3\n", "has no triangle mesh: an OBJ file needs faces"},
        {"points.obj", "v 0 0 0\nv 1 0 0\np 1\np 2\n", "has no triangle mesh: an OBJ file needs faces"},
        {"wide.obj", utf16, "is not UTF-8 or ASCII text"},
    };
    for (const auto& c : cases)
    {
        m_Source.Write(std::string("Models/") + c.name, c.text);
        std::string error;
        EXPECT_FALSE(BuildAssets(std::string(R"({"Shape": {"import": "Models/)") + c.name + "\"}}", error)) << c.name;
        EXPECT_NE(std::string::npos, error.find(c.name)) << error;
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
        // These two phrases must not reach the user: the refusal has to name the file and say what
        // it needs.
        EXPECT_EQ(std::string::npos, error.find("No meshes remaining")) << error;
        EXPECT_EQ(std::string::npos, error.find("Validation failed")) << error;
    }
}
} // namespace

namespace
{
// A unit cube of 8 shared corners and 12 triangles wound outwards, with uvs
// and without normals unless `withNormals` (then each corner's points away
// from the centre, as a smoothed cube's would).
std::string CubeGltf(bool withNormals)
{
    std::vector<uint8_t> buffer;
    std::vector<float> corners, smooth;
    for (int i = 0; i < 8; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            // Bit number axis of i is the coordinate: corner 5 is binary 101, so x = 1, y = 0 and
            // z = 1.
            const float p = float((i >> axis) & 1);
            corners.push_back(p);
            // The centre is 0.5 away on each axis, so the distance to a corner is the root of 3 x
            // 0.25, and dividing by it gives a normal of length 1 with components of about 0.577.
            smooth.push_back((p - 0.5f) / std::sqrt(0.75f));
        }
    for (float f : corners)
        Append<float>(buffer, {f});
    // The normals go into the buffer even when they are not wanted. Only the attribute that names
    // them is left out, so the offsets after them are the same in both forms: indices at 192, uvs
    // at 264.
    for (float f : smooth)
        Append<float>(buffer, {f});
    // Corner i has x = bit 0, y = bit 1, z = bit 2; each side two triangles, counter-clockwise from outside.
    Append<uint16_t>(buffer, {0, 2, 3, 0, 3, 1,  4, 5, 7, 4, 7, 6,  0, 1, 5, 0, 5, 4,
                              2, 6, 7, 2, 7, 3,  0, 4, 6, 0, 6, 2,  1, 3, 7, 1, 7, 5});
    // Uvs (for the tangents): each corner's x and y + z.
    for (int i = 0; i < 8; ++i)
        Append<float>(buffer, {corners[size_t(i) * 3], corners[size_t(i) * 3 + 1] + corners[size_t(i) * 3 + 2]});
    // Inserted straight after the uv attribute in the JSON, so it has to begin with its own comma.
    const std::string normals = withNormals ? R"(, "NORMAL": 1)" : "";
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
  "meshes": [{"name": "Cube", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 3)" + normals + R"(}, "indices": 2}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 8, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 1]},
                {"bufferView": 1, "componentType": 5126, "count": 8, "type": "VEC3"},
                {"bufferView": 2, "componentType": 5123, "count": 36, "type": "SCALAR"},
                {"bufferView": 3, "componentType": 5126, "count": 8, "type": "VEC2"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 96}, {"buffer": 0, "byteOffset": 96, "byteLength": 96},
                  {"buffer": 0, "byteOffset": 192, "byteLength": 72}, {"buffer": 0, "byteOffset": 264, "byteLength": 64}],
  )" + GltfBuffers(buffer) + "}";
}

TEST_F(ImporterTest, AGltfPrimitiveWithoutNormalsIsShadedFlatAndOneWithThemKeepsThem)
{
    // Flat shading needs a normal per side, so a corner is split among its three sides: 6 sides of
    // 4 corners make 24 vertices, with the two triangles of a side sharing theirs. With the file's
    // normals the 8 corners stay whole.
    const struct
    {
        bool withNormals;
        bool tangents;
        int vertices;
    } cases[] = {{false, false, 24}, {false, true, 24}, {true, false, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.withNormals ? "normals given" : c.tangents ? "flat, with tangents" : "flat");
        m_Source.Write("Models/cube.gltf", CubeGltf(c.withNormals));
        std::string error;
        ASSERT_TRUE(BuildAssets(std::string(R"({"Cube": {"import": "Models/cube.gltf", "tangents": )") +
                                    (c.tangents ? "true" : "false") + "}}",
                                error))
            << error;
        BuiltAssets assets(AssetsFile());
        Mesh* mesh = assets.Read<Mesh>("Cube");
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(c.vertices, mesh->GetVertexCount());
        std::vector<Vector3f> vertices, normals;
        std::vector<Vector4f> tangents;
        std::vector<std::uint32_t> triangles;
        mesh->GetVertices(vertices);
        mesh->GetNormals(normals);
        mesh->GetTangents(tangents);
        mesh->GetTriangles(triangles);
        ASSERT_EQ(36u, triangles.size());
        // Tangents appear only when asked for, and then one for each vertex, including those made
        // by the splitting.
        EXPECT_EQ(c.tangents ? size_t(c.vertices) : 0u, tangents.size());
        std::vector<Vector2f> uvs;
        mesh->GetUv(0, uvs);
        EXPECT_EQ(size_t(c.vertices), uvs.size()) << "the corners keep their uvs";
        // The centre at x = 0.5 lies at -0.5 after the import.
        const Vector3f centre(-0.5f, 0.5f, 0.5f); // mirrored in x
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const Vector3f& a = vertices[triangles[t]];
            const Vector3f face = Normalize(Cross(vertices[triangles[t + 1]] - a, vertices[triangles[t + 2]] - a));
            // Any corner of a side lies half a unit in front of the centre along the side's
            // normal, so an outward triangle gives about 0.5 and one wound the wrong way about
            // -0.5.
            EXPECT_GT(Dot(face, a - centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
            for (size_t k = 0; k < 3; ++k)
            {
                const Vector3f& n = normals[triangles[t + k]];
                const Vector3f& p = vertices[triangles[t + k]];
                // 0.999 is the cosine of about 2.6 degrees: room for rounding, but far too little
                // to confuse a smooth normal with a flat one, which are about 55 degrees apart on
                // a cube.
                if (c.withNormals)
                    EXPECT_GT(Dot(n, Normalize(p - centre)), 0.999f) << "the file's normal is kept";
                else
                    EXPECT_GT(Dot(n, face), 0.999f) << "triangle " << t / 3 << " corner " << k << " is not flat";
            }
        }
    }
}

TEST_F(ImporterTest, ObjFacesNamingWhatTheFileLacksAreRefusedNamingFaceIndexAndCount)
{
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\n";
    const struct
    {
        std::string faces;
        const char* error; // empty: it builds
    } cases[] = {
        {"f 1/1/1 2/2/1 3/3/1\n", ""},
        {"f -3/-3 -2/-2 -1/-1\n", ""},
        {"f 1 2 3\nf 1 2 9\n", "face 2 (line 9) names vertex 9, but the file has 3 vertices"},
        {"f 0 1 2\n", "face 1 (line 8) names vertex 0, but OBJ indices count from 1"},
        {"f -1 -2 -7\n", "face 1 (line 8) names vertex -7, but 3 vertices come before it"},
        {"f 1/1 2/5 3/3\n", "face 1 (line 8) names uv 5, but the file has 3 uvs"},
        {"f 1//1 2//2 3//1\n", "face 1 (line 8) names normal 2, but the file has 1 normal"},
        {"# a face\nf 1/1 2/2 \\\n  3/x\n", "face 1 (line 9) has a uv index that is no number: \"x\""},
    };
    for (const auto& c : cases)
    {
        m_Source.Write("Models/tri.obj", square + c.faces);
        std::string error;
        const bool built = BuildAssets(R"({"Tri": {"import": "Models/tri.obj"}})", error);
        EXPECT_EQ(*c.error == '\0', built) << c.faces << error;
        if (*c.error == '\0')
        {
            BuiltAssets assets(AssetsFile());
            Mesh* mesh = assets.Read<Mesh>("Tri");
            ASSERT_NE(nullptr, mesh);
            std::vector<Vector2f> uvs;
            mesh->GetUv(0, uvs);
            // Both good cases carry uvs, one of them without normals, and neither may lose them.
            EXPECT_EQ(size_t(mesh->GetVertexCount()), uvs.size()) << c.faces;
            continue;
        }
        EXPECT_NE(std::string::npos, error.find("tri.obj")) << error;
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
    }
}
} // namespace

namespace
{
// The JPEG with an EXIF block after its start marker holding only the orientation tag.
std::string WithExifOrientation(const std::string& jpeg, int orientation)
{
    const unsigned char block[] = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                   0x12, 0x01, 3, 0, 1, 0, 0, 0, (unsigned char)orientation, 0, 0, 0, 0, 0, 0, 0};
    // The block goes in behind the first two bytes, the start marker, and the picture data is
    // untouched, so the test's cases all decode the same pixels.
    return jpeg.substr(0, 2) + std::string(reinterpret_cast<const char*>(block), sizeof(block)) + jpeg.substr(2);
}

TEST_F(ImporterTest, AJpegStandsAsItsExifOrientationSays)
{
    // 64 x 32 as stored: red and green above, blue and white below.
    Image stored(64, 32, kTexFormatRGB24);
    // The order is that of the enum below, whose values index this table.
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Rows are kept bottom first, so rows 0 to 15 are the lower half and take colours 2 and 3,
    // blue and white.
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 64; ++x)
            memcpy(stored.GetRowPtr(row) + x * 3, colours[(row < 16 ? 2 : 0) + (x < 32 ? 0 : 1)], 3);
    dynamic_array<uint8_t> encoded;
    ASSERT_TRUE(EncodeImageJPEG(stored, 95, encoded));
    const std::string jpeg(encoded.begin(), encoded.end());
    enum { kRed, kGreen, kBlue, kWhite };
    const struct
    {
        int orientation;
        int width, height;
        // What must stand in three quadrants after the turn; the fourth is then settled.
        // Orientation 6 turns the picture a quarter clockwise: the stored lower left, blue, comes
        // to the top left, red goes to the top right, and 64 x 32 becomes 32 x 64.
        int topLeft, topRight, bottomLeft;
    } cases[] = {{1, 64, 32, kRed, kGreen, kBlue},   {2, 64, 32, kGreen, kRed, kWhite},
                 {3, 64, 32, kWhite, kBlue, kGreen}, {6, 32, 64, kBlue, kRed, kWhite},
                 {8, 32, 64, kGreen, kWhite, kRed},  {5, 32, 64, kRed, kBlue, kGreen}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation));
        m_Source.Write("Art/photo.jpg", WithExifOrientation(jpeg, c.orientation));
        std::string error;
        ASSERT_TRUE(BuildAssets(R"({"Photo": {"import": "Art/photo.jpg", "mipmaps": false}})", error)) << error;
        BuiltAssets assets(AssetsFile());
        Texture2D* texture = assets.Read<Texture2D>("Photo");
        ASSERT_NE(nullptr, texture);
        // Asserted, because the rows read below are worked out from the expected size and would
        // lie outside a picture that was not turned.
        ASSERT_EQ(c.width, texture->GetDataWidth());
        ASSERT_EQ(c.height, texture->GetDataHeight());
        ImageView shown;
        ASSERT_TRUE(texture->GetImageReference(shown, 0, 0));
        // Quadrants' middles, from the top left (rows are kept bottom first).
        const struct
        {
            int x, y, colour;
        } places[] = {{c.width / 4, c.height / 4, c.topLeft},
                      {3 * c.width / 4, c.height / 4, c.topRight},
                      {c.width / 4, 3 * c.height / 4, c.bottomLeft}};
        for (const auto& place : places)
        {
            // The places are counted from the top and the rows from the bottom: in a 64 x 32
            // picture the top left place is (16, 8), which is row 23.
            const uint8_t* p = shown.GetRowPtr(c.height - 1 - place.y) + place.x * 4;
            // The middles are far from the borders where JPEG blends neighbouring colours; 24
            // covers the loss in strong colours and still separates 0 from 255.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(colours[place.colour][k], p[k], 24) << place.x << ", " << place.y;
        }
    }
}
} // namespace

namespace
{
// A chained Ogg whose links differ in channels builds with a warning naming
// the link; one whose links differ in rate is refused naming both rates.
TEST_F(ImporterTest, ChainedOggsOfOtherChannelsAreToldAndOfOtherRatesRefused)
{
    std::string ogg;
    for (const char* name : {"chain-stereo-mono.ogg", "chain-two-rates.ogg"})
    {
        ASSERT_TRUE(ReadStringFromFile(&ogg, AppendPathName(ORDEL_AUDIO_MEDIA, name)));
        m_Source.Write(std::string("Sounds/") + name, ogg);
    }
    std::string error;
    std::vector<std::string> warnings;
    // Calls Build itself to receive the warnings; differing channels do not fail the build, so the
    // warning is the only sign of them.
    ASSERT_TRUE(m_Source.Build(R"({"levels": [{"name": "Assets", "assets": {
        "Chain": {"import": "Sounds/chain-stereo-mono.ogg"}}}]})",
                               error, true, &warnings))
        << error;
    ASSERT_EQ(1u, warnings.size());
    // Links are counted from 1, and the message compares the odd link with the first one.
    EXPECT_NE(std::string::npos, warnings[0].find("chain-stereo-mono.ogg\" is a chain of Ogg links of different channels "
                                                  "(link 2 of 2 has 1, the first 2)"))
        << warnings[0];

    // Differing rates are an error and not a warning, so no asset comes of it.
    EXPECT_FALSE(BuildAssets(R"({"Two": {"import": "Sounds/chain-two-rates.ogg"}})", error));
    EXPECT_NE(std::string::npos, error.find("chain-two-rates.ogg\" is a chain of Ogg links at different rates (link 2 of 2 at "
                                            "22050 Hz, the first at 44100 Hz)"))
        << error;
}

// A clip streamed from disc leaves its bytes in the level file's "resS"
// companion and only their place in the clip; a clip of another storage
// keeps them in the clip.
TEST_F(ImporterTest, AStreamedClipsBytesGoToTheCompanionFile)
{
    std::string ogg;
    ASSERT_TRUE(ReadStringFromFile(&ogg, AppendPathName(ORDEL_AUDIO_MEDIA, "reference.ogg")));
    m_Source.Write("Sounds/reference.ogg", ogg);
    std::string error;
    // One source with two storages in a single build, so the two ways of keeping the bytes are
    // compared side by side.
    ASSERT_TRUE(BuildAssets(R"({"Tune": {"import": "Sounds/reference.ogg", "storage": "streamFromDisc"},
        "Kept": {"import": "Sounds/reference.ogg", "storage": "compressedInMemory"}})",
                            error))
        << error;
    std::string streamed;
    ASSERT_TRUE(ReadStringFromFile(&streamed, AssetsFile() + ".resS"));
    // The companion holds exactly one copy of the file: the other clip's bytes must not be there
    // too.
    EXPECT_EQ(ogg, streamed);
    BuiltAssets assets(AssetsFile());
    AudioClip* tune = assets.Read<AudioClip>("Tune");
    ASSERT_NE(nullptr, tune);
    EXPECT_TRUE(tune->HasResourceFile());
    // Nothing of the sound may remain in the streamed clip, or it would be stored twice.
    EXPECT_EQ(0u, tune->GetAudioDataSize());
    EXPECT_EQ(kAudioClipStreamFromDisc, tune->GetStorage());
    AudioClip* kept = assets.Read<AudioClip>("Kept");
    ASSERT_NE(nullptr, kept);
    EXPECT_FALSE(kept->HasResourceFile());
    // The kept clip holds the Ogg file at its full size, still encoded.
    EXPECT_EQ(ogg.size(), kept->GetAudioDataSize());
}
} // namespace
