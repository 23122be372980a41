#pragma once

// The scripting tests' process: the managed runtime started once with the
// engine assembly and the test game assembly loaded by the script manager,
// the engine classes registered, and a fixture with the player loop's
// managers, a fake clock and helpers to make script behaviours.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test game's class of that name ("OrdelTests" namespace).
MonoClass* TestClass(const char* name);
// The script asset of a test class, made once per process.
MonoScript* ScriptFor(const char* className);
// Everything the scripts logged since the last call, joined by "|".
std::string DrainScriptLog();

class ScriptingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void AdvanceClock(double seconds);
    // Runs frames, advancing the fake clock by step before each.
    void RunFrames(int count, double step = 0.02);

    // A game object with a Transform (active or not).
    Ordel::GameObject& MakeGameObject(const std::string& name, bool active = true);
    // Adds a script behaviour of the test class to the game object.
    MonoBehaviour* AddScript(Ordel::GameObject& gameObject, const char* className);
    // Sets a field of the managed instance (int, float or string).
    static void SetIntField(MonoBehaviour& behaviour, const char* field, int value);
    static int GetIntField(MonoObject* object, const char* field);
    static void SetStringField(MonoBehaviour& behaviour, const char* field, const char* value);

    double clock = 0.0;
};

// Writes the object with the binary write archive; reads bytes into an
// object with the binary read archive and returns the bytes read.
std::vector<UInt8> WriteObjectBytes(Object& object, int flags = 0);
size_t ReadObjectBytes(Object& object, const std::vector<UInt8>& bytes, int flags = 0);

// Exceptions logged from scripts go straight to the log's printing step and
// its callback; this collects their messages while it lives.
struct ScriptExceptionLog
{
    ScriptExceptionLog();
    ~ScriptExceptionLog();
    std::vector<std::string> messages;
};
