/*
 * Stores a text asset's string, filtering it on the way in, and serializes it with its path.
 * AssignText consults IsValidUTF8 only when raw text is not allowed; Transfer handles whatever
 * string was kept, so dropped bytes are not recoverable from it.
 */
#include "Runtime/Shaders/TextAsset.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"

bool IsValidUTF8(const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end)
    {
        const unsigned c = *p;
        int follow;
        unsigned minimum;
        unsigned code;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        else if ((c & 0xE0) == 0xC0) { follow = 1; minimum = 0x80; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { follow = 2; minimum = 0x800; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { follow = 3; minimum = 0x10000; code = c & 0x07; }
        else
            return false;
        // The remaining length includes the lead byte, so it must exceed follow: E2 82 at the end
        // has 2 left, needs 3 and fails before p[2] is read.
        if (end - p <= follow)
            return false;
        for (int i = 1; i <= follow; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += follow + 1;
    }
    return true;
}

bool TextAsset::AssignText(const std::string& text, bool allowRaw)
{
    if (allowRaw || IsValidUTF8(text))
    {
        m_Script = text;
        return true;
    }
    m_Script.clear();
    m_Script.reserve(text.size());
    for (char c : text)
        if ((unsigned char)c <= 126)
            m_Script.push_back(c);
    return true;
}

const std::string& TextAsset::GetDeclaredName() const
{
    // Static because callers receive a reference that must outlive the call.
    static const std::string kEmpty;
    return kEmpty;
}

template<class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kHideInEditorMask);
    transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMask);
}

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)
