// The planets' chains checked step by step against the graphs' own words
// (GraphTests/Data/OrreryPlanet<N>/chains.md, pasted from their wiring):
// every step with what it continues into and how (at once, on a node's
// event, after a delay, on a socket), and every trigger's first step. Each
// planet writes its chains in words of its own, so each has a reader here;
// they all give the form the managed side reads a graph's flows in
// (ShapeCases.Edges): "A next B", "A Finished B", "A delay B", "A Matched
// B", "A True B", "flow start A"; a view change, a call and a payload's
// copy as view, call, copy.

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace ShapeCheck;

namespace
{
using Words = std::vector<std::string>;

std::string Table(const std::string& file)
{
    std::ifstream in(std::string(ORRERY_TABLES) + "/" + file);
    EXPECT_TRUE(in.good()) << file << " is not there";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Words Lines(const std::string& text)
{
    Words lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Words Quoted(const std::string& text)
{
    Words labels;
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
        labels.push_back((*it)[1]);
    return labels;
}

bool IsNode(const std::string& label)
{
    static const std::regex node("(setPuzzleItemState|playSceneAnimation|playAnimation|viewPointCall|viewPointSuppress|"
                                 "delayedCall|pickUpItem|setVisibility|matchComponent|removeItem|delay|requestSave|"
                                 "setBool|boolBranch)[0-9]+");
    return std::regex_match(label, node);
}

// The step a sentence of the chains names: a view change, a call on a
// component, the graph's event, a payload's copy, else its first node.
std::string StepOf(const std::string& text)
{
    if (text.find("GoToView") != std::string::npos || text.find("View change") != std::string::npos)
        return "view";
    if (text.find("::RaiseTriggered") != std::string::npos)
        return "call";
    if (std::regex_search(text, std::regex("[Rr]aises? `GraphEvent`|[Gg]raph event|graph-event step")))
        return "graph event";
    if (std::regex_search(text, std::regex("`droppedObject[0-9]` takes|copies `lastDropped|sets `droppedObject[0-9]` to")))
        return "copy";
    for (const std::string& label : Quoted(text))
        if (IsNode(label))
            return label;
    return "";
}

int Number(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? std::stoi(match[1]) : 0;
}

// A chain's table (| Step | Action | Then |) below the line at `from`:
// each step's word and its Then cell, by step number from 1.
struct ChainTable
{
    Words steps{""};
    Words then{""};
};

ChainTable TableAt(const Words& lines, size_t from)
{
    ChainTable table;
    for (size_t i = from + 1; i < lines.size() && (lines[i].empty() || lines[i][0] == '|'); ++i)
    {
        if (lines[i].size() < 2)
            continue;
        const Words cells = Split(lines[i].substr(1, lines[i].size() - 2));
        if (cells.size() < 3 || !std::regex_match(cells[0], std::regex(" *[0-9]+ *")))
            continue;
        table.steps.push_back(StepOf(cells[1]));
        table.then.push_back(cells[2]);
    }
    return table;
}

// The edges of a chain table, its first step started by `flow` (none for
// an empty flow: a chain another step leads into). A step that waits goes on
// with the step `waits` gives it: "poll P1", or "Finished" (its own node's).
using Waits = std::map<std::string, std::string>;

void TableEdges(const ChainTable& table, const std::string& flow, Words& edges, const Waits& waits = {})
{
    if (!flow.empty() && table.steps.size() > 1)
        edges.push_back(flow + " start " + table.steps[1]);
    auto step = [&table](const std::string& number) { return table.steps.at(std::stoul(number)); };
    for (size_t n = 1; n < table.steps.size(); ++n)
    {
        const std::string& then = table.then[n];
        const std::string& from = table.steps[n];
        std::smatch m;
        if (std::regex_search(then, m, std::regex("^ *(?:next|at once step ([0-9]+))")))
            edges.push_back(from + " next " + (m[1].matched ? step(m[1]) : table.steps.at(n + 1)));
        else if (std::regex_search(then, m, std::regex("on Finished: step ([0-9]+)")))
            edges.push_back(from + " Finished " + step(m[1]));
        else if (std::regex_search(then, m, std::regex("after the delay: step ([0-9]+)")))
            edges.push_back(from + " delay " + step(m[1]));
        else if (std::regex_search(then, m, std::regex("[Mm]atched.*step ([0-9]+)")))
            edges.push_back(from + " Matched " + step(m[1]));
        else if (std::regex_search(then, m, std::regex("waits for poll (P[0-9]+)")) && waits.count(m[1]))
            edges.push_back(from + " delay " + step(waits.at(m[1])));
        else if (std::regex_search(then, std::regex("waits for its Finished")) && waits.count(from))
            edges.push_back(from + " Finished " + step(waits.at(from)));
        else
            EXPECT_TRUE(std::regex_search(then, std::regex("^ *end"))) << flow << " step " << n << ": " << then;
    }
}

// Mercury: a table a chain; the entries' table says which entry starts
// which chain, and which only copy the dropped object.
Words Planet1()
{
    const Words lines = Lines(Table("OrreryPlanet1/chains.md"));
    std::map<int, std::string> entryOf;
    Words edges;
    for (const std::string& line : lines)
    {
        std::smatch m;
        if (!std::regex_search(line, m, std::regex("^\\| (E[0-9]+) \\|.*\\| (.*) \\|$")))
            continue;
        if (m[2].str().find("nothing else") != std::string::npos)
            edges.push_back(m[1].str() + " start copy");
        else
            entryOf[Number(m[2], "chain ([0-9]+)")] = m[1];
    }
    EXPECT_EQ(8u, entryOf.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::smatch m;
        if (std::regex_search(lines[i], m, std::regex("^\\*Chain ([0-9]+):")) && entryOf.count(std::stoi(m[1])))
            TableEdges(TableAt(lines, i + 1), entryOf.at(std::stoi(m[1])), edges);
        else if (std::regex_search(lines[i], m, std::regex("^\\*External input: `[A-Za-z_0-9]+::([A-Za-z0-9]+)`")))
            TableEdges(TableAt(lines, i + 1), m[1], edges);
    }
    return edges;
}

// Venus: a table a chain, one shared by the three pick-ups with a table of
// their nodes; what a waiting step goes on with from the node events' table
// ("`playSceneAnimation1`: Finished | chain E1 step 4") and the polls ("P1
// with chain E1 step 3"); the entries that copy the dropped object first.
Words Planet2()
{
    const Words lines = Lines(Table("OrreryPlanet2/chains.md"));
    std::map<std::string, Waits> waits;
    std::map<std::string, std::string> entries;
    ChainTable pickUp;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        std::smatch m;
        if (std::regex_search(line, m, std::regex("^\\| `(playSceneAnimation[0-9]+)`: Finished \\| chain (E[0-9]+) step ([0-9]+) \\|")))
            waits[m[2]][m[1]] = m[3];
        static const std::regex poll("(P[0-9]+) with chain (E[0-9]+) step ([0-9]+)");
        for (std::sregex_iterator it(line.begin(), line.end(), poll), end; it != end; ++it)
            waits[(*it)[2]][(*it)[1]] = (*it)[3];
        if (std::regex_search(line, m, std::regex("^\\| (E[0-9]+) \\| `[a-zA-Z0-9]+`: [A-Za-z]+ \\| (.*) \\|$")))
            entries[m[1]] = m[2];
        if (line.find("*Chains E3, E4 and E7") == 0)
            pickUp = TableAt(lines, i + 1);
    }
    EXPECT_EQ(9u, entries.size());
    Words edges;
    for (const auto& entry : entries)
        if (entry.second.find("nothing more") != std::string::npos)
            edges.push_back(entry.first + " start copy");
    auto run = [&](const std::string& chain, const ChainTable& table) {
        if (entries[chain].find("copies `lastDropped") == 0)
        {
            edges.push_back(chain + " start copy");
            edges.push_back("copy next " + table.steps.at(1));
            TableEdges(table, "", edges, waits[chain]);
        }
        else
            TableEdges(table, chain, edges, waits[chain]);
    };
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::smatch m;
        if (std::regex_search(lines[i], m, std::regex("^\\*Chain (E[0-9]+)")))
            run(m[1], TableAt(lines, i + 1));
        else if (lines[i].find("*External input.*") == 0)
        {
            const std::string input = Quoted(lines[i]).at(0);
            TableEdges(TableAt(lines, i + 1), input.substr(input.find("::") + 2), edges);
        }
        else if (std::regex_search(lines[i], m, std::regex("^\\| (E[0-9]+) \\| `[a-zA-Z0-9]+` \\| (`.*`) \\|$")))
        {
            ChainTable table = pickUp;
            const Words nodes = Quoted(m[2]);
            for (size_t n = 0; n < nodes.size() && n + 1 < table.steps.size(); ++n)
                table.steps[n + 1] = nodes[n];
            run(m[1], table);
        }
    }
    return edges;
}

// Earth and Mars: a numbered list under each chain's title (which names its
// handler, the graph's input, or the receiver whose drop starts it), each
// step continuing into the next unless it says otherwise: "When `A` raises
// Finished: X"; a nested list that runs inside a node's Out; a gate entered
// at a test (the list goes on from the step before it); a match or a test
// goes on on its socket; a delay's poll.
class ListReader
{
public:
    ListReader(const std::map<std::string, std::string>& receivers) : receivers(receivers) {}

