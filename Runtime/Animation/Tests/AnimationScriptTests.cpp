// Animation with scripts: clip events reaching script functions by the
// signature rules and the walk's turns, clips driving script fields and
// material colours, AnimationCurve script fields, and the script API.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

using namespace Ordel;

namespace
{
// Runs clips against real script classes in a scripting world set up once for the whole program.
// C++ helpers build clips and components and step their states, while managed test classes record
// calls in a text log or return a summary string, which the tests compare. The log is shared by
// all tests, so SetUp clears it and longer tests clear it again between their parts. Most event
// tests go through Receiver, which puts a receiving script and a playing component on one object.
const std::string kDataFolder = ANIMATION_TEST_DATA;
const char* const kScriptClasses[] = {"EventReceiver", "SecondReceiver", "AnimatedScript"};
// Filled by MakeAnimationScripts and read by AddScript. Looking up a name that is not in
// kScriptClasses inserts a null script.
std::map<std::string, MonoScript*> gScripts;

std::vector<ClassRegistration> AnimationScriptClasses()
{
    // The scripting tests need the MonoManager on top of the classes the plain animation tests
    // register.
    std::vector<ClassRegistration> classes = AnimationTestClasses();
    classes.push_back({ClassID(MonoManager), &MonoManager::ClassRegistrar});
    return classes;
}

// Passed to the world as its last setup step; it needs the manager to find the classes in the
// loaded test assemblies.
void MakeAnimationScripts(MonoManager& manager)
{
    for (const char* name : kScriptClasses)
        gScripts[name] = CreateMonoScriptForClass(manager.FindClass("OrdelTests", name));
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          AnimationScriptClasses(),
                                                          &RegisterExportInternalCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "AnimationTestScripts.dll"},
                                                          &MakeAnimationScripts});

// Calls a static method of a managed test class. Arguments follow the Mono convention: objects are
// passed as themselves, value types such as float by their address.
MonoObject* RunCase(const char* className, const char* method, void** arguments = nullptr)
{
    return RunTestCase(TestGameClass(className), method, arguments);
}

std::string RunText(const char* className, const char* method, void** arguments = nullptr)
{
    // The cast is valid only for methods that return a string, as the result's type is not
    // checked.
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(className, method, arguments)));
}

// Gives the managed object that stands for a native one, for use as a script argument or for
// identity checks.
MonoObject* Twin(Object* object)
{
    return ObjectToScriptingObject(object);
}

class AnimationScripts : public AnimationTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the log is cleared by a script call. Without the
        // clearing, entries of an earlier test would show up in this one.
        AnimationTest::SetUp();
        RunCase("EventLog", "Clear");
    }

    MonoBehaviour& AddScript(GameObject& gameObject, const char* className)
    {
        // The script is looked up by class name and decides which managed class the new
        // MonoBehaviour runs.
        return *static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), gScripts[className]));
    }

    std::string Log() { return RunText("EventLog", "Text"); }

    // A clip of the given range (by a dummy float track) with events.
    AnimationClip& EventClip(float end, int wrapMode, std::initializer_list<std::pair<float, const char*>> events)
    {
        AnimationClip& clip = NewClip("events", wrapMode);
        // The track only gives the clip its length: without it, the range would not reach `end`
        // when the last event comes earlier.
        AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, 0.0f}, {end, 1.0f}});
        for (const std::pair<float, const char*>& event : events)
            AddEvent(clip, event.first, event.second);
        return clip;
    }

    // A receiver playing the clip from time 0 at global time 0.
    Animation& Receiver(AnimationClip& clip)
    {
        // Each call makes a new object and points receiverObject at it, so a test with two
        // receivers reaches only the latest through this member.
        receiverObject = &Make("Receiver");
        Add<AnimatedFields>(*receiverObject);
        // The script comes after AnimatedFields, and a test that fetches it by component index 2
        // relies on this order.
        AddScript(*receiverObject, "EventReceiver");
        Animation& animation = Animate(*receiverObject, {&clip});
        animation.Play(clip.GetName(), 0);
        return animation;
    }

    // Moves the state to `from` (without firing), then advances it to `to`.
    void Step(Animation& animation, double from, double to)
    {
        AnimationState& state = *animation.GetStateAtIndex(0);
        // Setting the time moves the state without firing the events it jumps over, so only the
        // advance that follows can fire.
        state.SetTime(from);
        Advance(animation, to - from);
    }

    // Advances the first state by that much global time.
    void Advance(Animation& animation, double seconds)
    {
        AnimationState& state = *animation.GetStateAtIndex(0);
        // Counting from the state's last global time makes the step relative, so calls can follow
        // each other without the test tracking the global time.
        state.UpdateTime(state.GetLastGlobalTime() + seconds, animation);
    }

    // The object made by the latest Receiver call; null until then.
    GameObject* receiverObject = nullptr;
};

