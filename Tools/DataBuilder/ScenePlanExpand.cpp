// A level's game objects and the prefabs from their descriptions: templates
// applied (with the instance's overrides), children nested, tags and layers
// by name, and each component key found as a registered component class or
// a script class.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>

namespace DataBuilder
{
namespace
{
// An instance's description over its template's: components (and the game
// object's and transform's fields) merge field by field, children by name
// (a child that names a template of its own replaces the template's child),
// everything else is replaced.
Value MergeNode(const Value& base, const Value& over);

// Starts from the template's children, so a child that only the template has stays. With "Wheel"
// and "Door" in the template and "Wheel" and "Roof" in the instance, the result holds "Wheel"
// merged, "Door" unchanged and "Roof" as the instance gives it.
Value MergeChildren(const Value& base, const Value& over)
{
    Value merged = base;
    for (const Value::Member& child : over.Members())
    {
        Value* existing = merged.Find(child.first);
        // A child with a "template" key must not reach MergeNode, which skips that key: the
        // template it names would be lost. A template's child that itself holds "template" keeps
        // the key through the merge, and Expand applies it on reaching the child.
        if (existing != nullptr && existing->IsObject() && child.second.IsObject() && !child.second.Has("template"))
            *existing = MergeNode(*existing, child.second);
        else
            merged.Set(child.first, child.second);
    }
    return merged;
}

// Merges a component one level deep: {"a": 1, "b": 2} in the template under {"b": 3} in the
// instance gives a 1 and b 3, but a field whose value is itself an object or array is replaced
// whole. A component given as an array on either side is not merged: the instance's value replaces
// the template's.
Value MergeNode(const Value& base, const Value& over)
{
    Value merged = base;
    // Errors about the merged description as a whole point at the instance, not at its template.
    merged.place = over.place;
    for (const Value::Member& member : over.Members())
    {
        // ApplyTemplates has followed this reference already. Copied on, it would reach ReadMember
        // and be taken for a component key.
        if (member.first == "template")
            continue;
        Value* existing = merged.Find(member.first);
        if (existing != nullptr && existing->IsObject() && member.second.IsObject())
        {
            if (member.first == "children")
                *existing = MergeChildren(*existing, member.second);
            else
                for (const Value::Member& field : member.second.Members())
                    existing->Set(field.first, field.second);
        }
        else
            merged.Set(member.first, member.second);
    }
    return merged;
}

// Expands the game objects that see a level's templates and the shared ones
// (the shared ones only without a level).
class Expander
{
public:
    Expander(ScenePlan& plan, const PlannedLevel* level, BuildError& error) : m_Plan(plan), m_Level(level), m_Error(error) {}
    ~Expander()
    {
        // Tags makes the tag manager only when a name is looked up, so there may be none to
        // destroy.
        if (m_Tags != nullptr)
            DestroySingleObject(m_Tags);
    }

    // A level without "objects" is no error and adds no roots. On failure out may already hold the
    // roots expanded before the failing one, so it is of use only when this returns true.
    bool RunLevel(const PlannedLevel& level, SceneRoots& out)
    {
        const Value* objects = level.description.Find("objects");
        if (objects == nullptr)
            return true;
        if (!objects->IsObject())
            return m_Error.Fail(objects->place, "\"objects\" must be an object of game objects by name");
        m_What = "object";
        for (const Value::Member& root : objects->Members())
        {
            std::unique_ptr<SceneNode> node;
            if (!Expand(root.first, root.second, level.folder, nullptr, node))
                return false;
            // Moving the pointer leaves the node at its address, so the parent pointers held by
            // its children stay valid.
            out.push_back(std::move(node));
        }
        return true;
    }

