#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

// The script manager's load in a process of its own: the runtime is started
// here without loading anything, and the one test walks the manager through
// a failed load, a good one and a repeated one.

namespace
{
const std::string kDataFolder = MONO_TEST_DATA;

// The runtime started, nothing loaded.
::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder, false, false}, ClassesOf<MonoManager>()});
}

TEST(MonoManagerLoad, MissingEngineAssemblyThenALoadThenARepeatedLoad)
{
    // The assemblies load once per process, as in the player.
    static bool ran = false;
    if (std::exchange(ran, true))
        GTEST_SKIP() << "the assemblies load once per process";
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    ASSERT_NE(nullptr, manager);
    Object* gameObject = Object::Produce(ClassID(GameObject));

    // The engine assembly is missing: reported, and no tables, so no twins.
    {
        LogCapture log;
        manager->SetAssemblyNames({"Missing.dll"});
        EXPECT_EQ(MonoManager::kEngineAssemblyMissing, manager->ReloadAssembly({true}));
        ASSERT_EQ(1u, log.Size());
        EXPECT_EQ("Loading script assembly \"Managed/Missing.dll\" failed!", log.Entries()[0].message);
        EXPECT_EQ(68, log.Entries()[0].mode);
        EXPECT_EQ(manager->GetInstanceID(), log.Entries()[0].instanceID);
        EXPECT_EQ(nullptr, GetScriptingClassForClassID(ClassID(Object)));
        EXPECT_EQ(nullptr, ObjectToScriptingObject(gameObject));
        EXPECT_EQ(nullptr, manager->GetCommonClasses().object);
    }

    // A game assembly that fails to load still leaves the engine's tables.
    {
        LogCapture log;
        manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "MonoTestGame.dll", "Broken.dll"});
        EXPECT_EQ(MonoManager::kFailedLoadingScriptAssemblies, manager->ReloadAssembly({true, false, true, true}));
        EXPECT_TRUE(log.Contains("Loading script assembly \"Managed/Broken.dll\" failed!"));
        EXPECT_FALSE(log.Contains("Reload Assembly may not be called multiple times in the player"));
        EXPECT_NE(nullptr, manager->GetCommonClasses().object);
        EXPECT_NE(nullptr, GetScriptingClassForClassID(ClassID(Object)));
    }
    MonoObject* twin = ObjectToScriptingObject(gameObject);
    ASSERT_NE(nullptr, twin);

    // Loading again is reported but goes on; the old twin is unlinked.
    {
        LogCapture log;
        manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "MonoTestGame.dll"});
        EXPECT_EQ(MonoManager::kEverythingLoaded, manager->ReloadAssembly({true, false, true}));
        EXPECT_TRUE(log.Contains("Reload Assembly may not be called multiple times in the player"));
    }
    EXPECT_EQ(nullptr, gameObject->GetCachedScriptingObject());
    EXPECT_EQ(0u, gameObject->GetScriptingGCHandle());
    EXPECT_EQ(nullptr, GetScriptingObjectCachedPtr(twin));
    EXPECT_EQ(gameObject->GetInstanceID(), GetScriptingObjectInstanceID(twin));

    MonoObject* newTwin = ObjectToScriptingObject(gameObject);
    ASSERT_NE(nullptr, newTwin);
    EXPECT_NE(twin, newTwin);
    EXPECT_EQ(gameObject, ScriptingObjectToObject(newTwin));
    DestroySingleObject(gameObject);
}
