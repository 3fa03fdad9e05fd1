/*
 * Serves picture memory from one static area by first fit. Blocks are named by their byte offset
 * in the area, and each begins with a header unit that the accessors read and write. Allocation
 * cuts the front off the first free block that is large enough; freeing finds the block's place by
 * offset and joins it with the free blocks it touches. Both functions hold the same lock while
 * they use the list, and the helpers rely on that.
 */
#include "report/picture/ImagePool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// Blocks are whole units; the first unit of each holds its header: the
// block's size in bytes (header included) and, in a free block, the offset of
// the next free block.
constexpr uint32_t kImagePoolUnit = alignof(std::max_align_t);
// Ends the list and also stands for "no previous block"; 0 cannot serve, being the offset of the
// first block.
constexpr uint32_t kImagePoolEnd = UINT32_MAX;
// A header's size and next offset must both fit in one unit.
static_assert(2 * sizeof(uint32_t) <= kImagePoolUnit);
static_assert(kImagePoolBytes % kImagePoolUnit == 0 && kImagePoolBytes < kImagePoolEnd);

// The bytes in use include headers and rounding, so they can be compared directly with the size of
// the area.
struct ImagePoolState {
    std::mutex lock;
    alignas(std::max_align_t) std::byte area[kImagePoolBytes];
    uint32_t freeHead = kImagePoolEnd; // the lowest free block
    uint32_t bytesInUse = 0;
    bool listMade = false;
};

ImagePoolState imagePoolState;

// Headers are read and written with memcpy because the area is plain bytes, not uint32_t objects.
uint32_t ImagePoolBlockSize(uint32_t block)
{
    uint32_t size = 0;
    std::memcpy(&size, imagePoolState.area + block, sizeof size);
    return size;
}

uint32_t ImagePoolNextFree(uint32_t block)
{
    uint32_t next = 0;
    std::memcpy(&next, imagePoolState.area + block + sizeof(uint32_t), sizeof next);
    return next;
}

void SetImagePoolBlockSize(uint32_t block, uint32_t size)
{
    std::memcpy(imagePoolState.area + block, &size, sizeof size);
}

void SetImagePoolNextFree(uint32_t block, uint32_t next)
{
    std::memcpy(imagePoolState.area + block + sizeof(uint32_t), &next, sizeof next);
}

// Points the link before a free-list position (the head when there is no
// previous block) at a block.
void LinkImagePoolFree(uint32_t previous, uint32_t block)
{
    if (previous == kImagePoolEnd) {
        imagePoolState.freeHead = block;
    } else {
        SetImagePoolNextFree(previous, block);
    }
}

} // namespace

void* ImagePoolAlloc(void* /*userData*/, size_t size)
{
    if (size == 0 || size > kImagePoolBytes) {
        return nullptr;
    }
    // With a 16-byte unit, 100 bytes become 112 + 16 = 128. The size check above keeps the sum
    // within 32 bits.
    const auto need = static_cast<uint32_t>((size + kImagePoolUnit - 1) / kImagePoolUnit * kImagePoolUnit + kImagePoolUnit);
    std::lock_guard guard(imagePoolState.lock);
    // The first allocation turns the whole area into a single free block.
    if (!imagePoolState.listMade) {
        SetImagePoolBlockSize(0, kImagePoolBytes);
        SetImagePoolNextFree(0, kImagePoolEnd);
        imagePoolState.freeHead = 0;
        imagePoolState.listMade = true;
    }
    // Only a quick refusal: enough free bytes in total may still be split into blocks that are too
    // small, which the search finds out.
    if (need > kImagePoolBytes - imagePoolState.bytesInUse) {
        return nullptr;
    }
    uint32_t previous = kImagePoolEnd;
    for (uint32_t block = imagePoolState.freeHead; block != kImagePoolEnd; block = ImagePoolNextFree(block)) {
        const uint32_t blockSize = ImagePoolBlockSize(block);
        if (blockSize < need) {
            previous = block;
            continue;
        }
        // Sizes are whole units, so the rest has at least one unit and can hold its header. Taking
        // 128 from a block of 1024 at offset 0 leaves 896 at offset 128.
        if (blockSize > need) {
            // The front is handed out; the rest keeps the block's place in the list.
            const uint32_t rest = block + need;
            SetImagePoolBlockSize(rest, blockSize - need);
            SetImagePoolNextFree(rest, ImagePoolNextFree(block));
            LinkImagePoolFree(previous, rest);
        } else {
            LinkImagePoolFree(previous, ImagePoolNextFree(block));
        }
        // ImagePoolFree reads this size back to know how much is returned.
        SetImagePoolBlockSize(block, need);
        imagePoolState.bytesInUse += need;
        return imagePoolState.area + block + kImagePoolUnit;
    }
    return nullptr;
}

void ImagePoolFree(void* /*userData*/, void* pointer)
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    const auto start = reinterpret_cast<uintptr_t>(imagePoolState.area);
    // Only addresses this pool handed out.
    if (pointer == nullptr || address < start + kImagePoolUnit || address >= start + kImagePoolBytes ||
        (address - start) % kImagePoolUnit != 0) {
        return;
    }
    auto block = static_cast<uint32_t>(address - start - kImagePoolUnit);
    std::lock_guard guard(imagePoolState.lock);
    uint32_t size = ImagePoolBlockSize(block);
    uint32_t previous = kImagePoolEnd;
    uint32_t next = imagePoolState.freeHead;
    // Stops with previous below the block and next at or above it, which keeps the list in address
    // order.
    while (next != kImagePoolEnd && next < block) {
        previous = next;
        next = ImagePoolNextFree(next);
    }
    if (next == block) {
        return; // already free
    }
    // Must come before the merges, which add bytes to size that were already free.
    imagePoolState.bytesInUse -= size;
    // The following neighbour is joined first, so that a merge with the previous one takes both.
    // Freeing 128 bytes at offset 128, between free blocks of 128 at 0 and 64 at 256, gives size
    // 192 and then one block of 320 at 0.
    if (next != kImagePoolEnd && block + size == next) {
        size += ImagePoolBlockSize(next);
        next = ImagePoolNextFree(next);
    }
    if (previous != kImagePoolEnd && previous + ImagePoolBlockSize(previous) == block) {
        SetImagePoolBlockSize(previous, ImagePoolBlockSize(previous) + size);
        // The previous block is already linked, so only its size and next offset change.
        SetImagePoolNextFree(previous, next);
        return;
    }
    SetImagePoolBlockSize(block, size);
    SetImagePoolNextFree(block, next);
    LinkImagePoolFree(previous, block);
}
