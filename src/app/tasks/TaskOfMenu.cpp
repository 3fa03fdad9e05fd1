/*
 * Turns keys, mouse, USB keyboard, touch and settings echoes into menu activity on one task.
 * Driver routines and other tasks leave a record, an action or a touch key and then raise a bit of
 * the menu task's event; MainLoop wakes on it, and Serve runs the handed-over work first, then an
 * echo, then an input. Settings posted from here go the other way: PostToSyncAndWait queues them
 * for the synchronisation task and blocks until the poster's own answer bit arrives. Init must
 * install the hooks before StartMenu opens the first screen and announces that the menu is ready.
 * Menu manager state is read and changed under the manager's lock, held for short scopes.
 */
#include "app/tasks/TaskOfMenu.h"

#include "app/peripheral/TaskOfGesture.h"
#include "app/peripheral/TaskOfKeypad.h"
#include "app/peripheral/TaskOfWindow.h"
#include "app/peripheral/UsbKeyTranslation.h"
#include "app/power/PowerManagement.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/SyncAnswers.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/MenuEchoBarrier.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/menu/MenuEchoHandOver.h"
#include "menus/engine/MenuKeyFilter.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/OtdrMenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/drivers/DriverAccessSystem.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KeyActivity.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/MenuEventTimer.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/OneLineHelpContainer.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/TouchListStyle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <span>

using namespace lumidoc::message_ids;

namespace {

// The named colour of the menu title's text (cGTComponent::ResolveColour).
constexpr uint32_t kMenuTitleColourWord = 0x10002;
// These three hooks are null until installed, and a null hook is skipped. Each user loads the
// pointer once into a local, so the test and the call see the same value even if another task
// replaces the hook in between.
std::atomic<MenuModeLauncher> gMenuModeLauncher{nullptr};
std::atomic<MenuPathRestore> gMenuPathRestore{nullptr};
std::atomic<MenuPostedWork> gMenuPostedWork{nullptr};
// A touch key of the root screens or the status bar waiting for the menu
// task's next wake-up (kNoTouchKey when none).
constexpr uint32_t kNoTouchKey = 0xFFFFFFFFu;
// A single slot, not a queue: a second key posted before the menu task wakes replaces the first.
// Posted codes are 16 bits wide, so none of them can equal the 32-bit empty mark.
std::atomic<uint32_t> gPendingTouchKey{kNoTouchKey};
// The actions other tasks handed over, oldest first (a leaf lock).
struct HandedActions {
    std::mutex lock;
    std::deque<MenuHandedAction> pending;
};
HandedActions& GetHandedActions()
{
    // Allocated once and never deleted, so the list and its mutex outlive the destruction of
    // static objects and other tasks can still hand actions over.
    static auto* const actions = new HandedActions;
    return *actions;
}
std::atomic<int32_t> gMenuSyncAcknowledgeTimeoutMs{60000};

constexpr int32_t kMenuSyncPostPollMs = 20;
constexpr uint32_t kMenuKeyOriginBit = 0x80000000u;
constexpr uint32_t kMenuPointerOriginBit = 0x20000000u;
constexpr uint16_t kMenuCharacterEvent = 60;
constexpr uint16_t kMenuDigitEvent = 61;
constexpr uint16_t kMenuStartMultiFiber = 7;
constexpr uint16_t kMenuStartFaultLocator = 9;
constexpr uint16_t kMenuStartNetwork = 12;
// The start functions for which StartMenu tries the installed launcher. Function 7 is not in the
// list: it gets its preset and then the ordinary first-screen key pair.
constexpr std::array<uint16_t, 8> kMenuStartLaunchers = {1, 2, 3, 8, 9, 12, 13, 14};
constexpr ActionRecord kMenuMultiFiberStartPreset{kAreaNotify, NotifyFunction::RestoreAfterMultiFiber, 0, 0, 0};
constexpr GramFunctionKey kMenuStartupMenuKey{kAreaMisc, MiscFunction::StartupMenu, 0, 0};
constexpr GramFunctionKey kMenuNetworkOnKey{kAreaNetwork, NetworkFunction::NetworkState, 0, 0};
constexpr GramFunctionKey kMenuColourSchemeKey{kAreaDisplay, DisplayFunction::ColourScheme, 0, 0};
constexpr GramFunctionKey kMenuTouchOperationKey{kAreaMisc, MiscFunction::TouchOperation, 0, 0};
constexpr uint8_t kMenuCtrlModifiers = 0x11;
constexpr uint32_t kMenuTextEntryStyle = 0x2000;
constexpr int32_t kMenuPointerNone = 1;

// The pointer shape for the kind of the widget under the mouse.
int32_t MenuPointerShapeOf(uint8_t kind, int16_t detail)
{
    switch (kind) {
    case 2:
        return detail > 0 ? 3 : 2;
    case 3:
        return 11;
    case 4:
        return 10;
    case 5:
        return 8;
    case 6:
        return 9;
    case 8:
        return 7;
    default:
        // Kinds 10 to 17 share shape 7 with kind 8, and whatever is left gets shape 12. Kind 12
        // therefore gives 7, while kind 9 gives 12.
        return kind >= 10 && kind <= 17 ? 7 : 12;
    }
}

// The driver's mouse routine: event, x, y, button. Dropped when "MenuQ" is
// occupied.
void MenuMouseRoutine(int32_t event, int32_t x, int32_t y, int32_t button, int32_t /*unused*/)
{
    MenuInputRecord record{};
    record.origin = kMenuInputOrigin;
    record.kind = kMenuInputMouse;
    // The driver's numbering is mapped to the record's own: 0 becomes 1, 1 becomes 2 and 2 becomes
    // 0. Other events return here, before anything reaches the queue.
    switch (event) {
    case 0:
        record.eventType = 1;
        break;
    case 1:
        record.eventType = 2;
        break;
    case 2:
        record.eventType = 0;
        break;
    default:
        return;
    }
    record.x = x;
    record.y = y;
    // Driver button 0 becomes 2, 1 stays 1 and other values become 0, which HandleMouse ignores.
    // Driver event 0 with button 0 thus arrives as type 1 with button 2, the case HandleMouse
    // takes as the button coming up.
    record.button = button == 0 ? 2 : (button == 1 ? 1 : 0);
    // The bit is raised only once the record is in the queue, because ServeInput uses the bit to
    // decide how to read the record. Raising it after a failed send would make the task read
    // another sender's record as a mouse record.
    if (GetQueueFrontEnd(AppQueue::MenuQ).Send(&record, sizeof record) == kOsOk) {
        GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskMouse);
    }
}