TEST_F(AnimationScripts, AOnceClipFiresItsEventOnceWithItsParameterAndStops)
{
    AnimationClip& clip = NewClip("slide", kWrapClamp);
    AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {1.0f, 10.0f}});
    AddEvent(clip, 0.5f, "HitString");
    // Gives the event the string that HitString should receive.
    clip.GetEvents()[0].data = "half";
    GameObject& go = Make("Slider");
    AddScript(go, "EventReceiver");
    Animation& animation = Animate(go, {&clip});
    void* play[] = {Twin(&animation), CreateScriptingString("slide")};
    EXPECT_EQ(RunText("AnimationCases", "Play", play), "True True True");

    void* query[] = {Twin(&animation)};
    for (int frame = 1; frame <= 31; ++frame)
    {
        // Frame 30 would land on t = 1.0, where rounding could decide whether the clip has already
        // stopped. Frame 31 is clearly past it.
        if (frame == 30)
            continue;  // not exactly on the end
        const double t = frame / 30.0;
        animation.UpdateAnimation(t);
        const float u = float(std::min(t, 1.0));
        // The keys have flat tangents, so the curve between them is 3u² - 2u³. At frame 15, u =
        // 0.5 gives 0.75 - 0.25 = 0.5 and x = 5. At frame 31, u is held at 1, so the object must
        // rest at x = 10 although the state has stopped.
        EXPECT_NEAR(go.GetTransformPtr()->GetLocalPosition().x, 10.0f * (3 * u * u - 2 * u * u * u), 1e-4f) << frame;
        const bool playing = *static_cast<MonoBoolean*>(mono_object_unbox(RunCase("AnimationCases", "IsPlaying", query)));
        EXPECT_EQ(playing, t < 1.0) << frame;
    }
    // Read after the whole run, so an event fired again on a later frame would show here.
    EXPECT_EQ(Log(), "String:half");

    LogCapture log;
    // No state has this name, so the call must fail with a message instead of starting something.
    void* unknown[] = {Twin(&animation), CreateScriptingString("jump")};
    EXPECT_EQ(RunText("AnimationCases", "Play", unknown), "True False False");
    EXPECT_TRUE(log.Contains("The animation state jump could not be played because it couldn't be found!\nPlease attach "
                             "an animation clip with the name 'jump' or call this function only for existing animations."));
}

