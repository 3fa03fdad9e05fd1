/*
 * Keeps a 1 MiB flash image in process memory and serves it as a device. Device reads and writes
 * are relative to a base offset that ioctl 17 sets, while erase and program runs count from the
 * image's start and ignore that base. Programming goes block by block through the erase routine
 * before it copies. Failures of both leave their code in a shared status word, which ioctl 16
 * reads and ioctl 18 clears.
 */
#include "platform/drivers/FlashRomDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

uint8_t image[kFlashImageBytes];
std::once_flag imageErased;
std::atomic<int32_t> baseOffset{0};
std::atomic<int32_t> status{0};

// The sum is formed in 64 bits, so an offset near INT32_MAX cannot wrap back into the range. A
// length of 0 passes even at offset 1048576, one past the last byte.
bool InImage(int64_t offset, int64_t length)
{
    return offset >= 0 && length >= 0 && offset + length <= kFlashImageBytes;
}

int32_t FlashOpen(const char* /*mode*/)
{
    // Only the first open fills the image with 0xFF, the erased state; later opens keep what has
    // been written since.
    std::call_once(imageErased, [] { std::memset(image, 0xFF, sizeof image); });
    return 0;
}

int32_t FlashRead(int32_t position, void* buffer, int32_t length)
{
    // A negative position is accepted as long as the sum stays in the image: base 131072 and
    // position -72 read from 131000.
    const int64_t offset = int64_t{baseOffset.load()} + position;
    if (buffer == nullptr || !InImage(offset, length)) {
        return -1;
    }
    std::memcpy(buffer, image + offset, static_cast<size_t>(length));
    return length;
}

// Writes whole 16-bit words: an odd last byte is left out.
int32_t FlashWrite(int32_t position, const void* data, int32_t length)
{
    const int64_t offset = int64_t{baseOffset.load()} + position;
    if (data == nullptr || !InImage(offset, length)) {
        return -1;
    }
    std::memcpy(image + offset, data, static_cast<size_t>(length / 2 * 2));
    return length;
}

int32_t Fail(int32_t code)
{
    status.store(code);
    return code;
}

} // namespace

int32_t FlashRomEraseRegion(int32_t start, int32_t length, FlashProgressRoutine progress)
{
    status.store(0);
    if (length == 0 || !InImage(start, length)) {
        return Fail(kFlashEraseFailed);
    }
    // Rounding down decides whether one more block is touched: from start 0, a length of 131073
    // ends at 131072 and erases one block, a length of 131074 erases two.
    const int64_t end = (int64_t{start} + length) & ~int64_t{1};
    int32_t done = 0;
    for (int64_t block = start; block < end; block += kFlashBlockBytes) {
        uint8_t* first = image + block;
        // Blocks are counted from start, not from multiples of 128 KiB, so the last one can reach
        // past the image and is cut at its end.
        uint8_t* last = image + std::min<int64_t>(block + kFlashBlockBytes, kFlashImageBytes);
        if (std::any_of(first, last, [](uint8_t byte) { return byte != 0xFF; })) {
            std::fill(first, last, uint8_t{0xFF});
        }
        done += kFlashBlockBytes;
        if (progress != nullptr) {
            progress(done, length);
        }
    }
    return 0;
}

int32_t FlashRomProgramRegion(const void* source, int32_t destination, int32_t length,
                              FlashProgressRoutine progress)
{
    if (!InImage(destination, length)) {
        return Fail(kFlashEraseFailed);
    }
    if (source == nullptr && length > 0) {
        return Fail(kFlashCopyFailed);
    }
    const auto* from = static_cast<const uint8_t*>(source);
    // Rounds up: a length of 300000 gives 3 blocks, two of 131072 bytes and a last one of 37856.
    const int32_t blocks = (length + kFlashBlockBytes - 1) / kFlashBlockBytes;
    int32_t done = 0;
    for (int32_t i = 0; i < blocks; ++i) {
        const int32_t remainder = length % kFlashBlockBytes;
        const int32_t size = (i == blocks - 1 && remainder != 0) ? remainder : kFlashBlockBytes;
        const int32_t offset = destination + i * kFlashBlockBytes;
        // The erase clears up to 128 KiB from this offset even when the last piece is shorter. It
        // gets no progress routine because this loop reports progress itself, against the whole
        // length.
        if (FlashRomEraseRegion(offset, size, nullptr) != 0) {
            return Fail(kFlashEraseFailed);
        }
        const size_t bytes = static_cast<size_t>(size / 2 * 2);
        std::memcpy(image + offset, from + size_t{kFlashBlockBytes} * i, bytes);
        if (std::memcmp(image + offset, from + size_t{kFlashBlockBytes} * i, bytes) != 0) {
            return Fail(kFlashCompareFailed);
        }
        done += size;
        if (progress != nullptr) {
            progress(done, length);
        }
    }
    return 0;
}

int32_t FlashRomDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
        drv::SetBlockWord(block, 0, status.load());
        return 0;
    case 17: {
        // The argument itself is the base offset, not a block.
        const auto offset = reinterpret_cast<uintptr_t>(block);
        // The unsigned comparison also turns away negative values, which appear here as very large
        // ones.
        if (offset > static_cast<uintptr_t>(kFlashImageBytes)) {
            return -1;
        }
        baseOffset.store(static_cast<int32_t>(offset));
        return 0;
    }
    case 18:
        status.store(0);
        return 0;
    case 19:
        return FlashRomEraseRegion(drv::BlockWord(block, 0), drv::BlockWord(block, 1),
                                   drv::BlockRoutine<FlashProgressRoutine>(block, 2));
    case 21:
        return FlashRomProgramRegion(drv::BlockAddress(block, 0), drv::BlockWord(block, 2),
                                     drv::BlockWord(block, 3),
                                     drv::BlockRoutine<FlashProgressRoutine>(block, 4));
    default: // 22 reads two words and ignores them; unknown codes answer 0
        return 0;
    }
}

int32_t RegisterFlashRomDriver()
{
    return OsRegisterDevice("FLASHROM", FlashOpen, FlashRead, FlashWrite, FlashRomDriverIoctl,
                            drv::CloseNothing);
}
