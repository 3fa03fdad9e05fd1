#pragma once
// One I/O interface of the remote exchange. The interface reports what
// happened on the line as IoEvent bits on the exchange event; the I/O
// control waits for them and calls the operations below. The base answers
// 0 to everything; the command server's connection is the implementation.

#include <cstdint>

class cQXCommTaskEvent;
class cQXCommSyncMsgQueue;

// Event bits on the exchange event.
namespace IoEvent {
inline constexpr uint32_t kDataWaiting = 0x1;
inline constexpr uint32_t kInputReset = 0x2;
inline constexpr uint32_t kInputUnterminated = 0x4;
inline constexpr uint32_t kTrigger = 0x8;
inline constexpr uint32_t kEndOfMessage = 0x10;
inline constexpr uint32_t kInputEvents = 0x1F;
inline constexpr uint32_t kSendDone = 0x100;
inline constexpr uint32_t kOutputReset = 0x200;
inline constexpr uint32_t kSendFailed = 0x400;
inline constexpr uint32_t kOutputEvents = 0x700;
inline constexpr uint32_t kOutputIdle = 0x800;
inline constexpr uint32_t kRemoteLocal = 0x1000;
inline constexpr uint32_t kDeviceClear = 0x2000;
inline constexpr uint32_t kRemoteOn = 0x4000;
inline constexpr uint32_t kRemoteOff = 0x8000;
inline constexpr uint32_t kLockoutOn = 0x10000;
inline constexpr uint32_t kLockoutOff = 0x20000;
inline constexpr uint32_t kInstrumentNotices = 0x3F000;
inline constexpr uint32_t kOpened = 0x100000;
inline constexpr uint32_t kClosed = 0x200000;
inline constexpr uint32_t kInterfaceCleared = 0x1000000;
inline constexpr uint32_t kInterfaceLost = 0x2000000;
inline constexpr uint32_t kConnectionEvents = 0x3300000;
// The end of the connection: it stands until the exchange starts again.
inline constexpr uint32_t kConnectionEnded = kInterfaceCleared | kInterfaceLost;
inline constexpr uint32_t kStatusChanged = 0x4000000;
inline constexpr uint32_t kAllBelowClose = 0x33FF1F; // cleared at start and stop
} // namespace IoEvent

// Control types and Ioctl codes.
namespace IoControlCode {
inline constexpr uint32_t kControlQuery = 0;
inline constexpr uint32_t kControlSendStatus = 3;
inline constexpr uint32_t kControlInputStatus = 4;
inline constexpr uint32_t kControlEndWithoutReply = 11;
inline constexpr uint32_t kControlServiceRequest = 12;
inline constexpr uint32_t kIoctlSendStatus = 101;
inline constexpr uint32_t kIoctlEndWithoutReply = 102;
inline constexpr uint32_t kIoctlRelease = 107;
// First word of the input status.
inline constexpr int32_t kInputNothingLeft = 5;
inline constexpr int32_t kInputMoreLeft = 6;
inline constexpr int32_t kInputSecondEnd = 9;
} // namespace IoControlCode

// Kinds a message read reports.
inline constexpr int32_t kReadEndOfMessage = 1;
inline constexpr int32_t kReadMore = 2;
inline constexpr int32_t kReadSecondEnd = 4;

class cQXCommIoInterfaceBase {
public:
    virtual ~cQXCommIoInterfaceBase() = default;

    virtual int Open(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context);
    virtual int NotifyOpened();
    virtual int NotifyClosed();
    virtual int Read(uint8_t* buffer, uint32_t size, uint32_t* count);
    virtual int Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end);
    virtual int Control(uint32_t type, const void* in, uint32_t inSize, void* out, uint32_t outSize);
    virtual int NotifyInputReset();
    virtual int NotifyOutputReset();
    // Reads what is there; kind 1 end of message, 2 more to come, 4 second
    // end kind; 420 for an input status the exchange does not know.
    virtual int ReadMessage(uint8_t* buffer, uint32_t size, uint32_t* count, int32_t* kind);
    virtual int WriteMessage(const uint8_t* data, uint32_t size, uint32_t* count, bool end);
    // argument: the words the code reads or writes (see the codes above).
    virtual int Ioctl(uint32_t code, void* argument);
    // The longest the exchange waits on the line in one wait (ms; -1 for
    // ever, the base), and what ends a wait that ran out: the interface lets
    // its client go, and the end of the connection ends the next wait.
    virtual int32_t LineWaitLimit();
    virtual void LineWaitRanOut();

    // A raise first drops the opposite of a pair (remote on/off, lockout
    // on/off; an input reset or unterminated input drops the data bits).
    void RaiseEvents(uint32_t bits);
    void ClearEvents(uint32_t bits);
    // 1 on success; the end-of-message flag follows what they saw.
    int WaitEvents(uint32_t bits, bool clear, int32_t timeout, uint32_t* flags);
    int PollEvents(uint32_t bits, bool clear, uint32_t* flags);
    // Whether any of the bits is raised; unlike a poll it leaves mReoi alone.
    bool EventsRaised(uint32_t bits) const;

    bool mReoi = false;

protected:
    cQXCommTaskEvent* event_ = nullptr;
    cQXCommSyncMsgQueue* context_ = nullptr;

private:
    void NoteEndOfMessage(int succeeded, uint32_t flags, bool poll);
};
