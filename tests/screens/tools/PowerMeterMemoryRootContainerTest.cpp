/*
 * Checks the power meter memory screen: its history and reading tables, the number list with touch
 * and drag, the guidance texts, the fill colours and the text formatting. Tests set up the meter
 * data, the loss test settings and the fake tool settings, call a refresh or send a pointer event,
 * and read back cells, labels, posted keys or requests. Much of this state belongs to the process
 * and not to the screen, so the fixture resets it around each test.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "gfx/toolkit/GTLabel.h"
#include "gfx/toolkit/GTListPanel.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/otdr/multifiber/MultiCoreNumberListContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using Memory = CPowerMeterMemoryRootContainer;

// Replaces the port lookup by a number the test sets and leaves out the drawing of the touch keys.
class TestMemoryRoot : public CPowerMeterMemoryRootContainer {
public:
    explicit TestMemoryRoot(ColourScheme* scheme)
        : CPowerMeterMemoryRootContainer(35, 0, 0, 800, 600, nullptr, scheme, nullptr)
    {
    }
    int32_t portGroup = -1; // -1: the wavelength has no group

protected:
    bool FindLossTestPortGroup(int32_t& group) const override
    {
        group = portGroup;
        // Group 0 is a valid group; only a negative number means that none was found.
        return portGroup >= 0;
    }
    void DrawTouchKeys() override {}
};

// Kept in a function static because the key poster in SetUp is a lambda without captures and
// cannot reach the fixture.
std::vector<uint16_t>& MemoryPostedKeys()
{
    static std::vector<uint16_t> keys;
    return keys;
}

class PowerMeterMemoryRootContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        MemoryPostedKeys().clear();
        SetMenuKeyPoster([](uint16_t key) { MemoryPostedKeys().push_back(key); });
        GetMultiFiberLossTestSetting().SetDefaults();
        namespace messages = lumidoc::messages;
        // The texts must be registered before the guidance is read; TearDown clears the registry
        // again.
        messages::GetMessageTextRegistry().Register(messages::GetScreenTextTable(1), messages::kScreenTextCount,
                                                    messages::kScreenTextFirstId);
        data = std::make_unique<CPowerMeterData>();
        data->ResetLossTest();
        root = std::make_unique<TestMemoryRoot>(&GetScreenColourScheme());
        // The data is attached before the children are built, so it is already there for anything
        // BuildChildren reads.
        root->SetPowerMeterData(data.get());
        root->BuildChildren();
    }
    void TearDown() override
    {
        // Removes the hook first, so that no key reaches the static list once the test is over.
        SetMenuKeyPoster(nullptr);
        GetMultiFiberLossTestSetting().SetDefaults();
        lumidoc::messages::GetMessageTextRegistry().Clear();
        LauncherTest::TearDown();
    }
    void Point(int32_t x, int32_t y, int32_t kind) { root->OnPointer(x, y, kind); }
    // The screen point of the centre of a visible cell of the number list,
    // placed where the last drawing put it.
    void PointOnCell(int32_t cell, int32_t kind)
    {
        CMultiCoreNumberListContainer* list = root->GetNumberList();
        // Redraw gives the cells their current places, so after a scroll the same cell number
        // leads to a different screen point.
        list->Redraw();
        const CMultiFiberListCellContainer* placed = list->GetCell(cell);
        ASSERT_NE(placed, nullptr);
        Point(list->GetX() + placed->GetX() + placed->GetWidth() / 2,
              list->GetY() + placed->GetY() + placed->GetHeight() / 2, kind);
    }

    // Declared before root, so the data is destroyed after the screen that points at it.
    std::unique_ptr<CPowerMeterData> data;
    std::unique_ptr<TestMemoryRoot> root;
};

TEST_F(PowerMeterMemoryRootContainerTest, PositionLabelsOfTapes)
{
    data->SetLossTestStartNumber(12);
    data->SetLossTestTapeType(1);
    data->SetLossTestFiberCount(2);
    root->Refresh();
    // Two fibres of two cores each give four positions from number 12 on, and a position takes
    // three rows numbered 1 to 3. That fills rows 0 to 11, and row 12 must stay empty.
    const char* labels[] = {"12a", "12b", "13a", "13b"};
    for (int32_t row = 0; row < 12; ++row) {
        EXPECT_STREQ(Memory::GetHistoryCell(row, 0), labels[row / 3]) << row;
        EXPECT_EQ(std::string(Memory::GetHistoryCell(row, 1)), std::to_string(row % 3 + 1));
    }
    EXPECT_STREQ(Memory::GetHistoryCell(12, 0), "");
}

TEST_F(PowerMeterMemoryRootContainerTest, UnconfiguredSlotsInTheLossTestView)
{
    CMultiFiberLossTestSetting& settings = GetMultiFiberLossTestSetting();
    settings.SetWavelength(0, 1310);
    // Only slot 0 has a wavelength; slot 1 is the second row of each position.
    settings.SetWavelength(1, CMultiFiberLossTestSetting::kUnsetWavelength);
    data->SetLossTestFiberCount(3);
    data->SetFiberSkipped(2, 0, 1);
    root->SetPowerMeterView(0);
    root->ResetHistoryTable();
    EXPECT_STREQ(Memory::GetHistoryCell(0, 2), "1310");
    EXPECT_STREQ(Memory::GetHistoryCell(0, 3), "--.--");
    for (int32_t column = 2; column < 8; ++column) {
        EXPECT_STREQ(Memory::GetHistoryCell(1, column), "") << column; // slot 1 not configured
    }
    // ResetHistoryTable leaves the cells of an unset slot empty, while FillHistoryTable writes
    // dashes into them.
    root->FillHistoryTable();
    EXPECT_STREQ(Memory::GetHistoryCell(1, 2), "----");
    EXPECT_STREQ(Memory::GetHistoryCell(1, 7), "--/-- --:--");
    // Row 3 is the first row of the second position, as each position has three rows.
    EXPECT_STREQ(Memory::GetHistoryCell(3, 3), "SKIP"); // fibre 2 skipped
    EXPECT_STREQ(Memory::GetHistoryCell(3, 2), "");
}

TEST_F(PowerMeterMemoryRootContainerTest, FullViewWithFewPositionsKeepsTheTop)
{
    data->SetLossTestTapeType(1);
    data->SetLossTestFiberCount(1); // two positions
    data->SetLossTestCurrentPosition(2);
    root->SetStateByte(0);
    root->Refresh();
    // Two positions make 6 rows, fewer than the 12 visible ones, so the current position 2 must
    // not scroll the table.
    EXPECT_EQ(root->GetHistoryTable()->GetTopRow(), 0);
    EXPECT_EQ(root->GetHistoryTable()->GetVisibleRowCount(), 12);
    EXPECT_EQ(root->GetHistoryTable()->GetY(), 60);

    data->SetLossTestTapeType(0);
    data->SetLossTestFiberCount(40);
    data->SetLossTestCurrentPosition(30);
    root->Refresh();
    // With 40 positions the table does scroll: position 30 starts at row (30 - 1) x 3 = 87, which
    // becomes the top row and is highlighted.
    EXPECT_EQ(root->GetHistoryTable()->GetTopRow(), 29 * 3);
    EXPECT_NE(root->GetHistoryTable()->GetCellFillColour(29 * 3, 0), kGtColourNone);
}

TEST_F(PowerMeterMemoryRootContainerTest, NoTouchWhileLocked)
{
    // Setting 59 is the lock. The touches cover two key places and a cell of the number list.
    ToolSettings()[{kAreaPowerMeter, 59}] = 1;
    ToolSettings()[{kAreaPowerMeter, 58}] = 1;
    Point(770, 476, 4);
    Point(700, 476, 4);
    PointOnCell(0, 3);
    PointOnCell(0, 4);
    EXPECT_TRUE(MemoryPostedKeys().empty());
    EXPECT_TRUE(Requests().empty());

    // The same touch posts key 1 once the lock is off, which proves that the point does hit a key
    // and that the silence before came from the lock.
    ToolSettings()[{kAreaPowerMeter, 59}] = 0;
    Point(770, 476, 4);
    EXPECT_EQ(MemoryPostedKeys(), std::vector<uint16_t>{1});
}

TEST_F(PowerMeterMemoryRootContainerTest, ReleaseSelectsTheCell)
{
    ToolSettings()[{kAreaPowerMeter, 56}] = 10;
    PointOnCell(3, 4);
    ASSERT_EQ(Requests().size(), 1u);
    // The posted position is the value of setting 56 plus the cell index, 10 + 3 = 13.
    EXPECT_EQ(Requests()[0], std::make_tuple(int32_t{kAreaPowerMeter}, 42, 13));
}

TEST_F(PowerMeterMemoryRootContainerTest, DragScrollsOneRowPerMoveWithoutSelection)
{
    // Tapes of two cores: a fibre a row, 50 rows of which 10 are visible.
    ToolSettings()[{kAreaPowerMeter, 58}] = 1; // d = 2
    data->SetLossTestTapeType(1);
    data->SetLossTestFiberCount(50);
    root->Refresh();
    PointOnCell(4, 3); // the press selects its cell
    ASSERT_EQ(Requests().size(), 1u);
    // Cell 2 lies one row above cell 4 in a grid two cells wide, so this is a move up by a row and
    // the list scrolls on by one.
    PointOnCell(2, 3);
    EXPECT_EQ(root->GetNumberList()->GetTopRow(), 1);
    // After that scroll cell 2 is drawn a row higher, so pointing at it again is a further move
    // up.
    PointOnCell(2, 3);
    EXPECT_EQ(root->GetNumberList()->GetTopRow(), 2);
    PointOnCell(4, 4);
    EXPECT_EQ(Requests().size(), 1u); // no selection after the drag

    // A tap on the scrolled grid selects the position of the cell touched.
    ToolSettings()[{kAreaPowerMeter, 56}] = 1;
    PointOnCell(7, 4);
    ASSERT_EQ(Requests().size(), 2u);
    // Cell 7 gives 1 + 7 = 8 although the list is scrolled by two rows; the scroll must not be
    // added a second time.
    EXPECT_EQ(Requests()[1], std::make_tuple(int32_t{kAreaPowerMeter}, 42, 8));
}

TEST_F(PowerMeterMemoryRootContainerTest, NoChannelsLeaveOneRowAndNoLevel)
{
    data->SetUnit(1);
    root->RefreshReadings();
    const std::string before = Memory::GetReadingCell(0, 4);
    EXPECT_EQ(before, "-99.99 dBm"); // a missing reading shows as a value
    root->SetChannelView(1);
    data->SetChannelCount(0);
    // With no channel the table keeps one row, and its level cell keeps the earlier text instead
    // of being emptied.
    root->RefreshReadings();
    EXPECT_EQ(root->GetReadingTable()->GetVisibleRowCount(), 1);
    EXPECT_EQ(std::string(Memory::GetReadingCell(0, 4)), before);
}

TEST_F(PowerMeterMemoryRootContainerTest, GuidanceOfEachMode)
{
    CMultiFiberLossTestSetting& settings = GetMultiFiberLossTestSetting();
    const auto guidance = [this] {
        root->ShowGuidance();
        return std::string(root->GetGuidanceLabel()->GetContents());
    };
    settings.SetMode(0);
    root->SetMasterSide(1);
    // A search backwards that may only start at 0 finds the text just when the guidance begins
    // with it.
    EXPECT_EQ(guidance().rfind("1.  Connect optical fiber to be measured to OPM.\n", 0), 0u);
    EXPECT_NE(guidance().find("\n \n"), std::string::npos);
    root->SetMasterSide(0);
    EXPECT_EQ(guidance(), "Now waiting for Core no. to measure from Master.\n");
    settings.SetMode(1);
    EXPECT_EQ(guidance(), "Measurement in progress. Please wait.\n");
    settings.SetMode(3);
    data->SetLossTestStartNumber(12);
    data->SetLossTestTapeType(1);
    data->SetLossTestFiberCount(2);
    // Positions count from the start number, so 13 - 12 = 1 selects the second label, 12b.
    data->SetLossTestCurrentPosition(13);
    root->portGroup = 1;
    EXPECT_NE(guidance().find("12b, Port = Port2)"), std::string::npos);
    root->portGroup = 0;
    EXPECT_NE(guidance().find("12b, Port = Port3)"), std::string::npos);
    root->portGroup = -1;
    // Without a group the port part is dropped, but the comma and the bracket around it stay.
    EXPECT_NE(guidance().find("12b, )"), std::string::npos);
    // A mode without guidance must empty the label and not leave the text of mode 3.
    settings.SetMode(9);
    EXPECT_EQ(guidance(), "");
}

// In view 0 the fill follows the side and in view 1 it does not; the colour is read after Redraw
// because it is chosen there.
TEST_F(PowerMeterMemoryRootContainerTest, LossTestFillBySide)
{
    const ColourScheme& scheme = GetScreenColourScheme();
    root->SetPowerMeterView(0);
    root->SetMasterSide(1);
    root->Redraw();
    EXPECT_EQ(root->GetFillColour(), scheme.GetWord(SchemeEntry::PrimarySideFill));
    root->SetMasterSide(0);
    root->Redraw();
    EXPECT_EQ(root->GetFillColour(), scheme.GetWord(SchemeEntry::SecondarySideFill));
    root->SetPowerMeterView(1);
    root->Redraw();
    EXPECT_EQ(root->GetFillColour(), scheme.GetWord(SchemeEntry::PowerMeterFill));
    EXPECT_EQ(root->GetGuidanceLabel()->IsVisible(), 0);
}

TEST_F(PowerMeterMemoryRootContainerTest, FormattingRules)
{
    char text[32];
    struct Case {
        int32_t value;
        const char* dbm;
        const char* db;
    };
    // The dBm text pads the number to six characters and the dB text to five. -12345 rounds to
    // -12.35, and -4 becomes 0.00 without a minus sign.
    const Case cases[] = {
        {-12345, "-12.35 dBm", "-12.35 dB"},
        {-1500, " -1.50 dBm", "-1.50 dB"},
        {-4, "  0.00 dBm", " 0.00 dB"},
        {250, "  0.25 dBm", " 0.25 dB"},
    };
    for (const Case& c : cases) {
        Memory::FormatDbmText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.dbm);
        Memory::FormatDbText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.db);
    }
    // The buffer is filled beforehand to show that an unknown modulation number leaves it
    // untouched; the date check below does the same with -1.
    std::snprintf(text, sizeof text, "keep");
    Memory::FormatModulationText(4, text, sizeof text);
    EXPECT_STREQ(text, "keep");
    Memory::FormatModulationText(2, text, sizeof text);
    EXPECT_STREQ(text, "1kHz");
    Memory::FormatLevelText(-99990, 1, 0, true, text, sizeof text);
    EXPECT_STREQ(text, "-99.99 dBm");
    Memory::FormatLevelText(-45000, 1, 0, false, text, sizeof text);
    EXPECT_STREQ(text, "-45.00 dBm");
    std::snprintf(text, sizeof text, "keep");
    Memory::FormatDateText(-1, text, sizeof text);
    EXPECT_STREQ(text, "keep");
}

} // namespace
