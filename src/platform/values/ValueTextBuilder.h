#pragma once
// Builds a value text in a caller's buffer of a given size: pieces are
// appended until size - 1 characters are held, the rest is cut, and the
// text is always terminated. Numbers are written the same way whatever
// locale the process has set (a point before the decimals, no grouping).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumidoc::values {

class ValueTextBuilder {
public:
    // Starts the empty text in the buffer; a null buffer or a size of 0
    // takes nothing.
    ValueTextBuilder(char* buffer, size_t size);

    ValueTextBuilder& Append(std::string_view text);
    ValueTextBuilder& Append(char c);
    // "%d" of the value, right-aligned in at least `width` characters with
    // blanks, or with zeros when zeroPad is set.
    ValueTextBuilder& AppendInt(int64_t value, int width = 0, bool zeroPad = false);
    // "%.<decimals>f" of the value.
    ValueTextBuilder& AppendFixed(double value, int decimals);

    size_t Length() const { return length_; }

private:
    char* buffer_;
    size_t capacity_; // characters the buffer holds besides the terminator
    size_t length_ = 0;
};

} // namespace lumidoc::values
