// Builds in one command, as a user runs them: the builder compiles a
// description's script sources with mcs, lays out the data folder's Managed
// folder (the engine assembly, the kits, the game's assembly) and the
// built-in resources, copies its raw files, and the player plays the result;
// scripts that do not compile fail the build with the compiler's messages
// and leave the data folder as it was.

#include "External/videokit/Tests/TheoraTestMovie.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileDigest.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tests/World/PersistenceTestUtilities.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    ReadStringFromFile(&bytes, path);
    return bytes;
}

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

class OneCommandBuild : public ::testing::Test
{
protected:
    // The new level's sources in a folder of the test's own.
    void SetUp() override
    {
        CommandResult copy = RunCommand("cp -r " + Quoted(NEW_LEVEL_SOURCE) + " " + Quoted(Source()));
        ASSERT_EQ(0, copy.status) << copy.output;
    }

    std::string Source() const { return m_Folder / "Source"; }
    // Not named "Data": the player finds the raw files in the folder it is given.
    std::string Data() const { return m_Folder / "Bundle/GameData"; }

    CommandResult Build(const std::string& description, const std::string& output, const std::string& options = "")
    {
        return RunCommand(std::string(ORDEL_DATABUILDER) + " " + options + Quoted(description) + " " + Quoted(output));
    }

    CommandResult Play(const std::string& data, int frames)
    {
        return RunCommand("ORDEL_USER_FOLDER=" + Quoted(m_Folder / "User") + " " + ORDEL_PLAYER + " " + Quoted(data) +
                          " --headless --frames " + std::to_string(frames));
    }

    // Each (name, text) as a file of the test's folder (names may hold folders).
    void WriteFiles(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& file : files)
        {
            std::string error;
            const std::string path = m_Folder / file.first;
            ASSERT_TRUE(CreateDirectoryRecursive(DeleteLastPathNameComponent(path))) << path;
            ASSERT_TRUE(WriteFileReplacing(path, file.second.data(), file.second.size(), error)) << error;
        }
    }

    // Builds NAME.json, the game of NAME.cs and the given levels, which must
    // build with exactly these warnings, each once.
    void ExpectWarnings(const std::string& name, const std::string& levels, const std::vector<std::string>& warnings)
    {
        const std::string description = m_Folder / (name + ".json");
        WriteFiles({{name + ".json", R"({"scripts": {"assembly": ")" + name + R"(Game.dll", "sources": [")" +
                                         std::string(m_Folder / (name + ".cs")) + R"("]}, )" + levels + "}"}});
        CommandResult build = Build(description, Data());
        ASSERT_EQ(0, build.status) << build.output;
        for (const std::string& warning : warnings)
            EXPECT_EQ(1, Count(build.output, warning)) << warning << "\n" << build.output;
        EXPECT_EQ(int(warnings.size()), Count(build.output, "warning: ")) << build.output;
    }

    TemporaryFolder m_Folder;
};

TEST_F(OneCommandBuild, ANewLevelFromItsDescriptionScriptsAndMeshBuildsAndPlays)
{
    // A movie made by the build, in a raw folder of its own outside the
    // description's tree, beside the description's raw folder.
    const std::string made = m_Folder / "Made";
    ASSERT_TRUE(CreateDirectoryRecursive(made + "/Movies"));
    ASSERT_TRUE(WriteTheoraTestMovie(made + "/Movies/intro.ogv", 64, 32, 10, 4, [](int) { return YCbCr{128, 128, 128}; }));
    CommandResult build = Build(Source() + "/Game.json", Data(), "--raw " + Quoted(made) + " ");
    ASSERT_EQ(0, build.status) << build.output;
    for (const char* file : {"mainData", "sharedassets0.assets", "ordel default resources", "Managed/OrdelEngine.dll",
                             "Managed/OrdelEngine.dll.mdb", "Managed/NewLevelGame.dll", "Managed/NewLevelGame.dll.mdb",
                             "Raw/notes.txt", "Raw/Movies/intro.ogv"})
        EXPECT_TRUE(IsFileCreated(AppendPathName(Data(), file))) << file;

    CommandResult run = Play(Data(), 40);
    ASSERT_EQ(0, run.status) << run.output;
    const std::string& log = run.output;
    // Awake runs on the clones only, never on the prefabs.
    EXPECT_EQ(1, Count(log, "NewLevel: level manager awake")) << log;
    EXPECT_EQ(1, Count(log, "NewLevel: level manager awake: New Level (LevelManager(Clone))")) << log;
    EXPECT_EQ(1, Count(log, "NewLevel: music player awake")) << log;
    EXPECT_EQ(1, Count(log, "NewLevel: music player awake (MusicPlayer(Clone))")) << log;
    for (const char* line : {"NewLevel: music player is a clone: True", "NewLevel: clone's speaker is its own: True",
                             "NewLevel: prefab's speaker is the prefab's: True", "NewLevel: resource is the prefab: True",
                             "NewLevel: prefab found in the scene: False", "NewLevel: pyramid vertices: 16",
                             "NewLevel: raw notes: Notes for the new level. 24", "NewLevel: movie texture width: 64",
                             "NewLevel: movie pause True",
                             "NewLevel: movie pause False"})
        EXPECT_EQ(1, Count(log, line)) << line << "\n" << log;
    EXPECT_EQ(0, Count(log, "Exception")) << log;
}

