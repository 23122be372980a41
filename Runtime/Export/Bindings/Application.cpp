// Internal calls of Application: the player as a whole.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/UserAuthorizationManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Given to scripts as it stands by get_ordelVersion. GetBuildOrdelVersion does not read it: that
// number comes from the build settings.
const char* const kOrdelVersion = "3.5.7f6";
const int kIPhonePlayerPlatform = 8;

// A user-authorization request seen through the script's AsyncOperation.
class UserAuthorizationAsyncOperation : public AsyncOperation
{
public:
    // Takes over the caller's reference to the request: nothing is retained here, and the
    // destructor releases it once.
    explicit UserAuthorizationAsyncOperation(UserAuthorizationOperation* operation) : m_Operation(operation) {}
    ~UserAuthorizationAsyncOperation() override { m_Operation->Release(); }
    bool IsDone() override { return m_Operation->IsDone(); }
    // The request reports no steps in between, so a script polling the progress sees 0 until the
    // request is done and 1 from then on.
    float GetProgress() override { return m_Operation->IsDone() ? 1.0F : 0.0F; }

private:
    UserAuthorizationOperation* m_Operation;
};

// Hands the caller's reference of the operation to a new managed
// AsyncOperation, made without running a constructor; its finaliser gives the
// reference back. Null (and the reference released) when the class is missing.
MonoObject* CreateScriptingAsyncOperation(AsyncOperation* operation)
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* klass = manager != NULL ? manager->GetCommonClasses().asyncOperation : NULL;
    // A missing manager, a missing class and a negative offset all end as a null wrapper below, so
    // the single test after the allocation covers them together with an allocation that gave
    // nothing.
    int offset = klass != NULL ? GetFirstInstanceFieldOffset(klass) : -1;
    MonoObject* wrapper = offset >= 0 ? mono_object_new(mono_domain_get(), klass) : NULL;
    // The operation was handed over on entry, so this path has to release it. The callers return
    // the result without looking at it, and the reference would leak otherwise.
    if (wrapper == NULL)
    {
        operation->Release();
        return NULL;
    }
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(wrapper) + offset) = operation;
    return wrapper;
}

// Without build settings no name is known. Index 0 is a found level, which is why the test
// compares with -1.
bool IsLevelNameInBuildSettings(const std::string& name)
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings != NULL && settings->GetLevelIndexByName(name) != -1;
}

// The user's folder made with its parents; "" when there is none or it cannot be made.
std::string MakeUserFolder(const std::string& path)
{
    if (path.empty())
        return std::string();
    // Success is judged by IsDirectoryCreated on the next line, not by this call, so a folder that
    // existed before is accepted in the same way as a new one.
    CreateDirectoryRecursive(path);
    return IsDirectoryCreated(path) ? path : std::string();
}

// The log handler that SetLogCallbackDefined installs; it passes condition, stack trace and type
// on to a static managed method. Manager and method are looked up for each message, and a message
// that arrives while either is missing is dropped for the scripts.
void ForwardLogToScripts(const std::string& condition, const std::string& stackTrace, int type)
{
    MonoManager* manager = MonoManagerInstance();
    if (manager == NULL)
        return;
    MonoMethod* method = manager->GetCommonClasses().callLogCallback;
    if (method == NULL)
        return;
    // A threaded handler also hears threads that never ran managed code:
    // they attach for the call, or skip it when no slot is free.
    bool attached = false;
    // A null current domain marks a thread Mono does not know yet. The strings below are managed
    // allocations, so the thread has to be attached before they are made.
    if (mono_domain_get() == NULL)
    {
        if (AttachScriptingThread(mono_get_root_domain()) == NULL)
            return;
        // Remembers that this call did the attaching. A thread that was attached on entry, such as
        // the main thread, must stay attached when the handler returns, because its managed code
        // goes on running.
        attached = true;
    }
    // Mono's calling convention for invoked methods: a reference argument is the object pointer
    // itself, a value type is a pointer to the value. Hence the strings go in directly and the int
    // by address; the parameter it points to lives until the call has returned.
    void* arguments[] = {CreateScriptingStringFromStd(condition), CreateScriptingStringFromStd(stackTrace), &type};
    CallStaticMethodLogged(method, arguments);
    if (attached)
        DetachScriptingThread();
}
}

// Only sets a flag in the input manager and returns to the script; nothing is shut down here.
// CancelQuit clears the same flag, so a script can take the request back as long as it has not
// been acted on.
void OrdelEngine_Application_Quit()
{
    GetInputManager().SetShouldQuit(true);
}

void OrdelEngine_Application_CancelQuit()
{
    GetInputManager().SetShouldQuit(false);
}

