/*
 * Checks a graph's nodes against design tables by comparing lines of text. ExpectPresets walks the
 * table's rows and, with FieldsOf and Targets, builds for each a wanted and a held line with the
 * same fields in the same order, so they differ only in values. ExpectClasses compares complete
 * sorted lists, which also catches a node the tables lack. ExpectClipsAndKeysOfTheGame works on a
 * running level instead, and loads it itself.
 */
#include "Managed/Game/GraphTests/NodeTables.h"

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace NodeTables
{
std::map<std::string, std::string> FieldsOf(const std::string& line, const std::string& label)
{
    // Each field runs from its "Name=" to the space before the next one
    // (values hold spaces: "to=shell body").
    std::map<std::string, std::string> fields;
    // The label is cut off by length alone, so the caller must pass the one the line starts with.
    // The min keeps substr from throwing when the line is shorter.
    const std::string rest = line.substr(std::min(line.size(), label.size()));
    std::vector<size_t> starts;
    // Each '=' marks a field, whose name starts after the nearest space before it; values must
    // therefore hold no '='. In " State=2 to=shell body" the starts are 1 and 9.
    for (size_t at = rest.find('='); at != std::string::npos; at = rest.find('=', at + 1))
        starts.push_back(rest.rfind(' ', at) + 1);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const size_t equals = rest.find('=', starts[i]);
        // Stopping one short of the next start drops the separating space: with starts 1 and 9,
        // State's value ends at 8 and is "2".
        const size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : rest.size();
        fields[rest.substr(starts[i], equals - starts[i])] = rest.substr(equals + 1, end - equals - 1);
    }
    return fields;
}

const std::vector<Field>& Fields()
{
    // This order, not that of a table's columns, is the order of the fields in both compared
    // lines.
    static const std::vector<Field> fields = {
        {"state", "State"},         {"registered", "Registered"}, {"speed", "Speed"},       {"wrap", "WrapMode"},
        {"stop others", "StopOthers"}, {"lock input", "HoldInput"}, {"seconds", "Seconds"},  {"mode", "Mode"},
        {"volume", "Volume"},       {"loop", "Loop"},             {"clear", "Clear"},       {"quiet", "Silent"},
        {"variable", "Variable"},   {"dropped", "Dropped"},       {"expected", "Expected"}, {"source", "Source"},
        {"value", "A"},             {"against", "B"},             {"colour", "Colour"},     {"duration", "Duration"},
    };
    return fields;
}

std::string Targets(const DesignTables::Table& targets, const std::string& node)
{
    std::string joined;
    for (const DesignTables::Row& row : targets.Where("node", node))
        joined += (joined.empty() ? "" : ",") + row["target"];
    return joined;
}

void ExpectPresets(const DesignTables::Table& nodes, const std::vector<Field>& fields, const DesignTables::Table* targets,
                   const std::string& graph, const std::string& prefix, const Seen& seen)
{
    // A line's label is what comes before its first field.
    std::map<std::string, std::string> lines;
    for (const std::string& line : ShapeCheck::Read("Presets", graph))
    {
        const size_t equals = line.find('=');
        // The space before the first field's name ends the label, so "state T State=2" is filed
        // under "state T". A line without fields is all label.
        lines[equals == std::string::npos ? line : line.substr(0, line.rfind(' ', equals))] = line;
    }
    std::vector<std::string> expected, actual;
    for (const DesignTables::Row& row : nodes.Rows())
    {
        const std::string label = prefix + row["node"];
        const auto line = lines.find(label);
        if (line == lines.end())
        {
            // The missing node is reported here and enters neither list, so the remaining rows
            // still line up.
            ADD_FAILURE() << graph << " has no node " << label << " (" << row.Where() << ")";
            continue;
        }
        const std::map<std::string, std::string> held = FieldsOf(line->second, label);
        std::string want = label, have = label;
        const auto add = [&](const std::string& field, const std::string& value) {
            want += " " + field + "=" + value;
            const auto found = held.find(field);
            // A field the graph's node lacks shows as "(none)", so the mismatch names the field.
            // Without `seen` the graph's value is compared as it stands.
            have += " " + field + "=" + (found == held.end() ? "(none)" : seen ? seen(field, found->second) : found->second);
        };
        // The column is looked for first because tables carry different columns. A field with no
        // column or an empty cell goes into neither line.
        for (const Field& field : fields)
            if (std::count(nodes.Columns().begin(), nodes.Columns().end(), field.column) != 0 && !row[field.column].empty())
                add(field.field, row[field.column]);
        // With a targets table, a node it gives none has none.
        const std::string to = targets ? Targets(*targets, row["node"]) : "";
        // If the table gives no target but the graph's node has some, an empty "to=" is wanted and
        // the comparison fails. Without a targets table, targets are not compared.
        if (!to.empty() || (targets && held.count("to")))
            add("to", to);
        expected.push_back(want);
        actual.push_back(have);
    }
    ShapeCheck::ExpectSame(expected, actual, graph + "'s presets (" + nodes.File() + " [" + nodes.Name() + "])");
}

