/*
 * Turns the description's script section, and its raw folders, into entries of the build's file
 * list; the output folder is used here only to form the paths handed to AddBuiltFile. StageScripts
 * checks the built-in resources file, makes a temporary folder and hands over to a Stager. The
 * Stager goes through reading the section, staging the engine assembly and the kits, compiling and
 * collecting, in that order, as each step relies on what the earlier ones left in its members or
 * in the temporary folder. A failure is recorded with BuildError::Fail, whose false result travels
 * straight up to the caller. AddRawFiles does not depend on the staging and shares only the file
 * list with it.
 */
#include "Tools/DataBuilder/GameScripts.h"

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/Importers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <glob.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. RunProgram passes it on so that the compiler
// inherits the builder's environment.
extern char** environ;

namespace DataBuilder
{
namespace
{
// Staged and referenced for every build without being asked for, so naming it among the
// "references" is accepted and adds nothing.
const char* const kEngineAssembly = "OrdelEngine.dll";

// Runs before any value is read, so a misspelt key such as "source" stops the build instead of
// being passed over. The keys in both messages are written out by hand and have to follow the list
// that Run passes.
bool CheckKeys(const Value& object, std::initializer_list<const char*> keys, BuildError& error)
{
    if (!object.IsObject())
        return error.Fail(object.place, "\"scripts\" must be an object: {\"assembly\": ..., \"sources\": [...], \"references\": [...]}");
    for (const Value::Member& member : object.Members())
        if (std::find_if(keys.begin(), keys.end(), [&](const char* key) { return member.first == key; }) == keys.end())
            return error.Fail(member.second.place, "unknown key \"" + member.first +
                                                       "\" in \"scripts\" (known: \"assembly\", \"sources\", \"references\")");
    return true;
}

// A file name of its own (no folder, no option): "Game.dll".
bool IsAssemblyFileName(const std::string& name)
{
    // The size test comes first because it keeps the start given to compare from wrapping below
    // zero: ".dll" has 4 characters and is refused, "a.dll" has 5 and goes on to the other tests.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0 && name[0] != '-' && name[0] != '.' &&
           name.find('/') == std::string::npos;
}

// A class library of the system's profile: "System.Xml".
bool IsLibraryName(const std::string& name)
{
    // Tested before name[0] means anything; ReadDescription relies on an empty name being refused
    // here.
    if (name.empty() || name[0] == '-' || name[0] == '.')
        return false;
    // The cast matters: isalnum takes values in the range of unsigned char, and a byte of a
    // non-ASCII name can be negative as a plain char.
    for (char c : name)
        if (!std::isalnum((unsigned char)c) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

// Called by nftw for each entry of the staging folder. remove() takes files and empty folders, so
// a folder has to come after its contents; a result other than zero ends the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// The file passes through memory as a whole. On failure `problem` holds the text and Stage adds
// the place in the description.
bool CopyIntoStaging(const std::string& from, const std::string& to, std::string& problem)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, from))
    {
        problem = "\"" + from + "\" cannot be read";
        return false;
    }
    return WriteFileReplacing(to, bytes.data(), bytes.size(), problem);
}

// The compiler: next to the builder, else the first on the PATH.
std::string FindCompiler(const std::string& toolFolder)
{
    std::vector<std::string> folders;
    // First in the list, so a compiler beside the builder wins over one on the PATH.
    if (!toolFolder.empty())
        folders.push_back(toolFolder);
    const char* path = getenv("PATH");
    // Splits the PATH at its colons: "/usr/bin::/opt/bin" gives "/usr/bin", then an empty entry
    // that is skipped, then "/opt/bin". An unset PATH reads as an empty one and adds no folder.
    for (const char* start = path != nullptr ? path : ""; *start != '\0';)
    {
        const char* end = std::strchr(start, ':');
        std::string folder(start, end != nullptr ? end - start : std::strlen(start));
        if (!folder.empty())
            folders.push_back(folder);
        if (end == nullptr)
            break;
        start = end + 1;
    }
    for (const std::string& folder : folders)
    {
        // Absolute: the compiler runs in the description's folder.
        char here[4096];
        // The whole "||" is the condition: a folder that is absolute already, or a current folder
        // that cannot be told, keeps the name as it is. folder[0] exists because empty names were
        // kept out of the list.
        const std::string absolute = folder[0] == '/' || getcwd(here, sizeof(here)) == nullptr ? folder : AppendPathName(here, folder);
        const std::string candidate = AppendPathName(absolute, "mcs");
        if (access(candidate.c_str(), X_OK) == 0 && IsFileCreated(candidate))
            return candidate;
    }
    // Empty stands for "none found"; Compile turns it into the error.
    return std::string();
}

// Runs a program (no shell: every argument is one word) in a folder; its
// output and errors together, as it wrote them.
bool RunProgram(const std::vector<std::string>& arguments, const std::string& folder, std::string& output, int& status,
                std::string& problem)
{
    // A true result says only that the program was started and waited for. Whether it succeeded is
    // in `status`, which the caller has to test.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        problem = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    // The child carries these actions out in the order they are added, so the write end must be
    // duplicated onto 1 and 2 before it is closed. Sending both to one pipe is what keeps messages
    // and errors in the order they were written.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // From here the child's relative paths start at `folder`. Compile's source names depend on
    // this, and it is why FindCompiler makes the program's path absolute.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    // argv only borrows the strings' memory, so `arguments` must stay unchanged until the spawn is
    // done.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before the reading starts: read() reports the end only
    // when no write end is open, so the loop would otherwise wait forever.
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        problem = "\"" + arguments[0] + "\" cannot be run: " + std::strerror(spawned);
        return false;
    }
    char buffer[4096];
    // All output is read before the child is waited for. A child that writes more than the pipe
    // holds blocks until someone reads, and waiting first would then never end.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) != 0;)
    {
        // A signal that interrupts the read is no end of the output, so the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        output.append(buffer, size_t(got));
    }
    close(pipeEnds[0]);
    int waited = 0;
    while (waitpid(child, &waited, 0) < 0 && errno == EINTR)
    {
    }
    // Follows the shell's convention: an exit code of 3 stays 3, and a child ended by signal 9
    // gives 128 + 9 = 137, so a killed compiler does not look like a success.
    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + (WIFSIGNALED(waited) ? WTERMSIG(waited) : 0);
    return true;
}

