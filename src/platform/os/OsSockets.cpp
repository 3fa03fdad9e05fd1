// POSIX side of the TCP socket services.
#include "platform/os/Os.h"
#include "platform/os/SocketProbe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace lumidoc::os {
namespace {

// Takes host byte order and converts both values to the network order the socket calls expect.
sockaddr_in SocketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = htonl(address);
    socketAddress.sin_port = htons(port);
    return socketAddress;
}

// Closes the descriptor and answers the errno that made the caller give up.
int Abandon(int socket)
{
    const int error = errno;
    close(socket);
    return -error;
}

// No time-out for 0 or less.
timeval SocketTimeout(int32_t milliseconds)
{
    // 2500 ms becomes 2 s and 500000 µs. The all-zero value is how the socket options express
    // waiting without limit.
    timeval timeout{};
    if (milliseconds > 0) {
        timeout.tv_sec = milliseconds / 1000;
        timeout.tv_usec = (milliseconds % 1000) * 1000;
    }
    return timeout;
}

} // namespace

bool IsLoopbackAddress(uint32_t address)
{
    return address >> 24 == 127;
}

int ParseIpv4Address(const char* text, uint32_t& address)
{
    in_addr parsed{};
    if (text == nullptr || inet_aton(text, &parsed) == 0) {
        return -EINVAL;
    }
    address = ntohl(parsed.s_addr);
    return 0;
}

int OpenListeningSocket(uint32_t address, uint16_t port, int backlog)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return -errno;
    }
    const int on = 1;
    const sockaddr_in local = SocketAddress(address, port);
    // SO_REUSEADDR has to be set before bind; it lets a restarted program take its port again
    // while old connections are still in TIME_WAIT. With port 0 the kernel picks one, which
    // SocketLocalAddress can then report.
    if (setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(listener, backlog) != 0) {
        return Abandon(listener);
    }
    return listener;
}

int AcceptConnection(int listener, uint32_t& peerAddress)
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    int connection = -1;
    do {
        connection = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    } while (connection < 0 && errno == EINTR);
    if (connection < 0) {
        return -errno;
    }
    // A peer that isn't IPv4 is reported as 0.
    peerAddress = peer.sin_family == AF_INET ? ntohl(peer.sin_addr.s_addr) : 0;
    return connection;
}

// The socket is in blocking mode, so the call waits until the connection stands or fails.
int ConnectSocket(uint32_t address, uint16_t port)
{
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return -errno;
    }
    const sockaddr_in remote = SocketAddress(address, port);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        return Abandon(connection);
    }
    return connection;
}

// May send fewer bytes than asked, so the caller has to continue from the count returned.
// MSG_NOSIGNAL turns a closed connection into -EPIPE instead of a SIGPIPE that could end the
// process.
int SendSocket(int socket, const void* data, int32_t length)
{
    if (length < 0) {
        return -EINVAL;
    }
    ssize_t sent = -1;
    do {
        sent = send(socket, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? -errno : static_cast<int>(sent);
}

// Answers 0 when the peer has finished sending, or when size is 0. Running out of the time set by
// SetSocketReceiveTimeout gives -EAGAIN.
int ReceiveSocket(int socket, void* buffer, int32_t size)
{
    if (size < 0) {
        return -EINVAL;
    }
    ssize_t received = -1;
    do {
        received = recv(socket, buffer, static_cast<size_t>(size), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        return errno == EWOULDBLOCK ? -EAGAIN : -errno;
    }
    return static_cast<int>(received);
}

int SetSocketReceiveTimeout(int socket, int32_t milliseconds)
{
    const timeval timeout = SocketTimeout(milliseconds);
    return setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0 ? 0 : -errno;
}

int SetSocketSendTimeout(int socket, int32_t milliseconds)
{
    const timeval timeout = SocketTimeout(milliseconds);
    return setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0 ? 0 : -errno;
}

int SetSocketBufferSizes(int socket, int32_t bytes)
{
    // Linux doubles each value for its own bookkeeping and caps it at a system limit. If the
    // second call fails, the new send size stays in force.
    if (setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0 ||
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0) {
        return -errno;
    }
    return 0;
}

int ShutdownSocketSend(int socket)
{
    // The peer reads end of data once everything queued has arrived, while this side can go on
    // receiving.
    return shutdown(socket, SHUT_WR) == 0 ? 0 : -errno;
}

int ShutdownSocket(int socket)
{
    // Ends both directions but keeps the descriptor; CloseSocket is still needed to release it.
    return shutdown(socket, SHUT_RDWR) == 0 ? 0 : -errno;
}

bool SocketPeerClosed(int socket)
{
    // The peer's end is seen even behind data not yet read.
    pollfd probe{socket, POLLRDHUP, 0};
    // A time-out of 0 only looks and never waits. The error and hang-up bits are reported without
    // being asked for. A failed poll counts as closed unless a signal interrupted it, and an
    // invalid descriptor counts as closed through POLLNVAL.
    const int ready = poll(&probe, 1, 0);
    return ready < 0 ? errno != EINTR : (probe.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int CloseSocket(int socket)
{
    // Not repeated after EINTR: Linux has released the descriptor by then, and a second close
    // could hit a new one with the same number.
    return close(socket) == 0 ? 0 : -errno;
}

int SocketLocalAddress(int socket, uint32_t& address, uint16_t& port)
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return -errno;
    }
    address = ntohl(local.sin_addr.s_addr);
    port = ntohs(local.sin_port);
    return 0;
}

} // namespace lumidoc::os
