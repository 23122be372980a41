#pragma once

// A graph's flows as they run, step by step, compared with a design table
// of them. The table has one row a step reached, in the order the flow
// reaches it: what runs at once first, depth first (a step's sockets in
// the order True, False, Same, Matched, PartlyMatched, Equal, Started, On,
// Off), then what a node event or a wait's end runs later, in the order the
// flow came to those outputs:
//
//     flow      | after     | on       | step
//     trigger 1 | -         | -        | anim Z3
//     trigger 1 | anim Z3   | Finished | anim Z4
//
// `after` and `on` are empty for a flow's first steps; `on` is "next" for
// the plain output, a node event's name, "delay" for a wait's end or the
// socket's name; a step reached a second time is "<step> again", another
// flow's first steps are "flow <name>" (that flow has rows of its own). So
// a dropped, added or swapped step of any flow fails its comparison.

#include "Managed/Game/GraphTests/DesignTables.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace FlowWalks
{
// How a step is named for the comparison, the same for the graph's label
// and the table's cell (a cogs node "node 23" and "23" may both be "23",
// standing for every node the node tables do not tell apart).
using Naming = std::function<std::string(const std::string& label)>;

// Each flow's steps as the table writes them ("after on step"), named.
std::map<std::string, std::vector<std::string>> Written(const DesignTables::Table& flows, const Naming& naming);

// Each flow's steps as the graph runs them (ShapeCases.FlowWalk), named.
std::map<std::string, std::vector<std::string>> Walked(const std::string& graph, const Naming& naming);

// Fails for each flow whose steps differ from its table's, and for a flow
// only one of them has.
void ExpectSame(const DesignTables::Table& flows, const std::string& graph, const Naming& naming);

// Every step as the graph and the table name it.
Naming AsTheyAre();

// The graph's save requests (its steps of class RequestSaveStep) all named
// "save", where the graph's tables do not say which request a flow takes.
Naming SavesAsOneWord(const std::string& graph);
} // namespace FlowWalks
