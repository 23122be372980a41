#pragma once

// The on-screen keyboard the scripts open to let the player type text. The
// engine draws everything itself, so the text goes into a control of the
// shell: a one-line field with a Done button or a multi-line view. Here the
// control is the shell's text input (the window's text events, or the input
// timeline), which calls the KeyboardDelegate's typing and Done entries.

#include "Runtime/Export/ExportPlatform.h"

#include <string>

// One per script keyboard object.
struct OnScreenKeyboard : public ExportPlatform::Keyboard
{
    OnScreenKeyboard(const std::string& text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const std::string& placeholder);
    ~OnScreenKeyboard() override;

    void SetActive(bool active) override;
    void SetText(const std::string& text) override;
    std::string GetText() const override;

    int keyboardType;
    std::string placeholder;
    bool autocorrection;
    bool multiline;
    bool secure;
    bool alert;
};

struct KeyboardArea
{
    float x, y, width, height;
};

// One control of the shell's keyboard layout, in GL view points.
struct KeyboardControlFrame
{
    float x = 0, y = 0, width = 0, height = 0;
    bool hidden = true;
};

// The controls the keyboard types into and where they sit: a single-line
// field embedded in a toolbar, or a multi-line view below one, the toolbar
// holding Done in both cases. Whichever is used lives in the GL view for as
// long as the keyboard is up.
struct KeyboardControls
{
    KeyboardControlFrame textView;     // multi-line control, system font 18
    KeyboardControlFrame viewToolbar;  // holds the Done button
    KeyboardControlFrame textField;    // one-line control, system font 20, rounded border, clear button while editing
    KeyboardControlFrame fieldToolbar; // holds the text field, then the Done button
    float textViewFontSize = 18.0f;
    float textFieldFontSize = 20.0f;
    int textFieldBorderStyle = 3;     // rounded rectangle
    int textFieldClearButtonMode = 1; // while editing
    // The settings the control in use got when the keyboard opened.
    std::string placeholder;
    int keyboardType = 0;             // the script's numbers 0-7, unchanged
    int autocorrectionType = 0;       // 0 default (on), 1 no
    bool secureTextEntry = false;
    int keyboardAppearance = 0;       // 1 alert
    int returnKeyType = 0;
    bool multilineInUse = false;      // which control and toolbar are in use
    bool inGLView = false;            // the control in use (multi-line) and its toolbar are in the view
    bool firstResponder = false;
};

// The controller: made once at run-loop preparation (or by the first keyboard).
void CreateKeyboardController();
bool HasKeyboardController();
bool IsKeyboardDone();
// False without a controller.
bool IsKeyboardVisible();
bool IsKeyboardActive();
// The keyboard was closed without Done (KeyboardControlCancel) since it opened.
bool WasKeyboardCanceled();
KeyboardArea GetKeyboardArea();
const KeyboardControls& GetKeyboardControls();
void HideKeyboard();
void HideKeyboardIfOpen();
// Around a rotation: the controls are hidden and shown again (re-attached).
void HideKeyboardViews();
void ShowKeyboardViews();

// The shell's text control: what the player typed replaces the control's
// text; Done (or Return in the one-line field) stores it and closes the
// keyboard; the platform keyboard showing, moving or leaving the screen.
void KeyboardControlSetText(const std::string& text);
void KeyboardControlDone();
// The player put the keyboard away without Done: closed, the typed text not taken.
void KeyboardControlCancel();
void KeyboardDidShow(float x, float y, float width, float height);
// The keyboard's new frame; at or below the view's bottom it counts as hidden.
void KeyboardDidChangeFrame(float x, float y, float width, float height, float viewHeight);
void KeyboardWillHide();

// The screen the controls are placed for: its DPI (above 300 the multi-line
// view is 75 points high, else 100), the application frame and the screen
// bounds (the one-line toolbar moves up by their difference: width in the
// portrait device orientations 1 and 2, height otherwise).
struct KeyboardScreen
{
    float dpi = 163.0f;
    float applicationFrameWidth = 0, applicationFrameHeight = 0;
    float screenWidth = 0, screenHeight = 0;
    int deviceOrientation = 1;
};
void SetKeyboardScreen(const KeyboardScreen& screen);

// The platform keyboard of this host: it comes up in the frame after a
// keyboard opens, across the bottom of the view (216 points high in a
// portrait view, 162 in a landscape one), and follows the view's size when
// it turns. Called once a frame by the shell with the view's size in points.
void UpdatePlatformKeyboard(float viewWidth, float viewHeight);
// Back to no controller (a new run in the same process).
void DestroyKeyboardController();