    // Each prefab expands as a root, with the folder its own description came with.
    bool RunPrefabs(const std::map<std::string, Described>& prefabs, SceneRoots& out)
    {
        m_What = "prefab";
        for (const auto& prefab : prefabs)
        {
            std::unique_ptr<SceneNode> node;
            if (!Expand(prefab.first, prefab.second.value, prefab.second.folder, nullptr, node))
                return false;
            out.push_back(std::move(node));
        }
        return true;
    }

private:
    // A level's own template hides a shared one of the same name. The result points into the map
    // that holds the template; null means that neither map has the name.
    const Described* FindTemplate(const std::string& name) const
    {
        std::map<std::string, Described>::const_iterator own;
        if (m_Level != nullptr && (own = m_Level->templates.find(name)) != m_Level->templates.end())
            return &own->second;
        std::map<std::string, Described>::const_iterator shared = m_Plan.templates.find(name);
        return shared != m_Plan.templates.end() ? &shared->second : nullptr;
    }

    // The description with its template (and the template's own) applied.
    bool ApplyTemplates(const Value& description, std::vector<std::string>& chain, Value& out, std::string& folder)
    {
        // The recursion goes down to a description without "template" and merges on the way back,
        // so the nearer description wins. For an instance of A, where A uses B, A is laid over B
        // and then the instance over both.
        const Value* name = description.Find("template");
        if (name == nullptr)
        {
            out = description;
            return true;
        }
        if (!name->IsString())
            return m_Error.Fail(name->place, "\"template\" must name a template");
        const Described* found = FindTemplate(name->AsString());
        if (found == nullptr)
            return m_Error.Fail(name->place, "unknown template \"" + name->AsString() + "\"");
        // The chain holds the templates being applied, outermost first. If A uses B and B uses A,
        // the third call finds A in [A, B] and reports "A -> B -> A"; without this test the
        // recursion would not end.
        if (std::find(chain.begin(), chain.end(), name->AsString()) != chain.end())
        {
            std::string cycle;
            for (const std::string& link : chain)
                cycle += link + " -> ";
            return m_Error.Fail(name->place, "the templates use each other in a cycle: " + cycle + name->AsString());
        }
        if (!found->value.IsObject())
            return m_Error.Fail(found->value.place, "the template \"" + name->AsString() + "\" must be an object");
        chain.push_back(name->AsString());
        Value base;
        if (!ApplyTemplates(found->value, chain, base, folder))
            return false;
        chain.pop_back();
        // The inner call has already run, so the deepest template with a folder decides: where A
        // uses B it is B's folder, and A's only if B's is empty.
        if (folder.empty())
            folder = found->folder;
        out = MergeNode(base, description);
        return true;
    }

    // Made at most once per Expander, at the first tag or layer given by name, with the
    // "TagManager" settings if there are any. Null when the class or its layout cannot be had,
    // which NamedNumber turns into an error at the value.
    TagManager* Tags()
    {
        if (m_Tags != nullptr)
            return m_Tags;
        int classID = Object::StringToClassID("TagManager");
        std::string problem;
        const ObjectLayout* layout = classID >= 0 ? m_Plan.layouts.Get(classID, problem) : nullptr;
        if (layout == nullptr)
            return nullptr;
        std::map<std::string, Value>::const_iterator settings = m_Plan.settings.find("TagManager");
        FieldWriteTarget target;
        m_Tags = static_cast<TagManager*>(
            MakeObject(*layout, settings != m_Plan.settings.end() ? &settings->second : nullptr, target, m_Error));
        return m_Tags;
    }

    // An integer passes as it stands, with no lookup. A value that is neither integer nor string,
    // a missing tag manager and a negative lookup result all end in the one error below.
    bool NamedNumber(const Value& value, const char* key, bool tag, Value& out)
    {
        if (value.GetKind() == Value::kInteger)
        {
            out = value;
            return true;
        }
        TagManager* tags = value.IsString() ? Tags() : nullptr;
        int number = tags == nullptr ? -1 : tag ? tags->StringToTag(value.AsString()) : tags->StringToLayer(value.AsString());
        if (number < 0)
            return m_Error.Fail(value.place, std::string("\"") + key + "\" must be a number or the name of a " +
                                                 (tag ? "tag" : "layer") + " of the tag manager, not " + value.Describe());
        out = Value::Integer(number);
        // The number is a new value, so it takes over the place of the name for later errors.
        out.place = value.place;
        return true;
    }

