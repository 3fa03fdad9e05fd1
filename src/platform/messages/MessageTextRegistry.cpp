/*
 * Holds up to five text ranges behind one mutex and answers an id with a terminated copy cut at a
 * character boundary. The order of the slots matters twice: the first range that holds an id
 * answers it, and a lookup ends at the first empty slot. The copy is made while the lock is held,
 * so Clear or a new registration cannot return, and the caller then release a table, in the middle
 * of a read.
 */
#include "platform/messages/MessageTextRegistry.h"

#include "platform/messages/TextBytes.h"

#include <cstring>

namespace lumidoc::messages {
namespace {

constexpr const char* kUnknownMessageText = "?";

// 0xFF starts no character either: the cut steps back over it too.
bool IsUtf8TrailingByte(unsigned char byte)
{
    return IsUtf8ContinuationByte(byte) || byte == 0xFF;
}

// Copies the first `length` bytes of text and the terminator.
int32_t CopyMessageText(const char* text, int32_t length, char* buffer)
{
    // The buffer must have room for length + 1 bytes. FindUtf8CutPosition ensures this by
    // returning at most size - 1.
    std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

} // namespace

int32_t FindUtf8CutPosition(const char* text, int32_t size)
{
    if (text == nullptr || size < 1) {
        return 0;
    }
    const size_t length = strnlen(text, static_cast<size_t>(size));
    if (length < static_cast<size_t>(size)) {
        return static_cast<int32_t>(length);
    }
    // The text fills the whole buffer, so the byte at size - 1 must give way to the terminator,
    // and its character goes with it. With the bytes 61 C3 A9 and size 3, cut starts at 2 (A9, a
    // continuation byte), steps back to 1 (C3) and leaves just 61.
    int32_t cut = size - 1;
    while (cut > 0 && IsUtf8TrailingByte(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return cut;
}

int32_t MessageTextRegistry::Register(const char* const* texts, int32_t count, int32_t firstId)
{
    if (texts == nullptr || count < 1 || firstId < 0) {
        return -1;
    }
    std::lock_guard lock(mutex_);
    for (Range& range : ranges_) {
        // After Clear, registrations fill the slots from the front without a gap, which the early
        // stop in GetMessageText depends on.
        if (range.firstId < 0 || range.firstId == firstId) {
            range = Range{firstId, count, texts};
            return 0;
        }
    }
    return -1;
}

bool MessageTextRegistry::SetRange(int slot, int32_t firstId, int32_t count, const char* const* texts)
{
    if (slot < 0 || slot >= kSlotCount) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // A negative first id empties the slot too, since that value is the mark of an empty slot.
    if (texts == nullptr || count <= 0 || firstId < 0) {
        ranges_[slot] = Range{};
    } else {
        ranges_[slot] = Range{firstId, count, texts};
    }
    return true;
}

void MessageTextRegistry::Clear()
{
    std::lock_guard lock(mutex_);
    ranges_.fill(Range{});
}

int32_t MessageTextRegistry::GetMessageText(int32_t id, char* buffer, int32_t size) const
{
    if (buffer == nullptr || size < 1) {
        return -1;
    }
    std::lock_guard lock(mutex_);
    for (const Range& range : ranges_) {
        if (range.firstId < 0) {
            break;
        }
        // The subtraction is done in 64 bits because a very low id less a large first id would
        // overflow 32. Id 1005 in a range from 1000 gives offset 5.
        const int64_t offset = static_cast<int64_t>(id) - range.firstId;
        if (offset < 0 || offset >= range.count) {
            continue;
        }
        const char* text = range.texts[offset] != nullptr ? range.texts[offset] : "";
        return CopyMessageText(text, FindUtf8CutPosition(text, size), buffer);
    }
    CopyMessageText(kUnknownMessageText, FindUtf8CutPosition(kUnknownMessageText, size), buffer);
    return -1;
}

MessageTextRegistry& GetMessageTextRegistry()
{
    static MessageTextRegistry registry;
    return registry;
}

} // namespace lumidoc::messages
