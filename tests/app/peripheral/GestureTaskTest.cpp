// The gesture task: the touch message of each contact kind, the send rules of
// a repeated kind, the calibration panel's marks, the contacts the pointer
// feeds and the touch-operation switch.

#include "app/peripheral/TaskOfGesture.h"
#include "support/app/power/PowerTestSupport.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/MenuInputWiring.h"
#include "app/startup/TaskEventBits.h"
#include "app/state/SystemManager.h"
#include "menus/engine/MenuManager.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "widgets/dialogs/TouchScreenPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Upper limit for the blocking waits below. They end as soon as the message or the cleared bit
// comes, so the large value costs time just when something hangs.
constexpr int32_t kGestureTestWaitMs = 10000;

// Creates the mailbox and the two events that posting and waking use, so it has to come before the
// first contact. A failed ASSERT_EQ returns from this helper alone; the calling test goes on.
void CreateGestureObjects()
{
    ASSERT_EQ(CreateNamedQueue(AppQueue::MenuQ), 0);
    ASSERT_EQ(CreateNamedEvent(AppEvent::MenuTaskEvent), 0);
    ASSERT_EQ(CreateNamedEvent(AppEvent::GestureTaskEvent), 0);
}

// The message "MenuQ" holds, with the touch bit taken; nothing when empty.
std::optional<TouchMessage> TakeTouchMessage()
{
    TouchMessage message{};
    uint16_t received = 0;
    uint16_t reserved = 0;
    // Polls instead of waiting, so an empty mailbox gives nullopt at once and a test can also
    // state that nothing was posted. In that case the event flags are neither checked nor cleared.
    if (GetQueueFrontEnd(AppQueue::MenuQ).Poll(&message, sizeof message, &received, &reserved) != kOsOk) {
        return std::nullopt;
    }
    EXPECT_EQ(received, sizeof message);
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::MenuTaskEvent), &flags);
    EXPECT_EQ(flags & kMenuTaskTouch, kMenuTaskTouch);
    // Leaves no bit set, so the next call shows that its own message raised the touch bit again.
    OsClearEventFlags(GetEventId(AppEvent::MenuTaskEvent), 0);
    return message;
}

// The distinct values let a check tell the sources apart: the first pair is 10,20, the second 3,4,
// the gesture words are 51 to 55 and the raw position is 123,456.
TouchContact MakeGestureContact(int32_t kind)
{
    return TouchContact{kind, 10, 20, 3, 4, {51, 52, 53, 54, 55}, 123, 456};
}

void RunEveryKindPostsItsMessage()
{
    CreateGestureObjects();
    struct KindCase {
        int32_t kind;
        int32_t subKind;
        int32_t phase;
        int32_t x;
        int32_t y;
        bool gesture;
    };
    // The position depends on the kind: 1, 3, 4, 8 and 9 report the first pair, 2 reports the
    // second, and 6 and 7 report the sum, 10 + 3 = 13 and 20 + 4 = 24. Kind 5 reports 0,0. Kinds 8
    // and 9 are the two that carry the gesture words.
    const KindCase cases[] = {
        {1, 0, 1, 10, 20, false}, {2, 0, 2, 3, 4, false},   {3, 0, 2, 10, 20, false},
        {4, 2, 2, 10, 20, false}, {5, 0, 0, 0, 0, false},    {6, 0, 1, 13, 24, false},
        {7, 0, 2, 13, 24, false}, {8, 1, 1, 10, 20, true},   {9, 1, 2, 10, 20, true},
    };
    CTaskOfGesture task;
    for (const KindCase& c : cases) {
        EXPECT_EQ(task.PostContact(MakeGestureContact(c.kind)), 0);
        // Taking the message also empties the mailbox; otherwise the next kind, being a new one,
        // would wait inside PostContact.
        const auto message = TakeTouchMessage();
        ASSERT_TRUE(message) << c.kind;
        EXPECT_EQ(message->touchClass, kTouchMessageClass);
        EXPECT_EQ(message->subKind, c.subKind) << c.kind;
        EXPECT_EQ(message->phase, c.phase) << c.kind;
        EXPECT_EQ(message->x, c.x) << c.kind;
        EXPECT_EQ(message->y, c.y) << c.kind;
        for (int32_t i = 0; i < 5; ++i) {
            // Kinds without a gesture have to leave the five words at 0, although the contact
            // holds 51 to 55.
            EXPECT_EQ(message->gesture[i], c.gesture ? 51 + i : 0) << c.kind;
        }
        EXPECT_EQ(task.GetLastKind(), c.kind);
    }
    // Any other kind posts nothing.
    EXPECT_EQ(task.PostContact(MakeGestureContact(10)), 0);
    EXPECT_FALSE(TakeTouchMessage());
    // The unknown kind 10 returned 0 like the others, but it does not replace the last kind.
    EXPECT_EQ(task.GetLastKind(), 9);
}

TEST(GestureTaskTest, EveryKindPostsItsMessage)
{
    EXPECT_IN_FRESH_PROCESS(RunEveryKindPostsItsMessage());
}

