// The outer shell's graphs checked against their tables, pasted as text
// under Data/<Graph>: the cogs' objects in lookup order with their counts,
// their node classes, animation updates and wait order; the master's
// registration and update orders and its flags; the lockbox's bindings in
// order, its counts, updates and waits; the inventory items' registration
// order; the objects one graph hands another; the steps the flows'
// triggers run at once; the master's and the lockbox's flows step by step,
// and what the lockbox's receivers' match outputs lead to.

#include "Managed/Game/GraphTests/FlowText.h"
#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

using namespace ShapeCheck;

namespace
{
std::string Pasted(const std::string& file)
{
    std::ifstream in(std::string(GRAPH_TABLES_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The rows of the table under the header line, each its cells.
std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header)
{
    return FlowText::Table(text, header);
}

// The text from `start` (after it) to the next `end`.
std::string After(const std::string& text, const std::string& start, const std::string& end)
{
    const size_t from = text.find(start);
    EXPECT_NE(std::string::npos, from) << start;
    if (from == std::string::npos)
        return "";
    const size_t begin = from + start.size();
    return text.substr(begin, text.find(end, begin) - begin);
}

// "1, 2, 72 to 76, 81" -> 1 2 72 73 74 75 76 81.
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::regex item("(\\d+)( to (\\d+))?");
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it)
    {
        const int first = std::stoi((*it)[1]);
        const int last = (*it)[3].matched ? std::stoi((*it)[3]) : first;
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
    }
    return numbers;
}

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<int>& numbers)
{
    std::vector<std::string> labels;
    for (int n : numbers)
        labels.push_back(prefix + std::to_string(n));
    return labels;
}

// "a, b and c" -> a b c.
std::vector<std::string> Listed(const std::string& text)
{
    std::vector<std::string> items;
    std::string rest = std::regex_replace(text, std::regex(" and "), ", ");
    std::stringstream list(rest);
    std::string item;
    while (std::getline(list, item, ','))
        if (!Trim(item).empty())
            items.push_back(Trim(item));
    return items;
}

std::vector<std::string> WithoutMarks(std::vector<std::string> lines)
{
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '*')
            line.pop_back();
    return lines;
}

// The subscriptions a sentence of the tables lists ("Event1, Out and
// Toggled of item F hiding", "the three events of vis A", "Finished of
// anims C, D and E", "lockbox's GraphEvent"), as the graph labels them.
std::vector<std::string> Subscriptions(const std::string& sentence)
{
    std::vector<std::string> labels;
    // Backticks and the flows a subscription starts ("(flow N1)") are left out.
    std::stringstream parts(std::regex_replace(std::regex_replace(sentence, std::regex("`"), ""), std::regex(" \\(flow \\w+\\)"), ""));
    std::string part;
    const std::vector<std::string> visibility = {"Event1", "Out", "Toggled"};
    while (std::getline(parts, part, ';'))
    {
        part = Trim(part);
        std::smatch m;
        if (std::regex_match(part, m, std::regex("(.*)'s? GraphEvent")))
            labels.push_back("GraphEvent of " + m[1].str());
        else if (std::regex_match(part, m, std::regex("the three events of (.*)")))
            for (const std::string& e : visibility)
                labels.push_back(e + " of " + m[1].str());
        else if (std::regex_match(part, m, std::regex("(Event1, Out,? (and )?Toggled) of (the )?(.*)")))
            for (const std::string& e : visibility)
                labels.push_back(e + " of " + m[4].str());
        else if (std::regex_match(part, m, std::regex("(\\w+) of (anims|messages) (.*)")))
            for (const std::string& k : Listed(m[3].str()))
                labels.push_back(m[1].str() + " of " + (m[2].str() == "anims" ? "anim " : "message ") + k);
        else if (std::regex_match(part, m, std::regex("(\\w+) of (the )?(.*)")))
            labels.push_back(m[1].str() + " of " + m[3].str());
        else
            for (const std::string& node : Listed(part))
                for (const std::string& e : visibility)
                    labels.push_back(e + " of " + node);
    }
    return labels;
}

