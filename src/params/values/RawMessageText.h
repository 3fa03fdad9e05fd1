#pragma once
// The stored (untranslated) text of a registered message id, bounded by the
// caller's buffer; an unknown id, and id 0, give the empty text.

#include "platform/messages/MessageTextRegistry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

// Returns the length written, or -1 for an unknown id.
inline int32_t CopyRawMessageText(int32_t id, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return -1;
    }
    buffer[0] = '\0';
    if (id == 0) {
        return -1;
    }
    const auto bounded = static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max()));
    const int32_t length = lumidoc::messages::GetMessageTextRegistry().GetMessageText(id, buffer, bounded);
    if (length < 0) {
        buffer[0] = '\0';
    }
    return length;
}
