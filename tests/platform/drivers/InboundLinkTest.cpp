/*
 * These tests run the inbound link over real loopback sockets. A client sends blocks of up to 32
 * bytes, each behind a length byte; a server task serves one connection at a time, takes the
 * stream apart and hands each block to the receive routine, or to a mailbox when none is set. The
 * link tests choose free ports, open the link in a role and then wait on a log that the receive
 * routine fills from the server task. Other tests use the client, the server or the socket helpers
 * alone, without opening the link.
 */
#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/DriverAccessInbound.h"
#include "platform/drivers/InboundLink.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace os = lumidoc::os;
using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;
using lumidoc::drivers::test::RunBody;

// Generous: only a broken link waits this long.
constexpr int32_t kWaitMs = 5000;

// The link's state is process-wide, so every test that starts it runs in a
// process of its own, on ports of its own.
class InboundLinkTest : public KernelTest {};

// Two free loopback ports (low, high) from the system's ephemeral range.
std::pair<int32_t, int32_t> FreePortPair()
{
    // Both sockets stay open until both ports are known. If the first were closed earlier, the
    // system could hand out the same port twice.
    std::array<int, 2> sockets{};
    std::array<uint16_t, 2> ports{};
    for (size_t i = 0; i < sockets.size(); ++i) {
        sockets[i] = os::OpenListeningSocket(os::kLoopbackAddress, 0, 1);
        uint32_t address = 0;
        EXPECT_EQ(os::SocketLocalAddress(sockets[i], address, ports[i]), 0);
    }
    for (const int socket : sockets) {
        os::CloseSocket(socket);
    }
    // The order matters to SetInboundLinkPorts: the first port is the one the slave listens on,
    // the second the one the master listens on.
    return {std::min(ports[0], ports[1]), std::max(ports[0], ports[1])};
}

// Ports for the process's link; answers the pair.
std::pair<int32_t, int32_t> UseFreePorts()
{
    const auto ports = FreePortPair();
    // This has to come before the link is opened, since the open binds and addresses these ports.
    SetInboundLinkPorts(ports.first, ports.second);
    return ports;
}

// The blocks a receive routine was given, for waiting on from the test.
class BlockLog {
public:
    void Add(const void* block, int32_t length)
    {
        {
            std::lock_guard lock(mutex_);
            const auto* bytes = static_cast<const char*>(block);
            // The bytes are copied, so the log does not depend on the caller's buffer once the
            // receive routine returns.
            blocks_.emplace_back(bytes, bytes + length);
        }
        // The lock is released before the notification, so the woken test does not run straight
        // into a held mutex.
        added_.notify_all();
    }
    // The first count blocks once they are there, else what arrived in time.
    std::vector<std::string> WaitFor(size_t count)
    {
        // The result is a copy made under the lock. On a timeout it is simply shorter, and the
        // caller's comparison then shows which blocks are missing.
        std::unique_lock lock(mutex_);
        os::WaitUntil(added_, lock, kWaitMs, [&] { return blocks_.size() >= count; });
        return blocks_;
    }

private:
    std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::string> blocks_;
};

BlockLog& MasterLog()
{
    // The receive routine is a plain function without a context argument, so its log has to be
    // reachable from anywhere. A fresh process starts with an empty one, which is why the tests
    // can count blocks from 1.
    static BlockLog log;
    return log;
}

BlockLog& SlaveLog()
{
    static BlockLog log;
    return log;
}

void RecordOnMaster(const void* block, int32_t length, int32_t reserved)
{
    EXPECT_EQ(reserved, 0);
    MasterLog().Add(block, length);
}

void RecordOnSlave(const void* block, int32_t length, int32_t /*reserved*/)
{
    SlaveLog().Add(block, length);
}

int32_t Send(const std::string& text)
{
    return InboundDrvSend(text.data(), static_cast<int32_t>(text.size()), 1000);
}

// A block as it travels: its length byte, then its bytes.
std::string Frame(const std::string& block)
{
    // The length byte does not count itself, so Frame("one") is 4 bytes long. The sums in the
    // SendRaw checks come from this.
    return static_cast<char>(block.size()) + block;
}

