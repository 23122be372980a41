// The social-network plug-in against a graph service on the loopback: login
// through the opened URL, a session kept in a file only the user can read
// (never in the log), user and friend information polled after their
// requests, feed posts and dialogs.

#include "Classes/AppController.h"
#include "Classes/SocialNetworkPlugin.h"
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/PersistenceTestUtilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace
{
// Stands in for the device's URL opener: each address is stored in order and no browser starts.
// The tests read the last one to learn the state of the login they just began.
class RecordingPlatform : public ExportPlatformIPhone
{
public:
    void OpenURLInSystem(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Finds a plug-in function by name, as a script would, and casts it to the function type given as
// Function: Entry<int()>("IsLoggingIn")() looks it up and calls it. The cast checks nothing, so
// the type written at each call must match the function's real signature.
template <typename Function>
Function* Entry(const char* name)
{
    return reinterpret_cast<Function*>(LookupNativeEntryPoint(name));
}

// The login's state as the opened authorisation page carries it.
std::string StateOf(const std::string& url)
{
    const size_t at = url.find("&state=");
    // The 7 is the length of "&state=". The rest of the URL is taken whole, so this relies on
    // state being the last parameter; a URL without one gives an empty string.
    return at == std::string::npos ? std::string() : url.substr(at + 7);
}

// Takes ownership of a malloc'ed string from the plug-in, copies it and frees it. A null becomes
// "(null)", so a test can compare it like any other text; free accepts the null as well.
std::string Take(char* text)
{
    const std::string copy = text != nullptr ? text : "(null)";
    free(text);
    return copy;
}

const char kToken[] = "SeCrEt-token.123";

class SocialNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ExportPlatform::Install(&m_Platform);
        SetPlatformWWWFactory(&CreatePlatformWWW);
        SocialNetworkSettings settings;
        settings.graphURL = m_Server.URL("/graph");
        settings.dialogURL = "https://social.test/dialog";
        settings.applicationID = "77";
        // Each test has its own fixture and so its own folder, which means no session is left over
        // from an earlier test.
        settings.tokenFile = m_Folder / "session";
        SetSocialNetworkSettings(settings);
    }
    void TearDown() override
    {
        // Logging out comes first, while the settings still name this test's session file. The
        // platform is uninstalled at the end because m_Platform is destroyed with the fixture.
        Entry<void()>("FacebookLogout")();
        SetSocialNetworkSettings(SocialNetworkSettings());
        SetPlatformWWWFactory(nullptr);
        ExportPlatform::Install(nullptr);
    }
    // Frames until the plug-in took in every answer.
    void RunRequests()
    {
        // At most 2000 rounds of about a millisecond each, so a request that never ends makes the
        // test fail at its next expectation instead of hanging.
        for (int i = 0; i < 2000 && GetRunningWebRequestCount() > 0; ++i)
        {
            PumpWebRequests();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PumpWebRequests();
        SocialNetworkUpdate();
    }
    // Compares the whole target, token included, so a request with a missing or different token
    // gets a 404 and its information never arrives. The feed answers only a POST.
    static LoopbackResponse Answer(const LoopbackRequest& request)
    {
        LoopbackResponse response;
        const std::string token = std::string("?access_token=") + kToken;
        if (request.target == "/graph/me" + token)
            response.body = R"({"name": "Ada", "id": "1001", "gender": "female"})";
        else if (request.target == "/graph/me/friends" + token)
            response.body = R"({"data": [{"name": "Bo", "id": "2"}, {"name": "Cy", "id": "3"}]})";
        else if (request.target == "/graph/me/feed" + token && request.method == "POST")
            response.body = R"({"id": "post"})";
        else
            return {404, "Not Found", {}, "{}"};
        return response;
    }

    TemporaryFolder m_Folder;
    RecordingPlatform m_Platform;
    LoopbackHTTPServer m_Server{&Answer};
};
} // namespace

TEST_F(SocialNetworkTest, LoginThroughTheOpenedURLKeepsTheSessionInAUserOnlyFile)
{
    EXPECT_EQ(0, Entry<int()>("FacebookIsSessionValid")());
    // An answer nobody asked for logs nobody in.
    EXPECT_TRUE(SocialNetworkHandleOpenURL(std::string("fb77://authorize#access_token=") + kToken));
    // The true above says only that the URL was taken as this application's; whether a login came
    // of it shows here.
    EXPECT_EQ(0, Entry<int()>("FacebookIsSessionValid")());
    Entry<void()>("FacebookLogin")();
    EXPECT_EQ(1, Entry<int()>("IsLoggingIn")());
    ASSERT_EQ(1u, m_Platform.opened.size());
    const std::string state = StateOf(m_Platform.opened[0]);
    EXPECT_EQ(32u, state.size());
    EXPECT_EQ("https://social.test/dialog/oauth?client_id=77&redirect_uri=fb77%3A%2F%2Fauthorize&scope=publish_stream"
              "&response_type=token&state=" + state,
              m_Platform.opened[0]);
    EXPECT_FALSE(SocialNetworkHandleOpenURL("fb78://authorize#access_token=x")) << "another application's";
    // Capturing starts just before the answer that carries the token, so messages written while it
    // is handled are searched below.
    LogCapture log;
    EXPECT_TRUE(SocialNetworkHandleOpenURL(std::string("fb77://authorize#access_token=") + kToken +
                                           "&expires_in=3600&state=" + state));
    EXPECT_EQ(0, Entry<int()>("IsLoggingIn")());
    EXPECT_EQ(1, Entry<int()>("FacebookIsSessionValid")());
    struct stat info = {};
    ASSERT_EQ(0, stat((m_Folder / "session").c_str(), &info));
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group and others.
    EXPECT_EQ(0600u, info.st_mode & 0777u);
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(std::string::npos, entry.message.find(kToken));

    // A later process finds the session; an expired or damaged one is not valid.
    EXPECT_EQ(1, Entry<int()>("FacebookIsSessionValid")());
    // The file holds the token and then its expiry time, here one long past. The temporary stream
    // closes at the end of the statement, so the text is on disk before the next check, which sees
    // the change without a new login.
    std::ofstream(m_Folder / "session") << kToken << "\n" << 1000 << "\n";
    EXPECT_EQ(0, Entry<int()>("FacebookIsSessionValid")());
    std::ofstream(m_Folder / "session") << "garbage";
    EXPECT_EQ(0, Entry<int()>("FacebookIsSessionValid")());
    // A refused login, a token with other characters or a wrong state saves nothing.
    for (const char* answer : {"error=denied", "access_token=a%0Ab c", "access_token=abc&state=wrong"})
    {
        Entry<void()>("FacebookLogin")();
        const std::string fresh = StateOf(m_Platform.opened.back());
        const std::string text = answer;
        // The first two answers get the fresh state appended, so they can only be refused for
        // their own content; the third brings its own state and fails on that alone.
        EXPECT_TRUE(SocialNetworkHandleOpenURL("fb77://authorize#" + text +
                                               (text.find("state=") == std::string::npos ? "&state=" + fresh : "")));
        // The file still holds "garbage" from above, so a 1 here would mean that the answer had
        // replaced it.
        EXPECT_EQ(0, Entry<int()>("FacebookIsSessionValid")()) << answer;
    }
    Entry<void()>("FacebookLogout")();
    EXPECT_NE(0, access((m_Folder / "session").c_str(), F_OK));
}

TEST_F(SocialNetworkTest, InformationIsPolledAfterItsRequestsWithTheSessionsToken)
{
    EXPECT_EQ("ERROR: User Information not requested. USE - FacebookRequestUserInfo() first\n",
              Take(Entry<char*()>("FacebookGetName")()));
    EXPECT_EQ(0, Entry<int()>("FacebookGetNumberOfFriends")());
    Entry<void()>("FacebookLogin")();
    // This answer has no expires_in, and the session still counts as valid.
    ASSERT_TRUE(SocialNetworkHandleOpenURL(std::string("fb77://authorize#access_token=") + kToken + "&state=" +
                                           StateOf(m_Platform.opened.back())));
    ASSERT_EQ(1, Entry<int()>("FacebookIsSessionValid")());
    Entry<void()>("FacebookRequestUserInfo")();
    Entry<void()>("FacebookRequestFriendInfo")();
    RunRequests();
    EXPECT_EQ("Ada", Take(Entry<char*()>("FacebookGetName")()));
    EXPECT_EQ("1001", Take(Entry<char*()>("FacebookGetUserID")()));
    EXPECT_EQ("female", Take(Entry<char*()>("FacebookGetGender")()));
    EXPECT_EQ(2, Entry<int()>("FacebookGetNumberOfFriends")());
    EXPECT_EQ("Cy", Take(Entry<char*(int)>("FacebookGetFriendNameAt")(1)));
    EXPECT_EQ("2", Take(Entry<char*(int)>("FacebookGetFriendIDAt")(0)));
    // Two friends have the indices 0 and 1, so 2 is just past the end and -1 just before the
    // start; both give null.
    EXPECT_EQ("(null)", Take(Entry<char*(int)>("FacebookGetFriendNameAt")(2)));
    EXPECT_EQ("(null)", Take(Entry<char*(int)>("FacebookGetFriendIDAt")(-1)));

    Entry<void(const char*)>("FacebookPostMessage")("hello & bye");
    RunRequests();
    const std::vector<LoopbackRequest> requests = m_Server.GetRequests();
    // User information, friends and the post. The post is surely the third, because RunRequests
    // finished the first two before it was sent.
    ASSERT_EQ(3u, requests.size());
    // The space and the ampersand are escaped; a bare & would end the message field after "hello
    // ".
    EXPECT_EQ("message=hello%20%26%20bye", requests[2].body);
    // Without a session nothing is asked.
    Entry<void()>("FacebookLogout")();
    Entry<void()>("FacebookRequestUserInfo")();
    RunRequests();
    EXPECT_EQ(3u, m_Server.GetRequests().size());
    EXPECT_EQ("Ada", Take(Entry<char*()>("FacebookGetName")())) << "kept until replaced";

    // The feed dialog names the user; parameters end at the first missing one.
    Entry<void(const char*, const char*, const char*, const char*, const char*, const char*)>("FacebookPostToFeed")(
        "2", "Game", nullptr, "d", "https://game.test/", "p");
    ASSERT_FALSE(m_Platform.opened.empty());
    // The null third argument drops itself and the later "d" and "p", yet link, passed after it,
    // is still there. The from value is the ID fetched earlier, which outlived the logout.
    EXPECT_EQ("https://social.test/dialog/feed?app_id=77&link=https%3A%2F%2Fgame.test%2F&from=1001&to=2&name=Game",
              m_Platform.opened.back());
    Entry<void(const char*, const char*)>("FacebookPostRequestTo")("3", "join?");
    // The caller passes only the recipient and the message; the notification text comes from the
    // plug-in.
    EXPECT_EQ("https://social.test/dialog/apprequests?app_id=77&message=join%3F&to=3&notification_text=Check%20this%20out",
              m_Platform.opened.back());
}
