#pragma once
// Shared helpers of the text box tests: a descriptor with its own edit
// buffer, and a guard that sets the character-code kind for one test.

#include "platform/messages/CodePageConverter.h"
#include "widgets/controls/TextBox.h"

#include <array>
#include <cstring>
#include <string>

namespace lumidoc::widgets::test {

inline uint32_t PackTextBoxPoint(int32_t x, int32_t y)
{
    return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y) << 16;
}

// A descriptor of type 41 at (100, 100)-(299, 129) over its own 768-byte
// buffer holding the text; unbound.
struct TextBoxRecord {
    explicit TextBoxRecord(uint32_t capacity, const char* text = "", uint8_t type = kTextBoxPlainType)
    {
        std::strncpy(buffer.data(), text, buffer.size() - 1);
        descriptor.typeCode = type;
        descriptor.topLeft = PackTextBoxPoint(100, 100);
        descriptor.bottomRight = PackTextBoxPoint(299, 129);
        descriptor.capacity = capacity;
        descriptor.buffer = buffer.data();
        descriptor.key = {-1, -1, 0, 0};
    }
    std::string Text() const { return buffer.data(); }

    std::array<char, kTextBoxBufferBytes> buffer{};
    TextBoxDescriptor descriptor{};
};

// Sets the character-code kind and restores the earlier one.
struct TextCodeKindScope {
    explicit TextCodeKindScope(lumidoc::messages::TextCodeKind kind) : saved(lumidoc::messages::GetTextCodePageKind())
    {
        lumidoc::messages::SetTextCodePageKind(kind);
    }
    ~TextCodeKindScope() { lumidoc::messages::SetTextCodePageKind(saved); }
    TextCodeKindScope(const TextCodeKindScope&) = delete;
    TextCodeKindScope& operator=(const TextCodeKindScope&) = delete;

    lumidoc::messages::TextCodeKind saved;
};

} // namespace lumidoc::widgets::test
