#pragma once
// The server task of the inbound link: listens on its loopback address, takes
// one connection at a time and hands every block it receives either to the
// receive routine or, when none is set, to the mailbox "InboundReceiveQueue".
//
// A block is what one receive brings. Only its first 32 bytes are taken: the
// senders send at most 32 bytes per block, and the receivers hold no more.
// The routine is called on this task's thread with a copy of the block that
// stays valid until the routine returns.

#include "platform/drivers/InboundServer.h"
#include "platform/kernel/Task.h"
#include "platform/os/Os.h"

#include <atomic>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kInboundBlockBytes = 32;
inline constexpr int32_t kInboundReceiveBufferBytes = 2048;

// Called with the block, its length (1 to 32) and 0.
using InboundReceiveRoutine = void (*)(const void* block, int32_t length, int32_t reserved);

class CTaskOfInboundServer : public cTask {
public:
    CTaskOfInboundServer() = default;

    // Keeps at most 99 characters of the address text. Set before the task starts.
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
    // Waits until the task has tried to listen once; true when it did in time.
    bool WaitFirstListen(int32_t timeoutMs) { return listenTried_.Wait(timeoutMs); }

    int32_t Init() override;
    // Runs for ever: listens (pausing longer after each failure, up to 2 s),
    // accepts, delivers the blocks of the connection until it ends, accepts
    // the next one on the same listening socket.
    void MainLoop() override;

private:
    void ServeConnection();
    void Deliver(const uint8_t* data, int32_t received);

    CInboundServer server_;
    char listenAddress_[100]{};
    int32_t listenPort_ = 0;
    std::atomic<int32_t> mailboxId_{-1};
    std::atomic<InboundReceiveRoutine> routine_{nullptr};
    lumidoc::os::ManualResetEvent listenTried_;

    // Written by receives of this task only.
    uint8_t receiveBuffer_[kInboundReceiveBufferBytes]{};
    // The last block, read by CopyReceived on other threads.
    std::mutex lastBlockMutex_;
    uint8_t lastBlock_[kInboundBlockBytes]{};
    int32_t lastLength_ = 0;
};
