/*
 * Emulates a two-bank ROM whose bytes are zero from the start and are only ever cleared again.
 * Ioctls 16 to 19 select a bank, which stays current for later reads by every caller. Sums are
 * formed through the same routine that serves device reads.
 */
#include "platform/drivers/SpiRomDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kBankBytes = 1024;
constexpr int32_t kSumWords = 511;             // words 0 to 510; word 511 holds the sum
constexpr int32_t kPositionLimit = 2 * 1048576; // bytes of 1 048 576 16-bit words
constexpr int32_t kRangeAlignBytes = 128 * 2;

std::mutex bankMutex;
std::array<std::array<uint8_t, kBankBytes>, 2> banks{};
std::atomic<int32_t> currentBank{0};

// Positions may run far beyond one bank; a read wraps them, so position 1026 gives bytes 2 and 3.
bool ValidTransfer(int32_t position, const void* buffer, int32_t length)
{
    return buffer != nullptr && length == 2 && position >= 0 && position < kPositionLimit;
}

// A read gives the current bank's word at the position within the bank.
int32_t SpiRomRead(int32_t position, void* buffer, int32_t length)
{
    if (!ValidTransfer(position, buffer, length)) {
        return -1;
    }
    std::lock_guard lock(bankMutex);
    std::memcpy(buffer, &banks[currentBank.load()][position % kBankBytes], 2);
    return 2;
}

int32_t SpiRomWrite(int32_t position, const void* data, int32_t length)
{
    return ValidTransfer(position, data, length) ? 2 : -1;
}

bool SelectBank(int32_t bank)
{
    if (bank != 0 && bank != 1) {
        return false;
    }
    currentBank.store(bank);
    return true;
}

uint16_t ReadWord(int32_t index)
{
    uint8_t bytes[2] = {};
    SpiRomRead(index * 2, bytes, 2);
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Adds modulo 65536. Each word is read under its own lock, so a caller must not hold bankMutex,
// which is not recursive.
uint16_t Sum()
{
    uint16_t sum = 0;
    for (int32_t i = 0; i < kSumWords; ++i) {
        sum = static_cast<uint16_t>(sum + ReadWord(i));
    }
    return sum;
}

// SpiRomWrite keeps nothing, so the comparison succeeds only if word 511 already equals the sum,
// as in a zeroed bank, where both are 0.
int32_t StoreSum()
{
    const uint16_t sum = Sum();
    const uint8_t bytes[2] = {static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum)};
    SpiRomWrite(kSumWords * 2, bytes, 2);
    return ReadWord(kSumWords) == sum ? 0 : -1;
}

// Words: bank, start and length in bytes, a non-zero flag.
int32_t CheckRange(void* block, bool aligned)
{
    // 64-bit values keep start + length from overflowing. A start of 2096896 with length 256 ends
    // exactly at the limit of 2097152 and passes, aligned too, since it is 8191 * 256; one byte
    // more fails.
    const int64_t start = drv::BlockWord(block, 1);
    const int64_t length = drv::BlockWord(block, 2);
    const bool valid = start >= 0 && length >= 0 && start + length <= kPositionLimit &&
                       drv::BlockWord(block, 3) != 0 && (!aligned || start % kRangeAlignBytes == 0);
    // The bank is switched only after the range has passed, so a refused range leaves the current
    // bank as it was.
    return valid && SelectBank(drv::BlockWord(block, 0)) ? 0 : -1;
}

} // namespace

int32_t SpiRomDriverIoctl(int32_t code, void* block)
{
    if (code >= 16 && code <= 19 && !SelectBank(drv::BlockWord(block, 0))) {
        return -1;
    }
    switch (code) {
    case 16:
        return 0;
    case 17:
        return StoreSum();
    case 18:
        return Sum() == ReadWord(kSumWords) ? 0 : -1;
    case 19: {
        std::lock_guard lock(bankMutex);
        banks[currentBank.load()].fill(0);
        return 0;
    }
    case 20:
        return CheckRange(block, true);
    case 21:
        return CheckRange(block, false);
    default:
        return 0;
    }
}

int32_t RegisterSpiRomDriver()
{
    return OsRegisterDevice("SPIROM", drv::OpenNothing, SpiRomRead, SpiRomWrite,
                            SpiRomDriverIoctl, drv::CloseNothing);
}
