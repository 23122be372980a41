// ordel-databuilder [--check] [--scripts FOLDER] [--builtin FILE] [--managed FOLDER] [--raw FOLDER] DESCRIPTION [OUTPUT]
// ordel-databuilder --fields CLASS [--scripts FOLDER --assemblies A.dll,B.dll]
// ordel-databuilder --icons ICONS FOLDER
//
// Builds the data folder a build description describes (the scene form), or
// one serialized file, data folder or web stream of the low-level form.
// --check reads and builds everything and writes nothing. --fields prints
// the fields a class (or a script class of the assemblies) is described by.
// --icons draws an ".icons" description's icons into a folder as PNG files,
// to look at them as a build will pack them.
// A description's "scripts" compile against the engine and kit assemblies
// of --managed (default: the folder this build put them in). Each --raw
// adds a folder of raw files that the build made to the description's.
// See docs/DataBuilder.md.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/IconDrawing.h"
#include "Tools/DataBuilder/ScriptLayouts.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
const char* const kUsage =
    "usage: ordel-databuilder [--check] [--scripts FOLDER] [--builtin FILE] [--managed FOLDER] [--raw FOLDER] DESCRIPTION [OUTPUT]\n"
    "       ordel-databuilder --fields CLASS [--scripts FOLDER --assemblies A.dll,B.dll]\n"
    "       ordel-databuilder --icons ICONS FOLDER\n";

void PrintFields(const TypeTree& node, int depth)
{
    for (const TypeTree& child : node.m_Children)
    {
        // Sequences print as their element type.
        const TypeTree* shown = &child;
        std::string type = child.m_Type;
        if (child.m_Children.size() == 1 && child.m_Children.front().m_IsArray && type != "string")
        {
            shown = &child.m_Children.front().m_Children.back();
            type = "array of " + shown->m_Type;
        }
        printf("%*s%s: %s\n", depth * 2, "", child.m_Name.c_str(), type.c_str());
        if (type != "string" && shown->m_Type.compare(0, 5, "PPtr<") != 0)
            PrintFields(*shown, depth + 1);
    }
}

int PrintClassFields(const std::string& name, const std::string& scripts, const std::string& assemblies)
{
    using namespace DataBuilder;
    ObjectLayout scriptLayout;
    const ObjectLayout* layout = nullptr;
    LayoutCache layouts;
    std::string error;
    int classID = Object::StringToClassID(name);
    if (classID >= 0)
        layout = layouts.Get(classID, error);
    else
    {
        std::vector<std::string> names;
        std::stringstream list(assemblies);
        for (std::string item; std::getline(list, item, ',');)
            names.push_back(item);
        ScriptClassName script;
        ScriptClasses* classes = GetScriptClasses();
        if (!names.empty() && classes->Load(scripts, names, error) && classes->Find(name, script, error) &&
            classes->DescribeBehaviour(script, scriptLayout, error))
            layout = &scriptLayout;
        else if (error.empty())
            error = "no class or script class is named \"" + name + "\"";
    }
    if (layout == nullptr)
    {
        fprintf(stderr, "ordel-databuilder: %s\n", error.c_str());
        return 1;
    }
    printf("%s\n", name.c_str());
    PrintFields(layout->tree, 1);
    return 0;
}

int WriteIcons(const std::string& path, const std::string& folder)
{
    std::vector<DataBuilder::PackedImage> icons;
    DataBuilder::BuildError failure;
    std::string error;
    if (!DataBuilder::DrawIconsFile(path, icons, failure))
        error = failure.Text();
    else if (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        error = "the folder \"" + folder + "\" cannot be made";
    for (const DataBuilder::PackedImage& icon : icons)
    {
        std::string bytes;
        if (!error.empty())
            break;
        if (!EncodeImagePNGToString(icon.image, bytes))
            error = "the icon \"" + icon.name + "\" cannot be encoded";
        else
            WriteFileReplacing(AppendPathName(folder, icon.name + ".png"), bytes.data(), bytes.size(), error);
    }
    if (error.empty())
        return 0;
    fprintf(stderr, "ordel-databuilder: %s\n", error.c_str());
    return 1;
}

// The folder of this program (mcs may be beside it).
std::string ToolFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    path[length] = '\0';
    return DeleteLastPathNameComponent(path);
}
} // namespace

int main(int argc, char** argv)
{
    DataBuilder::BuildOptions options;
    options.kitManagedFolder = ORDEL_BUILD_MANAGED_FOLDER;
    options.kitBuiltinResources = ORDEL_BUILD_BUILTIN_RESOURCES;
    options.toolFolder = ToolFolder();
    std::string fieldsOf, assemblies, icons;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--check")
            options.write = false;
        else if (argument == "--scripts" && hasValue)
            options.scriptsFolder = argv[++i];
        else if (argument == "--builtin" && hasValue)
            options.builtinResources = argv[++i];
        else if (argument == "--managed" && hasValue)
            options.kitManagedFolder = argv[++i];
        else if (argument == "--raw" && hasValue)
            options.rawFolders.push_back(argv[++i]);
        else if (argument == "--fields" && hasValue)
            fieldsOf = argv[++i];
        else if (argument == "--icons" && hasValue)
            icons = argv[++i];
        else if (argument == "--assemblies" && hasValue)
            assemblies = argv[++i];
        else if (!argument.empty() && argument[0] == '-')
        {
            fputs(kUsage, stderr);
            return 2;
        }
        else
            positional.push_back(argument);
    }

    // Writing data is not playing it: no object comes alive in this process.
    SetIsPlaying(false);
    // Every class the player knows can be written.
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    InitializeAllClasses();
    DataBuilder::InstallRuntimeScriptClasses();

    int status;
    if (!fieldsOf.empty())
        status = PrintClassFields(fieldsOf, options.scriptsFolder, assemblies);
    else if (!icons.empty())
        status = positional.size() == 1 ? WriteIcons(icons, positional[0]) : (fputs(kUsage, stderr), 2);
    else if (positional.size() != (options.write ? 2u : 1u) && positional.size() != 2u)
    {
        fputs(kUsage, stderr);
        status = 2;
    }
    else
    {
        options.descriptionPath = positional[0];
        if (positional.size() == 2)
            options.output = positional[1];
        std::string error;
        status = DataBuilder::BuildDescriptionFile(options, error) ? 0 : 1;
        if (status != 0)
            fprintf(stderr, "ordel-databuilder: %s\n", error.c_str());
    }
    DataBuilder::ShutdownRuntimeScriptClasses();
    CleanupAllClasses();
    return status;
}