int SendRaw(int socket, const std::string& bytes)
{
    // Writes to the socket directly, past the framing and cutting that the client does. Tests can
    // thus split a block at will or send a wrong length byte.
    return os::SendSocket(socket, bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A loopback connection to the port; the test fails without one.
int ConnectTo(int32_t port)
{
    const int socket = os::ConnectSocket(os::kLoopbackAddress, static_cast<uint16_t>(port));
    EXPECT_GE(socket, 0) << port;
    return socket;
}

// Reads until the peer ends the connection; true when it did.
bool PeerEnds(int socket)
{
    // Without the timeout a peer that keeps the connection open would block the loop for good.
    // With it the receive fails and the answer is false.
    os::SetSocketReceiveTimeout(socket, kWaitMs);
    char byte = 0;
    int received = 0;
    while ((received = os::ReceiveSocket(socket, &byte, 1)) > 0) {
    }
    // A reset counts as an end too: a peer that closes with unread bytes in its socket usually
    // causes one instead of an orderly end.
    return received == 0 || received == -ECONNRESET;
}

int32_t ListeningPort()
{
    uint32_t address = 0;
    uint16_t port = 0;
    if (GetInboundServerTask().GetServer().GetListeningAddress(address, port) != 0) {
        // No real port equals -1, so a comparison with an expected port fails when nothing
        // listens.
        return -1;
    }
    return port;
}

// Nothing takes connections on the port, and it can be bound again.
bool PortIsFree(int32_t port)
{
    // Two steps are needed. A refused connection shows that nobody listens, but only binding the
    // port shows that it can be used again.
    const int connection = os::ConnectSocket(os::kLoopbackAddress, static_cast<uint16_t>(port));
    if (connection >= 0) {
        os::CloseSocket(connection);
        return false;
    }
    const int listener =
        os::OpenListeningSocket(os::kLoopbackAddress, static_cast<uint16_t>(port), 1);
    if (listener < 0) {
        return false;
    }
    // The trial listener must go before the answer is given, since the link may open on this port
    // next.
    os::CloseSocket(listener);
    return true;
}

// Holds the first call of the receive routine until released.
class ReceiverGate {
public:
    void Hold()
    {
        std::unique_lock lock(mutex_);
        // Only the first call waits. entered_ is never cleared, so later calls return at once,
        // even while the first is still held.
        if (entered_) {
            return;
        }
        entered_ = true;
        // One condition variable serves both directions: this wakes WaitEntered, and the wait
        // below ends through Release. The predicate on released_ also covers a Release that came
        // first.
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    bool WaitEntered()
    {
        std::unique_lock lock(mutex_);
        return os::WaitUntil(changed_, lock, kWaitMs, [this] { return entered_; });
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
};

ReceiverGate& SlowReceiverGate()
{
    static ReceiverGate gate;
    return gate;
}

void RecordSlowly(const void* block, int32_t length, int32_t /*reserved*/)
{
    // The block is logged before the wait, so the log already holds it while the server task is
    // stuck in this routine.
    MasterLog().Add(block, length);
    SlowReceiverGate().Hold();
}

TEST_F(InboundLinkTest, LoopbackDeliversBlocksToTheReceiveRoutineWithTheirLength)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        UseFreePorts();
        // In loopback the client sends to the port the link itself listens on, so a sent block
        // comes back to this process's own receive routine.
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        ASSERT_EQ(Send("twelve bytes"), 0);
        EXPECT_EQ(MasterLog().WaitFor(1), std::vector<std::string>{"twelve bytes"});
        ASSERT_EQ(Send("the second block"), 0);
        EXPECT_EQ(MasterLog().WaitFor(2),
                  (std::vector<std::string>{"twelve bytes", "the second block"}));
    }));
}

TEST_F(InboundLinkTest, BlocksSentBackToBackReachASlowReceiverWholeAndInOrder)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        UseFreePorts();
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordSlowly, 100000), 0);
        // Blocks of every length from 1 to 32, each with bytes of its own.
        std::vector<std::string> sent;
        for (int i = 0; i < 500; ++i) {
            // The lengths run in a cycle: i = 0 gives 1 byte, i = 31 gives 32 and i = 32 gives 1
            // again.
            std::string block(static_cast<size_t>(1 + i % kInboundBlockBytes), '\0');
            for (size_t k = 0; k < block.size(); ++k) {
                block[k] = static_cast<char>(i * 7 + static_cast<int>(k));
            }
            sent.push_back(block);
        }
        // The server task has to be inside the routine before the others are sent. From then on
        // nothing reads the connection, so the blocks run together in the stream and only their
        // length bytes separate them.
        ASSERT_EQ(Send(sent[0]), 0);
        ASSERT_TRUE(SlowReceiverGate().WaitEntered());
        // The routine is busy: the rest queue up in the connection.
        for (size_t i = 1; i < sent.size(); ++i) {
            ASSERT_EQ(Send(sent[i]), 0) << i;
        }
        SlowReceiverGate().Release();
        EXPECT_EQ(MasterLog().WaitFor(sent.size()), sent);
    }));
}

TEST_F(InboundLinkTest, BlocksAreTakenApartHoweverTheirBytesArrive)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const int32_t low = UseFreePorts().first;
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        const int peer = ConnectTo(low);
        ASSERT_GE(peer, 0);
        const std::string full(32, 'F');
        // Three blocks in one send, then one block in three pieces.
        ASSERT_EQ(SendRaw(peer, Frame("one") + Frame(full) + Frame("x")), 3 + 1 + 33 + 2);
        // This frame has 12 bytes: the length byte travels alone, then "spli", then the last 7.
        // The server has to go on reading until all 11 bytes of the block are there and may not
        // deliver a part.
        const std::string split = Frame("split block");
        ASSERT_EQ(SendRaw(peer, split.substr(0, 1)), 1);
        ASSERT_EQ(SendRaw(peer, split.substr(1, 4)), 4);
        ASSERT_EQ(SendRaw(peer, split.substr(5)), static_cast<int>(split.size() - 5));
        EXPECT_EQ(MasterLog().WaitFor(4),
                  (std::vector<std::string>{"one", full, "x", "split block"}));
        os::CloseSocket(peer);
    }));
}

