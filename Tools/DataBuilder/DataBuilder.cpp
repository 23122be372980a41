#include "Tools/DataBuilder/DataBuilder.h"

#include "PlatformDependent/CommonWebPlugin/WebStreamFormat.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/CopySerialized.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

using nlohmann::json;

namespace DataBuilder
{
namespace
{
// While an object is built its references are (file ID, local ID) pairs; in
// memory they become odd negative instance IDs, which no real object has and
// which are never looked up in the persistent manager.
struct ReferenceTable
{
    std::map<std::pair<SInt32, SInt32>, SInt32> toInstance;
    std::map<SInt32, std::pair<SInt32, SInt32>> toLocal;
};
thread_local ReferenceTable* tReferences = nullptr;

void BuilderLocalToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    instanceID = 0;
    if (tReferences == nullptr || local.localIdentifierInFile == 0)
        return;
    std::pair<SInt32, SInt32> key(local.localSerializedFileIndex, local.localIdentifierInFile);
    std::map<std::pair<SInt32, SInt32>, SInt32>::iterator i = tReferences->toInstance.find(key);
    if (i != tReferences->toInstance.end())
    {
        instanceID = i->second;
        return;
    }
    instanceID = -1 - 2 * SInt32(tReferences->toInstance.size());
    tReferences->toInstance[key] = instanceID;
    tReferences->toLocal[instanceID] = key;
}

void BuilderInstanceIDToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    local.localSerializedFileIndex = 0;
    local.localIdentifierInFile = 0;
    if (tReferences == nullptr)
        return;
    std::map<SInt32, std::pair<SInt32, SInt32>>::iterator i = tReferences->toLocal.find(instanceID);
    if (i != tReferences->toLocal.end())
    {
        local.localSerializedFileIndex = i->second.first;
        local.localIdentifierInFile = i->second.second;
    }
}

