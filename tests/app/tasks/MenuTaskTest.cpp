// The menu task on a fresh kernel: the wake-up and swallow rules, an echo
// arriving with a key (both served), key refusals, the timer after a release, the first
// screen, touch refusals and the post-and-wait road to the synchronisation
// task. The key filter, the key routing, the display-wake report and the echo
// hand-over are scripted where a rule around them is checked.

#include "support/app/tasks/ControlTaskTestSupport.h"
#include "app/tasks/TaskOfMenu.h"
#include "gfx/toolkit/GTContainer.h"
#include "screens/display/ScreenInputHooks.h"
#include "support/menus/engine/MenuEngineTestSupport.h"

#include "app/peripheral/TaskOfGesture.h"
#include "grams/menu/MenuEchoHandOver.h"
#include "menus/engine/MenuKeyFilter.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/status/InstrumentStatus.h"
#include "params/AbstractFunctionGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "widgets/rotary/TouchListStyle.h"
#include "app/startup/MenuTaskReady.h"
#include "platform/kernel/KeyActivity.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/MenuEventTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace lumidoc::test {
namespace {

constexpr int32_t kMenuTestWaitMs = 10000;

class ScriptedMenuTask : public CTaskOfMenu {
public:
    bool HandleEcho(GramFunctionRequest& request) override
    {
        echoed.push_back(request);
        return true;
    }

    std::vector<uint16_t> routed;
    std::vector<GramFunctionRequest> echoed;
    uint32_t refusal = 0;
    bool displayAsleep = false;

protected:
    uint32_t FilterKey(KeyMessage& /*message*/) override { return refusal; }
    uint16_t RouteKey(const KeyMessage& message) override
    {
        routed.push_back(static_cast<uint16_t>(message.code));
        return 0;
    }
    // The first input after the display went to sleep only wakes it.
    bool WokeDisplay() override { return std::exchange(displayAsleep, false); }
};

// A view whose descriptor carries an event id.
class MenuTaskTestView : public menu_engine_test::FakeView {
public:
    using FakeView::FakeView;
    int32_t GetGuideTextId() override { return eventId; }
    int32_t eventId = -1;
};

void PostMenuKey(uint16_t code, int32_t value = 0)
{
    MenuKeyRecord record{};
    record.origin = kOriginLocal;
    record.code = code;
    record.value = value;
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::MenuQ), &record, sizeof record), kOsOk);
}

void PostMenuEcho(int32_t area, uint16_t function)
{
    const GramFunctionRequest request = MakeControlRequest(area, function);
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::MenuSyncWaitQ), &request, sizeof request), kOsOk);
}

bool IsMenuMailboxEmpty(AppQueue queue)
{
    return OsIsQueueEmpty(GetQueueId(queue)) == 1;
}

void CreateMenuTestObjects()
{
    RegisterRecordingGrams();
    RegisterRecordingGramsOfKind<GramKind::Menu>();
    CreateWorkerTaskObjects();
    GetTaskIdWord(AppTask::MenuTask).store(kMenuTaskIdForTest);
    GetMenuEventTimer().Reset();
}

void RunKeyWhileTheDisplaySleepsAndItsReleaseDoNothing()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    task.displayAsleep = true;
    PostMenuKey(10);
    task.Serve(kMenuTaskKey);
    EXPECT_TRUE(task.GetSwallowFlag());
    PostMenuKey(CTaskOfMenu::kKeyReleased);
    task.Serve(kMenuTaskKey);
    EXPECT_FALSE(task.GetSwallowFlag());
    EXPECT_TRUE(task.routed.empty());
    EXPECT_EQ(AnalysisDone.load(), 0);
    EXPECT_EQ(task.GetLastKeyCode(), 0);
    // The next key acts again.
    PostMenuKey(11);
    task.Serve(kMenuTaskKey);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{11}));
    EXPECT_EQ(AnalysisDone.load(), 1);
}

TEST(MenuTaskTest, KeyWhileTheDisplaySleepsAndItsReleaseDoNothing)
{
    EXPECT_IN_FRESH_PROCESS(RunKeyWhileTheDisplaySleepsAndItsReleaseDoNothing());
}

// Work another task posted: how often it ran, and whether the menu lock was
// held then (another thread cannot take it).
std::atomic<int32_t> menuPostedWorkRuns{0};
std::atomic<bool> menuPostedWorkLocked{false};

void CountMenuPostedWork()
{
    ++menuPostedWorkRuns;
    bool taken = false;
    std::thread other([&taken] {
        std::unique_lock lock(GetMenuManager().GetLock(), std::try_to_lock);
        taken = lock.owns_lock();
    });
    other.join();
    menuPostedWorkLocked.store(!taken);
}

