/*
 * Tests the keypad task from its parts up to the running task. Key transitions, key maps and the
 * knob's acceleration are checked by direct calls; ScriptedKeypad then feeds keys and knob
 * readings to ServePoll, where a timed-out pass stands for 20 ms, so hold and repeat times are
 * counted in polls. The events sent arrive through a callback in the shared KeyEventLog, where 253
 * is the no-key event. The last check starts the real task, fills its data area and queue, and
 * waits on the log, which is locked because the events then come from another thread.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/peripheral/RotaryAcceleration.h"
#include "app/peripheral/TaskOfKeypad.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/drivers/KeypadDriver.h"
#include "platform/kernel/Kernel.h"

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace keypad_test {

using KeyEvent = std::pair<uint16_t, int32_t>;
using KeyEvents = std::vector<KeyEvent>;

// The key events the routine received, from any thread.
class KeyEventLog {
public:
    // The callback is a plain function with no context argument, so the log is one shared object,
    // and what an earlier step recorded stays until Clear.
    static KeyEventLog& Get()
    {
        static KeyEventLog log;
        return log;
    }
    static void Record(uint16_t code, int32_t value)
    {
        KeyEventLog& log = Get();
        {
            std::lock_guard lock(log.mutex_);
            log.events_.emplace_back(code, value);
        }
        log.changed_.notify_all();
    }
    KeyEvents Events()
    {
        // The copy is made under the lock, so the caller can compare it while the task goes on
        // recording.
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        events_.clear();
    }
    // Waits until at least count events have come.
    bool WaitForCount(size_t count, int32_t timeoutMs = 5000)
    {
        return WaitUntil([count](const KeyEvents& events) { return events.size() >= count; },
                         timeoutMs);
    }
    // Waits until the events so far satisfy the condition.
    template <typename Condition>
    bool WaitUntil(Condition condition, int32_t timeoutMs = 5000)
    {
        // The condition runs with the mutex held and must not call Events or Clear, which would
        // lock it again. It is checked before the first wait, so earlier events count too; false
        // means the time ran out with it unmet.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return condition(events_); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    KeyEvents events_;
};

// A keypad whose knob and keys the test sets; the test thread runs its passes.
class ScriptedKeypad : public CTaskOfKeypad {
public:
    // The log outlives the tests, so a new keypad empties it; a second one made in mid-test would
    // wipe the events of the first.
    ScriptedKeypad()
    {
        SetKeyEventCallback(&KeyEventLog::Record);
        SetKeyMap(kPressMap, kStartupPressKeyMap);
        SetKeyMap(kHoldMap, kStartupHoldKeyMap);
        SetKeyMap(kRepeatMap, kStartupRepeatKeyMap);
        KeyEventLog::Get().Clear();
    }
    int32_t ReadRotary() override
    {
        if (rotary.empty()) {
            return 0;
        }
        const int32_t count = rotary.front();
        rotary.pop_front();
        return count;
    }
    void ReadKeyState(KeyRecord& record) override
    {
        record = KeyRecord{};
        record.words[1] = keys;
    }

    // A record from "KeyQ" with the keys, which also stay down.
    void Arrive(uint32_t bits)
    {
        // Set before the pass, so that the polls that follow still find the key down.
        keys = bits;
        KeyRecord record{};
        record.words[1] = bits;
        ServePoll(false, record);
    }
    // Polls that time out, 20 ms each.
    void Polls(int count)
    {
        for (int i = 0; i < count; ++i) {
            // This record is left empty: on a time-out the key state comes from ReadKeyState, and
            // so from keys.
            KeyRecord record{};
            ServePoll(true, record);
        }
    }

    uint32_t keys = 0;
    std::deque<int32_t> rotary;
};

KeyEvents Events()
{
    return KeyEventLog::Get().Events();
}

constexpr uint32_t Bit(int n)
{
    return uint32_t{1} << n;
}

} // namespace keypad_test

using namespace keypad_test;

TEST(KeyTransitionTest, ClassifiesEveryChange)
{
    struct Case {
        uint32_t current, previous;
        KeyTransition expected;
    };
    // Whole sets are compared: bit 5 alone after bits 3 and 5 is a change, not a hold, while
    // letting go of several keys at once is a plain release.
    const Case cases[] = {
        {0, 0, kKeyNoChange},
        {Bit(3), 0, kKeyPressed},
        {Bit(3) | Bit(4), 0, kKeySeveralPressed},
        {0, Bit(3), kKeyReleased},
        {0, Bit(3) | Bit(4), kKeyReleased},
        {Bit(3), Bit(3), kKeyHeld},
        {Bit(3) | Bit(4), Bit(3) | Bit(4), kKeyHeld},
        {Bit(5), Bit(3), kKeyChanged},
        {Bit(5), Bit(3) | Bit(5), kKeyChanged},
        {Bit(3) | Bit(5), Bit(3), kKeyChangedToSeveral},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyKeyTransition(c.current, c.previous), c.expected)
            << c.current << " after " << c.previous;
    }
}

TEST(KeyMapTest, MapsOneKeyAndRefusesSeveralOrInvalid)
{
    ScriptedKeypad keypad;
    uint8_t code = 0;
    // No key down is not a refusal; it maps to the no-key code.
    EXPECT_TRUE(keypad.MapKeyBits(0, CTaskOfKeypad::kPressMap, code));
    EXPECT_EQ(code, kKeyCodeNone);
    EXPECT_TRUE(keypad.MapKeyBits(Bit(19), CTaskOfKeypad::kPressMap, code));
    EXPECT_EQ(code, 21);
    EXPECT_TRUE(keypad.MapKeyBits(Bit(20), CTaskOfKeypad::kHoldMap, code));
    EXPECT_EQ(code, 28);
    EXPECT_FALSE(keypad.MapKeyBits(Bit(19), CTaskOfKeypad::kRepeatMap, code)); // invalid code
    EXPECT_FALSE(keypad.MapKeyBits(Bit(8) | Bit(9), CTaskOfKeypad::kPressMap, code));
    EXPECT_FALSE(keypad.MapKeyBits(Bit(31), CTaskOfKeypad::kPressMap, code)); // no such key
    // Without a registered map the code is the bit number.
    keypad.SetKeyMap(CTaskOfKeypad::kPressMap, nullptr);
    EXPECT_TRUE(keypad.MapKeyBits(Bit(31), CTaskOfKeypad::kPressMap, code));
    EXPECT_EQ(code, 31);
}

TEST(KeyMapTest, StartupMapsHoldTheirCodes)
{
    // The codes are press, hold and repeat in that order. 29 is the entry MapKeyBits refuses: bit
    // 19 has 21 and 24 but no repeat code.
    const std::pair<int, std::array<uint8_t, 3>> rows[] = {
        {0, {20, 29, 29}},  {3, {42, 29, 29}},  {8, {5, 29, 5}},    {11, {6, 29, 6}},
        {12, {27, 29, 29}}, {18, {1, 29, 1}},   {19, {21, 24, 29}}, {20, {26, 28, 29}},
        {21, {42, 29, 29}}, {24, {10, 29, 10}}, {28, {14, 29, 14}}, {29, {27, 29, 29}},
        {4, {29, 29, 29}},  {13, {29, 29, 29}}, {22, {29, 29, 29}}, {31, {29, 29, 29}}};
    for (const auto& [bit, codes] : rows) {
        EXPECT_EQ(kStartupPressKeyMap[bit], codes[0]) << bit;
        EXPECT_EQ(kStartupHoldKeyMap[bit], codes[1]) << bit;
        EXPECT_EQ(kStartupRepeatKeyMap[bit], codes[2]) << bit;
    }
}

TEST(KeypadLoopTest, TwoKeysTogetherSendNothingPressedOrReleased)
{
    ScriptedKeypad keypad;
    // Two keys map to no code, so no press is sent, and without a press the release stays silent
    // too.
    keypad.Arrive(Bit(8) | Bit(9));
    keypad.Polls(60); // held past the repeat and hold times
    keypad.keys = 0;
    keypad.Polls(1);
    EXPECT_TRUE(Events().empty());
}

TEST(KeypadLoopTest, KeyWithHoldCodeSendsItOnceAtOneSecond)
{
    ScriptedKeypad keypad;
    keypad.Arrive(Bit(19));
    EXPECT_EQ(Events(), (KeyEvents{{21, 0}}));
    keypad.Polls(49); // 980 ms
    EXPECT_EQ(Events(), (KeyEvents{{21, 0}}));
    keypad.Polls(1); // 1000 ms
    // The 50th poll sends the hold code and its no-key event. That finishes the key, so neither
    // holding on nor the release adds anything.
    EXPECT_EQ(Events(), (KeyEvents{{21, 0}, {24, 0}, {253, 0}}));
    keypad.Polls(10); // 1200 ms
    keypad.keys = 0;
    keypad.Polls(1);
    EXPECT_EQ(Events(), (KeyEvents{{21, 0}, {24, 0}, {253, 0}}));
}

TEST(KeypadLoopTest, KeyWithRepeatCodeRepeatsEachStepAfterHalfASecond)
{
    ScriptedKeypad keypad;
    keypad.Arrive(Bit(8));
    keypad.Polls(25); // 500 ms: the first step has not changed yet
    EXPECT_EQ(Events(), (KeyEvents{{5, 0}}));
    keypad.Polls(10); // 520 to 700 ms
    keypad.keys = 0;
    keypad.Polls(1);
    KeyEvents expected{{5, 0}};
    // Ten polls give ten repeats, each with its own no-key event. Unlike after a hold code, the
    // release still adds a final one: 1 + 20 + 1 = 22 events.
    for (int step = 1; step <= 10; ++step) {
        expected.insert(expected.end(), {{5, 0}, {253, 0}});
    }
    expected.emplace_back(253, 0);
    EXPECT_EQ(Events(), expected);
}

TEST(KeypadLoopTest, AnotherKeyReleasesTheFirstAndPressesItself)
{
    ScriptedKeypad keypad;
    keypad.Arrive(Bit(0));
    // Key 0 is still down here, so its no-key event goes out before the code of key 2.
    keypad.Arrive(Bit(2));
    keypad.keys = 0;
    keypad.Polls(1);
    EXPECT_EQ(Events(), (KeyEvents{{20, 0}, {253, 0}, {19, 0}, {253, 0}}));
}

TEST(KeypadLoopTest, RotaryCountWithoutAccelerationAndNoKeyAfterIt)
{
    ScriptedKeypad keypad;
    // A reading of 0 sends nothing, the sign is passed on in the value, and both directions use
    // code 2.
    keypad.rotary = {-3, 0, 5};
    keypad.Polls(3);
    EXPECT_EQ(Events(), (KeyEvents{{2, -3}, {253, 0}, {2, 5}, {253, 0}}));
    EXPECT_EQ(keypad.GetLastRotaryReading(), 5);
}

TEST(KeypadLoopTest, AcceleratedRotaryFromAnEmptyHistory)
{
    ScriptedKeypad keypad;
    keypad.SetRotaryAcceleration(7); // stored as on
    // The factor comes from the readings before the newest: 4 + 5 + 6 = 15 reaches factor 2, so 7
    // is sent as 14, while for 6 the sum is just 9 and the factor 1.
    keypad.rotary = {4, 5, 6, 7};
    keypad.Polls(4);
    EXPECT_EQ(Events(), (KeyEvents{{2, 4}, {253, 0}, {2, 5}, {253, 0}, {2, 6}, {253, 0}, {2, 14}, {253, 0}}));
    EXPECT_EQ(keypad.GetRotaryFactor(), 2);
    EXPECT_EQ(keypad.GetLastRotaryReading(), 7); // the reading, not the sent count
}

TEST(RotaryAccelerationTest, FactorGrowsWithTheRecentSumUpToSeven)
{
    // Sums 0-14 give 1, 15-23 2, 24-32 3, 33-40 4, 41-49 5, 50-56 6, 57 and up 7.
    const std::pair<int32_t, int32_t> sums[] = {{14, 1}, {15, 2}, {23, 2}, {24, 3}, {32, 3},
                                                {33, 4}, {40, 4}, {41, 5}, {49, 5}, {50, 6},
                                                {56, 6}, {57, 7}, {60, 7}, {90, 7}};
    for (const auto& [sum, factor] : sums) {
        RotaryHistory history;
        // Readings of one direction adding up to the sum, then the newest 1.
        int32_t left = sum;
        while (left > 0) {
            // The sum is built from readings of at most 10: 57 is five tens and a 7. The final 1
            // stays out of the sum (14 still gives factor 1) and makes the returned count equal to
            // the factor.
            const int32_t reading = std::min(left, 10);
            history.Push(reading);
            left -= reading;
        }
        history.Push(1);
        EXPECT_EQ(ComputeRotaryAcceleration(history), factor) << sum;
        EXPECT_EQ(history.lastFactor, factor) << sum;
    }
}

TEST(RotaryAccelerationTest, PauseOfThreeZerosStartsAfresh)
{
    // Two zeros after a fast turn are no pause: 0 + 10 + 10 + 10 + 0 + 0 = 30
    // gives factor 3. A third zero clears the history: factor 1.
    for (const auto& [zeros, expected] : {std::pair{2, 12}, std::pair{3, 4}}) {
        RotaryHistory history;
        for (int32_t reading : {10, 10, 10}) {
            history.Push(reading);
            ComputeRotaryAcceleration(history);
        }
        for (int i = 0; i < zeros; ++i) {
            history.Push(0);
            ComputeRotaryAcceleration(history);
        }
        // The newest reading is multiplied: 4 times 3 is 12 after two zeros, 4 times 1 is 4 after
        // three.
        history.Push(4);
        EXPECT_EQ(ComputeRotaryAcceleration(history), expected) << zeros;
    }
}

TEST(RotaryAccelerationTest, EarlyChangeOfDirectionStartsAfresh)
{
    RotaryHistory history;
    for (int32_t reading : {10, 10}) {
        history.Push(reading);
        ComputeRotaryAcceleration(history);
    }
    // The two tens would give factor 2 and so -8; the reversal gives factor 1 and leaves the
    // history empty, without even the -4.
    history.Push(-4);
    EXPECT_EQ(ComputeRotaryAcceleration(history), -4);
    EXPECT_EQ(history.HeldCount(), 0);
}

TEST(RotaryAccelerationTest, RingKeepsEighteenReadings)
{
    RotaryHistory history;
    for (int i = 0; i < 40; ++i) {
        history.Push(1);
        EXPECT_LE(history.HeldCount(), RotaryHistory::kMaxHeld);
    }
    EXPECT_EQ(history.HeldCount(), RotaryHistory::kMaxHeld);
    // The dropped reading at the start index still counts: 18 ones before the newest.
    EXPECT_EQ(ComputeRotaryAcceleration(history), 2);
}

// ---- The task on the kernel, fed through "KeyQ" and the keypad's data area ----

namespace keypad_test {

// Writes a whole record, replacing key bits and knob count together. If the area can't be opened,
// the ASSERT leaves just this helper and the caller goes on.
void WriteKeypadData(uint32_t keys, int32_t rotary)
{
    KeypadRecord data{};
    std::memcpy(data.keys, &keys, sizeof keys);
    data.rotaryCount = rotary;
    const int32_t handle = OsOpenDataArea("KEYPAD_DATA", "w");
    ASSERT_GE(handle, 0);
    OsWriteDataArea(handle, &data, sizeof data);
    OsCloseDataArea(handle);
}

void CheckTaskServesKnobAndKeys()
{
    KeyEventLog::Get().Clear();
    // Callback, maps and codes are set before the task is created, as it may send events as soon
    // as it runs.
    SetKeyEventCallback(&KeyEventLog::Record);
    SetPressKeyMap(kStartupPressKeyMap);
    SetHoldKeyMap(kStartupHoldKeyMap);
    SetRepeatKeyMap(kStartupRepeatKeyMap);
    SetNoKeyCode(kKeyCodeNone);
    SetRotaryKeyCodes(2, 2);
    SetRotaryAcceleration(0);
    ASSERT_EQ(CreateKeypadTaskObjects(), 0);
    EXPECT_GE(GetTaskId(AppTask::KeyTask), 1);
    EXPECT_GE(GetQueueId(AppQueue::KeyQ), 1);
    EXPECT_EQ(GetQueueMessageSize(AppQueue::KeyQ), 16);

    // The driver's read of the count may write back an older record over
    // the test's: write again until the count is taken.
    bool taken = false;
    // At most 25 tries of 200 ms, about 5 s. Two events are awaited because one knob count sends
    // code 2 and then the no-key event.
    for (int attempt = 0; attempt < 25 && !taken; ++attempt) {
        WriteKeypadData(0, -3);
        taken = KeyEventLog::Get().WaitForCount(2, 200);
    }
    ASSERT_TRUE(taken);
    EXPECT_EQ(Events(), (KeyEvents{{2, -3}, {253, 0}}));

    KeyEventLog::Get().Clear();
    // The bits go in before the record is posted: a poll that times out reads the key state afresh
    // and would otherwise find the key released.
    WriteKeypadData(Bit(18), 0);
    KeyRecord record{};
    record.words[1] = Bit(18);
    EXPECT_EQ(PostKeyRecord(&record, sizeof record), 0);
    ASSERT_TRUE(KeyEventLog::Get().WaitForCount(1));
    // No record is posted for the release; the task's own polling has to find the cleared bits.
    WriteKeypadData(0, 0);
    ASSERT_TRUE(KeyEventLog::Get().WaitUntil(
        [](const KeyEvents& events) { return !events.empty() && events.back() == KeyEvent{253, 0}; }));
    const KeyEvents events = Events();
    EXPECT_EQ(events.front(), (KeyEvent{1, 0}));
    // Repeats, if the key stayed down long enough, come in (1, 0), (253, 0) pairs.
    EXPECT_EQ(events.size() % 2, 0u);
}

} // namespace keypad_test

TEST(KeypadTaskTest, ServesTheKnobAndKeysOfTheDriver)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(keypad_test::CheckTaskServesKnobAndKeys());
}
