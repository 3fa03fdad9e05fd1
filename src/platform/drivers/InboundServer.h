#pragma once
// The listening side of the inbound link: one listening socket on a loopback
// address, kept between connections, and one accepted connection at a time.
// Used by the server task's thread, except SetReceiveTimeout and the listening
// address, which other threads may ask for.

#include <atomic>
#include <cstdint>
#include <mutex>

// Answers of Listen and Accept when they fail.
inline constexpr int32_t kInboundServerFailed = 3;

class CInboundServer {
public:
    CInboundServer() = default;
    ~CInboundServer();
    CInboundServer(const CInboundServer&) = delete;
    CInboundServer& operator=(const CInboundServer&) = delete;

    // Opens the listening socket on the dotted loopback address and port
    // (backlog 1); 0, or 3 when the address is not a loopback address or
    // listening fails.
    int32_t Listen(const char* address, int32_t port);
    // Waits for the next connection. A peer outside the loopback network is
    // turned away. 0, or 3 when accepting fails or the peer was refused.
    int32_t Accept();
    // One receive on the connection: the count, or -1 on an error, a time-out
    // or the peer's orderly close.
    int32_t Receive(void* buffer, int32_t size);
    // The longest a receive on the current connection waits (0 for ever);
    // later connections wait for ever. Answers 0 also without a connection.
    int32_t SetReceiveTimeout(int32_t milliseconds);

    void CloseConnection();
    void CloseListener();
    bool IsListening() const { return listener_.load() >= 0; }
    // The address and port the listening socket is bound to; 0, or a negative
    // code when nothing listens.
    int32_t GetListeningAddress(uint32_t& address, uint16_t& port) const;

private:
    std::atomic<int> listener_{-1};
    // Changed by the server task's thread only, under the lock.
    std::mutex connectionMutex_;
    int connection_ = -1;
};
