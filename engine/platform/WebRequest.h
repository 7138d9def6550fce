// engine/platform/WebRequest.h — an asynchronous HTTP(S) GET. Requests advance only inside PollAll(),
// which the main loop calls once per frame, so nothing waits on the network and the game starts no thread.
// A routine waits for one with Until([&] { return request->IsDone(); }).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

enum class WebResult {
    InProgress,       // not finished yet
    Success,          // an answer with a status below 400
    ConnectionError,  // no answer: refused, unknown host, TLS failure, unsupported address
    Timeout,          // connecting or the whole transfer took longer than allowed
    HttpError,        // an answer with a status of 400 or above; the body is kept
};

class WebRequest {
public:
    // Starts a GET at once. Only http and https addresses (and redirects to them) are fetched;
    // TLS certificates and host names are verified.
    static std::unique_ptr<WebRequest> Get(std::string url);

    // Advances every request in flight; finished ones become done. Asks the network library at
    // most once a millisecond, and not at all when none is in flight.
    static void PollAll();

    // Time-outs for requests started afterwards; 10 s each by default.
    static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    // Transfers still running, abandoned ones among them.
    static int InFlight();

    // Destroying a request in flight abandons it without waiting: its answer is dropped, and
    // the transfer (whose name look-up may take seconds without a network) ends in the
    // background, freed by a later PollAll.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return result != WebResult::InProgress; }
    WebResult Result() const { return result; }
    // The HTTP status of the answer; 0 when there was none.
    long StatusCode() const { return statusCode; }
    const std::string& Body() const { return body; }
    std::size_t BytesReceived() const { return body.size(); }
    // Why the request failed, for logs; empty on success.
    const std::string& Error() const { return error; }
    const std::string& Url() const { return url; }

private:
    friend struct WebTransfer;  // the browser build's side of a request
    explicit WebRequest(std::string url);
    void Finish(int curlCode);

    std::string url;
    std::string body;
    std::string error;
    long statusCode = 0;
    WebResult result = WebResult::InProgress;
    // The transfer (libcurl's or the browser's) while in flight, kept out of this header; libcurl's
    // outlives a request destroyed in flight.
    void* handle = nullptr;
    bool inMulti = false;  // in flight
    std::chrono::steady_clock::time_point started;
};