int OrdelEngine_Application_get_loadedLevel()
{
    return GetLoadedLevelIndex();
}

MonoString* OrdelEngine_Application_get_loadedLevelName()
{
    return CreateScriptingStringFromStd(GetLoadedLevelName());
}

// The script gets null in three cases: the level cannot be resolved, the preload manager gives no
// operation, or the managed wrapper cannot be made. In the last case the load has been requested
// already and only the script's handle to it is missing.
MonoObject* OrdelEngine_Application_LoadLevelAsync(MonoString* monoLevelName, int index, MonoBoolean additive,
                                                   MonoBoolean mustCompleteNextFrame)
{
    std::string levelName = ScriptingStringToString(monoLevelName);
    std::string levelFile, sharedAssetsFile;
    int resolvedIndex = -1;
    // Turns the name and index into the level file, its shared assets file and the final index,
    // all three written through the last arguments. The loader below is given resolvedIndex, not
    // the index the script passed.
    if (!LoadPlayerLevel(levelName, index, levelFile, sharedAssetsFile, resolvedIndex))
        return NULL;
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync(levelFile, sharedAssetsFile, resolvedIndex,
                                                                   additive != 0, mustCompleteNextFrame != 0);
    if (operation == NULL)
        return NULL;
    // The reference goes to the wrapper here, or is released when there is none, so the operation
    // must not be used or released after this call.
    return CreateScriptingAsyncOperation(operation);
}

MonoBoolean OrdelEngine_Application_get_isLoadingLevel()
{
    return GetPreloadManager().IsLoadingLevel();
}

int OrdelEngine_Application_get_levelCount()
{
    return GetLevelCount();
}

// The name is not looked at: any name gives 1. The variant by index does check its argument and
// gives 0 outside the level range.
float OrdelEngine_Application_GetStreamProgressForLevelByName(MonoString* levelName)
{
    return 1.0F;
}

float OrdelEngine_Application_GetStreamProgressForLevel(int levelIndex)
{
    // With three levels, indices 0 to 2 give 1, while -1 and 3 give 0. There is no value in
    // between.
    return levelIndex >= 0 && levelIndex < GetLevelCount() ? 1.0F : 0.0F;
}

int OrdelEngine_Application_get_streamedBytes()
{
    return 0;
}

MonoBoolean OrdelEngine_Application_CanStreamedLevelBeLoadedByName(MonoString* monoLevelName)
{
    std::string levelName = ScriptingStringToString(monoLevelName);
    // Levels in the build settings are answered first, without the loader. Only other names are
    // put to the loader, which may know a level file the build settings do not list; with no
    // loader the answer is false.
    if (IsLevelNameInBuildSettings(levelName))
        return true;
    PlayerDataLoader* loader = GetPlayerDataLoader();
    return loader != NULL && loader->IsStreamedLevelFileKnown(levelName);
}

MonoBoolean OrdelEngine_Application_CanStreamedLevelBeLoaded(int levelIndex)
{
    // Covers the levels counted by GetLevelCount only; the data loader is not asked, as it is for
    // names.
    return levelIndex >= 0 && levelIndex < GetLevelCount();
}

MonoBoolean OrdelEngine_Application_get_isPlaying()
{
    return IsPlaying();
}

MonoBoolean OrdelEngine_Application_get_isEditor()
{
    return false;
}

MonoBoolean OrdelEngine_Application_get_isWebPlayer()
{
    return false;
}

int OrdelEngine_Application_get_platform()
{
    return kIPhonePlayerPlatform;
}

void OrdelEngine_Application_CaptureScreenshot(MonoString* filename, int superSize)
{
    std::string path = AppendPathName(GetDocumentsDirectory(), ScriptingStringToString(filename));
    // The size factor is held between 0 and 16: -3 becomes 0, 4 stays 4 and 40 becomes 16.
    ExportPlatform::QueueScreenshot(path, std::min(std::max(superSize, 0), 16));
}

MonoBoolean OrdelEngine_Application_get_runInBackground()
{
    return GetRunInBackground();
}

void OrdelEngine_Application_set_runInBackground(MonoBoolean value)
{
    SetRunInBackground(value != 0);
}

void OrdelEngine_Application_DontDestroyOnLoad(MonoObject* target)
{
    // A target that resolves to no native object is ignored without an exception, unlike the
    // receivers of instance bindings, which raise.
    Object* object = ScriptingObjectToObject(target);
    if (object != NULL)
        DontDestroyOnLoad(object);
}

