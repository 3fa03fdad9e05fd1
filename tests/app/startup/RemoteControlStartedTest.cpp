// The command server over the real port with the instrument application
// started: the identity from SYSTEM.INI, the self-test's answer and the
// network and login settings.

#include "RemoteWiringClient.h"

#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/peripheral/SelfTest.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/RemoteControlWiring.h"
#include "app/startup/StartFirmware.h"
#include "app/state/SystemManager.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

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

// ---- The NETWork login settings over the real port.

std::mutex g_startedTraceLock;
std::string g_startedTrace;

void CaptureStartedTrace(const char* text)
{
    std::lock_guard hold(g_startedTraceLock);
    g_startedTrace += text;
}

// The CONFIG.INI below the folder (empty when none was written).
std::filesystem::path FindConfigFile(const std::string& folder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename() == "CONFIG.INI") {
            return entry.path();
        }
    }
    return {};
}

// The server's login with the given password: true when it lets the user in.
bool LogsInWith(const char* password)
{
    WiringClient client;
    return client.LogInByCram(remote_wiring_test::kWiringUser, password);
}

void RunLoginSettingsThroughTheSystemManager()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartWithRemoteControl(""));
    OsSetTraceOutput(&CaptureStartedTrace);
    OsEnableTrace(1);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    std::vector<std::string> replies;
    {
        WiringClient client;
        client.LogIn();
        for (const char* message : {"NETW:CONT:PASS?", "NETW:CONT:PASS \"s3cr3t\";:STAT:ERR?", "NETW:CONT:PASS?",
                                    "NETW:CONT:TIM 0;:STAT:ERR?", "NETW:CONT:TIM 8000;TIM?;TIM INF;TIM?"}) {
            client.Send(message);
            replies.push_back(client.Receive());
        }
    }
    const bool newPassword = LogsInWith("s3cr3t");
    const bool oldPassword = LogsInWith(remote_wiring_test::kWiringPassword);
    GetSystemManager().SaveConfigIfModified();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    OsSetTraceOutput(nullptr);

    EXPECT_EQ(replies, (std::vector<std::string>{":NETW:CONT:PASS \"\"\n", "0,\"No error\"\n",
                                                 ":NETW:CONT:PASS \"\"\n",
                                                 "222,\"Data out of range;NETW:CONT:TIM\"\n",
                                                 ":NETW:CONT:TIM 7200;:NETW:CONT:TIM INF\n"}));
    EXPECT_TRUE(newPassword);
    EXPECT_FALSE(oldPassword);
    EXPECT_EQ(GetSystemManager().GetControlTimeout(), 0);
    EXPECT_EQ(out.find("s3cr3t"), std::string::npos) << out;
    EXPECT_EQ(err.find("s3cr3t"), std::string::npos) << err;
    {
        std::lock_guard hold(g_startedTraceLock);
        EXPECT_EQ(g_startedTrace.find("s3cr3t"), std::string::npos) << g_startedTrace;
    }
    const std::filesystem::path config = FindConfigFile(folder.Host());
    ASSERT_FALSE(config.empty());
    std::ifstream file(config);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(config).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(RemoteControlStartedTest, LoginSettingsReachTheServerAndTheConfigurationOnly)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunLoginSettingsThroughTheSystemManager());
}

void RunNetworkStateLeavesTheServerRunning()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(StartWithRemoteControl(""));
    {
        WiringClient client;
        client.LogIn();
        client.Send("NETW:STAT OFF;:NETW:IPAD?;:STAT:ERR?");
        EXPECT_EQ(client.Receive().rfind("221,", 0), 0u);
        client.Send("NETW:STAT?");
        EXPECT_EQ(client.Receive(), ":NETW:STAT 0\n");
    }
    // The server still takes connections (one at a time).
    WiringClient client;
    client.LogIn();
    client.Send("NETW:STAT ON;:STAT:ERR?;:NETW:STAT?");
    EXPECT_EQ(client.Receive(), "0,\"No error\";:NETW:STAT 1\n");
}

TEST(RemoteControlStartedTest, NetworkStateOffLeavesTheServerRunning)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunNetworkStateLeavesTheServerRunning());
}

} // namespace
