// Script behaviours' own fields, learnt from the compiled assemblies through
// the embedded runtime: the orrery level (hundreds of objects from templates,
// three scripts, every field kind) built by the tool and played by the
// player, whose scripts read every value back; script values the builder
// refuses; one type tree per script in the file; given elements of script
// records start from what a new element of their class writes.

#include "Tools/DataBuilder/ScriptLayouts.h"
#include "Tools/DataBuilder/Tests/OrreryLevel.h"
#include "Tools/DataBuilder/Tests/SceneTestSupport.h"

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace
{
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// A source folder with the orrery's media, and the data folder prepared as
// the player's is before the builder runs: the assemblies and the built-in
// resources.
void PrepareOrrery(const SceneSource& source, int systems)
{
    for (const char* file : {"OrdelEngine.dll", "BuilderTestScripts.dll"})
    {
        std::string bytes;
        ASSERT_TRUE(ReadStringFromFile(&bytes, AppendPathName(BUILDER_TEST_DATA "/Managed", file))) << file;
        source.Write(std::string("Data/Managed/") + file, bytes);
    }
    std::string resources;
    ASSERT_TRUE(ReadStringFromFile(&resources, ORDEL_DEFAULT_RESOURCES_FILE));
    source.Write("Data/ordel default resources", resources);
    Image pebbles(4, 4, kTexFormatRGBA32);
    std::memset(pebbles.GetImageData(), 128, 64);
    std::string png;
    ASSERT_TRUE(EncodeImagePNGToString(pebbles, png));
    source.Write("pebbles.png", png);
    source.Write("Build.json", OrreryLevel::Build());
    source.Write("Orrery.json", OrreryLevel::Level(systems));
}

TEST(OrreryLevel, BuiltByTheToolAndPlayedEveryScriptReadsItsValuesBack)
{
    const int kSystems = 18;
    SceneSource source;
    ASSERT_NO_FATAL_FAILURE(PrepareOrrery(source, kSystems));
    ASSERT_GE(OrreryLevel::ObjectCount(kSystems), 300);
    CommandResult run =
        RunCommand(std::string(ORDEL_DATABUILDER) + " " + Quoted(source.Path("Build.json")) + " " + Quoted(source.Data()));
    ASSERT_EQ(0, run.status) << run.output;

    run = RunCommand("ORDEL_USER_FOLDER=" + Quoted(source.Path("User")) + " " + ORDEL_PLAYER + " " + Quoted(source.Data()) +
                     " --headless --frames 2");
    ASSERT_EQ(0, run.status) << run.output;
    const std::string& output = run.output;
    const std::string census =
        "FieldCheck: " + std::to_string(OrreryLevel::BehaviourCount(kSystems)) + " behaviours read back, 0 failed";
    EXPECT_NE(std::string::npos, output.find(census)) << output;
    EXPECT_EQ(std::string::npos, output.find("FieldCheck failed")) << output;
    EXPECT_EQ(std::string::npos, output.find("different serialization layout")) << output;
}

class ScriptFieldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterBuilderClasses();
        DataBuilder::InstallRuntimeScriptClasses();
    }

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(PrepareOrrery(m_Source, 1)); }

    bool BuildLevel(const std::string& level, std::string& error, std::vector<std::string>* warnings = nullptr)
    {
        m_Source.Write("Orrery.json", level);
        return m_Source.Build(OrreryLevel::Build(), error, true, warnings);
    }

    // The bytes of the level's behaviours, built from a Panel's fields.
    std::vector<UInt8> PanelBytes(const std::string& fields, std::vector<std::string>* warnings = nullptr)
    {
        std::string error;
        EXPECT_TRUE(BuildLevel(R"({"objects": {"Probe": {"Panel": )" + fields + "}}}", error, warnings)) << error;
        SerializedFile file;
        EXPECT_TRUE(file.InitializeRead(AppendPathName(m_Source.Data(), "mainData")));
        std::vector<UInt8> bytes;
        for (const auto& object : file.GetObjects())
            if (file.GetClassID(object.first) == ClassID(MonoBehaviour))
            {
                std::vector<UInt8> data = file.GetObjectData(object.first);
                bytes.insert(bytes.end(), data.begin(), data.end());
            }
        EXPECT_FALSE(bytes.empty());
        return bytes;
    }

    SceneSource m_Source;
};

TEST_F(ScriptFieldTest, EachScriptKeepsItsTypeTreeInTheFile)
{
    std::string error;
    ASSERT_TRUE(BuildLevel(OrreryLevel::Level(1), error)) << error;
    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(AppendPathName(m_Source.Data(), "mainData")));
    // The three scripts and the census: four layouts, each with its own fields.
    std::set<std::string> scripts;
    int layouts = 0;
    for (int typeID = -1; const TypeTree* tree = file.GetStoredTypeTree(typeID); --typeID, ++layouts)
    {
        EXPECT_EQ("MonoBehaviour", tree->m_Type);
        for (const char* field : {"speed", "codes", "target"})
            if (tree->FindDirectChild(field) != nullptr)
                scripts.insert(field);
    }
    EXPECT_EQ(4, layouts);
    EXPECT_EQ((std::set<std::string>{"speed", "codes", "target"}), scripts);
}

