// The orrery's graphs checked against their design tables
// (GraphTests/Data/<graph folder>/*.table): the scene graph's lookups, hooked
// objects and handlers, node subscriptions, updates (the light beam at its
// place) and polls (its eight mirrored flags), its presets and its later
// variables; the light beam's own node subscriptions and none of its
// timer's; each graph's node order, variables and hooks, delays, states and
// input locks; each traced planet's keys and publications in order; the
// timer's hand-overs, the value variables of the timer, the light beam
// and Earth, and the key each notice shows.

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/OrreryTests/OrreryGraphs.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace ShapeCheck;

namespace
{
using Words = std::vector<std::string>;
using DesignTables::Load;

// A cell's items with their runs spelt out: "delay1-delay6, delay9".
Words Expanded(const Words& items)
{
    Words labels;
    for (const std::string& item : items)
        for (const std::string& label : Labels(item))
            labels.push_back(label);
    return labels;
}

Words ExpandedColumn(const std::string& file, const std::string& table, const std::string& column)
{
    return Expanded(Load(file, table).Column(column));
}

// The scene graph's variables by the object-name constant each finds its
// object by.
std::map<std::string, std::string> NameConstants()
{
    std::map<std::string, std::string> constants;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/objects.table", "object names").Rows())
        constants[row["variable"]] = row["name"];
    return constants;
}

// The scene graph's hooked variables, each with its component type ("+"
// when added where missing) and its events in order.
struct HookRow
{
    std::string component;
    Words events;
};

std::map<std::string, HookRow> Hooked()
{
    std::map<std::string, HookRow> hooked;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/objects.table", "hooks").Rows())
        hooked[row["variable"]] = HookRow{row["component"] + (row["added"] == "yes" ? "+" : ""), row.List("events")};
    return hooked;
}

std::string SceneObject(int n)
{
    return "sceneObject" + std::to_string(n);
}

long Count(const std::string& what)
{
    return Load("UnnamedGraphA/objects.table", "counts").Only("what", what).Number("count");
}

std::map<std::string, std::string> PresetsOf(const std::string& graph)
{
    std::map<std::string, std::string> presets;
    for (const std::string& line : Read("Presets", graph))
        presets[line.substr(0, line.find(' '))] = line;
    return presets;
}

// The field of the node's preset line, or a word that no table holds when
// the graph lacks the node.
std::string Field(const std::map<std::string, std::string>& presets, const std::string& node, const std::string& field)
{
    const auto preset = presets.find(node);
    return preset == presets.end() ? "(no node " + node + ")" : PresetField(preset->second, field);
}

// "clipName3" as the graphs' text tables name it: "ClipName3".
std::string TextLabel(std::string label)
{
    if (!label.empty())
        label[0] = static_cast<char>(std::toupper(label[0]));
    return label;
}

std::string Joined(const Words& words, const char* between = ",")
{
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : between) + word;
    return joined;
}

class OrreryShapeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GameWorld::LoadLevel("TracedVenus");
    }
};

