#pragma once

// Starting the managed runtime once per test process on a test data folder,
// as the player does: internal calls are registered by the caller first (the
// order decides which binding wins where two name the same call).

#include "Tests/World/CoreWorld.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/MonoScript.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ScriptingTestRuntime
{
    // A constructor, not an aggregate: GCC's -O3 flow analysis took the
    // folder of a braced temporary for uninitialized.
    ScriptingTestRuntime(std::string folder = std::string(), bool scripting = true, bool play = true)
        : dataFolder(std::move(folder)), scriptingClasses(scripting), playing(play)
    {
    }

    // Holds Managed/ with the engine and test assemblies; also the base folder.
    std::string dataFolder;
    // Script behaviours and script assets, registered with the engine classes.
    bool scriptingClasses = true;
    // Objects behave as in play mode (scripts get their messages).
    bool playing = true;
};

// Starts the runtime on <dataFolder>/Managed and registers the engine's
// classes, those of `classes` not registered yet and (when asked) the
// scripting classes. Fails the calling test (fatally) when the runtime does
// not start: wrap in ASSERT_NO_FATAL_FAILURE.
void StartScriptingTestRuntime(const ScriptingTestRuntime& runtime,
                               const std::vector<ClassRegistration>& classes);

// Runs the static method `name` of a test class; a missing class or method
// or a thrown exception fails the test (and gives null). A parameter count
// picks one of several overloads (-1: the first of that name).
MonoObject* RunTestCase(MonoClass* klass, const char* name, void** arguments, int parameterCount = -1);

// A script manager that loads the named assemblies from the Managed folder.
MonoManager* LoadScriptAssemblies(const std::vector<std::string>& assemblies);

// The script assets and the script manager go, then the runtime stops.
void StopScriptingTestRuntime();

// A test program's managed world, started before its first test and stopped
// after its last: internal calls registered, the runtime started on the data
// folder with the classes, the assemblies loaded by a script manager, then
// the program's own managers and scripts made.
struct ScriptingWorld
{
    ScriptingTestRuntime runtime;
    std::vector<ClassRegistration> classes;
    // Before the runtime starts (the engine API's calls, the host's services).
    std::function<void()> beforeStart;
    // Loaded from Managed/ when given; the last one (the test game) must load.
    std::vector<std::string> assemblies;
    // Once the assemblies are loaded.
    std::function<void(MonoManager&)> afterLoad;
    // Before the script assets, the script manager and the runtime go.
    std::function<void()> beforeStop;
};
::testing::Environment* AddScriptingWorld(ScriptingWorld world);

// The test game's class of that name ("OrdelTests" namespace; a test fails
// without it) and its script asset, made once per process.
MonoClass* TestGameClass(const char* name);
MonoScript* TestGameScript(const char* className);
// The field of that name in the object's class or its bases; a test fails
// (and gets null) without one.
MonoClassField* FindScriptField(MonoObject* object, const char* name);
// What the test game's scripts logged (OrdelTests.Log) since the last call,
// joined by "|".
std::string DrainTestGameLog();
