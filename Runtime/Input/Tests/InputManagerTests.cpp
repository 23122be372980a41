/*
 * Checks the arithmetic of single axes, the key name table and the input manager's per-frame
 * behaviour. The plain tests build an InputAxis by hand, while the fixture tests work on a manager
 * produced afresh for each test and put in the input slot. Raw state goes in through SetKeyState,
 * SetMouseButton, SetMouseDelta and SetJoystickPosition; ProcessInput turns it into axis values,
 * and NextFrame closes the frame by dropping its key transitions. The order of these calls is part
 * of what the tests pin down.
 */
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <cmath>

// The classes these tests make, registered once for the program.
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<TimeManager, InputManager>());

namespace
{
class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests start from the state Reset leaves, so expectations about default axes are
        // expectations about a manager that was produced and then reset.
        input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        input->Reset();
        SetGlobalManager(ManagerContext::kInputManager, input);
    }
    void TearDown() override { DestroySingleObject(input); }

    InputManager* input = nullptr;
};

TEST(InputAxisTest, ApplyGravityMovesTowardsZeroWithoutPassingIt)
{
    struct Case { float gravity; float before; float after; };
    // At 0.1 s a gravity of 3 pulls by 0.3: 1.0 falls to 0.7, while 0.2 is closer to zero than
    // that and stops at 0 instead of reaching -0.1. Gravity 0 leaves the value where it is.
    const Case cases[] = {{3.0f, 0.2f, 0.0f}, {3.0f, 1.0f, 0.7f}, {3.0f, -0.5f, -0.2f}, {3.0f, 0.0f, 0.0f},
                          {0.0f, 0.8f, 0.8f}, {0.0f, -0.8f, -0.8f}};
    for (const Case& c : cases)
    {
        InputAxis axis("a");
        axis.gravity = c.gravity;
        axis.value = c.before;
        axis.rawValue = 1.0f;
        axis.ApplyGravity(0.1f);
        EXPECT_NEAR(c.after, axis.value, 1e-6) << c.gravity << " " << c.before;
        // Gravity acts on the smoothed value alone; the raw value has to come through untouched.
        EXPECT_EQ(1.0f, axis.rawValue);
    }
}

TEST(InputAxisTest, ConstructorInitialisersAndRawValue)
{
    InputAxis axis("Horizontal");
    EXPECT_EQ(0, axis.type);
    EXPECT_FLOAT_EQ(0.001f, axis.dead);
    EXPECT_FLOAT_EQ(0.1f, axis.sensitivity);
    // The Init calls chain on the same axis. The joystick call changes the type to 2 and the
    // gravity to 0 but keeps the buttons 1 to 4 that the key call stored.
    axis.InitKeyPairAxis(1, 2, 3, 4).InitJoystickAxis(0);
    EXPECT_EQ(2, axis.type);
    EXPECT_EQ(0.0f, axis.gravity);
    EXPECT_EQ(1, axis.positiveButton);
    EXPECT_EQ(4, axis.altNegativeButton);

    InputAxis key("k");
    key.value = 0.4f;
    key.rawValue = 1.0f;
    // The two axes show where the raw value comes from: a key axis answers with rawValue (1.0, not
    // the smoothed 0.4), a mouse axis with value itself, as rawValue was not set here.
    EXPECT_EQ(1.0f, key.GetRawValue());
    InputAxis mouse("m");
    mouse.InitMouseAxis(0);
    mouse.value = 0.3f;
    EXPECT_FLOAT_EQ(0.3f, mouse.GetRawValue());

    InputAxis jump("Jump");
    jump.InitButtonAxis(KeyNameToCode("space"), 0);
    EXPECT_EQ(32, jump.positiveButton);
    EXPECT_EQ(0, jump.negativeButton);
    EXPECT_EQ(0, jump.altNegativeButton);
    EXPECT_FALSE(jump.snap);
}

