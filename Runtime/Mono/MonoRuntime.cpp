#include "Runtime/Mono/MonoRuntime.h"

#include "Runtime/Mono/AotImages.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/utils/mono-counters.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

// The link sends the runtime's internal card-table query here (see
// Runtime/Mono/CMakeLists.txt). The Boehm collector keeps no card table, and
// images compiled ahead of time for it record a shift and mask of zero, the
// answer their loader's sanity check compares against.
extern "C" void* __wrap_mono_gc_get_card_table(int* shiftBits, void** cardMask)
{
    *shiftBits = 0;
    *cardMask = NULL;
    return NULL;
}

// The Boehm collector the runtime is built with.
extern "C" int GC_expand_hp(size_t bytes);

namespace
{
// About what the game's start-up allocates in managed objects up to its first frame.
const size_t kStartUpManagedHeapBytes = 8u * 1024 * 1024;

std::vector<std::string> gPlatformFolders;
bool gRuntimeRunning = false;
// Once made, the root domain lives to the process's end (see CleanupScriptingRuntime).
bool gRuntimeMade = false;
bool gPrintStatistics = false;

// Whether the runtime's own option parser may have the option: those that
// only report (the runtime's figures, its verbose log, call tracing). The
// parser ends the process on an option it does not know, and an optimisation
// or debugger option would change how the scripts' code is compiled, so any
// other is refused with a line rather than passed on.
bool IsReportingRuntimeOption(const std::string& option)
{
    return option == "--stats" || option == "--verbose" || option == "-v" || option == "--trace" ||
           option.compare(0, 8, "--trace=") == 0 || option == "--jitmap";
}

// The options of MONO_ENV_OPTIONS (split at white space, as the runtime's own
// start does) that IsReportingRuntimeOption accepts, handed to the runtime.
// Before the runtime starts, after its defaults are set (they would reset
// the verbose level).
void ApplyRuntimeEnvironmentOptions()
{
    const char* text = std::getenv("MONO_ENV_OPTIONS");
    if (text == NULL || *text == '\0')
        return;
    std::vector<std::string> options;
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        if (IsReportingRuntimeOption(word))
            options.push_back(word);
        else
            WarningString(Format("MONO_ENV_OPTIONS: '%s' is not taken by the player (it takes --stats, --verbose, -v, "
                                 "--trace[=...] and --jitmap)",
                                 word.c_str()));
    }
    if (options.empty())
        return;
    std::vector<char*> argv;
    for (std::string& option : options)
    {
        gPrintStatistics = gPrintStatistics || option == "--stats";
        // The map of compiled code for profilers (/tmp/perf-<pid>.map) is
        // the runtime's command's own option, not its parser's.
        if (option == "--jitmap")
            mono_enable_jit_map();
        else
            argv.push_back(&option[0]);
    }
    if (!argv.empty())
        mono_jit_parse_options(int(argv.size()), argv.data());
}

struct PendingCallTable
{
    const ScriptingInternalCall* calls;
    size_t count;
};
std::vector<PendingCallTable>& PendingCallTables()
{
    static std::vector<PendingCallTable> tables;
    return tables;
}

void AddInternalCalls(const ScriptingInternalCall* calls, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        mono_add_internal_call(calls[i].name, calls[i].function);
}
}

void RegisterInternalCallTable(const ScriptingInternalCall* calls, size_t count)
{
    if (gRuntimeRunning)
        AddInternalCalls(calls, count);
    else
        PendingCallTables().push_back(PendingCallTable{calls, count});
}

void RegisterScriptingAotModules(void* const* modules, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (modules[i] != NULL)
            mono_aot_register_module(static_cast<void**>(modules[i]));
    }
}

