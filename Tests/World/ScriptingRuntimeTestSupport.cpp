/*
 * Starts and stops the managed runtime for a test program and gives tests short ways to call
 * managed code. The environment sets the order: beforeStart, runtime and classes, assemblies,
 * afterLoad, then beforeStop ahead of the shutdown. Lookups of test game classes go through the
 * current MonoManager, so they need the assemblies loaded first.
 */
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <map>

void StartScriptingTestRuntime(const ScriptingTestRuntime& runtime,
                               const std::vector<ClassRegistration>& classes)
{
    const std::string managed = runtime.dataFolder + "/Managed";
    ASSERT_TRUE(InitializeScriptingRuntime({managed}, managed));
    RegisterEngineClasses(classes);
    if (runtime.scriptingClasses)
        RegisterScriptingClasses();
    // The engine, extra and scripting classes are all registered by now, so the callbacks and the
    // initialisation cover them together.
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(runtime.dataFolder);
    if (runtime.playing)
        SetIsPlaying(true);
}

MonoObject* RunTestCase(MonoClass* klass, const char* name, void** arguments, int parameterCount)
{
    EXPECT_NE(nullptr, klass);
    // EXPECT_NE records the failure but lets the function continue, so null still has to be turned
    // away here.
    if (klass == nullptr)
        return nullptr;
    MonoMethod* method = mono_class_get_method_from_name(klass, name, parameterCount);
    EXPECT_NE(nullptr, method) << name;
    if (method == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    // There is no receiver, so the method must be static. Passing &exception brings a managed
    // exception back as a value, which the next check reports under the method's name.
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    EXPECT_EQ(nullptr, exception) << name;
    return result;
}

MonoManager* LoadScriptAssemblies(const std::vector<std::string>& assemblies)
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    if (manager == nullptr)
        return nullptr;
    manager->SetAssemblyNames(assemblies);
    // The manager was produced in memory, so its post-load step is called by hand, after the names
    // it works from are set.
    manager->PostLoad(kPostLoadFromFile);
    return manager;
}

void StopScriptingTestRuntime()
{
    DestroyScriptAssetsAndManager();
    CleanupScriptingRuntime();
}

namespace
{
class ScriptingWorldEnvironment : public ::testing::Environment
{
public:
    explicit ScriptingWorldEnvironment(ScriptingWorld world) : m_World(std::move(world)) {}

    void SetUp() override
    {
        if (m_World.beforeStart)
            m_World.beforeStart();
        // A fatal failure inside the helper returns only from the helper; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(StartScriptingTestRuntime(m_World.runtime, m_World.classes));
        // Without assemblies no manager is made, and afterLoad is not called.
        if (m_World.assemblies.empty())
            return;
        MonoManager* manager = LoadScriptAssemblies(m_World.assemblies);
        ASSERT_NE(nullptr, manager);
        // Images are indexed like the names: with two assemblies, image 1 is the one checked.
        ASSERT_NE(nullptr, manager->GetImage(static_cast<int>(m_World.assemblies.size()) - 1))
            << m_World.assemblies.back();
        if (m_World.afterLoad)
            m_World.afterLoad(*manager);
    }

    void TearDown() override
    {
        if (m_World.beforeStop)
            m_World.beforeStop();
        StopScriptingTestRuntime();
    }

private:
    ScriptingWorld m_World;
};
} // namespace

::testing::Environment* AddScriptingWorld(ScriptingWorld world)
{
    return ::testing::AddGlobalTestEnvironment(new ScriptingWorldEnvironment(std::move(world)));
}

MonoClass* TestGameClass(const char* name)
{
    MonoClass* klass = MonoManagerInstance()->FindClass("OrdelTests", name);
    EXPECT_NE(nullptr, klass) << name;
    return klass;
}

MonoScript* TestGameScript(const char* className)
{
    static std::map<std::string, int> scripts;
    // The map keeps the instance ID, not a pointer, so a script destroyed in the meantime is
    // looked up, not found and made again. A new name starts at 0, and the reference lets the
    // later assignment update the map.
    int& id = scripts[className];
    if (MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::FindLoadedObject(id)))
        return script;
    MonoScript* script = CreateMonoScriptForClass(TestGameClass(className));
    script->SetName(className);
    id = script->GetInstanceID();
    return script;
}

std::string DrainTestGameLog()
{
    MonoObject* text = RunTestCase(TestGameClass("Log"), "Drain", nullptr);
    // Null, which RunTestCase also gives after a failure, becomes an empty string.
    return text != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(text)) : std::string();
}

MonoClassField* FindScriptField(MonoObject* object, const char* name)
{
    // The search starts at the object's own class and climbs, so a field that hides one of a base
    // class is found first.
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr; klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return field;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}
