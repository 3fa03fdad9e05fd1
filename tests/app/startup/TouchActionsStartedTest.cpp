// Touches on the started application's screens as the menu task's touch
// routing hands them to the current root: a tile of the top screen opens its
// function, the OTDR screen's tool bar asks before it measures, and a drag
// down from the status bar's grab handle opens the Setup menu. The visible
// light source lights every status bar's activity icon.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ModeEntryActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/StatusContainer.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace touch_actions_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::IsMenuRoleActive;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;

constexpr int32_t kPointerPress = 3;
constexpr int32_t kPointerRelease = 4;

// One touch for the menu task to hand to a root: the root, the point, the
// kind; the component that took a press is kept for the touches after it.
struct Touch {
    RootSlot root;
    int32_t x;
    int32_t y;
    int32_t kind;
};
// Written before RunOnMenuTask hands the work over, read by the menu task.
Touch gTouch{};
std::atomic<cGTComponent*> gTaker{nullptr};

void HandTouchToRoot()
{
    const Touch touch = gTouch;
    cGTComponent* const taker = gTaker.load();
    GtPointerEvent event{touch.x, touch.y, touch.kind, nullptr};
    if (touch.kind == kPointerPress && taker == nullptr) {
        cGTComponent* taken = nullptr;
        event.result = &taken;
        GetDisplayManager().GetRoot(touch.root)->DispatchPointer(event);
        gTaker.store(taken);
        return;
    }
    if (taker != nullptr) {
        taker->DispatchPointer(event);
        if (touch.kind == kPointerRelease) {
            gTaker.store(nullptr);
        }
        return;
    }
    GetDisplayManager().GetRoot(touch.root)->DispatchPointer(event);
}

bool TouchRoot(RootSlot root, int32_t x, int32_t y, int32_t kind)
{
    gTouch = Touch{root, x, y, kind};
    return RunOnMenuTask(&HandTouchToRoot);
}

// A tap: the press and its release.
bool TapRoot(RootSlot root, int32_t x, int32_t y)
{
    return TouchRoot(root, x, y, kPointerPress) && TouchRoot(root, x, y, kPointerRelease);
}

uint16_t MenuFunctionNow()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction);
}

void OpenOtdr()
{
    OpenOtdrFunction();
}

// The tile's centre: columns 170 wide, rows 144 high from y 22.
constexpr int32_t TileX(int32_t index) { return 170 * (index / 4) + 85; }
constexpr int32_t TileY(int32_t index) { return 22 + 144 * (index % 4) + 72; }

void RunTopScreenTilesOpenTheirFunctions()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    // Every tile with a picture runs its function; six are greyed without
    // their hardware.
    const ToolGrid& grid = GetToolGrid();
    for (int32_t index = 0; index < kToolGridColumns * kToolGridRows; ++index) {
        const ToolGridEntry& entry = grid[static_cast<size_t>(index)];
        EXPECT_EQ(entry.action != nullptr, entry.image != nullptr) << "tile " << index;
        const bool greyable = index == 2 || index == 4 || index == 8 || index == 9 || index == 10 || index == 11;
        EXPECT_EQ(entry.enabled != nullptr, greyable) << "tile " << index;
    }
    // The instrument is an OTDR: its schedule and event map are never greyed.
    // The simulated unit has the light-source and power-checker ports and a
    // power-meter module with the visible light source: none is greyed.
    for (const int32_t index : {2, 4, 8, 9, 10, 11}) {
        EXPECT_EQ(grid[static_cast<size_t>(index)].enabled(), 1) << "tile " << index;
    }
    struct Case {
        int32_t tile;
        MenuViewRole menu;
        uint16_t function;
    };
    const Case kCases[] = {{8, MenuViewRole::LightSourceMenu, 3},
                           {10, MenuViewRole::PowerCheckerMenu, 2},
                           {11, MenuViewRole::VisibleLightSourceMenu, 6},
                           {0, MenuViewRole::OtdrMenu, 1}};
    for (const Case& c : kCases) {
        ASSERT_TRUE(TapRoot(RootSlot::Top, TileX(c.tile), TileY(c.tile)));
        EXPECT_TRUE(WaitUntil([&c] { return IsMenuRoleActive(c.menu); })) << "tile " << c.tile;
        EXPECT_EQ(MenuFunctionNow(), c.function) << "tile " << c.tile;
    }
}

TEST(TouchActionsStartedTest, TopScreenTilesOpenTheirFunctions)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTopScreenTilesOpenTheirFunctions());
}

