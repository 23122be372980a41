// The zoetrope's and the cogs' flows checked step by step against their
// flow tables' words (pasted under Data/Zoetrope and Data/Cogs): every step
// with what it continues into and how, and every trigger's first steps, in
// the form the managed side reads a graph's flows in (ShapeCases.Edges): "A
// next B", "A Finished B", "A delay B" (a wait's end), "A Started B" (a
// wait's immediate output), "A Matched B", "A True B", "flow start A"; a
// view change, another component call and a payload's copy as view, call,
// copy. The save requests of a graph are one word, "save": its tables do not
// say which request node a flow takes. With them the cogs' node presets the
// flows find their nodes by.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace ShapeCheck;
using FlowText::Phrase;

namespace
{
using Words = std::vector<std::string>;

std::function<Words(const std::smatch&)> Naming(const char* format)
{
    return [format](const std::smatch& m) { return Words{m.format(format)}; };
}

// The graph's edges with each save request as "save".
Words EdgesOf(const char* graph)
{
    Words edges;
    for (const std::string& edge : Read("Edges", graph))
        edges.push_back(std::regex_replace(edge, std::regex("\\bsave Z[0-9]+\\b"), "save"));
    return edges;
}

// A graph's flows read as edges: each flow's first steps, the steps each
// step continues into, and the flows a step runs on (their first steps then
// hang where the call stands, and such a flow starts on no trigger).
class Edges
{
public:
    // `parent` is "" for the start of `flow`, else "A how".
    void Add(const std::string& parent, const std::string& step)
    {
        if (step.compare(0, 5, "flow:") == 0)
        {
            calls.push_back({parent.empty() ? flow + " start" : parent, step.substr(5)});
            return;
        }
        if (parent.empty())
            firsts[flow].push_back(step);
        else
            edges.push_back(parent + " " + step);
    }

    void AddAll(const std::string& parent, const Words& steps)
    {
        for (const std::string& step : steps)
            Add(parent, step);
    }

    Words Result() const
    {
        Words out = edges;
        std::set<std::string> called;
        for (const auto& call : calls)
        {
            called.insert(call.second);
            const auto found = firsts.find(call.second);
            if (found == firsts.end() || found->second.empty())
            {
                ADD_FAILURE() << "the flow " << call.second << " is run but not given";
                continue;
            }
            for (const std::string& first : found->second)
                out.push_back(call.first + " " + first);
        }
        for (const auto& entry : firsts)
            if (called.count(entry.first) == 0)
                for (const std::string& first : entry.second)
                    out.push_back(entry.first + " start " + first);
        return out;
    }

    std::string flow;

private:
    Words edges;
    std::map<std::string, Words> firsts;
    std::vector<std::pair<std::string, std::string>> calls;
};

// The zoetrope's words for its steps: a node by the label its tables give in
// parentheses ("(anim Z3)"), a wait by its running flag, a message by its
// name, the other flows it runs by their names.
const std::vector<Phrase>& ZoetropeWords()
{
    static const std::vector<Phrase> words = {
        {std::regex("\\((anim|state|reg|vis|rvis|match|remove|message|source|viewpoint|vpdisable|stopanim|emitter|branch|setbool|"
                    "goggles|loop) (Z[0-9]+)[,)]"),
         Naming("$1 $2")},
        {std::regex("then match (Z[0-9]+)"), Naming("match $1")},
        {std::regex("message name (Z[0-9]+)(?: after [0-9.]+ s \\(message Z[0-9]+\\))?"), Naming("message $1")},
        {std::regex("[Cc]heckpoint (Z[0-9]+)"), Naming("checkpoint $1")},
        {std::regex("[Rr]equest a save"), Naming("save")},
        {std::regex("\\(`DelayRunning([0-9])`\\)"), Naming("delay Z$1")},
        {std::regex("[Tt]ransition [0-9]|[Gg]o to view"), Naming("view")},
        {std::regex("[Gg]oggles off|`(?:InventoryReceiver::RaiseTriggered|AudioVolumeFader::FadeTo)`|[Oo]pen overlay text [0-9]"),
         Naming("call")},
        {std::regex("Raise `GraphEvent`"), Naming("raise GraphEvent")},
        {std::regex("[Ss]tore the dropped object"), Naming("copy")},
        {std::regex("[Ss]top loop (Z[0-9]+)"), Naming("loop $1")},
        {std::regex("drum-sound test"), Naming("flow:drum sound test")},
        {std::regex("run the ([a-z]+) flow"), Naming("flow:$1")},
    };
    return words;
}

// The zoetrope's flow tables read item by item. A flow's numbered steps hang
// where the flow stands: at its start, after a wait ("After the wait:"), on
// a clip's end (a step ending "On `Finished`:"), on a wait's immediate
// output ("at once, from the delay node's immediate output:"), on a match
// ("When `Matched` is true:"), on a test's other output ("If F is false,
// end"), or under a test whose steps are indented below it.
class ZoetropeReader
{
public:
    void Heading(const std::string& name)
    {
        base = name;
        edges.flow = name;
        Restart();
    }

