#pragma once

// The readings of a graph's design tables that several checks share: each
// row turned into one line in the words ShapeCases lists a graph in, so a
// check compares the table with the graph line by line.

#include "Managed/Game/GraphTests/DesignTables.h"

#include <string>
#include <vector>

namespace GraphTables
{
using DesignTables::Table;

// "G1 SetComponentValueNode": each row's `node` with its `class` as the
// node library names it, in row order.
std::vector<std::string> Classes(const Table& nodes);

// "G1 Value=M2 to=O9": each row's `node` and its `presets` (a node without
// any stands alone).
std::vector<std::string> Presets(const Table& nodes);

// "pair O67 hooked": each row's `kind`, `object` and, when `hooked` is
// yes, the word hooked.
std::vector<std::string> Slots(const Table& slots);

// The objects the head, pair and component slot rows look up by name, each
// once, in the order first named.
std::vector<std::string> Objects(const Table& slots);

// "O10 PuzzleItemTriggeredEvent+ Triggered*": each row's `object`,
// `component` (+ when `added` is yes) and `event` (* when it has a `flow`).
std::vector<std::string> SceneSubscriptions(const Table& subscriptions);

// "O67 PuzzleItemAngleDial EnteredTarget Enter 1": the `object`,
// `component`, `event` and `flow` of each row that has a flow.
std::vector<std::string> HookedFlows(const Table& subscriptions);

// "Out of G4*": each row's `event` of its `node` (* when it has a `flow`).
std::vector<std::string> NodeSubscriptions(const Table& subscriptions);

// "DialHintDone=false": each row's `property` and its `initial` value.
std::vector<std::string> Initials(const Table& host);

// The flows a `flows` table holds (rows of `flow`, `step`, `under`), each
// once, in the order first named.
std::vector<std::string> FlowNames(const Table& flows);

// The steps of one flow, in row order.
std::vector<std::string> FlowSteps(const Table& flows, const std::string& flow);

// "E12 Matched: E14": where each socket a step runs `under` leads first,
// sorted; a socket whose runs of rows start with two steps fails the test.
std::vector<std::string> Sockets(const Table& flows);

// The lines "A how B" grouped by their "A how", each group's Bs in the order
// given and the groups sorted: "G10 False: G4, G11, call". Two lists of
// edges that group alike hold the same edges, and the same order among the
// steps one output leads to.
std::vector<std::string> Grouped(const std::vector<std::string>& edges);
} // namespace GraphTables
