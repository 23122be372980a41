// The outer shell's flows, every graph's, step by step in the order they
// run, against the flow tables of their design tables (Data/<Graph>): a
// dropped, added or moved step, a successor lost, two sibling steps
// swapped, a socket or a node event changed all fail (FlowWalks.h).

#include "Managed/Game/GraphTests/FlowWalks.h"
#include "Managed/Game/GraphTests/OuterShellTables.h"

#include <gtest/gtest.h>

namespace
{
using DesignTables::Load;

TEST(OuterShellFlowTest, TheGoggleSpinnersFlowsRunAsTheirTableGives)
{
    FlowWalks::ExpectSame(Load("GoggleSpinners/GoggleSpinners.table", "flows"), "OuterShell_GoggleSpinners",
                          FlowWalks::AsTheyAre());
}

TEST(OuterShellFlowTest, TheTopsFlowsRunAsTheirTableGives)
{
    FlowWalks::ExpectSame(Load("Top/Top.table", "flows"), "OuterShell_Top", FlowWalks::AsTheyAre());
}

TEST(OuterShellFlowTest, TheInventoryItemsFlowsRunAsTheirTableGives)
{
    FlowWalks::ExpectSame(Load("InvItems/InvItems.table", "flows"), "OuterShell_InvItems", FlowWalks::AsTheyAre());
}

TEST(OuterShellFlowTest, TheMastersFlowsRunAsItsTableGives)
{
    FlowWalks::ExpectSame(Load("Master/Master.table", "flows"), "OuterShell_Master", FlowWalks::AsTheyAre());
}

// The lockbox's, the zoetrope's and the cogs' tables do not say which of
// their save requests a flow takes: any is "save".
TEST(OuterShellFlowTest, TheLockboxsFlowsRunAsItsTableGives)
{
    FlowWalks::ExpectSame(Load("Lockbox/Lockbox.table", "flows"), "OuterShell_Lockbox", FlowWalks::SavesAsOneWord("OuterShell_Lockbox"));
}

TEST(OuterShellFlowTest, TheZoetropesFlowsRunAsItsTableGives)
{
    FlowWalks::ExpectSame(Load("Zoetrope/Zoetrope.table", "flows"), "OuterShell_Zoetrope",
                          FlowWalks::SavesAsOneWord("OuterShell_Zoetrope"));
}

TEST(OuterShellFlowTest, TheCogsFlowsRunAsTheirTableGives)
{
    FlowWalks::ExpectSame(Load("Cogs/Flows.table", "flows"), "OuterShell_Cogs", OuterShellTables::CogsNaming());
}
} // namespace