namespace
{
// Shared by get_dataPath and get_streamingAssetsPath, so a change here moves both. For a bundle at
// /x/Game.app they give /x/Game.app/Data and /x/Game.app/Data/Raw.
std::string GetDataPath()
{
    return AppendPathName(GetBundlePath(), "Data");
}
}

MonoString* OrdelEngine_Application_get_dataPath()
{
    return CreateScriptingStringFromStd(GetDataPath());
}

MonoString* OrdelEngine_Application_get_streamingAssetsPath()
{
    return CreateScriptingStringFromStd(AppendPathName(GetDataPath(), "Raw"));
}

// Reading this property creates the folder when it is missing, so a script that gets a path can
// count on the directory being there. When it cannot be made the script gets an empty string, not
// null. The temporary cache path works the same way.
MonoString* OrdelEngine_Application_get_persistentDataPath()
{
    return CreateScriptingStringFromStd(MakeUserFolder(GetDocumentsDirectory()));
}

MonoString* OrdelEngine_Application_get_temporaryCachePath()
{
    return CreateScriptingStringFromStd(MakeUserFolder(GetCachesDirectory()));
}

MonoString* OrdelEngine_Application_get_srcValue()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // Without player settings the script gets an empty string rather than null, and
    // get_absoluteURL below follows the same rule.
    return CreateScriptingStringFromStd(settings != NULL ? settings->GetSrcValue() : std::string());
}

MonoString* OrdelEngine_Application_get_absoluteURL()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return CreateScriptingStringFromStd(settings != NULL ? settings->GetAbsoluteURL() : std::string());
}

// The script text is not run: it goes to the log behind a fixed prefix.
void OrdelEngine_Application_Internal_ExternalCall(MonoString* script)
{
    LogString(Format("External Call: %s", ScriptingStringToString(script).c_str()));
}

MonoString* OrdelEngine_Application_get_ordelVersion()
{
    return CreateScriptingString(kOrdelVersion);
}

int OrdelEngine_Application_GetBuildOrdelVersion()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    // Without build settings the number of version 1.6.0 is given. It comes from the same
    // conversion as GetNumericOrdelVersion, so a script can compare the two results.
    return settings != NULL ? int(settings->GetVersionNumber()) : int(VersionStringToNumber("1.6.0"));
}

int OrdelEngine_Application_GetNumericOrdelVersion(MonoString* version)
{
    return int(VersionStringToNumber(ScriptingStringToString(version)));
}

MonoBoolean OrdelEngine_Application_get_webSecurityEnabled()
{
    return false;
}

MonoString* OrdelEngine_Application_get_webSecurityHostUrl()
{
    return CreateScriptingString("");
}

void OrdelEngine_Application_OpenURL(MonoString* url)
{
    ExportPlatform::OpenURLInSystem(ScriptingStringToString(url));
}

// Ends or fails the process on purpose: 0 aborts after a console line, 1 reports an error message,
// 2 aborts without a word. Any other mode does nothing and returns to the script.
void OrdelEngine_Application_CommitSuicide(int mode)
{
    if (mode == 0)
    {
        // Has to come before the abort, which ends the process without running destructors or exit
        // handlers.
        ConsolePrintf("Ending the process on the script's request\n");
        std::abort();
    }
    else if (mode == 1)
    {
        ReportMessage("Intentionally caused fatal error", 0, __FILE__, __LINE__, 0x8011, 0, 0);
    }
    else if (mode == 2)
    {
        std::abort();
    }
}

int OrdelEngine_Application_get_targetFrameRate()
{
    return GetTargetFrameRate();
}

void OrdelEngine_Application_set_targetFrameRate(int value)
{
    SetTargetFrameRate(value);
}

int OrdelEngine_Application_get_systemLanguage()
{
    return GetSystemLanguage();
}

// Passing NULL removes the handler, so scripts stop receiving messages. With threaded set the
// handler may be called on threads other than the main one, the case for which ForwardLogToScripts
// attaches and detaches.
void OrdelEngine_Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetLogCallback(defined != 0 ? &ForwardLogToScripts : NULL, threaded != 0);
}

int OrdelEngine_Application_get_backgroundLoadingPriority()
{
    return GetPreloadManager().GetThreadPriority();
}

void OrdelEngine_Application_set_backgroundLoadingPriority(int value)
{
    GetPreloadManager().SetThreadPriority(value);
}

int OrdelEngine_Application_get_internetReachability()
{
    return GetInternetReachability();
}

