#pragma once

// Player preferences: the small persistent key-value store behind the
// scripts' PlayerPrefs and the engine's own settings (screen size, quality
// level). Every value keeps its kind (integer, float, string, boolean) and the
// reads are strictly typed: a value of another kind reads as the caller's
// default. Values are visible to reads at once and reach the disk at Sync.
//
// On disk the store is one text file, written atomically (a temporary file
// "<file>.saving-XXXXXX" in the same folder, flushed, then renamed over the
// old one), so a crash or a full disk never leaves a half-written store; the
// temporary files of a save that was killed are removed when the store opens.
//   - A file that was read but does not parse is corrupt: it is reported,
//     kept as "<file>.corrupt.N" (the first free N) and replaced by the next
//     Sync.
//   - A file that cannot be read (no permission, not a regular file, larger
//     than kMaxPlayerPrefsBytes) is not corrupt: it is reported and left
//     alone, and the store never writes over it.
//   - A file the user made read-only (no owner write permission) is read but
//     never replaced: a Sync that would write it reports so. A replaced file
//     keeps its permissions.
//   - A failed write is reported and retried by the next Sync.

#include "Runtime/GameCode/PlayerPrefs.h"
#include "Runtime/Threads/Mutex.h"

#include <cstdint>
#include <map>
#include <string>

enum
{
    kMaxPlayerPrefsBytes = 16 * 1024 * 1024,
    kMaxCorruptCopies = 1000
};

// One store bound to one file. The process-wide store behind PlayerPrefs is
// one of these; tests and tools may open their own.
class PlayerPrefsStore
{
public:
    enum ValueKind
    {
        kValueInt,
        kValueFloat,
        kValueString,
        kValueBool,
    };

    // Reads the file when it exists (a missing file is an empty store).
    explicit PlayerPrefsStore(const std::string& filePath);

    const std::string& GetFilePath() const { return m_FilePath; }

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Flags written by the platform's own code (plug-ins); they read as 0 or 1
    // through GetInt.
    void SetBool(const std::string& key, bool value);

    // An integer or boolean value, else defaultValue.
    int GetInt(const std::string& key, int defaultValue) const;
    // A float value, else defaultValue.
    float GetFloat(const std::string& key, float defaultValue) const;
    // A string value, else defaultValue.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store when it changed since the last successful write. False
    // (with the reason reported) when the file could not be written; the
    // store then stays unsaved and the next Sync tries again.
    bool Sync();

    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

private:
    struct Value
    {
        ValueKind kind;
        int32_t intValue;   // kValueInt, kValueBool (0 or 1)
        float floatValue;   // kValueFloat
        std::string text;   // kValueString
    };
    typedef std::map<std::string, Value> ValueMap;

    void Load();
    // Empty when the text is a whole store (its values in `values`); else
    // what is wrong with it ("line 3 repeats a key").
    static std::string ParseStore(const std::string& contents, ValueMap& values);
    static std::string ParseEntry(const std::string& line, int lineNumber, ValueMap& values);
    void RemoveStaleTemporaryFiles();
    void Store(const std::string& key, const Value& value);
    bool WriteFile(const std::string& contents);

    mutable Mutex m_Lock;
    std::string m_FilePath;
    ValueMap m_Values;
    bool m_Dirty;
    // Why the file must be left alone (it could not be read); empty normally.
    std::string m_WriteRefusal;
};

// The process-wide store behind the engine's PlayerPrefs, in
// "Preferences/PlayerPrefs" under the user's Library folder (see
// GetLibraryDirectory) unless SetFilePath names another file. It is opened on
// first use; the host installs it at start-up (PlayerModules.cpp).
class ProcessPlayerPrefs : public PlayerPrefsBackend
{
public:
    // Store the value; always true (the store only fails when written, at Sync).
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetBool(const std::string& key, bool value);

    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // Writes the store to disk (on the scripts' Save, on pause and resume and
    // at quit). False when the write failed; the failure has been reported.
    bool Sync() override;

    // Binds the process-wide store to another file (an empty path returns to
    // the default location). Unsaved values of the previous store are written
    // to its own file first.
    static void SetFilePath(const std::string& path);
    static std::string GetDefaultFilePath();
};

ProcessPlayerPrefs& GetProcessPlayerPrefs();
