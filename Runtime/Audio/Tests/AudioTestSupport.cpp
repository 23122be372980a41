/*
 * Builds the scripting world that the audio tests run in, gives them access to the statics and log
 * messages of the test scripts, and implements the AudioTest fixture. The world is registered
 * once, and its set-up fills the script table that AddScript reads. In a test, a start method
 * chooses the output and StartManager starts the kit; Frames then steps the manager, and Finish
 * destroys it before reading back the mix. TearDown goes through Finish as well, so a test may end
 * the mix itself or leave it.
 */
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <map>
#include <mutex>

namespace
{
// Has to stay above gWorld, which uses it while being initialised: globals in one source file are
// initialised from top to bottom.
const std::string kDataFolder = AUDIO_TEST_DATA;
const char* const kScriptClasses[] = {"DoublingFilter", "ConstantFilter", "ThrowingFilter", "NoFilter"};
// Filled from kScriptClasses when the world is made. A script class has to be in that list before
// AddScript can attach it.
std::map<std::string, MonoScript*> gScripts;

std::vector<ClassRegistration> AudioTestClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.insert(classes.end(), {{ClassID(MonoManager), &MonoManager::ClassRegistrar},
                                   {ClassID(AudioManager), &AudioManager::ClassRegistrar},
                                   {ClassID(AudioClip), &AudioClip::ClassRegistrar},
                                   {ClassID(AudioSource), &AudioSource::ClassRegistrar},
                                   {ClassID(AudioListener), &AudioListener::ClassRegistrar}});
    return classes;
}

// The script objects come last: they need the script assemblies loaded, as each class is looked up
// by name in the manager.
void MakeAudioTestWorld(MonoManager& manager)
{
    RegisterAudioClasses();
    InstallScriptAudioFilterHooks();
    MakePlayerLoopManagers();
    for (const char* name : kScriptClasses)
        gScripts[name] = CreateMonoScriptForClass(manager.FindClass("OrdelTests", name));
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          AudioTestClasses(),
                                                          &RegisterExportInternalCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "AudioTestScripts.dll"},
                                                          &MakeAudioTestWorld});

// Returns null if either the class or the field is missing. The vtable, which Mono needs to reach
// static storage, is null just for a missing class, so callers test the returned field.
MonoClassField* StaticField(const char* className, const char* field, MonoVTable*& vtable)
{
    MonoClass* klass = MonoManagerInstance()->FindClass("OrdelTests", className);
    vtable = klass != nullptr ? mono_class_vtable(mono_domain_get(), klass) : nullptr;
    return klass != nullptr ? mono_class_get_field_from_name(klass, field) : nullptr;
}
} // namespace

namespace
{
// Guards gLogged, so a message can arrive on another thread while a test counts or takes the list.
std::mutex gLoggedMutex;
std::vector<std::string> gLogged;

void CollectLogged(const std::string& condition, const std::string&, int)
{
    std::lock_guard<std::mutex> lock(gLoggedMutex);
    gLogged.push_back(condition);
}
} // namespace

LoggedScriptMessages::LoggedScriptMessages()
{
    // Drops what an earlier capture left behind, before the callback can add anything new.
    Take();
    SetLogCallback(&CollectLogged, true);
}

LoggedScriptMessages::~LoggedScriptMessages()
{
    SetLogCallback(nullptr, false);
}

std::vector<std::string> LoggedScriptMessages::Take()
{
    std::lock_guard<std::mutex> lock(gLoggedMutex);
    std::vector<std::string> messages;
    // Swapping under the lock hands over the messages and empties the list in one step, so none is
    // lost or returned twice.
    messages.swap(gLogged);
    return messages;
}

// Counts messages, not occurrences: one that holds the text twice adds 1. The list is left as it
// is, unlike with Take.
size_t LoggedScriptMessages::CountContaining(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gLoggedMutex);
    size_t count = 0;
    for (const std::string& message : gLogged)
        count += message.find(text) != std::string::npos;
    return count;
}

std::string AudioTestMedia(const char* name)
{
    return std::string(AUDIO_TEST_MEDIA) + "/" + name;
}

