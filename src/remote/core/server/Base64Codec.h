#pragma once
// Base64 (RFC 4648 alphabet and padding) as the command server's login
// codes it: the encoder breaks its output with CR LF after every 72
// characters, counted across calls, and keeps its state between calls
// until a final call pads and starts a new line.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class Base64Encoder {
public:
    // Writes the code of data, zero-terminated, to out; returns its length,
    // or -1 (nothing written, state kept) when out cannot hold it.
    int Base64Encode(std::span<char> out, std::span<const uint8_t> data, bool final);

private:
    uint32_t bits_ = 0;
    uint32_t bitCount_ = 0;
    uint32_t column_ = 0;
};

// Drops CR and LF and decodes groups of four characters; a "=" ends the
// data. Characters outside the alphabet count as zero bits. Returns the
// number of bytes written (at most out's size).
size_t Base64Decode(std::span<uint8_t> out, std::string_view text);
