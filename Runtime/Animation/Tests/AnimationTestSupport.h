#pragma once

// An animation world for tests: the engine classes with the animation ones,
// the player loop's managers and a fresh animation manager per test, clips
// and animated objects made in code, and a component with plain fields for
// binding to.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Fields of every kind binding meets.
enum { CLASS_AnimatedFields = 218 };

class AnimatedFields : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(AnimatedFields, Component)
    DECLARE_OBJECT_SERIALIZE(AnimatedFields)

    AnimatedFields(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void PostLoad(int mode) override;

    float value = 0.0f;
    bool flag = false;
    UInt8 byteFlag = 0;   // transferred as an integer that holds a bool
    int count = 0;
    Vector3f offset;
    int postLoads = 0;
};

// The classes an animation test process registers besides the engine's.
std::vector<ClassRegistration> AnimationTestClasses();

// Keys (time, value) with slopes 0.
typedef std::initializer_list<std::pair<float, float>> FloatKeys;

class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    AnimationClip& NewClip(const char* name, int wrapMode = 0);
    void AddFloatTrack(AnimationClip& clip, const char* path, int classID, const char* attribute, FloatKeys keys);
    // Position keys (time, x) on x alone, y and z 0.
    void AddPositionXTrack(AnimationClip& clip, const char* path, FloatKeys keys);
    void AddRotationTrack(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Quaternionf>> keys);
    void AddEvent(AnimationClip& clip, float time, const char* function);

    Ordel::GameObject& Make(const char* name, Transform* parent = nullptr);
    // An animation component with these clips (the first is the default
    // clip); it does not play automatically.
    Animation& Animate(Ordel::GameObject& gameObject, std::initializer_list<AnimationClip*> clips);
    template<class T>
    T& Add(Ordel::GameObject& gameObject)
    {
        return *static_cast<T*>(AddComponent(gameObject, T::GetClassIDStatic()));
    }

    AnimationManager* manager = nullptr;
};
