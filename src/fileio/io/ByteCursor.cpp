/*
 * Reads and writes little-endian values by moving a position through a span of bytes. The
 * accessors of both classes get their bytes from Take, which checks the room, advances the
 * position and returns a pointer, or null when there is nothing to touch; only the reader's Text
 * looks for its end itself. In a reader the position stays within the span, so Remaining cannot
 * wrap below zero. Once failed_ is set nothing here clears it, and later accesses stop at that
 * test.
 */
#include "fileio/io/ByteCursor.h"

#include <bit>
#include <cstring>

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cstring>

CByteReader::CByteReader(std::span<const uint8_t> bytes, size_t position)
    : bytes_(bytes), position_(position <= bytes.size() ? position : bytes.size()),
      failed_(position > bytes.size())
{
}

const uint8_t* CByteReader::Take(size_t count)
{
    // Comparing count with the bytes left, rather than adding it to position_, cannot overflow.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return nullptr;
    }
    const uint8_t* data = bytes_.data() + position_;
    position_ += count;
    return data;
}

uint8_t CByteReader::U8()
{
    const uint8_t* data = Take(1);
    return data == nullptr ? 0 : data[0];
}

void CByteReader::Bytes(uint8_t* destination, size_t count)
{
    const uint8_t* data = Take(count);
    if (data != nullptr && count > 0) {
        std::memcpy(destination, data, count);
    }
}

uint16_t CByteReader::U16()
{
    const uint8_t* data = Take(2);
    return data == nullptr ? 0 : static_cast<uint16_t>(data[0] | data[1] << 8);
}

void CByteReader::U16Array(uint16_t* destination, size_t count)
{
    // Halving the room avoids doubling count: a count of 2^63 doubled in 64 bits would wrap to 0
    // and pass the check in Take.
    if (count > Remaining() / 2) {
        failed_ = true;
        return;
    }
    const uint8_t* data = Take(count * 2);
    if (data == nullptr) {
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(destination, data, count * 2);
    } else {
        for (size_t i = 0; i < count; ++i) {
            destination[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
        }
    }
}

uint32_t CByteReader::U32()
{
    const uint8_t* data = Take(4);
    if (data == nullptr) {
        return 0;
    }
    // The bytes are widened to unsigned first, because a top byte of 0x80 or more shifted by 24
    // would reach the sign bit of an int.
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

int32_t CByteReader::I32()
{
    return static_cast<int32_t>(U32());
}

uint8_t CByteReader::Flag()
{
    return U16() != 0 ? 1 : 0;
}

void CByteReader::Text(char* field, size_t size)
{
    const char* text = "";
    const uint8_t* start = bytes_.data() + position_;
    const void* zero = failed_ || Remaining() == 0 ? nullptr : std::memchr(start, 0, Remaining());
    if (zero == nullptr) {
        failed_ = true;
    } else {
        text = reinterpret_cast<const char*>(start);
        position_ += static_cast<size_t>(static_cast<const uint8_t*>(zero) - start) + 1;
    }
    lumidoc::values::CopyStringBounded(field, text, size);
}

void CByteReader::FixedText(char* field, size_t size, size_t width)
{
    // Taken before the size test, so the cursor passes the whole width even when the field has no
    // room.
    const uint8_t* data = Take(width);
    if (size == 0) {
        return;
    }
    const size_t length = data == nullptr ? 0 : strnlen(reinterpret_cast<const char*>(data), width);
    // With width 8, size 5 and a text of 7 characters, 4 are kept and the terminator goes to index
    // 4.
    const size_t kept = std::min(length, size - 1);
    if (kept > 0) {
        std::memcpy(field, data, kept);
    }
    field[kept] = '\0';
}

void CByteReader::SkipText()
{
    char none[1];
    Text(none, sizeof none);
}

void CByteReader::MoveBy(int64_t delta)
{
    const bool backwards = delta < 0;
    // Negating in unsigned arithmetic also gives the right distance for INT64_MIN, which has no
    // positive int64_t counterpart.
    const uint64_t distance = backwards ? 0 - static_cast<uint64_t>(delta) : static_cast<uint64_t>(delta);
    if (failed_ || (backwards ? distance > position_ : distance > Remaining())) {
        failed_ = true;
        return;
    }
    position_ = backwards ? position_ - distance : position_ + distance;
}

bool CByteReader::HasRoomFor(size_t count, size_t itemSize)
{
    // Dividing avoids an overflowing product: with 10 bytes left and items of 4, a count of 2 fits
    // and 3 fails.
    if (!failed_ && (itemSize == 0 || count <= Remaining() / itemSize)) {
        return true;
    }
    failed_ = true;
    return false;
}

bool CByteReader::ConsumedExactly(size_t start, int32_t size) const
{
    // MoveBy can go back before start, so the order is checked before the unsigned subtraction.
    return !failed_ && size >= 0 && position_ >= start && position_ - start == static_cast<size_t>(size);
}

CByteWriter::CByteWriter(std::span<uint8_t> bytes) : bytes_(bytes), counting_(false) {}

uint8_t* CByteWriter::Take(size_t count)
{
    // Counting needs no bound: the span is empty and only the position matters.
    if (counting_) {
        position_ += count;
        return nullptr;
    }
    if (failed_ || count > bytes_.size() - position_) {
        failed_ = true;
        return nullptr;
    }
    uint8_t* data = bytes_.data() + position_;
    position_ += count;
    return data;
}

void CByteWriter::U8(uint8_t value)
{
    if (uint8_t* data = Take(1)) {
        data[0] = value;
    }
}

void CByteWriter::Bytes(const uint8_t* source, size_t count)
{
    if (uint8_t* data = Take(count); data != nullptr && count > 0) {
        std::memcpy(data, source, count);
    }
}

void CByteWriter::U16(uint16_t value)
{
    if (uint8_t* data = Take(2)) {
        data[0] = static_cast<uint8_t>(value);
        data[1] = static_cast<uint8_t>(value >> 8);
    }
}

void CByteWriter::U32(uint32_t value)
{
    if (uint8_t* data = Take(4)) {
        for (int i = 0; i < 4; ++i) {
            data[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
}

void CByteWriter::I32(int32_t value)
{
    U32(static_cast<uint32_t>(value));
}

void CByteWriter::Flag(uint8_t value)
{
    U16(value != 0 ? 1 : 0);
}

void CByteWriter::Text(const char* text)
{
    const size_t length = std::strlen(text);
    if (uint8_t* data = Take(length + 1)) {
        std::memcpy(data, text, length + 1);
    }
}

void CByteWriter::FixedText(const char* text, size_t width)
{
    if (uint8_t* data = Take(width)) {
        // A text that fills the width gets no zero byte; "AB" in a width of 4 becomes A, B, 0, 0.
        const size_t length = strnlen(text, width);
        std::memcpy(data, text, length);
        std::memset(data + length, 0, width - length);
    }
}
