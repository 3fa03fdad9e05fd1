/*
 * Checks the overlay cursor's state, its drawing and its calls to the installed services, and
 * which pointer presses a status bar accepts. The cursor reaches its surroundings through three
 * callbacks, replaced here by two counters and a settable value. Enabling or disabling calls the
 * first, drawing an enabled cursor calls the second, and the third's value affects the colour. The
 * pixel checks draw, change one condition and draw again on the same plane.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::gfx::test;

int32_t overlayCursorArmed = 0;
int32_t overlayCursorSignals = 0;
int32_t overlayCursorSetting = 0;

// The counters are reset together with the installation, so each test counts from zero. The
// callbacks work on namespace-scope variables and need no captures.
void InstallOverlayCursorTestServices()
{
    overlayCursorArmed = 0;
    overlayCursorSignals = 0;
    SetOverlayCursorServices({[] { ++overlayCursorArmed; },
                              [] {
                                  ++overlayCursorSignals;
                                  return 0;
                              },
                              [] { return overlayCursorSetting; }});
}

TEST(OverlayCursorTest, SettingArmsTheHighlightCountdown)
{
    InstallOverlayCursorTestServices();
    OverlayCursor cursor;
    EXPECT_EQ(cursor.GetX(), -1);
    EXPECT_EQ(cursor.GetY(), -1);
    EXPECT_EQ(cursor.IsEnabled(), 0);
    cursor.SetPosition(10, 20);
    // Switching off arms the countdown just as switching on does, so the count rises on both
    // calls.
    cursor.SetEnabled(0);
    EXPECT_EQ(overlayCursorArmed, 1);
    cursor.SetEnabled(1);
    EXPECT_EQ(overlayCursorArmed, 2);
    SetOverlayCursorServices({});
}

TEST(OverlayCursorTest, TwoArrowheadsBesideThePosition)
{
    // The scene's pixel helpers read the toolkit plane, so the checks below hold only while the
    // cursor draws on that same plane.
    static_assert(kOverlayPlane == kToolkitPlane);
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        InstallOverlayCursorTestServices();
        OverlayCursor cursor;
        cursor.SetPosition(400, 300);
        cursor.SetEnabled(1);
        cursor.Draw();
        EXPECT_EQ(overlayCursorSignals, 1);
        // Relative to (400, 300) the arrowheads lie 12 to 27 rows down. Their 16-row bases are 20
        // columns to either side, and they narrow outwards to two-row tips at 400 - 27 = 373 and
        // 400 + 27 = 427.
        EXPECT_EQ(ToolkitScene::RowsInColumn(380, OverlayCursor::kColour).size(), 16u);
        EXPECT_EQ(ToolkitScene::RowsInColumn(380, OverlayCursor::kColour).front(), 312);
        EXPECT_EQ(ToolkitScene::RowsInColumn(420, OverlayCursor::kColour).back(), 327);
        EXPECT_EQ(ToolkitScene::FirstColumn(319, OverlayCursor::kColour), 373);
        EXPECT_EQ(ToolkitScene::RowsInColumn(427, OverlayCursor::kColour), (std::vector<int32_t>{319, 320}));
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 311) + ToolkitScene::Count(0, 328, 799, 599), 0);

        // With the setting at 3 the same shape is drawn in the dark colour, leaving no pixel of
        // the normal one.
        overlayCursorSetting = 3;
        cursor.Draw();
        EXPECT_EQ(ToolkitScene::CountColour(370, 312, 430, 327, OverlayCursor::kColour), 0);
        EXPECT_EQ(ToolkitScene::At(380, 312), OverlayCursor::kDarkColour);

        // Drawing while disabled wipes the earlier arrowheads but sends no signal, so the count
        // stays at the two enabled draws.
        cursor.SetEnabled(0);
        cursor.Draw();
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 0);
        EXPECT_EQ(overlayCursorSignals, 2);
        (void)scene;
    });
}

class StatusBarTestListener : public cGTMouseListener {
public:
    int32_t presses = 0;
    void OnPointer(int32_t, int32_t, int32_t) override { ++presses; }
};

TEST(StatusContainerTest, APressBelowTheMiddleOfTheBarReachesIt)
{
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, nullptr, nullptr);
    StatusBarTestListener listener;
    bar.SetMouseListener(&listener);
    cGTComponent* taken = nullptr;
    // The press at x 380 counts although y 40 is too low for the bar elsewhere: the same height at
    // x 300 is refused. On the bar itself, as at (100, 10), x does not need to be near the middle.
    GtPointerEvent press{380, 40, 1, &taken};
    bar.DispatchPointer(press);
    EXPECT_EQ(listener.presses, 1);
    GtPointerEvent outside{300, 40, 1, nullptr};
    bar.DispatchPointer(outside);
    EXPECT_EQ(listener.presses, 1);
    GtPointerEvent onBar{100, 10, 1, nullptr};
    bar.DispatchPointer(onBar);
    EXPECT_EQ(listener.presses, 2);
    bar.SetVisible(0);
    bar.DispatchPointer(press);
    EXPECT_EQ(listener.presses, 2);
}

} // namespace
