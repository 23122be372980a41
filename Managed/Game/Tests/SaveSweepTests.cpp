// The sweep of damaged saves (SaveSweep.h) over the levels of the test
// program's data: the test rooms (which hold every savable of the game
// between them), or the one-room level.

#include "Managed/Game/Tests/GameTestWorld.h"
#include "Managed/Game/Tests/SaveSweep.h"

#include <gtest/gtest.h>

namespace
{
TEST(SaveSweep, NoDamagedSaveChangesALevelUnseen)
{
    for (const char* level : {SWEPT_LEVELS})
        SaveSweep::SweepLevel(level, 55, SWEPT_VARIANTS);
}
} // namespace
