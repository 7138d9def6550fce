// engine/platform/WebRequest.cpp — GETs on libcurl's multi interface, advanced without blocking.
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace {

struct Transfers {
    CURLM* multi = nullptr;
    int inFlight = 0;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{10'000};
    // The library's bookkeeping costs about a microsecond a call, which frames far shorter than a
    // millisecond (headless runs) would pay every time for nothing: they ask once a millisecond.
    std::chrono::steady_clock::time_point nextPoll{};

    Transfers() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi = curl_multi_init();
    }
};

// Lives until the process ends, so that a request destroyed during static destruction (one kept in
// some static) still finds its multi handle.
Transfers& TheTransfers() {
    static Transfers& transfers = *new Transfers;
    return transfers;
}

// What the network library writes into while a transfer runs. It belongs to its request, or, once
// the request is destroyed in flight, to the transfers until the library reports the end.
struct Transfer {
    CURL* easy = nullptr;
    WebRequest* owner = nullptr;  // null once abandoned
    std::string body;
    std::string errorBuffer = std::string(CURL_ERROR_SIZE, '\0');  // the detailed reason of a failure

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* transfer) {
        auto* t = static_cast<Transfer*>(transfer);
        if (t->owner) t->body.append(data, size * count);
        return size * count;
    }
};

Transfer* TransferOf(void* handle) { return static_cast<Transfer*>(handle); }

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string address) : url(std::move(address)) {
    Transfers& transfers = TheTransfers();
    CURL* easy = transfers.multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        result = WebResult::ConnectionError;
        error = "the network library could not start";
        return;
    }
    auto* t = new Transfer;
    t->easy = easy;
    t->owner = this;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfers.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfers.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Splashdown");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer.data());
    if (curl_multi_add_handle(transfers.multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        delete t;
        result = WebResult::ConnectionError;
        error = "the request could not be started";
        return;
    }
    handle = t;
    inMulti = true;
    ++transfers.inFlight;
}

// Taking a transfer out of the multi handle before it ends waits for its name look-up, which runs
// on the library's own thread and can take seconds without a network: the main loop would stall.
WebRequest::~WebRequest() {
    if (inMulti) TransferOf(handle)->owner = nullptr;
}

void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    TheTransfers().connectTimeout = connect;
    TheTransfers().totalTimeout = total;
}

int WebRequest::InFlight() { return TheTransfers().inFlight; }

void WebRequest::PollAll() {
    Transfers& transfers = TheTransfers();
    if (transfers.inFlight == 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < transfers.nextPoll) return;
    transfers.nextPoll = now + std::chrono::milliseconds(1);
    int running = 0;
    curl_multi_perform(transfers.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle: take what is needed first.
        const CURLcode code = message->data.result;
        char* data = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
        Transfer* t = TransferOf(data);
        if (t->owner) t->owner->Finish(code);
        curl_multi_remove_handle(transfers.multi, t->easy);
        curl_easy_cleanup(t->easy);
        --transfers.inFlight;
        delete t;
    }
}

void WebRequest::Finish(int curlCode) {
    Transfer* t = TransferOf(handle);
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &statusCode);
    body = std::move(t->body);
    const std::string detail = t->errorBuffer.c_str();
    handle = nullptr;
    inMulti = false;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        result = statusCode >= 400 ? WebResult::HttpError : WebResult::Success;
        if (result == WebResult::HttpError) error = fmt::format("HTTP status {}", statusCode);
        return;
    }
    result = code == CURLE_OPERATION_TIMEDOUT ? WebResult::Timeout : WebResult::ConnectionError;
    error = !detail.empty() ? detail : curl_easy_strerror(code);
}
