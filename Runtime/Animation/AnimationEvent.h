#pragma once

// A clip event: a script function called when playback passes the event's
// clip time, with no argument or one taken from the event (its string,
// float, int or object parameter, or the event itself).

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <string>

class AnimationState;

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    // Stored and copied, not consulted when firing.
    int messageOptions = 0;
    // The state firing the event while a function taking the event runs;
    // never serialized.
    AnimationState* firingState = nullptr;

    DECLARE_SERIALIZE(AnimationEvent)
};

template<class TransferFunction>
void AnimationEvent::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(functionName);
    TRANSFER(data);
    TRANSFER(objectReferenceParameter);
    TRANSFER(floatParameter);
    TRANSFER(intParameter);
    TRANSFER(messageOptions);
}
