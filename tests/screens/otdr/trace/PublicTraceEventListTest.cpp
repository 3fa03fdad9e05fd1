// The event-list screen over the public sample trace-b.SOR, loaded as the
// file task loads it. The report lists the fibre's start at 0.000 km, the
// first reflective event at 2.02152 km (event 1, splice loss 0.557 dB,
// reflectance -40.574 dB, shown as a return loss of 40.574 dB) and the
// fibre end at 17.06610 km. Cells show them in the digits set for display.

#include "support/menus/callbacks/FakeGramStore.h"
#include "support/screens/PublicSampleTraceFixture.h"

#include "params/GramAreaId.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/EventListRootContainer.h"
#include "screens/panels/EventListTouchSelectors.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Draws the event-list screen from a loaded public trace and checks its rows, scrolling, taps and
// list modes. The fixture builds a root of its own over the trace's labels, swaps the touch
// selectors for recording views and installs a setting reader that lets a test pin single values
// over the container's. Events travel from the table through Redraw into row records and cells, so
// a test redraws after it changes an event or a pinned setting. Taps travel the other way, from
// OnPointer to functions posted to the analysis area and to editors that open.
constexpr int32_t kListTapRelease = 4;
constexpr int32_t kListPress = 3;
constexpr int32_t kDistanceColumn = 1;
constexpr int32_t kSpliceColumn = 2;
constexpr int32_t kReturnLossColumn = 3;

// Settings a test pins; every other one is read from the container.
std::array<std::optional<int32_t>, static_cast<size_t>(DisplaySetting::Count)>& PinnedListSettings()
{
    // Indexed by the setting's own number and created at the first call. It lives as long as the
    // process, so the fixture empties it before and after a test.
    static std::array<std::optional<int32_t>, static_cast<size_t>(DisplaySetting::Count)> pinned;
    return pinned;
}

int32_t ReadPinnedListSetting(const CGram* gram, DisplaySetting setting)
{
    // An optional keeps a pinned 0 apart from a setting that is not pinned: CurrentEventIndex
    // pinned to 0 wins over the container, whereas an empty entry falls through to it.
    const std::optional<int32_t>& pinned = PinnedListSettings()[static_cast<size_t>(setting)];
    return pinned.has_value() ? *pinned : ReadDisplaySettingFromGram(gram, setting);
}

void PinListSetting(DisplaySetting setting, int32_t value)
{
    PinnedListSettings()[static_cast<size_t>(setting)] = value;
}

// Answers the merged-position service with 2, so that index 1 exists when the merge view is
// tapped.
int32_t TwoMergedPositions() { return 2; }

// An editor that records where it was anchored and whether it opened.
class ListEditorRecordingView : public TView {
public:
    void Erase() override {}
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override
    {
        // Both corners are kept in their packed form and compared with PackPoint values later.
        this->topLeft = topLeft;
        this->bottomRight = bottomRight;
    }
    void Open(uint32_t /*argument*/) override { ++opened; }

    uint32_t topLeft = 0;
    uint32_t bottomRight = 0;
    int32_t opened = 0;
};

// Whether the cell shows the report's value in the digits it displays: the
// number after the marks and before the unit, within half its last digit.
::testing::AssertionResult ShowsValue(const std::string& cell, double value)
{
    std::string digits;
    for (const char c : cell) {
        // Drops marks and unit wherever they stand, so a cell reading 17.0661km leaves 17.0661.
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
            digits += c;
        }
    }
    const size_t point = digits.find('.');
    // A point is required, so a whole number or a dash fails here with a message and never reaches
    // std::stod, which throws on text without a number.
    if (digits.empty() || point == std::string::npos) {
        return ::testing::AssertionFailure() << "\"" << cell << "\" holds no decimal number";
    }
    const double shown = std::stod(digits);
    // Half a unit of the last decimal shown: 0.557 has 5 characters with the point at 1, hence 3
    // decimals and a tolerance of 0.0005. The extra 1e-9 below absorbs binary rounding when a
    // value lies exactly on the limit.
    const double half = 0.5 * std::pow(10.0, -static_cast<double>(digits.size() - point - 1));
    if (std::fabs(shown - value) > half + 1e-9) {
        return ::testing::AssertionFailure() << "\"" << cell << "\" does not show " << value;
    }
    return ::testing::AssertionSuccess();
}

class PublicTraceEventListTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTraceEventListTest() : PublicSampleTraceTest("trace-b.SOR") {}

    void SetUp() override
    {
        PublicSampleTraceTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be asked for here before anything uses the trace.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        PinnedListSettings().fill(std::nullopt);
        GetDisplayManager().SetSettingReader(&ReadPinnedListSetting);
        root_.emplace(24, 0, 0, 800, 600, &labels_, &GetScreenColourScheme(), nullptr);
        // The lists and panels must exist before Reset puts them into their first state.
        root_->BuildChildren();
        root_->Reset();
        // Read before the recording views go in, so that TearDown can put the earlier selectors
        // back.
        saved_ = GetEventListTouchSelectors();
        EventListTouchSelectors selectors;
        selectors.distance = &distance_;
        selectors.returnLoss = &returnLoss_;
        selectors.eventType = &eventType_;
        selectors.fixedEventType = &fixedEventType_;
        selectors.sectionIor = &sectionIor_;
        SetEventListTouchSelectors(selectors);
    }
    void TearDown() override
    {
        SetEventListTouchSelectors(saved_);
        SetScreenServices(ScreenServices{});
        GetInstrumentStatus().SetAveragingRunning(false);
        PinnedListSettings().fill(std::nullopt);
        // The root holds a pointer to the fixture's labels, so it goes before the base takes its
        // things down. After an early return from SetUp it is empty and this does nothing.
        root_.reset();
        PublicSampleTraceTest::TearDown();
    }

    IEventList& Table() const { return *gram_->GetCurrentEventList(); }
    CNormalEventListContainer& List() const { return *root_->GetNormalList(); }
    // Returns a reference even when the row is missing: the failure is recorded and a static empty
    // row takes its place, so callers need no null check. ASSERT_NE cannot be used here, because
    // it returns without a value.
    const cGTListBox::Row& RowAt(int32_t item) const
    {
        const cGTListBox::Row* row = List().GetRow(item);
        EXPECT_NE(row, nullptr) << item;
        static const cGTListBox::Row empty{};
        return row != nullptr ? *row : empty;
    }
    std::string Cell(int32_t item, int32_t column) const
    {
        return RowAt(item).cells[static_cast<size_t>(column)].data();
    }
    int32_t OpenedEditors() const
    {
        // Tells how many editors opened, not which one; the end of the tap test checks the
        // distance editor by itself.
        return distance_.opened + returnLoss_.opened + eventType_.opened + fixedEventType_.opened +
               sectionIor_.opened;
    }

    std::optional<CEventListRootContainer> root_;
    EventListTouchSelectors saved_;
    ListEditorRecordingView distance_, returnLoss_, eventType_, fixedEventType_, sectionIor_;
};

TEST_F(PublicTraceEventListTest, RowsMatchTheReport)
{
    ASSERT_TRUE(Table().HasReferenceEvent());
    // The reference event is not part of this count, so the list has 2 + 1 = 3 rows and event n is
    // found in row n + 1.
    ASSERT_EQ(Table().GetEventCount(), 2);
    List().Redraw();
    ASSERT_EQ(List().GetTotalItemCount(), 3);
    EXPECT_TRUE(ShowsValue(Cell(0, kDistanceColumn), 0.0));
    EXPECT_TRUE(ShowsValue(Cell(1, kDistanceColumn), 2.02152));
    EXPECT_TRUE(ShowsValue(Cell(2, kDistanceColumn), 17.06610));
    EXPECT_TRUE(ShowsValue(Cell(1, kSpliceColumn), 0.557));
    EXPECT_TRUE(ShowsValue(Cell(1, kReturnLossColumn), 40.574));
    // Looks at the last character only, since a mark may stand in front of the label.
    EXPECT_EQ(Cell(2, 0).back(), 'E');
}