// The driver's keyboard routine: modifier byte, usage code.
void MenuKeyboardRoutine(int32_t modifiers, int32_t usage)
{
    MenuInputRecord record{};
    record.origin = kMenuInputOrigin;
    record.kind = kMenuInputKeyboard;
    record.modifiers = static_cast<uint8_t>(modifiers);
    record.usage = static_cast<uint8_t>(usage);
    if (GetQueueFrontEnd(AppQueue::MenuQ).Send(&record, sizeof record) == kOsOk) {
        GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskKeyboard);
    }
}

// Screens refuse a touch through the holder, locked like the menu task's own
// refusals.
void ArmMenuRefusalFromScreens(int32_t messageId)
{
    ArmMenuEventTimer(messageId, 1);
}

bool IsMenuStartLauncher(uint16_t function)
{
    return std::find(kMenuStartLaunchers.begin(), kMenuStartLaunchers.end(), function) != kMenuStartLaunchers.end();
}

} // namespace

void SetMenuModeLauncher(MenuModeLauncher launcher)
{
    gMenuModeLauncher.store(launcher);
}

void SetMenuPathRestore(MenuPathRestore restore)
{
    gMenuPathRestore.store(restore);
}

void SetMenuPostedWork(MenuPostedWork work)
{
    gMenuPostedWork.store(work);
}

void RaiseMenuPostedWork()
{
    GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskPostedWork);
}

void PostTouchKeyToMenu(uint16_t keyCode)
{
    // The key is stored before the bit is raised, so the wake-up it causes finds the key in place.
    gPendingTouchKey.store(keyCode);
    RaiseMenuPostedWork();
}

void HandActionToMenu(MenuHandedAction action)
{
    if (action == nullptr) {
        return;
    }
    {
        HandedActions& actions = GetHandedActions();
        const std::lock_guard lock(actions.lock);
        actions.pending.push_back(action);
    }
    RaiseMenuPostedWork();
}

void SetMenuSyncAcknowledgeTimeout(int32_t milliseconds)
{
    gMenuSyncAcknowledgeTimeoutMs.store(milliseconds);
}

int32_t RunOnSyncContainer(GramFunctionRequest& request)
{
    // Runs directly on the calling task, without the queue and without waiting for the
    // synchronisation task to wake.
    return GetSyncTask().EnsureContainer().Dispatch(&request);
}

uint16_t ReadMasterTouchListStyle()
{
    CGramOfSync* const master = GetSyncTask().GetContainer();
    const auto lock = LockGuardOf(master);
    CMenuBaseGram* const menu = master != nullptr ? master->GetMenuGram() : nullptr;
    // Without a container or a menu gram the wheel style is the answer, so callers get a usable
    // style even early in start-up. The write counterpart does nothing in the same situation.
    return menu != nullptr ? menu->GetTouchRotaryCentring() : kTouchListStyleWheel;
}

