/*
 * Checks the text shown for battery data, both as a list of registers and as a few summary lines.
 * Register row n is read from function 34 + n of the misc area, and the summary lines print some
 * of the same registers in their own layout. Function 72 of that area comes first: without it a
 * value shrinks to a bare colon. The formatters write into a buffer of kCallbackTextBytes and
 * return the text length, which the helpers compare with the text itself.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/BatteryInfoCallbacks.h"

#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

class BatteryInfoCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        // Marks battery data as present, so that the tests reach the formats. The test for missing
        // data takes this back.
        store.Set(kAreaMisc, 72, 1);
    }
    static std::string Summary(BatterySummaryLine line)
    {
        // The buffer is filled with x, so an empty text has to be written by the formatter and
        // cannot come from a zeroed buffer.
        std::vector<char> buffer(kCallbackTextBytes, 'x');
        const int32_t length = FormatBatterySummaryValue(line, buffer.data());
        EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
        return buffer.data();
    }
    static std::string Register(int32_t row)
    {
        std::vector<char> buffer(kCallbackTextBytes, 'x');
        const int32_t length = FormatBatteryRegisterValue(row, buffer.data());
        EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
        return buffer.data();
    }
    static std::string Name(int32_t row)
    {
        std::vector<char> buffer(kCallbackTextBytes, 'x');
        FormatBatteryRegisterName(row, buffer.data());
        return buffer.data();
    }
};

TEST_F(BatteryInfoCallbacksTest, MissingBatteryDataShowsTheColonAlone)
{
    // Data can be missing in two ways: the flag reads 0, or it holds 1 but the read is refused.
    // Both have to look the same.
    for (const bool refused : {false, true}) {
        store.Set(kAreaMisc, 72, 0);
        if (refused) {
            store.Set(kAreaMisc, 72, 1);
            store.Refuse(kAreaMisc, 72);
        }
        for (int32_t row = 0; row < kBatteryRegisterRows; ++row) {
            EXPECT_EQ(Register(row), ":") << row;
        }
        EXPECT_EQ(Summary(BatterySummaryLine::Temperature), ":");
        // The current line stays empty without service information.
        EXPECT_EQ(Summary(BatterySummaryLine::Current), "");
        store.Set(kAreaSystem, 0, 1);
        EXPECT_EQ(Summary(BatterySummaryLine::Current), ":");
        // Service information is switched off again because the second pass expects the current
        // line to be empty at first.
        store.Set(kAreaSystem, 0, 0);
    }
}

TEST_F(BatteryInfoCallbacksTest, RegistersPrintWithTheirRowFormats)
{
    struct Case {
        int32_t row;
        int32_t value;
        const char* text;
    };
    // Row 8 holds tenths of a kelvin, so 2980 is 298.0 K or 24.9 C. Row 27 packs a date with the
    // day in the low five bits, the month in the next four and the years since 1980 above: 5 + 32
    // * 6 + 512 * 45 gives 2025/06/05, and 0 gives month and day 00. Row 10 prints the size of the
    // current and turns its sign into a word, where zero counts as charging.
    const Case cases[] = {
        {0, 0x1A, ": 0x001a"},
        {1, -3, ":     -3[mAh]"},
        {9, 12600, ":  12600[mV]"},
        {9, -1, ":  4294967295[mV]"}, // an unanswered register prints as its format prints -1
        {8, 2980, ":   24.9[C]"},
        {10, -250, ": 250[mA] Discharge"},
        {11, 0, ":   0[mA] Charge"},
        {17, 0xFFFF, ":  *******"},
        {18, 61, ":  1h01m"},
        {27, 0, ": 1980/00/00"},
        {27, 5 + 32 * 6 + 512 * 45, ": 2025/06/05"},
        {13, 87, ":     87[%]"},
    };
    for (const Case& c : cases) {
        store.Set(kAreaMisc, 34 + c.row, c.value);
        EXPECT_EQ(Register(c.row), c.text) << c.row;
    }
    // A refused register read prints 0.
    store.Refuse(kAreaMisc, 37);
    // Row 3 is function 37. A refused register prints as 0 in its own format, unlike a refused
    // flag, which leaves the colon alone.
    EXPECT_EQ(Register(3), ": 0x0000");
}

TEST_F(BatteryInfoCallbacksTest, SummaryLinesUseTheirOwnFormats)
{
    store.Set(kAreaMisc, 49, -5);
    store.Set(kAreaMisc, 42, 2980);
    store.Set(kAreaMisc, 43, 12600);
    store.Set(kAreaMisc, 52, 0xFFFF);
    store.Set(kAreaMisc, 47, 80);
    store.Set(kAreaMisc, 44, -250);
    EXPECT_EQ(Summary(BatterySummaryLine::RemainingCapacity), ":     -5[mAh]");
    EXPECT_EQ(Summary(BatterySummaryLine::Temperature), ":   24.9[ C ]");
    // The summary shows volts where the register row shows millivolts: 12600 becomes 12.6.
    EXPECT_EQ(Summary(BatterySummaryLine::Voltage), ":   12.6[ V ]");
    EXPECT_EQ(Summary(BatterySummaryLine::RemainingTime), ":  *******");
    EXPECT_EQ(Summary(BatterySummaryLine::RemainingPercent), ":     80[ % ]");
    EXPECT_EQ(Summary(BatterySummaryLine::Current), "");
    // This is a second switch that reveals the current line. The test for missing data uses
    // function 0 of the same area.
    store.Set(kAreaSystem, 34, 1);
    EXPECT_EQ(Summary(BatterySummaryLine::Current), ":    250[mA ] Discharge");
    store.Set(kAreaMisc, 44, 0);
    EXPECT_EQ(Summary(BatterySummaryLine::Current), ":      0[mA ] Charge");
    // The bound callbacks are the same lines.
    char buffer[kCallbackTextBytes];
    GetBatterySummaryValue<BatterySummaryLine::Voltage>(buffer);
    EXPECT_STREQ(buffer, ":   12.6[ V ]");
}

TEST_F(BatteryInfoCallbacksTest, AuthenticateTextBreaksTheLineWhenLong)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    // Fifteen characters stay on the first line. Sixteen move to a new line with an indent of
    // four, and twenty-two fill the new line without an indent.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNO", "    : ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", "    : \n    ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNOPQRSTUV", "    : \nABCDEFGHIJKLMNOPQRSTUV"},
    };
    for (const Case& c : cases) {
        store.SetText(kAreaMisc, 67, c.text);
        EXPECT_EQ(Register(33), c.shown);
    }
    store.SetText(kAreaMisc, 63, "Maker");
    EXPECT_EQ(Register(29), ": Maker");
    store.Refuse(kAreaMisc, 63);
    // A refused text leaves the colon and its blank, not a zero as for a number.
    EXPECT_EQ(Register(29), ": ");
}

TEST_F(BatteryInfoCallbacksTest, NamesAreTheRegisterNames)
{
    EXPECT_EQ(Name(0), "ManufacturerAccess");
    EXPECT_EQ(Name(21), "chargingVoltage");
    EXPECT_EQ(Name(37), "CellVoltage1");
    // Row 37 is the last with a name, and the row after it gives an empty text.
    EXPECT_EQ(Name(38), "");
    char buffer[kCallbackTextBytes];
    EXPECT_EQ(GetBatteryRegisterName<33>(buffer), 12);
    EXPECT_STREQ(buffer, "Authenticate");
}

} // namespace
