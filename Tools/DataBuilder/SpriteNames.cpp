// The sprites a level's items name by text (an item's bar, notice and
// examined icons, the goggles' and their lenses' notices), checked against
// the sprites of the level's atlases: the interface looks a name up only
// when it shows it, and a name the atlas lacks shows no picture at all, so
// the build warns with the object, the field and the sprite (it still
// builds). A level without an atlas has no interface to check against.

#include "Tools/DataBuilder/ScenePlan.h"

#include <set>

namespace DataBuilder
{
namespace
{
bool IsSpriteField(const std::string& name)
{
    return name == "icon" || name == "slotIcon" || name == "examinedIcon";
}

struct SpriteCheck
{
    std::set<std::string> sprites;
    std::string atlases; // their objects' paths, for the message

    void CollectAtlases(const SceneNode& node)
    {
        for (const PlannedComponent& component : node.components)
        {
            const Value* entries = component.key == "SpriteAtlas" ? component.fields.Find("entries") : nullptr;
            if (entries == nullptr || !entries->IsArray())
                continue;
            atlases += (atlases.empty() ? "\"" : ", \"") + node.path + "\"";
            for (const Value& entry : entries->Items())
                if (const Value* name = entry.IsObject() ? entry.Find("name") : nullptr)
                    if (name->IsString())
                        sprites.insert(name->AsString());
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            CollectAtlases(*child);
    }

    // `tree` is the fields' type (null: not known), which tells a sprite's
    // name from a reference written as a path ("icon": "./Icon").
    void CheckFields(const PlannedComponent& component, const SceneNode& node, const std::string& path, const Value& fields,
                     const TypeTree* tree, std::vector<std::string>& warnings) const
    {
        for (const Value::Member& member : fields.Members())
        {
            const std::string field = path.empty() ? member.first : path + "." + member.first;
            const Value& value = member.second;
            const TypeTree* type = tree != nullptr ? tree->FindDirectChild(member.first.c_str()) : nullptr;
            const bool text = type == nullptr || type->m_Type == "string";
            if (IsSpriteField(member.first) && text && value.IsString() && !value.AsString().empty() &&
                sprites.count(value.AsString()) == 0)
            {
                const SourcePlace& place = value.place.file != nullptr ? value.place : component.place;
                warnings.push_back(place.Text() + ": object \"" + node.path + "\" (" + component.key + "): field \"" + field +
                                   "\": the sprite \"" + value.AsString() + "\" is in no atlas of the level (" + atlases + ")");
            }
            if (!value.IsArray())
                continue;
            const TypeTree* element = type != nullptr ? type->FindChild("Array.data") : nullptr;
            for (size_t i = 0; i < value.Items().size(); ++i)
                if (value.Items()[i].IsObject())
                    CheckFields(component, node, field + "[" + std::to_string(i) + "]", value.Items()[i], element, warnings);
        }
    }

    void Check(const SceneNode& node, std::vector<std::string>& warnings) const
    {
        for (const PlannedComponent& component : node.components)
            CheckFields(component, node, "", component.fields, component.layout != nullptr ? &component.layout->tree : nullptr,
                        warnings);
        for (const std::unique_ptr<SceneNode>& child : node.children)
            Check(*child, warnings);
    }
};
} // namespace

void WarnOfUnknownSprites(const ScenePlan& plan, std::vector<std::string>& warnings)
{
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        SpriteCheck check;
        for (const SceneRoots* roots : {&level->roots, &level->prefabs})
            for (const std::unique_ptr<SceneNode>& root : *roots)
                check.CollectAtlases(*root);
        if (check.atlases.empty())
            continue;
        for (const SceneRoots* roots : {&level->roots, &level->prefabs})
            for (const std::unique_ptr<SceneNode>& root : *roots)
                check.Check(*root, warnings);
    }
}
} // namespace DataBuilder
