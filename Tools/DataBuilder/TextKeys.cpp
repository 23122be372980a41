// The text keys of a build's labels, checked against its languages' texts:
// a label whose key no language holds shows the key itself, which an author
// seldom means, so the build warns with the key and the object (it still
// builds: a key may be meant to show as it is).

#include "Tools/DataBuilder/ScenePlan.h"

#include <set>

namespace DataBuilder
{
namespace
{
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The keys of "key = text" lines, as the string table reads them: the
// blanks around the key dropped, a line without text left out.
void ReadKeys(const std::vector<UInt8>& bytes, std::set<std::string>& keys)
{
    std::string text(bytes.begin(), bytes.end());
    std::string::size_type start = 0;
    while (start < text.size())
    {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::string::size_type at = line.find('=');
        if (at == std::string::npos)
            continue;
        std::string key = Trimmed(line.substr(0, at));
        if (!key.empty() && !Trimmed(line.substr(at + 1)).empty())
            keys.insert(key);
    }
}

const PlannedComponent* FindComponent(const SceneNode& node, const char* key)
{
    for (const PlannedComponent& component : node.components)
        if (component.key == key)
            return &component;
    return nullptr;
}

std::string TextField(const Value& fields, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (const Value* value = fields.Find(name))
            if (value->IsString())
                return value->AsString();
    return std::string();
}

struct KeyCheck
{
    const ScenePlan& plan;
    std::set<std::string> keys;
    std::vector<std::string> languages;
    bool found = false;

    void CollectLanguages(int level, const SceneNode& node)
    {
        if (const PlannedComponent* strings = FindComponent(node, "LocalizedStrings"))
        {
            found = true;
            if (const Value* names = strings->fields.Find("languages"))
                for (const Value& name : names->Items())
                {
                    const PlannedAsset* asset = name.IsString() ? plan.FindAsset(level, name.AsString()) : nullptr;
                    const Value* script = asset != nullptr ? asset->fields.Find("m_Script") : nullptr;
                    if (script == nullptr || !script->IsBytes())
                        continue;
                    ReadKeys(script->AsBytes(), keys);
                    languages.push_back(name.AsString());
                }
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            CollectLanguages(level, *child);
    }

    // The key a localised label shows at start: its own key, else the
    // label's text; a label with neither gets its text at run time.
    void Check(const SceneNode& node, std::vector<std::string>& warnings) const
    {
        if (const PlannedComponent* localised = FindComponent(node, "LocalizedWidget"))
        {
            std::string key = TextField(localised->fields, {"textKey"});
            if (key.empty())
                if (const PlannedComponent* label = FindComponent(node, "LabelWidget"))
                    key = TextField(label->fields, {"text", "m_Text"});
            if (!key.empty() && keys.count(key) == 0)
            {
                std::string known;
                for (const std::string& language : languages)
                    known += (known.empty() ? "" : ", ") + language;
                warnings.push_back(localised->place.Text() + ": object \"" + node.path + "\" (LocalizedWidget): the text key \"" +
                                   key + "\" is in none of the languages' texts (" + known + ")");
            }
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            Check(*child, warnings);
    }
};
} // namespace

void WarnOfUnknownTextKeys(const ScenePlan& plan, std::vector<std::string>& warnings)
{
    KeyCheck check{plan};
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.CollectLanguages(level->index, *root);
    // The string table lives across levels: a build without one has no
    // languages to check against.
    if (!check.found || check.languages.empty())
        return;
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.Check(*root, warnings);
}
} // namespace DataBuilder
