/*
 * Sets up the process-wide scripting world through a static initializer and gives each test fresh
 * player loop managers on a clock that moves only when told to. Tests create objects and scripts,
 * step frames with RunFrames, then check managed fields or the drained script log. Class, script
 * and log lookups are passed on to the shared runtime helpers. The clock override, the script log
 * and the log callback are global state, so each has to be reset after use.
 */
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <map>

namespace
{
// Must stay above gWorld: initializers in one source file run in order, and gWorld's reads this
// string.
const std::string kDataFolder = SCRIPTING_TEST_DATA;

// The engine API first, then the bridge's own calls, as the player does.
::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          PlayerLoopManagerClasses(),
                                                          &RegisterExportInternalCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "ScriptingTestGame.dll"}});

} // namespace

MonoClass* TestClass(const char* name)
{
    return TestGameClass(name);
}

MonoScript* ScriptFor(const char* className)
{
    return TestGameScript(className);
}

std::string DrainScriptLog()
{
    return DrainTestGameLog();
}

void ScriptingTest::SetUp()
{
    // The clock is back at zero before the managers are made, so time they read while being
    // created starts from 0.
    clock = 0.0;
    SetMonotonicSecondsOverride(clock);
    MakePlayerLoopManagers();
    ClearPlayerLoopHooks();
    SetGfxDeviceValidityCheck(nullptr);
    DrainScriptLog();
}

void ScriptingTest::TearDown()
{
    // Objects go before the managers, so that scripts torn down here still have the managers
    // around them.
    DestroyAllGameObjects();
    // Free-standing behaviours (scriptable objects).
    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjects(ClassID(MonoBehaviour), &behaviours, true);
    for (Object* behaviour : behaviours)
        DestroyObjectHighLevel(behaviour, true);
    DestroyPlayerLoopManagers();
    ClearMonotonicSecondsOverride();
    // Drops what scripts logged while being destroyed, so it can't show up in the next test.
    DrainScriptLog();
}

void ScriptingTest::AdvanceClock(double seconds)
{
    clock += seconds;
    // The override takes the total, not the step: RunFrames(3) from 0 sets 0.02, 0.04 and 0.06,
    // with one PlayerLoop after each.
    SetMonotonicSecondsOverride(clock);
}

void ScriptingTest::RunFrames(int count, double step)
{
    for (int i = 0; i < count; ++i)
    {
        AdvanceClock(step);
        PlayerLoop();
    }
}

Ordel::GameObject& ScriptingTest::MakeGameObject(const std::string& name, bool active)
{
    return CreateGameObject(name, active);
}

MonoBehaviour* ScriptingTest::AddScript(Ordel::GameObject& gameObject, const char* className)
{
    std::string error;
    Ordel::Component* component = AddComponent(gameObject, ClassID(MonoBehaviour), ScriptFor(className), &error);
    EXPECT_NE(nullptr, component) << error;
    return static_cast<MonoBehaviour*>(component);
}

void ScriptingTest::SetIntField(MonoBehaviour& behaviour, const char* field, int value)
{
    // Mono copies a value type from the address given, hence &value; SetStringField passes the
    // string object itself because the field holds a reference.
    mono_field_set_value(behaviour.GetInstance(), FindScriptField(behaviour.GetInstance(), field), &value);
}

int ScriptingTest::GetIntField(MonoObject* object, const char* field)
{
    int value = 0;
    // Mono writes as many bytes as the field is wide, so the field has to be a 32-bit type to fit
    // `value`.
    mono_field_get_value(object, FindScriptField(object, field), &value);
    return value;
}

void ScriptingTest::SetStringField(MonoBehaviour& behaviour, const char* field, const char* value)
{
    mono_field_set_value(behaviour.GetInstance(), FindScriptField(behaviour.GetInstance(), field), CreateScriptingString(value));
}

std::vector<UInt8> WriteObjectBytes(Object& object, int flags)
{
    return WriteObjectToBytes(object, flags);
}

size_t ReadObjectBytes(Object& object, const std::vector<UInt8>& bytes, int flags)
{
    MemoryCacheReader reader(bytes.data(), bytes.size());
    BinaryReadTransfer transfer;
    transfer.SetupRead(reader, 0, bytes.size(), flags);
    object.TransferRead(transfer);
    // The count is taken while the read is still open; comparing it with bytes.size() shows
    // whether the object consumed everything.
    size_t read = transfer.GetBytesRead();
    transfer.EndRead();
    return read;
}

namespace
{
// Returns a reference so that the constructor and destructor can assign the slot.
ScriptExceptionLog*& CurrentExceptionLog()
{
    static ScriptExceptionLog* current = nullptr;
    return current;
}

void CollectException(const std::string& condition, const std::string&, int type)
{
    // Other log types are ignored, as is the callback's second string.
    if (CurrentExceptionLog() != nullptr && type == 4)
        CurrentExceptionLog()->messages.push_back(condition);
}
} // namespace

ScriptExceptionLog::ScriptExceptionLog()
{
    // The slot is filled before the callback is installed, and the destructor undoes this in
    // reverse, so the callback doesn't run without a collector. Keep one log alive at a time,
    // since there is a single slot.
    CurrentExceptionLog() = this;
    SetLogCallback(&CollectException, false);
}

ScriptExceptionLog::~ScriptExceptionLog()
{
    SetLogCallback(nullptr, false);
    CurrentExceptionLog() = nullptr;
}