bool InitializeScriptingRuntime(const std::vector<std::string>& folders, const std::string& configFolder)
{
    if (gRuntimeRunning)
    {
        ErrorString("The scripting runtime is already running; it is started only once.");
        return true;
    }
    // The runtime asserts and ends the process when it is made a second time.
    if (gRuntimeMade)
    {
        ErrorString("The scripting runtime was stopped in this process and cannot be started again; a player "
                    "starts in a process of its own.");
        return false;
    }

    // Cooperative-with-fallback thread suspension makes every internal call
    // pay for a state transition; preemptive suspension does not.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);

    std::string searchPath;
    for (size_t i = 0; i < folders.size(); ++i)
    {
        VerbosePrintf("Mono path[%d] = '%s'\n", (int)i, folders[i].c_str());
        if (i != 0)
            searchPath += ":";
        searchPath += folders[i];
    }
    // The runtime's own class libraries and its configuration are the
    // system's; only the game's assemblies are searched in our folders (the
    // configuration folder holds the scripts' configuration, set below).
    // With ahead-of-time images the libraries are reached through the image
    // folder, which leads to the system's.
    PrepareScriptingAotImages();
    mono_config_parse(NULL);
    mono_set_assemblies_path(searchPath.empty() ? NULL : searchPath.c_str());
    gPlatformFolders = folders;

    // Default optimisations, but float expressions evaluate in double
    // precision and are rounded to float32 only when stored, passed or
    // returned.
    mono_set_defaults(0, mono_parse_default_optimizations("-float32"));
    ApplyRuntimeEnvironmentOptions();

    // Line tables of the loaded assemblies' symbol files, so that logged
    // script exceptions name the file and line they came from.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    gRuntimeMade = true;
    MonoDomain* domain = mono_jit_init_version("Ordel Root Domain", "v4.0.30319");
    if (domain == NULL)
        return false;
    // The managed heap the start-up fills, at once: grown from the
    // collector's own small start, it was collected a dozen times before the
    // title's first frame (about 50 ms, every thread stopped).
    GC_expand_hp(kStartUpManagedHeapBytes);
    WatchScriptingAotImages();

    // The scripts' application configuration (the class libraries' settings
    // and a script's own): the data folder's "Managed/app.config", or none.
    // Without it the configuration system does not start, and everything
    // that reads it (the XML serializer among others) throws.
    mono_domain_set_config(domain, configFolder.c_str(), (configFolder + "/app.config").c_str());
    mono_thread_set_main(mono_thread_current());
    InstallScriptingThreadFunctions();
    // The stock runtime has no switch for the unhandled-exception policy: an
    // exception can only reach native code through an invoke that catches it.

    gRuntimeRunning = true;
    std::vector<PendingCallTable>& pending = PendingCallTables();
    for (size_t i = 0; i < pending.size(); ++i)
        AddInternalCalls(pending[i].calls, pending[i].count);
    pending.clear();
    return true;
}

void CleanupScriptingRuntime()
{
    if (!gRuntimeRunning)
        return;
    // The runtime's own shutdown (mono_jit_cleanup) first waits for its
    // exited threads to reach the joinable-thread list; with the Boehm
    // collector build the finalizer thread never gets there, and every
    // process sat out the two-second time-out. Waiting for managed threads
    // (mono_thread_manage) blocks on the finalizer thread for good. The
    // runtime cannot be started again in this process and holds nothing the
    // system does not reclaim at exit, so it is left to the process's end:
    // no managed code runs from here on, and no thunk is called again.
    ClearScriptingMethodCache();
    gRuntimeRunning = false;
    PrintScriptingRuntimeStatistics();
}

void PrintScriptingRuntimeStatistics()
{
    // The runtime prints its figures in its own shutdown, which the player
    // never reaches (see CleanupScriptingRuntime): they are printed here.
    if (!gPrintStatistics)
        return;
    std::printf("Mono runtime statistics\n");
    mono_counters_dump(MONO_COUNTER_SECTION_MASK | MONO_COUNTER_MONOTONIC, stdout);
    std::fflush(stdout);
}

bool IsScriptingRuntimeRunning()
{
    return gRuntimeRunning;
}

void CollectScriptingGarbage()
{
    if (gRuntimeRunning)
        mono_gc_collect(mono_gc_max_generation());
}

const std::vector<std::string>& GetScriptingPlatformFolders()
{
    return gPlatformFolders;
}

bool PlatformAssemblyCallback(const char* path)
{
    std::string folder = path != NULL ? path : "";
    for (size_t i = 0; i < folder.size(); ++i)
    {
        if (folder[i] == '\\')
            folder[i] = '/';
    }
    std::string::size_type slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);

    bool isPlatform = false;
    for (size_t i = 0; i < gPlatformFolders.size() && !isPlatform; ++i)
        isPlatform = gPlatformFolders[i] == folder;

    if (isPlatform)
        ConsolePrintf("Platform assembly: %s (this message is harmless)\n", path != NULL ? path : "");
    else
        ConsolePrintf("Non platform assembly: %s (this message is harmless)\n", path != NULL ? path : "");
    return isPlatform;
}
