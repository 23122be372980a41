// The scene form: a build description becomes the data folder the player
// loads (levels, shared assets, managers), templates give repeated objects
// with overrides, references name assets and built-in resources, and a bad
// description gives one error naming its place and writes nothing.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/TextAsset.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/Tests/SceneLoadTest.h"

#include <sys/stat.h>

using Ordel::GameObject;

namespace
{
// Builds a description through the fixture's m_Source, loads the result, then looks objects up by
// their path in the hierarchy. The helpers are static and read the objects now in memory, so they
// are of use only after Load().
class SceneBuilderTest : public SceneLoadTest
{
protected:
    // Starts with the object's own name and puts each ancestor's name in front of it while walking
    // up. For the Lamp under Hall, "Lamp" becomes "Hall/Lamp"; a root gives its bare name.
    static std::string PathOf(GameObject& gameObject)
    {
        std::string path = gameObject.GetName();
        // An object without a transform has no parent to ask for, so the loop is skipped and the
        // path is just its name.
        for (Transform* t = gameObject.GetTransformPtr() ? gameObject.GetTransformPtr()->GetParent() : nullptr; t != nullptr;
             t = t->GetParent())
            path = std::string(t->GetGameObjectPtr()->GetName()) + "/" + path;
        return path;
    }

    // Compares the full path of every game object in memory, so "Lamp" does not match "Hall/Lamp",
    // and inactive objects such as "Hall/Floor" are found too. When two objects share a path, the
    // first in the list is returned.
    static GameObject* Find(const std::string& path)
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
        for (Object* object : objects)
            if (PathOf(*static_cast<GameObject*>(object)) == path)
                return static_cast<GameObject*>(object);
        // A miss fails the test by itself but does not stop it, and the caller gets null. So Find
        // cannot be used to show that an object is absent, and a result must be checked before it
        // is dereferenced.
        ADD_FAILURE() << "no game object at " << path;
        return nullptr;
    }

};

// The first level is written in place and the second is named by its file. "Stone" is a shared
// asset and "Glow" belongs to Hall, and the Floor's renderer uses both, so its material list
// crosses the two kinds of asset.
const char* const kTwoLevels = R"({
  "assets": {"Stone": {"class": "Material", "savedProperties": {"colors": {"_Color": "#808080"}}}},
  "settings": {"TagManager": {"tags": ["Lamp"]}, "BuildSettings": {"version": "2.1.0"}},
  "levels": [
    {"name": "Hall", "settings": {"RenderSettings": {"ambientLight": [0.5, 0.5, 0.5, 1]}},
     "assets": {"Glow": {"class": "Material", "shader": {"builtin": "Normal-Diffuse.shader"}}},
     "objects": {
       "Main Camera": {"tag": "MainCamera", "Camera": {"field of view": 45}},
       "Hall": {"Transform": {"localPosition": [1, 2, 3]}, "children": {
         "Lamp": {"tag": "Lamp", "layer": "Water", "Transform": {"localRotation": {"euler": [0, 90, 0]}},
                  "Light": {"intensity": 2, "color": "#ff8000"}},
         "Floor": {"active": false, "MeshRenderer": {"materials": ["Stone", "Glow"]}}}}}},
    "Levels/Yard.json"]
})";

