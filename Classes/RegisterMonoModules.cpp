// What the program tells the scripting runtime before anything runs: the
// table of ahead-of-time compiled managed modules and the native functions
// that managed code imports from the program itself ("__Internal").
//
// The runtime here compiles the assemblies when they load, so the module
// table is empty. The native entries are exported from the executable (the
// runtime finds "__Internal" imports among the program's own symbols) and
// listed in a table so the shell can check them by name. Until the
// social-network plug-in and the video-texture kit exist, their entries
// answer false, 0 or empty text.

#include "Classes/AppController.h"
#include "Classes/GamePlugins.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Mono/MonoRuntime.h"

#include <cstdlib>
#include <cstring>

#define ORDEL_NATIVE_ENTRY extern "C" __attribute__((visibility("default"), used))

namespace
{
// Text handed to managed code is freed by the runtime, so it is a fresh copy.
char* EmptyText()
{
    return strdup("");
}
} // namespace

// The video-texture kit's stream functions.
ORDEL_NATIVE_ENTRY int ReAllocTexture() { return 0; }
ORDEL_NATIVE_ENTRY void* OpenStream() { return nullptr; }
ORDEL_NATIVE_ENTRY int GetPicWidth() { return 0; }
ORDEL_NATIVE_ENTRY int GetPicHeight() { return 0; }
ORDEL_NATIVE_ENTRY int DecodeFrame() { return 0; }
ORDEL_NATIVE_ENTRY int GetYStride() { return 0; }
ORDEL_NATIVE_ENTRY int GetYHeight() { return 0; }
ORDEL_NATIVE_ENTRY int GetUVStride() { return 0; }
ORDEL_NATIVE_ENTRY int GetUVHeight() { return 0; }
ORDEL_NATIVE_ENTRY int DecodeAndUpload() { return 0; }
ORDEL_NATIVE_ENTRY void* GetPlane() { return nullptr; }
ORDEL_NATIVE_ENTRY float GetNextFrameTime() { return 0.0f; }
ORDEL_NATIVE_ENTRY void CloseStream() {}
ORDEL_NATIVE_ENTRY float GetAspectRatio() { return 0.0f; }
// Social network.
ORDEL_NATIVE_ENTRY void FacebookLogin() {}
ORDEL_NATIVE_ENTRY int FacebookIsSessionValid() { return 0; }
ORDEL_NATIVE_ENTRY int IsLoggingIn() { return 0; }
ORDEL_NATIVE_ENTRY void FacebookLogout() {}
ORDEL_NATIVE_ENTRY void FacebookRequestUserInfo() {}
ORDEL_NATIVE_ENTRY void FacebookRequestFriendInfo() {}
ORDEL_NATIVE_ENTRY char* FacebookGetFriendNameAt() { return EmptyText(); }
ORDEL_NATIVE_ENTRY char* FacebookGetFriendIDAt() { return EmptyText(); }
ORDEL_NATIVE_ENTRY int FacebookGetNumberOfFriends() { return 0; }
ORDEL_NATIVE_ENTRY char* FacebookGetName() { return EmptyText(); }
ORDEL_NATIVE_ENTRY char* FacebookGetUserID() { return EmptyText(); }
ORDEL_NATIVE_ENTRY char* FacebookGetGender() { return EmptyText(); }
ORDEL_NATIVE_ENTRY void FacebookPostMessage() {}
ORDEL_NATIVE_ENTRY void FacebookPostRequestTo() {}
ORDEL_NATIVE_ENTRY void FacebookPostToFeed() {}
// Store rating, the tweet sheet and the checkpoint hook: GamePlugins.cpp.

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
    ENTRY(GetPlane), ENTRY(GetNextFrameTime), ENTRY(CloseStream), ENTRY(GetAspectRatio),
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