// The slots in the order the start's hook pass takes them: the later calls'
// holders with the transition's component among them, the lazy hooks, the
// five audio sources, then the 206 pairs (two component variables among
// them) and the lazily hooked view point; the lookups and hooks the table
// counts.
TEST_F(OrreryShapeTest, TheSceneGraphLooksItsObjectsUpInTheOrderOfItsStart)
{
    const std::map<std::string, std::string> constants = NameConstants();
    const std::map<std::string, HookRow> hooked = Hooked();
    const DesignTables::Table& start = Load("UnnamedGraphA/objects.table", "start");
    auto name = [&](const std::string& variable) {
        const auto found = constants.find(variable);
        return found == constants.end() ? "(no name for " + variable + ")" : found->second;
    };
    Words expected, firstComponents;
    for (const std::string& variable : start.Only("step", "holders").List("variables"))
    {
        if (variable.find("Component") != std::string::npos)
            firstComponents.push_back(name(variable));
        else
            expected.push_back("head " + name(variable));
    }
    expected.push_back("lazy hooks");
    for (const std::string& variable : start.Only("step", "components").List("variables"))
        firstComponents.push_back(name(variable));
    for (const std::string& variable : Expanded(start.Only("step", "pairs").List("variables")))
        expected.push_back("pair " + name(variable) + (hooked.count(variable) ? " hooked" : ""));
    for (const std::string& variable : start.Only("step", "lazily hooked").List("variables"))
        expected.push_back("lazy " + name(variable) + " hooked");
    Words laterComponents;
    for (const std::string& variable : start.Only("step", "components among the pairs").List("variables"))
        laterComponents.push_back(name(variable));

    Words components, others;
    long lookedUp = 0;
    for (const std::string& slot : Read("Slots", "UnnamedGraphA"))
    {
        if (slot.rfind("component ", 0) == 0)
            components.push_back(slot.substr(10));
        else if (slot.rfind("argument ", 0) != 0)
            others.push_back(slot);
        if (slot.rfind("argument ", 0) != 0 && slot.rfind("lazy ", 0) != 0)
            ++lookedUp;
    }
    ExpectSame(expected, others, "the scene graph's slots");
    ASSERT_EQ(firstComponents.size() + laterComponents.size(), components.size());
    ExpectSame(firstComponents, Words(components.begin(), components.begin() + firstComponents.size()), "the components found first");
    ExpectSame(Sorted(laterComponents), Sorted(Words(components.begin() + firstComponents.size(), components.end())),
               "the components among the pairs");
    EXPECT_EQ(Count("name lookups"), lookedUp);
    EXPECT_EQ(Count("hooked objects"), static_cast<long>(hooked.size()) - 1);
}

// Each hooked variable's events in the table's order on its component type;
// the handlers that lead on are the chains', the others do nothing (the
// quiet handlers, and the second drop event, which only keeps the dropped
// object for the receiver).
TEST_F(OrreryShapeTest, TheSceneGraphHooksItsObjectsWithTheHandlersOfTheTable)
{
    const std::map<std::string, std::string> constants = NameConstants();
    const std::map<std::string, HookRow> hooked = Hooked();
    std::set<std::string> quiet;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/objects.table", "quiet handlers").Rows())
        for (const std::string& variable : row.List("variables"))
            quiet.insert(variable + " " + row["event"]);
    Words expected;
    for (int n = 1; n <= 207; ++n)
    {
        const auto hook = hooked.find(SceneObject(n));
        if (hook == hooked.end())
            continue;
        for (const std::string& event : hook->second.events)
        {
            const bool leads = event != "ItemDroppedAlt" && !quiet.count(SceneObject(n) + " " + event);
            expected.push_back(constants.at(SceneObject(n)) + " " + hook->second.component + " " + event + (leads ? "*" : ""));
        }
    }
    ExpectSame(expected, Read("SceneSubscriptions", "UnnamedGraphA"), "the scene graph's hooks");
}

// Every node event of the table's rows, in their order (the count the table
// gives); those the leading table names go on into a chain. The held light
// beam's own are registered with the scene graph's.
TEST_F(OrreryShapeTest, TheSceneGraphSubscribesItsNodeEventsInNodeOrder)
{
    std::set<std::string> leading;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/nodes.table", "leading node events").Rows())
        for (const std::string& node : Expanded(row.List("nodes")))
            leading.insert(row["event"] + " of " + node);
    Words expected;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/nodes.table", "node events").Rows())
        for (const std::string& node : Expanded(row.List("nodes")))
            for (const std::string& event : row.List("events"))
                expected.push_back(event + " of " + node);
    ASSERT_EQ(static_cast<size_t>(Count("node events")), expected.size());
    for (std::string& subscription : expected)
        subscription += leading.count(subscription) ? "*" : "";
    ExpectSame(expected, Read("NodeSubscriptions", "UnnamedGraphA"), "the scene graph's node events");
    EXPECT_EQ("orreryLightBeam1 true", GameWorld::Text(GameWorld::Call("OrreryCases", "Held", {"UnnamedGraphA"})));
}

