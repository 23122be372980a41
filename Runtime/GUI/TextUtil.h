#pragma once

// The text the GUI styles measure and draw and the GUI text generators keep:
// UTF-16 code units, owned, or borrowed from storage it does not manage (such
// as a managed string passed to an internal call).

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

struct UTF16String
{
    UTF16String() : text(nullptr), length(0), owns(false) {}
    // A view of characters that stay owned by the caller.
    UTF16String(const uint16_t* characters, int count) : text(const_cast<uint16_t*>(characters)), length(count), owns(false)
    {
        if (count <= 0)
        {
            text = nullptr;
            length = 0;
        }
    }
    // An owning copy: 2 x length bytes under the "UTF16String" label, 16-byte
    // aligned; an empty text allocates nothing and owns nothing.
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // An owning copy of UTF-8 text (malformed text gives the empty string).
    static UTF16String FromUTF8(const char* utf8);

    uint16_t* text;
    int32_t length;
    bool owns;

private:
    void CopyFrom(const UTF16String& other);
    void Release();
};
