// The orrery's graphs checked against their tables as the graphs' text
// gives them (the lists in GraphTests/Data, pasted from it): the scene
// graph's lookups, hooked objects and handlers, node subscriptions, updates
// (the light beam at its place) and polls (its eight mirrored flags); the
// light beam's own node subscriptions and none of its timer's; each traced
// planet's node order, its keys and its publications in order; the timer's
// hand-overs, the value variables of the timer, the light beam and planet 3,
// the scene graph's later variables and every save its chains take; each
// planet's and the light beam's states and input locks, the scene graph's
// presets, and every node of the light beam's table as a row of its flows.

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

// The labels a text names in backquotes, in order; "`a1` to `a8`" (or "`a1`
// … `a8`") stands for a1 ... a8.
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
        static const std::regex numbered("([A-Za-z]+[A-Za-z0-9]*?)([0-9]+)([A-Za-z]*)");
        std::smatch last, next;
        if ((between == " to " || between == " … ") && !labels.empty() && std::regex_match(labels.back(), last, numbered) &&
            std::regex_match(label, next, numbered) && last[1] == next[1] && last[3] == next[3])
        {
            // The match points into labels.back(), which a push may move.
            const std::string head = last[1], tail = last[3];
            const int first = std::stoi(last[2]) + 1, final = std::stoi(next[2]);
            for (int n = first; n <= final; ++n)
                labels.push_back(head + std::to_string(n) + tail);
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

// Every node of the light beam's node table (its construction order) is a
// row of one of its flows, but the timer it holds, which a flow enters: a
// dropped checkpoint, save, state step or registration leaves its node out.
TEST_F(OrreryShapeTest, TheLightBeamsFlowsRunEveryNodeOfItsTable)
{
    const std::string text = Table("OrreryLightBeam/nodes.md");
    const std::vector<std::string> order = Matching(text, "construction order of the [0-9]+ nodes is: (.*)$");
    ASSERT_EQ(1u, order.size()) << "no construction order in OrreryLightBeam/nodes.md";
    std::set<std::string> nodes;
    for (const std::string& line : Read("Nodes", "Orrery_LightBeam"))
    {
        if (line.size() > 4 && line.compare(line.size() - 4, 4, "Node") == 0)
            nodes.insert(line.substr(0, line.find(' ')));
    }
    std::vector<std::string> expected;
    for (const std::string& label : Named(order.at(0).substr(0, order.at(0).find(". "))))
    {
        if (nodes.count(label) != 0)
            expected.push_back(label);
    }
    std::sort(expected.begin(), expected.end());
    std::set<std::string> run;
    for (const std::string& row : Read("Rows", "Orrery_LightBeam"))
    {
        const std::string step = row.substr(row.find(": ") + 2, row.rfind(" (") - row.find(": ") - 2);
        if (nodes.count(step) != 0)
            run.insert(step);
    }
    ExpectSame(expected, std::vector<std::string>(run.begin(), run.end()), "the light beam's flow nodes");
}

// Every scene animation's Finished, every visibility node's three events,
// the light beam's graph event and the two delayed calls' Out, in node
// order (94 in all); those of the chains lead on.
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
// Each planet's and the light beam's puzzle-state nodes put the targets of
// their table, in its order, into its state (or set its registered flag),
// and each scene animation holds the view manager's input lock as the words
// over its table say, but where its row says "no input lock": a changed
// state or a lock turned off fails, as a node the table lists and the graph
// lacks does.
TEST_F(OrreryShapeTest, EachPlanetsStatesAndInputLocksAreAsItsNodeTablesGiveThem)
{
    const std::pair<const char*, const char*> graphs[] = {{"Orrery_Planet1", "OrreryPlanet1"},
                                                          {"Orrery_Planet2", "OrreryPlanet2"},
                                                          {"Orrery_Planet3", "OrreryPlanet3"},
                                                          {"Orrery_Planet4", "OrreryPlanet4"},
                                                          {"Orrery_LightBeam", "OrreryLightBeam"}};
    for (const auto& graph : graphs)
    {
        SCOPED_TRACE(graph.first);
        std::map<std::string, std::string> presets;
        for (const std::string& line : Read("Presets", graph.first))
            presets[line.substr(0, line.find(' '))] = line;
        std::vector<std::string> expected, actual;
        std::istringstream lines(Table(std::string(graph.second) + "/nodes.md"));
        std::string line, words, header;
        while (std::getline(lines, line))
        {
            if (line.rfind("|", 0) != 0)
            {
                if (!line.empty())
                    words = line;
                header.clear();
                continue;
            }
            if (header.empty() || line.rfind("|---", 0) == 0)
            {
                header = header.empty() ? line : header;
                continue;
            }
            const std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), '|');
            const std::vector<std::string> named = Named(cells.at(0));
            // The other tables' rows (the per-call copies) name no node first.
            if (named.empty())
                continue;
            const std::string node = named.at(0);
            const std::string preset = presets.count(node) ? presets[node] : node + " (not in the graph)";
            std::smatch value;
            if (header.find("| State |") != std::string::npos || header.find("| Value |") != std::string::npos)
            {
                std::string targets;
                for (const std::string& target : Named(cells.at(1)))
                    targets += (targets.empty() ? "" : ",") + target;
                // "2", "state 2", "registered = true".
                if (std::regex_search(cells.at(2), value, std::regex("registered = (true|false)")))
                {
                    expected.push_back(node + " Registered=" + std::string(value[1]) + " to=" + targets);
                    actual.push_back(node + " Registered=" + PresetField(preset, "Registered") + " to=" + PresetField(preset, "to"));
                    continue;
                }
                ASSERT_TRUE(std::regex_search(cells.at(2), value, std::regex("([0-9]+)"))) << line;
                expected.push_back(node + " State=" + std::string(value[1]) + " to=" + targets);
                actual.push_back(node + " State=" + PresetField(preset, "State") + " to=" + PresetField(preset, "to"));
            }
            else if (header.find("| Clip |") != std::string::npos && node.rfind("playSceneAnimation", 0) == 0)
            {
                // "holds the view manager's input lock", "both option flags ... the input lock"; not "no input lock".
                const bool held = words.find("input lock") != std::string::npos && words.find("no input lock") == std::string::npos &&
                                  line.find("no input lock") == std::string::npos;
                expected.push_back(node + " HoldInput=" + (held ? "true" : "false"));
                actual.push_back(node + " HoldInput=" + PresetField(preset, "HoldInput"));
            }
        }
        ExpectSame(expected, actual, "the graph's states and input locks");
    }
}

