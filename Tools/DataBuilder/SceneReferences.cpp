// References of the scene form, resolved by what the field holds: a game
// object or component by its path in the level or a prefab by its name, an
// asset by its name, a built-in resource by its name; each checked against
// the field's class.

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/File.h"

#include <algorithm>

namespace DataBuilder
{
namespace
{
// What a reference field holds, from its node type: "PPtr<Material>" an
// engine class, "PPtr<$Spinner>" a script class (or "PPtr<$Transform>", the
// engine class a script field names).
struct Wanted
{
    // Stays at Object, the widest class, when the type names neither a known engine class nor a
    // script.
    int classID = ClassID(Object);
    // Set for script classes alone. While it is empty, classID by itself decides what fits.
    std::string script;
    std::string name;

    // True for fields that hold a game object or something on one; Resolve then takes a plain
    // string as a path and does not try it as an asset name.
    bool SceneObject() const
    {
        return !script.empty() || classID == ClassID(GameObject) || Object::IsDerivedFromClassID(classID, ClassID(Component));
    }
    bool Anything() const { return script.empty() && (classID == ClassID(Object) || classID == ClassID(EditorExtension)); }
};

// The five characters of "PPtr<" and the closing ">" are cut off: "PPtr<Material>" has 14
// characters, so 8 are taken from position 5, giving "Material". A type of six characters or fewer
// has nothing between the brackets and yields an empty name.
Wanted ParseWanted(const std::string& type)
{
    Wanted wanted;
    std::string inner = type.size() > 6 ? type.substr(5, type.size() - 6) : std::string();
    bool scriptField = !inner.empty() && inner[0] == '$';
    wanted.name = scriptField ? inner.substr(1) : inner;
    int classID = Object::StringToClassID(wanted.name);
    // Engine classes are tried first, even behind a "$": "PPtr<$Transform>" gets the class
    // Transform and no script. "$Spinner", if no engine class has that name, gets the script
    // "Spinner" and the class MonoBehaviour.
    if (classID >= 0)
        wanted.classID = classID;
    else if (scriptField)
    {
        wanted.script = wanted.name;
        wanted.classID = ClassID(MonoBehaviour);
    }
    return wanted;
}

// Tests the type along with the key, so that {"object": 5} matches no form in Resolve and ends in
// the message listing the valid ones.
bool FindString(const Value& value, const char* key)
{
    const Value* found = value.Find(key);
    return found != nullptr && found->IsString();
}

// Empty parts are kept so that FindNode can refuse them: "a//b" gives "a", "", "b", and "a/" gives
// "a", "". The loop runs while start equals the size as well, which is what yields the last empty
// part; an empty path gives one empty part.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

const SceneNode* FindChild(const std::vector<std::unique_ptr<SceneNode>>& nodes, const std::string& name, bool& ambiguous)
{
    const SceneNode* found = nullptr;
    for (const std::unique_ptr<SceneNode>& node : nodes)
        if (node->name == name)
        {
            // The flag is set here but not cleared, so the caller must clear it first. With two
            // matches the node returned is the last one and is not to be used.
            if (found != nullptr)
                ambiguous = true;
            found = node.get();
        }
    return found;
}
} // namespace

// Walks a path part by part. A path starting with "." or ".." begins at `from`, any other at the
// roots. A null node during the walk stands for the level above the roots: from a root "Player",
// "../Door" climbs to null and then finds the root "Door". Null is returned when nothing is found,
// when a name on the way is shared, or when the path ends above the roots.
const SceneNode* FindNode(const SceneRoots& roots, const SceneNode* from, const std::string& path, bool& ambiguous)
{
    ambiguous = false;
    std::vector<std::string> parts = SplitPath(path);
    const bool relative = !parts.empty() && (parts[0] == "." || parts[0] == "..");
    const SceneNode* node = relative ? from : nullptr;
    if (relative && from == nullptr)
        return nullptr;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const std::string& part = parts[i];
        if (part == ".")
            continue;
        if (part == "..")
        {
            // Already above the roots, so there is nowhere further to climb.
            if (node == nullptr)
                return nullptr;
            node = node->parent;
            continue;
        }
        if (part.empty())
            return nullptr;
        node = FindChild(node != nullptr ? node->children : roots, part, ambiguous);
        // A shared name stops the walk at once, even if just one of the two nodes has the rest of
        // the path below it.
        if (node == nullptr || ambiguous)
            return nullptr;
    }
    return node;
}

