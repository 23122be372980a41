/*
 * Turns a build description into the files of a data folder, held in memory until all of them are
 * built. BuildDescriptionFile reads the description and hands one without "levels" to the
 * low-level builder; the others go to BuildScenes. That fills a single ScenePlan step by step
 * (scripts loaded, description read, levels expanded, objects placed, texts checked), each step
 * using what the earlier ones left there, and WriteFile then serialises every planned file. A step
 * that fails sets the error and ends the build, before the digests are recorded and the files
 * written.
 */
#include "Tools/DataBuilder/SceneBuilder.h"

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileDigest.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/GameScripts.h"
#include "Tools/DataBuilder/ScenePlan.h"

#include <dirent.h>

#include <cstdio>

#include <algorithm>

namespace DataBuilder
{
namespace
{
// Borrowed, never deleted here: whoever installs it must keep it alive through the builds. While
// it is null, a description that names assemblies is refused.
ScriptClasses* gScriptClasses = nullptr;

// Serialises one planned file and adds it to the output map. References are resolved while each
// object's data is built, with the file open to change, so its externals are read only after the
// object loop.
bool WriteFile(ScenePlan& plan, PlannedFile& file, BuiltFiles& out, std::map<std::string, std::string>& recordWarnings,
               BuildError& error)
{
    // Objects are written in ascending local ID, whatever order they were planned in. Sorting must
    // come before the loop, as each resolver keeps a reference to its object in this vector.
    std::sort(file.objects.begin(), file.objects.end(),
              [](const PlannedObject& a, const PlannedObject& b) { return a.localID < b.localID; });
    SerializedFileWriter writer;
    BuiltFile built;
    for (const PlannedObject& object : file.objects)
    {
        SceneReferences references(plan, file, object);
        FieldWriteTarget target;
        target.references = &references;
        target.resourceImages = &built.resourceImages;
        target.enums = &object.layout->enums;
        target.rootHolder = object.layout->enumHolder;
        target.records = &object.layout->records;
        target.recordWarnings = &recordWarnings;
        target.sourceFolder = object.folder;
        std::vector<UInt8> data;
        // Names the object in any error its fields raise; cleared after the loop so that a later
        // error is not put down to the last object.
        error.object = object.what;
        if (!BuildObjectData(*object.layout, &object.fields, target, data, error))
            return false;
        writer.AddObjectData(object.localID, object.classID, std::move(data), &object.layout->tree, object.layout->layoutKey);
    }
    error.object.clear();
    // The order is binding: a reference's file ID is the 1-based position in this list, so the
    // first external is file 1.
    for (const std::string& external : file.externals)
    {
        FileIdentifier identifier;
        identifier.pathName = external;
        writer.AddExternalRef(identifier);
    }
    built.bytes = writer.Write();
    AddBuiltFile(AppendPathName(plan.options.output, file.name), std::move(built), out);
    return true;
}

// The caller's list takes the warnings when it gave one; otherwise they are printed.
void Warn(const BuildOptions& options, const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
    {
        if (options.warnings != nullptr)
            options.warnings->push_back(warning);
        else
            printf("warning: %s\n", warning.c_str());
    }
}
} // namespace

void SetScriptClasses(ScriptClasses* classes)
{
    gScriptClasses = classes;
}

ScriptClasses* GetScriptClasses()
{
    return gScriptClasses;
}

// Creates the file when first named. A reference to a map's element stays valid while other files
// are added, so callers may hold on to it.
PlannedFile& ScenePlan::File(const std::string& name)
{
    PlannedFile& file = files[name];
    file.name = name;
    return file;
}

const ObjectLayout* ScenePlan::ClassLayout(int classID, const SourcePlace& place, BuildError& error)
{
    std::string problem;
    const ObjectLayout* layout = layouts.Get(classID, problem);
    if (layout == nullptr)
        error.Fail(place, problem);
    return layout;
}

// Layouts are cached by assembly and full name, as in "Game.dll:Space.Door", which keeps classes
// of the same name in two assemblies apart. Only a success is cached; the key also goes to the
// file writer with each object of the script.
const ObjectLayout* ScenePlan::ScriptLayout(const ScriptClassName& script, const SourcePlace& place, BuildError& error)
{
    const std::string key = script.assembly + ":" + script.FullName();
    if (const ObjectLayout* known = layouts.Find(key))
        return known;
    std::unique_ptr<ObjectLayout> layout(new ObjectLayout());
    std::string problem;
    if (scripts == nullptr || !scripts->DescribeBehaviour(script, *layout, problem))
    {
        error.Fail(place, "the script \"" + script.FullName() + "\" cannot be described: " + problem);
        return nullptr;
    }
    layout->layoutKey = key;
    layout->storeAsWritten = true;
    return layouts.Add(key, std::move(layout));
}

// A level's own asset hides a shared one of the same name. A level of -1, or one out of range,
// sees the shared assets only.
const PlannedAsset* ScenePlan::FindAsset(int level, const std::string& name) const
{
    if (level >= 0 && level < int(levels.size()))
    {
        std::map<std::string, std::unique_ptr<PlannedAsset>>::const_iterator own = levels[level]->assets.find(name);
        if (own != levels[level]->assets.end())
            return own->second.get();
    }
    std::map<std::string, std::unique_ptr<PlannedAsset>>::const_iterator shared = sharedAssets.find(name);
    return shared != sharedAssets.end() ? shared->second.get() : nullptr;
}

// A path starting with "." is relative and finds nothing here, since a prefab search has no node
// to start from.
const SceneNode* ScenePlan::FindPrefab(int level, const std::string& path, bool& ambiguous) const
{
    ambiguous = false;
    if (path.empty() || path[0] == '.')
        return nullptr;
    if (level >= 0 && level < int(levels.size()))
        if (const SceneNode* own = FindNode(levels[level]->prefabs, nullptr, path, ambiguous))
            return own;
    // An ambiguous path among the level's own prefabs ends the search; falling back to a shared
    // prefab would hide the clash from the caller.
    return ambiguous ? nullptr : FindNode(prefabs, nullptr, path, ambiguous);
}

namespace
{
// The digests of the output's script assemblies as they will be once the
// build is written (those it writes, and those compiled there before it
// ran), so that the player can tell a damaged copy from what was built.
bool RecordAssemblyDigests(const std::string& output, BuiltFiles& files, std::string& error)
{
    const std::string managed = AppendPathName(output, "Managed");
    auto isAssembly = [](const std::string& name) {
        // A bare ".dll" is no assembly: something must stand before the extension.
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0;
    };
    DigestRecord record;
    // The build's own assemblies come first, so that the folder scan below passes over the older
    // copies on disk which they will replace.
    for (const auto& file : files)
        if (DeleteLastPathNameComponent(file.first) == managed && isAssembly(file.first))
            record[GetLastPathNameComponent(file.first)] = Sha256Hex(file.second.data(), file.second.size());
    // A folder that cannot be opened, such as one not made yet, is no error: then only the build's
    // own assemblies are recorded.
    if (DIR* folder = opendir(managed.c_str()))
    {
        while (const dirent* entry = readdir(folder))
        {
            std::string bytes;
            const std::string path = AppendPathName(managed, entry->d_name);
            if (!isAssembly(entry->d_name) || record.count(entry->d_name) != 0 || !IsFileCreated(path))
                continue;
            if (!ReadStringFromFile(&bytes, path, kDefaultMaxFileBytes))
            {
                closedir(folder);
                error = "the assembly '" + path + "' cannot be read for its digest";
                return false;
            }
            record[entry->d_name] = Sha256Hex(bytes.data(), bytes.size());
        }
        closedir(folder);
    }
    // The record joins the files to be written, so this must run before WriteBuiltFiles. Without
    // assemblies there is no record.
    if (!record.empty())
    {
        const std::string text = FormatDigestRecord(record);
        files[AppendPathName(output, kAssemblyDigestRecordPath)].assign(text.begin(), text.end());
    }
    return true;
}
} // namespace

// Runs the steps in the order their data needs and leaves its results in `out`; a false return may
// leave some files there, so the caller must not write them.
bool BuildScenes(const Value& description, const BuildOptions& options, BuiltFiles& out, BuildError& error)
{
    ScenePlan plan;
    plan.options = options;
    if (plan.options.scriptsFolder.empty())
        plan.options.scriptsFolder = options.output;
    // A check without an output looks for the built-in resources in the scripts' data folder.
    if (plan.options.builtinResources.empty())
        plan.options.builtinResources =
            AppendPathName(options.output.empty() ? plan.options.scriptsFolder : options.output, kDefaultResourcesFileName);
    plan.folder = DeleteLastPathNameComponent(options.descriptionPath);
    plan.scripts = gScriptClasses;

    // The assemblies are read before any level: components may name scripts.
    // Scripts the build compiles come from its staging folder.
    StagedScripts staged;
    std::vector<std::string> names;
    const Value* assemblies = description.Find("assemblies");
    const Value* scripts = description.Find("scripts");
    if (scripts != nullptr)
    {
        if (assemblies != nullptr)
            return error.Fail(assemblies->place, "\"assemblies\" is made from \"scripts\": name the kits in its \"references\"");
        const std::string folder = DeleteLastPathNameComponent(PathToAbsolutePath(options.descriptionPath));
        if (!StageScripts(*scripts, options, folder, staged, out, error))
            return false;
        // From here the plan's options differ from the caller's: the staged folder and resources
        // replace the given ones.
        plan.options.scriptsFolder = staged.Folder();
        plan.options.builtinResources = staged.BuiltinResources();
        names = staged.Assemblies();
    }
    else if (assemblies != nullptr && assemblies->IsArray())
        for (const Value& name : assemblies->Items())
            if (name.IsString())
                names.push_back(name.AsString());
    if (!names.empty())
    {
        // Names come from one of the two values only, so when "scripts" is absent "assemblies"
        // cannot be null here.
        const SourcePlace& place = scripts != nullptr ? scripts->place : assemblies->place;
        std::string problem;
        if (plan.scripts == nullptr)
            return error.Fail(place, "this builder cannot read script assemblies");
        if (!plan.scripts->Load(plan.options.scriptsFolder, names, problem))
            return error.Fail(place, problem);
    }
    if (!ReadBuildDescription(description, plan, error))
        return false;
    // Set after the description is read, so that the compiled assemblies replace whatever list the
    // reading left in the plan.
    if (scripts != nullptr)
        plan.assemblies = names;
    const Value* raw = description.Find("raw");
    if ((raw != nullptr || !options.rawFolders.empty()) &&
        !AddRawFiles(raw, description.place, options, plan.folder, out, error))
        return false;
    // The order matters and the || keeps it: name tables are checked against expanded levels, and
    // nothing is placed after a failure.
    if (!ExpandLevels(plan, error) || !CheckLevelNames(plan, error) || !PlaceObjects(plan, error))
        return false;
    std::vector<std::string> warnings;
    for (const auto& warning : plan.importWarnings)
        warnings.push_back(warning.second);
    WarnOfUnbuiltScenes(plan, warnings);
    WarnOfUnknownSprites(plan, warnings);
    WarnOfDeadItems(plan, warnings);
    // Given out before the text keys are checked, so the warnings are seen even when that check
    // refuses the build.
    Warn(options, warnings);
    if (!RefuseUnknownTextKeys(plan, error))
        return false;
    // Shared by all files and kept by key, so that a warning met again under the same key is given
    // once.
    std::map<std::string, std::string> recordWarnings;
    for (auto& file : plan.files)
        if (!WriteFile(plan, file.second, out, recordWarnings, error))
            return false;
    warnings.clear();
    for (const auto& warning : recordWarnings)
        warnings.push_back(warning.second);
    Warn(options, warnings);
    return true;
}

bool BuildDescriptionFile(const BuildOptions& options, std::string& error)
{
    Value description;
    BuildError failure;
    if (!ReadDescriptionFile(options.descriptionPath, description, failure))
    {
        error = failure.Text();
        return false;
    }
    const std::string folder = DeleteLastPathNameComponent(PathToAbsolutePath(options.descriptionPath));
    // The presence of "levels" alone decides between the two forms.
    if (!description.Has("levels"))
    {
        if (!BuildLowLevelDescription(description, options.output, options.write, folder, failure))
        {
            error = failure.Text();
            return false;
        }
        return true;
    }
    BuiltFiles files;
    if (!BuildScenes(description, options, files, failure))
    {
        error = failure.Text();
        return false;
    }
    // A check stops only here, after everything was built in memory, so it finds the same
    // description errors as a real build.
    if (!options.write)
        return true;
    if (!CreateDirectoryRecursive(options.output))
    {
        error = "the folder '" + options.output + "' could not be made";
        return false;
    }
    return RecordAssemblyDigests(options.output, files, error) && WriteBuiltFiles(files, error);
}
} // namespace DataBuilder
