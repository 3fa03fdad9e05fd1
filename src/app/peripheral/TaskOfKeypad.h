#pragma once
// The keypad task "KeyTask": turns the keypad driver's key bits and rotary
// counts into key events (press, auto-repeat, long press, release, rotary
// steps with acceleration) and hands each to the one registered key-event
// routine (the menu side). Key records arrive in "KeyQ" from the driver's
// key-change routine; between them the task polls the driver every 20 ms.

#include "app/peripheral/RotaryAcceleration.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Four 32-bit words as the keypad driver delivers them; bit n of the second
// word is set while key n is down.
struct KeyRecord {
    uint32_t words[4];

    uint32_t KeyBits() const { return words[1]; }
};
static_assert(sizeof(KeyRecord) == 16);
static_assert(offsetof(KeyRecord, words) == 0);

// (code, value): value 0 for key events, the (accelerated) count for rotary
// events.
using KeyEventCallback = void (*)(uint16_t code, int32_t value);

// A key map: the key code sent for each key bit; kKeyCodeInvalid sends nothing.
inline constexpr size_t kKeyMapSize = 32;
inline constexpr uint8_t kKeyCodeInvalid = 29;
inline constexpr uint8_t kKeyCodeNone = 253;
inline constexpr uint8_t kKeyCodeRotary = 2;

// The maps start-up registers.
extern const uint8_t kStartupPressKeyMap[kKeyMapSize];
extern const uint8_t kStartupHoldKeyMap[kKeyMapSize];
extern const uint8_t kStartupRepeatKeyMap[kKeyMapSize];

// How the key bits changed since the previous reading.
enum KeyTransition : int32_t {
    kKeyNoChange = 0,        // no key before, none now
    kKeyHeld = 1,            // the same bits as before
    kKeyPressed = 2,         // one key, none before
    kKeySeveralPressed = 3,  // several keys at once, none before
    kKeyReleased = 4,        // no key any more
    kKeyChanged = 5,         // another single key
    kKeyChangedToSeveral = 6 // several keys, other than before
};
KeyTransition ClassifyKeyTransition(uint32_t current, uint32_t previous);

class CTaskOfKeypad : public cTask {
public:
    static constexpr int32_t kPollIntervalMs = 20;
    static constexpr int32_t kRepeatStartMs = 500;
    static constexpr int32_t kRepeatStepMs = 20;
    static constexpr int32_t kHoldMs = 1000;
    enum KeyMapIndex : int32_t { kPressMap = 0, kHoldMap = 1, kRepeatMap = 2, kKeyMapCount = 3 };

    // Sets the driver's scan interval, starts it, registers PostKeyRecord and
    // empties the rotary history.
    int32_t Init() override;
    // Waits on "KeyQ" at most one poll interval at a time, then serves the
    // rotary knob and the keys (ServePoll).
    void MainLoop() override;

    virtual void SetNoKeyCode(uint8_t code) { noKeyCode_.store(code); }
    virtual void SetRotaryKeyCodes(uint8_t clockwise, uint8_t counterClockwise);
    virtual void SetKeyEventCallback(KeyEventCallback callback) { callback_.store(callback); }
    // A map of kKeyMapSize codes that lives as long as the task; null unregisters.
    virtual void SetKeyMap(int32_t index, const uint8_t* map);
    virtual void SetRotaryAcceleration(int32_t flag) { acceleration_.store(flag != 0 ? 1 : 0); }
    // The rotary count since the last read (driver command 20).
    virtual int32_t ReadRotary();
    // The key state now (driver command 5).
    virtual void ReadKeyState(KeyRecord& record);

    // The code for the key bits in the map: the no-key code for no key; the
    // bit number when the map is not registered; false for several keys or an
    // entry holding the invalid code.
    bool MapKeyBits(uint32_t keyBits, int32_t mapIndex, uint8_t& code) const;

    // One pass of the loop after the wait on "KeyQ": timedOut tells whether
    // the wait ran out (the record is then read from the driver and the poll
    // interval counts as held time), else the record is the one received.
    void ServePoll(bool timedOut, KeyRecord& record);

    int32_t GetLastRotaryReading() const { return lastRotary_.load(); }
    int32_t GetRotaryFactor() const { return history_.lastFactor; }

private:
    void Send(uint8_t code, int32_t value) const;
    // Reads the knob and sends its event; true when one was sent.
    bool ServeRotary();
    void ServeKeys(int32_t elapsedMs);
    void ServeHeldKey(int32_t elapsedMs);

    std::atomic<uint8_t> noKeyCode_{kKeyCodeNone};
    std::atomic<uint8_t> clockwiseCode_{kKeyCodeRotary};
    std::atomic<uint8_t> counterClockwiseCode_{kKeyCodeRotary};
    std::atomic<uint8_t> acceleration_{0};
    std::atomic<const uint8_t*> maps_[kKeyMapCount] = {};
    std::atomic<KeyEventCallback> callback_{nullptr};
    std::atomic<int32_t> lastRotary_{0};

    // The key task's own state.
    int32_t pollIntervalMs_ = kPollIntervalMs;
    uint32_t previousBits_ = 0;
    uint32_t currentBits_ = 0;
    int32_t heldMs_ = 0;
    bool holdSent_ = false;
    int32_t lastRepeatStep_ = 0;
    RotaryHistory history_;
};

// The application's keypad task, built on first use and kept for the whole
// process.
CTaskOfKeypad& GetKeypadTask();

// Makes "KeyQ" (one 16-byte record), then "KeyTask" (started at once).
// Returns the task creation's result.
int32_t CreateKeypadTaskObjects();
// The driver's key-change routine: posts the record (at most 16 bytes) to
// "KeyQ", waiting while the previous record is unread. Returns 0.
int32_t PostKeyRecord(const void* record, int32_t length);

// The setters over the application's keypad task.
void SetNoKeyCode(uint8_t code);
void SetRotaryKeyCodes(uint8_t clockwise, uint8_t counterClockwise);
void SetKeyEventCallback(KeyEventCallback callback);
void SetPressKeyMap(const uint8_t* map);
void SetHoldKeyMap(const uint8_t* map);
void SetRepeatKeyMap(const uint8_t* map);
void SetRotaryAcceleration(int32_t flag);
