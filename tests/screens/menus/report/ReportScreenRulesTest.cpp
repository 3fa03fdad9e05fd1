/*
 * Calls the report and print rule functions directly, with no dialog open, after setting the
 * values they read. The rules are asked again after each change, because their answers follow the
 * current settings. The first test also relies on its scope starting without function 78 set. The
 * last test compares the log of sent settings instead, including its order.
 */
#include "screens/menus/report/ReportScreenRules.h"

#include "params/GramAreaId.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::test;

// Indexed by event column, so a loop can ask the rule that belongs to the same column number it
// has just set.
int32_t (*const kReportColumnRules[kReportEventColumns])() = {
    IsEventColumnEnabled0, IsEventColumnEnabled1, IsEventColumnEnabled2, IsEventColumnEnabled3, IsEventColumnEnabled4,
    IsEventColumnEnabled5, IsEventColumnEnabled6, IsEventColumnEnabled7, IsEventColumnEnabled8,
};

TEST(ReportScreenRulesTest, OneTraceDisablesColumnsAndSortLines)
{
    const ScreenGramScope grams;
    // Sort value 2 alone does not enable the ID position: function 78 must be 1 as well, and it
    // has not been set yet.
    SetScreenGram(kAreaFile, 79, 2);
    for (int32_t column = 0; column < kReportEventColumns; ++column) {
        EXPECT_EQ(kReportColumnRules[column](), 0) << column;
    }
    EXPECT_EQ(IsTwoTraceFormat(), 0);
    EXPECT_EQ(IsIdPositionEnabled(), 0);
    SetScreenGram(kAreaFile, 78, 1);
    EXPECT_EQ(IsTwoTraceFormat(), 1);
    EXPECT_EQ(IsIdPositionEnabled(), 1);
    SetScreenGram(kAreaFile, 79, 1);
    EXPECT_EQ(IsIdPositionEnabled(), 0);
    for (int32_t column = 0; column < kReportEventColumns; ++column) {
        EXPECT_EQ(kReportColumnRules[column](), 1) << column;
    }
}

TEST(ReportScreenRulesTest, FiveColumnsOnDisableTheOthers)
{
    const ScreenGramScope grams;
    SetScreenGram(kAreaFile, 78, 1);
    for (const int32_t column : {0, 2, 4, 6, 8}) {
        SetScreenGram(kAreaFile, 81, 1, column);
    }
    for (int32_t column = 0; column < kReportEventColumns; ++column) {
        EXPECT_EQ(kReportColumnRules[column](), column % 2 == 0 ? 1 : 0) << column;
    }
    // Turning column 4 off leaves 0, 2, 6 and 8 on. With four on, the limit of five no longer
    // applies and the unchecked columns become available again.
    SetScreenGram(kAreaFile, 81, 0, 4);
    for (int32_t column = 0; column < kReportEventColumns; ++column) {
        EXPECT_EQ(kReportColumnRules[column](), 1) << column;
    }
}

TEST(ReportScreenRulesTest, PrinterRules)
{
    const ScreenGramScope grams;
    EXPECT_EQ(IsPrinterMakerEnabled(), 1);
    SetScreenGram(kAreaFile, 23, 10);
    EXPECT_EQ(IsPrinterMakerEnabled(), 0);
    const struct {
        int32_t maker;
        int32_t function;
        int32_t colour;
        int32_t items;
    } cases[] = {{4, 0, 0, 1}, {4, 1, 0, 1}, {4, 9, 0, 1}, {4, 5, 0, 0}, {2, 1, 1, 0}, {1, 0, 1, 0}};
    // The items need maker 4 together with function 0, 1 or 9, so 4/5 fails on the function and
    // 2/1 on the maker.
    for (const auto& c : cases) {
        SetScreenGram(kAreaPrint, 7, c.maker);
        SetScreenGram(kAreaMenu, 21, c.function);
        EXPECT_EQ(IsPrintColorEnabled(), c.colour) << c.maker << " " << c.function;
        EXPECT_EQ(IsPrintItemEnabled(), c.items) << c.maker << " " << c.function;
    }
}

TEST(ReportScreenRulesTest, IndexSelectorsAndPictureType)
{
    uint16_t (*const indexes[])() = {GetIndex0, GetIndex1, GetIndex2, GetIndex3, GetIndex4,
                                     GetIndex5, GetIndex6, GetIndex7, GetIndex8};
    for (int32_t column = 0; column < kReportEventColumns; ++column) {
        EXPECT_EQ(indexes[column](), column);
    }
    SetReportImageFileType(8);
    EXPECT_EQ(GetReportImageFileType(), 8);
    // The type is not kept in a gram scope here, so the test leaves it at 6 instead of 8.
    SetReportImageFileType(6);
}

TEST(ReportScreenRulesTest, PictureAnswersSend69And68)
{
    const ScreenGramScope grams;
    OutputReportWithoutImage();
    SendReportImageChosen();
    EXPECT_EQ(ScreenGrams().sets,
              (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{kAreaFile, 69, 1}, {kAreaFile, 68, 1}}));
}

} // namespace