// The scene animations' updates with the light beam's at its place, and the
// polls in the table's order: the delays and the beam's eight mirrored flags.
TEST_F(OrreryShapeTest, TheLightBeamRunsAtItsPlaceAmongTheUpdatesAndItsFlagsAmongThePolls)
{
    ExpectSame(ExpandedColumn("UnnamedGraphA/nodes.table", "updates", "step"), Read("Updates", "UnnamedGraphA"),
               "the scene graph's updates");
    ExpectSame(ExpandedColumn("UnnamedGraphA/nodes.table", "polls", "flag"), Read("Delays", "UnnamedGraphA"),
               "the scene graph's polls");
}

// The light beam subscribes only the node events that continue its chains,
// and none of the timer it holds.
TEST_F(OrreryShapeTest, TheLightBeamSubscribesItsChainsEventsAndNoneOfItsTimers)
{
    std::set<std::string> expected;
    for (const DesignTables::Row& row : Load("OrreryLightBeam/graph.table", "node events").Rows())
        expected.insert(row["event"] + " of " + row["node"] + "*");
    const Words actual = Read("NodeSubscriptions", "Orrery_LightBeam");
    EXPECT_EQ(expected, std::set<std::string>(actual.begin(), actual.end()));
    EXPECT_EQ(expected.size(), actual.size());
    EXPECT_EQ("timer false", GameWorld::Text(GameWorld::Call("OrreryCases", "Held", {"Orrery_LightBeam"})));
}

// Each graph's nodes of their classes in the order its table gives (the
// graph event's step is no node object; a held graph is of its own class).
TEST_F(OrreryShapeTest, EachGraphMakesItsNodesInTheOrderOfItsTable)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        if (OrreryGraphs::IsSceneGraph(graph))
            continue;
        SCOPED_TRACE(graph.graph);
        Words expected, actual;
        for (const DesignTables::Row& row : Load(std::string(graph.folder) + "/graph.table", "nodes").Rows())
        {
            const std::string& nodeClass = row["class"];
            expected.push_back(row["node"] + " " + (nodeClass.rfind("Orrery_", 0) == 0 ? nodeClass : LibraryClass(nodeClass)));
        }
        for (const std::string& node : Read("Nodes", graph.graph))
            if (node.rfind("graph event ", 0) != 0)
                actual.push_back(node);
        ExpectSame(expected, actual, "the graph's nodes");
    }
}

// The timer's and the planets' variables in the order the start's hook pass
// takes them, each hooked one with its events on its component ("+" where
// the graph adds an event node that is missing), every such handler leading
// into a chain.
TEST_F(OrreryShapeTest, EachGraphFindsAndHooksItsVariablesInTheOrderOfItsTable)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        if (OrreryGraphs::IsSceneGraph(graph))
            continue;
        if (std::string(graph.graph) == "Orrery_LightBeam")
            continue;
        SCOPED_TRACE(graph.graph);
        Words slots, hooks;
        for (const DesignTables::Row& row : Load(std::string(graph.folder) + "/graph.table", "variables").Rows())
        {
            // Earth publishes its flags among its variables: no slots.
            const std::string& kind = row["kind"];
            if (kind == "flag")
                continue;
            const std::string word = kind == "found" ? "pair" : kind == "found once" ? "head" : kind == "component" ? "component"
                                     : kind == "dropped" ? "argument" : "(kind " + kind + ")";
            const std::string& hook = row["hook"];
            slots.push_back(word + " " + row["object"] + (hook.empty() ? "" : " hooked"));
            if (hook.empty())
                continue;
            const bool added = hook.size() > 5 && hook.compare(hook.size() - 5, 5, "Event") == 0;
            for (const std::string& event : row.List("events"))
                hooks.push_back(row["object"] + " " + hook + (added ? "+" : "") + " " + event + "*");
        }
        ExpectSame(slots, Read("Slots", graph.graph), "the graph's slots");
        ExpectSame(hooks, Read("SceneSubscriptions", graph.graph), "the graph's hooks");
    }
}

