// engine/platform/WebRequestFetch.cpp — the browser build's GETs, through emscripten's fetch API
// (the browser's own requests, which follow redirects and check certificates themselves).
// Answers arrive between frames, never in the middle of one, so PollAll has nothing to do.
#include "engine/platform/WebRequest.h"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

std::chrono::milliseconds totalTimeout{10'000};
int inFlight = 0;

emscripten_fetch_t* Fetch(void* handle) { return static_cast<emscripten_fetch_t*>(handle); }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

}  // namespace

struct WebTransfer {
    // The browser calls this once per request, answered or failed; and at once when a request
    // destroyed in flight cuts its tie and closes the transfer itself.
    static void Arrived(emscripten_fetch_t* fetch) {
        auto* request = static_cast<WebRequest*>(fetch->userData);
        if (request == nullptr) return;
        Finish(*request, *fetch);
        emscripten_fetch_close(fetch);
    }

    static void Finish(WebRequest& request, const emscripten_fetch_t& fetch) {
        --inFlight;
        request.inMulti = false;
        request.handle = nullptr;
        request.statusCode = fetch.status;
        if (fetch.status > 0) {
            request.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
            request.result = fetch.status >= 400 ? WebResult::HttpError : WebResult::Success;
            if (request.result == WebResult::HttpError) request.error = fmt::format("HTTP status {}", fetch.status);
            return;
        }
        // Without an answer the browser tells a time-out from a failure only by the clock.
        const bool late = std::chrono::steady_clock::now() - request.started >= totalTimeout;
        request.result = late ? WebResult::Timeout : WebResult::ConnectionError;
        request.error = late ? "no answer in the time allowed"
                             : "no answer (refused, unknown host, or not allowed to this page by the server)";
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string address) : url(std::move(address)), started(std::chrono::steady_clock::now()) {
    if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) {
        result = WebResult::ConnectionError;
        error = "only http and https addresses are fetched";
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(totalTimeout.count());
    attributes.userData = this;
    attributes.onsuccess = &WebTransfer::Arrived;
    attributes.onerror = &WebTransfer::Arrived;
    handle = emscripten_fetch(&attributes, url.c_str());
    inMulti = handle != nullptr;
    inFlight += inMulti ? 1 : 0;
    if (!inMulti) {
        result = WebResult::ConnectionError;
        error = "the request could not be started";
    }
}

WebRequest::~WebRequest() {
    if (!inMulti) return;
    --inFlight;
    Fetch(handle)->userData = nullptr;
    emscripten_fetch_close(Fetch(handle));  // cancels the transfer
}

void WebRequest::SetTimeouts(std::chrono::milliseconds, std::chrono::milliseconds total) { totalTimeout = total; }

int WebRequest::InFlight() { return inFlight; }

void WebRequest::PollAll() {}
