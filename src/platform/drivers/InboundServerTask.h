#pragma once
// The server task of the inbound link: while the link is open it listens on
// its loopback address, takes one connection at a time and hands every block
// it receives either to the receive routine or, when none is set, to the
// mailbox "InboundReceiveQueue". While the link is closed the task waits with
// no socket open, ready to serve the next open (whatever its role).
//
// Each receive brings one whole block of 1 to 32 bytes (InboundFrame.h). The
// routine is called on this task's thread with a copy of the block that stays
// valid until the routine returns.

#include "platform/drivers/InboundFrame.h"
#include "platform/drivers/InboundServer.h"
#include "platform/kernel/Task.h"
#include "platform/os/Os.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kInboundReceiveBufferBytes = 2048;

// Called with the block, its length (1 to 32) and 0.
using InboundReceiveRoutine = void (*)(const void* block, int32_t length, int32_t reserved);

class CTaskOfInboundServer : public cTask {
public:
    CTaskOfInboundServer() = default;

    // Keeps at most 99 characters of the address text. Set while the task
    // does not serve (before BeginServing).
    void SetListenAddress(const char* text, int32_t port);
    const char* GetListenAddress() const { return listenAddress_; }
    int32_t GetListenPort() const { return listenPort_; }

    void SetMailbox(int32_t mailboxId) { mailboxId_.store(mailboxId); }
    int32_t GetMailbox() const { return mailboxId_.load(); }
    void SetReceiveCallback(InboundReceiveRoutine routine) { routine_.store(routine); }

    // Copies the last block, at most capacity bytes; stores the count copied
    // in *length (when given) and answers 0.
    int32_t CopyReceived(void* destination, int32_t capacity, int32_t* length);

    CInboundServer& GetServer() { return server_; }

    // Has the task serve its listen address from now on (also when it is
    // created later). Call only while the task is idle (WaitIdle).
    void BeginServing();
    // Has the task stop serving: its listening and its connection end at
    // once, and it closes its sockets.
    void EndServing();
    // Waits until the task serves no more after EndServing; true when it
    // is idle in time.
    bool WaitIdle(int32_t timeoutMs);
    // Waits until the task has tried to listen once since BeginServing; true
    // when it did in time.
    bool WaitFirstListen(int32_t timeoutMs) { return listenTried_.Wait(timeoutMs); }

    int32_t Init() override;
    // Runs for ever: waits for BeginServing, serves until EndServing, closes
    // its sockets, and waits again.
    void MainLoop() override;

private:
    // Listens (pausing longer after each failure, up to 2 s), accepts,
    // delivers the blocks of the connection until it ends, accepts the next
    // one on the same listening socket; returns once serving is to end.
    void Serve();
    // Waits at most the pause; true when serving is to end.
    bool ServingEnds(int32_t pauseMs);
    void ServeConnection();
    void Deliver(const uint8_t* data, int32_t received);

    CInboundServer server_;
    char listenAddress_[100]{};
    int32_t listenPort_ = 0;
    std::atomic<int32_t> mailboxId_{-1};
    std::atomic<InboundReceiveRoutine> routine_{nullptr};
    lumidoc::os::ManualResetEvent listenTried_;

    std::mutex servingMutex_;
    std::condition_variable servingChanged_;
    bool servingWanted_ = false; // between BeginServing and EndServing
    bool serving_ = false;       // the task is serving (its sockets may be open)

    // Written by receives of this task only.
    uint8_t receiveBuffer_[kInboundReceiveBufferBytes]{};
    // The last block, read by CopyReceived on other threads.
    std::mutex lastBlockMutex_;
    uint8_t lastBlock_[kInboundBlockBytes]{};
    int32_t lastLength_ = 0;
};
