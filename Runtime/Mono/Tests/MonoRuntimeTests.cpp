#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/Tests/MonoTestSupport.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/NativeCallWrappers.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

// The runtime cannot be started twice in one process: every test process
// starts it once, loads the engine and test game assemblies, and shuts it
// down after the last test.

namespace
{
const std::string kDataFolder = MONO_TEST_DATA;
const std::string kManagedFolder = kDataFolder + "/Managed";

std::atomic<int> gNativeAddCalls(0);
}

std::vector<std::string> gLoadMessages;

namespace
{

int NativeAdd(int a, int b)
{
    ++gNativeAddCalls;
    return a + b;
}

int NativeEarly()
{
    return 7;
}

int NativeRoundTrip(int value)
{
    return value + 1;
}

int NativeGuarded()
{
    return 11;
}

int NativePlain()
{
    return 12;
}

void Raise(int which, MonoString* text)
{
    // Converted before the raise: a raise runs no native destructors.
    char buffer[8192];
    snprintf(buffer, sizeof(buffer), "%s", ScriptingStringToString(text).c_str());
    switch (which)
    {
        case 0: RaiseNullException();
        case 1: RaiseNullExceptionFormatted("%s", buffer);
        case 2: RaiseOutOfRangeException("%s", buffer);
        case 3: RaiseSecurityException("%s", buffer);
        case 4: RaiseSystemException("ArgumentException", "%s", buffer);
        case 5: RaiseCorlibException("System.IO", "IOException", "%s", buffer);
        case 6: RaiseOrdelException("Tag: %s is not defined!", buffer);
        case 7: RaiseSystemException("NoSuchException", "%s", buffer);
        default: break;
    }
}

// Registered before the runtime starts: kept and registered by the start-up.
const ScriptingInternalCall kEarlyCalls[] = {
    {"OrdelTests.Calls::NativeEarly", (const void*)&NativeEarly},
};
// Registered after the start-up: registered at once.
const ScriptingInternalCall kTestCalls[] = {
    {"OrdelTests.Calls::NativeAdd", (const void*)&NativeAdd},
    {"OrdelTests.Calls::Raise", (const void*)&Raise},
    {"OrdelTests.Calls::NativeRoundTrip", (const void*)&NativeRoundTrip},
    {"OrdelTests.Guarded::NativeGuarded", (const void*)&NativeGuarded},
    {"OrdelTests.Plain::NativePlain", (const void*)&NativePlain},
};

class ScriptingRuntimeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterScriptingAotModules(NULL, 0);
        RegisterInternalCallTable(kEarlyCalls, 1);
        ASSERT_TRUE(InitializeScriptingRuntime({kManagedFolder}, kManagedFolder));
        RegisterInternalCallTable(kTestCalls, sizeof(kTestCalls) / sizeof(kTestCalls[0]));

        // The script manager loads the assemblies named by its record from
        // the data folder, as when the first data file's managers load.
        RegisterAllClasses();
        MonoManager::ClassRegistrar();
        InitializeAllClasses();
        InstallScriptingObjectHooks();
        SetBaseFolder(kDataFolder);
        {
            LogCapture capture;
            MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
            ASSERT_NE(nullptr, manager);
            manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "MonoTestGame.dll"});
            manager->PostLoad(kPostLoadFromFile);
            gLoadMessages = capture.Messages();
        }
    }

    void TearDown() override
    {
        CleanupScriptingRuntime();
        EXPECT_FALSE(IsScriptingRuntimeRunning());
    }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ScriptingRuntimeEnvironment);

MonoClass* TestClass(const char* name)
{
    MonoClass* klass = GetMonoScriptAssemblies().FindClass("OrdelTests", name);
    EXPECT_NE(klass, nullptr) << name;
    return klass;
}

MonoMethod* TestMethod(const char* className, const char* methodName)
{
    MonoClass* klass = TestClass(className);
    return klass != NULL ? mono_class_get_method_from_name(klass, methodName, -1) : NULL;
}

std::string StringResult(MonoObject* result)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(result));
}

MonoObject* NewReceiver()
{
    MonoObject* receiver = mono_object_new(mono_domain_get(), TestClass("Receiver"));
    mono_runtime_object_init(receiver);
    return receiver;
}

std::string ReceiverLast(MonoObject* receiver)
{
    MonoClassField* field = mono_class_get_field_from_name(TestClass("ReceiverBase"), "last");
    MonoString* value = NULL;
    mono_field_get_value(receiver, field, &value);
    return ScriptingStringToString(value);
}

// Captures exceptions logged by LogScriptException, which go straight to the
// log's printing step and its callback.
struct ExceptionLog
{
    struct Entry
    {
        std::string message;
        std::string stackTrace;
        int type;
    };

    ExceptionLog() { Current() = this; SetLogCallback(&Callback, false); }
    ~ExceptionLog() { SetLogCallback(NULL, false); Current() = NULL; }

    static ExceptionLog*& Current()
    {
        static ExceptionLog* current = NULL;
        return current;
    }
    static void Callback(const std::string& condition, const std::string& stackTrace, int type)
    {
        if (Current() != NULL)
            Current()->entries.push_back(Entry{condition, stackTrace, type});
    }

    std::vector<Entry> entries;
};
}

TEST(MonoRuntime, RootDomainAndAssembliesAreLoaded)
{
    EXPECT_TRUE(IsScriptingRuntimeRunning());
    EXPECT_STREQ("Ordel Root Domain", mono_domain_get_friendly_name(mono_get_root_domain()));

    const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    ASSERT_EQ(3, assemblies.GetImageCount());
    EXPECT_NE(nullptr, assemblies.GetImage(0));
    EXPECT_EQ(nullptr, assemblies.GetImage(1)) << "index 1 is never loaded";
    EXPECT_NE(nullptr, assemblies.GetImage(2));
    EXPECT_EQ(2, assemblies.GetAssemblyIndexFromImage(assemblies.GetImage(2)));
    EXPECT_EQ(-1, assemblies.GetAssemblyIndexFromImage(mono_get_corlib()));
    EXPECT_STREQ("OrdelEngine", mono_image_get_name(assemblies.GetEngineImage()));
}

