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
    if (os::ParseIpv4Address(serverAddress_, address) != 0 || serverPort_ < 0 ||
        serverPort_ > UINT16_MAX) {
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
    for (int32_t i = 0; i < kCloseWaits; ++i) {
        OsDelay(kCloseWaitMs);
    }
    CloseSocketGracefully(socket_, kDrainTimeoutMs);
    socket_ = -1;
    return 0;
}

bool CloseSocketGracefully(int socket, int32_t drainTimeoutMs)
{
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
