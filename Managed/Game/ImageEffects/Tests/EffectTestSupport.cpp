/*
 * Runs image effects on small rendered scenes and reads back their pixels. StartEffectsRuntime
 * brings up scripting first; Open then builds a world, MakeScene or MakeWallScene fills it, and
 * AddEffect puts a script on its camera. The case tables pair an effect's class with shader files,
 * settings and an expected pixel; AddEffectCase and AddScreenCase write the shaders and settings
 * into the script's fields by name. RenderAndRead draws a frame for the comparisons. The shaders
 * and textures made here, and the scenes' materials, go into the shared assets list, which Close
 * destroys.
 */
#include "EffectTestSupport.h"

#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

// The largest difference of any one byte, alpha included. Two frames that were never read back are
// both empty and compare as 0, so a caller must have read them for the result to mean anything.
int Frame::MaxDifference(const Frame& other) const
{
    // 256 is one more than two bytes can differ by, so frames of unlike size fail any tolerance a
    // byte could meet.
    if (rgba.size() != other.rgba.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(rgba[i]) - int(other.rgba[i])));
    return worst;
}

// The asserts leave only this function: a caller has to check for a fatal failure itself before it
// goes on.
void StartEffectsRuntime(const std::string& dataFolder, const std::string& effects)
{
    RegisterExportInternalCalls();
    ASSERT_TRUE(InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"));
    RegisterScriptingClasses();
    // A class that already has its RTTI is skipped, so that none is registered a second time.
    for (const ClassRegistration& c : PlayerLoopManagerClasses())
        if (Object::ClassIDToRTTI(c.first) == nullptr)
            c.second();
    RegisterCameraTestClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    SetIsPlaying(true);
    MonoManager* manager = LoadScriptAssemblies({"OrdelEngine.dll", "Unused.dll", effects});
    ASSERT_NE(nullptr, manager);
    // Image 2 is the effects assembly, third in the list above; moving an entry there means
    // changing this index.
    ASSERT_NE(nullptr, manager->GetImage(2)) << effects;
}

void EffectSceneGL::SetUp()
{
    GfxDeviceTest::SetUp();
    // A fatal assert in the base SetUp returns only from that function, so it is checked here
    // before Open touches the device.
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(Open(kWidth, kHeight));
}

void EffectSceneGL::TearDown()
{
    // The world goes before the device, because Close still destroys GPU-backed objects and resets
    // the device's shaders.
    Close();
    GfxDeviceTest::TearDown();
}

void EffectWorld::Open(int width, int height)
{
    // The size is kept because RenderAndRead and KeepPicture work out their pixel counts from it.
    m_Width = width;
    m_Height = height;
    ASSERT_NO_FATAL_FAILURE(m_Resources.SetUp(ORDEL_DEFAULT_RESOURCES_FOLDER));
    SetUpScene();
    manager->SetWindowRect(Rectf(0, 0, float(width), float(height)));
    m_Mapper = AllocateRuntimeInstanceID(NewObject<ScriptMapper>());
    SetGlobalManager(ManagerContext::kScriptMapper, m_Mapper);
    MakePlayerLoopManagers();
    InitializeScreenManager();
    GetScreenManager().SetWidthHeight(width, height);
    // Fetched only after MakePlayerLoopManagers has run. It is a borrowed pointer, to be used no
    // longer than until Close destroys those managers.
    time = static_cast<TimeManager*>(GetGlobalManagerPtr(ManagerContext::kTimeManager));
}

void EffectWorld::Close()
{
    // The scene goes first, while the materials and shaders its renderers and effects point to
    // still exist; only then are the assets destroyed.
    TearDownScene();
    CleanupBlitMaterials();
    for (Object* o : assets)
        DestroySingleObject(o);
    assets.clear();
    DestroyPlayerLoopManagers();
    // The global slot is cleared before the mapper is destroyed, so that no lookup finds a dead
    // object.
    SetGlobalManager(ManagerContext::kScriptMapper, nullptr);
    DestroySingleObject(m_Mapper);
    CleanupScreenManager();
    m_Resources.TearDown();
    if (IsGfxDevice())
        GetGfxDevice().SetShaders(nullptr, nullptr);
    Shader::CleanupErrorShader();
}

bool EffectWorld::EffectsAvailable()
{
    return RenderTexture::IsAvailable() && gGraphicsCaps.npotRestriction != 0;
}

// Has to run before AddEffect, which attaches to the camera set here. The white background and the
// pure red, unlit quad give pixels whose colours are known without any lighting.
Camera& EffectWorld::MakeScene()
{
    camera = &AddCamera(MakeObject("camera", Vector3f(0, 0, -2)));
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(1, 1, 1, 1));
    quad = &AddQuad(MakeObject("quad", Vector3f(0.3f, 0.2f, 0)));
    Ordel::Material* red = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Red\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { Cull Off SetTexture [_Dummy] { constantColor (1,0,0,1) combine constant } } } }",
        0);
    // Material and shader are listed separately, since Close destroys just what is in the list.
    assets.push_back(red);
    assets.push_back(red->GetShader());
    quad->SetMaterialCount(1);
    quad->SetMaterialAt(0, red);
    return *camera;
}

