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
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

bool ParseInt32(const std::string& text, int32_t* out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-')
    {
        negative = true;
        ++i;
    }
    if (i == text.size() || text.size() - i > 10)
        return false;
    long long value = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    *out = (int32_t)value;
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

// Reads the whole file. Returns 1 when read, 0 when it does not exist (nor
// can, under a path whose folder is a file), -1 when it exists but cannot be
// read (errno tells why).
int ReadWholeFile(const std::string& path, std::string* out)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    out->clear();
    char buffer[16384];
    for (;;)
    {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        if (count == 0)
            break;
        out->append(buffer, (size_t)count);
    }
    close(fd);
    return 1;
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

    std::string contents;
    const int result = ReadWholeFile(m_FilePath, &contents);
    if (result == 0)
        return;

    std::string problem;
    ValueMap values;
    if (result < 0)
    {
        problem = Format("could not be read (%s)", strerror(errno));
    }
    else
    {
        // Parse into a separate map so that a damaged file contributes nothing.
        int lineNumber = 0;
        size_t position = 0;
        bool sawEnd = false;
        while (problem.empty() && position < contents.size())
        {
            const size_t newline = contents.find('\n', position);
            ++lineNumber;
            if (newline == std::string::npos)
            {
                problem = Format("line %d is cut off", lineNumber);
                break;
            }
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
            {
                // "<kind> <key> <value>"
                const size_t keyEnd = line.size() >= 2 && line[1] == ' ' ? line.find(' ', 2) : std::string::npos;
                std::string key, valueText;
                if (keyEnd == std::string::npos || !Unescape(line.data() + 2, line.data() + keyEnd, &key))
                {
                    problem = Format("line %d is not an entry", lineNumber);
                    break;
                }
                valueText = line.substr(keyEnd + 1);
                Value value = {kValueInt, 0, 0.0f, std::string()};
                bool valid = false;
                switch (line[0])
                {
                    case 'i':
                        value.kind = kValueInt;
                        valid = ParseInt32(valueText, &value.intValue);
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
                    problem = Format("line %d holds an invalid value", lineNumber);
                else if (!values.insert(ValueMap::value_type(key, value)).second)
                    problem = Format("line %d repeats a key", lineNumber);
            }
        }
        if (problem.empty() && !sawEnd)
            problem = contents.empty() ? std::string("the file is empty") : std::string("the end line is missing");
        if (problem.empty())
        {
            m_Values.swap(values);
            return;
        }
        problem = "is damaged (" + problem + ")";
    }

    // Keep the unreadable file for inspection and start afresh; the next Sync
    // writes the replacement.
    const std::string aside = m_FilePath + ".corrupt";
    if (rename(m_FilePath.c_str(), aside.c_str()) == 0)
    {
        ErrorString(Format("Player preferences file '%s' %s; it was moved to '%s' and the preferences start empty.",
                           m_FilePath.c_str(), problem.c_str(), aside.c_str()));
    }
    else
    {
        ErrorString(Format("Player preferences file '%s' %s and could not be moved aside (%s); the preferences start empty and the file will be replaced at the next save.",
                           m_FilePath.c_str(), problem.c_str(), strerror(errno)));
    }
    m_Dirty = true;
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

    // The new contents go to a temporary file beside the store and replace it
    // by rename, which either happens completely or not at all.
    std::string temporaryPath = m_FilePath + ".XXXXXX";
    const int fd = mkostemp(&temporaryPath[0], O_CLOEXEC);
    if (fd < 0)
        return fail("the temporary file could not be created", errno);

    const char* failedStep = nullptr;
    if (!WriteAll(fd, contents))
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
