#include "platform/messages/MessageTextRegistry.h"

#include <cstring>

namespace lumidoc::messages {

bool MessageTextRegistry::SetRange(int slot, int32_t firstId, int32_t count, const char* const* texts)
{
    if (slot < 0 || slot >= kSlotCount) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (texts == nullptr || count <= 0) {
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
    if (buffer == nullptr || size <= 0) {
        return -1;
    }
    std::lock_guard lock(mutex_);
    for (const Range& range : ranges_) {
        if (range.texts == nullptr) {
            if (size >= 2) {
                std::memcpy(buffer, "?", 2);
            }
            return -1;
        }
        const int64_t offset = static_cast<int64_t>(id) - range.firstId;
        if (offset < 0 || offset >= range.count) {
            continue;
        }
        const char* text = range.texts[offset] != nullptr ? range.texts[offset] : "";
        const size_t length = strnlen(text, static_cast<size_t>(size) - 1);
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
        return static_cast<int32_t>(length);
    }
    return -1;
}

MessageTextRegistry& GetMessageTextRegistry()
{
    static MessageTextRegistry registry;
    return registry;
}

} // namespace lumidoc::messages
