#include "remote/core/server/EtherCommIoLnkio.h"

#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "platform/os/SocketProbe.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommTaskEvent.h"

#include <algorithm>
#include <cstring>

namespace os = lumidoc::os;

namespace {

constexpr int32_t kLnkioSocketBufferBytes = 32768;
constexpr int32_t kPumpWatchMs = 100;

} // namespace

cEtherCommIoLnkio::~cEtherCommIoLnkio()
{
    CloseListener();
    for (const int socket : {link_.Exchange(-1), endedSocket_}) {
        if (socket >= 0) {
            os::CloseSocket(socket);
        }
    }
}

void cEtherCommIoLnkio::SetListenAddress(uint32_t address, uint16_t port)
{
    listenAddress_ = address;
    port_ = port;
}

int cEtherCommIoLnkio::Listen()
{
    CloseListener();
    const int listener = os::OpenListeningSocket(listenAddress_, port_, kListenBacklog);
    if (listener < 0) {
        return -1;
    }
    listenSocket_ = listener;
    uint32_t address = 0;
    uint16_t port = 0;
    os::SocketLocalAddress(listener, address, port);
    boundAddress_ = address;
    boundPort_ = port;
    return 0;
}

int cEtherCommIoLnkio::Accept(uint32_t& peer)
{
    const int socket = os::AcceptConnection(listenSocket_, peer);
    if (socket < 0) {
        return socket;
    }
    os::SetSocketBufferSizes(socket, kLnkioSocketBufferBytes);
    return socket;
}

void cEtherCommIoLnkio::CloseListener()
{
    if (listenSocket_ >= 0) {
        os::CloseSocket(listenSocket_);
        listenSocket_ = -1;
    }
}

bool cEtherCommIoLnkio::Reserve(int32_t timeoutMs)
{
    std::unique_lock hold(freeLock_);
    if (!freed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] {
            return link_.Socket() < 0 && !clearPending_.load() && !reserved_;
        })) {
        return false;
    }
    reserved_ = true;
    return true;
}

void cEtherCommIoLnkio::CancelReservation()
{
    {
        std::lock_guard hold(freeLock_);
        reserved_ = false;
    }
    freed_.notify_all();
}

void cEtherCommIoLnkio::AttachConnection(int socket, bool adminRight, int32_t controlTimeoutMs)
{
    blockRemaining_ = 0;
    blockLast_ = false;
    messageComplete_ = false;
    adminRight_ = adminRight;
    controlTimeoutMs_ = controlTimeoutMs;
    GiveBudgets();
    {
        std::lock_guard hold(freeLock_);
        reserved_ = false;
        link_.Exchange(socket);
    }
    WakePump();
}

void cEtherCommIoLnkio::GiveBudgets()
{
    link_.GiveReceiveBudget(controlTimeoutMs_.load());
    link_.GiveSendBudget(controlTimeoutMs_.load());
}

void cEtherCommIoLnkio::WakePump()
{
    if (pumpEvent_ != nullptr) {
        pumpEvent_->Set(kPumpRoomBit);
    }
}

void cEtherCommIoLnkio::CloseConnection()
{
    if (link_.Socket() < 0) {
        return;
    }
    // Busy until the command task has taken the end; the socket is only
    // shut here (a send under way fails) and closed when it is taken.
    {
        std::lock_guard hold(freeLock_);
        clearPending_ = true;
        const int socket = link_.Exchange(-1);
        os::ShutdownSocket(socket);
        endedSocket_ = socket;
    }
    freed_.notify_all();
    adminRight_ = false;
    blockRemaining_ = 0;
    // Whatever the exchange holds of this connection is dropped there:
    // nothing of an unfinished message runs, and status waits end.
    RaiseEvents(IoEvent::kInterfaceCleared);
}

int cEtherCommIoLnkio::NotifyOpened()
{
    {
        std::lock_guard hold(freeLock_);
        if (clearPending_) {
            ring_.Drop();
            messageComplete_ = false;
            clearPending_ = false;
        }
        if (endedSocket_ >= 0) {
            os::CloseSocket(endedSocket_);
            endedSocket_ = -1;
        }
    }
    freed_.notify_all();
    return cQXCommIoInterfaceBase::NotifyOpened();
}

