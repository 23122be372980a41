/*
 * Forwards the static PlayerPrefs calls to the current backend, which starts out as an in-memory
 * store defined here. That store keeps one typed value per key in a map and takes its lock in each
 * operation that touches the map. SetBackend switches the target for later calls; it moves no
 * values between stores.
 */
#include "Runtime/GameCode/PlayerPrefs.h"

#include <map>
#include <mutex>

namespace
{
// The store of a platform without one: values last for the run.
class MemoryPlayerPrefs : public PlayerPrefsBackend
{
public:
    bool SetInt(const std::string& key, int value) override { return Store(key, Value{kInt, value, 0.0f, {}}); }
    bool SetFloat(const std::string& key, float value) override { return Store(key, Value{kFloat, 0, value, {}}); }
    bool SetString(const std::string& key, const std::string& value) override
    {
        return Store(key, Value{kString, 0, 0.0f, value});
    }
    int GetInt(const std::string& key, int defaultValue) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const Value* value = Find(key, kInt);
        return value != nullptr ? value->intValue : defaultValue;
    }
    float GetFloat(const std::string& key, float defaultValue) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const Value* value = Find(key, kFloat);
        return value != nullptr ? value->floatValue : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        // The returned string is copied before the lock is released, so the caller never holds a
        // reference into the map.
        std::lock_guard<std::mutex> lock(m_Lock);
        const Value* value = Find(key, kString);
        return value != nullptr ? value->text : defaultValue;
    }
    bool HasKey(const std::string& key) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Counts a value of any kind, so HasKey can be true while a getter of another kind still
        // returns its default.
        return m_Values.count(key) != 0;
    }
    void DeleteKey(const std::string& key) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Values.erase(key);
    }
    void DeleteAll() override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Values.clear();
    }
    // Nothing is written anywhere, so the result says the values are not kept.
    bool Sync() override { return false; }

private:
    enum Kind { kInt, kFloat, kString };
    struct Value
    {
        Kind kind;
        int intValue;
        float floatValue;
        std::string text;
    };

    // Replaces the whole entry, kind included. After SetInt("a", 3) and SetFloat("a", 1.5f),
    // GetInt("a", 7) gives 7, not 3 or 1.
    bool Store(const std::string& key, Value value)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Values[key] = std::move(value);
        return true;
    }
    // Callers must already hold m_Lock, which is not recursive, and must finish with the pointer
    // before releasing it, as a later delete would leave it dangling. Null covers both a missing
    // key and a value of another kind.
    const Value* Find(const std::string& key, Kind kind) const
    {
        auto it = m_Values.find(key);
        return it != m_Values.end() && it->second.kind == kind ? &it->second : nullptr;
    }

    std::mutex m_Lock;
    std::map<std::string, Value> m_Values;
};

MemoryPlayerPrefs gMemoryPrefs;
PlayerPrefsBackend* gBackend = &gMemoryPrefs;
} // namespace

bool PlayerPrefs::SetInt(const std::string& key, int value) { return gBackend->SetInt(key, value); }
bool PlayerPrefs::SetFloat(const std::string& key, float value) { return gBackend->SetFloat(key, value); }
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) { return gBackend->SetString(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return gBackend->GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return gBackend->GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return gBackend->GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return gBackend->HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { gBackend->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { gBackend->DeleteAll(); }
bool PlayerPrefs::Sync() { return gBackend->Sync(); }

void PlayerPrefs::SetBackend(PlayerPrefsBackend* backend)
{
    // The backend is not owned and must outlive its use here. gBackend is never null, which is why
    // the forwarding calls do not test it. Values written to the memory store earlier are still
    // there when null brings it back.
    gBackend = backend != nullptr ? backend : &gMemoryPrefs;
}
