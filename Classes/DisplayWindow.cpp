/*
 * Owns one SDL window and turns its event queue into the shell's events. Until Open succeeds
 * m_Window is null, and SetSize, SetLimits and Show do nothing. Pictures go in through Show; input
 * comes out through PumpEvents, which empties the queue, sends touches and keys to the
 * AppController and typed text to the keyboard control, then reports a resize and steps the pinch.
 * m_MouseDown and m_Pinch together keep the left-button finger and the mouse's pinch from starting
 * over each other.
 */
#include "Classes/DisplayWindow.h"

#include "Classes/AppController.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"

#include "External/GLContext/GLContext.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// The mouse is finger 0; touch-screen fingers take 1 and up; the mouse's
// pinch the last two.
const int kMouseFinger = 0;

// Everything typed since the keyboard last opened. The control is given the whole string after
// each change, not just the added part, so a new keyboard must start with it cleared.
std::string gTyped;
} // namespace

DisplayWindow::DisplayWindow()
{
}

DisplayWindow::~DisplayWindow()
{
    // m_Window stays null when Open fails, and Open has then already given back the video
    // subsystem; quitting it here too would unbalance SDL's count of its users.
    if (m_Window != nullptr)
    {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DisplayWindow::Open(int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        fprintf(stderr, "OrdelPlayer: %s\n", SDL_GetError());
        return false;
    }
    m_Window = SDL_CreateWindow("OrdelPlayer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (m_Window == nullptr)
    {
        fprintf(stderr, "OrdelPlayer: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // On the X window system the engine's context draws into the window
    // itself; elsewhere frames are read back and copied in by software.
    SDL_SysWMinfo info;
    // SDL refuses the query unless info carries the version the caller was built with, so this
    // comes first. If the query fails, no native window is handed over.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(m_Window), &info) && info.subsystem == SDL_SYSWM_X11)
        GLContext::SetNativeWindow(info.info.x11.display, static_cast<unsigned long>(info.info.x11.window));
    return true;
}

void DisplayWindow::SetSize(int width, int height)
{
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    int current[2] = {0, 0};
    if (window != nullptr)
        SDL_GetWindowSize(window, &current[0], &current[1]);
    // Show calls this for each picture it copies, so SDL is asked only for a real change: 320x480
    // on a 320x480 window does nothing, 480x320 turns it.
    if (window != nullptr && (current[0] != width || current[1] != height))
        SDL_SetWindowSize(window, width, height);
}

void DisplayWindow::SetLimits(int leastWidth, int leastHeight, int greatestWidth, int greatestHeight)
{
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    const int limits[4] = {leastWidth, leastHeight, greatestWidth, greatestHeight};
    if (window == nullptr || std::equal(limits, limits + 4, m_Limits))
        return;
    std::copy(limits, limits + 4, m_Limits);
    SDL_SetWindowMaximumSize(window, greatestWidth, greatestHeight);
    SDL_SetWindowMinimumSize(window, leastWidth, leastHeight);
}

void DisplayWindow::Show(const GLLayer& layer)
{
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    if (window == nullptr || layer.presentedPixels.empty())
        return;
    // Resizing comes before SDL_GetWindowSurface because a size change invalidates the surface SDL
    // handed out earlier; for the same reason the surface is fetched for each picture and not
    // kept.
    SetSize(layer.presentedWidth, layer.presentedHeight);
    // SDL's accelerated window framebuffer goes through GLX, which a virtual
    // X server may refuse; the copy needs no acceleration.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr)
        return;
    // Wraps the layer's pixels without copying them; a row is width * 4 bytes, so 1280 for a width
    // of 320. The blit only reads them, and SDL_FreeSurface frees the wrapper but leaves the
    // pixels to the layer.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(layer.presentedPixels.data()), layer.presentedWidth, layer.presentedHeight, 32,
        layer.presentedWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    if (frame != nullptr)
    {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        SDL_FreeSurface(frame);
        SDL_UpdateWindowSurface(window);
    }
}

bool DisplayWindow::PumpEvents(AppController& app)
{
    // The keyboard's text control follows the scripts' keyboard.
    if (IsKeyboardActive() != m_TextInput)
    {
        m_TextInput = IsKeyboardActive();
        if (m_TextInput)
        {
            gTyped.clear();
            SDL_StartTextInput();
        }
        else
            SDL_StopTextInput();
    }
    SDL_Window* window = static_cast<SDL_Window*>(m_Window);
    int width = 1, height = 1;
    if (window != nullptr)
        SDL_GetWindowSize(window, &width, &height);
    // A drag of the border sends a size change per step: the frame takes the last.
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    resized = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also sends mouse events made from touches. The finger cases below deliver
                // those touches, so without this test one finger would arrive twice.
                if (event.button.which == SDL_TOUCH_MOUSEID)
                    break;
                if (event.button.button == SDL_BUTTON_RIGHT && !m_MouseDown)
                    m_Pinch.RightDown(float(event.button.x), float(event.button.y));
                // A left press during a pinch is dropped and m_MouseDown stays false, so the later
                // moves and the release of that press are ignored too.
                if (event.button.button != SDL_BUTTON_LEFT || m_Pinch.Busy())
                    break;
                m_MouseDown = true;
                app.DeliverMouseTouch(MakeTouchEvent("down", kMouseFinger, float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                m_Pinch.RightMove(float(event.motion.x), float(event.motion.y));
                if (m_MouseDown)
                    app.DeliverMouseTouch(MakeTouchEvent("move", kMouseFinger, float(event.motion.x), float(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID)
                    break;
                if (event.button.button == SDL_BUTTON_RIGHT)
                    m_Pinch.RightUp();
                if (!m_MouseDown || event.button.button != SDL_BUTTON_LEFT)
                    break;
                m_MouseDown = false;
                app.DeliverMouseTouch(MakeTouchEvent("up", kMouseFinger, float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEWHEEL:
            {
                if (event.wheel.which == SDL_TOUCH_MOUSEID || m_MouseDown)
                    break;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                m_Pinch.Wheel(notches, float(x), float(y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            {
                // Maps SDL's finger ids to 1 to 31, leaving 0 to the mouse: id 0 becomes 1, id 30
                // becomes 31 and id 31 becomes 1 again.
                const int finger = 1 + int(event.tfinger.fingerId % 31);
                const char* kind = event.type == SDL_FINGERDOWN ? "down" : event.type == SDL_FINGERUP ? "up" : "move";
                // SDL gives finger positions as fractions of the window, so they are scaled to its
                // size: 0.5 across a width of 320 is 160.
                app.DeliverEvent(MakeTouchEvent(kind, finger, event.tfinger.x * width, event.tfinger.y * height));
                break;
            }
            case SDL_TEXTINPUT:
                gTyped += event.text.text;
                KeyboardControlSetText(gTyped);
                break;
            // The order decides who gets Escape: with the text control on it cancels the keyboard,
            // otherwise it is the back key. The repeat test makes a held key send one key-down.
            case SDL_KEYDOWN:
                if (m_TextInput && event.key.keysym.sym == SDLK_BACKSPACE && !gTyped.empty())
                {
                    gTyped.pop_back();
                    KeyboardControlSetText(gTyped);
                }
                else if (m_TextInput && event.key.keysym.sym == SDLK_RETURN)
                    KeyboardControlDone();
                else if (m_TextInput && event.key.keysym.sym == SDLK_ESCAPE)
                    KeyboardControlCancel();
                else if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0)
                    app.DeliverEvent(MakeTimelineEvent("key-down", {float(kBackKeyCode)}));
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE)
                    app.DeliverEvent(MakeTimelineEvent("key-up", {float(kBackKeyCode)}));
                break;
            default:
                break;
        }
    }
    if (resized && window != nullptr)
    {
        SDL_GetWindowSize(window, &width, &height);
        app.WindowDidResize(width, height);
    }
    // The pinch's fingers move a step a frame, for the camera alone.
    std::vector<TimelineEvent> pinch;
    // Comes after the queue is drained, so the wheel and right-button events of this call have
    // already reached m_Pinch.
    m_Pinch.Tick(pinch);
    for (const TimelineEvent& touch : pinch)
        app.DeliverGestureTouch(touch);
    return true;
}