void WriteMasterTouchListStyle(uint16_t style)
{
    CGramOfSync* const master = GetSyncTask().GetContainer();
    if (master == nullptr) {
        return;
    }
    const auto lock = master->LockGuard();
    if (CMenuBaseGram* const menu = master->GetMenuGram()) {
        menu->SetTouchRotaryCentring(style);
    }
}

// A posted set needs nothing more: the value it sent stays the answer.
int32_t AcknowledgeSetNotice(GramFunctionRequest& /*copy*/)
{
    return 1;
}

int32_t PostToSyncAndWait(GramFunctionRequest& request)
{
    // The poster's own answer bit: only it sets and clears that bit, so the
    // menu task and another task (the display task's grams) posting at once
    // each wake on their own answer.
    request.requester = CurrentSyncRequester();
    const uint32_t bit = SyncAnswerBit(request.requester);
    cEvent& answer = GetEventFrontEnd(AppEvent::Sync2MenuEv);
    // The argument names the flags to keep, so only this poster's bit is dropped. Without this, an
    // answer that arrived after an earlier wait had timed out would end the new wait at once,
    // before the new request has been served.
    answer.ClearFlags(~bit);
    PostTaskMessage(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request, GetEventId(AppEvent::SyncTaskEv),
                    kSyncTaskMenu, kMenuSyncPostPollMs);
    // The display task runs its grams under the trace-data lock, which the
    // synchronisation task takes for every set, and the sequence task may be
    // waiting for it: it posts and goes on (a leaving function's tool stops,
    // for one), and the set runs once it has let go.
    if (request.requester == static_cast<uint32_t>(GetTaskId(AppTask::DisplayTask))) {
        return 0;
    }
    uint32_t flags = 0;
    const int32_t result = answer.WaitFlags(bit, kOsEventWaitAny, &flags, gMenuSyncAcknowledgeTimeoutMs.load());
    if (result != kOsOk) {
        OsTracePrintf("MenuTask: no answer from the synchronisation task for area %d function %u (%d)\n",
                      request.area, request.Function16(), result);
        return result;
    }
    // The wait does not ask for the flag to be cleared, so the bit is dropped by hand once the
    // answer is in. After a time-out this line is not reached, and the clear before the next post
    // removes a late answer.
    answer.ClearFlags(~bit);
    return 0;
}

int32_t TickMenuEventTimer()
{
    bool counting = true;
    if (CGramOfSync* master = GetSyncTask().GetContainer()) {
        GramFunctionRequest request = MakeGramRequest(kMenuTouchOperationKey, kValueType16, false);
        // Counting stops only when the setting was read successfully and is 0. A failed dispatch
        // (non-zero result), a non-zero value or the lack of a container all leave the timer
        // counting.
        counting = master->Dispatch(&request) != 0 || request.GetValue16() != 0;
    }
    return GetMenuEventTimer().Tick(counting);
}

CGramOfMenu& CTaskOfMenu::EnsureContainer()
{
    if (!container_) {
        container_ = std::make_unique<CGramOfMenu>();
    }
    return *container_;
}

cGTTitleLabel* CTaskOfMenu::CreateTitleLabel(int32_t x, int32_t y, int32_t width, int32_t height,
                                             cGTContainer* parent)
{
    // The old label is destroyed before the new one is built; a single reset with the new object
    // would construct it while the old one still exists.
    titleLabel_.reset();
    // A failed allocation gives null instead of an exception, so the caller has to test the
    // result. The task keeps ownership, and the returned pointer is valid only until the next call
    // replaces the label.
    titleLabel_.reset(new (std::nothrow) cGTTitleLabel(0, x, y, width - 1, height, parent));
    if (titleLabel_ != nullptr) {
        titleLabel_->SetTextColour(kMenuTitleColourWord);
    }
    return titleLabel_.get();
}

int32_t CTaskOfMenu::Init()
{
    const int32_t result = cTask::Init();
    MouseSetHandler(&MenuMouseRoutine);
    KeyboardSetHandler(&MenuKeyboardRoutine);
    SetRequesterId(static_cast<uint32_t>(GetId()));
    // The two routes differ: this handler dispatches at once on the caller's task, while the post
    // hook installed next goes through the queue and normally waits for the answer.
    SetGramHandler(&RunOnSyncContainer);
    SetPostHook(&PostToSyncAndWait);
    SetNotifyHook(&AcknowledgeSetNotice);
    InstallTouchListStyleAccess(&ReadMasterTouchListStyle, &WriteMasterTouchListStyle);
    SetMenuEventTimerArmer(&ArmMenuRefusalFromScreens);
    SetMenuKeyPoster(&PostTouchKeyToMenu);
    // The one-line help bar lies on the menu plane, its label over the whole bar.
    COneLineHelpContainer& helpBar = GetOneLineHelpContainer();
    helpBar.SetPlaneId(kMenuPlane);
    helpBar.CreateLabel(3, 0, 664, 21, &helpBar);
    // While this is not 1, ServeEcho and ServeInput still process what arrives but do not signal
    // the window task.
    DisplayDrawnOnce.store(0);
    EnsureContainer();
    return result;
}