    // A component given as {"import": file, ...} takes the fields the file's
    // importer gives, with the description's own fields over them.
    bool ImportComponentFields(const SceneNode& node, const std::string& key, const Value& fields, const std::string& folder,
                               Value& out)
    {
        // Needs fields with an "import" member; AddComponent checks for it before the call.
        const Value* import = fields.Find("import");
        if (!import->IsString())
            return m_Error.Fail(import->place, "\"import\" must be the path of a media file");
        const Importer* importer = FindImporter(GetPathNameExtension(import->AsString()));
        // An importer can exist for the file type and still have no importComponent, so both are
        // tested.
        if (importer == nullptr || importer->importComponent == nullptr)
            return m_Error.Fail(import->place, "no importer gives the fields of a component from \"" + import->AsString() +
                                                   "\" (by its file type)");
        ImportRequest request{JoinFolder(folder, import->AsString()), node.path, &fields, &m_Plan.importWarnings};
        out = Value::Object();
        if (!importer->importComponent(request, key, out, m_Error))
            return false;
        // The description's fields are set last so that they replace the importer's. "import"
        // itself stays out, being an instruction to the builder and not a field of the component.
        for (const Value::Member& member : fields.Members())
            if (member.first != "import")
                out.Set(member.first, member.second);
        out.place = fields.place;
        return true;
    }

    bool AddComponent(SceneNode& node, const std::string& key, const Value& fields, const std::string& folder)
    {
        if (!fields.IsObject())
            return m_Error.Fail(fields.place, "the fields of \"" + key + "\" must be an object, not " + fields.Describe());
        PlannedComponent component;
        if (!FindComponentClass(m_Plan, key, component, fields.place, m_Error))
            return false;
        component.fields = fields;
        // The importer's result replaces the copy in component.fields, while the untouched
        // original is still read for the request and for the overrides.
        if (fields.Has("import") && !ImportComponentFields(node, key, fields, folder, component.fields))
            return false;
        component.place = fields.place;
        node.components.push_back(std::move(component));
        return true;
    }

    // The reserved keys are taken first and whatever is left is a component key. "Transform"
    // therefore means the node's own transform here and does not get to FindComponentClass, which
    // would refuse it.
    bool ReadMember(SceneNode& node, const std::string& key, const Value& value, const std::string& folder)
    {
        if (key == "children")
        {
            if (!value.IsObject())
                return m_Error.Fail(value.place, "\"children\" must be an object of game objects by name");
            for (const Value::Member& child : value.Members())
            {
                std::unique_ptr<SceneNode> made;
                // The child gets this node's folder, so paths in it resolve the same way unless
                // its own template brings another folder. The recursion through Expand builds the
                // tree depth first.
                if (!Expand(child.first, child.second, folder, &node, made))
                    return false;
                node.children.push_back(std::move(made));
            }
            return true;
        }
        Value number;
        if (key == "tag" || key == "layer")
        {
            if (!NamedNumber(value, key.c_str(), key == "tag", number))
                return false;
            // "tag", "layer" and "active" go into the same fields as a "GameObject" member. When
            // both give one field, the member read later wins.
            node.gameObjectFields.Set(key == "tag" ? "m_Tag" : "m_Layer", number);
            return true;
        }
        if (key == "active")
        {
            if (!value.IsBool())
                return m_Error.Fail(value.place, "\"active\" must be true or false");
            node.gameObjectFields.Set("m_IsActive", value);
            return true;
        }
        if (key == "GameObject" || key == "Transform")
        {
            if (!value.IsObject())
                return m_Error.Fail(value.place, "the fields of \"" + key + "\" must be an object");
            Value& fields = key == "GameObject" ? node.gameObjectFields : node.transformFields;
            for (const Value::Member& field : value.Members())
                fields.Set(field.first, field.second);
            fields.place = value.place;
            return true;
        }
        // Several components of one class: an array of their fields.
        if (value.IsArray())
        {
            // An empty array adds no component and is no error.
            for (const Value& one : value.Items())
                if (!AddComponent(node, key, one, folder))
                    return false;
            return true;
        }
        return AddComponent(node, key, value, folder);
    }

