#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Web/WebStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// "user:pw" in base64.
const char kUserPasswordBasic[] = "Basic dXNlcjpwdw==";

LoopbackResponse Answer(int status, const std::string& reason, const std::string& body)
{
    LoopbackResponse response;
    response.status = status;
    response.reason = reason;
    response.body = body;
    return response;
}

LoopbackResponse Route(const LoopbackRequest& request)
{
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/hello")
        return Answer(200, "OK", "hello world");
    if (path == "/created")
        return Answer(201, "Created", "made");
    if (path == "/empty")
        return Answer(204, "No Content", "");
    if (path == "/auth")
    {
        if (request.Header("authorization") == kUserPasswordBasic)
            return Answer(200, "OK", "secret");
        LoopbackResponse response = Answer(401, "Unauthorized", "who are you");
        response.headers.push_back({"WWW-Authenticate", "Basic realm=\"tests\""});
        return response;
    }
    if (path == "/big" || path == "/big-unsized")
    {
        LoopbackResponse response;
        response.generatedLength = uint64_t(atoll(request.target.substr(request.target.find('?') + 1).c_str()));
        response.sendContentLength = path == "/big";
        return response;
    }
    if (path == "/unsized")
    {
        LoopbackResponse response = Answer(200, "OK", "0123456789");
        response.sendContentLength = false;
        return response;
    }
    return Answer(404, "Not Found", "nothing here");
}

// A request held by the test; pumped until done (at most 10 s).
struct Request
{
    iPhoneWWW* www;
    Request(const std::string& url, const std::string& body = std::string(), const WWWHeaders& headers = WWWHeaders())
        : www(static_cast<iPhoneWWW*>(CreatePlatformWWW(url.c_str(), body.empty() ? nullptr : body.data(),
                                                         body.empty() ? -1 : int(body.size()), headers, false, 0)))
    {
        www->Retain();
    }
    ~Request() { www->Release(); }
    bool Wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!www->IsDone() && std::chrono::steady_clock::now() < deadline)
        {
            PumpWebRequests();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return www->IsDone();
    }
    std::string Body() const { return std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()); }
    std::string Error() const { return www->GetError() != nullptr ? www->GetError() : ""; }
};

class WebRequestTest : public ::testing::Test
{
protected:
    LoopbackHTTPServer server{&Route};
};
} // namespace

// Status 200 gives the body; any other status ends the request with the
// status first and none of the body.
TEST_F(WebRequestTest, OnlyStatus200GivesTheBody)
{
    const struct { const char* path; const char* error; const char* body; } cases[] = {
        {"/hello", "", "hello world"},
        {"/created", "201 Created", ""},
        {"/empty", "204 No Content", ""},
        {"/missing", "404 Not Found", ""},
    };
    for (const auto& entry : cases)
    {
        Request request(server.URL(entry.path));
        ASSERT_TRUE(request.Wait()) << entry.path;
        EXPECT_EQ(request.Error(), entry.error) << entry.path;
        EXPECT_EQ(request.Body(), entry.body) << entry.path;
        EXPECT_TRUE(request.www->IsDownloadDone());
        EXPECT_EQ(request.www->GetETA(), 0.0);
        EXPECT_FLOAT_EQ(request.www->GetUploadProgress(), 1.0f);
    }
    Request request(server.URL("/hello"));
    request.Wait();
    EXPECT_NE(request.www->GetResponseHeaders().find("HTTP/1.1 200 OK"), std::string::npos);
    EXPECT_FLOAT_EQ(request.www->GetProgress(), 1.0f);
}

TEST_F(WebRequestTest, ConnectionFailureGivesTheLibrarysText)
{
    LoopbackHTTPServer* gone = new LoopbackHTTPServer(&Route);
    const std::string url = gone->URL("/hello");
    delete gone;
    Request request(url);
    ASSERT_TRUE(request.Wait());
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.www->GetSize(), 0u);
}

TEST_F(WebRequestTest, OnlyWebSchemesAreFetched)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"})
    {
        Request request(url);
        ASSERT_TRUE(request.Wait()) << url;
        EXPECT_NE(request.Error(), "") << url;
        EXPECT_EQ(request.www->GetSize(), 0u) << url;
    }
}

