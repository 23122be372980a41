#pragma once

// The screen a window shows once the player has resized it (dragged its
// border, or the window manager maximised it). The window is the device's
// screen: its size in points becomes the screen's, and its shape turns the
// interface (landscape when wider than tall) where the scripts let the
// interface turn that way; where they do not, the screen stays in its
// orientation and is held at most square (a portrait screen no wider than
// tall). Every side is at least the least size, so the HUD fits, and at most
// kMaxScreenPoints. A square window keeps the orientation it has.

// The longest side a screen may have, in points.
const int kMaxScreenPoints = 8192;
// The shorter side the interface is laid out for, in points: a window is not
// made smaller than this by hand (unless it starts smaller).
const int kLeastScreenPoints = 320;

struct WindowScreenRules
{
    int orientation = 1;      // the interface's now, 1-4
    int turnable = 0;         // the orientations it may turn to: bit 1 << code for codes 1-4
    float pixelsPerPoint = 1; // the surface's
    int leastPoints = kLeastScreenPoints;
};

struct WindowScreen
{
    int width = 0;       // the screen's bounds in points, as the interface shows them
    int height = 0;
    int orientation = 1; // the interface's: the rules' own unless the window turns it
};

WindowScreen ScreenForWindow(int windowWidth, int windowHeight, const WindowScreenRules& rules);
