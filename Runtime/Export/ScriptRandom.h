#pragma once

// The scripts' own pseudo-random generator, separate from every other
// generator of the engine. One global instance, seeded from the time of day
// at process start-up and reseeded only by scripts.

#include "Runtime/Utilities/RandomGenerator.h"

typedef RandomGenerator ScriptRandom;

ScriptRandom& GetScriptRandom();
