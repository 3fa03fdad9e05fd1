// DISPlay through the exchange and the real tree: the scaled dB and
// distance values, the dB division list and the OTDR function guard.

#include "FakeInstrumentServices.h"
#include "TreeCommandRig.h"

#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using remote_tree_test::FakeInstrumentServices;
using remote_tree_test::TreeCommandRig;

// Drives the display commands through the rig and compares the replies and errors with the values
// stored behind its gate. Two stores are involved: the rig's values take what the commands set,
// while the fake services hold the division and digit settings that the upper level depends on.
// The constructor starts with function 1 active, so a command needs no function switch unless a
// test changes that value first.
class DisplayCommandsTest : public ::testing::Test {
protected:
    DisplayCommandsTest()
    {
        rig.Value(kAreaMenu, 21) = 1;
        // The dB division and digits are read from the synchronisation settings.
        services.settings[{kAreaDisplay, 19}] = 1000;
        services.settings[{kAreaDisplay, 21}] = 2;
    }
    // The status object is shared between tests, so the print bit must not survive a failed check.
    ~DisplayCommandsTest() override { GetInstrumentStatus().ClearBit(12); }

    // Declared before the rig, so the services are registered before the rig is built and stay so
    // until it is gone.
    FakeInstrumentServices services;
    TreeCommandRig rig;
};

TEST_F(DisplayCommandsTest, UpperDecibelIsLimitedAndSentInThousandths)
{
    // (parameter, stored thousandths)
    const std::vector<std::pair<const char*, uint32_t>> cases = {
        {"3", 8000}, {"80", 70000}, {"12.3456", 12345}, {"10DB", 10000}, {"8", 8000}, {"-5", 8000}, {"70", 70000},
    };
    // The lower limit is eight divisions, 8 * 1000 = 8000, and the upper is 70000. Further
    // decimals are cut, not rounded: 12.3456 becomes 12345.
    for (const auto& [parameter, stored] : cases) {
        EXPECT_EQ(rig.ErrorOf(std::string("DISP:DEC:UPP ") + parameter), 0) << parameter;
        EXPECT_EQ(rig.Value(kAreaDisplay, 18), stored) << parameter;
    }
    // A division of 200 moves the lower limit to 8 * 200 = 1600, so 1 dB (1000) is raised to that.
    services.settings[{kAreaDisplay, 19}] = 200;
    EXPECT_EQ(rig.ErrorOf("DISP:DEC:UPP 1"), 0);
    EXPECT_EQ(rig.Value(kAreaDisplay, 18), 1600u);
    EXPECT_EQ(rig.ErrorOf("DISP:DEC:UPP 10KM"), 131);
    EXPECT_EQ(rig.ErrorOf("DISP:DEC:UPP"), 109);
    EXPECT_EQ(rig.ErrorOf("DISP:DEC:UPP 1,2"), 108);
}

TEST_F(DisplayCommandsTest, UpperDecibelReplyKeepsTheDigitsOfTheSetting)
{
    // (digit setting, stored, reply)
    const std::vector<std::tuple<uint16_t, uint32_t, const char*>> cases = {
        {1, 12349, "12.340"}, {2, 12349, "12.349"}, {0, 12500, "12.500"}, {0, 12599, "12.500"},
        {1, 12340, "12.340"}, {0, 70000, "70.000"}, {1, 8010, "8.010"},
    };
    // Three decimals are printed whatever the setting, but only setting + 1 of them carry the
    // value; the rest are cut to zero. With setting 0, 12599 reads 12.500, and with setting 1,
    // 12349 reads 12.340.
    for (const auto& [digits, stored, reply] : cases) {
        services.settings[{kAreaDisplay, 21}] = digits;
        rig.Value(kAreaDisplay, 18) = stored;
        EXPECT_EQ(rig.Exchange("DISP:DEC:UPP?"), std::string(":DISP:DEC:UPP ") + reply + "\n") << stored;
    }
}