    void Title(const std::string& line)
    {
        last.clear();
        start.clear();
        const Words quoted = Quoted(line);
        for (const std::string& label : quoted)
        {
            if (label.rfind("On", 0) == 0)
                start = label;
            else if (label.find("::") != std::string::npos)
                start = label.substr(label.find("::") + 2);
        }
        // A drop's chain starts at its event step's copy, on either event.
        if (!quoted.empty() && receivers.count(quoted.back()) && line.find("placed on") != std::string::npos)
        {
            const std::string& flow = receivers.at(quoted.back());
            edges.push_back(flow + " start copy");
            edges.push_back(flow + "Alt start copy");
            last = "copy";
            start.clear();
        }
    }

    void Handler(const std::string& line)
    {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("^Handler `(On[A-Za-z0-9]+)`.*runs steps 1 and 2 and ends")))
            edges.push_back(m[1].str() + " start copy");
    }

    void Item(const std::string& text)
    {
        std::smatch m;
        if (text.rfind("The handler ", 0) == 0)
            return;
        if (std::regex_search(text, m, std::regex("^When `([A-Za-z0-9]+)` raises Finished: ")))
        {
            last = m[1].str() + " Finished";
            Step(StepOf(m.suffix()));
        }
        else if (std::regex_search(text, m, std::regex("[Gg]ate [AB].*entered at `([A-Za-z0-9]+)`")))
        {
            const std::string before = last;
            Step(m[1]);
            last = before;
        }
        else if (std::regex_search(text, m, std::regex("^the Out step of `([A-Za-z0-9]+)`")))
            last = m[1].str() + " Out";
        else if (std::regex_search(text, m, std::regex("^`On([A-Za-z]+[0-9]+)Out` runs, nested inside")))
        {
            std::string node = m[1];
            node[0] = static_cast<char>(std::tolower(node[0]));
            last = node + " Out";
            Step(StepOf(m.suffix()));
        }
        else if (text.rfind("Poll, from `GraphUpdate`", 0) == 0)
            last += " delay";
        else
            Step(StepOf(text));
    }

    Words edges;