TEST_F(InboundLinkTest, LengthByteOutsideOneTo32EndsTheConnection)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const int32_t low = UseFreePorts().first;
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        // The lengths are 0, 33 and 255, the values on both sides of the range and the largest
        // one. The 33 comes with all its 33 bytes, so it is refused for its length and not for
        // missing data. 255 also shows a length byte wrongly read as signed, which would be -1.
        const std::string outOfStep[] = {std::string(1, '\0'),
                                         std::string(1, '\x21') + std::string(33, 'L'),
                                         std::string(1, '\xff')};
        for (const std::string& bytes : outOfStep) {
            SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(bytes[0])));
            const int peer = ConnectTo(low);
            ASSERT_GE(peer, 0);
            ASSERT_EQ(SendRaw(peer, bytes), static_cast<int>(bytes.size()));
            // After a wrong length byte there is no way to tell where the next block starts, so
            // the server gives up the whole connection.
            EXPECT_TRUE(PeerEnds(peer));
            os::CloseSocket(peer);
        }
        // Nothing was delivered; the next connection is served.
        const int peer = ConnectTo(low);
        ASSERT_GE(peer, 0);
        ASSERT_EQ(SendRaw(peer, Frame("in step")), 8);
        // Waiting for one block and finding just this one also proves that none of the refused
        // bytes reached the routine.
        EXPECT_EQ(MasterLog().WaitFor(1), std::vector<std::string>{"in step"});
        os::CloseSocket(peer);
    }));
}

TEST_F(InboundLinkTest, ClosedLinkOpensAgainInEitherRole)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        // The master listens on the high port and sends to the low one; the slave does the
        // reverse.
        const auto [low, high] = UseFreePorts();
        Block none;
        ASSERT_EQ(InboundDrvOpenLink(kInboundMaster), 0);
        // Kept for comparison: opening the link again must reuse this server task, not create
        // another.
        const int32_t taskId = GetInboundServerTaskId();
        EXPECT_EQ(ListeningPort(), high);
        EXPECT_EQ(InboundDrvOpenLink(kInboundSlave), -1); // open already
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlClose, none), 0);
        EXPECT_FALSE(InboundLinkIsOpen());
        // These checks do not wait, so the close has to be finished by the time the control call
        // returns.
        EXPECT_FALSE(GetInboundServerTask().GetServer().IsListening());
        EXPECT_TRUE(PortIsFree(high));

        ASSERT_EQ(InboundDrvOpenLink(kInboundSlave), 0);
        EXPECT_EQ(ListeningPort(), low);
        EXPECT_EQ(GetInboundClient().GetServerPort(), high);
        EXPECT_EQ(GetInboundServerTaskId(), taskId); // the same task serves again
        EXPECT_TRUE(PortIsFree(high));
        // The routine is set once here and survives the closes below: the loopback at the end
        // still delivers to it without another call.
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        const int peer = ConnectTo(low);
        ASSERT_GE(peer, 0);
        // 13 is the length byte plus the 12 characters of the text.
        ASSERT_EQ(SendRaw(peer, Frame("to the slave")), 13);
        EXPECT_EQ(MasterLog().WaitFor(1), std::vector<std::string>{"to the slave"});
        // The close also ends a live connection.
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlClose, none), 0);
        EXPECT_TRUE(PeerEnds(peer));
        os::CloseSocket(peer);
        EXPECT_TRUE(PortIsFree(low));

        ASSERT_EQ(InboundDrvOpenLink(kInboundMaster), 0);
        EXPECT_EQ(ListeningPort(), high);
        EXPECT_EQ(GetInboundClient().GetServerPort(), low);
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlClose, none), 0);

        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(Send("looped back"), 0);
        // The log is not emptied between openings, so the block sent to the slave is still its
        // first entry.
        EXPECT_EQ(MasterLog().WaitFor(2),
                  (std::vector<std::string>{"to the slave", "looped back"}));
        EXPECT_EQ(GetInboundServerTaskId(), taskId);
    }));
}

