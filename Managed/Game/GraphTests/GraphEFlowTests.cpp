// UnnamedGraphE's flows checked against the graph's tables (Data/GraphEFlows.txt
// and Data/GraphESteps.txt): each flow's relays as its trigger runs them,
// every component call as its compiled body reads, and the steps that hand a
// hooked slot on.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

using namespace ShapeCheck;
using FlowText::Phrase;

namespace
{
const char* const kGraph = "UnnamedGraphE";

using Words = std::vector<std::string>;

std::function<Words(const std::smatch&)> Naming(const char* format)
{
    return [format](const std::smatch& m) { return Words{m.format(format)}; };
}

// The words of E's tables for its steps: a node by its label, with the entry
// that decides what it does (Show, Hide, True, False); a component call by
// the name the tables give it ("hide indicator O53", "go to view O41").
std::vector<Phrase> Vocabulary(const std::set<std::string>& visibilityNodes)
{
    auto node = [visibilityNodes](const std::smatch& m) {
        std::string entry = m[2].str();
        if (m[3].matched && visibilityNodes.count(m[1].str()) != 0)
            entry = m[3].str() == "shows" ? "Show" : "Hide";
        return Words{entry.empty() ? m[1].str() : m[1].str() + " " + entry};
    };
    auto shownOrHidden = [](const std::smatch& m) {
        return Words{std::string(std::tolower(m[1].str()[0]) == 's' ? "show" : "hide") + " indicator " + m[2].str()};
    };
    return {
        // Words about a node that name no step of the flow ("E6 raises Out").
        {std::regex("E[0-9]+(?:'s| (?:raises|reports|tests|has|counts|watches|starts nothing|while|Out|Done|Finished)\\b)"),
         [](const std::smatch&) { return Words{}; }},
        {std::regex("(E[0-9]+) sets `\\w+` to (true|false)"),
         [](const std::smatch& m) { return Words{m[1].str() + (m[2] == "true" ? " True" : " False")}; }},
        {std::regex("(E[0-9]+)(?: (Show|Hide|Toggle|True|False)\\b| (shows|hides)\\b)?"), node},
        {std::regex("[Gg]o to view(?:,| with) no (?:view )?object( \\((?:first|second)\\))?"), Naming("go to view, no object$1")},
        {std::regex("[Gg]o to view (O[0-9]+)|go-to-view step of (O[0-9]+)"), Naming("go to view $1$2")},
        {std::regex("[Tt]ransition(?:ToView` runs with view| to view) (O[0-9]+)"), Naming("transition to view $1")},
        {std::regex("[Ee]nable the inventory"), Naming("enable the inventory")},
        {std::regex("([Ss]how|[Hh]ide) (?:the )?indicator (?:of )?(O[0-9]+)"), shownOrHidden},
        {std::regex("indicator step that shows (O[0-9]+)"), Naming("show indicator $1")},
        {std::regex("[Cc]lear the inventory option|inventory option is cleared|clear inventory option"),
         Naming("clear inventory option")},
        {std::regex("step that sets the inventory option"), Naming("set inventory option (first)")},
        {std::regex("inventory option step that sets the option"), Naming("set inventory option (second)")},
        {std::regex("set inventory option (\\((?:first|second)\\))"), Naming("set inventory option $1")},
        {std::regex("[Kk]ey watch (off|on)"), Naming("key watch $1")},
        {std::regex("follower of (O[0-9]+) runs with index ([0-9]) and then with index ([0-9])"),
         [](const std::smatch& m) { return Words{m.format("follower $1, index $2"), m.format("follower $1, index $3")}; }},
        {std::regex("[Ff]ollower (?:of )?(O[0-9]+)(, index [0-9])?|`?AnimationFollower`? step of (O[0-9]+)"),
         Naming("follower $1$3$2")},
        {std::regex("[Gg]oggles off (\\((?:first|second)\\))(?:: the goggles of O5 are switched off)?"), Naming("goggles off $1")},
        {std::regex("the goggles of O5 are switched off"), Naming("goggles off")},
        {std::regex("[Gg]oggles query"), Naming("goggles query")},
        {std::regex("HUD panel is hidden|hide HUD panel|HUD panel step that hides the panel"), Naming("hide HUD panel")},
        {std::regex("HUD panel is shown|show HUD panel"), Naming("show HUD panel")},
    };
}

// A table of the text: its header's cells and its rows' cells.
struct Table
{
    std::string section;
    Words header;
    std::vector<Words> rows;
};

Words Cells(const std::string& line)
{
    Words cells = Split(line.substr(1, line.size() - 2));
    for (std::string& cell : cells)
        cell = std::regex_replace(cell, std::regex("^ +| +$"), "");
    return cells;
}

std::vector<Table> Tables(const std::string& text)
{
    std::vector<Table> tables;
    std::string section;
    const Words lines = Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '*')
            section = line;
        if (line.compare(0, 2, "| ") != 0)
            continue;
        if (i + 1 < lines.size() && lines[i + 1].compare(0, 4, "|---") == 0)
        {
            tables.push_back(Table{section, Cells(line), {}});
            ++i;
        }
        else if (!tables.empty())
            tables.back().rows.push_back(Cells(line));
    }
    return tables;
}