    void Off()
    {
        base.clear();
    }

    bool On() const
    {
        return !base.empty();
    }

    // A bullet of the receivers' flows ("- `ItemDropped`: ...").
    void Bullet(const std::string& event, const std::string& text)
    {
        const std::map<std::string, std::string> names = {
            {"ItemDropped", " dropped"}, {"ItemDroppedAlt", " dropped alt"}, {"Received", " received"}, {"Triggered", " triggered"}};
        edges.flow = base + names.at(event);
        Restart();
        Item(0, text);
    }

    void Item(size_t indent, std::string text)
    {
        while (!nested.empty() && indent <= nested.back().indent)
        {
            parent = nested.back().outer;
            nested.pop_back();
        }
        std::smatch m;
        if (std::regex_search(text, m, std::regex("^(First|Second) handler: ")))
        {
            edges.flow = base + (m[1] == "First" ? " 1" : " 2");
            Restart();
            text = m.suffix();
        }
        if (std::regex_search(text, m, std::regex("^After the wait[:,] ")))
        {
            parent = lastDelay + " delay";
            text = m.suffix();
        }
        if (std::regex_search(text, m, std::regex("^by `\\w+` \\((branch Z[0-9]+)\\) and the goggles:$")))
        {
            Add(m[1]);
            choice = m[1];
            return;
        }
        if (std::regex_search(text, m, std::regex("^If `\\w+` is (true|false),? end \\((branch Z[0-9]+)\\)")) ||
            std::regex_search(text, m, std::regex("^If `\\w+` is (true|false) \\((branch Z[0-9]+)\\): (.*?),? and end")))
        {
            const std::string branch = m[2];
            Add(branch);
            const bool onTrue = m[1] == "true";
            if (m.size() > 3 && m[3].matched)
                edges.AddAll(branch + (onTrue ? " True" : " False"), Steps(m[3]));
            parent = branch + (onTrue ? " False" : " True");
            return;
        }
        if (std::regex_search(text, m, std::regex("^If `\\w+` is (true|false) \\((branch Z[0-9]+)\\):$")))
        {
            const std::string branch = m[2];
            Add(branch);
            const bool onTrue = m[1] == "true";
            otherwise = branch + (onTrue ? " False" : " True");
            nested.push_back({indent, parent});
            parent = branch + (onTrue ? " True" : " False");
            return;
        }
        if (std::regex_search(text, m, std::regex("^Otherwise[^:]*: (.*)")))
        {
            edges.AddAll(otherwise, Steps(m[1]));
            return;
        }
        if (std::regex_search(text, m, std::regex("^If `\\w+` \\((branch Z[0-9]+)\\) and `\\w+` \\((branch Z[0-9]+)\\): (.*?)\\. Otherwise: (.*)")))
        {
            const std::string first = m[1], second = m[2];
            Add(first);
            edges.Add(first + " True", second);
            edges.AddAll(second + " True", Steps(m[3]));
            edges.AddAll(first + " False", Steps(m[4]));
            edges.AddAll(second + " False", Steps(m[4]));
            return;
        }
        const Words steps = Steps(text);
        std::string lastAnim, lastMatch;
        for (const std::string& step : steps)
        {
            Add(step);
            if (step.compare(0, 6, "delay ") == 0)
                lastDelay = step;
            else if (step.compare(0, 5, "anim ") == 0)
                lastAnim = step;
            else if (step.compare(0, 6, "match ") == 0)
                lastMatch = step;
        }
        if (std::regex_search(text, std::regex("at once, from the delay node's immediate output:$")))
            parent = lastDelay + " Started";
        else if (std::regex_search(text, std::regex("On `Finished`(?: of anim Z[0-9]+)?:$")))
            parent = lastAnim + " Finished";
        else if (std::regex_search(text, std::regex("When `Matched` is true:$")))
            parent = lastMatch + " Matched";
    }

    // A row of the hint view's choice: the flag's value, the goggles' state
    // (the goggles node named on the row of its first state), the steps.
    void Choice(const std::string& flag, const std::string& goggles, const std::string& cell)
    {
        std::smatch m;
        const std::string socket = choice + (flag == "true" ? " True" : " False");
        if (std::regex_search(goggles, m, std::regex("\\((goggles Z[0-9]+)\\)")))
        {
            edges.Add(socket, m[1]);
            gogglesNode[socket] = m[1];
        }
        const std::string state = goggles.compare(0, 2, "on") == 0 ? " On" : " Off";
        // The cell's first step on the goggles' output; the rest after it.
        const Words steps = Steps(cell);
        if (steps.empty())
            return;
        edges.Add(gogglesNode[socket] + state, steps[0]);
        for (size_t i = 1; i < steps.size(); ++i)
            edges.Add(steps[0] + " next", steps[i]);
    }