// Each traced planet: a key of its own for every node and every hooked
// source, and its publication rows in its table's order, two keys each, no
// key used twice.
TEST_F(OrreryShapeTest, EachPlanetHasItsKeysAndPublishesInItsOrder)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        if (OrreryGraphs::IsSceneGraph(graph))
            continue;
        if (std::string(graph.folder).rfind("OrreryPlanet", 0) != 0)
            continue;
        SCOPED_TRACE(graph.graph);
        const Words keys = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "Keys", {graph.graph})));
        EXPECT_EQ("", GameWorld::Text(GameWorld::Call("OrreryCases", "Unkeyed", {graph.graph})));
        const Words published = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "Publications", {graph.graph})));
        ExpectSame(Load(std::string(graph.folder) + "/graph.table", "variables").Column("object"), published,
                   "the planet's publications");
        const Words publicationKeys = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "PublicationKeys", {graph.graph})));
        EXPECT_EQ(2 * published.size(), publicationKeys.size());
        std::set<std::string> distinct(keys.begin(), keys.end());
        distinct.insert(publicationKeys.begin(), publicationKeys.end());
        EXPECT_EQ(keys.size() + publicationKeys.size(), distinct.size());
        EXPECT_EQ(0u, distinct.count(""));
    }
}

// Each planet's and the light beam's state nodes put the targets of their
// table, in its order, into its state (or set the registered flag), and each
// scene animation plays its clip on its targets (at its speed where the
// table gives one) holding the view manager's input lock or not, as its row
// says; each delay waits its seconds.
TEST_F(OrreryShapeTest, EachGraphsStatesAnimationsAndDelaysAreAsItsTablesGiveThem)
{
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        if (OrreryGraphs::IsSceneGraph(graph))
            continue;
        SCOPED_TRACE(graph.graph);
        const std::string file = std::string(graph.folder) + "/graph.table";
        const Words tables = DesignTables::Names(file);
        const auto has = [&](const char* table) { return std::find(tables.begin(), tables.end(), table) != tables.end(); };
        const std::map<std::string, std::string> presets = PresetsOf(graph.graph);
        Words expected, actual;
        if (has("states"))
            for (const DesignTables::Row& row : Load(file, "states").Rows())
            {
                const std::string targets = Joined(row.List("targets"));
                const bool registers = row["state"] == "registered";
                const std::string field = registers ? "Registered" : "State";
                expected.push_back(row["node"] + " " + field + "=" + (registers ? "true" : row["state"]) + " to=" + targets);
                actual.push_back(row["node"] + " " + field + "=" + Field(presets, row["node"], field) +
                                 " to=" + Field(presets, row["node"], "to"));
            }
        if (has("scene animations"))
        {
            const DesignTables::Table& animations = Load(file, "scene animations");
            const bool speeds = std::find(animations.Columns().begin(), animations.Columns().end(), "speed") != animations.Columns().end();
            for (const DesignTables::Row& row : animations.Rows())
            {
                const std::string& node = row["node"];
                expected.push_back(node + " Clip=" + TextLabel(row["clip"]) + (speeds ? " Speed=" + row["speed"] : "") +
                                   " HoldInput=" + (row["input lock"] == "yes" ? "true" : "false") + " to=" + Joined(row.List("targets")));
                actual.push_back(node + " Clip=" + Field(presets, node, "Clip") + (speeds ? " Speed=" + Field(presets, node, "Speed") : "") +
                                 " HoldInput=" + Field(presets, node, "HoldInput") + " to=" + Field(presets, node, "to"));
            }
        }
        if (has("delays"))
            for (const DesignTables::Row& row : Load(file, "delays").Rows())
            {
                expected.push_back(row["node"] + " Seconds=" + row["seconds"]);
                actual.push_back(row["node"] + " Seconds=" + Field(presets, row["node"], "Seconds"));
            }
        ExpectSame(expected, actual, "the graph's states, animations and delays");
    }
}

