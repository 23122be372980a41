/*
 * Generates class registration for both classes and NamedObject's transfer entry points.
 */
#include "Runtime/BaseClasses/NamedObject.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"

IMPLEMENT_CLASS(EditorExtension)
IMPLEMENT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