    // A flow given in one sentence: "The drum-sound test: if F is false
    // (branch Z11), play ...".
    void Sentence(const std::string& name, const std::string& value, const std::string& branch, const std::string& steps)
    {
        edges.flow = name;
        Restart();
        Add(branch);
        edges.AddAll(branch + (value == "false" ? " False" : " True"), Steps(steps));
    }

    // A flow of a table row, its numbered steps in one cell.
    void Row(const std::string& name, const std::string& cell)
    {
        edges.flow = name;
        Restart();
        const std::regex item("(?:^| )[0-9]+\\. ");
        std::sregex_token_iterator it(cell.begin(), cell.end(), item, -1), end;
        for (; it != end; ++it)
            if (!it->str().empty())
                Item(0, *it);
    }

    Edges edges;
    std::string base;

private:
    struct Nest
    {
        size_t indent;
        std::string outer;
    };

    void Restart()
    {
        parent.clear();
        nested.clear();
    }

    void Add(const std::string& step)
    {
        edges.Add(parent, step);
    }

    static Words Steps(const std::string& text)
    {
        return FlowText::Scan(text, ZoetropeWords());
    }

    std::string parent, lastDelay, otherwise, choice;
    std::map<std::string, std::string> gogglesNode;
    std::vector<Nest> nested;
};

Words ZoetropeFlows()
{
    ZoetropeReader reader;
    for (const char* file : {"Zoetrope/Entries.txt", "Zoetrope/Triggers.txt", "Zoetrope/Mechanism.txt"})
    {
        const std::string text = FlowText::Read(file);
        const size_t from = text.find("**Algorithms**");
        EXPECT_NE(std::string::npos, from) << file << " has no flows";
        if (from == std::string::npos)
            continue;
        for (const std::string& line : FlowText::Lines(text.substr(from)))
        {
            std::smatch m;
            if (std::regex_search(line, m, std::regex("^Flow ([A-Z]), ")))
            {
                if (m[1] == "D")
                    reader.Off();
                else
                    reader.Heading(m[1]);
            }
            else if (std::regex_search(line, m, std::regex("^([A-Z][a-z0-9]*(?:-[A-Za-z0-9]+)?) flows?[,:( ]")))
            {
                std::string name = m[1];
                std::replace(name.begin(), name.end(), '-', ' ');
                name[0] = static_cast<char>(std::tolower(name[0]));
                reader.Heading(name);
            }
            else if (line.rfind("Course of the puzzle", 0) == 0 || line.rfind("Checkpoints of the graph", 0) == 0)
                reader.Off();
            else if (std::regex_search(line, m, std::regex("^The ([a-z]+)-([a-z]+ test): if `\\w+` is (true|false) \\((branch Z[0-9]+)\\), (.*)")))
                reader.Sentence(m[1].str() + " " + m[2].str(), m[3], m[4], m[5]);
            else if (!reader.On())
                continue;
            else if (std::regex_search(line, m, std::regex("^- `(\\w+)`: (.*)")))
                reader.Bullet(m[1], m[2]);
            else if (std::regex_search(line, m, std::regex("^( *)[0-9]+\\. (.*)")))
                reader.Item(m[1].length(), m[2]);
            else if (std::regex_search(line, m, std::regex("^\\| (shell item [0-9]) `Triggered` \\| (.*) \\|$")))
                reader.Row(m[1], m[2]);
            else if (std::regex_search(line, m, std::regex("^\\| (true|false) \\| ([^|]+) \\| (.*) \\|$")))
                reader.Choice(m[1], m[2], m[3]);
        }
    }
    return reader.edges.Result();
}

TEST(OuterShellFlowTest, TheZoetropesFlowsHoldTogetherAsItsTablesSay)
{
    ExpectSame(Sorted(ZoetropeFlows()), Sorted(EdgesOf("OuterShell_Zoetrope")), "the zoetrope's flows");
}

std::string Joined(const Words& words)
{
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : ", ") + word;
    return joined;
}

