#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"

#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// File format. A text file of lines, each ended by "\n":
//
//   OrdelPlayerPrefs 1
//   <kind> <key> <value>      one line per entry, keys in byte order
//   end
//
// <kind> is "i" (32-bit integer, decimal), "f" (32-bit float, its IEEE bit
// pattern as eight upper-case hex digits, so the value round-trips exactly and
// does not depend on the locale), "s" (string) or "b" (boolean, "0" or "1").
// Keys and string values may hold any bytes: every byte outside "!" to "~",
// and "%" itself, is written as "%" and two upper-case hex digits, so a field
// never holds a space or a line break and an empty field is simply empty.
// The closing "end" line tells a complete file from a cut-off one.

namespace
{
const char kTemporarySuffix[] = ".saving-";
const char kHeaderLine[] = "OrdelPlayerPrefs 1";
const char kEndLine[] = "end";
const char kHexDigits[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, const std::string& text)
{
    for (unsigned char c : text)
    {
        if (c >= 0x21 && c <= 0x7E && c != '%')
        {
            out += (char)c;
        }
        else
        {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        }
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(const char* begin, const char* end, std::string* out)
{
    out->clear();
    for (const char* p = begin; p < end; ++p)
    {
        const unsigned char c = (unsigned char)*p;
        if (c == '%')
        {
            if (end - p < 3)
                return false;
            const int high = HexValue(p[1]);
            const int low = HexValue(p[2]);
            if (high < 0 || low < 0)
                return false;
            *out += (char)(high * 16 + low);
            p += 2;
        }
        else if (c >= 0x21 && c <= 0x7E)
        {
            *out += (char)c;
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool ParseFloatBits(const std::string& text, float* out)
{
    if (text.size() != 8)
        return false;
    uint32_t bits = 0;
    for (char c : text)
    {
        const int digit = HexValue(c);
        if (digit < 0)
            return false;
        bits = (bits << 4) | (uint32_t)digit;
    }
    memcpy(out, &bits, sizeof(bits));
    return true;
}

std::string FloatBitsText(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return Format("%08X", bits);
}

bool WriteAll(int fd, const std::string& data)
{
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0)
    {
        const ssize_t count = write(fd, p, left);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += count;
        left -= (size_t)count;
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------------------

PlayerPrefsStore::PlayerPrefsStore(const std::string& filePath)
    : m_FilePath(filePath)
    , m_Dirty(false)
{
    Load();
}

void PlayerPrefsStore::Load()
{
    if (m_FilePath.empty())
        return;
    RemoveStaleTemporaryFiles();

    std::string contents;
    int systemError = 0;
    const FileReadResult read = ReadRegularFile(m_FilePath, kMaxPlayerPrefsBytes, &contents, &systemError);
    if (read == kFileMissing)
        return;
    if (read != kFileRead)
    {
        // Not a file that was read and failed to parse: not corrupt. It is
        // left exactly as it is, and this store never writes over it.
        m_WriteRefusal = DescribeFileReadResult(read, m_FilePath, kMaxPlayerPrefsBytes, systemError);
        ErrorString(Format("Player preferences file %s; it is left as it is, and the preferences start empty and are not saved.",
                           m_WriteRefusal.c_str()));
        return;
    }

    ValueMap values;
    const std::string problem = ParseStore(contents, values);
    if (problem.empty())
    {
        m_Values.swap(values);
        return;
    }

    // Keep the damaged file for inspection, under the first free numbered
    // name, and start afresh; the next Sync writes the replacement.
    std::string aside;
    for (int number = 1; number <= kMaxCorruptCopies && aside.empty(); ++number)
    {
        const std::string candidate = Format("%s.corrupt.%d", m_FilePath.c_str(), number);
        struct stat info;
        if (lstat(candidate.c_str(), &info) != 0 && errno == ENOENT)
            aside = candidate;
    }
    if (!aside.empty() && rename(m_FilePath.c_str(), aside.c_str()) == 0)
    {
        ErrorString(Format("Player preferences file '%s' is damaged (%s); it was moved to '%s' and the preferences start empty.",
                           m_FilePath.c_str(), problem.c_str(), aside.c_str()));
    }
    else
    {
        ErrorString(Format("Player preferences file '%s' is damaged (%s) and could not be moved aside (%s); the preferences start empty and the file will be replaced at the next save.",
                           m_FilePath.c_str(), problem.c_str(), aside.empty() ? "too many damaged copies" : strerror(errno)));
    }
    m_Dirty = true;
}

std::string PlayerPrefsStore::ParseStore(const std::string& contents, ValueMap& values)
{
    std::string problem;
    int lineNumber = 0;
    size_t position = 0;
    bool sawEnd = false;
    while (problem.empty() && position < contents.size())
    {
        const size_t newline = contents.find('\n', position);
        ++lineNumber;
        if (newline == std::string::npos)
            return Format("line %d is cut off", lineNumber);
        const std::string line = contents.substr(position, newline - position);
        position = newline + 1;

        if (sawEnd)
            problem = Format("line %d follows the end line", lineNumber);
        else if (lineNumber == 1)
        {
            if (line != kHeaderLine)
                problem = "line 1 is not a preferences header";
        }
        else if (line == kEndLine)
            sawEnd = true;
        else
            problem = ParseEntry(line, lineNumber, values);
    }
    if (problem.empty() && !sawEnd)
        problem = contents.empty() ? std::string("the file is empty") : std::string("the end line is missing");
    return problem;
}

// "<kind> <key> <value>"
std::string PlayerPrefsStore::ParseEntry(const std::string& line, int lineNumber, ValueMap& values)
{
    const size_t keyEnd = line.size() >= 2 && line[1] == ' ' ? line.find(' ', 2) : std::string::npos;
    std::string key;
    if (keyEnd == std::string::npos || !Unescape(line.data() + 2, line.data() + keyEnd, &key))
        return Format("line %d is not an entry", lineNumber);
    const std::string valueText = line.substr(keyEnd + 1);
    Value value = {kValueInt, 0, 0.0f, std::string()};
    bool valid = false;
    long long integer = 0;
    switch (line[0])
    {
        case 'i':
            value.kind = kValueInt;
            valid = ParseInteger(valueText, INT32_MIN, INT32_MAX, &integer);
            value.intValue = int32_t(integer);
            break;
        case 'f':
            value.kind = kValueFloat;
            valid = ParseFloatBits(valueText, &value.floatValue);
            break;
        case 's':
            value.kind = kValueString;
            valid = Unescape(valueText.data(), valueText.data() + valueText.size(), &value.text);
            break;
        case 'b':
            value.kind = kValueBool;
            valid = valueText == "0" || valueText == "1";
            value.intValue = valueText == "1" ? 1 : 0;
            break;
        default:
            break;
    }
    if (!valid)
        return Format("line %d holds an invalid value", lineNumber);
    if (!values.insert(ValueMap::value_type(key, value)).second)
        return Format("line %d repeats a key", lineNumber);
    return std::string();
}

// Temporary files are "<file>.saving-XXXXXX"; one that is left was written
// by a save that never finished (the process was killed).
void PlayerPrefsStore::RemoveStaleTemporaryFiles()
{
    const std::string folder = DeleteLastPathNameComponent(m_FilePath);
    const std::string prefix = GetLastPathNameComponent(m_FilePath) + kTemporarySuffix;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            stale.push_back(AppendPathName(folder, name));
    }
    closedir(dir);
    for (const std::string& path : stale)
    {
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
}

void PlayerPrefsStore::Store(const std::string& key, const Value& value)
{
    Mutex::AutoLock lock(m_Lock);
    m_Values[key] = value;
    m_Dirty = true;
}

void PlayerPrefsStore::SetInt(const std::string& key, int value)
{
    Store(key, Value{kValueInt, value, 0.0f, std::string()});
}

void PlayerPrefsStore::SetFloat(const std::string& key, float value)
{
    Store(key, Value{kValueFloat, 0, value, std::string()});
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value)
{
    Store(key, Value{kValueString, 0, 0.0f, value});
}

void PlayerPrefsStore::SetBool(const std::string& key, bool value)
{
    Store(key, Value{kValueBool, value ? 1 : 0, 0.0f, std::string()});
}

int PlayerPrefsStore::GetInt(const std::string& key, int defaultValue) const
{
    Mutex::AutoLock lock(m_Lock);
    ValueMap::const_iterator it = m_Values.find(key);
    if (it == m_Values.end() || (it->second.kind != kValueInt && it->second.kind != kValueBool))
        return defaultValue;
    return it->second.intValue;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const
{
    Mutex::AutoLock lock(m_Lock);
    ValueMap::const_iterator it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != kValueFloat)
        return defaultValue;
    return it->second.floatValue;
}

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    Mutex::AutoLock lock(m_Lock);
    ValueMap::const_iterator it = m_Values.find(key);
    if (it == m_Values.end() || it->second.kind != kValueString)
        return defaultValue;
    return it->second.text;
}

bool PlayerPrefsStore::HasKey(const std::string& key) const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Values.find(key) != m_Values.end();
}

void PlayerPrefsStore::DeleteKey(const std::string& key)
{
    Mutex::AutoLock lock(m_Lock);
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

void PlayerPrefsStore::DeleteAll()
{
    Mutex::AutoLock lock(m_Lock);
    if (!m_Values.empty())
        m_Dirty = true;
    m_Values.clear();
}

bool PlayerPrefsStore::Sync()
{
    Mutex::AutoLock lock(m_Lock);
    if (!m_Dirty)
        return true;

    std::string contents = kHeaderLine;
    contents += '\n';
    for (const ValueMap::value_type& entry : m_Values)
    {
        const Value& value = entry.second;
        switch (value.kind)
        {
            case kValueInt: contents += "i "; break;
            case kValueFloat: contents += "f "; break;
            case kValueString: contents += "s "; break;
            case kValueBool: contents += "b "; break;
        }
        AppendEscaped(contents, entry.first);
        contents += ' ';
        switch (value.kind)
        {
            case kValueInt: contents += Format("%d", value.intValue); break;
            case kValueFloat: contents += FloatBitsText(value.floatValue); break;
            case kValueString: AppendEscaped(contents, value.text); break;
            case kValueBool: contents += value.intValue != 0 ? '1' : '0'; break;
        }
        contents += '\n';
    }
    contents += kEndLine;
    contents += '\n';

    if (!WriteFile(contents))
        return false;
    m_Dirty = false;
    return true;
}

bool PlayerPrefsStore::WriteFile(const std::string& contents)
{
    if (m_FilePath.empty())
    {
        ErrorString("Player preferences could not be saved: there is no user folder to keep them in.");
        return false;
    }
    if (!m_WriteRefusal.empty())
        return false; // reported when the store was opened

    // Reports why the save failed, with the system's reason.
    auto fail = [this](const char* step, int error)
    {
        ErrorString(Format("Player preferences could not be saved to '%s': %s (%s).",
                           m_FilePath.c_str(), step, strerror(error)));
        return false;
    };

    const std::string folder = DeleteLastPathNameComponent(m_FilePath);
    if (!folder.empty() && !CreateDirectoryRecursive(folder))
        return fail("its folder could not be created", errno != 0 ? errno : ENOTDIR);

    // A file the user made read-only, or something that is not a file, is
    // never replaced; a replaced file keeps its permissions.
    mode_t mode = 0600;
    struct stat existing;
    if (lstat(m_FilePath.c_str(), &existing) == 0)
    {
        if (S_ISLNK(existing.st_mode) && stat(m_FilePath.c_str(), &existing) != 0)
            return fail("it is a link to nothing", errno);
        if (!S_ISREG(existing.st_mode))
            return fail("it is not a regular file", EEXIST);
        if ((existing.st_mode & S_IWUSR) == 0)
            return fail("the file is read-only", EACCES);
        mode = existing.st_mode & 07777;
    }

    // The new contents go to a temporary file beside the store and replace it
    // by rename, which either happens completely or not at all.
    std::string temporaryPath = m_FilePath + kTemporarySuffix + "XXXXXX";
    const int fd = mkostemp(&temporaryPath[0], O_CLOEXEC);
    if (fd < 0)
        return fail("the temporary file could not be created", errno);

    const char* failedStep = nullptr;
    if (fchmod(fd, mode) != 0)
        failedStep = "the temporary file's permissions could not be set";
    else if (!WriteAll(fd, contents))
        failedStep = "writing the temporary file failed";
    else if (fsync(fd) != 0)
        failedStep = "flushing the temporary file failed";
    int error = errno;
    if (close(fd) != 0 && failedStep == nullptr)
    {
        failedStep = "closing the temporary file failed";
        error = errno;
    }
    if (failedStep == nullptr && rename(temporaryPath.c_str(), m_FilePath.c_str()) != 0)
    {
        failedStep = "the temporary file could not replace the store";
        error = errno;
    }
    if (failedStep != nullptr)
    {
        unlink(temporaryPath.c_str());
        return fail(failedStep, error);
    }

    // Make the rename itself durable.
    const int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return fail("its folder could not be opened to flush the rename", errno);
    const bool flushed = fsync(folderFd) == 0;
    error = errno;
    close(folderFd);
    if (!flushed)
        return fail("flushing its folder failed", error);
    return true;
}

// ---------------------------------------------------------------------------

namespace
{
struct ProcessStore
{
    Mutex lock;
    std::string path; // empty: the default location
    std::unique_ptr<PlayerPrefsStore> store;
};

ProcessStore& GetProcessStore()
{
    static ProcessStore processStore;
    return processStore;
}

// Runs `action` on the process-wide store, opening it first when needed.
template <typename Action>
auto WithStore(Action action) -> decltype(action(std::declval<PlayerPrefsStore&>()))
{
    ProcessStore& processStore = GetProcessStore();
    Mutex::AutoLock lock(processStore.lock);
    if (!processStore.store)
    {
        const std::string path = processStore.path.empty() ? ProcessPlayerPrefs::GetDefaultFilePath() : processStore.path;
        processStore.store.reset(new PlayerPrefsStore(path));
    }
    return action(*processStore.store);
}
} // namespace

bool ProcessPlayerPrefs::SetInt(const std::string& key, int value)
{
    WithStore([&](PlayerPrefsStore& store) { store.SetInt(key, value); });
    return true;
}

bool ProcessPlayerPrefs::SetFloat(const std::string& key, float value)
{
    WithStore([&](PlayerPrefsStore& store) { store.SetFloat(key, value); });
    return true;
}

bool ProcessPlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    WithStore([&](PlayerPrefsStore& store) { store.SetString(key, value); });
    return true;
}

bool ProcessPlayerPrefs::SetBool(const std::string& key, bool value)
{
    WithStore([&](PlayerPrefsStore& store) { store.SetBool(key, value); });
    return true;
}

int ProcessPlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return WithStore([&](PlayerPrefsStore& store) { return store.GetInt(key, defaultValue); });
}

float ProcessPlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    return WithStore([&](PlayerPrefsStore& store) { return store.GetFloat(key, defaultValue); });
}

std::string ProcessPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return WithStore([&](PlayerPrefsStore& store) { return store.GetString(key, defaultValue); });
}

bool ProcessPlayerPrefs::HasKey(const std::string& key)
{
    return WithStore([&](PlayerPrefsStore& store) { return store.HasKey(key); });
}

void ProcessPlayerPrefs::DeleteKey(const std::string& key)
{
    WithStore([&](PlayerPrefsStore& store) { store.DeleteKey(key); });
}

void ProcessPlayerPrefs::DeleteAll()
{
    WithStore([&](PlayerPrefsStore& store) { store.DeleteAll(); });
}

bool ProcessPlayerPrefs::Sync()
{
    return WithStore([&](PlayerPrefsStore& store) { return store.Sync(); });
}

void ProcessPlayerPrefs::SetFilePath(const std::string& path)
{
    ProcessStore& processStore = GetProcessStore();
    Mutex::AutoLock lock(processStore.lock);
    if (processStore.store)
    {
        processStore.store->Sync();
        processStore.store.reset();
    }
    processStore.path = path;
}

std::string ProcessPlayerPrefs::GetDefaultFilePath()
{
    const std::string library = GetLibraryDirectory();
    if (library.empty())
        return std::string();
    return AppendPathName(library, "Preferences/PlayerPrefs");
}

ProcessPlayerPrefs& GetProcessPlayerPrefs()
{
    static ProcessPlayerPrefs prefs;
    return prefs;
}