// Turns a reference into the pair written to the file. The form of the value picks the lookup, the
// lookup checks the class and gives a placed object, and Locate turns that into fileID and pathID.
// A value that is already placed skips the lookup and its class check.
bool SceneReferences::Resolve(const Value& value, const std::string& type, SInt32& fileID, SInt32& pathID, BuildError& error)
{
    Wanted wanted = ParseWanted(type);
    PlacedObject target;
    bool ok;
    if (value.IsPlaced())
    {
        target = value.AsPlaced();
        ok = true;
    }
    else if (value.IsString())
    {
        // Needed for fields that take any object: there a string is a path if it finds a game
        // object, and an asset name otherwise. If "Door" is both, the game object is taken, and
        // the asset has to be written {"asset": "Door"}. A Material field goes straight to the
        // assets whatever was found.
        Found found = FindGameObject(value.AsString(), false);
        if (wanted.SceneObject() || (wanted.Anything() && (found.scene != nullptr || found.prefab != nullptr)))
            ok = ResolvePath(value.AsString(), std::string(), false, wanted.classID, wanted.script, value, target, error);
        else
            ok = ResolveAsset(value.AsString(), wanted.classID, value, target, error);
    }
    else if (value.IsObject() && (FindString(value, "object") || FindString(value, "prefab")))
    {
        const Value* component = value.Find("component");
        if (component != nullptr && !component->IsString())
            return error.Fail(component->place, "\"component\" must name a class");
        // If both keys hold strings, "prefab" is used and "object" is ignored.
        const bool prefab = FindString(value, "prefab");
        ok = ResolvePath(value.Find(prefab ? "prefab" : "object")->AsString(),
                         component != nullptr ? component->AsString() : std::string(), prefab, wanted.classID, wanted.script,
                         value, target, error);
    }
    else if (value.IsObject() && value.Find("asset") != nullptr && value.Find("asset")->IsString())
        ok = ResolveAsset(value.Find("asset")->AsString(), wanted.classID, value, target, error);
    else if (value.IsObject() && value.Find("builtin") != nullptr && value.Find("builtin")->IsString())
        ok = ResolveBuiltin(value.Find("builtin")->AsString(), wanted.classID, value, target, error);
    else
        return error.Fail(value.place, "a reference is a path, a prefab or asset name, {\"object\": path, \"component\": class}, "
                                       "{\"prefab\": path, \"component\": class}, {\"asset\": name}, {\"builtin\": name} or "
                                       "null, not " +
                                           value.Describe());
    if (!ok)
        return false;
    // Reached on success only, so a failed reference adds no entry to the file's externals and
    // leaves both ids untouched.
    Locate(target, fileID, pathID);
    return true;
}

// Looks a path up in what the object holding the field can reach, given by m_Object: a level's
// object sees its level and the prefabs, while a prefab or an asset sees prefabs by name but not
// the level's objects. Both results are returned, and the callers decide what it means when both
// are set.
SceneReferences::Found SceneReferences::FindGameObject(const std::string& path, bool prefabOnly) const
{
    Found found;
    const bool relative = path == "." || path == ".." || path.compare(0, 2, "./") == 0 || path.compare(0, 3, "../") == 0;
    const bool sceneObject = !m_Object.asset && !m_Object.prefab && m_Object.level >= 0;
    if (relative)
    {
        // Within the object's own tree (past a root, a level's other roots;
        // a prefab's game objects reach no further).
        static const SceneRoots kNone;
        // A relative path starts at the object itself, so it cannot be the name of a prefab.
        if (prefabOnly)
            return found;
        if (m_Object.prefab)
            found.prefab = FindNode(kNone, m_Object.node, path, found.ambiguous);
        else if (sceneObject)
            found.scene = FindNode(m_Plan.levels[m_Object.level]->roots, m_Object.node, path, found.ambiguous);
        return found;
    }
    if (!prefabOnly && m_Object.level >= 0)
    {
        // The level is searched even for a prefab or an asset, which may not refer into it.
        // sceneSeen keeps that the object exists, so ResolvePath can say that the reference is not
        // allowed instead of that nothing was found.
        found.scene = FindNode(m_Plan.levels[m_Object.level]->roots, nullptr, path, found.ambiguous);
        found.sceneSeen = found.scene != nullptr;
        if (!sceneObject)
            found.scene = nullptr;
    }
    // The prefab lookup gets a flag of its own, and the two are joined afterwards, so that an
    // ambiguity found in the level is not lost.
    bool ambiguous = false;
    found.prefab = m_Plan.FindPrefab(m_Object.level, path, ambiguous);
    found.ambiguous = found.ambiguous || ambiguous;
    return found;
}