void CTaskOfMenu::MainLoop()
{
    StartMenu();
    cEvent& wake = GetEventFrontEnd(AppEvent::MenuTaskEvent);
    for (;;) {
        uint32_t flags = 0;
        // The wait clears the flags it returns, so a bit raised while Serve is running stays set
        // and wakes the loop again. A timeout of -1 waits without limit.
        if (wake.WaitFlags(kWaitMask, kOsEventWaitAny | kOsEventWaitClear, &flags, -1) != kOsOk) {
            return; // no group to wait on
        }
        Serve(flags);
    }
}

void CTaskOfMenu::StartMenu()
{
    uint32_t flags = 0;
    // The first screen must not be opened before the display runs. The bit is left set, so this
    // wait does not take it away from another task waiting for it.
    GetEventFrontEnd(AppEvent::PowerOnEvent).WaitFlags(kPowerOnDisplayRunning, kOsEventWaitAny, &flags, -1);

    const uint16_t start = startMenuFunction_.load();
    if (start == kMenuStartMultiFiber) {
        SetGramShortPreset(kMenuMultiFiberStartPreset);
    }
    const MenuModeLauncher launcher = gMenuModeLauncher.load();
    // Function 9 runs the first-screen keys and then the launcher, whose result is not used.
    // Function 12 calls the launcher only when the network state is 1; with state 0 it runs just
    // the key pair. The other listed functions try the launcher first and fall back to the key
    // pair when it returns false.
    if (launcher != nullptr && IsMenuStartLauncher(start) && GetGramShortValue(kMenuStartupMenuKey) != 0) {
        if (start == kMenuStartFaultLocator) {
            RunKeyPair();
            launcher(start);
        } else if (start == kMenuStartNetwork && GetGramShortValue(kMenuNetworkOnKey) != 1) {
            RunKeyPair();
        } else if (!launcher(start)) {
            RunKeyPair();
        }
    } else {
        RunKeyPair();
    }

    // Readiness is announced only after the first screen's keys have run, so a task released by
    // these signals does not meet a menu that has not yet been opened.
    ready_.store(1);
    SetMenuTaskReady();
    GetEventFrontEnd(AppEvent::PowerOn2TimerEvent).SetFlags(kPowerOnMenuReady);
    SignalWindowTask();
    CreateKeypadTaskObjects();
    SetColorScheme(GetGramShortValue(kMenuColourSchemeKey));
}

void CTaskOfMenu::RunKeyPair()
{
    // The press and its release go straight to RunKeyPass, past ServeKey, so they neither touch
    // swallow_ and lastKeyCode_ nor count as user activity.
    RunKeyPass(KeyMessage{kOriginLocal, kFirstScreenKey, 0});
    RunKeyPass(KeyMessage{kOriginLocal, kKeyReleased, 0});
}

void CTaskOfMenu::RestoreFileAccessorPath()
{
    if (const MenuPathRestore restore = gMenuPathRestore.load()) {
        restore();
    }
}

void CTaskOfMenu::RunPostedWork()
{
    if (const MenuPostedWork work = gMenuPostedWork.load()) {
        // Called at every wake-up, whatever bit caused it, so the installed work must cope with
        // having nothing to do. It runs under the menu lock, unlike the handed-over actions, which
        // have to take that lock themselves if they need it.
        std::lock_guard lock(GetMenuManager().GetLock());
        work();
    }
}

void CTaskOfMenu::RunPendingTouchKey()
{
    // Taking the key and emptying the slot is one atomic step. With a separate load and store, a
    // key posted between the two would be wiped out without having run.
    const uint32_t code = gPendingTouchKey.exchange(kNoTouchKey);
    if (code != kNoTouchKey) {
        RunKeyPass(KeyMessage{kOriginLocal, code, 0});
        RunKeyPass(KeyMessage{kOriginLocal, kKeyReleased, 0});
    }
}

void CTaskOfMenu::RunHandedActions()
{
    HandedActions& actions = GetHandedActions();
    for (;;) {
        MenuHandedAction action = nullptr;
        {
            // The lock covers only the removal, not the action. An action may therefore hand over
            // another one without blocking on this mutex, and the loop picks that one up in the
            // same wake-up.
            const std::lock_guard lock(actions.lock);
            if (actions.pending.empty()) {
                return;
            }
            action = actions.pending.front();
            actions.pending.pop_front();
        }
        action();
    }
}

