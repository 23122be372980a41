/*
 * Feeds the listener's place in the world to the audio kit and puts its game object's filters on
 * the master group. AddToManager records the starting position, registers with the manager and
 * applies the filters; from then on the manager calls Update and FixedUpdate. Both settle the
 * update mode first, and just one of them passes on to UpdateAttributes, which derives velocity
 * from the position stored by the previous call.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Scripting/MonoBehaviour.h"

template<class TransferFunction>
void AudioBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_CLASS(AudioBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(AudioBehaviour)

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_LastPosition(Vector3f::zero), m_VelocityUpdateMode(kVelocityUpdateUndecided),
      m_ListenerNode(this)
{
}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(*this);
    // Also unlinks the node when the manager is already gone, since a list must not keep pointing
    // into freed memory.
    m_ListenerNode.RemoveFromList();
}

template<class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AudioListener::InitializeClass()
{
    // A filter added while the listener exists gets into the chain through this message.
    REGISTER_MESSAGE_VOID(AudioListener, kDidAddComponent, ApplyFilters);
}

void AudioListener::AddToManager()
{
    // Starts the velocity from here; otherwise the first update would measure the distance from an
    // old position, or from zero, as movement.
    if (Transform* transform = QueryComponent<Transform>())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
    {
        manager->AddAudioListener(*this);
        ApplyFilters();
    }
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(*this);
}

// Decided on the first update and then kept, so a rigidbody added later does not change the step.
// Without a game object the frame step is used.
void AudioListener::DecideUpdateMode()
{
    if (m_VelocityUpdateMode != kVelocityUpdateUndecided)
        return;
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    m_VelocityUpdateMode = gameObject != nullptr ? AudioManager::GetRigidbodyKind(*gameObject) : kVelocityUpdateDynamic;
}

void AudioListener::Update()
{
    DecideUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    DecideUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    Transform* transform = QueryComponent<Transform>();
    AudioManager* manager = GetAudioManagerPtr();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // Displacement times the inverse step: 0.5 units in a step of 0.02 s gives 0.5 * 50 = 25 units
    // per second. This is why the call must come from a single kind of step: from both, part of
    // the movement would be divided by the wrong time.
    const Vector3f velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 1.0f);
    const Vector3f up = NormalizeVector3Safe(transform->TransformDirection(Vector3f(0, 1, 0)));
    const Vector3f forward = NormalizeVector3Safe(transform->TransformDirection(Vector3f(0, 0, 1)));
    manager->UpdateListenerAttributes(position, velocity, up, forward);
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    AudioManager* manager = GetAudioManagerPtr();
    if (gameObject == nullptr || manager == nullptr)
        return;
    std::vector<AudioKit::DSP> dsps;
    GatherFilterDSPs(*gameObject, true, dsps);
    for (AudioKit::DSP& dsp : dsps)
    {
        // ApplyFilters runs again for each added component and after a kit restart, so a unit may
        // already sit in a chain; it is taken out before being added.
        AUDIO_CHECK(dsp.remove());
        manager->GetMasterGroup().addDSP(dsp, nullptr);
    }
}

void AudioListener::ReleaseFilters()
{
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Covers filter components alone. Script filters replace their own lost unit in
    // GetOrCreateDSP.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (AudioFilter* filter = dynamic_pptr_cast<AudioFilter>(gameObject->GetComponentPtrAtIndex(i)))
            filter->ReleaseDSP();
}

IMPLEMENT_CLASS_INIT_ONLY(AudioListener)
IMPLEMENT_OBJECT_SERIALIZE(AudioListener)
