// The display kind's Analysis gram over recording roots: refusals touch no
// screen, the current event follows the menu function and the sub-view, the
// trace view chooses the OTDR layout, and the trace flash.

#include "RecordingDisplayWorld.h"

#include "params/areas/AnalysisBaseGram.h"
#include "platform/status/DisplayFlags.h"
#include "trace/model/TraceDataLock.h"

#include <mutex>
#include <thread>

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class AnalysisDisplayGramTest : public RecordingDisplayTest {
protected:
    CAnalysisBaseGram& Analysis() { return *gram_->GetAnalysisGram(); }
};

TEST_F(AnalysisDisplayGramTest, RefusedReferenceChangesTouchNoRoot)
{
    // A launch-fibre start refuses every reference change (564).
    ShowMenu(1);
    Analysis().CAnalysisBaseGram::SetDummyFiberStart(3);
    for (const uint16_t function : {7, 8, 9}) {
        EXPECT_EQ(Set(kAreaAnalysis, function, 0), 564) << function;
        EXPECT_TRUE(Events().empty()) << function;
        EXPECT_FALSE(Refreshed()) << function;
    }

    Analysis().CAnalysisBaseGram::SetDummyFiberStart(0);
    EXPECT_EQ(Set(kAreaAnalysis, 7, 0), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnFarEndDetectionChanged"}));
    ShowMenu(9);
    Manager().SetDisplayMode(8);
    EXPECT_EQ(Set(kAreaAnalysis, 9, 0), 0);
    EXPECT_EQ(Events(), (Log{"FaultLocator.OnFarEndDetectionChanged"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(AnalysisDisplayGramTest, CurrentEventFollowsMenuFunctionAndSubView)
{
    struct Row {
        uint16_t menu;
        int32_t mode;
        int32_t view;
        Log events;
        bool refreshed;
    };
    const Row rows[] = {
        {9, 8, 0, {}, false},
        {13, 12, 0, {"Otdr.Redraw"}, true},
        {1, 1, 0, {"Otdr.OnAnalysisResultChanged"}, true},
        {1, 1, 1, {"EventList.OnAnalysisResultChanged"}, true},
    };
    for (const Row& row : rows) {
        ShowMenu(row.menu);
        Manager().SetDisplayMode(row.mode);
        Manager().SetOtdrView(row.view);
        // Menu function 29 reads 2: the event-map screen shows the OTDR root.
        gram_->GetMenuGram()->CMenuBaseGram::SetFunction29(2);
        EXPECT_EQ(Set(kAreaAnalysis, 44, 3), 0) << row.menu;
        EXPECT_EQ(Events(), row.events) << row.menu;
        EXPECT_EQ(Refreshed(), row.refreshed) << row.menu;
    }

    // Function 53 only in the event-list view.
    Manager().SetOtdrView(0);
    Start();
    EXPECT_EQ(TextOn(*gram_, kAreaAnalysis, 53, kOperationSet, "A"), 0);
    EXPECT_FALSE(Refreshed());
    Manager().SetOtdrView(1);
    Start();
    EXPECT_EQ(TextOn(*gram_, kAreaAnalysis, 53, kOperationSet, "A"), 0);
    EXPECT_EQ(Events(), (Log{"EventList.OnAnalysisResultChanged"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(AnalysisDisplayGramTest, TraceViewChoosesTheOtdrLayout)
{
    const std::pair<uint16_t, int32_t> layouts[] = {{1, 3}, {6, 3}, {2, 6}, {5, 6}, {3, 4}, {4, 8}, {7, 0}, {0, 0}};
    COtdrRootContainer& otdr = *Manager().GetOtdrRoot();
    for (const auto& [value, layout] : layouts) {
        otdr.SetLayoutMode(9);
        EXPECT_EQ(Set(kAreaAnalysis, 56, value), 0) << value;
        EXPECT_EQ(otdr.GetLayoutMode(), layout) << value;
        EXPECT_EQ(Events(), (Log{"Otdr.Redraw"})) << value;
    }
    EXPECT_EQ(Set(kAreaAnalysis, 81, 0), 0);
    EXPECT_EQ(otdr.GetLayoutMode(), 7);
    otdr.SetLayoutMode(0);
}

// True when another thread can take the trace-data lock at once.
bool TraceDataLockIsFree()
{
    bool free = false;
    std::thread probe([&free] {
        std::unique_lock lock(GetTraceDataLock(), std::try_to_lock);
        free = lock.owns_lock();
    });
    probe.join();
    return free;
}

// The display task holds the root plane while it dispatches: the flash gives
// it back for the pause and takes it again. Without it held (a dispatch off
// the display task) the flash neither gives back nor keeps what it never took.
TEST_F(AnalysisDisplayGramTest, TraceFlashHidesTheOverlaysForOnePause)
{
    ASSERT_NE(Manager().GetOtdrRoot()->GetTracePanel(), nullptr);
    for (const bool attached : {true, false}) {
        if (attached) {
            AttachWindow(kRootPlane);
        }
        EXPECT_EQ(Set(kAreaAnalysis, 65, 1), 0) << attached;
        ASSERT_EQ(RecordedPauses().size(), 1u) << attached;
        EXPECT_EQ(RecordedPauses()[0].milliseconds, 500) << attached;
        EXPECT_EQ(RecordedPauses()[0].overlayShown, 0) << attached;
        EXPECT_FALSE(RecordedPauses()[0].rootPlaneHeld) << attached;
        EXPECT_EQ(HoldsWindow(kRootPlane), attached);
        EXPECT_EQ(CWaveManagementContainer::GetFullDrawSwitch(), 1) << attached;
        EXPECT_TRUE(Refreshed()) << attached;
        if (attached) {
            DetachWindow(kRootPlane);
        }
        EXPECT_TRUE(TraceDataLockIsFree()) << attached;
    }

    EXPECT_EQ(Set(kAreaAnalysis, 65, 0), 0);
    EXPECT_TRUE(RecordedPauses().empty());
    EXPECT_EQ(Events(), (Log{"Otdr.OnTraceRefresh"}));
}

TEST_F(AnalysisDisplayGramTest, FactoryRestoreLeavesTheScreens)
{
    EXPECT_EQ(Set(kAreaAnalysis, 0, 0), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());
}

// The slots without a function number: the cursor slot tells the root on
// show and chooses the quick cursor redraw; the trace-panel slot, which
// function 65 reaches, asks for a refresh without a root event.
TEST_F(AnalysisDisplayGramTest, CursorAndTracePanelSlotsRefreshTheScreens)
{
    ShowMenu(1);
    QuickCursorRedraw.store(0);
    EXPECT_EQ(Analysis().RefreshCursor(), 0);
    ASSERT_EQ(Events().size(), 1U);
    EXPECT_NE(Events()[0].find(".OnCursorChanged"), std::string::npos);
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(QuickCursorRedraw.load(), 1);

    ScreenEventLog().clear();
    Manager().SetRefreshRequest(0);
    EXPECT_EQ(Analysis().SetTracePanelValue(0), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Refreshed());
}

} // namespace
} // namespace lumidoc::test
