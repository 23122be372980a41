#pragma once

// A real window for the player where there is a display: frames reach it
// straight from the engine's context on the X window system (Open hands the
// window to the context layer), or are copied in by software (Show) where it
// cannot; it turns the mouse, touch-screen fingers and typed text into the
// shell's touches and keyboard text: the left button is finger 0, the wheel
// and a right-button drag a two-finger pinch for the camera alone (MousePinch.h), Escape the
// back gesture. The player may resize it: its size changes reach the shell
// once a frame, however many the window system sent (AppController::WindowDidResize).

#include "Classes/MousePinch.h"

struct GLLayer;
class AppController;

class DisplayWindow
{
public:
    DisplayWindow();
    ~DisplayWindow();
    bool Open(int width, int height);
    // Copies a read-back frame into the window (the software path).
    void Show(const GLLayer& layer);
    // The window follows the surface's size (a rotation swaps the sides).
    void SetSize(int width, int height);
    // The least and the greatest size the player may give it, in pixels.
    void SetLimits(int leastWidth, int leastHeight, int greatestWidth, int greatestHeight);
    // Delivers the window's pending events; false when the window was closed.
    bool PumpEvents(AppController& app);

private:
    void* m_Window = nullptr;
    bool m_MouseDown = false;
    bool m_TextInput = false;
    int m_Limits[4] = {0, 0, 0, 0};
    MousePinch m_Pinch;
};
