#pragma once

// A build in one command: the build description names the game's script
// sources and what they reference,
//
//   "scripts": {"assembly": "Game.dll", "sources": ["Scripts/*.cs"],
//               "references": ["WidgetKit.dll", "System.Xml"]}
//
// and the builder compiles them with mcs against the engine assembly and
// the kit assemblies named (".dll" names, from the kit folder the build
// installed them to; other names are the system's class libraries), then
// lays out the data folder's Managed folder (the engine assembly, the kits
// with the kits they reference, the game's assembly, their symbol files)
// and the built-in resources file. The files are staged in a temporary
// folder, where the scripts' fields are read from, and join the build's
// files: a build that fails writes none of them. A description's "raw"
// folders are copied into the data folder's "Raw" folder.

#include "Tools/DataBuilder/SceneBuilder.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// The scripts staged for a build; the staging folder goes with it.
class StagedScripts
{
public:
    StagedScripts() = default;
    ~StagedScripts();
    StagedScripts(const StagedScripts&) = delete;
    StagedScripts& operator=(const StagedScripts&) = delete;

    // A data folder whose Managed folder holds the assemblies.
    const std::string& Folder() const { return m_Folder; }
    // The assemblies the script manager lists after the engine's: the kits,
    // each after those it references, then the game's.
    const std::vector<std::string>& Assemblies() const { return m_Assemblies; }
    const std::string& BuiltinResources() const { return m_BuiltinResources; }

private:
    friend bool StageScripts(const Value&, const BuildOptions&, const std::string&, StagedScripts&, BuiltFiles&, BuildError&);
    std::string m_Folder;
    std::vector<std::string> m_Assemblies;
    std::string m_BuiltinResources;
};

// Compiles the description's "scripts" into a staging folder and adds the
// data folder's Managed files and built-in resources file to `files`. The
// compiler's messages are part of the error when the scripts do not compile.
bool StageScripts(const Value& scripts, const BuildOptions& options, const std::string& descriptionFolder, StagedScripts& out,
                  BuiltFiles& files, BuildError& error);

// Adds the files of the description's "raw" folder (or folders; `raw` may
// be null) and of the options' raw folders to `files`, under the data
// folder's "Raw" folder, keeping their paths in the folder.
bool AddRawFiles(const Value* raw, const SourcePlace& descriptionPlace, const BuildOptions& options,
                 const std::string& descriptionFolder, BuiltFiles& files, BuildError& error);
} // namespace DataBuilder