// Follows one description all the way: the files the build writes, the managers' values, the
// objects of the first level, and last a change to the second level.
TEST_F(SceneBuilderTest, LevelsAssetsAndManagersGoToTheirFilesAndTheLevelLoads)
{
    // Must exist before Build, since kTwoLevels refers to it by this path.
    m_Source.Write("Levels/Yard.json", R"({"objects": {"Tree": {}}})");
    // The built-in resources file is in the data folder, as the player has it.
    std::string resources;
    ASSERT_TRUE(ReadStringFromFile(&resources, ORDEL_DEFAULT_RESOURCES_FILE));
    m_Source.Write("Data/ordel default resources", resources);
    std::string error;
    ASSERT_TRUE(m_Source.Build(kTwoLevels, error)) << error;
    // The first level goes to mainData, so the numbered files begin with the second one: level0 is
    // Yard.
    for (const char* file : {"mainData", "level0", "sharedassets0.assets"})
        EXPECT_TRUE(IsFileCreated(AppendPathName(m_Source.Data(), file))) << file;
    // Yard has no assets of its own, so no assets file is written for it.
    EXPECT_FALSE(IsFileCreated(AppendPathName(m_Source.Data(), "sharedassets1.assets")));

    // Capturing starts before Load() so that errors reported during loading are counted.
    LogCapture log;
    // A fatal failure inside Load() returns only from Load() itself. The macro passes it on and
    // ends the test here, before the checks below touch objects that were not loaded.
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(0u, log.Count(kError | kAssert)) << (log.Size() ? log.Messages()[0] : "");

    BuildSettings& settings = GetBuildSettings();
    ASSERT_EQ(2, settings.GetLevelCount());
    // Hall's name comes from its "name" field. Yard has none, so its name is that of its file,
    // "Levels/Yard.json" without folder and extension.
    EXPECT_EQ("Hall", settings.GetLevelName(0));
    EXPECT_EQ("Yard", settings.GetLevelName(1));
    EXPECT_EQ("2.1.0", settings.GetVersion());

    GameObject* camera = Find("Main Camera");
    GameObject* lamp = Find("Hall/Lamp");
    GameObject* floor = Find("Hall/Floor");
    ASSERT_TRUE(camera && lamp && floor);
    // Tags and layers are given by name and stored as numbers. "MainCamera" is known without being
    // declared, while "Lamp" is the first tag in the description's TagManager and gets 20000.
    EXPECT_EQ(5, camera->GetTag());
    EXPECT_EQ(20000, lamp->GetTag());
    EXPECT_EQ(4, lamp->GetLayer());
    EXPECT_FALSE(floor->IsActive());
    // Reads Hall's position through its child, which also shows that the Lamp is linked to its
    // parent.
    EXPECT_EQ(Vector3f(1, 2, 3), lamp->GetTransformPtr()->GetParent()->GetLocalPosition());
    Light* light = lamp->QueryComponent<Light>();
    ASSERT_NE(nullptr, light);
    EXPECT_FLOAT_EQ(2.0f, light->GetIntensity());
    // The green part of "#ff8000" is hex 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(128.0f / 255.0f, light->GetColor().g, 1e-6);
    Renderer* renderer = floor->QueryComponent<Renderer>();
    ASSERT_NE(nullptr, renderer);
    ASSERT_EQ(2, renderer->GetMaterialCount());
    // The slots keep the order of the "materials" list: the shared Stone first, then the level's
    // Glow.
    Ordel::Material* stone = renderer->GetMaterial(0);
    Ordel::Material* glow = renderer->GetMaterial(1);
    ASSERT_TRUE(stone && glow);
    EXPECT_STREQ("Stone", stone->GetName());
    // Compares pointers: the material must refer to the built-in shader object itself, not to a
    // copy stored in the data.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(ClassID(Shader), "Normal-Diffuse.shader"), glow->GetShader());

    // The second level is reached by the name the build gave it.
    ASSERT_TRUE(PlayerLoadLevel("Yard", -1, false));
    EXPECT_NE(nullptr, Find("Tree"));
}

// Templates merge field by field and child by child, from the innermost template outwards, with
// the object's own values last. For C the order is Post, TallPost, then C.
TEST_F(SceneBuilderTest, TemplatesInstanceSubtreesWithOverrides)
{
    // Post is defined in a shared file, so the level's own template TallPost must be able to build
    // on it.
    m_Source.Write("Shared.json", R"({"templates": {
      "Post": {"Transform": {"localPosition": [0, 1, 0]}, "Light": {"intensity": 1, "range": 4},
               "children": {"Cap": {"Transform": {"localPosition": [0, 2, 0]}}}}}})");
    std::string error;
    ASSERT_TRUE(m_Source.Build(R"({"sharedAssets": ["Shared.json"], "levels": [{"name": "Street",
      "templates": {"TallPost": {"template": "Post", "Transform": {"localScale": [1, 3, 1]},
                                 "children": {"Cap": {"Light": {"intensity": 5}}}}},
      "objects": {
        "A": {"template": "Post"},
        "B": {"template": "Post", "Light": {"intensity": 2}, "Transform": {"localPosition": [4, 1, 0]}},
        "C": {"template": "TallPost", "children": {"Sign": {}, "Cap": {"Transform": {"localPosition": [0, 9, 0]}}}}}}]})",
                               error))
        << error;
    ASSERT_NO_FATAL_FAILURE(Load());

    GameObject* a = Find("A");
    GameObject* b = Find("B");
    GameObject* c = Find("C");
    ASSERT_TRUE(a && b && c);
    // The template's values, an override of one field (others kept), a
    // template of a template with a child's component added.
    EXPECT_FLOAT_EQ(1.0f, a->QueryComponent<Light>()->GetIntensity());
    EXPECT_FLOAT_EQ(2.0f, b->QueryComponent<Light>()->GetIntensity());
    // B gives only an intensity, so the range of 4 still comes from Post.
    EXPECT_FLOAT_EQ(4.0f, b->QueryComponent<Light>()->GetRange());
    EXPECT_EQ(Vector3f(4, 1, 0), b->GetTransformPtr()->GetLocalPosition());
    // C gives no position and neither does TallPost, so Post's value comes through two templates.
    // The scale beside it is TallPost's.
    EXPECT_EQ(Vector3f(0, 1, 0), c->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 3, 1), c->GetTransformPtr()->GetLocalScale());
    GameObject* cap = Find("C/Cap");
    ASSERT_NE(nullptr, cap);
    // C's position for the Cap replaces Post's (0, 2, 0). The light below comes from TallPost and
    // stays, because C touches only the Cap's transform.
    EXPECT_EQ(Vector3f(0, 9, 0), cap->GetTransformPtr()->GetLocalPosition());
    ASSERT_NE(nullptr, cap->QueryComponent<Light>());
    EXPECT_FLOAT_EQ(5.0f, cap->QueryComponent<Light>()->GetIntensity());
    // The light that TallPost adds to its Cap must not leak back into Post, which A uses directly.
    EXPECT_EQ(nullptr, Find("A/Cap")->QueryComponent<Light>());
    // "Sign" is added, but "Cap" is merged with the template's child of that name, so there are
    // two children and not three.
    EXPECT_EQ(2, c->GetTransformPtr()->GetChildrenCount());
    EXPECT_NE(nullptr, Find("C/Sign"));
}