void RunPostedWorkRunsUnderTheMenuLock()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    SetMenuPostedWork(&CountMenuPostedWork);
    RaiseMenuPostedWork();
    uint32_t flags = 0;
    EXPECT_EQ(GetEventFrontEnd(AppEvent::MenuTaskEvent).WaitFlags(CTaskOfMenu::kWaitMask, kOsEventWaitAny, &flags, 0),
              kOsOk);
    EXPECT_EQ(flags, kMenuTaskPostedWork);
    // A wake-up for the work alone runs it and leaves the mailboxes alone.
    PostMenuKey(10);
    task.Serve(kMenuTaskPostedWork);
    EXPECT_EQ(menuPostedWorkRuns.load(), 1);
    EXPECT_TRUE(menuPostedWorkLocked.load());
    EXPECT_FALSE(IsMenuMailboxEmpty(AppQueue::MenuQ));
    EXPECT_TRUE(task.routed.empty());
    // Every wake-up runs it (the work finds out whether anything is pending).
    task.Serve(kMenuTaskKey);
    EXPECT_EQ(menuPostedWorkRuns.load(), 2);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{10}));
    SetMenuPostedWork(nullptr);
}

TEST(MenuTaskTest, PostedWorkRunsUnderTheMenuLock)
{
    EXPECT_IN_FRESH_PROCESS(RunPostedWorkRunsUnderTheMenuLock());
}

void RunTouchKeyRunsAtTheNextWakeUp()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    ASSERT_EQ(task.Init(), kOsOk);
    // The screens post from the menu task itself: nothing may wait there.
    ::PostMenuKey(42);
    uint32_t flags = 0;
    EXPECT_EQ(GetEventFrontEnd(AppEvent::MenuTaskEvent).WaitFlags(CTaskOfMenu::kWaitMask, kOsEventWaitAny, &flags, 0),
              kOsOk);
    EXPECT_EQ(flags & kMenuTaskPostedWork, kMenuTaskPostedWork);
    EXPECT_TRUE(task.routed.empty());
    task.Serve(kMenuTaskPostedWork);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{42, CTaskOfMenu::kKeyReleased}));
    // Served once.
    task.Serve(kMenuTaskPostedWork);
    EXPECT_EQ(task.routed.size(), 2u);
    SetMenuKeyPoster(nullptr);
}

TEST(MenuTaskTest, ScreenTouchKeyRunsAsAPressAndAReleaseAtTheNextWakeUp)
{
    EXPECT_IN_FRESH_PROCESS(RunTouchKeyRunsAtTheNextWakeUp());
}

void RunEchoArrivingWithAKeyIsServedBeforeTheKey()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    PostMenuKey(10);
    PostMenuEcho(kAreaNotify, 20);
    task.Serve(kMenuTaskKey | kMenuTaskSequenceEcho);
    ASSERT_EQ(task.echoed.size(), 1u);
    EXPECT_EQ(AsNotice(task.echoed[0]), (Notice{kAreaNotify, 20, 0}));
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{10}));
    EXPECT_TRUE(IsMenuMailboxEmpty(AppQueue::MenuQ));
    EXPECT_TRUE(IsMenuMailboxEmpty(AppQueue::MenuSyncWaitQ));

    // The release that meets the next echo reaches the menus too.
    PostMenuKey(CTaskOfMenu::kKeyReleased);
    PostMenuEcho(kAreaNotify, 20);
    task.Serve(kMenuTaskKey | kMenuTaskSequenceEcho);
    EXPECT_EQ(task.echoed.size(), 2u);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{10, CTaskOfMenu::kKeyReleased}));

    // An echo alone leaves the key in the mailbox to the wake-up of its bit.
    PostMenuEcho(kAreaNotify, 20);
    PostMenuKey(11);
    task.Serve(kMenuTaskSequenceEcho);
    EXPECT_EQ(task.echoed.size(), 3u);
    EXPECT_FALSE(IsMenuMailboxEmpty(AppQueue::MenuQ));
    task.Serve(kMenuTaskKey);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{10, CTaskOfMenu::kKeyReleased, 11}));
}

TEST(MenuTaskTest, EchoArrivingWithAKeyIsServedBeforeTheKey)
{
    EXPECT_IN_FRESH_PROCESS(RunEchoArrivingWithAKeyIsServedBeforeTheKey());
}

