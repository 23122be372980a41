#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/PhysicsScripting.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ManagedAllocationCounter.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Tests/World/PlayerWorld.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
const std::string kDataFolder = VISUAL_SCRIPTING_TEST_DATA;

// Preferences in a folder of this process's own.
TemporaryFolder& PreferencesFolder()
{
    static TemporaryFolder folder;
    return folder;
}

void StartGraphWorld()
{
    // Before the runtime starts: the steady event frames count what they make.
    InstallManagedAllocationHook();
    PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
    ProcessPlayerPrefs::SetFilePath(PreferencesFolder() / "prefs");
    // Folders, device facts, motion and the keyboard are the host's.
    InstallHostPlatformServices();
    RegisterExportInternalCalls();
    InstallPhysicsScriptConverters();
    // Every class of the player, as the player registers them.
    InstallPlayerClassRegistrars();
}

std::vector<ClassRegistration> GraphClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.push_back({ClassID(MonoManager), &MonoManager::ClassRegistrar});
    return classes;
}

void MakeGraphManagers(MonoManager&)
{
    RegisterAudioClasses();
    MakePlayerLoopManagers();
    MakeGlobalManager<ResourceManager>(ManagerContext::kResourceManager);
    MakeGlobalManager<QualitySettings>(ManagerContext::kQualitySettings);
    MakeGlobalManager<PhysicsManager>(ManagerContext::kPhysicsManager)->PostLoad(kPostLoadCreated);
    AudioOutputSettings settings;
    // One mixed block per frame: a clip's end falls on a known frame.
    settings.output = AudioKit::kOutputNoSoundNRT;
    settings.sampleRate = 44100;
    SetAudioOutputSettings(settings);
    AudioManager* audio = MakeGlobalManager<AudioManager>(ManagerContext::kAudioManager);
    audio->SetDSPBufferSize(1024);
    audio->PostLoad(kPostLoadCreated);
    SetPlayerLoopHook(kHookAudioUpdate, &AudioUpdateStep);
    MakeGlobalManager<AnimationManager>(ManagerContext::kAnimationManager);
    ConnectAnimationModule();
    GetTimeManager().SetMaximumDeltaTime(10.0f);
}

// Script filters and clips call into the runtime: the audio kit stops first.
void StopGraphWorld()
{
    ProcessPlayerPrefs::SetFilePath(std::string());
    PlayerPrefs::SetBackend(nullptr);
    RemoveHostPlatformServices();
    ShutdownAudio();
}

::testing::Environment* const gWorld = AddScriptingWorld(
    {{kDataFolder}, GraphClasses(), &StartGraphWorld,
     {"OrdelEngine.dll", "Unused.dll", "kSpliceRuntime.dll", "VisualScriptingTestScripts.dll"}, &MakeGraphManagers,
     &StopGraphWorld});
} // namespace

void GraphTest::SetUp()
{
    m_Clock = 100.0;
    SetMonotonicSecondsOverride(m_Clock);
    GetTimeManager().ResetTime();
    GetInputManager().ResetInputState();
    // The host's touches and motion samples too: a test's last sample would
    // otherwise time the next test's first one.
    ::ResetInputState();
    TakeLog();
}

void GraphTest::TearDown()
{
    {
        LogCapture quiet;
        DestroyAllGameObjects();
        // Destruction at the end of a frame: let one frame finish it.
        Frame(0.0);
    }
    ClearMonotonicSecondsOverride();
}

MonoObject* GraphTest::Run(const char* className, const char* method, void** arguments)
{
    return RunTestCase(TestGameClass(className), method, arguments);
}

std::string GraphTest::Text(const char* className, const char* method, void** arguments)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(Run(className, method, arguments)));
}

std::string GraphTest::TakeLog()
{
    return DrainTestGameLog();
}

void GraphTest::Frame(double seconds)
{
    m_Clock += seconds;
    SetMonotonicSecondsOverride(m_Clock);
    PlayerLoop();
}

void GraphTest::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}