// A level's own asset of a shared name is the one the level sees; two
// shared assets of one name are refused, naming both places.
TEST_F(SceneBuilderTest, ALevelsOwnAssetOverridesTheSharedOneAndSharedNamesAreOneAsset)
{
    m_Source.Write("Shared.json", "{\"assets\": {\n\"Stone\": {\"class\": \"Material\"}}}");
    m_Source.Write("More.json", "{\"assets\": {\"Sand\": {\"class\": \"Material\"},\n\n\"Stone\": {\"class\": \"Material\"}}}");
    std::string error;
    ASSERT_TRUE(m_Source.Build(R"({"sharedAssets": ["Shared.json"], "levels": [{"name": "Quarry",
      "assets": {"Stone": {"class": "Material", "m_Name": "Quarry Stone"}},
      "objects": {"Wall": {"MeshRenderer": {"materials": ["Stone"]}}}}]})",
                               error))
        << error;
    ASSERT_NO_FATAL_FAILURE(Load());
    GameObject* wall = Find("Wall");
    ASSERT_NE(nullptr, wall);
    Ordel::Material* stone = wall->QueryComponent<Renderer>()->GetMaterial(0);
    ASSERT_NE(nullptr, stone);
    // Both materials go by "Stone" in the description. The level's one sets m_Name, so the loaded
    // name tells which of them the wall got.
    EXPECT_STREQ("Quarry Stone", stone->GetName()) << "the level's own Stone";

    EXPECT_FALSE(m_Source.Build(R"({"sharedAssets": ["Shared.json", "More.json"], "levels": [{"name": "Quarry"}]})", error));
    // The whole text is compared: the place of the second definition comes first, then that of the
    // earlier one.
    EXPECT_EQ(m_Source.Path("More.json") + ":3: the asset name \"Stone\" is used twice: here and at " + m_Source.Path("Shared.json") +
                  ":2",
              error);
}

// Assets of the resources folder and of "resources" are named by their
// resource paths in the resource manager's table.
TEST_F(SceneBuilderTest, ResourcesAreFoundByTheirPaths)
{
    // The resource path starts below the folder, drops the extension and is looked up in lower
    // case, so this file becomes "notes/readme".
    m_Source.Write("Resources/Notes/readme.txt", "hello");
    m_Source.Write("Resources/Notes/ignored.md", "not imported");
    m_Source.Write("Resources/tips.txt", "tip");
    std::string error;
    // An entry of "resources" may name an asset defined elsewhere, as "Plain" is, or define one on
    // the spot, as "Materials/Made" does.
    ASSERT_TRUE(m_Source.Build(R"({"resourceFolders": ["Resources"],
      "assets": {"Plain": {"class": "Material"}},
      "resources": {"Materials/Plain": "Plain", "Materials/Made": {"class": "Material"}},
      "levels": [{"name": "Empty"}]})",
                               error))
        << error;
    ASSERT_NO_FATAL_FAILURE(Load());
    ResourceManager* resources = GetResourceManagerPtr();
    ASSERT_NE(nullptr, resources);
    for (const char* path : {"notes/readme", "tips", "materials/plain", "materials/made"})
    {
        ResourceManager::range found = resources->GetPathRange(path);
        // The lookup gives a pair of iterators, and equal ones mean that nothing has this path.
        // This must be checked before first is dereferenced.
        ASSERT_TRUE(found.first != found.second) << path;
        EXPECT_NE(nullptr, found.first->second.Resolve()) << path;
    }
    ResourceManager::range readme = resources->GetPathRange("notes/readme");
    EXPECT_EQ("hello", static_cast<TextAsset*>(readme.first->second.Resolve())->GetText());
    ResourceManager::range ignored = resources->GetPathRange("notes/ignored");
    EXPECT_TRUE(ignored.first == ignored.second);
}

