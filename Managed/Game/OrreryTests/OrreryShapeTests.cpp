// The orrery's graphs checked against their tables as the graphs' text
// gives them (the lists in GraphTests/Data, pasted from it): the scene
// graph's lookups, hooked objects and handlers, node subscriptions, updates
// (the light beam at its place) and polls (its eight mirrored flags); the
// light beam's own node subscriptions and none of its timer's; each traced
// planet's node order, its keys and its publications in order.

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace ShapeCheck;

namespace
{
std::string Table(const std::string& file)
{
    std::ifstream in(std::string(ORRERY_TABLES) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The labels a text names in backquotes, in order; "`a1` to `a8`" stands for
// a1 ... a8.
std::vector<std::string> Named(const std::string& text)
{
    std::vector<std::string> labels;
    static const std::regex quoted("`([^`]+)`");
    std::string between;
    std::string::const_iterator from = text.begin();
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
    {
        between.assign(from, (*it)[0].first);
        from = (*it)[0].second;
        const std::string label = (*it)[1];
        static const std::regex numbered("([A-Za-z]+[A-Za-z0-9]*?)([0-9]+)");
        std::smatch last, next;
        if (between == " to " && !labels.empty() && std::regex_match(labels.back(), last, numbered) &&
            std::regex_match(label, next, numbered) && last[1] == next[1])
        {
            for (int n = std::stoi(last[2]) + 1; n <= std::stoi(next[2]); ++n)
                labels.push_back(std::string(last[1]) + std::to_string(n));
            continue;
        }
        labels.push_back(label);
    }
    return labels;
}

// The lines of a text that match a pattern, each by its first group.
std::vector<std::string> Matching(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex line(pattern);
    std::istringstream lines(text);
    std::string each;
    std::smatch match;
    while (std::getline(lines, each))
    {
        if (std::regex_search(each, match, line))
            found.push_back(match[1]);
    }
    return found;
}

// The table's rows: the cells of each line that starts with "|" after the
// header's rule.
std::vector<std::vector<std::string>> Rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    bool body = false;
    while (std::getline(lines, line))
    {
        if (line.rfind("|---", 0) == 0)
        {
            body = true;
            continue;
        }
        if (line.rfind("|", 0) != 0)
        {
            body = false;
            continue;
        }
        if (!body)
            continue;
        std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), '|');
        rows.push_back(cells);
    }
    return rows;
}

int Number(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    const bool found = std::regex_search(text, match, std::regex(pattern));
    EXPECT_TRUE(found) << pattern;
    return found ? std::stoi(match[1]) : -1;
}

std::vector<std::string> Without(const std::vector<std::string>& items, const std::set<std::string>& left)
{
    std::vector<std::string> kept;
    for (const std::string& item : items)
    {
        if (!left.count(item))
            kept.push_back(item);
    }
    return kept;
}

// The scene graph's variables by the object-name constant each looks up.
std::map<std::string, std::string> NameConstants()
{
    std::map<std::string, std::string> constants;
    const std::string slots = Table("UnnamedGraphA/slots.md");
    std::istringstream lines(slots);
    std::string line;
    static const std::regex listed("^- `(objectName[0-9]+)`: (.*)$");
    std::smatch match;
    while (std::getline(lines, line))
    {
        if (!std::regex_match(line, match, listed))
            continue;
        for (const std::string& variable : Named(match[2]))
            constants[variable] = match[1];
    }
    return constants;
}

// The hooked variables of the scene graph, each with its component type
// (with "+" when added when missing) and its events, in table order.
struct HookRow
{
    std::string component;
    std::vector<std::string> events;
};

std::map<std::string, HookRow> Hooked()
{
    std::map<std::string, HookRow> hooked;
    for (const std::vector<std::string>& row : Rows(Table("UnnamedGraphA/hooks.md")))
    {
        HookRow hook;
        const std::vector<std::string> types = Named(row[0]);
        hook.component = types.at(0) + (row[0].find("added when missing") != std::string::npos ? "+" : "");
        hook.events = Named(row[1]);
        for (const std::string& variable : Named(row[2]))
        {
            if (variable.rfind("sceneObject", 0) == 0)
                hooked[variable] = hook;
        }
    }
    return hooked;
}

std::string SceneObject(int n)
{
    return "sceneObject" + std::to_string(n);
}

class OrreryShapeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GameWorld::LoadLevel("TracedVenus");
    }
};

