// Placing the planned objects: assets imported or described, every object
// given its file and local ID, and the fields the builder sets itself
// (names, hierarchy, component lists, script assets, the managers' tables)
// added to the described ones.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/MeshShapes.h"

#include <algorithm>

namespace DataBuilder
{
namespace
{
// The first local ID of "mainData" after the global managers' (slot + 1).
const SInt32 kFirstMainDataObjectID = 19;

// Compares tree nodes, not spellings: a key counts when FindFieldByKey resolves it to the node
// that name stands for. False when the class has no such direct field.
bool GivesField(const ObjectLayout& layout, const Value& fields, const char* name)
{
    const TypeTree* node = layout.tree.FindDirectChild(name);
    for (const Value::Member& member : fields.Members())
        if (node != nullptr && FindFieldByKey(layout.tree, member.first) == node)
            return true;
    return false;
}

// A field the builder sets: the description must not give it.
bool SetMadeField(const ObjectLayout& layout, Value& fields, const char* name, Value value, BuildError& error)
{
    // Without this test a described value would be overwritten silently, and the author of the
    // description would not learn that it has no effect.
    if (GivesField(layout, fields, name))
        return error.Fail(fields.place, std::string("the field \"") + name + "\" is set by the builder");
    if (layout.tree.FindDirectChild(name) == nullptr)
        return error.Fail(fields.place, "the class \"" + layout.className + "\" has no field \"" + name + "\"");
    fields.Set(name, std::move(value));
    return true;
}

// Stands for the object by its file and local ID, so it may be called only after Place has given
// the object both.
Value Reference(const PlacedObject& object)
{
    return Value::Placed(object);
}

// Reserves the file's next local ID without adding an object: with nextID at 19 the caller gets 19
// and the next caller 20. Add later uses the same place, and in between other objects can already
// refer to it.
PlacedObject Place(ScenePlan& plan, const std::string& file)
{
    PlannedFile& planned = plan.File(file);
    return PlacedObject{file, planned.nextID++};
}

// Decides the two flags that Add sets. Managers, scripts and the game objects of a level are
// kOtherObject and get neither.
enum ObjectKind
{
    kOtherObject,
    kAssetObject,
    kPrefabObject
};

// Keeps the addresses of layout and node, so both must live as long as the planned object. The ID
// comes from at, not from the position in the file's list, so the list can be out of ID order:
// prefab nodes are placed early but added only when they are composed. A level of -1 stands for
// the shared scope.
void Add(ScenePlan& plan, const PlacedObject& at, const ObjectLayout& layout, Value fields, const std::string& what,
         const std::string& folder, int level = -1, const SceneNode* node = nullptr, ObjectKind kind = kOtherObject)
{
    PlannedObject object;
    object.asset = kind == kAssetObject;
    object.prefab = kind == kPrefabObject;
    object.localID = at.localID;
    object.classID = layout.classID;
    object.layout = &layout;
    object.fields = std::move(fields);
    object.what = what;
    object.folder = folder;
    object.level = level;
    object.node = node;
    plan.File(at.file).objects.push_back(std::move(object));
}

// --- managers

bool CheckSettingNames(const std::map<std::string, Value>& settings, bool global, BuildError& error)
{
    for (const auto& setting : settings)
    {
        int classID = Object::StringToClassID(setting.first);
        // A registered class without a slot of the wanted sort is refused like an unknown name, so
        // a misplaced or misspelled manager is reported and not ignored.
        bool manager = classID >= 0 && (global ? GetGlobalManagerSlot(classID, 0) >= 0 : GetLevelManagerSlot(classID) >= 0);
        if (!manager)
            return error.Fail(setting.second.place, "\"" + setting.first + "\" is not a " +
                                                        (global ? "global manager class (level managers go in a level's "
                                                                  "\"settings\")"
                                                                : "level manager class"));
        if (!setting.second.IsObject())
            return error.Fail(setting.second.place, "the settings of \"" + setting.first + "\" must be an object of fields");
    }
    return true;
}

// Fills the tables of three managers and leaves the fields of the others as they are. The script
// assets and the resources' assets and prefabs must be placed before the call, since the tables
// hold references to them.
bool AddManagerFields(ScenePlan& plan, const ObjectLayout& layout, Value& fields, BuildError& error)
{
    if (layout.className == "MonoManager")
    {
        Value names = Value::Array();
        // Index 0 is the engine assembly, index 1 is never loaded.
        for (const char* fixed : {"OrdelEngine.dll", "Unused.dll"})
            names.Push(Value::String(fixed));
        // The two fixed names come first, so the build's first assembly has index 2, the second 3
        // and so on.
        for (const std::string& assembly : plan.assemblies)
            names.Push(Value::String(assembly));
        Value scripts = Value::Array();
        for (const auto& script : plan.scriptAssets)
            scripts.Push(Reference(script.second->placed));
        return SetMadeField(layout, fields, "m_AssemblyNames", names, error) &&
               SetMadeField(layout, fields, "m_Scripts", scripts, error);
    }
    if (layout.className == "BuildSettings")
    {
        Value levels = Value::Array();
        for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
            levels.Push(Value::String(level->name));
        return SetMadeField(layout, fields, "levels", levels, error);
    }
    if (layout.className == "ResourceManager")
    {
        Value container = Value::Array();
        for (const PlannedResource& resource : plan.resources)
        {
            // An entry is a pair of path and reference. A resource without an asset names a
            // prefab, which must be among the shared ones (level -1); its root game object stands
            // for the whole prefab.
            Value entry = Value::Array();
            entry.Push(Value::String(resource.path));
            bool ambiguous;
            entry.Push(Reference(resource.asset != nullptr ? resource.asset->placed
                                                           : plan.FindPrefab(-1, resource.prefab, ambiguous)->gameObject));
            container.Push(entry);
        }
        return SetMadeField(layout, fields, "m_Container", container, error);
    }
    return true;
}

// Every global manager class with a slot (the script manager only when the
// build has scripts, the network manager only when its settings are given),
// at local ID slot + 1.
bool PlaceGlobalManagers(ScenePlan& plan, BuildError& error)
{
    if (!CheckSettingNames(plan.settings, true, error))
        return false;
    std::vector<int> classes;
    Object::FindAllDerivedClasses(ClassID(GlobalGameManager), classes, true);
    for (int classID : classes)
    {
        int slot = GetGlobalManagerSlot(classID, 0);
        // The script manager is left out only when both lists are empty; assemblies without a
        // single script component are enough to have it written.
        if (slot < 0 || (classID == ClassID(MonoManager) && plan.assemblies.empty() && plan.scriptAssets.empty()))
            continue;
        const ObjectLayout* layout = plan.ClassLayout(classID, SourcePlace(), error);
        if (layout == nullptr)
            return false;
        std::map<std::string, Value>::const_iterator given = plan.settings.find(layout->className);
        // The network manager and the master-server interface are made by the
        // player when the data holds none: they are written only when the
        // description sets them.
        if ((layout->className == "NetworkManager" || layout->className == "MasterServerInterface") &&
            given == plan.settings.end())
            continue;
        // A manager without settings is still written, with just the fields that AddManagerFields
        // sets.
        Value fields = given != plan.settings.end() ? given->second : Value::Object();
        error.object = "manager \"" + layout->className + "\"";
        if (!AddManagerFields(plan, *layout, fields, error))
            return false;
        error.object.clear();
        // The ID follows from the slot and is not drawn from Place, so leaving a manager out moves
        // no other: slot 4 has ID 5 either way. It has to stay below kFirstMainDataObjectID, where
        // the counted IDs begin; slot 17 with ID 18 is the last that fits.
        Add(plan, PlacedObject{"mainData", SInt32(slot + 1)}, *layout, std::move(fields), "manager \"" + layout->className + "\"",
            plan.folder);
    }
    return true;
}

// Writes every level manager class that has a slot, with empty fields where the level sets
// nothing. Unlike game objects, these are placed and added in one step, as no table built here
// refers to them.
bool PlaceLevelManagers(ScenePlan& plan, PlannedLevel& level, BuildError& error)
{
    std::map<std::string, Value> settings;
    if (const Value* given = level.description.Find("settings"))
        for (const Value::Member& member : given->Members())
            settings[member.first] = member.second;
    // The loop below looks settings up by class name and would pass over a name that matches none,
    // so the names are checked first.
    if (!CheckSettingNames(settings, false, error))
        return false;
    std::vector<int> classes;
    Object::FindAllDerivedClasses(ClassID(LevelGameManager), classes, true);
    for (int classID : classes)
    {
        if (GetLevelManagerSlot(classID) < 0)
            continue;
        const ObjectLayout* layout = plan.ClassLayout(classID, SourcePlace(), error);
        if (layout == nullptr)
            return false;
        std::map<std::string, Value>::const_iterator given = settings.find(layout->className);
        Add(plan, Place(plan, level.file), *layout, given != settings.end() ? given->second : Value::Object(),
            "manager \"" + layout->className + "\"", level.folder, level.index);
    }
    return true;
}

// --- game objects

void PlaceNode(ScenePlan& plan, const std::string& file, SceneNode& node)
{
    // IDs go to the game object, its transform, its components and then the children, depth first.
    // From 19, a node with one component and one bare child takes 19, 20 and 21, and the child 22
    // and 23. ComposeNode relies on the whole tree having its places.
    node.gameObject = Place(plan, file);
    node.transform = Place(plan, file);
    for (PlannedComponent& component : node.components)
        component.placed = Place(plan, file);
    for (std::unique_ptr<SceneNode>& child : node.children)
        PlaceNode(plan, file, *child);
}

void PlaceNodes(ScenePlan& plan, const std::string& file, SceneRoots& roots)
{
    for (std::unique_ptr<SceneNode>& root : roots)
        PlaceNode(plan, file, *root);
}

// A game object of a level (kOtherObject) or of a prefab (kPrefabObject)
// with its transform and components; its paths and asset names are those
// the level sees (-1: the shared ones only).
bool ComposeNode(ScenePlan& plan, int level, ObjectKind kind, SceneNode& node, BuildError& error)
{
    const std::string what = (kind == kPrefabObject ? "prefab \"" : "object \"") + node.path + "\"";
    error.object = what;
    const ObjectLayout* gameObjectLayout = plan.ClassLayout(ClassID(GameObject), node.place, error);
    const ObjectLayout* transformLayout = plan.ClassLayout(ClassID(Transform), node.place, error);
    if (gameObjectLayout == nullptr || transformLayout == nullptr)
        return false;

    // Each entry pairs a class ID with a reference. The transform is not among node.components, so
    // it is put in by hand, ahead of the described components in their order.
    Value components = Value::Array();
    Value pair = Value::Array();
    pair.Push(Value::Integer(ClassID(Transform)));
    pair.Push(Reference(node.transform));
    components.Push(pair);
    for (const PlannedComponent& component : node.components)
    {
        Value entry = Value::Array();
        entry.Push(Value::Integer(component.classID));
        entry.Push(Reference(component.placed));
        components.Push(entry);
    }
    // The made fields go into a copy, so the node keeps just what was described.
    Value gameObject = node.gameObjectFields;
    if (!SetMadeField(*gameObjectLayout, gameObject, "m_Name", Value::String(node.name), error) ||
        !SetMadeField(*gameObjectLayout, gameObject, "m_Component", components, error))
        return false;
    // The default applies only if neither "active" nor the "GameObject" fields gave a value, so
    // "active": false stays false.
    if (!GivesField(*gameObjectLayout, gameObject, "m_IsActive"))
        gameObject.Set("m_IsActive", Value::Bool(true));
    Add(plan, node.gameObject, *gameObjectLayout, std::move(gameObject), what, node.folder, level, &node, kind);

    // The children need only their places here; they are composed further down.
    Value children = Value::Array();
    for (const std::unique_ptr<SceneNode>& child : node.children)
        children.Push(Reference(child->transform));
    Value transform = node.transformFields;
    // m_Father and the parent's m_Children both come from the same node tree, so the two
    // directions agree. A root has a null father.
    if (!SetMadeField(*transformLayout, transform, "m_GameObject", Reference(node.gameObject), error) ||
        !SetMadeField(*transformLayout, transform, "m_Father",
                      node.parent != nullptr ? Reference(node.parent->transform) : Value::Null(), error) ||
        !SetMadeField(*transformLayout, transform, "m_Children", children, error))
        return false;
    Add(plan, node.transform, *transformLayout, std::move(transform), what + " (Transform)", node.folder, level, &node, kind);

    for (PlannedComponent& component : node.components)
    {
        // This label also becomes the name of the planned object below, for example: object
        // "Car/Wheel" (Light).
        error.object = what + " (" + component.key + ")";
        Value fields = component.fields;
        if (!SetMadeField(*component.layout, fields, "m_GameObject", Reference(node.gameObject), error))
            return false;
        // The asset must already be there under the full name: the lookup with [] would otherwise
        // insert an empty pointer and follow it. PlaceScriptAssets sees to that by collecting from
        // the same trees that are composed.
        if (component.isScript &&
            !SetMadeField(*component.layout, fields, "m_Script", Reference(plan.scriptAssets[component.script.FullName()]->placed),
                          error))
            return false;
        Add(plan, component.placed, *component.layout, std::move(fields), error.object, node.folder, level, &node, kind);
    }
    // Each child sets the error label to its own name, so nothing after this loop may count on
    // this node's label.
    for (std::unique_ptr<SceneNode>& child : node.children)
        if (!ComposeNode(plan, level, kind, *child, error))
            return false;
    error.object.clear();
    return true;
}

bool ComposeNodes(ScenePlan& plan, int level, ObjectKind kind, SceneRoots& roots, BuildError& error)
{
    for (std::unique_ptr<SceneNode>& root : roots)
        if (!ComposeNode(plan, level, kind, *root, error))
            return false;
    return true;
}

// --- scripts

void CollectScripts(ScenePlan& plan, const SceneNode& node)
{
    // Keyed by full name, so a script class used by ten components is entered once and gets a
    // single asset.
    for (const PlannedComponent& component : node.components)
        if (component.isScript)
            plan.scriptClasses[component.script.FullName()] = component.script;
    for (const std::unique_ptr<SceneNode>& child : node.children)
        CollectScripts(plan, *child);
}

void CollectScripts(ScenePlan& plan, const SceneRoots& roots)
{
    for (const std::unique_ptr<SceneNode>& root : roots)
        CollectScripts(plan, *root);
}

bool PlaceScriptAssets(ScenePlan& plan, BuildError& error)
{
    // Covers the shared prefabs and the roots and prefabs of each level, which are all the trees
    // PlaceObjects composes. The trees must be expanded by now, since the script classes are read
    // from their components.
    CollectScripts(plan, plan.prefabs);
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        CollectScripts(plan, level->roots);
        CollectScripts(plan, level->prefabs);
    }
    // Returns before the counter of "mainData" is touched; PlaceObjects raises it itself for level
    // 0.
    if (plan.scriptClasses.empty())
        return true;
    const ObjectLayout* layout = plan.ClassLayout(ClassID(MonoScript), SourcePlace(), error);
    if (layout == nullptr)
        return false;
    // Steps over the IDs that PlaceGlobalManagers derives from slots, so that the first script
    // gets 19 and the second 20. It has to come before the first Place in this file.
    plan.File("mainData").nextID = kFirstMainDataObjectID;
    for (const auto& entry : plan.scriptClasses)
    {
        const ScriptClassName& script = entry.second;
        std::unique_ptr<PlannedAsset> asset(new PlannedAsset());
        asset->name = script.FullName();
        asset->classID = ClassID(MonoScript);
        asset->layout = layout;
        asset->placed = Place(plan, "mainData");
        asset->fields.Set("m_Name", Value::String(script.className));
        asset->fields.Set("m_ClassName", Value::String(script.className));
        asset->fields.Set("m_Namespace", Value::String(script.nameSpace));
        asset->fields.Set("m_AssemblyName", Value::String(script.assembly));
        // The planned object gets a copy of the fields; the asset keeps its own.
        Add(plan, asset->placed, *layout, asset->fields, "script \"" + script.FullName() + "\"", plan.folder);
        // Moved into the plan last, because the lines above still use the asset. The key is the
        // full name, by which ComposeNode finds it.
        plan.scriptAssets[entry.first] = std::move(asset);
    }
    return true;
}

// Assets see the assets of their level (-1: the shared ones only).
void PlaceAssets(ScenePlan& plan, std::map<std::string, std::unique_ptr<PlannedAsset>>& assets, const std::string& file, int level)
{
    // The map is sorted by name, so the IDs do not depend on the order in which the assets were
    // described. Each asset needs the layout that PlanAsset sets.
    for (auto& entry : assets)
    {
        PlannedAsset& asset = *entry.second;
        asset.placed = Place(plan, file);
        Add(plan, asset.placed, *asset.layout, asset.fields, "asset \"" + asset.name + "\"", asset.folder, level, nullptr,
            kAssetObject);
    }
}
} // namespace

