/*
 * Runs managed test cases inside a live script runtime, compares the text or value they return
 * with what the engine API should give, and checks the native state the calls reached. One world
 * serves the whole process: its start hook registers the internal calls and installs a preferences
 * file and a recording platform, its manager hook makes the managers the bindings use, and its
 * stop hook detaches preferences and platform. These objects are shared, so a change made by one
 * test is seen by later ones unless it is put back.
 */
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Export/ScriptNetwork.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/ScriptRandom.h"

#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Web/SHA1.h"
#include "Runtime/Web/WebStream.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GameCode/UserAuthorizationManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Shaders/TextAsset.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/tokentype.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <thread>

#include <cstdio>
#include <string>
#include <unistd.h>

// The runtime starts once per process: the environment registers the engine
// API's internal calls, starts the runtime, loads the engine assembly and the
// test scripts, and makes the managers the bindings reach.

namespace
{
const std::string kDataFolder = EXPORT_TEST_DATA;

// Exists to have an address to register. The start-up check must leave this name out while it
// reports its unregistered neighbour Missing.
int BoundElsewhere()
{
    return 11;
}

// Registered the way another module registers its calls.
const ScriptingInternalCall kOtherModuleCalls[] = {
    {"OrdelTests.Unbound::BoundElsewhere", (const void*)&BoundElsewhere},
};

// Preferences files of this test process's own: test processes running at
// the same time never share one.
const TempFolder& PreferencesFolder()
{
    // Made at the first call and kept until the process ends, so every caller gets the same
    // folder.
    static TempFolder folder;
    return folder;
}

std::string PreferencesFile()
{
    return PreferencesFolder() / "PlayerPrefsTest";
}

// The host's platform services, with the requests this host does not serve
// (movies, screenshots) recorded.
class RecordingPlatform : public ExportPlatformIPhone
{
public:
    // Holds the arguments of the latest movie request only; a new request replaces the whole
    // record.
    struct Movie
    {
        std::string path;
        ColorRGBA32 background;
        int controlMode = 0;
        int scalingMode = 0;
        bool isURL = false;
    };
    Movie lastMovie;
    std::string screenshotPath;
    // Starts outside the range 0 to 16 that the screenshot test expects, so a request that never
    // arrived cannot pass for a size of 0.
    int screenshotSuperSize = -1;

    void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                              bool isURL) override
    {
        // The braces fill the record in the order its fields are declared, so reordering the
        // fields means reordering this line too.
        lastMovie = Movie{path, background, controlMode, scalingMode, isURL};
    }
    void CaptureScreenshot(const std::string& path, int superSize) override
    {
        screenshotPath = path;
        screenshotSuperSize = superSize;
    }
};
// Installed by address, so it has to outlive the world; at file scope it stays valid until
// StopExportWorld takes it out.
RecordingPlatform gPlatform;

// Runs before the runtime starts, so the engine's calls are registered by the time the first
// managed method needs them.
void StartExportWorld()
{
    RegisterExportInternalCalls();
    // Removes a file left at this path before the store is pointed at it, so no earlier values are
    // read.
    std::remove(PreferencesFile().c_str());
    PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
    ProcessPlayerPrefs::SetFilePath(PreferencesFile());
    ExportPlatform::Install(&gPlatform);
}

// Makes the managers once for all tests. The network manager is not among them: the test that
// needs one makes and removes its own.
void MakeExportManagers(MonoManager&)
{
    // Another module's table, registered once the runtime runs.
    RegisterInternalCallTable(kOtherModuleCalls, 1);
    MakeGlobalManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MakeGlobalManager<InputManager>(ManagerContext::kInputManager);
    MakeGlobalManager<BuildSettings>(ManagerContext::kBuildSettings);
    MakeGlobalManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    MakeGlobalManager<QualitySettings>(ManagerContext::kQualitySettings);
    MakeGlobalManager<MasterServerInterface>(ManagerContext::kMasterServerInterface);
}

// The file is removed last, when neither the store nor the backend points at it any more.
void StopExportWorld()
{
    ProcessPlayerPrefs::SetFilePath(std::string());
    PlayerPrefs::SetBackend(nullptr);
    ExportPlatform::Install(nullptr);
    std::remove(PreferencesFile().c_str());
}

::testing::Environment* const gWorld =
    AddScriptingWorld({{kDataFolder, false, false},
                       ClassesOf<MonoManager, TimeManager, InputManager, BuildSettings, PlayerSettings, QualitySettings,
                                 TextAsset, NetworkView, MasterServerInterface, NetworkManager, MonoBehaviour, MonoScript>(),
                       &StartExportWorld,
                       {"OrdelEngine.dll", "Unused.dll", "ExportTestScripts.dll"},
                       &MakeExportManagers,
                       &StopExportWorld});

// 2 is the position of ExportTestScripts.dll in the assembly list given to gWorld; a change to
// that list has to be followed here and in EngineImage.
MonoImage* TestImage()
{
    return MonoManagerInstance()->GetImage(2);
}

MonoImage* EngineImage()
{
    return MonoManagerInstance()->GetImage(0);
}

// Runs OrdelTests.Cases.<name>; a thrown exception fails the test.
MonoObject* RunCase(const char* name, void** arguments = nullptr)
{
    return RunTestCase(mono_class_from_name(TestImage(), "OrdelTests", "Cases"), name, arguments);
}

// For cases that return a string. The result is cast without a check, so a case returning a boxed
// number must go through RunCase and be unboxed.
std::string RunText(const char* name, void** arguments = nullptr)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(name, arguments)));
}

// Values are handed to a case by address, strings as the managed object itself; that is why the
// result is passed on without an ampersand.
MonoString* Text(const char* text)
{
    return CreateScriptingString(text);
}

// Copies the list into a vector because the invocation wants a non-const pointer array, which has
// to live until the call returns.
MonoObject* RunCaseWith(const char* name, std::initializer_list<void*> arguments)
{
    std::vector<void*> list(arguments);
    return RunCase(name, list.data());
}

std::string RunTextWith(const char* name, std::initializer_list<void*> arguments)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCaseWith(name, arguments)));
}

InputManager& Input()
{
    return GetInputManager();
}
} // namespace

// ---------------------------------------------------------------------------
// Managed maths, inside the runtime: double evaluation, float stores.

struct ScriptCase
{
    // A method without parameters. The suite decides whether it is looked up in Cases or in
    // WebCases.
    const char* method;
    // Compared as one string, so spacing and number format count too: "0.00" and "0" are different
    // results.
    const char* expected;
};

class ScriptMathCases : public ::testing::TestWithParam<ScriptCase>
{
};

