#pragma once
// The registered message-text ranges of the current language: at most five
// slots, each a first id, a count and a table of that many texts (UTF-8). The
// start-up and every change of the display language clear the slots and
// register the language's ranges; every task reads them through
// GetMessageText (here, or MessageCatalogue.h for converted texts). The
// tables belong to the caller and must outlive their registration.

#include <array>
#include <cstdint>
#include <mutex>

namespace lumidoc::messages {

// How many bytes of the text a buffer of `size` bytes (terminator included)
// takes: the whole text when it is shorter than size, else the text up to the
// character that would hold the buffer's last byte (stepping back over
// continuation bytes 0x80 to 0xBF and 0xFF, never before the start), so no
// character is split. 0 for a null text or a size below 1.
int32_t FindUtf8CutPosition(const char* text, int32_t size);

class MessageTextRegistry {
public:
    static constexpr int kSlotCount = 5;

    // The first slot, in order, that is empty or already has this first id
    // takes the range (registering a first id again replaces its range).
    // 0, or -1 when all five slots hold other ranges or the range is unusable
    // (null table, count below 1, negative first id); nothing is stored then.
    int32_t Register(const char* const* texts, int32_t count, int32_t firstId);
    // Fills slot 0 to 4 directly; a null table or a count below 1 empties
    // the slot. False for another slot.
    bool SetRange(int slot, int32_t firstId, int32_t count, const char* const* texts);
    void Clear();

    // Visits the slots in order; the first that holds the id gives its text
    // (a null entry reads as the empty text), cut by FindUtf8CutPosition,
    // always terminated; returns its length. An empty slot before any match,
    // or no slot holding the id: the buffer receives "?" (as far as it fits)
    // and the result is -1. A null buffer or a size below 1: -1, nothing
    // written.
    int32_t GetMessageText(int32_t id, char* buffer, int32_t size) const;

private:
    struct Range {
        int32_t firstId = -1; // negative: the slot is empty
        int32_t count = 0;
        const char* const* texts = nullptr;
    };

    mutable std::mutex mutex_;
    std::array<Range, kSlotCount> ranges_{};
};

// The process-wide registry.
MessageTextRegistry& GetMessageTextRegistry();

} // namespace lumidoc::messages