private:
    void Step(const std::string& step)
    {
        if (step.empty())
            return;
        if (!start.empty())
            edges.push_back(start + " start " + step);
        else if (!last.empty())
        {
            // "A Out", "A Finished", "A delay": the edge of that event.
            const bool event = std::regex_search(last, std::regex(" (Out|Finished|delay)$"));
            const std::string how = event ? ""
                                    : last.rfind("matchComponent", 0) == 0 ? "Matched "
                                    : last.rfind("boolBranch", 0) == 0 ? "True " : "next ";
            edges.push_back(last + " " + how + step);
        }
        start.clear();
        last = step;
    }

    const std::map<std::string, std::string>& receivers;
    std::string last;
    std::string start;
};

Words Lists(const std::string& file, const std::map<std::string, std::string>& receivers)
{
    ListReader reader(receivers);
    for (const std::string& line : Lines(Table(file)))
    {
        std::smatch m;
        if (std::regex_search(line, std::regex("^\\*(Chain|Gate) ")))
            reader.Title(line);
        else if (line.rfind("Handler `", 0) == 0)
            reader.Handler(line);
        else if (std::regex_search(line, m, std::regex("^ *[0-9]+\\. (?:Then |then )?(.*)$")))
            reader.Item(m[1]);
    }
    return reader.edges;
}

Words Sorted(Words words)
{
    std::sort(words.begin(), words.end());
    return words;
}

TEST(OrreryChainTest, EachPlanetsFlowsHoldTogetherAsItsChainsSay)
{
    GameWorld::LoadLevel("TracedVenus");
    std::map<std::string, std::string> receivers;
    for (const std::string& line : Lines(Table("OrreryPlanet3/slots.md")))
    {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("^\\| `(receiver[0-9])` .*`(On[A-Za-z0-9]+ItemDropped)`")))
            receivers[m[1]] = m[2];
    }
    ASSERT_EQ(4u, receivers.size());
    const struct
    {
        const char* graph;
        Words expected;
    } planets[] = {
        {"Orrery_Planet1", Planet1()},
        {"Orrery_Planet2", Planet2()},
        {"Orrery_Planet3", Lists("OrreryPlanet3/chains.md", receivers)},
        {"Orrery_Planet4", Lists("OrreryPlanet4/chains.md", {{"receiver1", "OnReceiver1ItemDropped"}})},
    };
    for (const auto& planet : planets)
        ExpectSame(Sorted(planet.expected), Sorted(Read("Edges", planet.graph)), std::string(planet.graph) + "'s chains");
}
} // namespace