TEST_F(PublicTraceEventListTest, ANotePushesTheFollowingRowsDown)
{
    ASSERT_TRUE(Table().GetEvent(0)->SetComment("Closure A"));
    List().Redraw();
    // Reference, event 0, its note and event 1 make four lines, though there are still three row
    // records.
    ASSERT_EQ(List().GetTotalItemCount(), 4);
    EXPECT_STREQ(RowAt(1).note.data(), "Closure A");
    // The row records follow the events; the end event starts on line 3.
    EXPECT_TRUE(ShowsValue(Cell(2, kDistanceColumn), 17.06610));

    // Two lines in view: making event 0 current shows its row and its note.
    List().SetVisibleRowCount(2);
    PinListSetting(DisplaySetting::CurrentEventIndex, 0);
    List().Redraw();
    EXPECT_EQ(List().GetTopRow(), 1);
    EXPECT_EQ(List().GetSelectedRow(), 0);
    EXPECT_TRUE(ShowsValue(Cell(1, kDistanceColumn), 2.02152));
}

TEST_F(PublicTraceEventListTest, ALeadingRowWithoutEventsShowsOneRow)
{
    // Deletes from the end, so that removing one event does not change the index of the other.
    ASSERT_TRUE(Table().DeleteEvent(1));
    ASSERT_TRUE(Table().DeleteEvent(0));
    ASSERT_TRUE(Table().IsAnalysed());
    List().Redraw();
    EXPECT_EQ(List().GetTotalItemCount(), 1);
    EXPECT_TRUE(ShowsValue(Cell(0, kDistanceColumn), 0.0));
    // Accepts either no record for row 1 or one whose first cell is empty.
    EXPECT_EQ(List().GetRow(1) != nullptr ? List().GetRow(1)->cells[0][0] : '\0', '\0');
}

