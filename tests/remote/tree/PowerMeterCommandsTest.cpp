// The PMETer branch and the level value types through the exchange and the
// real tree.

#include "RemoteTreeTestRig.h"

#include "params/GramAreaId.h"
#include "remote/core/ParsedUnit.h"
#include "remote/tree/LevelValueTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using remote_tree_test::kInstrumentFunction;
using remote_tree_test::RemoteTreeTestRig;

// These three are the values of the power meter's function 4, as the PMET:UNIT W case below shows
// by storing 2.
constexpr uint16_t kPmetTestUnitDb = 0;
constexpr uint16_t kPmetTestUnitDbm = 1;
constexpr uint16_t kPmetTestUnitWatt = 2;

// Each test starts in instrument function 5 with reply headers off, then sends messages through
// the rig and checks the error number, the stored setting or the reply text. Levels are stored in
// thousandths, so -12340 stands for -12.34.
class PowerMeterCommandsTest : public ::testing::Test {
protected:
    PowerMeterCommandsTest()
    {
        // The PMETer commands depend on the instrument function: in function 1, for example, they
        // end with 221, as the guard test shows.
        tree.Set(kAreaMenu, kInstrumentFunction, 5); // PMETER
        tree.Exchange("COMM:HEAD OFF");
    }

    // Stores the three inputs of a measurement and returns the reply with its line feed. The
    // reference changes the result just in the dB unit, so the other calls leave it at 0.
    std::string Reading(uint16_t unit, int32_t level, int32_t reference = 0)
    {
        tree.SetDirect(kAreaPowerMeter, 4, unit);
        tree.SetDirect(kAreaPowerMeter, 16, level);
        tree.SetDirect(kAreaPowerMeter, 8, reference);
        return tree.Exchange("PMET:MEAS:DATA?");
    }

    RemoteTreeTestRig tree;
};

TEST(LevelValueTypesTest, WattFormScalesUpToThreeTimes)
{
    // A value below 1 is multiplied by 1000 until it reaches 1, three times at most, and the
    // exponent counts the steps: 2.5e-6 takes two and gives 2.5E-6. 5e-10 is still 0.5 after the
    // third step and stays 0.5E-9, while 1e-13 rounds to 0.0E-9. Values from 1 up carry no
    // exponent.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.5, "500.0E-3"}, {2.5e-6, "2.5E-6"}, {5e-10, "0.5E-9"}, {2.0, "2.0"},
        {1.0, "1.0"},      {0.001, "1.0E-3"}, {1e-13, "0.0E-9"},
    };
    for (const auto& [watts, text] : cases) {
        ParsedParameter reply;
        WriteWattReply(watts, reply);
        EXPECT_EQ(std::string(reply.text.data(), reply.textLength), text) << watts;
        EXPECT_EQ(reply.kind, kParameterDecimal);
    }
}

TEST_F(PowerMeterCommandsTest, LevelsAreClampedAndKeptInThousandths)
{
    // Values out of range are clamped without an error: -90 becomes -80000, 45 becomes 40000 and
    // an offset of 12 becomes 9900. Digits beyond the thousandths are cut toward zero, so -1.23456
    // is stored as -1234, not -1235. The suffix MDB counts thousandths directly.
    const std::vector<std::tuple<const char*, uint32_t, int32_t>> cases = {
        {"PMET:REF -90", 8, -80000},    {"PMET:REF 45DB", 8, 40000},     {"PMET:REF -12.5", 8, -12500},
        {"PMET:OFFS 1.23456", 9, 1234}, {"PMET:OFFS -1.23456", 9, -1234}, {"PMET:OFFS 12", 9, 9900},
        {"PMET:THR:LOW -81", 12, -80000}, {"PMET:THR:UPP 10MDB", 11, 10},
    };
    for (const auto& [message, function, stored] : cases) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
        EXPECT_EQ(tree.Stored(kAreaPowerMeter, function), stored) << message;
    }
    // A suffix that is no level unit gives 131, a keyword in place of the number 104, and a
    // missing parameter 109.
    EXPECT_EQ(tree.ErrorOf("PMET:REF 3M"), 131);
    EXPECT_EQ(tree.ErrorOf("PMET:REF HIGH"), 104);
    EXPECT_EQ(tree.ErrorOf("PMET:REF"), 109);

    // The two queries print different numbers of decimals, three for the offset and two for the
    // reference.
    tree.Set(kAreaPowerMeter, 9, 1234);
    tree.Set(kAreaPowerMeter, 8, -3000);
    EXPECT_EQ(tree.Exchange("PMET:OFFS?;REF?"), "1.234;-3.00\n");
}