// The tables' words: the visibility nodes, and what each step runs next
// (the columns Next and At once), by the step's name ("E62", "go to view O43").
struct Steps
{
    std::set<std::string> visibilityNodes;
    std::vector<Phrase> vocabulary;
    std::map<std::string, Words> next;
    std::vector<Table> tables;
};

std::string Key(const std::string& step)
{
    return std::regex_match(step, std::regex("E[0-9]+ .*")) ? step.substr(0, step.find(' ')) : step;
}

const Steps& TableSteps()
{
    static const Steps steps = [] {
        Steps read;
        read.tables = Tables(FlowText::Read("GraphESteps.txt"));
        for (const Table& table : read.tables)
            if (table.section.find("*Visibility steps") == 0)
                for (const Words& row : table.rows)
                    read.visibilityNodes.insert(row[0]);
        read.vocabulary = Vocabulary(read.visibilityNodes);
        for (const Table& table : read.tables)
            for (const Words& row : table.rows)
            {
                const Words named = FlowText::Scan(row[0], read.vocabulary);
                if (named.size() != 1)
                    continue;
                Words next;
                for (size_t c = 1; c < table.header.size() && c < row.size(); ++c)
                {
                    const std::string& column = table.header[c];
                    if (column != "Next" && column != "Next (after any entry)" && column != "At once")
                        continue;
                    for (const std::string& step : FlowText::Scan(FlowText::WithoutAsides(row[c]), read.vocabulary))
                        next.push_back(step);
                }
                const std::string key = Key(named[0]);
                if (read.next.count(key) != 0)
                    ADD_FAILURE() << key << " has two rows in E's step tables";
                read.next[key] = next;
            }
        return read;
    }();
    return steps;
}