void RunWakeWithoutMessagesTakesNothingAway()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    task.Serve(kMenuTaskKey | kMenuTaskSequenceEcho);
    EXPECT_TRUE(task.routed.empty());
    EXPECT_TRUE(task.echoed.empty());
    // A bit raised for a message that came after the mailboxes were looked
    // at stays raised, so that message gets its wake-up.
    OsSetEventFlags(GetEventId(AppEvent::MenuTaskEvent), kMenuTaskKey);
    task.Serve(kMenuTaskKey);
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::MenuTaskEvent), &flags);
    EXPECT_EQ(flags, kMenuTaskKey);
    PostMenuKey(12);
    task.Serve(flags);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{12}));
}

TEST(MenuTaskTest, WakeWithoutMessagesTakesNothingAway)
{
    EXPECT_IN_FRESH_PROCESS(RunWakeWithoutMessagesTakesNothingAway());
}

void RunRefusalsAreShownUnderTheMenuLockOrArmTheTimer()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    task.EnsureContainer();
    MenuTaskTestView view(1, 'r');
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().OpenView(&view);
    }
    menu_engine_test::DrawLog().clear();
    // A shown refusal opens the error dialog, which takes the menu lock: the
    // dispatch runs with it already held, never waiting for it under the
    // trace-data lock that the dispatch takes (the menu task routing a key
    // holds the menu lock and then waits for the trace-data lock).
    std::optional<bool> menuLockHeld;
    KindGramScript::Get().SetHook(GramKind::Menu, kAreaMenu, MenuFunction::ShowMessage, [&menuLockHeld] {
        std::thread probe([&menuLockHeld] {
            const std::unique_lock lock(GetMenuManager().GetLock(), std::try_to_lock);
            menuLockHeld = !lock.owns_lock();
        });
        probe.join();
    });

    task.refusal = 854;
    EXPECT_TRUE(task.RunKeyPass(KeyMessage{kOriginLocal, 22, 0}));
    EXPECT_EQ(menuLockHeld, std::optional<bool>(true));
    const auto shown = KindGramScript::Get().Of(GramKind::Menu);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(AsNotice(shown[0]), (Notice{kAreaMenu, 2, 854}));
    EXPECT_EQ(GetMenuEventTimer().GetState(), 0);
    EXPECT_EQ(task.GetKeyRefused(), 0);
    EXPECT_EQ(menu_engine_test::DrawLog(), "rX");
    EXPECT_TRUE(task.routed.empty());

    task.refusal = 1031;
    EXPECT_TRUE(task.RunKeyPass(KeyMessage{kOriginLocal, 22, 0}));
    EXPECT_EQ(KindGramScript::Get().Of(GramKind::Menu).size(), 1u);
    EXPECT_EQ(GetMenuEventTimer().GetEventId(), 1031);
    EXPECT_EQ(GetMenuEventTimer().GetLock(), 1);
    EXPECT_EQ(task.GetKeyRefused(), 1);
    // A refused key arms no view timer on its release.
    view.eventId = 4321;
    EXPECT_FALSE(task.ArmActiveViewTimer());

    // A key let through clears the refusal and is routed.
    task.refusal = 0;
    EXPECT_TRUE(task.RunKeyPass(KeyMessage{kOriginLocal, 22, 0}));
    EXPECT_EQ(task.GetKeyRefused(), 0);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{22}));
    std::lock_guard lock(GetMenuManager().GetLock());
    GetMenuManager().CloseAll();
}

TEST(MenuTaskTest, RefusalsAreShownUnderTheMenuLockOrArmTheTimer)
{
    EXPECT_IN_FRESH_PROCESS(RunRefusalsAreShownUnderTheMenuLockOrArmTheTimer());
}

void RunReleaseArmsTheTimerWithTheViewsEventId()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    MenuTaskTestView cluster(0, 'c');
    cluster.eventId = 1054;
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().OpenView(&cluster);
    }
    PostMenuKey(5);
    task.Serve(kMenuTaskKey);
    EXPECT_TRUE(IsKeyActive());
    EXPECT_EQ(GetMenuEventTimer().GetState(), 0);
    PostMenuKey(CTaskOfMenu::kKeyReleased);
    task.Serve(kMenuTaskKey);
    EXPECT_FALSE(IsKeyActive());
    EXPECT_EQ(GetMenuEventTimer().GetEventId(), 1054);
    EXPECT_EQ(GetMenuEventTimer().GetLock(), 0);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{5, CTaskOfMenu::kKeyReleased}));

    // After key 2 its release is dropped; event ids -1 and 0 arm nothing.
    GetMenuEventTimer().Reset();
    PostMenuKey(2);
    task.Serve(kMenuTaskKey);
    PostMenuKey(CTaskOfMenu::kKeyReleased);
    task.Serve(kMenuTaskKey);
    EXPECT_EQ(task.routed.size(), 3u);
    EXPECT_EQ(GetMenuEventTimer().GetState(), 0);
    for (const int32_t id : {-1, 0}) {
        cluster.eventId = id;
        EXPECT_FALSE(task.ArmActiveViewTimer()) << id;
    }
    MenuTaskTestView dialog(14, 'd');
    dialog.eventId = 99;
    std::lock_guard lock(GetMenuManager().GetLock());
    GetMenuManager().OpenView(&dialog);
    EXPECT_FALSE(task.ArmActiveViewTimer());
    GetMenuManager().CloseAll();
}