TEST_F(WebRequestTest, RedirectToAFileIsRefused)
{
    LoopbackHTTPServer redirecting([](const LoopbackRequest&) {
        LoopbackResponse response = Answer(302, "Found", "");
        response.headers.push_back({"Location", "file:///etc/hostname"});
        return response;
    });
    Request request(redirecting.URL("/start"));
    ASSERT_TRUE(request.Wait());
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.www->GetSize(), 0u);
}

TEST_F(WebRequestTest, PostSendsTheLengthAndTheHeadersOnlyWithABody)
{
    WWWHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Game", "ordel"}};
    Request post(server.URL("/hello"), "a=bcd", headers);
    ASSERT_TRUE(post.Wait());
    Request get(server.URL("/hello?plain"), "", headers);
    ASSERT_TRUE(get.Wait());
    const std::vector<LoopbackRequest> seen = server.GetRequests();
    ASSERT_EQ(seen.size(), 2u);
    const LoopbackRequest& sentPost = seen[0].method == "POST" ? seen[0] : seen[1];
    const LoopbackRequest& sentGet = seen[0].method == "POST" ? seen[1] : seen[0];
    EXPECT_EQ(sentPost.Header("content-length"), "5");
    EXPECT_EQ(sentPost.body, "a=bcd");
    EXPECT_EQ(sentPost.Header("x-game"), "ordel");
    EXPECT_FALSE(sentPost.HasHeader("expect"));
    EXPECT_EQ(sentGet.method, "GET");
    EXPECT_FALSE(sentGet.HasHeader("x-game"));
}

TEST_F(WebRequestTest, HeaderWithALineBreakIsNotSent)
{
    WWWHeaders headers = {{"X-Bad", "one\r\nX-Injected: two"}, {"X-Good", "yes"}};
    Request post(server.URL("/hello"), "abc", headers);
    ASSERT_TRUE(post.Wait());
    const LoopbackRequest seen = server.GetRequests().at(0);
    EXPECT_FALSE(seen.HasHeader("x-injected"));
    EXPECT_FALSE(seen.HasHeader("x-bad"));
    EXPECT_EQ(seen.Header("x-good"), "yes");
}

TEST_F(WebRequestTest, AtSignInTheQueryKeepsTheHost)
{
    Request request(server.URL("/hello?mail=someone@example.org&x=a:b"));
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(server.GetRequests().at(0).target, "/hello?mail=someone@example.org&x=a:b");
    EXPECT_FALSE(server.GetRequests().at(0).HasHeader("authorization"));
}

TEST_F(WebRequestTest, CredentialsAnswerOnlyTheChallenge)
{
    const std::string url = "http://user:pw@127.0.0.1:" + std::to_string(server.GetPort()) + "/auth";
    Request request(url);
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Body(), "secret");
    EXPECT_STREQ(request.www->GetUrl(), server.URL("/auth").c_str());
    const std::vector<LoopbackRequest> seen = server.GetRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].HasHeader("authorization"));
    EXPECT_EQ(seen[1].Header("authorization"), kUserPasswordBasic);
    EXPECT_EQ(seen[1].target, "/auth");
}

TEST_F(WebRequestTest, RefusedCredentialsEndWithTheRefusal)
{
    Request request("http://user:wrong@127.0.0.1:" + std::to_string(server.GetPort()) + "/auth");
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Error(), "401 Unauthorized");
    EXPECT_LE(server.GetRequests().size(), 2u);
}

TEST_F(WebRequestTest, CredentialsDoNotFollowARedirectToAnotherHost)
{
    LoopbackHTTPServer other(&Route);
    const std::string elsewhere = "http://localhost:" + std::to_string(other.GetPort()) + "/auth";
    LoopbackHTTPServer redirecting([&](const LoopbackRequest& request) {
        if (request.Header("authorization") != kUserPasswordBasic)
        {
            LoopbackResponse challenge = Answer(401, "Unauthorized", "");
            challenge.headers.push_back({"WWW-Authenticate", "Basic realm=\"tests\""});
            return challenge;
        }
        LoopbackResponse response = Answer(302, "Found", "");
        response.headers.push_back({"Location", elsewhere});
        return response;
    });
    Request request("http://user:pw@127.0.0.1:" + std::to_string(redirecting.GetPort()) + "/start");
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Error(), "401 Unauthorized");
    for (const LoopbackRequest& seen : other.GetRequests())
        EXPECT_FALSE(seen.HasHeader("authorization"));
    EXPECT_FALSE(other.GetRequests().empty());
}

