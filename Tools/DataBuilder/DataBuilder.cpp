/*
 * Turns JSON descriptions into serialized files, data folders and web streams. The text is parsed
 * into a Value tree, and BuildSerializedFile fills a SerializedFileWriter from it, yielding the
 * file's bytes together with its resource images; the folder and web stream forms call it for the
 * files they describe. Results that go to disk collect in a BuiltFiles map from path to bytes, and
 * writing starts only after the whole description has been built. Failures travel as a BuildError,
 * which the functions taking JSON text turn into a string.
 */
#include "Tools/DataBuilder/DataBuilder.h"

#include "Runtime/Web/WebStreamFormat.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/ObjectBuilder.h"

#include <cstring>
#include <limits>
#include <set>

namespace DataBuilder
{
namespace
{
const char* const kDescriptionName = "description";

// References of the low-level form: a local ID of this file, {"file": k,
// "id": n} for the k-th external reference, or null.
class LocalReferences : public ReferenceResolver
{
public:
    explicit LocalReferences(size_t externalCount) : m_ExternalCount(externalCount) {}

    // A bare integer is an ID in this file, so file stays null and fileID becomes 0. {"file": 2,
    // "id": 5} gives fileID 2 and pathID 5, and needs at least two external references.
    bool Resolve(const Value& value, const std::string&, SInt32& fileID, SInt32& pathID, BuildError& error) override
    {
        const Value* id = &value;
        const Value* file = nullptr;
        if (value.IsObject())
        {
            id = value.Find("id");
            file = value.Find("file");
        }
        if (id == nullptr || !IsInt32(*id) || (file != nullptr && !IsInt32(*file)))
            return error.Fail(value.place, "expected a local ID, {\"file\": k, \"id\": n} or null, not " + value.Describe());
        fileID = file != nullptr ? SInt32(file->AsInteger()) : 0;
        pathID = SInt32(id->AsInteger());
        // The upper bound is inclusive because 0 means this file and the externals count from 1.
        // Without a "file" member fileID is 0 and passes, so file is never null when the error
        // uses it.
        if (fileID < 0 || size_t(fileID) > m_ExternalCount)
            return error.Fail(file->place, "file " + std::to_string(fileID) + " is not one of the external references");
        return true;
    }

private:
    // The range is tested on the wide integer, before the callers narrow it to SInt32.
    static bool IsInt32(const Value& value)
    {
        return value.GetKind() == Value::kInteger && value.AsInteger() >= std::numeric_limits<SInt32>::min() &&
               value.AsInteger() <= std::numeric_limits<SInt32>::max();
    }

