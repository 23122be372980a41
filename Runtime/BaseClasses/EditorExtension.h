#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

// Base of game objects, components and assets (class 18).
class EditorExtension : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(EditorExtension, Object)

    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}

    // A prefab root stored in an asset: it can not be activated or reparented.
    bool IsPrefabParent() const { return GetUserFlag(); }
    void SetIsPrefabParent(bool prefab) { SetUserFlag(prefab); }
};
