/*
 * Keeps the state of one on-screen keyboard shared by the script keyboard objects: its text, the
 * flags scripts poll and the layout of the shell's controls. Opening copies an object's settings
 * into the controls; UpdatePlatformKeyboard then places the keyboard, and the control's entries
 * feed typed text back until Done, a cancel or a hide closes it. Text is held twice: controlText
 * follows the typing, and text takes it over on Done or when GetText reads it. The shell's typing
 * and placement calls do nothing without a controller, while opening a keyboard or setting its
 * text creates one.
 */
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"

namespace
{
// The toolbar above the keyboard is this high.
const float kToolbarHeight = 48.0f;
// The platform keyboard's height in portrait and landscape views.
const float kPortraitKeyboardHeight = 216.0f;
const float kLandscapeKeyboardHeight = 162.0f;

struct KeyboardDelegate
{
    std::string text;        // latest of what the control held and what scripts set
    std::string controlText; // what the control in use shows
    bool multiline = false;
    bool active = false;
    // Set by HideKeyboard, so it is true after a cancel as well as after Done; the next opening
    // clears it.
    bool done = false;
    bool visible = false;
    bool canceled = false;
    KeyboardArea area = {0, 0, 0, 0};
    KeyboardControls controls;
    // The view size the platform keyboard was last placed for (0: not shown).
    float platformViewWidth = 0, platformViewHeight = 0;
};

KeyboardDelegate* gDelegate = nullptr;
KeyboardScreen gScreen;

KeyboardControlFrame Frame(float x, float y, float width, float height)
{
    KeyboardControlFrame frame;
    frame.x = x, frame.y = y, frame.width = width, frame.height = height;
    frame.hidden = true;
    return frame;
}

void ShowKeyboard(const OnScreenKeyboard& keyboard)
{
    CreateKeyboardController();
    // Closing first resets the platform view size, so the next update places the keyboard afresh
    // for the new settings. It has to come before the flags below, because HideKeyboard clears
    // firstResponder and sets done.
    if (gDelegate->active)
        HideKeyboard();
    // Placement reads this flag while toolbar hiding reads multilineInUse, so the two must be set
    // alike.
    gDelegate->multiline = keyboard.multiline;
    KeyboardControls& controls = gDelegate->controls;
    controls.placeholder = keyboard.multiline ? std::string() : keyboard.placeholder;
    controls.keyboardType = keyboard.keyboardType;
    controls.autocorrectionType = keyboard.autocorrection ? 0 : 1;
    controls.secureTextEntry = keyboard.secure;
    controls.keyboardAppearance = keyboard.alert ? 1 : 0;
    controls.returnKeyType = 0;
    controls.multilineInUse = keyboard.multiline;
    controls.inGLView = true;
    controls.firstResponder = true;
    gDelegate->controlText = gDelegate->text;
    gDelegate->done = false;
    gDelegate->canceled = false;
    gDelegate->active = true;
}

void PlaceKeyboardInput(float x, float y, float width, float height)
{
    KeyboardControls& controls = gDelegate->controls;
    // Controls stack upwards from the keyboard's top edge: with y at 264 the toolbar starts at
    // 216, and a multi-line view 100 points high starts at 116.
    float top = y - kToolbarHeight;
    if (gDelegate->multiline)
    {
        controls.viewToolbar = Frame(0, top, width, kToolbarHeight);
        const float h = gScreen.dpi > 300.0f ? 75.0f : 100.0f;
        controls.textView = Frame(0, top - h, width, h);
        controls.textView.hidden = false;
    }
    else
    {
        if (gScreen.deviceOrientation == 1 || gScreen.deviceOrientation == 2)
            top -= gScreen.applicationFrameWidth - gScreen.screenWidth;
        else
            top -= gScreen.applicationFrameHeight - gScreen.screenHeight;
        controls.fieldToolbar = Frame(0, top, width, kToolbarHeight);
        // The field keeps the position it got when the controller was made; only its width follows
        // the keyboard, 234 for one 320 points wide.
        controls.textField.width = width - 86.0f;
    }
    gDelegate->area = {x, y, width, height};
}

void SetToolbarHidden(bool hidden)
{
    KeyboardControls& controls = gDelegate->controls;
    (controls.multilineInUse ? controls.viewToolbar : controls.fieldToolbar).hidden = hidden;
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
    // Stored before opening, since ShowKeyboard fills the control from it. Closing an earlier
    // keyboard on the way does not touch text, so the new value survives.
    gDelegate->text = text;
    ShowKeyboard(*this);
}

// Closes nothing: the controller is shared and may already be serving another keyboard object.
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
    // Both copies change, otherwise GetText would put the old control text back over the new one.
    gDelegate->controlText = text;
    gDelegate->text = text;
}

std::string OnScreenKeyboard::GetText() const
{
    if (gDelegate == nullptr)
        return std::string();
    // Reading also stores the typed text, so it is kept once the control leaves the view. An empty
    // control leaves the stored text as it was.
    if (gDelegate->controls.inGLView && !gDelegate->controlText.empty())
        gDelegate->text = gDelegate->controlText;
    return gDelegate->text;
}

