/*
 * Builds the fixed header of a backup and decides whether a header read from a file belongs to
 * this program. The expected texts are kept apart from the image because Parse overwrites the
 * image with the file's bytes. Both texts have to be set before a header is parsed or serialized.
 */
#include "app/state/BackupHeader.h"

#include "platform/kernel/Kernel.h"

#include <cstring>

namespace {

constexpr char kBackupMagic[8] = {'B', 'A', 'C', 'K', 'U', 'P', '\0', '\0'};

void SetBackupHeaderText(char (&field)[kBackupHeaderTextSize], const char* text)
{
    // Clearing first leaves nothing of a longer earlier text. A text of 28 or more characters
    // fills the field without a terminator, which is why field lengths are taken with strnlen.
    std::memset(field, 0, sizeof field);
    if (text != nullptr) {
        std::memcpy(field, text, strnlen(text, sizeof field));
    }
}

// True when the field begins with the expected text (over the expected text's length).
bool BackupHeaderTextMatches(const char (&field)[kBackupHeaderTextSize], const char (&expected)[kBackupHeaderTextSize])
{
    return std::memcmp(field, expected, strnlen(expected, sizeof expected)) == 0;
}

} // namespace

CBackupHeader::CBackupHeader()
{
    OsWriteBEU32(kBackupHeaderSize, image_.headerLength);
    std::memcpy(image_.magic, kBackupMagic, sizeof kBackupMagic);
}

void CBackupHeader::SetText1(const char* text)
{
    SetBackupHeaderText(expectedText1_, text);
    SetBackupHeaderText(image_.text1, text);
}

void CBackupHeader::SetText2(const char* text)
{
    SetBackupHeaderText(expectedText2_, text);
    SetBackupHeaderText(image_.text2, text);
}

bool CBackupHeader::Parse(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length < kBackupHeaderSize) {
        return false;
    }
    // The image is replaced before it is checked, so after a refusal the text fields still show
    // what the file held.
    std::memcpy(&image_, bytes, kBackupHeaderSize);
    uint32_t headerLength = 0;
    OsReadBE32(image_.headerLength, &headerLength);
    return headerLength == kBackupHeaderSize && strncmp(image_.magic, kBackupMagic, sizeof image_.magic) == 0 &&
           BackupHeaderTextMatches(image_.text1, expectedText1_) && BackupHeaderTextMatches(image_.text2, expectedText2_);
}

void CBackupHeader::Serialize(uint8_t* buffer, size_t capacity, uint32_t& length)
{
    length = 0;
    // Every field is set again, as an earlier Parse may have left another file's values in the
    // image.
    OsWriteBEU32(kBackupHeaderSize, image_.headerLength);
    std::memcpy(image_.magic, kBackupMagic, sizeof kBackupMagic);
    std::memcpy(image_.text1, expectedText1_, sizeof image_.text1);
    std::memcpy(image_.text2, expectedText2_, sizeof image_.text2);
    if (buffer == nullptr || capacity < kBackupHeaderSize) {
        return;
    }
    std::memcpy(buffer, &image_, kBackupHeaderSize);
    length = kBackupHeaderSize;
}