TEST_F(AnimationScripts, TheParameterTypeChoosesTheArgument)
{
    AnimationClip& clip = EventClip(1.0f, kWrapClamp,
                                    {{0.1f, "Hit"}, {0.2f, "HitInt"}, {0.3f, "HitFloat"}, {0.4f, "HitString"},
                                     {0.5f, "HitEnum"}, {0.6f, "HitObject"}, {0.65f, "HitObject"}, {0.7f, "HitEvent"},
                                     {0.8f, "TwoInts"}, {0.85f, "HitDouble"}, {0.9f, "Missing"}});
    // All events carry the same int, float and string, so only the signature of the called
    // function can decide which one arrives. For HitEnum the int 4 arrives as the enum value
    // PingPong.
    for (AnimationEvent& event : clip.GetEvents())
    {
        event.intParameter = 4;
        event.floatParameter = 0.25f;
        event.data = "text";
    }
    Animation& animation = Receiver(clip);
    // Index 5 is the first HitObject event and index 6 the second. They are filled in after
    // Receiver has run, because the object does not exist before. The clip in the second one must
    // reach the function as null.
    clip.GetEvents()[5].objectReferenceParameter = receiverObject;
    clip.GetEvents()[6].objectReferenceParameter = &clip;  // not a game object
    LogCapture log;
    // One step from 0 to 2 crosses all events and the end of the clip, so the log also shows that
    // they fire in time order.
    animation.UpdateAnimation(2.0);
    EXPECT_EQ(Log(), "Hit Int:4 Float:0.25 String:text Enum:PingPong Object:Receiver Object:null "
                     "Event:HitEvent@0.7/events/text");
    const char* refused = "Failed to call AnimationEvent %s of class OrdelTests.EventReceiver.\nThe function must have either 0 or 1 "
                          "parameters and the parameter can only be: string, float, int, enum, Object and AnimationEvent.";
    for (const char* name : {"TwoInts", "HitDouble"})
    {
        std::string text = refused;
        text.replace(text.find("%s"), 2, name);
        EXPECT_TRUE(log.Contains(text)) << name;
    }
    // Only the two functions with unsuitable parameters count as errors; the event whose function
    // is missing does not add one.
    EXPECT_EQ(log.Count(kError), 2u);
}

TEST_F(AnimationScripts, EveryScriptOfTheObjectIsCalledAndExceptionsDoNotStopTheWalk)
{
    AnimationClip& clip = EventClip(1.0f, kWrapClamp, {{0.2f, "Throw"}, {0.4f, "Hit"}, {0.6f, "Routine"}});
    Animation& animation = Receiver(clip);
    AddScript(*receiverObject, "SecondReceiver");
    // The step covers all three events. Throw fails at 0.2, yet the events at 0.4 and 0.6 still
    // fire, and Hit reaches both scripts in the order they were added.
    animation.UpdateAnimation(0.8);
    EXPECT_EQ(Log(), "Throw Hit SecondHit Routine");

    // An inactive game object fires nothing.
    RunCase("EventLog", "Clear");
    AnimationClip& again = EventClip(1.0f, kWrapClamp, {{0.5f, "Hit"}});
    Animation& hidden = Receiver(again);
    receiverObject->Deactivate();
    AnimationState& state = *hidden.GetStateAtIndex(0);
    // The state is enabled and updated by hand, so it does cross the event at 0.5. The empty log
    // is then due to the inactive object and not to a state that stood still.
    state.SetEnabled(true);
    state.UpdateTime(0.0, hidden);
    state.UpdateTime(1.0, hidden);
    EXPECT_EQ(Log(), "");
}

TEST_F(AnimationScripts, WindowsOfLoopsPingPongsAndJumps)
{
    struct Case
    {
        const char* what;
        int wrapMode;
        std::vector<std::pair<float, const char*>> events;
        double from, to;
        const char* expected;
    };
    // The windows are state times on a clip from 0 to 1, and unset parameters arrive as 0. From
    // 0.9 to 1.1 a loop passes the end at 1.0 and goes on from 0 to 0.1, so an event at 0.5 stays
    // silent. A ping-pong turns at 1.0 and again at 2.0, and the event on the turning point must
    // not fire once for each direction.
    const Case cases[] = {
        {"loop over the end", kWrapRepeat, {{0.5f, "HitFloat"}, {1.0f, "HitInt"}}, 0.9, 1.1, "Int:0"},
        {"loop across one event", kWrapRepeat, {{0.5f, "HitFloat"}, {1.0f, "HitInt"}}, 0.45, 0.55, "Float:0"},
        {"an event at the start of a loop", kWrapRepeat, {{0.0f, "Hit"}, {0.5f, "HitInt"}}, 0.9, 1.1, "Hit"},
        {"a turn at the end fires the end once", kWrapPingPong, {{0.0f, "Hit"}, {1.0f, "HitInt"}}, 0.9, 1.1, "Int:0"},
        {"a turn at the start fires the start once", kWrapPingPong, {{0.0f, "Hit"}, {1.0f, "HitInt"}}, 1.9, 2.1, "Hit"},
        {"once, far past every event", kWrapClamp, {{0.5f, "HitFloat"}, {0.9f, "HitInt"}}, 0.2, 5.0, "Float:0 Int:0"},
        {"a time set past the last event", kWrapClamp, {{0.5f, "HitFloat"}, {0.9f, "HitInt"}}, 0.95, 1.2, ""},
    };
    for (const Case& c : cases)
    {
        RunCase("EventLog", "Clear");
        AnimationClip& clip = NewClip("events", c.wrapMode);
        // Keeps the clip's range at 0 to 1 also where the last event lies before the end.
        AddFloatTrack(clip, "", CLASS_AnimatedFields, "value", {{0.0f, 0.0f}, {1.0f, 1.0f}});
        for (const std::pair<float, const char*>& event : c.events)
            AddEvent(clip, event.first, event.second);
        Animation& animation = Receiver(clip);
        Step(animation, c.from, c.to);
        EXPECT_EQ(Log(), c.expected) << c.what;
        // Clears the receiver before the next case makes its own; receiverObject is set again by
        // Receiver.
        DestroyAllGameObjects();
    }
}

