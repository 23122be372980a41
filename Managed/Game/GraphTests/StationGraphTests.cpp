// The station's two graphs against their design tables (Data/Station_*):
// the barrier's slots, hooks, nodes and flows; the mechanism's lookups,
// hooks in their order, nodes with their targets and presets, hint
// pictures and the picture each label names, public variable, polls,
// updates, node events and flows.
// (StationFlowTests drives them in the level.)

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/FlowWalks.h"
#include "Managed/Game/GraphTests/NodeTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/GraphTests/StationTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace GameWorld;
using namespace ShapeCheck;
using namespace StationTables;
using DesignTables::Load;

namespace
{
const char* const kBarrierTables = "Station_Barrier/Barrier.table";
const char* const kMechanismTables = "Station_Mechanism/Mechanism.table";

// "object Relay+ Event*": a relay added when missing, a handler that runs a flow.
std::string Hook(const DesignTables::Row& row)
{
    return row["object"] + " " + row["relay"] + "+ " + row["event"] + "*";
}

// "label class" of each row of a node table.
std::vector<std::pair<std::string, std::string>> Classes(const DesignTables::Table& nodes)
{
    std::vector<std::pair<std::string, std::string>> classes;
    for (const DesignTables::Row& row : nodes.Rows())
        classes.push_back({row["node"], row["class"]});
    return classes;
}

TEST(StationBarrierShapeTest, TheGraphHasItsTablesSlotsHooksAndNodes)
{
    std::vector<std::string> slots, hooks;
    for (const std::string& step : Load(kBarrierTables, "start").Column("step"))
        slots.push_back(step == "hook pass" ? "lazy hooks" : "pair " + step);
    for (const DesignTables::Row& row : Load(kBarrierTables, "hooked").Rows())
    {
        slots.push_back("lazy " + row["object"] + " hooked");
        hooks.push_back(Hook(row));
    }
    ExpectSame(slots, Read("Slots", kBarrier), "the barrier's slots");
    ExpectSame(hooks, Read("SceneSubscriptions", kBarrier), "the barrier's hooks");
    // The graph subscribes to no node event and its host exposes nothing.
    ExpectNone(Read("NodeSubscriptions", kBarrier), "the barrier's node events");
    ExpectNone(Read("HostProperties", "Station_BarrierComponent"), "the barrier's host");
    const DesignTables::Table& nodes = Load(kBarrierTables, "nodes");
    NodeTables::ExpectClasses(Classes(nodes), kBarrier);
    NodeTables::ExpectPresets(nodes, {{"start", "Start"}, {"goal", "Target"}, {"delay", "Delay"}}, &Load(kBarrierTables, "targets"),
                              kBarrier);
}

TEST(StationBarrierShapeTest, ItsFlowsRunAsItsTableGives)
{
    FlowWalks::ExpectSame(Load(kBarrierTables, "flows"), kBarrier, FlowWalks::AsTheyAre());
}

TEST(StationMechanismShapeTest, EveryObjectIsLookedUpAsOftenAsItsTableSays)
{
    std::vector<std::string> counts;
    for (const DesignTables::Row& row : Load(kMechanismTables, "objects").Rows())
        if (row.Number("at start") > 0)
            counts.push_back(row["object"] + " " + row["at start"]);
    ExpectSame(Sorted(counts), Sorted(Read("SlotCounts", kMechanism)), "the mechanism's lookups");
    // The dropped objects: two arguments, filled by the drop handlers.
    const std::vector<std::string> slots = Read("Slots", kMechanism);
    for (const DesignTables::Row& row : Load(kMechanismTables, "nodes").Where("class", "MatchComponentNode"))
        EXPECT_NE(slots.end(), std::find(slots.begin(), slots.end(), "argument " + row["dropped"])) << row.Where();
}

TEST(StationMechanismShapeTest, TheHooksAreMadeInTheOrderOfItsTable)
{
    std::vector<std::string> hooks, lazies;
    for (const DesignTables::Row& row : Load(kMechanismTables, "hooks").Rows())
    {
        hooks.push_back(Hook(row));
        if (row["found"] == "each frame")
            lazies.push_back("lazy " + row["object"] + " hooked");
    }
    for (const DesignTables::Row& row : Load(kMechanismTables, "objects").Rows())
        EXPECT_EQ(row["each frame"] == "yes", std::count(lazies.begin(), lazies.end(), "lazy " + row["object"] + " hooked") == 1)
            << row.Where();
    ExpectSame(hooks, Read("SceneSubscriptions", kMechanism), "the mechanism's hooks");
    const std::vector<std::string> slots = Read("Slots", kMechanism);
    ASSERT_GE(slots.size(), lazies.size());
    ExpectSame(lazies, std::vector<std::string>(slots.end() - lazies.size(), slots.end()), "the mechanism's lazy slots");
}

TEST(StationMechanismShapeTest, TheNodesHaveTheClassesTargetsAndPresetsOfTheirTable)
{
    const DesignTables::Table& nodes = Load(kMechanismTables, "nodes");
    NodeTables::ExpectClasses(Classes(nodes), kMechanism);
    const std::vector<NodeTables::Field> fields = {
        {"layered target", "Target"}, {"clip", "Clip"},         {"speed", "Speed"},          {"weight", "Weight"},
        {"fade", "FadeTime"},         {"lead", "Lead"},         {"layer", "Layer"},          {"wrap", "WrapMode"},
        {"stop others", "StopOthers"}, {"seconds", "Seconds"},  {"components", "Components"}, {"quiet", "Silent"},
        {"dropped", "Dropped"},       {"expected", "Expected"}, {"label", "Name"},           {"state", "State"},
        {"fraction", "Fraction"},     {"slot", "Index"},        {"material", "Material"},    {"start open", "StartOpen"},
        {"count", "Count"},           {"variable", "Variable"},
    };
    // The level's texts by their labels: a clip, a one-name component list "[Camera]".
    const NodeTables::Seen labelled = [](const std::string& field, const std::string& value) {
        if (field == "Clip")
            return Label(value.c_str());
        if (field == "Components" && value.size() > 2)
            return Label(value.substr(1, value.size() - 2).c_str());
        return value;
    };
    NodeTables::ExpectPresets(nodes, fields, &Load(kMechanismTables, "targets"), kMechanism, "", labelled);
}

TEST(StationMechanismShapeTest, TheHintCyclersShowTheirTablesPictures)
{
    // "P1,P2,... in order two seconds", a cycler at a time in the table's order.
    std::vector<std::string> cyclers;
    std::map<std::string, std::string> shown;
    for (const DesignTables::Row& row : Load(kMechanismTables, "pictures").Rows())
    {
        if (shown.count(row["cycler"]) == 0)
            cyclers.push_back(row["cycler"]);
        std::string& pictures = shown[row["cycler"]];
        pictures += (pictures.empty() ? "" : ",") + row["picture"];
    }
    for (const std::string& cycler : cyclers)
    {
        const std::string order = Load(kMechanismTables, "pictures").Where("cycler", cycler)[0]["order"];
        EXPECT_EQ(shown[cycler] + " " + order + " two seconds", Text(Call("StationCases", "Cycler", {cycler}))) << cycler;
    }
}

// The cyclers name their pictures by label: the picture each label stands
// for is checked here, so a picture renamed under its label shows.
TEST(StationMechanismShapeTest, EachHintLabelStandsForThePictureOfItsTable)
{
    std::vector<std::string> expected, actual;
    for (const DesignTables::Row& row : Load(kMechanismTables, "picture names").Rows())
    {
        expected.push_back(row["picture"] + " " + row["name"]);
        actual.push_back(row["picture"] + " " + Text(Call("StationCases", "TextOf", {row["picture"]})));
    }
    ExpectSame(expected, actual, "the hint pictures");
}

TEST(StationMechanismShapeTest, ItsValuesPollsUpdatesAndNodeEventsStandInTheirOrder)
{
    // The exposed material: the graph's one public variable, the host's one property.
    std::vector<std::string> variables;
    for (const DesignTables::Row& row : Load(kMechanismTables, "public").Rows())
        variables.push_back(row["variable"] + "=" + row["start"]);
    ExpectSame(variables, Read("PublicVariables", kMechanism), "the public variables");
    ExpectSame(Load(kMechanismTables, "public").Column("variable"), Read("HostProperties", "Station_MechanismComponent"), "the host");
    ExpectSame(Load(kMechanismTables, "waits").Column("wait"), Read("Delays", kMechanism), "the waits");
    ExpectSame(Load(kMechanismTables, "updates").Column("node"), Read("Updates", kMechanism), "the updates");
    // Each node event with "*" where its handler runs a flow.
    std::vector<std::string> events;
    for (const DesignTables::Row& row : Load(kMechanismTables, "node events").Rows())
        events.push_back(row["event"] + " of " + row["node"] + (row["flow"].empty() ? "" : "*"));
    ExpectSame(events, Read("NodeSubscriptions", kMechanism), "the node events");
}

TEST(StationMechanismShapeTest, ItsFlowsRunAsItsTableGives)
{
    FlowWalks::ExpectSame(Load(kMechanismTables, "flows"), kMechanism, FlowWalks::AsTheyAre());
}
} // namespace