TEST(MonoRuntime, StaticMethodIsCalled)
{
    int a = 2, b = 40;
    void* arguments[] = {&a, &b};
    MonoObject* result = CallStaticMethodLogged(TestMethod("Calls", "Add"), arguments);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(42, *static_cast<int*>(mono_object_unbox(result)));

    MonoString* text = CreateScriptingString("round trip");
    void* echoArguments[] = {text};
    EXPECT_EQ("round trip", StringResult(CallStaticMethodByName(TestClass("Calls"), "Echo", echoArguments)));
}

TEST(MonoRuntime, FloatExpressionsEvaluateInDoublePrecision)
{
    float big = 16777216.0f, one = 1.0f;
    void* arguments[] = {&big, &one};
    MonoObject* result = CallStaticMethodLogged(TestMethod("Calls", "FloatSum"), arguments);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(1.0f, *static_cast<float*>(mono_object_unbox(result)));
}

TEST(MonoRuntime, ObjectHeaderOffsetsComeFromTheRuntime)
{
    const ManagedObjectHeaderLayout& layout = GetManagedObjectHeaderLayout();
    ASSERT_NE(nullptr, layout.objectClass);
    // After the runtime's two-word object header, in declaration order.
    EXPECT_EQ((int)(2 * sizeof(void*)), layout.instanceIDOffset);
    EXPECT_EQ((int)(3 * sizeof(void*)), layout.cachedPtrOffset);

    MonoObject* script = mono_object_new(mono_domain_get(), TestClass("Script"));
    int nativeObject = 0;
    SetScriptingObjectHeader(script, -1234, &nativeObject);
    EXPECT_TRUE(IsManagedEngineObject(script));
    EXPECT_EQ(-1234, GetScriptingObjectInstanceID(script));
    EXPECT_EQ(&nativeObject, GetScriptingObjectCachedPtr(script));

    void* arguments[] = {script};
    MonoObject* result = CallStaticMethodLogged(TestMethod("Calls", "ReadInstanceID"), arguments);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(-1234, *static_cast<int*>(mono_object_unbox(result))) << "managed code reads the field native code wrote";
    // Asked again, the answers come from the engine's own record of classes.
    const std::pair<MonoObject*, bool> objects[] = {
        {script, true}, {NewReceiver(), false}, {(MonoObject*)mono_string_new(mono_domain_get(), "text"), false}};
    for (int round = 0; round < 2; ++round)
        for (const auto& object : objects)
            EXPECT_EQ(object.second, IsManagedEngineObject(object.first)) << round;
}

TEST(MonoRuntime, InternalCallsRegisteredByNameAreReached)
{
    const int before = gNativeAddCalls;
    int a = 20, b = 22;
    void* arguments[] = {&a, &b};
    MonoObject* result = CallStaticMethodLogged(TestMethod("Calls", "CallNative"), arguments);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(42, *static_cast<int*>(mono_object_unbox(result)));
    EXPECT_EQ(before + 1, gNativeAddCalls);

    result = CallStaticMethodLogged(TestMethod("Calls", "CallNativeEarly"), NULL);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(7, *static_cast<int*>(mono_object_unbox(result))) << "a table registered before start-up";
}

TEST(MonoRuntime, ExceptionInManagedCodeIsLoggedAndNotPropagated)
{
    ExceptionLog log;
    MonoString* text = CreateScriptingString("boom");
    void* arguments[] = {text};
    MonoObject* exception = reinterpret_cast<MonoObject*>(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, InvokeStaticMethodLogged(TestMethod("Calls", "Throw"), arguments, &exception));
    const std::string printed = testing::internal::GetCapturedStdout();
    // The symbol files give the frame's source file and line.
    EXPECT_NE(std::string::npos, printed.find("Tests/Managed/MonoTestGame.cs Line: ")) << printed;
    ASSERT_NE(nullptr, exception);
    EXPECT_STREQ("InvalidOperationException", mono_class_get_name(mono_object_get_class(exception)));

    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ("InvalidOperationException: boom", log.entries[0].message);
    EXPECT_EQ(LogType_Exception, log.entries[0].type);
    // The source is named from the tree's root, the same on every machine.
    EXPECT_EQ(0u, log.entries[0].stackTrace.find("OrdelTests.Calls.Throw (System.String message) (at ./Runtime/Mono/Tests/"))
        << log.entries[0].stackTrace;
    EXPECT_NE(std::string::npos, log.entries[0].stackTrace.find("MonoTestGame.cs:")) << log.entries[0].stackTrace;
}

TEST(MonoRuntime, NestedExceptionLogsTheInnermostDescription)
{
    ExceptionLog log;
    void* arguments[] = {CreateScriptingString("inner text"), CreateScriptingString("outer text")};
    EXPECT_EQ(nullptr, CallStaticMethodLogged(TestMethod("Calls", "ThrowNested"), arguments));
    ASSERT_EQ(1u, log.entries.size());
    EXPECT_EQ("ArgumentException: inner text", log.entries[0].message);
    EXPECT_NE(std::string::npos, log.entries[0].stackTrace.find("Rethrow as InvalidOperationException: outer text"))
        << log.entries[0].stackTrace;
}

struct RaiseCase
{
    int which;
    const char* text;
    const char* expected;
};

class MonoRaise : public ::testing::TestWithParam<RaiseCase>
{
};

