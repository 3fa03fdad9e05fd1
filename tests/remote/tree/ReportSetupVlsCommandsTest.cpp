// The REPOrt, SETup and VLS branches through the exchange and the real
// tree.

#include "RemoteTreeTestRig.h"

#include "params/GramAreaId.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using remote_tree_test::kInstrumentFunction;
using remote_tree_test::RemoteTreeTestRig;

constexpr uint32_t kVlsTestLightFitted = 10;

class ReportSetupVlsCommandsTest : public ::testing::Test {
protected:
    ReportSetupVlsCommandsTest()
    {
        tree.Set(kAreaMenu, kInstrumentFunction, 6); // VLS
        tree.Set(kAreaCalibratePowerMeter, kVlsTestLightFitted, 1);
        tree.Exchange("COMM:HEAD OFF");
    }

    // Area and function of the last request the gate saw.
    std::pair<int32_t, uint32_t> LastRequest() const
    {
        const GramFunctionRequest& request = tree.gate.requests.back().request;
        return {request.area, request.function};
    }

    RemoteTreeTestRig tree;
};

TEST_F(ReportSetupVlsCommandsTest, ReportSectionSwitchesAreBooleans)
{
    const std::vector<std::pair<const char*, uint32_t>> switches = {
        {"REPO:SET:EVEN:COND", 65}, {"REPO:SET:EVEN:LIST", 76}, {"REPO:SET:FIBE", 63},
        {"REPO:SET:JUDG", 64},      {"REPO:SET:MEAS:COND", 74}, {"REPO:SET:MEAS:INFO", 77},
        {"REPO:SET:MEAS:RESU", 70}, {"REPO:SET:OVER", 75},      {"REPO:SET:WAVE", 72},
    };
    for (const auto& [header, function] : switches) {
        for (const auto& [parameter, value] : {std::pair{" ON", 1}, std::pair{" 0", 0}, std::pair{" 5", 1}}) {
            const std::string message = std::string(header) + parameter;
            EXPECT_EQ(tree.ErrorOf(message), 0) << message;
            EXPECT_EQ(tree.Stored(kAreaFile, function), value) << message;
        }
    }
    EXPECT_EQ(tree.ErrorOf("REPO:SET:FIBE AUTO"), 141);
    EXPECT_EQ(tree.ErrorOf("REPO:SET:FIBE"), 109);
    EXPECT_EQ(tree.ErrorOf("REPO:SET:FIBE ON,OFF"), 108);
    EXPECT_EQ(tree.ErrorOf("REPO:SET:FIBE ON"), 0);
    EXPECT_EQ(tree.Exchange("REPO:SET:FIBE?;WAVE?"), "1;1\n");

    EXPECT_EQ(tree.ErrorOf("REPO:EXEC"), 0);
    EXPECT_EQ(LastRequest(), (std::pair<int32_t, uint32_t>{kAreaFile, 62}));
    EXPECT_EQ(tree.gate.requests.back().request.operation, kOperationSet);
}

TEST_F(ReportSetupVlsCommandsTest, SetupPassesItsGuardInEveryState)
{
    for (const int32_t function : {0, 1, 2, 7, 9, 12, 40}) {
        tree.Set(kAreaMenu, kInstrumentFunction, function);
        EXPECT_EQ(tree.ErrorOf("SETUP:INIT"), 0) << function;
        EXPECT_EQ(LastRequest(), (std::pair<int32_t, uint32_t>{kAreaMisc, 0}));
    }
    EXPECT_EQ(tree.ErrorOf("SET:ALL"), 0);
    EXPECT_EQ(LastRequest(), (std::pair<int32_t, uint32_t>{kAreaMisc, 1}));
    tree.gate.result = 210;
    EXPECT_EQ(tree.ErrorOf("SETUP:INIT"), 210);
}

TEST_F(ReportSetupVlsCommandsTest, VisibleLightNeedsTheSourceAndAFreeFunction)
{
    EXPECT_EQ(tree.ErrorOf("VLS:EXEC"), 0);
    EXPECT_EQ(LastRequest(), (std::pair<int32_t, uint32_t>{kAreaLightSource, 6}));
    EXPECT_EQ(tree.ErrorOf("VLS:ABOR"), 0);
    EXPECT_EQ(LastRequest(), (std::pair<int32_t, uint32_t>{kAreaLightSource, 7}));
    EXPECT_EQ(tree.ErrorOf("VLS:STAT ON"), 0);
    EXPECT_EQ(tree.Stored(kAreaLightSource, 8), 1);

    const std::vector<std::pair<int32_t, int32_t>> byFunction = {
        {0, 221}, {9, 221}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {7, 0}, {12, 0}, {4, 0}};
    for (const auto& [function, error] : byFunction) {
        tree.Set(kAreaMenu, kInstrumentFunction, function);
        EXPECT_EQ(tree.ErrorOf("VLS:EXEC"), error) << function;
    }

    tree.Set(kAreaCalibratePowerMeter, kVlsTestLightFitted, 0);
    tree.Set(kAreaMenu, kInstrumentFunction, 6);
    for (const char* message : {"VLS:EXEC", "VLS:ABOR", "VLS:STAT OFF", "VLS:STAT?"}) {
        EXPECT_EQ(tree.ErrorOf(message), 221) << message;
    }
}

} // namespace
