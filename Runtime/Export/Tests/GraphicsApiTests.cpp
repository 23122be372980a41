// The rendering API driven from scripts: materials and shaders, a renderer's
// materials, 2D textures and render textures, meshes and mesh filters, on an
// off-screen OpenGL ES 2.0 device (shaders are parsed for a device).

#include "Runtime/Export/ScriptGraphics.h"
#include "Runtime/Export/ExportRegistry.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TextAsset.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Runs script-side cases by method name and checks each from both ends: the text or object the
// case returns, and the state of the native object and the log. Two global test environments bring
// up the device and the scripting world before the tests run. A test calls RunCase to get a
// managed object (its twin), reaches the engine object behind it with NativeOf, and passes the
// twin to further cases through RunText. Where messages matter, a LogCapture is created before the
// call. The managers, the script mapper and the active render texture outlive a single test, so a
// test that changes them has to put them back.
const std::string kDataFolder = GRAPHICS_API_TEST_DATA;

// Handed to the scripting world below as its set-up step; the render buffer manager started here
// is paired with CleanupRenderBufferManager, which is registered there as well.
void MakeGraphicsApiManagers(MonoManager&)
{
    MakeGlobalManager<QualitySettings>(ManagerContext::kQualitySettings);
    MakeGlobalManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    MakeGlobalManager<ScriptMapper>(ManagerContext::kScriptMapper);
    InitializeRenderBufferManager();
}

// Shaders are parsed for a device: the device comes first and goes last.
::testing::Environment* const gDevice = AddGfxDeviceWorld(GLContext::kGLES2);
::testing::Environment* const gWorld = AddScriptingWorld(
    {{kDataFolder, false, false},
     ClassesOf<MonoManager, QualitySettings, PlayerSettings, TextAsset, Shader, ScriptMapper, Ordel::Material, Texture2D,
               RenderTexture, Mesh, MeshFilter, MeshRenderer>(),
     &RegisterExportInternalCalls,
     {"OrdelEngine.dll", "Unused.dll", "GraphicsApiTestScripts.dll"},
     &MakeGraphicsApiManagers,
     &CleanupRenderBufferManager});

// Arguments follow Mono's invoke convention: an object is passed as its own pointer, a value type
// as the address of the value. {twin, &bits} therefore passes a texture and an int, and bits must
// stay alive until the call returns.
MonoObject* RunCase(const char* name, std::initializer_list<void*> arguments = {})
{
    // An initializer list gives read-only access to its elements, while the call takes a mutable
    // array, hence the copy.
    std::vector<void*> list(arguments);
    return RunTestCase(TestGameClass("GfxCases"), name, list.data(), int(arguments.size()));
}

// The result is cast without a check, so the named case must return a string. Where a case reports
// an exception, the text is the type, a bar and the message; a bar with nothing after it means an
// empty message.
std::string RunText(const char* name, std::initializer_list<void*> arguments = {})
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(name, arguments)));
}

// T cannot be deduced from the argument, so the caller has to name it.
template<class T>
T* NativeOf(MonoObject* twin)
{
    return ScriptingObjectToObject<T>(twin);
}

// Joins the messages in the order they were logged, with a newline after the last one too. No
// messages give an empty string, so comparing the whole text also catches an additional or missing
// message.
std::string Messages(const LogCapture& log)
{
    std::string text;
    for (const LogEntry& entry : log.Entries())
        text += entry.message + "\n";
    return text;
}

// An inactive game object with a mesh filter and a mesh renderer.
struct MeshObject
{
    // These pointers are plain and are not cleared when a test destroys a component itself; after
    // that, only the game object's component list tells what is still alive.
    Ordel::GameObject* gameObject;
    MeshFilter* filter;
    MeshRenderer* renderer;

    MeshObject()
    {
        gameObject = CreateObjectFromCode<Ordel::GameObject>();
        gameObject->SetName("Holder");
        filter = Add<MeshFilter>();
        renderer = Add<MeshRenderer>();
    }

