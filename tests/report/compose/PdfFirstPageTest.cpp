/*
 * Composes the report's page kinds, the first page, the following full pages, the event list and
 * the fixed layout, and checks which sections land where. Most tests call one page writer directly
 * on a prepared slot, while one runs ComposePages to see the pages work together. Frames are read
 * back from the components. The placed flags, firstEventRow_ and pagesNeeded_ are the shared state
 * by which one page tells the next what is still to be set.
 */
#include "support/report/compose/ReportRunSupport.h"

#include "report/layout/Pdf10gGraphImage.h"

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

class FirstPageTest : public ReportRunTest {
protected:
    Pdf10gRect FrameOf(int32_t slot, int32_t key)
    {
        // A component missing from the slot yields a default rectangle, so the caller need not
        // check for null.
        Pdf10gRect frame;
        CPdf10gComponent* component = composer_->Component<CPdf10gComponent>(slot, key);
        if (component != nullptr) {
            component->GetFrame(frame);
        }
        return frame;
    }
    int32_t WriteFirst()
    {
        // ComposePages is bypassed here, so the pass has to be set by hand before the page is
        // written.
        composer_->pass_ = ReportPass::kSingle;
        return composer_->WriteFirstPage(gram_.get(), composer_->GetPageSlot(0).pageIndex, composer_->Table(0), 10);
    }
};

TEST_F(FirstPageTest, TraceAndOverviewStandSideBySide)
{
    ASSERT_EQ(WriteFirst(), 0);
    const Pdf10gRect overview = FrameOf(0, kOverviewGraph);
    EXPECT_NEAR(overview.right - overview.left, 133.33, 0.01);
    EXPECT_NEAR(overview.top - overview.bottom, 75.0, 0.01);
    // The caption stands 10 points right of the trace section's left edge; taking those 10 off
    // gives the edge the 376 points are counted from.
    const Pdf10gRect caption = FrameOf(0, kTraceCaption);
    // The overview box stands at left + 376 of the reading the trace section started from.
    EXPECT_NEAR(overview.left, caption.left - 10.0F + 376.0F, 0.5);
    EXPECT_TRUE(composer_->IsSectionPlaced(kTraceGraph));
    EXPECT_TRUE(composer_->IsSectionPlaced(kOverviewGraph));
    EXPECT_TRUE(composer_->IsSectionPlaced(kEventSearch));
    EXPECT_TRUE(composer_->IsSectionPlaced(kPassFail));
    EXPECT_TRUE(FirstPage().GetFitFlag());
    // 40 points or less are left: the row formula gives no rows, the rows follow.
    EXPECT_EQ(composer_->firstEventRow_, 0);
    EXPECT_EQ(composer_->pagesNeeded_, 2);
}

TEST_F(FirstPageTest, WithoutTraceTheConditionPanelsOverlapInTheMiddle)
{
    CFileBaseGram& file = *gram_->GetFileGram();
    // These three settings are turned off before composing, which leaves the two condition panels
    // without the trace graph on the page.
    file.SetReportWave(0);
    file.SetReportMeasureCondition(0);
    file.SetFunction71(0);
    ASSERT_EQ(WriteFirst(), 0);
    ASSERT_TRUE(composer_->IsSectionPlaced(kEventSearch));
    ASSERT_TRUE(composer_->IsSectionPlaced(kPassFail));
    const Pdf10gRect search = FrameOf(0, kEventSearch);
    const Pdf10gRect passFail = FrameOf(0, kPassFail);
    // The middle is 15 + 565 / 2 = 297.5. The left panel ends at 304.5 and the right one starts at
    // 290.5, an overlap of 14 points.
    const float middle = 15.0F + (580.0F - 15.0F) / 2.0F;
    EXPECT_FLOAT_EQ(search.right, middle + 7.0F);
    EXPECT_FLOAT_EQ(passFail.left, middle - 7.0F);
    EXPECT_FLOAT_EQ(search.top, passFail.top);
    EXPECT_FALSE(composer_->IsSectionPlaced(kTraceGraph));
}

