#include "platform/values/DoubleByteText.h"

#include "platform/messages/TextBytes.h"

#include <algorithm>

namespace lumidoc::values {
namespace {

using messages::LeadByteRule;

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

void TruncateTextByRule(char* buffer, size_t size, LeadByteRule rule)
{
    TruncateText(buffer, size, [rule](uint8_t byte) -> size_t { return messages::IsLeadByte(byte, rule) ? 2 : 1; });
}

} // namespace

bool IsLeadByteForCodePage(uint8_t byte, int32_t codePage)
{
    return messages::IsLeadByte(byte, messages::LeadByteRuleOfCodePage(codePage));
}

bool IsLeadByteForLanguage(uint8_t byte, int32_t language)
{
    return messages::IsLeadByte(byte, messages::LeadByteRuleOfLanguage(language));
}

void TruncateTextForCodePage(char* buffer, size_t size, int32_t codePage)
{
    if (codePage == kUtf8CodePage) {
        TruncateText(buffer, size,
                     [](uint8_t byte) { return std::max<size_t>(messages::Utf8SequenceLength(byte), 1); });
        return;
    }
    TruncateTextByRule(buffer, size, messages::LeadByteRuleOfCodePage(codePage));
}

void TruncateTextForLanguage(char* buffer, size_t size, int32_t language)
{
    TruncateTextByRule(buffer, size, messages::LeadByteRuleOfLanguage(language));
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
