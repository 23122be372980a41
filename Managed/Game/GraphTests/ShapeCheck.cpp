/*
 * Brings what the managed side reports and what the tables say into the same form, flat lists of
 * strings, and compares them. Read splits a reply into items, Labels expands the short runs, and
 * InOrder joins table rows to labels. ExpectSame compares position by position, so order counts
 * unless a caller puts both lists through Sorted first. Mismatches are recorded as non-fatal
 * failures, and the test goes on after them.
 */
#include "Managed/Game/GraphTests/ShapeCheck.h"

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace ShapeCheck
{
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    // An empty text is an empty list, not a list of one empty item; ExpectNone on a Read list
    // depends on this. Empty parts inside a text are kept: "a||b" gives three.
    if (text.empty())
        return parts;
    std::string::size_type start = 0;
    while (true)
    {
        const std::string::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<std::string> Labels(const std::string& runs)
{
    std::vector<std::string> labels;
    std::istringstream words(runs);
    std::string word;
    while (words >> word)
    {
        const std::string::size_type dash = word.find('-');
        if (dash == std::string::npos)
        {
            labels.push_back(word);
            continue;
        }
        const std::string first = word.substr(0, dash);
        const std::string last = word.substr(dash + 1);
        std::string::size_type digits = first.find_first_of("0123456789");
        const std::string prefix = first.substr(0, digits);
        const int from = std::atoi(first.c_str() + digits);
        // The last label is cut at the first one's prefix length, so both ends must share the
        // prefix: "E1-E3" gives prefix "E", from 1, to 3. A run whose end is below its start adds
        // nothing.
        const int to = std::atoi(last.c_str() + prefix.size());
        for (int n = from; n <= to; ++n)
            labels.push_back(prefix + std::to_string(n));
    }
    return labels;
}

std::vector<std::string> Read(const char* what, const std::string& graph)
{
    return Split(GameWorld::Text(GameWorld::Call("ShapeCases", what, {graph})));
}

std::vector<std::string> Each(const std::string& runs, const std::string& words)
{
    std::vector<std::string> lines;
    for (const std::string& label : Labels(runs))
        lines.push_back(label + " " + words);
    return lines;
}

std::string LibraryClass(const std::string& partClass)
{
    return GameWorld::Text(GameWorld::Call("ShapeCases", "LibraryClass", {partClass}));
}

std::string PresetField(const std::string& preset, const std::string& field)
{
    // The space before the name keeps "Speed" from matching inside "MaxSpeed=", and also means a
    // field at the very start of the line is not found.
    const std::string::size_type at = (preset + " ").find(" " + field + "=");
    if (at == std::string::npos)
        return "";
    // The 2 covers the leading space and the "=". For the last field find gives npos, and substr
    // then stops at the end of the line.
    const std::string::size_type from = at + field.size() + 2;
    return preset.substr(from, preset.find(' ', from) - from);
}

void ExpectSame(const std::vector<std::string>& expected, const std::vector<std::string>& actual, const std::string& what)
{
    // A list read from nothing proves nothing: the table's text was not found.
    if (expected.empty())
    {
        ADD_FAILURE() << what << ": the graph's table gives no items (its text was not found)";
        return;
    }
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common; ++i)
    {
        if (expected[i] != actual[i])
        {
            // Only the first difference is reported, since one missing item would shift all those
            // after it.
            ADD_FAILURE() << what << ": item " << i + 1 << " is \"" << actual[i] << "\", the graph's table has \"" << expected[i]
                          << "\" (" << actual.size() << " items, the table " << expected.size() << ")";
            return;
        }
    }
    // The message is built only when the sizes differ, so the longer list does have an item at
    // index common.
    EXPECT_EQ(expected.size(), actual.size()) << what << ": "
                                              << (actual.size() > expected.size() ? "first extra item \"" + actual[common] + "\""
                                                                                  : "first missing item \"" + expected[common] + "\"");
}

void ExpectNone(const std::vector<std::string>& actual, const std::string& what)
{
    EXPECT_TRUE(actual.empty()) << what << ": the graph's table has none, the graph has " << actual.size() << ", the first \""
                                << (actual.empty() ? "" : actual[0]) << "\"";
}
} // namespace ShapeCheck

#include "Managed/Game/GraphTests/ShapeTables.h"

#include <algorithm>

namespace ShapeCheck
{
std::vector<std::string> InOrder(const std::string& order, const std::vector<Row>& rows, const std::string& what)
{
    std::map<std::string, std::string> byLabel;
    for (const Row& row : rows)
        for (const std::string& label : Labels(row.runs))
        {
            if (byLabel.count(label) != 0)
                ADD_FAILURE() << what << ": " << label << " is in two rows";
            // After a duplicate is reported, the later row's words replace the earlier ones and
            // the check carries on.
            byLabel[label] = row.words;
        }
    std::vector<std::string> lines;
    for (const std::string& label : Labels(order))
    {
        auto found = byLabel.find(label);
        if (found == byLabel.end())
        {
            ADD_FAILURE() << what << ": no row holds " << label;
            continue;
        }
        lines.push_back(found->second.empty() ? label : label + " " + found->second);
        // Erasing used labels leaves in byLabel just those the order lacks, reported below; a
        // label the order repeats fails as held by no row.
        byLabel.erase(found);
    }
    for (const auto& left : byLabel)
        ADD_FAILURE() << what << ": " << left.first << " is not in the order";
    return lines;
}

std::vector<Row> LibraryClasses(const std::vector<Row>& partClasses)
{
    std::vector<Row> rows;
    for (const Row& row : partClasses)
        rows.push_back(Row{row.runs, LibraryClass(row.words)});
    return rows;
}

std::vector<std::string> Holding(const std::vector<std::string>& items, const std::string& part)
{
    std::vector<std::string> held;
    for (const std::string& item : items)
        if (item.find(part) != std::string::npos)
            held.push_back(item);
    return held;
}

std::vector<std::string> Sorted(std::vector<std::string> items)
{
    // The list came by value, so the caller's stays as it was. The order is by character, not by
    // number: "E10" comes before "E2".
    std::sort(items.begin(), items.end());
    return items;
}
} // namespace ShapeCheck
