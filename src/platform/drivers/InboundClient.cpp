/*
 * Carries blocks to a TCP server, and reads raw bytes from it, over one connection that Send and
 * ReceiveAll open on demand. The descriptor socket_ ties the methods together: -1 means no
 * connection, and both a failed send and Close set it back to that. The mutex is not recursive, so
 * ConnectLocked expects its caller to hold it, and SendAndClose and ReceiveAndClose leave the
 * locking to the methods they call.
 */
#include "platform/drivers/InboundClient.h"

#include "platform/drivers/InboundFrame.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace os = lumidoc::os;

namespace {

constexpr int32_t kCloseWaits = 3;
constexpr int32_t kCloseWaitMs = 1000;
constexpr int32_t kDrainChunkBytes = 1024;
constexpr int32_t kDrainTimeoutMs = 1000;

} // namespace

// Closes at once, without the waits and the draining of Close.
CInboundClient::~CInboundClient()
{
    if (socket_ >= 0) {
        os::CloseSocket(socket_);
    }
}

int32_t CInboundClient::SetServerAddress(const char* text, int32_t port)
{
    std::lock_guard lock(mutex_);
    std::snprintf(serverAddress_, sizeof serverAddress_, "%s", text != nullptr ? text : "");
    serverPort_ = port;
    return 0;
}

int32_t CInboundClient::Connect()
{
    std::lock_guard lock(mutex_);
    return ConnectLocked();
}

int32_t CInboundClient::ConnectLocked()
{
    uint32_t address = 0;
    // The port is checked before it is narrowed to 16 bits; 65536 would otherwise turn into port
    // 0.
    if (ResolveHostAddress(serverAddress_, address) != 0 || serverPort_ < 0 || serverPort_ > UINT16_MAX) {
        return kInboundConnectFailed;
    }
    const int connection = os::ConnectSocket(address, static_cast<uint16_t>(serverPort_));
    if (connection < 0) {
        return kInboundConnectFailed;
    }
    socket_ = connection;
    return 0;
}

int32_t CInboundClient::Send(const void* data, int32_t length)
{
    std::lock_guard lock(mutex_);
    if (socket_ < 0) {
        const int32_t connected = ConnectLocked();
        if (connected != 0) {
            return connected;
        }
    }
    // A length of 40 sends 32 bytes and answers 32, so the caller has to send the other 8 itself.
    // The connection is made before this test, so even an empty block opens it.
    const int32_t count = std::clamp(length, 0, kInboundBlockBytes);
    if (count == 0 || data == nullptr) {
        return 0;
    }
    uint8_t frame[kInboundFrameBytes];
    frame[0] = static_cast<uint8_t>(count);
    std::memcpy(frame + 1, data, static_cast<size_t>(count));
    // A frame sent in part would put the stream out of step: a failed send
    // ends the connection.
    for (int32_t done = 0; done < count + 1;) {
        // One send may take only part of the frame: for a 5-byte block the frame has 6 bytes, and
        // if 4 are taken the next pass offers the last 2.
        const int sent = os::SendSocket(socket_, frame + done, count + 1 - done);
        if (sent <= 0) {
            os::CloseSocket(socket_);
            socket_ = -1;
            return -1;
        }
        done += sent;
    }
    return count;
}

int32_t CInboundClient::Close()
{
    std::lock_guard lock(mutex_);
    if (socket_ < 0) {
        return 0;
    }
    // The lock is held through these three seconds, so a Send from another thread waits and then
    // opens a new connection.
    for (int32_t i = 0; i < kCloseWaits; ++i) {
        OsDelay(kCloseWaitMs);
    }
    CloseSocketGracefully(socket_, kDrainTimeoutMs);
    socket_ = -1;
    return 0;
}

int32_t CInboundClient::ReceiveAll(void* buffer, int32_t length)
{
    std::lock_guard lock(mutex_);
    if (socket_ < 0) {
        ConnectLocked();
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (int32_t done = 0; done < length;) {
        // A failed connect leaves socket_ at -1 and ends here with -1, as a null buffer does. With
        // a length of 0 the loop is never entered.
        const int received = socket_ >= 0 && bytes != nullptr ? os::ReceiveSocket(socket_, bytes + done, length - done)
                                                               : -1;
        if (received <= 0) {
            return received < 0 ? -1 : 0;
        }
        done += received;
    }
    return length;
}

int32_t CInboundClient::SendAndClose(const void* data, int32_t length)
{
    // After a failed connect (-3) Close is still called, but finds no connection and returns
    // without waiting.
    if (Send(data, length) != -1) {
        Close();
    }
    return 0;
}

int32_t CInboundClient::ReceiveAndClose(void* buffer, int32_t length)
{
    if (ReceiveAll(buffer, length) != -1) {
        Close();
    }
    return 0;
}

int32_t ResolveHostAddress(const char* text, uint32_t& address)
{
    return text != nullptr && os::ResolveIpv4Host(text, address) == 0 ? 0 : -1;
}

bool CloseSocketGracefully(int socket, int32_t drainTimeoutMs)
{
    // Ending only the sending side lets the peer see the end of the stream while its remaining
    // bytes can still be read.
    if (os::ShutdownSocketSend(socket) != 0) {
        os::CloseSocket(socket);
        return false;
    }
    os::SetSocketReceiveTimeout(socket, drainTimeoutMs);
    char chunk[kDrainChunkBytes];
    for (;;) {
        const int received = os::ReceiveSocket(socket, chunk, sizeof chunk);
        if (received < 0) {
            os::CloseSocket(socket);
            return false;
        }
        if (received == 0) {
            return os::CloseSocket(socket) == 0;
        }
        std::fprintf(stderr, "\nFYI, received %d unexpected bytes during shutdown.\n", received);
    }
}
