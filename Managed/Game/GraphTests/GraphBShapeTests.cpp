// UnnamedGraphB checked against the graph's tables, pasted as they are into
// Data/GraphB and read by the small parsers here: the 227 bindings in the
// hook pass's order (HookSceneComponents after the 13th, the four argument
// slots after the 29th, 46th, 99th and 175th), the hookups in the order they
// are made and unmade (E01 to E49, then C1 to C5), the 96 objects in the
// order first looked up, the 125 node subscriptions with those that lead
// somewhere, the 35 updates and the 6 delays in their order, the 185 nodes
// with their classes, presets and the objects they act on, and the host's
// two properties.

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphB";

// The lines of a table file, its comment lines left out.
std::vector<std::string> TableLines(const std::string& file)
{
    std::ifstream in(std::string(GRAPH_TABLES_DIR) + "/GraphB/" + file);
    EXPECT_TRUE(in.good()) << "the graph's table " << file << " cannot be read";
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t`");
    const std::string::size_type last = text.find_last_not_of(" \t`");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The cells of a table row ("| a | b |" -> a, b); none for a rule or a header.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    if (row.size() < 2 || row[0] != '|' || row.find("---") != std::string::npos)
        return cells;
    for (const std::string& cell : Split(row.substr(1, row.size() - 2), '|'))
        cells.push_back(Trim(cell));
    return cells;
}

// The rows of a table file, its header row left out.
std::vector<std::vector<std::string>> Rows(const std::string& file)
{
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    for (const std::string& line : TableLines(file))
    {
        std::vector<std::string> cells = Cells(line);
        if (cells.empty())
            continue;
        if (header)
            header = false;
        else
            rows.push_back(cells);
    }
    return rows;
}

// "11, 12 to 14" and "62 to 70" -> the numbers (or ids: "E28, E30").
std::vector<std::string> Items(const std::string& list)
{
    std::vector<std::string> items;
    for (const std::string& part : Split(list, ','))
    {
        const std::string item = Trim(part);
        const std::string::size_type to = item.find(" to ");
        if (to == std::string::npos)
        {
            items.push_back(item);
            continue;
        }
        const std::string first = item.substr(0, to);
        const std::string last = item.substr(to + 4);
        const std::string::size_type digits = first.find_first_of("0123456789");
        const std::string prefix = first.substr(0, digits);
        const int width = int(first.size() - digits);
        for (int n = std::atoi(first.c_str() + digits); n <= std::atoi(last.c_str() + prefix.size()); ++n)
        {
            std::string number = std::to_string(n);
            if (!prefix.empty())
                number.insert(0, std::max(0, width - int(number.size())), '0');
            items.push_back(prefix + number);
        }
    }
    return items;
}

std::string ObjectLabel(const std::string& object)
{
    return object == "M" || object == "master object" ? "master object" : "sceneObject" + object;
}

// One binding of the binding order: its object ("M" for a master
// binding), its kind (v, *, c, M) and the hookups it carries.
struct Binding
{
    std::string object;
    char kind;
    std::vector<std::string> hookups;
};

// The binding order's items, "HookSceneComponents" where it stands.
std::vector<Binding> BindingOrder()
{
    std::string text = TableLines("BindingOrder.txt").at(0);
    text = std::regex_replace(text, std::regex("\\\\\\*"), "*");
    std::vector<Binding> bindings;
    const std::regex item("^(then )?(\\d+|M)( \\*| c)?( ×(\\d+))?( \\(([^)]*)\\))?\\.?$");
    std::string::size_type start = 0;
    int depth = 0;
    for (std::string::size_type i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] == '(')
            ++depth;
        if (i < text.size() && text[i] == ')')
            --depth;
        if (i < text.size() && (text[i] != ',' || depth > 0))
            continue;
        const std::string token = Trim(text.substr(start, i - start));
        start = i + 1;
        if (token.find("HookSceneComponents") != std::string::npos)
        {
            bindings.push_back({"HookSceneComponents", ' ', {}});
            continue;
        }
        std::smatch m;
        if (!std::regex_match(token, m, item))
        {
            ADD_FAILURE() << "a binding the parser does not know: " << token;
            continue;
        }
        const char kind = m[2] == "M" ? 'M' : (m[3].matched ? m[3].str()[1] : 'v');
        const int count = m[5].matched ? std::atoi(m[5].str().c_str()) : 1;
        for (int k = 0; k < count; ++k)
            bindings.push_back({m[2], kind, m[7].matched ? Items(m[7]) : std::vector<std::string>()});
    }
    return bindings;
}

