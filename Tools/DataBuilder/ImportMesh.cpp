// OBJ and glTF 2.0 files (and what else the import library reads) become
// meshes, read through the Open Asset Import Library: positions, normals
// (made when the file has none), vertex colours, two uv sets, tangents, and
// for skinned meshes the bone weights (four per vertex) and bind poses.
// Every mesh of the file (or of the one named) becomes a sub-mesh of one
// mesh, in file order.
//
// The files are right-handed, the engine left-handed: x is negated and the
// triangles' winding reversed, so a model keeps its shape and its front
// faces. UVs keep the library's convention (v up), which is the engine's.
//
// Settings: "mesh" (the name of the file's mesh to take; a mesh of several
// primitives comes as "Name", "Name-1", ...), "tangents" (true: compute them
// when the file has none), "scale" (positions multiplied, not for skinned
// meshes). With "animation" the file's animation of that name becomes a clip
// instead (ImportModelAnimation.cpp).
//
// The vertex block is the layout the mesh class reads: one interleaved
// stream (stream 0, aligned to 16) holding the channels in channel order:
// position (3 floats), normal (3 floats), colour (4 bytes RGBA), uv0 and uv1
// (2 floats each), tangent (4 floats); 16-bit triangle indices.

#include "Tools/DataBuilder/GltfGeometry.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/ObjFaces.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <map>

