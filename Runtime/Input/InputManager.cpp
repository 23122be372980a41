/*
 * Turns raw key, pointer and joystick reports into per-frame key queries and smoothed named axes.
 * SetKeyState and the other setters store what is reported; ProcessInput then lets each InputAxis
 * read that state back through the manager and update its value, which GetAxis and GetAxisRaw look
 * up by name. NextFrame must come after ProcessInput, since it wipes the mouse and shake deltas
 * that the axes read. Key code 0 stands for "no key" throughout, both as the result of a failed
 * name lookup and as an empty button slot. The key-name table is shared, built on first use and
 * constant afterwards.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
// The key-name table, built once.
struct KeyNames
{
    std::string names[kKeyCodeCount];
    std::unordered_map<std::string, int> codes;

    // Fills both directions together so that they agree. A name used twice would keep only its
    // last code in the map, so names have to be unique for a code to survive being saved by name.
    void Set(int code, const std::string& name)
    {
        names[code] = name;
        codes[name] = code;
    }

    KeyNames()
    {
        Set(8, "backspace");
        Set(9, "tab");
        Set(12, "clear");
        Set(13, "return");
        Set(19, "pause");
        Set(27, "escape");
        Set(32, "space");
        // Printable characters name themselves.
        for (int c = 33; c < 127; ++c)
            if (c < 'A' || c > 'Z')
                Set(c, std::string(1, char(c)));
        Set(127, "delete");
        for (int i = 0; i < 10; ++i)
            Set(256 + i, Format("[%d]", i));
        Set(266, "[.]");
        Set(267, "[/]");
        Set(268, "[*]");
        Set(269, "[-]");
        Set(270, "[+]");
        Set(271, "enter");
        Set(272, "equals");
        Set(273, "up");
        Set(274, "down");
        Set(275, "right");
        Set(276, "left");
        Set(277, "insert");
        Set(278, "home");
        Set(279, "end");
        Set(280, "page up");
        Set(281, "page down");
        for (int i = 1; i <= 15; ++i)
            Set(281 + i, Format("f%d", i));
        Set(300, "numlock");
        Set(301, "caps lock");
        Set(302, "scroll lock");
        Set(303, "right shift");
        Set(304, "left shift");
        Set(305, "right ctrl");
        Set(306, "left ctrl");
        Set(307, "right alt");
        Set(308, "left alt");
        Set(309, "right cmd");
        Set(310, "left cmd");
        Set(311, "left super");
        Set(312, "right super");
        Set(313, "alt gr");
        Set(314, "compose");
        Set(315, "help");
        Set(316, "print screen");
        Set(317, "sys req");
        Set(318, "break");
        Set(319, "menu");
        Set(320, "power");
        Set(321, "euro");
        Set(322, "undo");
        for (int i = 0; i < kMouseButtonCount; ++i)
            Set(kMouseButtonKeyCode + i, Format("mouse %d", i));
        for (int i = 0; i < kJoystickButtonCount; ++i)
            Set(kJoystickButtonKeyCode + i, Format("joystick button %d", i));
        // Joystick 1 starts at 330 + 20 = 350, right after the unnumbered buttons, and joystick 11
        // button 19 lands on 330 + 220 + 19 = 569, the last slot of the table. Raising either
        // joystick count therefore requires a larger kKeyCodeCount.
        for (int joystick = 1; joystick <= kJoystickCount; ++joystick)
            for (int i = 0; i < kJoystickButtonCount; ++i)
                Set(kJoystickButtonKeyCode + joystick * kJoystickButtonCount + i,
                    Format("joystick %d button %d", joystick, i));
    }
};

const KeyNames& GetKeyNames()
{
    static const KeyNames names;
    return names;
}

// The range test comes first, so a bad code reads as not set and never indexes the array. Key 323
// is bit 3 of word 10.
bool TestBit(const uint32_t* words, int n)
{
    return n >= 0 && n < kKeyCodeCount && (words[n >> 5] >> (n & 31) & 1u) != 0;
}

// Has no range check of its own; the caller must have validated n.
void SetBit(uint32_t* words, int n, bool value)
{
    if (value)
        words[n >> 5] |= 1u << (n & 31);
    else
        words[n >> 5] &= ~(1u << (n & 31));
}

bool AnyBit(const uint32_t* words)
{
    for (int i = 0; i < kKeyWordCount; ++i)
        if (words[i] != 0)
            return true;
    return false;
}

// The value of largest magnitude among the axes of that name; the earlier
// axis wins a tie.
template<class Getter>
float LargestAxisValue(const InputManager::Axes& axes, const std::string& name, Getter get)
{
    // Starting from 0 with a strict comparison gives 0 when no axis matches. The sign survives:
    // 0.3 and -0.9 give -0.9.
    float best = 0.0f;
    for (const InputAxis& axis : axes)
    {
        if (axis.m_Name != name)
            continue;
        float value = get(axis);
        if (std::fabs(value) > std::fabs(best))
            best = value;
    }
    return best;
}

float MoveTowards(float current, float target, float maxStep)
{
    // Landing exactly on the target prevents overshoot and jitter around it: from 0.9 towards 1
    // with a step of 0.15 the result is 1, not 1.05.
    if (std::fabs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}
} // namespace

const char* KeyCodeToName(int keyCode)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return "";
    // The pointer refers to the static table, so callers neither free it nor need to copy it while
    // the program runs.
    return GetKeyNames().names[keyCode].c_str();
}

int KeyNameToCode(const std::string& name)
{
    if (name.empty())
        return 0;
    const KeyNames& names = GetKeyNames();
    std::unordered_map<std::string, int>::const_iterator found = names.codes.find(name);
    return found != names.codes.end() ? found->second : 0;
}

// InputAxis

InputAxis::InputAxis(const std::string& name)
    : m_Name(name), positiveButton(0), negativeButton(0), altPositiveButton(0), altNegativeButton(0), joyNum(0),
      type(kKeyOrButton), value(0.0f), rawValue(0.0f), axis(0), gravity(0.0f), dead(0.001f), sensitivity(0.1f),
      snap(false), invert(false)
{
}

InputAxis& InputAxis::InitKeyPairAxis(int positive, int negative, int altPositive, int altNegative)
{
    type = kKeyOrButton;
    positiveButton = positive;
    negativeButton = negative;
    altPositiveButton = altPositive;
    altNegativeButton = altNegative;
    // At 3 units per second a held key takes a third of a second to bring the axis from 0 to 1,
    // and releasing it takes as long to return.
    gravity = 3.0f;
    sensitivity = 3.0f;
    snap = true;
    return *this;
}

InputAxis& InputAxis::InitButtonAxis(int positive, int altPositive)
{
    type = kKeyOrButton;
    positiveButton = positive;
    altPositiveButton = altPositive;
    negativeButton = 0;
    altNegativeButton = 0;
    // With 1000 units per second, any frame of at least 1 ms covers the whole range, so the value
    // behaves like an on/off switch.
    gravity = 1000.0f;
    sensitivity = 1000.0f;
    snap = false;
    return *this;
}

InputAxis& InputAxis::InitMouseAxis(int axisNumber)
{
    type = kMouseMovement;
    axis = axisNumber;
    dead = 0.0f;
    sensitivity = 0.1f;
    return *this;
}

InputAxis& InputAxis::InitWindowShakeAxis(int axisNumber)
{
    type = kWindowShake;
    axis = axisNumber;
    dead = 0.0f;
    sensitivity = 0.1f;
    return *this;
}

// Leaves joyNum alone, so an axis fresh from the constructor listens to every joystick. It also
// clears invert, so a caller that wants inversion has to set it afterwards.
InputAxis& InputAxis::InitJoystickAxis(int axisNumber)
{
    type = kJoystickAxis;
    axis = axisNumber;
    dead = 0.19f;
    sensitivity = 1.0f;
    gravity = 0.0f;
    snap = false;
    invert = false;
    return *this;
}

// Gravity 0 means the value holds where it is. The clamps stop it from crossing zero: 0.05 with
// gravity 3 and dt 0.02 would reach -0.01 and becomes 0.
InputAxis& InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0f)
        return *this;
    float step = gravity * dt;
    if (value > 0.0f)
    {
        value -= step;
        if (value < 0.0f)
            value = 0.0f;
    }
    else if (value < 0.0f)
    {
        value += step;
        if (value > 0.0f)
            value = 0.0f;
    }
    return *this;
}

bool InputAxis::IsAnyKeyHeld(const InputManager& input) const
{
    return input.GetKey(positiveButton) || input.GetKey(negativeButton) || input.GetKey(altPositiveButton) ||
           input.GetKey(altNegativeButton);
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    switch (type)
    {
    case kKeyOrButton:
    {
        bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        // Opposite keys held together cancel to 0. That is not the same as no key held: the value
        // then moves to 0 at the sensitivity rate, not at the gravity rate.
        float target = float(int(positive) - int(negative));
        if (invert)
            target = -target;
        // Stored before any smoothing, so GetAxisRaw sees -1, 0 or 1 at once while value is still
        // ramping.
        rawValue = target;
        if (!positive && !negative)
        {
            ApplyGravity(deltaTime);
            break;
        }
        // Snapping: a reversed direction starts from 0 instead of sliding back.
        if (snap && value * target < 0.0f)
            value = 0.0f;
        // With sensitivity 3 and a 0.02 s frame the step is 0.06, so a snapped reversal from 0.5
        // towards -1 gives -0.06 in the same frame.
        value = MoveTowards(value, target, sensitivity * deltaTime);
        break;
    }
    case kMouseMovement:
    {
        // The delta is already the movement of the whole frame, so it is not scaled by deltaTime.
        // Any axis number other than 0 and 1 reads the wheel in z.
        const Vector3f& delta = input.GetMouseDelta();
        float source = axis == 0 ? delta.x : axis == 1 ? delta.y : delta.z;
        value = source * sensitivity * (invert ? -1.0f : 1.0f);
        rawValue = value;
        break;
    }
    case kWindowShake:
    {
        const Vector2f& delta = input.GetWindowShakeDelta();
        value = (axis == 0 ? delta.x : delta.y) * sensitivity * (invert ? -1.0f : 1.0f);
        rawValue = value;
        break;
    }
    case kJoystickAxis:
    {
        // joyNum 0 listens to every joystick: the strongest deflection wins.
        float source = 0.0f;
        int first = joyNum > 0 ? joyNum : 1;
        int last = joyNum > 0 ? joyNum : kJoystickCount;
        for (int joystick = first; joystick <= last; ++joystick)
        {
            // An axis number or joystick out of range reads as 0 here, so a badly configured axis
            // stays at rest.
            float position = input.GetJoystickPosition(joystick, axis);
            if (std::fabs(position) > std::fabs(source))
                source = position;
        }
        float magnitude = std::fabs(source);
        // Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping:
        // with dead 0.19 a deflection of 0.595 gives 0.405 / 0.81 = 0.5, and 1 still gives 1. The
        // dead >= 1 test keeps the divisor above zero.
        float live = magnitude <= dead || dead >= 1.0f ? 0.0f : (magnitude - dead) / (1.0f - dead);
        value = (source < 0.0f ? -live : live) * sensitivity * (invert ? -1.0f : 1.0f);
        rawValue = value;
        break;
    }
    default:
        break;
    }
}

// One body serves both reading and writing. The live value and rawValue are left out, so they are
// not part of the saved data.
template<class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    int* const codes[4] = {&positiveButton, &negativeButton, &altPositiveButton, &altNegativeButton};
    const char* const names[4] = {"positiveButton", "negativeButton", "altPositiveButton", "altNegativeButton"};
    for (int i = 0; i < 4; ++i)
    {
        // The name is prepared from the current code for writing; on reading it is turned back
        // into a code. A name the table does not know becomes 0, which leaves that slot without a
        // key.
        std::string keyName = KeyCodeToName(*codes[i]);
        transfer.Transfer(keyName, names[i]);
        if (transfer.IsReading())
            *codes[i] = KeyNameToCode(keyName);
    }
    transfer.Transfer(joyNum, "joyNum");
    transfer.Transfer(type, "type");
    transfer.Transfer(axis, "axis");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity");
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
}

// InputManager

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_IMECompositionMode(0), m_ShouldQuit(0), m_TextFieldInput(0)
{
    // The key bit sets and joystick positions are plain arrays with no initial value, so they have
    // to be zeroed before the first query.
    ResetInputState();
}

template<class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes");
}

void InputManager::Reset()
{
    Super::Reset();
    MakeDefaultAxes();
}

// Several names appear twice, once for keys and once for a joystick; the lookups by name merge
// them, so "Horizontal" answers to both. A misspelt key name here would not fail but quietly give
// code 0.
void InputManager::MakeDefaultAxes()
{
    m_Axes.clear();
    m_Axes.push_back(InputAxis("Horizontal").InitKeyPairAxis(KeyNameToCode("right"), KeyNameToCode("left"),
                                                             KeyNameToCode("d"), KeyNameToCode("a")));
    m_Axes.push_back(InputAxis("Vertical").InitKeyPairAxis(KeyNameToCode("up"), KeyNameToCode("down"),
                                                           KeyNameToCode("w"), KeyNameToCode("s")));
    m_Axes.push_back(InputAxis("Fire1").InitButtonAxis(KeyNameToCode("left ctrl"), KeyNameToCode("mouse 0")));
    m_Axes.push_back(InputAxis("Fire2").InitButtonAxis(KeyNameToCode("left alt"), KeyNameToCode("mouse 1")));
    m_Axes.push_back(InputAxis("Fire3").InitButtonAxis(KeyNameToCode("left cmd"), KeyNameToCode("mouse 2")));
    m_Axes.push_back(InputAxis("Jump").InitButtonAxis(KeyNameToCode("space"), 0));
    m_Axes.push_back(InputAxis("Mouse X").InitMouseAxis(0));
    m_Axes.push_back(InputAxis("Mouse Y").InitMouseAxis(1));
    m_Axes.push_back(InputAxis("Mouse ScrollWheel").InitMouseAxis(2));
    m_Axes.push_back(InputAxis("Window Shake X").InitWindowShakeAxis(0));
    m_Axes.push_back(InputAxis("Window Shake Y").InitWindowShakeAxis(1));
    m_Axes.push_back(InputAxis("Horizontal").InitJoystickAxis(0));
    m_Axes.push_back(InputAxis("Vertical").InitJoystickAxis(1));
    // Applies to the joystick "Vertical" axis just added, so it has to stay directly after that
    // push_back.
    m_Axes.back().invert = true;
    m_Axes.push_back(InputAxis("Fire1").InitButtonAxis(KeyNameToCode("joystick button 0"), 0));
    m_Axes.push_back(InputAxis("Fire2").InitButtonAxis(KeyNameToCode("joystick button 1"), 0));
    m_Axes.push_back(InputAxis("Fire3").InitButtonAxis(KeyNameToCode("joystick button 2"), 0));
    m_Axes.push_back(InputAxis("Jump").InitButtonAxis(KeyNameToCode("joystick button 3"), 0));
}

bool InputManager::GetKey(int keyCode) const
{
    // The second test keeps a key that was pressed and released within one frame held until
    // NextFrame, which lets the axes react to it.
    return TestBit(m_CurrentKeyState, keyCode) || TestBit(m_ThisFrameKeyDown, keyCode);
}

bool InputManager::GetKeyDown(int keyCode) const
{
    return TestBit(m_ThisFrameKeyDown, keyCode);
}

bool InputManager::GetKeyUp(int keyCode) const
{
    return TestBit(m_ThisFrameKeyUp, keyCode);
}

void InputManager::SetKeyState(int keyCode, bool down)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return;
    // Compares with the old held bit, so this must run before the bit is overwritten below. A
    // repeated "down" for a held key is not a new press, while a press and release in one frame
    // sets both the down and the up bit.
    if (TestBit(m_CurrentKeyState, keyCode) != down)
        SetBit(down ? m_ThisFrameKeyDown : m_ThisFrameKeyUp, keyCode, true);
    SetBit(m_CurrentKeyState, keyCode, down);
}

bool InputManager::GetAnyKey() const
{
    return AnyBit(m_CurrentKeyState) || AnyBit(m_ThisFrameKeyDown);
}

bool InputManager::GetAnyKeyThisFrame() const
{
    return AnyBit(m_ThisFrameKeyDown);
}

float InputManager::GetAxis(const std::string& name) const
{
    // Returns what the last ProcessInput computed; key changes since then do not show yet.
    return LargestAxisValue(m_Axes, name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestAxisValue(m_Axes, name, [](const InputAxis& axis) { return axis.GetRawValue(); });
}

// Tests all four key slots whatever the axis type, and goes on to later axes of the same name
// until one matches. The negative keys count as well, so "left" makes GetButton("Horizontal")
// true.
template<class Predicate>
bool InputManager::AnyAxisKey(const std::string& name, Predicate predicate) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name)
            continue;
        if (predicate(axis.positiveButton) || predicate(axis.negativeButton) || predicate(axis.altPositiveButton) ||
            predicate(axis.altNegativeButton))
            return true;
    }
    return false;
}

bool InputManager::GetButton(const std::string& name) const
{
    // Code 0 marks an unused slot and must be skipped, or bit 0 would count as a button of every
    // axis with a free slot.
    return AnyAxisKey(name, [this](int key) { return key != 0 && GetKey(key); });
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    return AnyAxisKey(name, [this](int key) { return key != 0 && GetKeyDown(key); });
}

bool InputManager::GetButtonUp(const std::string& name) const
{
    return AnyAxisKey(name, [this](int key) { return key != 0 && GetKeyUp(key); });
}

void InputManager::ProcessInput()
{
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0: key axes stop ramping, while mouse, shake and joystick
    // axes, which ignore the delta time, still update.
    float deltaTime = time != nullptr ? time->GetFrameTime().m_DeltaTime : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

// Held keys, joystick positions and touches are kept, because only the per-frame records expire
// here. A key that stays down therefore remains held without being reported again.
void InputManager::NextFrame()
{
    std::memset(m_ThisFrameKeyDown, 0, sizeof(m_ThisFrameKeyDown));
    std::memset(m_ThisFrameKeyUp, 0, sizeof(m_ThisFrameKeyUp));
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_WindowShakeDelta = Vector2f(0.0f, 0.0f);
    m_InputString.clear();
}

void InputManager::SetPause(bool pause)
{
    // Resuming restores nothing: a key still physically down reads as released until SetKeyState
    // reports it down again.
    if (pause)
        ResetInputState();
}

// The went-up set is cleared too, so keys dropped this way never show up in GetKeyUp. The mouse
// position, the text strings and the quit request are left as they are.
void InputManager::ResetInputState()
{
    std::memset(m_CurrentKeyState, 0, sizeof(m_CurrentKeyState));
    std::memset(m_ThisFrameKeyDown, 0, sizeof(m_ThisFrameKeyDown));
    std::memset(m_ThisFrameKeyUp, 0, sizeof(m_ThisFrameKeyUp));
    std::memset(m_JoystickPositions, 0, sizeof(m_JoystickPositions));
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_WindowShakeDelta = Vector2f(0.0f, 0.0f);
    m_Touches.clear();
    m_GestureTouches.clear();
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
}

float InputManager::GetJoystickPosition(int joyNum, int axis) const
{
    // Joysticks count from 1 but rows from 0, hence the joyNum - 1 below. Number 0 is rejected
    // here; InputAxis::Update expands its "every joystick" meaning into a loop over real numbers.
    if (joyNum < 1 || joyNum > kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickPositions[joyNum - 1][axis];
}

void InputManager::SetJoystickPosition(int joyNum, int axis, float value)
{
    if (joyNum < 1 || joyNum > kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_JoystickPositions[joyNum - 1][axis] = value;
}

const Touch* InputManager::GetTouch(int index) const
{
    // The pointer goes into the vector itself, so it must not be kept across a change to the touch
    // list.
    return index >= 0 && index < int(m_Touches.size()) ? &m_Touches[index] : nullptr;
}

const Touch* InputManager::GetGestureTouch(int index) const
{
    return index >= 0 && index < int(m_GestureTouches.size()) ? &m_GestureTouches[index] : nullptr;
}

InputManager* GetInputManagerPtr()
{
    // The cast is unchecked and relies on this slot holding an InputManager; a null slot passes
    // through as null.
    return static_cast<InputManager*>(GetGlobalManagerPtr(ManagerContext::kInputManager));
}

// For callers that know the manager exists, since the result is dereferenced. Code that may run
// earlier should test GetInputManagerPtr for null instead.
InputManager& InputManagerInstance()
{
    InputManager* manager = GetInputManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)