// Returns null when the class or the component could not be made, but a behaviour without a
// managed instance is still returned, so callers test both. The checks are EXPECTs because an
// ASSERT cannot be used in a function that returns a value.
MonoBehaviour* EffectWorld::AddEffect(const char* ns, const char* className)
{
    // Kept across worlds for the whole process. It holds instance ids rather than pointers: a
    // script destroyed in the meantime is then simply not found and is made anew.
    static std::map<std::string, int> scripts;
    // The namespace belongs in the key because both case tables have an EdgeOutlineEffect. A new
    // key starts with id 0, and the reference stays good while the map grows, so the id can be
    // stored through it below.
    int& id = scripts[std::string(ns) + "." + className];
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::FindLoadedObject(id));
    if (script == nullptr)
    {
        MonoClass* klass = MonoManagerInstance()->FindClass(ns, className);
        EXPECT_NE(nullptr, klass) << ns << "." << className;
        if (klass == nullptr)
            return nullptr;
        script = CreateMonoScriptForClass(klass);
        script->SetName(className);
        id = script->GetInstanceID();
    }
    std::string error;
    Ordel::Component* component = AddComponent(*camera->GetGameObjectPtr(), ClassID(MonoBehaviour), script, &error);
    EXPECT_NE(nullptr, component) << error;
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(component);
    EXPECT_TRUE(behaviour == nullptr || behaviour->GetInstance() != nullptr) << className;
    return behaviour;
}

EffectWorld::CaseShaders EffectWorld::LoadCaseShaders(const EffectCase& c)
{
    CaseShaders loaded;
    // Stops at the first entry without a file, so a case must fill its shaders from the front with
    // no gaps. ConeBlurEffect has none and loads nothing.
    for (int i = 0; i < 4 && c.shaders[i].file != nullptr; ++i)
        loaded.shaders[i] = LoadShader(c.shaders[i].file);
    return loaded;
}

// The shaders must come from LoadCaseShaders for the same case, as the two are matched by index.
// Returns null if the effect has no instance to write fields into.
MonoBehaviour* EffectWorld::AddEffectCase(const EffectCase& c, const CaseShaders& shaders, Texture2D* ramp, Texture2D* black)
{
    MonoBehaviour* effect = AddEffect(kShaderEffectsNamespace, c.className);
    if (effect == nullptr || effect->GetInstance() == nullptr)
        return nullptr;
    for (int i = 0; i < 4 && c.shaders[i].file != nullptr; ++i)
        SetScriptObjectField(effect->GetInstance(), c.shaders[i].field, shaders.shaders[i]);
    // Every texture field of a case gets the same texture: the ramp if the case repeats, the black
    // one otherwise.
    for (const char* field : c.textures)
        if (field != nullptr)
            SetScriptObjectField(effect->GetInstance(), field, c.repeats ? ramp : black);
    return effect;
}