// The text of a case is written to Level.json. What is expected starts right after that file's
// path, hence the leading ":2:" or ":3:".
struct RefusedLevel
{
    const char* level;    // the level file's text
    const char* expected; // the whole error
};

// Each bad level gives one error that names the file, the line and the
// object, and a data folder built before is left as it was.
TEST_F(SceneBuilderTest, RefusedDescriptionsNameTheirPlaceAndWriteNothing)
{
    // Begins with the true PNG signature, so the file is taken for a PNG and fails in the decoder.
    // "Art/sail.png" is never written and stands for a file that cannot be read at all.
    m_Source.Write("Art/broken.png", "\x89PNG\r\n\x1a\n not really");
    std::string error;
    const char* const kBuild = R"({"levels": ["Level.json"]})";
    m_Source.Write("Level.json", R"({"objects": {"Good": {}}})");
    // A good build comes first, so that there is a mainData for the refused builds to leave alone.
    ASSERT_TRUE(m_Source.Build(kBuild, error)) << error;
    std::string before;
    ASSERT_TRUE(ReadStringFromFile(&before, AppendPathName(m_Source.Data(), "mainData")));

    const std::string level = m_Source.Path("Level.json");
    const RefusedLevel cases[] = {
        {"{\"objects\": {\n\"Ship\": {\"Lantern\": {}}}}", ":2: object \"Ship\": unknown class \"Lantern\": neither a component class nor a script class of the game's assemblies"},
        {"{\"objects\": {\"Ship\": {\"children\": {\n\"Deck\": {\"Light\": {\"brightness\": 2}}}}}}",
         ":2: object \"Ship/Deck\" (Light): field \"brightness\": \"Light\" has no such field"},
        {"{\"objects\": {\"Ship\": {\n  \"Light\": {\n    \"range\": \"far\"}}}}", ":3: object \"Ship\" (Light): field \"m_Range\": expected a number, not the string \"far\""},
        {"{\"objects\": {\"Ship\": {\"MeshRenderer\": {\"materials\": [\n\"Sail\"]}}}}",
         ":2: object \"Ship\" (MeshRenderer): field \"m_Materials[0]\": no asset is named \"Sail\""},
        {"{\"templates\": {\"A\": {\"template\": \"B\"}, \"B\": {\n\"template\": \"A\"}},\n\"objects\": {\"Ship\": {\"template\": \"A\"}}}",
         ":2: object \"Ship\": the templates use each other in a cycle: A -> B -> A"},
        {"{\"assets\": {\"Sail\": {\n\"import\": \"Art/sail.png\"}}}", ":2: asset \"Sail\": the file \""},
        {"{\"assets\": {\"Sail\": {\n\"import\": \"Art/broken.png\"}}}", ":2: asset \"Sail\": the file \""},
        {"{\"objects\": {\"Ship\": {},\n\"Ship\": {}}}", ":2: \"Ship\" is given twice in one object"},
    };
    for (const RefusedLevel& c : cases)
    {
        SCOPED_TRACE(c.level);
        m_Source.Write("Level.json", c.level);
        // A new capture for each case, so messages of an earlier one are not counted.
        LogCapture log;
        EXPECT_FALSE(m_Source.Build(kBuild, error));
        // Position 0 means the error must begin with this text. What follows is free, which lets
        // the two image cases stop at "the file" and leave the rest to the checks after the loop.
        EXPECT_EQ(0, error.find(level + c.expected)) << error;
        // The one error is the build's: nothing else is reported.
        EXPECT_EQ(0u, log.Size()) << (log.Size() != 0 ? log.Messages()[0] : "");
        std::string after;
        ASSERT_TRUE(ReadStringFromFile(&after, AppendPathName(m_Source.Data(), "mainData")));
        EXPECT_TRUE(after == before);
    }
    // The media errors name the file the importer could not read.
    m_Source.Write("Level.json", "{\"assets\": {\"Sail\": {\"import\": \"Art/sail.png\"}}}");
    EXPECT_FALSE(m_Source.Build(kBuild, error));
    EXPECT_NE(std::string::npos, error.find("the file \"" + m_Source.Path("Art/sail.png") + "\" cannot be read")) << error;
    m_Source.Write("Level.json", "{\"assets\": {\"Sail\": {\"import\": \"Art/broken.png\"}}}");
    EXPECT_FALSE(m_Source.Build(kBuild, error));
    EXPECT_NE(std::string::npos, error.find("is not a readable PNG or JPEG image: Could not decode PNG")) << error;
}

