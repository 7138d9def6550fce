// publishing/NetworkCheck.h — the connectivity check: a GET to the ping address every few
// seconds; connected when the answer carried at least one byte. The façade reads the flag
// and asks for the no-connection message when a request needs the network.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <random>
#include <string>

class WebRequest;

class NetworkCheck : public Component {
public:
    // Raised when the connection comes back, and when it is lost.
    Event<> Connected;
    Event<> Disconnected;

    NetworkCheck();
    ~NetworkCheck() override;

    // The address tested (the ping host's "/Morvane-Test"); empty: the game counts as offline.
    static void SetNetworkCheckUrl(std::string url) { NetworkCheckUrlStorage() = std::move(url); }
    static const std::string& NetworkCheckUrl() { return NetworkCheckUrlStorage(); }

    // The result of the last test; false until the first answer.
    bool HasInternetConnection() const { return isConnected; }
    // True once the first test has its result (before it, "not connected" only means "not known").
    bool HasTested() const { return hasTested; }
    // Shows the no-connection message (Show on the NoInternetHUD, when one is loaded).
    void ShowNoInternetConnectionMessage();

protected:
    void Start() override;

private:
    static std::string& NetworkCheckUrlStorage();
    Routine TestConnection();
    bool RequestSucceeded() const;

    bool isConnected = false;
    bool wasConnected = false;
    bool hasTested = false;
    float checkDelayTime = 5;  // seconds between tests (real time: paused games are checked too)
    std::unique_ptr<WebRequest> request;
    // Cache-busting numbers come from their own generator, so the seeded game random that
    // replays races is never drawn from here.
    std::minstd_rand cacheBuster{std::random_device{}()};
};
