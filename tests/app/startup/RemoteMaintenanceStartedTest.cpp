// The SYSTem, REMote and maintenance commands of a client with the
// administrator right, over the real port with the instrument application
// started: the dump area, REBOOT and the palette leave the application
// running; SYSTem:REBoot and SYSTem:SHUTdown end the process through the
// power-off road with status 0.

#include "RemoteWiringClient.h"

#include "support/platform/util/UtilTestSupport.h"

#include "app/power/TaskOfPowerOff.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/RemoteControlWiring.h"
#include "app/startup/StartFirmware.h"
#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using remote_wiring_test::OpenWiringServer;
using remote_wiring_test::WiringClient;

constexpr int32_t kMaintenanceStartedWaitMs = 10000;
constexpr int32_t kMaintenanceRestartWaitMs = 30000;

// Exit 0 only through the power-off road; 1 when a check failed before the
// last command was sent, 2 when the process outlived it.
void RunPowerOffRoadThroughTheRemoteTree(const char* lastCommand)
{
    lumidoc::util::test::TempFolder folder;
    SetRemoteListenPort(0);
    InstallRemoteControl();
    UseQuickStartUp();
    GetPowerOffTask().SetStartDelay(0);
    StartFirmware();
    if (!WaitMenuTaskReady(kMaintenanceStartedWaitMs)) {
        lumidoc::os::EndProcess(1);
    }
    OpenWiringServer();
    WiringClient client;
    client.LogIn();
    client.Send("DUMPENABLE;DUMP? 0,2,BYTE");
    EXPECT_EQ(client.Receive(), "#H00,#H11\n");
    client.Send("REBOOT:REBOOT:REBOOT");
    EXPECT_EQ(client.Receive(), "");
    client.Send("DEBUG:LOG:STAT ON;STAT?");
    EXPECT_EQ(client.Receive(), ":DEBUG:LOG:STAT 1\n");
    client.Send("DEBUG:LOG:STAT OFF");
    EXPECT_EQ(client.Receive(), "");
    client.Send("REM:PAL?");
    const std::string palette = client.Receive();
    EXPECT_EQ(client.LastHeader(), 0x80000306u);
    EXPECT_EQ(palette.substr(0, 5), "#3768");
    client.Send("STAT:ERR?");
    EXPECT_EQ(client.Receive(), "0,\"No error\"\n");
    std::fflush(nullptr);
    if (::testing::Test::HasFailure()) {
        lumidoc::os::EndProcess(1);
    }
    client.Send(lastCommand);
    lumidoc::os::SleepMs(kMaintenanceRestartWaitMs);
    lumidoc::os::EndProcess(2);
}

TEST(RemoteMaintenanceStartedTest, RestartAndPowerOffEndTheProcessThroughThePowerOffRoad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* command : {"SYST:REB", "SYST:SHUT"}) {
        EXPECT_EXIT(
            {
                OsInitKernel();
                RunPowerOffRoadThroughTheRemoteTree(command);
            },
            ::testing::ExitedWithCode(0), "")
            << command;
    }
}

} // namespace
