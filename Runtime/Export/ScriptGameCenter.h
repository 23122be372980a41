#pragma once

// Delivers the local Game Center service's answers to scripts: each answer
// calls the static method of that name of GameCenterPlatform, with its
// integer argument or with the achievements as a GcAchievementData array.
// ConnectGameCenter (the player's start-up) installs this delivery and drains
// the answers in the player loop's GameCenterCallbacks step.
void ConnectGameCenter();
