/*
 * Serves one loopback peer at a time and reads length-prefixed blocks from it. The owning thread
 * calls Listen, then Accept, then Receive until that gives -1; the next Accept closes the old
 * connection and keeps the listener. After a Stop, Start must come before Listen. The mutex guards
 * the descriptors but is not held while accepting or receiving, since Stop needs it to wake those
 * waits.
 */
#include "platform/drivers/InboundServer.h"

#include "platform/drivers/InboundFrame.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace os = lumidoc::os;

CInboundServer::~CInboundServer()
{
    CloseConnection();
    CloseListener();
}

int32_t CInboundServer::Start()
{
    std::lock_guard lock(socketMutex_);
    stopped_.store(false);
    return 0;
}

int32_t CInboundServer::Stop()
{
    std::lock_guard lock(socketMutex_);
    // The flag changes under the lock in which Listen and Accept store their new socket. Either
    // the socket is stored first and shut down below, or its opener sees the flag and closes it.
    stopped_.store(true);
    if (listener_ >= 0) {
        // Shutting down wakes a waiting thread but keeps the descriptor number taken until the
        // owner closes it.
        os::ShutdownSocket(listener_);
    }
    if (connection_ >= 0) {
        os::ShutdownSocket(connection_);
    }
    return 0;
}

int32_t CInboundServer::Listen(const char* address, int32_t port)
{
    // The old listener goes first, so that the same port can be bound again.
    CloseConnection();
    CloseListener();
    uint32_t host = 0;
    if (os::ParseIpv4Address(address, host) != 0 || !os::IsLoopbackAddress(host) ||
        port < 0 || port > UINT16_MAX) {
        return kInboundServerFailed;
    }
    const int listener = os::OpenListeningSocket(host, static_cast<uint16_t>(port), 1);
    if (listener < 0) {
        return kInboundServerFailed;
    }
    std::lock_guard lock(socketMutex_);
    if (stopped_.load()) {
        os::CloseSocket(listener);
        return kInboundServerFailed;
    }
    listener_ = listener;
    return 0;
}

int32_t CInboundServer::Accept()
{
    CloseConnection();
    uint32_t peer = 0;
    // Waits without the lock; the peer's address and the flag can be checked only once this
    // returns.
    const int connection = os::AcceptConnection(listener_, peer);
    if (connection < 0) {
        return kInboundServerFailed;
    }
    std::lock_guard lock(socketMutex_);
    if (!os::IsLoopbackAddress(peer) || stopped_.load()) {
        os::CloseSocket(connection);
        return kInboundServerFailed;
    }
    connection_ = connection;
    return 0;
}

bool CInboundServer::ReceiveExactly(uint8_t* data, int32_t count)
{
    for (int32_t done = 0; done < count;) {
        // Reading without the lock is possible because only this same thread closes or replaces
        // the connection.
        const int received = os::ReceiveSocket(connection_, data + done, count - done);
        if (received <= 0) {
            return false;
        }
        done += received;
    }
    return true;
}

int32_t CInboundServer::Receive(void* buffer, int32_t size)
{
    if (connection_ < 0 || buffer == nullptr || size < 0 || stopped_.load()) {
        return -1;
    }
    uint8_t length = 0;
    // The length is read alone first. A byte of 5 then asks for exactly 5 more, even if they
    // arrive as 2 and 3.
    if (!ReceiveExactly(&length, 1) || length < 1 || length > kInboundBlockBytes) {
        return -1;
    }
    uint8_t block[kInboundBlockBytes];
    if (!ReceiveExactly(block, length)) {
        return -1;
    }
    // The block has been read whole by now: with 32 bytes and a size of 10, 10 are copied and 22
    // dropped, so the next receive starts at a length byte.
    const int32_t count = std::min<int32_t>(length, size);
    std::memcpy(buffer, block, static_cast<size_t>(count));
    return count;
}

int32_t CInboundServer::SetSendTimeout(int32_t milliseconds)
{
    std::lock_guard lock(socketMutex_);
    if (connection_ >= 0) {
        os::SetSocketSendTimeout(connection_, milliseconds);
    }
    return 0;
}

int32_t CInboundServer::SetReceiveTimeout(int32_t milliseconds)
{
    // The lock keeps the owner from closing the connection between the test and the call.
    std::lock_guard lock(socketMutex_);
    if (connection_ >= 0) {
        os::SetSocketReceiveTimeout(connection_, milliseconds);
    }
    return 0;
}

void CInboundServer::CloseConnection()
{
    std::lock_guard lock(socketMutex_);
    if (connection_ >= 0) {
        os::CloseSocket(connection_);
        // Resetting to -1 makes a repeated close do nothing and keeps Stop away from a number the
        // system may hand out again.
        connection_ = -1;
    }
}

void CInboundServer::CloseListener()
{
    std::lock_guard lock(socketMutex_);
    if (listener_ >= 0) {
        os::CloseSocket(listener_);
        listener_ = -1;
    }
}

bool CInboundServer::IsListening() const
{
    std::lock_guard lock(socketMutex_);
    return listener_ >= 0;
}

int32_t CInboundServer::GetListeningAddress(uint32_t& address, uint16_t& port) const
{
    std::lock_guard lock(socketMutex_);
    if (listener_ < 0) {
        return -ENOTCONN;
    }
    return os::SocketLocalAddress(listener_, address, port);
}