namespace
{
std::string ReadShaderFile(const char* folder, const char* fileName)
{
    std::ifstream in(std::string(folder) + "/" + fileName);
    std::stringstream text;
    text << in.rdbuf();
    // A missing file reads as empty text; the failure is recorded here and the empty text still
    // goes on to the caller.
    EXPECT_FALSE(text.str().empty()) << fileName;
    return text.str();
}
} // namespace

Shader* EffectWorld::LoadShader(const char* fileName)
{
    return ShaderFromText(ReadShaderFile(EFFECT_SHADERS, fileName));
}

Shader* EffectWorld::LoadScreenShader(const char* fileName)
{
    return ShaderFromText(ReadShaderFile(SCREEN_EFFECT_SHADERS, fileName));
}

// The text is turned into a material just to get at its shader. The shader goes into assets and
// outlives the material, which is destroyed at once. Text that gives no material fails the test
// and returns null.
Shader* EffectWorld::ShaderFromText(const std::string& text)
{
    Ordel::Material* material = Ordel::Material::CreateFromShaderText(text, 0);
    if (material == nullptr)
    {
        ADD_FAILURE() << text;
        return nullptr;
    }
    Shader* shader = material->GetShader();
    assets.push_back(shader);
    DestroySingleObject(material);
    return shader;
}

// A 256 x 1 grey ramp that falls from start at the left to 0 at the right; start has to lie in
// 0..255 to fit a byte. A start of 0 gives plain black.
Texture2D* EffectWorld::MakeFallingRamp(int start)
{
    Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
    texture->Reset();
    assets.push_back(texture);
    EXPECT_TRUE(texture->AllocateImage(256, 1, kTexFormatRGBA32, 0, 1));
    for (int x = 0; x < 256; ++x)
    {
        unsigned char* p = texture->GetRawImageData(0) + x * 4;
        // Integer division rounds down: with start 100, texel 0 is 100, texel 128 is 100 * 127 /
        // 255 = 49 and texel 255 is 0.
        p[0] = p[1] = p[2] = static_cast<unsigned char>(start * (255 - x) / 255);
        p[3] = 255;
    }
    // Clamped, so that a lookup at the very end does not wrap round and mix in the other end's
    // brightness.
    texture->SetWrapMode(kTexWrapClamp);
    texture->PostLoad(kPostLoadCreated);
    return texture;
}

// Draws one frame. With read false the frame is drawn but the result stays empty, which suits
// frames that only move an effect's state on; such a result must not go to ExpectPixelNear or
// KeepPicture.
Frame EffectWorld::RenderAndRead(bool read)
{
    Renderer::ProcessPendingSceneUpdates();
    manager->RenderOffscreenCameras();
    manager->RenderCameras();
    // An effect may leave its own render texture active; without this the pixels could be read
    // from that texture instead of the screen.
    RenderTexture::SetActive(nullptr);
    Frame frame;
    if (!read)
        return frame;
    frame.rgba.resize(m_Width * m_Height * 4);
    frame.width = m_Width;
    GetGfxDevice().ReadPixels(0, 0, m_Width, m_Height, frame.rgba.data());
    return frame;
}

// Writes the frame as a binary PPM in a folder named by process id and returns its path for a
// failure message. The size is the world's, so the frame must be a full one read from this world.
// The same name overwrites the earlier picture.
std::string EffectWorld::KeepPicture(const Frame& frame, const std::string& name)
{
    const std::string folder = "/tmp/ordel-effect-pictures-" + std::to_string(getpid());
    CreateDirectoryRecursive(folder);
    const std::string path = folder + "/" + name + ".ppm";
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_Width << " " << m_Height << "\n255\n";
    // Rows are read bottom first while a PPM starts at the top, so y runs downwards. Three of the
    // four bytes are written, as the format has no alpha.
    for (int y = m_Height - 1; y >= 0; --y)
        for (int x = 0; x < m_Width; ++x)
            out.write(reinterpret_cast<const char*>(&frame.rgba[(y * m_Width + x) * 4]), 3);
    return path;
}

