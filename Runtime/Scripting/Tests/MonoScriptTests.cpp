/*
 * Checks how a MonoScript turns a class name into a managed class, a script type and a method
 * table. Bound makes a script and binds it by name, and the tests then read its table by index,
 * fixed entries first and engine messages after them. Refused signatures are logged during
 * binding, so a test that reads messages opens its LogCapture before it calls Bound. The manager
 * lists a script until it is destroyed, so the tests destroy the scripts they make.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstring>

namespace
{
// Init only hands over the names; the class lookup and the method table come from
// RebuildFromNames, so both must run, in this order. The caller owns the script and ends it with
// DestroySingleObject.
MonoScript* Bound(const char* className, LogCapture* log = nullptr)
{
    MonoScript* script = AllocateRuntimeInstanceID(NewObject<MonoScript>());
    script->Reset();
    script->Init(className, "OrdelTests", "ScriptingTestGame.dll");
    script->RebuildFromNames();
    (void)log;
    return script;
}

// An empty entry gives "" and not a null pointer, so a missing method fails a string comparison
// with a readable message.
const char* MethodName(MonoScript& script, int index)
{
    MonoMethod* method = script.GetMethod(index);
    return method != nullptr ? mono_method_get_name(method) : "";
}

// Engine messages follow the fixed ones in the table, so a message with ID 3 sits at
// kScriptMessageCount + 3.
int EngineEntry(const MessageIdentifier& message)
{
    return kScriptMessageCount + message.messageID;
}
} // namespace

TEST(MonoScript, IsRegisteredAsClass115UnderTextAsset)
{
    EXPECT_STREQ("MonoScript", Object::ClassIDToString(115));
    EXPECT_EQ(49, Object::GetSuperClassID(115));
    EXPECT_STREQ("MonoBehaviour", Object::ClassIDToString(114));
    EXPECT_EQ(8, Object::GetSuperClassID(114));
}

TEST(MonoScript, StatusFollowsTheClassKind)
{
    // Only the two concrete derived kinds get a table. An abstract class is found and still has
    // none.
    struct Case
    {
        const char* className;
        int status;
        bool hasTable;
    };
    const Case cases[] = {
        {"Lifecycle", kScriptTypeMonoBehaviourDerived, true},
        {"Settings", kScriptTypeScriptableObjectDerived, true},
        {"NotAScript", kScriptTypeNothingDerived, false},
        {"AbstractScript", kScriptTypeClassIsAbstract, false},
        {"NoSuchClass", kScriptTypeClassNotFound, false},
    };
    for (const Case& c : cases)
    {
        MonoScript* script = Bound(c.className);
        EXPECT_EQ(c.status, script->GetScriptType()) << c.className;
        EXPECT_EQ(c.hasTable, !script->GetMethodTable().empty()) << c.className;
        DestroySingleObject(script);
    }
    // This script is never given names. Its status must differ from that of "NoSuchClass", where a
    // lookup ran and failed.
    MonoScript* fresh = AllocateRuntimeInstanceID(NewObject<MonoScript>());
    EXPECT_EQ(kScriptTypeNotInitialized, fresh->GetScriptType());
    DestroySingleObject(fresh);
}

TEST(MonoScript, TableHasOneEntryPerFixedAndEngineMessage)
{
    MonoScript* script = Bound("Lifecycle");
    // The size depends on the message lists and not on the class: a method the class lacks leaves
    // a null entry, as LateUpdate does below. This is an assertion because the lookups after it
    // index the table.
    ASSERT_EQ(size_t(kScriptMessageCount + GetMessageHandler().GetMessageCount()), script->GetMethodTable().size());
    EXPECT_STREQ("Update", MethodName(*script, kScriptUpdate));
    EXPECT_STREQ("Awake", MethodName(*script, kScriptAwake));
    EXPECT_STREQ("OnEnable", MethodName(*script, kScriptOnEnable));
    EXPECT_STREQ("OnDestroy", MethodName(*script, kScriptOnDestroy));
    EXPECT_EQ(nullptr, script->GetMethod(kScriptLateUpdate));
    // A void Start fills both start entries.
    EXPECT_STREQ("Start", MethodName(*script, kScriptStart));
    EXPECT_STREQ("Start", MethodName(*script, kScriptCoroutineStart));
    DestroySingleObject(script);
}

TEST(MonoScript, ATableCallsThroughTheGenericInvokeUntilItsThunksAreMade)
{
    MonoScript* script = Bound("Lifecycle");
    // Held by reference, so a thunk made later by PrepareCalls shows up here. After
    // BuildMethodCache the test indexes the table afresh, since a rebuild may replace the entries.
    const ScriptingMethod& update = script->GetMethodTable()[kScriptUpdate];
    MonoObject* instance = mono_object_new(mono_domain_get(), script->GetClass());
    // mono_object_new only allocates; this call runs the default constructor.
    mono_runtime_object_init(instance);
    // Empties the script log, so that the next drain returns only what the Update call wrote.
    DrainScriptLog();
    MonoObject* exception = nullptr;
    // The assemblies' load leaves the thunks to the table's first binding.
    ASSERT_FALSE(update.HasThunk());
    update.Call(instance, &exception);
    // Nothing is printed before the colon because this instance was given no label; one labelled
    // "loaded" would give "loaded:Update".
    EXPECT_EQ(":Update", DrainScriptLog());

    script->PrepareCalls();
    EXPECT_TRUE(update.HasThunk());
    // Preparing must pass over null entries, as there is no method to make a thunk from.
    EXPECT_FALSE(script->GetMethodTable()[kScriptLateUpdate].HasThunk());
    update.Call(instance, &exception);
    EXPECT_EQ(":Update", DrainScriptLog());
    EXPECT_EQ(nullptr, exception);

    // A table built again (its class's assembly reloaded) is prepared again.
    script->BuildMethodCache();
    EXPECT_FALSE(script->GetMethodTable()[kScriptUpdate].HasThunk());
    // Called without a script, so it has to reach this one by itself.
    MonoScript::PrepareAllCalls();
    EXPECT_TRUE(script->GetMethodTable()[kScriptUpdate].HasThunk());
    DestroySingleObject(script);
}

TEST(MonoScript, CoroutineStartFillsOnlyTheCoroutineEntryWithoutAMessage)
{
    LogCapture log;
    MonoScript* script = Bound("CoroutineStart");
    // A Start that returns a coroutine must not appear in the plain entry, while a void Start
    // appears in both.
    EXPECT_EQ(nullptr, script->GetMethod(kScriptStart));
    EXPECT_STREQ("Start", MethodName(*script, kScriptCoroutineStart));
    EXPECT_EQ(0u, log.Size());
    DestroySingleObject(script);
}

TEST(MonoScript, UpdateCoroutineIsRefused)
{
    LogCapture log;
    MonoScript* script = Bound("UpdateCoroutine");
    EXPECT_EQ(nullptr, script->GetMethod(kScriptUpdate));
    // Asserted, because the next line takes the first entry and would read past the end of an
    // empty log.
    ASSERT_TRUE(log.Contains("Script error: Update() can not be a coroutine."));
    const LogEntry entry = log.Entries()[0];
    EXPECT_EQ(2052, entry.mode);
    EXPECT_EQ(script->GetInstanceID(), entry.instanceID);
    EXPECT_EQ(MonoManagerInstance()->GetInstanceID(), entry.identifier);
    DestroySingleObject(script);
}

TEST(MonoScript, SignatureChecksRefuseWithTheirMessages)
{
    LogCapture log;
    MonoScript* script = Bound("BadSignatures");
    struct Case
    {
        int entry;
        bool accepted;
        const char* message;
    };
    // The rows mix fixed entries, used as plain indexes, with engine messages that go through
    // EngineEntry. The focus row is the accepted one, so the class as a whole is not rejected for
    // its bad methods.
    const Case cases[] = {
        {kScriptLateUpdate, false, "Script error: LateUpdate() can not take parameters."},
        {kScriptOnRenderImage, false,
         "Script error: OnRenderImage.\nThe function must have exactly 2 parameters.\nThe function will be ignored."},
        {EngineEntry(kCollisionEnter), false,
         "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe message will be ignored."},
        {EngineEntry(kApplicationQuit), false,
         "Script error: OnApplicationQuit\nThe message may not have any parameters.\nThe message will be ignored."},
        {EngineEntry(kApplicationPause), false,
         "Script error: OnApplicationPause\nThe message must have 0 or 1 parameters.\nThe message will be ignored."},
        {EngineEntry(kApplicationFocus), true, nullptr},
        {EngineEntry(kLevelWasLoaded), false,
         "Script error: OnLevelWasLoaded\nThis message parameter has to be of type: int\nThe message will be ignored."},
    };
    for (const Case& c : cases)
    {
        // A refused method shows as a null entry. Rows without a message skip the log check, so
        // for them only the entry is tested.
        EXPECT_EQ(c.accepted, script->GetMethod(c.entry) != nullptr) << c.entry;
        if (c.message != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        }
    }
    DestroySingleObject(script);
}

TEST(MonoScript, SignatureErrorsAreReportedOnceWhenScriptsBindAgain)
{
    LogCapture log;
    MonoScript* script = Bound("BadSignatures");
    // Counted after the first binding. It must be above zero, or the equality below would hold
    // even if nothing were ever reported.
    const size_t reported = log.Count();
    ASSERT_GT(reported, 0u);
    // Loading the assemblies binds the scripts read before them; a script
    // already bound to its class is neither rebuilt nor reported again.
    RebindLoadedScripts();
    EXPECT_EQ(reported, log.Count());
    EXPECT_EQ(nullptr, script->GetMethod(kScriptLateUpdate));
    DestroySingleObject(script);
}

TEST(MonoScript, DerivedMethodHidesTheBaseMethod)
{
    MonoScript* script = Bound("DerivedUpdater");
    ASSERT_NE(nullptr, script->GetMethod(kScriptUpdate));
    // Base and derived methods share the name Update, so the declaring class is compared.
    EXPECT_EQ(TestClass("DerivedUpdater"), mono_method_get_class(script->GetMethod(kScriptUpdate)));
    DestroySingleObject(script);
}

TEST(MonoScript, ManagerFindsScriptsAndDropsDestroyedOnes)
{
    MonoManager* manager = MonoManagerInstance();
    MonoScript* script = CreateMonoScriptForClass(TestClass("Receiver"));
    // The name comes back without its extension, whereas Bound passes "ScriptingTestGame.dll".
    EXPECT_EQ("ScriptingTestGame", script->GetAssemblyName());
    EXPECT_EQ("OrdelTests.Receiver", GetScriptFullClassName(*script));
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, script->GetScriptType());
    EXPECT_EQ(script, manager->FindScriptForClass(TestClass("Receiver")));
    EXPECT_EQ(script, manager->FindScriptByClassName("Receiver"));
    // Taken while the script is still listed, so destroying it must lower the count by exactly
    // one.
    const size_t before = manager->GetScripts().size();
    DestroySingleObject(script);
    // Not this one (the fixture keeps a script of its own for the class).
    EXPECT_NE(script, manager->FindScriptByClassName("Receiver"));
    EXPECT_EQ(before - 1, manager->GetScripts().size());
}

TEST(MonoScript, RecordRoundTripsAndBindsOnRead)
{
    MonoScript* script = Bound("Lifecycle");
    script->SetExecutionOrder(-5);
    std::vector<UInt8> bytes = WriteObjectBytes(*script);
    MonoScript* copy = AllocateRuntimeInstanceID(NewObject<MonoScript>());
    // The reader returns how many bytes it consumed; equality with the size shows that nothing of
    // the record was left over.
    EXPECT_EQ(bytes.size(), ReadObjectBytes(*copy, bytes));
    EXPECT_EQ(-5, copy->GetExecutionOrder());
    EXPECT_EQ("Lifecycle", copy->GetScriptClassName());
    EXPECT_EQ("OrdelTests", copy->GetNameSpace());
    // No RebuildFromNames was called on the copy, so the class can only come from the read itself.
    EXPECT_EQ(TestClass("Lifecycle"), copy->GetClass());
    DestroySingleObject(copy);
    DestroySingleObject(script);
}