// The nodes a clause of a node table names: "`delay1`-`16`" and "`a`, `b`"
// by label, "numbers 6, 17 and 26 to 31" and "number 18" by the stem's
// ordinals.
std::vector<std::string> NodesNamed(const std::string& text, const std::string& stem)
{
    std::vector<std::string> nodes;
    std::smatch run;
    if (std::regex_search(text, run, std::regex("`([a-zA-Z]+)([0-9]+)`-`([0-9]+)`")))
    {
        for (int n = std::stoi(run[2]); n <= std::stoi(run[3]); ++n)
            nodes.push_back(std::string(run[1]) + std::to_string(n));
        return nodes;
    }
    if (text.find('`') != std::string::npos)
        return Named(text);
    std::smatch numbers;
    if (!std::regex_search(text, numbers, std::regex("numbers? ([0-9 ,a-z]+)")))
        return nodes;
    const std::string list = std::regex_replace(std::string(numbers[1]), std::regex(" and "), ", ");
    for (const std::string& part : Split(list, ','))
    {
        std::smatch range;
        if (std::regex_search(part, range, std::regex("([0-9]+) to ([0-9]+)")))
        {
            for (int n = std::stoi(range[1]); n <= std::stoi(range[2]); ++n)
                nodes.push_back(stem + std::to_string(n));
        }
        else if (std::regex_search(part, range, std::regex("([0-9]+)")))
            nodes.push_back(stem + std::string(range[1]));
    }
    return nodes;
}