TEST_F(InboundLinkTest, ListensOnLoopbackOnlyOnceOpenedAndOpensOnce)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const auto [low, high] = UseFreePorts();
        EXPECT_FALSE(GetInboundServerTask().GetServer().IsListening());
        EXPECT_EQ(GetInboundServerTaskId(), -1);
        ASSERT_EQ(InboundDrvOpenLink(kInboundMaster), 0);
        uint32_t address = 0;
        uint16_t port = 0;
        ASSERT_EQ(GetInboundServerTask().GetServer().GetListeningAddress(address, port), 0);
        EXPECT_EQ(address, os::kLoopbackAddress);
        EXPECT_EQ(port, high);
        EXPECT_STREQ(OsGetTaskName(GetInboundServerTaskId()), "MasterServerTask");
        EXPECT_STREQ(GetInboundClient().GetServerAddress(), "127.0.0.1");
        EXPECT_EQ(GetInboundClient().GetServerPort(), low);
        // While the link is open, later opens and starts change nothing.
        EXPECT_EQ(InboundDrvOpenLink(kInboundSlave), -1);
        Block start{kInboundSlave};
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlStart, start), -1);
        // A start as slave would have pointed the client at the high port. The unchanged low port
        // shows that the refused calls left the endpoints alone.
        EXPECT_EQ(GetInboundClient().GetServerPort(), low);
    }));
}

TEST_F(InboundLinkTest, MasterAndSlaveReachEachOther)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        UseFreePorts();
        ASSERT_EQ(InboundDrvOpenLink(kInboundMaster), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);

        // The peer instance: a second server task and client on the slave's ports.
        InboundLinkEndpoints slave{};
        ASSERT_TRUE(GetInboundLinkEndpoints(kInboundSlave, slave));
        auto* slaveTask = new CTaskOfInboundServer; // runs until the process ends
        // Address and routine are set before the task is created, because the task may run at once
        // and needs both when it begins to listen.
        slaveTask->SetListenAddress("127.0.0.1", slave.listenPort);
        slaveTask->SetReceiveCallback(RecordOnSlave);
        slaveTask->BeginServing();
        int32_t slaveId = -1;
        ASSERT_EQ(CreateRegisteredTask(&slaveId, slaveTask, slave.taskName, 15, 20480, 1), 0);
        // Without this wait the send below could come before the slave listens and be refused.
        ASSERT_TRUE(slaveTask->WaitFirstListen(kWaitMs));
        CInboundClient slaveClient;
        // The slave's client port is the one the master listens on, so the two instances are
        // joined crosswise.
        slaveClient.SetServerAddress("127.0.0.1", slave.clientPort);

        EXPECT_EQ(Send("from master"), 0);
        // The two sends answer differently: InboundDrvSend gives 0 for success, the client gives
        // the number of bytes, here 10.
        EXPECT_EQ(slaveClient.Send("from slave", 10), 10);
        EXPECT_EQ(SlaveLog().WaitFor(1), std::vector<std::string>{"from master"});
        EXPECT_EQ(MasterLog().WaitFor(1), std::vector<std::string>{"from slave"});
    }));
}

TEST_F(InboundLinkTest, SendBeforeThePeerListensFails)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const auto [low, high] = UseFreePorts();
        // The master sends to the low port, where nothing listens.
        ASSERT_EQ(InboundDrvOpenLink(kInboundMaster), 0);
        // The same failure shows differently by layer: InboundDrvSend answers -1, while the
        // control call passes on the client's own code.
        EXPECT_EQ(Send("lost"), -1);
        Block send;
        const char data[] = "lost";
        // The data address starts at slot 0 and the length is at slot 2.
        send.SetAddress(0, data);
        send.Set(2, 4);
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlSend, send, "r"), kInboundConnectFailed);
        CInboundClient client;
        client.SetServerAddress("127.0.0.1", low);
        EXPECT_EQ(client.Send(data, 4), kInboundConnectFailed);
        EXPECT_EQ(client.Connect(), kInboundConnectFailed);
        (void)high;
    }));
}

