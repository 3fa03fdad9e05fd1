// LIGHtsource and MENU through the exchange and the real tree.

#include "TreeCommandRig.h"

#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using remote_tree_test::TreeCommandRig;

using AreaFunction = std::pair<int32_t, uint32_t>;

class LightMenuCommandsTest : public ::testing::Test {
protected:
    LightMenuCommandsTest()
    {
        rig.Value(kAreaCalibrateOTDR, 178) = 1;
        rig.Value(kAreaMenu, 21) = 3;
    }
    ~LightMenuCommandsTest() override
    {
        SetRemoteWaitLimit(0);
        for (const uint32_t bit : kUsedBits) {
            GetInstrumentStatus().ClearBit(bit);
        }
    }
    std::vector<AreaFunction> SetTargets() const
    {
        std::vector<AreaFunction> targets;
        for (const auto& [area, function, value] : rig.Sets()) {
            targets.emplace_back(area, function);
        }
        return targets;
    }

    static constexpr uint32_t kUsedBits[] = {0, 1, 2, 9, 12, 14, 39, 40, 54};
    TreeCommandRig rig;
};

TEST_F(LightMenuCommandsTest, WavelengthNearestEntryAndItsReply)
{
    EXPECT_EQ(rig.Exchange("LIGHT:WAV 1311E-9"), "");
    EXPECT_EQ(rig.Value(kAreaLightSource, 0), 3u);
    EXPECT_EQ(rig.Exchange("LIGHT:WAV 1.55E-6M"), "");
    EXPECT_EQ(rig.Value(kAreaLightSource, 0), 5u);
    rig.Value(kAreaLightSource, 0) = 9;
    EXPECT_EQ(rig.Exchange("LIGHT:WAV?"), ":LIGH:WAV 1240E-09\n");
    EXPECT_EQ(rig.Exchange("LIGHT:WAV UNKNOWN;WAV?"), ":LIGH:WAV UNKNOWN\n");
    EXPECT_EQ(rig.Value(kAreaLightSource, 0), 0u);
    EXPECT_EQ(rig.Exchange("LIGHT:MOD MOD_270HZ;MOD?;STAT ON;STAT?"), ":LIGH:MOD MOD_270HZ;:LIGH:STAT 1\n");
    EXPECT_EQ(rig.ErrorOf("LIGHT:WAV 1310NM"), 0);
    EXPECT_EQ(rig.ErrorOf("LIGHT:WAV 1310DB"), 131);
}

TEST_F(LightMenuCommandsTest, LightSourceNeedsThePortAndItsFunction)
{
    for (const uint16_t function : {0, 1, 2, 4, 6}) {
        rig.Value(kAreaMenu, 21) = function;
        EXPECT_EQ(rig.ErrorOf("LIGHT:STAT?"), 221) << function;
    }
    rig.Value(kAreaMenu, 21) = 5;
    EXPECT_EQ(rig.ErrorOf("LIGHT:STAT?"), 0);
    for (const uint32_t fitted : {0u, 2u}) {
        rig.Value(kAreaCalibrateOTDR, 178) = fitted;
        for (const char* header : {"LIGHT:STAT?", "LIGHT:EXEC", "LIGHT:ABOR", "LIGHT:WAV 1310E-9", "LIGHT?"}) {
            EXPECT_EQ(rig.ErrorOf(header), 221) << header << " " << fitted;
        }
    }
    EXPECT_TRUE(rig.Sets().empty());
}

TEST_F(LightMenuCommandsTest, AbortStopsWhatRunsAndWaitsBounded)
{
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR 1"), 108);
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR?"), 113);
    // Nothing running: at once, no request.
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR"), 0);
    EXPECT_TRUE(rig.Sets().empty());

    // Both running; each stop clears its bit.
    GetInstrumentStatus().SetBit(14);
    GetInstrumentStatus().SetBit(39);
    rig.gate.onRequest = [previous = rig.gate.onRequest](const GramFunctionRequest& request) {
        previous(request);
        if (request.area == kAreaAcquisition && request.function == 61) {
            GetInstrumentStatus().ClearBit(14);
        }
        if (request.area == kAreaLightSource && request.function == 3) {
            GetInstrumentStatus().ClearBit(39);
        }
    };
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR"), 0);
    EXPECT_EQ(SetTargets(), (std::vector<AreaFunction>{{kAreaAcquisition, 61}, {kAreaLightSource, 3}}));

    // A refused stop is answered at once, without waiting.
    rig.gate.requests.clear();
    GetInstrumentStatus().SetBit(39);
    rig.gate.onRequest = [](const GramFunctionRequest&) {};
    SetRemoteWaitLimit(300);
    rig.gate.result = 923;
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR"), 923);
    // A stop that never clears the bit ends at the wait limit.
    rig.gate.result = 0;
    EXPECT_EQ(rig.ErrorOf("LIGHT:ABOR"), 200);
}

