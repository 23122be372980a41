// UnnamedGraphF checked against the graph's tables: each flow's steps, the 119 nodes in node
// order with their classes, constants and targets, the 119 slots in the
// table's slot order (the 28 hooked ones and the 4 filled from drops), the 53
// objects, the 35 scene subscriptions and the start signal, the 61 node
// subscriptions, the updates, the delays and the host's properties.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphF";

// The graph's slot order: "S1 O11, S2 O10, ..." (0 for a slot filled from a drop).
const int kSlotObjects[119] = {11, 10, 10, 12, 12, 0,  10, 12, 7,  7,  14, 0,  15, 15, 0,  16, 17, 17, 18, 19,
                               19, 20, 0,  19, 21, 21, 21, 22, 21, 20, 23, 24, 25, 26, 6,  9,  9,  27, 29, 28,
                               29, 7,  30, 29, 63, 64, 33, 34, 34, 35, 35, 36, 37, 37, 13, 65, 38, 39, 39, 40,
                               41, 9,  5,  23, 7,  41, 44, 45, 14, 46, 45, 16, 47, 48, 49, 50, 50, 51, 52, 7,
                               24, 25, 26, 24, 25, 26, 7,  7,  7,  7,  7,  5,  24, 26, 25, 7,  7,  7,  18, 54,
                               42, 43, 31, 33, 7,  2,  7,  66, 56, 7,  17, 15, 7,  31, 7,  13, 14, 16, 20};

// The hooked slots and what each subscribes, in the order they are made.
std::vector<std::string> HookedEvents(int slot)
{
    static const std::set<int> triggered = {1, 2, 14, 18, 21, 26, 38, 44, 47, 49, 51, 53, 58, 64, 70, 71, 77};
    const std::string object = "O" + std::to_string(kSlotObjects[slot - 1]);
    if (triggered.count(slot) != 0)
        return {object + " PuzzleItemTriggeredEvent+ Triggered*"};
    if (slot == 5 || slot == 11 || slot == 16 || slot == 22)
        return {object + " InventoryDroppedOnReceiverEvent+ ItemDropped*", object + " InventoryDroppedOnReceiverEvent+ ItemDroppedAlt"};
    if (slot >= 81 && slot <= 83)
        return {object + " PuzzleItemTappedEvent+ Tapped*"};
    if (slot >= 117)
        return {object + " InventoryReceiverEvent+ Received*"};
    if (slot == 63)
        return {"O5 Goggles SwitchedOn", "O5 Goggles SwitchedOff", "O5 Goggles EntryShown*", "O5 Goggles EntryHidden*"};
    return {};
}

TEST(GraphFShapeTest, NodesInNodeOrderWithTheirClasses)
{
    const std::vector<Row> classes = {
        {"F3 F4 F7 F11 F14 F16 F18 F21 F22 F25 F28 F29 F41 F43 F45 F38 F48 F59 F64 F1 F5 F8 F12 F13 F17 F20 F23 F27 F30 F31 F32 "
         "F39 F40 F42 F47 F52",
         "SetPuzzleItemStateNode"},
        {"F35 F68", "PlayAnimationNode"},
        {"F79 F80 F81 F92 F97 F101", "PlaySceneAnimationNode"},
        {"F53-F57 F69 F70", "LoopingSoundNode"},
        {"F34 F46 F71", "DelayNode"},
        {"F49 F50 F51 F78 F117 F118 F119", "DelayedCallNode"},
        {"F9 F44", "CycleValueNode"},
        {"F33", "OverlayEventNode"},
        {"F67", "ClearOverlayNode"},
        {"F65 F66", "GogglesWatchNode"},
        {"F2 F24 F36", "PickUpItemNode"},
        {"F6 F26 F15 F19", "MatchComponentNode"},
        {"F37 F73 F74 F75", "ViewPointCallNode"},
        {"F106-F116", "SetVisibilityNode"},
        {"F82-F91 F93-F96 F98-F100 F102-F105", "RequestSaveNode"},
        {"F10 F76 F72 F77", "SetCameraControlEnabledNode"},
        {"F58 F62", "SetBoolNode"},
        {"F60 F61 F63", "BoolBranchNode"},
    };
    ExpectSame(InOrder("F1-F119", LibraryClasses(classes), "F's classes"), Read("Nodes", kGraph), "F's nodes");
}