// Finds the game object at the path, then picks from it the object that fits the field. With
// `component` given, candidates must be of that class; without it, the first one that fits the
// field's class is taken.
bool SceneReferences::ResolvePath(const std::string& path, const std::string& component, bool prefabOnly, int wantedClass,
                                  const std::string& wantedScript, const Value& value, PlacedObject& out, BuildError& error)
{
    Found found = FindGameObject(path, prefabOnly);
    if (found.scene != nullptr && found.prefab != nullptr)
        return error.Fail(value.place, "\"" + path + "\" names a game object of the level and a prefab: write {\"object\": \"" +
                                           path + "\"} or {\"prefab\": \"" + path + "\"}");
    const SceneNode* node = found.scene != nullptr ? found.scene : found.prefab;
    if (node == nullptr && found.sceneSeen)
        return error.Fail(value.place, std::string(m_Object.prefab ? "a prefab" : "an asset") +
                                           " cannot refer to the level's game object \"" + path + "\"");
    if (node == nullptr)
        return error.Fail(value.place, found.ambiguous ? "two game objects on the way to \"" + path + "\" share a name"
                                                       : std::string(prefabOnly ? "no prefab is at \"" : "no game object is at \"") +
                                                             path + "\"");
    // The candidates in the game object's order: itself, its transform, its components.
    struct Candidate
    {
        int classID;
        const PlannedComponent* component;
        PlacedObject placed;
    };
    // The order decides between several that fit: an Object field given a bare path gets the game
    // object itself, and of two components of one class the earlier is taken.
    std::vector<Candidate> candidates = {{ClassID(GameObject), nullptr, node->gameObject},
                                         {ClassID(Transform), nullptr, node->transform}};
    for (const PlannedComponent& c : node->components)
        candidates.push_back({c.classID, &c, c.placed});

    // Stays negative when the name is not an engine class; it is then looked up among the scripts,
    // and namedScript is what the candidates are compared with.
    int namedClass = -1;
    ScriptClassName namedScript;
    if (!component.empty())
    {
        namedClass = Object::StringToClassID(component);
        std::string problem;
        if (namedClass < 0 && (m_Plan.scripts == nullptr || !m_Plan.scripts->Find(component, namedScript, problem)))
            return error.Fail(value.place, "unknown component class \"" + component + "\"");
    }
    for (const Candidate& candidate : candidates)
    {
        const bool isScript = candidate.component != nullptr && candidate.component->isScript;
        if (!component.empty())
        {
            // Scripts are compared by full name, so a short name in the description matches the
            // namespaced class that Find resolved it to. Naming "MonoBehaviour" itself accepts any
            // script component.
            bool named = namedClass >= 0 ? candidate.classID == namedClass && (namedClass != ClassID(MonoBehaviour) || isScript)
                                         : isScript && candidate.component->script.FullName() == namedScript.FullName();
            if (!named)
                continue;
        }
        else if (candidate.classID == ClassID(GameObject) && wantedClass != ClassID(GameObject) && wantedScript.empty() &&
                 wantedClass != ClassID(Object) && wantedClass != ClassID(EditorExtension))
            continue;
        // A script field asks the script classes about inheritance, as engine class ids cannot
        // tell one script from another. A script of a class derived from the wanted one fits too.
        bool fits = wantedScript.empty() ? Object::IsDerivedFromClassID(candidate.classID, wantedClass)
                                         : isScript && m_Plan.scripts->IsSubclassOf(candidate.component->script, wantedScript);
        if (!fits)
        {
            // A component asked for by name is not passed over in favour of a later one: the first
            // match that does not fit ends the search with an error. Unnamed candidates are simply
            // skipped.
            if (!component.empty())
                return error.Fail(value.place, "the " + component + " of \"" + path + "\" does not fit a field of " +
                                                   (wantedScript.empty() ? Object::ClassIDToString(wantedClass) : wantedScript));
            continue;
        }
        out = candidate.placed;
        return true;
    }
    std::string what = !component.empty() ? component : !wantedScript.empty() ? wantedScript : Object::ClassIDToString(wantedClass);
    return error.Fail(value.place, "the game object \"" + node->path + "\" has no " + what);
}

