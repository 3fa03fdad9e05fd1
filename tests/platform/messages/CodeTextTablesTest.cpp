/*
 * Checks the tables that turn a 16-bit setting code into a text id, and that those ids have
 * English texts. Lookups go from code to id through the tables, then from id to text through the
 * shared message registry, which the fixture points at the English screen texts. One test walks
 * every listed table for its general form; another recomputes the decibel texts from their codes.
 */
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <span>
#include <string>

namespace lumidoc::messages {
namespace {

// The span keeps the array's length with the closing record included. The lookup receives only a
// pointer, so it depends on that record to find the end.
struct NamedTable {
    const char* name;
    std::span<const CodeTextRecord> rows;
};

// Uses the table's identifier as its name too, so that a failure in the loops tells which table is
// wrong.
#define LUMIDOC_CODE_TEXT_TABLE(table) NamedTable{#table, table}
const NamedTable kCodeTextTables[] = {
    LUMIDOC_CODE_TEXT_TABLE(AverageIndexTexts),     LUMIDOC_CODE_TEXT_TABLE(AverageTimeTexts),
    LUMIDOC_CODE_TEXT_TABLE(AverageModeTexts),      LUMIDOC_CODE_TEXT_TABLE(AverageModeShortTexts),
    LUMIDOC_CODE_TEXT_TABLE(AutoManualTexts),       LUMIDOC_CODE_TEXT_TABLE(DecibelDivisionTexts),
    LUMIDOC_CODE_TEXT_TABLE(MarkerTechniqueTexts),  LUMIDOC_CODE_TEXT_TABLE(CoarseFineTexts),
    LUMIDOC_CODE_TEXT_TABLE(PowerUnitTexts),        LUMIDOC_CODE_TEXT_TABLE(FibreWavelengthTexts),
    LUMIDOC_CODE_TEXT_TABLE(ModulationTexts),       LUMIDOC_CODE_TEXT_TABLE(EventFixTexts),
    LUMIDOC_CODE_TEXT_TABLE(WavelengthTexts),       LUMIDOC_CODE_TEXT_TABLE(StorageMediumTexts),
    LUMIDOC_CODE_TEXT_TABLE(CoreRangeTexts),        LUMIDOC_CODE_TEXT_TABLE(DistanceRangeTexts),
    LUMIDOC_CODE_TEXT_TABLE(PulseWidthTexts),       LUMIDOC_CODE_TEXT_TABLE(AttenuationTexts),
    LUMIDOC_CODE_TEXT_TABLE(SamplingIntervalTexts), LUMIDOC_CODE_TEXT_TABLE(LabelLetterTexts),
    LUMIDOC_CODE_TEXT_TABLE(UnitTypeTexts),         LUMIDOC_CODE_TEXT_TABLE(TraceItemTexts),
    LUMIDOC_CODE_TEXT_TABLE(FileTypeTexts),
};
#undef LUMIDOC_CODE_TEXT_TABLE

class CodeTextTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetMessageTextRegistry().SetRange(0, kScreenTextFirstId, kScreenTextCount, GetScreenTextTable(1));
    }
    // A count of 0 empties the slot, so the shared registry no longer refers to these texts.
    void TearDown() override { GetMessageTextRegistry().SetRange(0, 0, 0, nullptr); }

    // Mode 1 asks for the stored text without code page conversion. In this mode an unknown id
    // leaves the buffer alone, so the zeroed buffer comes back as an empty string and marks a
    // missing text.
    static std::string Text(int32_t id)
    {
        char text[kMessageTextSize] = {};
        GetMessageText(id, text, 1);
        return text;
    }
};

