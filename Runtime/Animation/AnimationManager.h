#pragma once

// The animation manager (class 71, global slot 8): keeps the animation
// components that are advanced automatically, in two lists: those advanced
// once per frame (after the scripts' Update), and those that animate physics,
// advanced in every fixed step (after the scripts' FixedUpdate, before the
// simulation). Components link and unlink their own nodes.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/LinkedList.h"

class Animation;

class AnimationManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AnimationManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AnimationManager)

    typedef List<Animation> AnimationList;

    AnimationManager(MemLabelId label, ObjectCreationMode mode);
    // Unlinks every node; the components are not touched.
    ~AnimationManager() override;

    // Advances the list that fits the time manager's current time: the
    // fixed-step list with the fixed time inside a fixed step, else the
    // frame list with the frame time. A component removed during the walk is
    // not advanced; one added is first advanced by the next walk.
    void AdvanceAnimations();
    // The same with a given time and list.
    void AdvanceAnimations(double now, bool fixedStep);

    AnimationList& GetFrameList() { return m_Animations; }
    AnimationList& GetFixedList() { return m_FixedAnimations; }

private:
    AnimationList m_Animations;
    AnimationList m_FixedAnimations;
};

AnimationManager* GetAnimationManagerPtr();

// The player loop's two animation steps (frame and fixed step).
void AnimationManagerFrameUpdate();
void AnimationManagerFixedUpdate();

// What the player's start-up connects: the manager made when the data holds
// none, and its two player-loop steps.
void ConnectAnimationModule();
