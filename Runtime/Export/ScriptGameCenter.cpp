/*
 * Carries Game Center answers to the managed platform class and to script leaderboards, and makes
 * the textures for achievement and user images. ConnectGameCenter installs DeliverToScripts as the
 * sink and has the player loop drain the queued callbacks. Each answer names a managed method, and
 * that name decides which records are built before the call. Leaderboard answers go instead to one
 * script object, found by handle in a map that a mutex guards. Records are copied as raw memory,
 * so their structs must match the managed ones.
 */
#include "Runtime/Export/ScriptGameCenter.h"

#include "External/gamecenter/GameCenterService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace
{
// GcAchievementData as the script side lays it out (sequential, natural alignment).
struct AchievementRecord
{
    // With 8-byte pointers this record takes 32 bytes: the pointer at 0, the double at 8, the
    // three integers at 16, 20 and 24, then 4 bytes of padding.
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
    // With 8-byte pointers, 4 bytes of padding follow this field, so formattedValue starts at 24
    // and the whole record takes 48 bytes.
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
    MonoObject* image; // sent after the record (SetAchievementDescriptionImage)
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
    MonoObject* image; // sent after the record (SetUserImage / SetFriendImage)
};

// The script leaderboards whose answers are still to come, by handle. A
// leaderboard's finalizer may release it off the main thread: hence the lock.
std::mutex gScriptLeaderboardsMutex;
// StartScriptLeaderboard adds an entry and ReleaseScriptLeaderboard removes it; delivering an
// answer leaves it in place. Every access takes the lock above.
std::map<int, GameCenterLeaderboardRecord*> gScriptLeaderboards;
PPtr<Texture2D> gLocalUserImage;

// Width and height in pixels. FillPlaceholder relies on the texture having exactly this size.
const int kPlaceholderSize = 76;

// A grey head and shoulders on a light background, as ARGB bytes.
void FillPlaceholder(Texture2D& texture)
{
    // Needs an ARGB32 image already allocated at the placeholder size, since the loops write 4
    // bytes for each pixel without asking the texture for its size.
    uint8_t* pixels = texture.GetRawImageData();
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x)
        {
            // Integer division puts the centre of the head at column 38 and row 47 (380 / 8). The
            // body fills rows below 28, so row 0 is the bottom of the picture.
            const int dx = x - kPlaceholderSize / 2, headY = y - kPlaceholderSize * 5 / 8;
            const bool head = dx * dx + headY * headY < 15 * 15;
            // The shoulders narrow towards the top: row 4 reaches 25 pixels to each side of the
            // centre, while row 27 (676 - 264 = 412) reaches only 20.
            const bool body = y < kPlaceholderSize * 3 / 8 && dx * dx < 26 * 26 - (y - 4) * (y - 4) / 2;
            const uint8_t grey = head || body ? 140 : 215;
            uint8_t* pixel = pixels + 4 * (y * kPlaceholderSize + x);
            pixel[0] = 255;
            pixel[1] = pixel[2] = pixel[3] = grey;
        }
}

// A new array of `record` values; null (and the reason logged) when the
// script's record does not have the size the engine fills.
MonoArray* NewRecordArray(MonoClass* record, const char* name, int size, size_t count)
{
    uint32_t alignment = 0;
    // The elements are later filled by memcpy, so a different size would shift or overrun them.
    // Only the size is compared: swapping two fields of equal size passes, so both declarations
    // have to change together.
    if (record == nullptr || mono_class_value_size(record, &alignment) != size)
    {
        // A missing class is reported as -1 bytes.
        ErrorString(Format("%s does not have the layout the engine fills (%d bytes)", name,
                           record != nullptr ? mono_class_value_size(record, nullptr) : -1));
        return nullptr;
    }
    return mono_array_new(mono_domain_get(), record, uintptr_t(count));
}

MonoArray* MakeScoreArray(MonoClass* record, const std::vector<GameCenterScore>& scores)
{
    MonoArray* array = NewRecordArray(record, "GcScoreData", int(sizeof(ScoreRecord)), scores.size());
    // With a null array the loop does not run, and the null goes back to the caller.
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
        // The record is completed in a local first and then copied over the element in one go.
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
        // Flags cross as 32-bit integers holding 1 or 0, which keeps the layout free of any bool
        // size.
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
    // Value types are passed by address, the record and the index alike. Both are this function's
    // own copies and live until the call returns.
    void* arguments[] = {&data, &index};
    CallStaticMethodByName(platform, method, arguments);
}

