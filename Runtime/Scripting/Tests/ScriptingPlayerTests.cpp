// A builder-made data folder played headless: the script manager's record in
// mainData lists the scripts (read while the record is, before any assembly
// is loaded) and loads the assemblies from Managed/; the scripts still bind
// to their classes, and level0's script behaviours run through the player loop.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
const std::string kDataFolder = SCRIPTING_PLAYER_DATA;

std::vector<std::string> gExceptions;

void CollectException(const std::string& condition, const std::string&, int type)
{
    if (type == 4)
        gExceptions.push_back(condition);
}

std::string DrainScriptLog()
{
    MonoClass* log = MonoManagerInstance()->FindClass("OrdelTests", "Log");
    MonoObject* text = mono_runtime_invoke(mono_class_get_method_from_name(log, "Drain", 0), nullptr, nullptr, nullptr);
    return ScriptingStringToString(reinterpret_cast<MonoString*>(text));
}
} // namespace

TEST(ScriptedPlayer, BuilderMadeDataRunsItsScriptBehaviours)
{
    // The managed runtime starts once per process, as in the player.
    static bool ran = false;
    if (std::exchange(ran, true))
        GTEST_SKIP() << "the runtime and its assemblies start once per process";
    // The engine API first, then the bridge's own calls, as the player does.
    RegisterExportInternalCalls();
    ASSERT_NO_FATAL_FAILURE(StartScriptingTestRuntime({kDataFolder}, PlayerLoopManagerClasses()));
    SetMonotonicSecondsOverride(0.0);
    SetLogCallback(&CollectException, false);
    InitPersistentManager(kDataFolder);

    // The script manager's record loads the assemblies it names.
    {
        LogCapture log;
        ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("mainData"));
        ASSERT_NE(nullptr, MonoManagerInstance());
        EXPECT_NE(nullptr, MonoManagerInstance()->GetImage(2));
        // Every listed script found its class and its method table once the
        // assemblies were there.
        ASSERT_EQ(3u, MonoManagerInstance()->GetScripts().size());
        for (const PPtr<Object>& reference : MonoManagerInstance()->GetScripts())
        {
            MonoScript* script = dynamic_pptr_cast<MonoScript>(reference.Resolve());
            ASSERT_NE(nullptr, script);
            EXPECT_NE(nullptr, script->GetClass()) << script->GetScriptClassName();
            EXPECT_EQ(kScriptTypeMonoBehaviourDerived, script->GetScriptType()) << script->GetScriptClassName();
            EXPECT_FALSE(script->GetMethodTable().empty()) << script->GetScriptClassName();
        }
        EXPECT_NE(nullptr, MonoManagerInstance()->FindScriptByClassName("Thrower"));
    }
    MakePlayerLoopManagers();

    std::vector<int> ids;
    // Passed through: the script exceptions below reach the log callback too.
    LogCapture log(true);
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0", &ids));
    // The behaviour whose class lost a field since its data was written.
    bool mismatch = false;
    for (const std::string& message : log.Messages())
        mismatch |= message.find("A script behaviour has a different serialization layout when loading. "
                                 "(Read 28 bytes but expected 32 bytes)") == 0;
    EXPECT_TRUE(mismatch);

    // Loading woke the behaviour with OnEnable (Awake first); the stored
    // field was read before.
    EXPECT_EQ("built:Awake|built:OnEnable", DrainScriptLog());
    double clock = 0.0;
    for (int frame = 0; frame < 2; ++frame)
    {
        clock += 0.02;
        SetMonotonicSecondsOverride(clock);
        PlayerLoop();
    }
    // The thrower runs first (execution order -1); its exception is logged
    // and the next behaviour still updates.
    EXPECT_EQ("built:Start|Thrower:Update|built:Update|Thrower:Update|built:Update", DrainScriptLog());
    ASSERT_EQ(2u, gExceptions.size());
    EXPECT_EQ("InvalidOperationException: update failed", gExceptions[0]);

    SetLogCallback(nullptr, false);
    ClearMonotonicSecondsOverride();
}
