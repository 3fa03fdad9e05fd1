#include "AnalysisGramWorld.h"

#include "platform/kernel/Kernel.h"
#include "trace/markers/EventItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace analysisgramtest {
namespace {

class AnalysisEventEditingTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        codePage_ = GetSystemCodePage();
        record.Slot(0).PlaceEvents({1000, 2000});
        record.Slot(0).events.SetAnalysed(true);
        analysis->CAnalysisBaseGram::SetCurrentEventIndex(1);
    }
    void TearDown() override
    {
        SetSystemCodePage(codePage_);
        AnalysisGramTest::TearDown();
    }
    std::string Comment() { return record.Slot(0).events.GetEvent(1)->GetComment(); }

private:
    int32_t codePage_ = 0;
};

TEST_F(AnalysisEventEditingTest, CommentOfTheCurrentEventIsSetClearedAndCut)
{
    EXPECT_EQ(analysis->SetFunction53("splice tray 4"), 0);
    EXPECT_EQ(Comment(), "splice tray 4");
    EXPECT_EQ(std::string(record.Slot(0).events.GetEvent(0)->GetComment()), "");

    EXPECT_EQ(analysis->SetFunction53(" "), 0);
    EXPECT_EQ(Comment(), "");

    // The event keeps at most 110 bytes of comment.
    const std::string single(150, 'a');
    analysis->SetFunction53(single.c_str());
    EXPECT_EQ(Comment(), single.substr(0, IEventItem::kMaxCommentLength));
}

// Under code page 932 a two-byte character whose second byte would lie
// beyond the event's 110 bytes is dropped whole; in a single-byte code page
// only the byte beyond them.
TEST_F(AnalysisEventEditingTest, TwoByteCharacterAcrossTheLimitIsDroppedWhole)
{
    std::string text(113, 'a');
    text.replace(109, 4, "\x82\xA0" "bc");
    SetSystemCodePage(932);
    analysis->SetFunction53(text.c_str());
    EXPECT_EQ(Comment(), std::string(109, 'a'));

    SetSystemCodePage(1252);
    analysis->SetFunction53(text.c_str());
    EXPECT_EQ(Comment(), text.substr(0, 110));
}

// The return loss edited by 0.1 dB moves the current wavelength's
// backscatter coefficient by the same amount; without a current event the
// coefficient stays.
TEST_F(AnalysisEventEditingTest, BackscatterFollowsTheEditedReturnLoss)
{
    const int32_t backscatter = acquisition->GetBackscatterCoefficient();
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(5);
    ASSERT_EQ(analysis->GetFunction52(), CAnalysisValidGram::kNoValue);
    EXPECT_EQ(analysis->SetBackscatterOffset(40000), 0);
    EXPECT_EQ(acquisition->GetBackscatterCoefficient(), backscatter);

    // A sloped trace with a reflection at event 1 (point 2000).
    std::vector<uint16_t> levels(AnalysisRecord::kPoints);
    for (int32_t i = 0; i < AnalysisRecord::kPoints; ++i) {
        const bool peak = i >= 2001 && i <= 2004;
        levels[static_cast<size_t>(i)] = static_cast<uint16_t>(peak ? 40000 : 30000 - i);
    }
    record.Slot(0).trace->SetDataPoints(0, AnalysisRecord::kPoints, levels.data());
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(1);
    const int32_t old = analysis->GetFunction52();
    ASSERT_NE(old, CAnalysisValidGram::kNoValue);
    EXPECT_EQ(analysis->SetBackscatterOffset((old & ~CAnalysisValidGram::kSaturatedFlag) - 100), 0);
    EXPECT_EQ(acquisition->GetBackscatterCoefficient(), backscatter + 100);
}

} // namespace
} // namespace analysisgramtest
