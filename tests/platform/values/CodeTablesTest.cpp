/*
 * Pins the conversions between instrument codes and physical values, along with small arithmetic
 * helpers, language and unit lookups and the loop ranges of a trace selection. Most conversions
 * take and return one 32-bit integer, so they share a table-driven check that runs argument and
 * result pairs through the function. The rows mix valid values with near misses, because the
 * result for an unknown input differs from function to function, 0 in some and -1 in others, and
 * callers depend on which it is.
 */
#include "platform/values/CodeTables.h"
#include "platform/values/TraceSelection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace lumidoc::values {
namespace {

struct Row {
    int32_t argument;
    int32_t result;
};

// Works for any function that maps one int32_t to another. A failing row prints the function's
// name and argument, since the reported source line is the same for every table.
void ExpectRows(const char* name, const std::function<int32_t(int32_t)>& convert, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        EXPECT_EQ(convert(row.argument), row.result) << name << "(" << row.argument << ")";
    }
}

TEST(CodeTablesTest, WavelengthsResolutionsAndRanges)
{
    // Indexes run from 1 to 9 and do not follow the order of the wavelengths: 1383 and 1240 come
    // after 1650.
    ExpectRows("WavelengthIndexToNm", WavelengthIndexToNm,
               {{1, 850}, {2, 1300}, {3, 1310}, {4, 1490}, {5, 1550}, {6, 1625}, {7, 1650}, {8, 1383}, {9, 1240},
                {0, -1}, {10, -1}});
    // Unknown wavelengths give 0, which cannot be mistaken for an index because the indexes start
    // at 1.
    ExpectRows("WavelengthToIndex", WavelengthToIndex, {{1625, 6}, {1383, 8}, {850, 1}, {1551, 0}, {0, 0}});
    // Agrees with the index only up to 7: 1383 is index 8 above but has no code here and gives 0,
    // so the two functions are not interchangeable.
    ExpectRows("NanometresToWavelengthCode", NanometresToWavelengthCode,
               {{850, 1}, {1300, 2}, {1310, 3}, {1490, 4}, {1550, 5}, {1625, 6}, {1650, 7}, {1383, 0}, {1240, 0},
                {1551, 0}, {-1, 0}});
    // In these rows the code is a fifth of the spacing, such as 250 / 5 = 50. A spacing outside
    // the table gives 0, while the reverse conversion answers an unknown code with -1.
    ExpectRows("SpacingToResolution", SpacingToResolution,
               {{10, 2}, {25, 5}, {250, 50}, {16000, 3200}, {11, 0}, {0, 0}});
    ExpectRows("ResolutionToSpacing", ResolutionToSpacing, {{2, 10}, {3200, 16000}, {16384, -1}, {3, -1}});
    // In these rows one step of the code stands for 50000 distance units, so 300 gives 15000000.
    // The codes have gaps: 3 is refused although 2 and 5 are codes.
    ExpectRows("DistanceRangeCodeToDistance", DistanceRangeCodeToDistance,
               {{300, 15000000}, {2, 100000}, {5120, 256000000}, {3, -1}, {0, -1}});
    // Only exact distances match. 150000 would be code 3, which does not exist, and 15000001 is
    // not rounded down to 300.
    ExpectRows("DistanceToDistanceRangeCode", DistanceToDistanceRangeCode,
               {{15000000, 300}, {100000, 2}, {256000000, 5120}, {150000, 0}, {15000001, 0}, {0, 0}});
    // Gives the next smaller code. Below the smallest, 2, there is none and the result is 0, but
    // the argument 0 itself gives 2.
    ExpectRows("DistanceRangeCodeBelow", DistanceRangeCodeBelow,
               {{2, 0}, {5, 2}, {300, 200}, {5120, 4000}, {3, 2}, {0, 2}});
}

