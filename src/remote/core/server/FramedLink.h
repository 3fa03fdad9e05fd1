#pragma once
// One connected socket of the command server with blocking, framed I/O: a
// message travels as blocks, each a 4-byte big-endian header (bits 0 to 30
// the length, bit 31 the last block) and its data. Every wait on the peer
// draws on a budget, the time the peer may keep the server waiting in all
// until the budget is given again; once it is spent the next wait fails at
// once, however the peer trickles its bytes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

inline constexpr uint32_t kFrameLastBlock = 0x80000000u;
inline constexpr uint32_t kFrameLengthMask = 0x7FFFFFFFu;
inline constexpr uint32_t kFrameMaxData = 32764;

class FramedLink {
public:
    int Socket() const { return socket_.load(); }
    // Takes the socket (-1: none); the one held before.
    int Exchange(int socket) { return socket_.exchange(socket); }

    // Milliseconds the receives and the sends may wait in all from now on;
    // 0 or less: no limit.
    void GiveReceiveBudget(int32_t milliseconds) { receive_.Give(milliseconds); }
    void GiveSendBudget(int32_t milliseconds) { send_.Give(milliseconds); }

    // n, 0 when the peer closed first, -1 on an error, without a socket or
    // when the budget ran out.
    int ReceiveExact(uint8_t* buffer, uint32_t n);
    // What came of at most n bytes (at least one): its count, 0 or -1 as
    // above.
    int ReceiveSome(uint8_t* buffer, uint32_t n);
    // n, or -1 as above.
    int SendAll(const uint8_t* data, uint32_t n);
    // One block's data, zero-terminated, into buffer (max bytes): its length
    // (the last-block bit is not looked at), or -1 when it does not fit with
    // the terminator or the read failed.
    int ReceiveBlock(uint8_t* buffer, uint32_t max);
    // One last block of at most 96 bytes: 0, or -1 when it was not sent.
    int SendShortBlock(std::string_view text);

private:
    class Budget {
    public:
        void Give(int32_t milliseconds);
        // The time-out of the next wait: -1 without a limit, 0 once spent.
        int32_t NextWaitMs() const;
        void Charge(std::chrono::steady_clock::duration waited);

    private:
        // Nanoseconds left; -1: no limit.
        std::atomic<int64_t> leftNs_ = -1;
    };

    std::atomic<int> socket_ = -1;
    Budget receive_;
    Budget send_;
};
