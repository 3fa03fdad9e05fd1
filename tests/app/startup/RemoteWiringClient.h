#pragma once
// A client of the installed command server over the real port: one framed
// message each way ("<closed>" when the server closed), and the login with
// the network control's user name and password.

#include "app/peripheral/NetworkControl.h"
#include "platform/os/Os.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/EtherCommandServer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

namespace remote_wiring_test {

inline constexpr int32_t kWiringReadTimeoutMs = 5000;
inline constexpr const char* kWiringUser = "ops";
inline constexpr const char* kWiringPassword = "pa55";

class WiringClient {
public:
    WiringClient() : socket_(lumidoc::os::ConnectSocket(0x7F000001u, GetRemoteListenPort()))
    {
        EXPECT_GE(socket_, 0);
        lumidoc::os::SetSocketReceiveTimeout(socket_, kWiringReadTimeoutMs);
    }
    ~WiringClient() { Close(); }
    WiringClient(const WiringClient&) = delete;
    WiringClient& operator=(const WiringClient&) = delete;

    void Close()
    {
        if (socket_ >= 0) {
            lumidoc::os::CloseSocket(socket_);
            socket_ = -1;
        }
    }
    void Send(const std::string& text)
    {
        const uint32_t header = static_cast<uint32_t>(text.size()) | kFrameLastBlock;
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<char>(header >> (24 - 8 * i));
        }
        bytes += text;
        lumidoc::os::SendSocket(socket_, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    std::string Receive()
    {
        std::array<uint8_t, 4> header{};
        if (!ReceiveExact(header.data(), 4)) {
            return "<closed>";
        }
        const uint32_t value = static_cast<uint32_t>(header[0]) << 24 | static_cast<uint32_t>(header[1]) << 16 |
                               static_cast<uint32_t>(header[2]) << 8 | header[3];
        lastHeader_ = value;
        std::string text(value & kFrameLengthMask, '\0');
        if (!text.empty() && !ReceiveExact(reinterpret_cast<uint8_t*>(text.data()), text.size())) {
            return "<closed>";
        }
        return text;
    }
    // The header word of the last message received.
    uint32_t LastHeader() const { return lastHeader_; }
    // The exchange of the CRAM-MD5 login with the configured account.
    void LogIn()
    {
        EXPECT_EQ(Receive(), "username:");
        Send(kWiringUser);
        EXPECT_EQ(Receive(), "AUTHENTICATE CRAM-MD5.");
        Send(kWiringPassword);
        EXPECT_EQ(Receive(), "");
        EXPECT_EQ(Receive(), "Ctl server is ready.");
    }

private:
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

// Gives the network control a test account on the loop-back address and an
// ephemeral port, enables the network and waits for the listener.
inline void OpenWiringServer()
{
    SetRemoteListenPort(0);
    NetworkControl& network = GetNetworkControl();
    network.SetCommandServerUserName(kWiringUser);
    network.SetCommandServerPassword(kWiringPassword);
    network.SetCommandServerValue(0);
    network.SetCommandServerBindAddress("127.0.0.1");
    network.SetCommandServerAnonymous(false);
    network.SetCommandServerAdmin(true);
    network.SetNetworkEnabled(1);
    // The listener opens on its own task; no event tells when.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetRemoteListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(GetRemoteListenPort(), 0);
}

} // namespace remote_wiring_test
