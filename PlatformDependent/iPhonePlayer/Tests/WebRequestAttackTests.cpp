// Web requests against servers that hold them: one that never takes the
// connection, one that takes it and never answers, one that stalls in the
// middle of a body, and one that sends endless bodies to three requests at
// once. Each request ends with an error within its time-out, and what all
// requests hold stays under the total cap. Over loopback, with time-outs of
// a second; bounded in time.

#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Held
{
    iPhoneWWW* www;
    explicit Held(const std::string& url)
        : www(static_cast<iPhoneWWW*>(CreatePlatformWWW(url.c_str(), nullptr, -1, WWWHeaders(), false, 0)))
    {
        www->Retain();
    }
    ~Held() { www->Release(); }
    std::string Error() const { return www->GetError() != nullptr ? www->GetError() : ""; }
};

struct WebAttack : ::testing::Test
{
    size_t mostHeld = 0;
    void SetUp() override { SetWebRequestTimeouts(1, 1); }
    void TearDown() override
    {
        SetWebRequestTimeouts(30, 30);
        SetWebRequestDeadline(120);
        SetWebRequestLowestRate(1024, 30);
    }
    // Pumps until every request is done (at most 10 s), noting what they held.
    bool WaitAll(const std::vector<Held*>& requests)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            PumpWebRequests();
            mostHeld = std::max(mostHeld, GetWebRequestBytesHeld());
            bool done = true;
            for (Held* request : requests)
                done = done && request->www->IsDone();
            if (done)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

// A listening socket on loopback whose connections are never accepted: the
// system takes the first few (its backlog), and then no more.
struct SilentListener
{
    int socket = -1;
    int port = 0;
    std::vector<int> fillers;
    explicit SilentListener(int fill)
    {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(socket, 0);
        socklen_t length = sizeof(address);
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Connections that fill the backlog, so that a request's never completes.
        for (int i = 0; i < fill; ++i)
        {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            fillers.push_back(filler);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~SilentListener()
    {
        for (int filler : fillers)
            close(filler);
        close(socket);
    }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};
} // namespace

TEST_F(WebAttack, AServerThatNeverTakesTheConnectionEndsTheRequest)
{
    SilentListener listener(4);
    Held request(listener.URL());
    ASSERT_TRUE(WaitAll({&request}));
    EXPECT_EQ(request.Error(), "WWW: the server did not answer within 1 seconds");
    EXPECT_TRUE(request.www->IsDownloadDone());
}

TEST_F(WebAttack, AServerThatNeverAnswersEndsTheRequest)
{
    SilentListener listener(0);
    Held request(listener.URL());
    ASSERT_TRUE(WaitAll({&request}));
    EXPECT_EQ(request.Error(), "WWW: no data arrived for 1 seconds");
}

TEST_F(WebAttack, AServerThatStallsInTheMiddleOfABodyEndsTheRequest)
{
    std::atomic<bool> release(false);
    LoopbackHTTPServer server([&](const LoopbackRequest&) {
        LoopbackResponse response;
        response.body = std::string(100000, 'b');
        response.pauseAfter = 5000;
        response.pause = [&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        return response;
    });
    Held request(server.URL("/stall"));
    const bool done = WaitAll({&request});
    release = true;
    ASSERT_TRUE(done);
    EXPECT_EQ(request.Error(), "WWW: no data arrived for 1 seconds");
    EXPECT_EQ(request.www->GetSize(), 5000u) << "what arrived stays";
}

// A server that sends a byte now and then, each before the stall time-out:
// the rate over a period ends the request. One that sends fast enough but
// never finishes meets the request's deadline. Each with the error that says
// why; the server lets go when the request closes.
TEST_F(WebAttack, ASlowOrEndlessBodyEndsTheRequestWithItsReason)
{
    struct Case
    {
        const char* what;
        int bytesPerPause, pauseMs;
        int deadlineSeconds;
        const char* error;
    };
    const Case cases[] = {
        {"a byte every 200 ms", 1, 200, 60, "WWW: data came slower than 1024 bytes a second for 1 seconds"},
        {"4 KB a second without end", 400, 100, 2, "WWW: the request did not end within 2 seconds"},
    };
    for (const Case& c : cases)
    {
        SetWebRequestDeadline(c.deadlineSeconds);
        SetWebRequestLowestRate(1024, 1);
        std::atomic<bool> closed(false);
        LoopbackHTTPServer server([&](const LoopbackRequest&) {
            LoopbackResponse response;
            response.body = std::string(1000000, 'd');
            int sent = 0;
            response.beforeEachByte = [&, sent]() mutable {
                if (++sent % c.bytesPerPause == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
                return !closed;
            };
            return response;
        });
        Held request(server.URL("/drip"));
        const bool done = WaitAll({&request});
        closed = true;
        ASSERT_TRUE(done) << c.what;
        EXPECT_EQ(c.error, request.Error()) << c.what;
        EXPECT_GT(request.www->GetSize(), 0u) << c.what << ": what arrived stays";
    }
}

TEST_F(WebAttack, EndlessBodiesToThreeRequestsStayUnderTheTotalCap)
{
    const size_t limit = GetWebRequestBufferLimit();
    const size_t cap = 8 * 1024 * 1024;
    SetWebRequestBufferLimit(cap);
    LoopbackHTTPServer server([](const LoopbackRequest& request) {
        LoopbackResponse response;
        response.generatedLength = uint64_t(1) << 40;
        response.sendContentLength = request.target == "/announced";
        return response;
    });
    Held a(server.URL("/unannounced")), b(server.URL("/announced")), c(server.URL("/unannounced"));
    const bool done = WaitAll({&a, &b, &c});
    SetWebRequestBufferLimit(limit);
    ASSERT_TRUE(done);
    for (Held* request : {&a, &c})
        EXPECT_EQ(0u, request->Error().find("WWW: out of memory: the downloads under way may hold 8388608 bytes "
                                            "together (the buffer limit) and hold "))
            << request->Error();
    EXPECT_EQ(b.Error(), "WWW: the answer announces a body of 1099511627776 bytes, more than the 8388608 a download may hold");
    std::printf("the three bodies held at most %zu bytes of %zu\n", mostHeld, cap);
    EXPECT_LE(mostHeld, cap);
    EXPECT_GT(mostHeld, cap / 4);
    EXPECT_LT(GetWebRequestBytesHeld(), size_t(64)) << "a failed body gives back what it held";
}

// One legal download that holds most of the limit (its length announced,
// so held in full from its start): another that outgrows the rest fails
// with a line that names the limit and the download holding it.
TEST_F(WebAttack, ABodyThatCannotGrowNamesTheLimitAndWhatHoldsIt)
{
    const size_t limit = GetWebRequestBufferLimit();
    const size_t cap = 8 * 1024 * 1024, big = 7 * 1024 * 1024;
    SetWebRequestBufferLimit(cap);
    LoopbackHTTPServer server([big](const LoopbackRequest& request) {
        LoopbackResponse response;
        response.generatedLength = request.target == "/big" ? big : uint64_t(1) << 40;
        response.sendContentLength = request.target == "/big";
        return response;
    });
    Held large(server.URL("/big"));
    const bool bigDone = WaitAll({&large});
    Held endless(server.URL("/endless"));
    const bool done = WaitAll({&endless});
    SetWebRequestBufferLimit(limit);
    ASSERT_TRUE(bigDone && done);
    EXPECT_EQ("", large.Error());
    const std::string error = endless.Error();
    EXPECT_EQ(0u, error.find("WWW: out of memory: the downloads under way may hold 8388608 bytes together (the buffer "
                             "limit) and hold "))
        << error;
    EXPECT_NE(std::string::npos, error.find(": 7340032 by " + server.URL("/big") + ", ")) << error;
    EXPECT_NE(std::string::npos, error.find(" by 1 other")) << error;
}

// A body announced larger than a download may hold (4 GiB, whose low 32
// bits are 0, and the limit and a byte): refused as its headers arrive,
// with an error that says so, none of it read. One announced at the limit
// is taken.
TEST_F(WebAttack, ABodyAnnouncedPastTheBufferLimitIsRefusedAsItsHeadersArrive)
{
    const size_t limit = GetWebRequestBufferLimit();
    ASSERT_EQ(size_t(1) << 30, limit) << "the default";
    LoopbackHTTPServer server([limit](const LoopbackRequest& request) {
        LoopbackResponse response;
        response.generatedLength = request.target == "/4GiB" ? uint64_t(1) << 32 : uint64_t(limit) + 1;
        return response;
    });
    const struct
    {
        const char* path;
        const char* announced;
    } cases[] = {{"/4GiB", "4294967296"}, {"/past", "1073741825"}};
    for (const auto& c : cases)
    {
        Held request(server.URL(c.path));
        ASSERT_TRUE(WaitAll({&request})) << c.path << " was read on";
        EXPECT_EQ("WWW: the answer announces a body of " + std::string(c.announced) +
                      " bytes, more than the 1073741824 a download may hold",
                  request.Error());
        EXPECT_EQ(0u, request.www->GetSize());
        EXPECT_LE(mostHeld, size_t(64)) << "nothing of the body was held";
    }

    SetWebRequestBufferLimit(1 << 20);
    LoopbackHTTPServer exact([](const LoopbackRequest&) {
        LoopbackResponse response;
        response.generatedLength = 1 << 20;
        return response;
    });
    Held taken(exact.URL("/limit"));
    const bool done = WaitAll({&taken});
    SetWebRequestBufferLimit(limit);
    ASSERT_TRUE(done);
    EXPECT_EQ("", taken.Error());
    EXPECT_EQ(size_t(1) << 20, taken.www->GetSize());
}

namespace
{
// A figure of the process's memory in bytes: "VmRSS" what it holds now,
// "VmHWM" the peak since the last reset.
size_t Resident(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return size_t(std::stoull(line.substr(field.size() + 1))) * 1024;
    return 0;
}
} // namespace

// A body without a length that never ends: the download holds it up to the
// buffer limit and fails, and the process's memory never grew by more than
// the limit and a small margin (a buffer that grew by copying would have held
// the old and the new at once).
TEST_F(WebAttack, AnEndlessBodyWithoutALengthTakesTheLimitAndAMarginAtMost)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow pages and quarantine grow the resident size
    // with every block, and filling the limit takes longer than the wait.
    GTEST_SKIP() << "the resident size measures the body held only without the address sanitizer";
#endif
    const size_t limit = GetWebRequestBufferLimit();
    const size_t cap = 256u << 20, margin = 16u << 20;
    SetWebRequestBufferLimit(cap);
    SetWebRequestDeadline(60);
    LoopbackHTTPServer server([](const LoopbackRequest&) {
        LoopbackResponse response;
        response.generatedLength = uint64_t(1) << 40;
        response.sendContentLength = false;
        return response;
    });
    // The peak is counted from here (the kernel's reset of the high-water mark).
    std::ofstream("/proc/self/clear_refs") << "5";
    const size_t before = Resident("VmRSS");
    Held request(server.URL("/endless"));
    const bool done = WaitAll({&request});
    SetWebRequestBufferLimit(limit);
    ASSERT_TRUE(done);
    EXPECT_EQ(0u, request.Error().find("WWW: out of memory: ")) << request.Error();
    const size_t grown = Resident("VmHWM") - before;
    std::printf("an endless body of a %zu MB limit grew the process by %zu MB at most\n", cap >> 20, grown >> 20);
    EXPECT_GT(grown, cap / 2) << "the body was held";
    EXPECT_LE(grown, cap + margin);
}
