/*
 * Checks the rule that decides whether one network interface can carry traffic, from its flags and
 * its address alone. Addresses are built from text, so the test does not depend on the machine's
 * own network.
 */
#include "engine/platform/Network.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

sockaddr_storage Address(const char* text) {
    sockaddr_storage storage{};
    // IPv4 is tried first, then IPv6; inet_pton returns 1 only when the text fits the family. Text
    // that fits neither leaves the family at 0, the zeroed value.
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(storage).sin_addr) == 1) {
        storage.ss_family = AF_INET;
    } else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr) == 1) {
        storage.ss_family = AF_INET6;
    }
    return storage;
}

TEST(Network, AnInterfaceCountsWhenUpRunningNotLoopbackAndRoutable) {
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    struct Case {
        unsigned flags;
        const char* address;
        bool usable;
    } cases[] = {
        {upRunning, "192.168.1.20", true},
        {upRunning, "2001:db8::5", true},
        {upRunning | IFF_LOOPBACK, "127.0.0.1", false},
        {upRunning | IFF_LOOPBACK, "::1", false},
        {IFF_UP, "192.168.1.20", false},       // cable unplugged
        {IFF_RUNNING, "192.168.1.20", false},  // switched off
        {upRunning, "169.254.10.1", false},    // no address was handed out
        {upRunning, "fe80::1", false},
    };
    for (const Case& c : cases) {
        const sockaddr_storage address = Address(c.address);
        EXPECT_EQ(Network::IsUsableInterface(c.flags, reinterpret_cast<const sockaddr*>(&address)), c.usable)
            << c.address << " flags " << c.flags;
    }
    // An interface can be listed without an address, in which case the system gives a null pointer
    // here.
    EXPECT_FALSE(Network::IsUsableInterface(upRunning, nullptr));
    sockaddr other{};
    // AF_PACKET marks a Linux link-layer entry, which has no IP address to judge.
    other.sa_family = AF_PACKET;
    EXPECT_FALSE(Network::IsUsableInterface(upRunning, &other));
}

}  // namespace