TEST_P(MonoRaise, ReachesTheManagedHandler)
{
    const RaiseCase& c = GetParam();
    int which = c.which;
    void* arguments[] = {&which, CreateScriptingString(c.text)};
    EXPECT_EQ(c.expected, StringResult(CallStaticMethodLogged(TestMethod("Calls", "CatchRaise"), arguments)));
}

INSTANTIATE_TEST_SUITE_P(Raisers, MonoRaise, ::testing::Values(
    RaiseCase{0, "ignored", "System.NullReferenceException|"},
    RaiseCase{1, "(null)", "System.NullReferenceException|(null)"},
    RaiseCase{2, "Index out of bounds.", "System.IndexOutOfRangeException|Index out of bounds."},
    RaiseCase{3, "No valid crossdomain policy available to allow access",
              "System.Security.SecurityException|No valid crossdomain policy available to allow access"},
    RaiseCase{4, "bad argument", "System.ArgumentException|bad argument"},
    RaiseCase{5, "io", "System.IO.IOException|io"},
    RaiseCase{6, "Enemy", "OrdelEngine.OrdelException|Tag: Enemy is not defined!"},
    RaiseCase{7, "unknown class", "System.Exception|unknown class"}));

TEST(MonoRaiseMessage, IsCutTo5119BytesAtACharacterBoundary)
{
    int which = 6;
    std::string longText(6000, 'x');
    void* arguments[] = {&which, CreateScriptingStringFromStd(longText)};
    std::string result = StringResult(CallStaticMethodLogged(TestMethod("Calls", "CatchRaise"), arguments));
    const std::string prefix = "OrdelEngine.OrdelException|";
    ASSERT_EQ(0u, result.find(prefix));
    EXPECT_EQ(5119u, result.size() - prefix.size());

    // "Tag: " is 5 bytes and 5114 = 3 * 1704 + 2: the cut falls inside the
    // 1705th three-byte character.
    std::string wide;
    for (int i = 0; i < 1800; ++i)
        wide += "\xE2\x82\xAC";
    arguments[1] = CreateScriptingStringFromStd(wide);
    result = StringResult(CallStaticMethodLogged(TestMethod("Calls", "CatchRaise"), arguments));
    ASSERT_EQ(0u, result.find(prefix));
    EXPECT_EQ(5u + 1704u * 3u, result.size() - prefix.size()) << "the cut character is dropped, not sent broken";
}

TEST(MonoStrings, ConvertBothWays)
{
    struct Case
    {
        std::string text;
    };
    const Case cases[] = {
        {""},
        {"plain"},
        {std::string(256, 'a')},      // stack path
        {std::string(257, 'b')},      // runtime conversion
        {"h\xC3\xA9llo"},             // short, not ASCII
        {"\xE6\x97\xA5\xE6\x9C\xAC"}, // CJK
        {"\xF0\x9F\x99\x82"},         // outside the basic plane
    };
    for (const Case& c : cases)
    {
        MonoString* managed = CreateScriptingStringFromStd(c.text);
        ASSERT_NE(nullptr, managed);
        EXPECT_EQ(c.text, ScriptingStringToString(managed)) << c.text;
    }
    EXPECT_EQ("", ScriptingStringToString(NULL));
}

// Halves of surrogate pairs on their own (a message quoting a damaged file)
// keep the rest of the text.
TEST(MonoStrings, ALoneSurrogateBecomesTheReplacementCharacter)
{
    struct Case
    {
        std::vector<mono_unichar2> text;
        std::string utf8;
    };
    const Case cases[] = {
        {{'a', 0xD800, 'b'}, "a\xEF\xBF\xBD" "b"},
        {{0xDC00}, "\xEF\xBF\xBD"},
        {{'x', 0xD83D}, "x\xEF\xBF\xBD"},
        {{0xD83D, 0xDE42, 0xDE42, 0xE9}, "\xF0\x9F\x99\x82\xEF\xBF\xBD\xC3\xA9"},
    };
    for (const Case& c : cases)
    {
        MonoString* managed = mono_string_new_utf16(mono_domain_get(), c.text.data(), int(c.text.size()));
        ASSERT_NE(nullptr, managed);
        EXPECT_EQ(c.utf8, ScriptingStringToString(managed));
    }
}

TEST(MonoStrings, RejectedTextBecomesEmptyNotNull)
{
    const char* rejected[] = {"\xFF\xFE", "ab\xC3", NULL};
    for (const char* text : rejected)
    {
        MonoString* managed = CreateScriptingStringSafe(text);
        ASSERT_NE(nullptr, managed);
        EXPECT_EQ(0, mono_string_length(managed));
    }
}

TEST(MonoArrays, CreateAndMeasure)
{
    MonoArray* strings = CreateScriptingStringArray({"a", "b\xC3\xA9", ""});
    ASSERT_EQ(3, GetScriptingArrayLength(strings));
    EXPECT_EQ("b\xC3\xA9", ScriptingStringToString(mono_array_get(strings, MonoString*, 1)));
    EXPECT_EQ(0, GetScriptingArrayLengthOrZero(NULL));

    MonoObject* objects[] = {NewReceiver(), NULL, NewReceiver()};
    MonoArray* array = CreateScriptingObjectArray(objects, 3, TestClass("Receiver"));
    ASSERT_EQ(3, GetScriptingArrayLength(array));
    EXPECT_EQ(objects[0], mono_array_get(array, MonoObject*, 0));
    EXPECT_EQ(nullptr, mono_array_get(array, MonoObject*, 1));
    EXPECT_EQ(nullptr, CreateScriptingArray(TestClass("Receiver"), -1));
}

