// Registration with the scripting runtime before the first script runs: the
// table of precompiled (AOT) managed modules, and the executable's own native
// functions that managed code imports as "__Internal".
//
// The runtime here compiles the assemblies when they load, so the module
// table is empty. The native entries are exported from the executable (the
// runtime finds "__Internal" imports among the program's own symbols) and
// listed in a table so the shell can check them by name.

#include "Classes/AppController.h"
#include "Classes/GamePlugins.h"
#include "Classes/SocialNetworkPlugin.h"
#include "Classes/VideoTexturePlugin.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Mono/MonoRuntime.h"

#include <cstring>

// The entries themselves: the video-texture kit's stream functions in
// VideoTexturePlugin.cpp, the social network in SocialNetworkPlugin.cpp, store
// rating, the tweet sheet and the checkpoint hook in GamePlugins.cpp.

namespace
{
struct NativeEntry
{
    const char* name;
    void* function;
};

#define ENTRY(name) {#name, reinterpret_cast<void*>(&name)}
const NativeEntry kNativeEntries[] = {
    ENTRY(ReAllocTexture), ENTRY(OpenStream), ENTRY(GetPicWidth), ENTRY(GetPicHeight), ENTRY(DecodeFrame),
    ENTRY(GetYStride), ENTRY(GetYHeight), ENTRY(GetUVStride), ENTRY(GetUVHeight), ENTRY(DecodeAndUpload),
    ENTRY(GetPlane), ENTRY(GetNextFrameTime), ENTRY(CloseStream), ENTRY(GetAspectRatio), ENTRY(SetStreamPaused),
    ENTRY(_HasRatedApp), ENTRY(_RateApp),
    ENTRY(FacebookLogin), ENTRY(FacebookIsSessionValid), ENTRY(IsLoggingIn), ENTRY(FacebookLogout),
    ENTRY(FacebookRequestUserInfo), ENTRY(FacebookRequestFriendInfo), ENTRY(FacebookGetFriendNameAt),
    ENTRY(FacebookGetFriendIDAt), ENTRY(FacebookGetNumberOfFriends), ENTRY(FacebookGetName),
    ENTRY(FacebookGetUserID), ENTRY(FacebookGetGender), ENTRY(FacebookPostMessage), ENTRY(FacebookPostRequestTo),
    ENTRY(FacebookPostToFeed),
    ENTRY(_CheckpointReached),
    ENTRY(_SendTweet), ENTRY(_CanTweet),
};
#undef ENTRY
} // namespace

void RegisterAotModules()
{
    SetGyroscopeEnableFlag(true);
    RegisterScriptingAotModules(nullptr, 0);
}

void* LookupNativeEntryPoint(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const NativeEntry& entry : kNativeEntries)
        if (strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

int GetNativeEntryPointCount()
{
    return int(sizeof(kNativeEntries) / sizeof(kNativeEntries[0]));
}

const char* GetNativeEntryPointName(int index)
{
    return index >= 0 && index < GetNativeEntryPointCount() ? kNativeEntries[index].name : nullptr;
}
