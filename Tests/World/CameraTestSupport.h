#pragma once

// Shared set-up of the camera tests: the classes registered, the per-level
// managers in their slots, and renderers over geometry built in code.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "Tests/World/CoreWorld.h"

// The classes of the camera scene: textures, shaders, materials, renderers,
// cameras, lights and the per-level managers.
std::vector<ClassRegistration> CameraSceneClasses();

// Registers the classes when the registry is not running; registerMore adds
// the registrars of a test's own classes before the classes are initialised.
void RegisterCameraTestClasses(void (*registerMore)() = nullptr);

// Culling data of a camera at `eye` looking along +z whose planes hold
// everything, with the far clip at 100.
ShadowCullData SeeEverything(const Vector3f& eye);

// A renderer of an axis-aligned quad in its XY plane (corners at +-0.5,
// facing -z), drawn through the device's immediate mode.
class HaloManager;

class TestQuadRenderer : public Renderer
{
public:
    TestQuadRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    void UpdateLocalBounds() override
    {
        m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.0f));
    }
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    std::function<void()> onRender; // called before drawing
    int renderCount = 0;
    bool drawGeometry = true;
};

// The scene, render settings and render manager in their slots for one test.
class CameraSceneFixture
{
public:
    void SetUpScene();
    void TearDownScene();

    Ordel::GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f(0, 0, 0));
    TestQuadRenderer& AddQuad(Ordel::GameObject& go);
    Camera& AddCamera(Ordel::GameObject& go);
    Light& AddLight(Ordel::GameObject& go);
    void Destroy(Object* object) { DestroyObjectHighLevel(object, true); }

    Ordel::Scene* scene = nullptr;
    RenderSettings* settings = nullptr;
    RenderManager* manager = nullptr;
    HaloManager* halos = nullptr;
    std::vector<Ordel::GameObject*> objects;
};
