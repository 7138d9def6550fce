// engine/platform/Network.cpp — interface scan through getifaddrs; in the browser, its own word.
#include "engine/platform/Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

bool IsLinkLocal(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip & 0xFFFF0000u) == 0xA9FE0000u;  // 169.254.0.0/16: no server assigned an address
    }
    // Only AF_INET6 gets here, since IsUsableInterface rejects other families first; the cast
    // relies on it.
    const auto& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return IN6_IS_ADDR_LINKLOCAL(&ip) || IN6_IS_ADDR_LOOPBACK(&ip);
}

}  // namespace

bool Network::IsUsableInterface(unsigned int flags, const sockaddr* address) {
    // getifaddrs may list an interface without an address, so null is turned away before the
    // family is read.
    if (address == nullptr || (address->sa_family != AF_INET && address->sa_family != AF_INET6)) return false;
    const unsigned int needed = IFF_UP | IFF_RUNNING;
    return (flags & needed) == needed && (flags & IFF_LOOPBACK) == 0 && !IsLinkLocal(address);
}

#ifdef __EMSCRIPTEN__

// The browser sees no interfaces; it knows whether it is on line.
EM_JS(int, BrowserIsOnLine, (), { return navigator.onLine ? 1 : 0; });

bool Network::IsReachable() { return BrowserIsOnLine() != 0; }

#else

bool Network::IsReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool usable = false;
    // The list holds one entry per address, so an interface can appear several times; the first
    // usable entry ends the scan.
    for (const ifaddrs* i = interfaces; i != nullptr && !usable; i = i->ifa_next) {
        usable = IsUsableInterface(i->ifa_flags, i->ifa_addr);
    }
    freeifaddrs(interfaces);
    return usable;
}

#endif
