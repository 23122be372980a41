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

// The controller: made once at run-loop preparation (or by the first keyboard).
void CreateKeyboardController();
bool HasKeyboardController();
bool IsKeyboardDone();
// False without a controller.
bool IsKeyboardVisible();
bool IsKeyboardActive();
KeyboardArea GetKeyboardArea();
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
void KeyboardDidShow(float x, float y, float width, float height);
// The keyboard's new frame; at or below the view's bottom it counts as hidden.
void KeyboardDidChangeFrame(float x, float y, float width, float height, float viewHeight);
void KeyboardWillHide();
