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

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string address) : url(std::move(address)), errorBuffer(CURL_ERROR_SIZE, '\0') {
    Transfers& transfers = TheTransfers();
    CURL* easy = transfers.multi != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        result = WebResult::ConnectionError;
        error = "the network library could not start";
        return;
    }
    handle = easy;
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
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer.data());
    if (curl_multi_add_handle(transfers.multi, easy) != CURLM_OK) {
        result = WebResult::ConnectionError;
        error = "the request could not be started";
        return;
    }
    inMulti = true;
    ++transfers.inFlight;
}

WebRequest::~WebRequest() {
    if (inMulti) {
        curl_multi_remove_handle(TheTransfers().multi, Easy(handle));
        --TheTransfers().inFlight;
    }
    curl_easy_cleanup(Easy(handle));
}

std::size_t WebRequest::Receive(char* data, std::size_t size, std::size_t count, void* request) {
    static_cast<WebRequest*>(request)->body.append(data, size * count);
    return size * count;
}

void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    TheTransfers().connectTimeout = connect;
    TheTransfers().totalTimeout = total;
}

void WebRequest::PollAll() {
    Transfers& transfers = TheTransfers();
    if (transfers.inFlight == 0) return;
    int running = 0;
    curl_multi_perform(transfers.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its handle leaves the multi handle: take what is needed first.
        const CURLcode code = message->data.result;
        char* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        reinterpret_cast<WebRequest*>(request)->Finish(code);
    }
}

void WebRequest::Finish(int curlCode) {
    CURL* easy = Easy(handle);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &statusCode);
    curl_multi_remove_handle(TheTransfers().multi, easy);
    inMulti = false;
    --TheTransfers().inFlight;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        result = statusCode >= 400 ? WebResult::HttpError : WebResult::Success;
        if (result == WebResult::HttpError) error = fmt::format("HTTP status {}", statusCode);
        return;
    }
    result = code == CURLE_OPERATION_TIMEDOUT ? WebResult::Timeout : WebResult::ConnectionError;
    error = errorBuffer.c_str()[0] != '\0' ? std::string(errorBuffer.c_str()) : curl_easy_strerror(code);
}
