#pragma once
// Keys into the running application: the whole instrument started as the
// program starts it, and key codes posted to the menu task's "MenuQ" the way
// the remote KEYCode command posts them (a press with its code, then the
// release of the held key), and taps as REMote:MOUSe posts them. Run inside a fresh process
// (EXPECT_IN_FRESH_PROCESS_WITH_TASKS): the tasks keep running until the
// process ends.

#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/TaskOfMenu.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

namespace lumidoc::test::menu_keys {

inline constexpr int32_t kReadyWaitMs = 10000;
inline constexpr auto kEffectWait = std::chrono::seconds(10);
inline constexpr auto kConditionPoll = std::chrono::milliseconds(1);
// The remote key gate's origins: a press, and the release that follows it.
inline constexpr uint32_t kKeyPressOrigin = 0x80000001u;
inline constexpr uint32_t kKeyReleaseOrigin = 0x80000000u;
inline constexpr int32_t kKeyPostPauseMs = 10;

// Starts the application (without its start-up pauses) and waits for the
// menu task's ready byte. The caller keeps a util::test::TempFolder alive
// as the user folder.
inline void StartInstrument()
{
    UseQuickStartUp();
    StartFirmware();
    ASSERT_TRUE(WaitMenuTaskReady(kReadyWaitMs));
}

// The menu manager's active view, read under its lock.
inline TView* ActiveView()
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.GetActiveView();
}

inline void PostMenuKeyRecord(uint32_t origin, uint16_t code, int32_t step)
{
    MenuKeyRecord record{};
    record.origin = origin;
    record.code = code;
    record.value = step;
    PostTaskMessage(GetQueueId(AppQueue::MenuQ), &record, sizeof record, GetEventId(AppEvent::MenuTaskEvent),
                    kMenuTaskKey, kKeyPostPauseMs);
}

// Waits (bounded) until the condition holds, for effects that other tasks
// finish after the menu task; returns the last answer. It looks once a
// millisecond, leaving the processor to the instrument's tasks (a spin
// starves them on a loaded machine).
template <typename Condition>
bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kEffectWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(kConditionPoll);
    }
    return true;
}

// Waits until the menu task has served every key posted before: each post
// waits until the task took the message before it, and the task serves one
// message at a time, so two more releases without a held key (which the
// menu task passes over) leave the earlier ones served.
inline void FlushMenuKeys()
{
    for (int i = 0; i < 2; ++i) {
        PostMenuKeyRecord(kKeyReleaseOrigin, CTaskOfMenu::kKeyReleased, 0);
    }
}

// One key as KEYCode presses it: the press, its release, and the wait until
// the menu task served both (after any echo of the sequence task posted
// before them).
inline void PressMenuKey(uint16_t code, int32_t step = 0)
{
    PostMenuKeyRecord(kKeyPressOrigin, code, step);
    PostMenuKeyRecord(kKeyReleaseOrigin, CTaskOfMenu::kKeyReleased, 0);
    FlushMenuKeys();
}

// A pointer record in "MenuQ" as REMote:MOUSe posts it (the left button: a
// press, then its release as the drag's end).
inline void PostPointer(int32_t x, int32_t y, bool press)
{
    MenuInputRecord record{};
    record.origin = kMenuInputOrigin;
    record.kind = kMenuInputMouse;
    record.eventType = 1;
    record.x = x;
    record.y = y;
    record.button = press ? 1 : 2;
    PostTaskMessage(GetQueueId(AppQueue::MenuQ), &record, sizeof record, GetEventId(AppEvent::MenuTaskEvent),
                    kMenuTaskMouse, kKeyPostPauseMs);
}

// One tap (a press and its release) at the point.
inline void Tap(int32_t x, int32_t y)
{
    PostPointer(x, y, true);
    PostPointer(x, y, false);
}

// The input given again, as a user would, until the condition holds: the
// filter refuses keys while earlier work is pending, the menus may still be
// settling after a change of mode, and the first input after the display
// slept only wakes it. False when it never held.
template <typename Input, typename Condition>
bool RepeatInputUntil(Input input, Condition condition)
{
    constexpr int32_t kAttempts = 15;
    constexpr auto kAttemptWait = std::chrono::seconds(2);
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
        input();
        const auto deadline = std::chrono::steady_clock::now() + kAttemptWait;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            std::this_thread::sleep_for(kConditionPoll);
        }
        if (condition()) {
            return true;
        }
    }
    return false;
}

// The key pressed again until the condition holds.
template <typename Condition>
bool PressMenuKeyUntil(uint16_t code, Condition condition)
{
    return RepeatInputUntil([code] { PressMenuKey(code); }, condition);
}

// The point tapped again until the condition holds.
template <typename Condition>
bool TapUntil(int32_t x, int32_t y, Condition condition)
{
    return RepeatInputUntil([x, y] { Tap(x, y); }, condition);
}

// Runs a menu callback on the menu task, as its key would, and waits until
// it ran; false when the menu task did not run it in time.
inline std::atomic<void (*)()> menuAction{nullptr};
inline std::atomic<int32_t> menuActionsRun{0};
inline void RunMenuAction()
{
    if (void (*action)() = menuAction.exchange(nullptr)) {
        action();
        menuActionsRun.fetch_add(1);
    }
}
inline bool RunOnMenuTask(void (*action)())
{
    const int32_t before = menuActionsRun.load();
    SetMenuPostedWork(&RunMenuAction);
    menuAction.store(action);
    RaiseMenuPostedWork();
    return WaitUntil([before] { return menuActionsRun.load() > before; });
}

// True when the role's view is the active menu view, read under the menu lock.
inline bool IsMenuRoleActive(MenuViewRole role)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.GetActiveView() != nullptr && menus.GetActiveView() == GetMenuView(role);
}

// The code of the message the error dialog last showed (0: none yet), read
// under the menu lock that the menu task shows it under.
inline uint32_t ShownErrorCode()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    const auto* dialog = dynamic_cast<const TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    return dialog != nullptr ? dialog->GetErrorCode() : 0;
}

// The launcher entries of the OTDR and the power meter functions.
inline constexpr size_t kOtdrLaunchEntry = 0;
inline constexpr size_t kPowerMeterLaunchEntry = 7;

// On the menu task: every menu closed, then the function of the launcher
// entry launched as the top menu does.
template <size_t kEntry>
void LaunchMode()
{
    constexpr int32_t kMostOpenViews = 16;
    for (int32_t open = 0; open < kMostOpenViews && GetMenuManager().GetActiveView() != nullptr; ++open) {
        CloseTopView();
    }
    RunModeLaunch(kEntry);
}
inline void LaunchOtdr()
{
    LaunchMode<kOtdrLaunchEntry>();
}

} // namespace lumidoc::test::menu_keys
