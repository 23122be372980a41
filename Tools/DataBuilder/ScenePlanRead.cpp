// Reading a build description: its levels, shared assets, resources,
// templates and settings; then each level's game objects, with their
// templates applied.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <sys/stat.h>

namespace DataBuilder
{
namespace
{
// Keeps a misspelled key from being dropped in silence: the readers ask for their keys with Find
// and take null as "nothing given". If the known keys are "assets" and "templates", a member
// "asset" fails at its own place, and the message lists those two names. A key that is absent
// passes; whoever needs one has to test for it, as ReadLevel does for "name".
bool CheckKeys(const Value& object, std::initializer_list<const char*> keys, const char* what, BuildError& error)
{
    if (!object.IsObject())
        return error.Fail(object.place, std::string(what) + " must be an object, not " + object.Describe());
    for (const Value::Member& member : object.Members())
        if (std::find_if(keys.begin(), keys.end(), [&](const char* key) { return member.first == key; }) == keys.end())
        {
            std::string known;
            for (const char* key : keys)
                known += std::string(known.empty() ? "" : ", ") + "\"" + key + "\"";
            return error.Fail(member.second.place, "unknown key \"" + member.first + "\" in " + what + " (known: " + known + ")");
        }
    return true;
}

// Descriptions by name (templates, prefabs), each kept with the folder its
// paths start at; a name given twice, here or among `others`, is refused.
bool ReadNamed(const Value* described, const char* key, const char* kind, const std::string& folder,
               std::map<std::string, Described>& out, const std::map<std::string, Described>* others, BuildError& error)
{
    // An absent section reads like an empty one, so callers can pass on the result of Find without
    // testing it.
    if (described == nullptr)
        return true;
    if (!described->IsObject())
        return error.Fail(described->place, std::string("\"") + key + "\" must be an object of " + key + " by name");
    for (const Value::Member& member : described->Members())
    {
        // `out` may hold names from earlier calls: the build description and the shared-assets
        // files fill the same maps, so a template given in one and again in another is caught here
        // as well.
        if (out.count(member.first) != 0 || (others != nullptr && others->count(member.first) != 0))
            return error.Fail(member.second.place, std::string("the ") + kind + " \"" + member.first + "\" is defined twice");
        out[member.first] = Described{member.second, folder};
    }
    return true;
}

// No second map is passed, so a level's template may carry the name of a shared one; the two land
// in different maps and neither replaces the other here.
bool ReadTemplates(const Value* templates, const std::string& folder, std::map<std::string, Described>& out, BuildError& error)
{
    return ReadNamed(templates, "templates", "template", folder, out, nullptr, error);
}

// Prefabs are game objects by name, described as a level's are; they are
// expanded with the levels. A level's prefab is named like no shared one.
bool ReadPrefabs(const ScenePlan& plan, const Value* prefabs, const std::string& folder, std::map<std::string, Described>& out,
                 BuildError& error)
{
    // The addresses tell which map is being filled. For the shared map itself a second lookup
    // would only repeat the one in `out`, so null is passed. For a level's map the shared names
    // are checked too; that one direction is enough, because the shared prefabs are all read
    // before the first level.
    return ReadNamed(prefabs, "prefabs", "prefab", folder, out, &out != &plan.prefabDescriptions ? &plan.prefabDescriptions : nullptr,
                     error);
}

// A prefab's name names no asset the same level sees: fields that take any
// object find either by name.
bool CheckPrefabNames(const ScenePlan& plan, int level, const std::map<std::string, Described>& prefabs, BuildError& error)
{
    // The answer depends on the level, since a level has assets of its own: a shared prefab "Door"
    // can pass for one level and clash in another that has an asset "Door". ReadLevel therefore
    // runs this for the shared prefabs again with each level.
    for (const auto& prefab : prefabs)
        if (plan.FindAsset(level, prefab.first) != nullptr)
            return error.Fail(prefab.second.value.place, "the name \"" + prefab.first + "\" is used by an asset and a prefab");
    return true;
}

// Plans each asset of an "assets" object into `out`, which owns it. The assets are held by
// pointer, so an address taken from the map, as a resource does, stays good while further assets
// are added.
bool ReadAssets(ScenePlan& plan, const Value* assets, const std::string& folder,
                std::map<std::string, std::unique_ptr<PlannedAsset>>& out, BuildError& error)
{
    if (assets == nullptr)
        return true;
    if (!assets->IsObject())
        return error.Fail(assets->place, "\"assets\" must be an object of assets by name");
    for (const Value::Member& member : assets->Members())
    {
        // A level's own asset of a shared asset's name is the one that level
        // sees; among the shared assets (or a level's own) a name is one asset.
        std::map<std::string, std::unique_ptr<PlannedAsset>>::const_iterator same = out.find(member.first);
        if (same != out.end())
            return error.Fail(member.second.place, "the asset name \"" + member.first + "\" is used twice: here and at " +
                                                       same->second->place.Text());
        std::unique_ptr<PlannedAsset> asset(new PlannedAsset());
        // The asset enters the map only once it is planned, so a failure leaves no half-filled
        // asset to be found by name.
        if (!PlanAsset(plan, member.first, member.second, folder, *asset, error))
            return false;
        out[member.first] = std::move(asset);
    }
    return true;
}

// The entry's path starts at the build description's folder, but the paths inside the file start
// at the file's own. With the plan in "Game", the entry "Common/ui.json" is read from
// "Game/Common/ui.json", and its assets are looked for from "Game/Common".
bool ReadSharedAssetFile(ScenePlan& plan, const Value& path, BuildError& error)
{
    if (!path.IsString())
        return error.Fail(path.place, "every entry of \"sharedAssets\" is a description file's path");
    std::string file = JoinFolder(plan.folder, path.AsString());
    Value description;
    if (!ReadDescriptionFile(file, description, error))
        return false;
    std::string folder = DeleteLastPathNameComponent(file);
    // What the file holds goes into the same shared maps as the build description's own entries,
    // so names must differ across them all. "sharedAssets" is not among the known keys, so such a
    // file cannot name further ones. The chain stops at the first failure.
    return CheckKeys(description, {"assets", "templates", "prefabs"}, "a shared-assets description", error) &&
           ReadTemplates(description.Find("templates"), folder, plan.templates, error) &&
           ReadAssets(plan, description.Find("assets"), folder, plan.sharedAssets, error) &&
           ReadPrefabs(plan, description.Find("prefabs"), folder, plan.prefabDescriptions, error);
}

// A resource described in place becomes a shared asset named by its path.
bool AddResourceAsset(ScenePlan& plan, const std::string& path, const Value& asset, const std::string& folder, BuildError& error)
{
    // Wrapping the asset in an object of one member sends it through ReadAssets, so a path that is
    // already the name of a shared asset is refused like any other duplicate.
    Value one = Value::Object();
    one.Set(path, asset);
    if (!ReadAssets(plan, &one, folder, plan.sharedAssets, error))
        return false;
    PlannedResource resource;
    resource.path = path;
    // ReadAssets has just added this entry, so the lookup finds it and creates nothing. The
    // resource borrows the pointer; plan.sharedAssets stays the owner.
    resource.asset = plan.sharedAssets[path].get();
    plan.resources.push_back(resource);
    return true;
}

// A string value points at a shared asset or prefab that exists already, while any other value
// describes a new asset in place. The names are resolved at once, so all shared assets and prefabs
// must have been read before.
bool ReadResources(ScenePlan& plan, const Value* resources, BuildError& error)
{
    if (resources == nullptr)
        return true;
    if (!resources->IsObject())
        return error.Fail(resources->place, "\"resources\" must be an object of assets by resource path");
    for (const Value::Member& member : resources->Members())
    {
        if (member.second.IsString())
        {
            const std::string& name = member.second.AsString();
            PlannedResource resource;
            resource.path = member.first;
            std::map<std::string, std::unique_ptr<PlannedAsset>>::const_iterator named = plan.sharedAssets.find(name);
            // Assets are tried before prefabs, and one of the two fields gets set. A prefab is
            // kept by its name because at this point there is just its description and no object
            // to point to.
            if (named != plan.sharedAssets.end())
                resource.asset = named->second.get();
            else if (plan.prefabDescriptions.count(name) != 0)
                resource.prefab = name;
            else
                return error.Fail(member.second.place, "no shared asset or prefab is named \"" + name + "\"");
            plan.resources.push_back(resource);
            continue;
        }
        // The new asset can be referred to by its path as well: a resource "Icons/star" described
        // here is also the shared asset "Icons/star".
        if (!AddResourceAsset(plan, member.first, member.second, plan.folder, error))
            return false;
    }
    return true;
}

// Every file of a resources folder that an importer reads becomes a
// resource, named by its path in the folder without its extension.
bool ReadResourceFolders(ScenePlan& plan, const Value* folders, BuildError& error)
{
    if (folders == nullptr)
        return true;
    if (!folders->IsArray())
        return error.Fail(folders->place, "\"resourceFolders\" must be an array of folders");
    for (const Value& folder : folders->Items())
    {
        if (!folder.IsString())
            return error.Fail(folder.place, "every resource folder is a path");
        std::string root = JoinFolder(plan.folder, folder.AsString());
        struct stat info;
        // Checked before listing so that a mistyped folder is an error; a folder that exists but
        // is empty is accepted and adds nothing.
        if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return error.Fail(folder.place, "the resource folder \"" + root + "\" does not exist");
        std::vector<std::string> files;
        ListFolderFiles(root, files);
        for (const std::string& file : files)
        {
            // Files no importer reads, such as notes kept beside the assets, are passed over
            // without an error.
            if (FindImporter(GetPathNameExtension(file)) == nullptr)
                continue;
            // "Icons/star.png" becomes the resource "Icons/star". Two importable files that differ
            // just in their extension would get the same name, and ReadAssets refuses the second,
            // as it does a file named like an existing shared asset.
            std::string name = DeletePathNameExtension(file);
            Value asset = Value::Object();
            // These values are made here and come from no description text, so they borrow the
            // place of the folder's entry; an error about one file then points at the line that
            // named its folder.
            asset.place = folder.place;
            Value path = Value::String(file);
            path.place = folder.place;
            asset.Set("import", path);
            if (!AddResourceAsset(plan, name, asset, root, error))
                return false;
        }
    }
    return true;
}

// Copies the build's manager settings into the plan by class name. Neither the class names nor the
// fields are examined here, just that the whole is an object.
bool ReadSettings(ScenePlan& plan, const Value* settings, BuildError& error)
{
    if (settings == nullptr)
        return true;
    if (!settings->IsObject())
        return error.Fail(settings->place, "\"settings\" must be an object of manager fields by class name");
    for (const Value::Member& member : settings->Members())
        plan.settings[member.first] = member.second;
    return true;
}

// Reads one entry of "levels", which is either the path of a level's file or the level itself in
// place. The form decides where its paths start and where its name comes from. The objects are not
// expanded here; they stay in level->description.
bool ReadLevel(ScenePlan& plan, const Value& entry, BuildError& error)
{
    std::unique_ptr<PlannedLevel> level(new PlannedLevel());
    // The index is the number of levels read before, so it follows build order and will be this
    // level's position in plan.levels.
    level->index = int(plan.levels.size());
    if (entry.IsString())
    {
        std::string file = JoinFolder(plan.folder, entry.AsString());
        if (!ReadDescriptionFile(file, level->description, error))
            return false;
        level->folder = DeleteLastPathNameComponent(file);
        // The name is the path as written in the build description, less a "json" extension in any
        // letter case: "Levels/Intro.json" is named "Levels/Intro". Other extensions stay part of
        // the name. A "name" key inside the file is refused as unknown.
        std::string name = entry.AsString();
        if (ToLower(GetPathNameExtension(name)) == "json")
            name = DeletePathNameExtension(name);
        level->name = name;
        if (!CheckKeys(level->description, {"objects", "templates", "assets", "prefabs", "settings", "names"}, "a level description",
                       error))
            return false;
    }
    else
    {
        level->description = entry;
        level->folder = plan.folder;
        if (!CheckKeys(entry, {"name", "objects", "templates", "assets", "prefabs", "settings", "names"}, "a level", error))
            return false;
        const Value* name = entry.Find("name");
        // A level in place has no path to take a name from, so a missing, empty or non-string name
        // is an error.
        if (name == nullptr || !name->IsString() || name->AsString().empty())
            return error.Fail(entry.place, "a level given in place needs a \"name\"");
        level->name = name->AsString();
    }
    // The first level's file has a name of its own, so the numbers of the others lag by one, while
    // the shared assets files keep the plain index. Index 0 gives "mainData" and
    // "sharedassets0.assets"; index 2 gives "level1" and "sharedassets2.assets".
    level->file = level->index == 0 ? "mainData" : Format("level%d", level->index - 1);
    level->sharedAssetsFile = Format("sharedassets%d.assets", level->index);
    const Value& description = level->description;
    if (!ReadTemplates(description.Find("templates"), level->folder, level->templates, error) ||
        !ReadAssets(plan, description.Find("assets"), level->folder, level->assets, error) ||
        !ReadPrefabs(plan, description.Find("prefabs"), level->folder, level->prefabDescriptions, error))
        return false;
    // Only the shape is tested; unlike the build's settings, a level's are left in its description
    // and not copied into a map.
    if (const Value* settings = description.Find("settings"))
        if (!settings->IsObject())
            return error.Fail(settings->place, "\"settings\" must be an object of manager fields by class name");
    // The level has to be in the plan before the name checks, because FindAsset is given its
    // index. The move empties `level`, hence the reference to the stored one. If a check then
    // fails, the level stays in the plan, so a plan whose reading failed is not to be used
    // further.
    plan.levels.push_back(std::move(level));
    const PlannedLevel& read = *plan.levels.back();
    return CheckPrefabNames(plan, read.index, read.prefabDescriptions, error) &&
           CheckPrefabNames(plan, read.index, plan.prefabDescriptions, error);
}
} // namespace

// Fills a plan from a parsed build description. plan.folder must be set beforehand, as paths start
// there, and the plan should be empty, since names already in it count as duplicates and level
// indexes continue from its size. The order matters: shared entries come first, then the resources
// that may name them, then the levels that are checked against them.
bool ReadBuildDescription(const Value& description, ScenePlan& plan, BuildError& error)
{
    if (!CheckKeys(description,
                   {"assemblies", "scripts", "levels", "assets", "sharedAssets", "templates", "prefabs", "resources",
                    "resourceFolders", "raw", "settings", "texts"},
                   "a build description", error))
        return false;
    if (const Value* assemblies = description.Find("assemblies"))
    {
        if (!assemblies->IsArray())
            return error.Fail(assemblies->place, "\"assemblies\" must be an array of the game's assembly file names");
        for (const Value& assembly : assemblies->Items())
        {
            if (!assembly.IsString() || assembly.AsString().empty())
                return error.Fail(assembly.place, "every assembly is a file name");
            plan.assemblies.push_back(assembly.AsString());
        }
    }
    if (!ReadTemplates(description.Find("templates"), plan.folder, plan.templates, error) ||
        !ReadAssets(plan, description.Find("assets"), plan.folder, plan.sharedAssets, error) ||
        !ReadPrefabs(plan, description.Find("prefabs"), plan.folder, plan.prefabDescriptions, error) ||
        !ReadSettings(plan, description.Find("settings"), error))
        return false;
    if (const Value* shared = description.Find("sharedAssets"))
    {
        if (!shared->IsArray())
            return error.Fail(shared->place, "\"sharedAssets\" must be an array of description files");
        for (const Value& file : shared->Items())
            if (!ReadSharedAssetFile(plan, file, error))
                return false;
    }
    // Comes after the shared-assets files so that a resource can name an asset or prefab from any
    // of them.
    if (!ReadResources(plan, description.Find("resources"), error) ||
        !ReadResourceFolders(plan, description.Find("resourceFolders"), error) ||
        !AddOwnTexts(plan, description.Find("texts"), error))
        return false;
    const Value* levels = description.Find("levels");
    // When the key is missing there is no value to point at, so the error takes the place of the
    // whole description. An empty array is refused too, since a build needs a first level.
    if (levels == nullptr || !levels->IsArray() || levels->Size() == 0)
        return error.Fail(levels != nullptr ? levels->place : description.place,
                          "\"levels\" must list the levels in build order (the first is loaded at start)");
    for (const Value& level : levels->Items())
        if (!ReadLevel(plan, level, error))
            return false;
    return true;
}
} // namespace DataBuilder
