// The outer shell's graphs against their design tables (Data/<Graph>): the
// cogs' objects in lookup order with their counts, updates and waits; the
// master's subscriptions, updates and flags; the lockbox's bound pairs,
// counts, updates and waits; the inventory items' subscriptions; the
// objects one graph shares with another; the hosts; the saves and
// checkpoints the flows ask for. The flows step by step are
// OuterShellFlowTests', the nodes OuterShellPresetTests'.

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/NodeTables.h"
#include "Managed/Game/GraphTests/OuterShellTables.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace ShapeCheck;
using DesignTables::Load;

namespace
{
// "node 12" for each row of a cogs table, in its order.
std::vector<std::string> CogsNodes(const std::string& table)
{
    std::vector<std::string> nodes;
    for (const std::string& node : Load("Cogs/Cogs.table", table).Column("node"))
        nodes.push_back("node " + node);
    return nodes;
}

// "Event1 of vis A" for each row of a node-event table, with "*" for a
// handler that runs a flow.
std::vector<std::string> Subscriptions(const DesignTables::Table& events, const std::string& source)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : events.Rows())
        lines.push_back(row["event"] + " of " + row[source] + (row["flow"].empty() ? "" : "*"));
    return lines;
}

TEST(OuterShellShapeTest, TheCogsLookUpTheirObjectsInTheTablesOrderWithTheirCounts)
{
    std::vector<std::string> objects, counts;
    for (const DesignTables::Row& row : Load("Cogs/Cogs.table", "objects").Rows())
    {
        objects.push_back(row["object"]);
        counts.push_back(row["object"] + " " + std::to_string(row.Number("pairs") + row.Number("fields")));
    }
    ExpectSame(objects, Read("Objects", "OuterShell_Cogs"), "the cogs' objects");
    ExpectSame(counts, Read("SlotCounts", "OuterShell_Cogs"), "the cogs' slot counts");
}

// The animations in number order, then the waits in theirs.
TEST(OuterShellShapeTest, TheCogsUpdateTheirAnimationsAndPollTheirWaitsInTheTablesOrder)
{
    ExpectSame(CogsNodes("animations"), Read("Updates", "OuterShell_Cogs"), "the cogs' updates");
    ExpectSame(CogsNodes("waits"), Read("Delays", "OuterShell_Cogs"), "the cogs' waits");
}

TEST(OuterShellShapeTest, TheMasterSubscribesUpdatesAndExposesItsFlagsInTheTablesOrder)
{
    ExpectSame(Subscriptions(Load("Master/Master.table", "node events"), "source"), Read("NodeSubscriptions", "OuterShell_Master"),
               "the master's subscriptions");
    ExpectSame(Load("Master/Master.table", "updates").Column("step"), Read("Updates", "OuterShell_Master"), "the master's updates");
    ExpectSame(Load("Master/Master.table", "flags").Column("flag"), Read("Delays", "OuterShell_Master"), "the master's flags");
}

TEST(OuterShellShapeTest, TheLockboxBindsItsPairsInTheTablesOrderWithTheirCounts)
{
    // "pair receiver 2 hooked": the object's pairs counted in declaration order.
    std::map<std::string, int> seen;
    std::vector<std::string> hooked;
    for (const std::string& slot : Read("Slots", "OuterShell_Lockbox"))
    {
        std::smatch m;
        if (!std::regex_match(slot, m, std::regex("pair (.*?)( hooked)?")))
            continue;
        const int ordinal = ++seen[m[1]];
        if (m[2].matched)
            hooked.push_back(m[1].str() + " " + std::to_string(ordinal));
    }
    ExpectSame(Load("Lockbox/Lockbox.table", "bound pairs").Lines({"object", "pair"}), hooked, "the lockbox's bound pairs");

    std::map<std::string, long> expected, actual;
    for (const DesignTables::Row& row : Load("Lockbox/Lockbox.table", "objects").Rows())
        expected[row["object"]] = row.Number("pairs") + row.Number("fields");
    for (const std::string& line : Read("SlotCounts", "OuterShell_Lockbox"))
    {
        const size_t space = line.rfind(' ');
        actual[line.substr(0, space)] = std::stol(line.substr(space + 1));
    }
    EXPECT_EQ(expected, actual);
}

