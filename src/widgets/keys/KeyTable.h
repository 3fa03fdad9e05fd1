#pragma once
// The menu manager's key tables as the hard-key objects fill them: one entry
// per key code, the argument handed to the key object (its low byte is
// passed on) and the object.

#include <array>
#include <cstddef>
#include <cstdint>

class TEventKey;

struct KeyTableEntry {
    uint32_t argument;
    TEventKey* key;
};

inline constexpr size_t kKeyTableEntries = 62;
// HandleKey accepts codes 0 to 60.
inline constexpr uint16_t kHardKeyCount = 61;
using KeyTable = std::array<const KeyTableEntry*, kKeyTableEntries>;