TEST_F(PowerMeterCommandsTest, MeasuredLevelIsTheLiveReadingInTheUnitInUse)
{
    EXPECT_EQ(Reading(kPmetTestUnitDbm, -12340), "-12.34\n");
    // In dB the reference is subtracted: -12340 - (-3000) = -9340, sent as -9.34.
    EXPECT_EQ(Reading(kPmetTestUnitDb, -12340, -3000), "-9.34\n");
    EXPECT_EQ(Reading(kPmetTestUnitDbm, -99990), "-99.99\n");
    // A level of -99990 is sent unchanged even in dB; subtracting the reference would have given
    // -96.99.
    EXPECT_EQ(Reading(kPmetTestUnitDb, -99990, -3000), "-99.99\n");
    // The stored level is dBm: 3010 is 3.01 dBm, about 2 mW, hence 2.0E-3. -63010 is about 5e-10 W
    // and shows the smallest exponent, E-9.
    const std::vector<std::pair<int32_t, std::string>> watts = {
        {3010, "2.0E-3\n"}, {-26990, "2.0E-6\n"}, {-63010, "0.5E-9\n"}, {33000, "2.0\n"}};
    for (const auto& [level, reply] : watts) {
        EXPECT_EQ(Reading(kPmetTestUnitWatt, level), reply) << level;
    }
    // The held maximum is the returned value, not a live reading.
    tree.Set(kAreaPowerMeter, 28, 1);
    // Function 28 must be 1 before this query, or it ends with 221.
    tree.Set(kAreaPowerMeter, 24, -5000);
    EXPECT_EQ(tree.Exchange("PMET:MAXM:MAX?"), "-5.00\n");
}

TEST_F(PowerMeterCommandsTest, DetailedWavelengthSetsTheModeFirst)
{
    // The parameter is in metres and is stored in nanometres, so 1310E-9 becomes 1310. Function 5
    // turns to 1 along with it, which makes the query answer from function 7.
    EXPECT_EQ(tree.ErrorOf("PMET:WAV:DET 1310E-9"), 0);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 7), 1310);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 5), 1);
    EXPECT_EQ(tree.Exchange("PMET:WAV:DET?"), "1.310E-06\n");
    EXPECT_EQ(tree.ErrorOf("PMET:WAV:DET 1550NM"), 0);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 7), 1550);
    // 2E-6 is 2000 nm and is clamped to the upper limit of 1650.
    EXPECT_EQ(tree.ErrorOf("PMET:WAV:DET 2E-6"), 0);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 7), 1650);

    // Below 1000 nm the reply changes its form to one decimal and E-09.
    tree.Set(kAreaPowerMeter, 7, 850);
    EXPECT_EQ(tree.Exchange("PMET:WAV:DET?"), "850.0E-09\n");

    // With function 5 at 0 the reply comes from the selection in function 6, where 5 means 1550
    // nm, although function 7 still holds 850. With function 5 at 3 the reply is empty.
    tree.Set(kAreaPowerMeter, 5, 0);
    tree.Set(kAreaPowerMeter, 6, 5);
    EXPECT_EQ(tree.Exchange("PMET:WAV:DET?"), "1.550E-06\n");
    tree.Set(kAreaPowerMeter, 5, 3);
    EXPECT_EQ(tree.Exchange("PMET:WAV:DET?"), "\n");

    // The mode is switched before the parameter is checked, so the refused ON still leaves
    // function 5 at 1.
    tree.Set(kAreaPowerMeter, 5, 0);
    EXPECT_EQ(tree.ErrorOf("PMET:WAV:DET ON"), 104);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 5), 1);
}