TEST(MonoLookups, EngineClassesAndMethodsReportWhatIsMissing)
{
    const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    LogCapture log;
    EXPECT_NE(nullptr, assemblies.GetEngineClass("OrdelException"));
    EXPECT_EQ(nullptr, assemblies.GetEngineClass("DetailPrototype", true));
    EXPECT_EQ(0u, log.Size()) << "a missing optional class is silent";

    EXPECT_EQ(nullptr, assemblies.GetEngineClass("NoSuchClass"));
    EXPECT_TRUE(log.Contains("Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!"));

    EXPECT_NE(nullptr, assemblies.GetEngineMethod("SetupCoroutine", "InvokeMember"));
    EXPECT_EQ(nullptr, assemblies.FindEngineMethod("Terrain", "CullAllTerrains"));
    EXPECT_EQ(1u, log.Size());
    EXPECT_EQ(nullptr, assemblies.GetEngineMethod("StackTraceUtility", "NoSuchMethod"));
    EXPECT_TRUE(log.Contains("Mono Class StackTraceUtility and method NoSuchMethod couldn't be found! This might lead to random crashes later on!"));

    EXPECT_NE(nullptr, FindSystemClass("System", "String"));
    EXPECT_EQ(nullptr, FindSystemClass("System", "NoSuchType"));
    EXPECT_NE(nullptr, FindClassInAnyAssembly("OrdelTests", "Receiver"));
    EXPECT_NE(nullptr, assemblies.FindClassInAssembly("MonoTestGame.dll", "OrdelTests", "Receiver"));
    EXPECT_NE(nullptr, assemblies.FindClassInAssembly("mscorlib", "System", "String")) << "by display name";
    EXPECT_EQ(nullptr, assemblies.FindClassInAssembly("NotLoaded", "System", "String"));
    EXPECT_NE(nullptr, FindMethodInEngineNamespaces("StackTraceUtility", "PostprocessStacktrace"));
}

TEST(MonoLookups, CallsByNameReportMissingMethods)
{
    LogCapture log;
    EXPECT_EQ(nullptr, CallStaticMethodByName(TestClass("Calls"), "Missing", NULL));
    EXPECT_TRUE(log.Contains("Couldn't call method Missing in class Calls because it wasn't found."));
    EXPECT_EQ(nullptr, CallEngineStaticMethod("StackTraceUtility", "Missing", NULL));
    EXPECT_TRUE(log.Contains("Couldn't call method Missing because the method Missing couldn't be found."));
}

TEST(MonoThunks, MadeForReferenceSignaturesOfPlainClassesOnly)
{
    struct Case
    {
        const char* className;
        const char* method;
        bool thunk;
    };
    const Case cases[] = {
        {"Thunked", "Step", true},
        {"Thunked", "Join", true},
        {"Thunked", "Same", true},
        {"Thunked", "MoveOn", true},
        {"Thunked", "Count", false},      // an int result would need boxing
        {"Thunked", "TakeInt", false},    // a value parameter
        {"Thunked", "Static", false},
        {"ValueThing", "Step", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.thunk, ScriptingMethod(TestMethod(c.className, c.method)).HasThunk()) << c.className << "." << c.method;
    MonoClass* closed = mono_class_get_parent(TestClass("ClosedGeneric"));
    EXPECT_FALSE(ScriptingMethod(mono_class_get_method_from_name(closed, "Step", 0)).HasThunk()) << "a generic instance";
    EXPECT_FALSE(ScriptingMethod(NULL).HasThunk());
    EXPECT_EQ(&GetScriptingMethod(TestMethod("Thunked", "Step")), &GetScriptingMethod(TestMethod("Thunked", "Step")));
}

TEST(MonoThunks, AThunkMadeLaterServesTheCallsAfterIt)
{
    MonoObject* thunked = mono_object_new(mono_domain_get(), TestClass("Thunked"));
    mono_runtime_object_init(thunked);
    MonoObject* exception = NULL;
    ScriptingMethod step(TestMethod("Thunked", "Step"), ScriptingMethod::kThunkLater);
    const ScriptingMethod count(TestMethod("Thunked", "Count"));
    EXPECT_FALSE(step.HasThunk());
    step.Call(thunked, &exception);
    step.MakeThunk();
    ASSERT_TRUE(step.HasThunk());
    step.Call(thunked, &exception);
    step.MakeThunk();
    step.Call(thunked, &exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_EQ(3, *static_cast<int*>(mono_object_unbox(count.Call(thunked, &exception))));
    // A method that can have none stays on the generic invoke.
    ScriptingMethod later(TestMethod("Thunked", "Count"), ScriptingMethod::kThunkLater);
    later.MakeThunk();
    EXPECT_FALSE(later.HasThunk());
    EXPECT_EQ(3, *static_cast<int*>(mono_object_unbox(later.Call(thunked, &exception))));
}

TEST(MonoThunks, CallsGiveResultsAndHandExceptionsBack)
{
    MonoObject* thunked = mono_object_new(mono_domain_get(), TestClass("Thunked"));
    mono_runtime_object_init(thunked);
    MonoObject* exception = NULL;
    const ScriptingMethod step(TestMethod("Thunked", "Step"));
    EXPECT_EQ(nullptr, step.Call(thunked, &exception));
    EXPECT_EQ(nullptr, exception);
    // Without a thunk the generic invoke boxes the result.
    MonoObject* count = ScriptingMethod(TestMethod("Thunked", "Count")).Call(thunked, &exception);
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(1, *static_cast<int*>(mono_object_unbox(count)));

    MonoObject* joined = ScriptingMethod(TestMethod("Thunked", "Join"))
                             .Call(thunked, (MonoObject*)CreateScriptingString("a"), (MonoObject*)CreateScriptingString("b"), &exception);
    EXPECT_EQ("ab", ScriptingStringToString(reinterpret_cast<MonoString*>(joined)));
    EXPECT_EQ(thunked, ScriptingMethod(TestMethod("Thunked", "Same")).Call(thunked, thunked, NULL, &exception));

    const ScriptingMethod moveOn(TestMethod("Thunked", "MoveOn"));
    EXPECT_TRUE(moveOn.CallBool(thunked, &exception));
    EXPECT_FALSE(moveOn.CallBool(thunked, &exception));
    EXPECT_EQ(nullptr, exception);

    struct Throwing
    {
        const char* method;
        bool boolean;
        const char* message;
    };
    for (const Throwing& t : {Throwing{"Boom", false, "thunk failed"}, Throwing{"BoomBool", true, "bool thunk failed"}})
    {
        const ScriptingMethod method(TestMethod("Thunked", t.method));
        ASSERT_TRUE(method.HasThunk()) << t.method;
        if (t.boolean)
            EXPECT_FALSE(method.CallBool(thunked, &exception));
        else
            EXPECT_EQ(nullptr, method.Call(thunked, &exception));
        ASSERT_NE(nullptr, exception) << t.method;
        ExceptionLog log;
        LogScriptException(exception, 9, "");
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ(std::string("InvalidOperationException: ") + t.message, log.entries[0].message);
    }
}

TEST(MonoInvoke, ArgumentIsPassedByParameterKind)
{
    struct Case
    {
        const char* method;
        MonoObject* (*argument)();
        const char* expected;
    };
    static int intValue = 5;
    static float floatValue = 2.5f;
    const Case cases[] = {
        {"NoArgs", [] { return (MonoObject*)NULL; }, "NoArgs"},
        {"TakeInt", [] { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &intValue); }, "TakeInt 5"},
        {"TakeFloat", [] { return mono_value_box(mono_domain_get(), mono_get_single_class(), &floatValue); }, "TakeFloat 2.5"},
        // Numbers convert between int, float and double.
        {"TakeFloat", [] { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &intValue); }, "TakeFloat 5"},
        {"TakeString", [] { return (MonoObject*)CreateScriptingString("text"); }, "TakeString text"},
        {"TakeObject", [] { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &intValue); }, "TakeObject 5"},
        {"TakeBase", [] { return NewReceiver(); }, "TakeBase Receiver"},
        {"TakePair", [] {
             MonoClass* pairClass = GetMonoScriptAssemblies().FindClass("OrdelTests", "Pair");
             int pair[2] = {3, 4};
             return mono_value_box(mono_domain_get(), pairClass, pair);
         }, "TakePair 7"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        MonoObject* receiver = NewReceiver();
        MonoMethod* method = TestMethod("Receiver", c.method);
        InvokeMethodWithArgument(NULL, receiver, method, c.argument());
        EXPECT_EQ(c.expected, ReceiverLast(receiver)) << c.method;
        EXPECT_EQ(0u, log.Size()) << c.method;
    }
}

