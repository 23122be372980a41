#pragma once

// The station graphs' tables as their tests read them: the files pasted
// from the graphs' tables into Data/Station_Barrier and Data/Station_Mechanism
// (rows of cells, the bullets of their operations) and the small parsers
// that expand their words into the labels and fields the graphs are read
// back in ("camera holders 1, 2, 3" is three labels; "speed 1, wrap mode 2
// (loop)" two preset fields).

#include <map>
#include <string>
#include <vector>

namespace StationTables
{
typedef std::vector<std::string> Row;

const char* const kBarrier = "Station_Barrier";
const char* const kMechanism = "Station_Mechanism";

std::string Trim(const std::string& text);
bool Has(const std::string& text, const std::string& part);
std::vector<std::string> Sorted(std::vector<std::string> items);

// The rows of a table file (its header and rule left out), each row's
// cells; of the file's section "## title" when one is named.
std::vector<Row> Rows(const std::string& graph, const std::string& table, const std::string& section = "");
// The bullet of the graph's operations that begins with the ticked name.
std::string Operation(const std::string& graph, const std::string& name);
// The names between backticks, in order.
std::vector<std::string> Ticked(const std::string& text);
// "switches" -> "switch", "pick-ups" -> "pick-up".
std::string Singular(const std::string& word);
// A row's name as the labels it stands for: "counted item 1 to 5", "camera
// holders 1, 2, 3"; a name without numbers is one label.
std::vector<std::string> Expand(const std::string& name);
// "a, b and c" as its items.
std::vector<std::string> Items(const std::string& list);
// "the camera component's name alone" words -> CameraComponent.
std::string TextWords(const std::string& words);

// A graph's preset lines (ShapeCases.Presets) by node label, and one line's fields.
std::map<std::string, std::string> PresetsOf(const std::string& graph);
std::map<std::string, std::string> Fields(const std::string& line, const std::string& label);
// The label of one of the mechanism's texts ("LayeredClip1").
std::string Label(const char* text);

// The mechanism's tables: an object row's role; the relay each event comes
// through; the nodes, one an instance, with their cells; the node labels a
// phrase of the operations names; the fields a node's cells give.
std::string Role(const std::string& cell);
std::map<std::string, std::string> Relays();

struct NodeRow
{
    std::string label;
    std::string partClass;
    std::string targets;
    std::string presets;
    size_t instance;
};

std::vector<NodeRow> NodeRows();
std::vector<std::string> NodeLabels();
std::vector<std::string> NodesNamed(const std::string& phrase, const std::vector<std::string>& labels);
std::map<std::string, std::string> Expected(const NodeRow& node, const std::map<std::string, std::string>& layeredNumbers);
} // namespace StationTables
