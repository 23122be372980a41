// A level's name table (the "names" file of its description): each label
// of the graphs' vocabulary, or each label of a graph's own section, names
// exactly one game object of the level. The graphs find their objects by
// these names, so a name that matches none, or more than one, is a fault
// of the level; the build fails naming the table's line and the label.

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/Utilities/Word.h"

namespace DataBuilder
{
namespace
{
// How the player's find by name matches: a plain name matches an object of
// that name anywhere; a path matches the end of an object's path (a leading
// "/" only a root's whole path).
bool Matches(const SceneNode& node, const std::string& name)
{
    if (name.find('/') == std::string::npos)
        return node.name == name;
    if (name[0] == '/')
        return node.path == name.substr(1);
    return node.path == name ||
           (node.path.size() > name.size() && node.path.compare(node.path.size() - name.size(), name.size(), name) == 0 &&
            node.path[node.path.size() - name.size() - 1] == '/');
}

int CountNamed(const SceneRoots& nodes, const std::string& name)
{
    int count = 0;
    for (const std::unique_ptr<SceneNode>& node : nodes)
        count += (Matches(*node, name) ? 1 : 0) + CountNamed(node->children, name);
    return count;
}

bool CheckEntry(const PlannedLevel& level, const std::string& label, const Value& name, BuildError& error)
{
    if (!name.IsString() || name.AsString().empty())
        return error.Fail(name.place, "the label \"" + label + "\" must name an object, not " + name.Describe());
    const int count = CountNamed(level.roots, name.AsString());
    if (count == 1)
        return true;
    return error.Fail(name.place, "the label \"" + label + "\" names \"" + name.AsString() + "\", which " +
                                      (count == 0 ? std::string("no object") : Format("%d objects", count)) +
                                      " of the level " + level.name + (count == 0 ? " has" : " have"));
}

bool CheckTable(const PlannedLevel& level, const std::string& file, BuildError& error)
{
    Value table;
    if (!ReadDescriptionFile(file, table, error))
        return false;
    if (!table.IsObject())
        return error.Fail(table.place, "a name table is an object of labels and the names they stand for");
    for (const Value::Member& entry : table.Members())
    {
        if (!entry.second.IsObject())
        {
            if (!CheckEntry(level, entry.first, entry.second, error))
                return false;
            continue;
        }
        // A graph's own section.
        for (const Value::Member& own : entry.second.Members())
            if (!CheckEntry(level, entry.first + "/" + own.first, own.second, error))
                return false;
    }
    return true;
}
} // namespace

bool CheckLevelNames(const ScenePlan& plan, BuildError& error)
{
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        const Value* names = level->description.Find("names");
        if (names == nullptr)
            continue;
        if (!names->IsString() || names->AsString().empty())
            return error.Fail(names->place, "\"names\" is the file of the level's name table");
        if (!CheckTable(*level, JoinFolder(level->folder, names->AsString()), error))
            return false;
    }
    return true;
}
} // namespace DataBuilder
