#pragma once

// The scene form's plan of a build, shared by its steps: the descriptions
// read (ScenePlanRead.cpp), the objects placed in their files with their
// fields (ScenePlanPlace.cpp), and the references between them resolved
// while the files are written (SceneReferences.cpp, SceneBuilder.cpp).

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SceneBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace DataBuilder
{
struct PlannedFile;

// One object of a file, with the fields it is written with.
struct PlannedObject
{
    SInt32 localID = 0;
    int classID = -1;
    const ObjectLayout* layout = nullptr;
    Value fields = Value::Object();
    // Errors name it ("object \"Orrery/Ring\" (Light)", "asset \"Crate\"").
    std::string what;
    // Where relative text files are read from.
    std::string folder;
    // The level whose objects its paths name (-1: none), and the game object
    // its relative paths start at.
    int level = -1;
    const struct SceneNode* node = nullptr;
    // Assets, and the game objects of prefabs, name assets and prefabs only,
    // never a level's game objects.
    bool asset = false;
    bool prefab = false;
};

// A component of a game object, as its description gives it.
struct PlannedComponent
{
    std::string key;
    int classID = -1;
    bool isScript = false;
    ScriptClassName script;
    const ObjectLayout* layout = nullptr;
    Value fields = Value::Object();
    SourcePlace place;
    PlacedObject placed;
};

// A game object of a level or of a prefab after its templates were applied.
struct SceneNode
{
    std::string name;
    std::string path;
    SceneNode* parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> children;
    SourcePlace place;
    std::string folder;
    Value gameObjectFields = Value::Object();
    Value transformFields = Value::Object();
    std::vector<PlannedComponent> components;
    PlacedObject gameObject;
    PlacedObject transform;
};
// Root game objects by name with their children: a level's scene, or prefabs.
typedef std::vector<std::unique_ptr<SceneNode>> SceneRoots;

// An asset: imported from a media file or described by class and fields.
struct PlannedAsset
{
    std::string name;
    int classID = -1;
    const ObjectLayout* layout = nullptr;
    Value fields = Value::Object();
    SourcePlace place;
    std::string folder;
    PlacedObject placed;
};

// A description read with the folder its relative paths start at.
struct Described
{
    Value value;
    std::string folder;
};

struct PlannedLevel
{
    int index = 0;
    std::string name;             // the build settings' entry
    std::string file;             // "mainData" or "level%d"
    std::string sharedAssetsFile; // "sharedassets%d.assets"
    std::string folder;
    Value description;
    std::map<std::string, Described> templates;
    SceneRoots roots;
    std::map<std::string, std::unique_ptr<PlannedAsset>> assets;
    // The level's own prefabs, stored with its assets.
    std::map<std::string, Described> prefabDescriptions;
    SceneRoots prefabs;
};

// An entry of the resources' path table: a shared asset or a prefab by name.
struct PlannedResource
{
    std::string path;
    const PlannedAsset* asset = nullptr;
    std::string prefab;
};

struct PlannedFile
{
    std::string name;
    SInt32 nextID = 1;
    std::vector<PlannedObject> objects;
    // File names of its external references, in file-ID order (1 based).
    std::vector<std::string> externals;
};

struct ScenePlan
{
    BuildOptions options;
    std::string folder; // of the build description
    LayoutCache layouts;
    ScriptClasses* scripts = nullptr;
    std::vector<std::string> assemblies;

    std::map<std::string, Described> templates;
    std::map<std::string, std::unique_ptr<PlannedAsset>> sharedAssets;
    // The prefabs every level sees, stored with the shared assets.
    std::map<std::string, Described> prefabDescriptions;
    SceneRoots prefabs;
    std::vector<PlannedResource> resources;
    std::vector<std::unique_ptr<PlannedLevel>> levels;
    // Global and level manager fields by class name.
    std::map<std::string, Value> settings;

    // Script assets by full class name.
    std::map<std::string, std::unique_ptr<PlannedAsset>> scriptAssets;
    std::map<std::string, ScriptClassName> scriptClasses;

    std::map<std::string, PlannedFile> files;
    // The importers' warnings, one per file they are about.
    std::map<std::string, std::string> importWarnings;

    // The built-in resources file's named assets, read when first named.
    struct Builtin
    {
        std::string name;
        int classID;
        SInt32 localID;
    };
    std::vector<Builtin> builtins;
    bool builtinsRead = false;

    PlannedFile& File(const std::string& name);
    // A layout of a native class; null with the error set.
    const ObjectLayout* ClassLayout(int classID, const SourcePlace& place, BuildError& error);
    // The layout of a behaviour of the script; null with the error set.
    const ObjectLayout* ScriptLayout(const ScriptClassName& script, const SourcePlace& place, BuildError& error);
    // An asset by name as a level sees it (its own first, then the shared ones).
    const PlannedAsset* FindAsset(int level, const std::string& name) const;
    // A game object of a prefab by path ("Crate", "Crate/Lid") as a level
    // sees them (its own first, then the shared ones); null when none.
    const SceneNode* FindPrefab(int level, const std::string& path, bool& ambiguous) const;
};

// Reading (ScenePlanRead.cpp): the build description, its levels, shared
// assets, resources, templates and prefabs, and each level's and prefab's
// game objects with their templates applied.
bool ReadBuildDescription(const Value& description, ScenePlan& plan, BuildError& error);
bool ExpandLevels(ScenePlan& plan, BuildError& error);
// Each level's name table (its "names" file, LevelNames.cpp): every name in
// it is the name of exactly one of the level's game objects.
bool CheckLevelNames(const ScenePlan& plan, BuildError& error);
// A component key of a node: a native component class or a script class.
bool FindComponentClass(ScenePlan& plan, const std::string& key, PlannedComponent& out, const SourcePlace& place,
                        BuildError& error);

// Each text of a component's fields at any depth, for the checks below:
// `visit` gets the field's path ("entries[1].caption"), its name and its
// value; a string of a list comes with the list's path and name. A member
// whose type is a reference (written as a path, "caption": "./Caption")
// is no text.
typedef std::function<void(const std::string& field, const std::string& name, const Value& text)> TextVisitor;
void ForEachTextField(const PlannedComponent& component, const TextVisitor& visit);

// Checking (TextKeys.cpp): the build refused for each text key (a
// localised label's, a caption, a hint, a text a graph shows) that one of
// its languages lacks, all of them named; a warning for each scene of a
// level list that the build has no level of, and for a list whose end
// leads to a title scene the build lacks.
bool RefuseUnknownTextKeys(const ScenePlan& plan, BuildError& error);

// A text file's lines as the string table reads them: "key = text", the
// blanks around each dropped; a comment ("//", "#") or blank line is
// neither key nor text.
struct TextEntry
{
    int line = 0;
    std::string whole, key, text;
    bool IsBlank() const { return whole.empty() || whole.compare(0, 2, "//") == 0 || whole[0] == '#'; }
    bool IsEntry() const { return !IsBlank() && !key.empty() && !text.empty(); }
};
std::vector<TextEntry> ReadTextEntries(const std::string& text);
// The keys of a text's entries.
std::set<std::string> TextKeysOf(const std::vector<UInt8>& bytes);
// Reading (OwnTexts.cpp): the build description's "texts", folders of
// LANGUAGE.txt files whose lines are added to the shared text asset of that
// language; refused for a key the language has, a line of no key and text,
// or a language the build does not share.
bool AddOwnTexts(ScenePlan& plan, const Value* texts, BuildError& error);
void WarnOfUnbuiltScenes(const ScenePlan& plan, std::vector<std::string>& warnings);

// And (SpriteNames.cpp) for each sprite an item or the goggles name by text
// ("icon", "slotIcon", "examinedIcon") that none of its level's atlases holds.
void WarnOfUnknownSprites(const ScenePlan& plan, std::vector<std::string>& warnings);

// And (ItemChecks.cpp) for each item no touch can reach: one that takes its
// own touches without a MessageList or a collider, a tapped item no view
// lists, a receiver without a collider, and a level whose inventory items
// and receivers have no inventory manager to go through.
void WarnOfDeadItems(const ScenePlan& plan, std::vector<std::string>& warnings);

// Placing (ScenePlanPlace.cpp): assets imported, every object given its file
// and local ID, and the fields the builder sets (names, hierarchy,
// components, scripts, managers) added to the described ones.
bool PlaceObjects(ScenePlan& plan, BuildError& error);
// An asset from its description ({"import": file, ...} or {"class": name, ...}).
bool PlanAsset(ScenePlan& plan, const std::string& name, const Value& description, const std::string& folder, PlannedAsset& out,
               BuildError& error);

// Writing (SceneReferences.cpp): the resolver of one object's references.
class SceneReferences : public ReferenceResolver
{
public:
    SceneReferences(ScenePlan& plan, PlannedFile& file, const PlannedObject& object)
        : m_Plan(plan), m_File(file), m_Object(object) {}
    bool Resolve(const Value& value, const std::string& type, SInt32& fileID, SInt32& pathID, BuildError& error) override;

private:
    // The game objects a path may name for the object: one of its level
    // (`sceneSeen` also for an object that may not name it) and a prefab.
    struct Found
    {
        const SceneNode* scene = nullptr;
        const SceneNode* prefab = nullptr;
        bool sceneSeen = false;
        bool ambiguous = false;
    };
    Found FindGameObject(const std::string& path, bool prefabOnly) const;
    bool ResolvePath(const std::string& path, const std::string& component, bool prefabOnly, int wantedClass,
                     const std::string& wantedScript, const Value& value, PlacedObject& out, BuildError& error);
    bool ResolveAsset(const std::string& name, int wantedClass, const Value& value, PlacedObject& out, BuildError& error);
    bool ResolveBuiltin(const std::string& name, int wantedClass, const Value& value, PlacedObject& out, BuildError& error);
    void Locate(const PlacedObject& target, SInt32& fileID, SInt32& pathID);

    ScenePlan& m_Plan;
    PlannedFile& m_File;
    const PlannedObject& m_Object;
};

// The game object at a path from a node ("./Ring", "../Moon") or from the
// roots ("Orrery/Planet4"); null when none. `ambiguous` is set when two
// siblings on the way share a name.
const SceneNode* FindNode(const SceneRoots& roots, const SceneNode* from, const std::string& path, bool& ambiguous);

} // namespace DataBuilder
