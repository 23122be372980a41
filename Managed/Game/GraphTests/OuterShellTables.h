#pragma once

// The outer shell's design tables as its checks share them: the cogs' node
// tables, a table a kind of node, and how the cogs' flows name a node.

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/FlowWalks.h"

#include <string>
#include <vector>

namespace OuterShellTables
{
// A table of Cogs/Cogs.table and the class of the nodes it lists.
struct Kind
{
    const char* table;
    const char* partClass;
};

const std::vector<Kind>& CogsKinds();

// A cogs node ("node 23" as the graph labels it, "23" as the tables do) as
// the first node of its kind with the same cells and targets, by number;
// a save request as "save"; any other step as it is.
FlowWalks::Naming CogsNaming();
} // namespace OuterShellTables
