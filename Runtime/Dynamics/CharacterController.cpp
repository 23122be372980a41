/*
 * Moves a character as a capsule through the physics kit's controller rather than as a simulated
 * body. Move runs the kit's sweep, which queues the touched shapes; once the sweep is over it
 * sends them as messages, then writes the new position to the transform and derives the velocity.
 * UpdateControllers separately copies the kit's filtered positions to the transforms of all live
 * controllers. These kit controllers come from one shared manager, so InitializeControllerManager
 * has to run before Create can do anything. The manager, the hit queue and the list of live
 * controllers are shared by all instances.
 */
#include "Runtime/Dynamics/CharacterController.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/TimeManager.h"

#include <cmath>

using namespace Ordel;

namespace
{
// Lower limit for the half extents in GetBounds, so a zero radius or scale does not give an empty
// box.
const float kSizeEpsilon = 0.00001f;
const float kDegreesToRadians = 2.0f * 3.14159265358979f / 360.0f;

// Queues the shapes a move touches, for game objects that want to hear of them.
class ControllerHitQueue : public physicskit::ControllerHitReport
{
public:
    // Called by the kit in the middle of a move, so it only records the hit. Move sends the
    // messages afterwards, when handlers may change or release the controller.
    int onShapeHit(const physicskit::ControllerShapeHit& hit) override
    {
        CharacterController* controller = static_cast<CharacterController*>(hit.controller->userData);
        GameObject* gameObject = controller != nullptr ? controller->GetGameObjectPtr() : nullptr;
        // Without a handler for the message nothing is queued, which spares Move the work of
        // sending it.
        if (gameObject == nullptr || !gameObject->WillHandleMessage(kControllerColliderHit))
            return physicskit::kActionNone;
        ControllerHitRecord record;
        record.controller = controller;
        record.collider = static_cast<Collider*>(hit.shape->userData);
        record.point = Vector3f(float(hit.worldPos.x), float(hit.worldPos.y), float(hit.worldPos.z));
        record.normal = FromKit(hit.worldNormal);
        record.moveDirection = FromKit(hit.dir);
        record.moveLength = hit.length;
        hits.push_back(record);
        return physicskit::kActionNone;
    }
    int onControllerHit(const physicskit::ControllersHit&) override { return physicskit::kActionNone; }

    std::vector<ControllerHitRecord> hits;
};

physicskit::ControllerManager* gControllerManager = nullptr;
ControllerHitQueue gHitQueue;
// Holds exactly the controllers that have a kit controller: Create adds them after success and
// Cleanup removes them. UpdateControllers relies on this when it uses m_Controller without a null
// check.
List<CharacterController> gControllers;

Vector3f FromExt(const physicskit::ExtVec3& p)
{
    return Vector3f(float(p.x), float(p.y), float(p.z));
}

physicskit::ExtVec3 ToExt(const Vector3f& p)
{
    return physicskit::ExtVec3(p.x, p.y, p.z);
}
} // namespace

CharacterController::CharacterController(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Controller(nullptr), m_MinMoveDistance(0.0f), m_SkinWidth(0.08f), m_SlopeLimit(45.0f),
      m_StepOffset(0.3f), m_Height(2.0f), m_Radius(0.3f), m_Center(Vector3f::zero), m_CollisionsEnabled(true),
      m_Velocity(Vector3f::zero), m_LastFlags(0), m_ControllerNode(this)
{
}

CharacterController::~CharacterController()
{
    // The kit controller's userData and the list node both refer to this object, so they have to
    // be gone before its memory is.
    CharacterController::Cleanup();
}

template<class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    // The collider's material, trigger and enabled fields are not stored.
    Collider::Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", kSimpleEditorMask);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMask);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kSimpleEditorMask);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kSimpleEditorMask);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kSimpleEditorMask);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f::zero;
}