namespace DataBuilder
{
const char* const kMeshImportSettings[] = {"mesh", "tangents", "scale", "animation", "wrapMode", nullptr};

namespace
{
const size_t kMaxVertices = 65535;

struct Bounds
{
    float min[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    float max[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};

    void Add(const float p[3])
    {
        for (int i = 0; i < 3; ++i)
        {
            min[i] = std::min(min[i], p[i]);
            max[i] = std::max(max[i], p[i]);
        }
    }
    Value ToValue() const { return MeshBoundsValue(min, max); }
};

template<class T>
void Append(std::vector<UInt8>& out, T value)
{
    UInt8 bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

bool TakesMesh(const aiMesh& mesh, const std::string& wanted)
{
    if ((mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0)
        return false;
    if (wanted.empty())
        return true;
    std::string name = mesh.mName.C_Str();
    if (name == wanted)
        return true;
    // The further primitives of a mesh: "Name-1", "Name-2", ...
    return name.size() > wanted.size() + 1 && name.compare(0, wanted.size(), wanted) == 0 && name[wanted.size()] == '-' &&
           name.find_first_not_of("0123456789", wanted.size() + 1) == std::string::npos;
}

// Bone weights and bind poses over every taken mesh, bones matched by name.
struct Skin
{
    std::vector<std::string> boneNames;
    std::vector<aiMatrix4x4> bindPoses;
    std::vector<std::vector<std::pair<float, int>>> influences; // per vertex

    void AddMesh(const aiMesh& mesh, size_t firstVertex)
    {
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
        {
            const aiBone& bone = *mesh.mBones[b];
            std::vector<std::string>::iterator known = std::find(boneNames.begin(), boneNames.end(), bone.mName.C_Str());
            int index = int(known - boneNames.begin());
            if (known == boneNames.end())
            {
                boneNames.push_back(bone.mName.C_Str());
                bindPoses.push_back(bone.mOffsetMatrix);
            }
            for (unsigned w = 0; w < bone.mNumWeights; ++w)
                influences[firstVertex + bone.mWeights[w].mVertexId].push_back(std::make_pair(bone.mWeights[w].mWeight, index));
        }
    }

    Value Weights() const
    {
        Value skin = Value::Array();
        for (std::vector<std::pair<float, int>> vertex : influences)
        {
            std::sort(vertex.begin(), vertex.end(), [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
                return a.first > b.first;
            });
            vertex.resize(4, std::make_pair(0.0f, 0));
            float sum = vertex[0].first + vertex[1].first + vertex[2].first + vertex[3].first;
            Value influence = Value::Array();
            for (int i = 0; i < 4; ++i)
                influence.Push(Value::Float(sum > 0 ? vertex[i].first / sum : (i == 0 ? 1.0 : 0.0)));
            for (int i = 0; i < 4; ++i)
                influence.Push(Value::Integer(vertex[i].second));
            skin.Push(influence);
        }
        return skin;
    }

    // Row by row; mirrored in x like the vertices (the x row and column change sign).
    Value Poses() const
    {
        Value poses = Value::Array();
        for (const aiMatrix4x4& m : bindPoses)
        {
            Value pose = Value::Array();
            for (unsigned r = 0; r < 4; ++r)
                for (unsigned c = 0; c < 4; ++c)
                    pose.Push(Value::Float(((r == 0) != (c == 0) ? -1.0f : 1.0f) * m[r][c]));
            poses.Push(pose);
        }
        return poses;
    }
};

struct Channels
{
    bool colors = false, uv0 = false, uv1 = false, tangents = false;

    UInt32 Mask() const
    {
        return kVertexChannelMaskPosition | kVertexChannelMaskNormal | (colors ? kVertexChannelMaskColor : 0) |
               (uv0 ? kVertexChannelMaskTexCoord0 : 0) | (uv1 ? kVertexChannelMaskTexCoord1 : 0) |
               (tangents ? kVertexChannelMaskTangent : 0);
    }
};

void AppendVertex(const aiMesh& mesh, unsigned v, const Channels& channels, float scale, std::vector<UInt8>& data, Bounds& bounds)
{
    const aiVector3D& p = mesh.mVertices[v];
    float position[3] = {-p.x * scale, p.y * scale, p.z * scale};
    bounds.Add(position);
    for (float f : position)
        Append(data, f);
    aiVector3D n = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D(0, 1, 0);
    for (float f : {-n.x, n.y, n.z})
        Append(data, f);
    if (channels.colors)
    {
        aiColor4D c = mesh.HasVertexColors(0) ? mesh.mColors[0][v] : aiColor4D(1, 1, 1, 1);
        for (float f : {c.r, c.g, c.b, c.a})
            Append(data, UInt8(std::min(std::max(f, 0.0f), 1.0f) * 255.0f + 0.5f));
    }
    for (unsigned set = 0; set < 2; ++set)
    {
        if (!(set == 0 ? channels.uv0 : channels.uv1))
            continue;
        aiVector3D uv = mesh.HasTextureCoords(set) ? mesh.mTextureCoords[set][v] : aiVector3D(0, 0, 0);
        Append(data, uv.x);
        Append(data, uv.y);
    }
    if (channels.tangents)
    {
        aiVector3D t = mesh.HasTangentsAndBitangents() ? mesh.mTangents[v] : aiVector3D(1, 0, 0);
        float w = 1.0f;
        if (mesh.HasTangentsAndBitangents())
        {
            aiVector3D b = mesh.mBitangents[v];
            aiVector3D cross = n ^ t;
            w = cross * b < 0.0f ? -1.0f : 1.0f;
        }
        // Mirroring one axis turns the bitangent's side: w changes sign.
        for (float f : {-t.x, t.y, t.z, -w})
            Append(data, f);
    }
}

// A per-vertex array taken through the new vertices' origins.
template<class T>
T* Remapped(const T* values, const std::vector<unsigned>& origin)
{
    if (values == nullptr)
        return nullptr;
    T* out = new T[origin.size()];
    for (size_t v = 0; v < origin.size(); ++v)
        out[v] = values[origin[v]];
    return out;
}

template<class T>
T* NewArray(const std::vector<T>& values)
{
    T* out = new T[values.size()];
    std::copy(values.begin(), values.end(), out);
    return out;
}

template<class T>
void Replace(T*& array, T* with)
{
    delete[] array;
    array = with;
}

// Flat normals for a mesh without any: each triangle's corners take its
// face's normal, a vertex shared by faces facing different ways becoming one
// vertex per way (a cube's 8 corners become its 24), its other channels and
// bone weights copied.
void MakeFlatNormals(aiMesh& mesh)
{
    std::vector<unsigned> origin;
    std::vector<aiVector3D> normals;
    // Per original vertex, the new vertices made of it.
    std::vector<std::vector<unsigned>> madeOf(mesh.mNumVertices);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
    {
        aiFace& face = mesh.mFaces[f];
        aiVector3D normal(0, 1, 0);
        if (face.mNumIndices == 3)
        {
            const aiVector3D& a = mesh.mVertices[face.mIndices[0]];
            aiVector3D cross = (mesh.mVertices[face.mIndices[1]] - a) ^ (mesh.mVertices[face.mIndices[2]] - a);
            if (cross.Length() > 0.0f)
                normal = cross.Normalize();
        }
        for (unsigned c = 0; c < face.mNumIndices; ++c)
        {
            const unsigned v = face.mIndices[c];
            unsigned made = unsigned(origin.size());
            // Coplanar triangles' normals may differ in their last bits.
            for (unsigned candidate : madeOf[v])
                if (normals[candidate] * normal > 1.0f - 1e-5f)
                    made = candidate;
            if (made == origin.size())
            {
                origin.push_back(v);
                normals.push_back(normal);
                madeOf[v].push_back(made);
            }
            face.mIndices[c] = made;
        }
    }
    Replace(mesh.mVertices, Remapped(mesh.mVertices, origin));
    Replace(mesh.mNormals, NewArray(normals));
    for (unsigned set = 0; set < AI_MAX_NUMBER_OF_COLOR_SETS; ++set)
        Replace(mesh.mColors[set], Remapped(mesh.mColors[set], origin));
    for (unsigned set = 0; set < AI_MAX_NUMBER_OF_TEXTURECOORDS; ++set)
        Replace(mesh.mTextureCoords[set], Remapped(mesh.mTextureCoords[set], origin));
    Replace(mesh.mTangents, Remapped(mesh.mTangents, origin));
    Replace(mesh.mBitangents, Remapped(mesh.mBitangents, origin));
    for (unsigned b = 0; b < mesh.mNumBones; ++b)
    {
        aiBone& bone = *mesh.mBones[b];
        std::vector<aiVertexWeight> weights;
        for (unsigned w = 0; w < bone.mNumWeights; ++w)
            for (unsigned made : madeOf[bone.mWeights[w].mVertexId])
                weights.push_back(aiVertexWeight(made, bone.mWeights[w].mWeight));
        Replace(bone.mWeights, NewArray(weights));
        bone.mNumWeights = unsigned(weights.size());
    }
    // Blend shapes keep to the vertices they move.
    for (unsigned a = 0; a < mesh.mNumAnimMeshes; ++a)
    {
        aiAnimMesh& shape = *mesh.mAnimMeshes[a];
        Replace(shape.mVertices, Remapped(shape.mVertices, origin));
        Replace(shape.mNormals, Remapped(shape.mNormals, origin));
        Replace(shape.mTangents, Remapped(shape.mTangents, origin));
        Replace(shape.mBitangents, Remapped(shape.mBitangents, origin));
        for (unsigned set = 0; set < AI_MAX_NUMBER_OF_COLOR_SETS; ++set)
            Replace(shape.mColors[set], Remapped(shape.mColors[set], origin));
        for (unsigned set = 0; set < AI_MAX_NUMBER_OF_TEXTURECOORDS; ++set)
            Replace(shape.mTextureCoords[set], Remapped(shape.mTextureCoords[set], origin));
        shape.mNumVertices = unsigned(origin.size());
    }
    mesh.mNumVertices = unsigned(origin.size());
}
} // namespace

namespace
{
struct MeshSettings
{
    std::string wanted;
    bool computeTangents = false;
    float scale = 1.0f;
};

bool ReadMeshSettings(const ImportRequest& request, MeshSettings& settings, BuildError& error)
{
    if (const Value* mesh = ImportSetting(request, "mesh"))
    {
        if (!mesh->IsString())
            return ImportFail(request, mesh, "\"mesh\" must be the name of a mesh of the file", error);
        settings.wanted = mesh->AsString();
    }
    if (const Value* tangents = ImportSetting(request, "tangents"))
    {
        if (!tangents->IsBool())
            return ImportFail(request, tangents, "\"tangents\" must be true or false", error);
        settings.computeTangents = tangents->AsBool();
    }
    if (const Value* given = ImportSetting(request, "scale"))
    {
        if (!given->IsNumber() || given->AsDouble() <= 0)
            return ImportFail(request, given, "\"scale\" must be a positive number", error);
        settings.scale = float(given->AsDouble());
    }
    return true;
}

// The mesh's fields from the taken meshes, one sub-mesh each.
void WriteMeshFields(const std::vector<const aiMesh*>& meshes, const Channels& channels, size_t vertexCount, bool skinned,
                     float scale, Value& fields)
{
    const UInt32 mask = channels.Mask();
    const int stride = GetVertexStrideForChannels(mask);
    std::vector<UInt8> vertexData, indexData;
    vertexData.reserve(vertexCount * size_t(stride));
    Value subMeshes = Value::Array();
    Bounds whole;
    Skin skin;
    skin.influences.resize(skinned ? vertexCount : 0);
    size_t firstVertex = 0;
    for (const aiMesh* mesh : meshes)
    {
        Bounds bounds;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            AppendVertex(*mesh, v, channels, scale, vertexData, bounds);
        const size_t firstByte = indexData.size();
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
        {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            // Reversed with the mirror, so front faces stay front faces.
            for (unsigned corner : {0u, 2u, 1u})
                Append(indexData, UInt16(firstVertex + face.mIndices[corner]));
        }
        if (skinned)
            skin.AddMesh(*mesh, firstVertex);
        const size_t indexCount = (indexData.size() - firstByte) / 2;
        Value subMesh = Value::Object();
        subMesh.Set("firstByte", Value::Integer(SInt64(firstByte)));
        subMesh.Set("indexCount", Value::Integer(SInt64(indexCount)));
        subMesh.Set("triangleCount", Value::Integer(SInt64(indexCount / 3)));
        subMesh.Set("firstVertex", Value::Integer(SInt64(firstVertex)));
        subMesh.Set("vertexCount", Value::Integer(mesh->mNumVertices));
        subMesh.Set("localAABB", bounds.ToValue());
        subMeshes.Push(subMesh);
        for (int i = 0; i < 3; ++i)
        {
            whole.min[i] = std::min(whole.min[i], bounds.min[i]);
            whole.max[i] = std::max(whole.max[i], bounds.max[i]);
        }
        firstVertex += mesh->mNumVertices;
    }

    fields.Set("m_SubMeshes", subMeshes);
    fields.Set("m_IndexBuffer", Value::Bytes(std::move(indexData)));
    if (skinned)
    {
        fields.Set("m_Skin", skin.Weights());
        fields.Set("m_BindPose", skin.Poses());
    }
    fields.Set("m_VertexData", MeshVertexDataValue(mask, vertexCount, std::move(vertexData)));
    fields.Set("m_LocalAABB", whole.ToValue());
}
} // namespace

namespace
{
Value Integers(std::initializer_list<SInt64> values)
{
    Value array = Value::Array();
    for (SInt64 v : values)
        array.Push(Value::Integer(v));
    return array;
}
} // namespace

namespace
{
// Why the import library read no mesh from an OBJ file, in the builder's
// words (the library's own are about its inner steps).
std::string ObjProblem(const std::string& path)
{
    std::string bytes;
    ReadStringFromFile(&bytes, path);
    const bool utf16 = bytes.size() >= 2 && ((UInt8(bytes[0]) == 0xFF && UInt8(bytes[1]) == 0xFE) ||
                                              (UInt8(bytes[0]) == 0xFE && UInt8(bytes[1]) == 0xFF));
    if (utf16 || bytes.find('\0') != std::string::npos)
        return "the file \"" + path + "\" is not UTF-8 or ASCII text (UTF-16?): an OBJ file is read as UTF-8";
    return "the file \"" + path + "\" has no triangle mesh: an OBJ file needs faces (\"f\" lines of three or more "
           "vertices); lines and points make no mesh";
}
} // namespace

Value MeshBoundsValue(const float low[3], const float high[3])
{
    Value center = Value::Array(), extent = Value::Array();
    for (int i = 0; i < 3; ++i)
    {
        bool empty = low[i] > high[i];
        center.Push(Value::Float(empty ? 0.0 : (double(low[i]) + high[i]) * 0.5));
        extent.Push(Value::Float(empty ? 0.0 : (double(high[i]) - low[i]) * 0.5));
    }
    Value aabb = Value::Object();
    aabb.Set("m_Center", center);
    aabb.Set("m_Extent", extent);
    return aabb;
}

Value MeshVertexDataValue(UInt32 channelMask, size_t vertexCount, std::vector<UInt8> data)
{
    Value vertices = Value::Object();
    vertices.Set("m_CurrentChannels", Value::Integer(channelMask));
    vertices.Set("m_VertexCount", Value::Integer(SInt64(vertexCount)));
    vertices.Set("m_Streams[0]", Integers({SInt64(channelMask), 0, SInt64(GetVertexStrideForChannels(channelMask)), 16}));
    for (const char* unused : {"m_Streams[1]", "m_Streams[2]", "m_Streams[3]"})
        vertices.Set(unused, Integers({0, 0, 0, 16}));
    vertices.Set("m_DataSize", Value::Bytes(std::move(data)));
    return vertices;
}

bool ImportMesh(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    if (ImportSetting(request, "animation") != nullptr)
        return ImportModelAnimation(request, out, error);
    if (const Value* wrap = ImportSetting(request, "wrapMode"))
        return ImportFail(request, wrap, "\"wrapMode\" belongs to an \"animation\" import", error);
    MeshSettings settings;
    if (!ReadMeshSettings(request, settings, error))
        return false;
    const Value* importValue = ImportSetting(request, "import");
    const std::string extension = ToLower(GetPathNameExtension(request.path));
    std::string problem;
    const bool gltf = extension == "gltf" || extension == "glb";
    if (gltf && !CheckGltfGeometry(request.path, problem))
        return ImportFail(request, importValue, "the file \"" + request.path + "\": " + problem, error);
    std::string text;
    if (extension == "obj" && ReadStringFromFile(&text, request.path) && !CheckObjFaces(text, problem))
        return ImportFail(request, importValue, "the file \"" + request.path + "\": " + problem, error);

    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    // A glTF primitive without normals is shaded flat (the library would give
    // each shared vertex the normal of one of its faces): made below, after
    // which the tangents can be computed.
    unsigned flags = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_JoinIdenticalVertices |
                     aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure | (gltf ? 0u : unsigned(aiProcess_GenNormals));
    if (settings.computeTangents && !gltf)
        flags |= aiProcess_CalcTangentSpace;
    const aiScene* scene = importer.ReadFile(request.path, flags);
    if (scene != nullptr && gltf)
    {
        for (unsigned i = 0; i < scene->mNumMeshes; ++i)
            if (!scene->mMeshes[i]->HasNormals())
                MakeFlatNormals(*const_cast<aiMesh*>(scene->mMeshes[i])); // the importer's own, made to be changed
        if (settings.computeTangents)
            scene = importer.ApplyPostProcessing(aiProcess_CalcTangentSpace);
    }
    if (scene == nullptr && extension == "obj")
        return ImportFail(request, importValue, ObjProblem(request.path), error);
    if (scene == nullptr)
        return ImportFail(request, importValue,
                          "the file \"" + request.path + "\" cannot be imported: " + importer.GetErrorString(), error);

    std::vector<const aiMesh*> meshes;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        if (TakesMesh(*scene->mMeshes[i], settings.wanted))
            meshes.push_back(scene->mMeshes[i]);
    if (meshes.empty())
        return ImportFail(request, importValue,
                          "the file \"" + request.path + "\" has no triangle mesh" +
                              (settings.wanted.empty() ? "" : " named \"" + settings.wanted + "\""),
                          error);

    Channels channels;
    size_t vertexCount = 0;
    bool skinned = false;
    for (const aiMesh* mesh : meshes)
    {
        channels.colors |= mesh->HasVertexColors(0);
        channels.uv0 |= mesh->HasTextureCoords(0);
        channels.uv1 |= mesh->HasTextureCoords(1);
        channels.tangents |= mesh->HasTangentsAndBitangents();
        vertexCount += mesh->mNumVertices;
        skinned |= mesh->HasBones();
    }
    if (vertexCount > kMaxVertices)
        return ImportFail(request, importValue,
                          "the file \"" + request.path + "\" has " + std::to_string(vertexCount) +
                              " vertices; a mesh holds at most 65535",
                          error);
    if (skinned && settings.scale != 1.0f)
        return ImportFail(request, ImportSetting(request, "scale"), "a skinned mesh cannot be scaled", error);

    out.className = "Mesh";
    out.fields.Set("m_Name", Value::String(request.assetName));
    WriteMeshFields(meshes, channels, vertexCount, skinned, settings.scale, out.fields);
    return true;
}
} // namespace DataBuilder