void CTaskOfMenu::Serve(uint32_t flags)
{
    RestoreFileAccessorPath();
    RunPostedWork();
    RunPendingTouchKey();
    RunHandedActions();
    // This compares the whole word instead of testing the bit: posted work together with a mouse
    // bit must go on to the input, because the wait has already cleared both bits.
    if (flags == kMenuTaskPostedWork) {
        return; // woken for the posted work only
    }
    // An echo and an input that wait together are both served, the echo
    // first, so the input meets the menus as the settings now stand: a key
    // dropped here would leave its release alone. Nothing is thrown away and
    // no bit is cleared: every poster raises its bit after its message is
    // in, so a message this wake-up does not see has a wake-up of its own.
    ServeEcho(flags);
    ServeInput(flags);
}

void CTaskOfMenu::ServeEcho(uint32_t flags)
{
    cQueue& echo = GetQueueFrontEnd(AppQueue::MenuSyncWaitQ);
    if (echo.IsEmpty() != 0) {
        return;
    }
    // The echo gets a buffer of its own, leaving buffer_ to the input record, and is then copied
    // into a request, which avoids reading raw bytes through a request pointer.
    alignas(8) uint8_t message[sizeof buffer_] = {};
    uint16_t received = 0;
    uint16_t reserved = 0;
    if (echo.Poll(message, sizeof message, &received, &reserved) != kOsOk) {
        return;
    }
    GramFunctionRequest request{};
    std::memcpy(&request, message, sizeof request);
    // A barrier marker is passed whatever the task's state, so its waiter
    // never waits for its time-out.
    if (PassMenuEchoBarrier(request) || (flags & kMenuTaskUnused) != 0) {
        return;
    }
    // HandleEcho stands first in the condition so that the setting reaches the menus even before
    // the display has been drawn; only the window signal depends on the drawing.
    if (HandleEcho(request) && DisplayDrawnOnce.load() == 1) {
        SignalWindowTask();
        RestoreFileAccessorPath();
    }
}

void CTaskOfMenu::ServeInput(uint32_t flags)
{
    // The mailbox holds one record, and its bit tells its kind: it is taken
    // only at the wake-up of that bit.
    if ((flags & (kMenuTaskKey | kMenuTaskKeyboard | kMenuTaskMouse | kMenuTaskTouch)) == 0) {
        return;
    }
    // Zeroing first means that a record shorter than the structure copied from the buffer reads as
    // zeros at its end, not as leftovers of the previous input.
    std::memset(buffer_, 0, sizeof buffer_);
    uint16_t received = 0;
    uint16_t reserved = 0;
    if (GetQueueFrontEnd(AppQueue::MenuQ).Poll(buffer_, sizeof buffer_, &received, &reserved) != kOsOk) {
        return;
    }

    enum class MenuInputKind { Key, Release, Pointer };
    MenuInputKind kind = MenuInputKind::Pointer;
    bool handled = false;
    if ((flags & kMenuTaskKey) != 0) {
        MenuKeyRecord record{};
        std::memcpy(&record, buffer_, sizeof record);
        if (!ServeKey(record, &handled)) {
            return;
        }
        kind = record.code == kKeyReleased ? MenuInputKind::Release : MenuInputKind::Key;
        if (record.code == kKeyReleased) {
            // ArmActiveViewTimer is the left operand so that it runs even when the release was
            // already handled; swapped, the guide text would be skipped in that case.
            handled = ArmActiveViewTimer() || handled;
        }
    } else if ((flags & (kMenuTaskKeyboard | kMenuTaskMouse)) != 0) {
        if (WokeDisplay()) {
            // An input that wakes the display does nothing else, and the flag drops the following
            // record too, so the second half of the same action is not acted on alone. The flag is
            // shared with ServeKey; touch input does not set it.
            swallow_ = true;
            return;
        }
        if (swallow_) {
            swallow_ = false;
            return;
        }
        MenuInputRecord record{};
        std::memcpy(&record, buffer_, sizeof record);
        if ((record.origin & kMenuPointerOriginBit) != 0) {
            handled = record.kind == kMenuInputMouse ? HandleMouse(record) : HandleKeyboard(record);
        }
    } else if ((flags & kMenuTaskTouch) != 0) {
        if (WokeDisplay()) {
            return;
        }
        handled = HandleTouch(buffer_, received);
    } else {
        return;
    }

    AnalysisDone.store(1);
    if (!handled || DisplayDrawnOnce.load() != 1) {
        return;
    }
    // A key press does not call ClearSetPending but leaves that to its release, which in turn
    // holds back while a redraw is deferred for a held key. Pointer input calls it straight away.
    switch (kind) {
    case MenuInputKind::Pointer:
        if (MenuWasRedrawn()) {
            SignalWindowTask();
        }
        ClearSetPending();
        break;
    case MenuInputKind::Release:
        if (!KeyRedrawDeferred()) {
            if (MenuWasRedrawn()) {
                SignalWindowTask();
            }
            ClearSetPending();
        }
        break;
    case MenuInputKind::Key:
        if (MenuWasRedrawn()) {
            SignalWindowTask();
        }
        break;
    }
}