// The cogs' nodes as their node tables give them, found by what a flow's
// words say of them ("state 0 on cog socket 1" is node 24). Nodes the
// tables tell apart by nothing a flow says (the four removals of the loose
// cog, two visibility nodes of one object, waits of one length) are one
// node, the first of them; the save requests are "save".
class CogsNodes
{
public:
    CogsNodes()
    {
        const std::string text = FlowText::Read("Cogs/Bindings.txt");
        for (const Words& row : FlowText::Table(text, "| node | targets | clip | speed | wrap mode | stop-others | lock-input |"))
        {
            Add("anim|" + row.at(2) + "|" + row.at(1) + (row.at(3)[0] == '-' ? "|back" : "|on"), row.at(0));
            targets.insert(row.at(1));
            anims.insert("node " + row.at(0));
        }
        for (const Words& row : FlowText::Table(text, "| node | targets, in array order | state value |"))
            Add("state|" + row.at(2) + "|" + row.at(1), row.at(0));
        for (const Words& row : FlowText::Table(text, "| node | targets, in array order |"))
            Add("vis|" + Joined(Sorted(FlowText::Objects(row.at(1)))), row.at(0));
        for (const Words& row : FlowText::Table(text, "| node | duration | wait |"))
        {
            Add("wait|" + FlowText::Number(row.at(1)), row.at(0));
            waits.insert("node " + row.at(0));
        }
        for (const Words& row : FlowText::Table(text, "| node | drop target | expected object | expected label |"))
            Add("match|" + row.at(1), row.at(0));
        const auto each = [&text](const char* line, const char* item, const std::function<void(const std::smatch&)>& take) {
            const std::string said = Said(text, line);
            const std::regex pattern(item);
            for (std::sregex_iterator it(said.begin(), said.end(), pattern), end; it != end; ++it)
                take(*it);
        };
        each("- `RemoveItemNode`", "((?:[0-9]+, )*[0-9]+) (item [A-F]|loose cog)", [this](const std::smatch& m) {
            for (const std::string& node : Split(std::regex_replace(m[1].str(), std::regex(", "), "|")))
                Add("remove|" + m[2].str(), node);
        });
        each("- `PickUpItemNode`", "`PickUpItemNode` ([0-9]+) to ([0-9]+)", [this](const std::smatch& m) {
            for (int n = std::stoi(m[1]); n <= std::stoi(m[2]); ++n)
                Add("pick up|" + std::to_string(n - std::stoi(m[1]) + 1), std::to_string(n));
        });
        each("- `SetItemRegisteredNode`", "([0-9]+) ([a-zA-Z0-9 ]+?), (true|false)",
             [this](const std::smatch& m) { Add("registered|" + m[3].str() + "|" + m[2].str(), m[1]); });
        each("- `ViewPointCallNode`", "([0-9]+) view points? ([A-Z0-9, ]+[A-Z0-9])",
             [this](const std::smatch& m) { Add("re-activate|" + m[2].str(), m[1]); });
        each("- `ViewPointDisableNode`", "([0-9]+) view points? ([A-Z0-9, ]+[A-Z0-9])",
             [this](const std::smatch& m) { Add("disable|" + m[2].str(), m[1]); });
        each("- `CheckpointNode`", "([0-9]+) (?:checkpoint )?name ([0-9]+)",
             [this](const std::smatch& m) { Add("checkpoint|" + m[2].str(), m[1]); });
        each("- `SetBoolNode`", "([0-9]+)(?: and ([0-9]+))? `(\\w+)`", [this](const std::smatch& m) {
            Add("set|" + m[3].str(), m[1]);
            if (m[2].matched)
                Add("set|" + m[3].str(), m[2]);
        });
        each("- `BoolBranchNode`", "([0-9]+) `(\\w+)`", [this](const std::smatch& m) { Add("test|" + m[2].str(), m[1]); });
        each("- `CompareIntNode`", "`CompareIntNode` ([0-9]+): [^;]*against (?:the preset )?([0-9]+)",
             [this](const std::smatch& m) { Add("equals|" + m[2].str(), m[1]); });
        each("- `DelayedCallNode`", "([0-9]+) hint name ([0-9]+)", [this](const std::smatch& m) { Add("hint|" + m[2].str(), m[1]); });
        each("- `FadeNode`", "`FadeNode` ([0-9]+) and ([0-9]+)", [this](const std::smatch& m) {
            Add("fade|FadeTo", m[1]);
            Add("fade|FadeBack", m[2]);
        });
        each("- `AudioSourceControlNode`", "([0-9]+) and ([0-9]+) the ([a-z ]+)'s two source fields", [this](const std::smatch& m) {
            Add("audio|" + m[3].str(), m[1]);
            Add("audio|" + m[3].str(), m[2]);
        });
        each("- `PuzzleItemCallNode`", "`(PuzzleItemCallNode)` ([0-9]+)", [this](const std::smatch& m) { Add(m[1], m[2]); });
        each("- `SceneAnimationCallNode`", "`(SceneAnimationCallNode)` ([0-9]+)", [this](const std::smatch& m) { Add(m[1], m[2]); });
        for (const Words& row : FlowText::Table(text, "| class | count | numbers |"))
            if (row.at(0) == "`RequestSaveNode`")
                for (const std::string& run : Split(std::regex_replace(row.at(2), std::regex(", "), "|")))
                {
                    const size_t to = run.find(" to ");
                    const int first = std::stoi(run), last = to == std::string::npos ? first : std::stoi(run.substr(to + 4));
                    for (int n = first; n <= last; ++n)
                        saves.insert("node " + std::to_string(n));
                }
        EXPECT_FALSE(saves.empty()) << "the cogs' save requests";
    }