// An assembly replaced in a built folder (by hand, or by a build system that
// compiles the scripts itself), then the folder built again from a
// description that names it: the record there is the last build's, and the
// build writes it anew, and the player checks the new assembly against it.
TEST_F(OneCommandBuild, AnAssemblyReplacedInABuiltFolderIsRecordedAnewByTheNextBuild)
{
    ASSERT_EQ(0, Build(Source() + "/Game.json", Data()).status);
    ASSERT_EQ(0, RunCommand("sed -i 's/level manager awake: /level manager awake again: /' " +
                            Quoted(Source() + "/Scripts/LevelKeeper.cs")).status);
    const std::string other = m_Folder / "Other";
    ASSERT_EQ(0, Build(Source() + "/Game.json", other).status);
    ASSERT_EQ(0, RunCommand("cp " + Quoted(other + "/Managed/NewLevelGame.dll") + " " + Quoted(Data() + "/Managed/") +
                            " && sed 's/\"scripts\": {[^}]*}/\"assemblies\": [\"NewLevelGame.dll\"]/' " +
                            Quoted(Source() + "/Game.json") + " > " + Quoted(Source() + "/Prebuilt.json")).status);
    // Before the build, the player refuses the replaced assembly as a damaged copy.
    CommandResult stale = Play(Data(), 5);
    EXPECT_EQ(1, Count(stale.output, "\"Managed/NewLevelGame.dll\" was refused: its bytes are not those")) << stale.output;

    CommandResult build = Build(Source() + "/Prebuilt.json", Data());
    ASSERT_EQ(0, build.status) << build.output;
    DigestRecord digests;
    std::string problem;
    ASSERT_TRUE(ParseDigestRecord(ReadFile(AppendPathName(Data(), kAssemblyDigestRecordPath)), digests, problem)) << problem;
    const std::string bytes = ReadFile(Data() + "/Managed/NewLevelGame.dll");
    EXPECT_EQ(Sha256Hex(bytes.data(), bytes.size()), digests["NewLevelGame.dll"]);
    CommandResult run = Play(Data(), 5);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0, Count(run.output, "refused")) << run.output;
    EXPECT_EQ(1, Count(run.output, "NewLevel: level manager awake again: ")) << run.output;
}

TEST_F(OneCommandBuild, ScriptsThatDoNotCompileFailTheBuildWithTheCompilersMessagesAndWriteNothing)
{
    CommandResult build = Build(Source() + "/Game.json", Data());
    ASSERT_EQ(0, build.status) << build.output;
    const std::string mainData = ReadFile(Data() + "/mainData");
    const std::string game = ReadFile(Data() + "/Managed/NewLevelGame.dll");
    ASSERT_FALSE(mainData.empty());

    std::string error;
    const std::string broken = "public class Broken\n{\n    void F() { int x = ; }\n}\n";
    ASSERT_TRUE(WriteFileReplacing(Source() + "/Scripts/Broken.cs", broken.data(), broken.size(), error)) << error;
    for (const std::string& output : {Data(), m_Folder / "Fresh/Data"})
    {
        SCOPED_TRACE(output);
        build = Build(Source() + "/Game.json", output);
        EXPECT_EQ(1, build.status) << build.output;
        // The compiler's own line, then the builder's.
        EXPECT_NE(std::string::npos, build.output.find("Scripts/Broken.cs(3,23): error CS1525: Unexpected symbol `;'")) << build.output;
        EXPECT_NE(std::string::npos, build.output.find("Game.json:6: the scripts of \"NewLevelGame.dll\" do not compile")) << build.output;
    }
    EXPECT_EQ(mainData, ReadFile(Data() + "/mainData"));
    EXPECT_EQ(game, ReadFile(Data() + "/Managed/NewLevelGame.dll"));
    EXPECT_FALSE(IsDirectoryCreated(m_Folder / "Fresh"));
}

