#include "Classes/Tests/CorruptDataFolder.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace
{
typedef std::vector<uint8_t> Bytes;

// A small generator of our own, so the list is the same on every standard library.
class Random
{
public:
    explicit Random(uint32_t seed) : m_State(0x9E3779B97F4A7C15ull ^ seed) {}
    uint32_t Next()
    {
        m_State ^= m_State >> 12;
        m_State ^= m_State << 25;
        m_State ^= m_State >> 27;
        return uint32_t((m_State * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // A value in [0, bound), bound > 0.
    uint32_t Below(uint32_t bound) { return Next() % bound; }

private:
    uint64_t m_State;
};

// Script behaviours are stored with layouts of their own, which name their
// class: the reader needs that name registered to list them among the objects.
void KnowStoredLayoutClasses()
{
    static const bool known = [] {
        if (GetHighestClassID() < ClassID(MonoBehaviour))
            SetHighestClassID(ClassID(MonoBehaviour));
        Object::RegisterClass();
        RegisterClassType(ClassID(MonoBehaviour), ClassID(Object), "MonoBehaviour", 0, nullptr, true);
        return true;
    }();
    (void)known;
}

uint32_t ReadBig32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

void WriteLittle32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

uint32_t ReadLittle32(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

size_t Find(const Bytes& bytes, const char* text, size_t length, size_t from = 0)
{
    if (bytes.size() < length)
        return std::string::npos;
    for (size_t i = from; i + length <= bytes.size(); ++i)
        if (memcmp(&bytes[i], text, length) == 0)
            return i;
    return std::string::npos;
}

class VariantList
{
public:
    VariantList(const std::string& file, const Bytes& original) : m_File(file), m_Original(original) {}

    void Add(const std::string& what, const Bytes& bytes)
    {
        DataFolderVariant variant;
        variant.description = m_File + ": " + what;
        variant.file = m_File;
        variant.bytes = bytes;
        m_Variants.push_back(variant);
    }
    void Truncate(size_t size)
    {
        if (size < m_Original.size())
            Add("truncated to " + std::to_string(size) + " bytes", Bytes(m_Original.begin(), m_Original.begin() + size));
    }
    // Flips `count` random bits in [begin, end).
    void Flip(const std::string& what, size_t begin, size_t end, int count, Random& random)
    {
        end = std::min(end, m_Original.size());
        if (begin >= end)
            return;
        Bytes bytes = m_Original;
        std::string where;
        for (int i = 0; i < count; ++i)
        {
            const size_t at = begin + random.Below(uint32_t(end - begin));
            bytes[at] ^= uint8_t(1u << random.Below(8));
            where += (where.empty() ? " at " : ",") + std::to_string(at);
        }
        Add(what + where, bytes);
    }
    void Overwrite32(const std::string& what, size_t at, uint32_t value)
    {
        if (at + 4 > m_Original.size())
            return;
        Bytes bytes = m_Original;
        WriteLittle32(bytes, at, value);
        Add(what, bytes);
    }
    void Zero(const std::string& what, size_t begin, size_t end)
    {
        Bytes bytes = m_Original;
        std::fill(bytes.begin() + begin, bytes.begin() + std::min(end, bytes.size()), 0);
        Add(what, bytes);
    }

    std::vector<DataFolderVariant>& Variants() { return m_Variants; }
    const Bytes& Original() const { return m_Original; }

private:
    std::string m_File;
    const Bytes& m_Original;
    std::vector<DataFolderVariant> m_Variants;
};

const uint32_t kOddWords[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x40000000u, 0x00010000u};

// Damage to the sound files audio clips hold, as the audio kit reads them:
// a WAV file's chunk sizes and format fields.
void AddSoundFileVariants(VariantList& list, size_t begin, size_t end)
{
    const Bytes& original = list.Original();
    for (size_t riff = Find(original, "RIFF", 4, begin); riff != std::string::npos && riff + 44 <= end;
         riff = Find(original, "RIFF", 4, riff + 4))
    {
        const size_t format = Find(original, "fmt ", 4, riff);
        const size_t data = Find(original, "data", 4, riff);
        if (format == std::string::npos || data == std::string::npos || format + 24 > end || data + 8 > end)
            break;
        const std::string at = "the sound file at " + std::to_string(riff) + ": ";
        list.Overwrite32(at + "RIFF size overstated", riff + 4, 0x7FFFFFF0u);
        list.Overwrite32(at + "format chunk size overstated", format + 4, 0x7FFFFFF0u);
        list.Overwrite32(at + "no channels, format 1", format + 8, 0x00000001u);
        list.Overwrite32(at + "255 channels, format 1", format + 8, 0x00FF0001u);
        list.Overwrite32(at + "extensible format without its extension", format + 8, 0x0001FFFEu);
        list.Overwrite32(at + "sample rate 0", format + 12, 0);
        list.Overwrite32(at + "sample rate 4294967295", format + 12, 0xFFFFFFFFu);
        list.Overwrite32(at + "block align 0, 13 bits a sample", format + 20, 0x000D0000u);
        list.Overwrite32(at + "block align 0, 64 bits a sample", format + 20, 0x00400000u);
        list.Overwrite32(at + "data chunk size overstated", data + 4, 0x7FFFFFF0u);
        list.Overwrite32(at + "data chunk renamed", data, 0x61746164u ^ 0x20202020u);
        list.Zero(at + "header zeroed", riff, riff + 44);
    }
}

// Damage to a serialized file: its header, its tables and each object's data.
void AddSerializedFileVariants(VariantList& list, const std::string& path, Random& random)
{
    const Bytes& original = list.Original();
    if (original.size() < kSerializedFileHeaderSize)
        return;
    const uint32_t metadataSize = ReadBig32(original, 0);
    const uint32_t dataOffset = ReadBig32(original, 12);

    list.Truncate(0);
    list.Truncate(kSerializedFileHeaderSize - 1);
    list.Truncate(kSerializedFileHeaderSize + metadataSize / 2);
    list.Truncate(dataOffset);
    list.Truncate(original.size() - 1);
    list.Zero("header zeroed", 0, kSerializedFileHeaderSize);
    list.Zero("metadata zeroed", kSerializedFileHeaderSize, kSerializedFileHeaderSize + metadataSize);
    {
        Bytes bytes = original;
        bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xFF;
        list.Add("file size overstated", bytes);
    }
    list.Flip("header bits flipped", 0, kSerializedFileHeaderSize, 2, random);
    list.Flip("type trees flipped", kSerializedFileHeaderSize, kSerializedFileHeaderSize + metadataSize, 4, random);

    KnowStoredLayoutClasses();
    SerializedFile file;
    if (!file.InitializeRead(path))
        return;
    const SerializedFile::ObjectMap& objects = file.GetObjects();
    std::vector<SInt32> ids;
    for (const auto& entry : objects)
        ids.push_back(entry.first);

    for (const auto& entry : objects)
    {
        const SerializedObjectInfo& info = entry.second;
        const std::string name = "object " + std::to_string(info.localIdentifier) + " (class " +
                                 std::to_string(info.classID) + ")";
        const size_t begin = dataOffset + info.byteStart;
        const size_t end = begin + info.byteSize;

        // Its entry in the object table.
        uint8_t pattern[16];
        Bytes packed(16);
        WriteLittle32(packed, 0, uint32_t(info.localIdentifier));
        WriteLittle32(packed, 4, info.byteStart);
        WriteLittle32(packed, 8, info.byteSize);
        WriteLittle32(packed, 12, uint32_t(info.typeID));
        memcpy(pattern, packed.data(), 16);
        const size_t row = Find(original, reinterpret_cast<const char*>(pattern), 16, kSerializedFileHeaderSize);
        if (row != std::string::npos && row < dataOffset)
        {
            const SInt32 other = ids[random.Below(uint32_t(ids.size()))];
            const int otherClass = file.GetClassID(other);
            if (otherClass != info.classID)
                list.Overwrite32(name + " recorded as class " + std::to_string(otherClass), row + 12, uint32_t(otherClass));
            list.Overwrite32(name + " recorded with a size past the file", row + 8, 0x7FFFFFF0u);
            list.Overwrite32(name + " recorded with a smaller size", row + 8, info.byteSize / 2);
        }

        if (info.byteSize == 0)
            continue;
        if (info.classID == ClassID(AudioClip)) // the sound file it holds
            AddSoundFileVariants(list, begin, end);
        list.Flip(name + ": bits flipped", begin, end, 1, random);
        list.Flip(name + ": bits flipped", begin, end, 3, random);
        const size_t words = info.byteSize / 4;
        if (words > 0)
        {
            const size_t at = begin + 4 * random.Below(uint32_t(words));
            const uint32_t value = kOddWords[random.Below(sizeof(kOddWords) / sizeof(kOddWords[0]))];
            list.Overwrite32(name + ": word at +" + std::to_string(at - begin) + " set to " + std::to_string(value), at,
                             value);
        }

        // References: (file 0, local ID of an object of the file) at a word
        // boundary. An integer pair that only looks like one adds one more
        // kind of damage.
        for (size_t at = begin; at + 8 <= end; at += 4)
        {
            const SInt32 fileID = SInt32(ReadLittle32(original, at));
            const SInt32 pathID = SInt32(ReadLittle32(original, at + 4));
            if (fileID != 0 || pathID == 0 || objects.count(pathID) == 0)
                continue;
            const std::string reference = name + ": reference at +" + std::to_string(at - begin);
            list.Overwrite32(reference + " -> missing object", at + 4, 9999);
            list.Overwrite32(reference + " -> self", at + 4, uint32_t(info.localIdentifier));
            std::vector<SInt32> otherClass;
            for (SInt32 id : ids)
                if (file.GetClassID(id) != file.GetClassID(pathID))
                    otherClass.push_back(id);
            if (!otherClass.empty())
            {
                const SInt32 wrong = otherClass[random.Below(uint32_t(otherClass.size()))];
                list.Overwrite32(reference + " -> object " + std::to_string(wrong) + " of class " +
                                     std::to_string(file.GetClassID(wrong)),
                                 at + 4, uint32_t(wrong));
            }
            list.Overwrite32(reference + " -> missing file", at, 7);
            at += 4;
        }
    }
}

// Damage to a script assembly: its PE headers, CLI header, metadata root and
// streams, the metadata tables and the rest of the image (code, heaps).
void AddAssemblyVariants(VariantList& list, Random& random, int flips)
{
    const Bytes& original = list.Original();
    list.Truncate(0);
    list.Truncate(64);
    list.Truncate(original.size() / 2);
    list.Truncate(original.size() - 16);
    {
        Bytes garbage(original.size());
        for (uint8_t& byte : garbage)
            byte = uint8_t(random.Next());
        list.Add("replaced by random bytes", garbage);
    }
    list.Flip("DOS header flipped", 0, 0x40, 2, random);
    if (original.size() >= 0x40)
    {
        list.Overwrite32("PE header offset past the file", 0x3C, 0x7FFFFFF0u);
        const size_t pe = ReadLittle32(original, 0x3C);
        list.Flip("PE and section headers flipped", pe, pe + 0x178, 1, random);
        list.Flip("PE and section headers flipped", pe, pe + 0x178, 3, random);
        list.Zero("PE data directories zeroed", pe + 0x78, pe + 0xF8);
    }
    const size_t root = Find(original, "BSJB", 4);
    if (root != std::string::npos)
    {
        list.Flip("metadata root flipped", root, root + 0x20, 2, random);
        list.Flip("stream headers flipped", root + 0x20, root + 0x6C, 2, random);
        list.Overwrite32("metadata version length overstated", root + 12, 0x7FFFFFF0u);
        // The tables stream: its header holds the row counts.
        const size_t tablesName = Find(original, "#~", 3, root);
        if (tablesName != std::string::npos && tablesName >= 8)
        {
            const size_t tables = root + ReadLittle32(original, tablesName - 8);
            const size_t tablesSize = ReadLittle32(original, tablesName - 4);
            list.Flip("table heap sizes and masks flipped", tables + 6, tables + 24, 1, random);
            for (int i = 0; i < 6; ++i)
                list.Flip("row counts flipped", tables + 24, tables + 24 + 4 * 12, 1, random);
            for (int i = 0; i < 4; ++i)
                list.Overwrite32("a row count overstated", tables + 24 + 4 * random.Below(8),
                                 kOddWords[random.Below(sizeof(kOddWords) / sizeof(kOddWords[0]))]);
            for (int i = 0; i < 12; ++i)
                list.Flip("table rows flipped", tables + 24, tables + tablesSize, 1 + int(random.Below(3)), random);
        }
    }
    for (int i = 0; i < flips; ++i)
        list.Flip("image bits flipped", 0, original.size(), 1 + int(random.Below(4)), random);
    // A disk block lost: the image's form may survive it (zeros are the
    // code's no-operation), what its methods do does not.
    for (int i = 0; i < 4 && original.size() > 8192; ++i)
    {
        const size_t at = random.Below(uint32_t(original.size() - 8192));
        list.Zero("8192 bytes zeroed at " + std::to_string(at), at, at + 8192);
    }
}

// Damage to the record of the assemblies' digests.
void AddDigestRecordVariants(VariantList& list, Random& random)
{
    const Bytes& original = list.Original();
    list.Truncate(original.size() / 2);
    list.Flip("bits flipped", 0, original.size(), 2, random);
    list.Zero("first line zeroed", 0, std::min<size_t>(original.size(), 64));
    // A digest that is well formed but another: the assembly it names is
    // whole and refused all the same.
    Bytes other = original;
    if (!other.empty())
        other[0] = other[0] == 'a' ? 'b' : 'a';
    list.Add("a digest changed", other);
}


// The files of a folder and of the folders in it, as paths under it. A link
// (the data folder's way to the build's machine code) is not the folder's own
// data: it is not listed as a file nor followed, only added to `links` when given.
void ListEntries(const std::string& folder, const std::string& prefix, std::vector<std::string>& files,
                 std::vector<std::string>* links)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = AppendPathName(folder, name);
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
        {
            if (links != nullptr)
                links->push_back(prefix + name);
        }
        else if (S_ISDIR(info.st_mode))
            ListEntries(path, prefix + name + "/", files, links);
        else
            files.push_back(prefix + name);
    }
    closedir(dir);
}

std::vector<std::string> ListFiles(const std::string& folder, std::vector<std::string>* links = nullptr)
{
    std::vector<std::string> files;
    ListEntries(folder, std::string(), files, links);
    std::sort(files.begin(), files.end());
    return files;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t length = strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}
} // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

std::vector<StoredObject> ListStoredObjects(const std::string& path)
{
    std::vector<StoredObject> objects;
    Bytes bytes;
    KnowStoredLayoutClasses();
    SerializedFile file;
    if (!ReadFileBytes(path, bytes) || bytes.size() < kSerializedFileHeaderSize || !file.InitializeRead(path))
        return objects;
    const uint32_t dataOffset = ReadBig32(bytes, 12);
    for (const auto& entry : file.GetObjects())
        objects.push_back(StoredObject{entry.first, entry.second.classID, size_t(dataOffset) + entry.second.byteStart,
                                       entry.second.byteSize});
    return objects;
}

std::vector<DataFolderVariant> MakeDataFolderVariants(const std::string& dataFolder, uint32_t seed, size_t limit,
                                                      int assemblyFlips)
{
    Random random(seed);
    std::vector<std::vector<DataFolderVariant>> perFile;
    for (const std::string& name : ListFiles(dataFolder))
    {
        const std::string path = AppendPathName(dataFolder, name);
        Bytes original;
        if (!ReadFileBytes(path, original))
            continue;
        VariantList list(name, original);
        if (EndsWith(name, ".dll"))
        {
            DataFolderVariant missing;
            missing.description = name + ": missing";
            missing.file = name;
            missing.remove = true;
            list.Variants().push_back(missing);
            AddAssemblyVariants(list, random, assemblyFlips);
        }
        else if (EndsWith(name, ".sha256"))
            AddDigestRecordVariants(list, random);
        else if (EndsWith(name, ".mdb"))
        {
            list.Truncate(original.size() / 2);
            list.Flip("bits flipped", 0, original.size(), 4, random);
        }
        else if (original.size() >= kSerializedFileHeaderSize && ReadBig32(original, 8) >= 1 &&
                 ReadBig32(original, 8) <= kSerializedFileFormatVersion)
            AddSerializedFileVariants(list, path, random);
        perFile.push_back(std::move(list.Variants()));
    }

    // Every file keeps its share of the limit: each file's list is thinned
    // evenly.
    size_t total = 0;
    for (const auto& variants : perFile)
        total += variants.size();
    std::vector<DataFolderVariant> chosen;
    const double keep = total > limit ? double(limit) / double(total) : 1.0;
    for (auto& variants : perFile)
    {
        double credit = 0.0;
        for (DataFolderVariant& variant : variants)
        {
            credit += keep;
            if (credit >= 1.0 - 1e-9)
            {
                credit -= 1.0;
                chosen.push_back(std::move(variant));
            }
        }
    }
    return chosen;
}

bool WriteDataFolderVariant(const std::string& sourceFolder, const std::string& targetFolder,
                            const DataFolderVariant& variant)
{
    // Links are kept as links, leading where the source's do.
    std::vector<std::string> links;
    const std::vector<std::string> files = ListFiles(sourceFolder, &links);
    for (const std::string& name : links)
    {
        const std::string target = AppendPathName(targetFolder, name);
        char to[4096];
        const ssize_t length = readlink(AppendPathName(sourceFolder, name).c_str(), to, sizeof(to) - 1);
        if (length < 0 || !CreateDirectoryRecursive(DeleteLastPathNameComponent(target)))
            return false;
        to[length] = '\0';
        unlink(target.c_str());
        if (symlink(to, target.c_str()) != 0)
            return false;
    }
    for (const std::string& name : files)
    {
        const std::string target = AppendPathName(targetFolder, name);
        if (!CreateDirectoryRecursive(DeleteLastPathNameComponent(target)))
            return false;
        if (name == variant.file && variant.remove)
            continue;
        Bytes bytes;
        if (name == variant.file)
            bytes = variant.bytes;
        else if (!ReadFileBytes(AppendPathName(sourceFolder, name), bytes))
            return false;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    return true;
}