// The places after which the argument slots stand (29, 46, 99, 175).
std::vector<int> ArgumentPlaces()
{
    std::smatch m;
    const std::string text = TableLines("BindingOrder.txt").at(1);
    EXPECT_TRUE(std::regex_search(text, m, std::regex("after the (\\d+)th, (\\d+)th, (\\d+)th and (\\d+)th binding")));
    return {std::atoi(m[1].str().c_str()), std::atoi(m[2].str().c_str()), std::atoi(m[3].str().c_str()),
            std::atoi(m[4].str().c_str())};
}

// A hookup of the hookup table: its object, its component ("+" when added
// to an object that lacks one), its event and whether its handler runs a flow.
struct Hookup
{
    std::string object;
    std::string component;
    std::string event;
    bool leads;
};

std::map<std::string, Hookup> Hookups(std::vector<std::string>* order)
{
    std::map<std::string, Hookup> hookups;
    std::string lastComponent;
    for (const std::vector<std::string>& row : Rows("Hookups.txt"))
    {
        const std::vector<std::string> ids = Items(row[0]);
        std::vector<std::string> objects = Items(row[1]);
        const std::vector<std::string> events = Items(row[3]);
        std::string component = std::regex_replace(row[2], std::regex("`| "), "");
        if (component.find("samecomponentas") == 0)
            component = lastComponent;
        lastComponent = component;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const std::string object = objects.size() == ids.size() ? objects[i] : objects[0];
            const std::string event = events.size() == ids.size() ? events[i] : events[0];
            hookups[ids[i]] = {object, component, event, row[4] != "nothing"};
            order->push_back(ids[i]);
        }
    }
    return hookups;
}

// "Triggered, Untriggered" in one component's row: the hook line's words.
std::string HookWords(const std::vector<std::string>& ids, const std::map<std::string, Hookup>& hookups)
{
    std::string words;
    std::string component;
    for (const std::string& id : ids)
    {
        const Hookup& hookup = hookups.at(id);
        if (hookup.component != component)
        {
            words += " " + hookup.component;
            component = hookup.component;
        }
        words += " " + hookup.event;
    }
    return words;
}

const char* KindWord(char kind)
{
    switch (kind)
    {
    case '*':
        return "head";
    case 'c':
        return "component";
    case 'M':
        return "masterpair";
    default:
        return "pair";
    }
}

TEST(GraphBShapeTest, TheBindingsInTheHookPassesOrder)
{
    std::vector<std::string> order;
    const std::map<std::string, Hookup> hookups = Hookups(&order);
    const std::vector<int> arguments = ArgumentPlaces();
    std::vector<std::string> expected;
    int place = 0;
    for (const Binding& binding : BindingOrder())
    {
        if (binding.object == "HookSceneComponents")
        {
            expected.push_back("HookSceneComponents");
            continue;
        }
        expected.push_back(std::string(KindWord(binding.kind)) + " " + ObjectLabel(binding.object) +
                           HookWords(binding.hookups, hookups));
        if (std::find(arguments.begin(), arguments.end(), ++place) != arguments.end())
            expected.push_back("argument");
    }
    // HookSceneComponents' own two objects, with C1 to C5.
    expected.push_back("lazy sceneObject3" + HookWords({"C1"}, hookups));
    expected.push_back("lazy sceneObject9" + HookWords({"C2", "C3", "C4", "C5"}, hookups));
    EXPECT_EQ(227, place);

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
    for (const Binding& binding : BindingOrder())
    {
        const std::string label = ObjectLabel(binding.object);
        if (binding.object != "M" && binding.object != "HookSceneComponents" &&
            std::find(expected.begin(), expected.end(), label) == expected.end())
            expected.push_back(label);
    }
    EXPECT_EQ(96u, expected.size());
    ExpectSame(expected, Read("Objects", kGraph), "the objects");
}

// The order the hookups are made is the order they are unmade in: E01 to
// E49, then C1 to C5; those whose handler does nothing lead nowhere.
TEST(GraphBShapeTest, TheHookupsInTheOrderTheyAreMadeAndUnmade)
{
    std::vector<std::string> order;
    const std::map<std::string, Hookup> hookups = Hookups(&order);
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return a[0] != b[0] ? a[0] == 'E' : std::atoi(a.c_str() + 1) < std::atoi(b.c_str() + 1);
    });
    std::vector<std::string> expected;
    for (const std::string& id : order)
    {
        const Hookup& hookup = hookups.at(id);
        expected.push_back(ObjectLabel(hookup.object) + " " + hookup.component + " " + hookup.event + (hookup.leads ? "*" : ""));
    }
    EXPECT_EQ(54u, expected.size());
    ExpectSame(expected, Read("SceneSubscriptions", kGraph), "the hookups");
}