void RunRepeatedKindIsDroppedWhileTheMailboxIsFull()
{
    CreateGestureObjects();
    CTaskOfGesture task;
    task.PostContact(MakeGestureContact(1));
    // Lowers the bit of the first press, so a bit seen after the second press could come from that
    // one alone.
    OsClearEventFlags(GetEventId(AppEvent::MenuTaskEvent), 0);
    // "MenuQ" still holds the press: a second press is dropped, no bit raised.
    task.PostContact(MakeGestureContact(1));
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::MenuTaskEvent), &flags);
    EXPECT_EQ(flags, 0u);
    TouchMessage first{};
    // Read directly, since TakeTouchMessage expects the touch bit that was cleared above.
    ASSERT_EQ(OsReceiveQueue(GetQueueId(AppQueue::MenuQ), &first, sizeof first, 0, nullptr, nullptr), kOsOk);
    EXPECT_EQ(first.phase, 1);

    // A new kind waits until the menu task has taken the message before it.
    task.PostContact(MakeGestureContact(1));
    std::atomic<bool> sent{false};
    // Posted from a second thread because PostContact can block until the press is taken, and this
    // thread is the one that takes it.
    std::thread poster([&] {
        task.PostContact(MakeGestureContact(3));
        sent.store(true);
    });
    TouchMessage taken{};
    ASSERT_EQ(OsReceiveQueue(GetQueueId(AppQueue::MenuQ), &taken, sizeof taken, kGestureTestWaitMs, nullptr, nullptr),
              kOsOk);
    // The press comes out first whichever thread is faster, because it was in the mailbox before
    // the poster started.
    EXPECT_EQ(taken.phase, 1);
    poster.join();
    EXPECT_TRUE(sent.load());
    const auto release = TakeTouchMessage();
    ASSERT_TRUE(release);
    EXPECT_EQ(release->phase, 2);
}

TEST(GestureTaskTest, RepeatedKindIsDroppedWhileTheMailboxIsFull)
{
    EXPECT_IN_FRESH_PROCESS(RunRepeatedKindIsDroppedWhileTheMailboxIsFull());
}

// Writes the panel calls into a log as text, so one comparison covers the calls, their order and
// their arguments. The test sets step to choose the calibration step the task sees. A mark is
// logged as position, size and colour, as in "mark 10,20 1/108".
class RecordingCalibrationPanel : public ITouchCalibrationPanel {
public:
    int32_t GetCalibrationStep() override { return step; }
    void DrawMark(int32_t x, int32_t y, int32_t size, int32_t colour) override
    {
        log.push_back("mark " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(size) + "/" +
                      std::to_string(colour));
    }
    void ShowText(const char* text) override { log.emplace_back(text); }
    void AdvanceCalibration() override { log.emplace_back("advance"); }

    int32_t step = 1;
    std::vector<std::string> log;
};

void RunCalibrationPanelMarksTheTouches()
{
    CreateGestureObjects();
    CTaskOfGesture task;
    RecordingCalibrationPanel panel;
    SetTouchCalibrationPanel(&panel);
    task.PostContact(MakeGestureContact(1));
    TakeTouchMessage();
    // At step 1 a press marks its first pair and then shows the raw position.
    EXPECT_EQ(panel.log, (std::vector<std::string>{"mark 10,20 1/108", "Raw Data : (123, 456)"}));
    panel.log.clear();
    // At step 2, kind 2 marks its second pair and advances the calibration, while kind 6 marks the
    // sum 13,24 without advancing.
    panel.step = 2;
    task.PostContact(MakeGestureContact(2));
    TakeTouchMessage();
    task.PostContact(MakeGestureContact(6));
    TakeTouchMessage();
    task.PostContact(MakeGestureContact(1)); // nothing at step 2
    TakeTouchMessage();
    EXPECT_EQ(panel.log, (std::vector<std::string>{"mark 3,4 1/108", "advance", "mark 13,24 1/108"}));
    // The panel is a local object, so the registered pointer is taken back before the panel goes
    // out of scope.
    SetTouchCalibrationPanel(nullptr);
}

TEST(GestureTaskTest, CalibrationPanelMarksTheTouches)
{
    EXPECT_IN_FRESH_PROCESS(RunCalibrationPanelMarksTheTouches());
}

void RunTheShownTestPanelTakesTheTouches()
{
    CreateGestureObjects();
    CTaskOfGesture task;
    InstallTouchPanelCalibration();
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeRawData);
    panel.Open(0);
    task.PostContact(MakeGestureContact(1));
    TakeTouchMessage();
    EXPECT_EQ(panel.GetPointCount(), 1u);
    EXPECT_EQ(panel.GetPoint(0).colour, 108u);
    TouchPanelTexts texts{};
    panel.GetTexts(&texts);
    EXPECT_STREQ(texts.caption, "Raw Data : (123, 456)");
    // Removed from the screen, the panel takes nothing more.
    panel.Erase();
    EXPECT_EQ(panel.GetMode(), kTouchModeNone);
    // Set again because Erase reset the mode. The unchanged point count then shows that being off
    // the screen is enough to stop the points.
    panel.SetMode(kTouchModeRawData);
    task.PostContact(MakeGestureContact(1));
    TakeTouchMessage();
    EXPECT_EQ(panel.GetPointCount(), 1u);
    GetMenuManager().CloseTop();
}

