// tests/support/LocalHttpServer.cpp — non-blocking sockets, one answer per connection.
#include "support/LocalHttpServer.h"

#include <fmt/format.h>

#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Serves canned answers over plain sockets from the caller's thread. The constructor opens the
// listener, and each Service() call takes in waiting clients, then lets Answer() read what has
// arrived on each connection. A connection stays in the list, with its partial request, until
// Answer() reports it finished, so a request may arrive spread over several calls. Routes added by
// a test are looked up beside the fixed table.
struct Route {
    std::string_view path;
    int status;
    std::string_view reason;
    std::string_view body;
};

constexpr Route Routes[] = {
    {"/hello", 200, "OK", "hello"},
    {"/empty", 200, "OK", ""},
    {"/missing", 404, "Not Found", "not here"},
};

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // tells which. If a step fails, listener returns to -1, which IsListening() reports.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) close(listener);
        listener = -1;
        return;
    }
    port = ntohs(address.sin_port);
}

LocalHttpServer::~LocalHttpServer() {
    for (const Connection& connection : connections) close(connection.socket);
    if (listener >= 0) close(listener);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

void LocalHttpServer::Service() {
    for (int client; (client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        connections.push_back({client, {}});
    }
    // A finished socket is closed as its entry goes, so the destructor closes only those still
    // listed.
    std::erase_if(connections, [this](Connection& connection) {
        if (!Answer(connection)) return false;
        close(connection.socket);
        return true;
    });
}

void LocalHttpServer::AddRoute(std::string path, int status, std::string body) {
    extraRoutes.push_back({std::move(path), status, std::move(body)});
}

bool LocalHttpServer::Answer(Connection& connection) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = recv(connection.socket, buffer, sizeof buffer, 0)) > 0) {
        connection.request.append(buffer, static_cast<std::size_t>(got));
    }
    if (got == 0) return true;  // the client went away
    // Here recv returned -1, normally because nothing more is waiting; without the blank line that
    // ends the headers, the text is kept for the next call.
    if (connection.request.find("\r\n\r\n") == std::string::npos) return false;
    // "GET /path HTTP/1.1"
    const auto start = connection.request.find(' ') + 1;
    // For "GET /hello?p=12 HTTP/1.1" start is 4 and the next space is at 15, so the target is the
    // 11 characters "/hello?p=12" and the path "/hello".
    const std::string_view target(connection.request.data() + start, connection.request.find(' ', start) - start);
    const std::string_view path = target.substr(0, target.find('?'));
    Route found{};
    const auto extra = std::find_if(extraRoutes.begin(), extraRoutes.end(), [&](const ExtraRoute& r) { return r.path == path; });
    const auto route = std::find_if(std::begin(Routes), std::end(Routes), [&](const Route& r) { return r.path == path; });
    // A test's own route wins over a fixed one with the same path; of two added for one path, the
    // first answers.
    if (extra != extraRoutes.end()) {
        found = {extra->path, extra->status, extra->status < 400 ? "OK" : "Error", extra->body};
    } else if (route != std::end(Routes)) {
        found = *route;
    } else {
        return false;  // /stall and anything unknown: keep the client waiting
    }
    targets.emplace_back(target);
    const std::string answer = fmt::format("HTTP/1.1 {} {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                                           found.status, found.reason, found.body.size(), found.body);
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test process.
    send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL);
    return true;
}
