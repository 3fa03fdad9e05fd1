#include "platform/values/DoubleByteText.h"

namespace lumidoc::values {
namespace {

constexpr uint8_t kFirstLeadByte = 0x80;

template <typename IsLead>
void TruncateText(char* buffer, size_t size, IsLead isLead)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    const size_t limit = size - 1;
    size_t position = 0;
    while (position < limit) {
        const auto byte = static_cast<uint8_t>(buffer[position]);
        if (byte == 0) {
            return;
        }
        position += isLead(byte) ? 2 : 1;
    }
    if (position > limit) {
        buffer[limit - 1] = '\0';
    }
    buffer[limit] = '\0';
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
    TruncateText(buffer, size, [codePage](uint8_t byte) { return IsLeadByteForCodePage(byte, codePage); });
}

void TruncateTextForLanguage(char* buffer, size_t size, int32_t language)
{
    TruncateText(buffer, size, [language](uint8_t byte) { return IsLeadByteForLanguage(byte, language); });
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
