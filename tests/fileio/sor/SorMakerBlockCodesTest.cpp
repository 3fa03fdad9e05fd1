// The text tables of the special block's sub-blocks, both ways.

#include "fileio/sor/SorMakerBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Misc = CSorQuentaraSpecialMiscParametersBlock;
using Analysis = CSorQuentaraSpecialAnalysisParametersBlock;
using Acq = CSorQuentaraSpecialAcquisitionParametersBlock;

// One row for each pair of conversion functions. The members are plain function pointers, so the
// functions named in Tables must be static. Texts are listed in index order without gaps, because
// a text's index is worked out from its position in the row.
struct CodeTable {
    const char* name;
    int32_t (*toIndex)(const char*);
    const char* (*toText)(int32_t);
    std::vector<std::string> texts; // index i's text, from firstIndex on
    int32_t firstIndex;
    int32_t otherIndex;            // of an unlisted text
    const char* otherText;         // of an unlisted index
};

// Both ends are included: 6 and 20 give fifteen texts. A start above the end gives an empty list.
std::vector<std::string> Numbers(int from, int to)
{
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n) {
        texts.push_back(std::to_string(n));
    }
    return texts;
}

std::vector<CodeTable> Tables()
{
    // With the two words in front, "6" has index 2, "12" has index 8 and "20" has index 16. The
    // index is therefore not the number in the text.
    std::vector<std::string> countCodes = {"Unknown", "Auto"};
    for (const std::string& n : Numbers(6, 20)) {
        countCodes.push_back(n);
    }
    return {
        {"InstrumentVariant", Misc::InstrumentVariantToIndex, Misc::IndexToInstrumentVariant,
         {"Unknown", "Standard", "WorldWide"}, 0, 0, "Unknown"},
        {"FiberTypeText", Misc::FiberTypeTextToIndex, Misc::IndexToFiberTypeText, {"Unknown", "SM", "GI"}, 0, 0,
         "Unknown"},
        {"LabelFormat", Misc::LabelFormatToIndex, Misc::IndexToLabelFormat,
         {"No", "Comment", "Comment+No", "No+Comment", "Comment+WL+No", "No+Comment+WL", "WL+Comment+No", "WL+No",
          "No+WL"},
         0, 2, "Comment+No"},
        {"LabelSuffixRange", Misc::LabelSuffixRangeToIndex, Misc::IndexToLabelSuffixRange,
         {"a-b", "a-c", "a-d", "a-e", "a-f", "a-g", "a-h"}, 1, 0, "a-b"},
        {"Approximation", Analysis::ApproximationToIndex, Analysis::IndexToApproximation, {"TPA", "LSA"}, 0, 1, "LSA"},
        {"MeasurementMode", Acq::MeasurementModeToIndex, Acq::IndexToMeasurementMode,
         {"Unknown", "Average", "RealTime"}, 0, 0, "Unknown"},
        {"SpeedMode", Acq::SpeedModeToIndex, Acq::IndexToSpeedMode, {"Unknown", "HighSpeed", "Normal"}, 0, 0,
         "Unknown"},
        {"SettingMode", Acq::SettingModeToIndex, Acq::IndexToSettingMode, {"Normal", "Auto", "Max"}, 0, 0, "Normal"},
        {"AverageUnit", Acq::AverageUnitToIndex, Acq::IndexToAverageUnit, {"Unknown", "Index", "Time"}, 0, 0,
         "Unknown"},
        {"AverageCountCode", Acq::AverageCountCodeToIndex, Acq::IndexToAverageCountCode, countCodes, 0, 0, "Unknown"},
        {"AverageTimeCode", Acq::AverageTimeCodeToIndex, Acq::IndexToAverageTimeCode,
         {"Unknown", "Auto", "2sec", "5sec", "10sec", "20sec", "30sec", "1min", "3min", "5min", "10min", "20min",
          "30min"},
         0, 0, "Unknown"},
    };
}

TEST(SorSpecialCodesTest, EveryTableConvertsBothWays)
{
    for (const CodeTable& table : Tables()) {
        SCOPED_TRACE(table.name);
        for (size_t i = 0; i < table.texts.size(); ++i) {
            // In the suffix range table, which starts at 1, "a-d" is at position 2 and so has
            // index 3.
            const int32_t index = table.firstIndex + static_cast<int32_t>(i);
            EXPECT_EQ(table.toIndex(table.texts[i].c_str()), index) << table.texts[i];
            EXPECT_EQ(table.toText(index), table.texts[i]) << index;
        }
        // The fallbacks differ from table to table. An unlisted label format gives 2, the index of
        // "Comment+No", while an unlisted suffix range gives 0, which lies below that table's
        // first index.
        EXPECT_EQ(table.toIndex("none of them"), table.otherIndex);
        EXPECT_EQ(table.toIndex(""), table.otherIndex);
        // Tries the first index after the table, such as 9 for the label formats or 8 for the
        // suffix ranges, so adding a text to the converters without adding it here makes this
        // check fail.
        EXPECT_STREQ(table.toText(table.firstIndex + static_cast<int32_t>(table.texts.size())), table.otherText);
        EXPECT_STREQ(table.toText(-1), table.otherText);
    }
}

TEST(SorSpecialCodesTest, LabelFormatsSevenAndEightSurviveASave)
{
    // Writing a label format and reading it back must give the same index.
    for (int32_t index = 0; index <= 8; ++index) {
        // Going from index to text and back catches two formats that share a text, or a text that
        // one direction lacks and turns into the fallback 2.
        EXPECT_EQ(Misc::LabelFormatToIndex(Misc::IndexToLabelFormat(index)), index) << index;
    }
    EXPECT_STREQ(Misc::IndexToLabelFormat(7), "WL+No");
    EXPECT_STREQ(Misc::IndexToLabelFormat(8), "No+WL");
}

TEST(SorSpecialCodesTest, ApproximationTextsOtherThanTpaMeanLeastSquares)
{
    EXPECT_EQ(Analysis::ApproximationToIndex("TPA"), 0);
    // The comparison is case-sensitive, and a null pointer is accepted and gives the same index as
    // an unlisted text.
    EXPECT_EQ(Analysis::ApproximationToIndex("tpa"), 1);
    EXPECT_EQ(Analysis::ApproximationToIndex(nullptr), 1);
}

} // namespace
