#pragma once

// Shared set-up of the native GUI tests: the classes registered (with the
// camera test classes), fonts made in code, a test behaviour that stands in
// for a script behaviour with OnGUI, and a data folder whose built-in
// resources hold the GUI shaders and a block font.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Utilities/LinkedList.h"

#include <functional>
#include <string>
#include <vector>

enum { CLASS_GUITestBehaviour = 219 };

void RegisterGUITestClasses();

// A behaviour the router treats like a script behaviour with OnGUI: it joins
// the router's list while enabled and records each call.
class GUITestBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUITestBehaviour, Behaviour)

    GUITestBehaviour(MemLabelId label, ObjectCreationMode mode);
    void AddToManager() override;
    void RemoveFromManager() override;

    struct Call
    {
        int type;
        bool layout;
        bool windows;
    };
    // The calls of all test behaviours in order, by name.
    static std::vector<std::pair<std::string, Call>>& Log();
    // Installs router calls that reach these behaviours and a windows pass
    // that logs as "windows".
    static void InstallRouterCalls();

    std::string name;
    bool usesLayout = true;
    int layoutDepth = 1;       // set as the GUI depth in the layout pass
    bool useEvents = false;    // marks every input event used
    std::function<void(const InputEventRecord&)> onGUI;
    ListNode<Behaviour> guiNode;
};

// A bitmap font: characters 32-126 with glyph index = character, each glyph
// `width` wide and `height` high hanging from the pen, advancing `advance`.
Font* MakeBlockFont(float advance, float width, float height, float lineSpacing);

InputEventRecord MakeGUIEvent(int type, float x = 0.0f, float y = 0.0f);
