#pragma once

// Screen-space GUI components: behaviours that draw themselves in a camera's
// pixel space on top of the rendered scene. Every active and enabled element
// is in one process-wide registry; a camera whose game object has an
// enabled GUILayer draws the registered elements after its scene, back to
// front by local z and filtered by its culling mask.
//
// (Built into the GUI library: the text element needs fonts, which sit above
// the cameras. The camera reaches its layer through Camera::SetGUILayerRenderer.)

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Math/Rect.h"

class Camera;

enum { CLASS_GUIElement = 133, CLASS_GUILayer = 92 };

class GUIElement : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GUIElement, Behaviour)

    GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // Draws the element into the camera's pixel rectangle.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;

    // Registration takes effect at the next layer render.
    void AddToManager() override;
    void RemoveFromManager() override;
};

class GUILayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)

    GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // Creates the element registry and connects the camera's layer pass.
    static void InitializeClass();
    static void CleanupClass();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Draws every registered element for the camera on this game object.
    void Render();
};
