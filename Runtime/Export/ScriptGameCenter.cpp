#include "Runtime/Export/ScriptGameCenter.h"

#include "External/gamecenter/GameCenterService.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstdint>
#include <cstring>

namespace
{
// GcAchievementData as the script side lays it out (sequential, natural alignment).
struct AchievementRecord
{
    MonoString* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;
};

// GcScoreData as the script side lays it out (sequential, natural alignment).
struct ScoreRecord
{
    MonoString* category;
    int64_t value;
    int32_t date;
    MonoString* formattedValue;
    MonoString* playerID;
    int32_t rank;
};

// GcAchievementDescriptionData as the script side lays it out (sequential, natural alignment).
struct DescriptionRecord
{
    MonoString* identifier;
    MonoString* title;
    MonoObject* image; // no images on this host
    MonoString* achievedDescription;
    MonoString* unachievedDescription;
    int32_t hidden;
    int32_t maximumPoints;
};

// GcUserProfileData as the script side lays it out (sequential, natural alignment).
struct UserRecord
{
    MonoString* alias;
    MonoString* playerID;
    int32_t isFriend;
    MonoObject* image; // no images on this host
};

// A new array of `record` values; null (and the reason logged) when the
// script's record does not have the size the engine fills.
MonoArray* NewRecordArray(MonoClass* record, const char* name, int size, size_t count)
{
    uint32_t alignment = 0;
    if (record == nullptr || mono_class_value_size(record, &alignment) != size)
    {
        ErrorString(Format("%s does not have the layout the engine fills (%d bytes)", name,
                           record != nullptr ? mono_class_value_size(record, nullptr) : -1));
        return nullptr;
    }
    return mono_array_new(mono_domain_get(), record, uintptr_t(count));
}

MonoArray* MakeScoreArray(MonoClass* record, const std::vector<GameCenterScore>& scores)
{
    MonoArray* array = NewRecordArray(record, "GcScoreData", int(sizeof(ScoreRecord)), scores.size());
    for (size_t i = 0; array != nullptr && i < scores.size(); ++i)
    {
        const GameCenterScore& source = scores[i];
        ScoreRecord data = {};
        data.category = CreateScriptingStringFromStd(source.category);
        data.value = source.value;
        data.date = source.date;
        data.formattedValue = CreateScriptingStringFromStd(source.formattedValue);
        data.playerID = CreateScriptingStringFromStd(source.playerID);
        data.rank = source.rank;
        std::memcpy(mono_array_addr_with_size(array, int(sizeof(ScoreRecord)), i), &data, sizeof(data));
    }
    return array;
}

MonoArray* MakeAchievementArray(MonoClass* record, const std::vector<GameCenterAchievement>& achievements)
{
    MonoArray* array =
        NewRecordArray(record, "GcAchievementData", int(sizeof(AchievementRecord)), achievements.size());
    for (size_t i = 0; array != nullptr && i < achievements.size(); ++i)
    {
        const GameCenterAchievement& source = achievements[i];
        AchievementRecord data;
        data.identifier = CreateScriptingStringFromStd(source.identifier);
        data.percentCompleted = source.percentComplete;
        data.completed = source.completed ? 1 : 0;
        data.hidden = source.hidden ? 1 : 0;
        data.lastReportedDate = source.lastReportedDate;
        std::memcpy(mono_array_addr_with_size(array, int(sizeof(AchievementRecord)), i), &data, sizeof(data));
    }
    return array;
}

DescriptionRecord ToRecord(const GameCenterAchievementDescription& source)
{
    DescriptionRecord data = {};
    data.identifier = CreateScriptingStringFromStd(source.identifier);
    data.title = CreateScriptingStringFromStd(source.title);
    data.achievedDescription = CreateScriptingStringFromStd(source.achievedDescription);
    data.unachievedDescription = CreateScriptingStringFromStd(source.unachievedDescription);
    data.hidden = source.hidden ? 1 : 0;
    data.maximumPoints = source.maximumPoints;
    return data;
}

UserRecord ToRecord(const GameCenterUserProfile& source)
{
    UserRecord data = {};
    data.alias = CreateScriptingStringFromStd(source.alias);
    data.playerID = CreateScriptingStringFromStd(source.playerID);
    data.isFriend = source.isFriend ? 1 : 0;
    return data;
}

// Calls method(record, index) when the script's record has the engine's layout.
template <typename Record>
void CallWithRecord(MonoClass* platform, const char* method, MonoClass* recordClass, const char* name, Record data,
                    int index)
{
    if (recordClass == nullptr || mono_class_value_size(recordClass, nullptr) != int(sizeof(Record)))
    {
        ErrorString(Format("%s does not have the layout the engine fills", name));
        return;
    }
    void* arguments[] = {&data, &index};
    CallStaticMethodByName(platform, method, arguments);
}

void DeliverToScripts(const GameCenterAnswer& answer)
{
    MonoManager* manager = MonoManagerInstance();
    if (manager == nullptr || manager->GetCommonClasses().gameCenterPlatform == nullptr)
        return;
    MonoClass* platform = manager->GetCommonClasses().gameCenterPlatform;
    if (std::strcmp(answer.method, "AchievementCallbackWrapper") == 0)
    {
        MonoArray* array = MakeAchievementArray(manager->GetCommonClasses().gcAchievementData, answer.achievements);
        void* arguments[] = {array};
        CallStaticMethodByName(platform, answer.method, arguments);
        return;
    }
    const CommonScriptingClasses& classes = manager->GetCommonClasses();
    if (std::strcmp(answer.method, "SetAchievementDescription") == 0 && answer.descriptions.size() == 1)
        return CallWithRecord(platform, answer.method, classes.gcAchievementDescriptionData,
                              "GcAchievementDescriptionData", ToRecord(answer.descriptions[0]), answer.argument);
    if (std::strcmp(answer.method, "SetUser") == 0 && answer.users.size() == 1)
        return CallWithRecord(platform, answer.method, classes.gcUserProfileData, "GcUserProfileData",
                              ToRecord(answer.users[0]), answer.argument);
    if (std::strcmp(answer.method, "ScoreLoaderCallbackWrapper") == 0)
    {
        MonoArray* array = MakeScoreArray(manager->GetCommonClasses().gcScoreData, answer.scores);
        void* arguments[] = {array};
        CallStaticMethodByName(platform, answer.method, arguments);
        return;
    }
    int argument = answer.argument;
    void* arguments[] = {&argument};
    CallStaticMethodByName(platform, answer.method,
                           answer.argument == GameCenterAnswer::kNoArgument ? nullptr : arguments);
}
} // namespace

void ConnectGameCenter()
{
    SetGameCenterAnswerSink(&DeliverToScripts);
    SetPlayerLoopHook(kHookGameCenterCallbacks, &DrainGameCenterCallbacks);
}
