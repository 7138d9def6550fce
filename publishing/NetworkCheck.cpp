// publishing/NetworkCheck.cpp — the test routine and the two events.
#include "publishing/NetworkCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "publishing/NoInternetHUD.h"

#include <fmt/format.h>

// Start launches an endless routine that sends a request, waits for its answer, turns it into the
// connected flag and raises an event only when the flag differs from the previous round.
NetworkCheck::NetworkCheck() = default;
// Defined here because unique_ptr needs the complete WebRequest to delete it.
NetworkCheck::~NetworkCheck() = default;

std::string& NetworkCheck::NetworkCheckUrlStorage() {
    static std::string url;
    return url;
}

void NetworkCheck::Start() {
    wasConnected = false;
    StartRoutine(TestConnection());
}

Routine NetworkCheck::TestConnection() {
    std::uniform_int_distribution<int> query(1, 100000000 - 1);
    while (true) {
        Log::Info("Network Check::Testing Connection");
        // Dropped even when the address is empty; otherwise an old finished answer would still
        // count as connected.
        request.reset();
        if (!NetworkCheckUrl().empty()) {
            request = WebRequest::Get(NetworkCheckUrl() + fmt::format("?p={0}", query(cacheBuster)));
            co_await Until([this] { return request->IsDone(); });
        }
        isConnected = RequestSucceeded();
        hasTested = true;
        // wasConnected starts false, so a first test that fails raises nothing, while a first
        // success raises Connected.
        if (isConnected && !wasConnected) Connected.Raise();
        if (!isConnected && wasConnected) Disconnected.Raise();
        wasConnected = isConnected;
        co_await RealSeconds(checkDelayTime);
    }
}

// Any answer that carried a byte shows the network works, whatever its status.
bool NetworkCheck::RequestSucceeded() const { return request && request->IsDone() && request->BytesReceived() > 0; }

void NetworkCheck::ShowNoInternetConnectionMessage() {
    if (NoInternetHUD* hud = NoInternetHUD::Instance()) hud->Show();
}
