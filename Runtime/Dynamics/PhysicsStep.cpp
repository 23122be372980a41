// The physics manager's part of the frame: fixed steps, pose write-back and
// interpolation between steps.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Input/TimeManager.h"

#include <algorithm>
#include <cmath>

using namespace Ordel;

namespace
{
Transform* TransformOf(Rigidbody& body)
{
    GameObject* gameObject = body.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
}

// A body without a kit actor counts as not awake, so the loops below skip it.
bool IsAwake(const Rigidbody& body)
{
    return body.GetActor() != nullptr && !body.GetActor()->isSleeping();
}

// The rotation turned further by the angular velocity over the time.
Quaternionf Extrapolated(const Quaternionf& rotation, const Vector3f& angularVelocity, float time)
{
    const float speed = Magnitude(angularVelocity);
    // A near-zero speed gives no usable axis and would make the division below blow up.
    if (speed <= 1e-5f)
        return rotation;
    const Vector3f axis = angularVelocity / speed;
    // A quaternion stores half the turn angle: 2 rad/s over 0.01 s turns by 0.02 rad, so half is
    // 0.01.
    const float half = speed * time * 0.5f;
    const float s = std::sin(half);
    const Quaternionf turn = NormalizeQuaternion(Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
    return turn * rotation;
}
} // namespace

// With a frame at 10.03, the last step at 10.02 and a step of 0.02 the result is 0.5. A step of
// zero or less gives 1, the newest pose, and a frame clock behind the fixed clock gives 0.
float InterpolationFraction(double frameTime, double lastFixedTime, double fixedStep)
{
    const double since = frameTime - lastFixedTime;
    const double t = fixedStep > 0.0 ? since / fixedStep : 1.0;
    return float(std::max(0.0, std::min(t, 1.0)));
}

void PhysicsManager::BeginFixedSteps()
{
    // The kit pose comes back before the steps run: last frame showed an
    // interpolated one.
    for (ListNode<InterpolationRecord>& node : m_Interpolations)
    {
        InterpolationRecord& record = *node;
        Rigidbody& body = *record.body;
        Transform* transform = TransformOf(body);
        if (transform != nullptr && IsAwake(body))
            transform->SetPositionAndRotationSilently(body.GetPosition(), body.GetRotation());
    }
}

// The order matters: start poses are recorded before the scene moves, results are fetched before
// poses are read, and reports go out last. Message handlers therefore see transforms that match
// the step, and moves they make reach the bodies because transform messages are on again.
void PhysicsManager::FixedStep()
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr)
        return;
    for (ListNode<InterpolationRecord>& node : m_Interpolations)
    {
        InterpolationRecord& record = *node;
        record.suppressed = 0;
        // Only interpolation blends from a start pose; extrapolation works from the current pose
        // and velocities.
        if (record.body->GetInterpolation() == kInterpolate)
        {
            record.previousPosition = record.body->GetPosition();
            record.previousRotation = record.body->GetRotation();
        }
    }
    GetInactiveScene()->flush();
    const TimeManager* time = GetTimeManagerPtr();
    scene->simulate(time != nullptr ? time->GetFixedDeltaTime() : 0.02f);
    scene->flushStream();
    scene->fetchResults(true);
    SetTransformMessagesEnabled(false);
    WritePosesBack();
    SetTransformMessagesEnabled(true);
    m_Reports.Dispatch();
}

// Setting a parent's world pose carries its children along, so a child written first would be
// displaced again by its parent.
void PhysicsManager::WritePosesBack()
{
    // Parents before children, awake bodies only.
    for (List<Rigidbody>& list : m_DepthLists)
        for (ListNode<Rigidbody>& node : list)
        {
            Rigidbody& body = *node;
            Transform* transform = TransformOf(body);
            // A transform-driven body took its pose from the transform, so writing it back would
            // only echo it.
            if (transform == nullptr || !IsAwake(body) || body.IsTransformDriven())
                continue;
            Vector3f position;
            Quaternionf rotation;
            body.GetPositionAndRotation(position, rotation);
            transform->SetPositionAndRotation(position, rotation);
        }
}

void PhysicsManager::EndFixedSteps()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr || m_Interpolations.empty())
        return;
    SetTransformMessagesEnabled(false);
    // Subtracted in double and narrowed only afterwards. Unlike t this is in seconds and is not
    // clamped to one step.
    const double sinceStep = time->GetFrameTime().m_CurFrameTime - time->GetFixedTime().m_CurFrameTime;
    const float t = InterpolationFraction(time->GetFrameTime().m_CurFrameTime, time->GetFixedTime().m_CurFrameTime,
                                          time->GetFixedDeltaTime());
    for (ListNode<InterpolationRecord>& node : m_Interpolations)
    {
        InterpolationRecord& record = *node;
        Rigidbody& body = *record.body;
        Transform* transform = TransformOf(body);
        // A suppressed body was moved directly or has just got its record, so there is no start
        // pose fit to blend from until the next fixed step.
        if (record.suppressed != 0 || transform == nullptr || !IsAwake(body))
            continue;
        if (body.GetInterpolation() == kInterpolate)
        {
            // The shown pose trails the simulation: with x going from 1 to 2 in the last step and
            // t = 0.5, the transform shows 1.5. The kit body stays at 2.
            const Vector3f position = Lerp(record.previousPosition, body.GetPosition(), t);
            const Quaternionf rotation = Slerp(record.previousRotation, body.GetRotation(), t);
            transform->SetPositionAndRotation(position, rotation);
        }
        else if (body.GetInterpolation() == kExtrapolate)
        {
            const float ahead = float(sinceStep);
            // From x = 2 at 10 units per second, 0.01 s after the step, the transform shows 2.1.
            const Vector3f position = body.GetPosition() + body.GetVelocity() * ahead;
            transform->SetPositionAndRotation(position,
                                              Extrapolated(body.GetRotation(), body.GetAngularVelocity(), ahead));
        }
    }
    SetTransformMessagesEnabled(true);
}

void PhysicsManager::UpdateWhileTimeStopped()
{
    physicskit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    // A zero-length step goes through the usual simulate, flush and fetch sequence without
    // advancing time. No poses are written back and no reports are dispatched here.
    scene->simulate(0.0f);
    scene->flushStream();
    scene->fetchResults(true);
}