TEST_F(PowerMeterCommandsTest, MaxMinHoldSetsBothSwitchesAndReadsTheSecond)
{
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:STAT ON"), 0);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 28), 1);
    EXPECT_EQ(tree.Stored(kAreaPowerMeter, 29), 1);
    // Function 28 is still 1 here, so the reply 0 can come from function 29 alone.
    tree.Set(kAreaPowerMeter, 29, 0);
    EXPECT_EQ(tree.Exchange("PMET:MAXM:STAT?"), "0\n");
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:STAT"), 109);
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:STAT 1,1"), 108);
}

TEST_F(PowerMeterCommandsTest, KeywordSettings)
{
    // The modulation command needs a suitable type in this setting: 1 and 2 are accepted, while 0,
    // 3 and 4 are refused with 221.
    tree.Set(kAreaCalibratePowerMeter, 0, 1); // SPM
    const std::vector<std::tuple<const char*, uint32_t, int32_t, const char*>> cases = {
        {"PMET:MOD MOD_2KHZ", 10, 3, "PMET:MOD?"},  {"PMET:MOD MOD_CW", 10, 0, "PMET:MOD?"},
        {"PMET:AVER:TIM T100", 13, 100, "PMET:AVER:TIM?"}, {"PMET:UNIT W", 4, 2, "PMET:UNIT?"},
        {"PMET:LINK:STAT ON", 87, 1, "PMET:LINK:STAT?"},
    };
    for (const auto& [message, function, stored, query] : cases) {
        EXPECT_EQ(tree.ErrorOf(message), 0) << message;
        EXPECT_EQ(tree.Stored(kAreaPowerMeter, function), stored) << message;
    }
    // The rows ran in order, so the modulation is the later MOD_CW. The leading colon returns to
    // the root of the tree, because AVER:TIM? has moved the path below AVER.
    EXPECT_EQ(tree.Exchange("PMET:MOD?;AVER:TIM?;:PMET:UNIT?"), "MOD_CW;T100;W\n");
    // These commands are checked by the function number of the last request that reached the gate.
    EXPECT_EQ(tree.ErrorOf("PMET:ZER"), 0);
    EXPECT_EQ(tree.gate.requests.back().request.function, 3u);
    EXPECT_EQ(tree.ErrorOf("PMET:DREF"), 0);
    EXPECT_EQ(tree.gate.requests.back().request.function, 26u);
}

TEST_F(PowerMeterCommandsTest, GuardsRefuseWithTheSettingConflict)
{
    // Sets, queries and the zeroing command are all refused alike in these functions; function 4
    // below shares the access that 5 has.
    for (const int32_t function : {0, 1, 2, 3, 6, 7, 9, 12}) {
        tree.Set(kAreaMenu, kInstrumentFunction, function);
        for (const char* message : {"PMET:REF -3", "PMET:REF?", "PMET:AVER:TIM?", "PMET:MEAS:DATA?", "PMET:ZER"}) {
            EXPECT_EQ(tree.ErrorOf(message), 221) << message << " in function " << function;
        }
    }
    tree.Set(kAreaMenu, kInstrumentFunction, 4);
    EXPECT_EQ(tree.ErrorOf("PMET:REF?"), 0);
    tree.Set(kAreaMenu, kInstrumentFunction, 5);

    for (const int32_t type : {0, 3, 4}) {
        tree.Set(kAreaCalibratePowerMeter, 0, type);
        EXPECT_EQ(tree.ErrorOf("PMET:MOD MOD_CW"), 221) << type;
    }
    tree.Set(kAreaCalibratePowerMeter, 0, 2);
    tree.Set(kAreaPowerMeter, 10, 1);
    EXPECT_EQ(tree.Exchange("PMET:MOD?"), "MOD_270HZ\n");

    // Without the hold there is no maximum or minimum to return, but its state can still be
    // queried.
    tree.Set(kAreaPowerMeter, 28, 0);
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:MAX?"), 221);
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:MIN?"), 221);
    EXPECT_EQ(tree.ErrorOf("PMET:MAXM:STAT?"), 0);

    // Function 30 at 1 blocks the link setting, and putting it back to 0 is enough to allow it
    // again.
    tree.Set(kAreaPowerMeter, 30, 1);
    EXPECT_EQ(tree.ErrorOf("PMET:LINK:STAT ON"), 221);
    tree.Set(kAreaPowerMeter, 30, 0);
    EXPECT_EQ(tree.ErrorOf("PMET:LINK:STAT ON"), 0);
}

} // namespace