// Settles the class, layout and fields of an asset but gives it no place; PlaceAssets does that.
// The forms are tried in the order "import", "shape", "class", and the first one present decides
// how the other keys are read.
bool PlanAsset(ScenePlan& plan, const std::string& name, const Value& description, const std::string& folder, PlannedAsset& out,
               BuildError& error)
{
    out.name = name;
    out.place = description.place;
    out.folder = folder;
    std::string previousObject = error.object;
    error.object = "asset \"" + name + "\"";
    if (!description.IsObject())
        return error.Fail(description.place, "an asset must be an object, not " + description.Describe());
    int classID;
    if (const Value* import = description.Find("import"))
    {
        if (!import->IsString())
            return error.Fail(import->place, "\"import\" must be the path of a media file");
        const Importer* importer = FindImporter(GetPathNameExtension(import->AsString()));
        if (importer == nullptr)
            return error.Fail(import->place, "no importer reads \"" + import->AsString() + "\" (by its file type)");
        for (const Value::Member& member : description.Members())
        {
            bool known = member.first == "import" || member.first == "fields";
            // The importer's settings are a list of names ended by a null pointer. "import" and
            // "fields" are accepted for every importer, and any other key is an error, so a
            // misspelled setting is not silently dropped.
            for (const char* const* setting = importer->settings; *setting != nullptr && !known; ++setting)
                known = member.first == *setting;
            if (!known)
                return error.Fail(member.second.place, "the importer of \"" + import->AsString() + "\" has no setting \"" +
                                                           member.first + "\"");
        }
        ImportRequest request{JoinFolder(folder, import->AsString()), name, &description, &plan.importWarnings};
        ImportedAsset imported;
        if (!importer->import(request, imported, error))
            return false;
        // The importer gives its class by name, and that class must be registered here before a
        // layout can be asked for.
        classID = Object::StringToClassID(imported.className);
        if (classID < 0)
            return error.Fail(import->place, "the class \"" + imported.className + "\" is not registered in this build");
        out.fields = imported.fields;
        if (const Value* fields = description.Find("fields"))
        {
            if (!fields->IsObject())
                return error.Fail(fields->place, "\"fields\" must be an object of fields by name");
            // Set over the importer's result, so a described field wins over an imported one.
            for (const Value::Member& field : fields->Members())
                out.fields.Set(field.first, field.second);
        }
    }
    else if (description.Has("shape"))
    {
        ImportedAsset made;
        if (!MakeShapeAsset(name, description, made, error))
            return false;
        classID = Object::StringToClassID(made.className);
        out.fields = made.fields;
    }
    else if (const Value* className = description.Find("class"))
    {
        classID = FindClassID(*className);
        if (classID < 0)
            return error.Fail(className->place, "unknown class " + className->Describe());
        // These exist only as part of a node tree, where ComposeNode gives them their links to
        // each other; an asset stands alone.
        if (Object::IsDerivedFromClassID(classID, ClassID(Component)) || classID == ClassID(GameObject))
            return error.Fail(className->place, "\"" + std::string(Object::ClassIDToString(classID)) +
                                                    "\" is not an asset class: game objects and components go in a level");
        out.fields = description;
        // In this form all the other keys are fields of the class, so only "class" itself has to
        // go.
        out.fields.Remove("class");
    }
    else
        return error.Fail(description.place,
                          "an asset needs \"import\" (a media file), \"shape\" (a mesh by description) or \"class\" (with its fields)");
    // The branches above replaced the whole value, its place included. Errors about the fields,
    // such as those from SetMadeField, are reported at this place.
    out.fields.place = description.place;
    out.classID = classID;
    out.layout = plan.ClassLayout(classID, description.place, error);
    if (out.layout == nullptr)
        return false;
    // An asset described as "Grass" gets the m_Name "Grass", unless its fields give another or the
    // class has no such field.
    if (out.layout->tree.FindDirectChild("m_Name") != nullptr && !GivesField(*out.layout, out.fields, "m_Name"))
        out.fields.Set("m_Name", Value::String(name));
    // Only success puts the caller's label back; after a failure it still names this asset.
    error.object = previousObject;
    return true;
}

