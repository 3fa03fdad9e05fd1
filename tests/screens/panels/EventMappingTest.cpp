// The event map screen over a map source the tests fill: the strip's scale,
// markers and window, the cells' layout and icon kinds, drags and taps with
// their commits, the empty-map blink and the decimal alignment.

#include "support/screens/display/ScreenTestSupport.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "screens/display/ScreenServices.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/panels/EventMapSource.h"
#include "screens/panels/EventMappingContainer.h"
#include "screens/panels/EventMappingItem.h"
#include "screens/panels/EventMappingOverViewContainer.h"
#include "screens/panels/EventMappingRootContainer.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Supplies the map data from plain fields the tests set. types, positions and distances are
// parallel vectors indexed by item, and the length of types is the item count, so the three must
// stay equally long. For ItemPosition a negative index means the reference point.
class FakeMapSource : public IEventMapSource {
public:
    bool HasList() const override { return list; }
    bool IsAnalysed() const override { return analysed; }
    bool HasReference() const override { return reference; }
    int32_t ItemCount() const override { return static_cast<int32_t>(types.size()); }
    bool ItemPosition(int32_t n, double& position) const override
    {
        position = n < 0 ? referencePosition : positions[static_cast<size_t>(n)];
        return true;
    }
    int32_t ItemType(int32_t n) const override { return types[static_cast<size_t>(n)]; }
    bool IsItemFailed(int32_t) const override { return false; }
    int32_t ItemDistance(int32_t n) const override { return distances[static_cast<size_t>(n)]; }
    int32_t SplitterMeasurement() const override { return splitter; }
    bool HasMapItems() const override { return analysed && !types.empty(); }
    void SelectItemLabels(LabelSet*, int32_t) override {}
    void EndItemLabels() override {}

    bool list = true;
    bool analysed = true;
    bool reference = false;
    double referencePosition = 0;
    int32_t splitter = 1;
    std::vector<int32_t> types;
    std::vector<double> positions;
    std::vector<int32_t> distances;
};

std::vector<int32_t> gMapCommits;     // analysis task's handler runs
std::vector<int32_t> gMapRequests;    // requests to the menu task
int32_t gMapSleeps = 0;

// Function 44 in the analysis area is recorded and written to CurrentEventIndex, so the row's next
// layout sees the new index. Other requests are answered with 0 and dropped.
int32_t MapTestPost(GramFunctionRequest& request)
{
    if (request.area == kAreaAnalysis && request.function == 44) {
        const int32_t value = static_cast<int32_t>(request.GetValue32());
        gMapRequests.push_back(value);
        SetScreenTestSetting(DisplaySetting::CurrentEventIndex, value);
    }
    return 0;
}

// Records the value of function 44 when the handler is run directly, without touching the setting.
// Keeping this list apart from gMapRequests lets a test tell a commit on release from an index
// change made by request during a move.
class MapTestAnalysis : public CGram {
public:
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->function == 44) {
            gMapCommits.push_back(static_cast<int32_t>(request->GetValue32()));
        }
        return 0;
    }
};
MapTestAnalysis* gMapAnalysis = nullptr;
CGram* MapTestAnalysisContainer() { return gMapAnalysis; }

class EventMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager_ = &UseGlobalScreenTestManager();
        ClearScreenTestStatus();
        SetEventMapSource(&source_);
        SetPostHook(&MapTestPost);
        static MapTestAnalysis analysis;
        gMapAnalysis = &analysis;
        ScreenServices services;
        services.analysisContainer = &MapTestAnalysisContainer;
        SetScreenServices(services);
        // Animation frames are counted in place of waiting, so a slide takes no real time and its
        // length can be checked as a number of frames.
        SetEventMapFrameSleep([](int32_t) { ++gMapSleeps; });
        gMapCommits.clear();
        gMapRequests.clear();
        gMapSleeps = 0;
        root_ = static_cast<CEventMappingRootContainer*>(manager_->GetEventMappingRoot());
        row_ = root_->GetCellRow();
        manager_->SetStatusMode(0);
    }
    void TearDown() override
    {
        // source_ is a member of the fixture, so its address must be withdrawn from the global
        // hook before the fixture is destroyed.
        SetEventMapSource(nullptr);
        SetPostHook(nullptr);
        SetScreenServices(ScreenServices{});
        SetEventMapFrameSleep(nullptr);
        ScreenTestSettings().fill(0);
        manager_->SetStatusMode(0);
    }
    void Items(int32_t count)
    {
        source_.types.assign(static_cast<size_t>(count), 2);
        source_.positions.clear();
        source_.distances.clear();
        for (int32_t n = 0; n < count; ++n) {
            source_.positions.push_back(100.0 * (n + 1));
            source_.distances.push_back(10000 * (n + 1));
        }
    }
    void Current(int32_t c) { SetScreenTestSetting(DisplaySetting::CurrentEventIndex, c); }
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> shown;
        for (int32_t k = 0; k < CEventMappingContainer::kCells; ++k) {
            shown.push_back(row_->GetCell(k)->IsVisible());
        }
        return shown;
    }
    // A press on cell k's centre, then moves to press x + each offset.
    void Drag(int32_t k, std::initializer_list<int32_t> offsets)
    {
        // Laying out first makes the cell geometry match the current index. Event code 3 serves
        // for both the press and the moves; the release, code 4, is left to the caller. The press
        // x is read again for every offset, so each one counts from the press x the row holds at
        // that moment. An empty offset list leaves a bare press.
        row_->LayOutCells();
        const CEventMappingItem& cell = *row_->GetCell(k);
        const int32_t x = cell.GetX() + cell.GetWidth() / 2;
        const int32_t y = cell.GetY() + cell.GetHeight() / 2;
        row_->OnPointer(x, y, 3);
        for (const int32_t offset : offsets) {
            row_->OnPointer(row_->GetPressX() + offset, y, 3);
        }
    }

    CDisplayManager* manager_ = nullptr;
    CEventMappingRootContainer* root_ = nullptr;
    CEventMappingContainer* row_ = nullptr;
    FakeMapSource source_;
};

TEST(EventMapStripTest, ScaleStepsAndLabels)
{
    std::array<EventMapScaleLabel, 5> labels{};
    // A span of 120000 takes steps of 50000, and a label's x is 55 + 600 * value / span: 50000
    // lands at 305 and 100000 at 555. The next step, 150000, lies beyond the span, so there are
    // two labels.
    EXPECT_EQ(EventMapScaleStep(120000), 50000);
    ASSERT_EQ(BuildEventMapScaleLabels(120000, 0, labels), 2);
    EXPECT_STREQ(labels[0].text, "  0.500km");
    EXPECT_EQ(labels[0].x, 305);
    EXPECT_STREQ(labels[1].text, "  1km");
    EXPECT_EQ(labels[1].x, 555);
    // Beyond the last limit: no scale at all.
    EXPECT_EQ(EventMapScaleStep(100000001), 0);
    EXPECT_EQ(BuildEventMapScaleLabels(100000001, 0, labels), 0);
    // An unanalysed list reads 0km to 100km.
    ASSERT_EQ(BuildEventMapScaleLabels(-1, 0, labels), 1);
    EXPECT_STREQ(labels[0].text, "100km");
    EXPECT_EQ(labels[0].x, 655);
    ASSERT_EQ(BuildEventMapScaleLabels(50000, 1, labels), 5);
    EXPECT_STREQ(labels[4].text, "  0.500mi");
    EXPECT_EQ(labels[4].x, 655);
}

TEST(EventMapStripTest, MarkersFromTheOriginAndZeroSpan)
{
    // With a reference point the origin is its position.
    EXPECT_EQ(EventMapMarkerX(400.0, 400.0, 600.0), 55);
    EXPECT_EQ(EventMapMarkerX(1000.0, 400.0, 600.0), 655);
    EXPECT_EQ(EventMapMarkerX(700.0, 400.0, 600.0), 355);
    // The last item at the origin: every marker at the left.
    EXPECT_EQ(EventMapMarkerX(400.0, 400.0, 0.0), 55);
}