TEST_F(AnimationScripts, FunctionsThatChangeTheStateStopOrTurnTheWalk)
{
    // Setting the time stops the walk; the next update fires from there.
    AnimationClip& rewind = EventClip(1.0f, kWrapClamp, {{0.3f, "Rewind"}, {0.6f, "Hit"}});
    Animation& a = Receiver(rewind);
    // The window reaches 0.7, but Hit at 0.6 must not fire: the function at 0.3 set the time back
    // and ended the walk.
    Step(a, 0.0, 0.7);
    EXPECT_EQ(Log(), "Rewind@0.3");
    EXPECT_EQ(a.GetStateAtIndex(0)->GetTime(), 0.0);
    EXPECT_EQ(a.GetStateAtIndex(0)->GetWrappedTime(), 0.0f);
    // From 0 the step to 0.35 passes the event at 0.3 again, so it fires a second time and rewinds
    // once more.
    Advance(a, 0.35);
    EXPECT_EQ(Log(), "Rewind@0.3 Rewind@0.3");

    // Speed 0 parks the state on its event; speed 1 later moves on without
    // firing it again.
    RunCase("EventLog", "Clear");
    AnimationClip& park = EventClip(1.0f, kWrapClamp, {{0.3f, "Park"}, {0.6f, "Hit"}});
    Animation& b = Receiver(park);
    AnimationState& parked = *b.GetStateAtIndex(0);
    // Without the parking the state would end at 0.4; it has to stay at 0.3, where its speed
    // became 0.
    Step(b, 0.0, 0.4);
    EXPECT_EQ(Log(), "Park@0.3");
    EXPECT_FLOAT_EQ(float(parked.GetTime()), 0.3f);
    EXPECT_EQ(parked.GetCursorState(), AnimationState::kCursorParked);
    // At speed 0 this step moves nothing. With speed 1 the next one goes from 0.3 to 0.7 and meets
    // only Hit at 0.6.
    Advance(b, 0.1);
    parked.SetSpeed(1.0f);
    Advance(b, 0.4);
    EXPECT_EQ(Log(), "Park@0.3 Hit");

    // Reversing puts the state on the event and the one before fires next.
    RunCase("EventLog", "Clear");
    AnimationClip& turn = EventClip(1.0f, kWrapClampForever, {{0.2f, "Hit"}, {0.5f, "Reverse"}, {0.8f, "HitInt"}});
    Animation& c = Receiver(turn);
    AnimationState& turned = *c.GetStateAtIndex(0);
    // The step stops at 0.5, where the direction changes, and drops the rest of the way to 0.6.
    Step(c, 0.3, 0.6);
    EXPECT_EQ(Log(), "Reverse@0.5");
    EXPECT_FLOAT_EQ(float(turned.GetTime()), 0.5f);
    EXPECT_FLOAT_EQ(turned.GetWrappedTime(), 0.5f);
    // Now running backwards, the state goes from 0.5 to 0.1 and passes 0.2. The event at 0.5 is
    // not fired again, and the one at 0.8 lies the other way.
    Advance(c, 0.4);
    EXPECT_EQ(Log(), "Reverse@0.5 Hit");

    // Turned back at the end of a ping-pong, the walk down meets 0.8 at
    // state time 1.2 (0.2 past the turn): a reversal there puts the state at
    // that time.
    RunCase("EventLog", "Clear");
    AnimationClip& bounce = EventClip(1.0f, kWrapPingPong, {{0.8f, "Reverse"}});
    Animation& d = Receiver(bounce);
    AnimationState& bounced = *d.GetStateAtIndex(0);
    Step(d, 0.9, 1.3);
    EXPECT_EQ(Log(), "Reverse@0.8");
    // The state time keeps growing through the turn while the wrapped time folds back: 2 - 1.2 =
    // 0.8.
    EXPECT_NEAR(bounced.GetTime(), 1.2, 1e-5);
    EXPECT_FLOAT_EQ(bounced.GetWrappedTime(), 0.8f);
}

