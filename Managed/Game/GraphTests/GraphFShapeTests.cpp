// UnnamedGraphF checked against its design tables (Data/RoomF/
// UnnamedGraphF.table and UnnamedGraphFFlows.table): the nodes in node order
// with their classes, constants and targets, the slots in their order (the
// hooked ones and those filled from drops), the objects, the scene
// subscriptions and the start signal, the node subscriptions, the updates,
// the delays, the host's properties and the keys its captions and delayed
// calls show; each flow's steps in order, where
// each socket leads first, the steps that move hooks and the component
// calls.

#include "Managed/Game/GraphTests/GraphTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphF";

const DesignTables::Table& Table(const std::string& name)
{
    return DesignTables::Load("RoomF/UnnamedGraphF.table", name);
}

const DesignTables::Table& FlowTable(const std::string& name)
{
    return DesignTables::Load("RoomF/UnnamedGraphFFlows.table", name);
}

// The presets name a text by its label: the words under it are checked here.
TEST(GraphFShapeTest, EachCaptionAndDelayedCallShowsTheKeyOfItsTable)
{
    ExpectSame(Table("notices").Lines({"node", "key"}), Read("NoticeKeys", kGraph), "F's captions and delayed calls");
}

TEST(GraphFShapeTest, NodesInNodeOrderWithTheirClasses)
{
    ExpectSame(GraphTables::Classes(Table("nodes")), Read("Nodes", kGraph), "F's nodes");
}

TEST(GraphFShapeTest, EveryNodesConstantsAndTargets)
{
    ExpectSame(GraphTables::Presets(Table("nodes")), Read("Presets", kGraph), "F's presets");
}

TEST(GraphFShapeTest, SlotsInTheirOrderAndTheirObjects)
{
    ExpectSame(GraphTables::Slots(Table("slots")), Read("Slots", kGraph), "F's slots");
    ExpectSame(GraphTables::Objects(Table("slots")), Read("Objects", kGraph), "F's objects");
}

TEST(GraphFShapeTest, SceneSubscriptionsInSlotOrderAndTheStartSignalLast)
{
    ExpectSame(GraphTables::SceneSubscriptions(Table("scene subscriptions")), Read("SceneSubscriptions", kGraph),
               "F's scene subscriptions");
    ExpectSame(GraphTables::HookedFlows(Table("scene subscriptions")), Read("HookedFlows", kGraph),
               "F's flow of each subscription");
}

TEST(GraphFShapeTest, NodeSubscriptionsInRegistrationOrder)
{
    ExpectSame(GraphTables::NodeSubscriptions(Table("node subscriptions")), Read("NodeSubscriptions", kGraph),
               "F's node subscriptions");
}

TEST(GraphFShapeTest, UpdatesDelaysHostAndVariables)
{
    ExpectSame(Table("updates").Column("node"), Read("Updates", kGraph), "F's updates");
    ExpectSame(Table("delays").Column("node"), Read("Delays", kGraph), "F's delays");
    ExpectSame(Table("host").Column("property"), Read("HostProperties", "UnnamedGraphFComponent"), "F's host");
    ExpectSame(Sorted(GraphTables::Initials(Table("host"))), Sorted(Read("PublicVariables", kGraph)), "F's public variables");
}

std::vector<std::string> CoarseSteps(const std::string& flow)
{
    return Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowSteps", {kGraph, flow})));
}

// Each flow of the table runs, as its trigger reaches it, the table's steps
// in the table's order; the events whose handler only stores its payload
// have no flow; the graph has no flow the table lacks.
TEST(GraphFShapeTest, EachFlowRunsTheStepsOfItsTableInOrder)
{
    std::set<std::string> covered;
    for (const std::string& flow : GraphTables::FlowNames(FlowTable("flows")))
    {
        ExpectSame(GraphTables::FlowSteps(FlowTable("flows"), flow), CoarseSteps(flow), "F's flow " + flow);
        covered.insert(flow);
    }
    for (const std::string& flow : FlowTable("payload flows").Column("flow"))
        EXPECT_EQ(std::vector<std::string>{"none"}, CoarseSteps(flow)) << "F's " << flow << " stores its payload and runs nothing";
    std::vector<std::string> uncovered;
    for (const std::string& name : Read("FlowNames", kGraph))
        if (covered.count(name) == 0)
            uncovered.push_back(name);
    ExpectNone(uncovered, "F's flows the table lacks");
}