TEST(EventMapStripTest, VisibleWindowRules)
{
    // Start marker at 55, items 0-5 every 100 pixels.
    const std::vector<int32_t> xs = {55, 100, 200, 300, 400, 500, 600};
    struct Case {
        int32_t c;
        int32_t left;
        int32_t width;
    };
    // The window runs from two markers before the current one to two after, held within the list.
    // xs[0] is the start marker, so item c is xs[c + 1]: for c = 2 it spans items 0 to 4, 100 to
    // 500. The left edge sits 3 pixels outside and the width adds 12.
    for (const Case& k : {Case{-1, 52, 200 - 55 + 12}, Case{0, 52, 300 - 55 + 12}, Case{5, 397, 600 - 400 + 12},
                          Case{4, 297, 600 - 300 + 12}, Case{2, 97, 500 - 100 + 12}}) {
        const EventMapWindowRect rect = EventMapVisibleWindow(xs, k.c, 6);
        EXPECT_EQ(rect.left, k.left) << k.c;
        EXPECT_EQ(rect.width, k.width) << k.c;
    }
    // Items crowded at the left edge: the window widens around the current one.
    const std::vector<int32_t> crowded = {55, 55, 55, 55};
    const EventMapWindowRect rect = EventMapVisibleWindow(crowded, 1, 3);
    // The markers all share x 55, so the plain window would start at 52 with width 12; it is moved
    // 6 pixels left and doubled to 24.
    EXPECT_EQ(rect.left, 46);
    EXPECT_EQ(rect.width, 12 + 12);
}

TEST(EventMapCellTest, IconKindOfType)
{
    struct Case {
        int32_t type;
        int32_t splitter;
        int32_t kind;
    };
    // With the splitter value at 1, types 0 to 5 map to kinds 1 to 6, type 6 shares kind 2 with
    // type 1, and type 7 shares kind 6 with type 5. With the value at 0, types 5 and 7 give kind
    // 7. Type 8 has no kind and gives -1.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 1, 4}, Case{4, 1, 5}, Case{5, 1, 6},
                          Case{6, 1, 2}, Case{7, 1, 6}, Case{5, 0, 7}, Case{7, 0, 7}, Case{6, 0, 2}, Case{8, 1, -1}}) {
        EXPECT_EQ(EventMapIconKindOfType(c.type, c.splitter), c.kind) << c.type << " " << c.splitter;
    }
}

TEST(EventMapCellTest, AlignDecimalPointAndCut)
{
    char out[32];
    // Padding puts six characters before the point: five spaces and 0, or three spaces and -45.
    // Text without a point is copied unchanged, and a short buffer cuts the result, so six bytes
    // hold five spaces and the terminator.
    AlignDecimalPoint("0.12", out, sizeof out);
    EXPECT_STREQ(out, "     0.12");
    AlignDecimalPoint("-45.678", out, sizeof out);
    EXPECT_STREQ(out, "   -45.678");
    AlignDecimalPoint("---", out, sizeof out);
    EXPECT_STREQ(out, "---");
    char small[6];
    AlignDecimalPoint("0.12", small, sizeof small);
    EXPECT_STREQ(small, "     ");
}

