/*
 * Polls and listens for keypad input and reports it through one callback. The loop takes a queued
 * key record, or reads the driver itself when the wait runs out, and offers each pass to the
 * rotary knob first. Only when the knob sent nothing are the new key bits compared with the
 * previous ones to choose press, hold, repeat or release. Maps, codes and callback are atomics
 * because other tasks may set them while the loop runs; key bits and held time belong to the loop.
 * The queue must exist before the task starts.
 */
#include "app/peripheral/TaskOfKeypad.h"

#include "app/startup/KernelObjectTable.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Indexed by key bit; 29 sends nothing.
// clang-format off
const uint8_t kStartupPressKeyMap[kKeyMapSize] = {
    20, 25, 19, 42, 29, 29, 29, 29,  5,  4,  3,  6, 27, 29, 29, 29,
    23, 22,  1, 21, 26, 42, 29, 29, 10, 11, 12, 13, 14, 27, 29, 29};
// Only bits 19 and 20 have a long-press code, and both are 29 in the repeat map, so with these
// maps no key both repeats and sends a hold code.
const uint8_t kStartupHoldKeyMap[kKeyMapSize] = {
    29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29,
    29, 29, 29, 24, 28, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29};
const uint8_t kStartupRepeatKeyMap[kKeyMapSize] = {
    29, 29, 29, 29, 29, 29, 29, 29,  5,  4,  3,  6, 29, 29, 29, 29,
    29, 29,  1, 29, 29, 29, 29, 29, 10, 11, 12, 13, 14, 29, 29, 29};
// clang-format on

namespace {

bool IsSingleKeyBit(uint32_t bits)
{
    return std::popcount(bits) == 1;
}

} // namespace

// Zero readings are sorted out first, so the later tests compare two non-empty sets. Going from
// 0x300 to 0x100 is kKeyChanged, since one key remains, while an unchanged 0x300 is kKeyHeld
// although it holds two keys.
KeyTransition ClassifyKeyTransition(uint32_t current, uint32_t previous)
{
    if (previous == 0) {
        if (current == 0) {
            return kKeyNoChange;
        }
        return IsSingleKeyBit(current) ? kKeyPressed : kKeySeveralPressed;
    }
    if (current == 0) {
        return kKeyReleased;
    }
    if (current == previous) {
        return kKeyHeld;
    }
    return IsSingleKeyBit(current) ? kKeyChanged : kKeyChangedToSeveral;
}

// The two stores are separate steps, which is enough because ServeRotary loads just one of the
// codes for each event.
void CTaskOfKeypad::SetRotaryKeyCodes(uint8_t clockwise, uint8_t counterClockwise)
{
    clockwiseCode_.store(clockwise);
    counterClockwiseCode_.store(counterClockwise);
}

void CTaskOfKeypad::SetKeyMap(int32_t index, const uint8_t* map)
{
    if (index >= 0 && index < kKeyMapCount) {
        maps_[index].store(map);
    }
}

int32_t CTaskOfKeypad::ReadRotary()
{
    return KeypadReadState();
}

void CTaskOfKeypad::ReadKeyState(KeyRecord& record)
{
    KeypadKeys keys{};
    KeypadReadKeys(&keys);
    // Clearing the record first makes the words that the driver's keys do not fill read as 0.
    record = KeyRecord{};
    record.words[0] = static_cast<uint32_t>(keys.word);
    std::memcpy(&record.words[1], keys.keys, sizeof keys.keys);
}

// With the start-up press map, 0x100 is bit 8 and gives code 5. Without a map, bit 29 yields 29,
// the invalid code, and so also returns false.
bool CTaskOfKeypad::MapKeyBits(uint32_t keyBits, int32_t mapIndex, uint8_t& code) const
{
    code = noKeyCode_.load();
    if (keyBits == 0) {
        return true;
    }
    if (!IsSingleKeyBit(keyBits)) {
        return false;
    }
    const int bit = std::countr_zero(keyBits);
    const uint8_t* map =
        mapIndex >= 0 && mapIndex < kKeyMapCount ? maps_[mapIndex].load() : nullptr;
    code = map != nullptr ? map[bit] : static_cast<uint8_t>(bit);
    return code != kKeyCodeInvalid;
}