TEST_F(DisplayCommandsTest, DistancesAreSentInHundredths)
{
    EXPECT_EQ(rig.ErrorOf("DISP:DIST:LEFT 10KM"), 131);
    EXPECT_EQ(rig.ErrorOf("DISP:DIST:LEFT #H10"), 104);
    // 1234.567 * 100 is 123456.7 and the fraction is dropped, so the query answers 1234.56.
    EXPECT_EQ(rig.ErrorOf("DISP:DIST:LEFT 1234.567"), 0);
    EXPECT_EQ(rig.Value(kAreaDisplay, 14), 123456u);
    EXPECT_EQ(rig.Exchange("DISP:DIST:LEFT?"), ":DISP:DIST:LEFT 1.2345600E+03\n");
    EXPECT_EQ(rig.ErrorOf("DISP:DIV:DIST 2.5"), 0);
    EXPECT_EQ(rig.Value(kAreaDisplay, 17), 250u);
    // Hundredths beyond 32 bits are limited to the range.
    EXPECT_EQ(rig.ErrorOf("DISP:DIST:LEFT 1E12"), 0);
    EXPECT_EQ(rig.Value(kAreaDisplay, 14), 2147483647u);
    EXPECT_EQ(rig.ErrorOf("DISP:DIV:DIST -1E12"), 0);
    // The stored word is unsigned and is read back as signed. The lowest value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(static_cast<int32_t>(rig.Value(kAreaDisplay, 17)), -2147483647 - 1);
}

TEST_F(DisplayCommandsTest, DecibelDivisionTakesTheNearestEntry)
{
    // (parameter, code)
    const std::vector<std::pair<const char*, uint32_t>> cases = {
        {"0.3", 200}, {"0.4", 500}, {"100", 7500}, {"0.01", 200}, {"6.3DB", 7500}, {"2", 2000},
    };
    // Codes are thousandths of a dB. 0.3 lies 100 from 200 and 200 from 500, so it takes 200,
    // while 0.4 takes 500. Values beyond either end take the end entry.
    for (const auto& [parameter, code] : cases) {
        EXPECT_EQ(rig.ErrorOf(std::string("DISP:DIV:DEC ") + parameter), 0) << parameter;
        EXPECT_EQ(rig.Value(kAreaDisplay, 19), code) << parameter;
    }
    EXPECT_EQ(rig.Exchange("DISP:DIV:DEC 100;DEC?"), ":DISP:DIV:DEC 7.5\n");
    // 300 is not an entry of the division list, so the query has no value to answer with and ends
    // in 399.
    rig.Value(kAreaDisplay, 19) = 300;
    EXPECT_EQ(rig.ErrorOf("DISP:DIV:DEC?"), 399);
}

TEST_F(DisplayCommandsTest, GenericLeavesAndRefusedForms)
{
    EXPECT_EQ(rig.Exchange("DISP:COL BLACKWHITE;COL?"), ":DISP:COL BLACKWHITE\n");
    EXPECT_EQ(rig.Value(kAreaDisplay, 32), 3u);
    EXPECT_EQ(rig.Exchange("DISP:DIG:DIST DIGIT5;DIST?"), ":DISP:DIG:DIST DIGIT5\n");
    // The leading colon starts again from the root; without it a header continues at the level of
    // the previous one, as COL? does above.
    EXPECT_EQ(rig.Exchange("DISP:CURS:TYPE LINE;:DISP:WAVE:EXPA ON;:DISP:WAVE:EXPA?"), ":DISP:WAVE:EXPA 1\n");
    EXPECT_EQ(rig.Value(kAreaDisplay, 9), 1u);
    EXPECT_EQ(rig.ErrorOf("DISP:INIT:SCAL?"), 113);
    EXPECT_EQ(rig.ErrorOf("DISP:INIT:SCAL 1"), 108);
    // Drops the earlier requests, so that the single set counted below comes from this command.
    rig.gate.requests.clear();
    EXPECT_EQ(rig.ErrorOf("DISP:INIT:SCAL"), 0);
    ASSERT_EQ(rig.Sets().size(), 1u);
    EXPECT_EQ(std::get<0>(rig.Sets()[0]), kAreaDisplay);
    EXPECT_EQ(std::get<1>(rig.Sets()[0]), 2u);
}

TEST_F(DisplayCommandsTest, QueriesBringTheOtdrFunctionToTheFront)
{
    // Starts in another function, so the query itself has to switch to 1 before it answers.
    rig.Value(kAreaMenu, 21) = 5;
    rig.Value(kAreaDisplay, 24) = 1;
    EXPECT_EQ(rig.Exchange("DISP:ALIN?"), ":DISP:ALIN 1\n");
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 1u);

    rig.Value(kAreaMenu, 21) = 3;
    GetInstrumentStatus().SetBit(12);
    // The refusal comes after the switch: the query fails with 221, yet the function is already 1.
    // That is why the same query succeeds on the second try with the bit still set.
    EXPECT_EQ(rig.ErrorOf("DISP:ALIN?"), 221);
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 1u);
    // In the OTDR function a print does not refuse it.
    EXPECT_EQ(rig.ErrorOf("DISP:ALIN?"), 0);
}

} // namespace