// The scene graph's node table gives its scene animations' input locks and
// speeds, its puzzle-state nodes' states, its registrations' flags and its
// delays' seconds ("`State` 2, except 0 for numbers 6, 17 ... and 1 for
// number 18"): each node holds what the table gives it, so a changed
// preset or a lock turned off fails.
TEST_F(OrreryShapeTest, TheSceneGraphsNodesHoldThePresetsOfItsNodeTable)
{
    const std::string text = Table("UnnamedGraphA/nodes.md");
    std::map<std::string, std::string> presets;
    for (const std::string& line : Read("Presets", "UnnamedGraphA"))
        presets[line.substr(0, line.find(' '))] = line;
    // Each node's expected value of each field, from the table's clauses.
    std::map<std::string, std::map<std::string, std::string>> expected;
    for (const std::vector<std::string>& row : Rows(text))
    {
        if (row.size() < 3)
            continue;
        const std::vector<std::string> nodes = NodesNamed(row[0], "");
        if (nodes.empty())
            continue;
        const std::string stem = std::regex_replace(nodes.at(0), std::regex("[0-9]+$"), "");
        for (const std::string& clause : Split(row[2], ';'))
        {
            std::smatch m;
            // "`LockInput` true for all except `playSceneAnimation1`".
            if (std::regex_search(clause, m, std::regex("`(LockInput)` (true|false) for all except (.*)")))
            {
                for (const std::string& node : nodes)
                    expected[node]["HoldInput"] = m[2];
                for (const std::string& node : NodesNamed(m[3], stem))
                    expected[node]["HoldInput"] = m[2] == "true" ? "false" : "true";
            }
            // "`State` 2, except 0 for numbers ..., and 1 for number 18".
            else if (std::regex_search(clause, m, std::regex("`(State|Registered)` ([0-9a-z]+), except (.*)")))
            {
                const std::string field = m[1];
                for (const std::string& node : nodes)
                    expected[node][field] = m[2];
                const std::string exceptions = std::regex_replace(std::string(m[3]), std::regex(", and "), "; ");
                for (const std::string& exception : Split(exceptions, ';'))
                {
                    std::smatch value;
                    ASSERT_TRUE(std::regex_search(exception, value, std::regex("([0-9a-z]+) for (.*)"))) << exception;
                    const std::vector<std::string> named = NodesNamed(value[2], stem);
                    ASSERT_FALSE(named.empty()) << exception;
                    for (const std::string& node : named)
                        expected[node][field] = value[1];
                }
            }
            // "`Seconds`: `delay1` 0.3, `delay2` 1, ...".
            else if (clause.find("`Seconds`:") != std::string::npos && stem == "delay")
            {
                static const std::regex each("`(delay[0-9]+)` ([0-9.]+)");
                for (std::sregex_iterator it(clause.begin(), clause.end(), each), end; it != end; ++it)
                    expected[(*it)[1]]["Seconds"] = (*it)[2];
            }
        }
    }
    // The speeds of the scene animations' own table.
    for (const std::vector<std::string>& row : Rows(text))
    {
        if (row.size() == 3 && row[0].find("`playSceneAnimation") != std::string::npos && row[1].find("`clipName") != std::string::npos)
            expected[Named(row[0]).at(0)]["Speed"] = row[2].substr(1, row[2].find_last_not_of(' '));
    }
    std::vector<std::string> wanted, held;
    for (const auto& node : expected)
    {
        const std::string preset = presets.count(node.first) ? presets[node.first] : node.first + " (not in the graph)";
        for (const auto& field : node.second)
        {
            wanted.push_back(node.first + " " + field.first + "=" + field.second);
            held.push_back(node.first + " " + field.first + "=" + PresetField(preset, field.first));
        }
    }
    // Every scene animation, state, registration and delay the table counts.
    for (const char* field : {"HoldInput", "Speed", "State", "Registered", "Seconds"})
        EXPECT_NE(wanted.end(), std::find_if(wanted.begin(), wanted.end(), [&](const std::string& w) {
                      return w.find(std::string(" ") + field + "=") != std::string::npos;
                  })) << "the node table gives no " << field;
    ExpectSame(wanted, held, "the scene graph's presets");
}

