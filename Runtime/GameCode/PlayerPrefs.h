#pragma once

#include <string>

// Player preferences: values kept between runs under string keys, for the
// engine's own settings (the quality level) and the scripts' PlayerPrefs. The
// engine calls PlayerPrefs; the store behind it belongs to the platform, which
// the host installs at start-up (PlatformDependent/iPhonePlayer/PlayerModules.cpp).
// Until a store is installed the values live in memory for the run.

// A store of preferences. Reads are strictly typed: a value stored with
// another kind reads as the caller's default.
class PlayerPrefsBackend
{
public:
    virtual ~PlayerPrefsBackend() {}

    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the store where the platform keeps it; true when it is kept.
    virtual bool Sync() = 0;
};

class PlayerPrefs
{
public:
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static bool Sync();

    // Installs the platform's store; null puts back the in-memory one.
    static void SetBackend(PlayerPrefsBackend* backend);
};
