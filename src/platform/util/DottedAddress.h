#pragma once
// IPv4 addresses in their dotted-decimal text form ("192.168.1.20").

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumidoc::util {

// The longest dotted address, "255.255.255.255", with its terminator.
inline constexpr size_t kDottedAddressSize = 16;

// Reads a text of 7 to 15 characters made of exactly four runs of decimal
// digits, each 0 to 255, joined by single dots. Returns 0 and writes the four
// octets, or -1 and leaves them untouched (null text, wrong length, a missing
// or empty run, any other character, an octet above 255).
int ParseDottedAddress(const char* text, std::span<uint8_t, 4> octets);

// Writes the octets as "%d.%d.%d.%d" into the buffer of size bytes (at most
// size - 1 characters and a terminator; kDottedAddressSize always fits).
// Returns 0.
int FormatDottedAddress(std::span<const uint8_t, 4> octets, char* buffer, size_t size);

// The system manager's names of the same two operations (network settings).
inline int ParseDottedQuad(const char* text, std::span<uint8_t, 4> octets)
{
    return ParseDottedAddress(text, octets);
}
inline int FormatDottedQuad(std::span<const uint8_t, 4> octets, char* buffer, size_t size)
{
    return FormatDottedAddress(octets, buffer, size);
}

} // namespace lumidoc::util