MonoObject* RunAudioCase(const char* className, const char* method, void** arguments)
{
    return RunTestCase(MonoManagerInstance()->FindClass("OrdelTests", className), method, arguments);
}

std::string RunAudioText(const char* className, const char* method, void** arguments)
{
    // The cast is unchecked, so the script method must return a string.
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunAudioCase(className, method, arguments)));
}

// Reads a float, bool or int static as a double. Any other type is read into an int, so such a
// field must be 32 bits wide. A missing field records a failure and gives 0, and the test goes on.
double GetTestStaticNumber(const char* className, const char* field)
{
    MonoVTable* vtable = nullptr;
    MonoClassField* f = StaticField(className, field, vtable);
    EXPECT_NE(nullptr, f) << className << "." << field;
    if (f == nullptr)
        return 0.0;
    MonoType* type = mono_field_get_type(f);
    if (mono_type_get_type(type) == MONO_TYPE_R4)
    {
        float value = 0.0f;
        mono_field_static_get_value(vtable, f, &value);
        return value;
    }
    if (mono_type_get_type(type) == MONO_TYPE_BOOLEAN)
    {
        MonoBoolean value = 0;
        mono_field_static_get_value(vtable, f, &value);
        return value;
    }
    int value = 0;
    mono_field_static_get_value(vtable, f, &value);
    return value;
}

void SetTestStaticNumber(const char* className, const char* field, double value)
{
    MonoVTable* vtable = nullptr;
    MonoClassField* f = StaticField(className, field, vtable);
    // Leaves this function alone: the calling test carries on with the static unset.
    ASSERT_NE(nullptr, f);
    if (mono_type_get_type(mono_field_get_type(f)) == MONO_TYPE_R4)
    {
        float number = float(value);
        mono_field_static_set_value(vtable, f, &number);
    }
    else if (mono_type_get_type(mono_field_get_type(f)) == MONO_TYPE_BOOLEAN)
    {
        MonoBoolean flag = value != 0.0;
        mono_field_static_set_value(vtable, f, &flag);
    }
    else
    {
        // Drops the fraction, so 2.9 is stored as 2.
        int number = int(value);
        mono_field_static_set_value(vtable, f, &number);
    }
}

void ClearFilterLog()
{
    RunAudioCase("FilterLog", "Clear");
}

void AudioTest::SetUp()
{
    m_Path = KitTest::TempPath("engine-mix.wav");
}

void AudioTest::StartAudio(int rate, int blockLength, int speakerMode, int driverSpeakerMode)
{
    AudioOutputSettings settings;
    // With this output a block is mixed per manager step rather than in real time, so frame
    // positions in the file can be computed from the number of Frames calls.
    settings.output = AudioKit::kOutputWavWriterNRT;
    settings.fileName = m_Path;
    settings.sampleRate = rate;
    settings.driverSpeakerMode = driverSpeakerMode;
    StartManager(settings, blockLength, speakerMode);
}

void AudioTest::StartRealTimeAudio(int blockLength)
{
    AudioOutputSettings settings;
    // Here a mixer thread sets the pace, so tests wait on Clock instead of counting frames. The
    // sample rate keeps the default of the settings.
    settings.output = AudioKit::kOutputWavWriter;
    settings.fileName = m_Path;
    StartManager(settings, blockLength, AudioKit::kSpeakerModeStereo);
}

void AudioTest::StartManager(const AudioOutputSettings& settings, int blockLength, int speakerMode)
{
    SetAudioOutputSettings(settings);
    m_Manager = MakeGlobalManager<AudioManager>(ManagerContext::kAudioManager);
    m_Manager->SetDSPBufferSize(blockLength);
    m_Manager->SetDefaultSpeakerMode(speakerMode);
    // Starts the kit, so the output settings, buffer length and speaker mode must all be in place
    // by now.
    m_Manager->PostLoad(kPostLoadCreated);
}

// Steps the audio manager alone. The time manager does not move, so tests that need a frame time
// advance it themselves.
void AudioTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        m_Manager->FrameUpdate();
}