TEST_F(InboundLinkTest, BlocksWithoutRoutineArePostedAsTheirFirst32Bytes)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        UseFreePorts();
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        const int32_t mailbox = GetInboundMailbox();
        ASSERT_GT(mailbox, 0);

        // Every byte is different, so a block cut in the wrong place or shifted would show in the
        // comparison.
        std::string forty(40, '\0');
        for (size_t i = 0; i < forty.size(); ++i) {
            forty[i] = static_cast<char>('A' + i);
        }
        ASSERT_EQ(Send(forty), 0);
        char message[32] = {};
        int32_t length = 0;
        ASSERT_EQ(OsReceiveQueue(mailbox, message, 32, kWaitMs, &length, nullptr), 0);
        EXPECT_EQ(std::string(message, 32), forty.substr(0, 32));
        // The last 8 bytes do not arrive as a second message; they are dropped.
        EXPECT_EQ(OsIsQueueEmpty(mailbox), 1);

        char copy[16] = {};
        // The server task still holds the last block after its message was taken from the mailbox.
        // Asked for 10 bytes, it copies the first 10 of the 32 and reports that count.
        GetInboundServerTask().CopyReceived(copy, 10, &length);
        EXPECT_EQ(length, 10);
        EXPECT_EQ(std::string(copy, 10), forty.substr(0, 10));

        // Ioctl 64: a short block fills the buffer, padded with zeros.
        ASSERT_EQ(Send("short block"), 0);
        Block receive;
        std::array<char, 48> buffer;
        // The marks show which bytes the driver writes: 11 of text and 21 zeros make up 32, and
        // the other 16 of the 48 stay as they were.
        buffer.fill('#');
        receive.SetAddress(0, buffer.data());
        receive.Set(2, static_cast<int32_t>(buffer.size()));
        // Slot 4 carries the time to wait for a block. The same parameter block is used again for
        // the calls below.
        receive.Set(4, kWaitMs);
        ASSERT_EQ(Control("INBOUND_DRV", kInboundIoctlReceive, receive), 0);
        EXPECT_EQ(std::string(buffer.data(), 11), "short block");
        EXPECT_EQ(std::string(buffer.data() + 11, 21), std::string(21, '\0'));
        EXPECT_EQ(std::string(buffer.data() + 32, 16), std::string(16, '#'));

        // Blocks that queue up are taken one per call, in order.
        for (const char* text : {"first", "second", "third"}) {
            ASSERT_EQ(Send(text), 0);
        }
        for (const std::string text : {"first", "second", "third"}) {
            buffer.fill('#');
            ASSERT_EQ(Control("INBOUND_DRV", kInboundIoctlReceive, receive), 0);
            EXPECT_EQ(std::string(buffer.data(), text.size()), text);
            // The zero after the text shows that nothing of an earlier block is left over;
            // "second" is longer than the "third" that follows it.
            EXPECT_EQ(buffer[text.size()], '\0');
        }
    }));
}

TEST_F(InboundLinkTest, NextConnectionIsAcceptedAfterThePeerCloses)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const int32_t low = UseFreePorts().first;
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        const int32_t listening = ListeningPort();

        const int peer = ConnectTo(low);
        ASSERT_GE(peer, 0);
        ASSERT_EQ(SendRaw(peer, Frame("before close")), 13);
        // Waiting here makes sure that the server has taken the block before the connection is
        // closed.
        ASSERT_EQ(MasterLog().WaitFor(1).size(), 1u);
        os::CloseSocket(peer);
        // The link's own client is the next peer.
        ASSERT_EQ(Send("after close"), 0);
        EXPECT_EQ(MasterLog().WaitFor(2),
                  (std::vector<std::string>{"before close", "after close"}));
        // The port is unchanged, so the end of a connection did not cost the server its listening
        // socket.
        EXPECT_EQ(ListeningPort(), listening);
    }));
}

TEST_F(InboundLinkTest, QueuedConnectionIsServedAfterTheCurrentOneEnds)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        const auto [low, high] = UseFreePorts();
        ASSERT_EQ(InboundDrvOpenLink(kInboundLoopback), 0);
        ASSERT_EQ(InboundDrvSetReceiveHandler(RecordOnMaster, 100000), 0);
        const int first = ConnectTo(low);
        ASSERT_GE(first, 0);
        ASSERT_EQ(SendRaw(first, Frame("first")), 6);
        // Once this block is delivered, the first connection is the one being served, and the next
        // one has to wait.
        ASSERT_EQ(MasterLog().WaitFor(1).size(), 1u);
        // Waits in the backlog of the listening socket, which the server keeps.
        const int second = ConnectTo(low);
        ASSERT_GE(second, 0);
        // The connection is not accepted yet, but the system keeps its bytes until the server
        // reads them.
        ASSERT_EQ(SendRaw(second, Frame("second")), 7);
        // Only this lets the server move on to the second connection.
        os::CloseSocket(first);
        EXPECT_EQ(MasterLog().WaitFor(2), (std::vector<std::string>{"first", "second"}));
        os::CloseSocket(second);
        (void)high;
    }));
}

TEST_F(InboundLinkTest, FailedStartIsReportedAndLeavesTheLinkClosed)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        UseFreePorts();
        // No task id is left for the server task.
        while (OsCreateTaskByName("Filler", nullptr, 0, 1, 0, 1) > 0) {
        }
        // The open gets as far as making the mailbox and fails at the server task. The mailbox
        // stays and is used again by the next try.
        EXPECT_EQ(InboundDrvOpenLink(kInboundLoopback), -1);
        const int32_t mailbox = GetInboundMailbox();
        EXPECT_GT(mailbox, 0);
        Block start{kInboundLoopback};
        EXPECT_LT(Control("INBOUND_DRV", kInboundIoctlStart, start, "w"), 0);
        // Still closed: the next open tries again, on the same mailbox.
        EXPECT_EQ(InboundDrvOpenLink(kInboundLoopback), -1);
        EXPECT_EQ(GetInboundMailbox(), mailbox);
        EXPECT_EQ(GetInboundServerTaskId(), -1);
        EXPECT_FALSE(GetInboundServerTask().GetServer().IsListening());
    }));
}

