/*
 * Serves the inbound link on one task thread. MainLoop sleeps until BeginServing raises
 * servingWanted_; Serve then listens and accepts, and ServeConnection passes each received block
 * to Deliver, which keeps a copy and hands it to the routine or the mailbox. EndServing lowers the
 * flag and stops the server, whereupon MainLoop closes the sockets and clears serving_, the state
 * WaitIdle looks for. servingMutex_ guards both flags, lastBlockMutex_ the kept block.
 */
#include "platform/drivers/InboundServerTask.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kInboundFirstPauseMs = 50;
constexpr int32_t kInboundLongestPauseMs = 2000;

// The pause before the next try after one more failure.
int32_t NextInboundPause(int32_t pauseMs)
{
    // Successive failures give 50, 100, 200, 400, 800, 1600 and then 2000 ms, since 3200 is cut to
    // the limit.
    return pauseMs == 0 ? kInboundFirstPauseMs : std::min(pauseMs * 2, kInboundLongestPauseMs);
}

} // namespace

void CTaskOfInboundServer::SetListenAddress(const char* text, int32_t port)
{
    std::snprintf(listenAddress_, sizeof listenAddress_, "%s", text != nullptr ? text : "");
    listenPort_ = port;
}

int32_t CTaskOfInboundServer::CopyReceived(void* destination, int32_t capacity, int32_t* length)
{
    std::lock_guard lock(lastBlockMutex_);
    // A negative capacity copies nothing; a capacity beyond the last block copies just that block.
    const int32_t count = std::clamp(capacity, 0, lastLength_);
    std::memcpy(destination, lastBlock_, static_cast<size_t>(count));
    if (length != nullptr) {
        *length = count;
    }
    return 0;
}

void CTaskOfInboundServer::BeginServing()
{
    // Both steps come before the flag rises: the task may listen as soon as it sees the flag, and
    // a later Reset could wipe out its first Set.
    server_.Start();
    listenTried_.Reset();
    {
        std::lock_guard lock(servingMutex_);
        servingWanted_ = true;
    }
    servingChanged_.notify_all();
}

void CTaskOfInboundServer::EndServing()
{
    {
        // The flag falls before Stop, so a call that Stop makes fail is not tried again:
        // ServingEnds already answers true.
        std::lock_guard lock(servingMutex_);
        servingWanted_ = false;
    }
    servingChanged_.notify_all();
    server_.Stop();
}

bool CTaskOfInboundServer::WaitIdle(int32_t timeoutMs)
{
    std::unique_lock lock(servingMutex_);
    return lumidoc::os::WaitUntil(servingChanged_, lock, timeoutMs,
                                  [this] { return !serving_ && !servingWanted_; });
}

int32_t CTaskOfInboundServer::Init()
{
    cTask::Init();
    std::memset(receiveBuffer_, 0, sizeof receiveBuffer_);
    std::lock_guard lock(lastBlockMutex_);
    lastLength_ = 0;
    return 0;
}

void CTaskOfInboundServer::MainLoop()
{
    for (;;) {
        {
            std::unique_lock lock(servingMutex_);
            servingChanged_.wait(lock, [this] { return servingWanted_; });
            // Set under the same lock as the wait, or WaitIdle could find both flags false while
            // the task is about to serve.
            serving_ = true;
        }
        Serve();
        // The sockets close before serving_ falls, so an idle task has none open.
        server_.CloseConnection();
        server_.CloseListener();
        {
            std::lock_guard lock(servingMutex_);
            serving_ = false;
        }
        servingChanged_.notify_all();
    }
}

bool CTaskOfInboundServer::ServingEnds(int32_t pauseMs)
{
    std::unique_lock lock(servingMutex_);
    return lumidoc::os::WaitUntil(servingChanged_, lock, pauseMs,
                                  [this] { return !servingWanted_; });
}

void CTaskOfInboundServer::Serve()
{
    int32_t pauseMs = 0;
    // The pause is a wait on servingChanged_, so EndServing cuts even a 2 s pause short.
    while (!ServingEnds(pauseMs)) {
        if (!server_.IsListening()) {
            const int32_t listened = server_.Listen(listenAddress_, listenPort_);
            // Set after a failed try too: WaitFirstListen tells that listening was tried, not that
            // it succeeded.
            listenTried_.Set();
            if (listened != 0) {
                pauseMs = NextInboundPause(pauseMs);
                continue;
            }
        }
        if (server_.Accept() != 0) {
            // Listen afresh: the listening socket may be what failed.
            server_.CloseListener();
            pauseMs = NextInboundPause(pauseMs);
            continue;
        }
        pauseMs = 0;
        ServeConnection();
    }
}

void CTaskOfInboundServer::ServeConnection()
{
    for (;;) {
        const int32_t received = server_.Receive(receiveBuffer_, sizeof receiveBuffer_);
        if (received < 0) {
            break;
        }
        Deliver(receiveBuffer_, received);
    }
    server_.CloseConnection();
}

void CTaskOfInboundServer::Deliver(const uint8_t* data, int32_t received)
{
    // A short block is padded with zeros, never with bytes of an earlier one.
    uint8_t block[kInboundBlockBytes]{};
    const int32_t length = std::min(received, kInboundBlockBytes);
    std::memcpy(block, data, static_cast<size_t>(length));
    {
        std::lock_guard lock(lastBlockMutex_);
        std::memcpy(lastBlock_, block, sizeof block);
        lastLength_ = length;
    }
    // Loaded once, so a concurrent SetReceiveCallback cannot make it null between test and call.
    // The lock is already released, so the routine may call CopyReceived. The routine gets the
    // true length; the mailbox gets the full padded block.
    if (const InboundReceiveRoutine routine = routine_.load(); routine != nullptr) {
        routine(block, length, 0);
    } else {
        OsSendQueue(mailboxId_.load(), block, kInboundBlockBytes);
    }
}
