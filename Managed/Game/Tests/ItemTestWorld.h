#pragma once

// The puzzle items' tests: the game's test world on its data, a room of
// items loaded once per fixture, synthetic touch records handed to the
// items' own receivers at fixed frame times (OrdelTests.TouchDriver), the
// items' fields read and set by name, and their events and one-shot sounds
// read back from the test log.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace ItemWorld
{
using GameWorld::Arg;

// Loads the room unless it is the level now, lifts every synthetic finger,
// runs a frame and drains the log.
void EnterRoom(const std::string& room);

// Frames at 1/60 s, every held synthetic finger heard by its owner before
// each (the router's per-frame TouchMoved).
void HeldFrames(int count, std::initializer_list<int> fingers = {0});

// A finger down on the object, moved along x by dx (world units) in a
// frame, then still for a frame; MoveAlongX moves a finger already down.
void DragAlongX(const char* object, float dx, int finger = 0);
void MoveAlongX(float dx, int finger = 0);

float GetFloat(const char* object, const char* type, const char* field);
std::string Get(const char* object, const char* type, const char* field);
void SetFloat(const char* object, const char* type, const char* field, float value);
void SetBool(const char* object, const char* type, const char* field, bool value);
void Subscribe(const char* object, const char* type, const char* extraEvents = "");

// How often the log holds the entry (entries are joined by "|").
int Count(const std::string& log, const std::string& entry);

class RoomTest : public ::testing::Test
{
protected:
    explicit RoomTest(const char* room) : m_Room(room) {}
    void SetUp() override { EnterRoom(m_Room); }
    void TearDown() override;

private:
    const char* m_Room;
};
} // namespace ItemWorld
