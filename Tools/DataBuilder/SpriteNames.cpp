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

    void Check(const SceneNode& node, std::vector<std::string>& warnings) const
    {
        for (const PlannedComponent& component : node.components)
            ForEachTextField(component, [&](const std::string& field, const std::string& name, const Value& text) {
                if (!IsSpriteField(name) || text.AsString().empty() || sprites.count(text.AsString()) != 0)
                    return;
                const SourcePlace& place = text.place.file != nullptr ? text.place : component.place;
                warnings.push_back(place.Text() + ": object \"" + node.path + "\" (" + component.key + "): field \"" + field +
                                   "\": the sprite \"" + text.AsString() + "\" is in no atlas of the level (" + atlases + ")");
            });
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
