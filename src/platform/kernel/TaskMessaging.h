#pragma once
// Posting one request into another task's mailbox, the elapsed-time marks, the
// remote transfer limit and buffer, and the real-time-clock alarm helpers.

#include <cstdint>
#include <mutex>

class cEvent;

// Waits until the mailbox is empty and none of `bits` is set in the receiver's
// event group (an event id below 1 means no group), sends the message, then
// raises the bits. Waits on the kernel objects' conditions; the poll interval
// only paces a retry after losing a race with another sender. Returns 0 once
// the message is in the mailbox, or -1010 for an id outside its table.
int32_t PostTaskMessage(int32_t queueId, const void* message, uint16_t length, int32_t eventId,
                        uint32_t bits, int32_t pollInterval);
// The same within timeout milliseconds (below 0: for ever): -306 when the
// receiver's bits did not clear in time, -204 when its mailbox stayed full.
int32_t PostTaskMessageWithin(int32_t queueId, const void* message, uint16_t length, int32_t eventId,
                              uint32_t bits, int32_t pollInterval, int32_t timeout);

void MarkStartTime();
double GetElapsedSeconds();
void MarkAcqStartTime();
// 0.0 while the first acquisition flag of the instrument status is set.
double GetAcqElapsedSeconds();

inline constexpr int32_t kRemoteTransferLimit = 0x150000;
int32_t GetRemoteTransferLimit();
// A static buffer of kRemoteTransferLimit bytes for remote transfers.
uint8_t* GetRemoteTransferBuffer();

// The same buffer under its other name: the shared work buffer (remote
// transfers, the self-test's RAM item). Word-aligned. Every user holds its
// lock while it reads or writes the buffer.
uint8_t* GetSharedWorkBuffer();
int32_t GetSharedWorkBufferSize();
std::mutex& GetSharedWorkBufferLock();

// The event groups of the real-time-clock alarm ("RtcIntEv") and of the power
// manager ("PowerManagerEv"); the application's start-up creates them by name.
cEvent& GetRtcIntEvent();
cEvent& GetPowerManagerEvent();
// The alarm's handler: sets bit 0x1 of "RtcIntEv".
int32_t SignalRtcInterrupt();
// Waits up to 10 ms for the alarm bit, clears it, sets bit 0x1 of
// "PowerManagerEv"; true when the alarm came. False at once for value <= 0.
bool WaitRtcInterrupt(int32_t value);