bool PlaceObjects(ScenePlan& plan, BuildError& error)
{
    // The shared assets and prefabs and the scripts first: the managers' tables name them.
    const char* const sharedFile = "sharedassets0.assets";
    // In the shared file the assets take the first IDs and the prefabs' nodes those after them.
    PlaceAssets(plan, plan.sharedAssets, sharedFile, -1);
    PlaceNodes(plan, sharedFile, plan.prefabs);
    // The order inside this line matters too: PlaceGlobalManagers reads plan.scriptAssets both to
    // decide whether the script manager is written and to fill its table.
    if (!PlaceScriptAssets(plan, error) || !PlaceGlobalManagers(plan, error))
        return false;
    // Every game object has its place before the first is composed: levels name prefabs.
    for (std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        // With three scripts the counter stands at 22 and stays there; without scripts it was
        // never moved past the managers' IDs and goes up to 19. Setting it to 19 in both cases
        // would give the scripts' IDs out twice.
        if (level->index == 0)
            plan.File("mainData").nextID = std::max(plan.File("mainData").nextID, kFirstMainDataObjectID);
        // Called before the nodes are placed, so in the level's file the managers have lower IDs
        // than the game objects.
        if (!PlaceLevelManagers(plan, *level, error))
            return false;
        // The game objects go into the level's own file, its prefabs into the file of its shared
        // assets.
        PlaceNodes(plan, level->file, level->roots);
        PlaceNodes(plan, level->sharedAssetsFile, level->prefabs);
    }
    // The level -1 marks these objects as seeing only shared names, whichever level uses the
    // prefab.
    if (!ComposeNodes(plan, -1, kPrefabObject, plan.prefabs, error))
        return false;
    for (std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        if (!ComposeNodes(plan, level->index, kOtherObject, level->roots, error) ||
            !ComposeNodes(plan, level->index, kPrefabObject, level->prefabs, error))
            return false;
        // Here the assets follow the prefabs: the level's prefab nodes took their IDs in the loop
        // above, so the assets of the same file get higher ones.
        PlaceAssets(plan, level->assets, level->sharedAssetsFile, level->index);
    }
    return true;
}
} // namespace DataBuilder
