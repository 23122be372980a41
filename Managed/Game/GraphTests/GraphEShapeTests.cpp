// UnnamedGraphE checked against its design tables (Data/RoomE/
// UnnamedGraphE.table): the nodes in creation order with their classes,
// constants and targets, the slots (the head slots first, the objects in the
// order first looked up, each object's slot count), the scene subscriptions
// and the start signal, the node subscriptions in order, the updates, the
// delays, the host's properties and the keys its captions and delayed
// calls show.

#include "Managed/Game/GraphTests/GraphTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphE";

const DesignTables::Table& Table(const std::string& name)
{
    return DesignTables::Load("RoomE/UnnamedGraphE.table", name);
}

TEST(GraphEShapeTest, NodesInCreationOrderWithTheirClasses)
{
    ExpectSame(GraphTables::Classes(Table("nodes")), Read("Nodes", kGraph), "E's nodes");
}

TEST(GraphEShapeTest, EveryNodesConstantsAndTargets)
{
    ExpectSame(GraphTables::Presets(Table("nodes")), Read("Presets", kGraph), "E's presets");
}

// The presets name a text by its label: the words under it are checked here.
TEST(GraphEShapeTest, EachCaptionAndDelayedCallShowsTheKeyOfItsTable)
{
    ExpectSame(Table("notices").Lines({"node", "key"}), Read("NoticeKeys", kGraph), "E's captions and delayed calls");
}

// The head slots first, the hook pass's lazy hooks after them, the two
// InventoryItem slots; so many slots of each kind; the lazy master last; the
// objects numbered in the order first looked up, with their slot counts.
TEST(GraphEShapeTest, SlotsAndTheObjectsTheyLookUp)
{
    const std::vector<std::string> slots = Read("Slots", kGraph);
    const std::vector<std::string> first = Table("first slots").Lines({"kind", "object"});
    ASSERT_GE(slots.size(), first.size());
    ExpectSame(first, std::vector<std::string>(slots.begin(), slots.begin() + first.size()), "E's first slots");
    for (const DesignTables::Row& row : Table("slot counts").Rows())
    {
        const std::vector<std::string> words = Split(row["kind"], ' ');
        std::vector<std::string> held = Holding(slots, words[0] + " ");
        if (words.size() > 1)
            held = Holding(held, " " + words[1]);
        EXPECT_EQ(size_t(row.Number("count")), held.size()) << row.Where() << ": E's " << row["kind"] << " slots";
    }
    EXPECT_EQ("master master hooked", slots.back());
    ExpectSame(Table("objects").Column("object"), Read("Objects", kGraph), "E's objects");
    ExpectSame(Table("objects").Lines({"object", "slots"}), Read("SlotCounts", kGraph), "E's slots per object");
}

// Every subscription of the hooked slots (which of them start flows), the
// goggles' and O42's in slot order, and the start signal last.
TEST(GraphEShapeTest, SceneSubscriptions)
{
    std::vector<std::string> actual = Read("SceneSubscriptions", kGraph);
    ASSERT_FALSE(actual.empty());
    ExpectSame(GraphTables::SceneSubscriptions(Table("start signal")), {actual.back()}, "E's start signal");
    actual.pop_back();
    const std::vector<std::string> expected = GraphTables::SceneSubscriptions(Table("scene subscriptions"));
    ExpectSame(Sorted(expected), Sorted(actual), "E's scene subscriptions");
    ExpectSame(Holding(expected, "O5 "), Holding(actual, "O5 "), "the goggles' subscriptions");
    ExpectSame(Holding(expected, "O42 "), Holding(actual, "O42 "), "O42's subscriptions");

    std::vector<std::string> flows = GraphTables::HookedFlows(Table("scene subscriptions"));
    for (const std::string& line : GraphTables::HookedFlows(Table("start signal")))
        flows.push_back(line);
    ExpectSame(Sorted(flows), Sorted(Read("HookedFlows", kGraph)), "E's flow of each subscription");
}

TEST(GraphEShapeTest, NodeSubscriptionsInRegistrationOrder)
{
    ExpectSame(GraphTables::NodeSubscriptions(Table("node subscriptions")), Read("NodeSubscriptions", kGraph),
               "E's node subscriptions");
}

TEST(GraphEShapeTest, UpdatesDelaysHostAndVariables)
{
    ExpectSame(Table("updates").Column("node"), Read("Updates", kGraph), "E's updates");
    ExpectSame(Table("delays").Column("node"), Read("Delays", kGraph), "E's delays");
    ExpectSame(Table("host").Column("property"), Read("HostProperties", "UnnamedGraphEComponent"), "E's host");
    ExpectSame(Sorted(GraphTables::Initials(Table("host"))), Sorted(Read("PublicVariables", kGraph)), "E's public variables");
}
} // namespace
