#pragma once

// Installs the player's full start-up class list (every engine class of the
// program, in registration order) for RegisterAllClasses. Programs that load
// any engine data, the player and the data builder among them, call it
// before the engine starts.
void InstallPlayerClassRegistrars();
// The same list with the classes of the managed runtime left out (script
// behaviours, script assets, the script manager): for programs that load
// player data without starting the runtime. Objects of those classes are
// then skipped as classes that cannot be made.
void InstallPlayerClassRegistrarsWithoutScripting();
