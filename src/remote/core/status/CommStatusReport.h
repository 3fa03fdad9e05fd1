#pragma once
// The IEEE 488.2 status registers of the remote interface: the status byte
// with its service request enable, the standard event status register with
// its enable, four 16-bit event registers (condition, transition filters,
// event, enable), the overlap and operation-pending masks and the waits of
// the exchange and of COMMunicate:WAIT. Condition register 0 mirrors bits
// 0 to 15 of instrument status word 0. Every operation takes the lock for
// its whole run (waits release it while they wait); indexes outside 0 to 3
// are ignored.

#include <array>
#include <chrono>
#include <cstdint>

class cQXMutex;
class cQXCommTaskEvent;
class cQXCommIoControl;
class cQXCommQueryFormat;

namespace status_bits {
// Status byte.
inline constexpr uint8_t kSummary3 = 0x01;
inline constexpr uint8_t kSummary2 = 0x02;
inline constexpr uint8_t kErrorAvailable = 0x04;
inline constexpr uint8_t kSummary0 = 0x08;
inline constexpr uint8_t kMessageAvailable = 0x10;
inline constexpr uint8_t kEventSummary = 0x20;
inline constexpr uint8_t kRequestService = 0x40;
inline constexpr uint8_t kSummary1 = 0x80;
// Standard event status register.
inline constexpr uint8_t kOperationComplete = 0x01;
inline constexpr uint8_t kQueryError = 0x04;
inline constexpr uint8_t kDeviceError = 0x08;
inline constexpr uint8_t kExecutionError = 0x10;
inline constexpr uint8_t kCommandError = 0x20;
inline constexpr uint8_t kPowerOn = 0x80;
// On the exchange event.
inline constexpr uint32_t kStatusChanged = 0x4000000;
inline constexpr uint32_t kStatusWaitEvents = 0x7302000; // status change or an interface event
inline constexpr uint32_t kInterfaceWakeEvents = 0x3302000;
} // namespace status_bits

// Transition filters.
inline constexpr uint16_t kFilterRising = 0;
inline constexpr uint16_t kFilterFalling = 1;
inline constexpr uint16_t kFilterBoth = 2;
inline constexpr uint16_t kFilterNever = 3;

// Results of the waits.
inline constexpr int kStatusWaitInterrupted = -9;
inline constexpr int kStatusWaitRanOut = -10;

class cQXCommStatusReport {
public:
    static constexpr int kRegisterCount = 4;

    void Bind(cQXMutex* lock, cQXCommTaskEvent* statusEvent);
    // Also sends a service-request notice (-1, status byte).
    void AttachReplyPath(cQXCommQueryFormat* format, cQXCommIoControl* io);

    // Called with the lock held.
    void UpdateStatusByte(uint8_t bits, bool clear);
    void UpdateStatusByteLocked(uint8_t bits, bool clear);

    uint8_t ReadStatusByte();
    uint8_t SerialPoll();
    uint8_t ReadServiceRequestEnable();
    void SetServiceRequestEnable(uint8_t value);
    uint8_t ReadStandardEventEnable();
    void SetStandardEventEnable(uint8_t value);
    uint8_t ReadAndClearStandardEvent();
    void SetStandardEvent(uint8_t bits, bool clear); // with the lock held
    void SetStandardEventLocked(uint8_t bits, bool clear);

    uint16_t ReadEventEnable(int index);
    void SetEventEnable(int index, uint16_t value);
    uint16_t ReadAndClearEvent(int index);
    uint16_t ReadCondition(int index);
    void SetFilter(int index, int bit, uint16_t value);
    uint16_t ReadFilter(int index, int bit);
    void SetEventBits(int index, uint16_t bits, bool clear);
    void UpdateCondition(int index, uint16_t bits, bool clear);
    void SetConditionBits(uint16_t bits, bool clear);

    void ClearStatus();
    // Between clients: the event data as *CLS clears it, and the enables,
    // filters, masks and operation-complete flags back to their start;
    // the condition stays the instrument's.
    void EndSession();
    void CancelOpc();
    void CancelOpcQuery();
    void ArmOpc();
    int QueryOpc();
    int WaitAll();

    // kind: the unit kind; bit 0x100 (a query or the message end) lets it wait.
    int WaitOperations(int32_t kind);
    int WaitOverlap();
    // COMMunicate:WAIT; limitMs bounds it (-1: no limit).
    int WaitEvent(uint16_t mask, int32_t limitMs);

    uint16_t ReadOverlapMask();
    void SetOverlapMask(uint16_t value);
    uint16_t ReadPendingMask();
    void SetPendingMask(uint16_t value);
    uint16_t ReadPendingStatus();

    // The instrument status feed: every registered block's condition
    // register 0 follows bits 0 to 15 of the word. The first registration
    // installs the feed; false when the list (10) is full.
    static bool AddToStatusBlockList(cQXCommStatusReport* block);
    static void RemoveFromStatusBlockList(cQXCommStatusReport* block);
    static int32_t PushInstrumentStatus(uint32_t word);

private:
    struct EventRegister {
        uint16_t enable = 0;
        uint16_t event = 0;
        uint16_t condition = 0;
        std::array<uint16_t, 16> filters{kFilterNever, kFilterNever, kFilterNever, kFilterNever,
                                         kFilterNever, kFilterNever, kFilterNever, kFilterNever,
                                         kFilterNever, kFilterNever, kFilterNever, kFilterNever,
                                         kFilterNever, kFilterNever, kFilterNever, kFilterNever};
    };

    static bool ValidIndex(int index) { return index >= 0 && index < kRegisterCount; }
    void Notify(int32_t state);
    void SetEventBitsUnlocked(int index, uint16_t bits, bool clear);
    void UpdateConditionUnlocked(int index, uint16_t bits, bool clear);
    void CheckOpc();
    bool OperationsPending() const;
    // Releases the lock while waiting for the status event: 0 after a status
    // change, -9 after an interface event, -1003 when the wait failed.
    // With limited, kStatusWaitRanOut once the deadline has passed.
    int WaitForChange(std::chrono::steady_clock::time_point deadline, bool limited);
    // limitMs: -1 without a limit.
    template <typename Done>
    int WaitUntil(Done done, int32_t limitMs = -1);

    uint8_t statusByte_ = 0;
    uint8_t serviceRequestEnable_ = 0;
    uint8_t standardEvent_ = status_bits::kPowerOn;
    uint8_t standardEventEnable_ = 0;
    std::array<EventRegister, kRegisterCount> registers_{};
    uint16_t overlapMask_ = 0xFFFF;
    uint16_t pendingMask_ = 0xFFFF;
    uint8_t opcArmed_ = 0;
    uint8_t opcQueryPending_ = 0;
    cQXMutex* lock_ = nullptr;
    cQXCommTaskEvent* statusEvent_ = nullptr;
    cQXCommIoControl* io_ = nullptr;
    cQXCommQueryFormat* format_ = nullptr;
};

// The command server's status registers.
cQXCommStatusReport& GetCommStatusReport();
