// The trace panel without traces: its states, offsets, clipping strips and
// the redraw request, over a settings table the test fills.

#include "support/screens/otdr/trace/TracePanelTestSettings.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenServices.h"
#include "trace/model/TraceDataLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using lumidoc::screens::test::ReadTracePanelTestSetting;
using lumidoc::screens::test::TracePanelTestSettings;

void SetWavePanelTestSetting(TracePanelSetting setting, int32_t value)
{
    lumidoc::screens::test::SetTracePanelTestSetting(setting, value);
}

// The panel gets no labels, no parent and no settings container, so whatever these tests see comes
// from the settings table and the panel's own state. Each test builds a new panel, but the table
// is shared.
class WaveManagementContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table outlives a test, so it is zeroed before the two axis values are set. A level
        // division left at 0 would make the axis unusable and every level would map to no value.
        TracePanelTestSettings().fill(0);
        SetWavePanelTestSetting(TracePanelSetting::TopLevel, 5000);
        SetWavePanelTestSetting(TracePanelSetting::LevelDivision, 5000);
        panel_.SetSettingReader(&ReadTracePanelTestSetting);
    }

    CWaveManagementContainer panel_{3, 20, 55, 650, 310, nullptr, &GetScreenColourScheme(), nullptr};
};

TEST_F(WaveManagementContainerTest, ViewTypesSelectOverlaysAndModes)
{
    struct Case {
        int32_t type;
        TraceOverlayShow markers;
        TraceManagerChoice manager;
        uint8_t mode;
        uint8_t intervalByte;
        int32_t panelMode;
    };
    // The order of the rows matters, because one panel runs through all of them. Type 5 leaves the
    // marker manager alone, so it shows Event only because type 8 came before it; its panel mode 4
    // must also fall back to 0 at the next type.
    const Case cases[] = {
        {8, TraceOverlayShow::Hidden, TraceManagerChoice::Event, 0, 1, 0},
        {5, TraceOverlayShow::ShownWithoutSummary, TraceManagerChoice::Event, 0, 0, 4},
        {1, TraceOverlayShow::Shown, TraceManagerChoice::Free, 0, 0, 0},
        {0, TraceOverlayShow::Hidden, TraceManagerChoice::Free, 1, 0, 0},
        {9, TraceOverlayShow::Shown, TraceManagerChoice::Event, 1, 0, 0},
    };
    for (const Case& c : cases) {
        panel_.SetViewType(c.type);
        EXPECT_EQ(panel_.GetViewType(), c.type);
        EXPECT_EQ(panel_.GetEventMarkerShow(), c.markers) << c.type;
        // Type 5 keeps the manager the previous row (8) chose.
        EXPECT_EQ(panel_.GetCurrentMarkerManager(), c.manager) << c.type;
        EXPECT_EQ(panel_.GetMarkerManagerMode(), c.mode) << c.type;
        EXPECT_EQ(panel_.AreMarkerLinesEnabled(), c.mode) << c.type;
        EXPECT_EQ(panel_.GetIntervalMarksByte(), c.intervalByte) << c.type;
        EXPECT_EQ(panel_.GetPanelMode(), c.panelMode) << c.type;
    }
}

TEST_F(WaveManagementContainerTest, SlotCountsAndGraphs)
{
    EXPECT_EQ(panel_.GetTraceSlotCount(), 4);
    SetWavePanelTestSetting(TracePanelSetting::FixedTraces, 1);
    EXPECT_EQ(panel_.GetTraceSlotCount(), 8);
    // View types 5 and 7 set their own slot count, even though the fixed traces are still switched
    // on and gave 8 just before.
    panel_.SetViewType(5);
    EXPECT_EQ(panel_.GetTraceSlotCount(), 2);
    panel_.SetViewType(7);
    EXPECT_EQ(panel_.GetTraceSlotCount(), 3);
    EXPECT_EQ(panel_.GetTraceGraph(4)->GetId(), 109);
    // A position past the last one falls back to graph 100, so the caller still gets a graph.
    EXPECT_EQ(panel_.GetTraceGraph(9)->GetId(), 100);
    EXPECT_EQ(panel_.GetGraphById(113)->GetWidth(), 650);
    panel_.SetHeight(252);
    EXPECT_EQ(panel_.GetGraphById(104)->GetHeight(), 252);
}

TEST_F(WaveManagementContainerTest, OffsetsOutsideTheirSlotsOrModeAreRefused)
{
    // Four slots are in use, so 4 is the first index past the end and -1 the first before the
    // start.
    EXPECT_FALSE(panel_.SetTraceLevelOffset(1000, 4));
    EXPECT_FALSE(panel_.ClearTraceLevelOffset(-1));
    // Panel mode 0: the checked setter changes nothing, every offset reads 0.
    EXPECT_EQ(panel_.GetPanelMode(), 0);
    EXPECT_FALSE(panel_.SetTraceLevelOffsetChecked(1000, 0));
    EXPECT_EQ(panel_.GetTraceLevelOffset(0), 0);
}

TEST_F(WaveManagementContainerTest, ClippingSetsTheStripBits)
{
    // A mark 16 wide at column -3 sticks out on the left. At column 640 it would end at 656, past
    // the width of 650, and the second bit joins the first instead of replacing it.
    panel_.NoteClipping(-3, 16);
    EXPECT_EQ(panel_.GetOverflowWord(), static_cast<uint32_t>(CWaveManagementContainer::kOverflowLeft));
    panel_.NoteClipping(640, 16);
    EXPECT_EQ(panel_.GetOverflowWord(), static_cast<uint32_t>(CWaveManagementContainer::kOverflowLeft |
                                                              CWaveManagementContainer::kOverflowRight));
    // The redraw fills the strips and clears both bits.
    panel_.Redraw();
    panel_.RedrawIfRequested();
    EXPECT_EQ(panel_.GetOverflowWord(), 0u);
}