bool CTaskOfMenu::ServeKey(const MenuKeyRecord& record, bool* handled)
{
    *handled = false;
    // WokeDisplay is evaluated first so that a release counts as user activity too. Only a press
    // is swallowed as the waking key; its release then meets the flag below and is dropped.
    // Returning false tells ServeInput to stop without any redraw handling.
    if (WokeDisplay() && record.code != kKeyReleased) {
        swallow_ = true;
        return false;
    }
    if (swallow_) {
        swallow_ = false;
        return false;
    }
    if ((record.origin & kMenuKeyOriginBit) != 0) {
        SetKeyActivity(record.code >= 3 && record.code <= 6);
        if (record.code == kKeyReleased) {
            ClearSetPending();
            // A release carries kKeyReleased and not the code of its key, so the last pressed code
            // is remembered. The release after key 2 goes no further, though the pending set has
            // already been cleared for it.
            if (lastKeyCode_ == 2) {
                return false;
            }
        } else {
            lastKeyCode_ = record.code;
        }
    }
    *handled = RunKeyPass(KeyMessage{record.origin, record.code, static_cast<uint32_t>(record.value)});
    return true;
}

bool CTaskOfMenu::RunKeyPass(const KeyMessage& message)
{
    MenuManager& manager = GetMenuManager();
    KeyMessage key = message;
    bool viewActive = false;
    {
        std::lock_guard lock(manager.GetLock());
        viewActive = manager.GetActiveView() != nullptr;
    }
    // The filter applies only when a view is active; with none, as can be the case for the first
    // key pair at start-up, the key is routed unfiltered. FilterKey takes a writable reference, so
    // it works on the local copy and RouteKey gets what it left there.
    if (viewActive) {
        if (const uint32_t refusal = FilterKey(key); refusal != 0) {
            // ShowRefusal takes the menu lock itself, so it is called before the guard below. A
            // refused key still counts as handled, which lets ServeInput look for a redraw.
            ShowRefusal(refusal);
            std::lock_guard lock(manager.GetLock());
            manager.ResetActiveView();
            return true;
        }
    }
    keyRefused_ = 0;
    const uint16_t routed = RouteKey(key);
    return routed == 0 || MenuWasRedrawn();
}

void CTaskOfMenu::ShowRefusal(uint32_t code)
{
    // Codes up to the limit are shown as a message by the menu container. Higher ones only arm the
    // timer with the general notice for an invalid key.
    if (code <= static_cast<uint32_t>(kRefusalNotShownAbove)) {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.requester = static_cast<uint32_t>(GetTaskId(AppTask::MenuTask));
        request.valueType = kValueType16;
        request.operation = kOperationSet;
        request.area = kAreaMenu;
        request.function = MenuFunction::ShowMessage;
        request.SetValue16(static_cast<uint16_t>(code));
        // The message opens its dialog under the menu lock: taken before the
        // dispatch takes the trace-data lock, never inside it.
        std::lock_guard lock(GetMenuManager().GetLock());
        EnsureContainer().Dispatch(&request);
        return;
    }
    ArmMenuEventTimer(kMsgKeyNotValid, 1);
    // Stays 1 until a later key gets through the filter. Meanwhile ArmActiveViewTimer leaves the
    // timer alone, so the guide text does not replace the refusal notice.
    keyRefused_ = 1;
}

bool CTaskOfMenu::ArmActiveViewTimer()
{
    if (keyRefused_ != 0) {
        return false;
    }
    int32_t eventId = CMenuEventTimer::kNoEvent;
    {
        MenuManager& manager = GetMenuManager();
        std::lock_guard lock(manager.GetLock());
        TView* const view = manager.GetActiveView();
        // Only a view of control type 0 supplies a guide text. Its id is copied under the lock and
        // the timer is armed after the lock is released; an id of 0 counts as no text.
        if (view != nullptr && view->GetControlType() == 0) {
            eventId = view->GetGuideTextId();
        }
    }
    if (eventId == CMenuEventTimer::kNoEvent || eventId == 0) {
        return false;
    }
    ArmMenuEventTimer(eventId, 0);
    return true;
}

