#pragma once

// One input or pass event of the immediate-mode GUI. A managed Event carries
// an exact copy of the plain fields directly behind its object header (the
// command name stays native: managed copies hold none).

#include "Runtime/Math/Vector2.h"

#include <cstddef>
#include <cstdint>

enum GUIEventType
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIIgnore = 11,
    kGUIUsed = 12
};

enum { kGUIModifierShift = 1 };

struct InputEventRecord
{
    int32_t type;
    Vector2f mousePosition; // GUI coordinates, origin top left
    Vector2f delta;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keyCode;
    char* commandName; // owned, or null

    InputEventRecord();
    InputEventRecord(const InputEventRecord& other);
    InputEventRecord& operator=(const InputEventRecord& other);
    ~InputEventRecord();

    void SetCommandName(const char* name);
};

// The bytes a managed Event holds: every field but the command name.
enum { kManagedEventPlainBytes = offsetof(InputEventRecord, commandName) };
