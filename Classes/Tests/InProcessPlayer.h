#pragma once

// The player started inside a test program as main starts it: headless,
// silent, on the options' data folder (its bundle the folder above unless
// given), its start-up run until the run loop is prepared. Frames then run
// through the shell's display-link tick (RepaintDisplayLink).

#include "Classes/AppController.h"
#include "External/audiokit/AudioKit.h"

#include <memory>

// Null when the player could not start. Silent unless `audioOutput` names
// another output (the WAV writers with their file); a non-real-time one mixes
// the time the engine's clock played, as in a headless run.
std::unique_ptr<AppController> StartInProcessPlayer(ShellOptions options,
                                                    AudioKit::OutputType audioOutput = AudioKit::kOutputNoSound,
                                                    const std::string& audioFile = std::string());
