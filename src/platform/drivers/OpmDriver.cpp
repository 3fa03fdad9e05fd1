/*
 * Gives callers access to the subsystem's word banks through control codes that are characters.
 * OpmDriverIoctl admits '0' to 'H' and puts trace points around Execute, which moves words with
 * TransferBank, saves them, or merely answers a code that has no effect. RegisterOpmDriver loads
 * the words and then sets loaded, which OpmOpen and code 'G' read.
 */
#include "platform/drivers/OpmDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/EepromInformationBlock.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/UserLog.h"

#include <algorithm>
#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kTraceCategory = 46;
constexpr int32_t kBankWords = 512;
constexpr int32_t kChunkWords = 123;
constexpr int32_t kBank6000 = 0x6000;
constexpr int32_t kBank7000 = 0x7000;
constexpr int32_t kWord8000 = 0x8000;

// 1 once "SUBSYSTEM.INI" was loaded; until then opens without a mode fail.
std::atomic<int32_t> loaded{0};

int32_t OpmOpen(const char* mode)
{
    const bool emptyMode = mode == nullptr || mode[0] == '\0';
    // An open with a mode succeeds even before the load.
    return emptyMode && loaded.load() == 0 ? -1 : 0;
}

bool ValidRequest(int32_t base, int32_t start, int32_t count)
{
    // This base has a single word, so only start 0 with count 1 passes.
    if (base == kWord8000) {
        return start == 0 && count == 1;
    }
    // Start 500 with count 12 ends at 512 and passes; count 13 does not. Both values are bounded
    // before they are added, so the sum cannot overflow.
    return start >= 0 && start < kBankWords && count >= 1 && count <= kBankWords &&
           start + count <= kBankWords;
}

// Moves count words between the caller's array and the bank; the count moved, or -1.
int32_t TransferBank(int32_t base, bool write, void* block)
{
    // The block holds the start in word 0, the count in word 1 and the array's address at 2. All
    // are checked before the first word moves, so a refused request changes nothing.
    int32_t start = drv::BlockWord(block, 0);
    const int32_t count = drv::BlockWord(block, 1);
    auto* values = static_cast<uint16_t*>(drv::BlockAddress(block, 2));
    if (values == nullptr || !ValidRequest(base, start, count)) {
        return -1;
    }
    // Works in pieces of at most 123 words: 300 words go as 123, 123 and 54. Start, values and
    // left advance together, while count stays whole for the answer.
    for (int32_t left = count; left > 0;) {
        const int32_t chunk = std::min(left, kChunkWords);
        for (int32_t i = 0; i < chunk; ++i) {
            if (write) {
                WriteSubsystemWord(values[i], base + start + i);
            } else {
                values[i] = static_cast<uint16_t>(ReadSubsystemWord(base + start + i));
            }
        }
        start += chunk;
        values += chunk;
        left -= chunk;
    }
    return count;
}

int32_t StoreLoadedFlag(void* block)
{
    auto* target = static_cast<int32_t*>(drv::BlockAddress(block, 0));
    if (target == nullptr) {
        return -1;
    }
    *target = loaded.load();
    return 0;
}

int32_t Execute(int32_t command, void* block)
{
    switch (command) {
    case '5':
        // The argument is only checked against its range, 0 to 21 here and 1 to 22 for '6';
        // nothing else happens.
        return drv::BlockWord(block, 0) >= 0 && drv::BlockWord(block, 0) <= 21 ? 0 : -1;
    case '6':
        return drv::BlockWord(block, 0) >= 1 && drv::BlockWord(block, 0) <= 22 ? 0 : -1;
    case '<':
        // The banks' words persist only through this save: report its failure.
        return SaveSubsystemBlock() ? 0 : -1;
    case '=':
        return TransferBank(kBank6000, true, block);
    case '>':
        return TransferBank(kBank6000, false, block);
    case 'B':
        return TransferBank(kBank7000, true, block);
    case 'C':
        return TransferBank(kBank7000, false, block);
    case 'D':
        return TransferBank(kWord8000, true, block);
    case 'E':
        return TransferBank(kWord8000, false, block);
    case 'G':
        return StoreLoadedFlag(block);
    default:
        // '0' to '4', '7' to ';', '?', '@', 'A', 'F' and 'H' have no effect on the PC.
        return 0;
    }
}

} // namespace

int32_t OpmDriverIoctl(int32_t command, void* block)
{
    // Refused codes return before the first trace point and so leave no trace.
    if (command < '0' || command > 'H') {
        return -1;
    }
    GetUserLog()->TracePoint(kTraceCategory, command);
    const int32_t result = Execute(command, block);
    GetUserLog()->TracePoint(kTraceCategory, 0);
    return result;
}

void OpmDrvHook() {}

int32_t RegisterOpmDriver()
{
    const int32_t result = OsRegisterDevice("OPM_DRV", OpmOpen, drv::ReadNothing,
                                            drv::WriteNothing, OpmDriverIoctl, drv::CloseNothing);
    LoadSubsystemIni();
    // Set after the load, so the first open without a mode cannot succeed while the words are
    // still being loaded.
    loaded.store(1);
    return result;
}