// Stages the data folder's assemblies, compiles the game's and adds them,
// with the built-in resources, to the build's files.
class Stager
{
public:
    // The options and the error are kept by reference and must outlive the stager. The staging
    // folder has to exist already, since the path of its Managed folder is formed here, once.
    Stager(const BuildOptions& options, const std::string& descriptionFolder, StagedScripts& staged, BuildError& error)
        : m_Options(options), m_DescriptionFolder(descriptionFolder), m_Managed(AppendPathName(staged.Folder(), "Managed")),
          m_Error(error)
    {
    }

    bool Run(const Value& scripts, std::vector<std::string>& assemblies, BuiltFiles& files)
    {
        if (!CheckKeys(scripts, {"assembly", "sources", "references"}, m_Error) || !ReadDescription(scripts) ||
            !StageEngine(scripts.place))
            return false;
        for (const Library& kit : m_Kits)
            if (!StageKit(kit.name, kit.place))
                return false;
        // Sources are optional: a game made of kits alone needs no compiler.
        if (!m_Sources.empty() && !Compile(scripts))
            return false;
        // The kits are in dependency order already; the game's assembly goes last because it may
        // reference any of them.
        assemblies = m_Staged;
        if (!m_Assembly.empty())
            assemblies.push_back(m_Assembly);
        return AddStagedFiles(assemblies, files);
    }

private:
    // A kit named in "references", with the place of that entry, so that an error found later
    // while staging still points at it.
    struct Library
    {
        std::string name;
        SourcePlace place;
    };

