#pragma once
// The command server's test side: a client over loopback (a time-out on every
// read) and the start of the one server a test process runs.

#include "platform/os/Os.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/EtherCommandServer.h"
#include "support/remote/LoopbackConnect.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

class cQXCmdComponent;

namespace remote_server_test {

namespace os = lumidoc::os;

constexpr int32_t kClientReadTimeoutMs = 5000;

// ---- The test client.

struct Message {
    std::string data;
    std::vector<uint32_t> headers;
};

class TestClient {
public:
    TestClient()
    {
        socket_ = os::ConnectSocket(0x7F000001u, GetRemoteListenPort());
        EXPECT_GE(socket_, 0);
        os::SetSocketReceiveTimeout(socket_, kClientReadTimeoutMs);
    }
    // A client of another host: its socket bound to the loopback address
    // given (127.0.0.2, ...).
    explicit TestClient(uint32_t localAddress)
    {
        socket_ = remote_test::ConnectFromLoopback(localAddress, GetRemoteListenPort());
        EXPECT_GE(socket_, 0);
        os::SetSocketReceiveTimeout(socket_, kClientReadTimeoutMs);
    }
    ~TestClient()
    {
        if (socket_ >= 0) {
            os::CloseSocket(socket_);
        }
    }
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void SendRaw(const std::string& bytes) { os::SendSocket(socket_, bytes.data(), int32_t(bytes.size())); }
    void SendBlock(const std::string& data, bool last)
    {
        const uint32_t header = uint32_t(data.size()) | (last ? kFrameLastBlock : 0);
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[size_t(i)] = char(header >> (24 - 8 * i));
        }
        SendRaw(bytes + data);
    }
    void SendMessage(const std::string& data) { SendBlock(data, true); }

    // Every block up to the last one; nothing when the server closed.
    std::optional<Message> ReceiveMessage()
    {
        Message message;
        for (;;) {
            std::array<uint8_t, 4> header{};
            if (!ReceiveExact(header.data(), 4)) {
                return std::nullopt;
            }
            const uint32_t value = (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) |
                                   (uint32_t(header[2]) << 8) | header[3];
            message.headers.push_back(value);
            std::string data(value & kFrameLengthMask, '\0');
            if (!data.empty() && !ReceiveExact(reinterpret_cast<uint8_t*>(data.data()), uint32_t(data.size()))) {
                return std::nullopt;
            }
            message.data += data;
            if ((value & kFrameLastBlock) != 0) {
                return message;
            }
        }
    }
    std::string ReceiveText()
    {
        const std::optional<Message> message = ReceiveMessage();
        return message ? message->data : "<closed>";
    }
    // True when the server closed the connection (end of stream, or a reset
    // when it closed with input unread); false on the read time-out.
    bool Closed()
    {
        char byte = 0;
        const int received = os::ReceiveSocket(socket_, &byte, 1);
        return received == 0 || (received < 0 && received != -EAGAIN);
    }
    // True when nothing arrived within the time.
    bool Silent(int32_t milliseconds)
    {
        pollfd readable{socket_, POLLIN, 0};
        return poll(&readable, 1, milliseconds) == 0;
    }
    std::string Query(const std::string& message)
    {
        SendMessage(message);
        return ReceiveText();
    }
    // The challenge text, after "username:" and the offer.
    std::string StartCram(const std::string& user)
    {
        EXPECT_EQ(ReceiveText(), "username:");
        SendMessage(user);
        EXPECT_EQ(ReceiveText(), "AUTHENTICATE CRAM-MD5.");
        SendMessage("AUTHENTICATE CRAM-MD5 OK.");
        EXPECT_EQ(ReceiveText(), "");
        return ReceiveText();
    }
    bool FinishLogin()
    {
        return ReceiveText() == "" && ReceiveText() == "Ctl server is ready.";
    }
    // The whole dialogue with the answer in the clear; true when the server
    // then closes without a word.
    bool RefusedAfterAnswer(const std::string& user, const std::string& answer)
    {
        if (ReceiveText() != "username:") {
            return false;
        }
        SendMessage(user);
        if (ReceiveText() != "AUTHENTICATE CRAM-MD5.") {
            return false;
        }
        SendMessage(answer);
        return Closed();
    }
    bool LogIn(const std::string& user, const std::string& password)
    {
        if (ReceiveText() != "username:") {
            return false;
        }
        SendMessage(user);
        if (ReceiveText() != "AUTHENTICATE CRAM-MD5.") {
            return false;
        }
        SendMessage(password);
        return FinishLogin();
    }

private:
    bool ReceiveExact(uint8_t* buffer, uint32_t n)
    {
        for (uint32_t done = 0; done < n;) {
            const int received = os::ReceiveSocket(socket_, buffer + done, int32_t(n - done));
            if (received <= 0) {
                return false;
            }
            done += uint32_t(received);
        }
        return true;
    }
    int socket_ = -1;
};

// The server's tasks run until the process ends: end it before the static
// objects they use are destroyed.
class ServerProgramEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::fflush(nullptr);
        os::EndProcess(unit.Passed() ? 0 : 1);
    }
};

// Starts the process's server over the tree (once; later calls change the
// settings) and waits until it listens; false when it never did. The server
// takes its tree at its start, so a later call naming another tree fails:
// tests over different trees live in test programs of their own (the
// server's own tests, over their tree, in remote_server_tests). The plain-password answer is allowed and failed logins barely delay
// the next, unless a test says otherwise.
inline bool StartTestCommandServer(const char* user, const char* password, bool anonymous, bool admin,
                                   cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot,
                                   int32_t controlTimeoutSeconds = 0, int32_t loginTimeoutMs = 30000)
{
    static const std::array<cQXCmdComponent*, 2> servedTree{mainRoot, commonRoot};
    if (servedTree != std::array<cQXCmdComponent*, 2>{mainRoot, commonRoot}) {
        ADD_FAILURE() << "this process's server already runs another command tree: its tests belong in another program";
        return false;
    }
    CreateCommSemaphores();
    SetRemotePlainPassword(true);
    SetRemoteLoginDelays(1, 1);
    SetRemoteUserName(user);
    SetRemotePassword(password);
    SetRemoteAnonymous(anonymous);
    SetRemoteAdmin(admin);
    SetRemoteControlTimeout(controlTimeoutSeconds);
    SetRemoteLoginTimeout(loginTimeoutMs);
    SetRemoteListenPort(0);
    SetRemoteCommandTree(mainRoot, commonRoot);
    static const bool listening = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new ServerProgramEnd);
        return true;
    }();
    static_cast<void>(listening);
    StartEtherCommandServer();
    // The listener opens on its own task; no event tells when.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetRemoteListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return GetRemoteListenPort() != 0;
}

} // namespace remote_server_test
