/*
 * Implements copying and release for a text that is either owned or borrowed. Copy construction
 * and assignment go through CopyFrom, so their result owns its characters even when the source is
 * a view, and Release frees just what is owned.
 */
#include "Runtime/GUI/TextUtil.h"

#include "Runtime/Utilities/Word.h"

#include <cstring>

UTF16String::UTF16String(const UTF16String& other) : text(nullptr), length(0), owns(false)
{
    CopyFrom(other);
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    // Self-assignment must be skipped, because Release would free the very characters to be
    // copied.
    if (this != &other)
    {
        Release();
        CopyFrom(other);
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Release();
}

// Overwrites the members without freeing them, so an owned buffer must be released first.
void UTF16String::CopyFrom(const UTF16String& other)
{
    length = other.length;
    if (length <= 0 || other.text == nullptr)
    {
        text = nullptr;
        length = 0;
        owns = false;
        return;
    }
    text = static_cast<uint16_t*>(AllocateWithLabel(size_t(length) * 2, 16, kMemUTF16String, kAllocateOptionNone, __FILE__, __LINE__));
    std::memcpy(text, other.text, size_t(length) * 2);
    owns = true;
}

void UTF16String::Release()
{
    if (owns)
        FreeWithLabel(text, kMemUTF16String);
    text = nullptr;
    length = 0;
    owns = false;
}

UTF16String UTF16String::FromUTF8(const char* utf8)
{
    dynamic_array<uint16_t> units(kMemUTF16StringTemp);
    if (utf8 != nullptr)
        ConvertUTF8toUTF16(utf8, std::strlen(utf8), units);
    // A copy of the view over the temporary units: the view itself would
    // outlive them (T(T(...)) is one construction).
    const UTF16String view(units.data(), int(units.size()));
    UTF16String owned(view);
    return owned;
}