    // Works from the component list, not from the filter and renderer fields, so components a test
    // has already detached and destroyed are not destroyed twice. With two components it removes
    // index 1, then index 0, and nothing has to shift.
    ~MeshObject()
    {
        while (gameObject->GetComponentCount() > 0)
        {
            // The pointer is fetched before the slot is removed, since the list no longer leads to
            // the component afterwards.
            Ordel::Component* component = gameObject->GetComponentPtrAtIndex(gameObject->GetComponentCount() - 1);
            gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
            if (component != nullptr)
                DestroySingleObject(component);
        }
        DestroySingleObject(gameObject);
    }

    // The order matters: the component gets its instance ID and is reset before it is attached,
    // and PostLoad comes last so that it runs on a component that already has its game object.
    template<class T>
    T* Add()
    {
        T* component = AllocateRuntimeInstanceID(NewObject<T>());
        component->Reset();
        gameObject->AddComponentInternal(component);
        component->PostLoad(kPostLoadCreated);
        return component;
    }
};
} // namespace

// ---------------------------------------------------------------------------
// Materials and shaders

TEST(ScriptMaterial, PropertiesRoundTripByName)
{
    MonoObject* material = RunCase("MakeMaterial");
    ASSERT_NE(nullptr, material);
    Ordel::Material* native = NativeOf<Ordel::Material>(material);
    ASSERT_NE(nullptr, native);
    // An object created at run time, not loaded from a file, is expected to have a negative
    // instance ID.
    EXPECT_LT(native->GetInstanceID(), 0);
    // The mapping must hold in both directions: the native material leads back to the very same
    // managed object, not to a second wrapper.
    EXPECT_EQ(material, ObjectToScriptingObject(native));
    EXPECT_STREQ("Tests/Colored", native->GetShader()->GetName());

    // Colours come back as set (gamma space); a vector is kept as a colour;
    // a name nothing set reads as clear.
    EXPECT_EQ("0.25 0.5 0.75 1 | 1 2 3 4 | 5 6 7 8 | 0 0 0 0 | true false | true true",
              RunText("MaterialProperties", {material}));
}

TEST(ScriptMaterial, CopiesAndShaderConstructors)
{
    MonoObject* material = RunCase("MakeMaterial");
    EXPECT_EQ("0 1 0 1 | true true", RunText("CopiedMaterialKeepsValues", {material}));
    // Two results joined by " | ", each an exception type with an empty message.
    EXPECT_EQ("System.NullReferenceException| | System.NullReferenceException|", RunText("NullShaderOrMaterial"));
}

TEST(ScriptMaterial, ShaderFindByName)
{
    MonoObject* material = RunCase("MakeMaterial");
    Shader* shader = NativeOf<Ordel::Material>(material)->GetShader();
    // The mapper is told of the shader by hand so that the lookup by name has something to find.
    ScriptMapperInstance()->AddShader(shader, "Tests/Colored");
    EXPECT_EQ("true true true", RunText("FindShaders", {material}));
    // The mapper is shared by the whole program, so the entry is taken out again. The check above
    // is an EXPECT, which does not leave the test on failure, so this line is still reached.
    ScriptMapperInstance()->RemoveShader(shader);
}

TEST(ScriptMaterial, SetPassOutsideThePassesLogsAndFails)
{
    MonoObject* material = RunCase("MakeMaterial");
    // The count is read from the material, so the test does not depend on how many passes the
    // shader has. The two refused indices sit just outside the valid range: with 2 passes, 0 and 1
    // are valid and -1 and 2 are refused.
    const int passes = NativeOf<Ordel::Material>(material)->GetPassCount();
    LogCapture log;
    EXPECT_EQ("false false", RunText("SetPassOutOfRange", {material}));
    const std::string expected = Format("Trying to access pass -1, but material 'Tests/Colored' subshader (0) has only %d valid passes.\n"
                                        "Trying to access pass %d, but material 'Tests/Colored' subshader (0) has only %d valid passes.\n",
                                        passes, passes, passes);
    EXPECT_EQ(expected, Messages(log));
}

// ---------------------------------------------------------------------------
// Renderers

