// An audio source's per-channel 3D update and its distance attenuation.

#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"

#include <algorithm>
#include <cstdint>

// Places a source's channels in 3D and works out how loud they are at a distance. Update and
// FixedUpdate share one decision, made on first use, about which of them drives UpdateChannels,
// and that calls Update3DAttributes for the channels. In the other direction the kit calls
// RolloffCallback with a channel, whose user data leads back to the source and its rolloff
// settings. Play and PlayOneShot must therefore set the user data for a channel to be attenuated
// by its source.
AudioSource* GetAudioSourceFromChannel(AudioKit::Channel channel)
{
    void* user = nullptr;
    if (channel.getUserData(&user) != AudioKit::kOK || user == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(user);
    // Both kinds of object hold pointers and are aligned accordingly, so bit 0 of a real address
    // is 0 and can serve as the tag. It must be cleared before the pointer is used.
    if (bits & 1u)
        return reinterpret_cast<OneShot*>(bits & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(user);
}

float CalculateRolloffAttenuation(AudioSource& source, float distance)
{
    const float minimum = source.GetMinDistance(), maximum = source.GetMaxDistance();
    float attenuation = 1.0f;
    switch (source.GetRolloffMode())
    {
        case kRolloffLogarithmic:
        {
            AudioManager* manager = GetAudioManagerPtr();
            const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
            // The scale stretches only the part beyond the minimum: minimum 1, distance 5 and
            // scale 2 give 9, so the attenuation is 1/9 instead of 1/5.
            if (distance > minimum && scale != 1.0f)
                distance = minimum + scale * (distance - minimum);
            // Keeps the division below away from zero when the listener is at the source.
            if (distance < 0.000001f)
                distance = 0.000001f;
            attenuation = minimum / distance;
            break;
        }
        case kRolloffLinear:
            // With distances 1 and 500, a listener at 250.5 gets 0.5. Equal distances would divide
            // by zero and give full volume instead.
            attenuation = maximum - minimum <= 0.0f ? 1.0f : (maximum - distance) / (maximum - minimum);
            break;
        case kRolloffCustom:
            attenuation = maximum <= 0.0f ? 1.0f : source.GetCustomRolloffCurve().Evaluate(distance / maximum);
            break;
        default: break;
    }
    // Catches NaN as well as the negative values that the linear formula gives beyond the maximum.
    if (!(attenuation >= 0.0f))
        return 0.0f;
    return std::min(attenuation, 1.0f);
}

float RolloffCallback(AudioKit::Channel channel, float distance)
{
    AudioSource* source = GetAudioSourceFromChannel(channel);
    // A channel that leads to no source is silent.
    return source != nullptr ? CalculateRolloffAttenuation(*source, distance) : 0.0f;
}

void AudioSource::DecideUpdateMode()
{
    // The first answer is kept, so a rigidbody added later does not move the source to the other
    // update.
    if (m_VelocityUpdateMode != kVelocityUpdateUndecided)
        return;
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    m_VelocityUpdateMode = gameObject != nullptr ? AudioManager::GetRigidbodyKind(*gameObject) : kVelocityUpdateDynamic;
}

void AudioSource::Update()
{
    DecideUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    DecideUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        UpdateChannels();
}

float AudioSource::EvaluateDistanceCurve(AnimationCurve& curve, float t)
{
    // A single key is a constant, so its value is returned without evaluating the curve.
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    const std::pair<float, float> range = curve.GetRange();
    // Held inside the keyed range, so distances past the last key use that key's value.
    return curve.Evaluate(std::min(std::max(t, range.first), range.second));
}

// UpdateChannels drops a one-shot when this returns false, which also happens when there is no
// transform.
bool AudioSource::Update3DAttributes(AudioKit::Channel channel)
{
    bool playing = false;
    if (!channel || channel.isPlaying(&playing) == AudioKit::kErrInvalidHandle)
        return false;
    Transform* transform = QueryComponent<Transform>();
    if (transform == nullptr)
        return false;
    const Vector3f position = transform->GetPosition();
    Vector3f velocity;
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    Ordel::Component* rigidbody = gameObject != nullptr ? gameObject->QueryComponentImplementation(ClassID(Rigidbody)) : nullptr;
    if (rigidbody == nullptr || !GetAudioRigidbodyVelocity(*rigidbody, velocity))
    {
        const TimeManager* time = GetTimeManagerPtr();
        velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 1.0f);
    }
    const AudioKit::Vector orientation = ToKitVector(NormalizeVector3Safe(transform->TransformDirection(Vector3f(0, 0, 1))));
    channel.set3DConeOrientation(&orientation);
    const AudioKit::Vector p = ToKitVector(position), v = ToKitVector(velocity);
    channel.set3DAttributes(&p, &v);

    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager != nullptr ? manager->GetAudioListener() : nullptr)
    {
        const float distance = Magnitude(position - listener->GetLastPosition());
        // Curve time is the fraction of the maximum distance: 250 of 500 gives 0.5.
        const float t = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel.set3DPanLevel(std::min(std::max(EvaluateDistanceCurve(m_PanLevelCustomCurve, t), 0.0f), 1.0f));
        // The spread curve holds a fraction of a full circle, so 0.25 becomes 90 degrees.
        if (GetAudioClip() != nullptr)
            channel.set3DSpread(std::min(std::max(EvaluateDistanceCurve(m_SpreadCustomCurve, t) * 360.0f, 0.0f), 360.0f));
    }
    m_LastPosition = position;
    return true;
}
