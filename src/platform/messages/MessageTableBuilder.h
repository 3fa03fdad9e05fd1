#pragma once
// Builds a message table at compile time from a list of (id, text) entries:
// entry id - first id of the table holds the text of id, every other entry
// the filler text. Entries outside the table are left out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lumidoc::messages {

struct MessageTableEntry {
    int32_t id;
    const char* text;
};

template <int32_t FirstId, int32_t Count>
constexpr std::array<const char*, Count> BuildMessageTable(std::span<const MessageTableEntry> entries,
                                                            const char* filler)
{
    std::array<const char*, Count> table{};
    table.fill(filler);
    for (const MessageTableEntry& entry : entries) {
        if (entry.id >= FirstId && entry.id < FirstId + Count) {
            table[static_cast<size_t>(entry.id - FirstId)] = entry.text;
        }
    }
    return table;
}

} // namespace lumidoc::messages