// The red quad covers about (34..56, 30..52) of the frame; the rest is white.
const std::vector<EffectCase>& ShaderEffectCases()
{
    // Each row ends with a pixel and its expected colour; -1, -1 names no pixel. Red turns to 200
    // in the grayscale row: a ramp starting at 255 holds 200 at texel 55. For the adapted white,
    // 0.5 / 0.6 * 255 is 212.5, given as 213.
    static const std::vector<EffectCase> cases = {
    {"RampColorEffect", {{"shader", "RampColor.shader"}}, {"textureRamp"}, true, true, 4, 4, 0, 0, 0},
    {"EdgeOutlineEffect", {{"shader", "EdgeOutline.shader"}}, {}, true, true, -1, -1, 0, 0, 0},
    {"RampGrayscaleEffect", {{"shader", "RampGrayscale.shader"}}, {"textureRamp"}, true, true, 45, 40, 200, 200, 200},
    {"ShaderOnlyEffect", {{"shader", "SepiaTone.shader"}}, {}, true, true, 45, 40, 97, 76, 48},
    {"RotationDistortion", {{"shader", "RotationDistortion.shader"}}, {}, true, true, -1, -1, 0, 0, 0},
    {"RotationDistortionWide", {{"shader", "RotationDistortion.shader"}}, {}, true, true, -1, -1, 0, 0, 0},
    {"ConeBlurEffect", {}, {}, true, true, -1, -1, 0, 0, 0},
    // The glow adds the red quad onto the white around it: white stays white.
    {"BloomGlowEffect",
     {{"compositeShader", "BloomGlowComposite.shader"}, {"blurShader", "BloomGlowBlur.shader"},
      {"downsampleShader", "BloomGlowDownsample.shader"}},
     {}, true, true, 4, 4, 255, 255, 255},
    // The bright frame is adapted to the upper limit (0.6): white becomes 0.5 / 0.6.
    {"LuminanceAdaptationEffect",
     {{"luminanceShader", "Luminance.shader"}, {"reduceShader", "LuminanceReduce.shader"},
      {"adaptShader", "LuminanceAdapt.shader"}, {"applyShader", "LuminanceApply.shader"}},
     {}, true, true, 4, 4, 213, 213, 213},
    {"AccumulationBlurEffect", {{"shader", "AccumulationBlur.shader"}}, {}, false, true, -1, -1, 0, 0, 0},
    // A flat quad before an empty background has no creases to darken.
    {"AmbientOcclusionEffect", {{"shader", "AmbientOcclusion.shader"}}, {}, false, true, -1, -1, 0, 0, 0},
    {"FilmNoiseEffect", {{"primaryShader", "FilmNoise.shader"}, {"alternativeShader", "FilmNoiseMono.shader"}},
     {"grainTexture", "scratchTexture"}, true, false, -1, -1, 0, 0, 0},
};
    return cases;
}


// Mono copies as many bytes as the field's type has, so each branch passes a local of exactly that
// type. A kind other than i, f or c is taken as a boolean.
void ApplySetting(MonoObject* instance, const Setting& s)
{
    if (s.kind == 'i')
    {
        // Every setting but a colour travels as a float, so a whole number such as flareMode 2 is
        // converted back here.
        int v = int(s.value);
        SetScriptField(instance, s.field, &v);
    }
    else if (s.kind == 'f')
    {
        float v = s.value;
        SetScriptField(instance, s.field, &v);
    }
    else if (s.kind == 'c')
    {
        // Four floats in a row, the layout of the managed colour; s.value is not used for this
        // kind.
        float v[4] = {s.colour[0], s.colour[1], s.colour[2], s.colour[3]};
        SetScriptField(instance, s.field, v);
    }
    else
    {
        // A managed bool field is one byte wide, so an int would be the wrong size to pass.
        unsigned char v = s.value != 0.0f;
        SetScriptField(instance, s.field, &v);
    }
}

