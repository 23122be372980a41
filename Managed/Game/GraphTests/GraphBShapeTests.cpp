// UnnamedGraphB checked against its design tables (Data/RoomB/
// UnnamedGraphB.table): the bindings in the hook pass's order (with where
// its lazy part runs and where the slots filled from dropped objects
// stand), the objects in the order first looked up, the hookups in the order
// they are made and unmade, the node subscriptions with those that lead
// somewhere, the updates and the delays in their order, the nodes with their
// classes, presets, texts and the objects they act on, the banner's key,
// and the host's two properties.

#include "Managed/Game/GraphTests/GraphTables.h"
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
const char* const kGraph = "UnnamedGraphB";

const DesignTables::Table& Table(const std::string& name)
{
    return DesignTables::Load("RoomB/UnnamedGraphB.table", name);
}

std::string ObjectLabel(const std::string& object)
{
    return object == "master" ? "master object" : "sceneObject" + object;
}

// " Component Event Event": the hook pass's words for the hookups a binding
// carries, a component named once for its run of events.
std::string HookWords(const std::vector<std::string>& ids)
{
    std::string words;
    std::string component;
    for (const std::string& id : ids)
    {
        const DesignTables::Row& hookup = Table("hookups").Only("id", id);
        const std::string named = hookup["component"] + (hookup["added"] == "yes" ? "+" : "");
        if (named != component)
        {
            words += " " + named;
            component = named;
        }
        words += " " + hookup["event"];
    }
    return words;
}

// The hook pass's word for a kind of binding.
std::string KindWord(const std::string& kind)
{
    static const std::map<std::string, std::string> words = {
        {"variable", "pair"}, {"call", "head"}, {"component", "component"}, {"master", "masterpair"}};
    const auto found = words.find(kind);
    return found != words.end() ? found->second : "?" + kind;
}

TEST(GraphBShapeTest, TheBindingsInTheHookPassesOrder)
{
    std::vector<std::string> expected;
    for (const DesignTables::Row& row : Table("bindings").Rows())
    {
        if (row["kind"] == "hook pass")
            expected.push_back("HookSceneComponents");
        else if (row["kind"] == "argument")
            expected.push_back("argument");
        else
            for (long k = 0; k < row.Number("count"); ++k)
                expected.push_back(KindWord(row["kind"]) + " " + ObjectLabel(row["object"]) + HookWords(row.List("hookups")));
    }
    for (const DesignTables::Row& row : Table("lazy bindings").Rows())
        expected.push_back("lazy " + ObjectLabel(row["object"]) + HookWords(row.List("hookups")));

    std::vector<std::string> actual = Split(GameWorld::Text(GameWorld::Call("GraphBCases", "HookPass", {kGraph})));
    for (std::string& line : actual)
    {
        if (line.compare(0, 9, "argument ") == 0)
            line = "argument";
    }
    ExpectSame(expected, actual, "the hook pass");
}

TEST(GraphBShapeTest, TheObjectsInTheOrderFirstLookedUp)
{
    std::vector<std::string> expected;
    for (const DesignTables::Row& row : Table("bindings").Rows())
    {
        const std::string label = ObjectLabel(row["object"]);
        if (row["object"] != "master" && !row["object"].empty() && std::find(expected.begin(), expected.end(), label) == expected.end())
            expected.push_back(label);
    }
    ExpectSame(expected, Read("Objects", kGraph), "the objects");
}

// The order the hookups are made is the order they are unmade in; those
// whose handler does nothing lead nowhere.
TEST(GraphBShapeTest, TheHookupsInTheOrderTheyAreMadeAndUnmade)
{
    ExpectSame(GraphTables::SceneSubscriptions(Table("hookups")), Read("SceneSubscriptions", kGraph), "the hookups");
}

TEST(GraphBShapeTest, TheNodeSubscriptionsN001ToN125)
{
    ExpectSame(GraphTables::NodeSubscriptions(Table("node events")), Read("NodeSubscriptions", kGraph), "the node subscriptions");
}

TEST(GraphBShapeTest, TheUpdatesAndTheDelaysInTheirOrder)
{
    ExpectSame(Table("updates").Column("node"), Read("Updates", kGraph), "the updates");
    ExpectSame(Table("delays").Column("node"), Read("Delays", kGraph), "the delays");
}

// Every node of each class, whatever the order: the node table read by class.
TEST(GraphBShapeTest, EveryNodeOfEachClass)
{
    ExpectSame(Sorted(GraphTables::Classes(Table("nodes"))), Sorted(Read("Nodes", kGraph)), "the nodes of each class");
}

