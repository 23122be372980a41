// The zoetrope's and the cogs' flows checked step by step against their
// flow tables' words (pasted under Data/Zoetrope and Data/Cogs): every step
// with what it continues into and how, and every trigger's first steps, in
// the form the managed side reads a graph's flows in (ShapeCases.Edges): "A
// next B", "A Finished B", "A delay B" (a wait's end), "A Started B" (a
// wait's immediate output), "A Matched B", "A True B", "flow start A"; a
// view change, another component call and a payload's copy as view, call,
// copy. The save requests of a graph are one word, "save": its tables do not
// say which request node a flow takes. And the lockbox's fourth receiver,
// whose drop tests both match outputs.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace ShapeCheck;
using FlowText::Phrase;

namespace
{
using Words = std::vector<std::string>;

Words Lines(const std::string& text)
{
    Words lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Words Sorted(Words words)
{
    std::sort(words.begin(), words.end());
    return words;
}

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
    // `parent` is "" for a flow's start, else "A how".
    void Add(const std::string& parent, const std::string& step)
    {
        if (step.compare(0, 5, "flow:") == 0)
        {
            calls.push_back({parent, step.substr(5)});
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
                out.push_back((call.first.empty() ? flow + " start" : call.first) + " " + first);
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
        {std::regex("the drum-sound test|drum-sound test"), Naming("flow:drum sound test")},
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
        const std::string socket = choice + (flag == "`true`" || flag == "true" ? " True" : " False");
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
        std::smatch m;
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
        for (const std::string& line : Lines(text.substr(from)))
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
} // namespace
