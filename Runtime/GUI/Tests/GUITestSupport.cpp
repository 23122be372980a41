/*
 * Lets native tests watch the event router without scripts. Enabling a test behaviour links its
 * node into the router's list, and the installed callbacks then turn each router call into a log
 * entry, followed by the behaviour's own handler. Classes must be registered before such
 * behaviours are created. The font and event builders supply fixed, predictable input.
 */
#include "Runtime/GUI/Tests/GUITestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Tests/World/CameraTestSupport.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/Input/TimeManager.h"

GUITestBehaviour::GUITestBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), guiNode(this)
{
}

IMPLEMENT_CLASS(GUITestBehaviour)

void GUITestBehaviour::AddToManager()
{
    GUIEventRouterInstance().AddBehaviour(guiNode);
}

void GUITestBehaviour::RemoveFromManager()
{
    guiNode.RemoveFromList();
}

// One list shared by all behaviours and the windows pass, so it shows their relative order;
// entries stay until a test clears them.
std::vector<std::pair<std::string, GUITestBehaviour::Call>>& GUITestBehaviour::Log()
{
    static std::vector<std::pair<std::string, Call>> log;
    return log;
}

void GUITestBehaviour::InstallRouterCalls()
{
    GUIScriptCalls calls;
    // The cast is unchecked: while these calls are installed, only GUITestBehaviour objects may be
    // in the router's list.
    calls.callOnGUI = [](Behaviour& behaviour, const InputEventRecord& event, bool layout, bool windows, int) {
        GUITestBehaviour& self = static_cast<GUITestBehaviour&>(behaviour);
        // Logged before the handler runs, so calls the handler triggers come later in the log.
        Log().push_back(std::make_pair(self.name, Call{event.type, layout, windows}));
        if (event.type == kGUILayout)
            GUIEventRouterInstance().SetDepth(self.layoutDepth);
        if (self.onGUI)
            self.onGUI(event);
        // Layout and repaint are never reported as used, even with useEvents set.
        return self.useEvents && event.type != kGUILayout && event.type != kGUIRepaint;
    };
    calls.usesLayout = [](Behaviour& behaviour) { return static_cast<GUITestBehaviour&>(behaviour).usesLayout; };
    calls.dispatchToWindows = [](const InputEventRecord& event) {
        Log().push_back(std::make_pair(std::string("windows"), Call{event.type, false, false}));
        return false;
    };
    GUIEventRouter::SetScriptCalls(calls);
}

namespace
{
void RegisterGUIClasses()
{
    Mesh::ClassRegistrar();
    TimeManager::ClassRegistrar();
    Font::ClassRegistrar();
    GUIElement::ClassRegistrar();
    GUILayer::ClassRegistrar();
    GUITexture::ClassRegistrar();
    GUIText::ClassRegistrar();
    GUITestBehaviour::ClassRegistrar();
}
}

void RegisterGUITestClasses()
{
    RegisterCameraTestClasses(&RegisterGUIClasses);
}

Font* MakeBlockFont(float advance, float width, float height, float lineSpacing)
{
    Font* font = CreateObjectFromCode<Font>();
    font->m_GridFont = false;
    font->m_LineSpacing = lineSpacing;
    // Filled in order from 32, so character c sits at index c - 32: 'a' (97) is entry 65.
    for (int c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = unsigned(c);
        info.width = advance;
        if (c != 32)
        {
            // The negative height makes the glyph hang below the pen; the space gets an advance
            // but no quad.
            info.vert = Rectf(0.0f, 0.0f, width, -height);
            info.uv = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
        }
        font->m_CharacterRects.push_back(info);
    }
    // Runs after the table is filled; a test that edits an entry calls it again.
    font->PostLoad(kPostLoadCreated);
    return font;
}

InputEventRecord MakeGUIEvent(int type, float x, float y)
{
    InputEventRecord event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    return event;
}
