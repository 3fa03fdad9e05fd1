// Remote control installed in the application: the network control's
// settings start the command server and reach its login, and the
// instrument status and the instrument's own errors reach the remote core.
// The server's tasks run until the process ends (one server per process).

#include "app/peripheral/NetworkControl.h"
#include "app/startup/RemoteControlWiring.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommStatusReport.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/CommTronErrorQueue.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/EtherCommandServer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace os = lumidoc::os;

namespace {

constexpr int32_t kWiringReadTimeoutMs = 5000;

// The server's tasks outlive every test: end the process before the static
// objects they use are destroyed.
class WiringProgramEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::fflush(nullptr);
        os::EndProcess(unit.Passed() ? 0 : 1);
    }
};

// One framed message each way; "<closed>" when the server closed.
class WiringClient {
public:
    WiringClient() : socket_(os::ConnectSocket(0x7F000001u, GetRemoteListenPort()))
    {
        EXPECT_GE(socket_, 0);
        os::SetSocketReceiveTimeout(socket_, kWiringReadTimeoutMs);
    }
    ~WiringClient() { os::CloseSocket(socket_); }
    WiringClient(const WiringClient&) = delete;
    WiringClient& operator=(const WiringClient&) = delete;

    void Send(const std::string& text)
    {
        const uint32_t header = static_cast<uint32_t>(text.size()) | kFrameLastBlock;
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<char>(header >> (24 - 8 * i));
        }
        bytes += text;
        os::SendSocket(socket_, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    std::string Receive()
    {
        std::array<uint8_t, 4> header{};
        if (!ReceiveExact(header.data(), 4)) {
            return "<closed>";
        }
        const uint32_t value = static_cast<uint32_t>(header[0]) << 24 | static_cast<uint32_t>(header[1]) << 16 |
                               static_cast<uint32_t>(header[2]) << 8 | header[3];
        std::string text(value & kFrameLengthMask, '\0');
        if (!text.empty() && !ReceiveExact(reinterpret_cast<uint8_t*>(text.data()), text.size())) {
            return "<closed>";
        }
        return text;
    }

private:
    bool ReceiveExact(uint8_t* buffer, size_t size)
    {
        for (size_t done = 0; done < size;) {
            const int received =
                os::ReceiveSocket(socket_, buffer + done, static_cast<int32_t>(size - done));
            if (received <= 0) {
                return false;
            }
            done += static_cast<size_t>(received);
        }
        return true;
    }
    int socket_;
};

TEST(RemoteControlWiringTest, NetworkSettingsStartTheServerAndTheHooksReachTheRemoteCore)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new WiringProgramEnd);
    InstallRemoteControl();
    CreateCommSemaphores();
    SetRemoteListenPort(0);
    NetworkControl& network = GetNetworkControl();
    network.SetCommandServerUserName("ops");
    network.SetCommandServerPassword("pa55");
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
    EXPECT_EQ(GetRemoteListenAddress(), 0x7F000001u);

    {
        WiringClient client;
        EXPECT_EQ(client.Receive(), "username:");
        client.Send("ops");
        EXPECT_EQ(client.Receive(), "AUTHENTICATE CRAM-MD5.");
        client.Send("pa55");
        EXPECT_EQ(client.Receive(), "");
        EXPECT_EQ(client.Receive(), "Ctl server is ready.");
        EXPECT_TRUE(RemoteConnectionHasAdminRight());
        // The server parses against the command tree.
        client.Send("STAT:ERR?");
        EXPECT_EQ(client.Receive(), "0,\"No error\"\n");
    }

    // Status bits 0 to 15 are mirrored into the condition register.
    GetInstrumentStatus().SetBit(3);
    EXPECT_NE(GetCommStatusReport().ReadCondition(0) & 0x8, 0);
    GetInstrumentStatus().ClearBit(3);
    EXPECT_EQ(GetCommStatusReport().ReadCondition(0) & 0x8, 0);

    // An error of the instrument reaches the remote error queue.
    GetRemoteErrorQueue().Reset();
    PostRemoteSystemError(221, nullptr);
    int32_t number = 0;
    char text[cQXCommErrorQueue::kTextBytes] = {};
    GetRemoteErrorQueue().Pop(&number, text);
    EXPECT_EQ(number, 221);
}

} // namespace
