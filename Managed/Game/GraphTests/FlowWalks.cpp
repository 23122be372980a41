/*
 * Compares the flows written in a design table with those walked from the graph itself. Written
 * and Walked both build a map from flow name to its steps in order, and both word their steps
 * through Words with the same Naming, so equal steps come out as equal strings. ExpectSame then
 * compares the two maps flow by flow. The Naming passed in decides which differences between
 * labels count.
 */
#include "Managed/Game/GraphTests/FlowWalks.h"

#include "Managed/Game/GraphTests/ShapeCheck.h"

#include <gtest/gtest.h>

#include <set>

namespace FlowWalks
{
namespace
{
// "after how step" with both steps named; "flow <name>" and the mark
// "again" as they are.
std::string Words(const std::string& after, const std::string& how, std::string step, const Naming& naming)
{
    std::string again;
    // The mark comes off before naming, so the naming sees the bare label, and is put back after
    // it. "B again" after "A" on "True" reads "A True B again" when labels stay as they are.
    if (step.size() > 6 && step.compare(step.size() - 6, 6, " again") == 0)
    {
        again = " again";
        step.erase(step.size() - 6);
    }
    std::string words = after.empty() ? "" : naming(after) + " " + how + " ";
    return words + (step.compare(0, 5, "flow ") == 0 ? step : naming(step)) + again;
}
} // namespace

std::map<std::string, std::vector<std::string>> Written(const DesignTables::Table& flows, const Naming& naming)
{
    std::map<std::string, std::vector<std::string>> written;
    for (const DesignTables::Row& row : flows.Rows())
        written[row["flow"]].push_back(Words(row["after"], row["on"], row["step"], naming));
    return written;
}

std::map<std::string, std::vector<std::string>> Walked(const std::string& graph, const Naming& naming)
{
    // "flow\tafter\thow\tstep\tagain" (after and how empty for a first step).
    std::map<std::string, std::vector<std::string>> walked;
    for (const std::string& line : ShapeCheck::Read("FlowWalk", graph))
    {
        const std::vector<std::string> fields = ShapeCheck::Split(line, '\t');
        // The fields are read by position below, so a line with another count is reported and left
        // out.
        if (fields.size() != 5)
        {
            ADD_FAILURE() << graph << ": a walked step that is not five fields: " << line;
            continue;
        }
        // The walk gives the mark as a field of its own; joining it to the step gives the form a
        // table's `step` cell has.
        const std::string words = Words(fields[1], fields[2], fields[3] + (fields[4].empty() ? "" : " " + fields[4]), naming);
        walked[fields[0]].push_back(words);
    }
    return walked;
}

void ExpectSame(const DesignTables::Table& flows, const std::string& graph, const Naming& naming)
{
    const auto written = Written(flows, naming);
    const auto walked = Walked(graph, naming);
    // Names from both sides, so that a flow found on only one of them is reported too.
    std::set<std::string> names;
    for (const auto& flow : written)
        names.insert(flow.first);
    for (const auto& flow : walked)
        names.insert(flow.first);
    for (const std::string& name : names)
    {
        const auto table = written.find(name);
        const auto graphs = walked.find(name);
        if (table == written.end())
            ADD_FAILURE() << graph << " has a flow " << name << " that " << flows.File() << " does not give";
        else if (graphs == walked.end())
            ADD_FAILURE() << graph << " has no flow " << name << " (" << flows.File() << ")";
        else
            ShapeCheck::ExpectSame(table->second, graphs->second, graph + "'s flow " + name);
    }
}

Naming AsTheyAre()
{
    return [](const std::string& label) { return label; };
}

// Gives all save steps of a graph the same word, so a comparison checks where a save happens and
// not which step asks for it. Other labels pass unchanged, so a table may also write "save"
// itself.
Naming SavesAsOneWord(const std::string& graph)
{
    std::set<std::string> saves;
    // "flow: label (class)".
    for (const std::string& row : ShapeCheck::Read("Rows", graph))
    {
        // In "start: E4 (RequestSaveStep)" the colon is at 5 and the last " (" at 9, which leaves
        // the two characters from 7 on, "E4". Searching for the bracket from the end allows one
        // inside the label.
        const size_t colon = row.find(": "), open = row.rfind(" (");
        if (row.compare(open + 2, std::string::npos, "RequestSaveStep)") == 0)
            saves.insert(row.substr(colon + 2, open - colon - 2));
    }
    EXPECT_FALSE(saves.empty()) << graph << " asks for no save";
    // The set is captured by copy because the naming is used after this function has returned.
    return [saves](const std::string& label) { return saves.count(label) ? std::string("save") : label; };
}
} // namespace FlowWalks
