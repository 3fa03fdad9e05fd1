#pragma once
// One TCP connection of the remote command server, as the exchange's I/O
// interface. Messages travel as blocks: a 4-byte big-endian header (bits 0
// to 30 the length, bit 31 the last block) and the data. The receive pump
// (Bios task) runs the login and moves received blocks into the ring; the
// command task reads the ring and writes the replies. A connection that
// ends for any reason raises the interface clear on the exchange event and
// stays busy until the command task has taken it (NotifyOpened).

#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/server/Base64Codec.h"
#include "remote/core/server/ByteRing.h"
#include "remote/core/server/LoginDelays.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>

class cQXCommTaskEvent;

inline constexpr uint32_t kFrameLastBlock = 0x80000000u;
inline constexpr uint32_t kFrameLengthMask = 0x7FFFFFFFu;
inline constexpr uint32_t kFrameMaxData = 32764;
inline constexpr uint32_t kReceiveStagingBytes = 32768;
inline constexpr uint32_t kPumpRoomBit = 0x1;

// Who may log in, whether the plain-password answer is taken, and how long
// the whole login may take.
struct LoginPolicy {
    bool anonymousAllowed = false;
    bool adminAllowed = false;
    bool plainPasswordAllowed = false;
    int32_t loginTimeoutMs = 5000;
};

class cEtherCommIoLnkio : public cQXCommIoInterfaceBase {
public:
    static constexpr size_t kLoginFieldBytes = 128;
    static constexpr int32_t kDefaultControlTimeoutMs = 7200000;
    static constexpr uint16_t kCommandPort = 10001;
    // Clients that may wait for the one connection.
    static constexpr int kListenBacklog = 16;

    cEtherCommIoLnkio();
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
    // The accepted socket, with the send and receive time-outs (0 or less:
    // none) and 32,768-byte buffers, or a negative errno; the peer's IPv4
    // address (host order) into peer.
    int Accept(int32_t controlTimeoutMs, uint32_t& peer);
    void CloseListener();

    // Connection side, set by the listener task while the object is free.
    void SetUserName(std::string_view text);
    void SetPassword(std::string_view text);
    void SetControlTimeout(int32_t milliseconds);
    void SetLoginPolicy(const LoginPolicy& policy);
    // Free: no socket, and the end of the last one taken by the command
    // task; false when that did not come within the time.
    bool WaitUntilFree(int32_t timeoutMs);
    // Stores the socket and its peer, marks the login pending and wakes the
    // pump.
    void AttachConnection(int socket, uint32_t peer);
    // Waits until the login of the attached socket has ended (logged in or
    // closed); past the time the socket is shut, which ends the login, and
    // false is returned.
    bool AwaitLoginEnd(int32_t timeoutMs);
    // One pass of the receive pump (Bios task).
    int PumpReceive();
    void CloseConnection();
    bool HasAdminRight() const { return adminRight_.load(); }
    LoginDelays& Delays() { return loginDelays_; }

    // Framing.
    int ReceiveExact(uint8_t* buffer, uint32_t n);
    int SendAll(const uint8_t* data, uint32_t n);
    // Blocks of at most 32,764 bytes, the last flagged when end; false when
    // one could not be sent (the connection is then shut).
    bool SendFramed(const uint8_t* data, uint32_t n, bool end);
    // One block's data, zero-terminated, into buffer (max bytes): its length,
    // or -1 when it does not fit with the terminator or the read failed.
    int ReceiveBlock(uint8_t* buffer, uint32_t max);
    // One last block of at most 96 bytes.
    int SendShortBlock(const char* text, uint32_t n);

    // Login: 0 when logged in, kLoginRefused for a wrong name or password,
    // another negative value when the dialogue broke off.
    static constexpr int kLoginRefused = -2;
    int Login();
    // "anonymous" (when allowed) or the configured user: 0, and the name and
    // password to check; -1 otherwise.
    int CheckUserName(std::string_view name, std::string_view* password) const;
    // The answer a client gives to the challenge text: user, space and the
    // hexadecimal HMAC-MD5 of the decoded challenge, Base64-coded; standard
    // picks RFC 2104 HMAC-MD5 over the zero-terminated form. Its length, or
    // -1 when the digest cannot be made or out is too small.
    static int ComputeCramAnswer(std::span<char> out, std::string_view user, std::string_view password,
                                 std::string_view challenge, bool standard);

    // The exchange's interface.
    int NotifyOpened() override;
    int Read(uint8_t* buffer, uint32_t size, uint32_t* count) override;
    int Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end) override;
    int Control(uint32_t type, const void* in, uint32_t inSize, void* out, uint32_t outSize) override;

private:
    void WakePump();
    // The login has ended: the listener may go on.
    void EndLogin();
    void SetStepTimeouts(int32_t milliseconds);
    // The login's answer check on the decoded texts.
    bool CramAnswerMatches(std::string_view user, std::string_view password, std::string_view challenge,
                           std::string_view answer) const;
    int MakeChallenge(std::span<char> out);

    cQXCommTaskEvent* pumpEvent_ = nullptr;
    uint32_t listenAddress_ = 0x7F000001u;
    uint16_t port_ = kCommandPort;
    int listenSocket_ = -1;
    std::atomic<uint16_t> boundPort_ = 0;
    std::atomic<uint32_t> boundAddress_ = 0;

    std::atomic<int> socket_ = -1;
    uint32_t peer_ = 0;
    std::atomic<bool> clearPending_ = false;
    std::mutex freeLock_;
    // An ended connection's socket, shut but kept open (under freeLock_)
    // until the command task has taken the end: its number cannot go to the
    // next client while a reply may still be on its way out.
    int endedSocket_ = -1;
    std::condition_variable freed_;

    ByteRing ring_;
    std::array<uint8_t, kReceiveStagingBytes> staging_{};
    std::array<uint8_t, 4 + kFrameMaxData> sendStaging_{};
    std::atomic<bool> loginPending_ = false;
    uint32_t blockRemaining_ = 0;
    bool blockLast_ = false;
    std::atomic<uint32_t> lastSent_ = 0;
    uint32_t lastRead_ = 0;
    std::atomic<bool> messageComplete_ = false;
    std::atomic<bool> sendFailed_ = false;

    std::array<char, kLoginFieldBytes> userName_{};
    std::array<char, kLoginFieldBytes> password_{};
    bool configuredAnonymous_ = true;
    LoginPolicy policy_{};
    std::atomic<bool> adminRight_ = false;
    LoginDelays loginDelays_;
    int32_t controlTimeoutMs_ = kDefaultControlTimeoutMs;
    Base64Encoder encoder_;
};