uint64_t AudioTest::Clock()
{
    return KitTest::DSPClock(m_Manager->GetSystem());
}

KitTest::WavData AudioTest::Finish()
{
    if (m_Manager != nullptr)
    {
        // Unregistered before it is destroyed, so nothing can look up a manager that is already
        // gone.
        SetGlobalManager(ManagerContext::kAudioManager, nullptr);
        DestroySingleObject(m_Manager);
        m_Manager = nullptr;
    }
    // Read after the manager's end, when the kit has finished writing. A second call, such as
    // TearDown's after a test's own, finds no manager and no file, and its result is not used.
    KitTest::WavData wav = KitTest::ReadWav(m_Path);
    remove(m_Path.c_str());
    return wav;
}

void AudioTest::TearDown()
{
    LogCapture quiet;
    // Sources and listeners go while the manager still exists, then the manager, and the clips
    // last because sources refer to them.
    DestroyAllGameObjects();
    Finish();
    std::vector<Object*> clips;
    Object::FindAllDerivedObjects(ClassID(AudioClip), &clips);
    for (Object* clip : clips)
        DestroySingleObject(clip);
    // Back to the defaults, so the next test does not inherit this output or path.
    SetAudioOutputSettings(AudioOutputSettings());
}

AudioClip* AudioTest::MakeClip(const std::vector<float>& samples, int channels, int rate, bool is3D, int storage)
{
    const std::vector<uint8_t> wav = KitTest::MakeFloatWav(samples, channels, rate);
    AudioClip* clip = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    clip->SetAudioData(wav.data(), wav.size(), AudioKit::kSoundTypeWAV, 0, storage, is3D, false);
    clip->SetName("test clip");
    // Loading needs the data set above. If the kit did not start, the clip is still returned, but
    // without a sound.
    clip->LoadSound();
    return clip;
}

AudioClip* AudioTest::FileClip(const std::string& path, int type, int storage, bool is3D, bool useHardware)
{
    // A file that cannot be opened gives an empty buffer and no failure here, so a wrong path
    // shows up later as a clip without data.
    const std::vector<uint8_t> bytes = [&] {
        FILE* file = fopen(path.c_str(), "rb");
        std::vector<uint8_t> data;
        if (file == nullptr)
            return data;
        uint8_t buffer[4096];
        size_t read;
        // Appends as many bytes as were read, so a short last piece adds no leftovers: 10000 bytes
        // come as 4096, 4096 and 1808.
        while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0)
            data.insert(data.end(), buffer, buffer + read);
        fclose(file);
        return data;
    }();
    AudioClip* clip = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    clip->SetAudioData(bytes.data(), bytes.size(), type, 0, storage, is3D, useHardware);
    clip->SetName("file clip");
    clip->LoadSound();
    return clip;
}

Ordel::GameObject& AudioTest::MakeObject(const char* name, const Vector3f& position, bool active)
{
    Ordel::GameObject& gameObject = CreateGameObject(name, active);
    gameObject.GetTransformPtr()->SetPosition(position);
    return gameObject;
}

AudioSource& AudioTest::AddSource(Ordel::GameObject& gameObject, AudioClip* clip)
{
    AudioSource* source = static_cast<AudioSource*>(AddComponent(gameObject, ClassID(AudioSource)));
    // Keeps a source silent until the test calls Play, also when its object is activated again.
    source->SetPlayOnAwake(false);
    source->SetAudioClip(clip);
    return *source;
}

AudioListener& AudioTest::MakeListener(const Vector3f& position)
{
    // The object is in place before the listener is added, so the listener is enabled at this
    // position. The velocity tests measure from there.
    Ordel::GameObject& gameObject = MakeObject("Listener", position);
    return *static_cast<AudioListener*>(AddComponent(gameObject, ClassID(AudioListener)));
}

MonoBehaviour* AudioTest::AddScript(Ordel::GameObject& gameObject, const char* className)
{
    // A name outside kScriptClasses gives a null script here, as indexing the map adds an empty
    // entry.
    return static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), gScripts[className]));
}