TEST_F(LightMenuCommandsTest, FunctionChangeIsRefusedWhileTheFunctionLeftIsBusy)
{
    rig.Value(kAreaMenu, 21) = 5;
    GetInstrumentStatus().SetBit(39);
    EXPECT_EQ(rig.Exchange("MENU:FUNC?"), ":MENU:FUNC PMETER\n");
    EXPECT_EQ(rig.ErrorOf("MENU:FUNC OTDR"), 221);
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 5u);
    // The branch query answers the function too.
    rig.Value(kAreaMenu, 28) = 0;
    rig.Value(kAreaSchedule, 16) = 0;
    rig.Value(kAreaSchedule, 17) = 0;
    rig.Value(kAreaSchedule, 18) = 0;
    EXPECT_EQ(rig.Exchange("MENU?").rfind(":MENU:FUNC PMETER;", 0), 0u);
    GetInstrumentStatus().ClearBit(39);

    // (function left, busy bit): refused; other bits do not matter to it.
    const std::vector<std::tuple<uint16_t, uint32_t, int32_t>> cases = {
        {1, 0, 221}, {1, 1, 221}, {1, 39, 0},  {2, 9, 221}, {2, 39, 0}, {3, 39, 221},
        {5, 9, 221}, {6, 40, 221}, {6, 39, 0}, {4, 39, 0},  {4, 0, 0},  {4, 9, 0},
    };
    for (const auto& [function, bit, error] : cases) {
        rig.Value(kAreaMenu, 21) = function;
        GetInstrumentStatus().SetBit(bit);
        EXPECT_EQ(rig.ErrorOf("MENU:FUNC PMETER"), error) << function << " bit " << bit;
        EXPECT_EQ(rig.Exchange("MENU:FUNC?").empty(), false) << function;
        GetInstrumentStatus().ClearBit(bit);
    }
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 5u);
    EXPECT_EQ(rig.ErrorOf("MENU:FUNC PMET"), 141);
    EXPECT_EQ(rig.Exchange("MENU:FUNC LIGH;FUNC?"), ":MENU:FUNC LIGH\n");
}

TEST_F(LightMenuCommandsTest, FunctionQueryAnswersInEveryFunction)
{
    // A named function by its keyword, any other (4, 7 to 15, the schedule
    // measurement 14 among them) by its code; never an error.
    const std::vector<std::pair<uint16_t, std::string>> cases = {
        {0, "TOP"}, {1, "OTDR"}, {6, "VLS"}, {4, "4"}, {7, "7"}, {13, "13"}, {14, "14"}, {15, "15"},
    };
    for (const auto& [function, answer] : cases) {
        rig.Value(kAreaMenu, 21) = function;
        EXPECT_EQ(rig.Exchange("MENU:FUNC?"), ":MENU:FUNC " + answer + "\n") << function;
        EXPECT_EQ(rig.ErrorOf("MENU:FUNC?"), 0) << function;
    }
}

TEST_F(LightMenuCommandsTest, MarkerBringsTheOtdrFunctionToTheFront)
{
    rig.Value(kAreaMenu, 21) = 5;
    EXPECT_EQ(rig.Exchange("MENU:MARK LINE"), "");
    EXPECT_EQ(rig.Sets(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{kAreaMenu, 21, 1}, {kAreaMenu, 28, 1}}));
    EXPECT_EQ(rig.Exchange("MENU:MARK?"), ":MENU:MARK LINE\n");

    rig.gate.requests.clear();
    rig.Value(kAreaMenu, 21) = 5;
    GetInstrumentStatus().SetBit(12);
    EXPECT_EQ(rig.ErrorOf("MENU:MARK MARKER"), 221);
    EXPECT_EQ(rig.Sets(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{kAreaMenu, 21, 1}}));
    // In the OTDR function a print does not refuse it.
    EXPECT_EQ(rig.ErrorOf("MENU:MARK MARKER"), 0);
    EXPECT_EQ(rig.Value(kAreaMenu, 28), 0u);
}

TEST_F(LightMenuCommandsTest, ErrorClearPressesEscapeInEveryFunction)
{
    EXPECT_EQ(rig.ErrorOf("MENU:ERR:CLE?"), 113);
    EXPECT_EQ(rig.ErrorOf("MENU:ERR:CLE 5"), 108);
    EXPECT_TRUE(rig.gate.requests.empty() || rig.Sets().empty());
    for (const uint16_t function : {0, 1, 3, 5, 7}) {
        rig.gate.requests.clear();
        rig.Value(kAreaMenu, 21) = function;
        GetInstrumentStatus().SetBit(12);
        EXPECT_EQ(rig.Exchange("MENU:ERR:CLE"), "") << function;
        EXPECT_EQ(rig.rig.PopError().first, 0);
        ASSERT_EQ(rig.gate.requests.size(), 1u);
        const GramFunctionRequest& key = rig.gate.requests[0].request;
        EXPECT_EQ(std::make_tuple(key.origin, key.area, key.function, key.valueType, key.GetValue16()),
                  std::make_tuple(kOriginLocal, 99, 0u, 0x20000u, uint16_t{1}));
    }
}

TEST_F(LightMenuCommandsTest, ScheduleStateQueries)
{
    rig.Value(kAreaSchedule, 18) = 1;
    rig.Value(kAreaSchedule, 17) = 0;
    rig.Value(kAreaSchedule, 16) = 125;
    EXPECT_EQ(rig.Exchange("MENU:SCH:STAT?;MEAS?;REM?"), ":MENU:SCH:STAT 1;:MENU:SCH:MEAS 0;:MENU:SCH:REM 125\n");
    EXPECT_EQ(rig.ErrorOf("MENU:SCH:STAT 1"), 113);
}

} // namespace