TEST(ScriptRenderer, MaterialMakesOneCopySharedMaterialNone)
{
    MeshObject holder;
    MonoObject* material = RunCase("MakeMaterial");
    Ordel::Material* source = NativeOf<Ordel::Material>(material);
    // The slot has to exist before a material can be put into it.
    holder.renderer->SetMaterialCount(1);
    holder.renderer->SetMaterialAt(0, PPtr<Ordel::Material>(source));
    MonoObject* renderer = ObjectToScriptingObject(holder.renderer);
    ASSERT_NE(nullptr, renderer);

    EXPECT_EQ("false true true", RunText("InstanceOnFirstAccess", {renderer}));
    // After the script's access, slot 0 no longer holds the source material but the renderer's own
    // copy.
    Ordel::Material* copy = holder.renderer->GetMaterial(0).Resolve();
    ASSERT_NE(source, copy);
    EXPECT_STREQ("Tests/Colored (Instance)", copy->GetName());
    // The copy records its owner by instance ID, which ties it to this one renderer.
    EXPECT_EQ(holder.renderer->GetInstanceID(), copy->GetOwnerRenderer());
    // The copy replaced the material in its slot; it was not appended.
    EXPECT_EQ(1, holder.renderer->GetMaterialCount());
}

TEST(ScriptRenderer, MaterialListsAndTheNullArray)
{
    MeshObject holder;
    MonoObject* material = RunCase("MakeMaterial");
    MonoObject* renderer = ObjectToScriptingObject(holder.renderer);
    // The last group is an exception with its text: a null array raises a null reference that
    // carries a message, unlike a call through a destroyed object, where the message is empty.
    EXPECT_EQ("3 true true | 3 true | 0 true | System.NullReferenceException|material array is null",
              RunText("MaterialLists", {renderer, material}));
    EXPECT_EQ("false true", RunText("RendererEnabled", {renderer}));
}

// ---------------------------------------------------------------------------
// Textures

TEST(ScriptTexture, SetPixelApplyKeepsThePixel)
{
    MonoObject* twin = RunCase("PaintedTexture");
    Texture2D* texture = NativeOf<Texture2D>(twin);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(kTexFormatARGB32, texture->GetTextureFormat());
    EXPECT_TRUE(texture->HasMipMap());
    EXPECT_TRUE(texture->GetIsReadable());
    // ARGB32: alpha, red, green, blue bytes; row 2, column 1 of a 4-wide image.
    const uint8_t* pixel = texture->GetRawImageData(0) + (2 * 4 + 1) * 4;
    // The pixel starts at byte (2 * 4 + 1) * 4 = 36, with four bytes to a pixel.
    EXPECT_EQ(255, pixel[0]);
    EXPECT_EQ(255, pixel[1]);
    EXPECT_EQ(0, pixel[2]);
    // One half on the byte scale is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(128, pixel[3], 1);
    // Reading the size works; the rest of the text is the exception raised by trying to change it.
    EXPECT_EQ("4x4 System.Exception|Texture size can only be changed on a render texture.", RunText("TextureSize", {twin}));
}

TEST(ScriptTexture, UnreadableTextureRefusesPixels)
{
    MonoObject* twin = RunCase("PaintedTexture");
    // The name is set on the native side because the expected message quotes it.
    NativeOf<Texture2D>(twin)->SetName("Painted");
    EXPECT_EQ("OrdelEngine.OrdelException|Texture 'Painted' is not readable, the texture memory can not be accessed from scripts. "
              "You can make the texture readable in the Texture Import Settings.",
              RunText("UnreadableAfterApply", {twin}));
}

TEST(ScriptTexture, OutOfRangeSizesRaiseAfterTheEngineLogs)
{
    LogCapture log;
    const std::string refused = "OrdelEngine.OrdelException|Failed to create texture because of invalid parameters.";
    // Both attempts must raise the exception, and each must also leave one engine message, checked
    // below.
    EXPECT_EQ(refused + " | " + refused, RunText("BadTextureSizes"));
    EXPECT_EQ("Texture has out of range widht / height\nTexture has out of range widht / height\n", Messages(log));
}

TEST(ScriptRenderTexture, TemporariesComeBackFromThePool)
{
    EXPECT_EQ("true true 256x256", RunText("Temporaries"));
}

TEST(ScriptRenderTexture, ConstructedTextureIsResizableAndNoTemporary)
{
    LogCapture log;
    EXPECT_EQ("64x32 128", RunText("ConstructedRenderTexture"));
    // Handing a constructed texture back as a temporary is refused with a log message; the
    // returned text shows no exception.
    EXPECT_EQ("Attempting to release RenderTexture that were not gotten as a temp buffer\n", Messages(log));
}

