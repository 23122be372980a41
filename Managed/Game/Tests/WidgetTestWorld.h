#pragma once

// The player started in-process on a builder-made data folder, as main
// starts it, headless on a 320 x 480 point screen, with the clock under the
// test's control: frames run through the shell's display-link tick, input
// reaches the engine as the input timeline delivers it (the shell's GL view),
// and the presented frame can be read back. The scripts of the data's test
// assembly are reached through the scripting test support (RunTestCase,
// the shared test log). The managed runtime starts once per process: one
// world per test program.

#include <cstdint>
#include <string>

namespace WidgetWorld
{
struct Pixel
{
    std::uint8_t r, g, b, a;
};

// Starts the player and runs its start-up; false when it could not start.
bool Start(const std::string& dataFolder);
// Runs frames, the clock advancing by `step` seconds before each.
void Frames(int count, double step = 1.0 / 60.0);
// Advances the clock without a frame.
void Wait(double seconds);
double Clock();
// Input timeline events ("down 0 100 200", "move 0 110 200", "up 0 110 200"
// ...), delivered now, before the next frame. Points from the top left.
void Input(const std::string& events);
// The last presented frame's pixel at (x, y) from the top left.
Pixel PixelAt(int x, int y);
int ScreenWidth();
int ScreenHeight();
} // namespace WidgetWorld
