/*
 * Implements the probe behaviour and the fixture shared by the game code tests. A probe writes a
 * line to one global trace for each callback it receives, so a test can compare the order of
 * events as a list of strings. The fixture builds the player loop managers on a fake clock for
 * each test and takes everything down again afterwards. The classes the tests create are
 * registered at the end through a test environment.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"
#include "Tests/World/CoreWorld.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Word.h"

std::vector<std::string>& Trace()
{
    // Constructed on first use, so it does not depend on the initialization order of other
    // globals.
    static std::vector<std::string> trace;
    return trace;
}

// ProbeBehaviour

ProbeBehaviour::ProbeBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), updateNode(this), fixedNode(this), lateNode(this)
{
}

template<class TransferFunction>
void ProbeBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(orderKey, "orderKey");
    transfer.Transfer(target, "target");
    transfer.Transfer(value, "value");
}

// Gives entries such as "Update:o", from the callback and the object's name.
std::string ProbeBehaviour::Label(const char* what) const
{
    return std::string(what) + ":" + GetName();
}

void ProbeBehaviour::Update()
{
    Trace().push_back(Label("Update"));
    if (void (*action)(ProbeBehaviour&) = onUpdate)
    {
        // Cleared before the call, which makes the action one-shot and lets it install a
        // successor; clearing afterwards would erase that. The probe is not touched after the
        // action returns.
        onUpdate = nullptr;
        action(*this);
    }
}

void ProbeBehaviour::FixedUpdate() { Trace().push_back(Label("FixedUpdate")); }
void ProbeBehaviour::LateUpdate() { Trace().push_back(Label("LateUpdate")); }

// One node per list, because the probe sits in the update, fixed update and late update lists at
// the same time. RemoveFromManager must unlink all three.
void ProbeBehaviour::AddToManager()
{
    GetBehaviourManager().AddBehaviour(updateNode, orderKey);
    GetFixedBehaviourManager().AddBehaviour(fixedNode, orderKey);
    GetLateBehaviourManager().AddBehaviour(lateNode, orderKey);
}

void ProbeBehaviour::RemoveFromManager()
{
    updateNode.RemoveFromList();
    fixedNode.RemoveFromList();
    lateNode.RemoveFromList();
}

void ProbeBehaviour::Deactivate(int mode)
{
    // Traced before the base class runs, so this entry precedes anything the base call or the
    // one-shot action adds.
    Trace().push_back(Format("Deactivate%d:%s", mode, GetName()));
    Super::Deactivate(mode);
    if (void (*action)(ProbeBehaviour&) = onDeactivate)
    {
        onDeactivate = nullptr;
        action(*this);
    }
}

void ProbeBehaviour::WillDestroy()
{
    Trace().push_back(Label("WillDestroy"));
}

void ProbeBehaviour::LevelWasLoaded(int index) { Trace().push_back(Format("OnLevelWasLoaded%d:%s", index, GetName())); }
// A single switch for all probes: while it is true, any probe that receives the quit message
// withdraws the quit request.
bool ProbeBehaviour::cancelQuit = false;

void ProbeBehaviour::ApplicationQuit()
{
    Trace().push_back(Label("OnApplicationQuit"));
    if (cancelQuit)
        GetInputManager().SetShouldQuit(false);
}
void ProbeBehaviour::ApplicationPause(bool paused) { Trace().push_back(Format("OnApplicationPause%d:%s", int(paused), GetName())); }
void ProbeBehaviour::DidAddComponent(Ordel::Component* component)
{
    Trace().push_back(Format("OnDidAddComponent:%s:%s", GetName(), component->GetClassName()));
}

void ProbeBehaviour::InitializeClass()
{
    // Binds each message to its handler; a handler without an entry here would not be reached by
    // the message.
    REGISTER_MESSAGE(ProbeBehaviour, kLevelWasLoaded, LevelWasLoaded, int);
    REGISTER_MESSAGE_VOID(ProbeBehaviour, kApplicationQuit, ApplicationQuit);
    REGISTER_MESSAGE(ProbeBehaviour, kApplicationPause, ApplicationPause, bool);
    REGISTER_MESSAGE(ProbeBehaviour, kDidAddComponent, DidAddComponent, Ordel::Component*);
}

IMPLEMENT_CLASS_HAS_INIT(ProbeBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(ProbeBehaviour)
IMPLEMENT_CLASS(ProbeManager)
IMPLEMENT_CLASS(ProbeLevelManager)
IMPLEMENT_CLASS(ProbeComponent)
IMPLEMENT_CLASS(ProbeOtherComponent)

// Fixture

void GameCodeTest::SetUp()
{
    clock = 0.0;
    // The fake time is in place before the managers are made, so they do not start from the real
    // clock.
    SetMonotonicSecondsOverride(clock);
    SetIsPlaying(true);
    MakePlayerLoopManagers();
    ClearPlayerLoopHooks();
    SetGfxDeviceValidityCheck(nullptr);
    SetGfxDeviceInvalidStateHandler(nullptr);
    Trace().clear();
}

void GameCodeTest::TearDown()
{
    // Objects go first, while the managers whose lists hold their nodes still exist. Destroying
    // probes also writes to the trace, which is why it is cleared last.
    DestroyAllGameObjects();
    ClearPlayerLoopHooks();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
        {
            // The slot is emptied before the manager is destroyed, so a lookup during the
            // destruction finds null and not a half-destroyed object.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
    ClearMonotonicSecondsOverride();
    Trace().clear();
}

// Moves just the clock; frame time follows when the time manager is updated.
void GameCodeTest::AdvanceClock(double seconds)
{
    clock += seconds;
    SetMonotonicSecondsOverride(clock);
}

ProbeBehaviour& GameCodeTest::MakeProbe(const std::string& name, int orderKey)
{
    Ordel::GameObject& gameObject = CreateGameObject(name, false);
    ProbeBehaviour* probe = static_cast<ProbeBehaviour*>(AddComponent(gameObject, ClassID(ProbeBehaviour)));
    // Set before activation because AddToManager reads the key when it inserts the nodes.
    probe->orderKey = orderKey;
    gameObject.Activate();
    return *probe;
}

namespace
{
// The managers of the player loop and of the quality levels, and the probes.
std::vector<ClassRegistration> GameCodeClasses()
{
    // Starts from the player loop's own classes and appends the ones used just by these tests.
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    for (const ClassRegistration& entry : ClassesOf<QualitySettings, ProbeBehaviour, ProbeManager, ProbeLevelManager,
                                                    ProbeComponent, ProbeOtherComponent>())
        classes.push_back(entry);
    return classes;
}

::testing::Environment* const gWorld = AddClassWorld(GameCodeClasses());
} // namespace