TEST(ScriptRenderTexture, DepthBitsBecomeDepthFormats)
{
    MonoObject* twin = RunCase("DepthRequests");
    RenderTexture* texture = NativeOf<RenderTexture>(twin);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2, texture->GetDepthFormat());
    EXPECT_FALSE(texture->GetSRGBReadWrite()); // gamma colour space
    // Pairs of requested bits and resulting format: zero or less gives 0, 1 to 16 gives 1, above
    // 16 gives 2. The pairs 16 and 17 pin the boundary, and -5 shows that a negative request
    // counts as no depth.
    const std::pair<int, int> cases[] = {{16, 1}, {1, 1}, {17, 2}, {0, 0}, {-5, 0}, {24, 2}};
    for (const std::pair<int, int>& c : cases)
    {
        // The call needs the address of a mutable int, and the table is const.
        int bits = c.first;
        RunCase("SetDepth", {twin, &bits});
        EXPECT_EQ(c.second, texture->GetDepthFormat()) << bits;
    }
}

TEST(ScriptRenderTexture, CreatedTextureKeepsItsSize)
{
    LogCapture log;
    // The width stays 16 after the refused resize, and 0.0625 is 1 / 16, which agrees with it.
    EXPECT_EQ("true 16 0.0625", RunText("ResizeAfterCreate"));
    EXPECT_EQ("Resizing of render texture that is loaded not supported!\n", Messages(log));
    // The active render texture is static state, so one left set would carry over into later
    // tests.
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
}

TEST(ScriptMaterial, SetPassRemembersTheShaderForImmediateDrawing)
{
    MonoObject* material = RunCase("MakeMaterial");
    EXPECT_EQ("true", RunText("SetFirstPass", {material}));
    // Setting a pass leaves the shader's ID and its channels in global state, which is read back
    // here after the script call has returned.
    EXPECT_EQ(NativeOf<Ordel::Material>(material)->GetShaderInstanceID(), GetLastPassShaderInstanceID());
    EXPECT_NE(nullptr, GetLastPassChannels());
}

// ---------------------------------------------------------------------------
// Meshes

struct MeshCase
{
    // Also used as the name of the generated test, so it must be unique within the table and a
    // valid identifier.
    const char* method;
    const char* expected;
    // An empty string means that nothing may be logged.
    const char* logged; // the messages, each followed by a newline
};

// Holds no state of its own; it only ties the table's rows to the test body.
class ScriptMeshCases : public ::testing::TestWithParam<MeshCase>
{
};

TEST_P(ScriptMeshCases, GiveTheExpectedTextAndMessages)
{
    // Has to exist before the case runs, or its messages would be missed.
    LogCapture log;
    EXPECT_EQ(GetParam().expected, RunText(GetParam().method));
    EXPECT_EQ(GetParam().logged, Messages(log));
}

// Some expected texts are worked results. The strip (0,1,2,3) reads back as the list
// (0,1,2,2,1,3): the second triangle is 1,2,3 with its first two indices swapped, which keeps the
// winding the same. In the combined mesh, the second part's indices 0,1,2 become 4,5,6 because 4
// vertices come before them, giving 8 vertices in all.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptMeshCases,
    ::testing::Values(
        // A new mesh holds one empty sub-mesh, as every constructed mesh does.
        MeshCase{"NewMeshIsEmpty", "0 1 0 0 0 0 0 0 0 0", ""},
        MeshCase{"TrianglesNotMultipleOfThree", "() 1",
                 "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.\n"},
        MeshCase{"TooManyVertices", "0 65535", "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.\n"},
        MeshCase{"StripBackAsList", "(0,1,2,2,1,3) (0,1,2,3) (0,1,2,2,1,3)", ""},
        MeshCase{"ListIsNoStrip", "() (0,1,2,2,1,3) ()",
                 "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.\n"
                 "Failed getting triangles. Submesh index is out of bounds.\n"},
        MeshCase{"ColorsAs32", "255,128,0,255", ""},
        MeshCase{"ChannelsRoundTrip", "0 0 1 | 1 1 | 0.5 0.5 0",
                 "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.\n"},
        MeshCase{"CombineIntoItself", "4 8 (0,1,2,4,5,6)", "Output mesh can't be the same as one of the input meshes!\n"}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.method); });