// The scene graph's presets: its scene animations' clips, speeds and input
// locks, its state nodes' states, its registrations' flags and its delays'
// seconds, each as its table gives it.
TEST_F(OrreryShapeTest, TheSceneGraphsNodesHoldThePresetsOfItsNodeTable)
{
    const std::map<std::string, std::string> presets = PresetsOf("UnnamedGraphA");
    Words wanted, held;
    auto expect = [&](const std::string& node, const std::string& field, const std::string& value) {
        wanted.push_back(node + " " + field + "=" + value);
        held.push_back(node + " " + field + "=" + Field(presets, node, field));
    };
    const std::string file = "UnnamedGraphA/nodes.table";
    for (const DesignTables::Row& row : Load(file, "scene animations").Rows())
    {
        expect(row["node"], "Clip", TextLabel(row["clip"]));
        expect(row["node"], "Speed", row["speed"]);
        expect(row["node"], "HoldInput", row["input lock"] == "yes" ? "true" : "false");
    }
    for (const DesignTables::Row& row : Load(file, "states").Rows())
        expect(row["node"], "State", row["state"]);
    for (const DesignTables::Row& row : Load(file, "registrations").Rows())
        expect(row["node"], "Registered", row["registered"]);
    for (const DesignTables::Row& row : Load(file, "delays").Rows())
        for (const std::string& node : Expanded(row.List("nodes")))
            expect(node, "Seconds", row["seconds"]);
    ExpectSame(wanted, held, "the scene graph's presets");
}

// Each trigger of the timer hands its branch on: the current player plays
// its entry with the next player, as the hand-over table pairs them.
// A notice's key is a text of the graph's own table, which the presets
// show by label: each notice shows the key its table gives, and the graphs
// without a notices table show none.
TEST_F(OrreryShapeTest, EachNoticeShowsTheKeyOfItsTable)
{
    const std::map<std::string, std::string> tables = {
        {"Orrery_Planet1", "OrreryPlanet1/graph.table"},
        {"Orrery_Planet4", "OrreryPlanet4/graph.table"},
        {"UnnamedGraphA", "UnnamedGraphA/nodes.table"},
    };
    for (const OrreryGraphs::Graph& graph : OrreryGraphs::kAll)
    {
        const auto table = tables.find(graph.graph);
        if (table == tables.end())
            ExpectNone(Read("NoticeKeys", graph.graph), std::string(graph.graph) + "'s notices");
        else
            ExpectSame(Load(table->second, "notices").Lines({"node", "key"}), Read("NoticeKeys", graph.graph),
                       std::string(graph.graph) + "'s notices");
    }
}

TEST_F(OrreryShapeTest, TheTimersTriggersHandTheirBranchOnAsItsTableSays)
{
    Words expected;
    std::set<std::string> triggers;
    for (const DesignTables::Row& row : Load("OrreryTimer/graph.table", "handovers").Rows())
    {
        triggers.insert(row["item"]);
        expected.push_back(row["item"] + " Triggered: SavableAnimationPlayer PlayEntry " + row["next"] + " on " + row["current"]);
    }
    Words actual;
    for (const std::string& line : Read("HookRuns", "Orrery_Timer"))
        if (triggers.count(line.substr(0, line.find(' '))))
            actual.push_back(line);
    ExpectSame(Sorted(expected), Sorted(actual), "the timer's hand-overs");
}

