#pragma once
// A test client's socket from another loopback address: every 127.x.y.z
// reaches the server on 127.0.0.1, which sees the client's own address as
// its peer, so tests play clients of several hosts on one machine.

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace remote_test {

// Another host to the server: 127.0.0.2.
inline constexpr uint32_t kOtherLoopback = 0x7F000002u;

// A socket bound to the local address (127.x.y.z) and connected to
// 127.0.0.1 at the port; a negative errno when that failed.
inline int ConnectFromLoopback(uint32_t local, uint16_t port)
{
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return -errno;
    }
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(0x7F000001u);
    to.sin_port = htons(port);
    if (bind(connection, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(connection, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        const int error = errno;
        close(connection);
        return -error;
    }
    return connection;
}

} // namespace remote_test
