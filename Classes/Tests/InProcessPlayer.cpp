#include "Classes/Tests/InProcessPlayer.h"

#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/PathNameUtility.h"

std::unique_ptr<AppController> StartInProcessPlayer(ShellOptions options, AudioKit::OutputType audioOutput,
                                                    const std::string& audioFile)
{
    AudioOutputSettings audio;
    audio.output = audioOutput;
    audio.fileName = audioFile;
    // As main does: on the virtual clock a non-real-time mix is made of the time played.
    if (options.UsesVirtualClock() &&
        (audioOutput == AudioKit::kOutputNoSoundNRT || audioOutput == AudioKit::kOutputWavWriterNRT))
        audio.mixClock = &MonotonicSeconds;
    SetAudioOutputSettings(audio);
    if (options.bundlePath.empty())
        options.bundlePath = DeleteLastPathNameComponent(options.dataFolder);
    SetBundlePath(options.bundlePath);
    // As main does: the raw files and the movies are the data folder's, whatever it is named.
    SetDataFolderPath(options.dataFolder);
    RegisterAotModules();
    std::unique_ptr<AppController> app(new AppController(options));
    if (!app->DidFinishLaunching())
        return nullptr;
    app->ApplicationDidBecomeActive();
    // The delegate prepares the run loop (first level, display link) from a timer.
    RunLoop& loop = app->GetRunLoop();
    for (int i = 0; i < 100 && !app->IsRunLoopPrepared() && !app->HasStartUpFailed(); ++i)
    {
        loop.WaitUntil(loop.NextTimerTime());
        loop.RunDueTimers();
    }
    if (!app->IsRunLoopPrepared() || app->GetDisplayLink() == nullptr)
        return nullptr;
    return app;
}