TEST(GraphFShapeTest, EveryNodesConstantsAndTargets)
{
    auto scene = [](const char* clip, const char* target) {
        return std::string("Clip=") + clip + " Speed=1 WrapMode=0 StopOthers=true HoldInput=true to=" + target;
    };
    const std::vector<Row> rows = {
        {"F1", "State=2 to=O10"},  {"F3", "State=0 to=O10"},  {"F4", "State=0 to=O33"},  {"F5", "State=2 to=O12"},
        {"F7", "State=0 to=O12"},  {"F8", "State=2 to=O34"},  {"F11", "State=0 to=O34"}, {"F12", "State=2 to=O35"},
        {"F13", "State=2 to=O37"}, {"F14", "State=0 to=O37"}, {"F16", "State=0 to=O14"}, {"F17", "State=2 to=O15"},
        {"F18", "State=0 to=O15"}, {"F20", "State=2 to=O17"}, {"F21", "State=0 to=O16"}, {"F22", "State=0 to=O17"},
        {"F23", "State=2 to=O19"}, {"F25", "State=0 to=O19"}, {"F27", "State=2 to=O21"}, {"F28", "State=0 to=O21"},
        {"F29", "State=0 to=O20"}, {"F30", "State=2 to=O23"}, {"F31", "State=2 to=O26,O25,O24"}, {"F32", "State=2 to=O29"},
        {"F38", "State=1 to=O45"}, {"F39", "State=2 to=O39"}, {"F40", "State=2 to=O65,O45,O50,O33"}, {"F41", "State=0 to=O50"},
        {"F42", "State=2 to=O16"}, {"F43", "State=0 to=O39"}, {"F45", "State=0 to=O23"}, {"F47", "State=2 to=O14"},
        {"F48", "State=1 to=O46"}, {"F52", "State=2 to=O25,O24,O26"}, {"F59", "State=1 to=O26,O25,O24"},
        {"F64", "State=1 to=O25,O24,O26"},
        {"F35", "Clip=C1 Speed=1 WrapMode=0 StopOthers=true to=O63"}, {"F68", "Clip=C2 Speed=1 WrapMode=0 StopOthers=true to=O29"},
        {"F79", scene("C3", "O36")}, {"F80", scene("C4", "O6")}, {"F81", scene("C5", "O29")}, {"F92", scene("C6", "O51")},
        {"F97", scene("C7", "O18")}, {"F101", scene("C8", "O28")},
        {"F53", "Clip=SoundClip1 Volume=1 Loop=false to=O7"}, {"F54", "Clip=SoundClip2 Volume=1 Loop=false to=O7"},
        {"F55", "Clip=SoundClip3 Volume=1 Loop=false to=O7"}, {"F56", "Clip=SoundClip4 Volume=1 Loop=false to=O7"},
        {"F57", "Clip=SoundClip5 Volume=1 Loop=false to=O7"}, {"F69", "Clip=SoundClip6 Volume=1 Loop=false to=O7"},
        {"F70", "Clip=SoundClip7 Volume=1 Loop=false to=O7"},
        {"F34 F46 F71", "Seconds=1"},
        {"F49 F50", "Key=T2 Seconds=0.2 Mode=0"}, {"F51", "Key=T3 Seconds=0.2 Mode=0"}, {"F78", "Key=T4 Seconds=0.5 Mode=2"},
        {"F117", "Key=T5 Seconds=0 Mode=0"}, {"F118 F119", "Key=T6 Seconds=0 Mode=0"},
        {"F9", "Values=[T1] Random=false UseSeconds=true Seconds=0 PassOn=false"},
        {"F44", "Values=[] Random=false UseSeconds=false Seconds=0 PassOn=false"},
        {"F33 F67 F82-F91 F93-F96 F98-F100 F102-F105", ""},
        {"F65", "Entry=\"\""}, {"F66", "Entry=W1"},
        {"F2", "Silent=false to=O10"}, {"F24", "Silent=false to=O19"}, {"F36", "Silent=false to=O9"},
        {"F6", "Dropped=O12 dropped Expected=O10 Name=\"\""}, {"F15", "Dropped=O14 dropped Expected=O9 Name=M1"},
        {"F19", "Dropped=O16 dropped Expected=O9 Name=M2"}, {"F26", "Dropped=O20 dropped Expected=O19 Name=\"\""},
        {"F37", "to=O13,O38,O40,O41,O44,O49,O47,O48,O54"}, {"F73", "to=O42"}, {"F74", "to=O43"}, {"F75", "to=O31"},
        {"F106", "to=O10"}, {"F107", "to=O34"}, {"F108", "to=O37"}, {"F109", "to=O39"}, {"F110", "to=O15"}, {"F111", "to=O17"},
        {"F112", "to=O19"}, {"F113", "to=O21"}, {"F114", "to=O21,O22"}, {"F115", "to=O23"}, {"F116", "to=O56,O66"},
        {"F10 F76", "Enabled=false"}, {"F72 F77", "Enabled=true"},
        {"F58 F60 F61", "Variable=Flag1 Value=false"}, {"F62 F63", "Variable=Flag2 Value=false"},
    };
    ExpectSame(InOrder("F1-F119", rows, "F's presets"), Read("Presets", kGraph), "F's presets");
}

