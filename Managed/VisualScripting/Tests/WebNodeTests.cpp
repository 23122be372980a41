// Web request nodes against a loopback server: a download is polled once a
// frame by the graph, delivers its text (or its failure) on exactly one
// frame, and is idle after; the form a graph builds is posted as the body.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

#include <chrono>
#include <thread>

namespace
{
class WebNodes : public GraphTest
{
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        ConnectWebRequests();
    }
    void TearDown() override
    {
        DisconnectWebRequests();
        GraphTest::TearDown();
    }

    std::string Start(const std::string& path, bool withForm)
    {
        MonoString* url = mono_string_new(mono_domain_get(), server.URL(path).c_str());
        void* arguments[] = {url, &withForm};
        return Text("WebNodeCases", "StartDownload", arguments);
    }

    // The polls of the frames until the result came, at most 10 s, then one more.
    std::string PollUntilDelivered()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string polls;
        std::string last = "w";
        while (last == "w" && std::chrono::steady_clock::now() < deadline)
        {
            Frame(0.02);
            last = Text("WebNodeCases", "PollDownload");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frame(0.02);
        return last + " " + Text("WebNodeCases", "PollDownload");
    }

    LoopbackHTTPServer server{[](const LoopbackRequest& request) {
        LoopbackResponse response;
        if (request.target == "/missing")
        {
            response.status = 404;
            response.reason = "Not Found";
            response.body = "gone";
            return response;
        }
        response.body = request.method == "POST" ? request.body : "hello";
        return response;
    }};
};

TEST_F(WebNodes, ATextIsDeliveredOnOneFrameThenTheNodeIsIdle)
{
    Frame(0.0);
    EXPECT_EQ("False True []", Start("/text", false));
    EXPECT_EQ("hello|| i[]", PollUntilDelivered());
}

TEST_F(WebNodes, AFailedRequestDeliversItsErrorAndFailed)
{
    Frame(0.0);
    Start("/missing", false);
    std::string result = PollUntilDelivered();
    EXPECT_NE(std::string::npos, result.find("|error|F i[]")) << result;
}

TEST_F(WebNodes, TheFormAGraphBuiltIsPostedAsTheBody)
{
    Frame(0.0);
    Start("/form", true);
    EXPECT_EQ("name=door&count=2|| i[]", PollUntilDelivered());
    std::vector<LoopbackRequest> requests = server.GetRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
}

TEST_F(WebNodes, UrlParametersAndEscapes)
{
    EXPECT_EQ("http://host/path?a=1 http://host/path?a=1;b=x+y http://host/?c=2.5 ?d a b&c A [] True",
              Text("WebNodeCases", "Helpers"));
}
} // namespace
