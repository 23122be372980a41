// The text keys of a build's labels, notices' captions and hints, checked
// against each of its languages' texts: a key a language lacks shows as it
// is in that language, which an author seldom means, so the build warns
// with the key, the object and the field (it still builds: a key may be
// meant to show as it is). And the level list's scenes, each of which the
// build must have.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/Utilities/PathNameUtility.h"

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

// Each language's keys, in the order the string table lists the languages.
struct Language
{
    std::string name;
    std::set<std::string> keys;
};

struct KeyCheck
{
    const ScenePlan& plan;
    std::vector<Language> languages;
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
                    if (script == nullptr || !script->IsBytes() || Known(name.AsString()))
                        continue;
                    languages.push_back(Language{name.AsString(), {}});
                    ReadKeys(script->AsBytes(), languages.back().keys);
                }
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            CollectLanguages(level, *child);
    }

    bool Known(const std::string& name) const
    {
        for (const Language& language : languages)
            if (language.name == name)
                return true;
        return false;
    }

    // The key shows as it is in every language that lacks it.
    void CheckKey(const PlannedComponent& component, const SceneNode& node, const std::string& field,
                  const std::string& key, std::vector<std::string>& warnings) const
    {
        std::string lacking, all;
        int missing = 0;
        for (const Language& language : languages)
        {
            all += (all.empty() ? "" : ", ") + language.name;
            if (language.keys.count(key) == 0)
            {
                lacking += (lacking.empty() ? "" : ", ") + language.name;
                ++missing;
            }
        }
        if (missing == 0)
            return;
        std::string where = component.place.Text() + ": object \"" + node.path + "\" (" + component.key + ")";
        if (!field.empty())
            where += ": field \"" + field + "\"";
        warnings.push_back(where + ": the text key \"" + key + "\" is in " +
                           (missing == int(languages.size()) ? "none of the languages' texts (" + all + ")"
                                                             : "no text of " + lacking + " (of " + all + ")"));
    }

    // The texts a component puts on the screen by key: a notice's or a
    // goggles entry's caption, an item's or a view's hints (each field of
    // the name at any depth, lists of entries too).
    void CheckFields(const PlannedComponent& component, const SceneNode& node, std::vector<std::string>& warnings) const
    {
        ForEachTextField(component, [&](const std::string& field, const std::string& name, const Value& text) {
            if ((name == "caption" || name == "hints") && !text.AsString().empty())
                CheckKey(component, node, field, text.AsString(), warnings);
        });
    }

    // The key a localised label shows at start: its own key, else the
    // label's text; a label with neither gets its text at run time.
    void Check(const SceneNode& node, std::vector<std::string>& warnings) const
    {
        for (const PlannedComponent& component : node.components)
        {
            if (component.key != "LocalizedWidget")
            {
                CheckFields(component, node, warnings);
                continue;
            }
            std::string key = TextField(component.fields, {"textKey"});
            if (key.empty())
                if (const PlannedComponent* label = FindComponent(node, "LabelWidget"))
                    key = TextField(label->fields, {"text", "m_Text"});
            if (!key.empty())
                CheckKey(component, node, "", key, warnings);
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            Check(*child, warnings);
    }
};

// `tree` is the fields' type (null: not known), which tells a text from a
// reference written as a path.
void VisitTexts(const std::string& path, const Value& fields, const TypeTree* tree, const TextVisitor& visit)
{
    for (const Value::Member& member : fields.Members())
    {
        const std::string field = path.empty() ? member.first : path + "." + member.first;
        const Value& value = member.second;
        const TypeTree* type = tree != nullptr ? tree->FindDirectChild(member.first.c_str()) : nullptr;
        if (value.IsString() && (type == nullptr || type->m_Type == "string"))
            visit(field, member.first, value);
        if (!value.IsArray())
            continue;
        const TypeTree* element = type != nullptr ? type->FindChild("Array.data") : nullptr;
        for (size_t i = 0; i < value.Items().size(); ++i)
        {
            const Value& item = value.Items()[i];
            if (item.IsString())
                visit(field, member.first, item);
            else if (item.IsObject())
                VisitTexts(field + "[" + std::to_string(i) + "]", item, element, visit);
        }
    }
}

// A level list's entry names a scene by its name: one the build has none of
// cannot be loaded when the player reaches it.
void CheckLevelList(const ScenePlan& plan, const SceneNode& node, std::vector<std::string>& warnings)
{
    if (const PlannedComponent* manager = FindComponent(node, "LevelManager"))
        if (const Value* levels = manager->fields.Find("levels"))
            for (const Value& entry : levels->Items())
            {
                const Value* scene = entry.IsObject() ? entry.Find("sceneName") : nullptr;
                if (scene == nullptr || !scene->IsString())
                    continue;
                // A level is loaded by its file's name ("Levels/Room" is "Room").
                bool built = false;
                for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
                    built = built || GetLastPathNameComponent(level->name) == scene->AsString();
                if (!built)
                    warnings.push_back(scene->place.Text() + ": object \"" + node.path + "\" (LevelManager): field \"levels\": the scene \"" +
                                       scene->AsString() + "\" is none of the build's levels");
            }
    for (const std::unique_ptr<SceneNode>& child : node.children)
        CheckLevelList(plan, *child, warnings);
}
} // namespace

void ForEachTextField(const PlannedComponent& component, const TextVisitor& visit)
{
    VisitTexts("", component.fields, component.layout != nullptr ? &component.layout->tree : nullptr, visit);
}

void WarnOfUnknownTextKeys(const ScenePlan& plan, std::vector<std::string>& warnings)
{
    KeyCheck check{plan};
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.CollectLanguages(level->index, *root);
    for (const std::unique_ptr<SceneNode>& root : plan.prefabs)
        CheckLevelList(plan, *root, warnings);
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            CheckLevelList(plan, *root, warnings);
        for (const std::unique_ptr<SceneNode>& root : level->prefabs)
            CheckLevelList(plan, *root, warnings);
    }
    // The string table lives across levels: a build without one has no
    // languages to check against.
    if (!check.found || check.languages.empty())
        return;
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.Check(*root, warnings);
}
} // namespace DataBuilder