TEST(KeyNamesTest, NamesAndCodes)
{
    struct Case { const char* name; int code; };
    // Codes run in blocks: mouse button n is 323 + n, and button b of joystick j is 330 + 20 * j +
    // b, with the unnumbered joystick as j = 0. For joystick 11 button 19 that is 330 + 220 + 19 =
    // 569, the last code, so 570 below has no name.
    const Case cases[] = {{"space", 32}, {"a", 97}, {"right", 275}, {"left ctrl", 306}, {"left cmd", 310},
                          {"mouse 0", 323}, {"mouse 2", 325}, {"joystick button 0", 330},
                          {"joystick 11 button 19", 569}, {"[0]", 256}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, KeyNameToCode(c.name)) << c.name;
        EXPECT_STREQ(c.name, KeyCodeToName(c.code));
    }
    // Code 0 doubles as "no key": empty and unknown names both give it.
    EXPECT_EQ(0, KeyNameToCode(""));
    EXPECT_EQ(0, KeyNameToCode("no such key"));
    EXPECT_STREQ("", KeyCodeToName(570));
    EXPECT_STREQ("", KeyCodeToName(-1));
}

TEST_F(InputManagerTest, SeventeenDefaultAxesInOrder)
{
    // Names repeat on purpose: entries 11 to 16 use the names of entries 0 to 5 again for further
    // bindings, so an axis is identified by its index here and not by its name.
    const char* names[] = {"Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y",
                           "Mouse ScrollWheel", "Window Shake X", "Window Shake Y", "Horizontal", "Vertical",
                           "Fire1", "Fire2", "Fire3", "Jump"};
    const InputManager::Axes& axes = input->GetAxes();
    ASSERT_EQ(17u, axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
        EXPECT_EQ(names[i], axes[i].m_Name) << i;
    EXPECT_EQ(KeyNameToCode("d"), axes[0].altPositiveButton);
    EXPECT_EQ(KeyNameToCode("mouse 1"), axes[3].altPositiveButton);
    EXPECT_EQ(2, axes[8].axis);
    EXPECT_EQ(3, axes[10].type);
    EXPECT_EQ(2, axes[12].type);
    EXPECT_TRUE(axes[12].invert);
    EXPECT_FALSE(axes[11].invert);
    EXPECT_EQ(KeyNameToCode("joystick button 3"), axes[16].positiveButton);
}

TEST_F(InputManagerTest, KeySetsAndMouseButtons)
{
    EXPECT_FALSE(input->GetAnyKey());
    input->SetKeyState(32, true);
    // The release must not erase the press: held, down and up are all reported until NextFrame, so
    // a tap shorter than a frame is still seen.
    input->SetKeyState(32, false); // pressed and released within the frame
    EXPECT_TRUE(input->GetKey(32));
    EXPECT_TRUE(input->GetKeyDown(32));
    EXPECT_TRUE(input->GetKeyUp(32));
    EXPECT_TRUE(input->GetAnyKey());
    input->NextFrame();
    EXPECT_FALSE(input->GetKey(32));
    EXPECT_FALSE(input->GetAnyKey());

    // Mouse buttons share the key code space: button 1 is code 323 + 1 = 324. That is also the
    // alternative button of "Fire2", which is why the named button reports it.
    input->SetMouseButton(1, true);
    EXPECT_TRUE(input->GetKey(324));
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetButton("Fire2"));
    input->NextFrame();
    input->SetMouseButton(1, true); // no change: no new transition
    EXPECT_FALSE(input->GetMouseButtonDown(1));
    EXPECT_TRUE(input->GetMouseButton(1));
    // Held keys are packed 32 to a word, so code 324 is bit 4 of word 10.
    EXPECT_TRUE((input->GetHeldKeys()[324 / 32] >> (324 % 32)) & 1u);

    // Codes out of range are ignored, never indexed.
    input->SetKeyState(570, true);
    input->SetKeyState(-5, true);
    EXPECT_FALSE(input->GetKey(570));
    EXPECT_FALSE(input->GetMouseButton(7));
    EXPECT_FALSE(input->GetButton("No Axis"));
}

