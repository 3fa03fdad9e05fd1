// The loss test's number grid: numbering with and without cores, cell states
// from the loss-test results, scrolling to the current position, and hit
// tests that give the position's cell after scrolling.

#include "support/screens/tools/LauncherTestSupport.h"

#include "measure/PowerMeterData.h"
#include "screens/otdr/multifiber/MultiCoreNumberListContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace lumidoc::screens::test;

class MultiCoreNumberListTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        list = std::make_unique<CMultiCoreNumberListContainer>(5, 10, 50, 650, 300, nullptr, nullptr, nullptr);
        list->Build();
    }
    void Set(int32_t start, int32_t count, int32_t tapeType, int32_t position)
    {
        list->SetStartNumber(start);
        list->SetFiberCount(count);
        list->SetTapeType(tapeType);
        list->SetCurrentIndex(position);
        list->Layout();
    }
    std::string Text(int32_t cell) const { return list->GetCell(cell)->GetNumberText(); }
    // The cell under the centre of where the last drawing placed a cell.
    int32_t HitCentreOf(int32_t cell) const
    {
        const CMultiFiberListCellContainer* placed = list->GetCell(cell);
        return list->CellAt(placed->GetX() + placed->GetWidth() / 2, placed->GetY() + placed->GetHeight() / 2);
    }

    std::unique_ptr<CMultiCoreNumberListContainer> list;
};

TEST_F(MultiCoreNumberListTest, NumberingWithAndWithoutCores)
{
    struct Case {
        int32_t start, count, tapeType;
        int32_t rows, columns, visibleRows;
        int32_t cell;
        const char* text;
    };
    const Case cases[] = {
        {1, 100, 0, 10, 10, 10, 11, "12"},
        {1, 95, 0, 10, 10, 10, 94, "95"},
        {9995, 20, 0, 2, 10, 2, 5, "1"}, // 9999 wraps to 1
        {12, 5, 7, 5, 8, 5, 7, "12h"},
        {12, 5, 7, 5, 8, 5, 8, "13a"},
        {3, 12, 1, 12, 2, 10, 3, "4b"},
    };
    for (const Case& c : cases) {
        Set(c.start, c.count, c.tapeType, c.start);
        EXPECT_EQ(list->GetRows(), c.rows) << c.text;
        EXPECT_EQ(list->GetColumns(), c.columns) << c.text;
        EXPECT_EQ(list->GetVisibleRows(), c.visibleRows) << c.text;
        EXPECT_EQ(Text(c.cell), c.text);
        EXPECT_EQ(list->GetCurrentIndex(), 0) << c.text;
    }
}

TEST_F(MultiCoreNumberListTest, MeasuredPositionsShowAStateAndTheRestStayUnmeasured)
{
    CPowerMeterData data;
    data.ResetLossTest();
    ASSERT_TRUE(data.SetLossTestTapeType(1));
    ASSERT_TRUE(data.SetLossTestFiberCount(5));
    LossTestReadingRecord reading{};
    reading.fibre = 2;
    reading.core = 1;
    reading.slot = 2;
    reading.record.measured[2] = 1;
    ASSERT_TRUE(data.PutReading(reading));
    list->SetPowerMeterData(&data);
    Set(1, 5, 1, 1);

    const CMultiFiberListCellContainer* measured = list->GetCell(3); // "2b"
    EXPECT_EQ(Text(3), "2b");
    EXPECT_EQ(measured->GetJudgementState(), CMultiFiberListCellContainer::kStateNoJudgement);
    EXPECT_EQ(measured->GetNotMeasured(), 0);
    EXPECT_GT(measured->BarWidth(), 0);
    const CMultiFiberListCellContainer* open = list->GetCell(2); // "2a"
    EXPECT_EQ(open->GetJudgementState(), CMultiFiberListCellContainer::kStateNone);
    EXPECT_EQ(open->GetNotMeasured(), 1);
}

TEST_F(MultiCoreNumberListTest, SelectingScrollsOnlyWhenAskedAndHitsGiveThePositionsCell)
{
    // 50 fibres of two cores: 50 rows, 10 visible; position 31 is cell 30 on
    // row 15.
    Set(1, 50, 1, 31);
    EXPECT_EQ(list->GetTopRow(), 0); // laying out does not scroll
    EXPECT_TRUE(list->BringCurrentIntoView());
    EXPECT_EQ(list->GetTopRow(), 6);
    EXPECT_FALSE(list->BringCurrentIntoView());

    list->Redraw();
    EXPECT_EQ(HitCentreOf(30), 30);
    EXPECT_EQ(Text(30), "16a");
    EXPECT_EQ(list->CellAt(-5, 10), -1);

    list->ScrollRow(-1);
    EXPECT_EQ(list->GetTopRow(), 7);
    list->Redraw(); // the redraw keeps the scrolled rows
    EXPECT_EQ(list->GetTopRow(), 7);
    for (int32_t n = 0; n < 60; ++n) {
        list->ScrollRow(-1);
    }
    EXPECT_EQ(list->GetTopRow(), 40);
    for (int32_t n = 0; n < 60; ++n) {
        list->ScrollRow(1);
    }
    EXPECT_EQ(list->GetTopRow(), 0);
}

TEST_F(MultiCoreNumberListTest, AnEmptyTestHasNoCellToHit)
{
    Set(1, 0, 0, 1);
    list->Redraw();
    EXPECT_EQ(list->GetRows(), 0);
    EXPECT_EQ(list->CellAt(300, 150), -1);
    EXPECT_FALSE(list->BringCurrentIntoView());
}

} // namespace