TEST(GraphFShapeTest, SlotsInThePartsOrderAndTheirObjects)
{
    const std::map<int, const char*> dropped = {{6, "O12"}, {12, "O14"}, {15, "O16"}, {23, "O20"}};
    // The hook pass runs the lazy hooks first.
    std::vector<std::string> slots = {"lazy hooks"};
    std::vector<std::string> objects;
    for (int s = 1; s <= 119; ++s)
    {
        const int object = kSlotObjects[s - 1];
        if (object == 0)
        {
            slots.push_back(std::string("argument ") + dropped.at(s) + " dropped");
            continue;
        }
        const std::string label = "O" + std::to_string(object);
        slots.push_back("pair " + label + (HookedEvents(s).empty() ? "" : " hooked"));
        if (std::find(objects.begin(), objects.end(), label) == objects.end())
            objects.push_back(label);
    }
    slots.push_back("master master hooked");
    ExpectSame(slots, Read("Slots", kGraph), "F's slots");
    EXPECT_EQ(28u, Holding(Holding(slots, "pair "), " hooked").size());
    EXPECT_EQ(53u, objects.size());
    ExpectSame(objects, Read("Objects", kGraph), "F's objects");
}

TEST(GraphFShapeTest, SceneSubscriptionsInSlotOrderAndTheStartSignalLast)
{
    std::vector<std::string> expected;
    for (int s = 1; s <= 119; ++s)
        for (const std::string& line : HookedEvents(s))
            expected.push_back(line);
    EXPECT_EQ(35u, expected.size());
    expected.push_back("master kSplice_OneShotEvent+ Fired*");
    ExpectSame(expected, Read("SceneSubscriptions", kGraph), "F's scene subscriptions");
}

TEST(GraphFShapeTest, NodeSubscriptionsInRegistrationOrder)
{
    std::vector<std::string> expected = {"Out of F2*", "Out of F24", "Out of F33*", "Finished of F35*", "Out of F36*",
                                         "Out of F49", "Out of F50", "Out of F51"};
    for (const std::string& node : Labels("F53-F57"))
        expected.push_back("Finished of " + node);
    for (const char* line : {"Out of F65*", "Out of F66", "Finished of F68*", "Finished of F69", "Finished of F70", "Out of F78*",
                             "Finished of F79*", "Finished of F80*", "Finished of F81*", "Finished of F92*", "Finished of F97*",
                             "Finished of F101*"})
        expected.push_back(line);
    for (const std::string& node : Labels("F106-F116"))
    {
        const bool saves = node == "F110" || node == "F111";
        expected.push_back("Shown of " + node + (saves ? "*" : ""));
        expected.push_back("Hidden of " + node);
        expected.push_back("Toggled of " + node);
    }
    for (const std::string& node : Labels("F117-F119"))
        expected.push_back("Out of " + node);
    ASSERT_EQ(61u, expected.size());
    ExpectSame(expected, Read("NodeSubscriptions", kGraph), "F's node subscriptions");
}