// A game over a kit that builds on another kit: the game compiles against
// the kit, the data folder gets both, and the level names a kit behaviour
// and the game's behaviour derived from it.
TEST_F(OneCommandBuild, KitsComeFromTheKitFolderWithTheKitsTheyBuildOn)
{
    const std::string description = m_Folder / "Kits.json";
    const std::string text = std::string(R"({"scripts": {"assembly": "KitGame.dll", "sources": [")") + KIT_GAME_SOURCE +
                             R"("], "references": ["BuilderTestKit.dll"]},
      "levels": [{"name": "Kits", "objects": {"A": {"KitBeacon": {"label": "a"}}, "B": {"GameBeacon": {"label": "b"}}}}]})";
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(description, text.data(), text.size(), error)) << error;
    CommandResult build = Build(description, Data(), "--managed " + Quoted(BUILDER_TEST_KITS) + " ");
    ASSERT_EQ(0, build.status) << build.output;
    for (const char* file : {"Managed/OrdelEngine.dll", "Managed/BuilderTestKitBase.dll", "Managed/BuilderTestKit.dll",
                             "Managed/KitGame.dll"})
        EXPECT_TRUE(IsFileCreated(AppendPathName(Data(), file))) << file;

    CommandResult run = Play(Data(), 2);
    ASSERT_EQ(0, run.status) << run.output;
    for (const char* line : {"Kit: kit base greets a", "Kit: the game's beacon b", "Kit: kit base greets b"})
        EXPECT_EQ(1, Count(run.output, line)) << line << "\n" << run.output;
}

// A text key a language lacks would reach the screen as it is in that
// language: the build is refused, naming every such key at once (the file
// and line, the object, the field or the text a script shows, the key, the
// languages that lack it), and writes nothing. Keys are a localised
// label's, a caption (of a component or of its entries), hints, and what a
// script says it shows (a graph host's banners and captions); a label of a
// key every language holds, and one without a key (its text comes at run
// time), say nothing.
TEST_F(OneCommandBuild, TextKeysALanguageLacksRefuseTheBuildNamingEachKeyAndObject)
{
    WriteFiles({{"English.txt", "// texts\nmenu play = Play\nempty = \nfound key = You found a key\nhint lamp = The lamp\n"
                                "banner open = The box is open\n"},
                {"French.txt", "menu play = Jouer\nfound key = Une cle\nbanner open = La boite est ouverte\n"},
                {"Notice.cs", "using System.Collections.Generic;\nusing OrdelEngine;\n"
                              "[System.Serializable] public class NoticeEntry { public string caption; }\n"
                              "public class Notice : MonoBehaviour { public string caption; public List<string> hints;"
                              " public List<NoticeEntry> entries; }\n"
                              "public class Banners : MonoBehaviour { public string[] ShownTextKeys()"
                              " { return new string[] {\"banner open\", \"banner shut\", \"banner shut\"}; } }\n"}});
    const std::string description = m_Folder / "Texts.json";
    WriteFiles({{"Texts.json", R"({"scripts": {"assembly": "TextsGame.dll", "sources": [")" + std::string(m_Folder / "Notice.cs") +
                               R"("], "references": ["WidgetKit.dll"]},
      "assets": {"English": {"import": "English.txt"}, "French": {"import": "French.txt"}},
      "levels": [{"name": "Texts", "objects": {
        "Strings": {"LocalizedStrings": {"languages": ["English", "French"], "startLanguage": "English"}},
        "Menu": {"children": {
          "Play": {"LabelWidget": {"text": "menu play"}, "LocalizedWidget": {}},
          "Typo": {"LabelWidget": {"text": "menu plya"}, "LocalizedWidget": {}},
          "Keyed": {"LabelWidget": {}, "LocalizedWidget": {"textKey": "empty"}},
          "Filled Later": {"LabelWidget": {}, "LocalizedWidget": {}}}},
        "Key": {"Notice": {"caption": "found key", "hints": ["hint lamp", "found key"],
                           "entries": [{"caption": "found key"}, {"caption": "found the key"}]}},
        "Graph": {"Banners": {}}}}]})"}});
    CommandResult build = Build(description, Data());
    EXPECT_EQ(1, build.status) << build.output;
    const std::string at = description + ":";
    for (const std::string& problem :
         {at + "7: object \"Menu/Typo\" (LocalizedWidget): the text key \"menu plya\" is in none of the languages' texts "
               "(English, French)",
          at + "8: object \"Menu/Keyed\" (LocalizedWidget): the text key \"empty\" is in none of the languages' texts",
          at + "10: object \"Key\" (Notice): field \"hints\": the text key \"hint lamp\" is in no text of French (of English, "
               "French)",
          at + "10: object \"Key\" (Notice): field \"entries[1].caption\": the text key \"found the key\" is in none",
          at + "12: object \"Graph\" (Banners): a text its script shows: the text key \"banner shut\" is in none"})
        EXPECT_EQ(1, Count(build.output, problem)) << problem << "\n" << build.output;
    EXPECT_EQ(0, Count(build.output, "\"banner open\"")) << build.output;
    EXPECT_EQ(5, Count(build.output, "the text key")) << build.output;
    EXPECT_FALSE(IsDirectoryCreated(Data()));
}