MonoObject* OrdelEngine_Application_RequestUserAuthorization(int mode)
{
    UserAuthorizationOperation* request = GetUserAuthorizationManager().RequestUserAuthorization(mode);
    if (request == NULL)
        return NULL;
    // Builds a chain of ownership: the managed object holds the adapter, and the adapter holds the
    // request. Giving back the adapter's last reference runs its destructor, which releases the
    // request, so a failure to make the wrapper frees both without more code here.
    return CreateScriptingAsyncOperation(new UserAuthorizationAsyncOperation(request));
}

MonoBoolean OrdelEngine_Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasUserAuthorization(mode);
}

// The reply names no request; which one it answers is up to the manager.
void OrdelEngine_Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean remember)
{
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply != 0, remember != 0);
}

int OrdelEngine_Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetRequestedMode();
}

namespace
{
// The second argument of each row is the function's name after OrdelEngine_Application_. A new
// binding needs a row here as well as a body, since this table is all that AppendApplicationCalls
// hands on.
const ScriptingInternalCall kApplicationCalls[] = {
    ORDEL_EXPORT_CALL(Application, Quit),
    ORDEL_EXPORT_CALL(Application, CancelQuit),
    ORDEL_EXPORT_CALL(Application, get_loadedLevel),
    ORDEL_EXPORT_CALL(Application, get_loadedLevelName),
    ORDEL_EXPORT_CALL(Application, LoadLevelAsync),
    ORDEL_EXPORT_CALL(Application, get_isLoadingLevel),
    ORDEL_EXPORT_CALL(Application, get_levelCount),
    ORDEL_EXPORT_CALL(Application, GetStreamProgressForLevelByName),
    ORDEL_EXPORT_CALL(Application, GetStreamProgressForLevel),
    ORDEL_EXPORT_CALL(Application, get_streamedBytes),
    ORDEL_EXPORT_CALL(Application, CanStreamedLevelBeLoadedByName),
    ORDEL_EXPORT_CALL(Application, CanStreamedLevelBeLoaded),
    ORDEL_EXPORT_CALL(Application, get_isPlaying),
    ORDEL_EXPORT_CALL(Application, get_isEditor),
    ORDEL_EXPORT_CALL(Application, get_isWebPlayer),
    ORDEL_EXPORT_CALL(Application, get_platform),
    ORDEL_EXPORT_CALL(Application, CaptureScreenshot),
    ORDEL_EXPORT_CALL(Application, get_runInBackground),
    ORDEL_EXPORT_CALL(Application, set_runInBackground),
    ORDEL_EXPORT_CALL(Application, DontDestroyOnLoad),
    ORDEL_EXPORT_CALL(Application, get_dataPath),
    ORDEL_EXPORT_CALL(Application, get_streamingAssetsPath),
    ORDEL_EXPORT_CALL(Application, get_persistentDataPath),
    ORDEL_EXPORT_CALL(Application, get_temporaryCachePath),
    ORDEL_EXPORT_CALL(Application, get_srcValue),
    ORDEL_EXPORT_CALL(Application, get_absoluteURL),
    ORDEL_EXPORT_CALL(Application, Internal_ExternalCall),
    ORDEL_EXPORT_CALL(Application, get_ordelVersion),
    ORDEL_EXPORT_CALL(Application, GetBuildOrdelVersion),
    ORDEL_EXPORT_CALL(Application, GetNumericOrdelVersion),
    ORDEL_EXPORT_CALL(Application, get_webSecurityEnabled),
    ORDEL_EXPORT_CALL(Application, get_webSecurityHostUrl),
    ORDEL_EXPORT_CALL(Application, OpenURL),
    ORDEL_EXPORT_CALL(Application, CommitSuicide),
    ORDEL_EXPORT_CALL(Application, get_targetFrameRate),
    ORDEL_EXPORT_CALL(Application, set_targetFrameRate),
    ORDEL_EXPORT_CALL(Application, get_systemLanguage),
    ORDEL_EXPORT_CALL(Application, SetLogCallbackDefined),
    ORDEL_EXPORT_CALL(Application, get_backgroundLoadingPriority),
    ORDEL_EXPORT_CALL(Application, set_backgroundLoadingPriority),
    ORDEL_EXPORT_CALL(Application, get_internetReachability),
    ORDEL_EXPORT_CALL(Application, RequestUserAuthorization),
    ORDEL_EXPORT_CALL(Application, HasUserAuthorization),
    ORDEL_EXPORT_CALL(Application, ReplyToUserAuthorizationRequest),
    ORDEL_EXPORT_CALL(Application, GetUserAuthorizationRequestMode_Internal),
};
}

void AppendApplicationCalls(ExportCallTableList& tables)
{
    // The table is a constant with static storage, so it stays valid for the whole run, however
    // long the list refers to it.
    tables.push_back(ORDEL_EXPORT_TABLE(kApplicationCalls));
}
