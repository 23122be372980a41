#include "Classes/SocialNetworkPlugin.h"

#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Web/WWW.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#define ORDEL_NATIVE_ENTRY extern "C" __attribute__((visibility("default"), used))

namespace
{
const char kUserInfoMissing[] = "ERROR: User Information not requested. USE - FacebookRequestUserInfo() first";
const char kFriendInfoMissing[] = "ERROR: Friend Information not requested. USE - FacebookRequestFriendInfo() first";

enum RequestKind { kUserInfo, kFriendInfo, kFeedPost, kRequestKinds };

struct PluginState
{
    SocialNetworkSettings settings;
    bool loggingIn = false;
    std::string loginState; // the nonce of the login in progress; empty: none
    nlohmann::json userInformation;   // null until "me" was loaded
    nlohmann::json friendInformation; // null until "me/friends" was loaded
    WWW* pending[kRequestKinds] = {};
};

PluginState& State()
{
    static PluginState state;
    return state;
}

// 128 random bits as hex from the system's generator; empty when it cannot be read.
std::string NewLoginState()
{
    unsigned char bytes[16];
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(bytes), sizeof(bytes)))
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes)
        text += std::string(1, kHex[b >> 4]) + kHex[b & 15];
    return text;
}

void Print(const std::string& text)
{
    printf("%s\n", text.c_str());
    fflush(stdout);
}

// Text handed to managed code is freed by the runtime, so it is a fresh copy.
char* Copy(const std::string& text)
{
    return strdup(text.c_str());
}

struct SavedToken
{
    std::string token;
    long long expiry = 0;
};

SavedToken LoadToken()
{
    SavedToken saved;
    std::ifstream file(State().settings.tokenFile);
    if (!(file >> saved.token >> saved.expiry))
        return SavedToken();
    return saved;
}

// The token file: created readable by the user only, written whole under a
// temporary name and renamed over the old one.
bool SaveToken(const std::string& token, long long expiry)
{
    const std::string& path = State().settings.tokenFile;
    if (path.empty())
        return false;
    const std::string temporary = path + ".tmp";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const std::string text = token + "\n" + std::to_string(expiry) + "\n";
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
    close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        Print("FACEBOOK ERROR: the session could not be saved");
        return false;
    }
    return true;
}

bool IsSessionValid(const SavedToken& saved)
{
    return !saved.token.empty() && (saved.expiry == 0 || saved.expiry > (long long)time(nullptr));
}

// "name=value&..." of the pairs, each escaped; the list ends at the first missing value.
std::string Query(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::string query;
    for (const auto& pair : pairs)
    {
        if (pair.second == nullptr)
            break;
        query += (query.empty() ? "" : "&") + std::string(pair.first) + "=" + EscapeURLComponent(pair.second);
    }
    return query;
}

// Starts a graph request with the session's token as its "access_token"
// parameter (the engine's GET requests carry no extra headers); a request of
// the same kind still running is dropped.
void StartGraphRequest(RequestKind kind, const std::string& path, const std::string& form)
{
    PluginState& state = State();
    const SavedToken saved = LoadToken();
    if (!IsSessionValid(saved))
    {
        Print("FACEBOOK ERROR: not logged in");
        return;
    }
    if (state.pending[kind] != nullptr)
    {
        state.pending[kind]->Cancel();
        state.pending[kind]->Release();
    }
    WWWHeaders headers;
    if (!form.empty())
        headers["Content-Type"] = "application/x-www-form-urlencoded";
    const std::string url =
        state.settings.graphURL + "/" + path + "?" + Query({{"access_token", saved.token.c_str()}});
    state.pending[kind] = WWW::Create(url.c_str(), form.empty() ? nullptr : form.data(),
                                      form.empty() ? -1 : int(form.size()), headers);
    if (state.pending[kind] != nullptr)
        state.pending[kind]->Retain();
}

void TakeIn(RequestKind kind, WWW& request)
{
    PluginState& state = State();
    if (request.GetError() != nullptr)
    {
        Print(std::string("FACEBOOK ERROR: ") + request.GetError());
        return;
    }
    if (kind == kFeedPost)
        return;
    const uint8_t* data = request.GetData();
    nlohmann::json result = nlohmann::json::parse(data, data + request.GetSize(), nullptr, false);
    if (result.is_discarded() || !result.is_object())
    {
        Print("FACEBOOK ERROR: the service's answer is not a JSON object");
        return;
    }
    if (kind == kUserInfo)
    {
        Print("FACEBOOK: Recieved the user's information");
        state.userInformation = result;
    }
    else
    {
        Print("FACEBOOK: Recieved the user's friends information");
        const auto found = result.find("data");
        state.friendInformation = found != result.end() && found->is_array() ? *found : nlohmann::json::array();
    }
}