// Every step of each flow runs under the socket its table gives it, so a
// step an output no longer leads to (run at once from the trigger, in the
// same order) fails here.
TEST(GraphFShapeTest, EachStepRunsUnderTheSocketOfItsTable)
{
    for (const std::string& flow : GraphTables::FlowNames(FlowTable("flows")))
    {
        std::vector<std::string> expected, actual;
        for (const DesignTables::Row& row : FlowTable("flows").Where("flow", flow))
            expected.push_back(row["step"] + " under " + (row["under"].empty() ? "-" : row["under"]));
        for (const std::string& line : Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowStepsUnder", {kGraph, flow}))))
        {
            const size_t tab = line.find('\t');
            actual.push_back(tab == std::string::npos ? line : line.substr(tab + 1) + " under " + line.substr(0, tab));
        }
        ExpectSame(expected, actual, "F's flow " + flow + " by socket");
    }
}

// Each socket of a node that branches or matches leads first to the step
// the table gives it.
TEST(GraphFShapeTest, EachSocketLeadsFirstWhereItsTableSays)
{
    std::vector<std::string> actual;
    for (const std::string& line : Read("Sockets", kGraph))
    {
        // "F6 Matched: node F7 Execute" in the table's coarser words: F7.
        const std::vector<std::string> first = Split(line.substr(line.find(": ") + 2), ' ');
        actual.push_back(line.substr(0, line.find(": ") + 2) + (first[0] == "node" ? first[1] : first[0]));
    }
    ExpectSame(GraphTables::Sockets(FlowTable("flows")), Sorted(actual), "F's sockets");
}

// The steps the table names as handing a hooked slot to their node or call
// are those that do, and no other does.
TEST(GraphFShapeTest, TheStepsThatMoveHooksAreThoseTheTableNames)
{
    ExpectSame(Sorted(FlowTable("hooked feeds").Lines({"step", "object"})), Sorted(Read("HookedFeeds", kGraph)),
               "F's steps on hooked slots");
}

// Every component call of F's flows does, as its compiled body reads, what
// the table gives for it, once for each time a flow makes it; a call on an
// object that one slot holds goes through that slot, and a call the table
// pins to a slot goes through that one.
TEST(GraphFShapeTest, EachComponentCallDoesWhatItsTableSays)
{
    std::vector<std::string> expected, actual, slots;
    for (const DesignTables::Row& row : FlowTable("calls").Rows())
        expected.push_back(row["component"] + " " + row["call"] + ", " + row["object"]);
    for (const std::string& line : Read("Calls", kGraph))
    {
        const std::string call = line.substr(line.find(" = ") + 3);
        slots.push_back(call);
        actual.push_back(std::regex_replace(call, std::regex(" \\(slot [0-9]+\\)$"), ""));
    }
    ExpectSame(Sorted(expected), Sorted(actual), "F's component calls");
    // The slot rows S1 to S119, whose place among the graph's slots is their number.
    std::vector<std::string> objectOf;
    for (const DesignTables::Row& row : Table("slots").Rows())
        if (row["slot"].size() > 1 && row["slot"][0] == 'S')
            objectOf.push_back(row["object"]);
    for (const std::string& call : slots)
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(call, m, std::regex(", (O[0-9]+) \\(slot ([0-9]+)\\)$"))) << call;
        if (std::count(objectOf.begin(), objectOf.end(), m[1].str()) == 1)
        {
            EXPECT_EQ(m[1].str(), objectOf.at(std::stoul(m[2].str()) - 1)) << call;
        }
    }
    for (const DesignTables::Row& row : FlowTable("calls").Rows())
    {
        if (row["slot"].empty())
            continue;
        const std::string call = row["component"] + " " + row["call"] + ", " + row["object"] + " (slot " + row["slot"].substr(1) + ")";
        EXPECT_NE(slots.end(), std::find(slots.begin(), slots.end(), call)) << row.Where() << ": " << call;
    }
}
} // namespace