    // The node the words name ("state|0|cog socket 1"), failing when none.
    std::string Of(const std::string& key) const
    {
        const auto found = byKey.find(key);
        if (found != byKey.end())
            return found->second;
        ADD_FAILURE() << "no node of the cogs' tables is " << key;
        return "?" + key;
    }

    // A node of the graph as the flows' words name it.
    std::string Named(const std::string& node) const
    {
        if (saves.count(node))
            return "save";
        const auto found = same.find(node);
        return found == same.end() ? node : found->second;
    }

    std::set<std::string> targets, anims, waits;

private:
    static std::string Said(const std::string& text, const std::string& line)
    {
        const size_t at = text.find(line);
        EXPECT_NE(std::string::npos, at) << line;
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    }

    void Add(const std::string& key, const std::string& number)
    {
        const std::string node = "node " + number;
        const auto found = byKey.find(key);
        if (found == byKey.end())
            byKey[key] = node;
        else
            same[node] = found->second;
    }

    std::map<std::string, std::string> byKey, same;
    std::set<std::string> saves;
};

// The cogs' flow tables read as chains: each sentence's steps in order, hung
// where the chain stands (at its start, after a wait, on a clip's end "when
// it finishes", on a fade's end, on the hint message's Out, on a test's or
// comparison's output).
class CogsReader
{
public:
    explicit CogsReader(const CogsNodes& nodes) : nodes(nodes), words(Vocabulary()) {}

    void Flow(const std::string& name)
    {
        edges.flow = name;
        parent.clear();
        firstWait.clear();
        hasWaited = false;
    }

    // The steps of the text, hung from `from` ("" the flow's start).
    void Chain(const std::string& text, const std::string& from)
    {
        parent = from;
        Chain(text);
    }

    // The steps of the text, hung where the chain stands.
    void Chain(const std::string& text)
    {
        for (const std::string& word : FlowText::Scan(text, words))
        {
            if (word[0] == '@')
            {
                Mark(word.substr(1));
                continue;
            }
            edges.Add(parent, word);
            if (nodes.anims.count(word))
                lastAnim = word;
            if (word.compare(0, 5, "flow:") == 0)
                continue;
            if (nodes.waits.count(word))
            {
                if (!hasWaited)
                    firstWait = parent;
                hasWaited = true;
                parent = word + " delay";
            }
        }
    }

    Edges edges;
    // Which of the seated cogs' pick-up nodes a chain takes.
    std::string pickUp;

private:
    void Mark(const std::string& mark)
    {
        std::smatch m;
        if (mark == "Finished")
            parent = lastAnim + " Finished";
        else if (mark == "first wait")
            parent = firstWait;
        else if (std::regex_match(mark, m, std::regex("(True|False|Equal|Started|Out|FadedTo|FadedBack|Finished) (.*)")))
            parent = m[2].str() + " " + m[1].str();
        else
            ADD_FAILURE() << "no mark " << mark;
    }