// A game's own texts ("texts": folders of LANGUAGE.txt files) are added to
// the languages it shares, so its keys need no line in the shared files;
// an own key the language has already, a line of no key and text, a file
// for a language the build does not share, and an empty or missing folder
// are refused with the file and line.
TEST_F(OneCommandBuild, OwnTextsAddToTheSharedLanguagesAndClashesAreRefused)
{
    WriteFiles({{"English.txt", "menu play = Play\n"}, {"French.txt", "menu play = Jouer"},
                {"Own/English.txt", "// the level's own\nring = Ring the bell\n\n# more\nturn = Turn it\n"},
                {"Own/French.txt", "ring = Sonnez\nturn = Tournez\n"},
                {"Again/English.txt", "menu play = Start\n"}, {"Twice/English.txt", "ring = Ring\nring = Ring it\n"},
                {"Bare/English.txt", "ring = Ring\njust words\n"}, {"Klingon/Klingon.txt", "ring = Ring\n"},
                {"Empty/notes.md", "nothing\n"}, {"Own.cs", "public class OwnNothing { }\n"}});
    struct Case
    {
        const char* texts;
        const char* expected; // part of the error; null: it builds
    };
    const Case cases[] = {
        {R"("Own")", nullptr},
        {R"(["Own"])", nullptr},
        {R"("Again")", "Again/English.txt:1: the key \"menu play\" is the language \"English\"'s already"},
        {R"("Twice")", "Twice/English.txt:2: the key \"ring\" is given twice"},
        {R"("Bare")", "Bare/English.txt:2: a text line is \"key = text\""},
        {R"("Klingon")", "Klingon/Klingon.txt: the build shares no language \"Klingon\" to add these texts to (its text "
                         "assets: English, French)"},
        {R"("Empty")", "holds no language file"},
        {R"("Nowhere")", "Nowhere\" does not exist"},
        {R"(3)", "\"texts\" must be a folder of language files or an array of folders"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.texts);
        const std::string description = m_Folder / "Own.json";
        WriteFiles({{"Own.json", std::string(R"({"assets": {"English": {"import": "English.txt"}, "French": {"import": "French.txt"}},
          "texts": )") + c.texts + R"(, "scripts": {"assembly": "OwnGame.dll", "sources": [")" + std::string(m_Folder / "Own.cs") +
                                     R"("], "references": ["WidgetKit.dll"]},
          "levels": [{"name": "Own", "objects": {
            "Strings": {"LocalizedStrings": {"languages": ["English", "French"], "startLanguage": "English"}},
            "Ring": {"LabelWidget": {"text": "ring"}, "LocalizedWidget": {}},
            "Play": {"LabelWidget": {"text": "menu play"}, "LocalizedWidget": {}}}}]})"}});
        CommandResult build = Build(description, Data());
        if (c.expected == nullptr)
        {
            ASSERT_EQ(0, build.status) << build.output;
            EXPECT_EQ(0, Count(build.output, "warning:")) << build.output;
            // The shared lines, then the own ones.
            const std::string english = ReadFile(Data() + "/sharedassets0.assets");
            EXPECT_NE(std::string::npos, english.find("menu play = Play\n// the level's own\nring = Ring the bell"));
            EXPECT_NE(std::string::npos, ReadFile(Data() + "/sharedassets0.assets").find("menu play = Jouer\nring = Sonnez"));
        }
        else
        {
            EXPECT_EQ(1, build.status) << build.output;
            EXPECT_EQ(1, Count(build.output, c.expected)) << build.output;
        }
        RunCommand("rm -rf " + Quoted(Data()));
    }
}

// A level list's scene that the build has no level of cannot be loaded
// when the player reaches it, and the list's end leads to the title scene
// "MainMenu": without it the game stops on black there. Each is a warning
// (the build goes on), the end's once whatever the number of lists.
TEST_F(OneCommandBuild, ScenesALevelListReachesThatTheBuildLacksAreWarnings)
{
    WriteFiles({{"Levels.cs", "using System.Collections.Generic;\nusing OrdelEngine;\n"
                              "[System.Serializable] public class SceneEntry { public string sceneName; }\n"
                              "public class LevelManager : MonoBehaviour { public List<SceneEntry> levels; }\n"}});
    struct Case
    {
        const char* levels;
        std::vector<std::string> warnings;
    };
    const std::string unbuilt = "object \"Levels\" (LevelManager): field \"levels\": the scene \"Cellar\" is none of the build's levels";
    const std::string end = ": the level list ends in the title scene \"MainMenu\" (the end panel's Continue after the last "
                            "level, or after a level not played from the saved game), which is none of the build's levels";
    const Case cases[] = {
        {R"({"name": "Texts", "objects": {"Levels": {"LevelManager": {"levels": [{"sceneName": "Texts"}, {"sceneName": "Cellar"}]}},
                                          "Again": {"LevelManager": {"levels": [{"sceneName": "Texts"}]}}}})",
         {unbuilt, end}},
        {R"({"name": "MainMenu", "objects": {"Levels": {"LevelManager": {"levels": [{"sceneName": "MainMenu"}]}}}})", {}},
        {R"({"name": "MainMenuLite", "objects": {"Levels": {"LevelManager": {"levels": [{"sceneName": "MainMenuLite"}]}}}})", {}},
        {R"({"name": "Texts", "objects": {"Levels": {"LevelManager": {"levels": []}}}})", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levels);
        ExpectWarnings("Levels", R"("levels": [)" + std::string(c.levels) + "]", c.warnings);
    }
}