void CharacterController::ResetForContext()
{
    Super::ResetForContext();
    AABB bounds;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetLocalMeshBounds(*gameObject, bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        // The sizes are measured from the object's origin, as the center is not set here. Bounds
        // with center (0, 0.5, 0) and extents (0.4, 1, 0.3) give radius 0.4 and height (0.5 + 1) *
        // 2 = 3.
        SetRadius(std::fmax(c.x + e.x, c.z + e.z));
        SetHeight((c.y + e.y) * 2.0f);
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void CharacterController::PostLoad(int mode)
{
    // Create releases a kit controller that already exists, so loading into a live component
    // rebuilds it from the new fields.
    if (IsGameObjectActive())
        Create(nullptr);
    Super::PostLoad(mode);
}

void CharacterController::GetScaledSize(float& radius, float& height) const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Vector3f scale = gameObject != nullptr ? gameObject->GetTransformPtr()->GetLossyScale() : Vector3f::one;
    ScaledCapsuleSize(m_Radius, m_Height, scale, radius, height);
}

Vector3f CharacterController::GetWorldCenter() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr()->TransformPoint(m_Center) : m_Center;
}

void CharacterController::Create(Rigidbody*)
{
    physicskit::Scene* scene = GetDynamicsScene();
    GameObject* gameObject = GetGameObjectPtr();
    // Leaves before Cleanup, so a failed precondition keeps the current kit controller as it is.
    if (gControllerManager == nullptr || scene == nullptr || gameObject == nullptr)
        return;
    physicskit::CapsuleControllerDesc desc;
    // The kit takes the limit as a cosine: 45 degrees becomes about 0.707. Angles above 90 would
    // turn negative and are held at 0.
    desc.slopeLimit = std::fmax(0.0f, std::cos(m_SlopeLimit * kDegreesToRadians));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    GetScaledSize(desc.radius, desc.height);
    desc.interactionFlag = physicskit::kInteractionUseFilter;
    desc.callback = &gHitQueue;
    desc.userData = this;
    desc.position = ToExt(GetWorldCenter());
    // The old kit controller must be released before m_Controller is overwritten, or it could no
    // longer be reached.
    Cleanup();
    m_Controller = gControllerManager->createController(scene, desc);
    if (m_Controller == nullptr)
        return;
    // The shape belongs to the kit controller and goes away with it, so Cleanup only clears this
    // pointer.
    m_Shape = m_Controller->getActor()->getShapes()[0];
    // onShapeHit reads this pointer to find the collider when another character runs into this
    // one's shape.
    m_Shape->userData = this;
    m_Shape->setGroup(unsigned(gameObject->GetLayer()));
    // A new kit controller knows nothing of the stored collision flag, so a rebuild has to apply
    // it again.
    m_Controller->setCollision(m_CollisionsEnabled);
    gControllers.PushBack(m_ControllerNode);
}

void CharacterController::Cleanup()
{
    // Also called when nothing was created yet, from Create and the destructor; then there is
    // nothing to release and only the pointers are cleared.
    if (m_Controller != nullptr && gControllerManager != nullptr)
        gControllerManager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_ControllerNode.RemoveFromList();
    m_Shape = nullptr;
}

