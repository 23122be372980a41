#pragma once

// Start-up and shutdown of the embedded managed runtime. The runtime is
// started once per process, before any engine manager exists, and cannot be
// started again after CleanupScriptingRuntime.

#include <cstddef>
#include <string>
#include <vector>

// One internal call: "OrdelEngine.Class::Method" and the native function
// behind it.
struct ScriptingInternalCall
{
    const char* name;
    const void* function;
};

// Registers a table of internal calls. Before the runtime starts the table is
// kept and registered by InitializeScriptingRuntime (right after the root
// domain exists, before any managed code runs); afterwards it is registered at
// once. The table must outlive the call only until it is registered.
void RegisterInternalCallTable(const ScriptingInternalCall* calls, size_t count);

// The ahead-of-time module table the host fills in main before the runtime
// starts. Each non-null entry is handed to the runtime's module registration.
// The player on this platform runs JIT-compiled code, so its table is empty.
void RegisterScriptingAotModules(void* const* modules, size_t count);

// Starts the runtime: prints the search folders, makes the folders the search
// path of the game's assemblies, switches the JIT to double-precision float
// arithmetic, creates the root domain "Ordel Root Domain", gives it the
// application configuration "<configFolder>/app.config" (none when the file
// is missing), has the engine's managed-code threads started through the
// collector and registers the internal calls. The runtime's own class
// libraries come from the system. Returns false when the root domain cannot
// be created. Of MONO_ENV_OPTIONS the runtime takes the options that only
// report (--stats, --verbose, -v, --trace[=...], --jitmap); any other is
// refused with a warning.
bool InitializeScriptingRuntime(const std::vector<std::string>& folders, const std::string& configFolder);

// Ends the runtime's use: afterwards no managed code runs in this process. The
// runtime itself is left to the end of the process (see the definition).
void CleanupScriptingRuntime();

// With --stats in MONO_ENV_OPTIONS, the runtime's figures (methods compiled,
// time in the compiler, classes and images loaded) to standard output; called
// by CleanupScriptingRuntime, and by a program that ends without it.
void PrintScriptingRuntimeStatistics();

// True between a successful InitializeScriptingRuntime and CleanupScriptingRuntime.
bool IsScriptingRuntimeRunning();

// A full collection of the managed heap (nothing while the runtime is not running).
void CollectScriptingGarbage();

// The folders given to InitializeScriptingRuntime.
const std::vector<std::string>& GetScriptingPlatformFolders();

// True when the folder of the assembly file path (backslashes read as "/")
// is exactly one of the platform folders. Prints which of the two it is.
bool PlatformAssemblyCallback(const char* path);
