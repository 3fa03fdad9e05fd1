/*
 * Presents the EEPROM word image as a device whose transfers are exactly two bytes. Byte positions
 * become word indexes, and the words themselves live in the EEPROM information block. Erase and
 * the checksum functions go through the driver's own read and write entries, so they see the same
 * byte order and range rules as a caller. Changes stay in memory until the checksum store saves
 * the image.
 */
#include "platform/drivers/EepromDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/EepromInformationBlock.h"
#include "platform/kernel/Kernel.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kErase = 16;
constexpr int32_t kStoreChecksum = 17;
constexpr int32_t kVerifyChecksum = 18;
constexpr int32_t kErasedWords = 256;
constexpr uint16_t kErasedValue = 0xFFFF;

// The word a byte position addresses; a negative position addresses none.
int32_t WordIndex(int32_t position)
{
    // Positions 6 and 7 both give word 3. The sign test is needed because -1 / 2 is 0 in C++ and
    // would address word 0.
    return position >= 0 ? position / 2 : -1;
}

uint16_t ReadImageWord(int32_t index)
{
    uint8_t bytes[2] = {};
    EepromDriverRead(index * 2, bytes, 2);
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

int32_t WriteImageWord(int32_t index, uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return EepromDriverWrite(index * 2, bytes, 2);
}

int32_t Erase()
{
    int32_t result = 0;
    // Fills words 0 to 255 only, leaving the rest of the image and the checksum word as they were.
    // The answer is that of the last write, so 2 when word 255 was stored.
    for (int32_t index = 0; index < kErasedWords; ++index) {
        result = WriteImageWord(index, kErasedValue);
    }
    return result;
}

// Writes the checksum, checks it and commits the image to its file.
int32_t StoreChecksum()
{
    const uint16_t sum = EepromChecksum();
    // Word 999 lies outside the summed range, so storing the sum does not change it. Reading it
    // back must give the same value before the file is saved.
    WriteImageWord(kEepromChecksumWord, sum);
    if (ReadImageWord(kEepromChecksumWord) != sum) {
        return -1;
    }
    return SaveEepromBlock() ? 0 : -1;
}

} // namespace

uint16_t EepromChecksum()
{
    uint16_t sum = 0;
    for (int32_t index = 0; index < kEepromChecksumWord; ++index) {
        // The cast drops the carry at each step. With no word ever written, 999 words of 65535 add
        // up to 64537, which differs from the 65535 in word 999, so the verify answers -1.
        sum = static_cast<uint16_t>(sum + ReadImageWord(index));
    }
    return sum;
}

int32_t EepromDriverRead(int32_t position, void* buffer, int32_t length)
{
    if (buffer == nullptr || length != 2) {
        return -1;
    }
    // A position outside the image reads as 0 and still answers 2; only a null buffer or a wrong
    // length is refused.
    const int32_t value = ReadEepromWord(WordIndex(position));
    auto* bytes = static_cast<uint8_t*>(buffer);
    bytes[0] = static_cast<uint8_t>(value >> 8);
    bytes[1] = static_cast<uint8_t>(value);
    return 2;
}

int32_t EepromDriverWrite(int32_t position, const void* data, int32_t length)
{
    if (data == nullptr || length != 2) {
        return -1;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A word outside the image is not stored: report it rather than success.
    return WriteEepromWord(bytes[0] << 8 | bytes[1], WordIndex(position)) == 0 ? 2 : -1;
}

int32_t EepromDriverIoctl(int32_t code, void* /*block*/)
{
    switch (code) {
    case kErase:
        return Erase();
    case kStoreChecksum:
        return StoreChecksum();
    case kVerifyChecksum:
        return EepromChecksum() == ReadImageWord(kEepromChecksumWord) ? 0 : -1;
    default:
        return 0;
    }
}

int32_t RegisterEepromDriver()
{
    const int32_t result = OsRegisterDevice("EEPROM", drv::OpenNothing, EepromDriverRead,
                                            EepromDriverWrite, EepromDriverIoctl, drv::CloseNothing);
    // The result of loading is not reported; the caller gets only the registration's.
    LoadEepromIni();
    return result;
}
