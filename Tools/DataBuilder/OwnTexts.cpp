// A game's own texts beside the ones it shares ("texts" in the build
// description): folders of language files, "English.txt" holding the lines
// added to the language "English" (the text asset of that name the build
// shares, as the game's Languages are), so a level of one's own brings the
// keys its labels, hints and banners name without editing the shared files.
// An own key the language already has would be read twice, the later text
// kept with a warning at run time: the build refuses it, as it refuses a
// line that is no "key = text" or a file for a language the build lacks.

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <set>

namespace DataBuilder
{
namespace
{
// Null for an unknown name, for a shared asset of another class, and for a text asset whose
// "m_Script" is absent or no byte value. AddLanguageFile relies on that last check when it takes
// the field's bytes.
PlannedAsset* LanguageAsset(ScenePlan& plan, const std::string& name)
{
    auto found = plan.sharedAssets.find(name);
    if (found == plan.sharedAssets.end() || found->second->classID != Object::StringToClassID("TextAsset"))
        return nullptr;
    const Value* script = found->second->fields.Find("m_Script");
    return script != nullptr && script->IsBytes() ? found->second.get() : nullptr;
}

// For the error message only: the text assets in the map's name order, or "none" so that the
// message never ends in an empty list.
std::string LanguageNames(const ScenePlan& plan)
{
    std::string names;
    for (const auto& asset : plan.sharedAssets)
        if (asset.second->classID == Object::StringToClassID("TextAsset"))
            names += (names.empty() ? "" : ", ") + asset.first;
    return names.empty() ? std::string("none") : names;
}

// Works on a copy of the asset's bytes and sets the field only at the end, so a refused file
// leaves its language as it was.
bool AddLanguageFile(ScenePlan& plan, const std::string& path, BuildError& error)
{
    SourcePlace place;
    place.file = std::make_shared<const std::string>(path);
    // "Texts/English.txt" gives "English".
    const std::string language = DeletePathNameExtension(GetLastPathNameComponent(path));
    PlannedAsset* asset = LanguageAsset(plan, language);
    if (asset == nullptr)
        return error.Fail(place, "the build shares no language \"" + language + "\" to add these texts to (its text assets: " +
                                     LanguageNames(plan) + ")");
    std::string text;
    if (!ReadStringFromFile(&text, path, kMaxDescriptionBytes))
        return error.Fail(place, "the file cannot be read");
    std::vector<UInt8> bytes = asset->fields.Find("m_Script")->AsBytes();
    // Read from the asset afresh for each file, so lines that an earlier folder added to the same
    // language count as already there, and a key repeated between two folders is refused too.
    const std::set<std::string> shared = TextKeysOf(bytes);
    std::set<std::string> own;
    for (const TextEntry& entry : ReadTextEntries(text))
    {
        // Set before the checks, so that an error names the line within the text file.
        place.line = entry.line;
        if (entry.IsBlank())
            continue;
        // Both sides must hold something: "hello =" and "= Hello" are refused as well as a line
        // without "=".
        if (!entry.IsEntry())
            return error.Fail(place, "a text line is \"key = text\" (or a comment, after // or #)");
        if (shared.count(entry.key) != 0)
            return error.Fail(place, "the key \"" + entry.key + "\" is the language \"" + language +
                                         "\"'s already: an own text takes a key of its own");
        if (!own.insert(entry.key).second)
            return error.Fail(place, "the key \"" + entry.key + "\" is given twice");
    }
    // Without this break the last shared line and the first own one would run together: "a = 1"
    // and "b = 2" would become the single entry "a = 1b = 2".
    if (!bytes.empty() && bytes.back() != '\n')
        bytes.push_back('\n');
    // The text goes in whole, with its comments and blank lines, not rebuilt from the entries.
    bytes.insert(bytes.end(), text.begin(), text.end());
    asset->fields.Set("m_Script", Value::Bytes(std::move(bytes)));
    return true;
}
} // namespace

// Gives one entry for every line, blank lines and comments included, so the caller decides what to
// refuse. Lines count from 1, and a line break at the very end starts no further entry.
std::vector<TextEntry> ReadTextEntries(const std::string& text)
{
    // The carriage return is among the blanks so that files with CRLF line ends leave none at the
    // end of a text.
    const char* blanks = " \t\r";
    auto trimmed = [&](const std::string& piece) {
        const std::string::size_type first = piece.find_first_not_of(blanks);
        return first == std::string::npos ? std::string()
                                          : piece.substr(first, piece.find_last_not_of(blanks) - first + 1);
    };
    std::vector<TextEntry> entries;
    std::string::size_type start = 0;
    for (int line = 1; start < text.size(); ++line)
    {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        TextEntry entry;
        entry.line = line;
        entry.whole = trimmed(text.substr(start, end - start));
        // Steps over the line break. For a last line without one this is one past the size, which
        // ends the loop.
        start = end + 1;
        // Only the first "=" divides: "a = b = c" has the key "a" and the text "b = c". A comment
        // holding "=" gets a key here too, so callers must ask IsEntry before they use it.
        const std::string::size_type at = entry.whole.find('=');
        if (at != std::string::npos)
        {
            entry.key = trimmed(entry.whole.substr(0, at));
            entry.text = trimmed(entry.whole.substr(at + 1));
        }
        entries.push_back(entry);
    }
    return entries;
}

// Lines that are no entry are passed over silently here, where AddLanguageFile refuses them in an
// own file.
std::set<std::string> TextKeysOf(const std::vector<UInt8>& bytes)
{
    std::set<std::string> keys;
    for (const TextEntry& entry : ReadTextEntries(std::string(bytes.begin(), bytes.end())))
        if (entry.IsEntry())
            keys.insert(entry.key);
    return keys;
}

// Texts are optional: no value is a success that changes nothing. The first error ends the work,
// with the files before it already added to the plan.
bool AddOwnTexts(ScenePlan& plan, const Value* texts, BuildError& error)
{
    if (texts == nullptr)
        return true;
    std::vector<const Value*> folders;
    if (texts->IsString())
        folders.push_back(texts);
    else if (texts->IsArray())
        for (const Value& folder : texts->Items())
            folders.push_back(&folder);
    // Reached by a value that is neither string nor array, and by an empty array.
    if (folders.empty())
        return error.Fail(texts->place, "\"texts\" must be a folder of language files or an array of folders");
    for (const Value* folder : folders)
    {
        // The items of an array were taken unchecked above, so each is tested here, where the
        // error can point at its own place.
        if (!folder->IsString() || folder->AsString().empty())
            return error.Fail(folder->place, "\"texts\" must be a folder of language files or an array of folders");
        const std::string path = JoinFolder(plan.folder, folder->AsString());
        if (!IsDirectoryCreated(path))
            return error.Fail(folder->place, "the texts folder \"" + path + "\" does not exist");
        std::vector<std::string> files;
        ListFolderFiles(path, files);
        int added = 0;
        for (const std::string& file : files)
        {
            // A name with a slash lies in a subfolder, which is not searched for languages.
            if (file.find('/') != std::string::npos || GetPathNameExtension(file) != "txt")
                continue;
            if (!AddLanguageFile(plan, AppendPathName(path, file), error))
                return false;
            ++added;
        }
        // Counted for each folder, so one without language files is refused even when another has
        // some.
        if (added == 0)
            return error.Fail(folder->place, "the texts folder \"" + path + "\" holds no language file (LANGUAGE.txt)");
    }
    return true;
}
} // namespace DataBuilder