TEST(MenuTaskTest, ReleaseArmsTheTimerWithTheViewsEventId)
{
    EXPECT_IN_FRESH_PROCESS(RunReleaseArmsTheTimerWithTheViewsEventId());
}

void RunTouchIsRefusedWhileTheInstrumentIsBusy()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    TouchMessage touch{kTouchMessageClass, 0, 1, 100, 200, {}};
    GetInstrumentStatus().WriteBit(12, true);
    EXPECT_TRUE(task.HandleTouch(reinterpret_cast<const uint8_t*>(&touch), sizeof touch));
    EXPECT_EQ(GetMenuEventTimer().GetEventId(), 1031);
    EXPECT_EQ(GetMenuEventTimer().GetLock(), 1);
    GetInstrumentStatus().WriteBit(12, false);
    GetMenuEventTimer().Reset();
    // Idle: the press goes to the event handler, which finds no view.
    EXPECT_FALSE(task.HandleTouch(reinterpret_cast<const uint8_t*>(&touch), sizeof touch));
    EXPECT_EQ(GetMenuEventTimer().GetState(), 0);
    // A touch that only wakes the display is dropped.
    task.displayAsleep = true;
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::MenuQ), &touch, sizeof touch), kOsOk);
    task.Serve(kMenuTaskTouch);
    EXPECT_EQ(AnalysisDone.load(), 0);
}

TEST(MenuTaskTest, TouchIsRefusedWhileTheInstrumentIsBusy)
{
    EXPECT_IN_FRESH_PROCESS(RunTouchIsRefusedWhileTheInstrumentIsBusy());
}

// The start's reads (Misc 30, Network 0, Display 32) answered from a table.
struct MenuStartScript {
    uint16_t startupMenu = 1;
    uint16_t networkOn = 0;
    bool hasRoutine = true;
    std::vector<uint16_t> launched;
    std::vector<GramFunctionRequest> sets;
    static MenuStartScript& Get()
    {
        static MenuStartScript script;
        return script;
    }
};

int32_t MenuStartRead(GramFunctionRequest& request)
{
    const MenuStartScript& script = MenuStartScript::Get();
    uint16_t value = 0;
    if (request.area == kAreaMisc && request.Function16() == 30) {
        value = script.startupMenu;
    } else if (request.area == kAreaNetwork && request.Function16() == 0) {
        value = script.networkOn;
    }
    request.SetValue16(value);
    return 0;
}

int32_t MenuStartPost(GramFunctionRequest& request)
{
    MenuStartScript::Get().sets.push_back(request);
    return 0;
}

bool MenuStartLaunch(uint16_t function)
{
    MenuStartScript::Get().launched.push_back(function);
    return MenuStartScript::Get().hasRoutine;
}

struct MenuStartCase {
    uint16_t start;
    uint16_t startupMenu;
    uint16_t networkOn;
    std::vector<uint16_t> keys;
    std::vector<uint16_t> launched;
    bool hasRoutine = true;
};

// One start per process: the start creates the keypad task.
void RunFirstScreenCase(const MenuStartCase& c)
{
    CreateMenuTestObjects();
    SetGramHandler(&MenuStartRead);
    SetPostHook(&MenuStartPost);
    SetMenuModeLauncher(&MenuStartLaunch);
    OsSetEventFlags(GetEventId(AppEvent::PowerOnEvent), kPowerOnDisplayRunning);
    MenuStartScript& script = MenuStartScript::Get();
    script.startupMenu = c.startupMenu;
    script.networkOn = c.networkOn;
    script.hasRoutine = c.hasRoutine;
    ScriptedMenuTask task;
    task.SetStartMenuFunction(c.start);
    task.StartMenu();
    EXPECT_EQ(task.routed, c.keys);
    EXPECT_EQ(script.launched, c.launched);
    EXPECT_EQ(task.GetReadyByte(), 1);
    EXPECT_TRUE(IsMenuTaskReady());
    // Only the multi-fibre start sends Notify 114 = 0 first.
    ASSERT_EQ(script.sets.size(), c.start == 7 ? 1u : 0u);
    if (c.start == 7) {
        EXPECT_EQ(AsNotice(script.sets[0]), (Notice{kAreaNotify, 114, 0}));
    }
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::PowerOn2TimerEvent), &flags);
    EXPECT_EQ(flags & kPowerOnMenuReady, kPowerOnMenuReady);
    EXPECT_GT(GetTaskId(AppTask::KeyTask), 0);
}