TEST(GraphFShapeTest, UpdatesDelaysHostAndVariables)
{
    ExpectSame(Labels("F35 F53-F57 F68 F69 F70 F79 F80 F81 F92 F97 F101"), Read("Updates", kGraph), "F's updates");
    ExpectSame(Labels("F34 F46 F71"), Read("Delays", kGraph), "F's delays");
    ExpectSame({"SoundClip1", "SoundClip2", "SoundClip3", "SoundClip4", "SoundClip5", "Flag1", "SoundClip6", "SoundClip7"},
               Read("HostProperties", "UnnamedGraphFComponent"), "F's host");
    std::vector<std::string> expected = {"Flag1=false"};
    for (int i = 1; i <= 7; ++i)
        expected.push_back("SoundClip" + std::to_string(i) + "=null");
    ExpectSame(Sorted(expected), Sorted(Read("PublicVariables", kGraph)), "F's public variables");
}
} // namespace

namespace
{
// The words of F's table for its steps: a node by its label, "view" for a
// view change, "call" for another component call, "save" for a request.
const std::vector<FlowText::Phrase>& Vocabulary()
{
    auto naming = [](const char* word) { return [word](const std::smatch&) { return std::vector<std::string>{word}; }; };
    static const std::vector<FlowText::Phrase> phrases = {
        {std::regex("F[0-9]+'s"), [](const std::smatch&) { return std::vector<std::string>{}; }},
        {std::regex("F[0-9]+"), [](const std::smatch& m) { return std::vector<std::string>{m[0].str()}; }},
        {std::regex("[Rr]equest a save"), naming("save")},
        {std::regex("[Gg]o to (view|a null view)"), naming("view")},
        {std::regex("follower of O[0-9]+"), naming("call")},
        {std::regex("`[A-Za-z]+Node::[A-Za-z]+`"), [](const std::smatch&) { return std::vector<std::string>{}; }},
        {std::regex("`[A-Za-z]+::[A-Za-z]+`"), naming("call")},
    };
    return phrases;
}

// The flows of the graph's table (GraphFFlows.txt): each numbered item's
// trigger and its text, its continuation lines joined.
std::vector<std::pair<std::string, std::string>> TableItems()
{
    std::vector<std::pair<std::string, std::string>> items;
    const std::regex item("^[0-9]+\\. \\*\\*([^*]+)\\*\\*(.*)$");
    for (const std::string& line : Split(FlowText::Read("GraphFFlows.txt"), '\n'))
    {
        std::smatch m;
        if (std::regex_match(line, m, item))
        {
            std::string trigger = m[1];
            if (!trigger.empty() && trigger.back() == ':')
                trigger.pop_back();
            items.push_back({trigger, m[2]});
        }
        else if (!items.empty() && !line.empty() && line[0] == ' ')
            items.back().second += " " + line;
    }
    return items;
}

// Each item's trigger and, in order, what runs at once. What runs later
// (sentences of When..., flows named in *...*, a node's 's event) and what
// is said in parentheses is left out.
std::vector<std::pair<std::string, std::vector<std::string>>> TableFlows()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> flows;
    for (auto& entry : TableItems())
    {
        std::string body = std::regex_replace(entry.second, std::regex("\\*\\*[^*]*\\*\\*"), "");
        body = std::regex_replace(body, std::regex("\\*[^*]*\\*"), "");
        body = FlowText::WithoutAsides(body);
        body = std::regex_replace(body, std::regex("(When|Nothing)[^.]*\\."), "");
        flows.push_back({entry.first, FlowText::Scan(body, Vocabulary())});
    }
    return flows;
}

std::vector<std::string> CoarseSteps(const std::string& flow)
{
    return Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowSteps", {kGraph, flow})));
}