TEST_F(EventMappingTest, RootChildrenAsTabled)
{
    struct Case {
        cGTComponent* child;
        int32_t id, x, y, width, height;
    };
    for (const Case& c : {Case{root_->GetStatusBar(), 2, 0, 0, 800, 22}, Case{root_->GetStrip(), 57, 0, 185, 670, 50},
                          Case{row_, 56, 4, 235, 666, 175}, Case{root_->GetEventList(), 15, 4, 420, 666, 160},
                          Case{root_->GetOverview(), 12, 680, 489, 120, 91},
                          Case{root_->GetSummary(), 62, 4, 30, 666, 150}}) {
        ASSERT_NE(c.child, nullptr) << c.id;
        EXPECT_EQ(c.child->GetId(), c.id);
        EXPECT_EQ(c.child->GetX(), c.x) << c.id;
        EXPECT_EQ(c.child->GetY(), c.y) << c.id;
        EXPECT_EQ(c.child->GetWidth(), c.width) << c.id;
        EXPECT_EQ(c.child->GetHeight(), c.height) << c.id;
    }
    EXPECT_EQ(root_->GetEventList()->GetVisibleRowCount(), 6);
    EXPECT_EQ(row_->GetCanvas()->GetParent(), nullptr);
    for (int32_t k = 0; k < CEventMappingContainer::kCells; ++k) {
        EXPECT_EQ(row_->GetCell(k)->GetId(), k + 1);
    }
    for (int32_t k = 0; k < CEventMappingContainer::kSections; ++k) {
        EXPECT_EQ(row_->GetSectionLabel(k)->GetId(), k + 6);
    }
}

TEST_F(EventMappingTest, OneEventWithoutReference)
{
    Items(1);
    Current(0);
    row_->LayOutCells();
    // The current item takes the middle cell, 2, and the cell before it shows the trace start,
    // whose map index is -2. Nothing follows the item, so the cells to the right stay hidden.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 1, 0, 0}));
    // The kind is 1 although type 2 maps to 3 in EventMapIconKindOfType, so a cell's kind does not
    // come from the type alone.
    EXPECT_EQ(row_->GetCell(2)->GetIconKind(), 1);
    EXPECT_EQ(row_->GetCell(2)->IsCurrent(), 1);
    EXPECT_EQ(row_->GetCell(2)->GetWidth(), 84);
    EXPECT_EQ(row_->GetCell(1)->GetIconKind(), 0);
    EXPECT_EQ(row_->GetCell(1)->GetMapIndex(), -2);
    // Drags are refused both ways and the release is swallowed.
    for (const int32_t offset : {30, -30}) {
        Drag(2, {offset});
        EXPECT_EQ(row_->IsDragRefused(), 1) << offset;
        EXPECT_EQ(row_->GetDragOffset(), 0);
        row_->OnPointer(300, 60, 4);
        EXPECT_EQ(row_->IsDragRefused(), 0);
    }
    EXPECT_TRUE(gMapCommits.empty());
    EXPECT_TRUE(gMapRequests.empty());
}

TEST_F(EventMappingTest, ReferencePointAndCurrentMinusOne)
{
    Items(3);
    source_.reference = true;
    Current(-1);
    row_->LayOutCells();
    // Cell k shows item current + k - 2, so with current -1 the reference point is in the middle,
    // items 0 and 1 follow, and nothing precedes it.
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(row_->GetCell(2)->GetIconKind(), 0);
    EXPECT_EQ(row_->GetCell(2)->GetMapIndex(), -1);
    EXPECT_EQ(row_->GetCell(3)->GetIconKind(), 3);
    EXPECT_EQ(row_->GetCell(4)->GetMapIndex(), 1);
    // A right drag at the reference point is refused.
    Drag(2, {20});
    EXPECT_EQ(row_->IsDragRefused(), 1);
    row_->OnPointer(0, 0, 4);
    EXPECT_TRUE(gMapRequests.empty());
}