TEST(MenuTaskTest, FirstScreenFollowsTheStartMenuFunction)
{
    const std::vector<uint16_t> pair{CTaskOfMenu::kFirstScreenKey, CTaskOfMenu::kKeyReleased};
    const MenuStartCase cases[] = {
        {12, 1, 0, pair, {}}, {12, 1, 1, {}, {12}}, {1, 1, 0, {}, {1}}, {9, 1, 0, pair, {9}},
        {4, 1, 0, pair, {}},  {1, 0, 0, pair, {}},  {7, 1, 0, pair, {}},
        // A launcher without a routine opens the first screen with the key
        // pair; for 9 the pair has been sent already.
        {1, 1, 0, pair, {1}, false}, {12, 1, 1, pair, {12}, false}, {9, 1, 0, pair, {9}, false},
    };
    for (const MenuStartCase& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFirstScreenCase(c));
    }
}

void RunPostToSyncAndWaitTakesTheAcknowledge()
{
    CreateMenuTestObjects();
    GramFunctionRequest request = MakeControlRequest(kAreaFile, 66);
    std::thread sync([] {
        const auto received = TakeMessage(AppQueue::Menu2SyncQ, AppEvent::SyncTaskEv, kSyncTaskMenu, kMenuTestWaitMs);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->requester, kMenuTaskIdForTest);
        EXPECT_EQ(received->Function16(), 66);
        OsSetEventFlags(GetEventId(AppEvent::Sync2MenuEv), kSync2MenuTaken);
    });
    EXPECT_EQ(PostToSyncAndWait(request), 0);
    sync.join();
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::Sync2MenuEv), &flags);
    EXPECT_EQ(flags & kSync2MenuTaken, 0u);

    // No answer: a failure after the time-out, not a wait for ever.
    SetMenuSyncAcknowledgeTimeout(50);
    EXPECT_NE(PostToSyncAndWait(request), 0);
}

TEST(MenuTaskTest, PostToSyncAndWaitTakesTheAcknowledge)
{
    EXPECT_IN_FRESH_PROCESS(RunPostToSyncAndWaitTakesTheAcknowledge());
}

void RunMouseAndKeyboardRecordsReachTheirHandlers()
{
    CreateMenuTestObjects();
    ScriptedMenuTask task;
    // Keyboard: F1 (usage 0x3A) is instrument key 10, followed by its release.
    MenuInputRecord keyboard{};
    keyboard.origin = kMenuInputOrigin;
    keyboard.kind = kMenuInputKeyboard;
    keyboard.usage = 0x3A;
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::MenuQ), &keyboard, sizeof keyboard), kOsOk);
    task.Serve(kMenuTaskKeyboard);
    EXPECT_EQ(task.routed, (std::vector<uint16_t>{10, CTaskOfMenu::kKeyReleased}));
    EXPECT_EQ(AnalysisDone.load(), 1);
    // A record without the pointer origin is ignored.
    AnalysisDone.store(0);
    keyboard.origin = 0;
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::MenuQ), &keyboard, sizeof keyboard), kOsOk);
    task.Serve(kMenuTaskKeyboard);
    EXPECT_EQ(task.routed.size(), 2u);
    // Mouse with no button: not handled, nothing routed.
    MenuInputRecord mouse{};
    mouse.origin = kMenuInputOrigin;
    mouse.kind = kMenuInputMouse;
    mouse.eventType = 1;
    EXPECT_FALSE(task.HandleMouse(mouse));
}

TEST(MenuTaskTest, MouseAndKeyboardRecordsReachTheirHandlers)
{
    EXPECT_IN_FRESH_PROCESS(RunMouseAndKeyboardRecordsReachTheirHandlers());
}

uint16_t& MenuEchoResetFunction()
{
    static uint16_t function = 0;
    return function;
}

void MenuEchoTestRemoteReset(const GramFunctionRequest& request, CGram& /*masterContainer*/)
{
    MenuEchoResetFunction() = request.Function16();
}

