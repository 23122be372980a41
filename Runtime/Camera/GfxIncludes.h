#pragma once

// TODO(core): both the transform header and the graphics device types declare
// an enum named TransformKind (with different enumerators), so no file can
// include both. Until one of them is renamed, files of this module include
// the device types through here, first, which gives the device's enum a
// different name in this module only (no interface uses the enum's type).
#define TransformKind GfxDeviceTransformKind
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#undef TransformKind
