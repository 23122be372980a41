#pragma once

// The player-classes layer of the test world: the player's full class list
// (every engine class, in the player's registration order) registered and
// initialised once per test program, for tests that load data the player
// loads. It sits below the host: no platform services, no shell.
//
//   ::testing::Environment* const gWorld = AddPlayerClassWorld();

#include <gtest/gtest.h>

// The player's class list installed and, when the registry is not running,
// registered and initialised.
void StartPlayerClassRegistry();

// Before the program's first test: StartPlayerClassRegistry; after its last:
// every class cleaned up. One per test program.
::testing::Environment* AddPlayerClassWorld();