bool CTaskOfMenu::HandleKeyboard(const MenuInputRecord& record)
{
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(&record), sizeof record);
    AcceptUsbKey(bytes);
    MenuManager& manager = GetMenuManager();
    uint8_t viewType = 0xFF;
    uint32_t viewFlags = 0;
    {
        std::lock_guard lock(manager.GetLock());
        if (TView* const view = manager.GetActiveView()) {
            viewType = view->GetControlType();
            viewFlags = view->GetFlags();
        }
    }
    int32_t layout = 0;
    // The first match wins: Ctrl, then view type 42, then the text-entry flag. Modifiers 0x01 over
    // a view with flag 0x2000 give 0x01 & 0x11 = 0x01, so layout 1 and not 2. Without an active
    // view the type stays 0xFF, which matches none of the types tested here.
    if ((record.modifiers & kMenuCtrlModifiers) != 0) {
        layout = 1;
    } else if (viewType == 42) {
        layout = 3;
    } else if ((viewFlags & kMenuTextEntryStyle) != 0) {
        layout = 2;
    }
    int32_t value = 0;
    int32_t step = 0;
    const int32_t kind = TranslateUsbKey(layout, bytes, 0, &value, &step);
    if (kind == kUsbKeyInstrument) {
        // For these three view types the step direction is reversed, so a step of 1 is passed on
        // as -1.
        if (viewType == 14 || viewType == 27 || viewType == 37) {
            step = -step;
        }
        bool handled = RunKeyPass(KeyMessage{kOriginLocal, static_cast<uint32_t>(value), static_cast<uint32_t>(step)});
        // The translated key is played as a full press and release from one record. RunKeyPass is
        // the left operand, so the release runs even when the press was handled.
        handled = RunKeyPass(KeyMessage{kOriginLocal, kKeyReleased, 0}) || handled;
        return handled;
    }
    if (kind == kUsbKeyCharacter || kind == kUsbKeyDigit) {
        const UiEvent event{1, kind == kUsbKeyCharacter ? kMenuCharacterEvent : kMenuDigitEvent,
                            static_cast<int16_t>(value)};
        // Characters and digits go to the menu manager as events and do not pass FilterKey. The
        // lock is held around the whole drawing bracket, since the event may change and redraw
        // widgets.
        std::lock_guard lock(manager.GetLock());
        BeginWidgetDrawing();
        const uint32_t used = manager.PostEvent(event);
        EndWidgetDrawing();
        return used != 0;
    }
    return false;
}

bool CTaskOfMenu::HandleMouse(const MenuInputRecord& record)
{
    cUIEventHandler& ui = GetUIEventHandler();
    if (record.button == 0) {
        return false; // the pointer goes back to the middle of the screen
    }
    if (FeedTouchPanelTest(record)) {
        return true;
    }
    switch (record.eventType) {
    case 1:
        if (record.button == 1) {
            return ui.OnTouchPress(record.x, record.y) == 0;
        }
        // The button comes up: the drag moves to the point and ends there,
        // so a press and this release make a tap.
        {
            // Both results are taken in separate steps because the drag must be ended even when
            // the move was already handled. The handlers return 0 for an event they used, so
            // either zero makes the whole input handled.
            const bool moved = ui.OnPointerMove(record.x, record.y) == 0;
            return ui.OnTouchUp(record.x, record.y) == 0 || moved;
        }
    case 2:
        if (record.button == 2) {
            // A type 2 event stands for a complete click and so supplies its own press at the same
            // point. Only the result of the release decides whether it was handled.
            ui.OnTouchPress(record.x, record.y);
            return ui.OnTouchRelease(record.x, record.y) == 0;
        }
        return false;
    case 0:
        break;
    default:
        return false;
    }
    if (record.x == 0 && record.y == 0) {
        return false;
    }
    // Keeps this value when the hit test finds no widget. The shape is computed under the menu
    // lock but handed to the driver after the lock is released.
    int32_t shape = kMenuPointerNone;
    {
        MenuManager& manager = GetMenuManager();
        std::lock_guard lock(manager.GetLock());
        TView* hitView = nullptr;
        HitResult hit{};
        if (TView* const widget = manager.HitTest(record.x, record.y, &hitView, &hit)) {
            shape = MenuPointerShapeOf(widget->GetControlType(), hit.value);
            BeginWidgetDrawing();
            manager.RedrawInvalidated();
            EndWidgetDrawing();
        }
    }
    MouseSetMode(shape);
    return ui.OnPointerMove(record.x, record.y) == 0;
}