TEST(CodeTablesTest, PulseWidths)
{
    ExpectRows("CheckPulseWidth", CheckPulseWidth, {{3, 3}, {4000, 4000}, {20000, 20000}, {4, 0}, {0, 0}});
    ExpectRows("CheckPulseWidthOrFail", CheckPulseWidthOrFail, {{3, 3}, {4000, 4000}, {4, -1}});
    // 4000 passes CheckPulseWidth but is no part of the stepping order: 2000 goes straight to
    // 5000, and stepping from 4000 gives 0 in both directions.
    ExpectRows("NextLongerPulseWidth", NextLongerPulseWidth,
               {{3, 10}, {2000, 5000}, {5000, 10000}, {20000, 0}, {4000, 0}, {7, 0}});
    ExpectRows("NextShorterPulseWidth", NextShorterPulseWidth,
               {{10, 3}, {5000, 2000}, {20000, 10000}, {3, 0}, {4000, 0}, {7, 0}});
    struct Case {
        int32_t pulseWidth, flag, level, length;
    };
    // The flag matters only for some widths: at 50 it changes the length alone, at 100 and 1000
    // both values. 4000 gets the same 20 and 2000 as 7, although it is an accepted width.
    const Case cases[] = {
        {100, 0, 20, 34900},  {100, 1, 35, 114600},  {1000, 0, 20, 34900}, {1000, 1, 35, 114600},
        {50, 0, 35, 2000},    {50, 1, 35, 34900},    {3, 0, 35, 2000},     {2000, 0, 35, 114600},
        {5000, 1, 35, 114600}, {10000, 0, 20, 2000000}, {20000, 1, 20, 2000000}, {4000, 0, 20, 2000},
        {7, 1, 20, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupPulseWidthLevel(c.pulseWidth, c.flag), c.level) << c.pulseWidth << "/" << c.flag;
        EXPECT_EQ(LookupPulseWidthLength(c.pulseWidth, c.flag), c.length) << c.pulseWidth << "/" << c.flag;
    }
}

TEST(CodeTablesTest, AttenuationAveragingAndTimes)
{
    // Step 0 is encoded as 10, which leaves 0 free to mean that the step is unknown.
    ExpectRows("EncodeAttenuationStep", EncodeAttenuationStep,
               {{0, 10}, {2500, 2500}, {35000, 35000}, {37500, 0}, {1000, 0}, {2501, 0}, {-2500, 0}});
    // Only the low 16 bits count: 65536 + 5000 decodes like 5000. Failure is -1 here because 0 is
    // a valid decoded step.
    ExpectRows("DecodeAttenuationStep", DecodeAttenuationStep,
               {{10, 0}, {35000, 35000}, {2500, 2500}, {65536 + 10, 0}, {65536 + 5000, 5000}, {0, -1}, {1000, -1}});
    // From code 2 on the count is 2 to the power of code + 4: code 2 gives 64, code 16 gives
    // 1048576 and code 26 gives 1 << 30, the last one accepted.
    ExpectRows("AveragingCodeToCount", AveragingCodeToCount,
               {{0, 0}, {1, 1}, {2, 64}, {3, 128}, {16, 1048576}, {26, 1 << 30}, {27, 0}, {-1, 0}});
    // Rounds down to the nearest power of two, so 100 gives the code for 64. It does not fully
    // reverse the table above: a count of 1 gives 0, not 1, and anything above 1 << 20 gives 0.
    ExpectRows("AveragingCountToCode", AveragingCountToCode,
               {{100, 2}, {1, 0}, {63, 0}, {64, 2}, {127, 2}, {128, 3}, {(1 << 20) - 1, 15}, {1 << 20, 16},
                {(1 << 20) + 1, 0}});
    ExpectRows("TimeCodeToSeconds", TimeCodeToSeconds, {{0, 0}, {3, 5}, {8, 180}, {12, 1800}, {13, 0}, {-1, 0}});
    ExpectRows("LookupStepValue", LookupStepValue, {{4, 6000}, {128, 21000}, {5, 3000}});
    ExpectRows("EncodeScaleValue", EncodeScaleValue, {{5000, 2}, {50000, 1}, {500, 0}});
    ExpectRows("DecodeScaleCode", DecodeScaleCode, {{1, 50000}, {2, 5000}, {3, 256000}});
    // The bias of 30000 is added for storage and subtracted on reading, so a stored 0 means
    // -30000.
    ExpectRows("RemoveValueBias", RemoveValueBias, {{30000, 0}, {0, -30000}});
    ExpectRows("ApplyValueBias", ApplyValueBias, {{0, 30000}});
    // Keeps the low 16 bits, 0x8000, which is -32768 as a signed value.
    EXPECT_EQ(TruncateToShort(0x18000), static_cast<int16_t>(-32768));
    EXPECT_EQ(TruncateToUshort(-1), 0xFFFF);
}

TEST(CodeTablesTest, DivisionsByZeroGiveZero)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_DOUBLE_EQ(DivideAsReal(7, 2), 3.5);
    EXPECT_EQ(DivideInt(7, 2), 3);
    // Division cuts toward zero, so -3.5 becomes -3 and not -4.
    EXPECT_EQ(DivideInt(-7, 2), -3);
    EXPECT_EQ(DivideAsReal(7, 0), 0);
    EXPECT_EQ(DivideInt(7, 0), 0);
    // The true quotient, 2147483648, does not fit in 32 bits. Plain C++ division is undefined
    // here, so the function needs a case of its own for it.
    EXPECT_EQ(DivideInt(kMin, -1), kMin);
}