TEST(MonoInvoke, StaticMethodsUseTheClass)
{
    float value = 1.5f;
    InvokeMethodWithArgument(TestClass("Calls"), NULL, TestMethod("Calls", "StaticTakeFloat"),
                             mono_value_box(mono_domain_get(), mono_get_single_class(), &value));
    MonoClassField* field = mono_class_get_field_from_name(TestClass("Calls"), "lastStatic");
    MonoString* last = NULL;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), TestClass("Calls")), field, &last);
    EXPECT_EQ("StaticTakeFloat 1.5", ScriptingStringToString(last));

    int intValue = 3;
    InvokeMethodWithArgument(TestClass("Calls"), NULL, TestMethod("Calls", "StaticTakeFloat"),
                             mono_value_box(mono_domain_get(), mono_get_int32_class(), &intValue));
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), TestClass("Calls")), field, &last);
    EXPECT_EQ("StaticTakeFloat 3", ScriptingStringToString(last)) << "an int for a float parameter";

    // A string fits no float: the static reflection call refuses it, and
    // what it throws is logged.
    ExceptionLog exceptions;
    InvokeMethodWithArgument(TestClass("Calls"), NULL, TestMethod("Calls", "StaticTakeFloat"), (MonoObject*)CreateScriptingString("2.5"));
    EXPECT_EQ(1u, exceptions.entries.size());
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), TestClass("Calls")), field, &last);
    EXPECT_EQ("StaticTakeFloat 3", ScriptingStringToString(last));
}

TEST(MonoInvoke, RefusalsAreReportedWithTheContext)
{
    LogCapture log;
    MonoObject* receiver = NewReceiver();
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, receiver, NULL, NULL, 77));
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, NULL, TestMethod("Receiver", "NoArgs"), NULL, 77));
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, NULL, TestMethod("Receiver", "StaticNoArgs"), NULL, 77));
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, receiver, TestMethod("Receiver", "TakeTwo"), NULL, 77));
    int one = 1;
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, receiver, TestMethod("Receiver", "TakeTwo"),
                                                mono_value_box(mono_domain_get(), mono_get_int32_class(), &one), 77));
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, receiver, TestMethod("Receiver", "TakeInt"), NULL, 77));

    const std::vector<std::string> expected = {
        "Failed to call function because it was null",
        "Failed to call function NoArgs because the instance was null",
        "Failed to call function StaticNoArgs because the class was null",
        "Failed to call function TakeTwo of class Receiver\nCalling function TakeTwo with no parameters but the function requires 2.",
        "Failed to call function TakeTwo of class Receiver\nCalling function TakeTwo with 1 parameter but the function requires 2.",
        "Failed to call function TakeInt of class Receiver\nCalling function TakeInt with no parameters but the function requires 1.",
    };
    EXPECT_EQ(expected, log.Messages());
    for (const LogEntry& entry : log.Entries())
    {
        EXPECT_EQ(77, entry.instanceID);
        EXPECT_TRUE(entry.mode & kError);
    }
    EXPECT_EQ("", ReceiverLast(receiver)) << "nothing was invoked";
}

