// UnnamedGraphG and UnnamedGraphH checked against their design tables
// (Data/RoomE/UnnamedGraphG.table, Data/RoomF/UnnamedGraphH.table): the
// nodes in creation order with their classes and constants, the slots in
// declaration order, the objects, the scene subscriptions in the order they
// are made, the node subscriptions, the component calls, the keys G's
// captions and delayed call show, the hosts' properties, and how the flows
// hold together, with the order of the steps each output leads to.

#include "Managed/Game/GraphTests/GraphTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace ShapeCheck;

namespace
{
const DesignTables::Table& Table(const std::string& file, const std::string& name)
{
    return DesignTables::Load(file, name);
}

// Everything both dial graphs share a check for.
void ExpectTheGraphsTables(const std::string& file, const std::string& graph, const std::string& who)
{
    ExpectSame(GraphTables::Classes(Table(file, "nodes")), Read("Nodes", graph), who + "'s nodes");
    ExpectSame(GraphTables::Presets(Table(file, "nodes")), Read("Presets", graph), who + "'s presets");
    ExpectSame(GraphTables::Slots(Table(file, "slots")), Read("Slots", graph), who + "'s slots");
    ExpectSame(GraphTables::Objects(Table(file, "slots")), Read("Objects", graph), who + "'s objects");
    ExpectSame(GraphTables::SceneSubscriptions(Table(file, "scene subscriptions")), Read("SceneSubscriptions", graph),
               who + "'s scene subscriptions");
    ExpectSame(GraphTables::HookedFlows(Table(file, "scene subscriptions")), Read("HookedFlows", graph),
               who + "'s flow of each subscription");
    // The edges as a set, and within each output the order of its steps.
    const std::vector<std::string> edges = Table(file, "edges").Lines({"from", "how", "to"});
    ExpectSame(Sorted(edges), Sorted(Read("Edges", graph)), who + "'s flows");
    ExpectSame(GraphTables::Grouped(edges), GraphTables::Grouped(Read("Edges", graph)), who + "'s flows in order");
}

TEST(DialGraphShapeTest, GraphG)
{
    const std::string file = "RoomE/UnnamedGraphG.table";
    ExpectTheGraphsTables(file, "UnnamedGraphG", "G");
    ExpectSame(GraphTables::NodeSubscriptions(Table(file, "node subscriptions")), Read("NodeSubscriptions", "UnnamedGraphG"),
               "G's node subscriptions");
    std::vector<std::string> expected, calls;
    for (const DesignTables::Row& row : Table(file, "calls").Rows())
        expected.push_back(row["component"] + " " + row["call"] + ", " + row["object"] + " (slot " + row["slot"] + ")");
    for (const std::string& line : Read("Calls", "UnnamedGraphG"))
        calls.push_back(line.substr(line.find(" = ") + 3));
    ExpectSame(expected, calls, "G's component calls");
    ExpectSame(Table(file, "notices").Lines({"node", "key"}), Read("NoticeKeys", "UnnamedGraphG"), "G's captions and delayed calls");
    // G polls nothing.
    ExpectNone(Read("Updates", "UnnamedGraphG"), "G's updates");
    ExpectNone(Read("Delays", "UnnamedGraphG"), "G's delays");
    ExpectSame(Table(file, "host").Column("property"), Read("HostProperties", "UnnamedGraphGComponent"), "G's host");
    ExpectSame(GraphTables::Initials(Table(file, "host")), Read("PublicVariables", "UnnamedGraphG"), "G's public variables");
}

// H has no node events, no host properties, no calls and no captions.
TEST(DialGraphShapeTest, GraphH)
{
    ExpectTheGraphsTables("RoomF/UnnamedGraphH.table", "UnnamedGraphH", "H");
    ExpectNone(Read("NodeSubscriptions", "UnnamedGraphH"), "H's node subscriptions");
    ExpectNone(Read("HostProperties", "UnnamedGraphHComponent"), "H's host");
    ExpectNone(Read("Calls", "UnnamedGraphH"), "H's component calls");
    ExpectNone(Read("NoticeKeys", "UnnamedGraphH"), "H's captions and delayed calls");
}
} // namespace
