// tests/support/LocalHttpServer.h — a tiny HTTP server on 127.0.0.1 for tests of web requests.
// It runs on the test's own thread: Service() accepts, reads and answers without blocking, and the
// test calls it in the same loop that polls the requests.
//   /hello    200 "hello"          /empty   200 with no body
//   /missing  404 "not here"       /stall   accepted, never answered
// A query ("/hello?p=12") does not change the answer. A test may add routes of its own, and reads
// the targets (path and query) of the requests answered so far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool IsListening() const { return listener >= 0; }
    std::string Url(std::string_view path) const;
    void Service();
    // Answers GETs of this path with this status and body from now on.
    void AddRoute(std::string path, int status, std::string body);
    // The request targets ("/path?query") answered so far, in order.
    const std::vector<std::string>& Targets() const { return targets; }

private:
    struct Connection {
        int socket;
        std::string request;
    };
    bool Answer(Connection& connection);  // true once the connection is finished with

    struct ExtraRoute {
        std::string path;
        int status;
        std::string body;
    };
    std::vector<ExtraRoute> extraRoutes;
    std::vector<std::string> targets;
    int listener = -1;
    int port = 0;
    std::vector<Connection> connections;
};
