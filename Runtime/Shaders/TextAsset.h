#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

#include <string>

// An asset that carries a text (class 49). Shaders keep their ShaderLang
// source in it. The text may hold arbitrary bytes.
class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TextAsset)

    TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // Stores the text. Unless raw text is allowed, a text that is not valid
    // UTF-8 keeps only its bytes 0 to 126, so that scripts can read it.
    virtual bool AssignText(const std::string& text, bool allowRaw);
    virtual bool SetText(const std::string& text) { return AssignText(text, false); }
    // The name the text declares; empty for a plain text asset.
    virtual const std::string& GetDeclaredName() const;

    const std::string& GetText() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

protected:
    std::string m_PathName;
    std::string m_Script;
};

// Whether the bytes form valid UTF-8 (what the scripting runtime accepts).
bool IsValidUTF8(const std::string& text);