void CreateKeyboardController()
{
    if (gDelegate != nullptr)
        return;
    gDelegate = new KeyboardDelegate();
    KeyboardControls& controls = gDelegate->controls;
    controls.textView = Frame(0, 480, 480, 30);
    controls.viewToolbar = Frame(0, 160, 320, 64);
    controls.textField = Frame(0, 0, 480, 30);
    controls.textField.hidden = false; // inside its toolbar, which is hidden
    controls.fieldToolbar = Frame(0, 160, 320, 64);
}

void DestroyKeyboardController()
{
    delete gDelegate;
    gDelegate = nullptr;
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

bool WasKeyboardCanceled()
{
    return gDelegate != nullptr && gDelegate->canceled;
}

KeyboardArea GetKeyboardArea()
{
    return gDelegate != nullptr ? gDelegate->area : KeyboardArea{0, 0, 0, 0};
}

const KeyboardControls& GetKeyboardControls()
{
    // Default controls for the time without a controller. Otherwise the returned reference points
    // into the controller and ends with DestroyKeyboardController.
    static const KeyboardControls kNone;
    return gDelegate != nullptr ? gDelegate->controls : kNone;
}

// Leaves done, inGLView and firstResponder alone; HideKeyboard calls this and then changes those
// too.
void KeyboardWillHide()
{
    if (gDelegate == nullptr)
        return;
    gDelegate->area = {0, 0, 0, 0};
    SetToolbarHidden(true);
    gDelegate->active = false;
    gDelegate->visible = false;
}

void HideKeyboard()
{
    if (gDelegate == nullptr)
        return;
    KeyboardWillHide();
    KeyboardControls& controls = gDelegate->controls;
    controls.firstResponder = false;
    if (controls.multilineInUse)
        controls.textView.hidden = true;
    controls.inGLView = false;
    // Zero makes the next opening count as a first placement, even in a view of the same size.
    gDelegate->platformViewWidth = gDelegate->platformViewHeight = 0;
    gDelegate->done = true;
}

void HideKeyboardIfOpen()
{
    if (gDelegate != nullptr)
        HideKeyboard();
}

// The visible and active flags stay set, because ShowKeyboardViews restores nothing once visible
// is false.
void HideKeyboardViews()
{
    if (gDelegate == nullptr || !gDelegate->visible)
        return;
    KeyboardControls& controls = gDelegate->controls;
    if (controls.multilineInUse)
        controls.textView.hidden = true;
    SetToolbarHidden(true);
}

void ShowKeyboardViews()
{
    if (gDelegate == nullptr || !gDelegate->visible)
        return;
    KeyboardControls& controls = gDelegate->controls;
    if (controls.multilineInUse)
        controls.textView.hidden = false;
    SetToolbarHidden(false);
    // Resigning and becoming first responder again re-attaches the keyboard.
    controls.firstResponder = true;
}

void KeyboardControlSetText(const std::string& text)
{
    if (gDelegate != nullptr && gDelegate->controls.inGLView)
        gDelegate->controlText = text;
}

void KeyboardControlDone()
{
    if (gDelegate == nullptr || !gDelegate->controls.inGLView)
        return;
    // Without the inGLView test above, a Done arriving after a cancel would store the text the
    // cancel left in the control.
    gDelegate->text = gDelegate->controlText;
    HideKeyboard();
}

void KeyboardControlCancel()
{
    if (gDelegate == nullptr || !gDelegate->controls.inGLView)
        return;
    HideKeyboard();
    gDelegate->canceled = true;
}

void KeyboardDidShow(float x, float y, float width, float height)
{
    if (gDelegate == nullptr || !gDelegate->controls.inGLView)
        return;
    PlaceKeyboardInput(x, y, width, height);
    // Has to follow the placement, which builds the toolbar's frame anew with hidden set.
    SetToolbarHidden(false);
    gDelegate->active = true;
    gDelegate->visible = true;
}

void KeyboardDidChangeFrame(float x, float y, float width, float height, float viewHeight)
{
    if (gDelegate == nullptr)
        return;
    SetToolbarHidden(false);
    gDelegate->active = true;
    gDelegate->visible = true;
    if (y >= viewHeight)
    {
        gDelegate->active = false;
        gDelegate->visible = false;
        SetToolbarHidden(true);
        return;
    }
    PlaceKeyboardInput(x, y, width, height);
}

void SetKeyboardScreen(const KeyboardScreen& screen)
{
    // Takes effect at the next placement; controls already placed do not move.
    gScreen = screen;
}

void UpdatePlatformKeyboard(float viewWidth, float viewHeight)
{
    if (gDelegate == nullptr || !gDelegate->controls.inGLView || !gDelegate->controls.firstResponder)
        return;
    if (gDelegate->platformViewWidth == viewWidth && gDelegate->platformViewHeight == viewHeight)
        return;
    const bool first = gDelegate->platformViewWidth == 0;
    gDelegate->platformViewWidth = viewWidth;
    gDelegate->platformViewHeight = viewHeight;
    // A square view counts as portrait. A view of 480 by 320 gets 162 points, so the keyboard
    // starts at y 158.
    const float height = viewWidth > viewHeight ? kLandscapeKeyboardHeight : kPortraitKeyboardHeight;
    if (first)
        KeyboardDidShow(0, viewHeight - height, viewWidth, height);
    else
        KeyboardDidChangeFrame(0, viewHeight - height, viewWidth, height, viewHeight);
}