void RunEchoRunsOnACopyOfTheMasterSettings()
{
    CreateMenuTestObjects();
    CTaskOfMenu task;
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    CAbstractFunctionGram* masterDisplay = master.GetAreaGram(kAreaDisplay);
    CAbstractFunctionGram* menuDisplay = task.EnsureContainer().GetAreaGram(kAreaDisplay);
    ASSERT_NE(masterDisplay, nullptr);
    ASSERT_NE(menuDisplay, nullptr);
    ASSERT_NE(masterDisplay->GetDataBlock(), nullptr);
    static_cast<uint8_t*>(masterDisplay->GetDataBlock())[0] = 0x5A;

    GramFunctionRequest request = MakeControlRequest(kAreaNotify, 20);
    task.HandleEcho(request);
    EXPECT_EQ(static_cast<const uint8_t*>(menuDisplay->GetDataBlock())[0], 0x5A);
    ASSERT_EQ(KindGramScript::Get().Of(GramKind::Menu).size(), 1u);
    EXPECT_EQ(AsNotice(KindGramScript::Get().Of(GramKind::Menu)[0]), (Notice{kAreaNotify, 20, 0}));

    // A refused Notify 5 changes nothing; a remote request resets the menus first.
    KindGramScript::Get().SetResult(GramKind::Menu, kAreaNotify, 5, 1);
    GramFunctionRequest status = MakeControlRequest(kAreaNotify, 5);
    status.origin = kOriginRemote;
    SetMenuEchoRemoteReset(&MenuEchoTestRemoteReset);
    EXPECT_FALSE(task.HandleEcho(status));
    EXPECT_EQ(MenuEchoResetFunction(), 5);
    SetMenuEchoRemoteReset(nullptr);
}

TEST(MenuTaskTest, EchoRunsOnACopyOfTheMasterSettings)
{
    EXPECT_IN_FRESH_PROCESS(RunEchoRunsOnACopyOfTheMasterSettings());
}

void RunHelpBarTickCountsOnlyWithTouchOperation()
{
    CreateMenuTestObjects();
    ArmMenuEventTimer(1031, 0);
    // No master settings yet: the holder counts.
    EXPECT_EQ(TickMenuEventTimer(), 1);
    EXPECT_EQ(GetMenuEventTimer().GetCount(), CMenuEventTimer::kCountdown - 1);
    // Misc 73 reads 0 from the master settings: shown, not counted.
    GetSyncTask().EnsureContainer();
    EXPECT_EQ(TickMenuEventTimer(), 1);
    EXPECT_EQ(GetMenuEventTimer().GetCount(), CMenuEventTimer::kCountdown - 1);
}

TEST(MenuTaskTest, HelpBarTickCountsOnlyWithTouchOperation)
{
    EXPECT_IN_FRESH_PROCESS(RunHelpBarTickCountsOnlyWithTouchOperation());
}

void RunTitleLabelSitsOnePixelNarrowerInTheNamedColour()
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    CTaskOfMenu task;
    EXPECT_EQ(task.GetTitleLabel(), nullptr);
    cGTTitleLabel* const label = task.CreateTitleLabel(10, 20, 300, 24, &root);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(task.GetTitleLabel(), label);
    EXPECT_EQ(label->GetParent(), &root);
    EXPECT_EQ(label->GetX(), 10);
    EXPECT_EQ(label->GetY(), 20);
    EXPECT_EQ(label->GetWidth(), 299);
    EXPECT_EQ(label->GetHeight(), 24);
    EXPECT_EQ(label->GetTextColour(), 0x10002u);
    // A second label takes the slot.
    EXPECT_NE(task.CreateTitleLabel(0, 0, 100, 10, &root), nullptr);
    EXPECT_EQ(task.GetTitleLabel()->GetWidth(), 99);
}

TEST(MenuTaskTest, TitleLabelSitsOnePixelNarrowerInTheNamedColour)
{
    EXPECT_IN_FRESH_PROCESS(RunTitleLabelSitsOnePixelNarrowerInTheNamedColour());
}

void RunTouchListStyleLivesInTheMasterMenuBlock()
{
    CreateMenuTestObjects();
    EXPECT_EQ(ReadMasterTouchListStyle(), kTouchListStyleWheel); // no master settings yet
    WriteMasterTouchListStyle(kTouchListStyleGrid);
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    ASSERT_NE(master.GetMenuGram(), nullptr);
    InstallTouchListStyleAccess(&ReadMasterTouchListStyle, &WriteMasterTouchListStyle);
    SetTouchListStyle(kTouchListStyleGrid);
    EXPECT_EQ(master.GetMenuGram()->GetTouchRotaryCentring(), kTouchListStyleGrid);
    master.GetMenuGram()->SetTouchRotaryCentring(kTouchListStyleWheel);
    EXPECT_EQ(GetTouchListStyle(), kTouchListStyleWheel);
}