TEST_F(InputManagerTest, GetAxisPicksTheLargestMagnitudeAndTheEarlierOnTies)
{
    InputManager::Axes& axes = input->GetAxes();
    axes.clear();
    // One row per case. Row 0 picks -0.7 by magnitude with its sign kept; rows 1 and 2 hold ties
    // of opposite sign, where the first entry wins (0.5, then -0.3).
    const float values[][3] = {{0.2f, -0.7f, 0.5f}, {0.5f, -0.5f, 0.1f}, {-0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f}};
    const float expected[] = {-0.7f, 0.5f, -0.3f, 0.0f};
    for (int row = 0; row < 4; ++row)
    {
        axes.clear();
        for (float value : values[row])
        {
            axes.push_back(InputAxis("Same"));
            axes.back().value = value;
            axes.back().rawValue = value;
        }
        // An axis of another name with a far larger value shows that only matching names compete.
        axes.push_back(InputAxis("Other"));
        axes.back().value = 5.0f;
        EXPECT_EQ(expected[row], input->GetAxis("Same")) << row;
        EXPECT_EQ(expected[row], input->GetAxisRaw("Same")) << row;
    }
    EXPECT_EQ(0.0f, input->GetAxis("same")); // names are case-sensitive
}

TEST_F(InputManagerTest, KeyAxisMovesWithSensitivitySnapsAndFallsBackWithGravity)
{
    // The clock is pinned before the time manager exists because its constructor already reads it.
    // The first UpdateFrameTime uses up the zero-delta frame that follows ResetTime; only the
    // second yields 0.1. No later update follows, so that delta holds for the rest of the test.
    SetMonotonicSecondsOverride(0.0);
    TimeManager* time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
    SetGlobalManager(ManagerContext::kTimeManager, time);
    time->ResetTime();
    time->UpdateFrameTime();
    SetMonotonicSecondsOverride(0.1);
    time->UpdateFrameTime(); // delta 0.1

    input->SetKeyState(KeyNameToCode("right"), true);
    input->ProcessInput();
    EXPECT_NEAR(0.3f, input->GetAxis("Horizontal"), 1e-6); // sensitivity 3 x 0.1
    EXPECT_EQ(1.0f, input->GetAxisRaw("Horizontal"));
    input->SetKeyState(KeyNameToCode("right"), false);
    input->SetKeyState(KeyNameToCode("a"), true);
    // NextFrame runs after the key changes and before ProcessInput, so the axis has to follow the
    // held keys and not the transitions just dropped.
    input->NextFrame();
    input->ProcessInput();
    // Without the snap the value would go from 0.3 by -0.3 to 0; starting again from 0 it reaches
    // -0.3.
    EXPECT_NEAR(-0.3f, input->GetAxis("Horizontal"), 1e-6); // snapped to 0 first
    input->SetKeyState(KeyNameToCode("a"), false);
    input->NextFrame();
    input->ProcessInput();
    EXPECT_EQ(0.0f, input->GetAxis("Horizontal")); // gravity 3 x 0.1
    EXPECT_EQ(0.0f, input->GetAxisRaw("Horizontal"));

    input->SetMouseDelta(Vector3f(10.0f, -20.0f, 3.0f));
    input->ProcessInput();
    EXPECT_FLOAT_EQ(1.0f, input->GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(-2.0f, input->GetAxis("Mouse Y"));
    EXPECT_FLOAT_EQ(0.3f, input->GetAxis("Mouse ScrollWheel"));

    // The keyboard "Vertical" axis is at rest, so the joystick entry of the same name wins by
    // magnitude; the inversion makes 0.5 into -0.5.
    input->SetJoystickPosition(2, 1, 0.595f); // inverted "Vertical": (0.595 - 0.19) / 0.81 = 0.5
    input->ProcessInput();
    EXPECT_NEAR(-0.5f, input->GetAxis("Vertical"), 1e-5);
    DestroySingleObject(time);
    // The clock override is global and would stay frozen for the tests that follow.
    ClearMonotonicSecondsOverride();
}

TEST_F(InputManagerTest, AxesSurviveASerializedCopyWithKeyNames)
{
    InputManager* copy = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
    // A value that differs from the default proves that the data was transferred and not merely
    // filled in by the new object.
    input->GetAxes()[0].sensitivity = 7.0f;
    CopySerialized(*input, *copy);
    ASSERT_EQ(17u, copy->GetAxes().size());
    EXPECT_EQ(KeyNameToCode("right"), copy->GetAxes()[0].positiveButton);
    EXPECT_EQ(7.0f, copy->GetAxes()[0].sensitivity);
    EXPECT_EQ(KeyNameToCode("joystick button 2"), copy->GetAxes()[15].positiveButton);
    EXPECT_TRUE(copy->GetAxes()[12].invert);
    DestroySingleObject(copy);
}
} // namespace
