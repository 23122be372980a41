// The outer shell's nodes against their node tables (Data/<Graph>): each
// node's class, what it is set up with before a flow runs it (a state, a
// registration, a clip's speed, wrap and input lock, a wait's length, a
// match's objects, a flag) and its targets in array order; and the words
// each message node shows. The names of clips, checkpoints and labels are
// the level's data and are left out.

#include "Managed/Game/GraphTests/NodeTables.h"
#include "Managed/Game/GraphTests/OuterShellTables.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using DesignTables::Load;

// A graph whose nodes are one table (and, the master, its held graphs):
// their classes, presets and targets.
void ExpectNodes(const std::string& file, const std::string& graph, const char* held = nullptr)
{
    const DesignTables::Table& nodes = Load(file, "nodes");
    std::vector<std::pair<std::string, std::string>> classes;
    for (const DesignTables::Row& row : nodes.Rows())
        classes.push_back({row["node"], row["class"]});
    if (held)
        for (const DesignTables::Row& row : Load(file, held).Rows())
            classes.push_back({row["graph"], row["class"]});
    NodeTables::ExpectClasses(classes, graph);
    NodeTables::ExpectPresets(nodes, NodeTables::Fields(), &Load(file, "targets"), graph);
}

TEST(OuterShellPresetTest, TheGoggleSpinnersNodesAreTheirTables)
{
    ExpectNodes("GoggleSpinners/GoggleSpinners.table", "OuterShell_GoggleSpinners");
}

TEST(OuterShellPresetTest, TheTopsNodesAreItsTables)
{
    ExpectNodes("Top/Top.table", "OuterShell_Top");
}

TEST(OuterShellPresetTest, TheInventoryItemsNodesAreTheirTables)
{
    ExpectNodes("InvItems/InvItems.table", "OuterShell_InvItems");
}

TEST(OuterShellPresetTest, TheMastersNodesAreItsTables)
{
    ExpectNodes("Master/Master.table", "OuterShell_Master", "held graphs");
}

TEST(OuterShellPresetTest, TheLockboxsNodesAreItsTables)
{
    ExpectNodes("Lockbox/Lockbox.table", "OuterShell_Lockbox");
}

TEST(OuterShellPresetTest, TheZoetropesNodesAreItsTables)
{
    ExpectNodes("Zoetrope/Zoetrope.table", "OuterShell_Zoetrope");
}

// A message swapped for another, or its words changed, still passes the
// language files' check: each message node shows the words its table gives.
TEST(OuterShellPresetTest, EachMessageShowsTheWordsOfItsTable)
{
    const std::pair<const char*, const char*> graphs[] = {
        {"Lockbox/Lockbox.table", "OuterShell_Lockbox"},
        {"Master/Master.table", "OuterShell_Master"},
        {"Zoetrope/Zoetrope.table", "OuterShell_Zoetrope"},
    };
    for (const auto& graph : graphs)
        ShapeCheck::ExpectSame(Load(graph.first, "notices").Lines({"node", "key"}), ShapeCheck::Read("NoticeKeys", graph.second),
                               std::string(graph.second) + "'s messages");
    // The cogs' two are among their message nodes, by number.
    std::vector<std::string> cogs;
    for (const DesignTables::Row& row : Load("Cogs/Cogs.table", "messages").Rows())
        cogs.push_back("node " + row["node"] + " " + row["key"]);
    ShapeCheck::ExpectSame(cogs, ShapeCheck::Read("NoticeKeys", "OuterShell_Cogs"), "OuterShell_Cogs's messages");
}

// The cogs' 199 nodes, a table a kind, each "node <number>".
TEST(OuterShellPresetTest, TheCogsNodesAreTheirTables)
{
    std::vector<std::pair<std::string, std::string>> classes;
    const DesignTables::Table& targets = Load("Cogs/Cogs.table", "targets");
    for (const OuterShellTables::Kind& kind : OuterShellTables::CogsKinds())
    {
        const DesignTables::Table& nodes = Load("Cogs/Cogs.table", kind.table);
        for (const DesignTables::Row& row : nodes.Rows())
            classes.push_back({"node " + row["node"], kind.partClass});
        NodeTables::ExpectPresets(nodes, NodeTables::Fields(), &targets, "OuterShell_Cogs", "node ");
    }
    NodeTables::ExpectClasses(classes, "OuterShell_Cogs");
}
} // namespace