    std::vector<Phrase> Vocabulary()
    {
        std::string targets;
        std::vector<std::string> byLength(nodes.targets.begin(), nodes.targets.end());
        std::sort(byLength.begin(), byLength.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        for (const std::string& target : byLength)
            targets += (targets.empty() ? "" : "|") + target;
        const auto node = [this](const std::function<std::string(const std::smatch&)>& key) {
            return [this, key](const std::smatch& m) { return Words{nodes.Named(nodes.Of(key(m)))}; };
        };
        const auto word = [](const char* said) { return [said](const std::smatch&) { return Words{said}; }; };
        return {
            // Words that name no step.
            {std::regex("service show the message|`Out` has no continuation|stops the bell unit's clip"),
             [](const std::smatch&) { return Words{}; }},
            {std::regex("(?:[Pp]lay )?(?:the )?(clip [0-9]+|press clip) (?:plays )?on (?:the )?(" + targets + ")( backwards)?"),
             [this](const std::smatch& m) {
                 const std::string anim =
                     nodes.Named(nodes.Of("anim|" + m[1].str() + "|" + m[2].str() + (m[3].matched ? "|back" : "|on")));
                 (m[3].matched ? lastBackward : lastForward) = anim;
                 return Words{anim};
             }},
            {std::regex("[Ss]tate ([02]) on (?:these [a-z]+ objects, in this order: )?(.*?)(?=;|\\.(?: |$)| \\(|$)"),
             node([](const std::smatch& m) { return "state|" + m[1].str() + "|" + Joined(FlowText::Objects(m[2])); })},
            {std::regex("(?:^|[^a-z])(?:[Ss]how|[Hh]ide) (?:the )?([a-zA-Z0-9 -]+?)(?=;|,|\\.| \\(|$| then)"),
             node([](const std::smatch& m) { return "vis|" + Joined(Sorted(FlowText::Objects(m[1]))); })},
            {std::regex("[Rr]emove (?:the )?(loose cog|item [A-F])"), node([](const std::smatch& m) { return "remove|" + m[1].str(); })},
            {std::regex("[Cc]heckpoint with checkpoint name ([0-9]+)"),
             node([](const std::smatch& m) { return "checkpoint|" + m[1].str(); })},
            {std::regex("[Rr]equest a save"), word("save")},
            {std::regex("[Ww]ait ([0-9.]+) s\\b"), node([](const std::smatch& m) { return "wait|" + FlowText::Number(m[1]); })},
            {std::regex("starts a wait node with duration ([0-9.]+) and continues on that node's started output"),
             [this](const std::smatch& m) {
                 const std::string wait = nodes.Named(nodes.Of("wait|" + FlowText::Number(m[1])));
                 return Words{wait, "@Started " + wait};
             }},
            {std::regex("`ViewManager::(?:TransitionToView|GoToView|GoToViewQuiet)`"), word("view")},
            {std::regex("([Rr]e-activate|[Dd]isable) view points? ([A-Z0-9, ]+[A-Z0-9])"), node([](const std::smatch& m) {
                 return (std::tolower(m[1].str()[0]) == 'r' ? "re-activate|" : "disable|") + m[2].str();
             })},
            {std::regex("on flag := (?:true|false)|[Ss]et the on flag of|[Ss]et its linked component|is linked to drive link [0-9]|"
                        "[Ss]et the bool of|`InventoryManager::ExamineItem`|[Rr]egister mover [0-9]|mover [0-9] is unregistered"),
             word("call")},
            {std::regex("After the (?:first )?wait has started, (mover [0-9] is unregistered)"),
             [](const std::smatch&) { return Words{"@first wait", "call"}; }},
            {std::regex("registered (true|false) on (?:the )?([a-zA-Z0-9 ]+?)(?=;|\\.|,|$)"),
             node([](const std::smatch& m) { return "registered|" + m[1].str() + "|" + m[2].str(); })},
            {std::regex("`(\\w+)` := (?:true|false)"), node([](const std::smatch& m) { return "set|" + m[1].str(); })},
            {std::regex("[Ww]hen `(\\w+)` is (true|false):"), [this](const std::smatch& m) {
                 const std::string test = nodes.Named(nodes.Of("test|" + m[1].str()));
                 return Words{test, std::string(m[2] == "true" ? "@True " : "@False ") + test};
             }},
            {std::regex("^`(\\w+)` (true|false): "), [this](const std::smatch& m) {
                 return Words{std::string(m[2] == "true" ? "@True " : "@False ") + nodes.Named(nodes.Of("test|" + m[1].str()))};
             }},
            {std::regex("tests? `(\\w+)`"), [this](const std::smatch& m) {
                 lastTest = nodes.Named(nodes.Of("test|" + m[1].str()));
                 return Words{lastTest};
             }},
            {std::regex("(?:^|\\. )(True|False): |[Ww]hen it is (true|false):"), [this](const std::smatch& m) {
                 const std::string socket = m[1].matched ? m[1].str() : m[2] == "true" ? "True" : "False";
                 return Words{"@" + socket + " " + lastTest};
             }},
            {std::regex("when n equals ([0-9]+)"), [this](const std::smatch& m) {
                 const std::string compare = nodes.Named(nodes.Of("equals|" + m[1].str()));
                 return Words{compare, "@Equal " + compare};
             }},
            {std::regex("[Ww]hen the (backward|forward) clip finishes"), [this](const std::smatch& m) {
                 return Words{"@Finished " + (m[1] == "backward" ? lastBackward : lastForward)};
             }},
            {std::regex("[Ww]hen (?:it|that|the [a-z -]+'s clip) finishes"), word("@Finished")},
            {std::regex("[Ww]hen faded back"), [this](const std::smatch&) { return Words{"@FadedBack " + nodes.Named(nodes.Of("fade|FadeBack"))}; }},
            {std::regex("[Ww]hen faded"), [this](const std::smatch&) { return Words{"@FadedTo " + nodes.Named(nodes.Of("fade|FadeTo"))}; }},
            {std::regex("`FadeNode` (FadeTo|FadeBack)"), node([](const std::smatch& m) { return "fade|" + m[1].str(); })},
            {std::regex("when the node raises `Out`"), [this](const std::smatch&) { return Words{"@Out " + lastHint}; }},
            {std::regex("`DelayedCallNode` Execute\\(hint name ([0-9]+)"), [this](const std::smatch& m) {
                 lastHint = nodes.Named(nodes.Of("hint|" + m[1].str()));
                 return Words{lastHint};
             }},
            {std::regex("`(SceneAnimationCallNode|PuzzleItemCallNode)` Execute"), node([](const std::smatch& m) { return m[1].str(); })},
            {std::regex("`PickUpItemNode` Execute"), [this](const std::smatch&) { return Words{nodes.Named(nodes.Of("pick up|" + pickUp))}; }},
            {std::regex("(?:play|stop) the audio of the (bell unit|cog panel)|stop the (cog panel|bell unit)'s audio"),
             node([](const std::smatch& m) { return "audio|" + (m[1].matched ? m[1].str() : m[2].str()); })},
            {std::regex("stores n|copies the dropped object"), word("copy")},
            {std::regex("raises `GraphEvent`"), word("raise GraphEvent")},
            {std::regex("then the ([a-z]+) chain below"), [](const std::smatch& m) { return Words{"flow:" + m[1].str()}; }},
        };
    }

    const CogsNodes& nodes;
    std::vector<Phrase> words;
    std::string parent, firstWait, lastAnim, lastTest, lastHint, lastBackward, lastForward;
    bool hasWaited = false;
};

// The numbered steps under a heading line of the text, without their numbers.
Words Items(const std::string& text, const std::string& heading)
{
    Words items;
    const Words lines = FlowText::Lines(text);
    const auto at = std::find_if(lines.begin(), lines.end(), [&heading](const std::string& line) { return line.rfind(heading, 0) == 0; });
    EXPECT_TRUE(at != lines.end()) << "no flow under " << heading;
    if (at == lines.end())
        return items;
    std::smatch m;
    for (auto line = at + 1; line != lines.end() && std::regex_match(*line, m, std::regex(" *[0-9]+\\. (.*)")); ++line)
        items.push_back(m[1]);
    EXPECT_FALSE(items.empty()) << "no steps under " << heading;
    return items;
}

// The drop targets' flows: the copy and the match of the drop step, each
// target's success chain on its match, receiver C's hint chain on its
// partly matched output; the cogs taken back.
void CogsDrops(const CogsNodes& nodes, CogsReader& reader)
{
    const std::string text = FlowText::Read("Cogs/Drops.txt");
    const Words drop = Items(text, "Drop step, the same for all ten drop targets:");
    ASSERT_EQ(5u, drop.size());
    EXPECT_NE(std::string::npos, drop[1].find("`MatchComponentNode`")) << drop[1];
    std::map<std::string, std::string> chains;
    for (const Words& row : FlowText::Table(text, "| drop target | accepts | success chain |"))
    {
        std::string chain = row.at(2);
        std::smatch m;
        if (std::regex_match(chain, m, std::regex("as socket ([0-9]), with (cog socket [0-9]) and (seated cog [0-9])")))
        {
            const std::string first = m[1], socket = m[2], cog = m[3];
            chain = chains.at("cog socket " + first);
            chain = std::regex_replace(chain, std::regex("cog socket " + first), socket);
            chain = std::regex_replace(chain, std::regex("seated cog " + first), cog);
        }
        chains[row.at(0)] = chain;
        const std::string match = nodes.Named(nodes.Of("match|" + row.at(0)));
        reader.Flow(row.at(0) + " dropped");
        reader.Chain(drop[0]);
        reader.edges.Add("", match);
        reader.Chain(chain, match + " Matched");
        reader.Flow(row.at(0) + " dropped alt");
        reader.Chain(drop[3]);
    }
    std::smatch hint;
    ASSERT_TRUE(std::regex_search(drop[4], hint, std::regex("^Receiver ([A-F]) only: .*?the hint chain runs: (.*)"))) << drop[4];
    reader.Flow("receiver " + hint[1].str() + " dropped");
    reader.Chain(hint[2], nodes.Named(nodes.Of("match|receiver " + hint[1].str())) + " PartlyMatched");

    std::smatch cogs;
    ASSERT_TRUE(std::regex_search(text, cogs, std::regex("\\nTaking a cog back \\(seated cog k, k = ([0-9]) to ([0-9])\\):")));
    const Words back = Items(text, "Taking a cog back");
    for (int k = std::stoi(cogs[1]); k <= std::stoi(cogs[2]); ++k)
    {
        reader.Flow("seated cog " + std::to_string(k));
        reader.pickUp = std::to_string(k);
        for (const std::string& item : back)
            reader.Chain(std::regex_replace(item, std::regex("\\bk\\b"), std::to_string(k)));
    }
}

// The lever, the movers and their finale, the puzzle items' triggers, the
// receptacles' pair test and hint.
void CogsMechanisms(const CogsNodes& nodes, CogsReader& reader)
{
    const std::string text = FlowText::Read("Cogs/Mechanisms.txt");
    const auto chain = [&reader](const std::string& flow, const Words& items) {
        reader.Flow(flow);
        for (const std::string& item : items)
            reader.Chain(item);
    };
    chain("notched lever", Items(text, "Notched lever:"));
    const bool disabledFirst = text.find("In every row the mover's `AxisSlider` enabled flag is first set to false") != std::string::npos;
    EXPECT_TRUE(disabledFirst) << "the movers' first step";
    for (const Words& row : FlowText::Table(text, "| mover | chain |"))
    {
        reader.Flow(row.at(0));
        if (disabledFirst)
            reader.edges.Add("", "call");
        reader.Chain(row.at(1));
    }
    chain("finale", Items(text, "Finale chain"));
    for (const Words& row : FlowText::Table(text, "| trigger | chain |"))
    {
        std::string flow = row.at(0);
        flow = std::regex_replace(flow, std::regex(", first handler$"), " 1");
        flow = std::regex_replace(flow, std::regex(", second handler$"), " 2");
        flow = std::regex_replace(flow, std::regex("^pressure item `Triggered`$"), "pressure triggered");
        flow = std::regex_replace(flow, std::regex("^pressure item `Untriggered`$"), "pressure untriggered");
        chain(flow, {row.at(1)});
    }

    // The pair test: each receptacle's flag set, then the test of both.
    const Words pair = Items(text, "Receptacles 1 and 2, pair test");
    ASSERT_EQ(2u, pair.size());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pair[0], m,
                                  std::regex("`ItemPlaced` on receptacle ([0-9]) sets `(\\w+)` := true, `ItemRemoved` sets it false; "
                                             "receptacle ([0-9]) does the same with `(\\w+)`")))
        << pair[0];
    const std::string flags[] = {m[2], m[4]};
    for (int r : {1, 3})
        for (const char* event : {" placed", " removed"})
        {
            reader.Flow("receptacle " + m[r].str() + event);
            const std::string set = nodes.Named(nodes.Of("set|" + m[r + 1].str()));
            reader.edges.Add("", set);
            reader.edges.Add(set + " next", "flow:receptacle pair test");
        }
    ASSERT_TRUE(std::regex_search(pair[1], m, std::regex("^After each change: when both are true, (.*); otherwise (.*)\\. Either way (.*)\\.$")))
        << pair[1];
    reader.Flow("receptacle pair test");
    const std::string first = nodes.Named(nodes.Of("test|" + flags[0])), second = nodes.Named(nodes.Of("test|" + flags[1]));
    reader.edges.Add("", first);
    reader.edges.Add(first + " True", second);
    reader.Chain(m[1], second + " True");
    reader.Chain(m[2], first + " False");
    reader.Chain(m[2], second + " False");
    reader.Chain(m[3], "");
    chain("receptacle hint", Items(text, "Receptacles 1 to 5, first-placement hint"));
}