// The event of the first component disables the second one while the manager is walking the list
// that holds both.
TEST_F(AnimationScripts, AComponentDisabledByAnEventIsNotAdvancedInTheSameWalk)
{
    AnimationClip& clip = EventClip(1.0f, kWrapRepeat, {{0.1f, "DisableOther"}});
    Animation& first = Receiver(clip);
    AnimationClip& loop = NewClip("loop", kWrapRepeat);
    AddPositionXTrack(loop, "", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Animation& second = Animate(Make("Second"), {&loop});
    second.Play("loop", 0);
    // Index 2 is the script that Receiver added; the cast is not checked, so this depends on the
    // order of components there.
    MonoBehaviour& receiver = *static_cast<MonoBehaviour*>(receiverObject->GetComponentPtrAtIndex(2));
    MonoClassField* other = mono_class_get_field_from_name(receiver.GetClass(), "other");
    // Tells the script which component its function should disable.
    mono_field_set_value(receiver.GetInstance(), other, Twin(&second));
    // The test only means something if the first component is advanced before the second, so the
    // order is checked up front.
    ASSERT_EQ(manager->GetFrameList().begin()->GetData(), &first);

    // A frame of real time carries the first state over its event.
    first.GetStateAtIndex(0)->SetTime(0.0999);
    TimeManager& time = GetTimeManager();
    time.UpdateFrameTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    time.UpdateFrameTime();
    ASSERT_GT(time.GetCurTime(), 0.001);
    manager->AdvanceAnimations();
    EXPECT_EQ(Log(), "DisableOther");
    EXPECT_EQ(first.GetStateAtIndex(0)->GetLastGlobalTime(), time.GetCurTime());
    // The second state still has its starting global time, which shows that the walk skipped it
    // after it was disabled.
    EXPECT_EQ(second.GetStateAtIndex(0)->GetLastGlobalTime(), 0.0);
    EXPECT_FALSE(second.GetManagerNode().IsInList());
}

TEST_F(AnimationScripts, ClipsDriveScriptFieldsAndMaterialColours)
{
    GameObject& go = Make("Painted");
    MeshRenderer& renderer = Add<MeshRenderer>(go);
    Material* material = Material::CreateFromShaderText(
        "Shader \"Test/Tint\" { Properties { _Color (\"Tint\", Color) = (1,1,1,1) _Glow (\"Glow\", Float) = 0 } "
        "SubShader { Pass { } } }",
        0);
    ASSERT_NE(material, nullptr);
    const int color = FastPropertyName::InternName("_Color");
    // Green starts at 1, so both the animated value and an accidental write to the shared material
    // can be told from it.
    material->SetColor(color, ColorRGBAf(1, 1, 1, 1));
    renderer.SetMaterialCount(1);
    renderer.SetMaterialAt(0, material);
    MonoBehaviour& script = AddScript(go, "AnimatedScript");

    AnimationClip& clip = NewClip("paint", kWrapClamp);
    // The suffix picks one channel of the colour; the other tracks name a whole float property or
    // a script field.
    AddFloatTrack(clip, "", kBindMaterialClassID, "_Color.g", {{0.0f, 1.0f}, {1.0f, 0.0f}});
    AddFloatTrack(clip, "", kBindMaterialClassID, "_Glow", {{0.0f, 0.0f}, {1.0f, 2.0f}});
    AddFloatTrack(clip, "", kBindScriptClassID, "speed", {{0.0f, 0.0f}, {1.0f, 4.0f}});
    AddFloatTrack(clip, "", kBindScriptClassID, "shown", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    AddFloatTrack(clip, "", kBindScriptClassID, "count", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    // A script track also needs the script it belongs to, which AddFloatTrack does not take, so it
    // is set afterwards.
    for (FloatCurve& track : clip.GetFloatCurves())
        if (track.classID == kBindScriptClassID)
            track.script = gScripts["AnimatedScript"];
    Animation& animation = Animate(go, {&clip});
    animation.Play("paint", 0);
    // Halfway, each curve is at the middle of its two values: green 0.5, glow 1 and speed 2. The
    // bool field gets 0.5 and must read as true.
    animation.UpdateAnimation(0.5);
    // Two slots of the script (an int field does not bind), two of the material.
    EXPECT_EQ(animation.GetBoundCurves().size(), 4u);

    MonoObject* instance = script.GetInstance();
    // The second argument supplies the type and the starting value. Mono copies the raw field into
    // it, so its type must match the managed field in size: float, MonoBoolean or int.
    auto field = [&](const char* name, auto value) {
        mono_field_get_value(instance, mono_class_get_field_from_name(script.GetClass(), name), &value);
        return value;
    };
    EXPECT_FLOAT_EQ(field("speed", 0.0f), 2.0f);
    EXPECT_EQ(field("shown", MonoBoolean(0)), 1);
    EXPECT_EQ(field("count", 0), 0);
    Material* instanceMaterial = renderer.GetMaterialInstance(0, false);
    ASSERT_NE(instanceMaterial, nullptr);
    EXPECT_NE(instanceMaterial, material);  // the renderer's own copy is written
    EXPECT_FLOAT_EQ(instanceMaterial->GetColor(color).g, 0.5f);
    EXPECT_FLOAT_EQ(ShaderLang::PropertySheet::GetFloatWithSource(&instanceMaterial->GetProperties(),
                                                                  FastPropertyName::InternName("_Glow")),
                    1.0f);
    // The shared material keeps its green of 1, so other renderers using it would not change
    // colour.
    EXPECT_FLOAT_EQ(material->GetColor(color).g, 1.0f);
}

TEST_F(AnimationScripts, CurveFieldsOfScriptsAreSerializedWithTheirKeys)
{
    GameObject& source = Make("Source");
    MonoBehaviour& from = AddScript(source, "AnimatedScript");
    void* arguments[] = {from.GetInstance()};
    // Gives the source script a curve to copy; the copy must later evaluate to 2 at time 0.5.
    RunCase("AnimationCases", "SetCurve", arguments);
    // A copy on the same game object: the component's own link stays right.
    MonoBehaviour& to = AddScript(source, "AnimatedScript");
    CopySerialized(from, to);
    float time = 0.5f;
    void* evaluate[] = {to.GetInstance(), &time};
    MonoObject* value = RunCase("AnimationCases", "EvaluateCurve", evaluate);
    EXPECT_FLOAT_EQ(*static_cast<float*>(mono_object_unbox(value)), 2.0f);
    // A null curve field holds a new, empty curve after any walk.
    GameObject& empty = Make("Empty");
    MonoBehaviour& fresh = AddScript(empty, "AnimatedScript");
    TypeTree tree;
    // Building the type tree walks the script's fields, and this is the walk that gives the unset
    // curve its empty object. It comes before the evaluation, which then returns 0.
    GenerateTypeTree(fresh, tree);
    ASSERT_NE(tree.FindChild("curve"), nullptr);
    EXPECT_EQ(tree.FindChild("curve")->m_Type, "AnimationCurve");
    void* evaluateFresh[] = {fresh.GetInstance(), &time};
    EXPECT_FLOAT_EQ(*static_cast<float*>(mono_object_unbox(RunCase("AnimationCases", "EvaluateCurve", evaluateFresh))), 0.0f);
}

TEST_F(AnimationScripts, StatesClipsAndCurvesFromScripts)
{
    AnimationClip& walk = NewClip("walk", kWrapClamp);
    AddPositionXTrack(walk, "", {{0.0f, 0.0f}, {2.0f, 1.0f}});
    AnimationClip& run = NewClip("run", kWrapClamp);
    AddPositionXTrack(run, "", {{0.0f, 0.0f}, {6.0f, 1.0f}});
    GameObject& go = Make("Walker");
    Animation& animation = Animate(go, {&walk, &run});
    Animation::Animations clips = animation.GetClips();
    // Adds a reference to a clip that cannot be found, so the list is longer than the set of
    // states that can be made from it.
    clips.push_back(PPtr<AnimationClip>::FromInstanceID(-987654));
    animation.SetClips(clips);

    void* self[] = {Twin(&animation)};
    EXPECT_EQ(RunText("AnimationCases", "States", self), "walk(2) run(6) 3 True True");
    EXPECT_EQ(RunText("AnimationCases", "OutOfBounds", self), "Animation State out of bounds!");
    // The same arguments serve several calls below, since each of them takes the component and a
    // state name.
    void* named[] = {Twin(&animation), CreateScriptingString("run")};
    EXPECT_EQ(RunText("AnimationCases", "StateProperties", named), "0.5 3 Loop 2 -1 0.25 False True 6");
    LogCapture log;
    void* mixing[] = {Twin(&animation), CreateScriptingString("run"), Twin(go.GetTransformPtr())};
    // The transform was never added for mixing, so removing it must report the message checked
    // below.
    EXPECT_EQ(RunText("AnimationCases", "MixingTransforms", mixing), "null raised");
    EXPECT_TRUE(log.Contains("RemoveMixingTransform couldn't find transform 'Walker' in a list of mixing transforms. You "
                             "can only remove transforms that have been added through AddMixingTransform"));

    // A state's holder is null once the state list is built again.
    MonoObject* kept = RunCase("AnimationCases", "KeepState", named);
    ASSERT_NE(kept, nullptr);
    // Asking twice gives the same managed object, so scripts can compare states by reference.
    EXPECT_EQ(RunCase("AnimationCases", "KeepState", named), kept);
    // Setting even the same clips builds the states anew, which cuts the kept object off from its
    // old state.
    animation.SetClips(clips);
    void* gone[] = {kept};
    EXPECT_EQ(RunText("AnimationCases", "StateGone", gone), "True null raised");

    EXPECT_EQ(RunText("AnimationCases", "Curves"),
              "0,1,2, 0 0 0.5 0.5 0.5 ClampForever Loop 1 -1 1 2 4 out of range: 3");

    void* shortcut[] = {Twin(go.GetTransformPtr())};
    // The script property must return the very same managed object, not another wrapper of the
    // component.
    EXPECT_EQ(RunCase("AnimationCases", "Shortcut", shortcut), Twin(&animation));
}

TEST_F(AnimationScripts, SampleAnimationPosesAGameObjectWithoutAComponent)
{
    AnimationClip& clip = NewClip("loop", kWrapRepeat);
    AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {2.0f, 4.0f}});
    GameObject& go = Make("Posed");
    float time = 2.5f;
    void* arguments[] = {Twin(&go), Twin(&clip), &time};
    LogCapture log;
    EXPECT_EQ(RunText("AnimationCases", "SampleAnimation", arguments), "True null raised");
    // Time 2.5 in a loop of 2 seconds wraps to 0.5, a quarter of the way. The curve gives 3/16 -
    // 2/64 = 0.15625, and times 4 that is 0.625.
    EXPECT_NEAR(go.GetTransformPtr()->GetLocalPosition().x, 0.625f, 1e-5f);
    EXPECT_TRUE(log.Contains("gameObject.PlayAnimation(); is not supported anymore. Use animation.Play();"));
}
} // namespace