TEST_F(InboundLinkTest, DriverAnswersItsCodes)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        // The driver is registered without opening the link, so the codes are tried in the state
        // before any start.
        ASSERT_EQ(RegisterInboundDriver(), 0);
        Block block;
        EXPECT_EQ(Control("INBOUND_DRV", 16, block), 0);
        EXPECT_EQ(Control("INBOUND_DRV", 17, block), 0);
        EXPECT_EQ(Control("INBOUND_DRV", 99, block), -1);
        // No mailbox before the link starts; a block without data is refused.
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlReceive, block), -1);
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlSend, block), -1);
        // Closing a link that was never opened counts as success.
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlClose, block), 0);
        const int32_t handle = OsOpenDevice("INBOUND_DRV", "w");
        // Blocks travel only through the control codes: a plain write on the device is refused and
        // a plain read delivers 0 bytes.
        EXPECT_EQ(OsWriteDevice(handle, "x", 1), -1);
        EXPECT_EQ(OsReadDevice(handle, block.data(), 4), 0);
        EXPECT_EQ(OsCloseDevice(handle), 0);
        // An unknown type makes the mailbox and starts nothing.
        Block start{7};
        EXPECT_EQ(Control("INBOUND_DRV", kInboundIoctlStart, start), 0);
        EXPECT_GT(GetInboundMailbox(), 0);
        // The start answered 0 although no task was made, so that answer alone does not mean that
        // the link is running.
        EXPECT_EQ(GetInboundServerTaskId(), -1);
    }));
}

// Without the link: a client against a listener the test controls.
class InboundClientTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // The system picks the port. Connections complete in the listener's backlog, so a test can
        // connect and send first and call Accept afterwards on the same thread.
        listener_ = os::OpenListeningSocket(os::kLoopbackAddress, 0, 1);
        ASSERT_GE(listener_, 0);
        uint32_t address = 0;
        ASSERT_EQ(os::SocketLocalAddress(listener_, address, port_), 0);
    }
    void TearDown() override { os::CloseSocket(listener_); }

    int Accept()
    {
        uint32_t peer = 0;
        return os::AcceptConnection(listener_, peer);
    }

    int listener_ = -1;
    uint16_t port_ = 0;
};

TEST_F(InboundClientTest, SendsEachBlockWithItsLengthAndCutsLongOnes)
{
    CInboundClient client;
    client.SetServerAddress("127.0.0.1", port_);
    // No Connect is needed before, as Send opens the connection itself. It answers the bytes of
    // the block without the length byte, so 4 bytes travel for this 3.
    ASSERT_EQ(client.Send("abc", 3), 3);
    const std::string forty(40, 'z');
    EXPECT_EQ(client.Send(forty.data(), 40), 32);
    EXPECT_EQ(client.Send("ignored", 0), 0); // an empty block sends nothing
    ASSERT_EQ(client.Send("d", 1), 1);
    const int peer = Accept();
    ASSERT_GE(peer, 0);
    const std::string expected = Frame("abc") + Frame(forty.substr(0, 32)) + Frame("d");
    std::string received;
    char chunk[64];
    // A stream does not keep sends apart, so one receive may bring any part of the 4 + 33 + 2 = 39
    // bytes. The loop gathers them all before comparing.
    while (received.size() < expected.size()) {
        const int count = os::ReceiveSocket(peer, chunk, sizeof chunk);
        ASSERT_GT(count, 0);
        received.append(chunk, static_cast<size_t>(count));
    }
    EXPECT_EQ(received, expected);
    os::CloseSocket(peer);
}

TEST_F(InboundClientTest, FailedSendAnswersMinusOneAndTheNextSendConnectsAgain)
{
    CInboundClient client;
    client.SetServerAddress("127.0.0.1", port_);
    ASSERT_EQ(client.Send("a", 1), 1);
    const int first = Accept();
    ASSERT_GE(first, 0);
    os::CloseSocket(first); // unread data: the peer resets the connection
    int32_t result = 1;
    // A send right after the peer's close can still succeed, because the reset has to arrive
    // first. The loop therefore tries up to 20 times, and result starts at 1 so that it is
    // entered.
    for (int attempt = 0; attempt < 20 && result > 0; ++attempt) {
        result = client.Send("b", 1);
    }
    EXPECT_EQ(result, -1);
    // The failed send gave up its connection, so this one opens a new one without any call in
    // between.
    EXPECT_EQ(client.Send("c", 1), 1);
    const int second = Accept();
    ASSERT_GE(second, 0);
    char received[2] = {};
    EXPECT_EQ(os::ReceiveSocket(second, received, 2), 2);
    // The new connection starts with the frame of "c"; the block whose send failed is not sent
    // again.
    EXPECT_EQ(std::string(received, 2), Frame("c"));
    os::CloseSocket(second);
}