void ExpectClasses(const std::vector<std::pair<std::string, std::string>>& labelsAndClasses, const std::string& graph)
{
    std::vector<std::string> expected;
    for (const auto& node : labelsAndClasses)
    {
        // A held graph is its own class.
        const std::string library = ShapeCheck::LibraryClass(node.second);
        // A leading '?' from LibraryClass means its answer is not used and the table's own class
        // name stands.
        expected.push_back(node.first + " " + (library[0] == '?' ? node.second : library));
    }
    // Both sides are sorted because callers may gather nodes table by table. Repeats stay in, so a
    // node listed twice still shows.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> actual = ShapeCheck::Read("Nodes", graph);
    std::sort(actual.begin(), actual.end());
    ShapeCheck::ExpectSame(expected, actual, graph + "'s nodes and their classes");
}

namespace
{
// The keys of a language file: "key = text" lines, "//" comments.
std::set<std::string> KeysOf(const std::string& path)
{
    std::set<std::string> keys;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "no language file " << path;
    for (std::string line; std::getline(in, line);)
    {
        const size_t equals = line.find(" = ");
        // The key ends at the first " = ", so the text after it may hold another. Lines without
        // one are passed over.
        if (line.compare(0, 2, "//") != 0 && equals != std::string::npos)
            keys.insert(line.substr(0, equals));
    }
    EXPECT_FALSE(keys.empty()) << path << " has no texts";
    return keys;
}
} // namespace

void ExpectClipsAndKeysOfTheGame(const std::string& level)
{
    GameWorld::LoadLevel(level);
    // The level runs two frames before its graphs are asked for their clips and keys.
    GameWorld::Frames(2);
    const std::string languages = std::string(DESIGN_TABLES_DIR) + "/../../../../Data/Game/Languages/";
    std::vector<std::set<std::string>> files;
    for (const char* language : {"English", "French", "German", "Italian", "Portuguese", "Spanish"})
        files.push_back(KeysOf(languages + language + ".txt"));
    size_t clips = 0;
    // The reply is parts joined by '|': "clips " with a number, "key " with a banner key, and
    // anything else is taken as a clip its object lacks.
    for (const std::string& line : ShapeCheck::Split(GameWorld::Text(GameWorld::Call("GraphRoomCases", "ClipsAndKeys")), '|'))
    {
        if (line.compare(0, 6, "clips ") == 0)
        {
            clips = std::stoul(line.substr(6));
            continue;
        }
        if (line.compare(0, 4, "key ") != 0)
        {
            ADD_FAILURE() << level << ": a clip its object lacks: " << line;
            continue;
        }
        // The index in the message follows the list of languages above: 0 is English, 5 Spanish.
        // The keys are sets, so a count is 0 or 1.
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(1u, files[i].count(line.substr(4))) << level << ": language file " << i << " has no text for " << line;
    }
    // The count stays 0 if the reply holds no "clips " part, so an empty reply cannot pass.
    EXPECT_GT(clips, 0u) << level << "'s graphs play no clip";
}
} // namespace NodeTables
