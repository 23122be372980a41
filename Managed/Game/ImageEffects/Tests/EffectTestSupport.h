#pragma once

// A camera scene for the image effects on an off-screen device of both
// OpenGL ES APIs: a red quad off the centre in front of a white background,
// effects added to the camera by class name with their fields set as scene
// data would, whole frames read back and compared.

#include "Tests/World/CameraTestSupport.h"
#include "Runtime/GUI/Tests/GUIResourceFolder.h"
#include "Tests/World/GfxTestFixture.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include "Runtime/Mono/MonoIncludes.h"

#include <string>
#include <vector>

class DelayedCallManager;
class MonoBehaviour;
class ScriptMapper;
class Shader;
namespace Ordel
{
class Material;
}
class Texture2D;
class LogCapture;

// A whole frame of the 64x64 surface, RGBA rows from the bottom.
struct Frame
{
    std::vector<unsigned char> rgba;
    int width = 0;
    // The largest difference of one channel between the two frames.
    int MaxDifference(const Frame& other) const;
};

// Starts the managed runtime on the folder's Managed/ with the engine
// assembly and `effects` (the assembly file name) once per process.
void StartEffectsRuntime(const std::string& dataFolder, const std::string& effects);

// The effects' namespace in their assembly.
const char* const kShaderEffectsNamespace = "ShaderEffects";

struct ShaderField
{
    const char* field;
    const char* file;
};

// The screen effects' namespace in their assembly.
const char* const kScreenEffectsNamespace = "ScreenEffects";

// A setting as scene data gives it: an int, a float, a flag or a colour.
struct Setting
{
    const char* field;
    char kind; // 'i', 'f', 'b', 'c'
    float value;
    float colour[4];
};

void ApplySetting(MonoObject* instance, const Setting& s);

struct ScreenCase
{
    const char* className;
    ShaderField shaders[7];
    Setting settings[4];
    // A pixel the effect must change and roughly what it becomes, or -1.
    int x, y;
    int r, g, b;
};

// Every screen effect with the shaders and settings scene data gives it on
// the wall scene (EffectWorld::MakeWallScene), and one by its class name.
const std::vector<ScreenCase>& ScreenEffectCases();
const ScreenCase& ScreenCaseOf(const char* className);

struct EffectCase
{
    const char* className;
    ShaderField shaders[4];
    // Texture fields given the falling ramp, or (noise) a black texture.
    const char* textures[2];
    // False for an effect that leaves a still scene as it is.
    bool changesStill;
    // False for an effect that draws anew each frame (noise).
    bool repeats;
    // A pixel the effect must change and what it becomes (within 24), or -1.
    int x, y;
    int r, g, b;
};

// Every effect of the shader family with the shaders and textures scene
// data gives it on the test scene.
// The scene, managers and built-in resources on the current device (made by
// the caller), for a test or a benchmark.
class EffectWorld : public CameraSceneFixture
{
public:
    void Open(int width, int height);
    void Close();

    static bool EffectsAvailable();
    // The camera at z = -2 looking along +z, clearing to white, with the quad.
    Camera& MakeScene();
    // Adds the behaviour of class `ns.className` to the camera.
    MonoBehaviour* AddEffect(const char* ns, const char* className);
    // The camera as MakeScene makes it, far plane at 5, and a grey unit quad
    // at the left, 3.5 units away; the white background (the sky, at the far
    // plane) shows around both quads.
    Camera& MakeWallScene();
    // An opaque flat grey material (kept by the world).
    Ordel::Material* GreyMaterial();
    // A shader from a file of the shader effects' (or screen effects') shader
    // folder (kept by the world).
    Shader* LoadShader(const char* fileName);
    Shader* LoadScreenShader(const char* fileName);
    // The screen effect with its shaders and settings as scene data would give them.
    MonoBehaviour* AddScreenCase(const ScreenCase& c);
    Shader* ShaderFromText(const std::string& text);
    // The shaders of the case (loading one reports it when unsupported),
    // then the effect with them and its textures (the ramp, or for noise the
    // black one) given as scene data would.
    struct CaseShaders
    {
        Shader* shaders[4] = {};
    };
    CaseShaders LoadCaseShaders(const EffectCase& c);
    MonoBehaviour* AddEffectCase(const EffectCase& c, const CaseShaders& shaders, Texture2D* ramp, Texture2D* black);
    // A 256x1 ramp whose every channel falls from `start` to 0.
    Texture2D* MakeFallingRamp(int start = 255);
    // Renders the cameras; the frame is read back when `read` is set.
    Frame RenderAndRead(bool read = true);
    // Writes the frame as a picture in a temporary folder; gives its path.
    std::string KeepPicture(const Frame& frame, const std::string& name);

    class TimeManager* time = nullptr;
    Camera* camera = nullptr;
    TestQuadRenderer* quad = nullptr;
    std::vector<Object*> assets;

private:
    int m_Width = 0, m_Height = 0;
    // The built-in resources (the plain blit's copy shader).
    GUIResourceFolder m_Resources;
    ScriptMapper* m_Mapper = nullptr;
};

class EffectSceneGL : public GfxDeviceTest, public EffectWorld
{
protected:
    void SetUp() override;
    void TearDown() override;
};

const std::vector<EffectCase>& ShaderEffectCases();

// Scene-data style access to a script field of the object or its bases.
void SetScriptField(MonoObject* object, const char* name, void* value);
void GetScriptField(MonoObject* object, const char* name, void* value);
void SetScriptObjectField(MonoObject* object, const char* name, Object* value);
float GetFloatField(MonoObject* object, const char* name);
int GetIntField(MonoObject* object, const char* name);
// The live materials with those hide flags (hide and don't save unless
// given) whose shader has that name.
std::vector<Ordel::Material*> HiddenMaterials(const char* shaderName, int hideFlags = 13);
// The frame's pixel (x, y, from the bottom) is within `tolerance` of (r, g, b).
void ExpectPixelNear(const Frame& frame, int x, int y, int r, int g, int b, int tolerance);
// On a device that cannot run it, the effect is off after one report naming
// its class and both frames it was handed are the unfiltered one.
void ExpectTurnedOffOnce(EffectWorld& world, MonoBehaviour* effect, const char* className, const LogCapture& log,
                         const Frame& plain, const Frame& first, const Frame& second);
// How many log entries say an image effect was turned off.
size_t TurnOffReports(const class LogCapture& log);
// A value the effect set on its material.
float MaterialFloat(Ordel::Material* material, const char* name);
Vector4f MaterialVector(Ordel::Material* material, const char* name);
