#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Serialize/SerializeTypes.h"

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

// In the header, so that the Transfer of every asset class takes its name
// without a call.
template<class TransferFunction>
inline void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
}