// The name table's labels and names.
std::map<std::string, std::string> NameTable()
{
    std::map<std::string, std::string> names;
    const std::string text = Pasted("../../../../Data/Game/Names/OuterShell.json");
    std::regex entry("\"([^\"]+)\": \"([^\"]+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
        names[(*it)[1]] = (*it)[2];
    return names;
}

TEST(OuterShellShapeTest, TheCogsLookUpTheirObjectsInTheTablesOrderWithTheirCounts)
{
    std::vector<std::string> objects, counts;
    for (const auto& row : Table(Pasted("Cogs/Bindings.txt"), "| object | pairs | other fields found by name | bindings |"))
    {
        const std::string& others = row[2];
        const int fields = others == "-" ? 0 : others.find("four times") != std::string::npos ? 4
                                          : others.find("twice") != std::string::npos      ? 2
                                                                                           : 1;
        objects.push_back(row[0]);
        counts.push_back(row[0] + " " + std::to_string(std::stoi(row[1]) + fields));
    }
    ExpectSame(objects, Read("Objects", "OuterShell_Cogs"), "the cogs' objects");
    ExpectSame(counts, Read("SlotCounts", "OuterShell_Cogs"), "the cogs' slot counts");
}

TEST(OuterShellShapeTest, TheCogsNodesHaveTheTablesClasses)
{
    const std::string text = Pasted("Cogs/Bindings.txt");
    std::map<std::string, std::string> firstColumnTables = {
        {"SetPuzzleItemStateNode", "| node | targets, in array order | state value |"},
        {"PlaySceneAnimationNode", "| node | targets | clip | speed | wrap mode | stop-others | lock-input |"},
        {"SetVisibilityNode", "| node | targets, in array order |"}};
    std::map<int, std::string> classes;
    for (const auto& row : Table(text, "| class | count | numbers |"))
    {
        const std::string partClass = row[0].substr(1, row[0].size() - 2);
        std::vector<int> numbers;
        if (row[2] == "see below")
            for (const auto& node : Table(text, firstColumnTables[partClass]))
                numbers.push_back(std::stoi(node[0]));
        else
            numbers = Numbers(row[2]);
        EXPECT_EQ(size_t(std::stoi(row[1])), numbers.size()) << partClass;
        for (int n : numbers)
            classes[n] = LibraryClass(partClass);
    }
    std::vector<std::string> expected;
    for (const auto& entry : classes)
        expected.push_back("node " + std::to_string(entry.first) + " " + entry.second);
    ExpectSame(expected, Read("Nodes", "OuterShell_Cogs"), "the cogs' nodes");
}

TEST(OuterShellShapeTest, TheCogsUpdateTheirAnimationsAndPollTheirWaitsInTheTablesOrder)
{
    const std::string update = After(Pasted("Cogs/Bindings.txt"), "4. `GraphUpdate`", "\n");
    ExpectSame(Prefixed("node ", Numbers(After(update, "number order (", ")"))), Read("Updates", "OuterShell_Cogs"),
               "the cogs' updates");
    ExpectSame(Prefixed("node ", Numbers(After(update, "`DelayNode` table (", ")"))), Read("Delays", "OuterShell_Cogs"),
               "the cogs' waits");
}

TEST(OuterShellShapeTest, TheMasterRegistersUpdatesAndExposesItsFlagsInTheTablesOrder)
{
    const std::string embedding = Pasted("Master/Embedding.txt");
    ExpectSame(Subscriptions(After(embedding, "Subscribes its own handlers, without removing any first, in this order: ", ".\n")),
               WithoutMarks(Read("NodeSubscriptions", "OuterShell_Master")), "the master's registration");
    std::vector<std::string> updates;
    for (const std::string& graph : Listed(After(embedding, "2. `GraphUpdate` of the ", " graphs.")))
        updates.push_back(graph == "goggle-spinners" ? "goggle spinners" : graph);
    updates.push_back("anim A");
    updates.push_back("inventory items");
    for (const std::string& k : Listed(After(embedding, "5. Update of anims ", ".")))
        updates.push_back("anim " + k);
    ExpectSame(updates, Read("Updates", "OuterShell_Master"), "the master's updates");
    const std::string flags = After(Pasted("Master/Bindings.txt"), "read-only bool properties, in this order: ", ").");
    std::vector<std::string> polls;
    const std::map<std::string, int> counts = {{"nine", 9}, {"four", 4}, {"eleven", 11}};
    std::regex copies("the (\\w+) (\\w+) copies");
    for (std::sregex_iterator it(flags.begin(), flags.end(), copies), end; it != end; ++it)
        for (int k = 1; k <= counts.at((*it)[1]); ++k)
            polls.push_back((*it)[2].str() + " flag " + std::to_string(k));
    const std::map<std::string, std::string> own = {{"0.1 s", "delay inventory"}, {"open", "delay open"}, {"C", "delay C"},
                                                    {"D1", "delay D1"}, {"D2", "delay D2"}};
    for (const std::string& flag : Listed(flags.substr(flags.find("own five flags (") + 16)))
        polls.push_back(own.at(flag));
    ExpectSame(polls, Read("Delays", "OuterShell_Master"), "the master's flags");
}

TEST(OuterShellShapeTest, TheLockboxBindsItsPairsInTheTablesOrderWithTheirCounts)
{
    const std::string text = Pasted("Lockbox/Bindings.txt");
    std::vector<std::string> bound;
    for (const auto& row : Table(text, "| object (pair) | binding component | events subscribed | flow |"))
        bound.push_back(std::regex_replace(row[0], std::regex(" \\((\\d)\\w\\w\\)"), " $1"));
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
    ExpectSame(bound, hooked, "the lockbox's bound pairs");
    // Its objects' pairs, from "lockbox 5; lockbox view points 1, 2, 4, 5, 6
    // and 7: 2 each; ...", with the two fields of the tray's sources and
    // collectable 4's inventory item.
    std::map<std::string, int> expected = {{"tray", 2}, {"collectable 4", 1}};
    std::stringstream list(After(text, "The 65 objects, with the number of variable pairs that refer to each:\n\n", ".\n"));
    std::string entry;
    while (std::getline(list, entry, ';'))
    {
        std::smatch m;
        entry = Trim(entry);
        ASSERT_TRUE(std::regex_match(entry, m, std::regex("(.*?):? (\\d+)( each)?"))) << entry;
        const int count = std::stoi(m[2]);
        std::smatch many;
        const std::string names = m[1];
        if (std::regex_match(names, many, std::regex("(.*?)s ([\\d, andto]+)")))
            for (int k : Numbers(many[2]))
                expected[many[1].str() + " " + std::to_string(k)] += count;
        else
            expected[names] += count;
    }
    std::map<std::string, int> actual;
    for (const std::string& line : Read("SlotCounts", "OuterShell_Lockbox"))
    {
        const size_t space = line.rfind(' ');
        actual[line.substr(0, space)] = std::stoi(line.substr(space + 1));
    }
    EXPECT_EQ(expected, actual);
}

TEST(OuterShellShapeTest, TheLockboxUpdatesItsAnimationsAndPollsItsWaitsInTheTablesOrder)
{
    const std::string text = Pasted("Lockbox/Bindings.txt");
    std::map<int, std::string> animations;
    for (const auto& row : Table(text, "| # | role | targets | clip | speed | other |"))
        animations[std::stoi(row[0])] = row[1];
    std::vector<std::string> updates;
    for (const auto& entry : animations)
        updates.push_back(entry.second);
    ExpectSame(updates, Read("Updates", "OuterShell_Lockbox"), "the lockbox's updates");
    ExpectSame(Listed(After(text, "whose flags are set, in the order ", " (flow D")), Read("Delays", "OuterShell_Lockbox"),
               "the lockbox's waits");
}

TEST(OuterShellShapeTest, TheInventoryItemsRegisterInTheTablesOrder)
{
    ExpectSame(Subscriptions(After(Pasted("InvItems/Graph.txt"), "`RegisterNodeEvents` subscribes, in this order: ", ". Every")),
               WithoutMarks(Read("NodeSubscriptions", "OuterShell_InvItems")), "the inventory items' registration");
}

// The objects the master's table says are another graph's are those
// objects: one name for both labels.
TEST(OuterShellShapeTest, AnObjectOneGraphHandsAnotherIsTheSameObject)
{
    const std::map<std::string, std::string> names = NameTable();
    const std::string text = Pasted("Master/Bindings.txt");
    std::vector<std::pair<std::string, std::string>> same;
    std::regex aliasRow("\\| ([^|(]+?) \\(the (lockbox's|cogs graph's) ([^,)]+)[^)]*\\) \\|");
    for (std::sregex_iterator it(text.begin(), text.end(), aliasRow), end; it != end; ++it)
        same.push_back({(*it)[1], (*it)[3]});
    const std::string hidden = After(text, "objects 1, 2 and 4 to 8 are the cogs graph's ", " (roles");
    const std::vector<std::string> cogsLabels = Listed(hidden);
    const int hiddenNumbers[] = {1, 2, 4, 5, 6, 7, 8};
    ASSERT_EQ(7u, cogsLabels.size()) << hidden;
    for (size_t i = 0; i < cogsLabels.size(); ++i)
        same.push_back({"event-2 hidden object " + std::to_string(hiddenNumbers[i]), cogsLabels[i]});
    EXPECT_GE(same.size(), 12u);
    for (const auto& pair : same)
    {
        ASSERT_TRUE(names.count(pair.first)) << pair.first;
        ASSERT_TRUE(names.count(pair.second)) << pair.second;
        EXPECT_EQ(names.at(pair.first), names.at(pair.second)) << pair.first << " / " << pair.second;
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
// A column of a pasted table, without its code marks ("`LeverUp`" is LeverUp).
std::vector<std::string> Column(const std::string& file, const std::string& header, size_t column)
{
    std::vector<std::string> cells;
    for (const auto& row : Table(Pasted(file), header))
    {
        std::string cell = row.at(column);
        cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
        cells.push_back(cell);
    }
    return cells;
}

TEST(OuterShellShapeTest, TheHostsExposeTheTablesVariablesAndTheZoetropePollsItsWaitsInOrder)
{
    ExpectSame(Column("Zoetrope/Host.txt", "| # | property | graph variable | type, default | set by | read by |", 1),
               Read("HostProperties", "OuterShell_ZoetropeComponent"), "the zoetrope's host");
    ExpectSame(Column("Cogs/Host.txt", "| order | variable | written by | read by |", 1),
               Read("HostProperties", "OuterShell_CogsComponent"), "the cogs' host");
    ExpectNone(Read("HostProperties", "OuterShell_LockboxComponent"), "the lockbox's host");
    ExpectSame(Column("Zoetrope/Entries.txt", "| flag | delay node | seconds | started by | continues with |", 1),
               Read("Delays", "OuterShell_Zoetrope"), "the zoetrope's waits");
}
// The save requests and checkpoints of a graph's flows, counted in its flow
// tables (from each one's algorithms on; the master asks for no save but
// through its checkpoint) and among the rows of its flows:
// a flow that drops one, or gains one, no longer matches its text.
TEST(OuterShellShapeTest, TheFlowsAskForTheSavesAndCheckpointsTheirTablesGive)
{
    struct Case
    {
        const char* graph;
        std::vector<const char*> files;
        const char* checkpoint;  // how the tables write a checkpoint step
        const char* again;       // a row that runs another's chain again, with its one save
    };
    const std::vector<Case> cases = {
        {"OuterShell_Zoetrope", {"Zoetrope/Entries.txt", "Zoetrope/Triggers.txt", "Zoetrope/Mechanism.txt"}, "[Cc]heckpoint Z[0-9]+", nullptr},
        {"OuterShell_Lockbox", {"Lockbox/Entries.txt", "Lockbox/Latch.txt", "Lockbox/Mechanism.txt", "Lockbox/Inner.txt"},
         "Checkpoint [0-9]+", nullptr},
        {"OuterShell_Cogs", {"Cogs/Drops.txt", "Cogs/Mechanisms.txt", "Cogs/Panel.txt"},
         "checkpoint with checkpoint name|checkpoint name [0-9]+", "\\| as socket 1, with "},
        {"OuterShell_Master", {"Master/Flows.txt"}, "Checkpoint A \\(", nullptr},
    };
    static const std::regex save("[Rr]equest a save");
    for (const Case& c : cases)
    {
        const std::regex checkpoint(c.checkpoint);
        size_t saves = 0, checkpoints = 0;
        for (const char* file : c.files)
        {
            const std::string text = Pasted(file);
            const size_t from = text.find("**Algorithms**");
            ASSERT_NE(from, std::string::npos) << file << " has no flows";
            const std::string flows = text.substr(from);
            saves += std::distance(std::sregex_iterator(flows.begin(), flows.end(), save), std::sregex_iterator());
            checkpoints += std::distance(std::sregex_iterator(flows.begin(), flows.end(), checkpoint), std::sregex_iterator());
            if (c.again != nullptr)
            {
                const std::regex again(c.again);
                saves += std::distance(std::sregex_iterator(flows.begin(), flows.end(), again), std::sregex_iterator());
            }
        }
        size_t saveRows = 0, checkpointRows = 0;
        for (const std::string& row : Read("Rows", c.graph))
        {
            const std::string kind = row.substr(row.rfind(" (") + 2, row.size() - row.rfind(" (") - 3);
            saveRows += kind == "RequestSaveStep";
            checkpointRows += kind == "CheckpointStep";
        }
        EXPECT_GT(saves + checkpoints, 0u) << c.graph << ": its tables were not read";
        EXPECT_EQ(saves, saveRows) << c.graph << "'s save requests";
        EXPECT_EQ(checkpoints, checkpointRows) << c.graph << "'s checkpoints";
    }
}

// The items of a cell ("a, b, c") joined by the separator.
std::string Joined(const std::string& cell, const char* separator)
{
    std::string joined;
    for (size_t at = 0; at != std::string::npos;)
    {
        const size_t next = cell.find(", ", at);
        joined += (joined.empty() ? "" : separator) + cell.substr(at, next == std::string::npos ? next : next - at);
        at = next == std::string::npos ? next : next + 2;
    }
    return joined;
}

// The zoetrope's animation, state, registration and visibility nodes with
// their presets and targets, row by row as its node tables give them (a
// clip by its role is left out: the clips are the level's data).
TEST(OuterShellShapeTest, TheZoetropesNodesHoldTheirTablesPresetsAndTargets)
{
    const std::string text = Pasted("Zoetrope/Bindings.txt");
    std::vector<std::string> expected;
    for (const auto& row : Table(text, "| Node | Clip | Speed | Wrap mode | Stop-others | Lock-input | Target |"))
    {
        const std::string speed = row.at(2).substr(0, row.at(2).find(".0"));
        expected.push_back(row.at(0) + " Speed=" + speed + " WrapMode=" + row.at(3).substr(0, row.at(3).find(' ')) +
                           " StopOthers=" + row.at(4) + " HoldInput=" + row.at(5) + " to=" + Joined(row.at(6), ","));
    }
    for (const auto& row : Table(text, "| Node | State | Targets |"))
        expected.push_back(row.at(0) + " State=" + row.at(1) + " to=" + Joined(row.at(2), ","));
    for (const auto& row : Table(text, "| Node | Registered | Targets |"))
        expected.push_back(row.at(0) + " Registered=" + row.at(1) + " to=" + Joined(row.at(2), ","));
    for (const auto& row : Table(text, "| Node | Class | Targets |"))
    {
        if (row.at(1) == "`SetVisibilityNode`")
            expected.push_back(row.at(0) + " to=" + Joined(row.at(2), ","));
    }
    std::vector<std::string> presets;
    static const std::regex kinds("^(anim|state|reg|vis) Z[0-9]+ .*");
    static const std::regex clip(" Clip=.*? Speed=");
    for (const std::string& line : Read("Presets", "OuterShell_Zoetrope"))
    {
        if (std::regex_match(line, kinds))
            presets.push_back(std::regex_replace(line, clip, " Speed="));
    }
    ExpectSame(expected, presets, "the zoetrope's node presets");
}
// The lockbox's and the cogs' animation nodes row by row as their tables
// give them: speed, wrap mode, stop-others, input lock and targets (the
// clips are the level's data). The lockbox's rows say only what differs
// from the defaults its table states.
TEST(OuterShellShapeTest, TheLockboxsAndCogsAnimationsHoldTheirTablesPresetsAndInputLocks)
{
    static const std::regex clip(" Clip=.*? Speed=");
    const auto animations = [](const char* graph, const std::string& prefix) {
        std::vector<std::string> presets;
        for (const std::string& line : Read("Presets", graph))
        {
            if (line.find(" HoldInput=") != std::string::npos && line.rfind(prefix, 0) == 0)
                presets.push_back(std::regex_replace(line, clip, " Speed="));
        }
        return presets;
    };
    const auto speed = [](const std::string& cell) {
        return cell.size() > 2 && cell.compare(cell.size() - 2, 2, ".0") == 0 ? cell.substr(0, cell.size() - 2) : cell;
    };

    const std::string lockbox = Pasted("Lockbox/Bindings.txt");
    const std::string defaults = After(lockbox, "Animation nodes (`PlaySceneAnimationNode`, 20). Unless a row says otherwise: ", "\n");
    std::smatch given;
    ASSERT_TRUE(std::regex_search(defaults, given, std::regex("wrap mode ([0-9]+) .*stop others (true|false), input lock (true|false)")))
        << defaults;
    std::vector<std::string> expected;
    for (const auto& row : Table(lockbox, "| # | role | targets | clip | speed | other |"))
    {
        std::string wrap = given[1], lock = given[3];
        std::smatch other;
        if (std::regex_search(row.at(5), other, std::regex("wrap mode ([0-9]+)")))
            wrap = other[1];
        if (std::regex_search(row.at(5), other, std::regex("input lock (true|false)")))
            lock = other[1];
        expected.push_back(row.at(1) + " Speed=" + speed(row.at(4)) + " WrapMode=" + wrap + " StopOthers=" + std::string(given[2]) +
                           " HoldInput=" + lock + " to=" + Joined(row.at(2), ","));
    }
    ExpectSame(expected, animations("OuterShell_Lockbox", ""), "the lockbox's animations");

    expected.clear();
    for (const auto& row : Table(Pasted("Cogs/Bindings.txt"), "| node | targets | clip | speed | wrap mode | stop-others | lock-input |"))
        expected.push_back("node " + row.at(0) + " Speed=" + speed(row.at(3)) + " WrapMode=" + row.at(4) + " StopOthers=" + row.at(5) +
                           " HoldInput=" + row.at(6) + " to=" + Joined(row.at(1), ","));
    ExpectSame(expected, animations("OuterShell_Cogs", "node "), "the cogs' animations");
}

// A phrase's one step, whatever it matched.
std::function<std::vector<std::string>(const std::smatch&)> Word(const char* step)
{
    return [step](const std::smatch&) { return std::vector<std::string>{step}; };
}

// The master's flows step by step as its flow table words them: each flow's
// rows, in order, are the steps its text names (a node by the label its text
// gives in parentheses, a transition as a view change, the goggles, the
// receiver's raise and a subgraph's entry as calls, a stored drop as a
// copy; each custom event's flow starts with its comparison), so a dropped or added registration, state, save or step fails.
TEST(OuterShellShapeTest, TheMastersFlowsRunTheStepsOfItsTableInOrder)
{
    const std::string text = Pasted("Master/Flows.txt");
    const auto same = [](int group) { return [group](const std::smatch& m) { return std::vector<std::string>{m[group]}; }; };
    const std::vector<FlowText::Phrase> phrases = {
        {std::regex("\\((register-[a-z0-9-]+|state-[A-Za-z]+|vis [A-H]|anim [A-E]|delay [A-Za-z0-9]+|remove [A-C]|opening set|particles)[:),]"),
         same(1)},
        {std::regex("[Ss]tore the dropped object"), Word("copy")},
        {std::regex("(?:^|\\. |[0-9]\\. )(Match [A-C])"), [](const std::smatch& m) { return std::vector<std::string>{"m" + std::string(m[1]).substr(1)}; }},
        {std::regex("to the opening test"), Word("opening test")},
        {std::regex("[Tt]ransition [0-9]"), Word("view")},
        {std::regex("Goggles off|raise its `Triggered`"), Word("call")},
        {std::regex("[Ss]how message ([A-D])"), [](const std::smatch& m) { return std::vector<std::string>{"message " + std::string(m[1])}; }},
        {std::regex("Checkpoint A \\("), Word("checkpoint")},
        {std::regex("complete the level"), Word("level complete")},
        {std::regex("a 0\\.1 s delay runs"), Word("delay inventory")},
        // A subgraph's entry point: a call of the graph it holds.
        {std::regex("Call (?:the top entry|the (?:open|close) entry of the cogs graph|`[A-Z][a-z]+[A-Z][a-z]+`)"), Word("call")},
    };

    // Each flow's words: the numbered flows' paragraphs, the receivers'
    // bullets, the custom events' and the subgraph events' rows.
    std::map<std::string, std::string> said;
    const std::string flows = text.substr(0, text.find("Flow U,"));
    static const std::regex heading("\\nFlow ([A-Z0-9]+), [^\\n]*\\n");
    for (std::sregex_iterator it(flows.begin(), flows.end(), heading), end; it != end; ++it)
    {
        const std::string flow = (*it)[1];
        const size_t from = it->position(0) + it->length(0);
        std::string body = flows.substr(from, flows.find("\n\n", from) - from);
        if (body.rfind("- ", 0) != 0)
        {
            said[flow] = body;
            continue;
        }
        // "- `ItemDroppedAlt`: ...", "- `ItemDropped`:\n  1. ...", "- `Received` ...".
        std::istringstream lines(body);
        std::string line, event;
        while (std::getline(lines, line))
        {
            std::smatch bullet;
            if (std::regex_search(line, bullet, std::regex("^- `([A-Za-z]+)`")))
            {
                event = bullet[1] == "ItemDroppedAlt" ? " alt" : bullet[1] == "Received" ? " received" : "";
                line = line.substr(bullet.length(0));
            }
            said[flow + event] += line + "\n";
        }
    }
    for (const auto& row : Table(text, "| flow | steps when the name matches |"))
        said[row.at(0)] = row.at(1);
    for (const auto& row : Table(text, "| event | steps |"))
    {
        std::smatch graph;
        ASSERT_TRUE(std::regex_search(row.at(0), graph, std::regex("^([a-z-]+) graph `GraphEvent`")));
        std::string flow = graph[1];
        std::replace(flow.begin(), flow.end(), '-', ' ');
        said[flow + " event"] = row.at(1);
    }
    ASSERT_FALSE(said.empty());

    std::map<std::string, std::vector<std::string>> run;
    for (const std::string& row : Read("Rows", "OuterShell_Master"))
    {
        const size_t colon = row.find(": ");
        run[row.substr(0, colon)].push_back(row.substr(colon + 2, row.rfind(" (") - colon - 2));
    }
    for (const auto& flow : said)
    {
        std::vector<std::string> expected = FlowText::Scan(flow.second, phrases);
        if (expected.empty() && run.count(flow.first) == 0)
            continue; // "Nothing.": the lockbox's event runs no flow.
        if (flow.first.size() == 2 && flow.first[0] == 'E')
            expected.insert(expected.begin(), "compare " + flow.first.substr(1));
        ExpectSame(expected, run[flow.first], "the master's flow " + flow.first);
    }
    // And no flow the table does not give.
    for (const auto& flow : run)
        EXPECT_EQ(1u, said.count(flow.first)) << flow.first;
}

// The lockbox's flows step by step as its four flow tables word them: each
// flow's rows, in order, are of the kinds of the steps its text names ("Set
// state 2 on ..." a state node, "Request a save" a save request, "Go to
// view" a view change, "Take the `Goggles` component" a call, "Store the
// dropped object" a copy), so a dropped or added step of any flow fails.
// The kinds of the lockbox's steps as its flow tables word them.
const std::vector<FlowText::Phrase>& LockboxKinds()
{
    static const std::vector<FlowText::Phrase> kinds = {
        {std::regex("[Ss]how message"), Word("DelayedCallStep")},
        {std::regex("[Pp]lay the [A-Za-z0-9 ]+ clip"), Word("SceneAnimationStep")},
        {std::regex("[Ss]et state [0-9]"), Word("StateStep")},
        {std::regex("Checkpoint [0-9]"), Word("CheckpointStep")},
        {std::regex("[Rr]equest a save"), Word("RequestSaveStep")},
        {std::regex("Wait [0-9.]+ s"), Word("DelayStep")},
        {std::regex("Go to view"), Word("view")},
        {std::regex("Enable view points"), Word("ViewPointStep")},
        {std::regex("Disable view points"), Word("ViewPointOffStep")},
        {std::regex("(?:^|[0-9]\\. |; |: )(?:[Hh]ide|[Ss]how) (?:the|placed)"), Word("VisibilityStep")},
        {std::regex("(?:Play|Stop) the [a-z']+ `AudioSource`"), Word("SourceControlStep")},
        {std::regex("Raise `GraphEvent`"), Word("GraphEventStep")},
        {std::regex("(?:^|[^a-z])(?:[Uu]nr|[Rr])egister (?:the|released|receiver)"), Word("RegisterStep")},
        {std::regex("[Tt]ake the `[A-Za-z]+` component"), Word("call")},
        {std::regex("[Ss]tore the dropped object"), Word("copy")},
        {std::regex("`MatchComponentNode::Execute`"), Word("MatchStep")},
        {std::regex("[Rr]emove collectable [0-9]"), Word("RemoveStep")},
        {std::regex("set the label|the same with label"), Word("ItemNameStep")},
    };
    return kinds;
}

TEST(OuterShellShapeTest, TheLockboxsFlowsRunTheStepsOfItsTablesInOrder)
{
    const std::vector<FlowText::Phrase>& kinds = LockboxKinds();

    std::map<std::string, std::string> said;
    static const std::regex heading("^(?:Flow ([A-Z])|([A-Z][a-z0-9 -]+) flows?)[,:(. ]");
    for (const char* file : {"Lockbox/Entries.txt", "Lockbox/Latch.txt", "Lockbox/Mechanism.txt", "Lockbox/Inner.txt"})
    {
        const std::string text = Pasted(file);
        std::istringstream lines(text.substr(text.find("**Algorithms**")));
        std::string line, flow, event;
        while (std::getline(lines, line))
        {
            std::smatch m;
            if (std::regex_search(line, m, heading))
            {
                flow = m[1].matched ? std::string(m[1]) : std::string(m[2]);
                std::replace(flow.begin(), flow.end(), '-', ' ');
                if (!m[1].matched)
                    flow[0] = static_cast<char>(::tolower(flow[0]));
                event.clear();
                // The delay polling and the course are no flows of their own.
                if (flow == "D" || line.rfind("Course", 0) == 0)
                    flow.clear();
                continue;
            }
            if (line.rfind("Course of the puzzle", 0) == 0 || line.rfind("| checkpoint |", 0) == 0)
                flow.clear();
            // A table's rows are read as a table (the buttons' below).
            if (flow.empty() || line.rfind("|", 0) == 0)
                continue;
            if (std::regex_search(line, m, std::regex("^- `([A-Za-z]+)`")))
            {
                const std::string name = m[1];
                event = name == "ItemDropped" ? " dropped" : name == "ItemDroppedAlt" ? " dropped alt"
                        : name == "Received" ? " received" : name == "Triggered" ? " A" : name == "Untriggered" ? " B" : " " + name;
                line = line.substr(m.length(0));
            }
            // "Label flows": the switch's two flows are named by their labels.
            std::string name = flow == "label" ? flow + event : flow + (event == " A" || event == " B" ? "" : event);
            said[name] += line + "\n";
        }
        // The buttons' flows, a row each.
        const std::string buttons = "| trigger | step 1 | on `Finished` of that clip |";
        if (text.find(buttons) == std::string::npos)
            continue;
        for (const auto& row : Table(text, buttons))
            said[row.at(0).substr(0, row.at(0).find(" `"))] = row.at(1) + " " + row.at(2);
    }
    ASSERT_FALSE(said.empty());

    std::map<std::string, std::vector<std::string>> run;
    for (const std::string& row : Read("Rows", "OuterShell_Lockbox"))
    {
        const size_t colon = row.find(": ");
        const std::string word = row.substr(colon + 2, row.rfind(" (") - colon - 2);
        const std::string kind = row.substr(row.rfind(" (") + 2, row.size() - row.rfind(" (") - 3);
        run[row.substr(0, colon)].push_back(word == "view" || word == "call" || word == "copy" ? word : kind);
    }
    for (const auto& flow : said)
    {
        const std::vector<std::string> expected = FlowText::Scan(flow.second, kinds);
        if (expected.empty() && run.count(flow.first) == 0)
            continue; // "`Tapped`: nothing."
        ExpectSame(expected, run[flow.first], "the lockbox's flow " + flow.first);
    }
    for (const auto& flow : run)
        EXPECT_EQ(1u, said.count(flow.first)) << flow.first;
}

// The lockbox's drops on its receivers: what each match's outputs lead to as
// its flow tables word them. A receiver runs its steps when `Matched`; the
// fourth, which takes collectable 4 only with label A, tests `PartlyMatched`
// after it (collectable 4 with any other label) and then shows the wrong
// label message, whose `Out` shows the label hint and has the piece
// examined; an object that is not the receiver's collectable runs nothing.
// Steps by their kinds, as the lockbox's flow check reads them.
TEST(OuterShellShapeTest, TheLockboxsReceiversTakeWhatTheirMatchesOutputsSay)
{
    // The outputs a step stands on, then the steps' kinds.
    std::vector<FlowText::Phrase> kinds = {
        {std::regex("When `Matched`"), Word("@Matched")},
        {std::regex("when `PartlyMatched`"), Word("@PartlyMatched")},
        {std::regex("On its `Out`"), Word("@Out")},
    };
    kinds.insert(kinds.end(), LockboxKinds().begin(), LockboxKinds().end());
    // Each receiver's drop as its flow table words it: "- `ItemDropped`"
    // and its steps, under the receiver's heading.
    std::map<std::string, std::string> said;
    for (const char* file : {"Lockbox/Latch.txt", "Lockbox/Mechanism.txt", "Lockbox/Inner.txt"})
    {
        std::string flow, heading;
        std::istringstream lines(FlowText::Read(file));
        for (std::string line; std::getline(lines, line);)
        {
            std::smatch m;
            if (std::regex_search(line, m, std::regex("^(Receiver-[0-9]|Hint-receiver) flows")))
            {
                heading = std::regex_replace(m[1].str(), std::regex("-"), " ");
                heading[0] = static_cast<char>(std::tolower(heading[0]));
                flow.clear();
            }
            else if (line.rfind("- `ItemDropped` ", 0) == 0 || line.rfind("- `ItemDropped`:", 0) == 0)
                flow = heading.empty() ? "" : heading + " dropped";
            else if (line.rfind("- ", 0) == 0 || line.empty())
                flow.clear();
            if (!flow.empty())
                said[flow] += FlowText::WithoutAsides(line) + "\n";
        }
    }
    ASSERT_EQ(5u, said.size()) << "the lockbox's receivers' drops";

    std::map<std::string, std::string> kindOf;
    std::map<std::string, std::vector<std::string>> rowsOf;
    for (const std::string& row : Read("Rows", "OuterShell_Lockbox"))
    {
        const size_t colon = row.find(": "), open = row.rfind(" (");
        const std::string label = row.substr(colon + 2, open - colon - 2), kind = row.substr(open + 2, row.size() - open - 3);
        kindOf[label] = label == "view" || label == "call" || label == "copy" ? label : kind;
        rowsOf[row.substr(0, colon)].push_back(label);
    }
    const std::vector<std::string> edges = Read("Edges", "OuterShell_Lockbox");
    for (const auto& drop : said)
    {
        // The text: each step on the output the words before it name.
        std::vector<std::string> expected;
        std::string on;
        for (const std::string& word : FlowText::Scan(drop.second, kinds))
        {
            if (word[0] == '@')
                on = word == "@Out" ? "DelayedCallStep Out" : "MatchStep " + word.substr(1);
            else if (!on.empty())
                expected.push_back(on + " " + word);
        }
        // The graph: what the flow's match and message steps lead to.
        std::vector<std::string> run;
        for (const std::string& label : rowsOf[drop.first])
        {
            if (kindOf[label] != "MatchStep" && kindOf[label] != "DelayedCallStep")
                continue;
            for (const std::string& edge : edges)
            {
                if (edge.compare(0, label.size() + 1, label + " ") != 0)
                    continue;
                const std::string rest = edge.substr(label.size() + 1);
                const std::string how = rest.substr(0, rest.find(' ')), next = rest.substr(rest.find(' ') + 1);
                run.push_back(kindOf[label] + " " + how + " " + (kindOf.count(next) ? kindOf[next] : next));
            }
        }
        ExpectSame(Sorted(expected), Sorted(run), "the lockbox's " + drop.first);
    }
}
} // namespace

