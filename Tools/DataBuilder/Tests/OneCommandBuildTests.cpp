// Builds in one command, as a user runs them: the builder compiles a
// description's script sources with mcs, lays out the data folder's Managed
// folder (the engine assembly, the kits, the game's assembly) and the
// built-in resources, copies its raw files, and the player plays the result;
// scripts that do not compile fail the build with the compiler's messages
// and leave the data folder as it was.

#include "External/videokit/Tests/TheoraTestMovie.h"
#include "Runtime/Utilities/File.h"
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

// A text key a language lacks shows as it is in that language: the build
// says so (the file and line, the object, the field, the key, the languages
// that lack it) and still builds. Keys are a localised label's, a caption
// (of a component or of its entries) and hints; a label of a key every
// language holds, and one without a key (its text comes at run time), say
// nothing. A level list's scene that the build has no level of is said too.
TEST_F(OneCommandBuild, TextKeysALanguageLacksAndUnbuiltScenesAreWarningsWithTheObjectAndField)
{
    std::string error;
    const std::string english = "// texts\nmenu play = Play\nempty = \nfound key = You found a key\nhint lamp = The lamp\n";
    const std::string french = "menu play = Jouer\nfound key = Une cle\n";
    const std::string script = "using System.Collections.Generic;\nusing OrdelEngine;\n"
                               "[System.Serializable] public class NoticeEntry { public string caption; }\n"
                               "[System.Serializable] public class SceneEntry { public string sceneName; }\n"
                               "public class Notice : MonoBehaviour { public string caption; public List<string> hints;"
                               " public List<NoticeEntry> entries; }\n"
                               "public class LevelManager : MonoBehaviour { public List<SceneEntry> levels; }\n";
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "English.txt", english.data(), english.size(), error)) << error;
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "French.txt", french.data(), french.size(), error)) << error;
    ASSERT_TRUE(WriteFileReplacing(m_Folder / "Notice.cs", script.data(), script.size(), error)) << error;
    const std::string description = m_Folder / "Texts.json";
    const std::string text = R"({"scripts": {"assembly": "TextsGame.dll", "sources": [")" + std::string(m_Folder / "Notice.cs") +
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
        "Levels": {"LevelManager": {"levels": [{"sceneName": "Texts"}, {"sceneName": "Cellar"}]}}}}]})";
    ASSERT_TRUE(WriteFileReplacing(description, text.data(), text.size(), error)) << error;
    CommandResult build = Build(description, Data());
    ASSERT_EQ(0, build.status) << build.output;
    const std::string at = "warning: " + description + ":";
    for (const std::string& warning :
         {at + "7: object \"Menu/Typo\" (LocalizedWidget): the text key \"menu plya\" is in none of the languages' texts "
               "(English, French)",
          at + "8: object \"Menu/Keyed\" (LocalizedWidget): the text key \"empty\" is in none of the languages' texts",
          at + "10: object \"Key\" (Notice): field \"hints\": the text key \"hint lamp\" is in no text of French (of English, "
               "French)",
          at + "10: object \"Key\" (Notice): field \"entries[1].caption\": the text key \"found the key\" is in none",
          at + "12: object \"Levels\" (LevelManager): field \"levels\": the scene \"Cellar\" is none of the build's levels"})
        EXPECT_EQ(1, Count(build.output, warning)) << warning << "\n" << build.output;
    EXPECT_EQ(5, Count(build.output, "warning: ")) << build.output;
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
