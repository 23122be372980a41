// A model file's animation (glTF 2.0, or what else the import library reads)
// becomes an animation clip: the mesh importer hands over an import with the
// "animation" setting (the animation's name; "wrapMode" as in a clip file).
//
// Each channel moves one node of the file. Its path is the names of the nodes
// below the file's root down to it ("" for the root), so the clip plays on
// the object that stands for the file's root. Translations, rotations and
// scales become the clip's position, rotation and scale curves, mirrored on
// x as the mesh importer mirrors the mesh. The library gives no key's
// interpolation, so keys are joined by straight segments (rotations kept in
// one hemisphere, so that the way between two keys is the short one). The
// library fills what a channel does not move with the node's rest pose as a
// single key; curves of one key are left out so that they do not pin the
// object's pose.

#include "Tools/DataBuilder/Importers.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <string>
#include <vector>

namespace DataBuilder
{
namespace
{
// The names of the nodes from below the root down to the named node.
std::string NodePath(const aiScene& scene, const aiString& name)
{
    const aiNode* node = scene.mRootNode != nullptr ? scene.mRootNode->FindNode(name) : nullptr;
    if (node == nullptr)
        return name.C_Str();
    std::string path;
    for (; node != nullptr && node != scene.mRootNode; node = node->mParent)
        path = path.empty() ? std::string(node->mName.C_Str()) : std::string(node->mName.C_Str()) + "/" + path;
    return path;
}

// Keys in strictly increasing time: a key at or before the one kept last is dropped.
void Keep(std::vector<ClipKey>& keys, const ClipKey& key)
{
    if (keys.empty() || key.time > keys.back().time)
        keys.push_back(key);
}

void AddCurve(Value& fields, const char* field, const std::string& path, std::vector<ClipKey>& keys, int count)
{
    if (keys.size() < 2)
        return;
    ComputeClipSlopes("linear", count, keys);
    Value record = Value::Object();
    record.Set("curve", ClipCurveRecord(keys, count));
    record.Set("path", Value::String(path));
    Value* list = fields.Find(field);
    if (list == nullptr)
        list = &fields.Set(field, Value::Array());
    list->Push(record);
}

// Vector keys in seconds, x multiplied by the sign (-1 mirrors positions).
void VectorKeys(const aiVectorKey* source, unsigned count, double secondsPerTick, float signX, std::vector<ClipKey>& keys)
{
    keys.clear();
    for (unsigned i = 0; i < count; ++i)
    {
        ClipKey key;
        key.time = float(source[i].mTime * secondsPerTick);
        key.value[0] = signX * source[i].mValue.x, key.value[1] = source[i].mValue.y, key.value[2] = source[i].mValue.z;
        Keep(keys, key);
    }
}

void AddChannel(const aiScene& scene, const aiNodeAnim& channel, double secondsPerTick, Value& fields)
{
    const std::string path = NodePath(scene, channel.mNodeName);
    std::vector<ClipKey> keys;
    VectorKeys(channel.mPositionKeys, channel.mNumPositionKeys, secondsPerTick, -1.0f, keys);
    AddCurve(fields, "m_PositionCurves", path, keys, 3);

    keys.clear();
    for (unsigned i = 0; i < channel.mNumRotationKeys; ++i)
    {
        const aiQuatKey& source = channel.mRotationKeys[i];
        ClipKey key;
        key.time = float(source.mTime * secondsPerTick);
        key.value[0] = source.mValue.x, key.value[1] = -source.mValue.y, key.value[2] = -source.mValue.z;
        key.value[3] = source.mValue.w;
        if (!keys.empty())
        {
            const float* last = keys.back().value;
            if (last[0] * key.value[0] + last[1] * key.value[1] + last[2] * key.value[2] + last[3] * key.value[3] < 0.0f)
                for (float& v : key.value)
                    v = -v;
        }
        Keep(keys, key);
    }
    AddCurve(fields, "m_RotationCurves", path, keys, 4);

    VectorKeys(channel.mScalingKeys, channel.mNumScalingKeys, secondsPerTick, 1.0f, keys);
    AddCurve(fields, "m_ScaleCurves", path, keys, 3);
}
} // namespace

bool ImportModelAnimation(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    const Value* wanted = ImportSetting(request, "animation");
    if (wanted == nullptr || !wanted->IsString())
        return ImportFail(request, wanted, "\"animation\" must be the name of an animation of the file", error);
    for (const char* meshSetting : {"mesh", "tangents", "scale"})
        if (const Value* given = ImportSetting(request, meshSetting))
            return ImportFail(request, given, "\"" + std::string(meshSetting) + "\" is a mesh setting; an \"animation\" import takes \"wrapMode\"", error);
    int wrapMode = 0;
    const Value* wrap = ImportSetting(request, "wrapMode");
    if (wrap != nullptr && !ReadClipWrapMode(*wrap, wrapMode))
        return ImportFail(request, wrap, kClipWrapModes + (", not " + wrap->Describe()), error);

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(request.path, 0);
    if (scene == nullptr)
        return ImportFail(request, ImportSetting(request, "import"),
                          "the file \"" + request.path + "\" cannot be imported: " + importer.GetErrorString(), error);
    const aiAnimation* animation = nullptr;
    std::string names;
    for (unsigned i = 0; i < scene->mNumAnimations && animation == nullptr; ++i)
    {
        if (wanted->AsString() == scene->mAnimations[i]->mName.C_Str())
            animation = scene->mAnimations[i];
        names += (names.empty() ? "\"" : ", \"") + std::string(scene->mAnimations[i]->mName.C_Str()) + "\"";
    }
    if (animation == nullptr)
        return ImportFail(request, wanted,
                          "the file \"" + request.path + "\" has no animation named \"" + wanted->AsString() + "\"" +
                              (names.empty() ? " (it has none)" : " (it has " + names + ")"),
                          error);

    out.className = "AnimationClip";
    out.fields.Set("m_Name", Value::String(request.assetName));
    out.fields.Set("m_WrapMode", Value::Integer(wrapMode));
    // Times are in ticks; a file that gives no rate counts in seconds.
    const double secondsPerTick = animation->mTicksPerSecond > 0.0 ? 1.0 / animation->mTicksPerSecond : 1.0;
    for (unsigned i = 0; i < animation->mNumChannels; ++i)
        AddChannel(*scene, *animation->mChannels[i], secondsPerTick, out.fields);
    out.fields.Set("m_Events", Value::Array());
    return true;
}
} // namespace DataBuilder