// The animations in the order the graph makes them, then the waits.
TEST(OuterShellShapeTest, TheLockboxUpdatesItsAnimationsAndPollsItsWaitsInTheTablesOrder)
{
    std::vector<std::string> animations;
    for (const DesignTables::Row& row : Load("Lockbox/Lockbox.table", "nodes").Where("class", "PlaySceneAnimationNode"))
        animations.push_back(row["node"]);
    ExpectSame(animations, Read("Updates", "OuterShell_Lockbox"), "the lockbox's updates");
    ExpectSame(Load("Lockbox/Lockbox.table", "waits").Column("wait"), Read("Delays", "OuterShell_Lockbox"), "the lockbox's waits");
}

TEST(OuterShellShapeTest, TheInventoryItemsSubscribeInTheTablesOrder)
{
    ExpectSame(Subscriptions(Load("InvItems/InvItems.table", "node events"), "node"), Read("NodeSubscriptions", "OuterShell_InvItems"),
               "the inventory items' subscriptions");
}

// The name table's labels and names.
std::map<std::string, std::string> NameTable()
{
    std::ifstream in(std::string(DESIGN_TABLES_DIR) + "/../../../../Data/Game/Names/OuterShell.json");
    EXPECT_TRUE(in.good()) << "Data/Game/Names/OuterShell.json is not there";
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    std::map<std::string, std::string> names;
    std::regex entry("\"([^\"]+)\": \"([^\"]+)\"");
    for (std::sregex_iterator it(json.begin(), json.end(), entry), end; it != end; ++it)
        names[(*it)[1]] = (*it)[2];
    return names;
}

// The objects the master knows by a name of its own that another graph
// holds too are one object of the level.
TEST(OuterShellShapeTest, AnObjectOneGraphSharesWithAnotherIsTheSameObject)
{
    const std::map<std::string, std::string> names = NameTable();
    for (const DesignTables::Row& row : Load("Master/Master.table", "shared objects").Rows())
    {
        ASSERT_TRUE(names.count(row["object"])) << row["object"];
        ASSERT_TRUE(names.count(row["its object"])) << row["its object"];
        EXPECT_EQ(names.at(row["object"]), names.at(row["its object"])) << row.Where();
    }
}

