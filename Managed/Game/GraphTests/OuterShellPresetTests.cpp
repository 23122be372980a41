// The outer shell's zoetrope and cogs nodes checked row by row against
// their node tables (pasted under Data/Zoetrope and Data/Cogs): what each
// node is set up with before any flow runs it. The names of clips, messages,
// checkpoints and labels are the level's data and are left out.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <regex>

using namespace ShapeCheck;

namespace
{
// The line of the text that starts with `start`.
std::string Line(const std::string& text, const std::string& start)
{
    const size_t at = text.find(start);
    EXPECT_NE(std::string::npos, at) << "no line " << start;
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

void ForEachMatch(const std::string& said, const std::string& item, const std::function<void(const std::smatch&)>& take)
{
    const std::regex pattern(item);
    for (std::sregex_iterator it(said.begin(), said.end(), pattern), end; it != end; ++it)
        take(*it);
}

// A preset line without what is the level's data: a match's label, a
// message's text, a clip, a renderer's name, a flag node's first value.
std::string Unnamed(const std::string& preset)
{
    static const std::regex data(" Name=.*| Value=(true|false)| Key=.*?(?= Seconds=)| Clip=.*?(?= (?:Volume|to)=)| Components=\\[[^\\]]*\\]");
    return std::regex_replace(preset, data, "");
}

// The cogs' nodes row by row as their node tables give them: each state
// node's value and targets, each visibility, removal and view point node's
// targets, each wait's length, each registration's flag and target, each
// match's objects, each flag node's variable, each comparison's value, the
// hint messages' times, the fades, the pick-ups, the calls and the sources
// (the clips' are checked with the animations).
TEST(OuterShellPresetTest, TheCogsNodesHoldTheirTablesPresets)
{
    const std::string text = FlowText::Read("Cogs/Bindings.txt");
    std::map<int, std::string> expected;
    const auto to = [](const std::string& cell) { return std::regex_replace(cell, std::regex(", "), ","); };
    for (const std::vector<std::string>& row : FlowText::Table(text, "| node | targets, in array order | state value |"))
        expected[std::stoi(row.at(0))] = "State=" + row.at(2) + " to=" + to(row.at(1));
    for (const std::vector<std::string>& row : FlowText::Table(text, "| node | targets, in array order |"))
        expected[std::stoi(row.at(0))] = "to=" + to(row.at(1));
    for (const std::vector<std::string>& row : FlowText::Table(text, "| node | duration | wait |"))
        expected[std::stoi(row.at(0))] = "Seconds=" + FlowText::Number(row.at(1));
    for (const std::vector<std::string>& row : FlowText::Table(text, "| node | drop target | expected object | expected label |"))
        expected[std::stoi(row.at(0))] = "Dropped=dropped on " + row.at(1) + " Expected=" + row.at(2);
    const auto line = [&text](const std::string& start) { return Line(text, start); };
    ForEachMatch(line("- `RemoveItemNode`"), "((?:[0-9]+, )*[0-9]+) (item [A-F]|loose cog)", [&expected](const std::smatch& m) {
        for (const std::string& node : Split(std::regex_replace(m[1].str(), std::regex(", "), "|")))
            expected[std::stoi(node)] = "to=" + m[2].str();
    });
    ForEachMatch(line("- `SetItemRegisteredNode`"), "([0-9]+) ([a-zA-Z0-9 ]+?), (true|false)",
         [&expected](const std::smatch& m) { expected[std::stoi(m[1])] = "Registered=" + m[3].str() + " to=" + m[2].str(); });
    for (const char* kind : {"- `ViewPointCallNode`", "- `ViewPointDisableNode`"})
        ForEachMatch(line(kind), "([0-9]+) view points? ([A-Z0-9, ]+[A-Z0-9])", [&expected](const std::smatch& m) {
            std::string points;
            for (const std::string& point : Split(std::regex_replace(m[2].str(), std::regex(", "), "|")))
                points += (points.empty() ? "view point " : ",view point ") + point;
            expected[std::stoi(m[1])] = "to=" + points;
        });
    for (const char* kind : {"- `SetBoolNode`", "- `BoolBranchNode`"})
        ForEachMatch(line(kind), "([0-9]+)(?: and ([0-9]+))? `(\\w+)`", [&expected](const std::smatch& m) {
            expected[std::stoi(m[1])] = "Variable=" + m[3].str();
            if (m[2].matched)
                expected[std::stoi(m[2])] = "Variable=" + m[3].str();
        });
    ForEachMatch(line("- `CompareIntNode`"), "`CompareIntNode` ([0-9]+): the (notch copy) against (?:the preset )?([0-9]+)",
         [&expected](const std::smatch& m) { expected[std::stoi(m[1])] = "A=" + m[2].str() + " B=" + m[3].str(); });
    ForEachMatch(line("- `DelayedCallNode`"), "([0-9]+) hint name [0-9]+, ([0-9.]+), ([0-9]+)", [&expected](const std::smatch& m) {
        expected[std::stoi(m[1])] = "Seconds=" + FlowText::Number(m[2]) + " Mode=" + m[3].str();
    });
    ForEachMatch(line("- `FadeNode`"), "`FadeNode` ([0-9]+) and ([0-9]+): duration ([0-9.]+) s and colour red ([0-9.]+), green ([0-9.]+), blue ([0-9.]+), alpha ([0-9.]+)",
         [&expected](const std::smatch& m) {
             char colour[64];
             std::snprintf(colour, sizeof colour, "RGBA(%.3f, %.3f, %.3f, %.3f)", std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), std::stod(m[7]));
             for (int node : {std::stoi(m[1]), std::stoi(m[2])})
                 expected[node] = "Duration=" + FlowText::Number(m[3]) + " Colour=" + colour;
         });
    ForEachMatch(line("- `PickUpItemNode`"), "`PickUpItemNode` ([0-9]+) to ([0-9]+): target the ([a-z ]+), flag (true|false)", [&expected](const std::smatch& m) {
        for (int node = std::stoi(m[1]); node <= std::stoi(m[2]); ++node)
            expected[node] = "Silent=" + m[4].str() + " to=" + m[3].str();
    });
    ForEachMatch(line("- `AudioSourceControlNode`"), "([0-9]+) and ([0-9]+) the ([a-z ]+)'s two source fields", [&expected](const std::smatch& m) {
        expected[std::stoi(m[1])] = expected[std::stoi(m[2])] = "Source=" + m[3].str();
    });
    for (const char* kind : {"- `PuzzleItemCallNode`", "- `SceneAnimationCallNode`"})
        ForEachMatch(line(kind), "Node` ([0-9]+): target the ([a-z ]+)", [&expected](const std::smatch& m) { expected[std::stoi(m[1])] = "to=" + m[2].str(); });
    std::vector<std::string> want, have;
    for (const auto& node : expected)
        want.push_back("node " + std::to_string(node.first) + " " + node.second);
    for (const std::string& preset : Read("Presets", "OuterShell_Cogs"))
    {
        std::smatch m;
        if (!std::regex_match(preset, m, std::regex("node ([0-9]+) (.*)")) || expected.count(std::stoi(m[1])) == 0)
            continue;
        have.push_back(Unnamed(preset));
    }
    ExpectSame(want, have, "the cogs' node presets");
}


// "zoetrope item placed" is the flag ZoetropeItemPlaced.
std::string Flag(const std::string& words)
{
    std::string flag;
    bool start = true;
    for (char c : words)
    {
        if (c == ' ')
            start = true;
        else
        {
            flag += start ? static_cast<char>(std::toupper(c)) : c;
            start = false;
        }
    }
    return flag;
}

// "delay Z1, Z2, Z3" -> delay Z1, delay Z2, delay Z3.
std::vector<std::string> Labels(const std::string& cell)
{
    std::vector<std::string> labels;
    const std::string kind = cell.substr(0, cell.find(' '));
    static const std::regex label("Z[0-9]+");
    for (std::sregex_iterator it(cell.begin(), cell.end(), label), end; it != end; ++it)
        labels.push_back(kind + " " + it->str());
    return labels;
}

// The zoetrope's other nodes row by row as its node tables give them: the
// matches' objects, the removals', renderer switches', view points' and
// call nodes' targets, the waits' and messages' times, the looping sounds'
// volumes and loops, the sources, the emitter's clear flag and each flag
// node's flag (its animation, state, registration and visibility nodes are
// checked with their presets and input locks).
TEST(OuterShellPresetTest, TheZoetropesOtherNodesHoldTheirTablesPresets)
{
    const std::string text = FlowText::Read("Zoetrope/Bindings.txt");
    std::map<std::string, std::string> expected;
    const auto to = [](const std::string& list) {
        std::string joined;
        for (const std::string& object : FlowText::Objects(list))
            joined += (joined.empty() ? "" : ",") + object;
        return joined;
    };
    const std::string arguments = "| Node | Arguments |";
    std::smatch m;
    for (const auto& row : FlowText::Table(text, arguments, "Inventory ("))
    {
        const std::vector<std::string> nodes = Labels(row.at(0));
        if (std::regex_search(row.at(1), m, std::regex("^(item dropped on receiver Z[0-9]); expected object ([a-z0-9 ]+);")))
            expected[nodes.at(0)] = "Dropped=" + m[1].str() + " Expected=" + m[2].str();
        else if (std::regex_search(row.at(1), m, std::regex("^targets (.*)")))
        {
            const std::vector<std::string> targets = FlowText::Objects(m[1]);
            EXPECT_EQ(nodes.size(), targets.size()) << row.at(1);
            for (size_t i = 0; i < nodes.size() && i < targets.size(); ++i)
                expected[nodes[i]] = "to=" + targets[i];
        }
        else
            ADD_FAILURE() << "unread row " << row.at(0);
    }
    for (const auto& row : FlowText::Table(text, arguments, "Timing ("))
        for (const std::string& node : Labels(row.at(0)))
        {
            if (std::regex_search(row.at(1), m, std::regex("^([0-9.]+) s")))
                expected[node] = "Seconds=" + FlowText::Number(m[1]);
            else if (std::regex_search(row.at(1), m, std::regex("duration ([0-9.]+)(?: s)?, mode ([0-9]+)")))
                expected[node] = "Seconds=" + FlowText::Number(m[1]) + " Mode=" + m[2].str();
            else
                ADD_FAILURE() << "unread row " << row.at(0);
        }
    for (const auto& row : FlowText::Table(text, arguments, "Audio ("))
        for (const std::string& node : Labels(row.at(0)))
        {
            if (std::regex_search(row.at(1), m, std::regex("on the ([a-z ]+), volume ([0-9.]+), loop (true|false)")))
                expected[node] = "Volume=" + FlowText::Number(m[2]) + " Loop=" + m[3].str() + " to=" + m[1].str();
            else if (std::regex_search(row.at(1), m, std::regex("^the ([a-z ]+)'s `AudioSource`")))
                expected[node] = "Source=" + m[1].str();
            else
                ADD_FAILURE() << "unread row " << row.at(0);
        }
    for (const auto& row : FlowText::Table(text, "| Node | Targets |", "View points ("))
        for (const std::string& cell : Split(std::regex_replace(row.at(0), std::regex(", "), "|")))
            expected[cell] = "to=" + to(row.at(1));
    for (const auto& row : FlowText::Table(text, "| Node | Class | Targets |"))
        if (std::regex_search(row.at(2), m, std::regex("^([a-z ]+), with the renderer-name list")))
            for (const std::string& node : Labels(row.at(0)))
                expected[node] = "to=" + m[1].str();
    ForEachMatch(Line(text, "- stopanim Z1"), "^- (stopanim Z[0-9]+) \\(`SceneAnimationCallNode`\\): target ([a-z ]+),",
         [&expected](const std::smatch& m) { expected[m[1]] = "to=" + m[2].str(); });
    ForEachMatch(Line(text, "- emitter Z1"), "^- (emitter Z[0-9]+) \\(`ParticleEmitterControlNode`\\): target ([a-z ]+), clear (true|false)",
         [&expected](const std::smatch& m) { expected[m[1]] = "Clear=" + m[3].str() + " to=" + m[2].str(); });
    // "Branch Z1 takes zoetrope item placed; Z2 and Z7 drum running; ...".
    const std::string branches = Line(text, "- branch Z1 to Z13");
    const size_t takes = branches.find("Branch Z1 takes ");
    ASSERT_NE(std::string::npos, takes) << branches;
    std::string takers = branches.substr(takes + 7);
    takers = std::regex_replace(takers.substr(0, takers.rfind('.')), std::regex("^(Z[0-9]+) takes "), "$1 ");
    for (const std::string& part : Split(std::regex_replace(takers, std::regex("; "), "|")))
    {
        ASSERT_TRUE(std::regex_match(part, m, std::regex("((?:Z[0-9]+(?:, | and )?)+) ([a-z0-9 ]+)"))) << part;
        for (const std::string& node : Labels("branch " + m[1].str()))
            expected[node] = "Variable=" + Flag(m[2]);
    }
    // "one per flag, in flag order as listed above (zoetrope item placed, ...)".
    const std::string setters = Line(text, "- setbool Z1 to Z8");
    ASSERT_TRUE(std::regex_search(setters, m, std::regex("in flag order as listed above \\((.*)\\)"))) << setters;
    int n = 0;
    for (const std::string& flag : FlowText::Objects(m[1]))
        expected["setbool Z" + std::to_string(++n)] = "Variable=" + Flag(flag);

    std::vector<std::string> want, have;
    for (const auto& node : expected)
        want.push_back(node.first + " " + node.second);
    for (const std::string& preset : Read("Presets", "OuterShell_Zoetrope"))
    {
        const size_t space = preset.find(' ', preset.find(' ') + 1);
        if (expected.count(preset.substr(0, space)))
            have.push_back(Unnamed(preset));
    }
    std::sort(have.begin(), have.end());
    ExpectSame(want, have, "the zoetrope's other node presets");
}
} // namespace