// The slots in the order the start's hook pass takes them: the seven view
// manager, panel and inventory holders with the transition's camera among
// them, the lazy hooks (the flag view), the five audio sources, then the
// 206 pairs (the two component variables among them); 221 looked up by
// name, 49 hooked, the fiftieth lazily.
TEST_F(OrreryShapeTest, TheSceneGraphLooksItsObjectsUpInTheOrderOfItsStart)
{
    const std::map<std::string, std::string> constants = NameConstants();
    const std::map<std::string, HookRow> hooked = Hooked();
    std::vector<std::string> expected;
    for (int n : {208, 209, 210, 211, 212, 213, 214})
        expected.push_back("head " + constants.at(SceneObject(n)));
    // HookSceneComponents runs here, before the audio sources.
    expected.push_back("lazy hooks");
    for (int n = 1; n <= 206; ++n)
        expected.push_back("pair " + constants.at(SceneObject(n)) + (hooked.count(SceneObject(n)) ? " hooked" : ""));
    expected.push_back("lazy " + constants.at(SceneObject(207)) + " hooked");

    std::vector<std::string> components;
    std::vector<std::string> others;
    int lookedUp = 0;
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

    const std::string hooks = Table("UnnamedGraphA/hooks.md");
    ASSERT_EQ(8u, components.size());
    const std::vector<std::string> first = {constants.at("transitionToView1Component"), constants.at("audioSource2"),
                                            constants.at("audioSource3"), constants.at("audioSource4"),
                                            constants.at("audioSource5"), constants.at("audioSource6")};
    ExpectSame(first, std::vector<std::string>(components.begin(), components.begin() + 6), "the components found first");
    std::vector<std::string> later(components.begin() + 6, components.end());
    std::sort(later.begin(), later.end());
    std::vector<std::string> amongPairs = {constants.at("audioSource1"), constants.at("itemComponent1")};
    std::sort(amongPairs.begin(), amongPairs.end());
    EXPECT_EQ(amongPairs, later);
    EXPECT_EQ(Number(hooks, "makes ([0-9]+) name lookups"), lookedUp);
    EXPECT_EQ(Number(hooks, "hooks ([0-9]+) objects"), static_cast<int>(hooked.size()) - 1);
}

// Each hooked variable's events in the table's order on its component type;
// the handlers that lead on are the chains', the others do nothing: Tapped
// and the view points' Exited, and the second drop event, which only keeps
// the dropped object for the receiver.
TEST_F(OrreryShapeTest, TheSceneGraphHooksItsObjectsWithTheHandlersOfTheTable)
{
    const std::map<std::string, std::string> constants = NameConstants();
    const std::map<std::string, HookRow> hooked = Hooked();
    const std::vector<std::string> idle = Named(Table("UnnamedGraphA/no-effect.md"));
    std::set<std::string> nothing;
    std::string event;
    for (const std::string& label : idle)
    {
        if (label.rfind("sceneObject", 0) == 0)
            nothing.insert(label + " " + event);
        else if (label == "Tapped" || label == "Exited")
            event = label;
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 207; ++n)
    {
        const auto hook = hooked.find(SceneObject(n));
        if (hook == hooked.end())
            continue;
        for (const std::string& name : hook->second.events)
        {
            const bool leads = name != "ItemDroppedAlt" && !nothing.count(SceneObject(n) + " " + name);
            expected.push_back(constants.at(SceneObject(n)) + " " + hook->second.component + " " + name + (leads ? "*" : ""));
        }
    }
    ExpectSame(expected, Read("SceneSubscriptions", "UnnamedGraphA"), "the scene graph's hooks");
}

// Every scene animation's Finished, every visibility node's three events,
// the light beam's graph event and the two delayed calls' Out, in node
// order (94 in all); those of the chains lead on.
// Every node the scene graph's chain tables name (from each table's
// algorithms on) is a row of one of its flows, and no flow runs a node the
// tables never name: a dropped checkpoint, save, state step or registration
// leaves its node out of the flows.
TEST_F(OrreryShapeTest, TheSceneGraphsFlowsRunTheNodesItsChainTablesName)
{
    std::set<std::string> nodes;
    // The node objects, not the graphs held as nodes (the flows call those).
    for (const std::string& line : Read("Nodes", "UnnamedGraphA"))
    {
        if (line.size() > 4 && line.compare(line.size() - 4, 4, "Node") == 0)
            nodes.insert(line.substr(0, line.find(' ')));
    }
    ASSERT_FALSE(nodes.empty());
    std::set<std::string> named;
    for (const char* file : {"UnnamedGraphA/chains.md", "UnnamedGraphA/items.md", "UnnamedGraphA/receivers.md",
                             "UnnamedGraphA/mechanisms.md", "UnnamedGraphA/views.md"})
    {
        // The chains, past the table's data model where it has one.
        const std::string text = Table(file);
        const size_t from = text.find("**Algorithms**");
        for (const std::string& label : Named(text.substr(from == std::string::npos ? 0 : from)))
        {
            // A node's input variable ("boolBranch1Value") names its node.
            static const std::regex input("([a-z][A-Za-z]*[0-9]+)[A-Z][a-z]+");
            std::smatch m;
            if (nodes.count(label) != 0)
                named.insert(label);
            else if (std::regex_match(label, m, input) && nodes.count(m[1]) != 0)
                named.insert(m[1]);
        }
    }
    std::set<std::string> run;
    for (const std::string& row : Read("Rows", "UnnamedGraphA"))
    {
        const std::string step = row.substr(row.find(": ") + 2, row.rfind(" (") - row.find(": ") - 2);
        if (nodes.count(step) != 0)
            run.insert(step);
    }
    ExpectSame(std::vector<std::string>(named.begin(), named.end()), std::vector<std::string>(run.begin(), run.end()),
               "the scene graph's flow nodes");
}

