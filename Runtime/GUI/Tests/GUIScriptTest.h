#pragma once

// A test of script behaviours drawing the managed GUI on an off-screen device
// of each OpenGL ES API: the GUI's resources, the player-loop managers, the
// screen as large as the device's surface and a fresh event router, with
// synthetic events sent to the scripts' OnGUI and repaints. The process has
// started the scripting runtime on its test assemblies.

#include "Runtime/GUI/Tests/GUIResourceFolder.h"
#include "Runtime/GUI/Tests/GUITestSupport.h"

#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <string>
#include <vector>

class GUIScriptTest : public GfxDeviceTest
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(m_Resources.SetUp(ORDEL_DEFAULT_RESOURCES_FOLDER));
        MakePlayerLoopManagers();
        // The screen is the device's surface.
        InitializeScreenManager();
        GetScreenManager().SetWidthHeight(kWidth, kHeight);
        DestroyGUIEventRouter();
        // The managed GUI's own state from an earlier test goes
        // (Runtime/GUI/Tests/Managed/GUIStateReset.cs in the test game).
        RunTestCase(TestGameClass("GUIState"), "Reset", nullptr);
        DrainTestGameLog();
        ClearTo(0, 0, 0, 1);
    }

    void TearDown() override
    {
        DestroyAllGameObjects();
        // The built-in skin and the textures it made die with the device.
        for (int classID : {ClassID(MonoBehaviour), ClassID(Texture2D)})
        {
            std::vector<Object*> objects;
            Object::FindAllDerivedObjects(classID, &objects, true);
            for (Object* object : objects)
                if (!object->IsPersistent())
                    DestroyObjectHighLevel(object, true);
        }
        DestroyGUIEventRouter();
        CleanupScreenManager();
        HideKeyboardIfOpen();
        for (int slot : {ManagerContext::kTimeManager, ManagerContext::kInputManager, ManagerContext::kDelayedCallManager,
                         ManagerContext::kTagManager, ManagerContext::kBuildSettings, ManagerContext::kPlayerSettings})
            if (GameManager* manager = GetGlobalManagerPtr(slot))
            {
                SetGlobalManager(slot, nullptr);
                DestroySingleObject(manager);
            }
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        m_Resources.TearDown();
        DrainTestGameLog();
        GfxDeviceTest::TearDown();
    }

    // A script behaviour of the test game on a new game object.
    MonoBehaviour* AddScript(const char* className)
    {
        Ordel::GameObject& go = CreateGameObject(className, true);
        std::string error;
        Ordel::Component* component = AddComponent(go, ClassID(MonoBehaviour), TestGameScript(className), &error);
        EXPECT_NE(nullptr, component) << error;
        return static_cast<MonoBehaviour*>(component);
    }

    static void Send(const InputEventRecord& event)
    {
        GUIEventRouterInstance().QueueEvent(event);
        GUIEventRouterInstance().DispatchQueuedEvents();
    }

    static void Repaint() { GUIEventRouterInstance().DispatchFrameDrawEvent(); }

    static InputEventRecord Key(uint16_t character, uint16_t keyCode, int modifiers = 0)
    {
        InputEventRecord event = MakeGUIEvent(kGUIKeyDown);
        event.character = character;
        event.keyCode = keyCode;
        event.modifiers = modifiers;
        return event;
    }

    static InputEventRecord Mouse(int type, float x, float y, Vector2f delta = Vector2f(0, 0))
    {
        InputEventRecord event = MakeGUIEvent(type, x, y);
        event.delta = delta;
        event.clickCount = 1;
        event.pressure = 1.0f;
        return event;
    }

    GUIResourceFolder m_Resources;
};
