/*
 * Gives the cogs' checks the node class behind each cogs table, and a naming that folds
 * interchangeable nodes into one. CogsNaming reads the tables that CogsKinds lists, so nodes of a
 * table missing from that list would keep their own labels. The tables are walked once, when the
 * naming is made; after that the returned function only looks labels up.
 */
#include "Managed/Game/GraphTests/OuterShellTables.h"

#include "Managed/Game/GraphTests/NodeTables.h"

#include <map>

namespace OuterShellTables
{
const std::vector<Kind>& CogsKinds()
{
    static const std::vector<Kind> kinds = {
        {"animations", "PlaySceneAnimationNode"},   {"states", "SetPuzzleItemStateNode"},
        {"visibility", "SetVisibilityNode"},        {"waits", "DelayNode"},
        {"matches", "MatchComponentNode"},          {"removals", "RemoveItemNode"},
        {"pick-ups", "PickUpItemNode"},             {"registrations", "SetItemRegisteredNode"},
        {"view points on", "ViewPointCallNode"},    {"view points off", "ViewPointDisableNode"},
        {"checkpoints", "CheckpointNode"},          {"save requests", "RequestSaveNode"},
        {"set bools", "SetBoolNode"},               {"branches", "BoolBranchNode"},
        {"comparisons", "CompareIntNode"},          {"messages", "DelayedCallNode"},
        {"fades", "FadeNode"},                      {"sound sources", "AudioSourceControlNode"},
        {"item calls", "PuzzleItemCallNode"},       {"clip calls", "SceneAnimationCallNode"},
    };
    return kinds;
}

FlowWalks::Naming CogsNaming()
{
    const DesignTables::Table& targets = DesignTables::Load("Cogs/Cogs.table", "targets");
    std::map<std::string, std::string> first, named;
    for (const Kind& kind : CogsKinds())
    {
        const DesignTables::Table& nodes = DesignTables::Load("Cogs/Cogs.table", kind.table);
        const size_t node = nodes.ColumnIndex("node");
        for (const DesignTables::Row& row : nodes.Rows())
        {
            // The key starts with the table's name, which keeps nodes of two kinds apart even when
            // their cells agree.
            std::string cells = kind.table;
            for (size_t i = 0; i < row.Cells().size(); ++i)
                if (i != node)
                    cells += "|" + row.Cells()[i];
            cells += "|" + NodeTables::Targets(targets, row["node"]);
            // emplace leaves an existing entry alone, so the first row with a key names the later
            // ones: if 23 and 40 of one table agree in cells and targets, both become "23".
            first.emplace(cells, std::string(kind.table) == "save requests" ? "save" : row["node"]);
            named[row["node"]] = first.at(cells);
        }
    }
    // The function outlives these locals, so it holds its own copy of the names.
    return [named](const std::string& label) {
        const std::string number = label.compare(0, 5, "node ") == 0 ? label.substr(5) : label;
        const auto found = named.find(number);
        return found == named.end() ? label : found->second;
    };
}
} // namespace OuterShellTables