TEST_F(CodeTextTablesTest, LookupsByCode)
{
    struct Case {
        const CodeTextRecord* table;
        uint16_t code;
        int32_t textId;
    };
    // A code without a row gives 0, as 7750 does just past the last decibel step of 7500. Code 0
    // can be a real row, as in CoreRangeTexts, so the end of a table is told by the text id and
    // not by the code. Code 32768 would turn negative if it were compared as a signed 16-bit
    // value.
    const Case cases[] = {
        {WavelengthTexts, 5, 2188},         {WavelengthTexts, 0, 0},
        {SamplingIntervalTexts, 32768, 2857}, // the code compares as unsigned
        {SamplingIntervalTexts, 16384, 2752}, {DecibelDivisionTexts, 200, 2341},
        {DecibelDivisionTexts, 1000, 2361},   {DecibelDivisionTexts, 5250, 2382},
        {DecibelDivisionTexts, 7500, 2391},   {DecibelDivisionTexts, 7750, 0},
        {AttenuationTexts, 10, 2315},         {AttenuationTexts, 0, 0},
        {DistanceRangeTexts, 5120, 2218},     {CoreRangeTexts, 0, 2075},
        {UnitTypeTexts, 12, 2473},            {LabelLetterTexts, 2, 2546},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTextIdByCode(c.table, c.code), c.textId) << c.code;
    }
    EXPECT_EQ(FindFileTypeTextId(7), 0);
    EXPECT_EQ(FindFileTypeTextId(16), 2533);
    EXPECT_EQ(Text(FindTextIdByCode(FibreWavelengthTexts, 3)), "SM 1310nm");
}

// Each table: rows with a text id, then one closing record; codes unique;
// every text present in the English screen texts.
TEST_F(CodeTextTablesTest, EveryTableEndsWithIdZeroAfterUniqueCodesWithTexts)
{
    for (const NamedTable& table : kCodeTextTables) {
        ASSERT_GE(table.rows.size(), 2u) << table.name;
        EXPECT_EQ(table.rows.back().textId, 0) << table.name;
        std::set<uint16_t> codes;
        // Leaves out the closing record, whose text id is 0 and whose code need not be unique.
        for (const CodeTextRecord& row : table.rows.first(table.rows.size() - 1)) {
            EXPECT_NE(row.textId, 0) << table.name;
            EXPECT_TRUE(codes.insert(row.code).second) << table.name << " code " << row.code;
            EXPECT_NE(Text(row.textId), "") << table.name << " id " << row.textId;
        }
    }
}

// 51 steps of thousandths of a dB, each text the value with as few decimals
// as it needs, right-aligned in four characters.
TEST_F(CodeTextTablesTest, DecibelDivisionTextsFollowTheirCodes)
{
    // The 51 steps plus the closing record.
    ASSERT_EQ(std::size(DecibelDivisionTexts), 52u);
    // The ids run without gaps, from 2341 for the first step to 2341 + 50 = 2391 for 7500.
    int32_t expectedId = 2341;
    uint16_t previous = 0;
    for (const CodeTextRecord& row : std::span(DecibelDivisionTexts).first(51)) {
        EXPECT_EQ(row.textId, expectedId++);
        EXPECT_GT(row.code, previous);
        previous = row.code;
        std::string value = std::to_string(row.code / 1000);
        // Adding 1000 keeps leading zeros of the fraction. Code 5250 gives 250, then "1250", "250"
        // and, without trailing zeros, "25", so the value becomes "5.25". A remainder of 50 would
        // give "05" and not "5".
        if (const int32_t thousandths = row.code % 1000; thousandths != 0) {
            std::string decimals = std::to_string(1000 + thousandths).substr(1);
            decimals.erase(decimals.find_last_not_of('0') + 1);
            value += "." + decimals;
        }
        // The value may have at most four characters, because the subtraction is unsigned. "0.23"
        // gets no padding and "7.5" gets one space.
        EXPECT_EQ(Text(row.textId), std::string(4 - value.size(), ' ') + value + "dB/div") << row.code;
    }
    EXPECT_EQ(previous, 7500);
    EXPECT_EQ(Text(2342), "0.23dB/div");
    EXPECT_EQ(Text(2391), " 7.5dB/div");
}

} // namespace
} // namespace lumidoc::messages
