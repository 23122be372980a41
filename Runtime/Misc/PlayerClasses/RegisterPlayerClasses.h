#pragma once

// Installs the player's full start-up class list (every engine class of the
// program, in registration order) for RegisterAllClasses. Programs that load
// any engine data, the player and the data builder among them, call it
// before the engine starts.
void InstallPlayerClassRegistrars();
