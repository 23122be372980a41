/*
 * Brings the managed runtime up on a test data folder, loads script assemblies into a manager,
 * runs static managed methods found by name and takes it all down again. StartScriptingTestRuntime
 * has to succeed first, and TestGameClass needs a manager instance to ask, so assemblies are
 * loaded before class lookups. The script and log helpers both go through TestGameClass.
 */
#include "Runtime/Scripting/Tests/ScriptingRuntimeTestSupport.h"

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
    // Both groups of classes are registered before the callbacks and InitializeAllClasses run, so
    // those steps see the complete set.
    RegisterEngineClasses(classes);
    if (runtime.scriptingClasses)
        RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(runtime.dataFolder);
    if (runtime.playing)
        SetIsPlaying(true);
}

MonoObject* RunTestCase(MonoClass* klass, const char* name, void** arguments)
{
    EXPECT_NE(nullptr, klass);
    if (klass == nullptr)
        return nullptr;
    // -1 matches any parameter count, so overloads of one name can't be told apart here.
    MonoMethod* method = mono_class_get_method_from_name(klass, name, -1);
    EXPECT_NE(nullptr, method) << name;
    if (method == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    // A null target suits static methods only. A managed exception lands in `exception` instead of
    // unwinding through this code.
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
    manager->PostLoad(kPostLoadFromFile);
    return manager;
}

void StopScriptingTestRuntime()
{
    std::vector<Object*> scripts;
    Object::FindAllDerivedObjects(ClassID(MonoScript), &scripts);
    for (Object* script : scripts)
        DestroySingleObject(script);
    if (GameManager* manager = GetGlobalManagerPtr(ManagerContext::kMonoManager))
    {
        // The global slot is emptied first, so nothing run by the destruction can reach the dying
        // manager through it.
        SetGlobalManager(ManagerContext::kMonoManager, nullptr);
        DestroySingleObject(manager);
    }
    CleanupScriptingRuntime();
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
    int& id = scripts[className];
    // The instance ID is kept, not the pointer: once StopScriptingTestRuntime has destroyed a
    // script, the lookup finds nothing and a new one is made.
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
    return text != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(text)) : std::string();
}

MonoClassField* FindScriptField(MonoObject* object, const char* name)
{
    // The search starts at the object's own class, so a derived field hides a base field of the
    // same name.
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr; klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return field;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}