    bool ReadDescription(const Value& scripts)
    {
        if (const Value* assembly = scripts.Find("assembly"))
        {
            // The engine's own name is refused because the compiler writes its result into the
            // folder where the engine assembly is staged and would replace it.
            if (!assembly->IsString() || !IsAssemblyFileName(assembly->AsString()) || assembly->AsString() == kEngineAssembly)
                return m_Error.Fail(assembly->place, "\"assembly\" must be the game assembly's file name (\"Game.dll\")");
            m_Assembly = assembly->AsString();
        }
        if (const Value* sources = scripts.Find("sources"))
        {
            if (!sources->IsArray())
                return m_Error.Fail(sources->place, "\"sources\" must be an array of source files or patterns (\"Scripts/*.cs\")");
            for (const Value& pattern : sources->Items())
            {
                if (!pattern.IsString())
                    return m_Error.Fail(pattern.place, "every source is a file or a pattern (\"Scripts/*.cs\")");
                if (!ExpandSources(pattern))
                    return false;
            }
            // Reached with an empty array or when the patterns match only folders; a pattern
            // without a match has failed in ExpandSources by then.
            if (m_Sources.empty())
                return m_Error.Fail(sources->place, "\"sources\" names no file");
            if (m_Assembly.empty())
                return m_Error.Fail(scripts.place, "\"scripts\" with sources needs the \"assembly\" they compile into");
        }
        if (const Value* references = scripts.Find("references"))
        {
            if (!references->IsArray())
                return m_Error.Fail(references->place, "\"references\" must be an array of assemblies (\"WidgetKit.dll\", \"System.Xml\")");
            for (const Value& reference : references->Items())
            {
                // A value that is not a string becomes an empty name, fails both tests below and
                // so ends in the common error.
                const std::string name = reference.IsString() ? reference.AsString() : std::string();
                // The ".dll" test must come first: "System.Xml.dll" would pass as a library name
                // too, and Compile would then ask for "System.Xml.dll.dll".
                if (IsAssemblyFileName(name))
                {
                    if (name != kEngineAssembly)
                        m_Kits.push_back(Library{name, reference.place});
                }
                else if (IsLibraryName(name))
                    m_Libraries.push_back(name);
                else
                    return m_Error.Fail(reference.place, "a reference is a kit assembly's file name (\"WidgetKit.dll\") or a "
                                                         "class library's name (\"System.Xml\"), not " +
                                                             reference.Describe());
            }
        }
        return true;
    }

    // The files a pattern matches, in name order; a pattern that matches
    // nothing is an error (a mistyped folder would compile an empty game).
    bool ExpandSources(const Value& pattern)
    {
        const std::string absolute = JoinFolder(m_DescriptionFolder, pattern.AsString());
        glob_t found;
        // GLOB_ERR makes a folder that cannot be read a failure, where glob would otherwise return
        // a shorter list. Leaving out GLOB_NOSORT is what gives the sorted order.
        const int result = glob(absolute.c_str(), GLOB_ERR, nullptr, &found);
        if (result != 0)
        {
            if (result == GLOB_NOMATCH)
                globfree(&found);
            return m_Error.Fail(pattern.place, "no source file matches \"" + pattern.AsString() + "\"");
        }
        for (size_t i = 0; i < found.gl_pathc; ++i)
            if (IsFileCreated(found.gl_pathv[i]) && !IsDirectoryCreated(found.gl_pathv[i]) &&
                std::find(m_Sources.begin(), m_Sources.end(), found.gl_pathv[i]) == m_Sources.end())
                m_Sources.push_back(found.gl_pathv[i]);
        globfree(&found);
        return true;
    }

    // Copies one file of the kit folder into the staged Managed folder. With `required` false a
    // missing file counts as success, which is how assemblies without a ".mdb" symbol file pass; a
    // file that exists but cannot be copied is an error in both cases.
    bool Stage(const std::string& file, const SourcePlace& place, bool required)
    {
        const std::string from = AppendPathName(m_Options.kitManagedFolder, file);
        if (!IsFileCreated(from))
            return !required || m_Error.Fail(place, "the assembly \"" + file + "\" is not in the kit folder \"" +
                                                        m_Options.kitManagedFolder + "\" (give its folder with --managed)");
        std::string problem;
        if (!CopyIntoStaging(from, AppendPathName(m_Managed, file), problem))
            return m_Error.Fail(place, problem);
        return true;
    }

