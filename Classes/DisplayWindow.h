#pragma once

// A real window for the player where there is a display: it shows each
// presented frame and turns the mouse, touch-screen fingers and typed text
// into the shell's touches and keyboard text.

struct GLLayer;
class AppController;

class DisplayWindow
{
public:
    DisplayWindow();
    ~DisplayWindow();
    bool Open(int width, int height);
    void Show(const GLLayer& layer);
    // Delivers the window's pending events; false when the window was closed.
    bool PumpEvents(AppController& app);

private:
    void* m_Window = nullptr;
    bool m_MouseDown = false;
    bool m_TextInput = false;
};
