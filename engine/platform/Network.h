// engine/platform/Network.h — whether the device has a usable network (it says nothing about whether
// a given host answers; the connectivity check asks a server for that).
#pragma once

struct sockaddr;

class Network {
public:
    // True when some interface other than loopback is up and running with a routable address.
    static bool IsReachable();

    // The rule applied to each interface: its flags (IFF_*) and address.
    static bool IsUsableInterface(unsigned int flags, const sockaddr* address);
};
