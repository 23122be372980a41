#pragma once

// Starting the managed runtime once per test process on a test data folder,
// as the player does: internal calls are registered by the caller first (the
// order decides which binding wins where two name the same call).

#include "Runtime/GameCode/Tests/ManagerTestSupport.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/MonoScript.h"

#include <string>
#include <vector>

struct ScriptingTestRuntime
{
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
// or a thrown exception fails the test (and gives null).
MonoObject* RunTestCase(MonoClass* klass, const char* name, void** arguments);

// A script manager that loads the named assemblies from the Managed folder.
MonoManager* LoadScriptAssemblies(const std::vector<std::string>& assemblies);

// The script assets and the script manager go, then the runtime stops.
void StopScriptingTestRuntime();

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
