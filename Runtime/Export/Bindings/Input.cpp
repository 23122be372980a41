// Internal calls of Input, Gyroscope, Handheld, iPhone, iPhoneKeyboard and
// TouchScreenKeyboard.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Mono/MonoUtility.h"

#include <cstring>

namespace
{
// Key codes index three bit sets of kKeyCodeCount bits; 0 is "no key".
inline void CheckKeyCode(int key)
{
    // The key goes on to index the bit sets, so both ends are checked; kKeyCodeCount itself is
    // already one past the last bit. Key 0 passes here, and the three key bindings answer it with
    // false themselves.
    if (key < 0 || key >= kKeyCodeCount)
        RaiseOrdelException("Invalid KeyCode enum.");
}

// Mouse button n is key code 323 + n: only buttons whose key code fits the
// sets are answered, the rest raise like any other bad key code.
inline int MouseButtonKeyCode(int button)
{
    // The limit is the number of key codes from the first mouse key to the end of the sets, so the
    // sum below stays under kKeyCodeCount. Comparing before adding also keeps a very large button
    // number from overflowing the int.
    if (button < 0 || button >= kKeyCodeCount - kMouseButtonKeyCode)
        RaiseOrdelException("Invalid KeyCode enum.");
    return kMouseButtonKeyCode + button;
}

// The sets are arrays of 32-bit words: the index shifted by five picks the word, its low five bits
// the bit inside. Index 323, mouse button 0, is bit 3 of word 10 (10 * 32 + 3). There is no range
// check here, so an index must have passed CheckKeyCode or come from MouseButtonKeyCode.
inline bool TestBit(const uint32_t* bits, int index)
{
    return (bits[index >> 5] & (1U << (index & 31))) != 0;
}
}

// The held state comes from the manager's GetKey, while the up and down variants test the sets of
// the current frame.
MonoBoolean OrdelEngine_Input_GetKeyInt(int key)
{
    CheckKeyCode(key);
    // Key 0 is valid but stands for no key, so it gives false without asking the manager.
    return key != 0 && GetInputManager().GetKey(key);
}

MonoBoolean OrdelEngine_Input_GetKeyUpInt(int key)
{
    CheckKeyCode(key);
    return key != 0 && TestBit(GetInputManager().GetKeysUpThisFrame(), key);
}

MonoBoolean OrdelEngine_Input_GetKeyDownInt(int key)
{
    CheckKeyCode(key);
    return key != 0 && TestBit(GetInputManager().GetKeysDownThisFrame(), key);
}

float OrdelEngine_Input_GetAxis(MonoString* axisName)
{
    return GetInputManager().GetAxis(ScriptingStringToString(axisName));
}

float OrdelEngine_Input_GetAxisRaw(MonoString* axisName)
{
    return GetInputManager().GetAxisRaw(ScriptingStringToString(axisName));
}

MonoBoolean OrdelEngine_Input_GetButton(MonoString* buttonName)
{
    return GetInputManager().GetButton(ScriptingStringToString(buttonName));
}

// No test for "no key" is needed as in GetKeyInt, since a mouse key code is never 0.
MonoBoolean OrdelEngine_Input_GetMouseButton(int button)
{
    return GetInputManager().GetKey(MouseButtonKeyCode(button));
}

MonoBoolean OrdelEngine_Input_GetMouseButtonDown(int button)
{
    // Arguments are evaluated before the call, so a bad button raises before TestBit reads any
    // word of the set.
    return TestBit(GetInputManager().GetKeysDownThisFrame(), MouseButtonKeyCode(button));
}

MonoBoolean OrdelEngine_Input_GetMouseButtonUp(int button)
{
    return TestBit(GetInputManager().GetKeysUpThisFrame(), MouseButtonKeyCode(button));
}

// The position has two components; z is filled with 0 so that the script gets a complete Vector3.
void OrdelEngine_Input_get_mousePosition(Vector3f* value)
{
    const Vector2f& position = GetInputManager().GetMousePosition();
    *value = Vector3f(position.x, position.y, 0.0F);
}

MonoBoolean OrdelEngine_Input_get_anyKey()
{
    return GetInputManager().GetAnyKey();
}

MonoString* OrdelEngine_Input_get_inputString()
{
    return CreateScriptingStringFromStd(GetInputManager().GetInputString());
}

void OrdelEngine_Input_get_acceleration(Vector3f* value)
{
    GetLastAcceleration(value->x, value->y, value->z);
}

void OrdelEngine_Input_GetAccelerationEvent(int index, AccelerationEvent* value)
{
    // The raise must leave the function, as nothing below tests the index again before it is used.
    if (index < 0 || index >= GetAccelerationEventCount())
        RaiseOrdelException("Index out of bounds.");
    // Fetched into a local first, so the caller's record is written only once the fetch has
    // succeeded.
    AccelerationEvent event;
    // The fetch can still fail after the range check, and is then reported with the same message
    // as a bad index.
    if (!GetAccelerationEvent(index, event))
        RaiseOrdelException("Index out of bounds.");
    *value = event;
}

