#pragma once
// Little-endian reading and writing over a span of bytes, the one way every
// file parser and serialiser of the trace files touches raw bytes. Each access
// checks the bytes left first: an access that does not fit moves nothing,
// yields zeros (an empty text) and leaves the cursor failed for good, so a
// parser reads its fields straight through and asks Failed() once. Counts
// taken from a file are checked with HasRoomFor before any loop over them.

#include <cstddef>
#include <cstdint>
#include <span>

class CByteReader {
public:
    explicit CByteReader(std::span<const uint8_t> bytes, size_t position = 0);

    uint8_t U8();
    // count bytes into destination; nothing is written when they do not fit.
    void Bytes(uint8_t* destination, size_t count);
    uint16_t U16();
    // count u16 values into destination in one step; nothing is written when
    // they do not fit (the cursor fails).
    void U16Array(uint16_t* destination, size_t count);
    uint32_t U32();
    int32_t I32();
    // A u16 flag: 1 when it is not 0.
    uint8_t Flag();
    // A text up to its zero byte, copied into the field cut to size - 1 and
    // terminated; the cursor moves past the zero byte. A text whose zero byte
    // is not among the bytes left fails.
    void Text(char* field, size_t size);
    template <size_t N>
    void Text(char (&field)[N])
    {
        Text(field, N);
    }
    // Exactly width bytes taken as a text (they need no zero byte), copied
    // into the field cut to size - 1 and terminated.
    void FixedText(char* field, size_t size, size_t width);
    template <size_t N>
    void FixedText(char (&field)[N], size_t width)
    {
        FixedText(field, N, width);
    }
    void SkipText();
    // Moves by delta bytes, backwards for a negative delta; a move that would
    // leave the span (its end included) fails.
    void MoveBy(int64_t delta);
    // True when count items of at least itemSize bytes each can still follow;
    // otherwise the cursor fails.
    bool HasRoomFor(size_t count, size_t itemSize);

    bool Failed() const { return failed_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    // True when the cursor has not failed and has moved exactly size bytes
    // since start (a negative size never matches).
    bool ConsumedExactly(size_t start, int32_t size) const;

private:
    // The next count bytes, or null (and the cursor failed) when they do not fit.
    const uint8_t* Take(size_t count);

    std::span<const uint8_t> bytes_;
    size_t position_;
    bool failed_ = false;
};

class CByteWriter {
public:
    // A counting writer: stores nothing, never fails, only moves its position.
    CByteWriter() = default;
    explicit CByteWriter(std::span<uint8_t> bytes);

    void U8(uint8_t value);
    void Bytes(const uint8_t* source, size_t count);
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    // A flag as a u16: 1 when set, else 0.
    void Flag(uint8_t value);
    // The text and its zero byte.
    void Text(const char* text);
    // Exactly width bytes: the text's characters, then zeros.
    void FixedText(const char* text, size_t width);

    bool Failed() const { return failed_; }
    size_t Position() const { return position_; }
    // The bytes written so far (none for a counting writer).
    std::span<const uint8_t> Written() const { return counting_ ? bytes_ : bytes_.first(position_); }

private:
    // The next count bytes to fill, or null: when they do not fit (the
    // writer fails) or when the writer only counts.
    uint8_t* Take(size_t count);

    std::span<uint8_t> bytes_;
    bool counting_ = true;
    size_t position_ = 0;
    bool failed_ = false;
};

// The number of bytes the write gives, measured on a counting writer.
template <typename Write>
int32_t MeasureWrite(Write&& write)
{
    CByteWriter counter;
    write(counter);
    return static_cast<int32_t>(counter.Position());
}