TEST_F(WebRequestTest, FullBufferFailsTheRequest)
{
    const size_t limit = GetWebRequestBufferLimit();
    SetWebRequestBufferLimit(4096);
    // A body that announces no length is only found too large as it fills the buffer.
    Request request(server.URL("/big-unsized?100000"));
    const bool done = request.Wait();
    SetWebRequestBufferLimit(limit);
    ASSERT_TRUE(done);
    EXPECT_EQ(0u, request.Error().find("WWW: out of memory: the downloads under way may hold 4096 bytes together"))
        << request.Error();
    EXPECT_LE(request.www->GetCapacity(), 4096u);
}

TEST_F(WebRequestTest, LargeDownloadArrivesWhole)
{
    Request request(server.URL("/big?3000000"));
    ASSERT_TRUE(request.Wait());
    ASSERT_EQ(request.www->GetSize(), 3000000u);
    EXPECT_EQ(request.www->GetCapacity(), 3000000u); // the expected length is taken at once
    const uint8_t* data = request.www->GetData();
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[2999999], uint8_t('a' + (2999999 % (256 * 1024)) % 26));
}

TEST_F(WebRequestTest, UnknownLengthHasNoProgressAndGrowsTheBuffer)
{
    Request request(server.URL("/unsized"));
    EXPECT_TRUE(std::isinf(request.www->GetETA()));
    EXPECT_FLOAT_EQ(request.www->GetProgress(), 0.0f);
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Body(), "0123456789");
    EXPECT_EQ(request.www->GetCapacity(), 13u); // 2 x 1.5 + 10
    EXPECT_FLOAT_EQ(request.www->GetProgress(), 0.0f);
}

TEST_F(WebRequestTest, ReleasingARunningRequestStopsIt)
{
    iPhoneWWW* www = static_cast<iPhoneWWW*>(CreatePlatformWWW(server.URL("/big?50000000").c_str(), nullptr, -1, {}, false, 0));
    www->Retain();
    for (int i = 0; i < 20; ++i)
        PumpWebRequests();
    const int running = GetRunningWebRequestCount();
    www->Release();
    EXPECT_EQ(GetRunningWebRequestCount(), running - 1);
    for (int i = 0; i < 5; ++i)
        PumpWebRequests();
}