void CTaskOfKeypad::Send(uint8_t code, int32_t value) const
{
    // The pointer is loaded once, so the null test and the call use the same routine even if
    // another task replaces it in between.
    if (const KeyEventCallback callback = callback_.load()) {
        callback(code, value);
    }
}

int32_t CTaskOfKeypad::Init()
{
    const int32_t result = cTask::Init();
    pollIntervalMs_ = kPollIntervalMs;
    lastRotary_.store(0);
    KeypadWriteSetting(kPollIntervalMs);
    KeypadSetRawMode(); // starts the scan
    KeypadSetHandler(PostKeyRecord);
    history_ = RotaryHistory{};
    return result;
}

bool CTaskOfKeypad::ServeRotary()
{
    int32_t count = ReadRotary();
    lastRotary_.store(count);
    if (acceleration_.load() != 0) {
        // Zero counts are pushed too, so the history also sees the polls in which the knob stood
        // still.
        history_.Push(count);
        count = ComputeRotaryAcceleration(history_);
    }
    if (count == 0) {
        return false;
    }
    // Both codes start out equal, so until they are set apart only the sign of the value tells the
    // direction.
    Send(count > 0 ? clockwiseCode_.load() : counterClockwiseCode_.load(), count);
    // The no-key code follows at once because a knob step has no release of its own.
    Send(noKeyCode_.load(), 0);
    return true;
}

// Held time grows only by polls that ran out; a received record adds 0. The hold code goes out
// once per key press, guarded by holdSent_, and is closed by the no-key code straight away.
void CTaskOfKeypad::ServeHeldKey(int32_t elapsedMs)
{
    heldMs_ += elapsedMs;
    uint8_t code = 0;
    if (heldMs_ >= kHoldMs && !holdSent_ && MapKeyBits(currentBits_, kHoldMap, code)) {
        Send(code, 0);
        Send(noKeyCode_.load(), 0);
        holdSent_ = true;
        heldMs_ = kHoldMs;
    }
    if (heldMs_ >= kRepeatStartMs) {
        // At 540 ms held the step is (540 - 500) / 20 = 2. Comparing it with the last step keeps a
        // pass that added no held time from repeating the key again.
        const int32_t step = (heldMs_ - kRepeatStartMs) / kRepeatStepMs;
        if (step != lastRepeatStep_) {
            lastRepeatStep_ = step;
            if (MapKeyBits(currentBits_, kRepeatMap, code)) {
                Send(code, 0);
                Send(noKeyCode_.load(), 0);
            }
        }
    }
}

void CTaskOfKeypad::ServeKeys(int32_t elapsedMs)
{
    uint8_t code = 0;
    switch (ClassifyKeyTransition(currentBits_, previousBits_)) {
    case kKeyPressed:
        heldMs_ = 0;
        // A key whose press code is the invalid code sends nothing.
        if (MapKeyBits(currentBits_, kPressMap, code)) {
            Send(code, 0);
        }
        holdSent_ = false;
        break;
    case kKeyHeld:
        ServeHeldKey(elapsedMs);
        break;
    case kKeyReleased:
        heldMs_ = 0;
        // Keys pressed together sent no press, so their release sends nothing.
        if (!holdSent_ && IsSingleKeyBit(previousBits_)) {
            Send(noKeyCode_.load(), 0);
        }
        holdSent_ = false;
        break;
    case kKeyChanged:
        heldMs_ = 0;
        // The old key is ended before the new one is pressed, so the callback sees two separate
        // keys. If several keys were down before, there is no press to end.
        if (IsSingleKeyBit(previousBits_) && !holdSent_) {
            Send(noKeyCode_.load(), 0);
        }
        if (MapKeyBits(currentBits_, kPressMap, code)) {
            Send(code, 0);
        }
        holdSent_ = false;
        break;
    case kKeyChangedToSeveral:
        holdSent_ = false;
        heldMs_ = 0;
        break;
    case kKeyNoChange:
    case kKeySeveralPressed:
        break;
    }
}

