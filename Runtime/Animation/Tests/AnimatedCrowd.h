#pragma once

// A crowd of animated objects for the benchmark and the allocation test:
// `count` game objects, each with its own animation component playing a
// looping clip of three curves (rotation, position and scale, five keys over
// two seconds), advanced by the animation manager; and the same curves for a
// plain loop that evaluates them and writes them into the same transforms.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <cmath>
#include <string>
#include <vector>

struct AnimatedCrowd
{
    explicit AnimatedCrowd(int count)
    {
        manager = GetAnimationManagerPtr();
        if (manager == nullptr)
        {
            manager = static_cast<AnimationManager*>(Object::Produce(ClassID(AnimationManager)));
            SetGlobalManager(ManagerContext::kAnimationManager, manager);
        }
        for (int i = 0; i < count; ++i)
        {
            AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
            clip->SetName("bob");
            clip->SetWrapMode(kWrapRepeat);
            QuaternionCurve rotation;
            Vector3Curve position, scale;
            for (int k = 0; k < 5; ++k)
            {
                const float t = 0.5f * float(k), phase = float(i) * 0.1f + float(k);
                rotation.curve.AddKey(AnimationCurveQuat::Key(
                    t, NormalizeQuaternionSafe(Quaternionf(0.0f, std::sin(phase), 0.0f, std::cos(phase)))));
                position.curve.AddKey(AnimationCurveVec3::Key(t, Vector3f(float(i), std::sin(phase), 0.0f)));
                scale.curve.AddKey(AnimationCurveVec3::Key(t, Vector3f(1.0f, 1.0f + 0.1f * float(k % 2), 1.0f)));
            }
            for (int k = 0; k < 5; ++k)
                position.curve.SmoothTangents(k, 0.0f);
            clip->GetRotationCurves().push_back(rotation);
            clip->GetPositionCurves().push_back(position);
            clip->GetScaleCurves().push_back(scale);
            clip->PostLoad(kPostLoadReapply);
            clips.push_back(clip);
            rotations.push_back(rotation.curve);
            positions.push_back(position.curve);
            scales.push_back(scale.curve);

            Ordel::GameObject& go = CreateGameObject("Item " + std::to_string(i));
            Animation* animation = static_cast<Animation*>(AddComponent(go, ClassID(Animation)));
            animation->SetPlayAutomatically(false);
            animation->SetClips({PPtr<AnimationClip>(clip)});
            animation->Play("bob", 0);
            animations.push_back(animation);
            transforms.push_back(go.GetTransformPtr());
        }
    }

    // One frame of the animation manager at time t.
    void Frame(double t) { manager->AdvanceAnimations(t, false); }

    // The same curves, evaluated by a plain loop and written into the same
    // transforms, which tell their listeners as the animations' writes do.
    void PlainFrame(double t)
    {
        const float wrapped = float(std::fmod(t, 2.0));
        for (size_t i = 0; i < transforms.size(); ++i)
            transforms[i]->SetLocalTRS(positions[i].EvaluateClamp(wrapped), rotations[i].EvaluateClamp(wrapped),
                                       scales[i].EvaluateClamp(wrapped));
    }

    AnimationManager* manager = nullptr;
    std::vector<AnimationClip*> clips;
    std::vector<Animation*> animations;
    std::vector<AnimationCurveQuat> rotations;
    std::vector<AnimationCurveVec3> positions;
    std::vector<AnimationCurveVec3> scales;
    std::vector<Transform*> transforms;
};