// An item no touch can reach is dead without a word at run time: the build
// warns with the object and what it lacks. An item that takes its own
// touches needs a MessageList and a collider (on it or under it); a pick-up
// with a collider needs a view that lists it (or reaches all); a receiver
// needs a collider of its own and a view; inventory items and receivers
// need the level's inventory manager. Items with what they need say
// nothing, and a plain part (a graph's, perhaps never tapped) is not asked.
TEST_F(OneCommandBuild, ItemsNoTouchCanReachAreWarningsNamingWhatTheyLack)
{
    WriteFiles({{"Items.cs", "using System.Collections.Generic;\nusing OrdelEngine;\n"
                             "public class PuzzleItem : MonoBehaviour { }\n"
                             "public class Dial : PuzzleItem { public void OnTouchBegan(object touch) { } }\n"
                             "public class PuzzleItemExtra : PuzzleItem { }\n"
                             "public class InventoryReceiver : PuzzleItem { }\n"
                             "public class InventoryItem : MonoBehaviour { }\n"
                             "public class InventoryManager : MonoBehaviour { }\n"
                             "public class MessageList : MonoBehaviour { }\n"
                             "public class ViewPoint : MonoBehaviour { public List<Transform> items; public bool reachAll; }\n"}});
    struct Case
    {
        std::string objects;
        std::vector<std::string> warnings;
    };
    const std::string noList = "object \"Dial\" (Dial): no MessageList on its object: the touches that start on it never reach it";
    const std::string noCollider = "object \"Dial\" (Dial): no collider on its object or under it: no touch can start on it";
    const std::string unlisted = "object \"Key\" (PuzzleItemExtra): no view lists it in its \"items\" (nor reaches all): its taps never reach it";
    const std::string receiver = "object \"Box\" (InventoryReceiver): no collider on its object: nothing can be dropped on it";
    const std::string unlistedBox = "object \"Box\" (InventoryReceiver): no view lists it in its \"items\" (nor reaches all): its drops";
    const std::string inventory = "the level \"Items\" has no InventoryManager: its inventory items and receivers (\"Box\", \"Key\")";
    const std::string plain = R"("Lamp": {"BoxCollider": {}, "PuzzleItem": {}}, "Cue": {"PuzzleItem": {}}, )";
    const Case cases[] = {
        {plain + R"("Dial": {"Dial": {}}, "Box": {"InventoryReceiver": {}},
            "Key": {"BoxCollider": {}, "PuzzleItemExtra": {}, "InventoryItem": {}}, "Home": {"ViewPoint": {"items": ["Box"]}})",
         {noList, noCollider, receiver, unlisted, inventory}},
        {plain + R"("Dial": {"Dial": {}, "MessageList": {}, "children": {"Knob": {"SphereCollider": {}}}},
            "Box": {"BoxCollider": {}, "InventoryReceiver": {}}, "Key": {"BoxCollider": {}, "PuzzleItemExtra": {}, "InventoryItem": {}},
            "Home": {"ViewPoint": {"items": ["Key"]}}, "Inventory": {"InventoryManager": {}})",
         {unlistedBox}},
        {plain + R"("Box": {"BoxCollider": {}, "InventoryReceiver": {}}, "Key": {"BoxCollider": {}, "PuzzleItemExtra": {}},
            "All": {"ViewPoint": {"reachAll": true}}, "Inventory": {"InventoryManager": {}})",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.objects);
        ExpectWarnings("Items", R"("levels": [{"name": "Items", "objects": {)" + c.objects + "}}]", c.warnings);
    }
}

