#include "platform/values/DoubleByteText.h"

namespace lumidoc::values {
namespace {

constexpr uint8_t kFirstLeadByte = 0x80;

// Walks the text a character at a time (characterLength gives a character's
// bytes from its first byte) and ends it before a character that straddles
// the last byte of the room.
template <typename CharacterLength>
void TruncateText(char* buffer, size_t size, CharacterLength characterLength)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    const size_t limit = size - 1;
    size_t position = 0;
    size_t start = 0;
    while (position < limit) {
        const auto byte = static_cast<uint8_t>(buffer[position]);
        if (byte == 0) {
            return;
        }
        start = position;
        position += characterLength(byte);
    }
    if (position > limit) {
        buffer[start] = '\0';
    }
    buffer[limit] = '\0';
}

size_t Utf8CharacterLength(uint8_t byte)
{
    if (byte >= 0xF0 && byte <= 0xF7) {
        return 4;
    }
    if (byte >= 0xE0) {
        return byte <= 0xEF ? 3 : 1;
    }
    return byte >= 0xC0 ? 2 : 1;
}

} // namespace

bool IsLeadByteForCodePage(uint8_t byte, int32_t codePage)
{
    return byte >= kFirstLeadByte && (codePage == 932 || codePage == 936 || codePage == 949);
}

bool IsLeadByteForLanguage(uint8_t byte, int32_t language)
{
    return byte >= kFirstLeadByte && (language == 0 || language == 7 || language == 8);
}

void TruncateTextForCodePage(char* buffer, size_t size, int32_t codePage)
{
    TruncateText(buffer, size, [codePage](uint8_t byte) -> size_t {
        if (codePage == kUtf8CodePage) {
            return Utf8CharacterLength(byte);
        }
        return IsLeadByteForCodePage(byte, codePage) ? 2 : 1;
    });
}

void TruncateTextForLanguage(char* buffer, size_t size, int32_t language)
{
    TruncateText(buffer, size,
                 [language](uint8_t byte) -> size_t { return IsLeadByteForLanguage(byte, language) ? 2 : 1; });
}

const char* FindLastPathSeparator(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            last = p;
        }
    }
    return last;
}

} // namespace lumidoc::values
