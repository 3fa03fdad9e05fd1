// Remote control installed in the application: the network control's
// settings start the command server and reach its login, and the
// instrument status and the instrument's own errors reach the remote core.
// The server's tasks run until the process ends (one server per process).

#include "RemoteWiringClient.h"

#include "app/startup/RemoteControlWiring.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/status/CommTronErrorQueue.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace os = lumidoc::os;
using remote_wiring_test::OpenWiringServer;
using remote_wiring_test::WiringClient;

namespace {

// The server's tasks outlive every test: end the process before the static
// objects they use are destroyed.
class WiringProgramEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::fflush(nullptr);
        os::EndProcess(unit.Passed() ? 0 : 1);
    }
};

TEST(RemoteControlWiringTest, NetworkSettingsStartTheServerAndTheHooksReachTheRemoteCore)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new WiringProgramEnd);
    InstallRemoteControl();
    CreateCommSemaphores();
    OpenWiringServer();
    EXPECT_EQ(GetRemoteListenAddress(), 0x7F000001u);

    {
        WiringClient client;
        client.LogIn();
        EXPECT_TRUE(RemoteConnectionHasAdminRight());
        // The server parses against the command tree.
        client.Send("STAT:ERR?");
        EXPECT_EQ(client.Receive(), "0,\"No error\"\n");
    }
    // A wait for no event ends when its client closes; the next client is served.
    {
        WiringClient waiting;
        waiting.LogIn();
        waiting.Send("COMM:WAIT 0");
        waiting.Close();
        WiringClient next;
        next.LogIn();
        next.Send("STAT:ERR?");
        EXPECT_EQ(next.Receive(), "0,\"No error\"\n");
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
