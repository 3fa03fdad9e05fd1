/*
 * Assembles a value text piece by piece in memory the caller owns. The character form and both
 * number forms end in the string_view Append, the one place that copies, cuts and moves the
 * length; the number forms first convert into a local array. Each append returns the builder, so
 * calls chain, and the text is terminated from the constructor on.
 */
#include "platform/values/ValueTextBuilder.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace lumidoc::values {

ValueTextBuilder::ValueTextBuilder(char* buffer, size_t size)
    : buffer_(size > 0 ? buffer : nullptr), capacity_(buffer != nullptr && size > 0 ? size - 1 : 0)
{
    if (buffer_ != nullptr) {
        buffer_[0] = '\0';
    }
}

ValueTextBuilder& ValueTextBuilder::Append(std::string_view text)
{
    if (buffer_ == nullptr) {
        return *this;
    }
    // length_ never passes capacity_, so the subtraction cannot wrap; once the text is full, count
    // is 0 and later pieces are dropped.
    const size_t count = std::min(text.size(), capacity_ - length_);
    if (count > 0) {
        std::memcpy(buffer_ + length_, text.data(), count);
    }
    length_ += count;
    buffer_[length_] = '\0';
    return *this;
}

ValueTextBuilder& ValueTextBuilder::Append(char c)
{
    return Append(std::string_view(&c, 1));
}

ValueTextBuilder& ValueTextBuilder::AppendInt(int64_t value, int width, bool zeroPad)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view text(digits, static_cast<size_t>(end.ptr - digits));
    const size_t padding = width > 0 && text.size() < static_cast<size_t>(width)
                               ? static_cast<size_t>(width) - text.size()
                               : 0;
    if (zeroPad && value < 0) {
        // The sign goes before the zeros, as printf puts it.
        Append('-');
        for (size_t i = 0; i < padding; ++i) {
            Append('0');
        }
        // The converted text already starts with the minus, so it is skipped here: -5 in width 4
        // has a padding of 2 and gives "-005".
        return Append(text.substr(1));
    }
    for (size_t i = 0; i < padding; ++i) {
        Append(zeroPad ? '0' : ' ');
    }
    return Append(text);
}

ValueTextBuilder& ValueTextBuilder::AppendFixed(double value, int decimals)
{
    char digits[400]; // the longest fixed form of a double with few decimals
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    // A number that does not fit the array is left out whole rather than written in part.
    if (end.ec != std::errc{}) {
        return *this;
    }
    return Append(std::string_view(digits, static_cast<size_t>(end.ptr - digits)));
}

} // namespace lumidoc::values
