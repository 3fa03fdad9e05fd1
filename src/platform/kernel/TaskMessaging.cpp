/*
 * Posts requests to other tasks through a queue paired with event flags, and holds process-wide
 * time marks, a shared buffer and the clock alarm events. A post waits for the receiver's bits to
 * clear and its queue to empty, checks the bits again, sends, and then raises the bits. The alarm
 * path runs from the handler's flag to a waiting task, which then signals the power manager's
 * event. The shared objects are function-local statics, built on first use.
 */
#include "platform/kernel/TaskMessaging.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>
#include <chrono>

namespace {

// Atomic, so one task may set a mark while another reads it. Before the first mark the value is
// 0.0 and the elapsed time equals the full OsGetSeconds value.
std::atomic<double> startMark{0.0};
std::atomic<double> acqStartMark{0.0};

constexpr uint32_t kRtcAlarmBit = 0x1;
constexpr uint32_t kPowerManagerBit = 0x1;
constexpr int32_t kRtcWaitMs = 10;

} // namespace

int32_t PostTaskMessage(int32_t queueId, const void* message, uint16_t length, int32_t eventId,
                        uint32_t bits, int32_t pollInterval)
{
    return PostTaskMessageWithin(queueId, message, length, eventId, bits, pollInterval, -1);
}

int32_t PostTaskMessageWithin(int32_t queueId, const void* message, uint16_t length, int32_t eventId,
                              uint32_t bits, int32_t pollInterval, int32_t timeout)
{
    const bool hasGroup = eventId >= 1;
    // Both ids are checked before any waiting, so a bad id returns at once even when the timeout
    // is endless.
    if (OsCheckId(queueId, kOsQueueTableSize, 1) != kOsOk ||
        (hasGroup && OsCheckId(eventId, kOsEventTableSize, 1) != kOsOk)) {
        return kOsErrIdRange;
    }
    // One deadline covers both waits and every retry. With a timeout of 500, a flag wait that
    // takes 300 ms leaves the queue wait at most 200. For a negative timeout the value is computed
    // but not used.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    // The time left of the wait; -1 for ever.
    const auto left = [&]() -> int32_t {
        if (timeout < 0) {
            return -1;
        }
        // The cast drops fractions, so with 0.6 ms left the result is already 0.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return rest.count() > 0 ? static_cast<int32_t>(rest.count()) : 0;
    };
    for (;;) {
        // The receiver is ready once it has taken the previous message and
        // cleared its request bits; only then may the next one go in.
        if (hasGroup && OsWaitEventFlagsClear(eventId, bits, left()) == kOsErrEventTimeout) {
            return kOsErrEventTimeout;
        }
        if (OsWaitQueueEmpty(queueId, left()) == kOsErrQueueTimeout) {
            return kOsErrQueueTimeout;
        }
        uint32_t flags = 0;
        // The bits are read again because another sender may have raised them during the queue
        // wait. A failed read counts as not ready.
        bool ready = !hasGroup || (OsReadEventFlags(eventId, &flags) == kOsOk && (flags & bits) == 0);
        if (ready && OsSendQueue(queueId, message, length) == kOsOk) {
            // The message is in the mailbox before its request bit is raised.
            if (hasGroup) {
                OsSetEventFlags(eventId, bits);
            }
            return kOsOk;
        }
        // Tested after the attempt, so a timeout of 0 still gets one full try before giving up.
        if (timeout >= 0 && left() == 0) {
            return kOsErrQueueTimeout;
        }
        // No delay is needed here, since the next round begins by waiting for the bits to clear.
        if (!ready) {
            continue;
        }
        // Another sender filled the mailbox first (or it has no storage): pace the
        // retry; a negative interval means "as soon as possible".
        OsDelay(pollInterval > 0 ? pollInterval : 1);
    }
}

void MarkStartTime()
{
    startMark.store(OsGetSeconds());
}

double GetElapsedSeconds()
{
    return OsGetSeconds() - startMark.load();
}

void MarkAcqStartTime()
{
    acqStartMark.store(OsGetSeconds());
}

double GetAcqElapsedSeconds()
{
    if (GetInstrumentStatus().GetAcqRequestA() != 0) {
        return 0.0;
    }
    return OsGetSeconds() - acqStartMark.load();
}

int32_t GetRemoteTransferLimit()
{
    return kRemoteTransferLimit;
}

uint8_t* GetRemoteTransferBuffer()
{
    // Static storage keeps these 1,376,256 bytes off the task stacks and gives every caller the
    // same memory, so one user's data overwrites another's.
    alignas(16) static uint8_t buffer[kRemoteTransferLimit];
    return buffer;
}

uint8_t* GetSharedWorkBuffer()
{
    return GetRemoteTransferBuffer();
}

int32_t GetSharedWorkBufferSize()
{
    return kRemoteTransferLimit;
}

std::mutex& GetSharedWorkBufferLock()
{
    // Not recursive: a thread that holds this lock must not take it again.
    static std::mutex lock;
    return lock;
}

cEvent& GetRtcIntEvent()
{
    static cEvent event;
    return event;
}

cEvent& GetPowerManagerEvent()
{
    static cEvent event;
    return event;
}

int32_t SignalRtcInterrupt()
{
    GetRtcIntEvent().SetFlagsFromInterrupt(kRtcAlarmBit);
    return 0;
}

bool WaitRtcInterrupt(int32_t value)
{
    if (value <= 0) {
        return false;
    }
    uint32_t flags = 0;
    int32_t rc = GetRtcIntEvent().WaitFlags(kRtcAlarmBit, kOsEventWaitAny, &flags, kRtcWaitMs);
    GetRtcIntEvent().ClearFlags(~kRtcAlarmBit);
    // Reached after a timeout too, so the power manager's bit is raised on every call with a
    // positive value, whether or not the alarm came.
    GetPowerManagerEvent().SetFlags(kPowerManagerBit);
    return rc != kOsErrEventTimeout;
}
