#pragma once

// The HUD tests' fixture: the HUD room loaded once, and everything in it
// put back before each test (nothing held, examined, registered, shown,
// scheduled or paused), then one frame and the scripts' log emptied.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

class HudRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace GameWorld;
        if (Text(Call("SaveCases", "LoadedLevel")) != "HudRoom")
        {
            LoadLevel("HudRoom");
            Frames(2);
        }
        Call("HudRoomCases", "Reset");
        Frames(1);
        ScriptLog();
    }
};