// What a trigger runs at once, written from the flows' tables.
TEST(OuterShellShapeTest, EachTriggerRunsItsTablesStepsAtOnce)
{
    const struct
    {
        const char* graph;
        const char* flow;
        std::vector<std::string> steps;
    } cases[] = {
        {"OuterShell_GoggleSpinners", "G1", {"spin anim"}},
        {"OuterShell_GoggleSpinners", "G3", {"result settling", "raise GraphEvent"}},
        {"OuterShell_Top", "top clip ended", {"state T", "vis T", "checkpoint T"}},
        {"OuterShell_InvItems", "I2", {"pair item 1 settling", "pair flag 1 setter", "pair test 1", "chain item 1 arming", "save request 1"}},
        {"OuterShell_InvItems", "I10",
         {"exchange cover hiding", "exchange item pick-up", "bell item removal", "exchange marker showing", "exchange checkpoint node"}},
        {"OuterShell_Lockbox", "P", {"lockbox visibility", "present wait"}},
        {"OuterShell_Lockbox", "compartment tap",
         {"compartment cover visibility", "compartment insert visibility", "call", "receiver 1 activation",
          "released object 1 registration", "checkpoint 4"}},
        {"OuterShell_Zoetrope", "P", {"vis Z1", "view", "delay Z1", "call"}},
        {"OuterShell_Zoetrope", "shell item 1", {"state Z13", "checkpoint Z2"}},
        {"OuterShell_Cogs", "switch S1", {"node 15", "call", "node 178", "node 158"}},
        {"OuterShell_Cogs", "hatch H1", {"node 49", "node 50", "node 51", "node 52", "node 165"}},
        {"OuterShell_Cogs", "open", {"node 9", "node 107"}},
        {"OuterShell_Top", "top entry", {"anim T"}},
        {"OuterShell_InvItems", "I1", {"item F hiding", "exchange item arming", "item F pick-up", "raise GraphEvent"}},
        {"OuterShell_InvItems", "I7", {"shell item 4 anim", "shell item 3 labelling", "shell item 4 checkpoint node"}},
        {"OuterShell_Lockbox", "S", {"lockbox withdrawing anim"}},
        {"OuterShell_Lockbox", "latch", {"latch opening anim", "latch activation", "checkpoint 2"}},
        {"OuterShell_Lockbox", "placed piece 3", {"inner lid opening anim", "inner view point on", "lockbox view point 3 off", "inner lid wait"}},
        {"OuterShell_Lockbox", "collectable 3", {"receiver 3 registration", "checkpoint 6"}},
        {"OuterShell_Zoetrope", "S", {"delay Z5"}},
        {"OuterShell_Zoetrope", "trigger 3", {"anim Z5"}},
        {"OuterShell_Zoetrope", "mover",
         {"branch Z1", "branch Z10", "anim Z17", "anim Z16", "vis Z6", "source Z2", "rvis Z2", "delay Z6"}},
        {"OuterShell_Zoetrope", "hint view", {"branch Z8", "message Z3", "delay Z4"}},
        {"OuterShell_Zoetrope", "trigger 5", {"state Z12", "delay Z7"}},
        {"OuterShell_Cogs", "mover 0", {"call", "node 176"}},
        {"OuterShell_Cogs", "receiver F dropped", {"node 97", "node 96", "node 98", "node 101", "node 150", "node 164"}},
        {"OuterShell_Cogs", "crank", {"node 124", "node 128", "node 81", "node 123"}},
        {"OuterShell_Cogs", "close", {"node 131", "node 133", "node 129"}},
        {"OuterShell_Cogs", "finish trigger", {"node 108", "raise GraphEvent"}},
        {"OuterShell_Master", "O", {"opening test", "view", "opening set", "delay open"}},
        {"OuterShell_Master", "RA", {"match A", "vis A", "call", "remove A", "state-A", "register-switch"}},
        {"OuterShell_Master", "E2", {"compare 2", "anim B", "vis F", "vis G"}},
        {"OuterShell_Master", "E3", {"compare 3", "particles", "anim D"}},
        {"OuterShell_Master", "SA", {"state-switch", "vis H", "view", "call"}},
        {"OuterShell_Master", "cogs event", {"view", "call", "vis D", "vis E"}},
    };
    for (const auto& c : cases)
        ExpectSame(c.steps, Split(GameWorld::Text(GameWorld::Call("ShapeCases", "FlowSteps", {c.graph, c.flow}))),
                   std::string(c.graph) + " " + c.flow);
}
} // namespace

namespace
{
// After the start every named slot of the outer shell's seven graphs holds
// its object, and each name is the name of exactly one object of the level.
TEST(OuterShellLevelTest, EveryNamedSlotHoldsTheOneObjectOfItsName)
{
    GameWorld::LoadLevel("OuterShell");
    GameWorld::Frames(2);
    EXPECT_EQ("", GameWorld::Text(GameWorld::Call("GraphRoomCases", "UnmatchedSlots")));
}

// The clips the seven graphs play are their objects' and their banners'
// keys have texts in every language.
TEST(OuterShellLevelTest, EveryClipAndBannerKeyIsTheGames)
{
    NodeTables::ExpectClipsAndKeysOfTheGame("OuterShell");
}

// Each property of each host writes and reads its graph's variable.
TEST(OuterShellLevelTest, EveryHostPropertyWritesAndReadsItsGraphsVariable)
{
    GameWorld::LoadLevel("OuterShellHosts");
    GameWorld::Frames(1);
    for (const char* host : {"Goggle Spinners", "Zoetrope", "Lockbox", "Top", "Cogs", "Inventory Items", "Master"})
        EXPECT_EQ("", GameWorld::Text(GameWorld::Call("GraphRoomCases", "RoundTrip", {host}))) << host;
}
} // namespace

