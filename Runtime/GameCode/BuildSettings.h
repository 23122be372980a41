#pragma once

// The build settings (class 141, global manager slot 11): the levels in
// build order and the player's version.
//
// Level i is stored in the data file "mainData" (i = 0) or "level<i-1>".

#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

enum { CLASS_BuildSettings = 141 };

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(BuildSettings)

    BuildSettings(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    // Recomputes the version number from the version text.
    void PostLoad(int mode) override;

    int GetLevelCount() const { return int(levels.size()); }
    // The last path component of the level's name without its extension;
    // empty for an index out of range.
    std::string GetLevelName(int index) const;
    // The data file of the level; empty for an index out of range.
    std::string GetLevelFileName(int index) const;
    // The first level whose GetLevelName equals the name ignoring case; -1.
    int GetLevelIndexByName(const std::string& name) const;

    const std::string& GetVersion() const { return m_Version; }
    uint32_t GetVersionNumber() const { return m_VersionNumber; }
    void SetVersion(const std::string& version);

    std::vector<std::string> levels;
    bool enableDynamicBatching;

private:
    std::string m_Version;
    uint32_t m_VersionNumber;
};

BuildSettings* GetBuildSettingsPtr();
BuildSettings& BuildSettingsInstance();
inline BuildSettings& GetBuildSettings() { return BuildSettingsInstance(); }