// A level's name table: each label (and each label of a graph's own
// section) names exactly one object of the level, by name or by path.
TEST_F(SceneBuilderTest, ALevelsNameTableNamesOneObjectOfTheLevelEach)
{
    // "Twin" occurs at the root and under Pair, so the bare name fits two objects while
    // "Pair/Twin" fits one. "Knob" is nested but unique, so its name alone is enough.
    m_Source.Write("Level.json", R"({"names": "Names.json", "objects": {"Keyhole": {}, "Door": {"children": {"Knob": {}}},
                                     "Twin": {}, "Pair": {"children": {"Twin": {}}}}})");
    const struct
    {
        // Written to Names.json; a null expected marks a table that must be accepted.
        const char* table;
        const char* expected;
    } cases[] = {
        {R"({"O12": "Keyhole", "knob": "Door/Knob", "Graph": {"own": "Knob"}, "twin": "Pair/Twin"})", nullptr},
        {"{\"O12\": \"Keyhole\",\n\"O13\": \"Lock\"}",
         "Names.json:2: the label \"O13\" names \"Lock\", which no object of the level Level has"},
        {"{\n\"twin\": \"Twin\"}", "Names.json:2: the label \"twin\" names \"Twin\", which 2 objects of the level Level have"},
        {"{\"Graph\": {\n\"own\": \"Lock\"}}", "Names.json:2: the label \"Graph/own\" names \"Lock\", which no object"},
        {"{\n\"O12\": 3}", "Names.json:2: the label \"O12\" must name an object, not "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table);
        m_Source.Write("Names.json", c.table);
        std::string error;
        // With false as the last argument the description is checked in full but no data is
        // written.
        const bool built = m_Source.Build(R"({"levels": ["Level.json"]})", error, false);
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(built) << error;
            continue;
        }
        EXPECT_FALSE(built);
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
}

TEST_F(SceneBuilderTest, CheckBuildsEverythingAndWritesNothing)
{
    m_Source.Write("Level.json", R"({"objects": {"Ship": {"Light": {}}}})");
    std::string error;
    EXPECT_TRUE(m_Source.Build(R"({"levels": ["Level.json"]})", error, false)) << error;
    struct stat info;
    // stat must fail: after a successful check the data folder does not even exist.
    EXPECT_NE(0, stat(m_Source.Data().c_str(), &info));
    // An empty list is no number. The check must refuse it just as a real build would, so field
    // values are converted in this mode too.
    m_Source.Write("Level.json", R"({"objects": {"Ship": {"Light": {"range": []}}}})");
    EXPECT_FALSE(m_Source.Build(R"({"levels": ["Level.json"]})", error, false));
    EXPECT_NE(std::string::npos, error.find("Level.json:1: object \"Ship\" (Light): field \"m_Range\"")) << error;
}
} // namespace

// The master-server interface goes into the data only when the description
// sets it (the player makes it otherwise), and then loads into its slot.
TEST_F(SceneBuilderTest, TheMasterServerInterfaceIsWrittenOnlyWhenSet)
{
    // Both turns run in one test and build into the same source, first without the manager and
    // then with it.
    for (bool set : {false, true})
    {
        const std::string description = std::string(R"({"settings": {)") +
            (set ? R"("MasterServerInterface": {})" : "") + R"(}, "levels": [{"name": "Only", "objects": {"A": {}}}]})";
        std::string error;
        ASSERT_TRUE(m_Source.Build(description, error)) << error;
        ASSERT_NO_FATAL_FAILURE(Load());
        GameManager* manager = GetGlobalManagerPtr(ManagerContext::kMasterServerInterface);
        EXPECT_EQ(set, manager != nullptr) << set;
        // When the slot is filled, the object in it must also have the right class; 0 stands for
        // an empty slot.
        EXPECT_EQ(set ? 155 : 0, manager != nullptr ? manager->GetClassID() : 0);
        // Load() runs once per turn, so the engine is taken down here, and m_Loaded is cleared to
        // match. The builder's classes are registered again after the cleanup, ahead of the next
        // Build.
        UninstallPersistentDataLoader();
        CleanupEngine();
        m_Loaded = false;
        RegisterBuilderClasses();
    }
}
