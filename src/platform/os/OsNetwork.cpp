// POSIX side of the ICMP echo socket, host-name look-up and the host's own
// IPv4 settings.
#include "platform/os/Os.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumidoc::os {
namespace {

// Closes the descriptor and answers the errno that made the caller give up.
int AbandonIcmpSocket(int socket)
{
    // errno is read before close, because close can overwrite it with its own result.
    const int error = errno;
    close(socket);
    return -error;
}

// The interface of the first default route in /proc/net/route and its
// gateway (host byte order); false when the host has no default route.
bool ReadDefaultRoute(char (&interfaceName)[IF_NAMESIZE], uint32_t& gateway)
{
    // The "e" opens the file close-on-exec, so a program started meanwhile doesn't inherit the
    // descriptor.
    std::FILE* routes = std::fopen("/proc/net/route", "re");
    if (routes == nullptr) {
        return false;
    }
    char line[256];
    bool found = false;
    std::fgets(line, sizeof line, routes); // the heading
    while (!found && std::fgets(line, sizeof line, routes) != nullptr) {
        // One byte longer than IF_NAMESIZE, because %16s stores up to 16 characters and then a
        // terminator.
        char name[IF_NAMESIZE + 1] = {};
        unsigned int destination = 0;
        unsigned int via = 0;
        unsigned int flags = 0;
        if (std::sscanf(line, "%16s %x %x %x", name, &destination, &via, &flags) == 4 &&
            destination == 0 && (flags & 0x1u) != 0) { // RTF_UP
            std::memcpy(interfaceName, name, IF_NAMESIZE);
            interfaceName[IF_NAMESIZE - 1] = '\0';
            // The file shows the network-order word as the host reads it.
            gateway = ntohl(static_cast<uint32_t>(via));
            found = true;
        }
    }
    std::fclose(routes);
    return found;
}

} // namespace

