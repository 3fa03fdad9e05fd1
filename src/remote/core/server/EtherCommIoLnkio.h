#pragma once
// The one served connection of the remote command server, as the exchange's
// I/O interface. Messages travel as blocks: a 4-byte big-endian header (bits
// 0 to 30 the length, bit 31 the last block) and the data. A client takes it
// once it has logged in (LoginSession); the receive pump (Bios task) moves
// received blocks into the ring, the command task reads the ring and writes
// the replies. The control time-out is a budget: the time the server may
// wait for the bytes of one message, and the time the replies to it may
// wait for the client to take them; it also bounds every wait of the
// exchange on the line while a client is served. A connection that ends for any reason
// raises the interface clear on the exchange event and stays busy until
// the command task has taken it (NotifyOpened).

#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/server/ByteRing.h"
#include "remote/core/server/FramedLink.h"
#include "remote/core/server/LoginDelays.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class cQXCommTaskEvent;

inline constexpr uint32_t kReceiveStagingBytes = 32768;
inline constexpr uint32_t kPumpRoomBit = 0x1;


class cEtherCommIoLnkio : public cQXCommIoInterfaceBase {
public:
    static constexpr int32_t kDefaultControlTimeoutMs = 7200000;
    static constexpr uint16_t kCommandPort = 10001;
    // Clients that may wait in the listen queue: room for a flood of
    // connections beside the owner's, whose connect would otherwise wait
    // for the kernel's retry.
    static constexpr int kListenBacklog = 128;

    cEtherCommIoLnkio() = default;
    ~cEtherCommIoLnkio() override;
    cEtherCommIoLnkio(const cEtherCommIoLnkio&) = delete;
    cEtherCommIoLnkio& operator=(const cEtherCommIoLnkio&) = delete;

    // The event the pump sleeps on (bit 0x1: room made, message answered).
    void SetPumpEvent(cQXCommTaskEvent* event) { pumpEvent_ = event; }

    // Listener side.
    void SetListenAddress(uint32_t address, uint16_t port);
    // Opens the listening socket (port 0: any free port); 0 or -1.
    int Listen();
    uint16_t BoundPort() const { return boundPort_.load(); }
    uint32_t BoundAddress() const { return boundAddress_.load(); }
    // The accepted socket with 32,768-byte buffers, or a negative errno;
    // the peer's IPv4 address (host order) into peer.
    int Accept(uint32_t& peer);
    void CloseListener();

    // Connection side. Waits until the connection is free (no client, the
    // end of the last one taken by the command task, no other reservation)
    // and reserves it; false when that did not come within the time.
    bool Reserve(int32_t timeoutMs);
    void CancelReservation();
    // Gives the reserved connection to a client that has logged in: its
    // socket, administrator right and control time-out; wakes the pump.
    void AttachConnection(int socket, bool adminRight, int32_t controlTimeoutMs);
    // One pass of the receive pump (Bios task).
    int PumpReceive();
    void CloseConnection();
    bool HasAdminRight() const { return adminRight_.load(); }
    LoginDelays& Delays() { return loginDelays_; }

    // Framing.
    int ReceiveExact(uint8_t* buffer, uint32_t n) { return link_.ReceiveExact(buffer, n); }
    int SendAll(const uint8_t* data, uint32_t n) { return link_.SendAll(data, n); }
    // Blocks of at most 32,764 bytes, the last flagged when end; false when
    // one could not be sent (the connection is then shut).
    bool SendFramed(const uint8_t* data, uint32_t n, bool end);

    // The exchange's interface.
    int NotifyOpened() override;
    int Read(uint8_t* buffer, uint32_t size, uint32_t* count) override;
    int Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end) override;
    int Control(uint32_t type, const void* in, uint32_t inSize, void* out, uint32_t outSize) override;
    // The control time-out while a client is served.
    int32_t LineWaitLimit() override;
    void LineWaitRanOut() override;

private:
    void WakePump();
    // A fresh control time-out for the next message and the replies to the
    // last one.
    void GiveBudgets();

    cQXCommTaskEvent* pumpEvent_ = nullptr;
    uint32_t listenAddress_ = 0x7F000001u;
    uint16_t port_ = kCommandPort;
    int listenSocket_ = -1;
    std::atomic<uint16_t> boundPort_ = 0;
    std::atomic<uint32_t> boundAddress_ = 0;

    FramedLink link_;
    std::atomic<bool> clearPending_ = false;
    std::mutex freeLock_;
    bool reserved_ = false;
    // An ended connection's socket, shut but kept open (under freeLock_)
    // until the command task has taken the end: its number cannot go to the
    // next client while a reply may still be on its way out.
    int endedSocket_ = -1;
    std::condition_variable freed_;

    ByteRing ring_;
    std::array<uint8_t, kReceiveStagingBytes> staging_{};
    std::array<uint8_t, 4 + kFrameMaxData> sendStaging_{};
    uint32_t blockRemaining_ = 0;
    bool blockLast_ = false;
    std::atomic<uint32_t> lastSent_ = 0;
    uint32_t lastRead_ = 0;
    std::atomic<bool> messageComplete_ = false;
    std::atomic<bool> sendFailed_ = false;

    std::atomic<bool> adminRight_ = false;
    LoginDelays loginDelays_;
    std::atomic<int32_t> controlTimeoutMs_ = kDefaultControlTimeoutMs;
};