// On the wall scene at 64 x 64 (far plane at 5: the red quad lies at depth
// 0.4, the wall at 0.7): a pixel of the sky, of the wall and of the quad.
const int kSkyX = 60, kSkyY = 32;
const int kWallX = 4, kWallY = 32;
const int kQuadX = 45, kQuadY = 40;

const std::vector<ScreenCase>& ScreenEffectCases()
{
    // A setting is a field name, its kind, a value and, for kind c, a colour. The vignette pixel
    // (63, 62) is in a corner of the 64 x 64 frame: 255 * 5 / 8 is about 159, within a small
    // tolerance of 160. Half grey fog gives 0.5 * 255 = 127.5, hence 128.
    static const std::vector<ScreenCase> cases = {
        // White is above the threshold: the bloom spills onto the red quad.
        {"BloomFlareEffect",
         {{"flareShader", "BloomGhostFlares.shader"}, {"fadeShader", "BloomFade.shader"}, {"blurShader", "SeparableBlur.shader"},
          {"addShader", "BloomAdd.shader"}, {"compositeShader", "BloomComposite.shader"}, {"stretchShader", "BloomStretch.shader"},
          {"brightShader", "BloomBright.shader"}},
         {{"flaresOn", 'b', 1}, {"flareMode", 'i', 2}},
         -1, -1, 0, 0, 0},
        {"GlowEffect", {{"blurShader", "SeparableBlur.shader"}, {"compositeShader", "GlowComposite.shader"}}, {{"intensity", 'f', 2}},
         -1, -1, 0, 0, 0},
        // The sky behind the wall's right edge is a crease: darkened.
        {"CreaseEffect",
         {{"blurShader", "SeparableBlur.shader"}, {"depthShader", "CreaseDepth.shader"}, {"creaseShader", "Crease.shader"}},
         {{"intensity", 'f', 4}, {"spread", 'f', 4}},
         -1, -1, 0, 0, 0},
        // The corners darken by three eighths.
        {"VignetteEffect",
         {{"vignetteShader", "Vignette.shader"}, {"blurShader", "SeparableBlur.shader"}, {"chromaticShader", "VignetteChromatic.shader"}},
         {},
         kSkyX + 3, 62, 160, 160, 160},
        // Focus on the quad: the sky and wall blur, the quad's edge bleeds.
        {"TiltShiftEffect", {{"tiltShiftShader", "TiltShift.shader"}}, {{"focalDistance", 'f', 2}}, -1, -1, 0, 0, 0},
        {"DepthOfFieldEffect",
         {{"blurShader", "DepthOfFieldBlur.shader"}, {"focusShader", "DepthOfFieldFocus.shader"}, {"bokehShader", "DepthOfFieldBokeh.shader"}},
         {{"focalPoint", 'f', 2}, {"quality", 'i', 2}},
         -1, -1, 0, 0, 0},
        // Without curves the channels stay; red becomes green.
        {"CurvesColorEffect",
         {{"simpleShader", "CurvesSimple.shader"}, {"depthShader", "CurvesDepth.shader"}, {"selectiveShader", "CurvesSelective.shader"}},
         {{"selective", 'b', 1}, {"selectiveFromColor", 'c', 0, {1, 0, 0, 1}}, {"selectiveToColor", 'c', 0, {0, 1, 0, 1}}},
         kQuadX, kQuadY, 0, 255, 0},
        // Shafts from the centre cross the red quad.
        {"SunShaftsEffect", {{"shaftsShader", "SunShafts.shader"}, {"clearShader", "SunShaftsClear.shader"}}, {{"intensity", 'f', 3}},
         -1, -1, 0, 0, 0},
        // Thick grey fog from the eye on: the sky, at the far plane, is all fog.
        {"DistanceFogEffect", {{"fogShader", "DistanceFog.shader"}},
         {{"startDistance", 'f', 0.001f}, {"density", 'f', 60}, {"fogMode", 'i', 1}},
         kSkyX, kSkyY, 128, 128, 128},
        {"AntialiasEffect",
         {{"filterAShader", "AntialiasEdgeBlend.shader"}, {"filterBShader", "AntialiasTwoStep.shader"},
          {"filterCShader", "AntialiasNormalFilter.shader"}, {"filterDShader", "AntialiasRotatedGrid.shader"},
          {"filterEShader", "AntialiasEdgeBlur.shader"}, {"filterFShader", "AntialiasEdgeBlend.shader"}},
         {}, -1, -1, 0, 0, 0},
        {"FisheyeEffect", {{"fisheyeShader", "Fisheye.shader"}}, {{"strengthX", 'f', 2}, {"strengthY", 'f', 2}}, -1, -1, 0, 0, 0},
        {"EdgeOutlineEffect", {{"edgeShader", "EdgeDetect.shader"}}, {}, -1, -1, 0, 0, 0},
    };
    return cases;
}

