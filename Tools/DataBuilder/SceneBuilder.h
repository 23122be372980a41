#pragma once

// The scene form of the data builder: a build description names the levels
// (one description file each), shared assets, the resources folder and the
// settings; levels hold objects by name with their children nested, and
// components by class name with fields by name; templates give repeated
// objects; assets are imported from media files beside the descriptions.
// The builder assigns every local ID and writes the whole data folder
// ("mainData", "level%d", "sharedassets%d.assets"). docs/DataBuilder.md
// describes the form.

#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/ObjectBuilder.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// A script class as the script asset names it.
struct ScriptClassName
{
    std::string assembly;   // file name in Managed ("Game.dll")
    std::string nameSpace;
    std::string className;

    std::string FullName() const { return nameSpace.empty() ? className : nameSpace + "." + className; }
};

// What the scene form asks of the scripting runtime. The tool installs the
// runtime's answers (ScriptLayouts.h); without them a description that uses
// a script is refused.
class ScriptClasses
{
public:
    virtual ~ScriptClasses() {}
    // Loads the engine assembly and the game's assemblies from
    // <dataFolder>/Managed, as the player does.
    virtual bool Load(const std::string& dataFolder, const std::vector<std::string>& assemblies, std::string& error) = 0;
    // A script class of the game's assemblies by its name or full name;
    // false when there is none (error empty) or the name is ambiguous.
    virtual bool Find(const std::string& name, ScriptClassName& out, std::string& error) = 0;
    // Whether the script class is the named class or derives from it.
    virtual bool IsSubclassOf(const ScriptClassName& script, const std::string& name) = 0;
    // A behaviour of the script as the runtime lays it out: its type tree
    // (the behaviour's fields, then the script's), the bytes a new one
    // writes (field initialisers included) and its enumerations.
    virtual bool DescribeBehaviour(const ScriptClassName& script, ObjectLayout& out, std::string& error) = 0;
    // The names of the assemblies an assembly file references ("OrdelEngine",
    // "System"); the runtime starts on <dataFolder>/Managed when asked first.
    virtual bool ReferencedAssemblies(const std::string& dataFolder, const std::string& assemblyPath,
                                      std::vector<std::string>& out, std::string& error) = 0;
};
void SetScriptClasses(ScriptClasses* classes);
ScriptClasses* GetScriptClasses();

struct BuildOptions
{
    // The description file; its folder is where relative paths start.
    std::string descriptionPath;
    // The data folder (scene form) or file (low-level file form) to write.
    std::string output;
    // The data folder whose "Managed" folder holds the script assemblies;
    // the output when empty.
    std::string scriptsFolder;
    // The built-in resources file that {"builtin": name} references name;
    // "<output>/ordel default resources" when empty.
    std::string builtinResources;
    // False: check the description and write nothing.
    bool write = true;
    // A description's "scripts" compile against the engine and kit
    // assemblies of this folder, and the data folder gets this built-in
    // resources file unless `builtinResources` names one; mcs is looked for
    // in the tool's folder, then on the PATH.
    // The build's warnings (an unknown text key): added here when given,
    // else printed on the standard output.
    std::vector<std::string>* warnings = nullptr;
    std::string kitManagedFolder;
    std::string kitBuiltinResources;
    std::string toolFolder;
    // Folders of raw files made by the build, copied in with the
    // description's "raw" folders.
    std::vector<std::string> rawFolders;
};

// Builds what the description file describes, in either form. Errors name
// the description file, the line and the object path; a build that fails
// writes nothing.
bool BuildDescriptionFile(const BuildOptions& options, std::string& error);

// The scene form: every file of the data folder, built in memory.
bool BuildScenes(const Value& description, const BuildOptions& options, BuiltFiles& out, BuildError& error);
} // namespace DataBuilder
