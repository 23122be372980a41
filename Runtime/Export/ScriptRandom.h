#pragma once

// The scripts' own pseudo-random generator, separate from every other
// generator of the engine. One global instance, seeded from the time of day
// at process start-up and reseeded by scripts, and by the player with a fixed
// seed when it runs on a virtual clock.

#include "Runtime/Utilities/RandomGenerator.h"

typedef RandomGenerator ScriptRandom;

ScriptRandom& GetScriptRandom();
