/*
 * Turns rows of a graph's design tables into lines of text that a check can compare with the
 * graph's own listing. Most readings walk the table once and keep its row order, so two lists can
 * differ by order alone. Sockets and Grouped collect in a std::map instead and come out sorted by
 * key. The functions share no state; Sockets can also fail the running test itself.
 */
#include "Managed/Game/GraphTests/GraphTables.h"

#include "Managed/Game/GraphTests/ShapeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace GraphTables
{
std::vector<std::string> Classes(const Table& nodes)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : nodes.Rows())
        lines.push_back(row["node"] + " " + ShapeCheck::LibraryClass(row["class"]));
    return lines;
}

std::vector<std::string> Presets(const Table& nodes)
{
    return nodes.Lines({"node", "presets"});
}

std::vector<std::string> Slots(const Table& slots)
{
    std::vector<std::string> lines;
    // Only the exact word yes adds " hooked". A row without an object gives its kind with no
    // trailing space.
    for (const DesignTables::Row& row : slots.Rows())
        lines.push_back(row["kind"] + (row["object"].empty() ? "" : " " + row["object"]) + (row["hooked"] == "yes" ? " hooked" : ""));
    return lines;
}

std::vector<std::string> Objects(const Table& slots)
{
    std::vector<std::string> objects;
    // The linear search drops repeats yet keeps the order first named, which a sorted set would
    // lose.
    for (const DesignTables::Row& row : slots.Rows())
        if ((row["kind"] == "head" || row["kind"] == "pair" || row["kind"] == "component") &&
            std::find(objects.begin(), objects.end(), row["object"]) == objects.end())
            objects.push_back(row["object"]);
    return objects;
}

std::vector<std::string> SceneSubscriptions(const Table& subscriptions)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : subscriptions.Rows())
        lines.push_back(row["object"] + " " + row["component"] + (row["added"] == "yes" ? "+ " : " ") + row["event"] +
                        (row["flow"].empty() ? "" : "*"));
    return lines;
}

std::vector<std::string> HookedFlows(const Table& subscriptions)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : subscriptions.Rows())
    {
        if (!row["flow"].empty())
            lines.push_back(row["object"] + " " + row["component"] + " " + row["event"] + " " + row["flow"]);
    }
    return lines;
}

std::vector<std::string> NodeSubscriptions(const Table& subscriptions)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : subscriptions.Rows())
        lines.push_back(row["event"] + " of " + row["node"] + (row["flow"].empty() ? "" : "*"));
    return lines;
}

std::vector<std::string> Initials(const Table& host)
{
    std::vector<std::string> lines;
    for (const DesignTables::Row& row : host.Rows())
        lines.push_back(row["property"] + "=" + row["initial"]);
    return lines;
}

std::vector<std::string> FlowNames(const Table& flows)
{
    std::vector<std::string> names;
    for (const std::string& name : flows.Column("flow"))
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}

std::vector<std::string> FlowSteps(const Table& flows, const std::string& flow)
{
    std::vector<std::string> steps;
    for (const DesignTables::Row& row : flows.Where("flow", flow))
        steps.push_back(row["step"]);
    return steps;
}

std::vector<std::string> Sockets(const Table& flows)
{
    std::map<std::string, std::string> firsts;
    std::string previous;
    for (const DesignTables::Row& row : flows.Rows())
    {
        const std::string& socket = row["under"];
        // The flow is part of the run's key, so the same socket in two neighbouring flows starts
        // two runs and both first steps are compared.
        const std::string run = row["flow"] + "|" + socket;
        // The first row of each run of rows under one socket is where it leads.
        if (!socket.empty() && run != previous)
        {
            // emplace leaves an existing entry alone. If one run under E12 Matched starts with E14
            // and a later one with E15, the map keeps E14 and the later row is reported.
            auto found = firsts.emplace(socket, row["step"]).first;
            if (found->second != row["step"])
                ADD_FAILURE() << row.Where() << ": " << socket << " leads first to " << found->second << " and to " << row["step"];
        }
        // Rows with no socket are remembered too, so they end a run: rows under A, none, A make
        // two runs of A.
        previous = run;
    }
    std::vector<std::string> lines;
    for (const auto& first : firsts)
        lines.push_back(first.first + ": " + first.second);
    return lines;
}

std::vector<std::string> Grouped(const std::vector<std::string>& edges)
{
    std::map<std::string, std::string> groups;
    for (const std::string& edge : edges)
    {
        // "A how B": A may be a flow's name of several words, B is one word.
        const size_t last = edge.rfind(' ');
        std::string& group = groups[edge.substr(0, last)];
        // "Enter 1 True G4" adds G4 to the group "Enter 1 True". An edge without a space is both
        // its group and its one member, as npos + 1 wraps to 0.
        group += (group.empty() ? "" : ", ") + edge.substr(last + 1);
    }
    std::vector<std::string> lines;
    for (const auto& group : groups)
        lines.push_back(group.first + ": " + group.second);
    return lines;
}
} // namespace GraphTables
