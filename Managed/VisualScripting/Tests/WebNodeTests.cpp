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
// The server is a member, so it is running before SetUp and stops only after TearDown, when web
// requests are already disconnected from the graph.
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
        // Undone in the reverse order of SetUp, while the base fixture is still up.
        DisconnectWebRequests();
        GraphTest::TearDown();
    }

    // The polls (by the C# poll case) of the frames until the result came, at most 10 s, then one more.
    std::string PollUntilDelivered(const char* poll)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The answer w means still waiting. Any other answer ends the loop; at the deadline w
        // itself is returned, so the test fails on its comparison instead of hanging.
        std::string last = "w";
        while (last == "w" && std::chrono::steady_clock::now() < deadline)
        {
            Frame(0.02);
            last = Text("WebNodeCases", poll);
            // The server answers in real time, however many frames are played, so the loop gives
            // up the processor instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The extra frame proves that a result is not delivered twice: after hello|| the second
        // poll has to read i[].
        Frame(0.02);
        return last + " " + Text("WebNodeCases", poll);
    }

    std::string Start(const std::string& path, bool withForm)
    {
        MonoString* url = mono_string_new(mono_domain_get(), server.URL(path).c_str());
        // Mono takes a string argument as the object itself but a value type by its address, hence
        // the & on the flag alone.
        void* arguments[] = {url, &withForm};
        return Text("WebNodeCases", "StartDownload", arguments);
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
        if (request.target == "/red.png")
        {
            // One column of two red pixels.
            static const char kPNG[] =
                "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02"
                "\x08\x06\x00\x00\x00\x99\x81\xb6\x27\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0"
                "\xf0\x9f\x01\x44\x00\x00\x13\xf6\x03\xfd\xb8\xa6\xf1\xca\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
                "\x42\x60\x82";
            // The image contains zero bytes, so its length must be given; the 1 taken off is the
            // literal's own terminator.
            response.body.assign(kPNG, sizeof(kPNG) - 1);
            response.headers.push_back({"Content-Type", "image/png"});
            return response;
        }
        // A posted body is sent back, which lets the form test read in the download what the graph
        // sent.
        response.body = request.method == "POST" ? request.body : "hello";
        return response;
    }};
};

TEST_F(WebNodes, ATextIsDeliveredOnOneFrameThenTheNodeIsIdle)
{
    Frame(0.0);
    EXPECT_EQ("False True []", Start("/text", false));
    EXPECT_EQ("hello|| i[]", PollUntilDelivered("PollDownload"));
}

TEST_F(WebNodes, AFailedRequestDeliversItsErrorAndFailed)
{
    Frame(0.0);
    Start("/missing", false);
    std::string result = PollUntilDelivered("PollDownload");
    // Only the end is compared, because the text before it may hold the wording of the error.
    EXPECT_NE(std::string::npos, result.find("|error|F i[]")) << result;
}

TEST_F(WebNodes, TheFormAGraphBuiltIsPostedAsTheBody)
{
    Frame(0.0);
    Start("/form", true);
    EXPECT_EQ("name=door&count=2|| i[]", PollUntilDelivered("PollDownload"));
    std::vector<LoopbackRequest> requests = server.GetRequests();
    // Polling over many frames must not send the form again.
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
}

TEST_F(WebNodes, ATextureIsDecodedAndDeliveredOnOneFrame)
{
    Frame(0.0);
    MonoString* url = mono_string_new(mono_domain_get(), server.URL("/red.png").c_str());
    void* arguments[] = {url};
    EXPECT_EQ("True []", Text("WebNodeCases", "StartTexture", arguments));
    EXPECT_EQ("1x2| i", PollUntilDelivered("PollTexture"));
}

TEST_F(WebNodes, UrlParametersAndEscapes)
{
    EXPECT_EQ("http://host/path?a=1 http://host/path?a=1;b=x+y http://host/?c=2.5 ?d a b&c A [] True",
              Text("WebNodeCases", "Helpers"));
}
} // namespace
