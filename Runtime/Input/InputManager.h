#pragma once

// The input manager (class 13, global manager slot 1): key and mouse-button
// state, pointer, text input, touches and the named input axes that scripts
// read.
//
// Keys are numbered by key code 0-569 (KeyNameToCode gives the code of a key
// name); mouse button n is key code 323 + n. Three bit sets of 570 bits hold
// the keys held, the keys that went down this frame and the keys that went
// up this frame; key n is bit n % 32 of 32-bit word n / 32. The host layer
// feeds key transitions (SetKeyState), pointer, touches and text; the player
// loop updates the axes once a frame (ProcessInput) and clears the per-frame
// state at the end of the frame (NextFrame).

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <cstdint>
#include <string>
#include <vector>

enum { CLASS_InputManager = 13 };

enum
{
    kKeyCodeCount = 570,
    kKeyWordCount = (kKeyCodeCount + 31) / 32,
    kMouseButtonKeyCode = 323,   // mouse button n is key 323 + n (n < 7)
    kMouseButtonCount = 7,
    kJoystickButtonKeyCode = 330, // "joystick button n", then 20 buttons per numbered joystick
    kJoystickButtonCount = 20,
    kJoystickCount = 11,         // numbered joysticks 1..11
    kJoystickAxisCount = 20
};

// The name of a key code ("space", "left ctrl", "mouse 0", "joystick 2
// button 5"...); empty for a code without a name or out of range.
const char* KeyCodeToName(int keyCode);
// The key code of a name (exact, lower case); 0 for an empty or unknown name.
int KeyNameToCode(const std::string& name);

class InputManager;

// One named axis. When a name is used by more than one axis, scripts see the
// value furthest from zero.
class InputAxis
{
public:
    enum AxisType
    {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
        kWindowShake = 3
    };

    // An axis of type 0 with no keys, dead zone 0.001 and sensitivity 0.1.
    explicit InputAxis(const std::string& name = std::string());
    virtual ~InputAxis() {}

    // The per-frame update: reads the axis's source and moves value and rawValue.
    virtual void Update(const InputManager& input, float deltaTime);

    // The initialisers of the default axes; each sets only its own fields.
    InputAxis& InitKeyPairAxis(int positive, int negative, int altPositive, int altNegative);
    InputAxis& InitButtonAxis(int positive, int altPositive);
    InputAxis& InitMouseAxis(int axisNumber);
    InputAxis& InitWindowShakeAxis(int axisNumber);
    InputAxis& InitJoystickAxis(int axisNumber);

    // Moves value towards 0 by gravity x dt without passing 0; rawValue stays.
    InputAxis& ApplyGravity(float dt);
    // rawValue for key axes, value for every other type.
    float GetRawValue() const { return type == kKeyOrButton ? rawValue : value; }

    // Whether any of the four keys is held.
    bool IsAnyKeyHeld(const InputManager& input) const;

    // The key codes are stored as key names.
    DECLARE_SERIALIZE_NO_PPTR(InputAxis)

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton;
    int negativeButton;
    int altPositiveButton;
    int altNegativeButton;
    int joyNum;      // 0: every joystick, n: joystick n
    int type;        // AxisType
    float value;     // not serialized
    float rawValue;  // not serialized
    int axis;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;
};

// A touch as the host layer reports it.
struct Touch
{
    enum Phase
    {
        kBegan = 0,
        kMoved = 1,
        kStationary = 2,
        kEnded = 3,
        kCanceled = 4
    };

    int fingerId = 0;
    Vector2f position;
    Vector2f deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 0;
    int phase = kBegan;
};

class InputManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(InputManager)

    typedef std::vector<InputAxis> Axes;

    InputManager(MemLabelId label, ObjectCreationMode mode);

    // The 17 default axes.
    void Reset() override;
    void MakeDefaultAxes();

    // Keys. Codes outside 0..569 are never held and are ignored by SetKeyState.
    // Held counts a key that went down this frame too, so a tap shorter than
    // a frame is not lost.
    bool GetKey(int keyCode) const;
    bool GetKeyDown(int keyCode) const;
    bool GetKeyUp(int keyCode) const;
    // A change of the held bit is also recorded as this frame's press or
    // release.
    void SetKeyState(int keyCode, bool down);
    bool GetMouseButton(int button) const { return IsMouseButton(button) && GetKey(kMouseButtonKeyCode + button); }
    bool GetMouseButtonDown(int button) const { return IsMouseButton(button) && GetKeyDown(kMouseButtonKeyCode + button); }
    bool GetMouseButtonUp(int button) const { return IsMouseButton(button) && GetKeyUp(kMouseButtonKeyCode + button); }
    void SetMouseButton(int button, bool down)
    {
        if (IsMouseButton(button))
            SetKeyState(kMouseButtonKeyCode + button, down);
    }
    // Any bit in the held or the went-down set.
    bool GetAnyKey() const;
    // Any bit in the went-down set.
    bool GetAnyKeyThisFrame() const;
    const uint32_t* GetHeldKeys() const { return m_CurrentKeyState; }
    const uint32_t* GetKeysDownThisFrame() const { return m_ThisFrameKeyDown; }
    const uint32_t* GetKeysUpThisFrame() const { return m_ThisFrameKeyUp; }

    // Axes: among the axes with exactly that name, the value of largest
    // magnitude (the earlier on a tie); 0 without such an axis.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    // Whether any key of any axis of that name is held / went down / went up.
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    Axes& GetAxes() { return m_Axes; }
    const Axes& GetAxes() const { return m_Axes; }

    // The player loop's input step: every axis's per-frame update with the
    // frame's delta time.
    void ProcessInput();
    // End of the frame: clears the went-down and went-up sets, the pointer
    // delta, the window-shake delta and the input string.
    void NextFrame();
    // Pausing releases every key, so none is stuck after resuming.
    void SetPause(bool pause);
    // Every key released, every axis at 0, no touches.
    void ResetInputState();

    // Pointer.
    const Vector2f& GetMousePosition() const { return m_MousePos; }
    void SetMousePosition(const Vector2f& position) { m_MousePos = position; }
    // x, y and the scroll wheel in z.
    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector3f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetWindowShakeDelta() const { return m_WindowShakeDelta; }
    void SetWindowShakeDelta(const Vector2f& delta) { m_WindowShakeDelta = delta; }

    // Joystick axes as the host reports them (joystick 1..11, axis 0..19).
    float GetJoystickPosition(int joyNum, int axis) const;
    void SetJoystickPosition(int joyNum, int axis, float value);

    // Text.
    const std::string& GetInputString() const { return m_InputString; }
    void SetInputString(const std::string& text) { m_InputString = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }

    // Touches of this frame, filled by the host layer.
    int GetTouchCount() const { return int(m_Touches.size()); }
    // Null for an index out of range.
    const Touch* GetTouch(int index) const;
    std::vector<Touch>& GetTouches() { return m_Touches; }
    // The pointer's own two-finger gesture of this frame (a mouse's wheel or
    // right-button drag in a window), filled by the shell: touches for the
    // camera alone, kept apart from the screen's so that no button, GUI
    // control or item that reads touches sees them.
    int GetGestureTouchCount() const { return int(m_GestureTouches.size()); }
    const Touch* GetGestureTouch(int index) const;
    std::vector<Touch>& GetGestureTouches() { return m_GestureTouches; }

    // The quit request (set by the quit call, cleared by cancelling it).
    bool ShouldQuit() const { return m_ShouldQuit != 0; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit ? 1 : 0; }
    // Set while a GUI text field takes the keyboard.
    bool GetTextFieldInput() const { return m_TextFieldInput != 0; }
    void SetTextFieldInput(bool value) { m_TextFieldInput = value ? 1 : 0; }

private:
    static bool IsMouseButton(int button) { return button >= 0 && button < kMouseButtonCount; }
    template<class Predicate>
    bool AnyAxisKey(const std::string& name, Predicate predicate) const;

    uint32_t m_CurrentKeyState[kKeyWordCount];
    uint32_t m_ThisFrameKeyDown[kKeyWordCount];
    uint32_t m_ThisFrameKeyUp[kKeyWordCount];
    Axes m_Axes;
    Vector2f m_MousePos;
    Vector3f m_MouseDelta;
    Vector2f m_WindowShakeDelta;
    float m_JoystickPositions[kJoystickCount][kJoystickAxisCount];
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    int m_IMECompositionMode;
    std::vector<Touch> m_Touches;
    std::vector<Touch> m_GestureTouches;
    uint8_t m_ShouldQuit;
    uint8_t m_TextFieldInput;
};

// The input manager of slot 1; null before the managers exist.
InputManager* GetInputManagerPtr();
InputManager& InputManagerInstance();
inline InputManager& GetInputManager() { return InputManagerInstance(); }
