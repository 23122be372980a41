#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"

namespace
{
// The toolbar above the keyboard is this high.
const float kToolbarHeight = 48.0f;

struct KeyboardDelegate
{
    std::string text;        // as last read from the control or set by the scripts
    std::string controlText; // what the control shows
    bool multiline = false;
    bool active = false;
    bool done = false;
    bool visible = false;
    bool controlShown = false;
    KeyboardArea area = {0, 0, 0, 0};
    float toolbarTop = 0.0f;
};

KeyboardDelegate* gDelegate = nullptr;

void ShowKeyboard(const OnScreenKeyboard& keyboard)
{
    CreateKeyboardController();
    if (gDelegate->active)
        HideKeyboard();
    gDelegate->multiline = keyboard.multiline;
    gDelegate->controlText = gDelegate->text;
    gDelegate->controlShown = true;
    gDelegate->done = false;
    gDelegate->active = true;
}

void PlaceKeyboardInput(float x, float y, float width, float height)
{
    gDelegate->toolbarTop = y - kToolbarHeight;
    gDelegate->area = {x, y, width, height};
}
} // namespace

OnScreenKeyboard::OnScreenKeyboard(const std::string& text, int type, bool autocorrect, bool multi, bool isSecure,
                                   bool isAlert, const std::string& placeholderText)
    : keyboardType(type)
    , placeholder(placeholderText)
    , autocorrection(autocorrect)
    , multiline(multi)
    , secure(isSecure)
    , alert(isAlert)
{
    CreateKeyboardController();
    gDelegate->text = text;
    ShowKeyboard(*this);
}

OnScreenKeyboard::~OnScreenKeyboard()
{
}

void OnScreenKeyboard::SetActive(bool active)
{
    if (active)
        ShowKeyboard(*this);
    else
        HideKeyboard();
}

void OnScreenKeyboard::SetText(const std::string& text)
{
    CreateKeyboardController();
    gDelegate->controlText = text;
    gDelegate->text = text;
}

std::string OnScreenKeyboard::GetText() const
{
    if (gDelegate == nullptr)
        return std::string();
    if (gDelegate->controlShown && !gDelegate->controlText.empty())
        gDelegate->text = gDelegate->controlText;
    return gDelegate->text;
}

void CreateKeyboardController()
{
    if (gDelegate == nullptr)
        gDelegate = new KeyboardDelegate();
}

bool HasKeyboardController()
{
    return gDelegate != nullptr;
}

bool IsKeyboardDone()
{
    return gDelegate != nullptr && gDelegate->done;
}

bool IsKeyboardVisible()
{
    return gDelegate != nullptr && gDelegate->visible;
}

bool IsKeyboardActive()
{
    return gDelegate != nullptr && gDelegate->active;
}

KeyboardArea GetKeyboardArea()
{
    return gDelegate != nullptr ? gDelegate->area : KeyboardArea{0, 0, 0, 0};
}

void KeyboardWillHide()
{
    if (gDelegate == nullptr)
        return;
    gDelegate->area = {0, 0, 0, 0};
    gDelegate->active = false;
    gDelegate->visible = false;
}

void HideKeyboard()
{
    if (gDelegate == nullptr)
        return;
    KeyboardWillHide();
    gDelegate->controlShown = false;
    gDelegate->done = true;
}

void HideKeyboardIfOpen()
{
    if (gDelegate != nullptr)
        HideKeyboard();
}

void HideKeyboardViews()
{
    if (gDelegate != nullptr && gDelegate->visible)
        gDelegate->controlShown = false;
}

void ShowKeyboardViews()
{
    if (gDelegate != nullptr && gDelegate->visible)
        gDelegate->controlShown = true;
}

void KeyboardControlSetText(const std::string& text)
{
    if (gDelegate != nullptr && gDelegate->controlShown)
        gDelegate->controlText = text;
}

void KeyboardControlDone()
{
    if (gDelegate == nullptr || !gDelegate->controlShown)
        return;
    gDelegate->text = gDelegate->controlText;
    HideKeyboard();
}

void KeyboardDidShow(float x, float y, float width, float height)
{
    if (gDelegate == nullptr || !gDelegate->controlShown)
        return;
    PlaceKeyboardInput(x, y, width, height);
    gDelegate->active = true;
    gDelegate->visible = true;
}

void KeyboardDidChangeFrame(float x, float y, float width, float height, float viewHeight)
{
    if (gDelegate == nullptr)
        return;
    gDelegate->active = true;
    gDelegate->visible = true;
    if (y >= viewHeight)
    {
        gDelegate->active = false;
        gDelegate->visible = false;
        return;
    }
    PlaceKeyboardInput(x, y, width, height);
}
