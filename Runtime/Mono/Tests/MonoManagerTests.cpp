#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/Tests/MonoTestSupport.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

// Runs in the MonoTests process, whose environment made the script manager
// and let it load the engine and test game assemblies.

namespace
{
bool Reported(const std::string& message)
{
    return std::find(gLoadMessages.begin(), gLoadMessages.end(), message) != gLoadMessages.end();
}
}

TEST(MonoManager, IsTheGlobalManagerInSlot5)
{
    MonoManager* manager = MonoManagerInstance();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, ScriptingManagerInstance());
    EXPECT_EQ(manager, GetGlobalManagerPtr(ManagerContext::kMonoManager));
    EXPECT_EQ(116, manager->GetClassID());
    EXPECT_STREQ("MonoManager", Object::ClassIDToString(116));
    EXPECT_EQ(ClassID(GlobalGameManager), Object::GetSuperClassID(116));
}

TEST(MonoManager, LoadsTheEngineAndExistingGameAssemblies)
{
    MonoManager* manager = MonoManagerInstance();
    ASSERT_NE(nullptr, manager);
    EXPECT_NE(nullptr, manager->GetImage(0));
    EXPECT_EQ(nullptr, manager->GetImage(1));
    EXPECT_NE(nullptr, manager->GetImage(2));
    EXPECT_NE(nullptr, manager->FindClassInAssembly("MonoTestGame.dll", "OrdelTests", "Receiver"));
    // No "Loading script assembly ... failed!" for the unused index.
    for (const std::string& message : gLoadMessages)
        EXPECT_EQ(std::string::npos, message.find("Loading script assembly")) << message;
}

TEST(MonoManager, CommonHandlesAreFilledOrReportedByKind)
{
    const CommonScriptingClasses& common = MonoManagerInstance()->GetCommonClasses();
    // Present in the engine assembly, the core library or the runtime.
    EXPECT_NE(nullptr, common.object);
    EXPECT_NE(nullptr, common.component);
    EXPECT_EQ(common.object, mono_class_get_parent(common.component));
    EXPECT_EQ(mono_get_string_class(), common.string);
    EXPECT_EQ(mono_get_int32_class(), common.int32);
    EXPECT_NE(nullptr, common.iEnumerator);
    EXPECT_EQ(mono_get_enum_class(), common.enumClass);
    EXPECT_EQ(mono_get_single_class(), mono_class_get_element_class(common.floatSingleArray));
    EXPECT_NE(nullptr, common.setupCoroutineInvokeMember);
    EXPECT_NE(nullptr, common.setupCoroutineInvokeStatic);
    EXPECT_NE(nullptr, common.extractStringFromExceptionInternal);
    EXPECT_NE(nullptr, common.postprocessStacktrace);

    // Missing: a required class or method is reported, an optional one or a
    // quietly looked-up method is not; the handle stays null either way. The
    // classes of a subsystem whose facade is not in the engine assembly yet
    // (terrain details) are not required.
    EXPECT_NE(nullptr, common.camera);
    EXPECT_NE(nullptr, common.guiStyle);
    EXPECT_NE(nullptr, common.particle);
    EXPECT_FALSE(Reported("Mono Class AnimationCurve couldn't be found! This might lead to random crashes later on!"));
    EXPECT_NE(nullptr, common.raycastHit);
    EXPECT_NE(nullptr, common.animationState);
    EXPECT_NE(nullptr, common.animationCurve);
    EXPECT_EQ(nullptr, common.detailPrototype);
    EXPECT_FALSE(Reported("Mono Class DetailPrototype couldn't be found! This might lead to random crashes later on!"));
    // A method lookup is loud: found once the engine assembly has it.
    if (MonoManagerInstance()->FindClass("OrdelEngine", "Application") != nullptr)
        EXPECT_NE(nullptr, common.callLogCallback);
    else
        EXPECT_TRUE(Reported("Mono Class Application and method CallLogCallback couldn't be found! This might lead to random crashes later on!"));
    EXPECT_EQ(nullptr, common.cullAllTerrains);
    EXPECT_FALSE(Reported("Mono Class Terrain and method CullAllTerrains couldn't be found! This might lead to random crashes later on!"));
    // Game Center's class and its achievement record are in the engine assembly.
    EXPECT_NE(nullptr, common.gameCenterPlatform);
    EXPECT_NE(nullptr, common.gcAchievementData);
}

TEST(MonoManager, InstantiatesWithoutRunningTheConstructor)
{
    MonoManager* manager = MonoManagerInstance();
    EXPECT_EQ(nullptr, manager->InstantiateClass(NULL));
    MonoClass* holder = manager->FindClass("OrdelTests", "Holder");
    ASSERT_NE(nullptr, holder);
    MonoObject* object = manager->InstantiateClass(holder);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(holder, mono_object_get_class(object));
    mono_bool constructed = 1;
    mono_field_get_value(object, mono_class_get_field_from_name(holder, "constructed"), &constructed);
    EXPECT_EQ(0, constructed & 0xFF);
}

TEST(MonoManager, RecordKeepsTheAssemblyNames)
{
    MonoManager* manager = MonoManagerInstance();
    const std::vector<std::string> names = manager->GetAssemblyNames();

    std::vector<UInt8> bytes;
    MemoryCacheWriter writer(bytes, 16);
    BinaryWriteTransfer write;
    write.SetupWrite(writer, 0);
    manager->TransferWrite(write);
    write.CompleteWriting();

    manager->SetAssemblyNames({"Other.dll"});
    MemoryCacheReader reader(bytes.data(), bytes.size(), 7);
    BinaryReadTransfer read;
    read.SetupRead(reader, 0, bytes.size(), 0);
    manager->TransferRead(read);
    EXPECT_FALSE(read.HasError());
    EXPECT_EQ(bytes.size(), read.GetBytesRead());
    read.EndRead();
    EXPECT_EQ(names, manager->GetAssemblyNames());
}

TEST(MonoManager, StartUpWarmUpsStartOnlyWhatTheyCanFinishAndFinishOnce)
{
    MonoClass* warmUps = GetMonoScriptAssemblies().FindClass("OrdelTests", "WarmUps");
    ASSERT_NE(nullptr, warmUps);
    auto read = [&](const char* name) {
        MonoMethod* method = mono_class_get_method_from_name(warmUps, name, 0);
        return method != nullptr ? *static_cast<int*>(mono_object_unbox(mono_runtime_invoke(method, NULL, NULL, NULL))) : -1;
    };
    const int started = read("Read"), finished = read("ReadFinished");
    LogCapture capture;
    MonoManagerInstance()->RunStartUpWarmUps();
    // Neither the instance method nor a warm-up without its finish is started.
    EXPECT_EQ(started + 1, read("Read"));
    EXPECT_EQ(finished, read("ReadFinished"));
    const std::vector<std::string> messages = capture.Messages();
    for (const char* name : {"WarmUps.Missing", "WarmUps.Instance", "WarmUps.Unfinished"})
        EXPECT_EQ(1, std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
                      return m.find(std::string("The start-up warm-up ") + name + " named by MonoTestGame") == 0;
                  })) << name;
    for (int round = 0; round < 2; ++round)
    {
        MonoManagerInstance()->FinishStartUpWarmUps();
        EXPECT_EQ(finished + 1, read("ReadFinished")) << round;
    }
}
