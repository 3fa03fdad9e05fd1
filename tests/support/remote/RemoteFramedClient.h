#pragma once
// A remote-control client for tests over a real socket: one message each
// way (sent as one block, received block by block) ("<closed>" when the server closed or a read timed out), and the
// two logins (the password as the answer, or the CRAM-MD5 answer to the
// challenge).

#include "platform/os/Os.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/LoginSession.h"
#include "support/remote/LoopbackConnect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace remote_test {

class RemoteFramedClient {
public:
    static constexpr int32_t kReadTimeoutMs = 5000;
    static constexpr uint32_t kLoopback = 0x7F000001u;

    explicit RemoteFramedClient(uint16_t port, int32_t readTimeoutMs = kReadTimeoutMs)
        : RemoteFramedClient(Connected{lumidoc::os::ConnectSocket(kLoopback, port)}, readTimeoutMs)
    {
    }
    // A client of another host: its socket bound to the loopback address
    // given (127.0.0.2, ...).
    RemoteFramedClient(uint16_t port, int32_t readTimeoutMs, uint32_t localAddress)
        : RemoteFramedClient(Connected{ConnectFromLoopback(localAddress, port)}, readTimeoutMs)
    {
    }
    ~RemoteFramedClient() { Close(); }
    RemoteFramedClient(const RemoteFramedClient&) = delete;
    RemoteFramedClient& operator=(const RemoteFramedClient&) = delete;

    bool IsConnected() const { return socket_ >= 0; }
    void Close()
    {
        if (socket_ >= 0) {
            lumidoc::os::CloseSocket(socket_);
            socket_ = -1;
        }
    }
    void Send(const std::string& text) { SendBlock(text, true); }
    // One block; without last the message stays open.
    void SendBlock(const std::string& text, bool last) { SendRaw(BlockHeader(text.size(), last) + text); }
    // Bytes as they stand (a header announcing more than follows, bytes of
    // a block one at a time); false when they could not be sent.
    bool SendRaw(const std::string& bytes)
    {
        return lumidoc::os::SendSocket(socket_, bytes.data(), static_cast<int32_t>(bytes.size())) ==
               static_cast<int>(bytes.size());
    }
    // One message in blocks of the given sizes (the rest in the last one),
    // each block's bytes handed to the socket in pieces of at most `piece`
    // bytes, so that they arrive in separate segments.
    void SendInBlocks(const std::string& text, const std::vector<size_t>& sizes, size_t piece)
    {
        size_t start = 0;
        for (size_t i = 0; i <= sizes.size() && start <= text.size(); ++i) {
            const bool last = i == sizes.size() || start + sizes[i] >= text.size();
            const size_t n = last ? text.size() - start : sizes[i];
            const std::string bytes = BlockHeader(n, last) + text.substr(start, n);
            for (size_t done = 0; done < bytes.size(); done += piece) {
                const size_t count = std::min(piece, bytes.size() - done);
                lumidoc::os::SendSocket(socket_, bytes.data() + done, static_cast<int32_t>(count));
            }
            start += n;
            if (last) {
                return;
            }
        }
    }
    // One message: its blocks up to the one marked last, joined.
    std::string Receive()
    {
        std::string text;
        for (;;) {
            std::array<uint8_t, 4> header{};
            if (!ReceiveExact(header.data(), 4)) {
                return "<closed>";
            }
            const uint32_t value = static_cast<uint32_t>(header[0]) << 24 | static_cast<uint32_t>(header[1]) << 16 |
                                   static_cast<uint32_t>(header[2]) << 8 | header[3];
            lastHeader_ = value;
            std::string block(value & kFrameLengthMask, '\0');
            if (!block.empty() && !ReceiveExact(reinterpret_cast<uint8_t*>(block.data()), block.size())) {
                return "<closed>";
            }
            text += block;
            if ((value & kFrameLastBlock) != 0) {
                return text;
            }
        }
    }
    std::string Query(const std::string& text)
    {
        Send(text);
        return Receive();
    }
    // The header word of the last block received.
    uint32_t LastHeader() const { return lastHeader_; }

    // The login with the password as the answer; true once the server is ready.
    bool LogIn(const std::string& user, const std::string& password)
    {
        if (!GiveUserName(user)) {
            return false;
        }
        Send(password);
        return Receive().empty() && Receive() == "Ctl server is ready.";
    }
    // The CRAM-MD5 login (RFC 2104 HMAC-MD5 over the challenge).
    bool LogInByCram(const std::string& user, const std::string& password)
    {
        if (!GiveUserName(user)) {
            return false;
        }
        Send("AUTHENTICATE CRAM-MD5 OK.");
        if (!Receive().empty()) {
            return false;
        }
        const std::string challenge = Receive();
        std::array<char, 256> answer{};
        const int length = LoginSession::ComputeCramAnswer(answer, user, password, challenge, true);
        if (length <= 0) {
            return false;
        }
        Send(std::string(answer.data(), static_cast<size_t>(length)));
        return Receive().empty() && Receive() == "Ctl server is ready.";
    }

    static std::string BlockHeader(size_t length, bool last)
    {
        const uint32_t header = static_cast<uint32_t>(length) | (last ? kFrameLastBlock : 0);
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<char>(header >> (24 - 8 * i));
        }
        return bytes;
    }
private:
    struct Connected {
        int socket;
    };
    RemoteFramedClient(Connected connected, int32_t readTimeoutMs) : socket_(connected.socket)
    {
        if (socket_ >= 0) {
            lumidoc::os::SetSocketReceiveTimeout(socket_, readTimeoutMs);
        }
    }
    // The name asked for; true when the server then offers CRAM-MD5.
    bool GiveUserName(const std::string& user)
    {
        if (Receive() != "username:") {
            return false;
        }
        Send(user);
        return Receive() == "AUTHENTICATE CRAM-MD5.";
    }
    bool ReceiveExact(uint8_t* buffer, size_t size)
    {
        for (size_t done = 0; done < size;) {
            const int received =
                lumidoc::os::ReceiveSocket(socket_, buffer + done, static_cast<int32_t>(size - done));
            if (received <= 0) {
                return false;
            }
            done += static_cast<size_t>(received);
        }
        return true;
    }

    int socket_;
    uint32_t lastHeader_ = 0;
};

} // namespace remote_test