namespace
{
TEST(OuterShellShapeTest, TheHostsExposeTheTablesVariablesAndTheZoetropePollsItsWaitsInOrder)
{
    ExpectSame(Load("Zoetrope/Zoetrope.table", "host").Column("property"), Read("HostProperties", "OuterShell_ZoetropeComponent"),
               "the zoetrope's host");
    ExpectSame(Load("Cogs/Cogs.table", "host").Column("variable"), Read("HostProperties", "OuterShell_CogsComponent"), "the cogs' host");
    ExpectNone(Read("HostProperties", "OuterShell_LockboxComponent"), "the lockbox's host");
    ExpectSame(Load("Zoetrope/Zoetrope.table", "waits").Column("wait"), Read("Delays", "OuterShell_Zoetrope"), "the zoetrope's waits");
}

// The classes the graph's node tables give its checkpoints and save
// requests ("save" is any request).
std::map<std::string, std::string> Kinds(const std::string& graph)
{
    std::map<std::string, std::string> kinds = {{"save", "RequestSaveNode"}};
    if (graph == "OuterShell_Cogs")
    {
        for (const OuterShellTables::Kind& kind : OuterShellTables::CogsKinds())
            for (const std::string& node : Load("Cogs/Cogs.table", kind.table).Column("node"))
                kinds[node] = kind.partClass;
        return kinds;
    }
    const std::string file = graph.substr(graph.find('_') + 1);
    for (const DesignTables::Row& row : Load(file + "/" + file + ".table", "nodes").Rows())
        kinds[row["node"]] = row["class"];
    return kinds;
}

// The checkpoints and save requests of each graph's flows: those its flow
// table reaches (each once, a step reached again not counted) and the
// graph's rows of those classes. A flow that drops one, or gains one, no
// longer counts alike.
TEST(OuterShellShapeTest, TheFlowsAskForTheSavesAndCheckpointsTheirTablesGive)
{
    const std::pair<const char*, const char*> graphs[] = {
        {"OuterShell_GoggleSpinners", "GoggleSpinners/GoggleSpinners.table"}, {"OuterShell_Top", "Top/Top.table"},
        {"OuterShell_InvItems", "InvItems/InvItems.table"},                   {"OuterShell_Master", "Master/Master.table"},
        {"OuterShell_Lockbox", "Lockbox/Lockbox.table"},                      {"OuterShell_Zoetrope", "Zoetrope/Zoetrope.table"},
        {"OuterShell_Cogs", "Cogs/Flows.table"},
    };
    for (const auto& graph : graphs)
    {
        const std::map<std::string, std::string> kinds = Kinds(graph.first);
        size_t saves = 0, checkpoints = 0;
        for (const std::string& step : Load(graph.second, "flows").Column("step"))
        {
            const auto kind = kinds.find(step);
            saves += kind != kinds.end() && kind->second == "RequestSaveNode";
            checkpoints += kind != kinds.end() && kind->second == "CheckpointNode";
        }
        size_t saveRows = 0, checkpointRows = 0;
        for (const std::string& row : Read("Rows", graph.first))
        {
            const std::string kind = row.substr(row.rfind(" (") + 2, row.size() - row.rfind(" (") - 3);
            saveRows += kind == "RequestSaveStep";
            checkpointRows += kind == "CheckpointStep";
        }
        EXPECT_GT(checkpoints, 0u) << graph.first << ": its table names no checkpoint";
        EXPECT_EQ(saves, saveRows) << graph.first << "'s save requests";
        EXPECT_EQ(checkpoints, checkpointRows) << graph.first << "'s checkpoints";
    }
}
} // namespace
