// Shader assets, text assets, the shader name map, procedural material data
// and the parts of the runtime shader that need no graphics device.

#include "Tests/World/CoreWorld.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Shaders/ProceduralMaterial.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Shaders/TextAsset.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

::testing::Environment* const gWorld = AddClassWorld(ClassesOf<TextAsset, Shader, ScriptMapper, Ordel::Material>());

// The object gets a runtime instance ID but no owner: the caller hands it to DestroySingleObject
// itself.
template<class T>
T* MakeObject()
{
    return AllocateRuntimeInstanceID(NewObject<T>());
}

TEST(RenderQueueText, NamesWithOffsets)
{
    struct Case
    {
        const char* text;
        bool ok;
        int queue;
    };
    // The offset is added to the queue the name stands for: AlphaTest-50 gives 2450 - 50 = 2400.
    // Letter case is ignored and a blank may stand before the sign. A longer word that merely
    // starts with a queue name, a bare number and a sign without digits are refused.
    const Case cases[] = {
        { "Geometry", true, 2000 },
        { "Transparent+1", true, 3001 },
        { "AlphaTest-50", true, 2400 },
        { "geometry +5", true, 2005 },
        { "BACKGROUND", true, 1000 },
        { "overlay", true, 4000 },
        { "Overlayish", false, 0 },
        { "2000", false, 0 },
        { "Transparent+", false, 0 },
        { "", false, 0 },
    };
    for (const Case& c : cases)
    {
        // -7 is no queue in the table, so finding it again after a refused text proves that the
        // output was left alone.
        int queue = -7;
        EXPECT_EQ(c.ok, ShaderLang::ParseRenderQueueText(c.text, queue)) << c.text;
        EXPECT_EQ(c.ok ? c.queue : -7, queue) << c.text;
    }
}

TEST(KeywordVariantChoice, ScoresHitsAgainstMisses)
{
    const std::uint64_t A = 1u << 0, B = 1u << 1;
    struct Case
    {
        std::vector<std::uint64_t> masks;
        std::uint64_t enabled;
        int expected;
    };
    const Case cases[] = {
        { { 0, A }, A, 1 },          // {A} scores 1
        { { 0, A }, 0, 0 },          // {} scores 0, {A} -16
        { { A, A }, A, 0 },          // equal scores: the earlier one
        { { A, A | B }, A, 0 },      // 1 against 1 - 16
        { { A, A | B }, A | B, 1 },  // 1 against 2
        { {}, A, -1 },
    };
    // data() of an empty vector may be null, so the last case also requires the answer -1 to come
    // from the count, before a mask is read.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ShaderLang::SelectBestKeywordVariant(c.masks.data(), (int)c.masks.size(), c.enabled));
}

TEST(TextAsset, SetTextDropsHighBytesOnlyFromInvalidUTF8)
{
    TextAsset* asset = MakeObject<TextAsset>();
    // The high bytes are appended as single chars because a hex escape in the literal would
    // swallow the following c as one more digit.
    const std::string invalid = std::string("ab") + char(0xFF) + "c" + char(0x80) + "~";
    EXPECT_TRUE(asset->SetText(invalid));
    EXPECT_EQ("abc~", asset->GetText());

    // With true as the second argument the text is stored byte for byte, where SetText has just
    // dropped 0xFF and 0x80 from the same input.
    EXPECT_TRUE(asset->AssignText(invalid, true));
    EXPECT_EQ(invalid, asset->GetText());

    // Two two-byte sequences. Their bytes are all above 0x7F, yet they stay because the text as a
    // whole is valid.
    const std::string valid = "gr\xC3\xBC\xC3\x9F";
    asset->SetText(valid);
    EXPECT_EQ(valid, asset->GetText());
    EXPECT_EQ("", asset->GetDeclaredName());

    TextAsset* copy = MakeObject<TextAsset>();
    asset->SetPathName("Assets/a.txt");
    CopySerialized(*asset, *copy);
    EXPECT_EQ(valid, copy->GetText());
    EXPECT_EQ("Assets/a.txt", copy->GetPathName());
    DestroySingleObject(copy);
    DestroySingleObject(asset);
}

TEST(UTF8Check, RejectsMalformedSequences)
{
    EXPECT_TRUE(IsValidUTF8(""));
    EXPECT_TRUE(IsValidUTF8("\xE2\x82\xAC"));
    EXPECT_FALSE(IsValidUTF8("\xE2\x82"));     // cut short
    // C0 AF spells the slash, U+002F, in two bytes where one is enough; ED A0 80 below would
    // decode to U+D800, half of a surrogate pair.
    EXPECT_FALSE(IsValidUTF8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsValidUTF8("\xED\xA0\x80")); // surrogate
}

class ShaderNameMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Mapper = MakeObject<ScriptMapper>();
        SetGlobalManager(ManagerContext::kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        // Destroying a shader takes it out of the name map, so the shaders go while the mapper is
        // still registered and alive.
        for (Shader* s : m_Shaders)
            DestroySingleObject(s);
        SetGlobalManager(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
    }
    Shader* Add(const char* name, int hideFlags = 0)
    {
        Shader* shader = MakeObject<Shader>();
        // The flags are set before the shader enters the map, so they are in place when the map
        // has to choose between shaders of one name.
        shader->SetHideFlags(hideFlags);
        m_Mapper->AddShader(shader, name);
        m_Shaders.push_back(shader);
        return shader;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
};

TEST_F(ShaderNameMap, FormerNamesAndExactMatches)
{
    Shader* specular = Add("Specular");
    Shader* diffuse = Add("Diffuse");
    // A leading blank in the name also admits former names: Glossy leads to Specular with the
    // blank and to nothing without it. A current name is found either way, as " Diffuse" shows.
    EXPECT_EQ(specular, m_Mapper->FindShader(" Glossy"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("Glossy"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("diffuse"));
    EXPECT_EQ(diffuse, m_Mapper->FindShader(" Diffuse"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader(" Decal"));
}

TEST_F(ShaderNameMap, VisibleShaderWinsOverHiddenOne)
{
    Shader* visible = Add("Diffuse");
    Add("Diffuse", kHideAndDontSave);
    EXPECT_EQ(visible, m_Mapper->FindShader("Diffuse"));
    Shader* hiddenOnly = Add("Hidden", kHideAndDontSave);
    Add("Hidden", kHideAndDontSave);
    // With two hidden shaders of one name, the one added first is found.
    EXPECT_EQ(hiddenOnly, m_Mapper->FindShader("Hidden"));
}

TEST_F(ShaderNameMap, RuntimeShaderLeavesTheMapWhenDestroyed)
{
    Shader* shader = Add("Temp");
    // The test destroys the shader itself, so the fixture's list must forget it or TearDown would
    // destroy it again.
    m_Shaders.clear();
    DestroySingleObject(shader);
    EXPECT_EQ(nullptr, m_Mapper->FindShader("Temp"));
    EXPECT_TRUE(m_Mapper->GetShaders().GetObjectToName().empty());
}

TEST_F(ShaderNameMap, SerializedCopyRebuildsTheNameIndex)
{
    Shader* shader = Add("Copied");
    ScriptMapper* copy = MakeObject<ScriptMapper>();
    CopySerialized(*m_Mapper, *copy);
    EXPECT_EQ(shader, copy->FindShader("Copied"));
    DestroySingleObject(copy);
}

TEST(ProceduralMaterialData, CloneFlagsAndStoredInputFlags)
{
    Ordel::ProceduralMaterial* source = CreateObjectFromCode<Ordel::ProceduralMaterial>();
    source->m_AnimationUpdateRate = 7;
    source->m_Width = 10;
    for (unsigned flags : { 0xFFu, 0u })
    {
        source->m_Flags = flags;
        Ordel::ProceduralMaterial* copy = source->Clone();
        // Bits 0x22 are cleared and bits 0x88 set, the rest are kept: 0xFF becomes 0xDD and 0
        // becomes 0x88. The update rate of a clone is 42 whatever the source holds, while the
        // width is copied.
        EXPECT_EQ(flags == 0xFF ? 0xDDu : 0x88u, copy->m_Flags);
        EXPECT_EQ(42, copy->m_AnimationUpdateRate);
        EXPECT_EQ(10, copy->m_Width);
        DestroySingleObject(copy);
    }

    for (unsigned stored : { 4u, 0x0Cu, 1u })
    {
        Ordel::SubstanceInput input;
        input.flags = stored;
        input.name = "seed";
        input.alteredTexturesUID = { 3, 1 };
        source->m_Inputs.assign(1, input);
        Ordel::ProceduralMaterial* copy = CreateObjectFromCode<Ordel::ProceduralMaterial>();
        CopySerialized(*source, *copy);
        ASSERT_EQ(1u, copy->m_Inputs.size());
        // Going through serialization clears bit 4 and sets bit 8 of the input flags: 4 and 0x0C
        // both come out as 8, and 1 comes out as 9.
        EXPECT_EQ((stored & ~4u) | 8u, copy->m_Inputs[0].flags);
        EXPECT_EQ("seed", copy->m_Inputs[0].name);
        EXPECT_EQ(2u, copy->m_Inputs[0].alteredTexturesUID.size());
        DestroySingleObject(copy);
    }
    DestroySingleObject(source);
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(185)) << "class 185 is not registered";
}

TEST(ShaderClassStartup, InternsTheTerrainPropertyNamesInOrder)
{
    // Interning a known name returns its existing ID, so the distances show the order in which
    // class start-up entered the names. A name inserted among them would shift all later ones and
    // fail here.
    const int first = FastPropertyName::InternName("_MainTex");
    EXPECT_EQ(first + 1, FastPropertyName::InternName("_Cutoff"));
    EXPECT_EQ(first + 8, FastPropertyName::InternName("_Control"));
    EXPECT_EQ(first + 17, FastPropertyName::InternName("_TerrainTreeLightColors3"));
}

TEST(ShaderWithoutDevice, ParsesNothingAndNeverCrashes)
{
    Shader* shader = MakeObject<Shader>();
    ::testing::internal::CaptureStdout();
    // The text itself is well formed; it is refused because there is no device to build passes
    // for. The message goes to standard output, hence the capture.
    EXPECT_FALSE(shader->SetText("Shader \"A\" { SubShader { Pass { } } }"));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Unsupported: ")) << out;
    EXPECT_EQ(nullptr, shader->ApplyPass(0, 0, nullptr));
    DestroySingleObject(shader);
}

} // namespace
