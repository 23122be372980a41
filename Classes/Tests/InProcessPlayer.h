#pragma once

// The player started inside a test program as main starts it: headless,
// silent, on the options' data folder (its bundle the folder above unless
// given), its start-up run until the run loop is prepared. Frames then run
// through the shell's display-link tick (RepaintDisplayLink).

#include "Classes/AppController.h"

#include <memory>

// Null when the player could not start.
std::unique_ptr<AppController> StartInProcessPlayer(ShellOptions options);