// A host name reaches the server too; ReceiveAll gathers its bytes over
// several receives and answers 0 when the peer closes before they are all
// there.
TEST_F(InboundClientTest, ReceiveAllGathersEveryByteFromAHostName)
{
    CInboundClient client;
    client.SetServerAddress("localhost", port_);
    ASSERT_EQ(client.Connect(), 0);
    const int peer = Accept();
    ASSERT_GE(peer, 0);
    ASSERT_EQ(os::SendSocket(peer, "abc", 3), 3);
    // The first 3 bytes are already waiting, so a single receive could end with those. ReceiveAll
    // has to go on until it has all 7.
    std::thread later([peer] { os::SendSocket(peer, "defg", 4); }); // a second chunk
    char received[8] = {};
    EXPECT_EQ(client.ReceiveAll(received, 7), 7);
    // The thread uses the peer socket, so it must be finished before that is closed below.
    later.join();
    EXPECT_EQ(std::string(received, 7), "abcdefg");
    os::CloseSocket(peer);
    EXPECT_EQ(client.ReceiveAll(received, 1), 0);
    uint32_t address = 0;
    EXPECT_EQ(ResolveHostAddress("127.0.0.1", address), 0);
    EXPECT_EQ(address, os::kLoopbackAddress);
    // The top-level name "invalid" is reserved and never resolves, so this does not depend on the
    // network.
    EXPECT_EQ(ResolveHostAddress("no-such-host.invalid", address), -1);
}

// Without a server the combined operations fail at once and answer 0.
TEST(InboundLinkTables, CombinedOperationsWithoutAServerAnswer0)
{
    CInboundClient client;
    client.SetServerAddress("no-such-host.invalid", 1);
    char buffer[4] = {};
    // ReceiveAll tells the failure with -1, while the combined operations answer 0. For those, a
    // failed connection looks the same as nothing transferred.
    EXPECT_EQ(client.ReceiveAll(buffer, 4), -1);
    EXPECT_EQ(client.ReceiveAndClose(buffer, 4), 0);
    EXPECT_EQ(client.SendAndClose("a", 1), 0);
    CInboundServer server;
    EXPECT_EQ(server.SetSendTimeout(100), 0);
}

TEST_F(InboundClientTest, GracefulCloseDrainsForAtMostItsTimeout)
{
    // In both cases 5 unread bytes are waiting. Only the peer's behaviour differs, and the result
    // says whether its end was seen within the timeout.
    const struct {
        bool peerCloses;
        bool result;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peerCloses);
        const int socket = os::ConnectSocket(os::kLoopbackAddress, port_);
        ASSERT_GE(socket, 0);
        const int peer = Accept();
        ASSERT_GE(peer, 0);
        ASSERT_EQ(os::SendSocket(peer, "12345", 5), 5);
        if (c.peerCloses) {
            os::CloseSocket(peer);
        }
        // The capture has to begin before the close, which writes the message, and is ended in the
        // same round so that each case sees only its own text.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CloseSocketGracefully(socket, 50), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "\nFYI, received 5 unexpected bytes during shutdown.\n");
        if (!c.peerCloses) {
            char end = 0;
            // The closing side announces its end even when the peer never answers, so the peer
            // reads 0 although the result was false.
            EXPECT_EQ(os::ReceiveSocket(peer, &end, 1), 0); // the client's side ended
            os::CloseSocket(peer);
        }
    }
}

TEST(InboundLinkTables, AddressTextsAreCut)
{
    CTaskOfInboundServer task;
    const std::string longText(120, 'a');
    task.SetListenAddress(longText.c_str(), 10003);
    // The two sides have different limits: the server task keeps 99 characters of the address, the
    // client 49. The client's call still answers 0 for a text it cut.
    EXPECT_EQ(std::string(task.GetListenAddress()), longText.substr(0, 99));
    EXPECT_EQ(task.GetListenPort(), 10003);
    CInboundClient client;
    EXPECT_EQ(client.SetServerAddress(longText.c_str(), 10002), 0);
    EXPECT_EQ(std::string(client.GetServerAddress()), longText.substr(0, 49));
}