// The reference points into the static table and stays valid for the whole run. An unknown name
// fails the test and gives an empty case, since a reference has to refer to something.
const ScreenCase& ScreenCaseOf(const char* className)
{
    for (const ScreenCase& c : ScreenEffectCases())
        if (std::string(c.className) == className)
            return c;
    static const ScreenCase none = {};
    ADD_FAILURE() << className;
    return none;
}

Camera& EffectWorld::MakeWallScene()
{
    MakeScene();
    // The camera stands at z = -2, so the quad at z = 0 has depth 2 / 5 = 0.4 and the wall at z =
    // 1.5 has 3.5 / 5 = 0.7. Moving the far plane shifts both, and with them what the depth-based
    // cases see.
    camera->SetFar(5.0f);
    TestQuadRenderer& wall = AddQuad(MakeObject("wall", Vector3f(-1.6f, 0, 1.5f)));
    wall.SetMaterialCount(1);
    wall.SetMaterialAt(0, GreyMaterial());
    return *camera;
}

// Makes a new material on each call; the assets list owns it and its shader, so the caller must
// not destroy them.
Ordel::Material* EffectWorld::GreyMaterial()
{
    Ordel::Material* grey = Ordel::Material::CreateFromShaderText(
        "Shader \"Test/Grey\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { Cull Off SetTexture [_Dummy] { "
        "constantColor (0.5,0.5,0.5,1) combine constant } } } }",
        0);
    assets.push_back(grey);
    assets.push_back(grey->GetShader());
    return grey;
}

// Loads its own shaders on each call, unlike AddEffectCase. Needs a camera from MakeScene or
// MakeWallScene.
MonoBehaviour* EffectWorld::AddScreenCase(const ScreenCase& c)
{
    std::vector<Shader*> shaders;
    // Entries without a file still add a null, which keeps this list in step with c.shaders by
    // index; gaps between entries are therefore allowed here.
    for (const ShaderField& s : c.shaders)
        shaders.push_back(s.file != nullptr ? LoadScreenShader(s.file) : nullptr);
    MonoBehaviour* effect = AddEffect(kScreenEffectsNamespace, c.className);
    if (effect == nullptr || effect->GetInstance() == nullptr)
        return nullptr;
    for (size_t i = 0; i < shaders.size(); ++i)
        if (c.shaders[i].file != nullptr)
            SetScriptObjectField(effect->GetInstance(), c.shaders[i].field, shaders[i]);
    // Applied last, over the values the script's own construction gave its fields. Unused entries
    // have no field name and are skipped.
    for (const Setting& s : c.settings)
        if (s.field != nullptr)
            ApplySetting(effect->GetInstance(), s);
    return effect;
}

// For a value type, value points to the data; for a reference type it is the managed object
// itself. If no field is found, nothing is written.
void SetScriptField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = FindScriptField(object, name))
        mono_field_set_value(object, field, value);
}

// Leaves value untouched when no field is found, so callers set a default first.
void GetScriptField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = FindScriptField(object, name))
        mono_field_get_value(object, field, value);
}