    // No single entry of the description asks for the engine, so errors point at the whole
    // "scripts" object.
    bool StageEngine(const SourcePlace& place)
    {
        return Stage(kEngineAssembly, place, true) && Stage(std::string(kEngineAssembly) + ".mdb", place, false);
    }

    // A kit after the kits it references (those of the kit folder).
    bool StageKit(const std::string& name, const SourcePlace& place)
    {
        // Names stay in m_Visiting once entered, so a kit reached twice, or through a cycle,
        // returns at once. If A references B and B references A, staging A enters B, B finds A
        // already entered and goes on, and m_Staged ends as B, A.
        if (std::find(m_Staged.begin(), m_Staged.end(), name) != m_Staged.end() || !m_Visiting.insert(name).second)
            return true;
        // The copy comes before the references are read, because the runtime is pointed at the
        // staged file.
        if (!Stage(name, place, true) || !Stage(name + ".mdb", place, false))
            return false;
        std::vector<std::string> references;
        std::string problem;
        ScriptClasses* runtime = GetScriptClasses();
        if (runtime == nullptr)
            return m_Error.Fail(place, "this builder cannot read script assemblies");
        // The first argument is the folder that contains Managed, that is, the staging folder
        // itself.
        if (!runtime->ReferencedAssemblies(DeleteLastPathNameComponent(m_Managed), AppendPathName(m_Managed, name), references,
                                           problem))
            return m_Error.Fail(place, problem);
        for (const std::string& reference : references)
        {
            // A reference is the assembly's name without its extension. One that the kit folder
            // does not hold, such as a class library, is passed over without an error.
            const std::string file = reference + ".dll";
            if (file != kEngineAssembly && IsFileCreated(AppendPathName(m_Options.kitManagedFolder, file)) &&
                !StageKit(file, place))
                return false;
        }
        // Added only after the loop above, which is what puts each kit behind the kits it
        // references. Run passes this order on to the caller.
        m_Staged.push_back(name);
        return true;
    }

    // A source as mcs names it in its messages: relative to the description's
    // folder when below it (a name starting with "-" is not taken for an option).
    std::string Shown(const std::string& source) const
    {
        // The slash at the end keeps a sibling folder apart: with "/a/game" as the folder,
        // "/a/game/Scripts/Main.cs" becomes "Scripts/Main.cs", while "/a/game2/Main.cs" keeps its
        // full path.
        const std::string folder = m_DescriptionFolder + "/";
        if (source.compare(0, folder.size(), folder) != 0)
            return source;
        const std::string relative = source.substr(folder.size());
        return relative[0] == '-' ? "./" + relative : relative;
    }

    // Compiles all sources into one assembly in the staged Managed folder, so the engine assembly
    // and the kits have to be there before the call.
    bool Compile(const Value& scripts)
    {
        const std::string compiler = FindCompiler(m_Options.toolFolder);
        if (compiler.empty())
            return m_Error.Fail(scripts.place, "mcs (the Mono C# compiler) is neither next to the builder nor on the PATH");
        // The compiler's path goes first because RunProgram starts arguments[0]. "-debug" makes
        // mcs write the symbol file next to the assembly, where AddStagedFiles looks for it.
        std::vector<std::string> arguments = {compiler, "-nologo", "-target:library", "-optimize+", "-debug",
                                              "-out:" + AppendPathName(m_Managed, m_Assembly),
                                              "-r:" + AppendPathName(m_Managed, kEngineAssembly)};
        // The symbol files name the sources from the description's folder, so
        // the scripts' log lines and stack traces read the same on every
        // machine (a folder the option cannot spell keeps its full paths).
        if (m_DescriptionFolder.find_first_of(",=") == std::string::npos)
            arguments.push_back("-pathmap:" + m_DescriptionFolder + "=.");
        // m_Staged also holds kits that came in through another kit's references, so the scripts
        // can use those without naming them.
        for (const std::string& kit : m_Staged)
            arguments.push_back("-r:" + AppendPathName(m_Managed, kit));
        // Given without a folder: mcs finds these in its own library folders.
        for (const std::string& library : m_Libraries)
            arguments.push_back("-r:" + library + ".dll");
        for (const std::string& source : m_Sources)
            arguments.push_back(Shown(source));
        std::string output, problem;
        int status = 0;
        if (!RunProgram(arguments, m_DescriptionFolder, output, status, problem))
            return m_Error.Fail(scripts.place, problem);
        // Exit code 0 is not enough: AddStagedFiles passes over files that do not exist, so a
        // missing game assembly would go unnoticed after this point.
        if (status != 0 || !IsFileCreated(AppendPathName(m_Managed, m_Assembly)))
        {
            if (!output.empty() && output.back() == '\n')
                output.pop_back();
            return m_Error.Fail(scripts.place, "the scripts of \"" + m_Assembly + "\" do not compile (mcs exited with " +
                                                   std::to_string(status) + "):\n" + output);
        }
        // Warnings, as the compiler gave them.
        if (!output.empty())
            fputs(output.c_str(), stdout);
        return true;
    }