TEST_F(OrreryShapeTest, TheSceneGraphSubscribesItsNodeEventsInNodeOrder)
{
    const std::string text = Table("UnnamedGraphA/node-events.md");
    std::set<std::string> leading;
    for (const std::vector<std::string>& row : Rows(text))
    {
        if (row[1].find("chain step") == std::string::npos)
            continue;
        std::string event;
        for (const std::string& label : Named(row[0]))
        {
            if (label == "Finished" || label == "Out")
                event = label;
            else if (label == "orreryLightBeam1")
                leading.insert("GraphEvent of orreryLightBeam1");
            else
                leading.insert(event + " of " + label);
        }
    }
    std::vector<std::string> expected;
    const int animations = Number(text, "each of the ([0-9]+) `PlaySceneAnimationNode`s");
    const int visibilities = Number(text, "each of the ([0-9]+) `SetVisibilityNode`s");
    for (int n = 1; n <= animations; ++n)
        expected.push_back("Finished of playSceneAnimation" + std::to_string(n));
    for (int n = 1; n <= visibilities; ++n)
        for (const char* event : {"Event1", "Out", "Toggled"})
            expected.push_back(std::string(event) + " of setVisibility" + std::to_string(n));
    expected.push_back("GraphEvent of orreryLightBeam1");
    expected.push_back("Out of delayedCall1");
    expected.push_back("Out of delayedCall2");
    ASSERT_EQ(static_cast<size_t>(Number(text, "\\(([0-9]+) subscriptions in all\\)")), expected.size());
    for (std::string& subscription : expected)
        subscription += leading.count(subscription) ? "*" : "";

    ExpectSame(expected, Read("NodeSubscriptions", "UnnamedGraphA"), "the scene graph's node events");
    // The held light beam's own are registered with the scene graph's.
    EXPECT_EQ("orreryLightBeam1 true", GameWorld::Text(GameWorld::Call("OrreryCases", "Held", {"UnnamedGraphA"})));
}

// The scene animations' updates with the light beam's between the eleventh
// and the twelfth, and the polls in the table's order: six delays, the
// beam's eight mirrored flags, ten delays.
TEST_F(OrreryShapeTest, TheLightBeamRunsAtItsPlaceAmongTheUpdatesAndItsFlagsAmongThePolls)
{
    const std::string text = Table("UnnamedGraphA/update.md");
    std::vector<std::string> updates;
    for (const std::string& label : Named(Matching(text, "^2\\. (.*)$").at(0)))
    {
        if (label.rfind("playSceneAnimation", 0) == 0 || label == "orreryLightBeam1")
            updates.push_back(label);
    }
    ExpectSame(updates, Read("Updates", "UnnamedGraphA"), "the scene graph's updates");

    std::vector<std::string> polls;
    for (const std::vector<std::string>& row : Rows(text))
    {
        for (std::string flag : Named(row[0]))
        {
            static const std::regex delay("(delay[0-9]+)Active");
            std::smatch match;
            polls.push_back(std::regex_match(flag, match, delay) ? std::string(match[1]) : flag);
        }
    }
    ExpectSame(polls, Read("Delays", "UnnamedGraphA"), "the scene graph's polls");
}

