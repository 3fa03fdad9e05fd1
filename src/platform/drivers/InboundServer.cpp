#include "platform/drivers/InboundServer.h"

#include "platform/os/Os.h"

#include <cerrno>
#include <cstdint>

namespace os = lumidoc::os;

CInboundServer::~CInboundServer()
{
    CloseConnection();
    CloseListener();
}

int32_t CInboundServer::Listen(const char* address, int32_t port)
{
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
    listener_.store(listener);
    return 0;
}

int32_t CInboundServer::Accept()
{
    CloseConnection();
    uint32_t peer = 0;
    const int connection = os::AcceptConnection(listener_.load(), peer);
    if (connection < 0) {
        return kInboundServerFailed;
    }
    if (!os::IsLoopbackAddress(peer)) {
        os::CloseSocket(connection);
        return kInboundServerFailed;
    }
    std::lock_guard lock(connectionMutex_);
    connection_ = connection;
    return 0;
}

int32_t CInboundServer::Receive(void* buffer, int32_t size)
{
    if (connection_ < 0) {
        return -1;
    }
    const int received = os::ReceiveSocket(connection_, buffer, size);
    return received > 0 ? received : -1;
}

int32_t CInboundServer::SetReceiveTimeout(int32_t milliseconds)
{
    std::lock_guard lock(connectionMutex_);
    if (connection_ >= 0) {
        os::SetSocketReceiveTimeout(connection_, milliseconds);
    }
    return 0;
}

void CInboundServer::CloseConnection()
{
    std::lock_guard lock(connectionMutex_);
    if (connection_ >= 0) {
        os::CloseSocket(connection_);
        connection_ = -1;
    }
}

void CInboundServer::CloseListener()
{
    const int listener = listener_.exchange(-1);
    if (listener >= 0) {
        os::CloseSocket(listener);
    }
}

int32_t CInboundServer::GetListeningAddress(uint32_t& address, uint16_t& port) const
{
    const int listener = listener_.load();
    if (listener < 0) {
        return -ENOTCONN;
    }
    return os::SocketLocalAddress(listener, address, port);
}
