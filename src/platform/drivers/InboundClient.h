#pragma once
// The sending side of the inbound link: connects to the peer's server on its
// first send and keeps the connection until Close. Callers on several task
// threads share one client; a lock keeps their sends and closes apart.

#include <cstdint>
#include <mutex>

// Connect's and Send's answer when no connection can be made.
inline constexpr int32_t kInboundConnectFailed = -3;

class CInboundClient {
public:
    CInboundClient() = default;
    ~CInboundClient();
    CInboundClient(const CInboundClient&) = delete;
    CInboundClient& operator=(const CInboundClient&) = delete;

    // Keeps at most 49 characters of the address text; answers 0.
    int32_t SetServerAddress(const char* text, int32_t port);
    // 0, or -3 when the address (a dotted address or a host name) does not
    // resolve or the connection fails.
    int32_t Connect();
    // Connects first when there is no connection (its -3 is answered); then
    // sends the first 32 bytes at most as one block (InboundFrame.h): the
    // block's length (0 for an empty block, which sends nothing), or -1 when
    // the send fails. A failed send drops the connection, so that the next
    // send connects again.
    int32_t Send(const void* data, int32_t length);
    // With a connection: waits 1000 ms three times so that the peer takes the
    // last blocks, then closes gracefully, draining for at most a second.
    // Answers 0.
    int32_t Close();
    // Connects first when there is no connection (that answer is not
    // checked), then reads until length bytes have arrived: length, 0 when
    // the peer closed first, -1 on a receive error.
    int32_t ReceiveAll(void* buffer, int32_t length);
    // Send, then Close unless the send gave -1; answers 0.
    int32_t SendAndClose(const void* data, int32_t length);
    // ReceiveAll, then Close unless it gave -1; answers 0.
    int32_t ReceiveAndClose(void* buffer, int32_t length);

    const char* GetServerAddress() const { return serverAddress_; }
    int32_t GetServerPort() const { return serverPort_; }

private:
    int32_t ConnectLocked();

    std::mutex mutex_;
    int socket_ = -1;
    char serverAddress_[50]{};
    int32_t serverPort_ = 0;
};

// The IPv4 address of a dotted address or of a host name (its first
// address); -1 when neither gives one, else 0.
int32_t ResolveHostAddress(const char* text, uint32_t& address);

// Ends the sending side, then reads until the peer closes, for at most
// drainTimeoutMs per receive; every chunk read is reported on the standard
// error stream as unexpected. Closes the socket in every case; true when the
// peer closed and the close succeeded.
bool CloseSocketGracefully(int socket, int32_t drainTimeoutMs);