// Taps in list coordinates; the list stands at (4, 200) on the screen.
TEST_F(PublicTraceEventListTest, TapsSelectEventsAndOpenEditors)
{
    ASSERT_TRUE(Table().GetEvent(0)->SetComment("Closure A"));
    List().Redraw();
    struct Case {
        const char* name;
        std::vector<std::pair<DisplaySetting, int32_t>> pinned;
        bool averaging;
        int32_t x;
        int32_t y;
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> posted; // Analysis function, value
        int32_t opened;
    };
    // Lines: 0 reference, 1 event 0, 2 its note, 3 event 1 (from y 37).
    const std::vector<Case> cases = {
        {"the header does nothing", {}, false, 10, 20, kListTapRelease, {}, 0},
        {"the note line selects its event", {}, false, 10, 82, kListTapRelease, {{44, 0}}, 0},
        {"the last row", {}, false, 10, 102, kListTapRelease, {{44, 1}}, 0},
        {"below the last row", {}, false, 10, 130, kListTapRelease, {}, 0},
        {"the reference row", {}, false, 10, 45, kListTapRelease, {{44, -1}}, 0},
        {"the merge view selects its merged event", {{DisplaySetting::TraceProcessingMode, 3}}, false, 10, 102,
         kListTapRelease, {{79, 1}}, 0},
        {"the distance cell opens its editor", {}, false, 100, 62, kListTapRelease, {{44, 0}}, 1},
        {"the multi-trace view selects without an editor",
         {{DisplaySetting::MenuFunction, 13}, {DisplaySetting::MultiTraceView, 1}}, false, 600, 62,
         kListTapRelease, {{44, 0}}, 0},
        {"averaging blocks every tap", {}, true, 100, 62, kListTapRelease, {}, 0},
        {"a press outside the strip does nothing", {}, false, 100, 62, kListPress, {}, 0},
        {"a press on the strip of a short list: top 0", {}, false, 650, 300, kListPress, {{44, 0}}, 0},
        {"a release on the strip does nothing", {}, false, 650, 300, kListTapRelease, {}, 0},
    };
    ScreenServices services;
    services.countMergedEventPositions = &TwoMergedPositions;
    for (const Case& c : cases) {
        // Pins of the previous case would otherwise carry over, for example the merge mode into
        // the distance tap.
        PinnedListSettings().fill(std::nullopt);
        for (const auto& [setting, value] : c.pinned) {
            PinListSetting(setting, value);
        }
        SetScreenServices(services);
        GetInstrumentStatus().SetAveragingRunning(c.averaging);
        // Assigning a fresh view zeroes the records but leaves the five objects where they are, so
        // the pointers given to the selectors stay valid.
        distance_ = ListEditorRecordingView();
        returnLoss_ = distance_;
        eventType_ = distance_;
        fixedEventType_ = distance_;
        sectionIor_ = distance_;
        // The tap before may have moved the selection, so each case starts from row 0.
        List().SelectRow(0);
        // A new store for each case, set up before the tap, holds the posts of that tap alone.
        callback_test::FakeGramStore store;
        List().OnPointer(c.x, c.y, c.kind);
        EXPECT_EQ(store.PostedTo(kAreaAnalysis), c.posted) << c.name;
        EXPECT_EQ(OpenedEditors(), c.opened) << c.name;
    }
    GetInstrumentStatus().SetAveragingRunning(false);
    // The last case opened nothing, so the single opening expected below comes from the next tap.
    EXPECT_EQ(distance_.opened, 0);

    PinnedListSettings().fill(std::nullopt);
    callback_test::FakeGramStore store;
    List().OnPointer(100, 62, kListTapRelease);
    ASSERT_EQ(distance_.opened, 1);
    // The editor is anchored in screen coordinates: the tap at (100, 62) in a list standing at (4,
    // 200) gives (104, 262), and the opposite corner is 120 to the right and 1 down, at (224,
    // 263).
    EXPECT_EQ(distance_.topLeft, PackPoint(4 + 100, 200 + 62));
    EXPECT_EQ(distance_.bottomRight, PackPoint(4 + 100 + 120, 200 + 62 + 1));
}

TEST_F(PublicTraceEventListTest, ListModesShowTheirPair)
{
    CEventListRootContainer& root = *root_;
    EXPECT_EQ(root.FindChildById(2), root.GetStatusBar());
    EXPECT_EQ(root.GetListMode(), 0);
    EXPECT_EQ(root.GetListPanel(), root.GetNormalList());
    EXPECT_EQ(root.GetSearchPanel()->GetId(), 25);
    root.SetListMode(1);
    EXPECT_EQ(root.GetListPanel(), root.GetMergeList());
    EXPECT_EQ(root.GetSearchPanel()->GetId(), 26);
    EXPECT_EQ(root.GetMergeList()->IsVisible(), 1);
    EXPECT_EQ(root.GetNormalList()->IsVisible(), 0);
    // Mode 2 does not exist; the call is ignored and the merge list of mode 1 stays.
    root.SetListMode(2);
    EXPECT_EQ(root.GetListMode(), 1);
    // Reset goes back to mode 0 and also swaps which list is visible.
    root.Reset();
    EXPECT_EQ(root.GetListMode(), 0);
    EXPECT_EQ(root.GetNormalList()->IsVisible(), 1);
    EXPECT_EQ(root.GetMergeList()->IsVisible(), 0);
    EXPECT_EQ(root.GetNormalList()->GetVisibleRowCount(), 17);
    EXPECT_EQ(root.GetMergeList()->GetVisibleRowCount(), 17);

    // Scrolled down, then back to the first line.
    List().SetVisibleRowCount(1);
    PinListSetting(DisplaySetting::CurrentEventIndex, 1);
    List().Redraw();
    EXPECT_EQ(List().GetTopRow(), 2);
    root.ScrollListsToTop();
    EXPECT_EQ(List().GetTopRow(), 0);
}

} // namespace
