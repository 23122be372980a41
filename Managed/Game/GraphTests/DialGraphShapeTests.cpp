// UnnamedGraphG and UnnamedGraphH checked against their graphs' tables: the
// nodes in creation order with their classes and constants, the slots in
// declaration order, the objects, the scene subscriptions in the order they
// are made, the node subscriptions, the hosts' properties, and the flows
// step by step as the graphs' text gives them (Data/DialGraphs/Flows.txt).

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

using namespace ShapeCheck;

namespace
{
std::vector<std::string> Classes(std::vector<std::pair<const char*, const char*>> rows)
{
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(std::string(row.first) + " " + LibraryClass(row.second));
    return lines;
}

// The flows as the text lists them, in the form ShapeCases.Edges gives a
// graph's: "flow start A" for a flow's first steps (numbered items under its
// title), "A next B" for a "Then", "A False B" for the items under "If it is
// false:" (and the same for true, the same object), a component call and
// the examined item's copy as call and copy. A flow whose title ends in
// "step" is entered from others ("Then the dial-hint step runs").
std::vector<std::string> DialFlows(const std::string& text)
{
    std::vector<std::string> edges;
    std::map<std::string, std::string> firstOf;
    std::vector<std::pair<std::string, std::string>> into;  // step, flow it runs
    // By indent: where an item's first step comes from ("flow start" or "G10 False").
    std::map<size_t, std::string> from;
    std::istringstream lines(text.substr(text.find("Flows of `UnnamedGraphG`")));
    static const std::regex item("^( *)[0-9]+\\. (.*)$");
    static const std::regex token("\\*\\*([^*]+?)\\.?\\*\\*|(G[0-9]+)\\b|`[A-Za-z]+::[A-Za-z]+`|slot takes `ExaminedItem`|"
                                  "Then the ([a-z-]+ step) runs|If they are the same object, |if true, |"
                                  "If it is false:|If that is true:");
    std::string flow;
    std::string last;
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch m;
        if (!std::regex_match(line, m, item))
            continue;
        const size_t indent = m[1].length();
        const std::string body = FlowText::WithoutAsides(m[2]);
        std::string link = indent == 0 ? "" : from[indent];
        std::string previous = last;
        last.clear();
        for (std::sregex_iterator it(body.begin(), body.end(), token), end; it != end; ++it)
        {
            const std::smatch& t = *it;
            const std::string word = t[0];
            std::string step;
            if (t[1].matched)
            {
                flow = t[1];
                from[3] = flow.size() > 5 && flow.compare(flow.size() - 5, 5, " step") == 0 ? "" : flow + " start";
                link = from[3];
                continue;
            }
            if (t[3].matched)
            {
                into.emplace_back(last, t[3]);
                continue;
            }
            if (word == "If they are the same object, ")
            {
                link = previous + " Same";
                continue;
            }
            if (word == "if true, ")
            {
                link = last + " True";
                continue;
            }
            if (word == "If it is false:" || word == "If that is true:")
            {
                from[indent + 3] = last + (word == "If it is false:" ? " False" : " True");
                continue;
            }
            step = t[2].matched ? t[2].str() : word.find("ExaminedItem") != std::string::npos ? "copy" : "call";
            if (step == last)
                continue;
            if (last.empty() && link.empty() && firstOf.count(flow) == 0)
                firstOf[flow] = step;
            if (!link.empty())
                edges.push_back(link + " " + step);
            else if (!last.empty())
                edges.push_back(last + " next " + step);
            if (firstOf.count(flow) == 0)
                firstOf[flow] = step;
            link.clear();
            last = step;
        }
    }
    for (const auto& run : into)
    {
        std::string title = run.second;
        title[0] = static_cast<char>(std::toupper(title[0]));
        edges.push_back(run.first + " next " + firstOf[title]);
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

// H's flows: each write by itself, as the handlers' table gives them ("writes M2 (H1)").
std::vector<std::string> WritesOfH(const std::string& text)
{
    std::vector<std::string> edges;
    static const std::regex write("writes M[0-9] \\((H[0-9]+)\\) \\|$");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch m;
        if (std::regex_search(line, m, write))
            edges.push_back(m[1].str() + " start " + m[1].str());
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

const std::vector<std::string> kDialSubscriptions = {
    "O67 PuzzleItemAngleDial EnteredTarget*", "O67 PuzzleItemAngleDial EnteredSecondTarget*",
    "O67 PuzzleItemAngleDial LeftTarget*",    "O67 PuzzleItemAngleDial LeftSecondTarget*",
    "O67 PuzzleItem Triggered",              "O67 PuzzleItem Untriggered",
    "O67 PuzzleItem Tapped"};

TEST(DialGraphShapeTest, GraphG)
{
    ExpectSame(Classes({{"G1", "SetComponentValueNode"}, {"G2", "CycleValueNode"}, {"G3", "SetComponentValueNode"},
                        {"G4", "DelayedCallNode"}, {"G5", "SetComponentValueNode"}, {"G6", "BoolBranchNode"},
                        {"G7", "CompareGameObjectsNode"}, {"G8", "SetBoolNode"}, {"G9", "CycleValueNode"},
                        {"G10", "BoolBranchNode"}, {"G11", "SetBoolNode"}, {"G12", "BoolBranchNode"},
                        {"G13", "SetOverlayNode"}, {"G14", "ClearOverlayNode"}, {"G15", "ClearOverlayNode"}}),
               Read("Nodes", "UnnamedGraphG"), "G's nodes");
    ExpectSame({"G1 Value=M2 to=O9", "G2 Values=[T35] Random=false UseSeconds=true Seconds=0 PassOn=false",
                "G3 Value=M1 to=O9", "G4 Key=T36 Seconds=0.5 Mode=0", "G5 Value=M3 to=O9", "G6 Variable=ExamineHintPending Value=false",
                "G7 A=examined item B=O9 CompareTag=false CompareName=false", "G8 Variable=ExamineHintPending Value=false",
                "G9 Values=[T37] Random=false UseSeconds=true Seconds=0 PassOn=false", "G10 Variable=DialHintDone Value=false",
                "G11 Variable=DialHintDone Value=false", "G12 Variable=ExamineHintPending Value=false", "G13 Flag=false Item=null FirstOption=true SecondOption=false Text=\"\"", "G14", "G15"},
               Read("Presets", "UnnamedGraphG"), "G's presets");
    ExpectSame({"pair O67 hooked", "pair O2 hooked", "pair O9", "argument examined item", "pair O9", "pair O2", "pair O2",
                "pair O68", "pair O68"},
               Read("Slots", "UnnamedGraphG"), "G's slots");
    ExpectSame({"O67", "O2", "O9", "O68"}, Read("Objects", "UnnamedGraphG"), "G's objects");
    std::vector<std::string> subscriptions = kDialSubscriptions;
    subscriptions.push_back("O2 InventoryManager ItemExamined*");
    subscriptions.push_back("O2 InventoryManager ExaminationEnded*");
    ExpectSame(subscriptions, Read("SceneSubscriptions", "UnnamedGraphG"), "G's scene subscriptions");
    ExpectSame({"Out of G4*"}, Read("NodeSubscriptions", "UnnamedGraphG"), "G's node subscriptions");
    // The component calls of the flows dial hint, delay done and examine, each
    // through the slot the graph's table gives it.
    std::vector<std::string> calls;
    for (const std::string& line : Read("Calls", "UnnamedGraphG"))
        calls.push_back(line.substr(line.find(" = ") + 3));
    ExpectSame({"SpinningIndicator SetShown false, O68 (slot 8)", "InventoryManager SetHudControlEnabled true, O2 (slot 6)",
                "InventoryManager SetHudControlEnabled false, O2 (slot 7)", "SpinningIndicator SetShown true, O68 (slot 9)"},
               calls, "G's component calls");
    ExpectNone(Read("Updates", "UnnamedGraphG"), "G's updates");
    ExpectNone(Read("Delays", "UnnamedGraphG"), "G's delays");
    ExpectSame({"DialHintDone", "ExamineHintPending"}, Read("HostProperties", "UnnamedGraphGComponent"), "G's host");
    ExpectSame({"DialHintDone=false", "ExamineHintPending=true"}, Read("PublicVariables", "UnnamedGraphG"),
               "G's public variables");
    ExpectSame(DialFlows(FlowText::Read("DialGraphs/Flows.txt")), Sorted(Read("Edges", "UnnamedGraphG")), "G's flows");
}

TEST(DialGraphShapeTest, GraphH)
{
    ExpectSame(Classes({{"H1", "SetComponentValueNode"}, {"H2", "SetComponentValueNode"}, {"H3", "SetComponentValueNode"}}),
               Read("Nodes", "UnnamedGraphH"), "H's nodes");
    ExpectSame({"H1 Value=M2 to=O9", "H2 Value=M1 to=O9", "H3 Value=M3 to=O9"}, Read("Presets", "UnnamedGraphH"),
               "H's presets");
    ExpectSame({"pair O67 hooked", "pair O9"}, Read("Slots", "UnnamedGraphH"), "H's slots");
    ExpectSame(kDialSubscriptions, Read("SceneSubscriptions", "UnnamedGraphH"), "H's scene subscriptions");
    ExpectNone(Read("NodeSubscriptions", "UnnamedGraphH"), "H's node subscriptions");
    ExpectNone(Read("HostProperties", "UnnamedGraphHComponent"), "H's host");
    ExpectSame(WritesOfH(FlowText::Read("DialGraphs/Flows.txt")), Sorted(Read("Edges", "UnnamedGraphH")), "H's flows");
}
} // namespace
