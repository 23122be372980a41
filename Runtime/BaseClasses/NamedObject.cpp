#include "Runtime/BaseClasses/NamedObject.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"

template<class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
}

IMPLEMENT_CLASS(EditorExtension)
IMPLEMENT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