TEST_P(ScriptMathCases, GiveTheExpectedText)
{
    // Some cases log by design, such as LookRotations with its zero vector. The capture takes
    // those messages in; their number is checked in a test of its own.
    LogCapture log;
    EXPECT_EQ(GetParam().expected, RunText(GetParam().method)) << GetParam().method;
}

INSTANTIATE_TEST_SUITE_P(
    Export, ScriptMathCases,
    ::testing::Values(
        // The squared distance of (1e-5, 0, 0) rounds to the threshold itself.
        ScriptCase{"VectorEqualityAtThreshold", "false true true"},
        ScriptCase{"VectorNaNComparisons", "false false true"},
        ScriptCase{"NormalizeAtThreshold", "0.00 0.00 0.00 | 1.00 0.00 0.00"},
        ScriptCase{"VectorAngles", "90 180"},
        ScriptCase{"NetworkValues", "Disconnected -1 AllocatedID: 0 true false true 0"},
        ScriptCase{"MasterServerValues", "127.0.0.1:23466 127.0.0.1:23467 0 10"},
        ScriptCase{"ReflectAndClamp", "1.00 1.00 0.00 | 1.50 2.00 0.00 | 3.00 4.00 0.00"},
        ScriptCase{"VectorIndexOutOfRange",
                   "System.IndexOutOfRangeException|Invalid Vector3 index! "
                   "System.IndexOutOfRangeException|Invalid Vector3 index! 1.00 2.00 3.00"},
        ScriptCase{"Approximately", "false true true"},
        ScriptCase{"Rounding", "2 4 -2 2147483647 -2147483648"},
        ScriptCase{"Angles", "359 -20 360"},
        ScriptCase{"SmallMathf", "true true false 1 10 3 1 0 7"},
        ScriptCase{"VectorSlerpClamps", "true 0.00 0.00 1.00"},
        ScriptCase{"EulerOfNegativeQuarterTurn", "0.00 270.00 0.00"},
        ScriptCase{"QuaternionBasics",
                   "1.00 2.00 3.00 | 1.00 0.00 0.00 | 0.00 0.00 0.00 1.00 | true false 0.00 | -1.00 -2.00 -3.00 4.00"},
        ScriptCase{"QuaternionSlerpClamps", "true true"},
        ScriptCase{"ToAngleAxisOfIdentity", "0 1.00 0.00 0.00"},
        ScriptCase{"LookRotations", "0.00 0.00 0.00 1.00 | 0.00 1.00 0.00"},
        ScriptCase{"Matrices",
                   "3.00 4.00 5.00 | 1.00 2.00 3.00 | true true 7 7 true | "
                   "System.IndexOutOfRangeException|Invalid matrix index! System.IndexOutOfRangeException|Invalid matrix index!"},
        ScriptCase{"MatrixRows", "1 2 3 4 | 4 | 0 2 0 | System.IndexOutOfRangeException|Invalid matrix index!"},
        ScriptCase{"ColorToBytes", "255 0 254 127 | 0"},
        ScriptCase{"Colors", "1 0 true true"},
        ScriptCase{"Rects", "true false | 4 0 6 10 | 0 0 4 10 | false"},
        ScriptCase{"BoundsEncapsulate", "-1.00 -1.00 -1.00 | 3.00 1.00 1.00 | 1.00 0.00 0.00 | 2.00 1.00 1.00"},
        ScriptCase{"Planes", "0.00 1.00 0.00 -10"},
        ScriptCase{"Insets", "8 6 105 59 | 12 14 95 41 | 5 9"}));

// URL escaping, forms and a disposed request (class WebCases).
class ScriptWebCases : public ::testing::TestWithParam<ScriptCase>
{
};

TEST_P(ScriptWebCases, GiveTheExpectedText)
{
    // A complete disk-cache entry (no files) of the URL the cached case asks for, at version 3.
    static const TempFolder cacheRoot;
    // The root has to be set before the cache folder is asked for below, since the entry must lie
    // where the request will look.
    SetWebStreamCacheRoot(cacheRoot.Path());
    // The entry's folder is named by the SHA-1 of the URL, so this text must equal the script's
    // URL letter for letter.
    const std::string entry = GetWebStreamCacheFolder() + "/" + SHA1Hex("https://cache.test/level.ordelweb");
    CreateDirectoryRecursive(entry);
    // The version has to match the one the script asks for, or the entry would not serve the
    // request.
    const std::string info = "version 3\nlevels 0\n";
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(entry + "/__info", info.data(), info.size(), error)) << error;
    EXPECT_EQ(GetParam().expected,
              ScriptingStringToString(reinterpret_cast<MonoString*>(
                  RunTestCase(mono_class_from_name(TestImage(), "OrdelTests", "WebCases"), GetParam().method, nullptr))))
        << GetParam().method;
}

// Escaping works on UTF-8 bytes: the accented letter gives two escapes, %C3%A9. In a form a space
// becomes a plus and an ampersand inside a value %26, so the bare ampersand still separates the
// fields.
INSTANTIATE_TEST_SUITE_P(
    Export, ScriptWebCases,
    ::testing::Values(
        ScriptCase{"EscapeURLs", "null '' '+' 'a%26b%3Dc%2F%C3%A9~'"},
        // A lone or broken escape: kept, or one '?'; non-ASCII text is not
        // URL text and becomes '?'.
        ScriptCase{"UnEscapeURLs", "'a bA' 'x%4' '?!' '? ' '\xC3\xA9' same"},
        ScriptCase{"Forms", "0 name=a+b%26c&n=5 application/x-www-form-urlencoded"},
        ScriptCase{"DisposedRequestRaises", "System.NullReferenceException|WWW class has already been disposed."},
        ScriptCase{"CachedRequestIsServedFromTheDisk", "True no error 0"}));

namespace
{
// What the process holds now, in bytes.
size_t ResidentBytes()
{
    // The kernel reports the size in kilobytes. For a line "VmRSS:    2048 kB" the text after the
    // sixth character is parsed, stoull skips the blanks and stops before the unit, and 2048 *
    // 1024 gives 2097152 bytes.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return size_t(std::stoull(line.substr(6))) * 1024;
    // Zero when the file or the line is absent; both readings of a test are then 0 and their
    // difference says nothing.
    return 0;
}
} // namespace

