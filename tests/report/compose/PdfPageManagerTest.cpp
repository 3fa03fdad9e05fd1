#include "support/report/compose/ComposeTestSupport.h"

#include "support/report/layout/LayoutTestSupport.h"

#include "report/compose/PageComponentIndex.h"
#include "report/layout/Pdf10gEventMapping.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gGraphImage.h"
#include "report/layout/Pdf10gMarkerInfomation.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <typeinfo>
#include <vector>

namespace lumidoc::report::test {
namespace {

// The full layout's keys in the order they are built.
const std::vector<int32_t> kManagerFullLayoutKeys = {0,  1,  2, 16, 17, 24, 25, 26, 27, 4,  19, 20, 21, 28,
                                                     23, 6,  7, 8,  10, 13, 12, 15, 14, 22, 18, 29, 30};

std::vector<std::pair<int32_t, int32_t>> ManagerPairs(const PageComponentIndex& table)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        int32_t key = 0;
        int32_t child = 0;
        EXPECT_TRUE(table.GetPair(i, key, child));
        pairs.emplace_back(key, child);
    }
    return pairs;
}

using PdfPageManagerTest = ComposeTest;

TEST(PageComponentIndexTest, KeepsThirtyPairsAndFindsTheFirstOfAKey)
{
    PageComponentIndex table;
    EXPECT_EQ(table.Find(0), -1);
    for (int32_t i = 0; i < 32; ++i) {
        table.Add(i % 31, 100 + i);
    }
    EXPECT_EQ(table.GetCount(), PageComponentIndex::kCapacity);
    EXPECT_EQ(table.Find(29), 129);
    EXPECT_EQ(table.Find(30), -1); // the pair beyond the thirtieth was dropped
    table.Add(5, 7);
    EXPECT_EQ(table.Find(5), 105);
    int32_t key = -1;
    int32_t child = -1;
    EXPECT_FALSE(table.GetPair(30, key, child));
    EXPECT_FALSE(table.GetPair(-1, key, child));
    EXPECT_EQ(key, -1);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.Find(5), -1);
}

TEST_F(PdfPageManagerTest, BuildsFivePagesOneSlotEach)
{
    const PdfDocument& document = *composer_->GetDocument();
    EXPECT_EQ(document.GetPageCount(), 5);
    const int32_t kinds[] = {0, 0, 0, 1, 1};
    for (int32_t slot = 0; slot < CPdfPageManager::kPageSlotCount; ++slot) {
        EXPECT_EQ(composer_->GetPageSlot(slot).pageIndex, slot);
        EXPECT_EQ(composer_->GetPageSlot(slot).layoutKind, kinds[slot]);
    }
    EXPECT_EQ(composer_->GetPass(), ReportPass::kSingle);
}

TEST_F(PdfPageManagerTest, FullLayoutKeyTablesOfBothPassesAreTwentySevenApart)
{
    for (int32_t slot = 0; slot < 3; ++slot) {
        const auto first = ManagerPairs(composer_->Table(slot, ReportPass::kFirstOfTwo));
        const auto second = ManagerPairs(composer_->Table(slot, ReportPass::kSecondOfTwo));
        ASSERT_EQ(first.size(), 27u);
        ASSERT_EQ(second.size(), 27u);
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].first, kManagerFullLayoutKeys[i]) << i;
            EXPECT_EQ(second[i].first, kManagerFullLayoutKeys[i]) << i;
            EXPECT_EQ(first[i].second, static_cast<int32_t>(i));
            EXPECT_EQ(second[i].second, first[i].second + 27);
        }
        EXPECT_EQ(composer_->Page(slot)->GetChildCount(), 54);
    }
}

TEST_F(PdfPageManagerTest, EventListSlotsHoldHeaderTableAndOneFooter)
{
    for (int32_t slot = 3; slot < 5; ++slot) {
        const auto first = ManagerPairs(composer_->Table(slot, ReportPass::kFirstOfTwo));
        const auto second = ManagerPairs(composer_->Table(slot, ReportPass::kSecondOfTwo));
        EXPECT_EQ(first, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {18, 1}, {1, 2}}));
        EXPECT_EQ(second, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {18, 4}}));
        EXPECT_EQ(composer_->Component<CPdf10gComponent>(slot, PdfLayoutKey::kReportTitle), nullptr);
        EXPECT_NE(composer_->Component<CPdf10gListPanel>(slot, PdfLayoutKey::kEventTable), nullptr);
    }
}