    // Copies the bytes into the list, which therefore stays usable after the staging folder is
    // removed.
    bool AddFile(const std::string& from, const std::string& to, const SourcePlace& place, BuiltFiles& files)
    {
        std::string bytes;
        if (!ReadStringFromFile(&bytes, from))
            return m_Error.Fail(place, "\"" + from + "\" cannot be read");
        BuiltFile built;
        built.bytes.assign(bytes.begin(), bytes.end());
        AddBuiltFile(to, std::move(built), files);
        return true;
    }

    bool AddStagedFiles(const std::vector<std::string>& assemblies, BuiltFiles& files)
    {
        const std::string managed = AppendPathName(m_Options.output, "Managed");
        // The engine assembly is put in front here because `assemblies` comes without it.
        std::vector<std::string> names(1, kEngineAssembly);
        names.insert(names.end(), assemblies.begin(), assemblies.end());
        // The symbol file's name is the full assembly name plus ".mdb", as in "Game.dll.mdb".
        // Files that are not in the staging folder are left out, and the empty place says that no
        // entry of the description is to blame.
        for (const std::string& name : names)
            for (const std::string& file : {name, name + ".mdb"})
                if (IsFileCreated(AppendPathName(m_Managed, file)) &&
                    !AddFile(AppendPathName(m_Managed, file), AppendPathName(managed, file), SourcePlace(), files))
                    return false;
        return true;
    }

    const BuildOptions& m_Options;
    const std::string m_DescriptionFolder;
    const std::string m_Managed;
    BuildError& m_Error;
    std::string m_Assembly;
    std::vector<std::string> m_Sources;
    // Only the kits the description names; those they pull in appear in m_Staged.
    std::vector<Library> m_Kits;
    std::vector<std::string> m_Libraries;
    // Kits whose own references have been dealt with.
    std::vector<std::string> m_Staged;
    // Every kit StageKit has entered, finished or not, so it holds at least the names in m_Staged.
    std::set<std::string> m_Visiting;
};
} // namespace

