#pragma once
// The registered message-text ranges of the current language: at most five
// slots, each a first id, a count and a table of that many texts (UTF-8).
// The application registers the catalogue (ids 1 to 999) and its further
// ranges, and registers them again when the display language changes; every
// task reads them through GetMessageText (MessageCatalogue.h).

#include <array>
#include <cstdint>
#include <mutex>

namespace lumidoc::messages {

class MessageTextRegistry {
public:
    static constexpr int kSlotCount = 5;

    // Fills slot 0 to 4 with ids first .. first + count - 1, whose texts are
    // texts[id - first] (a null entry reads as the empty text). A null table
    // or a count of 0 or less empties the slot. False for another slot.
    bool SetRange(int slot, int32_t firstId, int32_t count, const char* const* texts);
    void Clear();

    // Looks the id up slot by slot. Found: copies at most size - 1 bytes of its
    // text, terminates them and returns the number copied. An empty slot before
    // any match ends the search: "?" is written (when size is 2 or more) and
    // -1 returned. No match in all five slots: -1 and nothing written.
    int32_t GetMessageText(int32_t id, char* buffer, int32_t size) const;

private:
    struct Range {
        int32_t firstId = 0;
        int32_t count = 0;
        const char* const* texts = nullptr;
    };

    mutable std::mutex mutex_;
    std::array<Range, kSlotCount> ranges_{};
};

// The process-wide registry.
MessageTextRegistry& GetMessageTextRegistry();

} // namespace lumidoc::messages