// Answers the descriptor, or a negative errno. The caller owns the descriptor and has to close it.
int OpenIcmpEchoSocket(int32_t timeToLive)
{
    // A datagram ICMP socket needs no raw-socket privilege, but Linux grants it only to groups
    // inside net.ipv4.ping_group_range; others get an error here. The kernel fills in the echo
    // identifier and checksum itself.
    const int icmp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (icmp < 0) {
        return -errno;
    }
    const int on = 1;
    const int ttl = timeToLive;
    // Binding to port 0 lets the kernel choose the echo identifier now, so the
    // caller can read it before the first request.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // IP_RECVTTL makes the kernel attach the time-to-live to each datagram received; without it
    // ReceiveIcmpEcho would report -1. IP_TTL sets the value for outgoing requests, and Linux
    // refuses 0 or anything above 255. The chain stops at the first failure, so errno still
    // belongs to that call when AbandonIcmpSocket reads it.
    if (setsockopt(icmp, IPPROTO_IP, IP_RECVTTL, &on, sizeof on) != 0 ||
        setsockopt(icmp, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0 ||
        bind(icmp, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        return AbandonIcmpSocket(icmp);
    }
    return icmp;
}

int SendIcmpEcho(int socket, uint32_t address, const void* message, int32_t length)
{
    if (message == nullptr || length < 0) {
        return -EINVAL;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(address);
    ssize_t sent = -1;
    do {
        sent = sendto(socket, message, static_cast<size_t>(length), MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? -errno : static_cast<int>(sent);
}

// Waits for one datagram and answers its length, or -EAGAIN once the time is up. It takes the
// first datagram that arrives and doesn't look inside, so matching a reply to its request is left
// to the caller. The source and time-to-live are written only on success.
int ReceiveIcmpEcho(int socket, void* buffer, int32_t size, int32_t timeoutMs,
                    uint32_t& source, int32_t& timeToLive)
{
    if (buffer == nullptr || size < 0) {
        return -EINVAL;
    }
    // A fixed deadline keeps the total wait bounded: interrupted or empty rounds go on with the
    // time left instead of starting afresh. With 500 ms and a signal after 200 ms, the next poll
    // waits about 300 ms. A time-out below 1 counts as 1 ms, so a datagram already queued can
    // still be read.
    const int64_t deadline = MonotonicMs() + (timeoutMs < 1 ? 1 : timeoutMs);
    for (;;) {
        const int64_t left = deadline - MonotonicMs();
        if (left <= 0) {
            return -EAGAIN;
        }
        pollfd waiting{socket, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            return -errno;
        }
        // A time-out or a signal goes back to the top, where the deadline decides whether to give
        // up.
        if (ready <= 0) {
            continue;
        }
        sockaddr_in sender{};
        iovec part{buffer, static_cast<size_t>(size)};
        // Control items start with a cmsghdr, so the buffer needs its alignment. It has room for
        // two items that carry an int each.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int)) * 2];
        msghdr message{};
        message.msg_name = &sender;
        message.msg_namelen = sizeof sender;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // MSG_DONTWAIT matters because poll can report a datagram that is gone by the time it is
        // read; a blocking call would then wait past the deadline.
        const ssize_t received = recvmsg(socket, &message, MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            return -errno;
        }
        // The datagram didn't fit the buffer. Its tail is already discarded by the kernel, so
        // calling again can't recover it.
        if ((message.msg_flags & MSG_TRUNC) != 0) {
            return -EMSGSIZE;
        }
        source = ntohl(sender.sin_addr.s_addr);
        // Stays -1 when the kernel attached no time-to-live.
        timeToLive = -1;
        for (cmsghdr* item = CMSG_FIRSTHDR(&message); item != nullptr;
             item = CMSG_NXTHDR(&message, item)) {
            if (item->cmsg_level == IPPROTO_IP && item->cmsg_type == IP_TTL) {
                int value = 0;
                // Copied bytewise, since CMSG_DATA isn't guaranteed to be aligned for an int.
                std::memcpy(&value, CMSG_DATA(item), sizeof value);
                timeToLive = value;
            }
        }
        return static_cast<int>(received);
    }
}

int ResolveIpv4Host(const char* text, uint32_t& address)
{
    if (text == nullptr || text[0] == '\0') {
        return -EINVAL;
    }
    // Numeric text is settled here without a name look-up. This includes the short forms
    // ParseIpv4Address accepts, such as "127.1".
    if (ParseIpv4Address(text, address) == 0) {
        return 0;
    }
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // Every look-up failure becomes -ENOENT, a temporary one too, so the caller can't tell them
    // apart.
    if (getaddrinfo(text, nullptr, &wanted, &found) != 0 || found == nullptr) {
        return -ENOENT;
    }
    int result = -ENOENT;
    // The first IPv4 entry wins; the list may repeat an address once per socket type.
    for (const addrinfo* item = found; item != nullptr; item = item->ai_next) {
        if (item->ai_family == AF_INET && item->ai_addr != nullptr) {
            sockaddr_in resolved{};
            std::memcpy(&resolved, item->ai_addr, sizeof resolved);
            address = ntohl(resolved.sin_addr.s_addr);
            result = 0;
            break;
        }
    }
    freeaddrinfo(found);
    return result;
}

int ReadHostIpv4Settings(HostIpv4Settings& settings)
{
    // Cleared first, so whatever can't be found keeps its default value. A host without a suitable
    // interface still answers 0.
    settings = HostIpv4Settings{};
    char routeInterface[IF_NAMESIZE] = {};
    const bool routed = ReadDefaultRoute(routeInterface, settings.gateway);
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return -errno;
    }
    const ifaddrs* chosen = nullptr;
    for (const ifaddrs* item = interfaces; item != nullptr; item = item->ifa_next) {
        // The list holds one entry per interface and address, so a name can also appear with IPv6
        // or link-layer addresses. An entry without any address has a null pointer.
        if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        const bool running = (item->ifa_flags & IFF_UP) != 0 && (item->ifa_flags & IFF_LOOPBACK) == 0;
        // With a default route only its interface will do, whatever its flags, so that address and
        // gateway belong together. Without one, the first interface that is up and not loopback is
        // taken.
        if (routed ? std::strcmp(item->ifa_name, routeInterface) == 0 : running) {
            chosen = item;
            break;
        }
    }
    if (chosen != nullptr) {
        sockaddr_in value{};
        std::memcpy(&value, chosen->ifa_addr, sizeof value);
        settings.address = ntohl(value.sin_addr.s_addr);
        if (chosen->ifa_netmask != nullptr) {
            std::memcpy(&value, chosen->ifa_netmask, sizeof value);
            settings.netMask = ntohl(value.sin_addr.s_addr);
        }
    }
    // chosen points into this list, so it may be freed only after the address and mask are copied
    // out.
    freeifaddrs(interfaces);
    return 0;
}

} // namespace lumidoc::os