TEST(CodeTablesTest, LanguagesAndUnits)
{
    struct Case {
        uint16_t code;
        const char* text;
    };
    const Case known[] = {{0, "JA"}, {1, "EN"}, {7, "KO"}, {8, "CH"}, {11, "TA"}, {19, "UK"}, {23, "RO"}};
    for (const Case& c : known) {
        // Two letters and the terminator fill the buffer exactly.
        char buffer[3] = {};
        EXPECT_TRUE(GetLanguageAbbreviation(c.code, buffer, sizeof(buffer))) << c.code;
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(LanguageAbbreviationToCode(c.text), c.code);
    }
    // Gaps in the numbering and a code past the last one return false and must leave the caller's
    // buffer as it was.
    for (uint16_t code : {uint16_t{6}, uint16_t{9}, uint16_t{24}}) {
        char buffer[3] = "zz";
        EXPECT_FALSE(GetLanguageAbbreviation(code, buffer, sizeof(buffer))) << code;
        EXPECT_STREQ(buffer, "zz");
    }
    char small[2] = "z";
    // Code 1 is valid, but two bytes cannot hold "EN" with its terminator, so the call fails and
    // does not cut the text.
    EXPECT_FALSE(GetLanguageAbbreviation(1, small, sizeof(small)));
    EXPECT_EQ(LanguageAbbreviationToCode("en"), -1);
    EXPECT_EQ(LanguageAbbreviationToCode("ENG"), -1);
    EXPECT_EQ(LanguageAbbreviationToCode(nullptr), -1);

    // Stops the test before the result is dereferenced in the lines that follow.
    ASSERT_NE(FindDistanceUnit(1), nullptr);
    EXPECT_STREQ(FindDistanceUnit(1)->text, "mi");
    EXPECT_DOUBLE_EQ(FindDistanceUnit(1)->factorPerKm, 0.621371192);
    // The unit text carries its own leading space where it wants one; "mi" has none.
    EXPECT_STREQ(FindDistanceUnit(3)->text, " m");
    EXPECT_DOUBLE_EQ(FindDistanceUnit(5)->factorPerKm, 3280.839895);
    EXPECT_EQ(FindDistanceUnit(6), nullptr);
    EXPECT_EQ(FindDistanceUnit(-1), nullptr);
}

TEST(TraceSelectionTest, LoopRanges)
{
    // A first argument of 0 yields the whole item range, 1 to 8, and the 2 passed second does not
    // show up in firstSub.
    const TraceSelection all = MakeTraceSelection(0, 2, 1, 8, 3, 4, 4);
    EXPECT_EQ(all.firstItem, 1);
    EXPECT_EQ(all.itemCount, 8);
    EXPECT_EQ(all.firstSub, 0);
    EXPECT_EQ(all.subCount, 4);
    EXPECT_EQ(all.firstMode, 0);
    EXPECT_EQ(all.modeCount, 4);

    // With 5 as the first argument each loop shrinks to a single pass, now starting at the 5, 2
    // and 1 that were passed.
    const TraceSelection one = MakeTraceSelection(5, 2, 1, 8, 3, 1, 4);
    EXPECT_EQ(one.firstItem, 5);
    EXPECT_EQ(one.itemCount, 1);
    EXPECT_EQ(one.firstSub, 2);
    EXPECT_EQ(one.subCount, 1);
    EXPECT_EQ(one.firstMode, 1);
    EXPECT_EQ(one.modeCount, 1);

    // The extended form has a third loop. The 6 appears as firstThird only in the single case
    // below; here that loop starts at 0 and runs twice.
    const TraceSelectionEx wide = MakeTraceSelectionEx(0, 2, 1, 8, 3, 6, 4, 4);
    EXPECT_EQ(wide.subCount, 4);
    EXPECT_EQ(wide.firstThird, 0);
    EXPECT_EQ(wide.thirdCount, 2);
    EXPECT_EQ(wide.modeCount, 4);
    const TraceSelectionEx single = MakeTraceSelectionEx(5, 2, 1, 8, 3, 6, 2, 4);
    EXPECT_EQ(single.firstThird, 6);
    EXPECT_EQ(single.thirdCount, 1);
    EXPECT_EQ(single.firstMode, 2);
    EXPECT_EQ(single.modeCount, 1);
}

} // namespace
} // namespace lumidoc::values