// A node's presets as its line reads them, "node 24 Clip=L07 ... " (the
// colour written without its decimals or spaces), by the node's label.
std::map<std::string, std::string> PresetLines()
{
    std::map<std::string, std::string> presets;
    for (const std::string& line : Read("Presets", kGraph))
    {
        const std::string node = line.substr(0, line.find(' ', 5));
        presets[node] = std::regex_replace(line, std::regex("RGBA\\(1\\.000, 1\\.000, 1\\.000, 1\\.000\\)"), "RGBA(1,1,1,1)") + " ";
    }
    return presets;
}

// The text table says which nodes take each text: each of them holds it
// among its presets.
TEST(GraphBShapeTest, EachTextIsAPresetOfTheNodesTheTextTableNames)
{
    const std::map<std::string, std::string> presets = PresetLines();
    size_t uses = 0;
    for (const DesignTables::Row& row : Table("texts").Rows())
    {
        for (const std::string& number : row.List("nodes"))
        {
            ++uses;
            const auto found = presets.find("node " + number);
            ASSERT_NE(presets.end(), found) << row.Where() << ": node " << number << " is not a node of the graph";
            const std::string& line = found->second;
            EXPECT_TRUE(line.find("=" + row["text"] + " ") != std::string::npos || line.find("[" + row["text"] + "]") != std::string::npos ||
                        line.find("=" + row["text"] + ",") != std::string::npos)
                << line << "lacks " << row["text"];
        }
    }
    EXPECT_GT(uses, 0u) << "the text table names no node";
}

// The banner's words are its key, which the presets show only by label.
TEST(GraphBShapeTest, EachDelayedCallShowsTheKeyOfTheNoticeTable)
{
    ExpectSame(Table("notices").Lines({"node", "key"}), Read("NoticeKeys", kGraph), "the delayed calls' keys");
}

TEST(GraphBShapeTest, TheNodesInCreationOrderWithTheirClassesAndPresets)
{
    ExpectSame(GraphTables::Classes(Table("nodes")), Read("Nodes", kGraph), "the nodes");
    const std::map<std::string, std::string> presets = PresetLines();
    for (const DesignTables::Row& row : Table("nodes").Rows())
    {
        const auto found = presets.find(row["node"]);
        ASSERT_NE(presets.end(), found) << row.Where() << ": " << row["node"] << " has no presets line";
        for (const std::string& preset : Split(row["presets"], ' '))
            EXPECT_NE(std::string::npos, (" " + found->second).find(" " + preset + " "))
                << row.Where() << ": " << found->second << "lacks " << preset;
    }
}

// Every node acts on the objects the node-object table says it does: the
// targets of its target array, the reference a match compares with, the
// source an audio node plays.
TEST(GraphBShapeTest, EveryNodeActsOnTheObjectsOfTheNodeObjectTable)
{
    std::map<std::string, std::multiset<std::string>> targets;
    std::map<std::string, std::string> references, sources;
    for (const DesignTables::Row& row : Table("node objects").Rows())
    {
        const std::string node = "node " + row["node"];
        const std::string object = ObjectLabel(row["object"]);
        if (row["as"] == "target")
            targets[node].insert(object);
        else if (row["as"] == "reference")
            references[node] = object;
        else if (row["as"] == "source")
            sources[node] = object;
        else
            ADD_FAILURE() << row.Where() << ": an object is a target, a reference or a source, not " << row["as"];
    }
    const std::map<std::string, std::string> presets = PresetLines();
    for (const DesignTables::Row& row : Table("nodes").Rows())
    {
        const std::string& node = row["node"];
        const std::string& line = presets.at(node);
        std::multiset<std::string> fed;
        std::smatch m;
        if (std::regex_search(line, m, std::regex(" to=([^ ]+)")))
        {
            for (const std::string& slot : Split(m[1], ','))
                fed.insert(slot);
        }
        EXPECT_EQ(targets[node], fed) << node << ": " << line;
        if (references.count(node) != 0)
        {
            EXPECT_NE(std::string::npos, line.find("Expected=" + references[node] + " ")) << line;
        }
        if (sources.count(node) != 0)
        {
            EXPECT_NE(std::string::npos, line.find("Source=" + sources[node] + " ")) << line;
        }
    }
}

TEST(GraphBShapeTest, TheHostExposesStageValueAndSwitchValue)
{
    ExpectSame(Table("host").Column("property"), Read("HostProperties", "UnnamedGraphBComponent"), "the host");
    ExpectSame(GraphTables::Initials(Table("host")), Read("PublicVariables", kGraph), "the public variables");
}
} // namespace
