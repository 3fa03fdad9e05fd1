#include "platform/util/DottedAddress.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace lumidoc::util {

namespace {

constexpr size_t kShortestAddress = 7;  // "0.0.0.0"
constexpr size_t kLongestAddress = kDottedAddressSize - 1;

} // namespace

int ParseDottedAddress(const char* text, std::span<uint8_t, 4> octets)
{
    if (text == nullptr) {
        return -1;
    }
    const size_t length = strnlen(text, kLongestAddress + 1);
    if (length < kShortestAddress || length > kLongestAddress) {
        return -1;
    }
    std::array<uint8_t, 4> parsed{};
    const char* cursor = text;
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (i > 0 && *cursor++ != '.') {
            return -1;
        }
        uint32_t value = 0;
        const char* const runStart = cursor;
        while (*cursor >= '0' && *cursor <= '9') {
            value = value * 10 + static_cast<uint32_t>(*cursor - '0');
            // An octet above 255 is refused, never cut to its low 8 bits.
            if (value > 255) {
                return -1;
            }
            ++cursor;
        }
        if (cursor == runStart) {
            return -1;
        }
        parsed[i] = static_cast<uint8_t>(value);
    }
    if (*cursor != '\0') {
        return -1;
    }
    std::memcpy(octets.data(), parsed.data(), parsed.size());
    return 0;
}

int FormatDottedAddress(std::span<const uint8_t, 4> octets, char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    }
    return 0;
}

} // namespace lumidoc::util
