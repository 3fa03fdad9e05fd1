#pragma once
// The command server's receive ring: 1 MiB, of which all but one byte hold
// data, taken when the first data comes (the listener never has any). The
// receive pump reads that far ahead of the exchange, so that the end of a
// client that sent a long message and went is seen behind what it sent,
// while its first units still run. The receive pump puts, the command task
// takes; a small lock keeps the indexes whole when the command task drops
// what a closed connection left. The end of a message is kept with its last
// bytes: the take that empties the ring behind them tells it, so the end
// never travels apart from the data it ends.

#include <cstdint>
#include <memory>
#include <mutex>

class ByteRing {
public:
    static constexpr uint32_t kSize = 1u << 20;

    uint32_t Used() const;
    uint32_t Free() const;
    // n is cut to the free room; the count put. endsMessage: the bytes are
    // the last of a message (also none at all, for an empty last block).
    uint32_t Put(const uint8_t* data, uint32_t n, bool endsMessage);
    // The count taken (at most n); ended is set when the take emptied the
    // ring up to the end of a message, once for each end.
    uint32_t Take(uint8_t* out, uint32_t n, bool& ended);
    // Drops the bytes and an end not yet taken.
    void Drop();

private:
    uint32_t UsedLocked() const { return (write_ - read_) & (kSize - 1); }

    mutable std::mutex lock_;
    uint32_t read_ = 0;
    uint32_t write_ = 0;
    bool messageEnd_ = false; // the bytes up to write_ end a message
    std::unique_ptr<uint8_t[]> data_;
};
