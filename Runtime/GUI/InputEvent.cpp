/*
 * Copies an event's plain fields as one block but duplicates its command name, because each record
 * deletes the name it holds.
 */
#include "Runtime/GUI/InputEvent.h"

#include <cstring>

InputEventRecord::InputEventRecord()
    : type(kGUIIgnore), mousePosition(0.0f, 0.0f), delta(0.0f, 0.0f), button(0), modifiers(0), pressure(0.0f), clickCount(0),
      character(0), keyCode(0), commandName(nullptr)
{
}

// Null first, because the assignment ends by deleting the old name.
InputEventRecord::InputEventRecord(const InputEventRecord& other) : commandName(nullptr)
{
    *this = other;
}

InputEventRecord& InputEventRecord::operator=(const InputEventRecord& other)
{
    if (this == &other)
        return *this;
    std::memcpy(static_cast<void*>(this), &other, kManagedEventPlainBytes);
    SetCommandName(other.commandName);
    return *this;
}

InputEventRecord::~InputEventRecord()
{
    delete[] commandName;
}

void InputEventRecord::SetCommandName(const char* name)
{
    // Copied before the old name is deleted, so name may point into this record's own string.
    char* copy = nullptr;
    if (name != nullptr)
    {
        const size_t length = std::strlen(name);
        copy = new char[length + 1];
        std::memcpy(copy, name, length + 1);
    }
    delete[] commandName;
    commandName = copy;
}