TEST(MenuTaskTest, TouchListStyleLivesInTheMasterMenuBlock)
{
    EXPECT_IN_FRESH_PROCESS(RunTouchListStyleLivesInTheMasterMenuBlock());
}

// The menu task running as a task, recording the echoes it takes.
class RoadMenuTask : public CTaskOfMenu {
public:
    bool HandleEcho(GramFunctionRequest& request) override
    {
        {
            std::lock_guard lock(mutex);
            echoed.push_back(request);
        }
        changed.notify_all();
        return CTaskOfMenu::HandleEcho(request);
    }
    std::optional<GramFunctionRequest> WaitEcho(size_t index)
    {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, std::chrono::milliseconds(kMenuTestWaitMs),
                              [&] { return echoed.size() > index; })) {
            return std::nullopt;
        }
        return echoed[index];
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<GramFunctionRequest> echoed;
};

void RunReportRequestEndsAtTheEchoHandler()
{
    RegisterRecordingGrams();
    RegisterRecordingGramsOfKind<GramKind::Menu>();
    CreateControlTaskObjects();
    SetMenuSyncAcknowledgeTimeout(kMenuTestWaitMs);
    ASSERT_TRUE(CreateSupportTasks(false));
    ASSERT_EQ(StartWorkerTask(GetFileTask(), AppTask::FileTask), 0);
    ASSERT_EQ(StartWorkerTask(GetPrintTask(), AppTask::PrintTask), 0);
    ASSERT_EQ(StartSyncTask(), 0);
    SequenceWorkers standIns({AppQueue::AnalysisQ, AppQueue::AcquisitionQ});
    auto* menu = new RoadMenuTask; // runs until the process ends
    OsSetEventFlags(GetEventId(AppEvent::PowerOnEvent), kPowerOnDisplayRunning);
    ASSERT_EQ(StartWorkerTask(*menu, AppTask::MenuTask), 0);
    ASSERT_TRUE(WaitMenuTaskReady(kMenuTestWaitMs));

    // A widget's set: posted as the menu task, acknowledged by the
    // synchronisation task.
    GramFunctionRequest report = MakeControlRequest(kAreaFile, 66);
    EXPECT_EQ(PostToSyncAndWait(report), 0);
    const auto finished = menu->WaitEcho(0);
    ASSERT_TRUE(finished);
    EXPECT_EQ(AsNotice(*finished), (Notice{kAreaNotify, 20, 0}));
    EXPECT_TRUE(KindGramScript::Get().WaitCount(GramKind::Menu, 1));

    KindGramScript::Get().SetResult(GramKind::File, kAreaFile, 66, 705);
    EXPECT_EQ(PostToSyncAndWait(report), 0);
    const auto refused = menu->WaitEcho(1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(AsNotice(*refused), (Notice{kAreaNotify, 25, 705}));
}

TEST(MenuTaskTest, ReportRequestEndsAtTheEchoHandler)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunReportRequestEndsAtTheEchoHandler());
}

// The real key filter between "MenuQ" and the routing.
class FilteringMenuTask : public CTaskOfMenu {
public:
    std::vector<uint16_t> routed;

protected:
    uint16_t RouteKey(const KeyMessage& message) override
    {
        routed.push_back(static_cast<uint16_t>(message.code));
        return 0;
    }
    bool WokeDisplay() override { return false; }
};

class LockoutQueries : public IMenuKeyFilterQueries {
public:
    int32_t GetProjectKeyTest() override { return 0; }
    int32_t GetLoggingKeyTest() override { return 0; }
    int32_t GetPowerMeterCapability() override { return 1; }
    int32_t GetLockoutWord() override { return lockout; }
    int32_t lockout = 0;
};

// Posts the keys as the keypad task does and serves each; the codes routed.
std::vector<uint16_t> ServeKeys(FilteringMenuTask& task, std::initializer_list<uint16_t> codes)
{
    task.routed.clear();
    for (const uint16_t code : codes) {
        PostMenuKey(code);
        task.Serve(kMenuTaskKey);
    }
    return task.routed;
}

