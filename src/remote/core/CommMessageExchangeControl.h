#pragma once
// The IEEE 488.2 message exchange: moves one program message at a time from
// the I/O interface through the parser and the command tree's executors to
// the reply, posts every unit's error to the remote error queue and runs
// the status waits. Runs on the command task only.

#include "remote/core/CommCommunicateInformation.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommOutputQue.h"
#include "remote/core/CommParser.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/ParsedUnit.h"

#include <atomic>
#include <cstdint>

class cQXMutex;
class cQXCommStatusReport;
class cQXCommTronErrorQueue;

// Exchange states.
namespace exchange_state {
inline constexpr int kIdle = 0;
inline constexpr int kMessage = 1;
inline constexpr int kQueryRun = 2;
inline constexpr int kQueryRunToo = 3;
inline constexpr int kReply = 4;
inline constexpr int kDone = 5;
inline constexpr int kAfterDeadlock = 6;
} // namespace exchange_state

// Called on the command task when a client's session has ended, before the
// next client is served: the command tree's own per-client state (the file
// transfer names) goes back to its start there.
using RemoteSessionEndHook = void (*)();
void SetRemoteSessionEndHook(RemoteSessionEndHook hook);

class cQXCommMessageExchangeControl {
public:
    // Units executed of one program message; the rest is read and dropped
    // with one "Too much data" error, so a flood ends soon.
    static constexpr uint32_t kUnitLimit = 64;

    cQXCommMessageExchangeControl(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot);

    // mode is kept and has no effect.
    int Init(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context, int32_t mode, cQXCommStatusReport* status,
             cQXCommTronErrorQueue* errorQueue, cQXMutex* lock, cQXCommIoInterfaceBase* interface);
    // Empties input, output and the error queue and starts the I/O control.
    int Reset();
    // Runs messages until an interface clear; again and for ever with repeat.
    int Run(bool repeat);
    // One message (or nothing when none came).
    int Step();
    int ExecuteUnit(ParsedUnit& unit);
    int AfterUnit();
    int ReportEvent(int code);
    int HandleError(int code);

    int State() const { return state_; }
    bool Stopped() const { return stop_; }
    cQXCommCommunicateInformation& Communicate() { return communicate_; }

private:
    // What one client set for itself goes back to its start: the status
    // enables, filters and masks, the reply options, the error queue's
    // flags and the tree's per-client state.
    void EndSession();
    void StepIdle();
    void StepMessage();
    // One unit of the message; its result to be handled.
    int RunUnit();
    // One unit past the limit: read, not executed.
    int DropUnit();
    void PublishObjects();
    void Post(int code, bool withHeader);
    void DropPendingReply();

    cQXCommIoControl io_;
    cQXCommOutputQue output_;
    cQXCommInputBuffer input_;
    cQXCommParser parser_;
    cQXCommQueryFormat format_;
    cQXCommExecuteControl execute_;
    cQXCommCommunicateInformation communicate_;
    ParsedUnit unit_;

    cQXCommSyncMsgQueue* context_ = nullptr;
    int32_t mode_ = 0;
    cQXMutex* lock_ = nullptr;
    cQXCommTronErrorQueue* errorQueue_ = nullptr;
    cQXCommStatusReport* status_ = nullptr;
    cQXCommIoInterfaceBase* interface_ = nullptr;

    int state_ = exchange_state::kIdle;
    bool queryErrorPending_ = false;
    uint32_t unitCount_ = 0;
    std::atomic<bool> stop_ = false;
};