void SetScriptObjectField(MonoObject* object, const char* name, Object* value)
{
    // A null value clears the field and is not sent through the conversion.
    SetScriptField(object, name, value != nullptr ? ObjectToScriptingObject(value) : nullptr);
}

float GetFloatField(MonoObject* object, const char* name)
{
    // This is what a missing field reads as, so a mistyped name looks like a real 0.
    float value = 0;
    GetScriptField(object, name, &value);
    return value;
}

int GetIntField(MonoObject* object, const char* name)
{
    int value = 0;
    GetScriptField(object, name, &value);
    return value;
}

// Compares red, green and blue but not alpha. The frame must have been read, and x and y must lie
// inside it, as neither is checked.
void ExpectPixelNear(const Frame& frame, int x, int y, int r, int g, int b, int tolerance)
{
    // At width 64, pixel (45, 40) starts at byte (40 * 64 + 45) * 4 = 10420.
    const unsigned char* p = &frame.rgba[(y * frame.width + x) * 4];
    EXPECT_NEAR(r, p[0], tolerance) << x << "," << y;
    EXPECT_NEAR(g, p[1], tolerance) << x << "," << y;
    EXPECT_NEAR(b, p[2], tolerance) << x << "," << y;
}

// Checks an effect that switched itself off: plain is the frame without it, first and second are
// two frames drawn after it was added. One log entry over both frames shows that the report is not
// repeated.
void ExpectTurnedOffOnce(EffectWorld& world, MonoBehaviour* effect, const char* className, const LogCapture& log,
                         const Frame& plain, const Frame& first, const Frame& second)
{
    EXPECT_FALSE(effect->GetEnabled()) << "turned off on a device without programs";
    // An ASSERT, because the next line reads entry 0. The log must hold nothing else, so the
    // capture has to start after any other messages.
    ASSERT_EQ(1u, log.Size());
    // Finding the text at position 0 means the message begins with it; the reason that follows is
    // left open. The name "camera" is the one MakeScene gives.
    EXPECT_EQ(0u, log.Entries()[0].message.find(std::string("The image effect ") + className + " on camera is turned off: "))
        << log.Entries()[0].message;
    // The pictures must match exactly, byte for byte. KeepPicture runs only if the check fails, so
    // passing tests write no files.
    EXPECT_EQ(0, first.MaxDifference(plain)) << world.KeepPicture(first, className);
    EXPECT_EQ(0, second.MaxDifference(plain)) << world.KeepPicture(second, className);
}

// Counts just the turn-off messages and ignores other entries, whereas ExpectTurnedOffOnce allows
// no others. Each match adds 1, as the condition is a bool.
size_t TurnOffReports(const LogCapture& log)
{
    size_t count = 0;
    for (const LogEntry& entry : log.Entries())
        count += entry.message.find("The image effect ") == 0 && entry.message.find(" is turned off: ") != std::string::npos;
    return count;
}

// Searches all loaded materials, whichever world or effect made them. The pointers are borrowed
// and go stale once their owner destroys the material.
std::vector<Ordel::Material*> HiddenMaterials(const char* shaderName, int hideFlags)
{
    std::vector<Object*> all;
    Object::FindAllDerivedObjects(ClassID(Material), &all);
    std::vector<Ordel::Material*> found;
    for (Object* o : all)
    {
        Ordel::Material* m = static_cast<Ordel::Material*>(o);
        // The flags must be equal as a whole: a material with one more flag set is not found.
        if (int(m->GetHideFlags()) == hideFlags && std::string(m->GetShader()->GetName()) == shaderName)
            found.push_back(m);
    }
    return found;
}

// Reads the value from the material's own property sheet, so a test can see what an effect has set
// without judging it from pixels.
float MaterialFloat(Ordel::Material* material, const char* name)
{
    return ShaderLang::PropertySheet::GetFloatWithSource(&material->GetProperties(), FastPropertyName::InternName(name));
}

Vector4f MaterialVector(Ordel::Material* material, const char* name)
{
    return ShaderLang::PropertySheet::GetVectorWithSource(&material->GetProperties(), FastPropertyName::InternName(name));
}