// A step with what the tables say it runs next, depth first: "E138" gives
// E138, E70, E71 False, E87, ... A row that names a step and then its own
// continuation ("the follower of O28, then E195" where the follower runs
// E195) names it once.
Words Expand(const std::string& step, int depth = 0)
{
    Words out = {step};
    const auto found = TableSteps().next.find(Key(step));
    if (found == TableSteps().next.end() || depth > 20)
        return out;
    for (const std::string& next : found->second)
    {
        if (std::find(out.begin() + 1, out.end(), next) != out.end())
            continue;
        const Words more = Expand(next, depth + 1);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// A flow's text merged with the tables: each step the text names is the next
// step of the tables' continuations that is still unnamed, or else a new step
// (with its own continuations) after the one before it, or after everything
// so far when it opens a numbered step of the text.
struct Named
{
    std::string step;
    bool opensAStep;
};

Words Merge(const std::vector<Named>& text)
{
    struct Item
    {
        std::string step;
        bool named;
    };
    std::vector<Item> out;
    size_t cursor = 0;
    for (const Named& named : text)
    {
        size_t at = cursor;
        while (at < out.size() && (out[at].named || out[at].step != named.step))
            ++at;
        if (at < out.size())
        {
            out[at].named = true;
            cursor = at + 1;
            continue;
        }
        at = named.opensAStep ? out.size() : cursor;
        const Words expanded = Expand(named.step);
        std::vector<Item> items;
        for (size_t i = 0; i < expanded.size(); ++i)
            items.push_back(Item{expanded[i], i == 0});
        out.insert(out.begin() + at, items.begin(), items.end());
        cursor = at + 1;
    }
    Words steps;
    for (const Item& item : out)
        steps.push_back(item.step);
    return steps;
}

// One form for a step named by the tables and by the graph: the first and
// second of two like calls are one call, and a view change to no view object
// is the graph's "go to view, none".
std::string Normal(std::string step)
{
    const Words named = FlowText::Scan(step, TableSteps().vocabulary);
    if (named.size() == 1)
        step = named[0];
    step = std::regex_replace(step, std::regex(" \\((first|second)\\)$"), "");
    return step == "go to view, no object" ? "go to view, none" : step;
}

// A relay as the trace writes it, in the tables' words: "node E165 Hide" is
// E165 Hide, "node E12 Execute" E12, "call hide indicator O3" its name.
std::string TableWords(const std::string& line)
{
    const std::string kind = line.substr(0, line.find(' '));
    const std::string rest = line.substr(kind.size() + 1);
    if (kind != "node")
        return Normal(rest);
    const Words words = Split(rest, ' ');
    static const std::set<std::string> deciding = {"Show", "Hide", "Toggle", "True", "False"};
    return words.size() > 1 && deciding.count(words[1]) != 0 ? words[0] + " " + words[1] : words[0];
}

// The relays a flow's trigger runs, in the tables' words.
Words Relays(const std::string& flow)
{
    Words steps;
    for (const std::string& line : Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowRelays", {kGraph, flow}))))
        if (line != "none")
            steps.push_back(TableWords(line));
    return steps;
}

// A flow's text: its heading (in italics) and the steps it names, with the
// flows its sentences give inside it ("When E72 reports Done, E2 shows ...",
// "E146 Out: ...") as texts of their own.
struct Described
{
    std::string heading;
    std::vector<Named> steps;
    std::string text;
};

std::vector<Described> Descriptions()
{
    const std::vector<Phrase>& vocabulary = TableSteps().vocabulary;
    std::vector<Described> flows;
    std::vector<Described> inner;
    auto add = [&](Described& to, const std::string& text, bool opens) {
        for (const std::string& step : FlowText::Scan(text, vocabulary))
        {
            to.steps.push_back(Named{step, opens});
            opens = false;
        }
    };
    const std::regex heading("^\\*([^*]+)\\*(.*)$");
    const std::regex opening("^ *([0-9]+\\.|-) ");
    const std::regex done("When (E[0-9]+) reports Done[,:] (.*?)\\.(?=\\s|$)");
    const std::regex out("(E[0-9]+) Out: (.*)$");
    for (const std::string& line : Split(FlowText::Read("GraphEFlows.txt"), '\n'))
    {
        std::smatch m;
        std::string text = line;
        bool opens = std::regex_search(line, opening);
        if (std::regex_match(line, m, heading))
        {
            flows.push_back(Described{m[1].str(), {}, ""});
            text = m[2].str();
            opens = true;
        }
        if (flows.empty())
            continue;
        text = FlowText::WithoutAsides(text);
        for (const std::regex* within : {&done, &out})
            while (std::regex_search(text, m, *within))
            {
                inner.push_back(Described{(within == &done ? "Done of " : "Out of ") + m[1].str(), {}, m[2].str()});
                add(inner.back(), m[2].str(), true);
                text = m.prefix().str() + m.suffix().str();
            }
        add(flows.back(), text, opens);
        flows.back().text += text + "\n";
    }
    flows.insert(flows.end(), inner.begin(), inner.end());
    return flows;
}

// Which flows of the graph a text describes: by its trigger in the graph's
// words ("E6 Out" is Out of E6, "ItemDropped on O12" ItemDropped of O12), or
// as the table below says. A part describes steps of a flow in their order,
// with others between them.
struct Describes
{
    Words flows;
    bool whole;
    bool headingIsAStep;
};

Describes FlowsOf(const std::string& heading)
{
    static const std::map<std::string, Describes> others = {
        {"Start signal.", {{"Fired of master"}, true, false}},
        {"Opening steps", {{"Fired of master"}, false, false}},
        {"`Entered` of O47, of O49 and of O48.", {{"Entered of a corner view"}, true, false}},
        {"`Tapped` of O24, of O26 and of O25.", {{"Tapped of a tumbler"}, true, false}},
        {"`Received` of O14, of O16 and of O20.", {{"Received of O14", "Received of O16", "Received of O20"}, true, false}},
        {"`SwitchedOn` of O5 (third subscription).", {{"SwitchedOn of O5 (third)"}, false, false}},
        {"Go to view O41", {{"Triggered of O15"}, false, true}},
        {"Go to view O43", {{"Triggered of O11"}, false, true}},
        {"Go to view O52", {{"Triggered of O35"}, false, true}},
        {"Transition to view O60", {{"Triggered of O29"}, true, false}},
        // These restate steps of the flows above, one sentence each.
        {"Indicator steps.", {{}, true, false}},
        {"Other steps reached from the other flows.", {{}, true, false}},
    };
    const auto found = others.find(heading);
    if (found != others.end())
        return found->second;
    std::string flow = std::regex_replace(heading, std::regex("`"), "");
    flow = std::regex_replace(flow, std::regex(",? \\(?(first|second|third) subscription\\)?"), " {$1}");
    flow = std::regex_replace(flow, std::regex(", first hooked slot"), "");
    flow = FlowText::WithoutAsides(flow);
    flow = std::regex_replace(flow, std::regex("\\.$"), "");
    flow = std::regex_replace(flow, std::regex("\\{(\\w+)\\}"), "($1)");
    flow = std::regex_replace(flow, std::regex("^(E[0-9]+) (Out|Finished|Done)$"), "$2 of $1");
    flow = std::regex_replace(flow, std::regex("^ItemDropped on "), "ItemDropped of ");
    return {{flow}, true, false};
}

bool InOrder(const Words& part, const Words& whole)
{
    auto at = whole.begin();
    for (const std::string& step : part)
    {
        at = std::find(at, whole.end(), step);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

std::string Joined(const Words& steps)
{
    std::string text;
    for (const std::string& step : steps)
        text += (text.empty() ? "" : ", ") + step;
    return text;
}

// Each flow the tables describe runs, as its trigger reaches it, the relays
// of its text with the continuations the step tables give each step, in
// order, every socket taken; and no flow of the graph goes undescribed.
TEST(GraphEFlowTest, EachFlowRunsTheRelaysOfItsTableInOrder)
{
    std::set<std::string> covered;
    for (const Described& text : Descriptions())
    {
        const Describes describes = FlowsOf(text.heading);
        if (describes.flows.empty())
            continue;
        std::vector<Named> named;
        if (describes.headingIsAStep)
            for (const std::string& step : FlowText::Scan(text.heading, TableSteps().vocabulary))
                named.push_back(Named{step, true});
        named.insert(named.end(), text.steps.begin(), text.steps.end());
        Words expected;
        for (const std::string& step : Merge(named))
            expected.push_back(Normal(step));
        Words actual;
        for (const std::string& flow : describes.flows)
        {
            const Words relays = Relays(flow);
            actual.insert(actual.end(), relays.begin(), relays.end());
            covered.insert(flow);
        }
        // A flow of copies alone names no relay ("Nothing else follows").
        if (describes.whole && expected.empty())
            ExpectNone(actual, "E's flow " + text.heading);
        else if (describes.whole)
            ExpectSame(expected, actual, "E's flow " + text.heading);
        else
            EXPECT_TRUE(InOrder(expected, actual)) << "E's " << text.heading << ": " << Joined(expected) << " are not in order in "
                                                   << Joined(actual);
    }
    // The started output of the clasp's delay runs inside the clasp's flow.
    covered.insert("Started of E41");
    Words uncovered;
    for (const std::string& flow : Read("FlowNames", kGraph))
        if (covered.count(flow) == 0)
            uncovered.push_back(flow);
    ExpectNone(uncovered, "E's flows the tables lack");
}

// Each socket of a node that branches leads first to the step the tables
// give: the flag nodes' table ("True: E62 False. False: E144") and the flows'
// words ("E12 compares ... If Matched: E14 sets ...", "E42 takes ... If it
// is true: 1. E44 sets ...").
TEST(GraphEFlowTest, EachSocketLeadsFirstWhereItsTableSays)
{
    std::map<std::string, std::string> firsts;
    auto keep = [&firsts](const std::string& socket, const std::string& step) {
        const std::string first = Normal(step);
        if (firsts.count(socket) != 0 && firsts[socket] != first)
            ADD_FAILURE() << socket << " leads to " << firsts[socket] << " and to " << first << " in E's tables";
        firsts[socket] = first;
    };
    for (const Table& table : TableSteps().tables)
    {
        if (table.header.size() < 5 || table.header[3] != "Entry that runs")
            continue;
        for (const Words& row : table.rows)
        {
            const std::string& next = row[4];
            static const std::regex socket("(True|False): ([^.]*)");
            for (std::sregex_iterator it(next.begin(), next.end(), socket), end; it != end; ++it)
            {
                const Words steps = FlowText::Scan((*it)[2].str(), TableSteps().vocabulary);
                if (!steps.empty())
                    keep(row[0] + " " + (*it)[1].str(), steps[0]);
            }
        }
    }
    const std::regex cue("(E[0-9]+)(?:, which)? (?:(takes)|compares)");
    for (const Described& flow : Descriptions())
        for (const std::string& socket : FlowText::Sockets(flow.text, cue, TableSteps().vocabulary))
            keep(socket.substr(0, socket.find(": ")), socket.substr(socket.find(": ") + 2));
    Words expected, actual;
    for (const auto& socket : firsts)
        expected.push_back(socket.first + ": " + socket.second);
    for (const std::string& line : Read("Sockets", kGraph))
        actual.push_back(line.substr(0, line.find(": ")) + ": " + TableWords(line.substr(line.find(": ") + 2)));
    ASSERT_FALSE(expected.empty());
    ExpectSame(expected, Sorted(actual), "E's sockets");
}

// The tables' component calls, as "Type Method input, object": the rows of
// the behaviour-step table (a step's call, its object, its input) and the
// general rows before it ("Go to a view: `ViewManager::GoToView` on the
// `ViewManager` of O7, with the view object given", whose view stands as $,
// and whose object, when it is the step's own, as $object). The names the
// tables give the game's classes are the game's own where they differ.
std::map<std::string, std::string> TableCalls()
{
    static const std::map<std::string, std::string> gameNames = {{"GameHud", "HudController"}};
    const std::string text = FlowText::Read("GraphESteps.txt");
    std::smatch m;
    std::string literal = "?";
    if (std::regex_search(text, m, std::regex("\\| (C[0-9]+) \\| [^|]*camera transition")))
        literal = m[1].str();
    std::string lastMember;
    // "`InventoryManager::SetEnabled`"; the option of SetOptionFlag is the
    // field the game keeps it in.
    auto member = [&](const std::string& words) {
        std::smatch call;
        if (std::regex_search(words, call, std::regex("`(\\w+)::(\\w+)`")))
        {
            const std::string type = gameNames.count(call[1].str()) != 0 ? gameNames.at(call[1].str()) : call[1].str();
            lastMember = type + (words.find("option of `") != std::string::npos ? " examineAllowed=" : " " + call[2].str());
        }
        return lastMember;
    };
    std::map<std::string, std::string> calls;
    auto keep = [&](const std::string& step, const std::string& called, std::string input, const std::string& holder) {
        const std::string call = called + (called.back() == '=' || input.empty() ? "" : " ") + input + ", " + holder;
        const std::string key = Normal(step);
        if (calls.count(key) != 0 && calls[key] != call)
            ADD_FAILURE() << key << " has two calls in E's tables: " << calls[key] << " and " << call;
        calls[key] = call;
    };
    for (const std::string& line : Split(text, '\n'))
    {
        if (!std::regex_match(line, m, std::regex("- ([^:]+): (.*)")))
            continue;
        const std::string name = m[1].str(), body = m[2].str();
        const std::string called = member(body);
        const std::string input = std::regex_search(body, m, std::regex("(?:with|set to) (true|false)\\b(?! or)")) ? m[1].str() : "$";
        keep(name, called, input, std::regex_search(body, m, std::regex("of (O[0-9]+)\\b")) ? m[1].str() : "$object");
    }
    for (const Table& table : TableSteps().tables)
    {
        if (table.header.empty() || table.header[0] != "Step")
            continue;
        for (const Words& row : table.rows)
        {
            std::string input = FlowText::WithoutAsides(row[3]);
            input = input == "-" ? "" : input.find("none") == 0 ? "null" : input;
            input = std::regex_replace(input, std::regex("the `Camera` of (O[0-9]+)"), "$1");
            input = std::regex_replace(std::regex_replace(input, std::regex("a text literal"), literal), std::regex(", "), " ");
            std::regex_search(row[2], m, std::regex("O[0-9]+$"));
            keep(row[0], member(row[1]), input, m[0].str());
        }
    }
    return calls;
}

// Every component call of E's flows does, as its compiled body reads, what
// the tables give for its step: the component, the method or field, the
// constants and the object that holds the component.
TEST(GraphEFlowTest, EachComponentCallDoesWhatItsTableSays)
{
    const std::map<std::string, std::string> calls = TableCalls();
    Words expected, actual;
    for (const std::string& line : Read("Calls", kGraph))
    {
        const std::string label = line.substr(0, line.find(" = "));
        actual.push_back(label + ": " + std::regex_replace(line.substr(label.size() + 3), std::regex(" \\(slot [0-9]+\\)$"), ""));
        const std::string step = Normal(label);
        std::smatch m;
        std::string call = "no row in the tables";
        if (calls.count(step) != 0)
            call = calls.at(step);
        else if (std::regex_match(step, m, std::regex("go to view (O[0-9]+)")))
            call = std::regex_replace(calls.at("Go to a view"), std::regex("\\$"), m[1].str());
        else if (std::regex_match(step, m, std::regex("(show|hide) indicator (O[0-9]+)")))
            call = std::regex_replace(std::regex_replace(calls.at("Show or hide the indicator of an object"), std::regex("\\$object"),
                                                         m[2].str()),
                                      std::regex("\\$"), m[1].str() == "show" ? "true" : "false");
        expected.push_back(label + ": " + call);
    }
    ASSERT_FALSE(actual.empty());
    ExpectSame(expected, actual, "E's component calls");
}

// The steps the tables mark as handing a hooked slot to their node (a target
// "(hooked)" in a step table, "after the hook step of O23's slot" in a flow)
// are those whose node or call takes a hooked slot, and no other is.
TEST(GraphEFlowTest, TheStepsThatMoveHooksAreThoseTheTablesMark)
{
    const std::string text = FlowText::Read("GraphESteps.txt") + FlowText::Read("GraphEFlows.txt");
    const Words marked = FlowText::Marked(text, {std::regex("\\| (E[0-9]+) \\|[^\\n]*?(O[0-9]+) \\(hooked"),
                                                 std::regex("(E[0-9]+) [^;.\\n]*?\\((?:after|with) the hook step of (O[0-9]+)")});
    ASSERT_FALSE(marked.empty());
    ExpectSame(marked, Sorted(Read("HookedFeeds", kGraph)), "E's steps on hooked slots");
}
} // namespace
