// The PMONitor, PON and PRINt branches through the exchange and the real
// tree.

#include "RemoteTreeTestRig.h"

#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using remote_tree_test::kInstrumentFunction;
using remote_tree_test::RemoteTreeTestRig;

constexpr uint32_t kPrintTestStatusPrinting = 12;
constexpr uint32_t kPrintTestStatusNetworkBusy = 45;

class MonitorPonPrintCommandsTest : public ::testing::Test {
protected:
    MonitorPonPrintCommandsTest()
    {
        tree.Set(kAreaMenu, kInstrumentFunction, 2); // OPC
        tree.Exchange("COMM:HEAD OFF");
    }
    ~MonitorPonPrintCommandsTest() override
    {
        GetInstrumentStatus().ClearBit(kPrintTestStatusPrinting);
        GetInstrumentStatus().ClearBit(kPrintTestStatusNetworkBusy);
    }

    // The sets of the instrument function the last message sent.
    std::vector<uint16_t> FunctionSwitches() const
    {
        std::vector<uint16_t> switches;
        for (const auto& recorded : tree.gate.requests) {
            if (recorded.request.area == kAreaMenu && recorded.request.function == kInstrumentFunction
                && recorded.request.operation == kOperationSet) {
                switches.push_back(recorded.request.GetValue16());
            }
        }
        return switches;
    }

    RemoteTreeTestRig tree;
};

TEST_F(MonitorPonPrintCommandsTest, LevelsOfTheMonitorAndThePonChannels)
{
    tree.Set(kAreaPowerMeter, 61, 1); // OLT2ONU
    const std::vector<std::tuple<const char*, int32_t, uint32_t, int32_t>> cases = {
        {"PMON:REF -60", kAreaPowerMonitor, 6, -50000},   {"PMON:REF 0", kAreaPowerMonitor, 6, -5000},
        {"PMON:THR:LOW -120", kAreaPowerMonitor, 8, -99900}, {"PMON:THR:UPP 3.25", kAreaPowerMonitor, 9, 3250},
        {"PMON:OFFS -51", kAreaPowerMonitor, 7, -50000},  {"PON:M1550:OFFS 12", kAreaPowerMeter, 74, 9990},
        {"PON:M1490:THR:LOW -4", kAreaPowerMeter, 85, -5000}, {"PON:M1550:THR:UPP -60", kAreaPowerMeter, 80, -50000},
    };
    for (const auto& [message, area, function, stored] : cases) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
        EXPECT_EQ(tree.Stored(area, function), stored) << message;
    }
    EXPECT_EQ(tree.Exchange("PMON:REF?;OFFS?"), "-5.0;-50.0\n");
    EXPECT_EQ(tree.Exchange("PON:M1550:OFFS?"), "9.99\n");
}

TEST_F(MonitorPonPrintCommandsTest, MonitorReadingIsLiveAndPonReadingsKeepTwoDecimals)
{
    tree.SetDirect(kAreaPowerMonitor, 12, 3010);
    tree.SetDirect(kAreaPowerMonitor, 4, 2);
    EXPECT_EQ(tree.Exchange("PMON:MEAS:DATA?"), "2.0E-3\n");
    tree.SetDirect(kAreaPowerMonitor, 12, -12340);
    tree.SetDirect(kAreaPowerMonitor, 4, 1);
    EXPECT_EQ(tree.Exchange("PMON:MEAS:DATA?"), "-12.3\n");
    tree.SetDirect(kAreaPowerMonitor, 4, 0);
    tree.SetDirect(kAreaPowerMonitor, 6, -10000);
    EXPECT_EQ(tree.Exchange("PMON:MEAS:DATA?"), "-2.3\n");

    EXPECT_EQ(tree.ErrorOf("PON:UNIT W;DIR OLT2ONU"), 0);
    tree.Set(kAreaPowerMeter, 18, -12345);
    tree.Set(kAreaPowerMeter, 19, -99990);
    EXPECT_EQ(tree.Exchange("PON:M1490:MEAS:DATA?;:PON:M1550:MEAS:DATA?"), "-12.35;-99.99\n");
    tree.Set(kAreaPowerMeter, 92, 1);
    EXPECT_EQ(tree.Exchange("PON:M1490:THR:JUDG?"), "PASS\n");
    EXPECT_EQ(tree.Exchange("PON:DIR?;UNIT?"), "OLT2ONU;W\n");
}