TEST(MonoInvoke, ExceptionIsLoggedWithTheInstancesID)
{
    ExceptionLog exceptions;
    MonoObject* script = mono_object_new(mono_domain_get(), TestClass("Script"));
    SetScriptingObjectHeader(script, 4242, NULL);
    EXPECT_EQ(nullptr, InvokeMethodWithArgument(NULL, script, TestMethod("Script", "Fail"), NULL, 1));
    ASSERT_EQ(1u, exceptions.entries.size());
    EXPECT_EQ("InvalidOperationException: script failed", exceptions.entries[0].message);
}

TEST(MonoInvoke, CallMethodByNameSearchesBaseClasses)
{
    MonoObject* receiver = NewReceiver();
    CallMethodByName(receiver, "BaseMethod", NULL);
    EXPECT_EQ("BaseMethod", ReceiverLast(receiver));

    LogCapture log;
    CallMethodByName(receiver, "StaticNoArgs", NULL, 5);
    CallMethodByName(NULL, "NoArgs", NULL, 5);
    const std::vector<std::string> expected = {
        "Failed to call function because it was null",
        "Failed to call function NoArgs because the instance was null",
    };
    EXPECT_EQ(expected, log.Messages());
}

TEST(MonoAssemblies, NamesMustBePlainFileNames)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"Assembly-CSharp.dll", true}, {"Game.dll", true}, {"", false}, {"..", false},
        {"../Game.dll", false}, {"sub/Game.dll", false}, {"sub\\Game.dll", false},
        {"/etc/Game.dll", false}, {"Game..dll", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.plain, MonoScriptAssemblies::IsPlainAssemblyName(c.name)) << c.name;
    EXPECT_EQ("Managed/Game.dll", MonoScriptAssemblies::GetAssemblyPath("Game.dll"));
}

TEST(MonoAssemblies, RefusedNamesAreNeverLoaded)
{
    LogCapture log;
    MonoScriptAssemblies assemblies;
    assemblies.SetAssemblyNames({"../Managed/OrdelEngine.dll", "x", "../TestData/Managed/MonoTestGame.dll"});
    std::vector<bool> bits = assemblies.ComputeLoadBits(kDataFolder);
    EXPECT_EQ(std::vector<bool>({false, false, false}), bits);

    // Even when told to load them.
    EXPECT_FALSE(assemblies.LoadAssemblies({true, false, true}, kDataFolder, 9));
    EXPECT_EQ(nullptr, assemblies.GetImage(0));
    EXPECT_EQ(nullptr, assemblies.GetImage(2));
    EXPECT_TRUE(log.Contains("Script assembly name \"../Managed/OrdelEngine.dll\" is not a plain file name inside Managed; it is not loaded."));
    EXPECT_TRUE(log.Contains("Loading script assembly \"Managed/../Managed/OrdelEngine.dll\" failed!"));
}

class MonoAssemblyFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ordel-mono-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        ASSERT_EQ(0, mkdir((m_Folder + "/Managed").c_str(), 0755));
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_Folder + "'";
        EXPECT_EQ(0, system(command.c_str()));
    }
    void Write(const std::string& name, const std::string& data)
    {
        std::ofstream file((m_Folder + "/Managed/" + name).c_str(), std::ios::binary);
        file << data;
    }
    std::string m_Folder;
};

TEST_F(MonoAssemblyFiles, MissingGameAssemblyIsNamedAndSkipped)
{
    LogCapture log;
    MonoScriptAssemblies assemblies;
    assemblies.SetAssemblyNames({"Engine.dll", "Unused.dll", "Game.dll"});
    Write("Unused.dll", "whatever");
    EXPECT_EQ(std::vector<bool>({true, false, false}), assemblies.ComputeLoadBits(m_Folder));
    EXPECT_EQ((std::vector<std::string>{"Script assembly \"Managed/Game.dll\" is missing; its scripts will not run."}),
              log.Messages());
}

TEST_F(MonoAssemblyFiles, MissingEngineAssemblyIsReportedAndLoadingGoesOn)
{
    LogCapture log;
    MonoScriptAssemblies assemblies;
    assemblies.SetAssemblyNames({"Engine.dll"});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(assemblies.LoadAssemblies(assemblies.ComputeLoadBits(m_Folder), m_Folder, 3));
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "a failed read prints nothing";
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Loading script assembly \"Managed/Engine.dll\" failed!", log.Entries()[0].message);
    EXPECT_EQ(68, log.Entries()[0].mode);
    EXPECT_EQ(3, log.Entries()[0].instanceID);
    EXPECT_EQ(nullptr, assemblies.GetEngineImage());
}

TEST_F(MonoAssemblyFiles, DamagedAssembliesAreRefusedBeforeTheRuntimeSeesThem)
{
    // A copy of a real assembly with its metadata tables damaged (the type
    // row count set past its stream) made the runtime's image loader abort.
    std::string game;
    ASSERT_TRUE(ReadStringFromFile(&game, std::string(MONO_TEST_DATA) + "/Managed/MonoTestGame.dll"));
    const size_t tables = game.find("#~");
    ASSERT_NE(std::string::npos, tables);
    const size_t root = game.find("BSJB");
    uint32_t offset;
    memcpy(&offset, &game[tables - 8], 4);
    const uint32_t huge = 0x00FFFFFF;
    memcpy(&game[root + offset + 24 + 8], &huge, 4); // after the module and type-reference counts
    Write("Rows.dll", game);
    Write("Short.dll", std::string("MZ this is not an assembly\0\1\2", 30));
    ASSERT_EQ(0, mkfifo((m_Folder + "/Managed/Fifo.dll").c_str(), 0600));

    LogCapture log;
    MonoScriptAssemblies assemblies;
    assemblies.SetAssemblyNames({"Rows.dll", "Unused.dll", "Short.dll", "Fifo.dll"});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(assemblies.LoadAssemblies({true, false, true, true}, m_Folder));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, out.find("Loading ")) << "nothing reached the runtime: " << out;
    EXPECT_EQ(nullptr, assemblies.GetImage(0));
    EXPECT_EQ(nullptr, assemblies.GetImage(2));
    EXPECT_EQ(nullptr, assemblies.GetImage(3));
    EXPECT_TRUE(log.Contains("Script assembly \"Managed/Rows.dll\" was refused: the metadata tables run past their stream."));
    EXPECT_TRUE(log.Contains("Script assembly \"Managed/Short.dll\" was refused: the file is too short for an assembly."));
    EXPECT_TRUE(log.Contains("Script assembly \"Managed/Fifo.dll\" was refused: 'Managed/Fifo.dll' is not a regular file."));
    for (const char* name : {"Rows.dll", "Short.dll", "Fifo.dll"})
        EXPECT_TRUE(log.Contains(std::string("Loading script assembly \"Managed/") + name + "\" failed!")) << name;
}