TEST(GestureTaskTest, TheShownTestPanelTakesTheTouches)
{
    EXPECT_IN_FRESH_PROCESS(RunTheShownTestPanelTakesTheTouches());
}

// Counts the contacts the loop hands on.
class CountingGestureTask : public CTaskOfGesture {
public:
    // Relies on ServeWakeUp reaching PostContact through the virtual call. Counts before passing
    // the contact on, so contacts that lead to no message count as well.
    int32_t PostContact(const TouchContact& contact) override
    {
        ++posted;
        return CTaskOfGesture::PostContact(contact);
    }
    int32_t posted = 0;
};

void RunTouchOperationSwitchGatesTheWakeUps()
{
    CreateGestureObjects();
    CountingGestureTask task;
    // Just the value 1 switches touch operation on; 2 has the same effect as 0.
    for (const uint16_t off : {0, 2}) {
        GetSystemManager().SetTouchOperationEnable(off);
        task.ServeWakeUp();
    }
    EXPECT_EQ(task.posted, 0);
    GetSystemManager().SetTouchOperationEnable(1);
    task.ServeWakeUp();
    // Nothing was fed, yet a wake-up with the switch on still makes one PostContact call.
    EXPECT_EQ(task.posted, 1);
    // On the PC the buffer holds no contact: nothing reaches "MenuQ".
    EXPECT_FALSE(TakeTouchMessage());
}

TEST(GestureTaskTest, TouchOperationSwitchGatesTheWakeUps)
{
    EXPECT_IN_FRESH_PROCESS(RunTouchOperationSwitchGatesTheWakeUps());
}

// Contacts fed by the pointer that stands in for the touch screen wake the
// task and are posted in turn; a full feed drops the contact.
void RunFedContactsArePostedInTurn()
{
    CreateGestureObjects();
    // With the switch off, ServeWakeUp would post nothing and the receives below would run into
    // their limit.
    GetSystemManager().SetTouchOperationEnable(1);
    CTaskOfGesture task;
    TouchContact press{};
    press.kind = kTouchContactPress;
    press.x1 = 40;
    press.y1 = 30;
    TouchContact release = press;
    // The release keeps the press position as its first pair and gets 41,31 as its second, which
    // is the pair its message reports.
    release.kind = kTouchContactRelease;
    release.x2 = 41;
    release.y2 = 31;
    EXPECT_TRUE(task.FeedTouchContact(press));
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::GestureTaskEvent), &flags);
    EXPECT_EQ(flags & kGestureTaskWake, kGestureTaskWake);
    EXPECT_TRUE(task.FeedTouchContact(release));
    // "MenuQ" holds one message: the press is taken before the release goes.
    std::thread serve([&task] { task.ServeWakeUp(); });
    TouchMessage messages[2]{};
    // Both messages come from a single ServeWakeUp call. Receive waits here, because the second
    // message can arrive only after the first has been taken.
    for (TouchMessage& message : messages) {
        uint16_t received = 0;
        uint16_t reserved = 0;
        EXPECT_EQ(GetQueueFrontEnd(AppQueue::MenuQ).Receive(&message, sizeof message, kGestureTestWaitMs, &received,
                                                              &reserved),
                  kOsOk);
    }
    serve.join();
    EXPECT_EQ(messages[0].phase, 1);
    EXPECT_EQ(messages[0].x, 40);
    EXPECT_EQ(messages[1].phase, 2);
    EXPECT_EQ(messages[1].x, 41);
    // Serving has emptied the feed, so 32 contacts fit and the 33rd is refused. Had the two
    // earlier ones stayed, the 31st would already fail.
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_TRUE(task.FeedTouchContact(press));
    }
    EXPECT_FALSE(task.FeedTouchContact(press));
}

TEST(GestureTaskTest, FedContactsArePostedInTurn)
{
    EXPECT_IN_FRESH_PROCESS(RunFedContactsArePostedInTurn());
}

// The task's loop serves its wake bit.
void RunLoopTakesTheWakeBit()
{
    CreateGestureObjects();
    int32_t id = 0;
    const ApplicationTaskEntry& entry = GetTaskEntry(AppTask::GestureTask);
    // Runs the shared gesture task object with the name, priority and stack size from the task
    // table.
    ASSERT_EQ(CreateRegisteredTask(&id, &GetGestureTask(), entry.name, entry.priority, entry.stackBytes, 1), 0);
    const int32_t wake = GetEventId(AppEvent::GestureTaskEvent);
    OsSetEventFlags(wake, kGestureTaskWake);
    // Waits for the bit to go down, which happens once the loop has taken it; 0 means that this
    // came within the limit.
    EXPECT_EQ(OsWaitEventFlagsClear(wake, kGestureTaskWake, kGestureTestWaitMs), 0);
}

TEST(GestureTaskTest, LoopTakesTheWakeBit)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunLoopTakesTheWakeBit());
}

} // namespace