// The refusals shown through Menu function 2 since the last call.
std::vector<uint16_t> TakeShownRefusals()
{
    static size_t seen = 0;
    const std::vector<GramFunctionRequest> all = KindGramScript::Get().Of(GramKind::Menu);
    std::vector<uint16_t> shown;
    for (size_t i = seen; i < all.size(); ++i) {
        if (all[i].area == kAreaMenu && all[i].function == 2) {
            shown.push_back(all[i].GetValue16());
        }
    }
    seen = all.size();
    return shown;
}

void RunKeyFilterRefusesAndPairsOnTheMenuRoad()
{
    CreateMenuTestObjects();
    FilteringMenuTask task;
    task.EnsureContainer();
    LockoutQueries queries;
    SetMenuKeyFilterQueries(&queries);
    ResetMenuKeyFilter();
    MenuTaskTestView view(1, 'v');
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().OpenView(&view);
    }
    constexpr uint16_t kRelease = CTaskOfMenu::kKeyReleased;
    CInstrumentStatus& status = GetInstrumentStatus();
    TakeShownRefusals();

    // Lockout: every key but 19 is refused with 853 on its press and release.
    queries.lockout = 1;
    EXPECT_EQ(ServeKeys(task, {5, kRelease, 19, kRelease}), (std::vector<uint16_t>{19, kRelease}));
    EXPECT_EQ(TakeShownRefusals(), (std::vector<uint16_t>{853, 853}));
    queries.lockout = 0;

    // USB storage mode: 854.
    status.SetBit(33);
    EXPECT_TRUE(ServeKeys(task, {5, kRelease}).empty());
    EXPECT_EQ(TakeShownRefusals(), (std::vector<uint16_t>{854, 854}));
    status.ClearBit(33);

    // Printing: key 14, its release and a second 14 pass; key 5 gets 1031.
    status.SetBit(12);
    EXPECT_EQ(ServeKeys(task, {14, kRelease, 14, 14}), (std::vector<uint16_t>{14, kRelease, 14, 14}));
    GetMenuEventTimer().Reset();
    EXPECT_EQ(ServeKeys(task, {kRelease, 5, kRelease}), (std::vector<uint16_t>{kRelease}));
    EXPECT_EQ(GetMenuEventTimer().GetEventId(), 1031);
    status.ClearBit(12);

    // A refused 23 is refused with its release; the keys after it act.
    EXPECT_EQ(ServeKeys(task, {23, kRelease, 5, kRelease}), (std::vector<uint16_t>{5, kRelease}));
    // Without its release (dropped on the way) the refusal does not fall on
    // the next key either.
    EXPECT_EQ(ServeKeys(task, {23, 5, kRelease, 5}), (std::vector<uint16_t>{5, kRelease, 5}));

    // The communication error dialog lets key 1 through although bit 35 refuses.
    MenuTaskTestView errorDialog(33, 'e');
    RegisterMenuView(MenuViewRole::ErrorDialog, &errorDialog);
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().SetModalView(&errorDialog);
    }
    status.SetBit(35);
    EXPECT_EQ(ServeKeys(task, {1, kRelease, 5, kRelease}), (std::vector<uint16_t>{1, kRelease}));
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().ClearModalView();
    }
    RegisterMenuView(MenuViewRole::ErrorDialog, nullptr);
    status.ClearBit(35);
    ResetMenuKeyFilter();

    // The remote menu lets only its Local key (F1) through: a release whose
    // press never reached the filter is refused alone, and Local still acts
    // after it, as does every refused key's successor.
    MenuTaskTestView remoteMenu(34, 'c');
    RegisterMenuView(MenuViewRole::RemoteControlMenu, &remoteMenu);
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().OpenView(&remoteMenu);
    }
    EXPECT_EQ(ServeKeys(task, {kRelease, 10, kRelease, 5, kRelease, 10, kRelease}),
              (std::vector<uint16_t>{10, kRelease, 10, kRelease}));
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetMenuManager().CloseTop();
    }
    RegisterMenuView(MenuViewRole::RemoteControlMenu, nullptr);

    // Event search refuses every key without pairing.
    status.SetBit(3);
    EXPECT_TRUE(ServeKeys(task, {5, kRelease, 6}).empty());
    status.ClearBit(3);
    EXPECT_EQ(ServeKeys(task, {5}), (std::vector<uint16_t>{5}));

    SetMenuKeyFilterQueries(nullptr);
    std::lock_guard lock(GetMenuManager().GetLock());
    GetMenuManager().CloseAll();
}

TEST(MenuTaskTest, KeyFilterRefusesAndPairsOnTheMenuRoad)
{
    EXPECT_IN_FRESH_PROCESS(RunKeyFilterRefusesAndPairsOnTheMenuRoad());
}

} // namespace
} // namespace lumidoc::test