// Calls method(texture, index) with the image of that file (a placeholder without one).
void CallWithImage(MonoClass* platform, const char* method, const std::string& path, int index)
{
    MonoObject* image = ObjectToScriptingObject(NewGameCenterImage(path));
    // The texture is a reference, so the object pointer itself is the argument, while the integer
    // goes by address.
    void* arguments[] = {image, &index};
    CallStaticMethodByName(platform, method, arguments);
}

// A leaderboard's scores to its script object: SetScores, SetLocalScore
// (when it has one), SetMaxRange and SetTitle.
void DeliverLeaderboard(const CommonScriptingClasses& classes, const GameCenterAnswer& answer)
{
    MonoObject* owner = nullptr;
    {
        // The lock covers just the lookup. Release erases the entry under this lock before it
        // deletes the record, so found->second is valid here. The script calls come after the
        // block, because script code that released a leaderboard would wait for the same mutex on
        // the same thread.
        std::lock_guard<std::mutex> lock(gScriptLeaderboardsMutex);
        auto found = gScriptLeaderboards.find(answer.leaderboard);
        if (found != gScriptLeaderboards.end())
            owner = GetScriptingHandleTarget(found->second->owner);
    }
    // Null when the leaderboard was released or its script object has been collected; the answer
    // is then dropped.
    if (owner == nullptr)
        return;
    const GameCenterLeaderboardResult& board = answer.board;
    MonoArray* scores = MakeScoreArray(classes.gcScoreData, board.scores);
    if (scores == nullptr)
        return;
    CallMethodByName(owner, "SetScores", reinterpret_cast<MonoObject*>(scores));
    if (board.hasLocalScore)
    {
        // The one-element array reuses the conversion and layout check of the full list.
        // mono_value_box then copies the record out of the array into an object that can be passed
        // to the method.
        MonoArray* local = MakeScoreArray(classes.gcScoreData, {board.localScore});
        CallMethodByName(owner, "SetLocalScore",
                         mono_value_box(mono_domain_get(), classes.gcScoreData,
                                        mono_array_addr_with_size(local, int(sizeof(ScoreRecord)), 0)));
    }
    // A local of exactly the boxed type, because the box reads 4 bytes from this address.
    uint32_t maxRange = board.maxRange;
    CallMethodByName(owner, "SetMaxRange", mono_value_box(mono_domain_get(), mono_get_uint32_class(), &maxRange));
    CallMethodByName(owner, "SetTitle", reinterpret_cast<MonoObject*>(CreateScriptingStringFromStd(board.title)));
}

void DeliverToScripts(const GameCenterAnswer& answer)
{
    MonoManager* manager = MonoManagerInstance();
    // Without the managed platform class there is nobody to call, and the answer is dropped.
    if (manager == nullptr || manager->GetCommonClasses().gameCenterPlatform == nullptr)
        return;
    const CommonScriptingClasses& classes = manager->GetCommonClasses();
    MonoClass* platform = classes.gameCenterPlatform;
    // Made a std::string so that the comparisons below look at the characters.
    const std::string method = answer.method;
    if (method == "AchievementCallbackWrapper" || method == "ScoreLoaderCallbackWrapper")
    {
        MonoArray* array = method == "AchievementCallbackWrapper"
                               ? MakeAchievementArray(classes.gcAchievementData, answer.achievements)
                               : MakeScoreArray(classes.gcScoreData, answer.scores);
        // After a layout mismatch the array is null, and the method is still called with that
        // null.
        void* arguments[] = {array};
        CallStaticMethodByName(platform, answer.method, arguments);
        return;
    }
    // The one answer meant for a script instance, not for static methods of the platform class.
    if (method == "SetScores")
        return DeliverLeaderboard(classes, answer);
    // The count is part of the test, so descriptions[0] exists inside the block; with any other
    // count the answer goes on to the general call at the end.
    if (method == "SetAchievementDescription" && answer.descriptions.size() == 1)
    {
        const GameCenterAchievementDescription& description = answer.descriptions[0];
        CallWithRecord(platform, answer.method, classes.gcAchievementDescriptionData, "GcAchievementDescriptionData",
                       ToRecord(description), answer.argument);
        // The record has gone out by now. Without a path no image follows, and a path whose file
        // does not exist is only logged.
        if (description.imagePath.empty())
            return;
        if (!IsFileCreated(description.imagePath))
            printf("Failed to load achievement image nr %d\n", answer.argument);
        else
            CallWithImage(platform, "SetAchievementDescriptionImage", description.imagePath, answer.argument);
        return;
    }
    if ((method == "SetUser" || method == "SetFriends") && answer.users.size() == 1)
    {
        CallWithRecord(platform, answer.method, classes.gcUserProfileData, "GcUserProfileData",
                       ToRecord(answer.users[0]), answer.argument);
        // Unlike a description, a user always gets an image call, so an empty path gives the
        // placeholder.
        CallWithImage(platform, method == "SetUser" ? "SetUserImage" : "SetFriendImage", answer.users[0].imagePath,
                      answer.argument);
        return;
    }
    // All other answers carry at most one integer. kNoArgument selects a null argument list, for a
    // method without parameters.
    int argument = answer.argument;
    void* arguments[] = {&argument};
    CallStaticMethodByName(platform, answer.method,
                           answer.argument == GameCenterAnswer::kNoArgument ? nullptr : arguments);
}
} // namespace