// FTW_DEPTH visits a folder after its contents, as remove() needs, and FTW_PHYS keeps the walk
// from following a symbolic link out of the folder. An empty name means that no folder was made.
StagedScripts::~StagedScripts()
{
    if (!m_Folder.empty())
        nftw(m_Folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool StageScripts(const Value& scripts, const BuildOptions& options, const std::string& descriptionFolder, StagedScripts& out,
                  BuiltFiles& files, BuildError& error)
{
    // The built-in resources first: a player without them has no GUI and no
    // default material, so the build stops rather than make one.
    out.m_BuiltinResources = !options.builtinResources.empty() ? options.builtinResources : options.kitBuiltinResources;
    if (out.m_BuiltinResources.empty() || !IsFileCreated(out.m_BuiltinResources))
        return error.Fail(scripts.place, "the built-in resources file \"" + out.m_BuiltinResources +
                                             "\" does not exist (give it with --builtin FILE)");
    const char* temporary = getenv("TMPDIR");
    std::string pattern = AppendPathName(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp", "ordel-databuilder-XXXXXX");
    // mkdtemp writes the unique name over the X's in place, hence the writable pointer into the
    // string. After a failure only the parent folder is worth naming in the message.
    if (mkdtemp(&pattern[0]) == nullptr)
        return error.Fail(scripts.place, "no staging folder can be made in \"" + DeleteLastPathNameComponent(pattern) + "\"");
    // Stored as soon as the folder exists, so that the destructor of `out` removes it on the
    // failing returns below as well.
    out.m_Folder = pattern;
    if (!CreateDirectoryRecursive(AppendPathName(out.m_Folder, "Managed")))
        return error.Fail(scripts.place, "the staging folder \"" + out.m_Folder + "\" cannot be used");

    Stager stager(options, descriptionFolder, out, error);
    if (!stager.Run(scripts, out.m_Assemblies, files))
        return false;
    std::string bytes;
    // Its existence was tested at the top, before the time spent on compiling, but the read itself
    // can still fail.
    if (!ReadStringFromFile(&bytes, out.m_BuiltinResources))
        return error.Fail(scripts.place, "the built-in resources file \"" + out.m_BuiltinResources + "\" cannot be read");
    BuiltFile resources;
    resources.bytes.assign(bytes.begin(), bytes.end());
    AddBuiltFile(AppendPathName(options.output, kDefaultResourcesFileName), std::move(resources), files);
    return true;
}

bool AddRawFiles(const Value* raw, const SourcePlace& descriptionPlace, const BuildOptions& options,
                 const std::string& descriptionFolder, BuiltFiles& files, BuildError& error)
{
    // The description's folders, then those of the command line (made by
    // the build, outside the description's tree), as one list.
    struct RawFolder
    {
        std::string root;
        // Points into `raw` or at descriptionPlace; both belong to the caller and outlive this
        // list.
        const SourcePlace* place;
        // Goes into the error message to tell a folder of the command line from one of the
        // description.
        const char* given;
    };
    std::vector<RawFolder> folders;
    std::vector<const Value*> listed;
    // One string and an array of strings end in the same list; a null `raw` leaves it empty, so
    // that only the options' folders count.
    if (raw != nullptr && raw->IsString())
        listed.push_back(raw);
    else if (raw != nullptr && raw->IsArray())
        for (const Value& folder : raw->Items())
            listed.push_back(&folder);
    for (const Value* folder : listed)
    {
        if (!folder->IsString() || folder->AsString().empty())
            return error.Fail(folder->place, "\"raw\" must be a folder or an array of folders, not " + folder->Describe());
        folders.push_back({JoinFolder(descriptionFolder, folder->AsString()), &folder->place, ""});
    }
    // Taken as given, not joined to the description's folder.
    for (const std::string& folder : options.rawFolders)
        folders.push_back({folder, &descriptionPlace, " (--raw)"});
    // File names relative to their raw folder, over all folders. If two folders both hold
    // "data/a.txt", both would land on "Raw/data/a.txt", so the second one stops the build.
    std::set<std::string> taken;
    for (const RawFolder& folder : folders)
    {
        if (!IsDirectoryCreated(folder.root))
            return error.Fail(*folder.place, "the raw folder \"" + folder.root + "\"" + folder.given + " does not exist");
        std::vector<std::string> names;
        ListFolderFiles(folder.root, names);
        for (const std::string& name : names)
        {
            if (!taken.insert(name).second)
                return error.Fail(*folder.place, "the raw file \"" + name + "\" is in two raw folders");
            std::string bytes;
            if (!ReadStringFromFile(&bytes, AppendPathName(folder.root, name)))
                return error.Fail(*folder.place, "the raw file \"" + AppendPathName(folder.root, name) + "\" cannot be read");
            BuiltFile built;
            built.bytes.assign(bytes.begin(), bytes.end());
            AddBuiltFile(AppendPathName(AppendPathName(options.output, "Raw"), name), std::move(built), files);
        }
    }
    return true;
}
} // namespace DataBuilder
