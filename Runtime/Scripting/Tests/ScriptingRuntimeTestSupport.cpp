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

MonoManager* LoadScriptAssemblies(const std::vector<std::string>& assemblies)
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    if (manager == nullptr)
        return nullptr;
    manager->SetAssemblyNames(assemblies);
    manager->PostLoad(kPostLoadFromFile);
    return manager;
}