int OrdelEngine_Input_get_accelerationEventCount()
{
    return GetAccelerationEventCount();
}

// The script's touch record: 32 bytes, the host's touch copied as it is.
struct ScriptingTouch
{
    // The fields follow each other without padding at offsets 0, 4, 12, 20, 24 and 28. Reordering
    // or resizing one changes what the script reads, and the size check below does not notice a
    // mere reordering.
    int touchId;
    Vector2f position;
    Vector2f positionDelta;
    float deltaTime;
    int tapCount;
    int phase;
};
static_assert(sizeof(ScriptingTouch) == 32, "the managed Touch record is 32 bytes");

void OrdelEngine_Input_GetTouch(int index, ScriptingTouch* value)
{
    const InputManager& input = GetInputManager();
    // An index equal to the touch count is refused: with two touches, 0 and 1 are valid.
    if (index < 0 || index >= input.GetTouchCount())
        RaiseOrdelException("Index out of bounds.");
    const Touch* touch = input.GetTouch(index);
    // A null touch for an index inside the count is an inconsistency of the input manager rather
    // than a script error, hence the different message.
    if (touch == NULL)
        RaiseOrdelException("Internal error.");
    // Copied field by field, so the layout of Touch may differ from the managed record; only
    // ScriptingTouch is tied to 32 bytes.
    value->touchId = touch->fingerId;
    value->position = touch->position;
    value->positionDelta = touch->deltaPosition;
    value->deltaTime = touch->deltaTime;
    value->tapCount = touch->tapCount;
    value->phase = touch->phase;
}

int OrdelEngine_Input_get_touchCount()
{
    return GetInputManager().GetTouchCount();
}

int OrdelEngine_Input_get_deviceOrientation()
{
    return ExportPlatform::GetDeviceOrientation();
}

void OrdelEngine_Input_set_imeCompositionMode(int value)
{
    GetInputManager().SetIMECompositionMode(value);
}

MonoString* OrdelEngine_Input_get_compositionString()
{
    return CreateScriptingStringFromStd(GetInputManager().GetCompositionString());
}

void OrdelEngine_Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    GetInputManager().SetCompositionCursorPos(*value);
}

int OrdelEngine_Input_mainGyroIndex_Internal()
{
    // The constant index matches the gyroscope setter below, which ignores the index it is given.
    return 0;
}

// One gyroscope: the index is not used.
void OrdelEngine_Gyroscope_setEnabled_Internal(int index, MonoBoolean enabled)
{
    HostSetGyroEnabled(enabled != 0);
}

MonoBoolean OrdelEngine_Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* bgColor,
                                                                  int controlMode, int scalingMode)
{
    std::string moviePath = ScriptingStringToString(path);
    // A path counts as a URL when "://" occurs anywhere in it, so "Movies/intro.mp4" is treated as
    // a file. The scheme name itself is not examined.
    bool isURL = moviePath.find("://") != std::string::npos;
    ExportPlatform::StartFullScreenMovie(moviePath, bgColor->ToColor32(), controlMode, scalingMode, isURL);
    // True means that the request was passed on; no result of the playback start is looked at.
    return true;
}

int OrdelEngine_iPhone_get_generation()
{
    return GetIOSDeviceGeneration();
}

namespace
{
// The keyboard classes hold the record's address in their only field.
inline OnScreenKeyboard*& KeyboardHandle(MonoObject* self)
{
    // The field starts right behind the MonoObject header, so the managed keyboard classes must
    // keep the pointer as their first field. Returning a reference lets callers replace or clear
    // the stored pointer, not just read it.
    return *reinterpret_cast<OnScreenKeyboard**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}

// Shared by the Destroy calls of both keyboard classes. Deleting a null pointer does nothing, so
// destroying twice, or before construction, is harmless.
void DestroyKeyboard(MonoObject* self)
{
    OnScreenKeyboard*& handle = KeyboardHandle(self);
    delete handle;
    // Clearing the field is what makes later calls on the same object see "no keyboard" instead of
    // a freed record.
    handle = NULL;
}
}

MonoBoolean OrdelEngine_iPhoneKeyboard_get_visible()
{
    // The controller is tested first, so visibility is not queried while there is none. The call
    // takes no object: the answer concerns the screen, not one record.
    return HasKeyboardController() && IsKeyboardVisible();
}

void OrdelEngine_iPhoneKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboard(self);
}

// The managed argument record of the keyboard constructor.
struct KeyboardConstructorArguments
{
    // Read in place through a pointer, so order and field sizes must match the managed side. The
    // switches arrive as ints and become bools by comparison with 0.
    MonoString* text;
    MonoString* placeholder;
    int keyboardType;
    int autocorrection;
    int multiline;
    int secure;
    int alert;
};

MonoBoolean OrdelEngine_TouchScreenKeyboard_get_done(MonoObject* self)
{
    // The object only contributes whether it still has a record; the done state itself is queried
    // without naming a keyboard.
    return KeyboardHandle(self) != NULL && IsKeyboardDone();
}