    bool Expand(const std::string& name, const Value& description, const std::string& folder, SceneNode* parent,
                std::unique_ptr<SceneNode>& out)
    {
        out.reset(new SceneNode());
        SceneNode& node = *out;
        node.name = name;
        node.parent = parent;
        node.path = parent != nullptr ? parent->path + "/" + name : name;
        node.place = description.place;
        std::string previousObject = m_Error.object;
        m_Error.object = m_What + " \"" + node.path + "\"";
        // Names are joined with "/" into the path, as in "Car/Wheel" for "Wheel" under "Car". A
        // "/" inside a name would look like another level of the hierarchy.
        if (name.empty() || name.find('/') != std::string::npos)
            return m_Error.Fail(description.place, "a game object's name must not be empty or hold \"/\"");
        if (!description.IsObject())
            return m_Error.Fail(description.place, "a game object must be an object, not " + description.Describe());
        Value applied;
        std::vector<std::string> chain;
        std::string templateFolder;
        if (!ApplyTemplates(description, chain, applied, templateFolder))
            return false;
        // A template's folder goes before the one handed down, and it holds for all members of the
        // merged description, those given by the instance included.
        node.folder = templateFolder.empty() ? folder : templateFolder;
        node.gameObjectFields.place = node.transformFields.place = description.place;
        for (const Value::Member& member : applied.Members())
            if (!ReadMember(node, member.first, member.second, node.folder))
                return false;
        // The parent's label comes back for the parent's remaining members. The early returns
        // above leave it at this node, the one that failed.
        m_Error.object = previousObject;
        return true;
    }

    ScenePlan& m_Plan;
    const PlannedLevel* m_Level;
    BuildError& m_Error;
    TagManager* m_Tags = nullptr;
    std::string m_What; // "object" or "prefab", for errors
};
} // namespace

bool FindComponentClass(ScenePlan& plan, const std::string& key, PlannedComponent& out, const SourcePlace& place,
                        BuildError& error)
{
    out.key = key;
    int classID = Object::StringToClassID(key);
    if (classID >= 0)
    {
        // A registered class that is no component fails at once, without a try as a script.
        // Transform is refused because each node already has one, set through its own key.
        if (!Object::IsDerivedFromClassID(classID, ClassID(Component)) || classID == ClassID(Transform))
            return error.Fail(place, "\"" + key + "\" is not a component class");
        out.classID = classID;
        out.layout = plan.ClassLayout(classID, place, error);
        return out.layout != nullptr;
    }
    // A reason given by the script lookup goes before the general "unknown class" message. Without
    // scripts in the plan it stays empty and the general message is used.
    std::string problem;
    if (plan.scripts != nullptr && plan.scripts->Find(key, out.script, problem))
    {
        out.isScript = true;
        out.classID = Object::StringToClassID("MonoBehaviour");
        out.layout = plan.ScriptLayout(out.script, place, error);
        return out.layout != nullptr;
    }
    if (!problem.empty())
        return error.Fail(place, problem);
    return error.Fail(place, "unknown class \"" + key + "\": neither a component class nor a script class of the game's assemblies");
}

bool ExpandLevels(ScenePlan& plan, BuildError& error)
{
    // With no level, the shared prefabs find only the shared templates, even where a level has one
    // of the same name.
    Expander shared(plan, nullptr, error);
    if (!shared.RunPrefabs(plan.prefabDescriptions, plan.prefabs))
        return false;
    for (std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        // Each level has its own Expander, so its templates are not seen by the other levels.
        Expander expander(plan, level.get(), error);
        if (!expander.RunLevel(*level, level->roots) || !expander.RunPrefabs(level->prefabDescriptions, level->prefabs))
            return false;
    }
    return true;
}
} // namespace DataBuilder