TEST_F(MonitorPonPrintCommandsTest, MonitorWavelengthIsTheNearestListedCode)
{
    const std::vector<std::tuple<const char*, int32_t, const char*>> cases = {
        {"PMON:WAV 1311E-9", 3, "1310E-09\n"}, {"PMON:WAV 1.55UM", 5, "1550E-09\n"},
        {"PMON:WAV 2E-6", 7, "1650E-09\n"},    {"PMON:WAV UNKNOWN", 0, "UNKNOWN\n"},
    };
    for (const auto& [message, code, reply] : cases) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
        EXPECT_EQ(tree.Stored(kAreaPowerMonitor, 5), code) << message;
        EXPECT_EQ(tree.Exchange("PMON:WAV?"), reply) << message;
    }
}

TEST_F(MonitorPonPrintCommandsTest, MonitorHeadersSwitchToTheOpcFunctionFirst)
{
    tree.Set(kAreaPowerMonitor, 4, 1);
    EXPECT_EQ(tree.Exchange("PMON:UNIT?"), "DBM\n");
    EXPECT_TRUE(FunctionSwitches().empty());

    tree.Set(kAreaMenu, kInstrumentFunction, 5);
    EXPECT_EQ(tree.Exchange("PMON:UNIT?"), "DBM\n");
    EXPECT_EQ(FunctionSwitches(), std::vector<uint16_t>{2});

    tree.Set(kAreaMenu, kInstrumentFunction, 5);
    tree.gate.result = 221;
    EXPECT_EQ(tree.ErrorOf("PMON:ZER"), 221);
    tree.gate.result = 0;
}

TEST_F(MonitorPonPrintCommandsTest, PonChannelsFollowTheSignalDirection)
{
    EXPECT_EQ(tree.ErrorOf("PON:DIR OLT2ONU"), 0);
    for (const char* message : {"PON:M1310:MEAS:DATA?", "PON:M1310:OFFS 1", "PON:M1310:THR:JUDG?"}) {
        EXPECT_EQ(tree.ErrorOf(message), 221) << message;
    }
    EXPECT_EQ(tree.ErrorOf("PON:M1490:MEAS:DATA?"), 0);
    EXPECT_EQ(tree.ErrorOf("PON:M1550:MEAS:DATA?"), 0);

    EXPECT_EQ(tree.ErrorOf("PON:DIR ONU2OLT"), 0);
    EXPECT_EQ(tree.ErrorOf("PON:M1310:MEAS:DATA?"), 0);
    EXPECT_EQ(tree.ErrorOf("PON:M1490:OFFS?"), 221);
    EXPECT_EQ(tree.ErrorOf("PON:M1550:THR:UPP?"), 221);
    for (const char* message : {"PON:AVER:TIM T10", "PON:UNIT DBM", "PON:ZER"}) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
    }
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 13), 10);
}

TEST_F(MonitorPonPrintCommandsTest, PrintWaitsForItsFunctionToBeFree)
{
    tree.Set(kAreaMenu, kInstrumentFunction, 12);
    GetInstrumentStatus().SetBit(kPrintTestStatusNetworkBusy);
    EXPECT_EQ(tree.ErrorOf("PRIN:EXEC"), 0);
    EXPECT_TRUE(FunctionSwitches().empty());
    EXPECT_EQ(tree.gate.requests.back().request.area, kAreaPrint);
    EXPECT_EQ(tree.gate.requests.back().request.function, 2u);

    tree.Set(kAreaMenu, kInstrumentFunction, 9);
    GetInstrumentStatus().SetBit(kPrintTestStatusPrinting);
    tree.gate.requests.clear();
    EXPECT_EQ(tree.ErrorOf("PRIN:EXEC"), 221);
    EXPECT_EQ(FunctionSwitches(), std::vector<uint16_t>{1});
    for (const auto& recorded : tree.gate.requests) {
        EXPECT_NE(recorded.request.area, kAreaPrint);
    }

    GetInstrumentStatus().ClearBit(kPrintTestStatusPrinting);
    tree.Set(kAreaMenu, kInstrumentFunction, 9);
    EXPECT_EQ(tree.ErrorOf("PRIN:EXEC"), 0);

    tree.Set(kAreaMenu, kInstrumentFunction, 3);
    const std::vector<std::tuple<const char*, uint32_t, int32_t>> settings = {
        {"PRIN:COL BW", 11, 1}, {"PRIN:COL COLOR", 11, 0}, {"PRIN:MAK SEIKO", 7, 4}, {"PRIN:MAK EPSON", 7, 2}};
    for (const auto& [message, function, stored] : settings) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
        EXPECT_EQ(tree.Stored(kAreaPrint, function), stored) << message;
    }
    EXPECT_EQ(tree.Exchange("PRIN:COL?;MAK?"), "COLOR;EPSON\n");
    EXPECT_EQ(tree.ErrorOf("PRIN:MAK CANON"), 141);
}

} // namespace