// Each trigger of the timer hands its branch on: the current player plays
// its entry with the next player, as the hand-over table pairs them.
TEST_F(OrreryShapeTest, TheTimersTriggersHandTheirBranchOnAsItsTableSays)
{
    std::vector<std::string> expected;
    std::set<std::string> triggers;
    for (const std::vector<std::string>& row : Rows(Table("OrreryTimer/handovers.md")))
    {
        const std::vector<std::string> handler = Named(row.at(0));
        triggers.insert(handler.at(1));
        expected.push_back(handler.at(1) + " Triggered: SavableAnimationPlayer PlayEntry " + Named(row.at(2)).at(0) + " on " +
                           Named(row.at(1)).at(0));
    }
    std::vector<std::string> actual;
    for (const std::string& line : Read("HookRuns", "Orrery_Timer"))
    {
        if (triggers.count(line.substr(0, line.find(' '))))
            actual.push_back(line);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    ExpectSame(expected, actual, "the timer's hand-overs");
}

// Each row of a graph's value table: its variables with their types and
// initial values, a poll flag reading the poll its row names, a variable the
// host exposes among the host's properties, and a flag written and read by
// the nodes its row names.
TEST_F(OrreryShapeTest, TheOrrerysValueVariablesAreAsTheirTablesGiveThem)
{
    struct Graph
    {
        const char* graph;
        const char* host;
        const char* table;
    };
    for (const Graph& graph : {Graph{"Orrery_Timer", "Orrery_TimerHost", "OrreryTimer/values.md"},
                               Graph{"Orrery_LightBeam", "Orrery_LightBeamHost", "OrreryLightBeam/values.md"},
                               Graph{"Orrery_Planet3", "Orrery_Planet3Host", "OrreryPlanet3/values.md"}})
    {
        SCOPED_TRACE(graph.table);
        const std::string text = Table(graph.table);
        std::vector<std::string> values;
        std::vector<std::string> flags;
        std::vector<std::string> exposed;
        std::vector<std::string> nodes;
        const std::vector<std::vector<std::string>> rows = Rows(text);
        ASSERT_FALSE(rows.empty());
        for (const std::vector<std::string>& row : rows)
        {
            const std::vector<std::string> names = Named(row.at(0));
            std::vector<std::string> types = Split(row.at(1), ',');
            std::vector<std::string> initial = Split(row.at(2), ',');
            for (size_t i = 0; i < names.size(); ++i)
            {
                std::string type = types.at(std::min(i, types.size() - 1));
                std::string value = initial.at(std::min(i, initial.size() - 1));
                type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
                value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
                const std::string role = row.at(3);
                if (role.find("poll flag") != std::string::npos)
                {
                    // A flag of the poll its row names, or of the delay its
                    // name carries ("delay3Running" of the seven delays').
                    // A flag of the poll its row names; a row that names
                    // none ("of the seven delay nodes") gives the flags only.
                    const std::vector<std::string> poll = Named(role);
                    flags.push_back(names[i] + (poll.empty() ? "" : " " + poll.at(0)));
                    continue;
                }
                values.push_back(names[i] + " " + type + "=" + (value == "empty" ? "\"\"" : value));
                if (role.find("host component exposes") != std::string::npos)
                    exposed.push_back(names[i]);
                if (row.size() > 4)
                    nodes.push_back(Named(row.at(3)).at(0) + " " + names[i] + " " + Named(row.at(4)).at(0));
            }
        }
        if (text.find("exposes the four flags") != std::string::npos)
            exposed = {"flag1", "flag2", "flag3", "flag4"};
        // The graph's own value variables: those of its nodes' inputs are
        // none of the table's.
        std::vector<std::string> declared = Read("Values", graph.graph);
        std::sort(values.begin(), values.end());
        std::sort(declared.begin(), declared.end());
        ExpectSame(values, declared, "the graph's value variables");
        std::vector<std::string> polled;
        for (const std::string& flag : Read("PollFlags", graph.graph))
        {
            const bool named = std::find(flags.begin(), flags.end(), flag) != flags.end();
            polled.push_back(named ? flag : flag.substr(0, flag.find(' ')));
        }
        if (flags.empty())
            ExpectNone(polled, "the graph's poll flags");
        else
            ExpectSame(flags, polled, "the graph's poll flags");
        const std::vector<std::string> properties = Read("HostProperties", graph.host);
        if (exposed.empty())
            ExpectNone(properties, "the host's properties");
        else
            ExpectSame(exposed, properties, "the host's properties");
        const std::vector<std::string> presets = Read("Presets", graph.graph);
        for (const std::string& line : nodes)
        {
            const std::vector<std::string> words = Split(line, ' ');
            for (const std::string& node : {words[0], words[2]})
            {
                const auto preset = std::find_if(presets.begin(), presets.end(),
                                                 [&](const std::string& p) { return p.rfind(node + " ", 0) == 0; });
                ASSERT_NE(presets.end(), preset) << node;
                EXPECT_NE(std::string::npos, (*preset + " ").find(" Variable=" + words[1] + " ")) << *preset;
            }
        }
    }
}

// The scene graph's variables after its nodes: each receiver's dropped
// object taken by its drop's chain in the list's order, the objects that
// carry the later view changes', the visibility's, the inventory's and the
// pose's components, and the calls' value arguments.
TEST_F(OrreryShapeTest, TheSceneGraphsLaterVariablesAreAsItsListGivesThem)
{
    const std::string text = Table("UnnamedGraphA/after-nodes.md");
    const std::map<std::string, std::string> constants = NameConstants();
    const std::vector<std::string> dropped = Matching(text, "^- (`droppedItem1` to .*)$");
    ASSERT_FALSE(dropped.empty());
    std::vector<std::string> items;
    std::vector<std::string> receivers;
    for (const std::string& label : Named(dropped.at(0)))
    {
        if (label.rfind("droppedItem", 0) == 0)
            items.push_back(label);
        else if (label.rfind("sceneObject", 0) == 0)
            receivers.push_back(label);
    }
    ASSERT_EQ(items.size(), receivers.size());
    std::vector<std::string> expected;
    for (size_t i = 0; i < items.size(); ++i)
        expected.push_back(constants.at(receivers[i]) + " ItemDropped: take " + items[i]);
    std::vector<std::string> taken;
    for (const std::string& line : Read("HookRuns", "UnnamedGraphA"))
    {
        if (line.find(": take ") != std::string::npos)
            taken.push_back(line.substr(0, line.find(';')));
    }
    ExpectSame(expected, taken, "the receivers' dropped objects");

    // The component each of sceneObject208 to 214 carries, and the calls'
    // constant arguments as the list gives them.
    std::set<std::string> carried;
    const std::vector<std::string> holders = Matching(text, "^- (`sceneObject208` to `sceneObject214`: .*)$");
    ASSERT_FALSE(holders.empty());
    static const std::regex carries("`(sceneObject[0-9]+)`(?: to `(sceneObject[0-9]+)`)? carry the `([A-Za-z]+)`|"
                                    "`(sceneObject[0-9]+)` the `([A-Za-z]+)`");
    const std::string list = holders.at(0).substr(holders.at(0).find(':'));
    for (std::sregex_iterator it(list.begin(), list.end(), carries), end; it != end; ++it)
    {
        const std::smatch& m = *it;
        const int from = std::stoi(std::string(m[m[1].matched ? 1 : 4]).substr(11));
        const int to = m[2].matched ? std::stoi(std::string(m[2]).substr(11)) : from;
        for (int n = from; n <= to; ++n)
            carried.insert(std::string(m[m[1].matched ? 3 : 5]) + " on " + constants.at(SceneObject(n)));
    }
    EXPECT_EQ(4u, carried.size()) << "ViewManager, VisibilityToggle, InventoryManager, PuzzleItemValueAnimation";
    std::set<std::string> calledOn;
    std::vector<std::string> calls;
    for (const std::string& line : Read("Calls", "UnnamedGraphA"))
    {
        const std::string described = line.substr(line.find(" = ") + 3);
        const std::string holder = described.substr(described.rfind(", ") + 2);
        calls.push_back(described.substr(0, described.rfind(", ")));
        calledOn.insert(described.substr(0, described.find(' ')) + " on " + holder.substr(0, holder.find(' ')));
    }
    for (const std::string& holder : carried)
        EXPECT_EQ(1u, calledOn.count(holder)) << holder;

    const std::vector<std::string> arguments = Matching(text, "^- (the value arguments, .*)$");
    ASSERT_FALSE(arguments.empty());
    std::vector<std::string> shows;
    for (int k = 1; k <= 3; ++k)
    {
        const std::string show = "sequenceOverlayShow" + std::to_string(k);
        std::smatch index, color, time;
        const std::string& said = arguments.at(0);
        const bool copied = std::regex_search(said, index, std::regex("`" + show + "Index` \\((?:int,? )?(?:copied from `([a-z0-9]+)`|([0-9]+))"));
        ASSERT_TRUE(copied) << show;
        ASSERT_TRUE(std::regex_search(said, color, std::regex("`" + show + "FadeColor` \\(Color \\(([^)]*)\\)")));
        ASSERT_TRUE(std::regex_search(said, time, std::regex("`" + show + "FadeTime` \\((?:float )?([0-9.]+)\\)")));
        std::string rgba = color[1];
        rgba.erase(std::remove(rgba.begin(), rgba.end(), ','), rgba.end());
        // An index copied from a variable is read when the call runs: any.
        shows.push_back("SequenceOverlay Show " + (index[1].matched ? std::string("*") : std::string(index[2])) + " " + rgba + " " +
                        std::string(time[1]));
    }
    std::vector<std::string> called;
    for (const std::string& call : calls)
    {
        if (call.rfind("SequenceOverlay Show", 0) != 0)
            continue;
        std::vector<std::string> words = Split(call, ' ');
        if (called.size() < shows.size() && Split(shows[called.size()], ' ').at(2) == "*")
            words.at(2) = "*";
        std::string said;
        for (const std::string& word : words)
            said += (said.empty() ? "" : " ") + word;
        called.push_back(said);
    }
    ExpectSame(shows, called, "the overlay's shows");
    std::smatch visible;
    ASSERT_TRUE(std::regex_search(arguments.at(0), visible, std::regex("`setVisible1Value` \\(bool ([a-z]+)\\)")));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "VisibilityToggle SetVisible " + std::string(visible[1])));
}

// Every save step the scene graph's chain tables give, each time a chain
// takes one (three chains share requestSave17), is a row of its flows: a
// save dropped from one of the three fails though the node stays in others.
TEST_F(OrreryShapeTest, TheSceneGraphsFlowsAskForEverySaveItsChainsTake)
{
    std::vector<std::string> expected;
    const std::string text = Table("UnnamedGraphA/chains.md");
    static const std::regex save("`(requestSave[0-9]+)`(?:: save requested|\\))");
    for (std::sregex_iterator it(text.begin(), text.end(), save), end; it != end; ++it)
        expected.push_back((*it)[1]);
    std::vector<std::string> asked;
    for (const std::string& row : Read("Rows", "UnnamedGraphA"))
    {
        const std::string step = row.substr(row.find(": ") + 2);
        if (step.rfind("requestSave", 0) == 0)
            asked.push_back(step.substr(0, step.find(' ')));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(asked.begin(), asked.end());
    ExpectSame(expected, asked, "the scene graph's save steps");
}

} // namespace
