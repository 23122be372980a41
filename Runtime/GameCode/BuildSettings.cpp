/*
 * Keeps the level list and the player version, and translates between level indices, display names
 * and data file names. The numeric version is derived from the text and not serialized, so
 * SetVersion and PostLoad both recompute it.
 */
#include "Runtime/GameCode/BuildSettings.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kDefaultVersion = "1.6.0";

} // namespace

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), enableDynamicBatching(false), m_VersionNumber(0)
{
    // Gives a new object the default version text and its matching number, replacing the 0 set
    // above.
    Reset();
}

template<class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    // Realigns the stream after the single bool, before the string; reading and writing share this
    // sequence, so its order fixes the data layout.
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
}

void BuildSettings::Reset()
{
    Super::Reset();
    levels.clear();
    enableDynamicBatching = false;
    SetVersion(kDefaultVersion);
}

void BuildSettings::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Loading fills m_Version directly, bypassing SetVersion, so the number would otherwise still
    // belong to the earlier text.
    m_VersionNumber = VersionStringToNumber(m_Version);
}

void BuildSettings::SetVersion(const std::string& version)
{
    m_Version = version;
    m_VersionNumber = VersionStringToNumber(m_Version);
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= int(levels.size()))
        return std::string();
    // For example, "Assets/Levels/Intro.unity" gives "Intro".
    return DeletePathNameExtension(GetLastPathNameComponent(levels[index]));
}

std::string BuildSettings::GetLevelFileName(int index) const
{
    if (index < 0 || index >= int(levels.size()))
        return std::string();
    return index == 0 ? std::string("mainData") : Format("level%d", index - 1);
}

int BuildSettings::GetLevelIndexByName(const std::string& name) const
{
    // Levels with the same file name in different folders share a name here, so the later ones can
    // be reached by index only.
    for (size_t i = 0; i < levels.size(); ++i)
        if (StrICmp(GetLevelName(int(i)), name) == 0)
            return int(i);
    return -1;
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetGlobalManagerPtr(ManagerContext::kBuildSettings));
}

BuildSettings& BuildSettingsInstance()
{
    BuildSettings* manager = GetBuildSettingsPtr();
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(BuildSettings)
IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)
