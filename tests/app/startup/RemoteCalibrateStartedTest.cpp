// CALibrate:SYSTem through the command server with the instrument
// application started: the identity keys of SYSTEM.INI through the System
// area, the save of the system information block and SYSTEM.INI as a whole
// through the application's instrument services.

#include "RemoteWiringClient.h"

#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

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

constexpr int32_t kCalibrateStartedWaitMs = 10000;

std::string CalibrateSystemIniPath()
{
    return std::string(lumidoc::util::GetUserFolder()) + "\\SYSTEM.INI";
}

std::string ReadCalibrateSystemIni()
{
    lumidoc::util::UtilText data;
    size_t length = 0;
    if (lumidoc::util::ReadWholeFile(CalibrateSystemIniPath().c_str(), data, length) == 0) {
        return {};
    }
    return std::string(data.get(), length);
}

// One message and its reply; the error the queue holds after it.
std::string CalibrateExchange(WiringClient& client, const std::string& message)
{
    client.Send(message);
    return client.Receive();
}

std::string CalibrateErrorOf(WiringClient& client, const std::string& message)
{
    CalibrateExchange(client, message);
    return CalibrateExchange(client, "STAT:ERR?");
}

void RunSystemIdentityAndFile()
{
    lumidoc::util::test::TempFolder folder;
    ASSERT_TRUE(lumidoc::util::WriteWholeFile(CalibrateSystemIniPath().c_str(), "[SYSTEM]\r\nSERIAL=A7\r\n", 21));
    SetRemoteListenPort(0);
    InstallRemoteControl();
    UseQuickStartUp();
    StartFirmware();
    ASSERT_TRUE(WaitMenuTaskReady(kCalibrateStartedWaitMs));
    OpenWiringServer();
    WiringClient client;
    client.LogIn();
    EXPECT_EQ(CalibrateExchange(client, "COMM:HEAD OFF"), "");

    // A missing MODEL key answers its default and joins the document, which
    // the save writes.
    EXPECT_EQ(CalibrateExchange(client, "CAL:SYST:MOD?"), "\"UNKNOWN_MODEL\"\n");
    EXPECT_EQ(ReadCalibrateSystemIni().find("MODEL"), std::string::npos);
    EXPECT_EQ(CalibrateErrorOf(client, "CAL:SYST:WRIT"), "0,\"No error\"\n");
    EXPECT_EQ(CalibrateExchange(client, "CAL:SYST:WRST?"), "1\n");
    EXPECT_NE(ReadCalibrateSystemIni().find("MODEL=UNKNOWN_MODEL"), std::string::npos);

    const std::string fpga = CalibrateExchange(client, "CAL:SYST:FPGA:VERS?");
    EXPECT_EQ(CalibrateErrorOf(client, "CAL:SYST:FPGA:VERS \"X\""), "0,\"No error\"\n");
    EXPECT_EQ(CalibrateExchange(client, "CAL:SYST:FPGA:VERS?"), fpga);

    // The file travels byte for byte.
    std::string image = "[SYSTEM]\r\nMODEL=KM5510\r\n";
    image.resize(1000, ';');
    EXPECT_EQ(CalibrateErrorOf(client, "CAL:SYST:BIN #41000" + image), "0,\"No error\"\n");
    EXPECT_EQ(ReadCalibrateSystemIni(), image);
    EXPECT_EQ(CalibrateExchange(client, "CAL:SYST:BIN?"), "#41000" + image + "\n");

    // A file larger than the transfer buffer is not sent cut.
    const std::string large(70000, ';');
    ASSERT_TRUE(lumidoc::util::WriteWholeFile(CalibrateSystemIniPath().c_str(), large.data(), large.size()));
    EXPECT_EQ(CalibrateErrorOf(client, "CAL:SYST:BIN?").substr(0, 4), "223,");
}

TEST(RemoteCalibrateStartedTest, SystemIdentityKeysAndTheWholeFile)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSystemIdentityAndFile());
}

} // namespace