// A script that reads a finished download's bytes takes its body: the
// request gives back its buffer and keeps the script's array, so the body
// is held once, and a second read is that same array.
TEST(ExportWeb, AScriptTakesADownloadsBodyInsteadOfACopy)
{
    // 48 MB, large enough that a second copy stands out against the ordinary movement of the
    // process size.
    const size_t length = 48u << 20;
    LoopbackHTTPServer server([length](const LoopbackRequest&) {
        LoopbackResponse response;
        response.generatedLength = length;
        return response;
    });
    // Lets requests made by scripts run on the platform's real implementation; taken back at the
    // end of the test.
    SetPlatformWWWFactory(&CreatePlatformWWW);
    MonoClass* cases = mono_class_from_name(TestImage(), "OrdelTests", "WebCases");
    MonoString* url = CreateScriptingString(server.URL("/body").c_str());
    void* start[] = {url};
    MonoObject* request = RunTestCase(cases, "StartDownload", start);
    ASSERT_NE(nullptr, request);
    // The request is used from native code over many managed calls, so it is pinned: the collector
    // may neither free nor move it while self holds its plain address.
    const uint32_t kept = NewPinnedScriptingHandle(request);
    void* self[] = {request};
    // Up to 20000 rounds of at least one millisecond each, so a stuck download ends the loop after
    // some 20 seconds instead of hanging the run.
    for (int i = 0; i < 20000 && !*static_cast<bool*>(mono_object_unbox(RunTestCase(cases, "IsDone", self))); ++i)
    {
        PumpWebRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Before the script reads anything, the request still holds the entire body.
    EXPECT_GE(GetWebRequestBytesHeld(), length);
    // Taken after the download, so the request's buffer is already counted. Handing the body over
    // adds an array and frees the buffer, for little net growth; a copy kept beside the buffer
    // would add the full 48 MB.
    const size_t before = ResidentBytes();
    const std::string read = ScriptingStringToString(reinterpret_cast<MonoString*>(RunTestCase(cases, "ReadBodyTwice", self)));
    const size_t after = ResidentBytes();
    // The body runs through the alphabet and starts over every 256 KiB. The length is a multiple
    // of that, so the last byte has index 262143 in its block, and 262143 % 26 = 11 makes it an
    // 'l'.
    EXPECT_EQ(std::to_string(length) + " " + std::to_string(length) + " True " + std::string(1, 'a') +
                  char('a' + (length - 1) % (256 * 1024) % 26) + " no error",
              read);
    EXPECT_LT(GetWebRequestBytesHeld(), size_t(64)) << "the request gave its buffer back";
    // When the process has shrunk, the unsigned difference wraps; the cast to a signed type turns
    // it back into a negative number for the printout.
    std::printf("reading a %zu MB body twice grew the process by %lld MB\n", length >> 20,
                (long long)(after - before) / (1 << 20));
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks resident in its quarantine, so the
    // buffer given back still counts there; the bytes held above say it.
    EXPECT_LT(after, before + length / 2) << "the body is held twice";
#endif
    // The request is disposed of while its handle still pins it; the handle goes afterwards.
    RunTestCase(cases, "Dispose", self);
    FreeScriptingHandle(kept);
    SetPlatformWWWFactory(nullptr);
}

TEST(ExportMath, LookRotationOfZeroLogsOnce)
{
    LogCapture log;
    // The returned text is ignored here, because the maths suite above checks it; this test is
    // about the message.
    RunText("LookRotations");
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Look rotation viewing vector is zero", log.Entries()[0].message);
    EXPECT_EQ(kLog, log.Entries()[0].mode);
}

// ---------------------------------------------------------------------------
// The script random generator.

TEST(ExportRandom, SeedingFollowsTheGeneratorRule)
{
    // Each word is 1812433253 times the one before plus 1: from 0 comes 1, then 1812433254, then
    // that product again, with unsigned arithmetic wrapping at 2^32.
    ScriptRandom random(0);
    EXPECT_EQ(0u, random.x);
    EXPECT_EQ(1u, random.y);
    EXPECT_EQ(1812433254u, random.z);
    EXPECT_EQ(uint32_t(1812433253u * 1812433254u + 1u), random.w);

    // Equal bounds give min without drawing; (0, 1) draws and gives 0; a
    // reversed range stays within max + 1 .. min.
    ScriptRandom a(7), b(7);
    EXPECT_EQ(5, a.RangeInt(5, 5));
    EXPECT_EQ(b.NextUInt32(), a.NextUInt32());
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(0, a.RangeInt(0, 1));
        // With the bounds reversed, 3 stays included and 0 excluded, so only 1, 2 and 3 may come
        // up.
        int r = a.RangeInt(3, 0);
        EXPECT_TRUE(r >= 1 && r <= 3) << r;
    }
}

TEST(ExportRandom, SeededScriptsGetAFixedSequence)
{
    int seed = 42;
    void* arguments[] = {&seed};
    std::string first = RunText("RandomSequence", arguments);
    // The scripts share one global generator, so the second run gives the same text only if the
    // seed really resets it.
    EXPECT_EQ(first, RunText("RandomSequence", arguments));

    // Replays the script's draws natively. The order is part of the contract: four integers, then
    // the value, then the range, each draw advancing the same state.
    ScriptRandom expected(42);
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += std::to_string(expected.RangeInt(0, 1000)) + " ";
    char buffer[64];
    float value = expected.GetFloat();
    float range = expected.Range(3.0F, 1.0F);
    std::snprintf(buffer, sizeof(buffer), "%.9g %.9g 5", value, range);
    // The managed round-trip format drops trailing digits the float does not need.
    EXPECT_EQ(0u, first.find(text)) << first;
    // stof starts right behind the four integers and stops at the next blank, so this compares the
    // script's fifth number. The comparison allows for the last digits of the text.
    EXPECT_FLOAT_EQ(value, std::stof(first.substr(text.size())));
}

TEST(ExportRandom, ValueCoversBothEnds)
{
    // The largest 23-bit value times one unit above 2^-23 rounds to 1.
    float scale;
    // The bit pattern of the float one unit above 2^-23, which is 2^-23 + 2^-46. Times 2^23 - 1
    // that is 1 - 2^-46, too close to 1 for a float to tell apart, so the product rounds to
    // exactly 1.
    const uint32_t bits = 0x34000001U;
    std::memcpy(&scale, &bits, sizeof(scale));
    EXPECT_EQ(1.0F, float(0x7FFFFF) * scale);
    EXPECT_EQ(0.0F, float(0) * scale);
}

// ---------------------------------------------------------------------------
// Registration and the start-up check.