void OrdelEngine_TouchScreenKeyboard_set_active(MonoObject* self, MonoBoolean value)
{
    // After Destroy the handle is null and the call is ignored without an exception; set_text
    // behaves the same way.
    if (OnScreenKeyboard* keyboard = KeyboardHandle(self))
        keyboard->SetActive(value != 0);
}

void OrdelEngine_TouchScreenKeyboard_set_text(MonoObject* self, MonoString* value)
{
    if (OnScreenKeyboard* keyboard = KeyboardHandle(self))
        keyboard->SetText(ScriptingStringToString(value));
}

MonoString* OrdelEngine_TouchScreenKeyboard_get_text(MonoObject* self)
{
    OnScreenKeyboard* keyboard = KeyboardHandle(self);
    // An object without a record gives an empty string rather than a null one.
    return CreateScriptingStringFromStd(keyboard != NULL ? keyboard->GetText() : std::string());
}

void OrdelEngine_TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
    MonoObject* self, const KeyboardConstructorArguments* arguments)
{
    OnScreenKeyboard*& handle = KeyboardHandle(self);
    // A second construction through the same object replaces its record.
    delete handle;
    // The placeholder is second in the argument record but last in the constructor, so the two
    // orders must not be confused. The record is owned by the managed object until a Destroy call
    // or a second construction deletes it.
    handle = new OnScreenKeyboard(
        ScriptingStringToString(arguments->text), arguments->keyboardType, arguments->autocorrection != 0,
        arguments->multiline != 0, arguments->secure != 0, arguments->alert != 0,
        ScriptingStringToString(arguments->placeholder));
}

void OrdelEngine_TouchScreenKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboard(self);
}

namespace
{
// Every Input binding above has an entry; a new one must be added here as well to be part of the
// table that AppendInputCalls hands out.
const ScriptingInternalCall kInputCalls[] = {
    ORDEL_EXPORT_CALL(Input, GetKeyInt),
    ORDEL_EXPORT_CALL(Input, GetKeyUpInt),
    ORDEL_EXPORT_CALL(Input, GetKeyDownInt),
    ORDEL_EXPORT_CALL(Input, GetAxis),
    ORDEL_EXPORT_CALL(Input, GetAxisRaw),
    ORDEL_EXPORT_CALL(Input, GetButton),
    ORDEL_EXPORT_CALL(Input, GetMouseButton),
    ORDEL_EXPORT_CALL(Input, GetMouseButtonDown),
    ORDEL_EXPORT_CALL(Input, GetMouseButtonUp),
    ORDEL_EXPORT_CALL(Input, get_mousePosition),
    ORDEL_EXPORT_CALL(Input, get_anyKey),
    ORDEL_EXPORT_CALL(Input, get_inputString),
    ORDEL_EXPORT_CALL(Input, get_acceleration),
    ORDEL_EXPORT_CALL(Input, GetAccelerationEvent),
    ORDEL_EXPORT_CALL(Input, get_accelerationEventCount),
    ORDEL_EXPORT_CALL(Input, GetTouch),
    ORDEL_EXPORT_CALL(Input, get_touchCount),
    ORDEL_EXPORT_CALL(Input, get_deviceOrientation),
    ORDEL_EXPORT_CALL(Input, set_imeCompositionMode),
    ORDEL_EXPORT_CALL(Input, get_compositionString),
    ORDEL_EXPORT_CALL(Input, INTERNAL_set_compositionCursorPos),
    ORDEL_EXPORT_CALL(Input, mainGyroIndex_Internal),
};
const ScriptingInternalCall kGyroscopeCalls[] = {
    ORDEL_EXPORT_CALL(Gyroscope, setEnabled_Internal),
};
const ScriptingInternalCall kHandheldCalls[] = {
    ORDEL_EXPORT_CALL(Handheld, INTERNAL_CALL_PlayFullScreenMovie),
};
const ScriptingInternalCall kIPhoneCalls[] = {
    ORDEL_EXPORT_CALL(iPhone, get_generation),
};
const ScriptingInternalCall kIPhoneKeyboardCalls[] = {
    ORDEL_EXPORT_CALL(iPhoneKeyboard, get_visible),
    ORDEL_EXPORT_CALL(iPhoneKeyboard, Destroy),
};
const ScriptingInternalCall kTouchScreenKeyboardCalls[] = {
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, get_done),
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, set_active),
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, set_text),
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, get_text),
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, TouchScreenKeyboard_InternalConstructorHelper),
    ORDEL_EXPORT_CALL(TouchScreenKeyboard, Destroy),
};
}

// One table is appended per managed class. The arrays have static lifetime, so they stay valid for
// as long as the list is used.
void AppendInputCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kInputCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGyroscopeCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kHandheldCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kIPhoneCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kIPhoneKeyboardCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kTouchScreenKeyboardCalls));
}