TEST_F(PdfPageManagerTest, EveryKeyFindsItsKindOfComponent)
{
    struct Expected {
        int32_t key;
        const std::type_info& kind;
    };
    const Expected expected[] = {
        {0, typeid(CPdf10gPageHeader)},      {1, typeid(CPdf10gPageFooter)},  {2, typeid(CPdf10gText)},
        {4, typeid(CPdf10gText)},            {6, typeid(CPdf10gText)},        {7, typeid(CPdf10gText)},
        {8, typeid(CPdf10gText)},            {10, typeid(CPdf10gText)},       {12, typeid(CPdf10gListPanel)},
        {13, typeid(CPdf10gText)},           {14, typeid(CPdf10gListPanel)},  {15, typeid(CPdf10gText)},
        {16, typeid(CPdf10gText)},           {17, typeid(CPdf10gListPanel)},  {18, typeid(CPdf10gListPanel)},
        {19, typeid(CPdf10gGraphImage)},     {20, typeid(CPdf10gGraphImage)}, {21, typeid(CPdf10gText)},
        {22, typeid(CPdf10gGraph)},          {23, typeid(CPdf10gText)},       {24, typeid(CPdf10gText)},
        {25, typeid(CPdf10gListPanel)},      {26, typeid(CPdf10gText)},       {27, typeid(CPdf10gListPanel)},
        {28, typeid(CPdf10gListPanel)},      {29, typeid(CPdf10gEventMapping)},
        {30, typeid(CPdf10gMarkerInfomation)},
    };
    for (const int32_t pass : {ReportPass::kFirstOfTwo, ReportPass::kSecondOfTwo}) {
        for (const Expected& entry : expected) {
            CPdf10gComponent* component = composer_->Component<CPdf10gComponent>(0, entry.key, pass);
            ASSERT_NE(component, nullptr) << entry.key;
            EXPECT_EQ(typeid(*component), entry.kind) << entry.key;
        }
        for (const int32_t unused : {3, 5, 9, 11, 31}) {
            EXPECT_EQ(composer_->Component<CPdf10gComponent>(0, unused, pass), nullptr) << unused;
        }
    }
}

TEST_F(PdfPageManagerTest, PanelsAreBuiltToTheirSizes)
{
    struct Size {
        int32_t key;
        int32_t rows;
        int32_t columns;
        int32_t iconColumn;
    };
    const Size sizes[] = {{17, 8, 4, -1}, {25, 6, 2, -1}, {27, 6, 2, -1}, {28, 7, 2, -1},
                          {12, 7, 2, -1}, {14, 7, 2, -1}, {18, 50, 9, 7}};
    for (const Size& size : sizes) {
        const auto* panel = composer_->Component<CPdf10gListPanel>(0, size.key);
        ASSERT_NE(panel, nullptr) << size.key;
        EXPECT_EQ(panel->GetRowCount(), size.rows) << size.key;
        EXPECT_EQ(panel->GetColumnCount(), size.columns) << size.key;
        EXPECT_EQ(panel->GetIconColumn(), size.iconColumn) << size.key;
        EXPECT_NE(panel->GetChildByKey(CPdf10gListPanel::BodyKey(size.rows - 1, size.columns - 1)),
                  nullptr)
            << size.key;
    }
    const auto* table = composer_->Component<CPdf10gListPanel>(3, PdfLayoutKey::kEventTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumnHeadingCount(), 9);
}

TEST_F(PdfPageManagerTest, HeaderCarriesTheLogoAndFootersTheirPageNumber)
{
    auto* header = composer_->Component<CPdf10gPageHeader>(0, PdfLayoutKey::kPageHeader);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->GetChildCount(), 1);
    EXPECT_NE(dynamic_cast<CPdf10gQntrLogo*>(header->GetChild(0)), nullptr);
    for (const int32_t pass : {ReportPass::kFirstOfTwo, ReportPass::kSecondOfTwo}) {
        auto* footer = composer_->Component<CPdf10gPageFooter>(0, PdfLayoutKey::kPageFooter, pass);
        ASSERT_NE(footer, nullptr);
        EXPECT_NE(footer->GetChildByKey(CPdf10gPageFooter::kPageNumberKey), nullptr);
    }
    // The pass-1 footer stands on the page's bottom edge, the pass-2 footer on top of it.
    const Pdf10gRect first = FrameOf(*composer_->Component<CPdf10gComponent>(0, 1, ReportPass::kFirstOfTwo));
    const Pdf10gRect second = FrameOf(*composer_->Component<CPdf10gComponent>(0, 1, ReportPass::kSecondOfTwo));
    EXPECT_FLOAT_EQ(first.bottom, 15.0F);
    EXPECT_FLOAT_EQ(first.top, 35.0F);
    EXPECT_FLOAT_EQ(second.bottom, 35.0F);
    EXPECT_FLOAT_EQ(second.top, 55.0F);
}

