/*
 * Builds the serialized bytes of one object by walking its type tree, taking each field from the
 * given values where there is one and otherwise from the class's default bytes. WriteFields sets
 * up a Writer, Run starts the walk at the root, and Node picks how a tree node is written and
 * recurses through Array and Compound. Two cursors move along the same tree: the end of m_Out, and
 * m_Position in the current defaults. They drift apart once a given array differs in length from
 * its default, so a step must account for both. A failure fills the BuildError and ends the walk.
 */
#include "Tools/DataBuilder/FieldWriter.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace DataBuilder
{
// The result points into the table itself, so it lasts only as long as that entry does. Null means
// the field has no enumeration, which EnumValue reports as a type error.
const std::map<std::string, SInt64>* EnumTable::Find(const std::string& holder, const std::string& field) const
{
    std::map<std::pair<std::string, std::string>, std::map<std::string, SInt64>>::const_iterator i =
        values.find(std::make_pair(holder, field));
    return i != values.end() ? &i->second : nullptr;
}

const RecordDefaults* RecordDefaultsTable::Find(const std::string& className) const
{
    std::map<std::string, RecordDefaults>::const_iterator i = classes.find(className);
    return i != classes.end() ? &i->second : nullptr;
}

// Tries the key as written, then in member style: "speed" finds a child named "speed" first and
// "m_Speed" second. The result is a child of this very node, and Compound relies on that when it
// compares addresses.
const TypeTree* FindFieldByKey(const TypeTree& node, const std::string& key)
{
    if (const TypeTree* exact = node.FindDirectChild(key.c_str()))
        return exact;
    // An empty key has no first letter to raise, and the lookup below would search for a field
    // called just "m_".
    if (key.empty())
        return nullptr;
    std::string prefixed = "m_" + key;
    if (prefixed[2] >= 'a' && prefixed[2] <= 'z')
        prefixed[2] = char(prefixed[2] - 'a' + 'A');
    return node.FindDirectChild(prefixed.c_str());
}

namespace
{
bool IsReferenceType(const std::string& type)
{
    return type.compare(0, 5, "PPtr<") == 0;
}

// Types whose nodes only carry an array or the fields of a record element:
// the fields below them belong to the record above.
bool IsContainerType(const std::string& type)
{
    return type == "Array" || type == "vector" || type == "Generic Mono" || type == "map" || type == "set" ||
           type == "pair" || type == "staticvector";
}

// One of these keys is enough, whatever else the object holds. "bytes" is not among them: an
// object with only that key and "resourceImage" reaches Bytes through ResourceImageArray.
bool IsByteForm(const Value& value)
{
    return value.IsObject() && (value.Has("hex") || value.Has("text") || value.Has("textFile") || value.Has("float32") ||
                                value.Has("uint16") || value.Has("uint32"));
}

// Copies the value's memory as it stands, so the output has the byte order of the machine running
// the tool. No padding is added here; AlignAfter does that.
template<class T>
void AppendRaw(std::vector<UInt8>& out, T value)
{
    UInt8 bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// "#rrggbb" or "#rrggbbaa" as four values 0-255.
bool ParseHexColour(const std::string& text, int rgba[4])
{
    // The "#" plus six or eight hex digits.
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    std::vector<UInt8> bytes;
    if (!ParseHex(text.substr(1), bytes))
        return false;
    // A missing alpha becomes opaque: "#ff8000" parses to three bytes and gives 255, 128, 0, 255.
    for (int i = 0; i < 4; ++i)
        rgba[i] = i < int(bytes.size()) ? bytes[i] : 255;
    return true;
}

// Serves a single Run, since m_Position starts at 0 and is not reset. It keeps references to the
// caller's target, output and error, and a pointer to the defaults, so these must outlive it.
class Writer
{
public:
    Writer(const std::vector<UInt8>& defaults, const FieldWriteTarget& target, std::vector<UInt8>& out, BuildError& error)
        : m_Defaults(&defaults), m_Target(target), m_Out(out), m_Error(error) {}

    // With null fields the walk reproduces the defaults, and that still checks them against the
    // tree.
    bool Run(const TypeTree& root, const Value* fields)
    {
        if (fields != nullptr)
            m_RootPlace = fields->place;
        if (fields != nullptr && !fields->IsObject() && !fields->IsNull())
            return Fail(fields, "", "the fields must be an object by field name, not " + fields->Describe());
        // The holder is the class name under which enumerations and record defaults are looked up.
        // The target can replace the root's type name with a more specific one.
        std::string holder = m_Target.rootHolder.empty() ? root.m_Type : m_Target.rootHolder;
        if (!Compound(root, fields, true, "", holder))
            return false;
        // Node aligns after the nodes it writes, but the root goes straight to Compound, so its
        // own alignment is done here.
        AlignAfter(root, true);
        // The defaults must be used up exactly. Bytes left over mean the tree and the data
        // disagree, and fields may have been read from the wrong offsets.
        if (m_Position != m_Defaults->size())
            return Fail(nullptr, "", "the class's data does not match its type tree");
        return true;
    }

    bool UsedResourceImage() const { return m_UsedResourceImage; }

private:
    // Fields that were not given have no place of their own, so their errors point at the place of
    // the whole fields object.
    bool Fail(const Value* value, const std::string& path, const std::string& message)
    {
        return m_Error.Fail(value != nullptr ? value->place : m_RootPlace,
                            path.empty() ? message : "field \"" + path + "\": " + message);
    }

    static std::string Join(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "." + name;
    }

    // Without defaults the field becomes zeros and m_Position stays put, because there is nothing
    // in m_Defaults to step over.
    bool CopyDefault(size_t size, bool haveDefault, const std::string& path)
    {
        if (!haveDefault)
        {
            m_Out.insert(m_Out.end(), size, 0);
            return true;
        }
        if (size > m_Defaults->size() - m_Position)
            return Fail(nullptr, path, "the class's data is shorter than its type tree");
        m_Out.insert(m_Out.end(), m_Defaults->begin() + m_Position, m_Defaults->begin() + m_Position + size);
        m_Position += size;
        return true;
    }

    bool ReadDefaultCount(SInt32& count, const std::string& path)
    {
        if (m_Defaults->size() - m_Position < 4)
            return Fail(nullptr, path, "the class's data is shorter than its type tree");
        std::memcpy(&count, m_Defaults->data() + m_Position, 4);
        m_Position += 4;
        return true;
    }

    // Pads the output and the defaults separately because their offsets can differ. If a 3-byte
    // text replaces a 5-byte default, both starting at offset 0 with a 4-byte count, the output
    // goes from 7 to 8 while m_Position goes from 9 to 12. Defaults that end without their last
    // padding are accepted: the step stops at their end.
    void AlignAfter(const TypeTree& node, bool haveDefault)
    {
        if ((node.m_MetaFlag & kAlignBytesFlag) == 0)
            return;
        while (m_Out.size() % 4 != 0)
            m_Out.push_back(0);
        if (haveDefault)
            while (m_Position % 4 != 0 && m_Position < m_Defaults->size())
                ++m_Position;
    }

    // --- basic values

    bool EnumValue(const Value& value, const std::string& holder, const std::string& field, SInt64& number, const std::string& path)
    {
        // Names are found by the record that holds the field together with the field's own name,
        // which is why both are passed down through the whole walk.
        const std::map<std::string, SInt64>* names =
            m_Target.enums != nullptr ? m_Target.enums->Find(holder, field) : nullptr;
        if (names == nullptr)
            return Fail(&value, path, "expected an integer, not " + value.Describe());
        std::map<std::string, SInt64>::const_iterator found = names->find(value.AsString());
        if (found != names->end())
        {
            number = found->second;
            return true;
        }
        // The message lists the accepted names in the map's sorted order.
        std::string known;
        for (const auto& name : *names)
            known += (known.empty() ? "" : ", ") + name.first;
        return Fail(&value, path, "\"" + value.AsString() + "\" is not one of the enumeration's values (" + known + ")");
    }

    // Booleans, both integer kinds and enumeration names are first brought to one number, so a
    // single range check covers them all.
    template<class T>
    bool Integer(const Value& value, const std::string& path, const std::string& holder, const std::string& field)
    {
        long double number;
        if (value.IsBool())
            number = value.AsBool() ? 1 : 0;
        else if (value.GetKind() == Value::kInteger)
            number = (long double)value.AsInteger();
        else if (value.GetKind() == Value::kUnsigned)
            number = (long double)value.AsUnsigned();
        else if (value.IsString())
        {
            SInt64 named;
            if (!EnumValue(value, holder, field, named, path))
                return false;
            number = (long double)named;
        }
        else
            return Fail(&value, path, "expected an integer, not " + value.Describe());
        // Rejects instead of wrapping: for a UInt8 field -1 and 300 both fail, and so does an
        // enumeration name that stands for 300.
        if (number < (long double)std::numeric_limits<T>::min() || number > (long double)std::numeric_limits<T>::max())
            return Fail(&value, path, "the value is out of the field's range");
        AppendRaw<T>(m_Out, T(number));
        return true;
    }

    template<class T>
    bool Float(const Value& value, const std::string& path)
    {
        if (!value.IsNumber())
            return Fail(&value, path, "expected a number, not " + value.Describe());
        AppendRaw<T>(m_Out, T(value.AsDouble()));
        return true;
    }

    // Writes one leaf value, choosing the stored width by the tree's type name. It leaves
    // m_Position alone; Node steps over the default afterwards.
    bool Basic(const TypeTree& node, const Value& value, const std::string& path, const std::string& holder,
               const std::string& field)
    {
        const std::string& t = node.m_Type;
        size_t before = m_Out.size();
        bool ok;
        if (t == "bool")
        {
            if (!value.IsBool() && !value.IsInteger())
                return Fail(&value, path, "expected true or false, not " + value.Describe());
            // Integers are accepted too, and a nonzero one is stored as 1, so 5 does not end up as
            // a byte of 5.
            m_Out.push_back((value.IsBool() ? value.AsBool() : value.AsInteger() != 0) ? 1 : 0);
            ok = true;
        }
        else if (t == "char" && value.IsString())
        {
            // The size counts bytes, so a character that takes two bytes in UTF-8, such as an
            // accented letter, is refused.
            if (value.AsString().size() != 1)
                return Fail(&value, path, "expected one character");
            m_Out.push_back(UInt8(value.AsString()[0]));
            ok = true;
        }
        else if (t == "char" || t == "SInt8")
            ok = Integer<SInt8>(value, path, holder, field);
        else if (t == "UInt8")
            ok = Integer<UInt8>(value, path, holder, field);
        else if (t == "SInt16" || t == "short")
            ok = Integer<SInt16>(value, path, holder, field);
        else if (t == "UInt16" || t == "unsigned short")
            ok = Integer<UInt16>(value, path, holder, field);
        else if (t == "int" || t == "SInt32")
            ok = Integer<SInt32>(value, path, holder, field);
        else if (t == "UInt32" || t == "unsigned int")
            ok = Integer<UInt32>(value, path, holder, field);
        else if (t == "SInt64" || t == "long long")
            ok = Integer<SInt64>(value, path, holder, field);
        else if (t == "UInt64" || t == "unsigned long long")
            ok = Integer<UInt64>(value, path, holder, field);
        else if (t == "float")
            ok = Float<float>(value, path);
        else if (t == "double")
            ok = Float<double>(value, path);
        else
            return Fail(&value, path, "values of type \"" + t + "\" cannot be given");
        // Node advances the defaults by m_ByteSize, so the bytes written must be just as many or
        // the output would no longer follow the tree's layout.
        if (ok && int(m_Out.size() - before) != node.m_ByteSize)
            return Fail(&value, path, "type \"" + t + "\" has an unexpected size");
        return ok;
    }

    // A reference takes 8 bytes, the file ID followed by the path ID. Null is written as 0, 0 and
    // needs no resolver, so it works even where references cannot be given.
    bool Reference(const Value& value, const TypeTree& node, const std::string& path)
    {
        SInt32 fileID = 0, pathID = 0;
        if (!value.IsNull())
        {
            if (m_Target.references == nullptr)
                return Fail(&value, path, "references cannot be given here");
            // The resolver reports into its own error so that the field path can be put before its
            // message. If it set no place, the value's place is used.
            BuildError inner;
            if (!m_Target.references->Resolve(value, node.m_Type, fileID, pathID, inner))
                return m_Error.Fail(inner.place.file != nullptr ? inner.place : value.place,
                                    "field \"" + path + "\": " + inner.message);
        }
        AppendRaw<SInt32>(m_Out, fileID);
        AppendRaw<SInt32>(m_Out, pathID);
        return true;
    }

    // --- byte arrays

    bool ReadTextFile(const Value& value, std::vector<UInt8>& out, const std::string& path)
    {
        // A relative path is taken from the source folder. A path starting with "/", or any path
        // when no source folder is set, is used unchanged.
        std::string file = value.AsString();
        if (!file.empty() && file[0] != '/' && !m_Target.sourceFolder.empty())
            file = AppendPathName(m_Target.sourceFolder, file);
        std::string text;
        if (!ReadStringFromFile(&text, file, kMaxDescriptionBytes))
            return Fail(&value, path, "the text file \"" + file + "\" cannot be read");
        out.assign(text.begin(), text.end());
        return true;
    }

    template<class T>
    bool TypedNumbers(const Value& list, std::vector<UInt8>& out, const std::string& path)
    {
        if (!list.IsArray())
            return Fail(&list, path, "expected an array of numbers");
        for (const Value& item : list.Items())
        {
            if (std::numeric_limits<T>::is_integer)
            {
                // Comparing in SInt64 works because the integer types used here are UInt16 and
                // UInt32, whose limits fit; UInt64 would need another check. 65536 under "uint16"
                // fails.
                if (item.GetKind() != Value::kInteger || item.AsInteger() < (SInt64)std::numeric_limits<T>::min() ||
                    item.AsInteger() > (SInt64)std::numeric_limits<T>::max())
                    return Fail(&item, path, "expected integers in the range of the type");
                AppendRaw<T>(out, T(item.AsInteger()));
            }
            else
            {
                if (!item.IsNumber())
                    return Fail(&item, path, "expected numbers");
                AppendRaw<T>(out, T(item.AsDouble()));
            }
        }
        return true;
    }

    // Bytes of {"hex"}, {"text"}, {"textFile": path}, typed numbers
    // ({"float32" | "uint16" | "uint32": [...]}) or an importer's bytes.
    bool Bytes(const Value& value, std::vector<UInt8>& out, const std::string& path)
    {
        // Cleared first because the typed numbers append. The keys below are tried in a fixed
        // order and the first one present decides: an object with both "hex" and "text" is read as
        // hex and its text is ignored.
        out.clear();
        if (value.IsBytes())
        {
            out = value.AsBytes();
            return true;
        }
        // An importer's bytes bound for a resource image.
        if (const Value* bytes = value.Find("bytes"))
            if (bytes->IsBytes())
                return Bytes(*bytes, out, path);
        if (const Value* file = value.Find("textFile"))
            return file->IsString() ? ReadTextFile(*file, out, path) : Fail(file, path, "\"textFile\" must be a path");
        if (const Value* numbers = value.Find("float32"))
            return TypedNumbers<float>(*numbers, out, path);
        if (const Value* numbers = value.Find("uint16"))
            return TypedNumbers<UInt16>(*numbers, out, path);
        if (const Value* numbers = value.Find("uint32"))
            return TypedNumbers<UInt32>(*numbers, out, path);
        if (const Value* hex = value.Find("hex"))
        {
            if (!hex->IsString() || !ParseHex(hex->AsString(), out))
                return Fail(hex, path, "invalid hex bytes");
            return true;
        }
        if (const Value* text = value.Find("text"))
        {
            if (!text->IsString())
                return Fail(text, path, "\"text\" must be a string");
            out.assign(text->AsString().begin(), text->AsString().end());
            return true;
        }
        return Fail(&value, path, "expected \"hex\", \"text\", \"textFile\" or typed numbers");
    }

    // Puts the bytes in a side image and leaves only their size and offset in the object, in place
    // of a count and elements. With 100 bytes already in the image, 40 new ones write 40 and then
    // 100, and the image grows to 140.
    bool ResourceImageArray(const Value& value, const std::string& path)
    {
        // Not null here: Array calls this only after finding the key.
        const Value* imageName = value.Find("resourceImage");
        std::string image = imageName->IsString() ? imageName->AsString() : "";
        if (image != "res" && image != "resG" && image != "resS")
            return Fail(imageName, path, "\"resourceImage\" must be \"res\", \"resG\" or \"resS\"");
        if (m_Target.resourceImages == nullptr)
            return Fail(imageName, path, "this file has no resource images");
        std::vector<UInt8> bytes;
        if (!Bytes(value, bytes, path))
            return false;
        // The first use of a name creates its image. The offset has to be taken before the insert,
        // while the size still marks where the new bytes will start.
        std::vector<UInt8>& data = (*m_Target.resourceImages)[image];
        UInt32 offset = UInt32(data.size());
        data.insert(data.end(), bytes.begin(), bytes.end());
        AppendRaw<UInt32>(m_Out, UInt32(bytes.size()));
        AppendRaw<UInt32>(m_Out, offset);
        m_UsedResourceImage = true;
        return true;
    }

    // --- arrays and compounds

    bool Array(const TypeTree& node, const Value* value, bool haveDefault, const std::string& path,
               const std::string& holder, const std::string& field)
    {
        // The two children are the size and the element; the element is the last one. The size
        // child is not walked, as the count is read and written directly as an SInt32.
        if (node.m_Children.size() != 2)
            return Fail(value, path, "malformed array in the type tree");
        const TypeTree& element = node.m_Children.back();
        SInt32 defaultCount = 0;
        if (haveDefault && !ReadDefaultCount(defaultCount, path))
            return false;
        if (value == nullptr)
        {
            // Nothing given: the default count is repeated and the elements are copied one by one,
            // so that their alignment is worked out again for the output's own offsets.
            AppendRaw<SInt32>(m_Out, defaultCount);
            for (SInt32 i = 0; i < defaultCount; ++i)
                if (!Node(element, nullptr, true, path + "[" + std::to_string(i) + "]", holder, field))
                    return false;
            return true;
        }
        // The given value replaces the defaults: step over them.
        for (SInt32 i = 0; i < defaultCount; ++i)
        {
            // Elements can hold arrays or strings of varying length, so their extent is known only
            // by walking them. Each is written as usual to move m_Position, then cut off the
            // output again.
            size_t mark = m_Out.size();
            if (!Node(element, nullptr, true, path, holder, field))
                return false;
            m_Out.resize(mark);
        }
        const bool byteElements = element.m_ByteSize == 1 && element.m_Children.empty();
        // Tested before the byte forms because such an object usually carries one of their keys as
        // well, such as "hex", and would otherwise be written inline.
        if (value->IsObject() && value->Has("resourceImage"))
            return ResourceImageArray(*value, path);
        if (value->IsString() || value->IsBytes() || IsByteForm(*value))
        {
            if (!byteElements)
                return Fail(value, path, "bytes or text can only fill an array of bytes");
            std::vector<UInt8> bytes;
            if (value->IsString())
                bytes.assign(value->AsString().begin(), value->AsString().end());
            else if (!Bytes(*value, bytes, path))
                return false;
            // Text is stored as a count and its bytes, with no terminator: "abc" gives 3 and then
            // three bytes.
            AppendRaw<SInt32>(m_Out, SInt32(bytes.size()));
            m_Out.insert(m_Out.end(), bytes.begin(), bytes.end());
            return true;
        }
        if (!value->IsArray())
            return Fail(value, path, "expected an array, not " + value->Describe());
        AppendRaw<SInt32>(m_Out, SInt32(value->Size()));
        const RecordDefaults* defaults = nullptr;
        // Skipped for an empty array, so a class whose defaults have a problem causes no warning
        // or error when no element needs them.
        if (value->Size() != 0 && !ElementDefaults(element, *value, path, holder, defaults))
            return false;
        // With record defaults, the fields an element leaves out get a new element's values;
        // without them they become zeros.
        for (size_t i = 0; i < value->Size(); ++i)
        {
            const std::string elementPath = path + "[" + std::to_string(i) + "]";
            if (!(defaults != nullptr ? GivenElement(element, value->Items()[i], defaults->bytes, elementPath, holder, field)
                                      : Node(element, &value->Items()[i], false, elementPath, holder, field)))
                return false;
        }
        return true;
    }

    // The bytes a given element of a script record class starts from: a new
    // element's, or (null) zeros where the class gives none: there is no
    // such class in the table, it has no parameterless constructor (a
    // warning), or the element's fields here are not the ones a new element
    // writes (records nested past the walk's depth limit lose fields).
    bool ElementDefaults(const TypeTree& element, const Value& value, const std::string& path, const std::string& holder,
                         const RecordDefaults*& out)
    {
        // Returning true with a null result is not a failure: it tells Array to start the elements
        // from zeros.
        out = nullptr;
        if (element.m_Type != "Generic Mono" || m_Target.records == nullptr)
            return true;
        const RecordDefaults* defaults = m_Target.records->Find(holder);
        if (defaults == nullptr)
            return true;
        if (!defaults->problem.empty())
        {
            const std::string message = "field \"" + path + "\": " + defaults->problem;
            // A fatal problem stops the build of this object. Any other is noted under the class
            // name, if the target collects warnings, and the elements are still written from
            // zeros.
            if (defaults->fatal)
                return m_Error.Fail(value.place, message);
            if (m_Target.recordWarnings != nullptr)
            {
                BuildError warning;
                warning.place = value.place;
                warning.object = m_Error.object;
                warning.message = message;
                m_Target.recordWarnings->emplace(holder, warning.Text());
            }
            return true;
        }
        // GivenElement reads the default bytes by following this element's tree, so a different
        // layout would take values from the wrong offsets.
        if (IsStreamedBinaryCompatible(element, defaults->tree))
            out = defaults;
        return true;
    }

    // Makes the record's default bytes the current ones while a single element is written, with
    // m_Position counting from their start. The outer pair is put back before any return, on
    // failure too, so records inside records can nest.
    bool GivenElement(const TypeTree& element, const Value& item, const std::vector<UInt8>& defaults, const std::string& path,
                      const std::string& holder, const std::string& field)
    {
        const std::vector<UInt8>* outer = m_Defaults;
        const size_t outerPosition = m_Position;
        m_Defaults = &defaults;
        m_Position = 0;
        const bool ok = Node(element, &item, true, path, holder, field);
        // Must be read before m_Position is restored below.
        const bool consumed = m_Position == defaults.size();
        m_Defaults = outer;
        m_Position = outerPosition;
        // Checked only after success, so an earlier and more exact error is not replaced.
        if (ok && !consumed)
            return Fail(&item, path, "the data of a new \"" + holder + "\" does not match its type tree");
        return ok;
    }

    // A map given as an object: its keys become the pairs' first values.
    static Value MapEntries(const Value& object)
    {
        // Turns {"a": 1, "b": 2} into [["a", 1], ["b", 2]], which Node then writes as an array of
        // two-value pairs. Keys stay strings, so one meant for an integer field is looked up as an
        // enumeration name.
        Value entries = Value::Array();
        entries.place = object.place;
        for (const Value::Member& member : object.Members())
        {
            Value pair = Value::Array();
            pair.place = member.second.place;
            Value key = Value::String(member.first);
            key.place = member.second.place;
            pair.Push(key);
            pair.Push(member.second);
            entries.Push(pair);
        }
        return entries;
    }

    // Friendlier forms of a few value types; false when none applies.
    bool Convert(const TypeTree& node, const Value& value, Value& converted)
    {
        // A malformed form also returns false. Node then carries on with the original value, and
        // the ordinary checks report it: an "euler" of two numbers ends as an unknown field of the
        // quaternion.
        if (node.m_Type == "Quaternionf" && value.IsObject() && value.Size() == 1 && value.Has("euler"))
        {
            const Value& euler = *value.Find("euler");
            if (!euler.IsArray() || euler.Size() != 3 || !euler.Items()[0].IsNumber() || !euler.Items()[1].IsNumber() ||
                !euler.Items()[2].IsNumber())
                return false;
            // Angles are given in degrees: 90 becomes about 1.5708.
            const float toRadians = 3.14159265358979f / 180.0f;
            Quaternionf q = EulerToQuaternion(Vector3f(float(euler.Items()[0].AsDouble()) * toRadians,
                                                       float(euler.Items()[1].AsDouble()) * toRadians,
                                                       float(euler.Items()[2].AsDouble()) * toRadians));
            // Node matches array values to the children by position, so this order must be that of
            // the quaternion's fields in the tree.
            converted = Value::Array();
            for (float f : {q.x, q.y, q.z, q.w})
                converted.Push(Value::Float(f));
        }
        else if (node.m_Type == "ColorRGBA" && value.IsString())
        {
            int rgba[4];
            if (!ParseHexColour(value.AsString(), rgba))
                return false;
            // A colour with a single child is stored packed, red in the lowest byte: "#ff8000"
            // becomes 0xff0080ff. Combining as UInt32 before widening keeps it positive,
            // 4278223103, where a negative number would fail the range check of an unsigned field.
            if (node.m_Children.size() == 1)
                converted = Value::Integer(SInt64(UInt32(rgba[0]) | (UInt32(rgba[1]) << 8) | (UInt32(rgba[2]) << 16) |
                                                  (UInt32(rgba[3]) << 24)));
            else
            {
                converted = Value::Array();
                // Otherwise each channel is scaled to 0-1, so 128 becomes about 0.502.
                for (int c : rgba)
                    converted.Push(Value::Float(c / 255.0));
            }
        }
        else if (node.m_Type == "ColorRGBA" && node.m_Children.size() == 1 && value.IsArray() && value.Size() == 4)
        {
            // Packs [255, 128, 0, 255] to the same number as the hex form. Left as an array, it
            // would be handed whole to the single child and refused there.
            UInt32 packed = 0;
            for (int i = 0; i < 4; ++i)
            {
                const Value& c = value.Items()[i];
                if (!c.IsInteger() || c.AsInteger() < 0 || c.AsInteger() > 255)
                    return false;
                packed |= UInt32(c.AsInteger()) << (8 * i);
            }
            converted = Value::Integer(SInt64(packed));
        }
        else if (node.m_Type == "map" && value.IsObject())
            converted = MapEntries(value);
        else
            return false;
        // Errors found later in the converted value still point to where the original was given.
        converted.place = value.place;
        return true;
    }

    bool Compound(const TypeTree& node, const Value* value, bool haveDefault, const std::string& path, const std::string& holder)
    {
        // Unknown names are caught first, because the loop below only asks which member fits each
        // child and would silently drop one that fits none.
        if (value != nullptr)
            for (const Value::Member& member : value->Members())
                if (FindFieldByKey(node, member.first) == nullptr)
                    return Fail(&member.second, Join(path, member.first),
                                "\"" + (path.empty() && !m_Target.rootHolder.empty() ? m_Target.rootHolder : node.m_Type) +
                                    "\" has no such field");
        // The tree sets the order of the output; the order in which members were given does not
        // matter.
        for (const TypeTree& child : node.m_Children)
        {
            const Value* childValue = nullptr;
            if (value != nullptr)
                for (const Value::Member& member : value->Members())
                    if (FindFieldByKey(node, member.first) == &child)
                    {
                        // Two different keys can mean the same field, such as "speed" and
                        // "m_Speed". The search runs through all members to notice this instead of
                        // stopping at the first match.
                        if (childValue != nullptr)
                            return Fail(&member.second, Join(path, child.m_Name), "the field is given twice");
                        childValue = &member.second;
                    }
            if (!Node(child, childValue, haveDefault, Join(path, child.m_Name), holder, child.m_Name))
                return false;
        }
        return true;
    }

    // Writes one node and leaves both cursors behind it. The tests below depend on their order:
    // arrays, references and leaves come before the shorthand forms, and the field-by-field walk
    // is what remains.
    bool Node(const TypeTree& node, const Value* value, bool haveDefault, const std::string& path, const std::string& holder,
              const std::string& field)
    {
        // Null means "keep the default" for ordinary fields, but for a reference it is a real
        // value that clears it.
        if (value != nullptr && value->IsNull() && !IsReferenceType(node.m_Type))
            value = nullptr;
        // Declared at this level because value may point to it until the node is finished.
        Value converted;
        if (value != nullptr && Convert(node, *value, converted))
            value = &converted;
        // Fields below a record belong to it (script enumerations are found by it).
        const std::string& inner = IsContainerType(node.m_Type) ? holder : node.m_Type;

        bool ok;
        if (node.m_IsArray)
            ok = Array(node, value, haveDefault, path, holder, field);
        else if (IsReferenceType(node.m_Type) && value != nullptr)
        {
            ok = Reference(*value, node, path);
            // Reference wrote two SInt32 values without reading the defaults, so the same 8 bytes
            // are stepped over here.
            if (ok && haveDefault)
                m_Position += 8;
        }
        else if (node.m_Children.empty())
        {
            // A leaf without a size takes no bytes in the output or the defaults, so neither
            // cursor moves.
            if (node.m_ByteSize <= 0)
                ok = true;
            else if (value != nullptr)
            {
                ok = Basic(node, *value, path, holder, field);
                if (ok && haveDefault)
                    m_Position += size_t(node.m_ByteSize);
            }
            else
                ok = CopyDefault(size_t(node.m_ByteSize), haveDefault, path);
        }
        else if (value != nullptr && node.m_Type == "string" && !value->IsString() && !value->IsBytes() && !IsByteForm(*value))
            return Fail(value, path, "expected a string, not " + value->Describe());
        else if (value != nullptr && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
            // A sequence or text field: the value fills its array.
            ok = Node(node.m_Children.front(), value, haveDefault, path, inner, field);
        else if (value != nullptr && node.m_Children.size() == 1 && !value->IsObject())
            // A record of one field takes that field's value.
            ok = Node(node.m_Children.front(), value, haveDefault, Join(path, node.m_Children.front().m_Name), inner,
                      node.m_Children.front().m_Name);
        else if (value != nullptr && value->IsArray())
        {
            // Values given by position must cover all the fields; [1, 2] for a record of three
            // fails instead of leaving the last one at its default.
            if (value->Size() != node.m_Children.size())
                return Fail(value, path, "expected " + std::to_string(node.m_Children.size()) + " values, not " +
                                             std::to_string(value->Size()));
            size_t index = 0;
            ok = true;
            // Stops at the first failure, so its error stays the one reported.
            for (const TypeTree& child : node.m_Children)
                if (!(ok = Node(child, &value->Items()[index++], haveDefault, Join(path, child.m_Name), inner, child.m_Name)))
                    break;
        }
        else if (value != nullptr && !value->IsObject())
            return Fail(value, path, "expected an object with the fields of \"" + node.m_Type + "\", not " + value->Describe());
        else
            ok = Compound(node, value, haveDefault, path, inner);
        // Comes after the node's content, whichever branch wrote it, because the flag asks for
        // padding behind the node.
        if (ok)
            AlignAfter(node, haveDefault);
        return ok;
    }

    // The bytes read for fields not given: the object's, or a given
    // element's while it is written.
    const std::vector<UInt8>* m_Defaults;
    const FieldWriteTarget& m_Target;
    std::vector<UInt8>& m_Out;
    BuildError& m_Error;
    // Used for errors about data that no given value stands for.
    SourcePlace m_RootPlace;
    // Offset of the next unread byte in m_Defaults. It moves only where defaults are present.
    size_t m_Position = 0;
    bool m_UsedResourceImage = false;
};
} // namespace

// The defaults and out must be different vectors, as out is emptied before the walk reads
// anything. On false, out holds what was written up to the failure, and bytes already added to the
// target's resource images stay there.
bool WriteFields(const TypeTree& root, const std::vector<UInt8>& defaults, const Value* fields, const FieldWriteTarget& target,
                 std::vector<UInt8>& out, bool& usedResourceImage, BuildError& error)
{
    out.clear();
    Writer writer(defaults, target, out, error);
    bool ok = writer.Run(root, fields);
    // Read after Run, which is what sets it; it is passed on whether or not the walk succeeded.
    usedResourceImage = writer.UsedResourceImage();
    return ok;
}
} // namespace DataBuilder