int CharacterController::Move(const Vector3f& displacement)
{
    GameObject* gameObject = GetGameObjectPtr();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Controller == nullptr || gameObject == nullptr)
        return 0;
    // The start position is needed at the end for the velocity.
    const Vector3f before = FromExt(m_Controller->getDebugPosition());
    m_Controller->reportSceneChanged();
    // Without a physics manager there is no layer matrix, and the move collides with every group.
    const unsigned groups = manager != nullptr ? manager->GetLayerCollisionMask(gameObject->GetLayer()) : 0xFFFFFFFFu;
    unsigned flags = 0;
    m_Controller->move(ToKit(displacement), groups, m_MinMoveDistance, flags, 1.0f);
    m_LastFlags = int(flags);

    const bool refused = IsImmediateDestroyDisallowed();
    // A handler may destroy objects, and this component and its game object are still needed after
    // the loop. The earlier setting is saved and put back, so a Move called from within another
    // handler does not lift the outer one's protection.
    SetDisableImmediateDestruction(true);
    std::vector<ControllerHitRecord> hits;
    // The swap empties the shared queue before any handler runs. A handler that calls Move
    // therefore fills a fresh batch and does not alter the vector being walked here.
    hits.swap(gHitQueue.hits);
    for (ControllerHitRecord& hit : hits)
    {
        MessageData data(&hit, CLASS_ControllerColliderHit);
        SendMessageToComponentGameObject(*this, kControllerColliderHit, data);
        if (m_Controller == nullptr)
        {
            // A handler disabled or released the controller: the rest of
            // the move's hits are dropped and the transform stays.
            SetDisableImmediateDestruction(refused);
            return int(flags);
        }
    }
    SetDisableImmediateDestruction(refused);

    const Vector3f after = FromExt(m_Controller->getDebugPosition());
    Transform& transform = *gameObject->GetTransformPtr();
    // The kit reports the capsule's center, so its world offset from the transform's position is
    // subtracted: center (0, 1, 0) without scale or rotation and a kit position of (3, 1, 0) put
    // the transform at (3, 0, 0).
    transform.SetPositionSilently(after - (transform.TransformPoint(m_Center) - transform.GetPosition()));
    const TimeManager* time = GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Based on the distance really covered, not the one asked for, so a character stopped by a
    // wall has no speed towards it. Moving 0.1 in 0.02 seconds gives 5. A zero time step gives
    // zero instead of a division by zero.
    m_Velocity = delta > 0.0f ? (after - before) / delta : Vector3f::zero;
    return int(flags);
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ScaleChanged();
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ScaleChanged();
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    // The slope limit is passed only in the creation description, so a live kit controller is
    // rebuilt to take it over.
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->setStepOffset(offset);
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Controller != nullptr)
        m_Controller->setPosition(ToExt(GetWorldCenter()));
}

void CharacterController::ScaleChanged()
{
    if (m_Controller == nullptr)
        return;
    float radius, height;
    GetScaledSize(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
}

void CharacterController::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Controller == nullptr)
        return;
    // The size is updated before the position, and both are read afresh from the transform.
    if (mask & kScaleChanged)
        ScaleChanged();
    if (mask & kPositionChanged)
        m_Controller->setPosition(ToExt(GetWorldCenter()));
}

AABB CharacterController::GetBounds()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape == nullptr || gameObject == nullptr)
        return Collider::GetBounds();
    const Vector3f s = Abs(gameObject->GetTransformPtr()->GetLossyScale());
    const float r = std::fmax(std::fabs(m_Radius * std::fmax(s.x, std::fmax(s.y, s.z))), kSizeEpsilon);
    return AABB(GetWorldCenter(), Vector3f(r, r, r));
}

void CharacterController::InitializeControllerManager()
{
    if (gControllerManager == nullptr)
        gControllerManager = physicskit::CreateControllerManager(nullptr);
}

void CharacterController::CleanupControllerManager()
{
    if (gControllerManager == nullptr)
        return;
    // Controllers still alive forget their kit controllers first.
    while (!gControllers.empty())
        gControllers.front()->Cleanup();
    // Cleanup takes a controller off the list, which is what ends the loop above. It also needs
    // the manager to release the kit controller, so the manager goes last.
    physicskit::ReleaseControllerManager(gControllerManager);
    gControllerManager = nullptr;
}

void CharacterController::UpdateControllers()
{
    if (gControllerManager == nullptr)
        return;
    MessageHandler& handler = GetMessageHandler();
    // Writing the transforms below would otherwise reach TransformChanged, which would push the
    // filtered positions back into the kit. The switch covers the whole class, so it must be
    // turned on again before this method returns.
    handler.SetClassHandlesMessage(ClassID(CharacterController), kTransformChangedID, false);
    gControllerManager->updateControllers();
    for (ListNode<CharacterController>& node : gControllers)
    {
        CharacterController& controller = *node;
        GameObject* gameObject = controller.GetGameObjectPtr();
        // The filtered position is that of the capsule's center, so the negated local center leads
        // back to the transform's origin.
        if (gameObject != nullptr)
            gameObject->GetTransformPtr()->SetPositionWithLocalOffset(
                FromExt(controller.m_Controller->getFilteredPosition()), -controller.m_Center);
    }
    handler.SetClassHandlesMessage(ClassID(CharacterController), kTransformChangedID, true);
}

IMPLEMENT_CLASS(CharacterController)
IMPLEMENT_OBJECT_SERIALIZE(CharacterController)