// The registered calls and the engine assembly's extern methods are the
// same set: none missing, none extra, each name registered once.
// The service settings scripts read and set reach the network manager; bad
// connect targets are refused with their errors.
TEST(ExportNetwork, ServiceSettingsAndConnectErrorsReachTheManager)
{
    // The world does not make this manager, so the test makes its own and removes it again.
    NetworkManager* manager = MakeGlobalManager<NetworkManager>(ManagerContext::kNetworkManager);
    EXPECT_EQ(RunText("NetworkServiceValues"),
              "50005 10737 10746 false false | 10.1.2.3:12345 relay | EmptyConnectTarget IncorrectParameters -1");
    // The global slot is cleared before the object is destroyed, so no lookup can find a dangling
    // pointer.
    SetGlobalManager(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// An arriving call reaches the script method marked RPC with its parameters
// read by the declared types; a method without the mark, or parameters the
// bits do not hold, are refused.
TEST(ExportNetwork, ArrivingCallsReachTheScriptsRPCMethods)
{
    // The case returns the instance id of the game object it made; the native object is then found
    // through that id.
    const int id = *static_cast<int*>(mono_object_unbox(RunCase("MakeRPCTarget")));
    Ordel::GameObject* go = PPtr<Ordel::GameObject>::FromInstanceID(id).Resolve();
    ASSERT_NE(go, nullptr);
    NetworkView* view = go->QueryComponent<NetworkView>();
    ASSERT_NE(view, nullptr);
    NetworkMessageInfo info;
    info.timestamp = 1.5;
    info.sender = 2;

    // The bits carry no type marks, so the writes must follow the parameters of the script's
    // method: an integer, a string, the three floats of a vector, a flag.
    PeerKit::BitStream call;
    call.WriteI32(7);
    call.WriteString("hey");
    for (float f : {1.0f, 2.5f, 3.0f})
        call.WriteFloat(f);
    call.WriteBit(true);
    EXPECT_TRUE(InvokeScriptRPC(*view, "Hit", call, info));
    // After 7 and "hey" come the sender 2 and the time 1.5 from the message info, then 2.5, the
    // middle one of the three floats, and the flag.
    EXPECT_EQ(RunText("RPCLog"), "Hit 7 hey 2 1.5 2.5 True|");

    // Holds the integer only. Reading the string fails, so the method must not run with half its
    // parameters.
    PeerKit::BitStream shortCall;
    shortCall.WriteI32(7);
    EXPECT_FALSE(InvokeScriptRPC(*view, "Hit", shortCall, info));
    PeerKit::BitStream plain;
    plain.WriteI32(1);
    EXPECT_FALSE(InvokeScriptRPC(*view, "Plain", plain, info));
    EXPECT_FALSE(InvokeScriptRPC(*view, "Missing", plain, info));
    // The log is unchanged, so none of the three refused calls ran any part of a script method.
    EXPECT_EQ(RunText("RPCLog"), "Hit 7 hey 2 1.5 2.5 True|");

    // A networked object made by a message tells its scripts.
    SendOnNetworkInstantiate(*go, info);
    // The log is appended to, so the earlier entry is still in front of the new one.
    EXPECT_EQ(RunText("RPCLog"), "Hit 7 hey 2 1.5 2.5 True|Instantiated 2 1.5|");
    DestroyObjectHighLevel(go);
}

// A refused registration reaches scripts as the event whose name says why.
TEST(ExportNetwork, RefusedRegistrationsReachScriptsByTheirReason)
{
    // The target has to exist while the events are sent; its id is kept only to find and destroy
    // it afterwards.
    const int id = *static_cast<int*>(mono_object_unbox(RunCase("MakeRPCTarget")));
    // Each entry pairs the event's name with its number, so a shift in the managed enumeration
    // would show as well as a wrong event.
    EXPECT_EQ(RunText("RefusedRegistrations"),
              "RegistrationFailedGameType=0|RegistrationFailedGameName=1|RegistrationFailedNoServer=2|");
    DestroyObjectHighLevel(PPtr<Ordel::GameObject>::FromInstanceID(id).Resolve());
}

TEST(ExportRegistry, RegisteredCallsAreTheEngineAssemblysExterns)
{
    std::set<std::string> externs;
    const int rows = mono_image_get_table_rows(EngineImage(), MONO_TABLE_METHOD);
    // Metadata rows count from 1, as row 0 means no method. A token is the table's tag combined
    // with the row number.
    for (int row = 1; row <= rows; ++row)
    {
        MonoMethod* method = mono_get_method(EngineImage(), MONO_TOKEN_METHOD_DEF | row, nullptr);
        uint32_t implFlags = 0;
        mono_method_get_flags(method, &implFlags);
        // Only methods marked as internal calls are collected; ordinary managed methods need no
        // native function.
        if ((implFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0)
            externs.insert(GetInternalCallName(method));
    }
    std::set<std::string> registered;
    for (const ExportCallTable& table : GetExportCallTables())
    {
        // insert reports in its second member whether the name was new, so a repeated name is
        // caught here, before the set hides it.
        for (size_t i = 0; i < table.count; ++i)
            EXPECT_TRUE(registered.insert(table.calls[i].name).second) << "registered twice: " << table.calls[i].name;
    }
    std::vector<std::string> missing;
    // set_difference needs both inputs sorted, which iterating a std::set provides. It runs once
    // in each direction, because a missing and an extra call are different mistakes.
    std::set_difference(externs.begin(), externs.end(), registered.begin(), registered.end(), std::back_inserter(missing));
    std::vector<std::string> extra;
    std::set_difference(registered.begin(), registered.end(), externs.begin(), externs.end(), std::back_inserter(extra));
    EXPECT_EQ(std::vector<std::string>(), missing) << "extern methods without a registered call";
    EXPECT_EQ(std::vector<std::string>(), extra) << "registered calls without an extern method";
    // Two empty sets would also be equal; the lower bound rules out that nothing was read at all.
    EXPECT_GT(registered.size(), 300u);
}

// The holders of native records keep the record's address right after the
// object header, where the bindings read it.
TEST(ExportRegistry, HolderRecordsFollowTheObjectHeader)
{
    for (const char* name : {"AsyncOperation", "AssetBundleCreateRequest", "Coroutine", "TouchScreenKeyboard", "iPhoneKeyboard"})
    {
        MonoClass* klass = mono_class_from_name(EngineImage(), "OrdelEngine", name);
        ASSERT_NE(nullptr, klass) << name;
        // A managed field declared ahead of the address would move it, and the bindings would read
        // that field as a pointer.
        EXPECT_EQ(int(sizeof(MonoObject)), GetFirstInstanceFieldOffset(klass)) << name;
    }
}

TEST(ExportRegistry, TablesAreOrderedByClassName)
{
    // By class name alone: "Texture" comes before "Texture2D".
    auto className = [](const char* name) { return std::string(name, std::strstr(name, "::") - name); };
    const std::vector<ExportCallTable>& tables = GetExportCallTables();
    // Each table is represented by its first call. Strictly ascending neighbours order the whole
    // list and exclude two tables of one class. Whole names would sort differently: after
    // "Texture" the colon is greater than the '2', which would put "Texture2D" first.
    for (size_t i = 1; i < tables.size(); ++i)
        EXPECT_LT(StrICmp(className(tables[i - 1].calls[0].name).c_str(), className(tables[i].calls[0].name).c_str()), 0)
            << tables[i].calls[0].name;
    EXPECT_STREQ("OrdelEngine.Animation::get_clip", tables.front().calls[0].name);
    EXPECT_STREQ("OrdelEngine.WWW::InitWWW", tables.back().calls[0].name);
}

TEST(ExportRegistry, StartUpCheckListsTheMethodWithoutANativeFunction)
{
    // The engine's own classes of this module are all bound.
    for (const std::string& name : FindUnboundInternalCalls(EngineImage()))
        EXPECT_FALSE(IsExportInternalCallName(name)) << name;

    LogCapture log;
    // The test assembly also declares BoundElsewhere, registered by the manager hook; only the
    // method without a function may remain.
    EXPECT_EQ(std::vector<std::string>{"OrdelTests.Unbound::Missing"}, FindUnboundInternalCalls(TestImage()));
    EXPECT_FALSE(CheckInternalCallsBound(TestImage()));
    ASSERT_EQ(1u, log.Count(kError));
    // The message puts each name on a line of its own, hence the line break in the searched text.
    EXPECT_NE(std::string::npos, log.Entries().back().message.find("\nOrdelTests.Unbound::Missing"));
    EXPECT_EQ(std::string::npos, log.Entries().back().message.find("BoundElsewhere"));
}

// ---------------------------------------------------------------------------
// Input.

struct KeyCase
{
    int query; // 0 GetKey, 1 GetKeyDown, 2 GetKeyUp, 3-5 the mouse-button forms
    // A key code for queries 0 to 2, a button number for 3 to 5, where button n reads key code 323
    // + n.
    int code;
    const char* expected;
};

// Every case starts from the same key states: 323 and 569 held, 97 released in the current frame.
class ExportKeys : public ::testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override
    {
        Input().ResetInputState();
        Input().NextFrame();
        Input().SetKeyState(323, true);  // mouse button 0 went down this frame
        Input().SetKeyState(569, true);
        Input().SetKeyState(97, true);
        // This step turns the three presses into held keys, which is why GetKeyDown of 323 expects
        // false. Only 'a', released after it, changes in the current frame.
        Input().NextFrame();
        Input().SetKeyState(97, false);  // 'a' went up this frame
    }
    void TearDown() override { Input().ResetInputState(); }
};

TEST_P(ExportKeys, AnswerOrRaise)
{
    int query = GetParam().query;
    int code = GetParam().code;
    void* arguments[] = {&query, &code};
    EXPECT_EQ(GetParam().expected, RunText("KeyQuery", arguments));
}

// Codes 0 to 569 are accepted, and code 0 is answered with false, not refused. The cases stand on
// both sides of each limit, because a code outside would read past the key sets.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportKeys,
    ::testing::Values(KeyCase{0, 0, "false"}, KeyCase{1, 0, "false"}, KeyCase{2, 0, "false"},
                      KeyCase{0, 569, "true"}, KeyCase{0, 323, "true"}, KeyCase{3, 0, "true"},
                      KeyCase{1, 323, "false"}, KeyCase{2, 97, "true"}, KeyCase{5, 0, "false"},
                      KeyCase{0, 570, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{0, -1, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{1, 570, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{2, -1, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{3, 246, "true"}, // key code 569, the last bit of the sets
                      // Button 247 would read key code 570, outside the sets.
                      KeyCase{3, 247, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{4, -1, "OrdelEngine.OrdelException|Invalid KeyCode enum."},
                      KeyCase{5, 1000, "OrdelEngine.OrdelException|Invalid KeyCode enum."}));

TEST(ExportInput, TouchesAreCopiedAndCheckedByIndex)
{
    // The list belongs to the shared input manager, so it is emptied before the test and again at
    // its end.
    Input().GetTouches().clear();
    EXPECT_EQ("0 | OrdelEngine.OrdelException|Index out of bounds.", RunText("Touches"));

    Touch touch;
    touch.fingerId = 3;
    touch.position = Vector2f(10.5F, 20.0F);
    touch.deltaPosition = Vector2f(-1.0F, 2.0F);
    touch.deltaTime = 0.25F;
    touch.tapCount = 2;
    touch.phase = Touch::kMoved;
    Input().GetTouches().push_back(touch);
    // In order: finger id 3, position 10.5 20, the x part of the movement -1, the time 0.25, two
    // taps, and the phase by its managed name. With one touch, the next index is already out of
    // bounds.
    EXPECT_EQ("1 (3 10.5 20 -1 0.25 2 Moved) | OrdelEngine.OrdelException|Index out of bounds.", RunText("Touches"));
    Input().GetTouches().clear();
}

TEST(ExportInput, AccelerationEvents)
{
    ResetInputState();
    EXPECT_EQ("0 0.00 0.00 0.00 | OrdelEngine.OrdelException|Index out of bounds.", RunText("AccelerationEvents"));
    // The last argument is the time of the sample. The first event has no predecessor and reports
    // 0, the second 1.25 - 1.0 = 0.25; the current acceleration is that of the latest sample.
    HostAccelerometerSample(0.0F, -1.0F, 0.0F, 1.0);
    HostAccelerometerSample(0.5F, -0.5F, 0.0F, 1.25);
    EXPECT_EQ("2 0.50 -0.50 0.00 (0.00 -1.00 0.00 0) (0.50 -0.50 0.00 0.25) | "
              "OrdelEngine.OrdelException|Index out of bounds.",
              RunText("AccelerationEvents"));
}

TEST(ExportInput, AxesReportTheLargestMagnitudeOfTheirName)
{
    // The axes are shared with the other tests, so the list is copied and put back at the end.
    InputManager::Axes saved = Input().GetAxes();
    Input().GetAxes().clear();
    InputAxis first("Twin"), second("Twin"), third("Even"), fourth("Even");
    first.value = -0.8F;
    second.value = 0.5F;
    third.value = 0.5F;
    fourth.value = -0.5F;
    first.type = second.type = third.type = fourth.type = InputAxis::kMouseMovement;
    Input().GetAxes() = {first, second, third, fourth};
    // The magnitude decides but the sign is kept: 0.8 beats 0.5, so the answer is -0.8.
    EXPECT_EQ("-0.8 -0.8 false", RunTextWith("Axes", {Text("Twin")}));
    // With equal magnitudes the first axis in the list wins, here 0.5 and not -0.5.
    EXPECT_EQ("0.5 0.5 false", RunTextWith("Axes", {Text("Even")}));
    // Axis names are compared with their case, so "twin" finds nothing and reads as 0.
    EXPECT_EQ("0 0 false", RunTextWith("Axes", {Text("twin")}));
    Input().GetAxes() = saved;
}

TEST(ExportInput, MousePositionHasZeroDepth)
{
    Input().SetMousePosition(Vector2f(12.0F, 34.0F));
    MonoObject* boxed = RunCase("MousePosition");
    ASSERT_NE(nullptr, boxed);
    // Unboxing gives a pointer to the value inside the managed object, read here as the native
    // vector of the same layout. The copy is taken before another managed call can happen.
    Vector3f position = *static_cast<Vector3f*>(mono_object_unbox(boxed));
    EXPECT_EQ(Vector3f(12.0F, 34.0F, 0.0F), position);
}

TEST(ExportInput, GyroscopeIsOneObjectThatStartsTheUpdates)
{
    // Static because only its address is handed over and it is not taken back when the test ends.
    static MotionSource hardware;
    hardware.hasGyroscope = true;
    SetMotionHardware(&hardware);
    EXPECT_EQ("true", RunText("Gyro"));
    EXPECT_TRUE(IsMotionManagerRunning());
}

TEST(ExportInput, KeyboardOpensWithDefaultsAndIsInertAfterDestroy)
{
    // After the bar the keyboard has been destroyed: it answers with an empty text and false, and
    // raises nothing.
    EXPECT_EQ("hello false false changed false | [] false", RunText("Keyboard"));
}

TEST(ExportInput, MoviePathsWithASchemeAreURLs)
{
    EXPECT_EQ("true", RunTextWith("Movie", {Text("http://example.org/intro.mp4")}));
    // Refers to the platform's own record, which the second movie request overwrites, so the
    // checks on the first one must come before it.
    const RecordingPlatform::Movie& movie = gPlatform.lastMovie;
    EXPECT_TRUE(movie.isURL);
    EXPECT_EQ(3, movie.controlMode);
    EXPECT_EQ(3, movie.scalingMode);
    EXPECT_EQ(255, movie.background.r);
    EXPECT_EQ(128, movie.background.g);
    EXPECT_EQ("true", RunTextWith("Movie", {Text("Movies/intro.mp4")}));
    EXPECT_FALSE(gPlatform.lastMovie.isURL);
}

// ---------------------------------------------------------------------------
// Preferences and quality settings.

TEST(ExportPreferences, SurviveARestartOfTheStore)
{
    RunCase("WritePreferences");
    // A new store on the same file, as after a restart of the player.
    ProcessPlayerPrefs::SetFilePath(PreferencesFolder() / "PlayerPrefsOther");
    // Pointing the store at another file also drops the values it holds; otherwise the read below
    // could be answered from memory.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    ProcessPlayerPrefs::SetFilePath(PreferencesFile());
    EXPECT_EQ("7 0.25 Ordel | 7 0.5 default [] true", RunText("ReadPreferences"));
}

TEST(ExportQuality, LevelsAreClampedAndStoredInThePreferences)
{
    LogCapture log;
    EXPECT_EQ("6 5 0 0 | 2 4 8 2 7 0 -2", RunText("Quality"));
    int level = 99;
    void* arguments[] = {&level};
    // 99 is brought down to 5, the last level, and the preferences store the clamped number, not
    // the one asked for.
    RunCase("SetQualityLevel", arguments);
    EXPECT_EQ(5, GetQualitySettings().GetCurrentIndex());
    // The default of -1 tells a level that was never stored from any real one.
    EXPECT_EQ(5, PlayerPrefs::GetInt("OrdelGraphicsQuality", -1));
    level = 2;
    RunCase("SetQualityLevel", arguments);
    EXPECT_EQ(2, PlayerPrefs::GetInt("OrdelGraphicsQuality", -1));
}

TEST(ExportPreferences, DeleteOneKeyOrAll)
{
    EXPECT_EQ("false true false false", RunText("DeletePreferences"));
}

TEST(ExportQuality, TextureSettingsAreGlobal)
{
    EXPECT_EQ("2 ForceEnable", RunText("TextureSettings"));
}

namespace
{
// At file scope, so the hook's lambda can count without capturing anything.
int gDisplaySurfaceRebuilds = 0;
}

TEST(ExportQuality, VSyncRebuildsTheSurfaceOnlyWhenItChanges)
{
    // The braces leave the other hooks empty; only the rebuild is watched.
    QualitySettings::Hooks hooks = {};
    hooks.rebuildDisplaySurface = [] { ++gDisplaySurfaceRebuilds; };
    QualitySettings::SetHooks(hooks);
    gDisplaySurfaceRebuilds = 0;
    // Read first, because earlier tests may have changed the quality level and with it this count.
    int current = *static_cast<int*>(mono_object_unbox(RunCase("GetVSyncCount")));
    RunCaseWith("SetVSyncCount", {&current});
    EXPECT_EQ(0, gDisplaySurfaceRebuilds);
    // Picks a valid count that differs from the current one whatever that is, so exactly one
    // rebuild is due.
    int other = current == 2 ? 1 : 2;
    RunCaseWith("SetVSyncCount", {&other});
    EXPECT_EQ(1, gDisplaySurfaceRebuilds);
    int tooMany = 9;
    RunCaseWith("SetVSyncCount", {&tooMany});
    // 9 is clamped to 2, the highest count.
    EXPECT_EQ(2, *static_cast<int*>(mono_object_unbox(RunCase("GetVSyncCount"))));
    QualitySettings::SetHooks(QualitySettings::Hooks());
}

// ---------------------------------------------------------------------------
// Debug and the log handler.

TEST(ExportDebug, ConsoleOutputOfScriptsReachesTheEngineConsole)
{
    testing::internal::CaptureStdout();
    RunCase("WriteToConsole");
    // Text still waiting in the C library's buffer would miss the capture, so it is flushed first.
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("console x7\n")) << out;
}

TEST(ExportDebug, MessagesReachTheLogWithTheirModes)
{
    Object* context = Object::Produce(ClassID(TextAsset));
    MonoObject* twin = ObjectToScriptingObject(context);
    ASSERT_NE(nullptr, twin);
    int contextID = context->GetInstanceID();
    // The context is destroyed before the script logs with it; the twin must still know the
    // instance id, which was read while the object lived.
    DestroySingleObject(context);

    LogCapture log;
    void* arguments[] = {twin};
    RunCase("LogAll", arguments);
    std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("Null", entries[0].message);
    EXPECT_EQ(0x4400, entries[0].mode);
    EXPECT_EQ("42", entries[1].message);
    EXPECT_EQ("x", entries[2].message);
    EXPECT_EQ(0x4200, entries[2].mode);
    EXPECT_EQ("broken", entries[3].message);
    EXPECT_EQ(0x4100, entries[3].mode);
    // Each names the script's own source line, not the engine's binding.
    for (const LogEntry& entry : entries)
        EXPECT_EQ("Runtime/Export/Tests/Managed/ExportTestScripts.cs", entry.file) << entry.message;
    EXPECT_GT(entries[0].line, 0);
    // The script's first two log calls stand on neighbouring lines and the fourth three lines
    // below the first, so a line inserted between them breaks these checks.
    EXPECT_EQ(entries[0].line + 1, entries[1].line);
    EXPECT_EQ(entries[0].line + 3, entries[3].line);
    // A destroyed context still names its object.
    EXPECT_EQ(contextID, entries[3].instanceID);
    // A message logged without a context carries the id 0.
    EXPECT_EQ(0, entries[1].instanceID);

    EXPECT_EQ("System.NullReferenceException|Object reference not set to an instance of an object", RunText("LogWarningOfNull"));
}

TEST(ExportDebug, TheScriptHandlerGetsTypeAndTrace)
{
    MonoClass* cases = mono_class_from_name(TestImage(), "OrdelTests", "Cases");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), cases);
    // The handler leaves its arguments in static fields of the script class, which are fetched
    // here by name.
    auto field = [&](const char* name) { return mono_class_get_field_from_name(cases, name); };

    MonoBoolean yes = 1;
    RunCaseWith("RegisterHandler", {&yes});
    {
        LogCapture log(true);
        RunCaseWith("LogAll", {nullptr});
    }
    MonoString* condition = nullptr;
    MonoString* stackTrace = nullptr;
    int type = -1;
    mono_field_static_get_value(vtable, field("lastCondition"), &condition);
    mono_field_static_get_value(vtable, field("lastStackTrace"), &stackTrace);
    mono_field_static_get_value(vtable, field("lastType"), &type);
    // Each message overwrites the fields, so they show the last of LogAll's four.
    EXPECT_EQ("broken", ScriptingStringToString(condition));
    EXPECT_EQ("", ScriptingStringToString(stackTrace));
    EXPECT_EQ(0, type);

    // An exception a script throws reaches the handler with its cleaned trace.
    MonoMethod* thrower = mono_class_get_method_from_name(cases, "ThrowFromScript", 0);
    MonoObject* exception = nullptr;
    // Invoked directly and not through RunCase, which would fail the test: the exception is wanted
    // here and comes back in the last argument.
    mono_runtime_invoke(thrower, nullptr, nullptr, &exception);
    ASSERT_NE(nullptr, exception);
    {
        LogCapture log(true);
        LogScriptException(exception, 0, "");
    }
    mono_field_static_get_value(vtable, field("lastCondition"), &condition);
    mono_field_static_get_value(vtable, field("lastStackTrace"), &stackTrace);
    mono_field_static_get_value(vtable, field("lastType"), &type);
    EXPECT_NE(std::string::npos, ScriptingStringToString(condition).find("thrown by a script"));
    std::string trace = ScriptingStringToString(stackTrace);
    EXPECT_NE(std::string::npos, trace.find("OrdelTests.Cases.ThrowFromScript")) << trace;
    EXPECT_EQ(std::string::npos, trace.find('\\')) << trace;
    EXPECT_EQ(4, type);

    MonoBoolean no = 0;
    // Without this the handler would stay registered and receive the messages of every later test.
    RunCaseWith("RegisterHandler", {&no});
}

// ---------------------------------------------------------------------------
// Time.

TEST(ExportTime, SettersClampOrRefuse)
{
    LogCapture log;
    EXPECT_EQ("0 0 -1 0.0001 10 0.5 0.5", RunText("TimeSetters"));
    // Only the refused time scale logs; the setters that clamp must do so silently.
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Time.timeScale is out of range. Needs to be between 0.01 and 100.", log.Entries()[0].message);
}

TEST(ExportTime, DeltaTimeIsTheActiveRecords)
{
    TimeManager& time = GetTimeManager();
    // Between the begin and end of the fixed-step loop the manager's active record is the fixed
    // one, so the script's DeltaTime must read the fixed step; after the end it is the frame's
    // again.
    time.BeginFixedStepLoop();
    float fixedDelta = *static_cast<float*>(mono_object_unbox(RunCase("DeltaTime")));
    time.EndFixedStepLoop();
    EXPECT_EQ(time.GetFixedDeltaTime(), fixedDelta);
    EXPECT_EQ(time.GetDeltaTime(), *static_cast<float*>(mono_object_unbox(RunCase("DeltaTime"))));
}

// ---------------------------------------------------------------------------
// Application.

TEST(ExportApplication, PlayerFacts)
{
    EXPECT_EQ("8 false true -1 3.5.7f6 true 0 1 data", RunText("ApplicationFacts"));
}

TEST(ExportApplication, ExternalScriptsOnlyReachTheLog)
{
    LogCapture log;
    RunCase("ExternalScripts");
    std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("External Call: f();", entries[0].message);
    EXPECT_EQ("External Call: f();", entries[1].message);
    EXPECT_EQ("External Call: ", entries[2].message);
    // Strings are quoted and an inner quote is escaped, while numbers and null are written bare.
    EXPECT_EQ("External Call: g(1,\"a\\\"b\",2.5,null);", entries[3].message);
}

TEST(ExportApplication, ScreenshotsGoToTheDocumentsFolderWithAClampedSize)
{
    int size = -3;
    RunCaseWith("Screenshot", {Text("shot.png"), &size});
    // The size is clamped at both ends: -3 becomes 0 here, and 40 becomes 16 below.
    EXPECT_EQ(0, gPlatform.screenshotSuperSize);
    EXPECT_EQ(AppendPathName(GetDocumentsDirectory(), "shot.png"), gPlatform.screenshotPath);
    size = 40;
    RunCaseWith("Screenshot", {Text("other.png"), &size});
    EXPECT_EQ(16, gPlatform.screenshotSuperSize);
}

namespace
{
// Records what scripts ask of the screen.
class ProbeScreen : public ScreenManager
{
public:
    // Reached from ScreenManager's Update with the stored request, so recording here shows when a
    // request is applied and not only that it was made.
    int SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        resolution = {width, height, refreshRate};
        fullscreen = fullScreen;
        return 0;
    }
    void SetLockCursor(bool lock) override { locked = lock; }
    void SetShowCursor(bool show) override { shown = show; }

    Resolution resolution = {0, 0, 0};
    // The three flags start as the opposite of what the test expects at its end, so a call that
    // never came would be noticed.
    bool fullscreen = false;
    bool locked = false;
    bool shown = true;
};
}

TEST(ExportApplication, ScreenRequestsWaitForTheScreenManager)
{
    ProbeScreen* screen = new ProbeScreen();
    InitializeScreenManager(screen);
    screen->SetWidthHeight(1024, 768);
    // A position of 0 means that the text begins with the size; what follows is not compared here.
    EXPECT_EQ(0u, RunText("ScreenAndSystem").find("1024 768 "));
    // The script has already asked for another resolution, but the request is only stored. Update
    // below carries it out.
    EXPECT_EQ(0, screen->resolution.width);
    screen->Update();
    EXPECT_EQ(800, screen->resolution.width);
    EXPECT_EQ(600, screen->resolution.height);
    EXPECT_EQ(60, screen->resolution.refreshRate);
    EXPECT_TRUE(screen->fullscreen);
    EXPECT_TRUE(screen->locked);
    EXPECT_FALSE(screen->shown);
    // Takes the manager down again after its last use here; the next test asserts that none is
    // installed.
    CleanupScreenManager();
}

TEST(ExportApplication, ScreenCallsWithoutAScreenManagerRaiseInsteadOfCrashing)
{
    // Fatal, because with a manager still installed the case would take another path and its
    // result would say nothing.
    ASSERT_EQ(nullptr, GetScreenManagerPtr());
    EXPECT_EQ("There is no screen manager in this run.", RunText("ScreenWithoutManager"));
}

TEST(ExportApplication, RenderTextureSupportNeedsADevice)
{
    InitializeScreenManager();
    // The capabilities are one global record, so the whole of it is copied and put back.
    GraphicsCaps saved = gGraphicsCaps;
    // The capabilities claim support, which leaves the absent device as the only reason for the
    // expected false.
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.supportsRenderTextureFormat[0] = true;
    // No graphics device in this process: render textures are not available.
    std::string text = RunText("ScreenAndSystem");
    EXPECT_NE(std::string::npos, text.find(" false false false false false false true")) << text;
    gGraphicsCaps = saved;
    CleanupScreenManager();
}

TEST(ExportApplication, UnknownLevelsReportAndReturnNull)
{
    LogCapture log;
    EXPECT_EQ("true 0 false false false", RunText("LevelQueries"));
    ASSERT_EQ(2u, log.Size());
    // A level asked for by name has no number and is reported as -1; one asked for by number,
    // below, has an empty name. Only the beginning of each message is fixed.
    EXPECT_EQ(0u, log.Entries()[0].message.find("Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings."));
    EXPECT_EQ(0u, log.Entries()[1].message.find("Level '' (3) couldn't be loaded"));
}

TEST(ExportApplication, LevelNamesMatchWithoutFoldersExtensionOrCase)
{
    BuildSettings& settings = GetBuildSettings();
    // The build settings are shared, so the level list is saved here and restored after the
    // queries.
    std::vector<std::string> saved = settings.levels;
    settings.levels = {"Assets/Scenes/Menu.level", "Assets/Scenes/World.level"};
    EXPECT_EQ("true 2 0 1", RunTextWith("LevelNames", {Text("wORLD")}));
    // Folder and extension are removed from the stored paths but not from the name asked for, so a
    // query that contains a folder matches nothing.
    EXPECT_EQ("false 2 0 1", RunTextWith("LevelNames", {Text("Scenes/World")}));
    settings.levels = saved;
}

TEST(ExportApplication, DontDestroyOnLoadMarksTheObject)
{
    Object* object = Object::Produce(ClassID(TextAsset));
    RunCaseWith("KeepAcrossLoads", {ObjectToScriptingObject(object)});
    EXPECT_TRUE(IsMarkedDontDestroyOnLoad(object->GetInstanceID()));
    // A null object must be accepted quietly: an exception would fail inside RunCaseWith.
    RunCaseWith("KeepAcrossLoads", {nullptr});
    DestroySingleObject(object);
}

TEST(ExportApplication, BackgroundLoadingPriorityIsStoredWhileTheThreadIsIdle)
{
    EXPECT_EQ("2 4", RunText("LoadingPriority"));
}

TEST(ExportApplication, UserAuthorizationGrantedAtStartGivesAnOperation)
{
    EXPECT_EQ("true true", RunText("UserAuthorizationAtStart"));
    // Already granted means nothing is left pending, so the requested mode is 0.
    EXPECT_EQ(0, GetUserAuthorizationManager().GetRequestedMode());
}

TEST(ExportApplication, UserFoldersAreMade)
{
    std::string folder = kDataFolder + "/UserFolder";
    SetUserFolder(folder);
    std::string paths = RunText("Paths");
    // The override is taken back at once; the script's answer has already been copied into paths.
    SetUserFolder(std::string());
    EXPECT_EQ(folder + "/Documents|" + folder + "/Library/Caches|" + AppendPathName(GetBundlePath(), "Data/Raw"), paths);
    // Asking for the path is what makes the folder, as nothing else in this test creates it.
    EXPECT_TRUE(IsDirectoryCreated(folder + "/Documents"));
}

TEST(ExportApplication, RunInBackgroundIsThePlayerSetting)
{
    MonoBoolean on = 1;
    EXPECT_EQ("true", RunTextWith("RunInBackground", {&on}));
    EXPECT_TRUE(GetPlayerSettings().runInBackground);
    // Switches the setting off again, which also leaves it off for the tests that follow.
    MonoBoolean off = 0;
    EXPECT_EQ("false", RunTextWith("RunInBackground", {&off}));
}

TEST(ExportApplication, QuitRaisesTheFlagAndCancelClearsIt)
{
    MonoBoolean cancel = 0;
    RunCaseWith("Quit", {&cancel});
    EXPECT_TRUE(Input().ShouldQuit());
    // The same case with the flag set quits and then withdraws it, so the shared input manager is
    // left without a pending quit.
    cancel = 1;
    RunCaseWith("Quit", {&cancel});
    EXPECT_FALSE(Input().ShouldQuit());
}

// ---------------------------------------------------------------------------
// TextAsset through its twin.

TEST(ExportTextAsset, TextAndBytesThenNullReference)
{
    TextAsset* asset = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
    // Five characters but six bytes, because the accented letter takes two in UTF-8; the case
    // reports the text and the byte count.
    asset->AssignText("h\xC3\xA9llo", true);
    MonoObject* twin = ObjectToScriptingObject(asset);
    ASSERT_NE(nullptr, twin);
    EXPECT_EQ("h\xC3\xA9llo|6", RunTextWith("TextOf", {twin}));

    // Bytes that are not UTF-8 give an empty text but all their bytes.
    asset->AssignText("\xFF\xFE", true);
    EXPECT_EQ("|2", RunTextWith("TextOf", {twin}));

    DestroySingleObject(asset);
    // A destroyed object behind a living twin raises with an empty message, whereas a null
    // reference, below, raises with the runtime's own text.
    EXPECT_EQ("System.NullReferenceException|", RunTextWith("TextOf", {twin}));
    EXPECT_EQ("System.NullReferenceException|Object reference not set to an instance of an object", RunText("NullTextAsset"));
}