// An item's icon names a sprite of the atlas the interface draws with; one
// that no atlas of the level holds shows no picture, so the build says so
// (the file and line, the object, the field, the sprite, the atlases) and
// still builds. Sprites drawn from an ".icons" description count as the
// atlas's own; a reference written as a path ("icon": "./Icon") is no
// sprite's name, and a level without an atlas is not checked.
TEST_F(OneCommandBuild, SpritesNoAtlasOfTheLevelHoldsAreWarningsWithTheObjectAndField)
{
    std::string error;
    const std::string script = "using System.Collections.Generic;\nusing OrdelEngine;\n"
                               "[System.Serializable] public class Lens { public string icon; }\n"
                               "public class Item : MonoBehaviour { public string icon; public string slotIcon; public string examinedIcon; }\n"
                               "public class Goggles : MonoBehaviour { public string icon; public List<Lens> entries; }\n"
                               "public class Notice : MonoBehaviour { public SpriteWidget icon; }\n";
    const std::string icons = R"({"size": 8, "icons": {"Bell": [{"circle": [4, 4, 3], "fill": "#f2b34c"}],
                                                        "Coin": [{"circle": [4, 4, 3], "fill": "#d07a48"}]}})";
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "Item.cs", script.data(), script.size(), error)) << error;
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "Items.icons", icons.data(), icons.size(), error)) << error;
    const std::string atlas = R"({"icons": "Items.icons"})";
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "Hud.atlas", atlas.data(), atlas.size(), error)) << error;
    const std::string description = m_Folder / "Sprites.json";
    const std::string text = R"({"scripts": {"assembly": "SpritesGame.dll", "sources": [")" + std::string(m_Folder / "Item.cs") +
                             R"("], "references": ["WidgetKit.dll"]},
      "levels": [{"name": "Shell", "objects": {
        "Atlas": {"SpriteAtlas": {"import": "Hud.atlas"}},
        "Bell": {"Item": {"icon": "Bell", "slotIcon": "Bell", "examinedIcon": ""}},
        "Coin": {"Item": {"icon": "Coin", "slotIcon": "Key",
                          "examinedIcon": "Coins"}},
        "Goggles": {"Goggles": {"icon": "Bell", "entries": [{"icon": "Coin"}, {"icon": "Lens"}]}},
        "Notice": {"Notice": {"icon": "./Icon"}, "children": {"Icon": {"SpriteWidget": {"sourceAtlas": "Atlas"}}}}}},
        {"name": "Bare", "objects": {"Key": {"Item": {"icon": "Key"}}}}]})";
    ASSERT_TRUE(WriteFileReplacing(description, text.data(), text.size(), error)) << error;
    CommandResult build = Build(description, Data());
    ASSERT_EQ(0, build.status) << build.output;
    const std::string at = "warning: " + description + ":";
    for (const std::string& warning :
         {at + "5: object \"Coin\" (Item): field \"slotIcon\": the sprite \"Key\" is in no atlas of the level (\"Atlas\")",
          at + "6: object \"Coin\" (Item): field \"examinedIcon\": the sprite \"Coins\" is in no atlas of the level",
          at + "7: object \"Goggles\" (Goggles): field \"entries[1].icon\": the sprite \"Lens\" is in no atlas of the level"})
        EXPECT_EQ(1, Count(build.output, warning)) << warning << "\n" << build.output;
    EXPECT_EQ(3, Count(build.output, "warning: ")) << build.output;
}