// Each flow of the table, read from the graph by its trigger (the start
// signal and the taps on the tumblers under the graph's own names), runs the
// table's steps in the table's order; the flows of the table that are a
// handler's copy alone are no flows of the graph; the graph has no flow the
// table lacks but the two delays' polls, given with the table's polls.
TEST(GraphFShapeTest, EachFlowRunsTheStepsOfItsTableInOrder)
{
    const std::map<std::string, std::string> named = {{"Fired of the registry one-shot event", "Fired of master"},
                                                      {"Tapped of O24", "Tapped of a tumbler"}};
    std::set<std::string> covered;
    const auto flows = TableFlows();
    ASSERT_EQ(48u, flows.size());
    for (const auto& flow : flows)
    {
        const auto name = named.count(flow.first) != 0 ? named.at(flow.first) : flow.first;
        const std::vector<std::string> actual = CoarseSteps(name);
        if (flow.second.empty() && actual == std::vector<std::string>{"none"})
            continue;
        ExpectSame(flow.second, actual, "F's flow " + name);
        covered.insert(name);
    }
    // The polls of F46 and F71: "follower of O6; F56 play sound ...; F80 play
    // scene animation ..." and "F68 play animation ...; F116 show O56 and O66".
    ExpectSame({"call", "F56", "F80"}, CoarseSteps("Done of F46"), "F's poll of F46");
    ExpectSame({"F68", "F116"}, CoarseSteps("Done of F71"), "F's poll of F71");
    covered.insert({"Done of F46", "Done of F71", "Started of F34"});
    std::vector<std::string> uncovered;
    for (const std::string& name : Read("FlowNames", kGraph))
        if (covered.count(name) == 0)
            uncovered.push_back(name);
    ExpectNone(uncovered, "F's flows the table lacks");
}

// Each socket of a node that branches or matches leads first to the step
// the table gives it ("F6 match with ... If Matched: F7 set state 0 ...",
// "F63 branch on `Flag2`: if true, F52 ...; if false, F64 ...").
TEST(GraphFShapeTest, EachSocketLeadsFirstWhereItsTableSays)
{
    std::vector<std::string> expected, actual;
    const std::regex cue("(F[0-9]+) (?:(branch on)|match with)");
    for (const auto& item : TableItems())
    {
        const std::string body = FlowText::WithoutAsides(std::regex_replace(item.second, std::regex("\\*[^*]*\\*"), ""));
        for (const std::string& socket : FlowText::Sockets(body, cue, Vocabulary()))
            expected.push_back(socket);
    }
    for (const std::string& line : Read("Sockets", kGraph))
    {
        // "F6 Matched: node F7 Execute" in the table's coarser words: F7.
        const std::vector<std::string> first = Split(line.substr(line.find(": ") + 2), ' ');
        actual.push_back(line.substr(0, line.find(": ") + 2) + (first[0] == "node" ? first[1] : first[0]));
    }
    ASSERT_FALSE(expected.empty());
    ExpectSame(Sorted(expected), Sorted(actual), "F's sockets");
}

// The steps the table marks "(hook step on O10)", and the visibility nodes
// whose row has a hook step, are those that hand a hooked slot to their
// node or call, and no other does.
TEST(GraphFShapeTest, TheStepsThatMoveHooksAreThoseTheTableMarks)
{
    const std::vector<std::string> marked =
        FlowText::Marked(FlowText::Read("GraphFFlows.txt"), {std::regex("(F[0-9]+) [^;().*\\n]*\\(hook step on (O[0-9]+)"),
                                                             std::regex("\\| (F[0-9]+) \\| (O[0-9]+)[^|]*\\| yes \\|")});
    EXPECT_EQ(19u, marked.size());
    ExpectSame(marked, Sorted(Read("HookedFeeds", kGraph)), "F's steps on hooked slots");
}