std::string UserField(const char* key, const char* what)
{
    SocialNetworkUpdate();
    Print(std::string("FACEBOOK: Getting the user's ") + what);
    const nlohmann::json& info = State().userInformation;
    if (info.is_null())
    {
        Print(kUserInfoMissing);
        return std::string(kUserInfoMissing) + "\n";
    }
    const auto found = info.find(key);
    return found != info.end() && found->is_string() ? found->get<std::string>() : std::string();
}

char* FriendField(int index, const char* key)
{
    SocialNetworkUpdate();
    const nlohmann::json& friends = State().friendInformation;
    if (friends.is_null())
    {
        Print(kFriendInfoMissing);
        return nullptr;
    }
    if (index < 0 || size_t(index) >= friends.size() || !friends[size_t(index)].is_object())
        return nullptr;
    const auto found = friends[size_t(index)].find(key);
    return found != friends[size_t(index)].end() && found->is_string() ? Copy(found->get<std::string>()) : nullptr;
}

void OpenDialog(const char* dialog, const std::string& query)
{
    const SocialNetworkSettings& settings = State().settings;
    ExportPlatform::Get().OpenURLInSystem(settings.dialogURL + "/" + dialog + "?app_id=" +
                                          EscapeURLComponent(settings.applicationID) + "&" + query);
}
} // namespace

void SetSocialNetworkSettings(const SocialNetworkSettings& settings)
{
    State().settings = settings;
}

const SocialNetworkSettings& GetSocialNetworkSettings()
{
    return State().settings;
}

void ConnectSocialNetwork(const std::string& dataFolder)
{
    SocialNetworkSettings settings;
    std::ifstream file(AppendPathName(dataFolder, "SocialNetwork.json"));
    if (file)
    {
        const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
        if (!json.is_object())
            Print("FACEBOOK ERROR: SocialNetwork.json is not a JSON object; the defaults stay");
        else
        {
            auto take = [&json](const char* key, std::string& value) {
                const auto found = json.find(key);
                if (found != json.end() && found->is_string())
                    value = found->get<std::string>();
            };
            take("graph", settings.graphURL);
            take("dialog", settings.dialogURL);
            take("application", settings.applicationID);
        }
    }
    settings.tokenFile = AppendPathName(GetLibraryDirectory(), "SocialNetworkSession");
    SetSocialNetworkSettings(settings);
}

