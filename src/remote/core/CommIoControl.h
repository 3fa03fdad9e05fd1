#pragma once
// The exchange's side of the I/O interface: waits for interface events and
// handles them (input into the input buffer, send status into the output
// queue, notices to the instrument), and writes the reply. Runs on the
// command task only.

#include "remote/core/CommInputRefill.h"

#include <cstdint>

class cQXCommTaskEvent;
class cQXCommSyncMsgQueue;
class cQXCommInputBuffer;
class cQXCommOutputQue;
class cQXCommIoInterfaceBase;
class cQXCommLogger;

// Internal results the exchange turns into actions.
inline constexpr int kIoInterfaceCleared = -3;
inline constexpr int kIoDeviceClear = -7;
inline constexpr int kIoQueryInterrupted = 410;
inline constexpr int kIoQueryUnterminated = 420;

// The instrument's area of interface notices.
inline constexpr int32_t kIoNoticeArea = 32514;

// Test seam: called on the command task each time a wait of the I/O control
// has woken, with the exchange event and the events seen, before they are
// handled (a test holds the exchange there to hit a race every time). The
// default does nothing; null restores it.
using IoWakeHook = void (*)(cQXCommTaskEvent& event, uint32_t events);
void SetIoWakeHook(IoWakeHook hook);

class cQXCommIoControl : public cQXCommInputRefill {
public:
    void Init(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context, cQXCommInputBuffer* input,
              cQXCommOutputQue* output, cQXCommIoInterfaceBase* interface);
    int Start();
    int Stop();
    // Whether the connection has ended since the start (without waiting).
    bool ConnectionEnded();
    // 410 without sending while new input is pending.
    int WriteOutput(const uint8_t* data, uint32_t size, uint32_t* sent, bool end);
    int ReadInput();
    int MarkUnterminated();
    int CheckSendStatus();
    int NotifyServiceRequest(int32_t state, uint8_t statusByte);
    int EndWithoutReply();
    int Release();
    int NotifyInstrument(uint32_t function, uint16_t value);
    int Dispatch(uint32_t events);
    // Waits for interface events and handles them until one that matters
    // to the exchange came.
    int WaitAndDispatch() override;
    int WaitAfterWrite();

private:
    int WaitLoop(bool endOnIdle);

    cQXCommTaskEvent* event_ = nullptr;
    cQXCommSyncMsgQueue* context_ = nullptr;
    cQXCommInputBuffer* input_ = nullptr;
    cQXCommOutputQue* output_ = nullptr;
    cQXCommIoInterfaceBase* interface_ = nullptr;
    const cQXCommLogger* logger_ = nullptr;
};
