// Internal calls of AudioSource, AudioListener and AudioClip.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/Bindings/ScriptingReceiver.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace
{
// Delays from scripts count samples at 44100 Hz; the source counts mixer samples.
UInt64 ScriptDelayToMixerSamples(UInt64 delay)
{
    // No delay is zero at any rate, so the usual immediate start needs no manager.
    if (delay == 0)
        return 0;
    AudioManager* manager = GetAudioManagerPtr();
    // A missing manager is read as rate 0, so the test below handles it together with a manager
    // that has no rate yet.
    const int rate = manager != nullptr ? manager->GetMixerSampleRate() : 0;
    // Without a kit there is no mixer rate; the delay is passed as given.
    if (rate <= 0)
        return delay;
    // At a mixer rate of 22050 Hz a delay of 88200 becomes 44100. The ratio is taken in double
    // because 22050 / 44100 in integers would be 0; the final cast drops the fraction, so 4411
    // gives 2205.
    return UInt64(double(delay) * (double(rate) / 44100.0));
}

// The frames a float array holds for the clip: its length over the channel
// count (a clip without channels holds none).
unsigned ArrayFrames(MonoArray* data, const AudioClip& clip)
{
    // The raise does not return, so the code below and in the callers can rely on an array.
    // Neither caller holds a native resource at this point that the unwinding would leak.
    if (data == nullptr)
        RaiseNullException();
    const int channels = clip.GetChannelCount();
    // A stereo clip and 1000 floats give 500 frames; 1001 floats also give 500, as a last
    // incomplete frame is not counted. The test for channels also keeps the division away from
    // zero.
    return channels > 0 ? unsigned(GetScriptingArrayLength(data) / channels) : 0u;
}
} // namespace

// ---------------------------------------------------------------------------
// AudioSource

float OrdelEngine_AudioSource_get_volume(MonoObject* self)
{
    return ScriptingReceiver<AudioSource>(self).GetVolume();
}

void OrdelEngine_AudioSource_set_volume(MonoObject* self, float value)
{
    ScriptingReceiver<AudioSource>(self).SetVolume(value);
}

void OrdelEngine_AudioSource_set_pitch(MonoObject* self, float value)
{
    ScriptingReceiver<AudioSource>(self).SetPitch(value);
}

MonoObject* OrdelEngine_AudioSource_get_clip(MonoObject* self)
{
    return ObjectToScriptingObject(ScriptingReceiver<AudioSource>(self).GetAudioClip());
}

void OrdelEngine_AudioSource_set_clip(MonoObject* self, MonoObject* clip)
{
    // The receiver is resolved before the clip, so a dead source raises before the clip's
    // conversion can load an asset. A null clip raises nothing and reaches SetAudioClip as a null
    // pointer.
    AudioSource& source = ScriptingReceiver<AudioSource>(self);
    source.SetAudioClip(ScriptingArgumentToObject<AudioClip>(clip));
}

void OrdelEngine_AudioSource_Play(MonoObject* self, UInt64 delay)
{
    AudioSource& source = ScriptingReceiver<AudioSource>(self);
    source.Play(ScriptDelayToMixerSamples(delay));
}

void OrdelEngine_AudioSource_INTERNAL_CALL_Stop(MonoObject* self)
{
    ScriptingReceiver<AudioSource>(self).Stop();
}

void OrdelEngine_AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    ScriptingReceiver<AudioSource>(self).Pause();
}

MonoBoolean OrdelEngine_AudioSource_get_isPlaying(MonoObject* self)
{
    return ScriptingReceiver<AudioSource>(self).IsPlaying();
}

void OrdelEngine_AudioSource_PlayOneShot(MonoObject* self, MonoObject* clip, float volumeScale)
{
    // A null clip returns before the source is looked at.
    AudioClip* played = ScriptingArgumentToObject<AudioClip>(clip);
    // PlayOneShot on the source takes the clip by reference, so null has to stop here, and a
    // destroyed clip that does not resolve counts as null too. As a result a dead source raises
    // only when the clip is live.
    if (played == nullptr)
        return;
    ScriptingReceiver<AudioSource>(self).PlayOneShot(*played, volumeScale);
}

void OrdelEngine_AudioSource_set_loop(MonoObject* self, MonoBoolean value)
{
    ScriptingReceiver<AudioSource>(self).SetLoop(value != 0);
}

void OrdelEngine_AudioSource_set_playOnAwake(MonoObject* self, MonoBoolean value)
{
    ScriptingReceiver<AudioSource>(self).SetPlayOnAwake(value != 0);
}

// ---------------------------------------------------------------------------
// AudioListener

float OrdelEngine_AudioListener_get_volume()
{
    // The listener volume is one value kept in the manager, which is why there is no receiver.
    // Without a manager the setter drops its value and this reads 1, even after a script has set
    // 0.5.
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetVolume() : 1.0f;
}

void OrdelEngine_AudioListener_set_volume(float value)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(value);
}

// ---------------------------------------------------------------------------
// AudioClip

float OrdelEngine_AudioClip_get_length(MonoObject* self)
{
    return ScriptingReceiver<AudioClip>(self).GetLengthSeconds();
}

