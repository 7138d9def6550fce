// tests/support/LocalHttpServer.h — a tiny HTTP server on 127.0.0.1 for tests of web requests.
// It runs on the test's own thread: Service() accepts, reads and answers without blocking, and the
// test calls it in the same loop that polls the requests.
//   /hello    200 "hello"          /empty   200 with no body
//   /missing  404 "not here"       /stall   accepted, never answered
// A query ("/hello?p=12") does not change the answer.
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

private:
    struct Connection {
        int socket;
        std::string request;
    };
    bool Answer(Connection& connection);  // true once the connection is finished with

    int listener = -1;
    int port = 0;
    std::vector<Connection> connections;
};