// Each row of a graph's value table: a value variable with its type and
// initial value, or a poll flag following the poll its row names; a variable
// the host exposes among the host's properties; and a flag written and read
// by the nodes its row names.
TEST_F(OrreryShapeTest, TheOrrerysValueVariablesAreAsTheirTablesGiveThem)
{
    const std::pair<const char*, const char*> graphs[] = {
        {"Orrery_Timer", "OrreryTimer"}, {"Orrery_LightBeam", "OrreryLightBeam"}, {"Orrery_Planet3", "OrreryPlanet3"}};
    for (const auto& graph : graphs)
    {
        SCOPED_TRACE(graph.first);
        Words values, flags, exposed, nodes;
        for (const DesignTables::Row& row : Load(std::string(graph.second) + "/graph.table", "values").Rows())
        {
            const std::string& name = row["variable"];
            if (row["type"] == "bool" && name.size() > 7 && name.compare(name.size() - 7, 7, "Running") == 0)
            {
                flags.push_back(name + (row["poll"].empty() ? "" : " " + row["poll"]));
                continue;
            }
            values.push_back(name + " " + row["type"] + "=" + row["value"]);
            if (row["host property"] == "yes")
                exposed.push_back(name);
            for (const char* column : {"set by", "read by"})
                if (!row[column].empty())
                    nodes.push_back(row[column] + " " + name);
        }
        ExpectSame(Sorted(values), Sorted(Read("Values", graph.first)), "the graph's value variables");
        Words polled;
        for (const std::string& flag : Read("PollFlags", graph.first))
            polled.push_back(std::find(flags.begin(), flags.end(), flag) != flags.end() ? flag : flag.substr(0, flag.find(' ')));
        if (flags.empty())
            ExpectNone(polled, "the graph's poll flags");
        else
            ExpectSame(flags, polled, "the graph's poll flags");
        const Words properties = Read("HostProperties", std::string(graph.first) + "Host");
        if (exposed.empty())
            ExpectNone(properties, "the host's properties");
        else
            ExpectSame(exposed, properties, "the host's properties");
        const std::map<std::string, std::string> presets = PresetsOf(graph.first);
        for (const std::string& line : nodes)
        {
            const Words words = Split(line, ' ');
            EXPECT_EQ(words[1], Field(presets, words[0], "Variable")) << words[0];
        }
    }
}

// The scene graph's variables after its nodes: each receiver's dropped
// object taken by its drop's chain in the table's order, the objects that
// carry the later calls' components, and the calls' value arguments.
TEST_F(OrreryShapeTest, TheSceneGraphsLaterVariablesAreAsItsListGivesThem)
{
    const std::map<std::string, std::string> constants = NameConstants();
    Words expected;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/objects.table", "dropped items").Rows())
        expected.push_back(constants.at(row["receiver"]) + " ItemDropped: take " + row["item"]);
    Words taken;
    for (const std::string& line : Read("HookRuns", "UnnamedGraphA"))
        if (line.find(": take ") != std::string::npos)
            taken.push_back(line.substr(0, line.find(';')));
    ExpectSame(expected, taken, "the receivers' dropped objects");

    // Each holder's component is called on its object.
    std::set<std::string> carried;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/objects.table", "call holders").Rows())
        carried.insert(row["component"] + " on " + constants.at(row["variable"]));
    std::set<std::string> calledOn;
    Words calls;
    for (const std::string& line : Read("Calls", "UnnamedGraphA"))
    {
        const std::string described = line.substr(line.find(" = ") + 3);
        const std::string holder = described.substr(described.rfind(", ") + 2);
        calls.push_back(described.substr(0, described.rfind(", ")));
        calledOn.insert(described.substr(0, described.find(' ')) + " on " + holder.substr(0, holder.find(' ')));
    }
    ASSERT_FALSE(carried.empty());
    for (const std::string& holder : carried)
        EXPECT_EQ(1u, calledOn.count(holder)) << holder;

    // The overlay's shows in their order (an index copied from a variable is
    // read when the call runs: any), and the toggle's value.
    Words shows, anyIndex;
    for (const DesignTables::Row& row : Load("UnnamedGraphA/nodes.table", "overlay shows").Rows())
    {
        const bool copied = row["index"].find_first_not_of("0123456789") != std::string::npos;
        shows.push_back("SequenceOverlay Show " + (copied ? std::string("*") : row["index"]) + " " + row["fade colour"] + " " + row["fade time"]);
    }
    Words called;
    for (const std::string& call : calls)
    {
        if (call.rfind("SequenceOverlay Show", 0) != 0)
            continue;
        Words words = Split(call, ' ');
        if (called.size() < shows.size() && Split(shows[called.size()], ' ').at(2) == "*")
            words.at(2) = "*";
        called.push_back(Joined(words, " "));
    }
    ExpectSame(shows, called, "the overlay's shows");
    const std::string visible = Load("UnnamedGraphA/nodes.table", "toggle").Only("call", "setVisible1")["visible"];
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "VisibilityToggle SetVisible " + visible));
}
} // namespace