GameCenterLeaderboardRecord* StartScriptLeaderboard(MonoObject* owner, const GameCenterLeaderboardQuery& query)
{
    GameCenterLeaderboardRecord* record = new GameCenterLeaderboardRecord();
    // A weak handle lets the script object be collected while its scores load. A strong one would
    // keep it alive, and its finalizer could not run to release this record.
    record->owner = mono_gchandle_new_weakref(owner, false);
    record->handle = GameCenterLoadLeaderboard(query);
    // The record enters the map only once its owner and handle are set, so a lookup never meets a
    // half-filled one.
    std::lock_guard<std::mutex> lock(gScriptLeaderboardsMutex);
    gScriptLeaderboards[record->handle] = record;
    return record;
}

bool IsScriptLeaderboardLoading(const GameCenterLeaderboardRecord* record)
{
    return record != nullptr && GameCenterLeaderboardIsLoading(record->handle);
}

void ReleaseScriptLeaderboard(GameCenterLeaderboardRecord* record)
{
    if (record == nullptr)
        return;
    // The order matters: the service lets go first, then the map entry goes under the lock, and
    // only then are the owner's handle and the record freed. Freeing sooner would let
    // DeliverLeaderboard find a dead record.
    GameCenterReleaseLeaderboard(record->handle);
    {
        std::lock_guard<std::mutex> lock(gScriptLeaderboardsMutex);
        gScriptLeaderboards.erase(record->handle);
    }
    FreeScriptingHandle(record->owner);
    delete record;
}

Texture2D* NewGameCenterImage(const std::string& path)
{
    Texture2D* texture = NewTexture2DObject(kPostLoadCreated);
    std::string bytes;
    if (!path.empty())
    {
        // A picture that loads is returned at once. An unreadable one is logged and falls through
        // to the placeholder, while an empty path gets there without a message.
        if (ReadStringFromFile(&bytes, path) &&
            LoadMemoryImageIntoTexture(*texture, bytes.data(), bytes.size(), false, true))
            return texture;
        printf("Failed to download image: '%s' is not a readable PNG or JPEG image\n", path.c_str());
    }
    // If the allocation fails, the texture is returned without the placeholder's pixels, but it is
    // still not null.
    if (texture->AllocateImage(kPlaceholderSize, kPlaceholderSize, kTexFormatARGB32, 0, 1))
    {
        FillPlaceholder(*texture);
        texture->Apply(false, true);
    }
    return texture;
}

Texture2D* GameCenterLocalUserImage()
{
    Texture2D* stored = gLocalUserImage;
    // The stored image is reused only while a user is signed in; otherwise the call makes an image
    // from the current path and stores that.
    if (stored != nullptr && GameCenterIsAuthenticated())
        return stored;
    stored = NewGameCenterImage(GameCenterUserImagePath());
    gLocalUserImage = stored;
    return stored;
}

void ConnectGameCenter()
{
    // The sink is set before the hook, so the first drain from the player loop already has
    // somewhere to deliver its answers.
    SetGameCenterAnswerSink(&DeliverToScripts);
    SetPlayerLoopHook(kHookGameCenterCallbacks, &DrainGameCenterCallbacks);
}