TEST(GraphBShapeTest, TheNodeSubscriptionsN001ToN125)
{
    std::vector<std::string> expected;
    for (const std::vector<std::string>& row : Rows("NodeEvents.txt"))
    {
        const std::vector<std::string> leading = Items(row[4]);
        for (const std::string& event : Items(row[3]))
        {
            const bool leads = std::find(leading.begin(), leading.end(), event) != leading.end();
            expected.push_back(event + " of node " + row[1] + (leads ? "*" : ""));
        }
    }
    EXPECT_EQ(125u, expected.size());
    ExpectSame(expected, Read("NodeSubscriptions", kGraph), "the node subscriptions");
}

std::vector<std::string> NodeList(const std::string& text)
{
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex("nodes? ([0-9, ]+[0-9])")));
    std::vector<std::string> nodes;
    for (const std::string& number : Items(m[1]))
        nodes.push_back("node " + number);
    return nodes;
}

TEST(GraphBShapeTest, TheUpdatesAndTheDelaysInTheirOrder)
{
    const std::vector<std::string> lines = TableLines("Updates.txt");
    const std::vector<std::string> updates = NodeList(lines.at(0));
    EXPECT_EQ(35u, updates.size());
    ExpectSame(updates, Read("Updates", kGraph), "the updates");
    ExpectSame(NodeList(lines.at(1)), Read("Delays", kGraph), "the delays");
}

// A number as the step prints it ("1.0" -> "1"); any other value as it is.
std::string Number(const std::string& value)
{
    if (value.find_first_not_of("-0123456789.") != std::string::npos)
        return value;
    return std::regex_replace(value, std::regex("\\.0$"), "");
}

// A node row's starting inputs ("clip L01, speed 1.0, stop all yes") as the
// step's presets ("Clip=L01", "Speed=1", "StopOthers=true").
std::vector<std::string> Presets(const std::string& nodeClass, const std::string& inputs)
{
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"clip", "Clip"},         {"speed", "Speed"},          {"wrap", "WrapMode"},       {"stop all", "StopOthers"},
        {"lock input", "HoldInput"}, {"state", "State"},        {"registered", "Registered"}, {"B", "B"},
        {"value", "Value"},       {"name", "Name"},            {"clear first", "Clear"},   {"track name", "Track"},
        {"text", "Key"},          {"delay", "Seconds"},        {"mode", "Mode"},           {"names", "Components"},
        {"colour", "Colour"}};
    std::vector<std::string> presets;
    if (inputs == "-" || inputs.find("SyncSceneHooks") != std::string::npos)
        return presets;
    std::string text = std::regex_replace(inputs, std::regex(" \\([a-z]+\\)"), "");
    text = std::regex_replace(text, std::regex("\\(1, 1, 1, 1\\)"), "white");
    text = std::regex_replace(text, std::regex("names: one element, (L\\d+)"), "names [$1]");
    for (const std::string& part : Split(text, ','))
    {
        const std::string input = Trim(part);
        if (input.compare(0, 8, "duration") == 0)
        {
            presets.push_back((nodeClass == "FadeNode" ? "Duration=" : "Seconds=") + Number(input.substr(9)));
            continue;
        }
        for (const auto& word : words)
        {
            if (input.compare(0, word.first.size() + 1, word.first + " ") != 0 && input != word.first + ":")
                continue;
            std::string value = Trim(input.substr(word.first.size() + 1));
            if (value == "yes")
                value = "true";
            else if (value == "no")
                value = "false";
            else if (value == "empty")
                value = "\"\"";
            else if (value == "white")
                value = "RGBA(1, 1, 1, 1)";
            else
                value = Number(value);
            presets.push_back(word.second + "=" + value);
            break;
        }
    }
    return presets;
}

std::vector<std::vector<std::string>> NodeRows()
{
    std::vector<std::vector<std::string>> rows = Rows("NodeTable.txt");
    EXPECT_EQ(185u, rows.size());
    return rows;
}

// The class table says, class by class, which nodes are of it ("1-2, 10-11,
// 24"): together they are every node, each of the class the node table gives.
TEST(GraphBShapeTest, TheClassTableNamesEveryNodeOfItsClass)
{
    std::vector<std::string> expected;
    for (const std::vector<std::string>& row : Rows("NodeClasses.txt"))
    {
        std::string className = row.at(0);
        className.erase(std::remove(className.begin(), className.end(), '`'), className.end());
        std::stringstream ranges(row.at(4));
        for (std::string range; std::getline(ranges, range, ',');)
        {
            const size_t dash = range.find('-');
            const int first = std::stoi(range.substr(0, dash));
            const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
            for (int n = first; n <= last; ++n)
                expected.push_back("node " + std::to_string(n) + " " + LibraryClass(className));
        }
    }
    std::vector<std::string> actual = Read("Nodes", kGraph);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    ExpectSame(expected, actual, "the nodes of each class");
}

