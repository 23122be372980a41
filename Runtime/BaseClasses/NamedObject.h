#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"

#include <string>

// Base of assets (class 130): an object with a serialized name, "m_Name".
class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(NamedObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(NamedObject)

    NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    const char* GetName() const override { return m_Name.c_str(); }
    // Null sets the empty name.
    void SetName(const char* name) override { m_Name = name != nullptr ? name : ""; }

protected:
    std::string m_Name;
};