// The tool bar lies at (223, 560), cells 50 wide: REALTIME is the third,
// AVERAGE the fourth.
void RunToolBarAsksBeforeItMeasures()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&OpenOtdr));
    ASSERT_TRUE(WaitUntil([] { return IsMenuRoleActive(MenuViewRole::OtdrMenu); }));
    struct Case {
        int32_t x;
        MenuViewRole dialog;
    };
    const Case kCases[] = {{223 + 125, MenuViewRole::RealtimeConfirmDialog},
                           {223 + 175, MenuViewRole::AverageConfirmDialog}};
    for (const Case& c : kCases) {
        ASSERT_NE(GetMenuView(c.dialog), nullptr);
        ASSERT_TRUE(TapRoot(RootSlot::Otdr, c.x, 580));
        EXPECT_TRUE(WaitUntil([&c] { return IsMenuRoleActive(c.dialog); })) << c.x;
        menu_keys::PressMenuKey(1); // ESC closes it
        EXPECT_TRUE(WaitUntil([] { return IsMenuRoleActive(MenuViewRole::OtdrMenu); })) << c.x;
    }
}

TEST(TouchActionsStartedTest, ToolBarAsksBeforeItMeasures)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunToolBarAsksBeforeItMeasures());
}

void OpenFibrograph()
{
    OpenFibrographFunction();
}

constexpr int32_t kPullDownAttempts = 5;
constexpr auto kPullDownWait = std::chrono::seconds(2);

// A drag from the grab handle (x 370) at y 10 down to y 120 opens the OTDR's
// Setup menu, in the OTDR and in the event map (where the key filter refuses
// the SETUP key while the event map's menu is open).
void RunStatusBarPullDownOpensTheSetupMenu()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    struct Case {
        void (*open)();
        MenuViewRole menu;
        RootSlot root;
    };
    const Case kCases[] = {{&OpenOtdr, MenuViewRole::OtdrMenu, RootSlot::Otdr},
                           {&OpenFibrograph, MenuViewRole::FibrographMenu, RootSlot::EventMapping}};
    for (const Case& c : kCases) {
        const auto where = static_cast<int32_t>(c.root);
        ASSERT_TRUE(RunOnMenuTask(c.open));
        ASSERT_TRUE(WaitUntil([&c] { return IsMenuRoleActive(c.menu); })) << where;
        // The menu opens through the menu task's mailbox, which a busy task
        // lets a message pass: the user drags again, as on the instrument.
        bool opened = false;
        for (int32_t attempt = 0; attempt < kPullDownAttempts && !opened; ++attempt) {
            ASSERT_TRUE(TouchRoot(c.root, 370, 10, kPointerPress));
            ASSERT_NE(dynamic_cast<CStatusContainer*>(gTaker.load()), nullptr) << where;
            ASSERT_TRUE(TouchRoot(c.root, 370, 60, kPointerPress));
            ASSERT_TRUE(TouchRoot(c.root, 370, 120, kPointerPress));
            EXPECT_EQ(CStatusContainer::GetDragLastY(), 120) << where;
            ASSERT_TRUE(TouchRoot(c.root, 370, 120, kPointerRelease));
            const auto deadline = std::chrono::steady_clock::now() + kPullDownWait;
            while (!(opened = ActiveView() == &OtdrSetupKeys.Get()) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(menu_keys::kConditionPoll);
            }
        }
        EXPECT_TRUE(opened) << where;
        // ESC closes it.
        EXPECT_TRUE(menu_keys::PressMenuKeyUntil(1, [&c] { return IsMenuRoleActive(c.menu); })) << where;
    }
}

TEST(TouchActionsStartedTest, StatusBarPullDownOpensTheSetupMenu)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunStatusBarPullDownOpensTheSetupMenu());
}

void OpenVisibleLight()
{
    OpenVisibleLightFunction();
}

void LightVisibleLight()
{
    TurnVisibleLightOn();
}

// The visible light on: the flag every status bar reads for its activity
// icon is set.
void RunVisibleLightSetsTheActivityFlag()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&OpenVisibleLight));
    ASSERT_TRUE(WaitUntil([] { return IsMenuRoleActive(MenuViewRole::VisibleLightSourceMenu); }));
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 0);
    ASSERT_TRUE(RunOnMenuTask(&LightVisibleLight));
    EXPECT_TRUE(WaitUntil([] { return GetInstrumentStatus().IsVisibleLightSourceOn(); }));
    EXPECT_TRUE(WaitUntil([] { return CStatusContainer::GetExternalActivity() == 1; }));
}

TEST(TouchActionsStartedTest, VisibleLightSetsTheActivityFlag)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunVisibleLightSetsTheActivityFlag());
}

} // namespace
} // namespace touch_actions_started_test