TEST(MonoStackTraces, FileAndLineOfTheFirstUsableFrame)
{
    struct Case
    {
        const char* trace;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"", "", -1},
        {"Game.Update () (at Assets/Game.cs:12)\n", "Assets/Game.cs", 12},
        {"A () (at /usr/src/lib.cs:3)\nB () (at Assets/B.cs:40)\n", "Assets/B.cs", 40},
        {"A () (at /usr/src/lib.cs:3)\nB () (at /usr/src/other.cs:4)\n", "/usr/src/lib.cs", 3},
        {"A () (at /data/project/Game.cs:7)\nB () (at Assets/B.cs:40)\n", "/data/project/Game.cs", 7},
        {"A () (at Assets\\Win.cs:9)\n", "Assets/Win.cs", 9},
        {"A () (at nofile)\n", "", -1},
    };
    for (const Case& c : cases)
    {
        std::string file;
        int line = 0;
        ExtractFileAndLine(c.trace, "/data/project", &file, &line);
        EXPECT_EQ(c.file, file) << c.trace;
        EXPECT_EQ(c.line, line) << c.trace;
    }
}

TEST(MonoRuntime, PlatformAssembliesAreThoseInTheSearchFolders)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(PlatformAssemblyCallback((kManagedFolder + "/System.dll").c_str()));
    EXPECT_FALSE(PlatformAssemblyCallback("/usr/lib/mono/4.5/System.dll"));
    EXPECT_FALSE(PlatformAssemblyCallback((kManagedFolder + "/sub/System.dll").c_str()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Non platform assembly: /usr/lib/mono/4.5/System.dll (this message is harmless)\n"));
}

TEST(MonoHolders, NativeRecordGetsOnePinnedHolder)
{
    ScriptingNativeReference record;
    MonoObject* holder = NativeReferenceToScriptingObject(&record, TestClass("DerivedHolder"));
    ASSERT_NE(nullptr, holder);
    EXPECT_NE(0u, record.scriptingHandle);
    EXPECT_EQ(holder, NativeReferenceToScriptingObject(&record, TestClass("DerivedHolder")));
    // The first instance field is the base class's.
    const int offset = GetFirstInstanceFieldOffset(TestClass("DerivedHolder"));
    EXPECT_EQ(GetFirstInstanceFieldOffset(TestClass("Holder")), offset);
    EXPECT_EQ((void*)&record, *reinterpret_cast<void**>(reinterpret_cast<char*>(holder) + offset));
    // The pinned handle keeps the holder alive through a full collection.
    mono_gc_collect(mono_gc_max_generation());
    EXPECT_EQ(holder, GetScriptingHandleTarget(record.scriptingHandle));
    FreePinnedScriptingWrapper(&record);
    EXPECT_EQ(0u, record.scriptingHandle);

    int nativeRecord = 0;
    ScriptingNativeReference wrapper;
    wrapper.scriptingHandle = NewPinnedScriptingWrapper(&nativeRecord, TestClass("Holder"));
    MonoObject* target = GetScriptingHandleTarget(wrapper.scriptingHandle);
    ASSERT_NE(nullptr, target);
    MonoClassField* constructed = mono_class_get_field_from_name(TestClass("Holder"), "constructed");
    mono_bool ran = 0;
    mono_field_get_value(target, constructed, &ran);
    EXPECT_TRUE(ran) << "the parameterless constructor runs";
    EXPECT_EQ((void*)&nativeRecord, *reinterpret_cast<void**>(reinterpret_cast<char*>(target) + offset));
    FreePinnedScriptingWrapper(&wrapper);
    EXPECT_EQ(nullptr, *reinterpret_cast<void**>(reinterpret_cast<char*>(target) + offset));
    EXPECT_EQ(0u, wrapper.scriptingHandle);
}

TEST(MonoThreads, FourSlotsWithUseCounts)
{
    EXPECT_FALSE(DetachScriptingThread()) << "the main thread holds no slot";

    std::mutex lock;
    std::condition_variable changed;
    int attached = 0;
    bool release = false;
    std::vector<MonoThread*> results(5, NULL);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
    {
        threads.emplace_back([&, i] {
            results[i] = AttachScriptingThread(mono_get_root_domain());
            // Nested attach on the same thread keeps one slot.
            MonoThread* again = AttachScriptingThread(mono_get_root_domain());
            EXPECT_EQ(results[i], again);
            EXPECT_TRUE(DetachScriptingThread());
            std::unique_lock<std::mutex> guard(lock);
            ++attached;
            changed.notify_all();
            changed.wait(guard, [&] { return release; });
            guard.unlock();
            EXPECT_TRUE(DetachScriptingThread());
            EXPECT_FALSE(DetachScriptingThread());
        });
    }
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return attached == 4; });
    }
    std::thread fifth([&] { results[4] = AttachScriptingThread(mono_get_root_domain()); });
    fifth.join();
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
        changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(nullptr, results[i]) << i;
    EXPECT_EQ(nullptr, results[4]) << "a fifth thread finds no slot";

    // The slots are free again.
    MonoThread* later = NULL;
    std::thread another([&] {
        later = AttachScriptingThread(mono_get_root_domain());
        void* arguments[] = {CreateScriptingString("from a thread")};
        EXPECT_EQ("from a thread", StringResult(CallStaticMethodByName(TestClass("Calls"), "Echo", arguments)));
        EXPECT_TRUE(DetachScriptingThread());
    });
    another.join();
    EXPECT_NE(nullptr, later);
}