int cEtherCommIoLnkio::PumpReceive()
{
    for (;;) {
        // A peer that has gone is seen at once, also behind data it left
        // unread and while the exchange works on its message: nothing more
        // of it is run and its waits end.
        const int socket = link_.Socket();
        if (socket >= 0 && os::SocketPeerClosed(socket)) {
            CloseConnection();
            return -1;
        }
        if (!messageComplete_ && socket >= 0 && ring_.Free() > 0) {
            break;
        }
        if (pumpEvent_ == nullptr) {
            return -1;
        }
        uint32_t flags = 0;
        pumpEvent_->Wait(kPumpRoomBit, true, socket >= 0 ? kPumpWatchMs : cQXCommTaskEvent::kForever, &flags);
    }
    const uint32_t room = ring_.Free();
    if (blockRemaining_ == 0) {
        std::array<uint8_t, 4> header{};
        if (const int result = ReceiveExact(header.data(), 4); result != 4) {
            // Closed, failed, or silent past the control time-out.
            CloseConnection();
            return result == 0 ? 0 : -1;
        }
        uint32_t value = 0;
        OsReadBE32(header.data(), &value);
        blockRemaining_ = value & kFrameLengthMask;
        blockLast_ = (value & kFrameLastBlock) != 0;
    }
    // What has come of the block, at most a staging buffer a pass, so that
    // the exchange gets each piece of a long block as it comes.
    uint32_t n = std::min({room, blockRemaining_, kReceiveStagingBytes});
    if (n > 0) {
        const int received = link_.ReceiveSome(staging_.data(), n);
        if (received <= 0) {
            // Closed, failed or too slow inside a block: the connection ends.
            CloseConnection();
            return -1;
        }
        n = uint32_t(received);
    }
    const bool notFitting = n < blockRemaining_;
    blockRemaining_ -= n;
    const bool ended = blockRemaining_ == 0 && blockLast_;
    if (ended) {
        // The next message has the whole control time-out again, and so
        // have the replies to this one. Complete before its last bytes are
        // in the ring: the command task may read them, run the message and
        // answer before this pass goes on.
        GiveBudgets();
        messageComplete_ = true;
    }
    ring_.Put(staging_.data(), n, ended);
    if (ended) {
        RaiseEvents(IoEvent::kEndOfMessage);
    } else if (notFitting) {
        RaiseEvents(IoEvent::kDataWaiting);
    }
    return 0;
}

bool cEtherCommIoLnkio::SendFramed(const uint8_t* data, uint32_t n, bool end)
{
    for (uint32_t done = 0; done < n;) {
        const uint32_t chunk = std::min(n - done, kFrameMaxData);
        const bool last = done + chunk == n;
        OsWriteBEU32(chunk | (last && end ? kFrameLastBlock : 0), sendStaging_.data());
        std::memcpy(sendStaging_.data() + 4, data + done, chunk);
        if (SendAll(sendStaging_.data(), chunk + 4) != int(chunk + 4)) {
            // The pump sees the shut socket and ends the connection.
            if (const int socket = link_.Socket(); socket >= 0) {
                os::ShutdownSocket(socket);
            }
            RaiseEvents(IoEvent::kSendFailed);
            return false;
        }
        done += chunk;
    }
    return true;
}

int cEtherCommIoLnkio::Read(uint8_t* buffer, uint32_t size, uint32_t* count)
{
    // What a closed connection left in the ring is never parsed. The ring
    // keeps the end of the message with its last bytes, so the read that
    // takes them tells the end (ReadMessage), whichever signal woke the
    // command task and whatever it cleared since.
    bool ended = false;
    lastRead_ = clearPending_.load() ? 0 : ring_.Take(buffer, size, ended);
    mReoi = ended;
    // What did not fit the exchange's input stays announced, so that its
    // next wait takes it at once.
    if (!clearPending_.load() && ring_.Used() > 0) {
        RaiseEvents(messageComplete_.load() ? IoEvent::kEndOfMessage : IoEvent::kDataWaiting);
    }
    WakePump();
    *count = lastRead_;
    return 0;
}

int32_t cEtherCommIoLnkio::LineWaitLimit()
{
    const int32_t limit = controlTimeoutMs_.load();
    return link_.Socket() >= 0 && limit > 0 ? limit : cQXCommTaskEvent::kForever;
}

void cEtherCommIoLnkio::LineWaitRanOut()
{
    // The pump sees the shut socket and ends the connection.
    if (const int socket = link_.Socket(); socket >= 0) {
        os::ShutdownSocket(socket);
    }
}

int cEtherCommIoLnkio::Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end)
{
    *count = size;
    lastSent_ = size;
    if (!SendFramed(data, size, end)) {
        sendFailed_ = true;
        messageComplete_ = false;
        return kIoQueryInterrupted;
    }
    sendFailed_ = false;
    if (end) {
        messageComplete_ = false;
        WakePump();
    }
    return 0;
}

int cEtherCommIoLnkio::Control(uint32_t type, const void*, uint32_t, void* out, uint32_t outSize)
{
    auto* words = static_cast<int32_t*>(out);
    const bool pair = words != nullptr && outSize >= 2 * sizeof(int32_t);
    switch (type) {
    case IoControlCode::kControlSendStatus:
        if (messageComplete_) {
            WakePump();
        }
        if (pair) {
            words[0] = 1;
            words[1] = int32_t(lastSent_.load());
        }
        return 0;
    case IoControlCode::kControlInputStatus:
        if (pair) {
            const uint32_t used = ring_.Used();
            words[0] = used == 0 ? IoControlCode::kInputNothingLeft : IoControlCode::kInputMoreLeft;
            words[1] = int32_t(used);
        }
        return 0;
    case IoControlCode::kControlEndWithoutReply:
        if (messageComplete_) {
            link_.SendShortBlock("");
        }
        messageComplete_ = false;
        WakePump();
        return 0;
    case IoControlCode::kIoctlRelease:
        messageComplete_ = false;
        WakePump();
        return 0;
    default:
        return 0;
    }
}