int OrdelEngine_AudioClip_get_samples(MonoObject* self)
{
    return int(ScriptingReceiver<AudioClip>(self).GetSampleCount());
}

int OrdelEngine_AudioClip_get_channels(MonoObject* self)
{
    return ScriptingReceiver<AudioClip>(self).GetChannelCount();
}

int OrdelEngine_AudioClip_get_frequency(MonoObject* self)
{
    return ScriptingReceiver<AudioClip>(self).GetFrequency();
}

MonoBoolean OrdelEngine_AudioClip_get_isReadyToPlay(MonoObject* self)
{
    return ScriptingReceiver<AudioClip>(self).IsReadyToPlay();
}

void OrdelEngine_AudioClip_GetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip& clip = ScriptingReceiver<AudioClip>(self);
    // Has to run before the array's start address is taken on the next line, because this is where
    // a null array raises.
    const unsigned frames = ArrayFrames(data, clip);
    // The clip works directly on the managed array's memory, with no copy in between. The frame
    // count is what tells it how much room there is: 500 frames of a stereo clip stand for 1000
    // floats.
    clip.GetData(GetScriptingArrayStart<float>(data), frames, unsigned(offsetSamples));
}

void OrdelEngine_AudioClip_SetData(MonoObject* self, MonoArray* data, int offsetSamples)
{
    AudioClip& clip = ScriptingReceiver<AudioClip>(self);
    // Same order and same counting as in GetData, with the samples going the other way; floats
    // beyond the last whole frame are not announced to the clip.
    const unsigned frames = ArrayFrames(data, clip);
    clip.SetData(GetScriptingArrayStart<float>(data), frames, unsigned(offsetSamples));
}

MonoObject* OrdelEngine_AudioClip_Construct_Internal()
{
    // Makes the native clip first and its managed wrapper after it. The instance ID is allocated
    // before the wrapper is asked for, since a wrapper carries the ID of its object. Name, length
    // and format are not set here but by Init_Internal.
    AudioClip* clip = AllocateRuntimeInstanceID(NewObject<AudioClip>(kMemAudio));
    return ObjectToScriptingObject(clip);
}

void OrdelEngine_AudioClip_Init_Internal(MonoObject* self, MonoString* name, int lengthSamples, int channels,
                                         int frequency, MonoBoolean is3D, MonoBoolean stream)
{
    // Must stay ahead of the string conversion: a raise runs no native destructors, so a
    // std::string made before it would leak.
    AudioClip& clip = ScriptingReceiver<AudioClip>(self);
    // The name's characters belong to a temporary string that lives until the end of this
    // statement, so the pointer is good only during the call.
    clip.InitScriptClip(ScriptingStringToString(name).c_str(), lengthSamples, channels, frequency, is3D != 0,
                        stream != 0);
}

namespace
{
// INTERNAL_CALL_ is part of the registered name for Stop and Pause, so a row and its function have
// to carry the same prefix.
const ScriptingInternalCall kAudioSourceCalls[] = {
    ORDEL_EXPORT_CALL(AudioSource, get_volume),
    ORDEL_EXPORT_CALL(AudioSource, set_volume),
    ORDEL_EXPORT_CALL(AudioSource, set_pitch),
    ORDEL_EXPORT_CALL(AudioSource, get_clip),
    ORDEL_EXPORT_CALL(AudioSource, set_clip),
    ORDEL_EXPORT_CALL(AudioSource, Play),
    ORDEL_EXPORT_CALL(AudioSource, INTERNAL_CALL_Stop),
    ORDEL_EXPORT_CALL(AudioSource, INTERNAL_CALL_Pause),
    ORDEL_EXPORT_CALL(AudioSource, get_isPlaying),
    ORDEL_EXPORT_CALL(AudioSource, PlayOneShot),
    ORDEL_EXPORT_CALL(AudioSource, set_loop),
    ORDEL_EXPORT_CALL(AudioSource, set_playOnAwake),
};

const ScriptingInternalCall kAudioListenerCalls[] = {
    ORDEL_EXPORT_CALL(AudioListener, get_volume),
    ORDEL_EXPORT_CALL(AudioListener, set_volume),
};

const ScriptingInternalCall kAudioClipCalls[] = {
    ORDEL_EXPORT_CALL(AudioClip, get_length),
    ORDEL_EXPORT_CALL(AudioClip, get_samples),
    ORDEL_EXPORT_CALL(AudioClip, get_channels),
    ORDEL_EXPORT_CALL(AudioClip, get_frequency),
    ORDEL_EXPORT_CALL(AudioClip, get_isReadyToPlay),
    ORDEL_EXPORT_CALL(AudioClip, GetData),
    ORDEL_EXPORT_CALL(AudioClip, SetData),
    ORDEL_EXPORT_CALL(AudioClip, Construct_Internal),
    ORDEL_EXPORT_CALL(AudioClip, Init_Internal),
};
} // namespace

void AppendAudioCalls(ExportCallTableList& tables)
{
    // One table for each managed class. A further class needs its own table and its own line here,
    // or its calls do not reach the list.
    tables.push_back(ORDEL_EXPORT_TABLE(kAudioSourceCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kAudioListenerCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kAudioClipCalls));
}