// The component calls the flows name, as "Type Method input, object": the
// table's "go to view V" and "follower of O" rows for those steps, and the
// calls a flow gives on a named object's component ("The view manager of
// O7: `ViewManager::SetKeyWatchEnabled` (false)"); the option of
// SetOptionFlag is the field the game keeps it in.
std::vector<std::string> TableCalls()
{
    const std::string text = FlowText::Read("GraphFFlows.txt");
    std::map<std::string, std::string> rows;
    const std::regex row("^\\| (go to view V|follower of O) \\| `(\\w+)::(\\w+)`.* of (O[0-9]*)(;.*)? \\|$");
    for (const std::string& line : Split(text, '\n'))
    {
        std::smatch m;
        if (std::regex_match(line, m, row))
            rows[m[1].str()] = m[2].str() + " " + m[3].str() + (m[1].str() == "go to view V" ? " V, " : ", ") + m[4].str();
    }
    std::vector<std::string> calls;
    const std::regex step("[Gg]o to view (O[0-9]+)|[Gg]o to a null view|follower of (O[0-9]+)");
    const std::regex holder("The (?:view manager|`\\w+`) of (O[0-9]+)");
    const std::regex call("`(\\w+)::(\\w+)`(?: \\((true|false)\\))?|the option of `(\\w+)::\\w+` set to (true|false)");
    for (const auto& item : TableItems())
    {
        const std::string body = std::regex_replace(item.second, std::regex("\\*[^*]*\\*"), "");
        for (std::sregex_iterator it(body.begin(), body.end(), step), end; it != end; ++it)
        {
            const std::smatch& m = *it;
            if (m[2].matched)
                calls.push_back(std::regex_replace(rows.at("follower of O"), std::regex("O$"), m[2].str()));
            else
                calls.push_back(std::regex_replace(rows.at("go to view V"), std::regex(" V,"), " " + (m[1].matched ? m[1].str() : "null") + ","));
        }
        // The sentences that name the object whose component they call.
        for (const std::string& sentence : Split(std::regex_replace(body, std::regex("\\.(\\s|$)"), "\n"), '\n'))
        {
            std::smatch named;
            if (!std::regex_search(sentence, named, holder))
                continue;
            for (std::sregex_iterator it(sentence.begin(), sentence.end(), call), end; it != end; ++it)
            {
                const std::smatch& m = *it;
                if (m[4].matched)
                    calls.push_back(m[4].str() + " examineAllowed=" + m[5].str() + ", " + named[1].str());
                else
                    calls.push_back(m[1].str() + " " + m[2].str() + (m[3].matched ? " " + m[3].str() : "") + ", " + named[1].str());
            }
        }
    }
    return calls;
}

// Every component call of F's flows does, as its compiled body reads, what
// the table's text gives for it, once for each place the flows name it; a
// call on an object the slot order holds in one slot goes through that
// slot, and the start flow's two calls through the slots it names.
TEST(GraphFShapeTest, EachComponentCallDoesWhatItsFlowSays)
{
    std::vector<std::string> actual, slots;
    for (const std::string& line : Read("Calls", kGraph))
    {
        const std::string call = line.substr(line.find(" = ") + 3);
        slots.push_back(call);
        actual.push_back(std::regex_replace(call, std::regex(" \\(slot [0-9]+\\)$"), ""));
    }
    ExpectSame(Sorted(TableCalls()), Sorted(actual), "F's component calls");
    for (const std::string& call : slots)
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(call, m, std::regex(", O([0-9]+) \\(slot ([0-9]+)\\)$"))) << call;
        const int object = std::stoi(m[1].str());
        if (std::count(std::begin(kSlotObjects), std::end(kSlotObjects), object) == 1)
        {
            EXPECT_EQ(object, kSlotObjects[std::stoi(m[2].str()) - 1]) << call;
        }
    }
    const std::string text = FlowText::Read("GraphFFlows.txt");
    const std::regex pinned("the `ViewManager` (?:component )?of (O[0-9]+) \\(slot S([0-9]+)\\) (?:is asked to go to the view of "
                            "(O[0-9]+)|gets `ViewManager::(\\w+)` with (\\w+))");
    int pinnedCalls = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), pinned), end; it != end; ++it, ++pinnedCalls)
    {
        const std::smatch& m = *it;
        const std::string call = std::string("ViewManager ") + (m[3].matched ? "GoToView " + m[3].str() : m[4].str() + " " + m[5].str()) +
                                 ", " + m[1].str() + " (slot " + m[2].str() + ")";
        EXPECT_NE(slots.end(), std::find(slots.begin(), slots.end(), call)) << call;
    }
    EXPECT_EQ(2, pinnedCalls);
}
} // namespace
