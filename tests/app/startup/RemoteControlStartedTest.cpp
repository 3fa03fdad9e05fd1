// The command server over the real port with the instrument application
// started: the identity from SYSTEM.INI and the self-test's answer.

#include "RemoteWiringClient.h"

#include "../power/PowerTestSupport.h"
#include "../../platform/util/UtilTestSupport.h"

#include "app/peripheral/SelfTest.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/RemoteControlWiring.h"
#include "app/startup/StartFirmware.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using remote_wiring_test::OpenWiringServer;
using remote_wiring_test::WiringClient;

constexpr int32_t kStartedWaitMs = 10000;

// Starts the application with SYSTEM.INI holding `systemIni` (none when
// empty) and the command server open; false when the start did not finish.
bool StartWithRemoteControl(const std::string& systemIni)
{
    if (!systemIni.empty()) {
        const std::string path = std::string(lumidoc::util::GetUserFolder()) + "\\SYSTEM.INI";
        EXPECT_TRUE(lumidoc::util::WriteWholeFile(path.c_str(), systemIni.data(), systemIni.size()));
    }
    SetRemoteListenPort(0);
    InstallRemoteControl();
    UseQuickStartUp();
    StartFirmware();
    if (!WaitMenuTaskReady(kStartedWaitMs)) {
        return false;
    }
    OpenWiringServer();
    return true;
}

void RunIdentityFromTheSystemSettings(const std::string& systemIni, const std::string& identity)
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartWithRemoteControl(systemIni));
    WiringClient client;
    client.LogIn();
    client.Send("*IDN?");
    EXPECT_EQ(client.Receive(), identity + "\n");
    EXPECT_EQ(client.LastHeader(), 0x80000000u | static_cast<uint32_t>(identity.size() + 1));
}

TEST(RemoteControlStartedTest, IdentityWithoutModelKeys)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunIdentityFromTheSystemSettings("", "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07"));
}

TEST(RemoteControlStartedTest, IdentityWithModelAndVariantNumber)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunIdentityFromTheSystemSettings(
        "[SYSTEM]\r\nMODEL=KM5510\r\nSPECIAL=3\r\n", "QUENTARA,KM5510-S3,TEMP01,F1.07"));
}

void RunSelfTestAnswersTheLandedResult()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartWithRemoteControl(""));
    WiringClient client;
    client.LogIn();
    client.Send("*TST?");
    EXPECT_EQ(client.Receive(), std::to_string(RunSelfTest()) + "\n");
}

TEST(RemoteControlStartedTest, SelfTestQueryAnswersTheSelfTest)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSelfTestAnswersTheLandedResult());
}

} // namespace
