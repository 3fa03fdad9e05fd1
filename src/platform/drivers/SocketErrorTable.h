#pragma once
// The inbound link's socket error texts, keyed by the error codes of the
// instrument's socket library. The link reports none of them; they are kept
// for whoever wants to name a socket failure.

#include <cstdint>
#include <span>

struct SocketErrorEntry {
    int32_t code;
    const char* text;
};

// The 50 entries, in code order.
std::span<const SocketErrorEntry> GetSocketErrorTable();
