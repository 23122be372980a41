#pragma once

// A graph's nodes checked against its node tables: each node's class, and
// the presets a table's columns give (a state, a speed, a wait's length),
// with the node's targets in array order from a table of one target a row:
//
//     [targets]
//     node        | target
//     state T     | collectable 3
//     state T     | switch S6
//
// An empty cell is a preset the node does not have.

#include "Managed/Game/GraphTests/DesignTables.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NodeTables
{
// A column of a node table and the preset field of the graph's lines
// (ShapeCases.Presets) it gives.
struct Field
{
    std::string column;
    std::string field;
};

// The columns our node tables use and the fields they give.
const std::vector<Field>& Fields();

// The fields of one of the graph's preset lines ("state T State=2
// to=collectable 3,switch S6" for `label` state T); "to" holds the slots
// that feed the node.
std::map<std::string, std::string> FieldsOf(const std::string& line, const std::string& label);

// The targets the table gives `node`, in their order, joined by commas;
// "" for none.
std::string Targets(const DesignTables::Table& targets, const std::string& node);

// Each row's node ("<prefix><node cell>") as "label Field=value ...", the
// fields of the row's given cells (of those of `fields` the table has), in
// the order of `fields`, then "to=" its targets; and the graph's line of
// that node with the same fields. A node the graph lacks fails.
// `seen` turns a value of the graph's line into the table's words (a
// level's text into its label).
using Seen = std::function<std::string(const std::string& field, const std::string& value)>;
void ExpectPresets(const DesignTables::Table& nodes, const std::vector<Field>& fields, const DesignTables::Table* targets,
                   const std::string& graph, const std::string& prefix = "", const Seen& seen = nullptr);

// "label class" of every row of the tables (classes as the library names
// them), sorted, against the graph's nodes: no node more, none less.
void ExpectClasses(const std::vector<std::pair<std::string, std::string>>& labelsAndClasses, const std::string& graph);

// In the level loaded and started: every clip a node of its graphs plays is
// one its objects have, and every banner key they show has a text in each
// of the game's language files. A renamed clip or key would play or say
// nothing, which no table of ours can see: the level and the texts can.
void ExpectClipsAndKeysOfTheGame(const std::string& level);
} // namespace NodeTables