// The light beam subscribes only the node events that continue its chains
// (its item chains' and its listeners'), and none of the timer it holds.
TEST_F(OrreryShapeTest, TheLightBeamSubscribesItsChainsEventsAndNoneOfItsTimers)
{
    std::set<std::string> expected;
    for (const char* file : {"OrreryLightBeam/hooks.md", "OrreryLightBeam/listeners.md"})
    {
        const std::string text = Table(file);
        for (const std::string& sentence : Matching(text, "(.*RegisterNodeEvents.*subscribes.*|^- the .*)$"))
        {
            for (const std::string& label : Named(sentence))
            {
                if (label.rfind("playSceneAnimation", 0) == 0)
                    expected.insert("Finished of " + label + "*");
                else if (label.rfind("setVisibility", 0) == 0)
                    expected.insert("Event1 of " + label + "*");
            }
        }
    }
    const std::vector<std::string> actual = Read("NodeSubscriptions", "Orrery_LightBeam");
    EXPECT_EQ(expected, std::set<std::string>(actual.begin(), actual.end()));
    EXPECT_EQ(expected.size(), actual.size());
    EXPECT_EQ("timer false", GameWorld::Text(GameWorld::Call("OrreryCases", "Held", {"Orrery_LightBeam"})));
}

struct Planet
{
    const char* graph;
    const char* folder;
    // The graph's table of the publication order.
    std::vector<std::string> (*published)();
};

std::vector<std::string> PublishedInSlotOrder(const char* graph)
{
    std::vector<std::string> labels;
    for (const std::string& slot : Read("Slots", graph))
        labels.push_back(Split(slot, ' ').at(1));
    return labels;
}

// Each planet: its nodes in the order its table gives, a key of its own for
// every node and every hooked source, and its publication rows in their
// order, two keys each, no key used twice.
TEST_F(OrreryShapeTest, EachPlanetHasItsKeysAndPublishesInItsOrder)
{
    const Planet planets[] = {
        {"Orrery_Planet1", "OrreryPlanet1", [] { return PublishedInSlotOrder("Orrery_Planet1"); }},
        {"Orrery_Planet2", "OrreryPlanet2", [] { return Matching(Table("OrreryPlanet2/slots.md"), "^[0-9]+\\. `([A-Za-z0-9]+)`"); }},
        {"Orrery_Planet3", "OrreryPlanet3",
         [] {
             std::vector<std::string> labels;
             for (const std::string& group : Matching(Table("OrreryPlanet3/publication.md"), "^[0-9]\\. (.*)$"))
                 for (const std::string& label : Named(group))
                     labels.push_back(label);
             return labels;
         }},
        {"Orrery_Planet4", "OrreryPlanet4", [] { return Matching(Table("OrreryPlanet4/slots.md"), "^\\| [0-9]+ \\| `([A-Za-z0-9]+)`"); }},
    };
    for (const Planet& planet : planets)
    {
        SCOPED_TRACE(planet.graph);
        const std::string nodes = Table(std::string(planet.folder) + "/nodes.md");
        // The order in a sentence (the list ends with it), or as the bullets
        // under "The construction order is:".
        const std::vector<std::string> order = Matching(nodes, "(?:order of the [0-9]+ nodes is|creates [0-9]+ nodes, in this order): (.*)$");
        std::string list = order.empty() ? "" : order.at(0).substr(0, order.at(0).find(". "));
        const std::string::size_type bullets = nodes.find("The construction order is:\n");
        if (order.empty() && bullets != std::string::npos)
        {
            std::istringstream lines(nodes.substr(bullets));
            std::string line;
            std::getline(lines, line);
            while (std::getline(lines, line) && line.rfind("- ", 0) == 0)
                list += line.substr(2) + " ";
        }
        ASSERT_FALSE(list.empty()) << "no node order in " << planet.folder << "/nodes.md";
        std::vector<std::string> actual;
        for (const std::string& node : Read("Nodes", planet.graph))
            actual.push_back(Split(node, ' ').at(0));
        ExpectSame(Named(list), Without(actual, {"graph event"}), "the planet's nodes");
        const std::vector<std::string> keys = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "Keys", {planet.graph})));
        EXPECT_EQ("", GameWorld::Text(GameWorld::Call("OrreryCases", "Unkeyed", {planet.graph})));
        const std::vector<std::string> published = Split(GameWorld::Text(GameWorld::Call("OrreryCases", "Publications", {planet.graph})));
        ExpectSame(planet.published(), published, "the planet's publications");
        const std::vector<std::string> publicationKeys =
            Split(GameWorld::Text(GameWorld::Call("OrreryCases", "PublicationKeys", {planet.graph})));
        EXPECT_EQ(2 * published.size(), publicationKeys.size());
        std::set<std::string> distinct(keys.begin(), keys.end());
        distinct.insert(publicationKeys.begin(), publicationKeys.end());
        EXPECT_EQ(keys.size() + publicationKeys.size(), distinct.size());
        EXPECT_EQ(0u, distinct.count(""));
    }
}
} // namespace