TEST(InboundLinkTables, EndpointsOfEachLinkType)
{
    // The ports of the master mirror those of the slave, and in loopback both are the low port.
    // These are the defaults, so this test relies on the others changing the ports only in
    // processes of their own.
    const struct {
        int32_t type;
        int32_t clientPort;
        int32_t listenPort;
        const char* taskName;
    } cases[] = {
        {kInboundMaster, 10002, 10003, "MasterServerTask"},
        {kInboundSlave, 10003, 10002, "SlaveServerTask"},
        {kInboundLoopback, 10002, 10002, "MasterServerTask"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        InboundLinkEndpoints endpoints{};
        ASSERT_TRUE(GetInboundLinkEndpoints(c.type, endpoints));
        EXPECT_EQ(endpoints.clientPort, c.clientPort);
        EXPECT_EQ(endpoints.listenPort, c.listenPort);
        EXPECT_STREQ(endpoints.taskName, c.taskName);
    }
    InboundLinkEndpoints endpoints{};
    EXPECT_FALSE(GetInboundLinkEndpoints(3, endpoints));
    EXPECT_FALSE(GetInboundLinkEndpoints(-1, endpoints));
}

TEST(InboundLinkTables, ServerBindsToLoopbackAddressesOnly)
{
    CInboundServer server;
    // This is a valid address but means every interface, so it is refused just like text that is
    // no address at all.
    EXPECT_EQ(server.Listen("0.0.0.0", 0), kInboundServerFailed);
    EXPECT_EQ(server.Listen("not an address", 0), kInboundServerFailed);
    EXPECT_FALSE(server.IsListening());
    // Port 0 leaves the choice to the system, so the real port has to be asked for afterwards.
    ASSERT_EQ(server.Listen("127.0.0.1", 0), 0);
    uint32_t address = 0;
    uint16_t port = 0;
    ASSERT_EQ(server.GetListeningAddress(address, port), 0);
    EXPECT_EQ(address, os::kLoopbackAddress);
    EXPECT_GT(port, 0);
}

TEST(InboundLinkTables, ReceiveTimeoutEndsTheCurrentConnection)
{
    CInboundServer server;
    ASSERT_EQ(server.Listen("127.0.0.1", 0), 0);
    uint32_t address = 0;
    uint16_t port = 0;
    ASSERT_EQ(server.GetListeningAddress(address, port), 0);
    EXPECT_EQ(server.SetReceiveTimeout(50), 0); // no connection yet
    // This connection sends nothing, so the receive below can only end through the 50 ms timeout.
    const int idle = os::ConnectSocket(os::kLoopbackAddress, port);
    ASSERT_EQ(server.Accept(), 0);
    EXPECT_EQ(server.SetReceiveTimeout(50), 0);
    char buffer[8];
    EXPECT_EQ(server.Receive(buffer, sizeof buffer), -1);
    os::CloseSocket(idle);
    // The listening socket stays; the next connection receives.
    const int next = os::ConnectSocket(os::kLoopbackAddress, port);
    ASSERT_EQ(server.Accept(), 0);
    // Both frames arrive in one stretch, yet the first receive must stop after "abc" although the
    // buffer has room for 8.
    ASSERT_EQ(SendRaw(next, Frame("abc") + Frame("defghijk")), 4 + 9);
    EXPECT_EQ(server.Receive(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // A buffer shorter than the block takes its first bytes; the stream stays in step.
    EXPECT_EQ(server.Receive(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "defgh");
    // The rest of the cut block, "ijk", has to be dropped by now. Otherwise its 'i' would be taken
    // as a length of 105, which is out of range.
    ASSERT_EQ(SendRaw(next, Frame("l")), 2);
    EXPECT_EQ(server.Receive(buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], 'l');
    os::CloseSocket(next);
    EXPECT_EQ(server.Receive(buffer, sizeof buffer), -1); // the peer's close
}

TEST(InboundLinkTables, StopWakesAWaitingAcceptAndRefusesListeningUntilStart)
{
    CInboundServer server;
    ASSERT_EQ(server.Listen("127.0.0.1", 0), 0);
    std::promise<int32_t> accepted;
    std::thread waiter([&] { accepted.set_value(server.Accept()); });
    std::future<int32_t> result = accepted.get_future();
    // The stop may come before or after the thread reaches Accept. Both orders must end in the
    // failure code, so the stop has to be remembered and not only wake a waiter.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_EQ(result.get(), kInboundServerFailed);
    waiter.join();
    // Closing the listener does not undo the stop: Listen is still refused, and only Start allows
    // it again.
    server.CloseListener();
    EXPECT_EQ(server.Listen("127.0.0.1", 0), kInboundServerFailed);
    EXPECT_EQ(server.Start(), 0);
    EXPECT_EQ(server.Listen("127.0.0.1", 0), 0);
}

TEST(InboundLinkTables, ListeningPortIsFreeAgainWhileAClosedConnectionWaitsOut)
{
    int listener = os::OpenListeningSocket(os::kLoopbackAddress, 0, 1);
    ASSERT_GE(listener, 0);
    uint32_t address = 0;
    uint16_t port = 0;
    ASSERT_EQ(os::SocketLocalAddress(listener, address, port), 0);
    const int client = os::ConnectSocket(os::kLoopbackAddress, port);
    uint32_t peer = 0;
    const int served = os::AcceptConnection(listener, peer);
    ASSERT_GE(served, 0);
    EXPECT_TRUE(os::IsLoopbackAddress(peer));
    os::CloseSocket(served); // the listening side closes first: its port waits out TIME_WAIT
    char end = 0;
    // The client reads the end and then closes too, which completes the shutdown of both
    // directions and puts the server side into its waiting state.
    EXPECT_EQ(os::ReceiveSocket(client, &end, 1), 0);
    os::CloseSocket(client);
    os::CloseSocket(listener);
    // The same port must be bound again at once. A closed link depends on this when it is reopened
    // on its old port.
    listener = os::OpenListeningSocket(os::kLoopbackAddress, port, 1);
    EXPECT_GE(listener, 0);
    os::CloseSocket(listener);
}

} // namespace