bool SocialNetworkHandleOpenURL(const std::string& url)
{
    PluginState& state = State();
    const std::string prefix = "fb" + state.settings.applicationID + "://authorize";
    if (url.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Only the answer to this process's own login counts: its state must come back.
    const std::string expected = state.loginState;
    state.loggingIn = false;
    state.loginState.clear();
    const size_t fragment = url.find('#', prefix.size());
    std::string token, answeredState;
    long long expiresIn = 0;
    for (size_t at = fragment == std::string::npos ? url.size() : fragment + 1; at < url.size();)
    {
        const size_t end = std::min(url.find('&', at), url.size());
        const std::string pair = url.substr(at, end - at);
        if (pair.compare(0, 13, "access_token=") == 0)
            token = pair.substr(13);
        else if (pair.compare(0, 11, "expires_in=") == 0)
            expiresIn = atoll(pair.c_str() + 11);
        else if (pair.compare(0, 6, "state=") == 0)
            answeredState = pair.substr(6);
        at = end + 1;
    }
    // A token is one word of URL-safe characters; anything else is refused.
    if (expected.empty() || answeredState != expected)
    {
        Print("FACEBOOK ERROR: a login answer that this game did not ask for is ignored");
        return true;
    }
    if (token.empty() || token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%") !=
                             std::string::npos)
    {
        Print("FACEBOOK ERROR: the login did not succeed");
        return true;
    }
    SaveToken(token, expiresIn > 0 ? (long long)time(nullptr) + expiresIn : 0);
    return true;
}

void SocialNetworkApplicationDidBecomeActive()
{
    // The answer may still arrive after the browser hands control back, so
    // only the flag clears; the state stays until an answer comes.
    State().loggingIn = false;
}

void SocialNetworkUpdate()
{
    PluginState& state = State();
    for (int kind = 0; kind < kRequestKinds; ++kind)
    {
        WWW* request = state.pending[kind];
        if (request == nullptr || !request->IsDone())
            continue;
        state.pending[kind] = nullptr;
        TakeIn(RequestKind(kind), *request);
        request->Release();
    }
}

ORDEL_NATIVE_ENTRY void FacebookLogin()
{
    Print("FACEBOOK: Logging in");
    PluginState& state = State();
    state.loginState = NewLoginState();
    if (state.loginState.empty())
    {
        Print("FACEBOOK ERROR: no random state for the login");
        return;
    }
    state.loggingIn = true;
    const std::string redirect = "fb" + state.settings.applicationID + "://authorize";
    ExportPlatform::Get().OpenURLInSystem(state.settings.dialogURL + "/oauth?" +
                                          Query({{"client_id", state.settings.applicationID.c_str()},
                                                 {"redirect_uri", redirect.c_str()},
                                                 {"scope", "publish_stream"},
                                                 {"response_type", "token"},
                                                 {"state", state.loginState.c_str()}}));
}

ORDEL_NATIVE_ENTRY int FacebookIsSessionValid()
{
    return IsSessionValid(LoadToken()) ? 1 : 0;
}

ORDEL_NATIVE_ENTRY int IsLoggingIn()
{
    return State().loggingIn ? 1 : 0;
}

ORDEL_NATIVE_ENTRY void FacebookLogout()
{
    Print("FACEBOOK: Logging out");
    PluginState& state = State();
    if (!state.settings.tokenFile.empty())
        unlink(state.settings.tokenFile.c_str());
    state.loggingIn = false;
}

ORDEL_NATIVE_ENTRY void FacebookRequestUserInfo()
{
    Print("FACEBOOK: Requesting user information");
    StartGraphRequest(kUserInfo, "me", "");
}

ORDEL_NATIVE_ENTRY void FacebookRequestFriendInfo()
{
    Print("FACEBOOK: Requesting the user's friends information");
    StartGraphRequest(kFriendInfo, "me/friends", "");
}

ORDEL_NATIVE_ENTRY char* FacebookGetFriendNameAt(int index)
{
    return FriendField(index, "name");
}

ORDEL_NATIVE_ENTRY char* FacebookGetFriendIDAt(int index)
{
    return FriendField(index, "id");
}

ORDEL_NATIVE_ENTRY int FacebookGetNumberOfFriends()
{
    SocialNetworkUpdate();
    Print("FACEBOOK: Getting the number of friends from the user");
    const nlohmann::json& friends = State().friendInformation;
    if (friends.is_null())
    {
        Print(kFriendInfoMissing);
        return 0;
    }
    return int(friends.size());
}

ORDEL_NATIVE_ENTRY char* FacebookGetName()
{
    return Copy(UserField("name", "name"));
}

ORDEL_NATIVE_ENTRY char* FacebookGetUserID()
{
    return Copy(UserField("id", "id"));
}

ORDEL_NATIVE_ENTRY char* FacebookGetGender()
{
    return Copy(UserField("gender", "gender"));
}

ORDEL_NATIVE_ENTRY void FacebookPostMessage(const char* message)
{
    const char* text = message != nullptr ? message : "";
    Print(std::string("FACEBOOK: posting message: ") + text);
    StartGraphRequest(kFeedPost, "me/feed", Query({{"message", text}}));
}

ORDEL_NATIVE_ENTRY void FacebookPostRequestTo(const char* recipient, const char* message)
{
    const char* to = recipient != nullptr ? recipient : "";
    const char* text = message != nullptr ? message : "";
    Print(std::string("FACEBOOK: posting a request to: ") + to + " with message: " + text);
    OpenDialog("apprequests", Query({{"message", text}, {"to", to}, {"notification_text", "Check this out"}}));
}

ORDEL_NATIVE_ENTRY void FacebookPostToFeed(const char* recipient, const char* name, const char* caption,
                                           const char* description, const char* link, const char* pictureLink)
{
    SocialNetworkUpdate();
    const nlohmann::json& info = State().userInformation;
    std::string from;
    if (info.is_object() && info.contains("id") && info["id"].is_string())
        from = info["id"].get<std::string>();
    OpenDialog("feed", Query({{"link", link},
                              {"from", from.empty() ? nullptr : from.c_str()},
                              {"to", recipient},
                              {"name", name},
                              {"caption", caption},
                              {"description", description},
                              {"picture", pictureLink}}));
}
