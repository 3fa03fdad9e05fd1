#pragma once
// The bytes of program messages as the I/O control reads them, handed to the
// parser one character word at a time. Positions restart at 0 whenever the
// buffer has been read empty.

#include <array>
#include <cstdint>

class cQXCommInputRefill;

// Character word marks: this character ends the message (end flag 1 / 8).
inline constexpr uint32_t kCharEndOfMessage = 0x100;
inline constexpr uint32_t kCharEndSecondKind = 0x1000;
// With an end mark: the line feed is the message's own last byte, none was
// appended (a definite block may end the message with a data line feed).
inline constexpr uint32_t kCharOwnLineFeed = 0x2000;

class cQXCommInputBuffer {
public:
    static constexpr uint32_t kSize = 0x40000;
    static constexpr uint32_t kWriteThreshold = 0x30000; // least room worth offering
    static constexpr uint32_t kEndOfMessage = 1;
    static constexpr uint32_t kEndSecondKind = 8;

    void Init(cQXCommInputRefill* refill);
    void Reset();
    // 0 when an end flag is set or unread bytes exist, else 1.
    int IsEmpty() const;
    // Where the next bytes go and how many fit (0 when less than the threshold).
    void WriteArea(uint8_t** address, uint32_t* room);
    void Advance(uint32_t count);
    // ORs the end flags; flag 1 or 8 appends the line feed that ends the
    // message unless its last byte is one, which is then marked as its own.
    void MarkEnd(uint32_t flags);
    // The next character word; refills through the I/O control when dry.
    int GetChar(uint32_t* word);

private:
    static constexpr uint32_t kEndOwnLineFeed = 0x10;

    int Refill();

    cQXCommInputRefill* refill_ = nullptr;
    uint32_t endFlags_ = 0;
    uint32_t writePosition_ = 0;
    uint32_t readPosition_ = 0;
    uint32_t count_ = 0;
    std::array<uint8_t, kSize> data_{};
};
