#include "Runtime/Scripting/Tests/ScriptingRuntimeTestSupport.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

void StartScriptingTestRuntime(const ScriptingTestRuntime& runtime,
                               const std::vector<ClassRegistration>& classes)
{
    const std::string managed = runtime.dataFolder + "/Managed";
    ASSERT_TRUE(InitializeScriptingRuntime({managed}, managed));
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
    MonoMethod* method = mono_class_get_method_from_name(klass, name, -1);
    EXPECT_NE(nullptr, method) << name;
    if (method == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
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
