#pragma once
// Collects the reply of one message and sends it through the I/O control,
// keeping the message-available bit of the status byte. Replies are built
// in place and leave in one write when they fit; a longer reply leaves in
// several writes, only the last with the end flag.

#include <array>
#include <cstdint>

class cQXCommIoControl;
class cQXCommStatusReport;

class cQXCommOutputQue {
public:
    static constexpr uint32_t kBufferSize = 197888;
    static constexpr uint32_t kDataStart = 128;   // the bytes before are never written
    static constexpr uint32_t kDataEnd = 196736;  // 0x30080
    static constexpr uint32_t kCapacity = kDataEnd - kDataStart;
    static constexpr uint8_t kMessageAvailable = 0x10;

    void Init(cQXCommIoControl* io, cQXCommStatusReport* status);
    void Reset();
    bool IsEmpty() const { return pending_ == 0; }
    // Copies n bytes, the bytes of each unit reversed when asked (byte-order
    // swap of binary values). A unit that no longer fits is sent first.
    int Append(const void* source, uint32_t n, bool reverse, uint32_t unit);
    int AppendText(const char* text, uint32_t n) { return Append(text, n, false, 1); }
    int AppendChar(char character) { return Append(&character, 1, false, 1); }
    // Sends what is pending; end marks the last part of the reply.
    int Flush(bool end);
    // A line feed, then everything with the end flag.
    int SendReply();
    // The interface sent n bytes.
    void Sent(uint32_t n);

private:
    uint32_t writePosition_ = kDataStart;
    uint32_t sendPosition_ = kDataStart;
    uint32_t pending_ = 0;
    cQXCommIoControl* io_ = nullptr;
    cQXCommStatusReport* status_ = nullptr;
    std::array<uint8_t, kBufferSize> buffer_{};
};
