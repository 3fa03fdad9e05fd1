/*
 * Tests send set and get requests to a gram, then compare its raw data block with an image built
 * by hand. Both sides address the block by byte offset in little-endian order, so a misplaced
 * structure field shows up as a difference. Offsets are not bounds-checked.
 */
#pragma once
// Block and dispatch helpers for the File, Menu and Acquisition area tests:
// raw block words read by offset, and expected block images built from
// offsets, independent of the block structures.

#include "support/params/areas/AreaRequestSupport.h"

#include "params/AbstractFunctionGram.h"
#include "params/Gram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lumidoc::test {

inline int32_t DispatchSet(CGram& gram, int32_t area, uint32_t function, uint32_t value,
                           uint32_t index = 0)
{
    // The value is stored as 32 bits whatever the function's width, and the result code goes back
    // unchecked for the caller to judge.
    GramFunctionRequest request = SetRequest32(area, function, value, index);
    return gram.Dispatch(&request);
}

// A get that succeeds and writes only its 2 (or 4) bytes of the value field.
inline uint16_t DispatchGet16(CGram& gram, int32_t area, uint32_t function, uint32_t index = 0)
{
    GramFunctionRequest request = GetRequest(area, function, index);
    // A failed expectation does not stop the helper, so a get that wrote nothing still returns the
    // 0xA5A5 fill.
    EXPECT_EQ(gram.Dispatch(&request), 0) << "function " << function;
    EXPECT_TRUE(RestUntouched(request, 2)) << "function " << function;
    return request.GetValue16();
}

inline uint32_t DispatchGet32(CGram& gram, int32_t area, uint32_t function, uint32_t index = 0)
{
    GramFunctionRequest request = GetRequest(area, function, index);
    EXPECT_EQ(gram.Dispatch(&request), 0) << "function " << function;
    EXPECT_TRUE(RestUntouched(request, 4)) << "function " << function;
    return request.GetValue32();
}

inline uint16_t BlockWord(CAbstractFunctionGram& gram, size_t offset)
{
    const auto* bytes = static_cast<const uint8_t*>(gram.GetDataBlock());
    // Low byte first: bytes 34 12 read as 0x1234.
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline uint32_t BlockDword(CAbstractFunctionGram& gram, size_t offset)
{
    // The high word is widened before the shift, since a promoted int could overflow.
    return BlockWord(gram, offset) | static_cast<uint32_t>(BlockWord(gram, offset + 2)) << 16;
}

inline std::vector<uint8_t> BlockBytes(CAbstractFunctionGram& gram)
{
    const auto* bytes = static_cast<const uint8_t*>(gram.GetDataBlock());
    // This is a copy, so later dispatches do not change it.
    return {bytes, bytes + gram.GetDataSize()};
}

class BlockImage {
public:
    // Bytes never set stay zero and are compared as zero too.
    explicit BlockImage(size_t size) : bytes_(size, 0) {}
    BlockImage& Word(size_t offset, uint16_t value)
    {
        bytes_[offset] = static_cast<uint8_t>(value);
        bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
        return *this;
    }
    BlockImage& Dword(size_t offset, uint32_t value)
    {
        Word(offset, static_cast<uint16_t>(value));
        // Returning Word's own reference keeps calls chainable.
        return Word(offset + 2, static_cast<uint16_t>(value >> 16));
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace lumidoc::test
