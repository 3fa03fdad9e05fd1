/*
 * Exercises the light source, power meter, power monitor and fibre scope panels directly, without
 * a launcher around them. Tests set tool settings or instrument status, send a release in panel
 * coordinates, and compare the requests, refusals, opened views and panel sizes that follow.
 * Recording subclasses capture where a Redraw puts images and texts. One test redraws on one
 * thread while another holds the menu lock, to show that drawing does not wait for it.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "support/gfx/GfxTestSupport.h"
#include "support/menus/engine/MenuEngineTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "screens/tools/OpticalPowerGlyphs.h"
#include "screens/tools/UtilFiberScopePanel.h"
#include "screens/tools/UtilLsPanel.h"
#include "screens/tools/UtilPowerPanel.h"
#include "screens/tools/UtilityLaunchPanel.h"
#include "widgets/core/WidgetRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

constexpr int32_t kToolPanelRelease = 4;

struct ToolPanelPut {
    int32_t x;
    int32_t y;
    const uint8_t* pixels;
};

class RecordingLsPanel : public CUtilLsPanel {
public:
    RecordingLsPanel() : CUtilLsPanel(2, 446, 21, 222, 104, nullptr, nullptr, nullptr) {}
    int32_t PutImageIn(int32_t x, int32_t y, int32_t, int32_t, const uint8_t* pixels) override
    {
        // Stores the address, not the pixels. The digit test compares it with the address that
        // PowerDigitGlyph returns, so an equal copy of a glyph would not match.
        puts.push_back({x, y, pixels});
        return 0;
    }
    std::vector<ToolPanelPut> puts;
};

class RecordingOpmPanel : public CUtilOpmPanel {
public:
    RecordingOpmPanel() : CUtilOpmPanel(0, 45, 21, 222, 104, nullptr, nullptr, nullptr) {}
    int32_t DrawTextIn(int32_t x, int32_t y, const char*, int32_t, int32_t, uint32_t, uint32_t, int32_t) override
    {
        texts.emplace_back(x, y);
        return 0;
    }
    std::vector<std::pair<int32_t, int32_t>> texts;
};

// Adds the panel's current absolute origin, so a test can go on using panel coordinates after the
// panel has moved. For a panel at 45, 21 the point 200, 100 becomes 245, 121. A negative y aims
// above the panel.
int32_t ReleaseOnPanel(cGTComponent& panel, int32_t x, int32_t y)
{
    cGTComponent* receiver = nullptr;
    GtPointerEvent event{panel.GetAbsoluteX() + x, panel.GetAbsoluteY() + y, kToolPanelRelease, &receiver};
    return panel.DispatchPointer(event);
}

using UtilToolPanelsTest = LauncherTest;

TEST_F(UtilToolPanelsTest, LightSourceWavelengthDigits)
{
    struct Case {
        int32_t code;
        std::vector<std::pair<int32_t, int32_t>> digits; // x, digit
        bool unit;
    };
    const Case cases[] = {
        {1, {{114, 8}, {138, 5}, {162, 0}}, true},          // 850 nm: the thousands place stays empty
        {2, {{90, 1}, {114, 3}, {138, 0}, {162, 0}}, true}, // 1300 nm
        {0, {}, false},                                     // no wavelength: no digits, no "nm"
    };
    for (const Case& c : cases) {
        ToolSettings()[{kAreaLightSource, 0}] = c.code;
        ToolSettings()[{kAreaLightSource, 1}] = 7; // no modulation picture
        RecordingLsPanel panel;
        panel.Redraw();
        std::vector<ToolPanelPut> digits;
        for (const ToolPanelPut& put : panel.puts) {
            // Digits are told from the panel's other images by their y of 12. Their places are 24
            // apart, from x 90 for the thousands to 162 for the units.
            if (put.y == 12) {
                digits.push_back(put);
            }
        }
        // An assertion, because the loop below indexes the expected digits by the recorded count.
        ASSERT_EQ(digits.size(), c.digits.size()) << c.code;
        for (size_t i = 0; i < digits.size(); ++i) {
            EXPECT_EQ(digits[i].x, c.digits[i].first) << c.code;
            EXPECT_EQ(digits[i].pixels, PowerDigitGlyph(c.digits[i].second, true).pixels) << c.code;
        }
        size_t letters = 0;
        for (const ToolPanelPut& put : panel.puts) {
            // Counts the two letters of the unit, which stand at x 186 and 202. Without a
            // wavelength neither may be drawn.
            letters += put.y == 25 && (put.x == 186 || put.x == 202) ? 1 : 0;
        }
        EXPECT_EQ(letters, c.unit ? 2u : 0u) << c.code;
    }
}

TEST_F(UtilToolPanelsTest, ReferenceRowOnlyInUnitZero)
{
    ToolRecordingView opmReference;
    ToolRecordingView opcReference;
    LauncherToolViews views;
    views.opmReference = &opmReference;
    views.opcReference = &opcReference;
    SetLauncherToolViews(views);
    for (const int32_t unit : {0, 1}) {
        ToolSettings()[{kAreaPowerMeter, 4}] = unit;
        ToolSettings()[{kAreaPowerMonitor, 4}] = unit;
        RecordingOpmPanel opm;
        opm.SetShown(true);
        ReleaseOnPanel(opm, 200, 100); // the detail tab
        ASSERT_TRUE(opm.AreDetailsShown());
        EXPECT_EQ(opm.GetHeight(), 294);
        opm.Redraw();
        // The reference row is recognised by the position of its text, 8, 192, since the recorder
        // drops the string.
        const bool row = std::find(opm.texts.begin(), opm.texts.end(), std::pair<int32_t, int32_t>{8, 192}) !=
                         opm.texts.end();
        EXPECT_EQ(row, unit == 0) << unit;
        // The view is shared by both passes, so the test compares the growth of its counter: one
        // more opening for unit 0, none for unit 1.
        const int32_t before = opmReference.opened;
        ReleaseOnPanel(opm, 100, 200);
        EXPECT_EQ(opmReference.opened - before, unit == 0 ? 1 : 0) << unit;

        CUtilOpcPanel opc(1, 45, 21, 222, 104, nullptr, nullptr, nullptr);
        opc.SetShown(true);
        ReleaseOnPanel(opc, 200, 100);
        EXPECT_EQ(opc.GetHeight(), 264);
        const int32_t opcBefore = opcReference.opened;
        ReleaseOnPanel(opc, 100, 170);
        EXPECT_EQ(opcReference.opened - opcBefore, unit == 0 ? 1 : 0) << unit;
    }
    // The view gets absolute corners: 45 + 80 = 125 and 21 + 192 = 213 for the top left. They
    // still stem from the pass with unit 0, because unit 1 opened nothing.
    EXPECT_EQ(opmReference.topLeft, PackPoint(45 + 80, 21 + 192));
    EXPECT_EQ(opmReference.bottomRight, PackPoint(45 + 233, 21 + 193));
}

TEST_F(UtilToolPanelsTest, CloseBoxReachesAboveThePanel)
{
    CUtilOpmPanel opm(0, 45, 21, 222, 104, nullptr, nullptr, nullptr);
    opm.SetShown(true);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
    // A release 10 above the top edge still hits the close box. It hides the panel, requests the
    // stop and clears the running flag, whereas 16 above is already out of reach.
    EXPECT_EQ(ReleaseOnPanel(opm, 200, -10), 1);
    EXPECT_FALSE(opm.IsShown());
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaPowerMeter, 1, 0}}));
    EXPECT_FALSE(GetInstrumentStatus().IsOpticalPowerMeterRunning());
    // Outside the widened region nothing is taken.
    opm.SetShown(true);
    EXPECT_EQ(ReleaseOnPanel(opm, 200, -16), 0);
    EXPECT_EQ(ReleaseOnPanel(opm, 222 + 30, 10), 0);
}

TEST_F(UtilToolPanelsTest, DetailRowsActOnlyWithDetailsShown)
{
    CUtilOpmPanel opm(0, 45, 21, 222, 104, nullptr, nullptr, nullptr);
    opm.SetShown(true);
    ReleaseOnPanel(opm, 100, 230); // ZERO SET, details hidden
    EXPECT_TRUE(Requests().empty());
    // Opens the details, after which the same release at y 230 that did nothing before sends its
    // request.
    ReleaseOnPanel(opm, 200, 100);
    ReleaseOnPanel(opm, 100, 230);
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaPowerMeter, 3, 0}}));
    // The compact layout turns the details off again.
    opm.ApplyLayout(false);
    EXPECT_FALSE(opm.AreDetailsShown());
    EXPECT_EQ(opm.GetHeight(), 90);
}

// The display task redraws the launcher under the trace-data lock while the
// menu task may hold the menu lock and wait for the trace-data lock: the
// light source's details read whether its adjustment is open without waiting
// for the menu lock.
TEST_F(UtilToolPanelsTest, LightSourceDetailsDrawWhileTheMenuLockIsHeld)
{
    menu_engine_test::FakeView adjustment;
    LauncherToolViews views;
    views.lsAdjustment = &adjustment;
    SetLauncherToolViews(views);
    LauncherFullLayout.store(1);
    RecordingLsPanel panel;
    panel.ToggleDetails();
    ASSERT_TRUE(panel.AreDetailsShown());

    std::mutex handOver;
    std::condition_variable changed;
    bool held = false;
    bool drawn = false;
    std::thread menuTask([&] {
        const std::lock_guard menuLock(GetMenuManager().GetLock());
        std::unique_lock lock(handOver);
        held = true;
        changed.notify_all();
        // Waiting gives up handOver but not the menu lock, so the menu lock stays held during the
        // redraw. The time limit ends this thread even if the redraw never reports.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return drawn; });
    });
    {
        std::unique_lock lock(handOver);
        // The redraw may start only once the menu lock is really held; otherwise it could finish
        // first and prove nothing.
        changed.wait(lock, [&] { return held; });
    }
    auto redraw = std::async(std::launch::async, [&] {
        panel.Redraw();
        const std::lock_guard lock(handOver);
        drawn = true;
        changed.notify_all();
    });
    // The 5 seconds here are shorter than the 10 in the menu thread. A redraw that waited for the
    // menu lock would therefore fail this check before the lock is let go.
    EXPECT_EQ(redraw.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    {
        const std::lock_guard lock(handOver);
        // Set here as well for the case where the redraw is stuck: the menu thread then wakes,
        // drops its lock, and both threads can end instead of hanging the test.
        drawn = true;
        changed.notify_all();
    }
    menuTask.join();
    redraw.get();
    // The layout flag is global and would otherwise carry over into later tests.
    LauncherFullLayout.store(0);
}

TEST_F(UtilToolPanelsTest, LightSourceOnIsRefusedWhileMeasuring)
{
    lumidoc::gfx::test::RunGfxBody([] {
        CUtilLsPanel ls(2, 446, 21, 222, 104, nullptr, nullptr, nullptr);
        ls.SetShown(true);
        GetInstrumentStatus().SetAveragingRunning(true);
        ReleaseOnPanel(ls, 50, 70);
        EXPECT_EQ(ToolRefusals(), (std::vector<int32_t>{1031}));
        GetInstrumentStatus().SetAveragingRunning(false);
        ClearRequests();
        ReleaseOnPanel(ls, 170, 70); // OFF while the light is off
        EXPECT_TRUE(Requests().empty());
        // Bit 39 marks the light as on. With it set, the same OFF release that sent nothing before
        // now sends request 3.
        GetInstrumentStatus().SetBit(39);
        ReleaseOnPanel(ls, 170, 70);
        EXPECT_EQ(Requests(), (ToolRequests{{kAreaLightSource, 3, 0}}));
    });
}

TEST_F(UtilToolPanelsTest, FiberScopeStillHoldsTheLargeViewAndASecondPressReturns)
{
    CUtilFiberScopePanel fip(4, 44, 260, 360, 319, nullptr, nullptr, nullptr);
    fip.SetShown(true);
    ReleaseOnPanel(fip, 50, 290);
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaFiberScope, 11, 2}})) << "no probe: capture value 2";
    EXPECT_EQ(fip.IsLargeView(), 1);
    EXPECT_EQ(fip.IsHold(), 1);
    EXPECT_EQ(fip.GetX(), 0);
    EXPECT_EQ(fip.GetY(), 30);
    EXPECT_EQ(fip.GetWidth(), 680);
    EXPECT_EQ(fip.GetHeight(), 549);
    // The same panel point is now another screen point, because the panel has moved to 0, 30:
    // first 94, 550, now 50, 320.
    ReleaseOnPanel(fip, 50, 290);
    EXPECT_EQ(fip.IsLargeView(), 0);
    EXPECT_EQ(fip.IsHold(), 0);
    EXPECT_EQ(fip.GetX(), 44);
    EXPECT_EQ(fip.GetY(), 260);
    ClearRequests();
    ReleaseOnPanel(fip, 150, 290); // Save
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaFiberScope, 4, 0}}));
    EXPECT_TRUE(GetInstrumentStatus().TestBit(2));
    fip.ApplyLayout(false);
    EXPECT_EQ(fip.GetWidth(), 222);
    EXPECT_EQ(fip.GetHeight(), 140);
    // The bottom edge stays at 579 in each layout: 260 + 319, 30 + 549 in the large view, and 439
    // + 140 here.
    EXPECT_EQ(fip.GetY(), 439);
}

} // namespace