TEST_F(EventMappingTest, DragSnapsBackOrCommitsTheNeighbour)
{
    Items(5);
    Current(2);
    // Cells are 140 pixels apart, so 70 is the halfway mark: 69 slides back over some frames and
    // leaves the index alone, and 70 commits the neighbour.
    Drag(2, {-69});
    EXPECT_EQ(row_->GetDragOffset(), -69);
    row_->OnPointer(0, 0, 4);
    EXPECT_EQ(row_->GetDragOffset(), 0);
    EXPECT_GT(gMapSleeps, 0);
    EXPECT_TRUE(gMapRequests.empty());

    Drag(2, {-70});
    row_->OnPointer(0, 0, 4);
    EXPECT_EQ(gMapCommits, (std::vector<int32_t>{3}));
    EXPECT_EQ(gMapRequests, (std::vector<int32_t>{3}));

    gMapCommits.clear();
    gMapRequests.clear();
    // The earlier commit left the current index at 3, through MapTestPost, so a right drag of 70
    // returns to 2.
    Drag(2, {70});
    row_->OnPointer(0, 0, 4);
    EXPECT_EQ(gMapCommits, (std::vector<int32_t>{2}));
}

TEST_F(EventMappingTest, FastMoveStepsAndNeverCommitsPastTheEnd)
{
    Items(3);
    Current(1);
    // More than 140 pixels: the index changes during the move, by request only.
    Drag(2, {-150});
    EXPECT_EQ(gMapRequests, (std::vector<int32_t>{2}));
    EXPECT_TRUE(gMapCommits.empty());
    // One cell step of 140 is taken out of the 150 pixels, leaving -10 as the offset from the new
    // current item.
    EXPECT_EQ(row_->GetDragOffset(), -10);
    // Now at the last item, the next left move is refused.
    row_->OnPointer(row_->GetPressX() - 80, 60, 3);
    EXPECT_EQ(row_->IsDragRefused(), 1);
    row_->OnPointer(0, 0, 4);
    EXPECT_TRUE(gMapCommits.empty());
    // One long jump to the last item leaves -80 and commits nothing past it.
    Current(1);
    Drag(2, {-220});
    row_->OnPointer(0, 0, 4);
    ASSERT_FALSE(gMapCommits.empty());
    // The move first steps 140 to item 2. The remaining 80 is past the halfway mark, but item 3
    // does not exist, so the last commit stays 2.
    EXPECT_EQ(gMapCommits.back(), 2);
}

TEST_F(EventMappingTest, TapSlidesTheCellToTheMiddle)
{
    Items(5);
    Current(2);
    // A press with no move before the release counts as a tap. Cell 3 slides to the middle at x
    // 328, and the frame count is the distance divided by 32, rounded up.
    Drag(3, {});
    const int32_t pressX = row_->GetPressX();
    row_->OnPointer(pressX, 60, 4);
    // 468 - 328 = 140: five frames of 32 pixels.
    EXPECT_EQ(gMapSleeps, (pressX - 328 + 31) / 32);
    EXPECT_EQ(gMapCommits, (std::vector<int32_t>{3}));
    EXPECT_EQ(row_->GetDragOffset(), 0);
}

TEST_F(EventMappingTest, TapOnTheTraceStartCommitsTheFirstEvent)
{
    Items(3);
    Current(0);
    Drag(1, {});
    row_->OnPointer(row_->GetPressX(), 60, 4);
    // Cell 1 holds the trace start, which is not an item; the tap commits item 0 even though that
    // is already current.
    EXPECT_EQ(gMapCommits, (std::vector<int32_t>{0}));
}

TEST_F(EventMappingTest, EmptyMapBoxBlinksInStatusModeOne)
{
    source_.analysed = false;
    manager_->SetStatusMode(1);
    // The phase is compared with its earlier value, since the row may have blinked before. It
    // flips in status mode 1; after the return to mode 0 below, a toggle leaves it as it was.
    const uint8_t before = row_->GetBlinkPhase();
    row_->ToggleBlink();
    EXPECT_NE(row_->GetBlinkPhase(), before);
    row_->ToggleBlink();
    EXPECT_EQ(row_->GetBlinkPhase(), before);
    row_->LayOutCells();
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // Pointer events are ignored without items.
    row_->OnPointer(300, 60, 3);
    EXPECT_EQ(row_->GetPressedCell(), -1);
    manager_->SetStatusMode(0);
    row_->ToggleBlink();
    EXPECT_EQ(row_->GetBlinkPhase(), before);
}

} // namespace