// The text table says which nodes take each text: each of them holds it
// among its presets ("node 24 Clip=L07 ...").
TEST(GraphBShapeTest, EachTextIsAPresetOfTheNodesTheTextTableNames)
{
    std::map<std::string, std::string> presets;
    for (const std::string& line : Read("Presets", kGraph))
        presets[line.substr(0, line.find(' ', 5))] = line + " ";
    size_t uses = 0;
    static const std::regex node("node [0-9]+");
    for (const std::vector<std::string>& row : Rows("Texts.txt"))
    {
        const std::string& users = row.at(2);
        for (std::sregex_iterator it(users.begin(), users.end(), node), end; it != end; ++it, ++uses)
        {
            ASSERT_EQ(1u, presets.count(it->str())) << it->str() << " is not a node of the graph";
            const std::string& line = presets[it->str()];
            EXPECT_TRUE(line.find("=" + row.at(0) + " ") != std::string::npos ||
                        line.find("[" + row.at(0) + "]") != std::string::npos ||
                        line.find("=" + row.at(0) + ",") != std::string::npos)
                << line << "lacks " << row.at(0);
        }
    }
    EXPECT_GT(uses, 0u) << "the text table names no node";
}

TEST(GraphBShapeTest, TheNodesInCreationOrderWithTheirClassesAndPresets)
{
    std::vector<std::string> classes;
    for (const std::vector<std::string>& row : NodeRows())
        classes.push_back("node " + row[0] + " " + LibraryClass(row[1]));
    ExpectSame(classes, Read("Nodes", kGraph), "the nodes");

    const std::vector<std::string> actual = Read("Presets", kGraph);
    ASSERT_EQ(185u, actual.size());
    int index = 0;
    for (const std::vector<std::string>& row : NodeRows())
    {
        std::string line = actual[index++];
        // The colour as its four channels.
        line = std::regex_replace(line, std::regex("RGBA\\(1\\.000, 1\\.000, 1\\.000, 1\\.000\\)"), "RGBA(1, 1, 1, 1)");
        for (const std::string& preset : Presets(row[1], row[2]))
            EXPECT_NE(std::string::npos, (line + " ").find(" " + preset + " ")) << "node " << row[0] << ": " << line
                                                                                 << " lacks " << preset;
    }
}

// Every node acts on the objects the scene-object table says it does: the
// targets of its target array, the reference a match compares with, the
// source an audio node plays.
TEST(GraphBShapeTest, EveryNodeActsOnTheObjectsOfTheSceneObjectTable)
{
    std::map<std::string, std::multiset<std::string>> targets, references, sources;
    const std::regex use("(reference input of )?`?(\\w+)`? ([0-9](?:[0-9, to]*[0-9])?)( \\(one each\\))?");
    for (const std::vector<std::string>& row : Rows("SceneObjects.txt"))
    {
        if (row[0] == "master object")
            continue;
        const std::vector<std::string> objects = Items(row[0]);
        for (const std::string& part : Split(row[4], ';'))
        {
            std::smatch m;
            const std::string text = Trim(part);
            if (!std::regex_match(text, m, use))
                continue;
            const std::vector<std::string> nodes = Items(m[3]);
            for (size_t i = 0; i < nodes.size(); ++i)
            {
                const bool oneEach = m[4].matched;
                for (size_t k = 0; k < objects.size(); ++k)
                {
                    if (oneEach && k != i)
                        continue;
                    std::map<std::string, std::multiset<std::string>>& uses =
                        m[1].matched ? references : (m[2] == "AudioSourceControlNode" ? sources : targets);
                    uses["node " + nodes[i]].insert("sceneObject" + objects[k]);
                }
            }
        }
    }
    int index = 0;
    const std::vector<std::string> presets = Read("Presets", kGraph);
    for (const std::vector<std::string>& row : NodeRows())
    {
        const std::string node = "node " + row[0];
        const std::string line = presets.at(index++);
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
            EXPECT_NE(std::string::npos, line.find("Expected=" + *references[node].begin())) << line;
        }
        if (sources.count(node) != 0)
        {
            EXPECT_NE(std::string::npos, line.find("Source=" + *sources[node].begin())) << line;
        }
    }
}

TEST(GraphBShapeTest, TheHostExposesStageValueAndSwitchValue)
{
    EXPECT_EQ((std::vector<std::string>{"StageValue", "SwitchValue"}), Read("HostProperties", "UnnamedGraphBComponent"));
    EXPECT_EQ((std::vector<std::string>{"StageValue=0", "SwitchValue=false"}), Read("PublicVariables", kGraph));
}
} // namespace
