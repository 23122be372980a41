// Event nodes: engine messages, input polled each frame, physics messages,
// the trigger limit, the one-shot start event and the master registry.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ManagedAllocationCounter.h"

namespace
{
// Drives event nodes from C++ and compares the text their handlers log with the text expected.
// Nodes are added by class name through the managed EventNodeCases, then messages are broadcast or
// native input state is set, Frame steps the player loop, and TakeLog hands over the events since
// the last call, joined by "|". Taking the log empties it, so a later "" proves that nothing more
// was raised. Touches, orientation, keys and axes live in process-wide state, and order matters:
// whether a handler is hooked before or after the first frame decides what some nodes raise. The
// Registry tests mostly compare one summary text from a managed case.
MonoString* Managed(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

// Returns the managed node so that one added unhooked can get its handler later through the "Hook"
// case, which takes this object as its argument.
MonoObject* AddNode(const char* objectName, const char* nodeClass, bool hooked = true)
{
    // Strings are references, so the object pointers themselves go into the array; a value type
    // goes in as the address of its value, as the int in the relay test does.
    void* arguments[] = {Managed(objectName), Managed(nodeClass)};
    return GraphTest::Run("EventNodeCases", hooked ? "AddHooked" : "AddUnhooked", arguments);
}

// One message sent to one node class. `raised` is the whole expected log, so a second event or a
// changed argument format fails the row too.
struct RelayCase
{
    const char* node;
    const char* message;
    int argument; // 0 none, 1 true, 2 false, 3 the int 3, 4 the float 2.5, 5 another object
    const char* raised;
};

class MessageRelays : public GraphTest, public ::testing::WithParamInterface<RelayCase>
{
};

TEST_P(MessageRelays, RaiseTheirEventWithTheMessagesArgument)
{
    // A local copy, because the parameter is const and the argument array holds pointers to
    // non-const data.
    int argument = GetParam().argument;
    void* arguments[] = {Managed(GetParam().node), Managed(GetParam().message), &argument};
    EXPECT_EQ(GetParam().raised, Text("EventNodeCases", "Relay", arguments));
}

// A node that relays several messages gets a row for each of them, which shows that each message
// raises its own event and none of the node's others.
INSTANTIATE_TEST_SUITE_P(
    EventNodes, MessageRelays,
    ::testing::Values(RelayCase{"kSplice_ApplicationFocus", "OnApplicationFocus", 1, "FocusChanged Focused=True"},
                      RelayCase{"kSplice_ApplicationFocus", "OnApplicationFocus", 2, "FocusChanged Focused=False"},
                      RelayCase{"kSplice_ApplicationQuit", "OnApplicationQuit", 0, "Quitting"},
                      RelayCase{"kSplice_Level", "OnLevelWasLoaded", 3, "LevelLoaded Level=3"},
                      RelayCase{"kSplice_RenderEvents", "OnPreCull", 0, "PreCull"},
                      RelayCase{"kSplice_RenderEvents", "OnPreRender", 0, "PreRender"},
                      RelayCase{"kSplice_RenderEvents", "OnPostRender", 0, "PostRender"},
                      RelayCase{"kSplice_RenderEvents", "OnRenderObject", 0, "RenderObject"},
                      RelayCase{"kSplice_RenderEvents", "OnWillRenderObject", 0, "WillRenderObject"},
                      RelayCase{"kSplice_VisibilityEvents", "OnBecameVisible", 0, "BecameVisible"},
                      RelayCase{"kSplice_VisibilityEvents", "OnBecameInvisible", 0, "BecameInvisible"},
                      RelayCase{"kSplice_UpdateEvents", "LateUpdate", 0, "LateUpdated"},
                      RelayCase{"kSplice_UpdateEvents", "FixedUpdate", 0, "FixedUpdated"},
                      RelayCase{"kSplice_Joint", "OnJointBreak", 4, "JointBroken BreakForce=2.5"},
                      RelayCase{"kSplice_Particle", "OnParticleCollision", 5, "ParticlesHit OtherObject=Other"},
                      RelayCase{"kSplice_CallbackRelayThree", "OnDisable", 0, "Callback2"},
                      RelayCase{"kSplice_CallbackRelaySix", "OnApplicationQuit", 0, "Callback6"},
                      RelayCase{"kSplice_NetworkServerInitialized", "OnServerInitialized", 0, "ServerInitialized"},
                      RelayCase{"kSplice_NetworkClientConnection", "OnConnectedToServer", 0, "ConnectedToServer Reason="}));

class EventNodes : public GraphTest
{
protected:
    // Touches and orientation outlive a test's scene, so they are reset here; otherwise the next
    // test's nodes would see a held touch or an orientation they never set.
    void TearDown() override
    {
        GetInputManager().GetTouches().clear();
        SetDeviceOrientation(0);
        GraphTest::TearDown();
    }

    // The finger number also sets x, so a log entry shows which touch it came from: finger 2 lies
    // at (20, 20).
    static Touch MakeTouch(int finger, int phase)
    {
        Touch touch;
        touch.fingerId = finger;
        touch.position = Vector2f(10.0F * finger, 20.0F);
        touch.deltaPosition = Vector2f(1.0F, -1.0F);
        touch.deltaTime = 0.25F;
        touch.tapCount = 1;
        // The phase comes in as an int so that a test can build a touch with a value outside the
        // named phases, such as 9.
        touch.phase = Touch::Phase(phase);
        return touch;
    }
};

// The network layer's messages reach the nodes as the engine broadcasts them,
// with their codes as the scripts' enumerations and player records.
TEST_F(EventNodes, NetworkMessagesRaiseTheirEventsWithTheirCodes)
{
    AddNode("Net", "kSplice_NetworkClientConnection");
    AddNode("Net", "kSplice_NetworkFailedConnection");
    AddNode("Net", "kSplice_NetworkMasterServer");
    AddNode("Net", "kSplice_NetworkServerPlayer");
    // 19 and 20 have texts of their own; 5 stands for the codes without one and must give the
    // unknown-reason text.
    for (int reason : {19, 20, 5})
        BroadcastToAllGameObjects(kDisconnectedFromServer, kDisconnectedFromServer.parameterClassId, reason);
    // Unlike the disconnect reason, these codes are logged as numbers: 23 comes back as Error=23
    // and 4 as Event=4.
    BroadcastToAllGameObjects(kFailedToConnect, kFailedToConnect.parameterClassId, 23);
    BroadcastToAllGameObjects(kMasterServerEvent, kMasterServerEvent.parameterClassId, 4);
    // Two players in a row, so that a player record left over from the first event would show up
    // as a second Player=2.
    BroadcastToAllGameObjects(kPlayerConnected, kPlayerConnected.parameterClassId, 2);
    BroadcastToAllGameObjects(kPlayerConnected, kPlayerConnected.parameterClassId, 3);
    EXPECT_EQ("DisconnectedFromServer Reason=The server closed the connection.|"
              "DisconnectedFromServer Reason=The connection to the server was lost.|"
              "DisconnectedFromServer Reason=The connection ended for an unknown reason.|"
              "ConnectFailed Error=23|MasterServerNotified Event=4|PlayerConnected Player=2|PlayerConnected Player=3",
              TakeLog());
}

TEST_F(EventNodes, TouchesRaiseOneEventEachByTheirPhaseInTouchOrder)
{
    AddNode("Pad", "kSplice_Touch");
    Frame(0.0);
    EXPECT_EQ("", TakeLog());
    // Two touches share a phase, so each must raise its own event, in list order. The third has
    // phase 9 and must raise nothing.
    GetInputManager().GetTouches() = {MakeTouch(1, Touch::kMoved), MakeTouch(2, Touch::kMoved), MakeTouch(3, 9)};
    Frame(0.25);
    EXPECT_EQ("TouchMoved FingerId=1 Position=(10.0, 20.0) DeltaPosition=(1.0, -1.0) DeltaTime=0.25 TapCount=1|"
              "TouchMoved FingerId=2 Position=(20.0, 20.0) DeltaPosition=(1.0, -1.0) DeltaTime=0.25 TapCount=1",
              TakeLog());
    // Assigning replaces the whole list, so the moved touches are gone and each finger here covers
    // one of the other phases.
    GetInputManager().GetTouches() = {MakeTouch(4, Touch::kBegan), MakeTouch(5, Touch::kStationary),
                                      MakeTouch(6, Touch::kEnded), MakeTouch(7, Touch::kCanceled)};
    Frame(0.25);
    std::string log = TakeLog();
    // Position 0 means that the log starts with this event. The other three are only looked for
    // behind a separator, so their order among themselves is not checked here.
    EXPECT_EQ(0u, log.find("TouchBegan FingerId=4")) << log;
    EXPECT_NE(std::string::npos, log.find("|TouchStationary FingerId=5")) << log;
    EXPECT_NE(std::string::npos, log.find("|TouchEnded FingerId=6")) << log;
    EXPECT_NE(std::string::npos, log.find("|TouchCanceled FingerId=7")) << log;
}

TEST_F(EventNodes, EveryAccelerationSampleOfTheFrameIsRaisedInOrder)
{
    AddNode("Pad", "kSplice_Accelerometer");
    Frame(0.0);
    // Both samples arrive between two frames and must both be raised, not just the latest.
    // DeltaTime is the gap to the sample before: 0 for the first, then 1.25 - 1.0 = 0.25.
    HostAccelerometerSample(0.0F, -1.0F, 0.0F, 1.0);
    HostAccelerometerSample(0.5F, -0.5F, 0.0F, 1.25);
    Frame(0.25);
    EXPECT_EQ("Accelerated Acceleration=(0 -1 0) DeltaTime=0|Accelerated Acceleration=(0.5 -0.5 0) DeltaTime=0.25",
              TakeLog());
}

// Events raised every frame make nothing for the collector once running (its
// pauses grow with the heap): held touches, acceleration samples and the
// frame messages, each with a handler that counts.
TEST_F(EventNodes, EventsRaisedEveryFrameOrStepAllocateNothing)
{
    for (const char* node : {"kSplice_Touch", "kSplice_Accelerometer", "kSplice_UpdateEvents"})
    {
        MonoString* nodeClass = mono_string_new(mono_domain_get(), node);
        void* arguments[] = {mono_string_new(mono_domain_get(), "Pad"), nodeClass};
        Run("EventNodeCases", "AddCounted", arguments);
    }
    // Set once and left in place: the count at the end relies on both touches being raised again
    // in each frame.
    GetInputManager().GetTouches() = {MakeTouch(1, Touch::kStationary), MakeTouch(2, Touch::kMoved)};
    // The int comes back boxed, which is itself a managed allocation, so this must not be called
    // while the allocation counter is alive.
    auto counted = [] { return *static_cast<int*>(mono_object_unbox(Run("EventNodeCases", "Counted"))); };
    // Warm up: every node makes its arguments once.
    for (int i = 0; i < 5; ++i)
    {
        // Times run from 0 to 1.0 here and the measured loop goes on from 1.25, so the samples
        // stay 0.25 apart across both loops.
        HostAccelerometerSample(0.0F, -1.0F, 0.0F, 0.25 * i);
        Frame(0.25);
    }
    const int before = counted();
    {
        // The inner block ends the counter's life before the handlers' count is read again.
        ManagedAllocationCounter counter;
        for (int i = 0; i < 30; ++i)
        {
            HostAccelerometerSample(0.0F, -1.0F, 0.0F, 1.25 + 0.25 * i);
            Frame(0.25);
        }
        EXPECT_EQ(0u, counter.Objects());
        EXPECT_EQ(0u, counter.Bytes());
    }
    // Two touches, a sample, update, late and fixed update at least each frame.
    EXPECT_GE(counted() - before, 30 * 6);
}

TEST_F(EventNodes, AnOrientationIsRaisedWhenTheDeviceTurnsIntoIt)
{
    // Set before the node exists, yet its first frame still reports it: the node raises the
    // orientation it finds, then only changes.
    SetDeviceOrientation(5);
    AddNode("Device", "kSplice_DeviceOrientationEvent");
    Frame(0.0);
    EXPECT_EQ("DeviceFaceUp", TakeLog());
    Frame(0.25);
    EXPECT_EQ("", TakeLog());
    SetDeviceOrientation(1);
    // Two frames after one turn, so a node that raised its orientation every frame would log it
    // twice.
    Frames(2, 0.25);
    EXPECT_EQ("DevicePortrait", TakeLog());
    // 0 raises nothing itself, and the next real orientation is still reported after it.
    SetDeviceOrientation(0);
    Frame(0.25);
    EXPECT_EQ("", TakeLog());
    SetDeviceOrientation(3);
    Frame(0.25);
    EXPECT_EQ("DeviceLandscapeLeft", TakeLog());
}

TEST_F(EventNodes, AnOrientationSeenBeforeAnybodyListensIsLost)
{
    SetDeviceOrientation(5);
    // Without a handler, the first frame uses up the change to 5. Hooking afterwards does not
    // bring it back, as the orientation no longer changes.
    MonoObject* node = AddNode("Device", "kSplice_DeviceOrientationEvent", false);
    Frame(0.0);
    void* arguments[] = {node};
    Run("EventNodeCases", "Hook", arguments);
    Frames(2, 0.25);
    EXPECT_EQ("", TakeLog());
}

// Held for three frames and released: once per held frame and once after.
TEST_F(EventNodes, AnyKeyFiresWhileHeldAndOnceAfterRelease)
{
    AddNode("Keys", "kSplice_AnyKeyEvent");
    Frame(0.0);
    GetInputManager().SetKeyState(97, true);
    Frames(3, 0.25);
    GetInputManager().SetKeyState(97, false);
    // The first of these frames gives the one event after release and the second gives none: 3
    // held + 1 = 4 entries from five frames.
    Frames(2, 0.25);
    EXPECT_EQ("AnyKey|AnyKey|AnyKey|AnyKey", TakeLog());
}

TEST_F(EventNodes, TheKeyboardAppearingIsRaisedOnce)
{
    Run("EventNodeCases", "OpenKeyboard");
    AddNode("Keys", "kSplice_KeyboardVisibilityEvent");
    Frame(0.0);
    // Only this notification counts as appearing; opening the keyboard above and the frame after
    // it have logged nothing. The hiding below raises no event either.
    KeyboardDidShow(0.0F, 0.0F, 320.0F, 200.0F);
    Frames(2, 0.25);
    EXPECT_EQ("KeyboardShown", TakeLog());
    KeyboardWillHide();
    Frame(0.25);
    EXPECT_EQ("", TakeLog());
}

// The button axes are true only at exactly 1.
TEST_F(EventNodes, TheInputSnapshotReadsTheDefaultAxes)
{
    // A copy of the whole list, put back below, because TearDown does not restore axes.
    InputManager::Axes saved = GetInputManager().GetAxes();
    InputAxis horizontal("Horizontal"), fire1("Fire1"), fire2("Fire2");
    // The values separate the two kinds of reading: Horizontal passes 0.25 through as it is, while
    // Fire1 at 0.5 is False and only Fire2 at 1 is True.
    horizontal.value = 0.25F;
    fire1.value = 0.5F;
    fire2.value = 1.0F;
    horizontal.type = fire1.type = fire2.type = InputAxis::kMouseMovement;
    // The list now holds these three alone, so the names without an axis, such as Vertical and
    // Jump, must read 0 or False.
    GetInputManager().GetAxes() = {horizontal, fire1, fire2};
    MonoObject* node = AddNode("Pad", "kSplice_ManagedInput");
    void* arguments[] = {node};
    Run("EventNodeCases", "Poll", arguments);
    GetInputManager().GetAxes() = saved;
    EXPECT_EQ("InputState Horizontal=0.25 Vertical=0 Fire1=False Fire2=True Fire3=False Jump=False MouseX=0 MouseY=0 "
              "MouseScrollWheel=0 WindowShakeX=0 WindowShakeY=0",
              TakeLog());
}

// `hookedFrom` is the number of messages sent before the handler listens, and `reported` ends with
// the limit left over.
struct TriggerCase
{
    int limit; // -1: as made (0, no limit off)
    int messages;
    int hookedFrom;
    const char* reported;
};

class TriggerLimits : public GraphTest, public ::testing::WithParamInterface<TriggerCase>
{
};

// Messages cycle through enter, stay and exit. With limit 2 and three messages, enter and stay are
// reported, the exit is dropped and 0 is left. With the limit switched off, all four are reported
// and the count still falls, from 0 to -4.
TEST_P(TriggerLimits, CountDownAcrossTheThreeMessages)
{
    int limit = GetParam().limit, messages = GetParam().messages, from = GetParam().hookedFrom;
    void* arguments[] = {&limit, &messages, &from};
    EXPECT_EQ(GetParam().reported, Text("EventNodeCases", "Triggers", arguments));
}

INSTANTIATE_TEST_SUITE_P(
    EventNodes, TriggerLimits,
    ::testing::Values(TriggerCase{-1, 3, 0, " left 0"},
                      TriggerCase{0, 4, 0,
                                  "TriggerEntered OtherObject=Visitor|TriggerStaying OtherObject=Visitor|"
                                  "TriggerExited OtherObject=Visitor|TriggerEntered OtherObject=Visitor left -4"},
                      // The one report is used up by the first message, heard or not.
                      TriggerCase{1, 3, 1, " left 0"},
                      TriggerCase{2, 3, 0,
                                  "TriggerEntered OtherObject=Visitor|TriggerStaying OtherObject=Visitor left 0"}));

TEST_F(EventNodes, CollisionsAndControllerHitsCarryTheirRecords)
{
    Run("EventNodeCases", "PhysicsScene");
    Frames(6, 0.1);
    // The ball meets the floor at a little over 5 (it fell for a moment) and
    // then rests on it.
    std::string log = TakeLog();
    // The text stops after "5." because the further digits depend on how long the ball fell.
    EXPECT_EQ(0u, log.find("CollisionEntered RelativeVelocity=(0 5.")) << log;
    EXPECT_NE(std::string::npos,
              log.find("Rigidbody=null Collider=Floor Transform=Floor Contacts=[1] GameObject=Floor|CollisionStaying"))
        << log;
    // 94 is the length of the expected text, which cuts off whatever follows the Transform field;
    // changing a name or field here means changing the number too.
    EXPECT_EQ("ControllerHit GameObject=Floor Controller=Walker Collider=Floor Rigidbody=null Transform=Floor",
              Text("EventNodeCases", "Walk").substr(0, 94));
}

TEST_F(EventNodes, TheOneShotFiresOnceAtItsFirstUpdate)
{
    AddNode("Plain", "kSplice_OneShotEvent");
    Frame(0.0);
    EXPECT_EQ("Fired", TakeLog());
    Frames(2, 0.25);
    EXPECT_EQ("", TakeLog());
}

TEST_F(EventNodes, AOneShotWithNobodyListeningAtItsFirstUpdateNeverFires)
{
    // The node's first update spends its single shot even though nobody hears it, so the handler
    // hooked afterwards gets nothing.
    MonoObject* node = AddNode("Plain", "kSplice_OneShotEvent", false);
    Frame(0.0);
    void* arguments[] = {node};
    Run("EventNodeCases", "Hook", arguments);
    Frames(2, 0.25);
    EXPECT_EQ("", TakeLog());
}

// Apart from the last test, each compares one line in which a managed case has written several
// results, so the differing word tells which check failed.
class Registry : public GraphTest
{
};

TEST_F(Registry, StaticsFollowTheLastRegistryToWake)
{
    EXPECT_EQ("First True Second Second 5 True", Text("RegistryCases", "Statics"));
}

TEST_F(Registry, IdentifiersAreStableUuidsFoundByNameAndId)
{
    EXPECT_EQ("True True True Renamed fallback [] [] 3=3", Text("RegistryCases", "Identifiers"));
}

TEST_F(Registry, AWakeGivesEveryObjectItsOwnVersionFourUuid)
{
    EXPECT_EQ("True True True", Text("RegistryCases", "WakeNamesEachObjectWithItsOwnUuid"));
}

TEST_F(Registry, AnIdentifiersTextIsTheGuidsOwnTextOfTheSameBytes)
{
    EXPECT_EQ("++++", Text("RegistryCases", "IdTextIsTheGuidsOwnForTheSameBytes"));
}

TEST_F(Registry, IdentifiersFollowATableGivenWholeGrownOrWithADestroyedEntry)
{
    EXPECT_EQ("True ab True True [] gone True 6=6", Text("RegistryCases", "IndexFollowsTheTable"));
}

TEST_F(Registry, APurgeKeepsAMovedInDestroyedEntryUntilTheNextButNeverReturnsIt)
{
    EXPECT_EQ("d2ab gone|ab", Text("RegistryCases", "Purge"));
}

TEST_F(Registry, BreakpointNamesAreASetOverTheNameArray)
{
    EXPECT_EQ("True False 3 True two,three False 6 True two", Text("RegistryCases", "Breakpoints"));
}

TEST_F(Registry, TypesAreFoundByFullAndQualifiedName)
{
    EXPECT_EQ("True OrdelEngine String True True kSplice_Touch", Text("RegistryCases", "Types"));
}

TEST_F(Registry, DefaultValuesAreBuiltFromFloatsByTheFirstFittingRule)
{
    // Must exist before the conversions run in order to catch their errors. Two are expected, as
    // many as there are "none" results in the text.
    LogCapture log;
    EXPECT_EQ("(x:1.00, y:2.00, width:3.00, height:4.00)|RGBA(1.000, 0.500, 0.000, 1.000)|none|(1.0, 2.0, 0.0)|"
              "(1.0, 2.0, 3.0, 0.0)|none|(5.0, 6.0)",
              Text("RegistryCases", "Conversions"));
    EXPECT_EQ(2u, log.Count(kScriptingError));
}

// On the master object the registry fires the start event at its first
// update, whatever the order of the two behaviours' updates.
TEST_F(Registry, TheMastersOneShotFiresOnceFromTheRegistrysFirstUpdate)
{
    // The registry and the node both sit on "Master" and both update in the first frame, so a
    // single "Fired" shows that the event is not raised once by each.
    Run("RuntimeCases", "AddRegistry");
    AddNode("Master", "kSplice_OneShotEvent");
    Frame(0.0);
    EXPECT_EQ("Fired", TakeLog());
    Frames(2, 0.25);
    EXPECT_EQ("", TakeLog());
}
} // namespace
