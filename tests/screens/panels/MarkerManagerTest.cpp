/*
 * Checks the marker symbols, the free and event marker managers on a real panel, and the clipping
 * of approximation lines. Placement and clipping are tested with plain numbers. The managers get
 * their settings from a reader function installed on the panel, which takes the marker mode from a
 * file-level variable, so a test changes that variable and draws again to see the effect. A second
 * variable counts how often the highlight timeout is armed.
 */
#include "screens/panels/ApproximationLineClip.h"
#include "screens/panels/MarkerManager.h"

#include "screens/display/OverlayCursor.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

#include <gtest/gtest.h>

namespace {

int32_t markerTestMode = 0;
int32_t markerTestArmed = 0;

int32_t ReadMarkerTestSetting(const CGram*, TracePanelSetting setting)
{
    // Settings other than the marker mode read as 0, and the gram is ignored, so the panel needs
    // no data behind it.
    return setting == TracePanelSetting::MarkerMode ? markerTestMode : 0;
}

void CountMarkerTestArm() { ++markerTestArmed; }

TEST(MarkerManagerTest, SymbolsStandBesideTheTracePoint)
{
    // Near the top (row 20) the icon goes below, its stem rising to the trace.
    const MarkerSymbolPlace near = PlaceMarkerSymbol(20);
    EXPECT_EQ(near.y, 30);
    EXPECT_EQ(near.below, 1);
    int32_t from = 0;
    int32_t to = 0;
    MarkerStemRows(near.y, near.below, from, to);
    EXPECT_EQ(from, 20);
    EXPECT_EQ(to, 30);
    // Further down the icon goes above: 100 - 26 = 74. It is 16 rows high, so its stem runs from
    // 74 + 16 = 90 down to the trace point at 100.
    const MarkerSymbolPlace far = PlaceMarkerSymbol(100);
    EXPECT_EQ(far.y, 74);
    EXPECT_EQ(far.below, 0);
    MarkerStemRows(far.y, far.below, from, to);
    EXPECT_EQ(from, 90);
    EXPECT_EQ(to, 100);
}

TEST(MarkerManagerTest, ValueRowsAndModes)
{
    // A row 144 wide on a 650 wide panel would start at 506 when flush right; the two gaps move it
    // left by 30 and by 50.
    EXPECT_EQ(MarkerValueRowX(650, 144, CMarkerManager::kValueGap), 476);
    EXPECT_EQ(MarkerValueRowX(650, 144, CMarkerManager::kLossRowGap), 456);
    EXPECT_EQ(EffectiveMarkerMode(1, 0), 1);
    // A mode of 3 falls back to 0, while a set second argument leads to mode 2.
    EXPECT_EQ(EffectiveMarkerMode(3, 0), 0);
    EXPECT_EQ(EffectiveMarkerMode(0, 1), 2);
    EXPECT_TRUE(CMarkerManager::UsesAlternateIcons(2));
    EXPECT_FALSE(CMarkerManager::UsesAlternateIcons(1));
}

TEST(MarkerManagerTest, ManagersOnThePanel)
{
    CWaveManagementContainer panel(3, 20, 55, 650, 310, nullptr, &GetScreenColourScheme(), nullptr);
    panel.SetSettingReader(&ReadMarkerTestSetting);
    panel.BuildMarkerPanels();
    CStandardFreeMarkerManager& free = *panel.GetFreeMarkerManager();
    EXPECT_EQ(free.GetPointCount(), 6);
    // Row and point numbers differ, so an index must be converted before it is used for the other.
    EXPECT_EQ(free.GetPointOfRow(1), 3);
    EXPECT_EQ(free.IsDrawingEnabled(), 0);
    // Rows at y 1, 17 ... 81, ids 6-11.
    for (int32_t n = 0; n < kMarkerRows; ++n) {
        ASSERT_NE(free.GetRow(n), nullptr);
        EXPECT_EQ(free.GetRow(n)->GetY(), 1 + 16 * n);
        EXPECT_EQ(free.GetRow(n)->GetId(), n + 6);
        EXPECT_EQ(free.GetSymbol(n)->IsVisible(), 0);
    }
    // Six is the upper limit: asking for nine leaves the count as it was.
    free.SetPointCount(9);
    EXPECT_EQ(free.GetPointCount(), 6);

    OverlayCursorServices services;
    services.armHighlightTimeout = &CountMarkerTestArm;
    SetOverlayCursorServices(services);
    markerTestArmed = 0;
    free.SetHighlight(2, 1);
    EXPECT_TRUE(free.IsHighlighted(2));
    // One point is highlighted at a time, so choosing point 4 releases point 2. Of the two calls,
    // just one arms the timeout.
    free.SetHighlight(4, 2);
    EXPECT_FALSE(free.IsHighlighted(2));
    EXPECT_TRUE(free.IsHighlighted(4));
    EXPECT_EQ(markerTestArmed, 1);
    // The services are shared beyond this panel, so the counting function is taken out again
    // before the test goes on.
    SetOverlayCursorServices(OverlayCursorServices{});

    // Without a current event the event manager keeps its marker; its row
    // count follows the marker mode.
    CStandardEventMarkerManager& event = *panel.GetEventMarkerManager();
    // Both managers' labels are children of the panel: the event manager's
    // take ids 12-23.
    for (int32_t n = 0; n < kMarkerRows; ++n) {
        EXPECT_EQ(panel.FindChildById(n), free.GetSymbol(n));
        EXPECT_EQ(panel.FindChildById(n + 6), free.GetRow(n));
        EXPECT_EQ(panel.FindChildById(n + 12), event.GetSymbol(n));
        EXPECT_EQ(panel.FindChildById(n + 18), event.GetRow(n));
    }
    event.SetDrawingEnabled(1);
    markerTestMode = 1;
    event.Draw();
    EXPECT_EQ(event.GetPointCount(), 5);
    markerTestMode = 0;
    event.Draw();
    EXPECT_EQ(event.GetPointCount(), 4);
    EXPECT_EQ(event.GetMarker(), nullptr);

    // The cursor counts as active while shown or held.
    panel.SetMarkersVisible(1);
    EXPECT_TRUE(panel.IsCursorActive());
    panel.SetMarkersVisible(0);
    EXPECT_FALSE(panel.IsCursorActive());
}

// Ten distance units make one column; the context pointer is unused, which is why the calls pass
// null.
int32_t ColumnOfTestDistance(const void*, double distance) { return static_cast<int32_t>(distance / 10.0); }

TEST(MarkerManagerTest, ApproximationLineClipping)
{
    // Levels 0 to -40 dB over 400 rows, distances 0-6490 over 650 columns.
    const ApproximationView view{0.0, 40000.0, 650, 400, 0.0, 6490.0};
    std::array<int32_t, 4> points{};
    struct Case {
        const char* name;
        ApproximationLineEnd first;
        ApproximationLineEnd second;
        bool drawn;
        std::array<int32_t, 4> expected;
    };
    // An end starts with its state: 0 no column, 1 in view, 2 left of it, 3 right of it. In "left
    // end" the level at distance 0 is -10000, so the line enters at column 0, row 100. In "through
    // bottom" it reaches -40000 at distance 2000, hence column 200, and ends on row 401, just past
    // the 400 rows.
    const Case cases[] = {
        {"inside", {1, 100, 1000, -10000}, {1, 300, 3000, -20000}, true, {100, 100, 300, 200}},
        {"both right", {3, 700, 7000, -10000}, {3, 800, 8000, -20000}, false, {}},
        {"left end", {2, -10, -1000, -5000}, {1, 100, 1000, -15000}, true, {0, 100, 100, 150}},
        {"flat below", {1, 100, 1000, -50000}, {1, 300, 3000, -50000}, false, {}},
        {"flat inside", {1, 100, 1000, -20000}, {1, 300, 3000, -20000}, true, {100, 200, 300, 200}},
        {"one distance", {1, 100, 1000, -10000}, {1, 100, 1000, -20000}, false, {}},
        {"through bottom", {1, 100, 1000, -30000}, {1, 300, 3000, -50000}, true, {100, 300, 200, 401}},
        {"no column", {0, -1, 1000, -10000}, {1, 300, 3000, -20000}, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipApproximationLine(view, c.first, c.second, &ColumnOfTestDistance, nullptr, points), c.drawn)
            << c.name;
        // The points are compared for drawn lines only; a rejected line has no expected points.
        if (c.drawn) {
            EXPECT_EQ(points, c.expected) << c.name;
        }
    }
}

} // namespace
