/*
 * Runs web requests against a small HTTP server inside the test process and checks how each one
 * ends: with an answer, an HTTP error, a refused connection or a timeout. Server and requests
 * share one thread and move on only when Service and PollAll are called, so the tests step both in
 * turn. Destroying a request does not end its transfer, which InFlight still counts until polling
 * frees it.
 */
#include "engine/platform/WebRequest.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    // Runs server and requests the way the main loop would, frame after frame, until all are done.
    // The limit only stops a broken test from hanging.
    void RunUntilDone(const std::vector<WebRequest*>& requests) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        const auto allDone = [&] {
            return std::all_of(requests.begin(), requests.end(), [](WebRequest* r) { return r->IsDone(); });
        };
        while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
            // Both calls are needed in each round: without Service no answer is sent, and without
            // PollAll no request notices one.
            server.Service();
            WebRequest::PollAll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(allDone());
    }

    LocalHttpServer server;
};

TEST_F(WebRequestTest, AnswersArriveWithTheirStatusAndBody) {
    // A 404 counts as HttpError but still keeps its status and body, unlike a failed connection,
    // which has status 0.
    struct Case {
        const char* path;
        WebResult result;
        long status;
        const char* body;
    } cases[] = {
        {"/hello", WebResult::Success, 200, "hello"},
        {"/empty", WebResult::Success, 200, ""},
        {"/missing", WebResult::HttpError, 404, "not here"},
    };
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(WebRequest::Get(server.Url(c.path)));
    // Get only starts a request, so none may be done before the first poll.
    for (const auto& request : requests) EXPECT_FALSE(request->IsDone());
    RunUntilDone({requests[0].get(), requests[1].get(), requests[2].get()});

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const WebRequest& request = *requests[i];
        EXPECT_EQ(request.Result(), cases[i].result) << cases[i].path << ": " << request.Error();
        EXPECT_EQ(request.StatusCode(), cases[i].status) << cases[i].path;
        EXPECT_EQ(request.Body(), cases[i].body) << cases[i].path;
        EXPECT_EQ(request.BytesReceived(), std::string_view(cases[i].body).size()) << cases[i].path;
    }
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionError) {
    // A bound socket that does not listen: connecting to its port is refused.
    const int closedPort = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still zero, so the system picks a free one, and getsockname reads
    // back which.
    ASSERT_EQ(bind(closedPort, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    getsockname(closedPort, reinterpret_cast<sockaddr*>(&address), &length);

    const auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hello");
    RunUntilDone({request.get()});
    // Held open until the request has ended, so that no other program can take the port and answer
    // in its place.
    close(closedPort);
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(request->BytesReceived(), 0u);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(WebRequestTest, AServerThatNeverAnswersTimesOut) {
    // Short limits keep the test quick, as /stall never answers.
    WebRequest::SetTimeouts(1s, 300ms);
    const auto request = WebRequest::Get(server.Url("/stall"));
    RunUntilDone({request.get()});
    EXPECT_EQ(request->Result(), WebResult::Timeout);
    EXPECT_EQ(request->BytesReceived(), 0u);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // A refused scheme is reported like any other failure: Get still returns a request, which ends
    // with ConnectionError.
    const auto request = WebRequest::Get("file:///etc/hostname");
    RunUntilDone({request.get()});
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_EQ(request->BytesReceived(), 0u);
}

// A request destroyed in flight is left to end in the background (taking it out at once would wait
// for a name look-up): an answer that comes later is dropped, a stall times out, and polling frees
// both, while the other requests run on.
TEST_F(WebRequestTest, ARequestDestroyedInFlightEndsInTheBackgroundAndLeavesTheOthersRunning) {
    WebRequest::SetTimeouts(1s, 500ms);
    auto stalled = WebRequest::Get(server.Url("/stall"));
    auto answeredLater = WebRequest::Get(server.Url("/hello"));
    const auto hello = WebRequest::Get(server.Url("/hello"));
    // The server is not serviced during these frames, so no answer can have arrived and all three
    // requests are still in flight when two are destroyed.
    for (int frame = 0; frame < 20; ++frame) WebRequest::PollAll();
    stalled.reset();
    answeredLater.reset();
    // The two destroyed requests still count beside hello.
    EXPECT_EQ(WebRequest::InFlight(), 3);
    RunUntilDone({hello.get()});
    EXPECT_EQ(hello->Body(), "hello");
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    // The destroyed requests can no longer be asked whether they are done, so the loop watches the
    // count instead.
    while (WebRequest::InFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
        server.Service();
        WebRequest::PollAll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(WebRequest::InFlight(), 0);
    // The timeouts are set for the class and not for one request, so the short ones would carry
    // over into later tests.
    WebRequest::SetTimeouts(10s, 10s);
}

}  // namespace