TEST_F(WebRequestTest, CancelStopsTheTransferWithoutFinishing)
{
    Request request(server.URL("/big?50000000"));
    PumpWebRequests();
    request.www->Cancel();
    for (int i = 0; i < 200 && GetRunningWebRequestCount() > 0; ++i)
    {
        PumpWebRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(GetRunningWebRequestCount(), 0);
    EXPECT_FALSE(request.www->IsDownloadDone());
    EXPECT_EQ(request.Error(), "");
}

// A streamed web container is handed to its web stream while it arrives: the
// stream and its header are there before the download ends; a page is no
// container and makes no stream.
TEST(WebRequestStreams, AContainerFeedsItsWebStreamWhileItArrives)
{
    InitPersistentManager(testing::TempDir());
    std::vector<uint8_t> container;
    ASSERT_TRUE(WriteWebStreamContainer({{"first", std::vector<uint8_t>(3000, 1)}, {"second", std::vector<uint8_t>(5000, 2)}},
                                        {1, 1}, false, container));
    std::atomic<bool> release(false);
    LoopbackHTTPServer server([&](const LoopbackRequest& request) {
        if (request.target != "/bundle")
            return Answer(200, "OK", "<html>a page</html>");
        LoopbackResponse response = Answer(200, "OK", std::string(container.begin(), container.end()));
        response.pauseAfter = container.size() / 2;
        response.pause = [&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        return response;
    });
    {
        Request request(server.URL("/bundle"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The stream's decode thread reads the header.
        while (request.www->GetWebStreamHeaderValue() == 0 && std::chrono::steady_clock::now() < deadline)
        {
            PumpWebRequests();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(nullptr, request.www->GetWebStream());
        EXPECT_FALSE(request.www->IsDownloadDone());
        EXPECT_EQ(2u, request.www->GetWebStreamHeaderValue());
        EXPECT_EQ(container.size(), request.www->GetEstimatedSizeFromStream());
        request.www->SetThreadPriority(1);
        release = true;
        ASSERT_TRUE(request.Wait());
        EXPECT_TRUE(request.www->CompleteWebStream());
        EXPECT_EQ(2, request.www->GetWebStream()->GetLoadedLevels());
        EXPECT_EQ((std::vector<std::string>{"first", "second"}), request.www->GetWebStream()->GetRegisteredFiles());
    }
    {
        Request page(server.URL("/page"));
        ASSERT_TRUE(page.Wait());
        EXPECT_EQ(nullptr, page.www->GetWebStream());
        EXPECT_EQ(0u, page.www->GetWebStreamHeaderValue());
        EXPECT_FALSE(page.www->CompleteWebStream());
    }
    release = true;
    CleanupPersistentManager();
}

// Seconds left: the bytes still expected over the rate so far, the time since
// the start counting as at least 0.1 s.
TEST(WebRequestParts, TimeLeftEstimate)
{
    const struct
    {
        uint32_t received, expected;
        double elapsed;
        float left;
    } cases[] = {
        {100, 1100, 2.0, 20.0f},     // 50 bytes a second
        {100, 1100, 0.05, 1.0f},     // elapsed taken as 0.1 s
        {2000, 1000, 1.0, 0.0f},     // more than expected arrived
        {0, 1000, 1.0, INFINITY},    // nothing yet: no rate
    };
    for (const auto& c : cases)
    {
        SetMonotonicSecondsOverride(50.0 + c.elapsed);
        EXPECT_FLOAT_EQ(c.left, WebDownloadETA(c.received, c.expected, 50.0)) << c.received << " " << c.elapsed;
    }
    ClearMonotonicSecondsOverride();
}

TEST(WebRequestParts, CredentialsComeOnlyFromTheAuthority)
{
    const struct { const char* url; const char* stripped; const char* user; const char* password; bool has; } cases[] = {
        {"http://user:pw@host/path", "http://host/path", "user", "pw", true},
        {"http://host/path?mail=a@b", "http://host/path?mail=a@b", "", "", false},
        {"http://host/a@b/c", "http://host/a@b/c", "", "", false},
        {"http://us%40er:p%3Aw@host:80/", "http://host:80/", "us@er", "p:w", true},
        {"http://a@b@host#x@y", "http://host#x@y", "a@b", "", true},
        {"user:pw@host/path", "host/path", "user", "pw", true},
        {"http://host", "http://host", "", "", false},
    };
    for (const auto& entry : cases)
    {
        const URLCredentials split = SplitURLCredentials(entry.url);
        EXPECT_EQ(split.url, entry.stripped) << entry.url;
        EXPECT_EQ(split.user, entry.user) << entry.url;
        EXPECT_EQ(split.password, entry.password) << entry.url;
        EXPECT_EQ(split.hasCredentials, entry.has) << entry.url;
    }
}

TEST(WebRequestParts, BufferGrowth)
{
    EXPECT_EQ(GrowDownloadCapacity(2, 10, 0), 13u);
    EXPECT_EQ(GrowDownloadCapacity(2, 500, 1000), 1000u);
    EXPECT_EQ(GrowDownloadCapacity(2, 1000, 1000), 1003u);
    EXPECT_EQ(GrowDownloadCapacity(0xF0000000u, 0x20000000u, 0), 0xFFFFFFFFu);
}

TEST(WebRequestParts, NoFactoryMakesNoRequest)
{
    SetPlatformWWWFactory(nullptr);
    EXPECT_EQ(WWW::Create("http://127.0.0.1/", nullptr, -1, {}), nullptr);
}