    size_t m_ExternalCount;
};

bool ReadBytes(const Value& value, std::vector<UInt8>& out, const std::string& sourceFolder, BuildError& error)
{
    // A one-byte array of a made-up layout reads every byte form the fields take.
    TypeTree root;
    root.m_Type = "Bytes";
    TypeTree& array = root.AddChild();
    array.m_Type = "Array";
    array.m_Name = "Array";
    array.m_IsArray = 1;
    array.m_ByteSize = -1;
    // The size comes before the data, which puts a four-byte count at the front of the written
    // bytes.
    TypeTree& size = array.AddChild();
    size.m_Type = "int";
    size.m_Name = "size";
    size.m_ByteSize = 4;
    TypeTree& data = array.AddChild();
    data.m_Type = "UInt8";
    data.m_Name = "data";
    data.m_ByteSize = 1;
    // WriteFields looks members up by name, so the value is wrapped as the field "Array" of the
    // made-up root.
    Value fields = Value::Object();
    fields.Set("Array", value);
    FieldWriteTarget target;
    target.sourceFolder = sourceFolder;
    std::vector<UInt8> written;
    bool usedResourceImage;
    // The four zero bytes are this layout's starting data: an array with a count of zero.
    if (!WriteFields(root, std::vector<UInt8>(4, 0), &fields, target, written, usedResourceImage, error))
        return false;
    // Drops the count and keeps only the elements.
    out.assign(written.begin() + 4, written.end());
    return true;
}

// Adds one object to the writer, either from ready bytes ("raw") or from fields written by the
// class layout. error.object names the object while it is being built, so a failure further down
// says where it happened. Both successful exits clear it, because the same BuildError serves the
// next entry.
bool BuildObjectEntry(const Value& entry, size_t externalCount, LayoutCache& layouts, SerializedFileWriter& writer,
                      BuiltFile& file, std::set<SInt32>& usedIDs, const std::string& sourceFolder, BuildError& error)
{
    if (!entry.IsObject())
        return error.Fail(entry.place, "every entry of \"objects\" must be an object");
    const Value* id = entry.Find("id");
    // The cast to 32 bits and back must give the same number: 4294967297 would narrow to 1, so it
    // is refused instead of silently becoming another ID.
    if (id == nullptr || id->GetKind() != Value::kInteger || id->AsInteger() == 0 ||
        id->AsInteger() != SInt64(SInt32(id->AsInteger())))
        return error.Fail(entry.place, "every object needs a non-zero 32-bit \"id\"");
    SInt32 localID = SInt32(id->AsInteger());
    error.object = "object " + std::to_string(localID);
    // The set belongs to one file, so the same ID may appear again in another file of the folder.
    if (!usedIDs.insert(localID).second)
        return error.Fail(id->place, "the local ID is used twice");

    const Value* classValue = entry.Find("class");
    int classID = classValue != nullptr ? FindClassID(*classValue) : -1;
    // A missing class and an unknown one both arrive here as -1; the place and the message are
    // then chosen by which of them it was.
    if (classID < 0)
        return error.Fail(classValue != nullptr ? classValue->place : entry.place,
                          classValue == nullptr      ? std::string("every object needs a \"class\"")
                          : classValue->IsString() ? "unknown class \"" + classValue->AsString() + "\""
                                                   : "unknown class " + classValue->Describe());

    // These bytes follow the object's data in both forms, raw or built from fields.
    std::vector<UInt8> append;
    if (const Value* hex = entry.Find("appendHex"))
        if (!hex->IsString() || !ParseHex(hex->AsString(), append))
            return error.Fail(hex->place, "invalid \"appendHex\"");

    // Raw bytes bypass the layout, so "fields" is not looked at and no type tree goes to the
    // writer. With "raw" 0A0B and "appendHex" FF the object holds 0A 0B FF.
    if (const Value* rawValue = entry.Find("raw"))
    {
        std::vector<UInt8> raw;
        if (!rawValue->IsString() || !ParseHex(rawValue->AsString(), raw))
            return error.Fail(rawValue->place, "invalid \"raw\" hex bytes");
        raw.insert(raw.end(), append.begin(), append.end());
        writer.AddObjectData(localID, classID, std::move(raw));
        error.object.clear();
        return true;
    }

    // The cache is shared by all objects of the file; problem receives the reason when there is no
    // layout for the class.
    std::string problem;
    const ObjectLayout* layout = layouts.Get(classID, problem);
    if (layout == nullptr)
        return error.Fail(classValue->place, problem);
    // From here a failure names the class as well, in the form object 5 (ClassName).
    error.object += " (" + layout->className + ")";
    LocalReferences references(externalCount);
    FieldWriteTarget target;
    target.references = &references;
    // These are the file's own images, already holding what the description's "resourceImages"
    // supplied.
    target.resourceImages = &file.resourceImages;
    target.sourceFolder = sourceFolder;
    std::vector<UInt8> data;
    if (!BuildObjectData(*layout, entry.Find("fields"), target, data, error))
        return false;
    data.insert(data.end(), append.begin(), append.end());
    // The tree goes along so that the writer knows the layout of this object's data.
    writer.AddObjectData(localID, classID, std::move(data), &layout->tree);
    error.object.clear();
    return true;
}

// The order of the array is what references rely on: the first entry is file 1, the second file 2.
// Reordering the entries redirects the objects that point to them.
bool ReadExternals(const Value& externals, SerializedFileWriter& writer, BuildError& error)
{
    if (!externals.IsArray())
        return error.Fail(externals.place, "\"externals\" must be an array");
    for (const Value& external : externals.Items())
    {
        const Value* path = external.Find("path");
        if (!external.IsObject() || path == nullptr || !path->IsString())
            return error.Fail(external.place, "every external reference needs a \"path\"");
        FileIdentifier identifier;
        identifier.pathName = path->AsString();
        if (const Value* guid = external.Find("guid"))
        {
            std::vector<UInt8> bytes;
            // 32 hex digits make exactly 16 bytes, the amount copied below, so the size test must
            // come before the copy.
            if (!guid->IsString() || !ParseHex(guid->AsString(), bytes) || bytes.size() != 16)
                return error.Fail(guid->place, "external \"" + identifier.pathName + "\": \"guid\" must be 32 hex digits");
            std::memcpy(identifier.guid, bytes.data(), 16);
        }
        // An absent type, or one that is not an integer, leaves the identifier's default in place.
        if (const Value* type = external.Find("type"))
            if (type->GetKind() == Value::kInteger)
                identifier.type = SInt32(type->AsInteger());
        writer.AddExternalRef(identifier);
    }
    return true;
}

// The accepted names double as file extensions: AddBuiltFile stores the image "resS" of a file
// level0 as level0.resS.
bool ReadResourceImages(const Value& images, BuiltFile& out, const std::string& sourceFolder, BuildError& error)
{
    if (!images.IsObject())
        return error.Fail(images.place, "\"resourceImages\" must be an object");
    for (const Value::Member& image : images.Members())
    {
        if (image.first != "res" && image.first != "resG" && image.first != "resS")
            return error.Fail(image.second.place, "unknown resource image \"" + image.first + "\"");
        std::vector<UInt8> bytes;
        if (!ReadBytes(image.second, bytes, sourceFolder, error))
            return false;
        // The lookup creates the entry, so an image described with no bytes still becomes an empty
        // file.
        std::vector<UInt8>& data = out.resourceImages[image.first];
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return true;
}

// A folder named in the description replaces the given one and is not joined to it. Callers pass
// the result down as the new default, so the innermost description that names a folder wins.
std::string SourceFolderOf(const Value& description, const std::string& given)
{
    const Value* folder = description.Find("sourceFolder");
    return folder != nullptr && folder->IsString() ? folder->AsString() : given;
}

bool ParseText(const std::string& jsonText, Value& out, BuildError& error)
{
    return ParseDescription(jsonText, kDescriptionName, out, error);
}

// The container takes one flat list of files plus a count for each level. Levels [[a, b], [c]]
// become the files a, b, c and the counts 2, 1, so the files must be added in level order.
bool BuildWebStreamValue(const Value& description, const std::string& sourceFolder, std::vector<UInt8>& out, BuildError& error)
{
    const Value* stream = description.Find("webStream");
    if (stream == nullptr || !stream->IsObject())
        return error.Fail(description.place, "a web stream description needs a \"webStream\" object");
    // Compression is on only for a true boolean; an absent member or any other kind means
    // uncompressed.
    const Value* compressed = stream->Find("compressed");
    const Value* levels = stream->Find("levels");
    if (levels == nullptr || !levels->IsArray())
        return error.Fail(stream->place, "\"webStream\" needs a \"levels\" array");
    std::vector<WebStreamFile> files;
    std::vector<int> levelFileCounts;
    for (const Value& level : levels->Items())
    {
        if (!level.IsArray())
            return error.Fail(level.place, "every level of a web stream is an array of files");
        for (const Value& file : level.Items())
        {
            const Value* name = file.Find("name");
            const Value* contents = file.Find("file");
            const Value* copy = file.Find("copy");
            // Equal sides mean that neither or both were given. With no "file" and no "copy" it is
            // true == true, with a "file" and a string "copy" it is false == false, and either one
            // alone passes.
            if (name == nullptr || !name->IsString() || (contents == nullptr) == (copy == nullptr || !copy->IsString()))
                return error.Fail(file.place, "every file of a web stream needs a \"name\" and a \"file\" or a \"copy\"");
            if (copy != nullptr)
            {
                // A file built before (a level of a data folder), byte for byte.
                std::string path = copy->AsString();
                // A path that begins with a slash is used as it is; others are taken from the
                // source folder.
                if (path.empty() || path[0] != '/')
                    path = AppendPathName(SourceFolderOf(description, sourceFolder), path);
                std::string bytes;
                if (!ReadStringFromFile(&bytes, path))
                    return error.Fail(copy->place, "cannot read the file \"" + path + "\" to copy");
                files.push_back(WebStreamFile{name->AsString(), std::vector<UInt8>(bytes.begin(), bytes.end())});
                continue;
            }
            BuiltFile built;
            if (!BuildSerializedFile(*contents, built, error, SourceFolderOf(description, sourceFolder)))
            {
                // Puts the file's name before the object that BuildObjectEntry left in the error,
                // as in file "level0", object 5. The name stands alone if the failure came outside
                // an object.
                error.object = "file \"" + name->AsString() + "\"" + (error.object.empty() ? "" : ", " + error.object);
                return false;
            }
            files.push_back(WebStreamFile{name->AsString(), built.bytes});
        }
        levelFileCounts.push_back(int(level.Size()));
    }
    if (!WriteWebStreamContainer(files, levelFileCounts, compressed != nullptr && compressed->IsBool() && compressed->AsBool(), out))
        return error.Fail(stream->place, "the web stream could not be compressed");
    return true;
}

// Each member name is a path below the folder. Nothing is written here; the files are only added
// to out, so a failure in a later file leaves the disk as it was.
bool BuildDataFolderValue(const Value& description, const std::string& folder, const std::string& sourceFolder,
                          BuiltFiles& out, BuildError& error)
{
    const Value* files = description.Find("files");
    if (files == nullptr || !files->IsObject())
        return error.Fail(description.place, "a data folder description needs a \"files\" object");
    for (const Value::Member& file : files->Members())
    {
        BuiltFile built;
        if (!BuildSerializedFile(file.second, built, error, SourceFolderOf(description, sourceFolder)))
        {
            error.object = "file \"" + file.first + "\"" + (error.object.empty() ? "" : ", " + error.object);
            return false;
        }
        AddBuiltFile(AppendPathName(folder, file.first), std::move(built), out);
    }
    return true;
}
} // namespace

// Takes the file by value so that callers can move it in and its buffers pass to the map without a
// copy. A path already in the map is replaced.
void AddBuiltFile(const std::string& path, BuiltFile file, BuiltFiles& files)
{
    for (auto& image : file.resourceImages)
        files[path + "." + image.first] = std::move(image.second);
    files[path] = std::move(file.bytes);
}

// Creates all folders before the first file is written, then hands the files over in one call. The
// entries in contents point into the buffers of files, which must stay unchanged until that call
// returns.
bool WriteBuiltFiles(const BuiltFiles& files, std::string& error)
{
    std::vector<FileContents> contents;
    for (const auto& file : files)
    {
        std::string folder = DeleteLastPathNameComponent(file.first);
        // The folder is empty for a bare file name, which needs none created.
        if (!folder.empty() && !CreateDirectoryRecursive(folder))
        {
            error = "the folder '" + folder + "' could not be created";
            return false;
        }
        contents.push_back(FileContents{file.first, file.second.data(), file.second.size()});
    }
    return WriteFilesReplacing(contents, error);
}

// The order matters: external references are read before the objects because each object checks
// its references against their count, and resource images come first so that the objects find them
// filled.
bool BuildSerializedFile(const Value& description, BuiltFile& out, BuildError& error, const std::string& sourceFolder)
{
    if (!description.IsObject())
        return error.Fail(description.place, "a file's description must be an object");
    std::string folder = SourceFolderOf(description, sourceFolder);
    // Clears what an earlier build left in out; ReadResourceImages appends and would otherwise add
    // to the old images.
    out = BuiltFile();
    SerializedFileWriter writer;
    // These settings are optional: one that is absent or of the wrong kind is passed over, and the
    // writer keeps its own default.
    if (const Value* version = description.Find("engineVersion"))
        if (version->IsString())
            writer.SetEngineVersion(version->AsString());
    if (const Value* format = description.Find("formatVersion"))
        if (format->GetKind() == Value::kInteger && format->AsInteger() >= 0)
            writer.SetFormatVersion(UInt32(format->AsInteger()));
    if (const Value* platform = description.Find("platform"))
        if (platform->GetKind() == Value::kInteger)
            writer.SetPlatform(int(platform->AsInteger()));
    if (const Value* typeTrees = description.Find("typeTrees"))
        if (typeTrees->IsBool())
            writer.SetTypeTreesEnabled(typeTrees->AsBool());
    if (const Value* images = description.Find("resourceImages"))
        if (!ReadResourceImages(*images, out, folder, error))
            return false;
    if (const Value* externals = description.Find("externals"))
        if (!ReadExternals(*externals, writer, error))
            return false;
    if (const Value* objects = description.Find("objects"))
    {
        if (!objects->IsArray())
            return error.Fail(objects->place, "\"objects\" must be an array");
        LayoutCache layouts;
        std::set<SInt32> usedIDs;
        for (const Value& entry : objects->Items())
            if (!BuildObjectEntry(entry, writer.GetExternalRefs().size(), layouts, writer, out, usedIDs, folder, error))
                return false;
    }
    // Comes last, once every external and object has been handed to the writer.
    out.bytes = writer.Write();
    return true;
}

// If parsing fails the build is not started and out stays untouched. Either failure ends up in the
// same BuildError.
bool BuildSerializedFile(const std::string& jsonText, BuiltFile& out, std::string& error, const std::string& sourceFolder)
{
    Value description;
    BuildError failure;
    if (!ParseText(jsonText, description, failure) || !BuildSerializedFile(description, out, failure, sourceFolder))
    {
        error = failure.Text();
        return false;
    }
    return true;
}

// Reports only success or failure; the error text is dropped.
bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    std::string error;
    return WriteFileReplacing(path, bytes.data(), bytes.size(), error);
}

// Writes the resource images next to the file, under its path plus their extension.
bool BuildSerializedFileToPath(const std::string& jsonText, const std::string& path, std::string& error,
                               const std::string& sourceFolder)
{
    BuiltFile built;
    if (!BuildSerializedFile(jsonText, built, error, sourceFolder))
        return false;
    BuiltFiles files;
    AddBuiltFile(path, std::move(built), files);
    return WriteBuiltFiles(files, error);
}

bool BuildDataFolder(const std::string& jsonText, const std::string& folder, std::string& error, const std::string& sourceFolder)
{
    Value description;
    BuildError failure;
    BuiltFiles files;
    if (!ParseText(jsonText, description, failure) || !BuildDataFolderValue(description, folder, sourceFolder, files, failure))
    {
        error = failure.Text();
        return false;
    }
    // Done even though WriteBuiltFiles creates parent folders, so that an empty "files" object
    // still yields a folder. It comes after the build, so a bad description creates nothing.
    if (!CreateDirectoryRecursive(folder))
    {
        error = "the folder '" + folder + "' could not be created";
        return false;
    }
    return WriteBuiltFiles(files, error);
}

// Leaves the stream in memory; BuildLowLevelDescription is the route that writes one to a path.
bool BuildWebStream(const std::string& jsonText, std::vector<UInt8>& out, std::string& error, const std::string& sourceFolder)
{
    Value description;
    BuildError failure;
    if (!ParseText(jsonText, description, failure) || !BuildWebStreamValue(description, sourceFolder, out, failure))
    {
        error = failure.Text();
        return false;
    }
    return true;
}

// The members present choose the form: "files" makes a data folder, otherwise "webStream" a web
// stream, otherwise a single serialized file. If both are present, "files" wins. output is a
// folder in the first form and a file path in the other two.
bool BuildLowLevelDescription(const Value& description, const std::string& output, bool write, const std::string& sourceFolder,
                              BuildError& error)
{
    BuiltFiles files;
    if (description.Has("files"))
    {
        if (!BuildDataFolderValue(description, output, sourceFolder, files, error))
            return false;
    }
    else if (description.Has("webStream"))
    {
        std::vector<UInt8> bytes;
        if (!BuildWebStreamValue(description, sourceFolder, bytes, error))
            return false;
        files[output] = std::move(bytes);
    }
    else
    {
        BuiltFile built;
        if (!BuildSerializedFile(description, built, error, sourceFolder))
            return false;
        AddBuiltFile(output, std::move(built), files);
    }
    // With write off, the description has still been built in full, so its errors are reported
    // without touching the disk.
    if (!write)
        return true;
    std::string problem;
    // When the folder cannot be created, WriteBuiltFiles is not called and problem stays empty,
    // which is how the next line picks its message. The error carries a default place, as no part
    // of the description is to blame.
    if ((description.Has("files") && !CreateDirectoryRecursive(output)) || !WriteBuiltFiles(files, problem))
        return error.Fail(SourcePlace(), problem.empty() ? "the folder '" + output + "' could not be created" : problem);
    return true;
}

bool BuildFromDescription(const std::string& jsonText, const std::string& output, std::string& error,
                          const std::string& sourceFolder)
{
    Value description;
    BuildError failure;
    if (!ParseText(jsonText, description, failure) ||
        !BuildLowLevelDescription(description, output, true, sourceFolder, failure))
    {
        error = failure.Text();
        return false;
    }
    return true;
}
} // namespace DataBuilder