TEST_F(WaveManagementContainerTest, RedrawRequestIsConsumedOrDrawn)
{
    // Without a request nothing is drawn: the recompute flag stays.
    panel_.SetWaveRedrawFlag(1);
    panel_.RedrawIfRequested();
    EXPECT_EQ(panel_.GetWaveRedrawFlag(), 1);
    panel_.Redraw();
    ASSERT_TRUE(panel_.IsRedrawPending());
    // Consuming drops the request without drawing, so the recompute flag must survive it;
    // otherwise the next real drawing would use stale rows.
    panel_.ConsumeRedrawRequest();
    EXPECT_FALSE(panel_.IsRedrawPending());
    EXPECT_EQ(panel_.GetWaveRedrawFlag(), 1);
    panel_.Redraw();
    panel_.RedrawIfRequested();
    EXPECT_FALSE(panel_.IsRedrawPending());
    EXPECT_EQ(panel_.GetWaveRedrawFlag(), 0);
}

// The drawing takes the display (acquisition) semaphore under the
// trace-data lock, as the acquisition task storing a trace takes them: a
// caller that holds neither cannot take them the other way round.
std::atomic<int> takesUnderTheTraceDataLock{0};
// These counters are at file scope because the hook is a plain function pointer and can carry no
// state of its own.
std::atomic<int> takesWithoutIt{0};

void TakeDisplaySemaphoreNotingTheTraceDataLock()
{
    bool free = false;
    // The lock is tried from a second thread, since a thread cannot learn from its own try_lock
    // whether it already holds the mutex: a recursive one would let it in and a plain one leaves
    // the result undefined. The same thread unlocks what it locked, and the join makes the plain
    // bool readable afterwards.
    std::thread([&free] {
        free = GetTraceDataLock().try_lock();
        if (free) {
            GetTraceDataLock().unlock();
        }
    }).join();
    ++(free ? takesWithoutIt : takesUnderTheTraceDataLock);
}

void GiveDisplaySemaphore() {}

TEST_F(WaveManagementContainerTest, RedrawTakesTheDisplaySemaphoreUnderTheTraceDataLock)
{
    ScreenServices services{};
    services.takeDisplaySemaphore = &TakeDisplaySemaphoreNotingTheTraceDataLock;
    services.giveDisplaySemaphore = &GiveDisplaySemaphore;
    SetScreenServices(services);
    panel_.Redraw();
    panel_.RedrawIfRequested();
    // The services are process-wide, so the hooks are taken out again before later tests draw.
    SetScreenServices(ScreenServices{});
    EXPECT_GE(takesUnderTheTraceDataLock.load(), 1);
    EXPECT_EQ(takesWithoutIt.load(), 0);
}

TEST_F(WaveManagementContainerTest, RefusedLevelDivisionGivesNoRows)
{
    SetWavePanelTestSetting(TracePanelSetting::LevelDivision, 0);
    EXPECT_EQ(panel_.LevelToRow(1000, 0), kTracePanelNoValue);
    panel_.Redraw();
    panel_.RedrawIfRequested();
    EXPECT_EQ(panel_.GetTraceValueAtPixel(10), -1);
}

TEST_F(WaveManagementContainerTest, SpliceLossListOnlyForType4InViewType1)
{
    std::array<CWaveManagementContainer::SpliceLossLine, 4> lines{};
    int32_t delta = 0;
    SetWavePanelTestSetting(TracePanelSetting::CurrentEventType, 4);
    // A result of -1 means the list does not apply, while 0 means it applies but has no lines.
    // Event type 4 alone is not enough; view type 1 is needed as well.
    EXPECT_EQ(panel_.BuildSpliceLossList(lines, delta), -1);
    panel_.SetViewType(1);
    EXPECT_EQ(panel_.BuildSpliceLossList(lines, delta), 0);
    SetWavePanelTestSetting(TracePanelSetting::CurrentEventType, 2);
    EXPECT_EQ(panel_.BuildSpliceLossList(lines, delta), -1);
}

TEST_F(WaveManagementContainerTest, CursorWithoutATraceHidesTheOverlayCursor)
{
    panel_.SetMarkersVisible(1);
    ASSERT_TRUE(panel_.IsCursorActive());
    panel_.DrawCursor();
    // Drawing without a trace switches the cursor off itself and lets go of the shared overlay
    // cursor, so no old line stays on the screen.
    EXPECT_FALSE(panel_.IsCursorActive());
    EXPECT_EQ(GetOverlayCursor().IsHeld(), 0);
}

} // namespace

namespace {

TEST(WaveManagementScheduleListTest, LevelLineFollowsTheLossDigits)
{
    struct Case {
        int32_t digits;
        const char* text;
    };
    // The setting is one less than the decimals shown, and the number is rounded: 12346 gives
    // 12.3, 12.35 or 12.346. Spaces fill the shorter forms so that dB stays in the same column.
    const Case cases[] = {
        {0, "@@20041@@ :   12.3  dB"},
        {1, "@@20041@@ :   12.35 dB"},
        {2, "@@20041@@ :   12.346dB"},
    };
    for (const Case& c : cases) {
        char text[48] = {};
        FormatScheduleLevelLine(20041, 12346, c.digits, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.digits;
    }
}

} // namespace
