#include "Managed/Game/GraphTests/StationTables.h"

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace GameWorld;
using namespace ShapeCheck;

namespace StationTables
{
std::string Trim(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

static std::vector<std::string> FileLines(const std::string& graph, const std::string& table)
{
    std::ifstream file(std::string(GRAPH_TABLES) + "/" + graph + "/" + table + ".txt");
    EXPECT_TRUE(file.good()) << graph << "/" << table;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

// The rows of a table (its header and rule left out), each row's cells;
// of the tables file's section "## title" when one is named.
std::vector<Row> Rows(const std::string& graph, const std::string& table, const std::string& section)
{
    std::vector<Row> rows;
    bool inside = section.empty();
    int seen = 0;
    for (const std::string& line : FileLines(graph, table))
    {
        if (line.compare(0, 3, "## ") == 0)
        {
            inside = line.compare(3, section.size(), section) == 0;
            seen = 0;
            continue;
        }
        if (!inside || line.empty() || line[0] != '|')
            continue;
        if (seen++ < 2)
            continue;
        Row cells;
        for (const std::string& cell : Split(line.substr(1, line.size() - 2), '|'))
            cells.push_back(Trim(cell));
        rows.push_back(cells);
    }
    // A table that is not there (its file or section renamed) leaves every
    // check over its rows with nothing to compare.
    EXPECT_FALSE(rows.empty()) << graph << "/" << table << (section.empty() ? "" : " ## " + section) << " has no table rows";
    return rows;
}

// The bullet of the operations file that begins with the ticked name.
std::string Operation(const std::string& graph, const std::string& name)
{
    for (const std::string& line : FileLines(graph, "Operations"))
    {
        if (line.compare(0, name.size() + 4, "- `" + name + "`") == 0)
            return line;
    }
    ADD_FAILURE() << "no operation " << name;
    return "";
}

// The names between backticks, in order.
std::vector<std::string> Ticked(const std::string& text)
{
    std::vector<std::string> names;
    std::string::size_type at = 0;
    while ((at = text.find('`', at)) != std::string::npos)
    {
        const std::string::size_type end = text.find('`', at + 1);
        names.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// "switches" -> "switch", "holders" -> "holder", "pick-ups" -> "pick-up".
std::string Singular(const std::string& word)
{
    const size_t n = word.size();
    if (n > 4 && (word.compare(n - 4, 4, "ches") == 0 || word.compare(n - 4, 4, "shes") == 0))
        return word.substr(0, n - 2);
    if (n > 1 && word[n - 1] == 's')
        return word.substr(0, n - 1);
    return word;
}

// A row's name as the labels it stands for: "counted item 1 to 5", "camera
// holders 1, 2, 3" and "delays 1 to 4" give one label a number, the plural
// made singular; a name without numbers is one label.
std::vector<std::string> Expand(const std::string& name)
{
    std::istringstream in(name);
    std::vector<std::string> words, numbers;
    std::string word;
    while (in >> word)
    {
        const std::string bare = word.back() == ',' ? word.substr(0, word.size() - 1) : word;
        if (!bare.empty() && std::isdigit(static_cast<unsigned char>(bare[0])))
            numbers.push_back(bare);
        else if (numbers.empty())
            words.push_back(word);
        else if (bare == "to" && numbers.size() == 1)
            numbers.push_back("to");
    }
    std::string stem;
    for (size_t i = 0; i < words.size(); ++i)
        stem += (i ? " " : "") + (i + 1 == words.size() && numbers.size() > 1 ? Singular(words[i]) : words[i]);
    if (numbers.empty())
        return {stem};
    std::vector<std::string> labels;
    if (numbers.size() == 3 && numbers[1] == "to")
    {
        for (int n = std::atoi(numbers[0].c_str()); n <= std::atoi(numbers[2].c_str()); ++n)
            labels.push_back(stem + " " + std::to_string(n));
        return labels;
    }
    for (const std::string& number : numbers)
        labels.push_back(stem + " " + number);
    return labels;
}

// The cells of "a; b" or "a, b" of a plural row, one an instance.
static std::vector<std::string> PerInstance(const std::string& cell, size_t count)
{
    std::vector<std::string> parts = Split(cell, ';');
    if (parts.size() != count)
        parts = Split(cell, ',');
    for (std::string& part : parts)
        part = Trim(part);
    if (parts.size() != count)
        return std::vector<std::string>(count, cell);
    return parts;
}

// A preset line of the graph ("clip player 1 Clip=Tray Out Speed=1 ...") as
// its fields; "to" holds the feeding slots.
std::map<std::string, std::string> Fields(const std::string& line, const std::string& label)
{
    std::map<std::string, std::string> fields;
    std::string rest = line.substr(label.size());
    std::string key;
    std::string::size_type at = 0;
    while ((at = rest.find('=', at)) != std::string::npos)
    {
        std::string::size_type start = rest.rfind(' ', at);
        key = rest.substr(start + 1, at - start - 1);
        std::string::size_type next = rest.find('=', at + 1);
        std::string::size_type end = next == std::string::npos ? rest.size() : rest.rfind(' ', next);
        fields[key] = rest.substr(at + 1, end - at - 1);
        at = end;
    }
    return fields;
}

std::map<std::string, std::string> PresetsOf(const std::string& graph)
{
    std::map<std::string, std::string> byLabel;
    std::map<std::string, std::string> nodes;
    for (const std::string& line : Read("Nodes", graph))
        nodes[line.substr(0, line.rfind(' '))] = line;
    for (const std::string& line : Read("Presets", graph))
    {
        for (const auto& node : nodes)
        {
            if (line.compare(0, node.first.size(), node.first) == 0 &&
                (line.size() == node.first.size() || line[node.first.size()] == ' ') &&
                node.first.size() > byLabel[line].size())
                byLabel[line] = node.first;
        }
    }
    std::map<std::string, std::string> presets;
    for (const auto& entry : byLabel)
        presets[entry.second] = entry.first;
    return presets;
}

std::vector<std::string> Sorted(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

std::string Label(const char* text)
{
    return Text(Call("StationCases", "TextLabel", {text}));
}



// The role of an object row, its note left out: "slider item (a ...)".
std::string Role(const std::string& cell)
{
    return cell.substr(0, cell.find(" ("));
}

// The event-node relay each event comes through, as the objects table names
// them ("its `InventoryDroppedOnReceiverEvent` `ItemDropped` and ...").
std::map<std::string, std::string> Relays()
{
    std::map<std::string, std::string> relays;
    for (const Row& row : Rows(kMechanism, "Objects"))
    {
        std::string relay;
        for (const std::string& name : Ticked(row[3]))
        {
            if (name.size() > 5 && name.compare(name.size() - 5, 5, "Event") == 0)
                relay = name;
            else if (!relay.empty())
                relays[name] = relay;
        }
    }
    return relays;
}

// "a, b and c" as its items.
std::vector<std::string> Items(const std::string& list)
{
    std::vector<std::string> items;
    std::string text = list;
    std::string::size_type and_at = text.rfind(" and ");
    if (and_at != std::string::npos)
        text = text.substr(0, and_at) + ", " + text.substr(and_at + 5);
    for (const std::string& item : Split(text, ','))
        items.push_back(Trim(item));
    return items;
}

// The node labels a phrase of the operations stands for: "the three layered
// animations", "both pick-ups", "every camera and part switch", "the six
// clip players", "the hint gate".
std::vector<std::string> NodesNamed(const std::string& phrase, const std::vector<std::string>& labels)
{
    std::istringstream in(phrase);
    std::vector<std::string> words;
    std::string word;
    const std::set<std::string> skipped = {"the", "both", "every", "three", "six"};
    while (in >> word)
    {
        if (!skipped.count(word))
            words.push_back(word);
    }
    std::vector<std::string> stems;
    const std::string last = Singular(words.back());
    if (words.size() == 4 && words[1] == "and")
        stems = {words[0] + " " + last, words[2] + " " + last};
    else
    {
        std::string stem;
        for (size_t i = 0; i + 1 < words.size(); ++i)
            stem += words[i] + " ";
        stems = {stem + last};
    }
    std::vector<std::string> found;
    for (const std::string& stem : stems)
    {
        for (const std::string& label : labels)
        {
            if (label == stem || label.compare(0, stem.size() + 1, stem + " ") == 0)
                found.push_back(label);
        }
    }
    return found;
}

// The nodes of the table, one label an instance, with their classes,
// targets and presets cells; the seven hint cyclers by the pictures table.
std::vector<NodeRow> NodeRows()
{
    std::vector<NodeRow> nodes;
    for (const Row& row : Rows(kMechanism, "Nodes"))
    {
        std::vector<std::string> labels = Expand(row[0]);
        if (row[0] == "hint cyclers")
        {
            labels.clear();
            for (const Row& cycler : Rows(kMechanism, "Pictures"))
                labels.push_back(Role(cycler[0]));
        }
        for (size_t i = 0; i < labels.size(); ++i)
        {
            const std::string targets = labels.size() > 1 ? [&] {
                const std::vector<std::string> each = Expand(row[2]);
                return each.size() == labels.size() ? each[i] : PerInstance(row[2], labels.size())[i];
            }()
                                                          : row[2];
            nodes.push_back({labels[i], Ticked(row[1])[0], targets, row[3], i});
        }
    }
    return nodes;
}

std::vector<std::string> NodeLabels()
{
    std::vector<std::string> labels;
    for (const NodeRow& node : NodeRows())
        labels.push_back(node.label);
    return labels;
}

// "the camera component's name alone" -> CameraComponent.
std::string TextWords(const std::string& words)
{
    std::string label;
    bool upper = true;
    for (char c : words)
    {
        if (c == ' ')
            upper = true;
        else if (upper)
        {
            label += char(std::toupper(static_cast<unsigned char>(c)));
            upper = false;
        }
        else
            label += c;
    }
    return label;
}

// The fields a node's targets and presets cells give, as the graph's preset
// line writes them (texts as their labels).
std::map<std::string, std::string> Expected(const NodeRow& node, const std::map<std::string, std::string>& layeredNumbers)
{
    std::map<std::string, std::string> fields;
    std::string targets = node.targets;
    if (Has(targets, "mixing part"))
    {
        fields["Target"] = targets.substr(0, targets.find(';'));
        std::string parts = Trim(targets.substr(targets.find(':') + 1));
        std::vector<std::string> mixing = Split(parts, ',');
        std::string joined;
        for (std::string part : mixing)
        {
            part = Trim(part);
            if (part.compare(0, 5, "then ") == 0)
                part = part.substr(5);
            if (part.compare(0, 4, "its ") == 0)
                part = Trim(mixing[0]) + "'s " + part.substr(4);
            joined += (joined.empty() ? "" : ",") + part;
        }
        fields["to"] = joined;
    }
    else if (Has(targets, " against the "))
    {
        fields["Dropped"] = targets.substr(0, targets.find(" against the "));
        fields["Expected"] = targets.substr(targets.find(" against the ") + 13);
    }
    else if (Has(targets, "in the order"))
    {
        std::vector<std::string> items = Expand(targets.substr(0, targets.find(" in the order")) +
                                                targets.substr(targets.find(" in the order") + 13));
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ",") + item;
        fields["to"] = joined;
    }
    else if (targets != "none")
    {
        std::string joined;
        for (const std::string& item : Split(targets, ','))
            joined += (joined.empty() ? "" : ",") + Trim(item);
        fields["to"] = joined;
    }
    for (std::string phrase : Split(node.presets, ';'))
    {
        for (std::string part : Split(phrase, ','))
        {
            part = Trim(part);
            std::istringstream in(part);
            std::vector<std::string> w;
            std::string word;
            while (in >> word)
                w.push_back(word);
            if (w.empty())
                continue;
            const std::string value = w.back();
            if (w[0] == "layered" && w.size() >= 3 && w[1] == "clip")
                fields["Clip"] = "LayeredClip" + w[2];
            else if (w[0] == "clip" && w.size() == 2)
                fields["Clip"] = "Clip" + value;
            else if (w[0] == "speed")
                fields["Speed"] = value;
            else if (w[0] == "blend")
                fields["Weight"] = value;
            else if (w[0] == "fade")
                fields["FadeTime"] = value;
            else if (w[0] == "near-end")
                fields["Lead"] = value;
            else if (w[0] == "layer")
                fields["Layer"] = value;
            else if (w[0] == "wrap")
                fields["WrapMode"] = w[2];
            else if (w[0] == "stop-others")
                fields["StopOthers"] = value;
            else if (w.size() == 3 && w[1] == "seconds")
                fields["Seconds"] = w[0];
            else if (w[0] == "quiet")
                fields["Silent"] = value;
            else if (w[0] == "expected" && value == "empty")
                fields["Name"] = "\"\"";
            else if (w[0] == "state")
                fields["State"] = value;
            else if (w[0] == "fraction")
                fields["Fraction"] = value;
            else if (w[0] == "slot")
                fields["Index"] = value;
            else if (w[0] == "material:")
                fields["Material"] = "exposed material";
            else if (w[0] == "start-open")
                fields["StartOpen"] = value;
            else if (w[0] == "count")
                fields["Count"] = w[1];
            else if (w[0] == "component")
                fields["Components"] = TextWords(part.substr(part.find("the ") + 4, part.find("'s") - part.find("the ") - 4));
            else if (w[0] == "numbers")
                fields.insert(layeredNumbers.begin(), layeredNumbers.end());
            else if ((w[0] == "value" || w[0] == "flip") && w.size() >= 3)
                fields["Variable"] = "flag " + std::to_string(node.instance + 1);
            else if (w[0] == "flag")
                fields["Variable"] = "flag " + std::to_string(node.instance + 1);
        }
    }
    return fields;
}
} // namespace StationTables