bool ParseHex(const std::string& text, std::vector<UInt8>& out)
{
    out.clear();
    int high = -1;
    for (char c : text)
    {
        if (c == ' ' || c == '\n' || c == '\t')
            continue;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (high < 0)
            high = digit;
        else
        {
            out.push_back(UInt8(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

// Little-endian bytes of a list of numbers of type T.
template<class T>
bool AppendNumbers(const json& list, std::vector<UInt8>& out, std::string& error)
{
    if (!list.is_array())
    {
        error = "expected an array of numbers";
        return false;
    }
    for (const json& item : list)
    {
        T v;
        if (std::numeric_limits<T>::is_integer)
        {
            if (!item.is_number_integer() || item.get<SInt64>() < (SInt64)std::numeric_limits<T>::min() ||
                item.get<SInt64>() > (SInt64)std::numeric_limits<T>::max())
            {
                error = "expected integers in the range of the type";
                return false;
            }
            v = T(item.get<SInt64>());
        }
        else
        {
            if (!item.is_number())
            {
                error = "expected numbers";
                return false;
            }
            v = T(item.get<double>());
        }
        UInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    return true;
}

// The description's folder, against which relative "textFile" paths are read.
thread_local const std::string* tSourceFolder = nullptr;

bool IsByteForm(const json& value)
{
    return value.is_object() && (value.contains("hex") || value.contains("text") || value.contains("textFile") ||
                                 value.contains("float32") || value.contains("uint16") || value.contains("uint32"));
}

// Bytes of {"hex": ...}, {"text": ...}, {"textFile": path} (the file's
// contents) or typed numbers {"float32" | "uint16" | "uint32": [...]}.
bool ParseBytes(const json& value, std::vector<UInt8>& out, std::string& error)
{
    if (value.contains("textFile") && value["textFile"].is_string())
    {
        std::string path = value["textFile"].get<std::string>();
        if (!path.empty() && path[0] != '/' && tSourceFolder != nullptr && !tSourceFolder->empty())
            path = AppendPathName(*tSourceFolder, path);
        std::string text;
        if (!ReadStringFromFile(&text, path))
        {
            error = "the text file '" + path + "' could not be read";
            return false;
        }
        out.assign(text.begin(), text.end());
        return true;
    }
    out.clear();
    if (value.contains("float32"))
        return AppendNumbers<float>(value["float32"], out, error);
    if (value.contains("uint16"))
        return AppendNumbers<UInt16>(value["uint16"], out, error);
    if (value.contains("uint32"))
        return AppendNumbers<UInt32>(value["uint32"], out, error);
    if (value.contains("hex") && value["hex"].is_string())
    {
        if (!ParseHex(value["hex"].get<std::string>(), out))
        {
            error = "invalid hex bytes";
            return false;
        }
        return true;
    }
    if (value.contains("text") && value["text"].is_string())
    {
        std::string text = value["text"].get<std::string>();
        out.assign(text.begin(), text.end());
        return true;
    }
    error = "expected \"hex\", \"text\", \"textFile\" or typed numbers";
    return false;
}

bool IsReferenceType(const std::string& type)
{
    return type.compare(0, 5, "PPtr<") == 0;
}

// Walks a class's type tree over the bytes the class writes for a new object
// and writes the same layout with the given JSON values in place of the
// defaults.
class FieldMerger
{
public:
    FieldMerger(const std::vector<UInt8>& defaults, BuiltFile& file)
        : m_Defaults(defaults), m_Position(0), m_File(file), m_UsedResourceImage(false) {}

    bool Merge(const TypeTree& root, const json* fields)
    {
        if (!Node(root, fields, true, ""))
            return false;
        if (m_Position != m_Defaults.size())
            return Fail("", "the class's data does not match its type tree");
        return true;
    }

    std::vector<UInt8>& Output() { return m_Out; }
    bool UsedResourceImage() const { return m_UsedResourceImage; }
    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const std::string& path, const std::string& message)
    {
        if (m_Error.empty())
            m_Error = path.empty() ? message : "field '" + path + "': " + message;
        return false;
    }

    bool CopyDefault(size_t size, bool haveDefault, const std::string& path)
    {
        if (!haveDefault)
        {
            m_Out.insert(m_Out.end(), size, 0);
            return true;
        }
        if (size > m_Defaults.size() - m_Position)
            return Fail(path, "the class's data is shorter than its type tree");
        m_Out.insert(m_Out.end(), m_Defaults.begin() + m_Position, m_Defaults.begin() + m_Position + size);
        m_Position += size;
        return true;
    }

    bool ReadDefaultInt(SInt32& value, const std::string& path)
    {
        if (m_Defaults.size() - m_Position < 4)
            return Fail(path, "the class's data is shorter than its type tree");
        std::memcpy(&value, m_Defaults.data() + m_Position, 4);
        m_Position += 4;
        return true;
    }

    void AppendInt(SInt32 value)
    {
        UInt8 bytes[4];
        std::memcpy(bytes, &value, 4);
        m_Out.insert(m_Out.end(), bytes, bytes + 4);
    }

    void AlignAfter(const TypeTree& node, bool haveDefault)
    {
        if ((node.m_MetaFlag & kAlignBytesFlag) == 0)
            return;
        while (m_Out.size() % 4 != 0)
            m_Out.push_back(0);
        if (haveDefault)
            while (m_Position % 4 != 0 && m_Position < m_Defaults.size())
                ++m_Position;
    }

    template<class T>
    bool EncodeInteger(const json& value, const std::string& path)
    {
        long double number;
        if (value.is_boolean())
            number = value.get<bool>() ? 1 : 0;
        else if (value.is_number_integer() || value.is_number_unsigned())
            number = value.is_number_unsigned() ? (long double)value.get<UInt64>() : (long double)value.get<SInt64>();
        else
            return Fail(path, "expected an integer");
        if (number < (long double)std::numeric_limits<T>::min() || number > (long double)std::numeric_limits<T>::max())
            return Fail(path, "value out of range");
        T v = T(number);
        UInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        m_Out.insert(m_Out.end(), bytes, bytes + sizeof(T));
        return true;
    }

    template<class T>
    bool EncodeFloat(const json& value, const std::string& path)
    {
        if (!value.is_number())
            return Fail(path, "expected a number");
        T v = T(value.get<double>());
        UInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        m_Out.insert(m_Out.end(), bytes, bytes + sizeof(T));
        return true;
    }

    bool Basic(const TypeTree& node, const json& value, const std::string& path)
    {
        const std::string& t = node.m_Type;
        size_t before = m_Out.size();
        bool ok;
        if (t == "bool")
        {
            if (!value.is_boolean() && !value.is_number_integer())
                return Fail(path, "expected a boolean");
            m_Out.push_back(value.is_boolean() ? (value.get<bool>() ? 1 : 0) : (value.get<SInt64>() != 0 ? 1 : 0));
            ok = true;
        }
        else if (t == "char" && value.is_string())
        {
            std::string s = value.get<std::string>();
            if (s.size() != 1)
                return Fail(path, "expected one character");
            m_Out.push_back(UInt8(s[0]));
            ok = true;
        }
        else if (t == "char" || t == "SInt8")
            ok = EncodeInteger<SInt8>(value, path);
        else if (t == "UInt8")
            ok = EncodeInteger<UInt8>(value, path);
        else if (t == "SInt16")
            ok = EncodeInteger<SInt16>(value, path);
        else if (t == "UInt16")
            ok = EncodeInteger<UInt16>(value, path);
        else if (t == "int" || t == "SInt32")
            ok = EncodeInteger<SInt32>(value, path);
        else if (t == "UInt32" || t == "unsigned int")
            ok = EncodeInteger<UInt32>(value, path);
        else if (t == "SInt64")
            ok = EncodeInteger<SInt64>(value, path);
        else if (t == "UInt64")
            ok = EncodeInteger<UInt64>(value, path);
        else if (t == "float")
            ok = EncodeFloat<float>(value, path);
        else if (t == "double")
            ok = EncodeFloat<double>(value, path);
        else
            return Fail(path, "values of type '" + t + "' cannot be given");
        if (ok && int(m_Out.size() - before) != node.m_ByteSize)
            return Fail(path, "type '" + t + "' has an unexpected size");
        return ok;
    }

    bool Reference(const json& value, const std::string& path)
    {
        SInt32 fileID = 0, pathID = 0;
        if (value.is_number_integer())
            pathID = value.get<SInt32>();
        else if (value.is_object() && value.contains("id"))
        {
            if (!value["id"].is_number_integer() || (value.contains("file") && !value["file"].is_number_integer()))
                return Fail(path, "a reference needs integer \"file\" and \"id\"");
            pathID = value["id"].get<SInt32>();
            fileID = value.contains("file") ? value["file"].get<SInt32>() : 0;
            if (fileID < 0 || size_t(fileID) > m_ExternalCount)
                return Fail(path, "file " + std::to_string(fileID) + " is not one of the external references");
        }
        else if (!value.is_null())
            return Fail(path, "expected a local ID, {\"file\": k, \"id\": n} or null");
        AppendInt(fileID);
        AppendInt(pathID);
        return true;
    }

    bool ResourceImageArray(const json& value, const std::string& path)
    {
        std::string image = value["resourceImage"].is_string() ? value["resourceImage"].get<std::string>() : "";
        if (image != "res" && image != "resG")
            return Fail(path, "\"resourceImage\" must be \"res\" or \"resG\"");
        std::vector<UInt8> bytes;
        std::string error;
        if (!ParseBytes(value, bytes, error))
            return Fail(path, error);
        std::vector<UInt8>& data = m_File.resourceImages[image];
        UInt32 offset = UInt32(data.size());
        data.insert(data.end(), bytes.begin(), bytes.end());
        AppendInt(SInt32(UInt32(bytes.size())));
        AppendInt(SInt32(offset));
        m_UsedResourceImage = true;
        return true;
    }

    bool Array(const TypeTree& node, const json* value, bool haveDefault, const std::string& path)
    {
        if (node.m_Children.size() != 2)
            return Fail(path, "malformed array in the type tree");
        const TypeTree& element = node.m_Children.back();
        SInt32 defaultCount = 0;
        if (haveDefault && !ReadDefaultInt(defaultCount, path))
            return false;
        if (value == nullptr || value->is_null())
        {
            AppendInt(defaultCount);
            for (SInt32 i = 0; i < defaultCount; ++i)
                if (!Node(element, nullptr, true, path + "[" + std::to_string(i) + "]"))
                    return false;
            return true;
        }
        // The given value replaces the defaults: skip them.
        for (SInt32 i = 0; i < defaultCount; ++i)
        {
            size_t mark = m_Out.size();
            if (!Node(element, nullptr, true, path))
                return false;
            m_Out.resize(mark);
        }
        if (value->is_object() && value->contains("resourceImage"))
            return ResourceImageArray(*value, path);
        if (value->is_string())
        {
            if (element.m_ByteSize != 1 || !element.m_Children.empty())
                return Fail(path, "text can only fill an array of bytes");
            std::string text = value->get<std::string>();
            AppendInt(SInt32(text.size()));
            m_Out.insert(m_Out.end(), text.begin(), text.end());
            return true;
        }
        if (IsByteForm(*value))
        {
            if (element.m_ByteSize != 1 || !element.m_Children.empty())
                return Fail(path, "bytes can only fill an array of bytes");
            std::vector<UInt8> bytes;
            std::string error;
            if (!ParseBytes(*value, bytes, error))
                return Fail(path, error);
            AppendInt(SInt32(bytes.size()));
            m_Out.insert(m_Out.end(), bytes.begin(), bytes.end());
            return true;
        }
        if (!value->is_array())
            return Fail(path, "expected an array");
        AppendInt(SInt32(value->size()));
        for (size_t i = 0; i < value->size(); ++i)
            if (!Node(element, &(*value)[i], false, path + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }

    bool Node(const TypeTree& node, const json* value, bool haveDefault, const std::string& path)
    {
        if (value != nullptr && value->is_null() && !IsReferenceType(node.m_Type))
            value = nullptr;

        bool ok;
        if (node.m_IsArray)
            ok = Array(node, value, haveDefault, path);
        else if (IsReferenceType(node.m_Type) && value != nullptr)
        {
            ok = Reference(*value, path);
            if (ok && haveDefault)
                m_Position += 8;
        }
        else if (node.m_Children.empty())
        {
            if (node.m_ByteSize <= 0)
                ok = true;
            else if (value != nullptr)
            {
                ok = Basic(node, *value, path);
                if (ok && haveDefault)
                    m_Position += size_t(node.m_ByteSize);
            }
            else
                ok = CopyDefault(size_t(node.m_ByteSize), haveDefault, path);
        }
        else if (value != nullptr && node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
            // A sequence or text field: the value fills its array.
            ok = Node(node.m_Children.front(), value, haveDefault, path);
        else if (value != nullptr && value->is_array())
        {
            if (value->size() != node.m_Children.size())
                return Fail(path, "expected " + std::to_string(node.m_Children.size()) + " values");
            size_t index = 0;
            ok = true;
            for (const TypeTree& child : node.m_Children)
                if (!(ok = Node(child, &(*value)[index++], haveDefault, Join(path, child.m_Name))))
                    break;
        }
        else if (value != nullptr && !value->is_object())
            return Fail(path, "expected an object with the fields of '" + node.m_Type + "'");
        else
        {
            if (value != nullptr)
            {
                for (auto item = value->begin(); item != value->end(); ++item)
                    if (node.FindDirectChild(item.key().c_str()) == nullptr)
                        return Fail(Join(path, item.key()), "'" + node.m_Type + "' has no such field");
            }
            ok = true;
            for (const TypeTree& child : node.m_Children)
            {
                const json* childValue = nullptr;
                if (value != nullptr && value->contains(child.m_Name))
                    childValue = &(*value)[child.m_Name];
                if (!(ok = Node(child, childValue, haveDefault, Join(path, child.m_Name))))
                    break;
            }
        }
        if (ok)
            AlignAfter(node, haveDefault);
        return ok;
    }

    static std::string Join(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "." + name;
    }

public:
    size_t m_ExternalCount = 0;

private:
    const std::vector<UInt8>& m_Defaults;
    size_t m_Position;
    std::vector<UInt8> m_Out;
    BuiltFile& m_File;
    bool m_UsedResourceImage;
    std::string m_Error;
};

std::vector<UInt8> WriteObjectBytes(Object& object)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter cacher(bytes);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(cacher, kReadWriteFromSerializedFile);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
    return bytes;
}

bool BuildObject(const json& description, size_t externalCount, SerializedFileWriter& writer, BuiltFile& file,
                 std::set<SInt32>& usedIDs, std::string& error)
{
    if (!description.is_object())
    {
        error = "every entry of \"objects\" must be an object";
        return false;
    }
    if (!description.contains("id") || !description["id"].is_number_integer() || description["id"].get<SInt64>() == 0 ||
        description["id"].get<SInt64>() != description["id"].get<SInt32>())
    {
        error = "every object needs a non-zero 32-bit \"id\"";
        return false;
    }
    SInt32 localID = description["id"].get<SInt32>();
    std::string where = "object " + std::to_string(localID);
    if (!usedIDs.insert(localID).second)
    {
        error = where + ": the local ID is used twice";
        return false;
    }

    int classID = -1;
    const json& classValue = description.contains("class") ? description["class"] : json();
    if (classValue.is_string())
        classID = Object::StringToClassID(classValue.get<std::string>());
    else if (classValue.is_number_integer())
        classID = classValue.get<int>();
    if (classID < 0)
    {
        error = where + ": unknown class " + classValue.dump();
        return false;
    }

    std::vector<UInt8> append;
    if (description.contains("appendHex") &&
        (!description["appendHex"].is_string() || !ParseHex(description["appendHex"].get<std::string>(), append)))
    {
        error = where + ": invalid \"appendHex\"";
        return false;
    }

    if (description.contains("raw"))
    {
        std::vector<UInt8> raw;
        if (!description["raw"].is_string() || !ParseHex(description["raw"].get<std::string>(), raw))
        {
            error = where + ": invalid \"raw\" hex bytes";
            return false;
        }
        raw.insert(raw.end(), append.begin(), append.end());
        writer.AddObjectData(localID, classID, std::move(raw));
        return true;
    }

    Object* object = Object::Produce(classID);
    if (object == nullptr)
    {
        error = where + ": class " + classValue.dump() + " cannot be made (not registered or abstract)";
        return false;
    }
    object->Reset();

    ReferenceTable references;
    ReferenceTable* previous = tReferences;
    tReferences = &references;
    bool ok;
    std::vector<UInt8> final;
    TypeTree tree;
    {
        ScopedLocalIdentifierConversion conversion(&BuilderLocalToInstanceID, &BuilderInstanceIDToLocal);
        GenerateTypeTree(*object, tree);
        std::vector<UInt8> defaults = WriteObjectBytes(*object);
        FieldMerger merger(defaults, file);
        merger.m_ExternalCount = externalCount;
        const json* fields = description.contains("fields") ? &description["fields"] : nullptr;
        ok = merger.Merge(tree, fields);
        if (!ok)
            error = where + " (" + object->GetClassName() + "): " + merger.Error();
        else if (merger.UsedResourceImage())
            // Data in a resource image is laid out by the builder; the class
            // only ever reads it.
            final = merger.Output();
        else
        {
            // Read the values into the object and let the class write itself.
            std::vector<UInt8>& merged = merger.Output();
            MemoryCacheReader cacher(merged.data(), merged.size(), 0, where);
            BinaryReadTransfer transfer;
            transfer.SetupRead(cacher, 0, merged.size(), kReadWriteFromSerializedFile);
            object->TransferRead(transfer);
            size_t read = transfer.GetBytesRead();
            bool readError = transfer.HasError();
            transfer.EndRead();
            if (readError || read != merged.size())
            {
                error = where + " (" + object->GetClassName() + "): the class did not read the data it describes";
                ok = false;
            }
            else
                final = WriteObjectBytes(*object);
        }
    }
    tReferences = previous;
    DestroySingleObject(object);
    if (!ok)
        return false;
    final.insert(final.end(), append.begin(), append.end());
    writer.AddObjectData(localID, classID, std::move(final), &tree);
    return true;
}
} // namespace

bool BuildSerializedFile(const std::string& jsonText, BuiltFile& out, std::string& error, const std::string& sourceFolder)
{
    json description = json::parse(jsonText, nullptr, false);
    if (description.is_discarded() || !description.is_object())
    {
        error = "the description is not a JSON object";
        return false;
    }
    std::string folder = sourceFolder;
    if (description.contains("sourceFolder") && description["sourceFolder"].is_string())
        folder = description["sourceFolder"].get<std::string>();
    const std::string* previousFolder = tSourceFolder;
    tSourceFolder = &folder;
    struct RestoreFolder
    {
        const std::string* previous;
        ~RestoreFolder() { tSourceFolder = previous; }
    } restore = {previousFolder};
    out = BuiltFile();
    SerializedFileWriter writer;
    if (description.contains("engineVersion") && description["engineVersion"].is_string())
        writer.SetEngineVersion(description["engineVersion"].get<std::string>());
    if (description.contains("formatVersion") && description["formatVersion"].is_number_unsigned())
        writer.SetFormatVersion(description["formatVersion"].get<UInt32>());
    if (description.contains("platform") && description["platform"].is_number_integer())
        writer.SetPlatform(description["platform"].get<int>());
    if (description.contains("typeTrees") && description["typeTrees"].is_boolean())
        writer.SetTypeTreesEnabled(description["typeTrees"].get<bool>());

    if (description.contains("resourceImages"))
    {
        const json& images = description["resourceImages"];
        if (!images.is_object())
        {
            error = "\"resourceImages\" must be an object";
            return false;
        }
        for (auto image = images.begin(); image != images.end(); ++image)
        {
            if (image.key() != "res" && image.key() != "resG" && image.key() != "resS")
            {
                error = "unknown resource image '" + image.key() + "'";
                return false;
            }
            std::vector<UInt8> bytes;
            if (!ParseBytes(image.value(), bytes, error))
            {
                error = "resource image '" + image.key() + "': " + error;
                return false;
            }
            std::vector<UInt8>& data = out.resourceImages[image.key()];
            data.insert(data.end(), bytes.begin(), bytes.end());
        }
    }

    size_t externalCount = 0;
    if (description.contains("externals"))
    {
        const json& externals = description["externals"];
        if (!externals.is_array())
        {
            error = "\"externals\" must be an array";
            return false;
        }
        for (const json& external : externals)
        {
            FileIdentifier identifier;
            if (!external.is_object() || !external.contains("path") || !external["path"].is_string())
            {
                error = "every external reference needs a \"path\"";
                return false;
            }
            identifier.pathName = external["path"].get<std::string>();
            if (external.contains("guid"))
            {
                std::vector<UInt8> guid;
                if (!external["guid"].is_string() || !ParseHex(external["guid"].get<std::string>(), guid) || guid.size() != 16)
                {
                    error = "external '" + identifier.pathName + "': \"guid\" must be 32 hex digits";
                    return false;
                }
                std::memcpy(identifier.guid, guid.data(), 16);
            }
            if (external.contains("type") && external["type"].is_number_integer())
                identifier.type = external["type"].get<SInt32>();
            writer.AddExternalRef(identifier);
            ++externalCount;
        }
    }

    std::set<SInt32> usedIDs;
    if (description.contains("objects"))
    {
        if (!description["objects"].is_array())
        {
            error = "\"objects\" must be an array";
            return false;
        }
        for (const json& object : description["objects"])
            if (!BuildObject(object, externalCount, writer, out, usedIDs, error))
                return false;
    }
    out.bytes = writer.Write();
    return true;
}

bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

bool BuildSerializedFileToPath(const std::string& jsonText, const std::string& path, std::string& error,
                               const std::string& sourceFolder)
{
    BuiltFile built;
    if (!BuildSerializedFile(jsonText, built, error, sourceFolder))
        return false;
    if (!WriteBytesToFile(path, built.bytes))
    {
        error = "'" + path + "' could not be written";
        return false;
    }
    for (const auto& image : built.resourceImages)
    {
        std::string imagePath = path + "." + image.first;
        if (!WriteBytesToFile(imagePath, image.second))
        {
            error = "'" + imagePath + "' could not be written";
            return false;
        }
    }
    return true;
}

bool BuildDataFolder(const std::string& jsonText, const std::string& folder, std::string& error, const std::string& sourceFolder)
{
    json description = json::parse(jsonText, nullptr, false);
    if (description.is_discarded() || !description.is_object() || !description.contains("files") ||
        !description["files"].is_object())
    {
        error = "a data folder description needs a \"files\" object";
        return false;
    }
    if (!CreateDirectoryRecursive(folder))
    {
        error = "the folder '" + folder + "' could not be created";
        return false;
    }
    const json& files = description["files"];
    for (auto file = files.begin(); file != files.end(); ++file)
    {
        std::string fileError;
        std::string fileSource = sourceFolder;
        if (description.contains("sourceFolder") && description["sourceFolder"].is_string())
            fileSource = description["sourceFolder"].get<std::string>();
        if (!BuildSerializedFileToPath(file.value().dump(), AppendPathName(folder, file.key()), fileError, fileSource))
        {
            error = file.key() + ": " + fileError;
            return false;
        }
    }
    return true;
}

bool BuildWebStream(const std::string& jsonText, std::vector<UInt8>& out, std::string& error, const std::string& sourceFolder)
{
    json description = json::parse(jsonText, nullptr, false);
    if (description.is_discarded() || !description.is_object() || !description.contains("webStream") ||
        !description["webStream"].is_object())
    {
        error = "a web stream description needs a \"webStream\" object";
        return false;
    }
    const json& stream = description["webStream"];
    bool compressed = stream.contains("compressed") && stream["compressed"].is_boolean() && stream["compressed"].get<bool>();
    if (!stream.contains("levels") || !stream["levels"].is_array())
    {
        error = "\"webStream\" needs a \"levels\" array";
        return false;
    }
    std::vector<WebStreamFile> files;
    std::vector<int> levelFileCounts;
    for (const json& level : stream["levels"])
    {
        if (!level.is_array())
        {
            error = "every level of a web stream is an array of files";
            return false;
        }
        for (const json& file : level)
        {
            if (!file.is_object() || !file.contains("name") || !file["name"].is_string() || !file.contains("file"))
            {
                error = "every file of a web stream needs a \"name\" and a \"file\"";
                return false;
            }
            std::string name = file["name"].get<std::string>();
            BuiltFile built;
            std::string fileError;
            if (!BuildSerializedFile(file["file"].dump(), built, fileError, sourceFolder))
            {
                error = name + ": " + fileError;
                return false;
            }
            files.push_back(WebStreamFile{name, built.bytes});
        }
        levelFileCounts.push_back(int(level.size()));
    }
    if (!WriteWebStreamContainer(files, levelFileCounts, compressed, out))
    {
        error = "the web stream could not be compressed";
        return false;
    }
    return true;
}

bool BuildFromDescription(const std::string& jsonText, const std::string& output, std::string& error,
                          const std::string& sourceFolder)
{
    json description = json::parse(jsonText, nullptr, false);
    if (description.is_discarded())
    {
        error = "the description is not valid JSON";
        return false;
    }
    if (description.is_object() && description.contains("files"))
        return BuildDataFolder(jsonText, output, error, sourceFolder);
    if (description.is_object() && description.contains("webStream"))
    {
        std::vector<UInt8> bytes;
        if (!BuildWebStream(jsonText, bytes, error, sourceFolder))
            return false;
        if (!WriteBytesToFile(output, bytes))
        {
            error = "'" + output + "' could not be written";
            return false;
        }
        return true;
    }
    return BuildSerializedFileToPath(jsonText, output, error, sourceFolder);
}
} // namespace DataBuilder