bool SceneReferences::ResolveAsset(const std::string& name, int wantedClass, const Value& value, PlacedObject& out,
                                   BuildError& error)
{
    const PlannedAsset* asset = m_Plan.FindAsset(m_Object.level, name);
    // A script asset is named by its class (Namespace.Class): the builder
    // makes one for each script class a level uses.
    if (asset == nullptr && wantedClass == ClassID(MonoScript))
    {
        std::map<std::string, std::unique_ptr<PlannedAsset>>::const_iterator script = m_Plan.scriptAssets.find(name);
        if (script == m_Plan.scriptAssets.end())
            return error.Fail(value.place, "no script \"" + name + "\" is used by a level");
        asset = script->second.get();
    }
    if (asset == nullptr)
        return error.Fail(value.place, "no asset is named \"" + name + "\"");
    // A derived class is accepted, so a field of Object takes an asset of any kind, while a
    // Material field refuses a texture and the message names both classes.
    if (!Object::IsDerivedFromClassID(asset->classID, wantedClass))
        return error.Fail(value.place, "the asset \"" + name + "\" is a " + Object::ClassIDToString(asset->classID) + ", not a " +
                                           Object::ClassIDToString(wantedClass));
    // The placement is copied, so assets need their file and local id before references to them
    // are resolved.
    out = asset->placed;
    return true;
}

bool SceneReferences::ResolveBuiltin(const std::string& name, int wantedClass, const Value& value, PlacedObject& out,
                                     BuildError& error)
{
    const std::string& path = m_Plan.options.builtinResources;
    if (!m_Plan.builtinsRead)
    {
        // Set before the file is opened, so it is read at most once for a plan. If it is missing
        // or unreadable the list stays empty, and each built-in reference fails below with the
        // path in its message.
        m_Plan.builtinsRead = true;
        SerializedFile file;
        if (IsFileCreated(path) && file.InitializeRead(path))
            for (const BuiltinResourceManager::Resource& resource : ReadNamedAssets(file))
                m_Plan.builtins.push_back(ScenePlan::Builtin{resource.name, resource.classID, resource.localIdentifier});
    }
    // The class is part of the match because resources of different classes may share a name; the
    // first in the file's order that fits is used.
    for (const ScenePlan::Builtin& builtin : m_Plan.builtins)
        if (builtin.name == name && Object::IsDerivedFromClassID(builtin.classID, wantedClass))
        {
            // The reference carries the standard file name, not the path the list was read from.
            out = PlacedObject{kDefaultResourcesFileName, builtin.localID};
            return true;
        }
    return error.Fail(value.place, "the built-in resources (\"" + path + "\") hold no " + Object::ClassIDToString(wantedClass) +
                                       " named \"" + name + "\"");
}

// Expresses a target as seen from the file being written. fileID 0 is that file itself; other
// files count from 1 in its externals. If the target's file is second in the list, its index 1
// gives fileID 2.
void SceneReferences::Locate(const PlacedObject& target, SInt32& fileID, SInt32& pathID)
{
    pathID = target.localID;
    if (target.file == m_File.name)
    {
        fileID = 0;
        return;
    }
    std::vector<std::string>::iterator known = std::find(m_File.externals.begin(), m_File.externals.end(), target.file);
    // A new file goes at the end, since ids already handed out are positions in this list and
    // would point elsewhere if it were reordered. insert returns a fresh iterator, as growing the
    // vector can invalidate the old ones.
    if (known == m_File.externals.end())
        known = m_File.externals.insert(m_File.externals.end(), target.file);
    fileID = SInt32(known - m_File.externals.begin()) + 1;
}
} // namespace DataBuilder
