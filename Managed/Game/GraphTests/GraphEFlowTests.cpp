// UnnamedGraphE's flows checked against its design table (Data/RoomE/
// UnnamedGraphEFlows.table): each flow's relays as its trigger runs them, in
// order, where each socket leads first, every component call as its
// compiled body reads, and the steps that hand a hooked slot on.

#include "Managed/Game/GraphTests/GraphTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphE";

using Words = std::vector<std::string>;

const DesignTables::Table& Table(const std::string& name)
{
    return DesignTables::Load("RoomE/UnnamedGraphEFlows.table", name);
}

// A relay as the trace writes it, in the table's words: "node E165 Hide" is
// E165 Hide, "node E12 Execute" E12 and "view E159 reset" E159 (of a node's
// entries only those that decide what it does are named), "call hide
// indicator O3" its label.
std::string TableWords(const std::string& line)
{
    const std::string rest = line.substr(line.find(' ') + 1);
    const Words words = Split(rest, ' ');
    if (!std::regex_match(words[0], std::regex("E[0-9]+")))
        return rest;
    static const std::set<std::string> deciding = {"Show", "Hide", "Toggle", "True", "False"};
    return words.size() > 1 && deciding.count(words[1]) != 0 ? words[0] + " " + words[1] : words[0];
}

// The relays a flow's trigger runs, in the table's words; "none" when the
// graph has no such flow.
Words Relays(const std::string& flow)
{
    Words steps;
    for (const std::string& line : Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowRelays", {kGraph, flow}))))
        steps.push_back(line == "none" ? line : TableWords(line));
    return steps;
}

// Each flow of the table runs, as its trigger reaches it, the table's steps
// in the table's order, every socket taken; a flow that only hands its
// payload on runs none; and the graph has no flow the table lacks.
TEST(GraphEFlowTest, EachFlowRunsTheStepsOfItsTableInOrder)
{
    std::set<std::string> covered;
    for (const std::string& flow : GraphTables::FlowNames(Table("flows")))
    {
        ExpectSame(GraphTables::FlowSteps(Table("flows"), flow), Relays(flow), "E's flow " + flow);
        covered.insert(flow);
    }
    for (const std::string& flow : Table("payload flows").Column("flow"))
    {
        EXPECT_NE(Words{"none"}, Relays(flow)) << "E has no flow " << flow;
        ExpectNone(Relays(flow), "E's flow " + flow);
        covered.insert(flow);
    }
    Words uncovered;
    for (const std::string& flow : Read("FlowNames", kGraph))
        if (covered.count(flow) == 0)
            uncovered.push_back(flow);
    ExpectNone(uncovered, "E's flows the table lacks");
}

// Every step of each flow runs under the socket its table gives it (the
// innermost a node tests), so a step one output no longer leads to, which
// its trigger then runs at once whatever the socket, fails here even where
// the order of the steps stays.
TEST(GraphEFlowTest, EachStepRunsUnderTheSocketOfItsTable)
{
    for (const std::string& flow : GraphTables::FlowNames(Table("flows")))
    {
        Words expected, actual;
        for (const DesignTables::Row& row : Table("flows").Where("flow", flow))
            expected.push_back(row["step"] + " under " + (row["under"].empty() ? "-" : row["under"]));
        for (const std::string& line : Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowRelaysUnder", {kGraph, flow}))))
        {
            const size_t tab = line.find('\t');
            actual.push_back(tab == std::string::npos ? line : TableWords(line.substr(tab + 1)) + " under " + line.substr(0, tab));
        }
        ExpectSame(expected, actual, "E's flow " + flow + " by socket");
    }
}

// Each socket of a node that branches, matches or compares leads first to
// the step the table gives it.
TEST(GraphEFlowTest, EachSocketLeadsFirstWhereItsTableSays)
{
    Words actual;
    for (const std::string& line : Read("Sockets", kGraph))
        actual.push_back(line.substr(0, line.find(": ")) + ": " + TableWords(line.substr(line.find(": ") + 2)));
    ExpectSame(GraphTables::Sockets(Table("flows")), Sorted(actual), "E's sockets");
}

// Every component call of E's flows does, as its compiled body reads, what
// the table gives for its step: the component, the method or field, the
// constants and the object that holds the component.
TEST(GraphEFlowTest, EachComponentCallDoesWhatItsTableSays)
{
    Words expected, actual;
    for (const std::string& line : Read("Calls", kGraph))
    {
        const std::string label = line.substr(0, line.find(" = "));
        actual.push_back(label + ": " + std::regex_replace(line.substr(label.size() + 3), std::regex(" \\(slot [0-9]+\\)$"), ""));
        const DesignTables::Row& row = Table("calls").Only("step", label);
        expected.push_back(label + ": " + row["component"] + " " + row["call"] + ", " + row["object"]);
    }
    ExpectSame(expected, actual, "E's component calls");
}

// The steps the table names as handing a hooked slot to their node are those
// whose node or call takes a hooked slot, and no other is.
TEST(GraphEFlowTest, TheStepsThatMoveHooksAreThoseTheTableNames)
{
    ExpectSame(Sorted(Table("hooked feeds").Lines({"step", "object"})), Sorted(Read("HookedFeeds", kGraph)),
               "E's steps on hooked slots");
}
} // namespace
