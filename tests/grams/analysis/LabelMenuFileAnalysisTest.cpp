/*
 * Sends set requests to the label, menu and file areas through the gram's dispatcher and checks
 * what they leave behind. Label results are read back from the information record of slot 0's
 * viewer, so each label test covers the path from request to stored text or number. Refused
 * requests return 1 and must leave that record unchanged. Later checks often build on values set
 * by earlier dispatches in the same test, so their order matters.
 */
#include "AnalysisGramWorld.h"

#include "grams/analysis/LabelAnalysisGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "trace/model/MiscInformation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace analysisgramtest {
namespace {

class LabelMenuFileAnalysisTest : public AnalysisGramTest {
protected:
    AnalysisSlot& InUse() { return record.Slot(0); }
    CMiscInformation& Record() { return *InUse().viewer.GetMiscInformation(); }
    // Carries the text as a pointer in the request, so the caller's string must stay alive until
    // the dispatch returns.
    int32_t DispatchText(int32_t area, uint16_t function, const char* text)
    {
        GramFunctionRequest request{};
        request.operation = kOperationSet;
        request.area = area;
        request.function = function;
        request.SetValuePointer(text);
        return gram->Dispatch(&request);
    }
};

TEST_F(LabelMenuFileAnalysisTest, TextsAreCutTo36BytesOnTheTraceInUse)
{
    const std::string forty(40, 'x');
    EXPECT_EQ(DispatchText(kAreaLabel, 0, forty.c_str()), 0);
    EXPECT_EQ(std::string(Record().GetOperator()), std::string(36, 'x'));
    EXPECT_EQ(DispatchText(kAreaLabel, 9, "ROUTE 7"), 0);
    EXPECT_STREQ(Record().GetMakerText2(), "ROUTE 7");
}

// Byte 36 would split a two-byte character of code page 932: 35 bytes kept.
TEST_F(LabelMenuFileAnalysisTest, ATwoByteCharacterIsNotSplit)
{
    const int32_t kept = GetSystemCodePage();
    SetSystemCodePage(932);
    std::string text(35, 'a');
    text += "\x82\xa0";
    text += "bbb";
    EXPECT_EQ(DispatchText(kAreaLabel, 0, text.c_str()), 0);
    // The code page outlives this test, so it is put back before the check, whatever the outcome.
    SetSystemCodePage(kept);
    EXPECT_EQ(std::string(Record().GetOperator()), std::string(35, 'a'));
}

TEST_F(LabelMenuFileAnalysisTest, TapeTypeAndCoreIndexFollowTheRecordsRanges)
{
    ASSERT_EQ(Dispatch(kAreaLabel, 13, 3), 0);
    ASSERT_EQ(Dispatch(kAreaLabel, 14, 2), 0);
    // Refusing 8 keeps both the count of 3 and the index of 2.
    EXPECT_EQ(Dispatch(kAreaLabel, 13, 8), 1);
    EXPECT_EQ(Record().GetItemCount(), 3);
    EXPECT_EQ(Record().GetItemIndex(), 2);
    // Accepting a count puts the index back to 0, even when the count is the same 3 as before.
    EXPECT_EQ(Dispatch(kAreaLabel, 13, 3), 0);
    EXPECT_EQ(Record().GetItemIndex(), 0);
    EXPECT_EQ(Dispatch(kAreaLabel, 14, 4), 1);
    EXPECT_EQ(Record().GetItemIndex(), 0);
}

// The whole text, spaces up to 31 bytes, the core letter (a space without
// tapes) and the fibre number in four digits.
TEST_F(LabelMenuFileAnalysisTest, NumberedLabelsKeepTheWholeText)
{
    char out[64] = {};
    CLabelAnalysisGram::FormatNumberedLabel("ABC", nullptr, 7, out, sizeof out);
    // 3 letters and 28 spaces make 31 bytes; one for the core and four digits bring the label to
    // 36, the length at which label texts are cut.
    EXPECT_EQ(std::string(out), "ABC" + std::string(28, ' ') + " 0007");
    const std::string text31(31, 'T');
    CLabelAnalysisGram::FormatNumberedLabel(text31.c_str(), "c", 12, out, sizeof out);
    EXPECT_EQ(std::string(out), text31 + "c0012");

    ASSERT_TRUE(Record().SetMakerText2("ABC"));
    ASSERT_TRUE(Record().SetMakerNumber(7));
    ASSERT_TRUE(Record().SetItemCount(3));
    ASSERT_TRUE(Record().SetItemIndex(2));
    EXPECT_EQ(Dispatch(kAreaLabel, 10, 1), 0);
    EXPECT_EQ(std::string(Record().GetMakerText2()), "ABC" + std::string(28, ' ') + "c0007");
}

TEST_F(LabelMenuFileAnalysisTest, MenuFunction30With0OnlyStores)
{
    ASSERT_TRUE(InUse().viewer.SetCursorPoint(1234));
    EXPECT_EQ(Dispatch(kAreaMenu, 30, 0), 0);
    EXPECT_EQ(menu->GetFunction30(), 0);
    EXPECT_EQ(InUse().viewer.GetCursorPoint(), 1234);
}

TEST_F(LabelMenuFileAnalysisTest, AnEventMapReportSwitchesToTheMultiTraceView)
{
    // Starts from a value other than 13, so that the final check proves a switch.
    menu->CMenuBaseGram::SetMenuFunction(1);
    // The shell's report road: operation code 14, then the set's file type.
    ASSERT_EQ(Dispatch(kAreaFile, 23, 14), 0);
    ASSERT_EQ(Dispatch(kAreaFile, 25, 21), 0);
    // Confirms the stored type before function 66 runs, so a failed setup stops the test here.
    ASSERT_EQ(gram->GetFileGram()->GetFileType(), 21);
    EXPECT_EQ(Dispatch(kAreaFile, 66, 0), 0);
    EXPECT_EQ(menu->GetMenuFunction(), 13);
}

} // namespace
} // namespace analysisgramtest