TEST_F(FirstPageTest, FollowingFullPagesSkipThePlacedSections)
{
    ASSERT_EQ(composer_->ComposePages(gram_.get()), 0);
    // The title and the trace were set on slot 0, so slot 1 must show them without height.
    const Pdf10gRect title = FrameOf(1, kReportTitle);
    EXPECT_FLOAT_EQ(title.top - title.bottom, 0.0F) << "no second title";
    EXPECT_FLOAT_EQ(FrameOf(1, kTraceGraph).top, 0.0F) << "placed sections are skipped";
    // The rows fill page 2 from below its header, its top moved down by 10 points.
    const Pdf10gRect rows = FrameOf(1, kEventTable);
    // The page area ends at 826 and the rows start 10 points lower, so their top must be under
    // 816; the lower bound of 700 ensures that they still begin near the top of the page.
    EXPECT_LT(rows.top, 826.0F - 10.0F);
    EXPECT_GT(rows.top, 700.0F);
    EXPECT_EQ(composer_->Component<CPdf10gListPanel>(1, kEventTable)->GetRowCount(), kRunEventCount + 1);
    EXPECT_EQ(composer_->firstEventRow_, kRunEventCount) << "every row listed";
}

TEST_F(FirstPageTest, MissingPagesAndAWrittenTableRefuse)
{
    // Page index 99 does not exist, and each of the three page writers must answer with -1.
    EXPECT_EQ(composer_->WriteFirstPage(gram_.get(), 99, composer_->Table(0), 0), -1);
    EXPECT_EQ(composer_->WriteFixedLayoutPage(gram_.get(), 99, composer_->Table(0)), -1);
    EXPECT_EQ(composer_->WriteEventListPage(gram_.get(), 99, composer_->Table(3), 4, 4, 10), -1);
    // Now the page index is valid, so the refusal comes from the placed flag of the event table.
    composer_->sectionPlaced_[kEventTable] = 1;
    EXPECT_EQ(composer_->WriteEventListPage(gram_.get(), composer_->GetPageSlot(3).pageIndex, composer_->Table(3), 4,
                                            4, 10),
              -1);
}

TEST_F(FirstPageTest, EventListPageListsAtMostFiftyRows)
{
    const int32_t pageIndex = composer_->GetPageSlot(3).pageIndex;
    // Of 70 rows the page takes 50. The next page has to start at row 50 for the other 20, which
    // raises the pages needed to 2.
    ASSERT_EQ(composer_->WriteEventListPage(gram_.get(), pageIndex, composer_->Table(3), 4, 4, 70), 0);
    EXPECT_EQ(composer_->Component<CPdf10gListPanel>(3, kEventTable)->GetRowCount(), 50);
    EXPECT_EQ(composer_->firstEventRow_, 50);
    EXPECT_EQ(composer_->pagesNeeded_, 2);
}

TEST_F(FirstPageTest, FixedSummaryPageSetsTheTraceRightOfThePicture)
{
    const std::string picture = folder_.Path("A001.JPG");
    // Only the path is set and no picture file is written; the layout must reserve the picture's
    // frame all the same, with the trace to its right.
    lumidoc::values::CopyStringBounded(composer_->picturePath_, picture.c_str(), CPdfPageManager::kPathSize);
    ASSERT_EQ(composer_->WriteFixedLayoutPage(gram_.get(), composer_->GetPageSlot(0).pageIndex, composer_->Table(0)),
              0);
    const Pdf10gRect image = FrameOf(0, kFiberImage);
    const Pdf10gRect graph = FrameOf(0, kTraceGraph);
    EXPECT_GT(graph.left, image.right);
    EXPECT_TRUE(composer_->IsSectionPlaced(kTraceGraph));
    EXPECT_TRUE(composer_->IsSectionPlaced(kMeasureConditions));
    EXPECT_TRUE(composer_->IsSectionPlaced(kLinkSummary));
    EXPECT_EQ(composer_->pagesNeeded_, 1) << "the fixed page never asks for more";
}

} // namespace
} // namespace lumidoc::report::test