TEST(MonoTypes, MethodAndTypeHelpers)
{
    EXPECT_EQ(nullptr, GetMethodReturnClass(TestMethod("Receiver", "NoArgs")));
    EXPECT_EQ(mono_get_string_class(), GetMethodReturnClass(TestMethod("Calls", "Echo")));
    uint8_t yes = 1, no = 0;
    EXPECT_TRUE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &no)));
    EXPECT_FALSE(IsBoxedTrue(NULL));
    int one = 1;
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_int32_class(), &one)));

    MonoClass* receiver = TestClass("Receiver");
    MonoReflectionType* type = mono_type_get_object(mono_domain_get(), mono_class_get_type(receiver));
    EXPECT_EQ(receiver, ScriptingTypeToClass(type));
    EXPECT_EQ(nullptr, ScriptingTypeToClass(NULL));
    EXPECT_STREQ("Receiver", GetScriptingClassName(receiver));
    EXPECT_STREQ("OrdelTests", GetScriptingClassNamespace(receiver));
}

TEST(MonoRuntime, NativeCallWrappersCompiledAheadLeaveStaticConstructorsToTheFirstCall)
{
    MonoImage* game = mono_class_get_image(TestClass("Plain"));
    auto call = [](const char* className, const char* methodName) {
        MonoObject* result = CallStaticMethodLogged(TestMethod(className, methodName), NULL);
        return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
    };
    EXPECT_GT(CompileNativeCallWrappers(game), 0u);
    EXPECT_EQ(0u, CompileNativeCallWrappers(nullptr));
    // Compiling ran no static constructor; the first call still does, once.
    EXPECT_EQ(0, call("GuardedRuns", "Read"));
    EXPECT_EQ(12, call("Plain", "Call"));
    EXPECT_EQ(11, call("Guarded", "Call"));
    EXPECT_EQ(11, call("Guarded", "Call"));
    EXPECT_EQ(1, call("GuardedRuns", "Read"));
}

TEST(MonoRuntime, ClassMethodsCompiledAheadRunOnlyStaticConstructorsThatKeepToTheirOwnManagedState)
{
    const char* const names[] = {"AheadOwnStatics", "AheadNativeStatics", "AheadBorrowedStatics", "AheadThreadStatics"};
    const bool ranAhead[] = {true, false, false, false};
    // The table the constructor makes, read without running it.
    auto made = [](const char* className) {
        MonoClass* klass = TestClass(className);
        MonoObject* table = nullptr;
        mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass),
                                    mono_class_get_field_from_name(klass, "made"), &table);
        return table != nullptr;
    };
    // Compiled on a thread attached as the loading thread is.
    std::thread loading([&names] {
        AttachScriptingThread(mono_get_root_domain());
        for (const char* name : names)
            CompileClassMethods(TestClass(name));
        DetachScriptingThread();
    });
    loading.join();
    for (size_t i = 0; i < std::size(names); ++i)
    {
        EXPECT_EQ(ranAhead[i], made(names[i])) << names[i];
        // The first use runs a constructor that waited, and reads the table.
        ASSERT_NE(nullptr, CallStaticMethodLogged(TestMethod(names[i], "Made"), NULL)) << names[i];
        EXPECT_TRUE(made(names[i])) << names[i];
    }
}

TEST(MonoRuntime, ClassMethodsCompiledAheadTakeBasesAndFieldCollectionsOnceAndLeaveStaticConstructors)
{
    const int runsBefore = *static_cast<int*>(
        mono_object_unbox(CallStaticMethodLogged(TestMethod("GuardedRuns", "Read"), NULL)));
    // The derived class's method, its base's and the list of records the base
    // keeps: more than the two classes' own handful.
    EXPECT_GT(CompileClassMethods(TestClass("AheadDerived")), 10u);
    // Each class once: the base and its list are done.
    EXPECT_EQ(0u, CompileClassMethods(TestClass("AheadDerived")));
    EXPECT_EQ(0u, CompileClassMethods(TestClass("AheadGuarded")));
    EXPECT_EQ(0u, CompileClassMethods(nullptr));
    // Compiling ran no static constructor; the first use still does.
    EXPECT_EQ(runsBefore, *static_cast<int*>(
        mono_object_unbox(CallStaticMethodLogged(TestMethod("GuardedRuns", "Read"), NULL))));
    MonoObject* made = CallStaticMethodLogged(TestMethod("AheadGuarded", "Make"), NULL);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, *static_cast<int*>(mono_object_unbox(made)));
    EXPECT_EQ(runsBefore + 10, *static_cast<int*>(
        mono_object_unbox(CallStaticMethodLogged(TestMethod("GuardedRuns", "Read"), NULL))));
    // The compiled code runs as the scripts call it.
    MonoObject* derived = mono_object_new(mono_domain_get(), TestClass("AheadDerived"));
    mono_runtime_object_init(derived);
    MonoObject* exception = nullptr;
    MonoObject* twice = InvokeScriptingMethod(TestMethod("AheadDerived", "Twice"), derived, nullptr, &exception);
    ASSERT_EQ(nullptr, exception);
    EXPECT_EQ(2, *static_cast<int*>(mono_object_unbox(twice)));
}