struct RefusedBuild
{
    const char* members;  // the description's members before its level
    const char* options;  // the builder's options
    const char* expected; // part of the error
};

TEST_F(OneCommandBuild, RefusedScriptsAndRawFilesNameTheirPlaceAndWriteNothing)
{
    std::string error;
    ASSERT_TRUE(CreateDirectoryRecursive(Source() + "/More"));
    ASSERT_TRUE(WriteFileReplacing(Source() + "/More/notes.txt", "again", 5, error)) << error;
    // A file made by the build that the description's raw folder holds too.
    const std::string made = m_Folder / "Made";
    ASSERT_TRUE(CreateDirectoryRecursive(made));
    ASSERT_TRUE(WriteFileReplacing(made + "/notes.txt", "made", 4, error)) << error;
    const std::string madeRaw = "--raw " + Quoted(made) + " ";
    const RefusedBuild cases[] = {
        {R"("scripts": {"assembly": "Game.dll", "sources": ["Nowhere/*.cs"]})", "",
         "Refused.json:1: no source file matches \"Nowhere/*.cs\""},
        {R"("scripts": {"sources": ["Scripts/*.cs"]})", "", "\"scripts\" with sources needs the \"assembly\" they compile into"},
        {R"("scripts": {"assembly": "../Game.dll"})", "", "\"assembly\" must be the game assembly's file name"},
        {R"("scripts": {"references": ["Missing.dll"]})", "", "the assembly \"Missing.dll\" is not in the kit folder"},
        {R"("scripts": {"references": ["-unsafe"]})", "", "a reference is a kit assembly's file name"},
        {R"("scripts": {"compiler": "gcc"})", "", "unknown key \"compiler\" in \"scripts\""},
        {R"("scripts": {"references": []})", "--builtin /nonexistent/resources ",
         "the built-in resources file \"/nonexistent/resources\" does not exist"},
        {R"("scripts": {"references": []}, "assemblies": ["Game.dll"])", "", "\"assemblies\" is made from \"scripts\""},
        {R"("raw": "Nowhere")", "", "the raw folder \""},
        {R"("raw": ["Raw", "More"])", "", "the raw file \"notes.txt\" is in two raw folders"},
        {R"("raw": [3])", "", "\"raw\" must be a folder or an array of folders"},
        {R"("raw": "Raw")", "--raw /nonexistent/made ", "the raw folder \"/nonexistent/made\" (--raw) does not exist"},
        {R"("raw": "Raw")", madeRaw.c_str(), "the raw file \"notes.txt\" is in two raw folders"},
    };
    const std::string description = Source() + "/Refused.json";
    for (const RefusedBuild& c : cases)
    {
        SCOPED_TRACE(c.members);
        const std::string text = std::string("{") + c.members + R"(, "levels": [{"name": "A"}]})";
        ASSERT_TRUE(WriteFileReplacing(description, text.data(), text.size(), error)) << error;
        CommandResult build = Build(description, Data(), c.options);
        EXPECT_EQ(1, build.status) << build.output;
        EXPECT_NE(std::string::npos, build.output.find(c.expected)) << build.output;
        EXPECT_FALSE(IsDirectoryCreated(Data()));
    }
}
} // namespace