Words CogsFlows(const CogsNodes& nodes)
{
    CogsReader reader(nodes);
    CogsDrops(nodes, reader);
    CogsMechanisms(nodes, reader);
    const std::string panel = FlowText::Read("Cogs/Panel.txt");
    for (const auto& flow : std::map<std::string, std::string>{
             {"open", "Opening (open entry):"}, {"close", "Closing (close entry):"}, {"finish trigger", "Hand-over:"}})
    {
        reader.Flow(flow.first);
        for (const std::string& item : Items(panel, flow.second))
            reader.Chain(item);
    }
    return reader.edges.Result();
}

TEST(OuterShellFlowTest, TheCogsFlowsHoldTogetherAsTheirTablesSay)
{
    const CogsNodes nodes;
    Words run;
    for (const std::string& edge : Read("Edges", "OuterShell_Cogs"))
    {
        std::string named;
        std::smatch m;
        // Each step by its node as the tables tell the nodes apart.
        std::string rest = edge;
        while (std::regex_search(rest, m, std::regex("node [0-9]+")))
        {
            named += m.prefix().str() + nodes.Named(m[0]);
            rest = m.suffix();
        }
        run.push_back(named + rest);
    }
    ExpectSame(Sorted(CogsFlows(nodes)), Sorted(run), "the cogs' flows");
}

} // namespace
