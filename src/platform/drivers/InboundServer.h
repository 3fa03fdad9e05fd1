#pragma once
// The listening side of the inbound link: one listening socket on a loopback
// address, kept between connections, and one accepted connection at a time.
// The server task's thread listens, accepts, receives and closes; Stop,
// SetReceiveTimeout and the state queries may come from other threads.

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

    // Lets Listen and Accept work again after Stop; answers 0.
    int32_t Start();
    // Ends serving: Listen, Accept and Receive fail from now on, and those
    // that wait in another thread return at once. The sockets stay for their
    // owner to close. Answers 0.
    int32_t Stop();
    // Opens the listening socket on the dotted loopback address and port
    // (backlog 1); 0, or 3 when the address is not a loopback address,
    // listening fails or the server is stopped.
    int32_t Listen(const char* address, int32_t port);
    // Waits for the next connection. A peer outside the loopback network is
    // turned away. 0, or 3 when accepting fails, the peer was refused or the
    // server is stopped.
    int32_t Accept();
    // Reads one whole block of the connection (InboundFrame.h), however its
    // bytes arrive, and copies at most size bytes of it: the count copied.
    // -1 on an error, a time-out, the peer's close, a stop, or a length byte
    // outside 1 to 32 (the stream is then out of step and must end).
    int32_t Receive(void* buffer, int32_t size);
    // The longest a receive on the current connection waits (0 for ever);
    // later connections wait for ever. Answers 0 also without a connection.
    int32_t SetReceiveTimeout(int32_t milliseconds);
    // The longest a send on the current connection waits (0 for ever).
    // Answers 0 also without a connection.
    int32_t SetSendTimeout(int32_t milliseconds);

    void CloseConnection();
    void CloseListener();
    bool IsListening() const;
    // The address and port the listening socket is bound to; 0, or a negative
    // code when nothing listens.
    int32_t GetListeningAddress(uint32_t& address, uint16_t& port) const;

private:
    // Reads exactly count bytes of the connection; false when it ends first.
    bool ReceiveExactly(uint8_t* data, int32_t count);

    // The descriptors change on the server task's thread only, under the
    // lock, so that Stop never shuts down a descriptor number that was
    // closed and handed out again.
    mutable std::mutex socketMutex_;
    int listener_ = -1;
    int connection_ = -1;
    std::atomic<bool> stopped_{false};
};