TEST(ScriptMesh, DestroyedMeshRaisesAnEmptyNullReference)
{
    MonoObject* twin = RunCase("MakeMesh");
    // Run once while the mesh is alive, so that the exception below can only come from destroying
    // it.
    EXPECT_EQ("none", RunText("VertexCountOf", {twin}));
    // Only the native mesh goes away; the managed twin stays and is used again on the next line.
    DestroySingleObject(NativeOf<Mesh>(twin));
    EXPECT_EQ("System.NullReferenceException|", RunText("VertexCountOf", {twin}));
}

TEST(ScriptGraphicsObjects, CallsThroughDestroyedObjectsRaiseAnEmptyNullReference)
{
    MeshObject holder;
    MonoObject* twins[] = {RunCase("MakeMaterial"), RunCase("PaintedTexture"), RunCase("DepthRequests"), RunCase("MakeMesh"),
                           ObjectToScriptingObject(holder.renderer), ObjectToScriptingObject(holder.filter)};
    for (MonoObject* twin : twins)
    {
        ASSERT_NE(nullptr, twin);
        EXPECT_EQ("none", RunText("Touch", {twin}));
        Object* native = NativeOf<Object>(twin);
        // A component must leave the game object's list before it is destroyed, otherwise the
        // holder's destructor would find a dangling pointer there and destroy it again.
        if (Ordel::Component* component = dynamic_cast<Ordel::Component*>(native))
        {
            // The index is not stepped back after a removal; that is enough because the holder
            // adds each component once.
            for (int i = 0; i < holder.gameObject->GetComponentCount(); ++i)
                if (holder.gameObject->GetComponentPtrAtIndex(i) == component)
                    holder.gameObject->RemoveComponentAtIndex(i);
        }
        DestroySingleObject(native);
        EXPECT_EQ("System.NullReferenceException|", RunText("Touch", {twin}));
    }
}

TEST(ScriptMeshFilter, MeshIsCopiedOncePerSharedMesh)
{
    MeshObject holder;
    MonoObject* source = RunCase("MakeMesh");
    // The copy's name is built from this one: "Quad" becomes "Quad Instance".
    NativeOf<Mesh>(source)->SetName("Quad");
    MonoObject* filter = ObjectToScriptingObject(holder.filter);
    EXPECT_EQ("true false 4 false", RunText("FilterInstancesItsMesh", {filter, source}));
    // After the script's access the filter's shared mesh is the copy, no longer the source.
    Mesh* copy = holder.filter->GetSharedMesh();
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Quad Instance", copy->GetName());
}

// ---------------------------------------------------------------------------
// Binding

TEST(ScriptGraphicsBinding, EveryRenderingExternHasANativeFunction)
{
    const char* const classes[] = {"Renderer", "Material", "Shader", "Texture", "Texture2D", "RenderTexture", "Mesh", "MeshFilter"};
    // Unbound functions of classes outside the list are tolerated; only a name that begins with
    // one of the listed classes fails. The "::" in the prefix keeps "Texture" from also matching
    // names of "Texture2D".
    std::vector<std::string> missing = FindUnboundInternalCalls(MonoManagerInstance()->GetImage(0));
    for (const std::string& name : missing)
        for (const char* klass : classes)
            EXPECT_NE(0u, name.find(std::string("OrdelEngine.") + klass + "::")) << name;
    // Every name this module registers for these classes has its extern.
    int registered = 0;
    // The check in the other direction: counts the registered names with one of these prefixes. A
    // name can match only one class, so none is counted twice.
    for (const ExportCallTable& table : GetExportCallTables())
        for (size_t i = 0; i < table.count; ++i)
            for (const char* klass : classes)
                if (std::string(table.calls[i].name).find(std::string("OrdelEngine.") + klass + "::") == 0)
                    ++registered;
    // The sum is 91. Registering or removing a function of these classes means changing the
    // matching term.
    EXPECT_EQ(10 + 16 + 3 + 7 + 3 + 13 + 36 + 3, registered);
}