TEST_F(PdfPageManagerTest, SurfacePictureIsFramed118By90)
{
    for (const int32_t pass : {ReportPass::kFirstOfTwo, ReportPass::kSecondOfTwo}) {
        const auto* graph = composer_->Component<CPdf10gGraph>(0, PdfLayoutKey::kFiberImage, pass);
        ASSERT_NE(graph, nullptr);
        Pdf10gRect frame;
        graph->CPdf10gComponent::GetFrame(frame);
        EXPECT_FLOAT_EQ(frame.right - frame.left, 118.0F);
        EXPECT_FLOAT_EQ(frame.top - frame.bottom, 90.0F);
        EXPECT_FLOAT_EQ(frame.left, 15.0F);
    }
}

TEST_F(PdfPageManagerTest, LookupOfAMissingKeyOrPageIsNull)
{
    CPdf10gPage* listPage = composer_->Page(3);
    EXPECT_EQ(CPdfPageManager::GetComponentByKey(listPage, composer_->Table(3), PdfLayoutKey::kReportTitle), nullptr);
    EXPECT_EQ(CPdfPageManager::GetComponentByKey(nullptr, composer_->Table(0), PdfLayoutKey::kPageHeader), nullptr);
    PageComponentIndex stale;
    stale.Add(PdfLayoutKey::kReportTitle, 500);
    EXPECT_EQ(CPdfPageManager::GetComponentByKey(listPage, stale, PdfLayoutKey::kReportTitle), nullptr);

    // A section writer on such a page changes nothing.
    const int32_t children = listPage->GetChildCount();
    composer_->WriteLinkReportTitle(gram_.get(), listPage, composer_->Table(3));
    composer_->WriteLinkSummarySection(gram_.get(), listPage, composer_->Table(3), 15, 100, 580, 700, 0);
    EXPECT_EQ(listPage->GetChildCount(), children);
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kReportTitle));
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kLinkSummary));
}

TEST_F(PdfPageManagerTest, PassTwoLayoutOfAMissingPageBuildsNothing)
{
    composer_->pass_ = ReportPass::kSecondOfTwo;
    PageComponentIndex table;
    EXPECT_EQ(composer_->BuildPageLayout(9, table), 9);
    EXPECT_EQ(composer_->BuildEventListPageLayout(-1, table), -1);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(composer_->GetDocument()->GetPageCount(), 5);

    // Outside pass 2 a new page is appended whatever index is given.
    composer_->pass_ = ReportPass::kFirstOfTwo;
    EXPECT_EQ(composer_->BuildEventListPageLayout(2, table), 5);
    EXPECT_EQ(table.GetCount(), 3);
}

TEST_F(PdfPageManagerTest, CreatorsRefuseAMissingPage)
{
    EXPECT_EQ(composer_->AddPageHeader(nullptr), -1);
    EXPECT_EQ(composer_->AddPageFooter(nullptr), -1);
    EXPECT_EQ(composer_->AddText(nullptr), -1);
    EXPECT_EQ(composer_->AddListPanel(nullptr, 2, 2), -1);
    EXPECT_EQ(composer_->AddEventListPanel(nullptr), -1);
    EXPECT_EQ(composer_->AddGraph(nullptr), -1);
    EXPECT_EQ(composer_->AddGraphImage(nullptr), -1);
    EXPECT_EQ(composer_->AddEventMapping(nullptr), -1);
    EXPECT_EQ(composer_->AddMarkerInformation(nullptr), -1);
}

TEST_F(PdfPageManagerTest, ResetJobClearsPathsAndEveryPage)
{
    auto* title = composer_->Component<CPdf10gText>(0, PdfLayoutKey::kReportTitle);
    ASSERT_NE(title, nullptr);
    title->SetText("Old", 4);
    title->SetVisible(false);
    std::snprintf(composer_->logoPath_, CPdfPageManager::kPathSize, "%s", "C:\\LOGO.BMP");
    composer_->ResetJob();
    EXPECT_STREQ(title->GetText(), "");
    EXPECT_TRUE(title->IsVisible());
    EXPECT_STREQ(composer_->logoPath_, "");
    EXPECT_EQ(composer_->GetDocument()->GetPageCount(), 5);
    EXPECT_EQ(composer_->GetDocument()->IsValid(), 0);
}

} // namespace
} // namespace lumidoc::report::test