bool CTaskOfMenu::FeedTouchPanelTest(const MenuInputRecord& record)
{
    {
        MenuManager& manager = GetMenuManager();
        std::lock_guard lock(manager.GetLock());
        if (!IsMenuView(manager.GetActiveView(), MenuViewRole::TouchScreenPanel)) {
            return false;
        }
    }
    // The pointer plays the touch screen: its press touches (kind 1), its
    // release (a drag's end, or the second half of a click) lets go (kind
    // 2); the raw values are the point's own.
    TouchContact contact{};
    contact.x1 = contact.x2 = contact.rawX = record.x;
    contact.y1 = contact.y2 = contact.rawY = record.y;
    const bool press = record.eventType == 1 && record.button == 1;
    const bool release = record.eventType == 1 && record.button == 2;
    const bool click = record.eventType == 2 && record.button == 2;
    CTaskOfGesture& gesture = GetGestureTask();
    if (press || click) {
        contact.kind = kTouchContactPress;
        gesture.FeedTouchContact(contact);
    }
    if (release || click) {
        contact.kind = kTouchContactRelease;
        gesture.FeedTouchContact(contact);
    }
    // A plain move returns false and so continues through the normal mouse handling even on the
    // test panel. A click (type 2, button 2) has fed both contacts above, the press before the
    // release.
    return press || release || click;
}

bool CTaskOfMenu::HandleTouch(const uint8_t* record, size_t length)
{
    TouchMessage touch{};
    // The copy is limited to the smaller of the two lengths: a short message leaves the remaining
    // fields zero, and a long one cannot write past the structure.
    std::memcpy(&touch, record, std::min(length, sizeof touch));
    const CInstrumentStatus& status = GetInstrumentStatus();
    MenuManager& manager = GetMenuManager();
    bool softKeysActive = false;
    {
        std::lock_guard lock(manager.GetLock());
        TView* const active = manager.GetActiveView();
        softKeysActive = active != nullptr && active == manager.GetSoftKeyCluster();
    }
    // While one of these operations runs, or the soft keys hold the active view, a touch gets only
    // the notice for an invalid key. It is reported as handled and never reaches the event
    // handler.
    if (status.IsFileAccessOrOperationPending() || status.IsBit37Set() || status.IsBit33Set() ||
        status.IsBit35Set() || status.IsPrinting() || status.IsFilePrinting() || status.IsEventSearchRunning() ||
        status.IsAutoRangeRunning() || status.IsFileListUpdating() || softKeysActive) {
        ArmMenuEventTimer(kMsgKeyNotValid, 1);
        return true;
    }
    cUIEventHandler& ui = GetUIEventHandler();
    switch (touch.subKind) {
    case 0:
        return (touch.phase == 1 ? ui.OnTouchPress(touch.x, touch.y) : ui.OnPointerMove(touch.x, touch.y)) == 0;
    case 1: {
        // The gesture is delivered in every phase, but its result counts only in phase 1. In the
        // other phases the pointer follows the finger, and the result of that move is returned.
        const uint16_t result = ui.OnGesture(touch.x, touch.y, touch.gesture[0], touch.gesture[1], touch.gesture[2],
                                             touch.gesture[3], touch.gesture[4]);
        if (touch.phase == 1) {
            return result == 0;
        }
        return ui.OnPointerMove(touch.x, touch.y) == 0;
    }
    case 2:
        return touch.phase != 1 && ui.OnTouchRelease(touch.x, touch.y) == 0;
    default:
        return false;
    }
}

bool CTaskOfMenu::HandleEcho(GramFunctionRequest& request)
{
    // Both containers are created if they do not exist yet, so an echo can be handed over at any
    // point after start-up. Non-zero from the hand-over is what lets ServeEcho signal the window
    // task.
    return HandOverMenuEcho(EnsureContainer(), GetSyncTask().EnsureContainer(), request) != 0;
}

uint32_t CTaskOfMenu::FilterKey(KeyMessage& message)
{
    // A result of 0 lets the key through; another value is the refusal code that RunKeyPass gives
    // to ShowRefusal.
    return FilterMenuKey(message);
}

uint16_t CTaskOfMenu::RouteKey(const KeyMessage& message)
{
    return GetUIEventHandler().OnKeyMessage(message);
}

bool CTaskOfMenu::WokeDisplay()
{
    return NotifyUserActivity();
}

bool CTaskOfMenu::MenuWasRedrawn()
{
    // The redraw state exists only in the derived manager. With a manager of another type the cast
    // gives null and the answer is false, so no window signal follows from it.
    const auto* manager = dynamic_cast<const OtdrMenuManager*>(&GetMenuManager());
    return manager != nullptr && manager->GetMenuRedrawn() == 1;
}

bool CTaskOfMenu::KeyRedrawDeferred()
{
    const auto* manager = dynamic_cast<const OtdrMenuManager*>(&GetMenuManager());
    return manager != nullptr && manager->GetKeyHeldRedrawDeferred() == 1;
}

CTaskOfMenu& GetMenuTask()
{
    // Created at the first call and never deleted, so the reference stays valid for tasks still
    // running at shutdown.
    static CTaskOfMenu* task = new CTaskOfMenu;
    return *task;
}
