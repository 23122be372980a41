// The text keys of a build's labels, notices' captions, hints and the
// texts its graphs show, checked against each of its languages' texts: a
// key a language lacks would reach the screen as it is, so the build is
// refused, naming the key, the object and the field (a text meant to show
// as it is gets a key of its own in every language: "texts" in the build
// description adds them). And the level list's scenes, each of which the
// build should have, the title scene its end leads to among them.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <set>

namespace DataBuilder
{
namespace
{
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
                    languages.back().keys = TextKeysOf(script->AsBytes());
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

    // The key would show as it is in every language that lacks it. `field`
    // is where the component holds it ("" for a label's own key, null for a
    // text the component's script shows of itself).
    void CheckKey(const PlannedComponent& component, const SceneNode& node, const char* field,
                  const std::string& key, std::vector<std::string>& problems) const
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
        if (field == nullptr)
            where += ": a text its script shows";
        else if (*field != '\0')
            where += ": field \"" + std::string(field) + "\"";
        problems.push_back(where + ": the text key \"" + key + "\" is in " +
                           (missing == int(languages.size()) ? "none of the languages' texts (" + all + ")"
                                                             : "no text of " + lacking + " (of " + all + ")"));
    }

    // The texts a component puts on the screen by key: a notice's or a
    // goggles entry's caption, an item's or a view's hints (each field of
    // the name at any depth, lists of entries too).
    void CheckFields(const PlannedComponent& component, const SceneNode& node, std::vector<std::string>& problems) const
    {
        ForEachTextField(component, [&](const std::string& field, const std::string& name, const Value& text) {
            if ((name == "caption" || name == "hints") && !text.AsString().empty())
                CheckKey(component, node, field.c_str(), text.AsString(), problems);
        });
        // A graph host's banners and captions, each key once.
        if (component.layout == nullptr)
            return;
        std::set<std::string> shown(component.layout->shownTexts.begin(), component.layout->shownTexts.end());
        for (const std::string& key : shown)
            if (!key.empty())
                CheckKey(component, node, nullptr, key, problems);
    }

    // The key a localised label shows at start: its own key, else the
    // label's text; a label with neither gets its text at run time.
    void Check(const SceneNode& node, std::vector<std::string>& problems) const
    {
        for (const PlannedComponent& component : node.components)
        {
            if (component.key != "LocalizedWidget")
            {
                CheckFields(component, node, problems);
                continue;
            }
            std::string key = TextField(component.fields, {"textKey"});
            if (key.empty())
                if (const PlannedComponent* label = FindComponent(node, "LabelWidget"))
                    key = TextField(label->fields, {"text", "m_Text"});
            if (!key.empty())
                CheckKey(component, node, "", key, problems);
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            Check(*child, problems);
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

// A level is loaded by its file's name ("Levels/Room" is "Room").
bool IsBuilt(const ScenePlan& plan, const std::string& scene)
{
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        if (GetLastPathNameComponent(level->name) == scene)
            return true;
    return false;
}

// The title scenes the level manager goes back to (LevelManager.kMenuScene,
// and kAlternateMenuScene under the global settings' flag): after the last
// level's end panel, and after a level not played from the saved game.
const char* const kMenuScenes[] = {"MainMenu", "MainMenuLite"};

// A level list's entry names a scene by its name: one the build has none of
// cannot be loaded when the player reaches it. The first list found stands
// for the end of the game, said once.
void CheckLevelList(const ScenePlan& plan, const SceneNode& node, const Value*& firstList,
                    std::vector<std::string>& warnings)
{
    const PlannedComponent* manager = FindComponent(node, "LevelManager");
    const Value* levels = manager != nullptr ? manager->fields.Find("levels") : nullptr;
    if (levels != nullptr && levels->IsArray() && levels->Size() > 0)
    {
        if (firstList == nullptr)
            firstList = levels;
        for (const Value& entry : levels->Items())
        {
            const Value* scene = entry.IsObject() ? entry.Find("sceneName") : nullptr;
            if (scene != nullptr && scene->IsString() && !IsBuilt(plan, scene->AsString()))
                warnings.push_back(scene->place.Text() + ": object \"" + node.path +
                                   "\" (LevelManager): field \"levels\": the scene \"" + scene->AsString() +
                                   "\" is none of the build's levels");
        }
    }
    for (const std::unique_ptr<SceneNode>& child : node.children)
        CheckLevelList(plan, *child, firstList, warnings);
}

void CheckTitleScene(const ScenePlan& plan, const Value* list, std::vector<std::string>& warnings)
{
    if (list == nullptr)
        return;
    for (const char* scene : kMenuScenes)
        if (IsBuilt(plan, scene))
            return;
    warnings.push_back(list->place.Text() + ": the level list ends in the title scene \"" + kMenuScenes[0] +
                       "\" (the end panel's Continue after the last level, or after a level not played from the "
                       "saved game), which is none of the build's levels: the game would stop on a black screen there");
}
} // namespace

void ForEachTextField(const PlannedComponent& component, const TextVisitor& visit)
{
    VisitTexts("", component.fields, component.layout != nullptr ? &component.layout->tree : nullptr, visit);
}

void WarnOfUnbuiltScenes(const ScenePlan& plan, std::vector<std::string>& warnings)
{
    const Value* firstList = nullptr;
    for (const std::unique_ptr<SceneNode>& root : plan.prefabs)
        CheckLevelList(plan, *root, firstList, warnings);
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            CheckLevelList(plan, *root, firstList, warnings);
        for (const std::unique_ptr<SceneNode>& root : level->prefabs)
            CheckLevelList(plan, *root, firstList, warnings);
    }
    CheckTitleScene(plan, firstList, warnings);
}

bool RefuseUnknownTextKeys(const ScenePlan& plan, BuildError& error)
{
    KeyCheck check{plan};
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.CollectLanguages(level->index, *root);
    // The string table lives across levels: a build without one has no
    // languages to check against.
    if (!check.found || check.languages.empty())
        return true;
    std::vector<std::string> problems;
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.Check(*root, problems);
    if (problems.empty())
        return true;
    // Every key at once, one a line: an author adds them in one go.
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "\n") + problem;
    return error.Fail(SourcePlace(), text);
}
} // namespace DataBuilder
