/*
 * Joins the client, the server task and a kernel queue into one link driven by ioctls. Opening
 * gives both sides their ports and sets the task serving; sends go straight through the client,
 * and received blocks are taken from the queue. The queue and the task are created once and reused
 * by later opens. Ports, ids and the open flag are process-wide atomics, while linkMutex keeps an
 * open and the server part of a close from overlapping.
 */
#include "platform/drivers/InboundLink.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kLoopbackText = "127.0.0.1";
constexpr int32_t kServerPriority = 15;
constexpr int32_t kServerStackBytes = 20480;
constexpr int32_t kFirstListenWaitMs = 1000;
// The server task ends its serving as soon as its receive routine returns.
constexpr int32_t kServerIdleWaitMs = 5000;

// The ports are read when an open looks up its endpoints, so a change has no effect on a link that
// is already open.
std::atomic<int32_t> lowPort{kInboundDefaultLowPort};
std::atomic<int32_t> highPort{kInboundDefaultHighPort};
// Ids below 1 count as not yet created, here and for the task.
std::atomic<int32_t> mailboxId{-1};
std::atomic<int32_t> serverTaskId{-1};
std::atomic<bool> linkOpen{false};
// Serialises opens and closes.
std::mutex linkMutex;

int32_t RefuseWrite(int32_t /*position*/, const void* /*data*/, int32_t /*length*/)
{
    return -1;
}

int32_t SendBlock(void* block)
{
    const void* data = drv::BlockAddress(block, 0);
    const int32_t length = drv::BlockWord(block, 2);
    // A length of 0 is passed on: the client then connects if needed but sends nothing.
    if (data == nullptr || length < 0) {
        return -1;
    }
    return GetInboundClient().Send(data, length);
}

int32_t ReceiveBlock(void* block)
{
    // Only the mailbox is checked, not whether the link is open. Its id stays valid here after a
    // close, so a receive then still waits on the queue.
    const int32_t mailbox = mailboxId.load();
    void* buffer = drv::BlockAddress(block, 0);
    const int32_t capacity = drv::BlockWord(block, 2);
    if (mailbox < 1 || buffer == nullptr || capacity < 0) {
        return -1;
    }
    // The message is the block itself, padded with zeros: blocks that queued
    // up come out one per call, in order (the task's last block may already
    // be a later one). A time-out copies nothing.
    OsReceiveQueue(mailbox, buffer, std::min(capacity, kInboundBlockBytes), drv::BlockWord(block, 4),
                   nullptr, nullptr);
    return 0;
}

} // namespace

void SetInboundLinkPorts(int32_t low, int32_t high)
{
    lowPort.store(low);
    highPort.store(high);
}

bool GetInboundLinkEndpoints(int32_t type, InboundLinkEndpoints& endpoints)
{
    const int32_t low = lowPort.load();
    const int32_t high = highPort.load();
    switch (type) {
    case kInboundMaster:
        // With the default ports the master's client uses 10002 and its server 10003; the slave's
        // swapped pair makes each client reach the other side's server.
        endpoints = {low, high, "MasterServerTask"};
        return true;
    case kInboundSlave:
        endpoints = {high, low, "SlaveServerTask"};
        return true;
    case kInboundLoopback:
        endpoints = {low, low, "MasterServerTask"};
        return true;
    default:
        return false;
    }
}

CTaskOfInboundServer& GetInboundServerTask()
{
    // Never destroyed: the task's thread runs until the process ends.
    static auto* const task = new CTaskOfInboundServer;
    return *task;
}

CInboundClient& GetInboundClient()
{
    // Created by the first caller and never destroyed, so threads still sending while the process
    // ends keep a valid object.
    static auto* const client = new CInboundClient;
    return *client;
}

int32_t GetInboundMailbox()
{
    return mailboxId.load();
}

int32_t GetInboundServerTaskId()
{
    return serverTaskId.load();
}

int32_t StartInboundLink(int32_t type)
{
    std::lock_guard lock(linkMutex);
    if (linkOpen.load()) {
        return -1;
    }
    CTaskOfInboundServer& task = GetInboundServerTask();
    // Done before the type is looked at, so an unknown type still leaves a mailbox that ioctl 64
    // can wait on.
    if (mailboxId.load() < 1) {
        const int32_t id = OsCreateQueueByName(kInboundMailboxName, kInboundBlockBytes,
                                               kInboundMailboxSlots);
        if (id < 1) {
            return -1;
        }
        mailboxId.store(id);
        task.SetMailbox(id);
    }
    InboundLinkEndpoints endpoints{};
    if (!GetInboundLinkEndpoints(type, endpoints)) {
        return 0;
    }
    // The task may still be leaving an earlier link; its addresses are not replaced until it is
    // idle.
    if (!task.WaitIdle(kServerIdleWaitMs)) {
        return -1;
    }
    GetInboundClient().SetServerAddress(kLoopbackText, endpoints.clientPort);
    task.SetListenAddress(kLoopbackText, endpoints.listenPort);
    // Requested before the task is created, so a new thread finds its addresses and the request in
    // place. EndServing withdraws the request if the creation fails.
    task.BeginServing();
    // A later open reuses the task under its first name: a link opened as master and then as slave
    // still runs in "MasterServerTask".
    if (serverTaskId.load() < 1) {
        int32_t taskId = -1;
        const int32_t created = CreateRegisteredTask(&taskId, &task, endpoints.taskName,
                                                     kServerPriority, kServerStackBytes, 1);
        if (created != 0) {
            task.EndServing();
            // Not registered: the task's thread cannot find its front end.
            return created < 0 ? created : -1;
        }
        serverTaskId.store(taskId);
    }
    linkOpen.store(true);
    // The result is not used: the open succeeds even if no listening attempt comes within the
    // second.
    task.WaitFirstListen(kFirstListenWaitMs);
    return 0;
}

int32_t CloseInboundLink()
{
    // The client first, while the peer (this process's own server in the
    // loopback mode) still takes the last blocks.
    GetInboundClient().Close();
    // Taken only after the client's close, whose waits last at least three seconds with a
    // connection, so they do not hold up other users of this lock.
    std::lock_guard lock(linkMutex);
    // The exchange lets one close stop the server; a further close finds false and skips this
    // part.
    if (linkOpen.exchange(false)) {
        CTaskOfInboundServer& task = GetInboundServerTask();
        task.EndServing();
        // A time-out here is not reported, but the next open waits for the idle state again and
        // refuses if it does not come.
        task.WaitIdle(kServerIdleWaitMs);
    }
    return 0;
}

bool InboundLinkIsOpen()
{
    return linkOpen.load();
}

int32_t InboundDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
    case 17:
        return 0;
    case kInboundIoctlStart:
        return StartInboundLink(drv::BlockWord(block, 0));
    case kInboundIoctlClose:
        return CloseInboundLink();
    case kInboundIoctlSend:
        return SendBlock(block);
    case kInboundIoctlReceive:
        return ReceiveBlock(block);
    case kInboundIoctlSetReceiver: {
        // The routine can be set before the link opens. The time-out is dropped when there is no
        // connection to apply it to.
        CTaskOfInboundServer& task = GetInboundServerTask();
        task.SetReceiveCallback(drv::BlockRoutine<InboundReceiveRoutine>(block, 0));
        task.GetServer().SetReceiveTimeout(drv::BlockWord(block, 2));
        return 0;
    }
    default:
        return -1;
    }
}

int32_t RegisterInboundDriver()
{
    return OsRegisterDevice("INBOUND_DRV", drv::OpenNothing, drv::ReadNothing, RefuseWrite,
                            InboundDriverIoctl, drv::CloseNothing);
}
