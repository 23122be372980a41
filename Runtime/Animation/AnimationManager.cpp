#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Input/TimeManager.h"

AnimationManager::AnimationManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
}

AnimationManager::~AnimationManager()
{
    m_Animations.Clear();
    m_FixedAnimations.Clear();
}

template<class TransferFunction>
void AnimationManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AnimationManager::AdvanceAnimations()
{
    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        AdvanceAnimations(time->GetCurTime(), time->IsUsingFixedTimeStep());
}

void AnimationManager::AdvanceAnimations(double now, bool fixedStep)
{
    // The temporary list head lives on the stack; nothing is allocated.
    SafeIterator<AnimationList> it(fixedStep ? m_FixedAnimations : m_Animations);
    while (it.Next())
        (*it)->UpdateAnimation(now);
}

AnimationManager* GetAnimationManagerPtr()
{
    return dynamic_pptr_cast<AnimationManager>(GetGlobalManagerPtr(ManagerContext::kAnimationManager));
}

void AnimationManagerFrameUpdate()
{
    if (AnimationManager* manager = GetAnimationManagerPtr())
        manager->AdvanceAnimations();
}

void AnimationManagerFixedUpdate()
{
    if (AnimationManager* manager = GetAnimationManagerPtr())
        manager->AdvanceAnimations();
}

void ConnectAnimationModule()
{
    AddGlobalManagerClass(ManagerContext::kAnimationManager, ClassID(AnimationManager));
    SetPlayerLoopHook(kHookAnimationFixedUpdate, &AnimationManagerFixedUpdate);
    SetPlayerLoopHook(kHookAnimationUpdate, &AnimationManagerFrameUpdate);
}

IMPLEMENT_CLASS(AnimationManager)
IMPLEMENT_OBJECT_SERIALIZE(AnimationManager)