void CTaskOfKeypad::ServePoll(bool timedOut, KeyRecord& record)
{
    // A knob step uses up the whole pass: key bits and held time stay as they were, and a later
    // pass compares against them.
    if (ServeRotary()) {
        return;
    }
    if (timedOut) {
        ReadKeyState(record);
    }
    previousBits_ = currentBits_;
    currentBits_ = record.KeyBits();
    ServeKeys(timedOut ? pollIntervalMs_ : 0);
}

void CTaskOfKeypad::MainLoop()
{
    KeyRecord record{};
    // Starting from no keys makes a key that is already down at start-up count as a press.
    previousBits_ = currentBits_ = record.KeyBits();
    KeypadWriteSetting(pollIntervalMs_);
    heldMs_ = 0;
    holdSent_ = false;
    lastRepeatStep_ = 0;
    cQueue& keys = GetQueueFrontEnd(AppQueue::KeyQ);
    for (;;) {
        uint16_t received = 0;
        uint16_t reserved = 0;
        const int32_t result =
            keys.Receive(&record, sizeof record, pollIntervalMs_, &received, &reserved);
        if (result != 0 && result != kOsErrQueueTimeout) {
            // No mailbox to wait on: keep the poll's pace.
            Sleep(pollIntervalMs_);
        }
        // Any failed wait is treated like a timeout, so the keys are still read from the driver
        // when the queue cannot be used.
        ServePoll(result != 0, record);
    }
}

CTaskOfKeypad& GetKeypadTask()
{
    static CTaskOfKeypad* task = new CTaskOfKeypad;
    return *task;
}

int32_t CreateKeypadTaskObjects()
{
    // The queue comes first because the new task starts at once and its loop waits on it.
    CreateNamedQueue(AppQueue::KeyQ);
    const ApplicationTaskEntry& entry = GetTaskEntry(AppTask::KeyTask);
    int32_t id = 0;
    const int32_t result =
        CreateRegisteredTask(&id, &GetKeypadTask(), entry.name, entry.priority, entry.stackBytes, 1);
    // The id stays 0 unless the creation fills it in, and the shared id word is then left
    // unchanged.
    if (id >= 1) {
        GetTaskIdWord(AppTask::KeyTask).store(id);
    }
    return result;
}

int32_t PostKeyRecord(const void* record, int32_t length)
{
    // A short record is padded with zeros and a long one is cut to 16 bytes. A null or empty
    // record is posted as all zeros, which the loop reads as no key down.
    KeyRecord copy{};
    if (record != nullptr && length > 0) {
        std::memcpy(&copy, record, std::min<size_t>(static_cast<size_t>(length), sizeof copy));
    }
    PostTaskMessage(GetQueueId(AppQueue::KeyQ), &copy, sizeof copy, 0, 0,
                    CTaskOfKeypad::kPollIntervalMs);
    return 0;
}

// The setters work before the task has been created in the kernel, since GetKeypadTask builds the
// object on first use.
void SetNoKeyCode(uint8_t code)
{
    GetKeypadTask().SetNoKeyCode(code);
}

void SetRotaryKeyCodes(uint8_t clockwise, uint8_t counterClockwise)
{
    GetKeypadTask().SetRotaryKeyCodes(clockwise, counterClockwise);
}

void SetKeyEventCallback(KeyEventCallback callback)
{
    GetKeypadTask().SetKeyEventCallback(callback);
}

// Only the pointer is stored, so the caller's table must stay in place while it is registered.
void SetPressKeyMap(const uint8_t* map)
{
    GetKeypadTask().SetKeyMap(CTaskOfKeypad::kPressMap, map);
}

void SetHoldKeyMap(const uint8_t* map)
{
    GetKeypadTask().SetKeyMap(CTaskOfKeypad::kHoldMap, map);
}

void SetRepeatKeyMap(const uint8_t* map)
{
    GetKeypadTask().SetKeyMap(CTaskOfKeypad::kRepeatMap, map);
}

void SetRotaryAcceleration(int32_t flag)
{
    GetKeypadTask().SetRotaryAcceleration(flag);
}