struct RefusedScriptValue
{
    const char* object;   // the fields of an object of the level
    const char* expected; // the end of the error
};

TEST_F(ScriptFieldTest, RefusedScriptValuesNameTheirPlace)
{
    const RefusedScriptValue cases[] = {
        {R"({"Orbiter": {"spede": 1}})", "object \"Probe\" (Orbiter): field \"spede\": \"Orbiter\" has no such field"},
        {R"({"Orbiter": {"speed": "fast"}})", "field \"speed\": expected a number, not the string \"fast\""},
        {R"({"Orbiter": {"mode": "Warp"}})", "field \"mode\": \"Warp\" is not one of the enumeration's values (Fast, Idle, Slow)"},
        {R"({"Inventory": {"main": {"mode": "Warp"}}})", "field \"main.mode\": \"Warp\" is not one of the enumeration's values"},
        {R"({"Inventory": {"slots": [{"count": "two"}]}})", "field \"slots[0].count\": expected an integer"},
        {R"({"Linker": {"partner": "../Nobody"}})", "field \"partner\": no game object is at \"../Nobody\""},
        {R"({"Linker": {"partner": "."}})", "field \"partner\": the game object \"Probe\" has no Orbiter"},
        {R"({"Linker": {"look": "Pebbles"}})", "field \"look\": the asset \"Pebbles\" is a Texture2D, not a Material"},
        {R"({"Nonesuch": {}})", "object \"Probe\": unknown class \"Nonesuch\""},
    };
    for (const RefusedScriptValue& c : cases)
    {
        SCOPED_TRACE(c.object);
        std::string error;
        EXPECT_FALSE(BuildLevel(std::string("{\"objects\": {\"Probe\": ") + c.object + "}}", error));
        EXPECT_NE(std::string::npos, error.find(m_Source.Path("Orrery.json") + ":1: ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
}

struct ElementDefaultsCase
{
    const char* given;    // a Panel's fields, leaving some out
    const char* restated; // the same with every field of its elements given
};

TEST_F(ScriptFieldTest, GivenElementsTakeTheirClassInitialisersForFieldsLeftOut)
{
    const ElementDefaultsCase cases[] = {
        {R"({"settings": [{}]})",
         R"({"settings": [{"included": true, "level": 7, "label": "unnamed", "mode": "Fast", "best": {"weight": 3, "name": "part"},
             "parts": [{"weight": 3, "name": "part"}]}]})"},
        {R"({"settings": [{"included": false, "level": 0, "label": "", "mode": "Idle"}, {"level": 2}]})",
         R"({"settings": [{"included": false, "level": 0, "label": "", "mode": "Idle", "best": {"weight": 3, "name": "part"},
             "parts": [{"weight": 3, "name": "part"}]},
             {"included": true, "level": 2, "label": "unnamed", "mode": "Fast", "best": {"weight": 3, "name": "part"},
             "parts": [{"weight": 3, "name": "part"}]}]})"},
        // Elements of an element's own list, and of a list field.
        {R"({"settings": [{"best": {"name": "b"}, "parts": [{"name": "p"}, {"weight": 0}, {}]}]})",
         R"({"settings": [{"included": true, "level": 7, "label": "unnamed", "mode": "Fast", "best": {"weight": 3, "name": "b"},
             "parts": [{"weight": 3, "name": "p"}, {"weight": 0, "name": "part"}, {"weight": 3, "name": "part"}]}]})"},
        {R"({"more": [{"label": "m", "parts": []}]})",
         R"({"more": [{"included": true, "level": 7, "label": "m", "mode": "Fast", "best": {"weight": 3, "name": "part"}, "parts": []}]})"},
        // A record field given in part, outside any list: the same rule.
        {R"({"single": {"level": 1, "parts": [{"weight": 9}]}})",
         R"({"single": {"included": true, "level": 1, "label": "unnamed", "mode": "Fast", "best": {"weight": 3, "name": "part"},
             "parts": [{"weight": 9, "name": "part"}]}})"},
    };
    for (const ElementDefaultsCase& c : cases)
    {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(PanelBytes(c.restated), PanelBytes(c.given));
    }
}

TEST_F(ScriptFieldTest, ElementsOfAClassWithoutItsOwnDefaultsAreZeroWithAWarningOrRefused)
{
    // No parameterless constructor: zeros, and one warning for the class.
    std::vector<std::string> warnings;
    EXPECT_EQ(PanelBytes(R"({"fixeds": [{"size": 0}, {"size": 0}]})"), PanelBytes(R"({"fixeds": [{}, {}]})", &warnings));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find(m_Source.Path("Orrery.json") + ":1: object \"Probe\" (Panel): field \"fixeds\": "
                                                  "the class \"Fixed\" has no parameterless constructor"))
        << warnings[0];

    // A constructor that throws: the build stops, naming the class and the exception.
    std::string error;
    EXPECT_FALSE(BuildLevel(R"({"objects": {"Probe": {"Panel": {"fragiles": [{"strength": 1}]}}}})", error));
    EXPECT_NE(std::string::npos, error.find("field \"fragiles\": a new \"Fragile\" cannot be made")) << error;
    EXPECT_NE(std::string::npos, error.find("InvalidOperationException: cracked")) << error;
}
} // namespace
