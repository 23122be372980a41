// The station's two graphs against their tables, pasted as they are into
// Data/Station_Barrier and Data/Station_Mechanism and read by the parsers of
// StationTables: the barrier's fields, hooks and nodes; the mechanism's
// scene objects, hooks in the order of its operations, nodes with their
// targets and presets, hint pictures, values, polls, updates and node
// events. (StationFlowTests drives them in the level.)

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/GraphTests/StationTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace GameWorld;
using namespace ShapeCheck;
using namespace StationTables;

namespace
{
TEST(StationBarrierShapeTest, TheGraphHasItsTablesFieldsHooksAndNodes)
{
    std::vector<std::string> slots, lazies, subscriptions, nodes;
    std::map<std::string, std::string> values;
    const std::string event = Ticked(Operation(kBarrier, "HookSceneComponents")).back();
    for (const Row& row : Rows(kBarrier, "Fields"))
    {
        const std::string& group = row[0];
        if (group == "scene" && Has(row[4], "lazily"))
        {
            for (const std::string& label : Expand(row[1]))
            {
                lazies.push_back("lazy " + label + " hooked");
                subscriptions.push_back(label + " " + Ticked(row[4]).back() + "+ " + event + "*");
            }
        }
        else if (group == "scene" && Has(row[4], "found by name"))
            slots.push_back("pair " + row[1]);
        else if (group == "nodes" && Has(row[2], "Node`"))
            nodes.push_back(row[1] + " " + LibraryClass(Ticked(row[2])[0]));
        else if (group == "values")
            values[row[1]] = row[3];
    }
    // The hook pass stands where the start's lookups run it: first.
    if (Has(Operation(kBarrier, "SyncSceneHooks"), "first runs `HookSceneComponents`"))
        slots.insert(slots.begin(), "lazy hooks");
    slots.insert(slots.end(), lazies.begin(), lazies.end());
    ExpectSame(slots, Read("Slots", kBarrier), "the barrier's slots");
    ExpectSame(nodes, Read("Nodes", kBarrier), "the barrier's nodes");
    ExpectSame(subscriptions, Read("SceneSubscriptions", kBarrier), "the barrier's hooks");
    // The graph subscribes to no node event and its host exposes nothing.
    ExpectNone(Read("NodeSubscriptions", kBarrier), "the barrier's node events");
    ExpectNone(Read("HostProperties", "Station_BarrierComponent"), "the barrier's host");
    std::map<std::string, std::string> presets = PresetsOf(kBarrier);
    std::map<std::string, std::string> counter = Fields(presets["counter"], "counter");
    EXPECT_EQ(values["counter start"], counter["Start"]);
    EXPECT_EQ(values["goal"], counter["Target"]);
    std::map<std::string, std::string> destroyer = Fields(presets["destroyer"], "destroyer");
    EXPECT_EQ(values["destroy delay"], destroyer["Delay"]);
    EXPECT_EQ("barrier object", destroyer["to"]);
}

TEST(StationMechanismShapeTest, EveryObjectIsLookedUpAsOftenAsItsTableSays)
{
    std::vector<std::string> counts;
    for (const Row& row : Rows(kMechanism, "Objects"))
    {
        for (const std::string& label : Expand(Role(row[0])))
        {
            int variables = std::atoi(row[1].c_str());
            // The table counts 6 for the mechanism, but its uses column names
            // seven node inputs on it (layered animations 1 to 3, clip players
            // 1, 2, 3 and 5); the graph keeps one a use, the layered targets
            // without twins, as its lookup says.
            if (label == "mechanism")
                variables = 7;
            if (Has(row[2], "SyncSceneHooks"))
                counts.push_back(label + " " + std::to_string(variables));
        }
    }
    ExpectSame(Sorted(counts), Sorted(Read("SlotCounts", kMechanism)), "the mechanism's lookups");
    // The dropped objects: two arguments, filled by the drop handlers.
    const std::vector<std::string> slots = Read("Slots", kMechanism);
    for (const NodeRow& node : NodeRows())
    {
        if (node.partClass == "MatchComponentNode")
        {
            EXPECT_NE(slots.end(), std::find(slots.begin(), slots.end(), "argument " + Expected(node, {})["Dropped"])) << node.label;
        }
    }
}

TEST(StationMechanismShapeTest, TheHooksAreMadeInTheOrderOfItsOperations)
{
    const std::map<std::string, std::string> relays = Relays();
    std::vector<std::string> expected;
    // The six pairs with event bindings, in field order.
    const std::string sync = Operation(kMechanism, "SyncSceneHooks");
    std::string pairs = sync.substr(sync.find("moves with the object: ") + 23);
    pairs = pairs.substr(0, pairs.find(". "));
    for (const std::string& item : Split(pairs, ')'))
    {
        std::string text = Trim(item);
        if (text.compare(0, 4, "and ") == 0)
            text = text.substr(4);
        if (text.compare(0, 2, ", ") == 0)
            text = text.substr(2);
        if (text.compare(0, 4, "and ") == 0)
            text = text.substr(4);
        if (text.empty())
            continue;
        const std::string object = Trim(text.substr(4, text.find(" (") - 4));
        for (const std::string& event : Ticked(text))
            expected.push_back(object + " " + relays.at(event) + "+ " + event + "*");
    }
    // The lazily hooked five, in their order.
    const std::string hook = Operation(kMechanism, "HookSceneComponents");
    std::string groups = hook.substr(hook.find("subscribes once: ") + 17);
    groups = groups.substr(0, groups.find(" (adding"));
    std::vector<std::string> lazies;
    for (const std::string& group : Split(groups, ';'))
    {
        const std::string event = Ticked(group).back();
        for (const std::string& object : Items(Trim(group.substr(0, group.find(" to `")))))
        {
            expected.push_back(object + " " + relays.at(event) + "+ " + event + "*");
            lazies.push_back("lazy " + object + " hooked");
        }
    }
    ExpectSame(expected, Read("SceneSubscriptions", kMechanism), "the mechanism's hooks");
    std::vector<std::string> slots = Read("Slots", kMechanism);
    ExpectSame(lazies, std::vector<std::string>(slots.end() - lazies.size(), slots.end()), "the mechanism's lazy slots");
}

TEST(StationMechanismShapeTest, TheNodesHaveTheClassesTargetsAndPresetsOfTheirTable)
{
    std::vector<std::string> classes;
    for (const NodeRow& node : NodeRows())
        classes.push_back(node.label + " " + LibraryClass(node.partClass));
    ExpectSame(Sorted(classes), Sorted(Read("Nodes", kMechanism)), "the mechanism's nodes");

    std::map<std::string, std::string> presets = PresetsOf(kMechanism);
    std::map<std::string, std::string> layeredNumbers;
    for (const NodeRow& node : NodeRows())
    {
        std::map<std::string, std::string> expected = Expected(node, layeredNumbers);
        if (node.label == "layered animation 1")
        {
            for (const char* number : {"Speed", "Weight", "FadeTime", "Lead", "Layer", "WrapMode"})
                layeredNumbers[number] = expected[number];
        }
        std::map<std::string, std::string> actual = Fields(presets[node.label], node.label);
        if (actual.count("Clip"))
            actual["Clip"] = Label(actual["Clip"].c_str());
        if (actual.count("Components"))
            actual["Components"] = Label(actual["Components"].substr(1, actual["Components"].size() - 2).c_str());
        for (const auto& field : expected)
            EXPECT_EQ(field.second, actual[field.first]) << node.label << " " << field.first << " in " << presets[node.label];
    }
}

TEST(StationMechanismShapeTest, TheHintCyclersShowTheirTablesPictures)
{
    for (const Row& row : Rows(kMechanism, "Pictures"))
    {
        std::string pictures;
        for (const std::string& picture : Split(row[1], ','))
            pictures += (pictures.empty() ? "" : ",") + Trim(picture);
        const std::string expected = pictures + (Has(row[0], "(random)") ? " random" : " in order") + " two seconds";
        EXPECT_EQ(expected, Text(Call("StationCases", "Cycler", {Role(row[0])}))) << row[0];
    }
}

TEST(StationMechanismShapeTest, ItsValuesPollsUpdatesAndNodeEventsStandInTheirOrder)
{
    // The exposed material: the graph's one public variable, the host's
    // one property; the four poll flags are the waits', in order.
    int read = 0;
    for (const Row& row : Rows(kMechanism, "Values"))
    {
        read += Has(row[3], "host component's property pair") || Has(row[0], "poll flags");
        if (Has(row[3], "host component's property pair"))
        {
            ExpectSame({TextWords(row[0]) + "=" + row[2]}, Read("PublicVariables", kMechanism), "the public variables");
            ExpectSame({TextWords(row[0])}, Read("HostProperties", "Station_MechanismComponent"), "the host");
        }
        else if (Has(row[0], "poll flags"))
            ExpectSame(Expand("delays " + row[0].substr(11)), Read("Delays", kMechanism), "the waits");
    }
    EXPECT_EQ(2, read) << "the values table's exposed material and poll flags";
    // GraphUpdate: the layered animations, then the clip players.
    const std::string update = Operation(kMechanism, "GraphUpdate");
    std::vector<std::string> updates;
    std::string::size_type at = 0;
    while ((at = update.find("Update of ", at)) != std::string::npos)
    {
        at += 10;
        for (const std::string& label : Expand(update.substr(at, update.find(';', at) - at)))
            updates.push_back(label);
    }
    ExpectSame(updates, Read("Updates", kMechanism), "the updates");
    // RegisterNodeEvents, in its order; those that act are the ones the
    // flows continue from.
    std::string registered = Operation(kMechanism, "RegisterNodeEvents");
    registered = registered.substr(registered.find("subscribes to ") + 14);
    registered = registered.substr(0, registered.find(". "));
    const std::vector<std::string> labels = NodeLabels();
    std::vector<std::string> pieces;
    std::string::size_type from = 0, of;
    while ((of = registered.find(" of ", from)) != std::string::npos)
    {
        pieces.push_back(registered.substr(from, of - from));
        from = of + 4;
    }
    pieces.push_back(registered.substr(from));
    std::set<std::string> acting;
    for (const char* table : {"Release sequence", "Stage sequence", "Second receiver", "Slider item and final switch"})
    {
        for (const Row& row : Rows(kMechanism, "Flows", table))
        {
            const std::vector<std::string> events = Ticked(row[0]);
            if (!events.empty() && Has(row[0], " `" + events[0] + "`") && !Has(row[0], "item `") && !Has(row[0], "receiver `") &&
                !Has(row[0], "switch `"))
                acting.insert(events[0] + " of " + row[0].substr(0, row[0].find(" `")));
        }
    }
    for (const Row& row : Rows(kMechanism, "Flows", "Taps"))
    {
        if (Has(row[3], "raises `Out`"))
            acting.insert("Out of hint gate");
    }
    std::vector<std::string> expected;
    std::vector<std::string> events = Ticked(pieces[0]);
    for (size_t p = 1; p < pieces.size(); ++p)
    {
        std::string group = pieces[p];
        std::string::size_type end = std::min(group.find(", `"), group.find(" and `"));
        const std::string phrase = group.substr(0, end);
        for (const std::string& node : NodesNamed(phrase, labels))
        {
            for (const std::string& event : events)
                expected.push_back(event + " of " + node + (acting.count(event + " of " + node) ? "*" : ""));
        }
        events = end == std::string::npos ? std::vector<std::string>() : Ticked(group.substr(end));
    }
    ExpectSame(expected, Read("NodeSubscriptions", kMechanism), "the node events");
}
} // namespace
